// Room cutaway in the house view: the rooms under the mouse (both rooms of a wall face), the selected
// member's room, only changed tiles redrawn, the door rule, and in every rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXObject.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TileCentre.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tests/TwoRoomViewFixture.h"
#include "view/tools/cTool.h"

namespace {

bool SameMask(const TileBitMask& a, const TileBitMask& b) {
    for (int y = 0; y < TileBitMask::kSide; ++y) {
        for (int x = 0; x < TileBitMask::kSide; ++x) {
            if (a.IsSet(x, y) != b.IsSet(x, y)) {
                return false;
            }
        }
    }
    return true;
}

int CountSet(const TileBitMask& mask) {
    int count = 0;
    for (int y = 0; y < TileBitMask::kSide; ++y) {
        for (int x = 0; x < TileBitMask::kSide; ++x) {
            count += mask.IsSet(x, y) ? 1 : 0;
        }
    }
    return count;
}

bool Covers(const XRDDamageList& damage, int32_t h, int32_t v) {
    for (const JXRect& r : damage.Rects()) {
        if (h >= r.left && h < r.right && v >= r.top && v < r.bottom) {
            return true;
        }
    }
    return false;
}

// A door that notes whether it was drawn cut down.
class RecordingDoor : public cXObject {
public:
    using cXObject::cXObject;
    DrawRect Draw(ObjectDrawContext& context) override {
        cuts.push_back(GetDoorCut());
        return cXObject::Draw(context);
    }
    std::vector<int16_t> cuts;
};

// The rooms left and right of x = 15, with the view centred on the wall between them.
class HouseViewCutawayTest : public TwoRoomViewFixture {
protected:
    void SetUp() override {
        TwoRoomViewFixture::SetUp();
        left = house.GetWorld()->GetRoomAt(CTilePt(12, 15));
        right = house.GetWorld()->GetRoomAt(CTilePt(17, 15));
        ASSERT_NE(left, right);
        ASSERT_NE(left, 0);
        ASSERT_NE(right, 0);
    }
    void Turn(int32_t rotation) { TwoRoomViewFixture::Turn(rotation, 15, 15); }
    TileBitMask MaskOf(std::initializer_list<int32_t> ids) {
        TileBitMask mask;
        for (const int32_t id : ids) {
            const TileBitMask& room = house.GetRoomManager()->GetRoom(static_cast<int16_t>(id))->GetViewMask();
            for (int y = 0; y < TileBitMask::kSide; ++y) {
                for (int x = 0; x < TileBitMask::kSide; ++x) {
                    if (room.IsSet(x, y)) {
                        mask.Set(x, y);
                    }
                }
            }
        }
        return mask;
    }

    // Whether the wall on a side of a tile (world orientation) stands full height in the view as turned.
    bool WallStandsAt(const CTilePt& worldTile, int32_t worldSide) {
        BuildTileSideTables();
        const int32_t rotation = viewer.GetRotation();
        int32_t side = kSideRotation[rotation & 3][worldSide];
        CTilePt tile = worldTile.Rotate(rotation);
        // The walls keep a tile's +x and +y sides as the -x and -y sides of the tile beyond.
        if (side == kWallSideXPlus) {
            tile = tile.Offset(CTilePt(1, 0));
            side = kWallSideXMinus;
        } else if (side == kWallSideYPlus) {
            tile = tile.Offset(CTilePt(0, 1));
            side = kWallSideYMinus;
        }
        for (const Wall* wall : house.GetWorld()->GetWallManager()->GetWalls()) {
            const int32_t direction = wall->GetDirection();
            if (DirectionSide(direction) != side) {
                continue;
            }
            CTilePt p = wall->GetStart();
            for (int32_t i = 0; i < wall->GetSegmentCount(); ++i, p = p.Offset(kTileDirections[direction])) {
                const CTilePt b = SegmentTile(p, direction);
                if (b.x == tile.x && b.y == tile.y) {
                    return (wall->GetSegment(i).flags & kSegmentUp) != 0;
                }
            }
        }
        ADD_FAILURE() << "no wall on side " << worldSide << " of (" << int{worldTile.x} << ", " << int{worldTile.y}
                      << ")";
        return false;
    }

    // Definitions outlive the objects the house deletes when a test ends.
    MemoryDefinition personDefinition{ObjectDefinitionData::kTypePerson};
    MemoryDefinition doorDefinition{ObjectDefinitionData::kTypeDoor};
    int32_t left = 0;
    int32_t right = 0;
};

enum class Mouse { kLeftRoom, kRightRoom, kWallFace, kOutdoors, kOffTheLot };

TEST_F(HouseViewCutawayTest, TheMouseCutsTheRoomsUnderItInEveryRotation) {
    struct Case {
        Mouse mouse;
        bool active;
        const char* rooms;  // l, r: the rooms cut
    };
    const Case cases[] = {
        {Mouse::kLeftRoom, true, "l"},  {Mouse::kRightRoom, true, "r"},
        {Mouse::kWallFace, true, "lr"}, {Mouse::kOutdoors, true, ""},  // the outdoors has no tiles to cut
        {Mouse::kOffTheLot, false, ""},
    };
    // The door between the rooms, on the right room's tile (15, 15) in the wall to (14, 15).
    cXDoor door(&doorDefinition.definition, nullptr, nullptr);
    door.SetData(kDataWallPlacement, 1);
    door.SetData(kDataFacing, 6);
    door.SetPosition(TileCentre(15, 15), false);
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        Turn(rotation);
        viewer.SetCutawayMode(true);
        for (const Case& c : cases) {
            int32_t h = 0;
            int32_t v = 0;
            switch (c.mouse) {
                case Mouse::kLeftRoom:
                    ScreenOf(12, 15, h, v);
                    break;
                case Mouse::kRightRoom:
                    ScreenOf(17, 15, h, v);
                    break;
                case Mouse::kWallFace: {
                    // On the door, just above the middle of the wall between (14, 15) and (15, 15): the
                    // tile behind it is picked, the probes below find the one in front.
                    int32_t h1 = 0;
                    int32_t v1 = 0;
                    ScreenOf(14, 15, h, v);
                    ScreenOf(15, 15, h1, v1);
                    h = (h + h1) / 2;
                    v = (v + v1) / 2 - 3;
                    break;
                }
                case Mouse::kOutdoors:
                    ScreenOf(30, 30, h, v);
                    break;
                case Mouse::kOffTheLot:
                    ScreenOf(0, 30, h, v);
                    break;
            }
            const std::string label = "rotation " + std::to_string(rotation) + " rooms " + c.rooms;
            EXPECT_FALSE(viewer.TrackMouse(ToolEvent::At(h, v), false)) << label;
            EXPECT_EQ(viewer.IsCutawayActive(), c.active) << label;
            TileBitMask expected;
            if (std::string(c.rooms) == "l") {
                expected = MaskOf({left});
            } else if (std::string(c.rooms) == "r") {
                expected = MaskOf({right});
            } else if (std::string(c.rooms) == "lr") {
                expected = MaskOf({left, right});
            }
            EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), expected)) << label;
            if (c.mouse == Mouse::kWallFace || c.mouse == Mouse::kOffTheLot) {
                // With the mouse on it the door is cut down with both rooms; off the lot it stands.
                EXPECT_EQ(viewer.IsDoorCut(door, 1), c.mouse == Mouse::kWallFace) << label;
            }
            if (c.active && c.mouse != Mouse::kWallFace && c.mouse != Mouse::kOutdoors) {
                EXPECT_EQ(viewer.GetCutawayFirstRoom(), viewer.GetCutawaySecondRoom()) << label;
            }
        }
        viewer.SetCutawayMode(false);
    }
}

TEST_F(HouseViewCutawayTest, OnlyCutawayModeFollowsTheMouseAndAPressedButtonKeepsTheCut) {
    int32_t h = 0;
    int32_t v = 0;
    Turn(0);
    ScreenOf(12, 15, h, v);
    // Walls up, and walls cut down: the mouse changes nothing.
    for (const uint8_t wallMode : {0, 1}) {
        viewer.SetWallMode(wallMode);
        viewer.TrackMouse(ToolEvent::At(h, v), false);
        EXPECT_FALSE(viewer.IsCutawayActive()) << int{wallMode};
        EXPECT_EQ(CountSet(viewer.GetCutawayMask()), 0) << int{wallMode};
        EXPECT_EQ(viewer.GetWallMode(), wallMode != 0);
    }
    viewer.SetCutawayMode(true);
    viewer.TrackMouse(ToolEvent::At(h, v), false);
    ASSERT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    // With the button down the mouse drags for the tool; the cut stays where it was.
    int32_t h2 = 0;
    int32_t v2 = 0;
    ScreenOf(17, 15, h2, v2);
    viewer.TrackMouse(ToolEvent::At(h2, v2), true);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    // A rotation and a zoom keep the cut around the same room.
    Turn(1);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    EXPECT_GT(CountSet(viewer.GetCutawayMask()), 0);
    viewer.SetZoom(3);
    EXPECT_TRUE(viewer.IsCutawayActive());
    EXPECT_EQ(viewer.GetCutawayFirstRoom(), left);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    viewer.SetZoom(1);
    // Rooms recomputed: cut again around the stored rooms at the next update.
    viewer.DoCommand(239, 0);
    viewer.Update();
    EXPECT_TRUE(viewer.IsCutawayActive());
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
}

// Counts what reaches it, and where.
class HeardTool : public cTool {
public:
    int16_t GetToolId() const override { return 1; }
    void MouseMove(int32_t v, int32_t h, int16_t, const ToolEvent&) override {
        moves.push_back(CTilePt(h >> 4, v >> 4));
    }
    void MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) override {
        drags.push_back(CTilePt(h >> 4, v >> 4));
    }
    std::vector<CTilePt> moves;
    std::vector<CTilePt> drags;
};

TEST_F(HouseViewCutawayTest, TheCurrentToolHearsTheMouseBeforeTheCutaway) {
    int32_t h = 0;
    int32_t v = 0;
    Turn(0);
    ScreenOf(12, 15, h, v);
    viewer.SetCutawayMode(true);
    HeardTool tool;
    SetCurrentTool(&tool);
    // A move without the button: the tool hears it at the tile under the mouse, and the cut follows.
    EXPECT_TRUE(viewer.TrackMouse(ToolEvent::At(h, v), false));
    ASSERT_EQ(tool.moves.size(), 1u);
    EXPECT_EQ(tool.moves[0], CTilePt(12, 15));
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    // With the button down it is a drag, and the tool's alone.
    int32_t h2 = 0;
    int32_t v2 = 0;
    ScreenOf(17, 15, h2, v2);
    EXPECT_TRUE(viewer.TrackMouse(ToolEvent::At(h2, v2), true));
    ASSERT_EQ(tool.drags.size(), 1u);
    EXPECT_EQ(tool.drags[0], CTilePt(17, 15));
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
    SetCurrentTool(nullptr);
    // Without a tool the move is the cutaway's only, and nothing was delivered.
    EXPECT_FALSE(viewer.TrackMouse(ToolEvent::At(h2, v2), false));
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({right})));
}

TEST_F(HouseViewCutawayTest, MovingToTheNextRoomRedrawsOnlyTheTilesThatChanged) {
    Turn(0);
    viewer.SetCutawayMode(true);
    int32_t h = 0;
    int32_t v = 0;
    ScreenOf(12, 15, h, v);
    viewer.TrackMouse(ToolEvent::At(h, v), false);
    viewer.Update();
    ASSERT_TRUE(viewer.GetDamageList().IsEmpty());
    // The same room again: nothing to redraw.
    viewer.TrackMouse(ToolEvent::At(h + 2, v), false);
    EXPECT_TRUE(viewer.GetDamageList().IsEmpty());

    ScreenOf(17, 15, h, v);
    viewer.TrackMouse(ToolEvent::At(h, v), false);
    EXPECT_FALSE(viewer.GetDamageList().IsEmpty());
    EXPECT_FALSE(viewer.IsAllDamaged());
    int32_t x = 0;
    int32_t y = 0;
    for (const auto& [tileX, tileY] : {std::pair{12, 15}, std::pair{17, 15}}) {
        ScreenOf(tileX, tileY, x, y);
        EXPECT_TRUE(Covers(viewer.GetDamageList(), x, y)) << tileX;
    }
    // Far from both rooms nothing is redrawn.
    ScreenOf(30, 12, x, y);
    EXPECT_FALSE(Covers(viewer.GetDamageList(), x, y));
    viewer.Update();

    // Leaving the lot stands every wall again and redraws the room that was cut.
    ScreenOf(0, 30, h, v);
    viewer.TrackMouse(ToolEvent::At(h, v), false);
    EXPECT_FALSE(viewer.IsCutawayActive());
    ScreenOf(17, 15, x, y);
    EXPECT_TRUE(Covers(viewer.GetDamageList(), x, y));
    EXPECT_FALSE(viewer.IsAllDamaged());
}

TEST_F(HouseViewCutawayTest, TheSelectedMembersRoomIsCutWithTheRoomUnderTheMouse) {
    auto* member = new cXObject(&personDefinition.definition, house.GetObjectModule());
    ASSERT_NE(house.GetObjectModule()->AddObject(member, 0), 0);
    member->SetData(kDataFamily, static_cast<int16_t>(house.GetFamily()->GetId()));
    house.GetFamily()->SelectMember(member);
    ASSERT_EQ(house.GetFamily()->GetSelectedMember(), member);
    member->SetData(kDataRoom, static_cast<int16_t>(right));

    Turn(0);
    // Switched on with the mouse nowhere: the member's room alone.
    viewer.SetCutawayMode(true);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({right})));
    int32_t h = 0;
    int32_t v = 0;
    ScreenOf(12, 15, h, v);
    viewer.TrackMouse(ToolEvent::At(h, v), false);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left, right})));
    // A member in no room adds nothing.
    member->SetData(kDataRoom, HouseViewer::kNoRoom);
    viewer.DoCommand(225, 0);
    EXPECT_TRUE(SameMask(viewer.GetCutawayMask(), MaskOf({left})));
}

TEST_F(HouseViewCutawayTest, ADoorIsCutDownByTheWallModeOrWhenEitherSideOfItsWallIsCut) {
    // A door in the wall between the rooms, on the right room's tile (15, 15), cutting its side 1.
    cXDoor door(&doorDefinition.definition, nullptr, nullptr);
    door.SetData(kDataWallPlacement, 1);
    door.SetData(kDataFacing, 6);
    door.SetPosition(TileCentre(15, 15), false);
    ASSERT_EQ(door.GetWallMask(), kWallSideXMinus);
    MemoryDefinition chairDefinition{4};
    cXObject chair(&chairDefinition.definition, nullptr);
    chair.SetPosition(TileCentre(15, 15), false);

    struct Case {
        uint8_t wallMode;
        bool cutaway;
        const char* rooms;  // cut around: l, r, lr
        int32_t viewLevel;
        bool cut;
    };
    // One room cut brings its wall down, and the door in it; the cutaway follows the mask on any floor.
    const Case cases[] = {
        {0, false, "", 1, false}, {1, false, "", 1, true},  {1, false, "", 2, false},
        {1, false, "", 0, false}, {0, true, "lr", 1, true}, {0, true, "r", 1, true},
        {0, true, "l", 1, true},  {0, true, "", 1, false},  {0, true, "lr", 2, true},
    };
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        Turn(rotation);
        for (const Case& c : cases) {
            viewer.SetCutawayMode(false);
            viewer.SetWallMode(c.wallMode);
            viewer.SetViewLevel(c.viewLevel);
            if (c.cutaway) {
                viewer.SetCutawayMode(true);
                const std::string rooms = c.rooms;
                viewer.StartRoomCutaway(rooms.find('l') != std::string::npos ? left : HouseViewer::kNoRoom,
                                        rooms.find('r') != std::string::npos ? right : HouseViewer::kNoRoom);
            }
            const std::string label = "rotation " + std::to_string(rotation) + " wall mode " +
                                      std::to_string(c.wallMode) + " rooms " + c.rooms + " level " +
                                      std::to_string(c.viewLevel);
            // A room's view mask holds the tiles in front that cover it too: the door's tile and the
            // tile across its wall (the left room's (14, 15)) are looked up, turned to the view.
            const CTilePt own = CTilePt(15, 15).Rotate(rotation);
            const CTilePt across = CTilePt(14, 15).Rotate(rotation);
            const bool eitherCut =
                viewer.GetCutawayMask().IsSet(own.x, own.y) || viewer.GetCutawayMask().IsSet(across.x, across.y);
            EXPECT_EQ(viewer.IsDoorCut(door, 1), c.cut || (c.cutaway && eitherCut)) << label;
            // On the floor shown the wall mode cuts it; with every floor shown, none.
            EXPECT_EQ(viewer.IsDoorCut(door, c.viewLevel == 0 ? 1 : c.viewLevel),
                      c.cut || (c.cutaway && eitherCut) || (c.wallMode != 0 && c.viewLevel != 0))
                << label;
            // The door stands exactly when its wall stands.
            if (c.cutaway && c.viewLevel == 1) {
                EXPECT_EQ(viewer.IsDoorCut(door, 1), !WallStandsAt(CTilePt(15, 15), kWallSideXMinus)) << label;
            }
            EXPECT_FALSE(viewer.IsDoorCut(chair, 1)) << label;
        }
    }
    viewer.SetViewLevel(1);
}

TEST_F(HouseViewCutawayTest, TheCutRoomsWallsFallAndEveryOtherWallStands) {
    struct Case {
        CTilePt tile;  // world tile, its -x side
        bool standsWithLeftCut;
        bool standsWithRightCut;
    };
    const Case cases[] = {
        {CTilePt(10, 15), false, true},   // the left room's outer wall
        {CTilePt(15, 15), false, false},  // the wall between the rooms
        {CTilePt(20, 15), true, false},   // the right room's outer wall
    };
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        Turn(rotation);
        viewer.SetCutawayMode(true);
        for (const bool leftCut : {true, false}) {
            viewer.StartRoomCutaway(leftCut ? left : right, HouseViewer::kNoRoom);
            for (const Case& c : cases) {
                EXPECT_EQ(WallStandsAt(c.tile, kWallSideXMinus), leftCut ? c.standsWithLeftCut : c.standsWithRightCut)
                    << "rotation " << rotation << " left cut " << leftCut << " x " << int{c.tile.x};
            }
        }
        // Leaving the lot stands every wall again.
        viewer.StopRoomCutaway();
        for (const Case& c : cases) {
            EXPECT_TRUE(WallStandsAt(c.tile, kWallSideXMinus)) << rotation;
        }
        viewer.SetCutawayMode(false);
    }
}

TEST_F(HouseViewCutawayTest, TheRedrawCutsADoorForItsDrawOnly) {
    auto* door = new RecordingDoor(&doorDefinition.definition, house.GetObjectModule());
    ASSERT_NE(house.GetObjectModule()->AddObject(door, 0), 0);
    ASSERT_TRUE(door->PlaceAt(TileCentre(30, 30), nullptr, 0));
    Turn(0);
    viewer.Update();
    viewer.SetWallMode(1);
    viewer.Update();
    ASSERT_GE(door->cuts.size(), 2u);
    EXPECT_EQ(door->cuts.front(), 0);
    EXPECT_EQ(door->cuts.back(), 1);
    EXPECT_EQ(door->GetDoorCut(), 0);
}

}  // namespace
