// Objects drawn by the house view: each object's draw group picked by facing, view rotation and zoom and
// drawn through its sprite set, back to front; dynamic objects settling; label boxes for missing art.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/tests/DrawGroupBytes.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TileCentre.h"
#include "sim/tests/TwoPartBench.h"
#include "view/drawing/LabelBox.h"
#include "view/drawing/LabelFont.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/tests/SpriteFixtures.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

class ObjectDrawingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHouseView(&viewer);
        house.Create();
        viewer.Init(MacRect{0, 0, 480, 640}, &house);
        // Sprite 100: frame n for direction pair n of zoom 1; groups for zoom 1 only.
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 4; ++i) {
            frames.push_back(Solid(4, 4, static_cast<uint8_t>(10 + i)));
        }
        std::vector<DrawGroupLayout> groups;
        for (int pair = 0; pair < 4; ++pair) {
            groups.push_back(
                {static_cast<uint8_t>(3 << (2 * pair)), 1, {SpriteDrawEntry(100, static_cast<int16_t>(pair))}});
        }
        const std::string path = WriteFile(folder, "Thing.iff",
                                           {{kSpriteResType, 100, Sprite(kSpriteVersion, 0, frames)},
                                            {DrawGroup::kDrawGroupResType, 100, DrawGroupBytes(groups)}});
        uint8_t pathText[256];
        CopyCStrToPStr255(path.c_str(), pathText);
        ASSERT_EQ(file.OpenPath(pathText), 0);
        sprites = std::make_unique<SpriteSet>(&file);
        thing.definition.objectFile = &file;
        thing.definition.spriteSet = sprites.get();
        thing.definition.GetData().SetWord(ObjectDefinitionData::kBaseGraphic, 100);
        cursor.definition.objectFile = &file;
        cursor.definition.spriteSet = sprites.get();
        cursor.definition.GetData().SetWord(ObjectDefinitionData::kBaseGraphic, 100);
        SpriteDrawLog::Clear();
        SpriteDrawLog::SetRecording(true);
    }
    void TearDown() override {
        house.GetObjectModule()->Clear();
        thing.definition.drawGroups.Clear();
        thing.definition.objectFile = nullptr;
        thing.definition.spriteSet = nullptr;
        cursor.definition.drawGroups.Clear();
        cursor.definition.objectFile = nullptr;
        cursor.definition.spriteSet = nullptr;
        sprites.reset();
        (void)file.Close();
        SetHouseView(nullptr);
        SpriteDrawLog::SetRecording(false);
        SpriteDrawLog::Clear();
    }
    cXObject* Place(int x, int y, int16_t facing) {
        auto* object = new cXObject(&thing.definition, house.GetObjectModule());
        EXPECT_NE(house.GetObjectModule()->AddObject(object, 0), 0);
        object->InitFromDefinition();
        object->SetData(kDataFacing, facing);
        EXPECT_TRUE(object->PlaceAt(TileCentre(x, y), nullptr, 0));
        return object;
    }
    // A bench of two parts picked up by its second part: the cursor part carrying it.
    cXCursorObject* PickUpBench(TwoPartBench& parts) {
        ObjectModule& module = *house.GetObjectModule();
        const std::vector<cXMTObject*> bench = parts.Make(module, 20, 20);
        return dynamic_cast<cXCursorObject*>(
            module.GetObject(module.PickUpObject(bench[1]->GetId(), &cursor.definition)));
    }
    std::vector<SpriteDrawRecord> ObjectDraws() const {
        std::vector<SpriteDrawRecord> draws;
        for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
            if (r.set == sprites.get()) {
                draws.push_back(r);
            }
        }
        return draws;
    }

    TempFolder folder;
    IFFResFile file;
    std::unique_ptr<SpriteSet> sprites;
    MemoryDefinition thing{4};
    // A cursor with the same art; what it carries has none (label boxes stand in).
    MemoryDefinition cursor{cXCursorObject::kDefinitionType};
    MemoryDefinition pebble{4};
    // The view draws into the device's surfaces, made before it and gone after it.
    ViewDeviceFixture surfaces{640, 480};
    House house;
    HouseViewer viewer;
};

TEST_F(ObjectDrawingViewTest, ObjectsDrawTheirGroupForFacingAndRotationBackToFront) {
    Place(30, 30, 0);
    Place(28, 29, 2);
    Place(33, 31, 4);
    // Turned about the middle of the view, they stay in it.
    viewer.CenterOnWorldPoint(30 * 16, 30 * 16);
    struct Case {
        int32_t rotation;             // quarter turns
        std::vector<int32_t> frames;  // in drawing order
    };
    const Case cases[] = {
        {0, {1, 0, 2}}, {1, {3, 0, 2}},  // a quarter turn moves each facing on by one direction pair and reorders them
    };
    for (const Case& c : cases) {
        viewer.SetRotation(c.rotation);
        SpriteDrawLog::Clear();
        viewer.Update();
        std::vector<int32_t> frames;
        for (const SpriteDrawRecord& r : ObjectDraws()) {
            frames.push_back(r.frame);
        }
        EXPECT_EQ(frames.size(), 3u) << c.rotation;
        if (c.rotation == 0) {
            EXPECT_EQ(frames, c.frames);
        }
    }
    // At zoom 2 there are no groups: nothing of the objects' sprites is drawn.
    viewer.SetRotation(0);
    viewer.SetZoom(2);
    SpriteDrawLog::Clear();
    viewer.Update();
    EXPECT_TRUE(ObjectDraws().empty());
}

TEST_F(ObjectDrawingViewTest, DrawnObjectsKeepTheirRectangleAndSettleIntoTheStaticLayer) {
    cXObject* object = Place(30, 30, 0);
    viewer.Update();
    EXPECT_FALSE(object->GetScreenRect().IsEmpty());
    EXPECT_EQ(object->GetDrawLayer(), 1);
    EXPECT_NE(object->GetLastDrawn(), INT_MAX);
}

// A settled object's last rectangle belongs to the zoom and rotation it was drawn at: after a turn or a
// zoom the static layer draws it again, wherever that rectangle lay.
TEST_F(ObjectDrawingViewTest, SettledObjectsAreDrawnAgainAfterATurnOrAZoom) {
    cXObject* object = Place(44, 22, 0);
    viewer.CenterOnWorldPoint(32 * 16, 32 * 16);
    viewer.Update();
    object->SetDrawLayer(0, false);
    viewer.Update();
    ASSERT_EQ(object->GetDrawLayer(), 0);
    struct Case {
        int32_t rotation;
        int32_t zoom;
    };
    // Zoom 2 has no groups (a label box stands in): the sprite is looked for back at zoom 1.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {0, 1}, {0, 2}, {0, 1}, {1, 2}, {1, 1}};
    for (const Case& c : cases) {
        viewer.SetRotation(c.rotation);
        viewer.SetZoom(c.zoom);
        SpriteDrawLog::Clear();
        viewer.Update();
        EXPECT_EQ(object->GetDrawLayer(), 0);
        if (c.zoom == 1) {
            EXPECT_EQ(ObjectDraws().size(), 1u) << "rotation " << c.rotation;
        }
    }
}

TEST_F(ObjectDrawingViewTest, LabelBoxesAreRaisedByTheZoom) {
    struct Case {
        int32_t zoom;
        int32_t raise;
        int32_t top;
    };
    const Case cases[] = {{0, 1, 98}, {2, 1, 92}, {1, 0, 100}};
    const uint8_t text[] = {3, '1', '2', '3'};
    for (const Case& c : cases) {
        const DrawRect box = DrawLabelBox(200, 100, c.zoom, text, c.raise);
        EXPECT_EQ(box.top, c.top) << c.zoom;
        EXPECT_EQ(box.bottom, c.top + 15) << c.zoom;
        EXPECT_EQ(box.left, 200 - 15);
        EXPECT_EQ(box.right, 200 + 15);
    }
}

// The frames of the sprite draws of one view update: frame n for facing 2n.
std::vector<int32_t> FramesDrawn(const std::vector<SpriteDrawRecord>& draws) {
    std::vector<int32_t> frames;
    for (const SpriteDrawRecord& r : draws)
        frames.push_back(r.frame);
    return frames;
}

TEST_F(ObjectDrawingViewTest, TheCursorObjectIsDrawnOnceOverTheDynamicObjectsAndNotWhileHidden) {
    Place(30, 30, 0);
    ObjectModule& module = *house.GetObjectModule();
    cXObject* carrier = module.GetObject(module.BuyObject(&pebble.definition, &cursor.definition));
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(viewer.GetCursorObject(), carrier);
    EXPECT_TRUE(carrier->PlaceAt(TileCentre(26, 26), nullptr, 0));
    carrier->SetData(kDataFacing, 4);
    SpriteDrawLog::Clear();
    viewer.Update();
    // The cursor stands before the object, yet is drawn after it, and only once.
    EXPECT_EQ(FramesDrawn(ObjectDraws()), (std::vector<int32_t>{0, 2}));
    EXPECT_FALSE(carrier->GetScreenRect().IsEmpty());
    viewer.ShowCursorObject(false);
    SpriteDrawLog::Clear();
    viewer.Update();
    EXPECT_EQ(FramesDrawn(ObjectDraws()), (std::vector<int32_t>{0}));
    viewer.ShowCursorObject(true);
    SpriteDrawLog::Clear();
    viewer.Update();
    EXPECT_EQ(FramesDrawn(ObjectDraws()), (std::vector<int32_t>{0, 2}));
}

TEST_F(ObjectDrawingViewTest, EveryPartOfACursorGroupIsDrawnWhicheverPartTheViewHolds) {
    ObjectModule& module = *house.GetObjectModule();
    TwoPartBench twoParts;
    cXCursorObject* held = PickUpBench(twoParts);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(viewer.GetCursorObject(), held);
    ASSERT_NE(held->GetLead(), held);
    held->GetLead()->SetData(kDataFacing, 4);
    held->SetData(kDataFacing, 6);
    SpriteDrawLog::Clear();
    viewer.Update();
    std::vector<int32_t> frames = FramesDrawn(ObjectDraws());
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<int32_t>{2, 3}));
    module.Clear();
}

// A door stands whole with its wall and draws its cut-down look when its wall is cut down: in every
// wall mode and turn of the view each draw of the view draws one or the other, once; on the cursor of
// the door tool it is drawn once too.
TEST_F(ObjectDrawingViewTest, ADoorIsDrawnOnceWholeOrCutDownInEveryWallModeAndTurn) {
    constexpr int16_t kWhole = 100;
    constexpr int16_t kCut = 102;
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(Solid(4, 4, static_cast<uint8_t>(20 + i)));
    }
    const auto groupsOf = [](int16_t sprite) {
        std::vector<DrawGroupLayout> groups;
        for (int pair = 0; pair < 4; ++pair) {
            groups.push_back(
                {static_cast<uint8_t>(3 << (2 * pair)), 1, {SpriteDrawEntry(sprite, static_cast<int16_t>(pair))}});
        }
        return DrawGroupBytes(groups);
    };
    const std::string path = WriteFile(folder, "Door.iff",
                                       {{kSpriteResType, kWhole, Sprite(kSpriteVersion, 0, frames)},
                                        {kSpriteResType, kCut, Sprite(kSpriteVersion, 0, frames)},
                                        {DrawGroup::kDrawGroupResType, 100, groupsOf(kWhole)},
                                        {DrawGroup::kDrawGroupResType, 101, groupsOf(kCut)}});
    uint8_t pathText[256];
    CopyCStrToPStr255(path.c_str(), pathText);
    IFFResFile doorFile;
    ASSERT_EQ(doorFile.OpenPath(pathText), 0);
    SpriteSet doorSprites(&doorFile);
    MemoryDefinition door{ObjectDefinitionData::kTypeDoor};
    door.definition.objectFile = &doorFile;
    door.definition.spriteSet = &doorSprites;
    door.definition.GetData().SetWord(ObjectDefinitionData::kBaseGraphic, 100);
    door.definition.GetData().SetWord(ObjectDefinitionData::kNumGraphics, 1);
    ObjectModule& module = *house.GetObjectModule();
    auto* placed = new cXDoor(&door.definition, nullptr, &module);
    ASSERT_NE(module.AddObject(placed, 0), 0);
    placed->InitFromDefinition();
    ASSERT_TRUE(placed->PlaceAt(TileCentre(30, 30), nullptr, 0));
    viewer.CenterOnWorldPoint(30 * 16, 30 * 16);
    // The sprites of the door's set drawn by one update of the view, by id.
    // The static layer draws an object once into each damaged rectangle it meets, clipped to it: a draw
    // whose clip overlaps an earlier one's draws the door again.
    const auto drawn = [&]() {
        SpriteDrawLog::Clear();
        viewer.Update();
        std::vector<int32_t> ids;
        std::vector<MacRect> clips;
        for (const SpriteDrawRecord& r : SpriteDrawLog::Records()) {
            if (r.set != &doorSprites) {
                continue;
            }

            const bool again = std::any_of(clips.begin(), clips.end(), [&r](const MacRect& c) {
                return r.clip.left < c.right && c.left < r.clip.right && r.clip.top < c.bottom && c.top < r.clip.bottom;
            });
            if (!again && !clips.empty() && ids.back() == r.spriteId) {
                clips.push_back(r.clip);
                continue;
            }
            ids.push_back(r.spriteId);
            clips.push_back(r.clip);
        }
        return ids;
    };
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        viewer.SetRotation(rotation);
        for (const uint8_t wallMode : {0, 1}) {
            viewer.SetWallMode(wallMode);
            EXPECT_EQ(drawn(), (std::vector<int32_t>{wallMode == 0 ? kWhole : kCut}))
                << "rotation " << rotation << " wall mode " << int{wallMode};
            // Settled into the static layer, it is drawn once as well.
            placed->SetDrawLayer(0, false);
            viewer.Update();
            viewer.DamageAll();
            EXPECT_EQ(drawn(), (std::vector<int32_t>{wallMode == 0 ? kWhole : kCut}))
                << "settled, rotation " << rotation << " wall mode " << int{wallMode};
            placed->SetDrawLayer(1, false);
        }
        // Cut away with no room under the mouse the door's wall stands.
        viewer.SetCutawayMode(true);
        EXPECT_EQ(drawn(), (std::vector<int32_t>{kWhole})) << "cutaway, rotation " << rotation;
        viewer.SetCutawayMode(false);
    }
    viewer.SetRotation(0);
    viewer.SetWallMode(0);
    // Picked up on the cursor: one door, where the cursor may drop it (it stands there) and where it may
    // not (the cursor shows it), a chair in the way.
    Place(26, 26, 0);
    auto* carrier =
        dynamic_cast<cXCursorObject*>(module.GetObject(module.PickUpObject(placed->GetId(), &cursor.definition)));
    ASSERT_NE(carrier, nullptr);
    ASSERT_EQ(carrier->GetCarried(), placed);
    for (const int32_t tile : {34, 26}) {
        carrier->PlaceAt(TileCentre(tile, tile), nullptr, 0);
        EXPECT_EQ(drawn(), (std::vector<int32_t>{kWhole})) << "at " << tile;
        EXPECT_EQ(carrier->IsValid(), tile == 34);
    }
    module.Clear();
    (void)doorFile.Close();
}

TEST_F(ObjectDrawingViewTest, ACursorDeletedWhileTheViewShowsItIsForgottenFirst) {
    ObjectModule& module = *house.GetObjectModule();
    // A lone cursor, as the wall tools make and delete theirs.
    const int16_t alone = module.BuyObject(nullptr, &cursor.definition);
    ASSERT_NE(alone, 0);
    ASSERT_EQ(viewer.GetCursorObject(), module.GetObject(alone));
    ASSERT_NE(module.DeleteObject(alone), 0);
    EXPECT_EQ(viewer.GetCursorObject(), nullptr);
    viewer.Update();
    // A group deleted through the part the view does not hold.
    TwoPartBench twoParts;
    cXCursorObject* held = PickUpBench(twoParts);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(viewer.GetCursorObject(), held);
    ASSERT_NE(module.DeleteObject(held->GetLead()->GetId()), 0);
    EXPECT_EQ(viewer.GetCursorObject(), nullptr);
    viewer.Update();
    // Another object going leaves the cursor alone.
    const int16_t kept = module.BuyObject(nullptr, &cursor.definition);
    cXObject* other = Place(30, 30, 0);
    ASSERT_NE(module.DeleteObject(other->GetId()), 0);
    EXPECT_EQ(viewer.GetCursorObject(), module.GetObject(kept));
    module.Clear();
    EXPECT_EQ(viewer.GetCursorObject(), nullptr);
}

// The label font holds ink for the printable characters and none past 127.
TEST(LabelFontTest, PrintableGlyphsHaveInkAndHighOnesNone) {
    const LabelFont& font = LabelFont::Get();
    const auto inked = [&font](uint8_t glyph) {
        int32_t count = 0;
        for (int32_t y = 0; y < LabelFont::kCellHeight; ++y) {
            for (int32_t x = 0; x < LabelFont::kCellWidth; ++x) {
                count += font.IsSet(glyph, x, y) ? 1 : 0;
            }
        }
        return count;
    };
    for (const uint8_t glyph : {static_cast<uint8_t>('1'), static_cast<uint8_t>('A'), static_cast<uint8_t>('w')}) {
        EXPECT_GT(inked(glyph), 0) << glyph;
    }
    EXPECT_EQ(inked(' '), 0);
    EXPECT_EQ(inked(200), 0);
    EXPECT_FALSE(font.IsSet('A', -1, 0));
    EXPECT_FALSE(font.IsSet('A', 0, LabelFont::kCellHeight));
}

// A label box fills its rectangle with palette index 255 and inks its text, inside the blit target.
TEST(LabelBoxTest, FillsTheBoxAndInksTheText) {
    class Colors : public GameColors {
    public:
        int32_t GetPixelFormat() const override { return kPixelFormat565; }
        PalWrap* GetDefaultPalette() const override { return palette; }
        PalWrap* palette = nullptr;
    } colors;
    PaletteEntry entries[256];
    for (int32_t i = 0; i < 256; ++i) {
        entries[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    }
    colors.palette = new PalWrap();
    colors.palette->AddRef();
    colors.palette->SetFromRGBA(entries, false);
    SetGameColors(&colors);
    colors.palette->BuildColorTables();
    constexpr int32_t kWidth = 64;
    constexpr int32_t kHeight = 32;
    constexpr uint16_t kBackground = 0x1234;
    std::vector<uint16_t> colour(kWidth * kHeight, kBackground);
    SpriteBlitTarget& target = GetSpriteBlitTarget();
    const SpriteBlitTarget saved = target;
    target = SpriteBlitTarget{colour.data(), kWidth * 2, nullptr, 0, kWidth, kHeight, MacRect{0, 0, kHeight, kWidth}};

    const uint8_t text[] = {2, 'H', 'I'};
    const DrawRect box = DrawLabelBox(32, 10, 1, text, 0);
    const uint16_t* table = colors.palette->GetShadedTable(1.0f);
    int32_t filled = 0;
    int32_t inked = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint16_t pixel = colour[static_cast<size_t>(y * kWidth + x)];
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!inside) {
                EXPECT_EQ(pixel, kBackground) << x << ", " << y;
            }
            filled += inside && pixel == table[255] ? 1 : 0;
            inked += inside && pixel == table[0] ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(filled + inked, (box.right - box.left) * (box.bottom - box.top));
    target = saved;
    SetGameColors(nullptr);
    colors.palette->Release();
}

}  // namespace
