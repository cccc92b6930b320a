// The buy catalogue of the sample objects: every buyable object has its own texts and pictures, and the
// application's resource tables hold the bitmaps shown for objects without pictures.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/tests/SampleDefinitionCount.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/cJXResMgr.h"
#include "game/app/RegisterResources.h"
#include "game/panels/cWinCatalogPopup.h"
#include "host/Files.h"
#include "sim/object/BuyCatalog.h"
#include "sim/object/CatalogBitmapIds.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

class SampleCatalogTest : public GfxTest {
protected:
    void TearDown() override {
        UnloadObjectDefinitions();
        GfxTest::TearDown();
    }
};

TEST_F(SampleCatalogTest, EveryBuyableObjectHasItsOwnTextsAndPictures) {
    host::ForgetDirectoryListings();
    ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
              kSampleDefinitionCount);
    BuyCatalog catalog;
    catalog.Build();
    // Every definition but the parts of the doors, the window, the bench, the bed and the coffee table (they
    // come with their leads); the people, the controller, the two cursors and the floor spot are listed too, but have
    // no price, so nobody can buy them.
    ASSERT_EQ(catalog.GetCount(), kSampleDefinitionCount - 2 * 6);
    std::set<std::string> names;
    std::set<std::string> priceless;
    for (int32_t i = 0; i < catalog.GetCount(); ++i) {
        BuyCatalogEntry* entry = catalog.GetEntry(i);
        if (entry->GetPrice() == 0) {
            priceless.insert(Text(entry->GetDefinition()->GetName()));
            continue;
        }
        const std::string object = Text(entry->GetDefinition()->GetName());
        uint8_t text[256];
        entry->GetName(text);
        names.insert(Text(text));
        entry->GetDescription(text);
        EXPECT_GT(text[0], 20) << object;
        EXPECT_NE(Text(text), "Sorry, no description.") << object;
        // No application manager is set, so these can only come from the object's file.
        ASSERT_NE(entry->GetIcon(), nullptr) << object;
        ASSERT_NE(entry->GetPicture(), nullptr) << object;
        EXPECT_EQ(entry->GetIcon()->GetWidth(), 40) << object;
        // The item card shows the picture whole in its box.
        EXPECT_LE(entry->GetPicture()->GetWidth(),
                  cWinCatalogPopup::kPictureBox.right - cWinCatalogPopup::kPictureBox.left)
            << object;
        EXPECT_LE(entry->GetPicture()->GetHeight(),
                  cWinCatalogPopup::kPictureBox.bottom - cWinCatalogPopup::kPictureBox.top)
            << object;
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         "Armchair",     "Dice Machine",    "Dining Chair", "Dining Table",    "Dinner Plate",
                         "Single Bed",   "Floor Lamp",      "Garden Bench", "Potted Plant",    "Refrigerator",
                         "Robot Butler", "Shower Stall",    "Snack",        "Striking Clock",  "Television",
                         "Toilet",       "Wooden Door",     "Table Vase",   "Wall Mirror",     "Floor Rug",
                         "Marble Bust",  "Meadow Painting", "Candle Set",   "Fish Tank",       "Panel Door",
                         "Sash Window",  "Kitchen Chair",   "Coffee Table", "Kitchen Counter", "Garden Hedge",
                         "Picket Fence", "Stepping Stone",  "Flower Bed"}));
    EXPECT_EQ(priceless,
              (std::set<std::string>{"Ada", "Bruno", "Cleo", "Controller", "Dev", "Edda", "Finn", "Floor Spot", "Greta",
                                     "Hugo", "Person", "Tile Cursor", "Wall Cursor"}));
}

TEST_F(SampleCatalogTest, TheApplicationsCatalogueBitmapsAreInTheResourceTables) {
    cJXResMgr manager;
    std::vector<cQLString> errors;
    EXPECT_EQ(RegisterResources(&manager, cQLString(TOVIS_CONTENT_DIR), &errors), 3);
    for (const cQLString& e : errors)
        ADD_FAILURE() << e.GetCString();
    for (const int32_t id : {kBmpCatalogIcon, kBmpCatalogPicture}) {
        cJXBMP* raw = nullptr;
        ASSERT_TRUE(LoadBMPResourceFrom(&manager, id, &raw, kJXColor565)) << id;
        std::unique_ptr<cJXBMP> bitmap(raw);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_GT(bitmap->GetWidth(), 0) << id;
    }
}

}  // namespace
