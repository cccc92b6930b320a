// The panels' pictures in the built data: every bitmap id a panel, the people roster or the
// neighbourhood window loads (taken from the headers they load them by) is in the resource tables and
// loads at the size the panel cuts it by; the funds and time fields are plain, so that nothing shows
// through the texts written on them; and the motive bars are named as the shell's motive names have it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "content/tests/ContentFolder.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/cJXResMgr.h"
#include "game/app/RegisterResources.h"
#include "game/panels/NeighborhoodRegions.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PersonGraphCells.h"
#include "game/panels/RosterEntries.h"
#include "game/shell/GameShell.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/ResFile.h"
#include "sim/person/MotiveCurveSet.h"

namespace {

// Every panel bitmap id, from the tables the panels load them by.
std::set<int32_t> PanelIds() {
    std::set<int32_t> ids;
    for (const panelbmp::Size& size : panelbmp::kSizes)
        ids.insert(size.id);
    for (int32_t tab = 0; tab < 12; ++tab)
        ids.insert(panelbmp::kFirstTab + tab);
    for (int32_t k = 0; k < 7; ++k) {
        ids.insert(panelbmp::kFirstRoomCategory + k);
        ids.insert(panelbmp::kFirstFunctionCategory + k);
    }
    for (const panelbmp::TabChoices& tab : panelbmp::kTabChoices) {
        for (int32_t i = 0; i < tab.count; ++i)
            ids.insert(tab.first + i);
    }
    for (const roster::Entry& entry : roster::kEntries) {
        for (int32_t id : entry.imageIds)
            ids.insert(id);
    }
    ids.insert(nbhd::kBackgroundBitmap);
    for (const nbhd::Region& region : nbhd::kRegions) {
        for (int32_t id : {region.firstImage, region.secondImage}) {
            if (id != 0)
                ids.insert(id);
        }
    }
    return ids;
}

class PanelPicturesTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        std::vector<cQLString> errors;
        EXPECT_EQ(RegisterResources(&manager_, cQLString(TOVIS_CONTENT_DIR), &errors), 3);
        for (const cQLString& e : errors)
            ADD_FAILURE() << e.GetCString();
    }

    std::unique_ptr<cJXBMP> Load(int32_t id) {
        cJXBMP* raw = nullptr;
        if (!LoadBMPResourceFrom(&manager_, id, &raw, kJXColor565))
            return nullptr;
        return std::unique_ptr<cJXBMP>(raw);
    }

    cJXResMgr manager_;
};

TEST_F(PanelPicturesTest, EveryBitmapThePanelsLoadIsThereAtItsSize) {
    const std::set<int32_t> ids = PanelIds();
    ASSERT_GT(ids.size(), 150u);
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        std::unique_ptr<cJXBMP> bitmap = Load(id);
        ASSERT_NE(bitmap, nullptr) << "panel bitmap " << id << " is missing from the data";
        panelbmp::Size size{};
        if (panelbmp::SizeOf(id, &size)) {
            EXPECT_EQ(bitmap->GetWidth(), size.width);
            EXPECT_EQ(bitmap->GetHeight(), size.height);
            EXPECT_EQ(bitmap->GetWidth() % size.columns, 0) << "its cells are cut evenly";
        }
    }
}

// A digit or any other mark on a field would show through the text written over it: each row of the
// field's inside is of one colour.
TEST_F(PanelPicturesTest, TheFundsAndTimeFieldsArePlain) {
    for (int32_t id : {panelbmp::kFundsLabel, panelbmp::kTimeLabel, panelbmp::kFamilyLabel}) {
        SCOPED_TRACE(id);
        std::unique_ptr<cJXBMP> field = Load(id);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->LockColor(kJXLockPixels));
        for (int32_t y = 1; y + 1 < field->GetHeight(); ++y) {
            for (int32_t x = 2; x + 1 < field->GetWidth(); ++x)
                ASSERT_EQ(field->GetPixel(x, y), field->GetPixel(1, y)) << x << "," << y;
        }
        field->UnlockColor(kJXLockPixels);
    }
}

TEST(PanelPictureNames, TheMotiveBarsAreNamedAsTheShellNamesTheMotives) {
    ContentFolder folder;
    ObjResFile file;
    ASSERT_EQ(file.Open(ShellNameCString(kShellObjectErrors), 0), 0);
    StringSet names;
    ASSERT_EQ(names.Load(&file, MotiveCurveSet::kMotiveNameSet), 0);
    for (const persongraph::MotiveBar& bar : persongraph::kMotiveBars) {
        ASSERT_NE(names.GetStringPtr(bar.motive + 1), nullptr) << bar.motive;
        const std::string name = names.GetStringPtr(bar.motive + 1);
        // The shell's name of motive 3 says which mood it is ("Mood, now"); the panel's bar says "Mood".
        EXPECT_EQ(name.substr(0, std::string(bar.name).size()), bar.name) << bar.motive;
    }
}

}  // namespace
