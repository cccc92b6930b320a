// The door tool in the running game sets a door or window into the wall face under the pointer: the face
// the view draws there, high on a standing wall, whose foot lies a tile nearer than the floor point
// under the pointer. Two free-standing walls, one along each axis of the lot, are pointed at in each
// quarter turn of the view, so that each face of each wall is met: the carried door stands in that wall,
// on the side the face looks into, and a click sets it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "game/tools/cDoorTool.h"
#include "sim/house/House.h"
#include "sim/object/cXCursorObject.h"
#include "sim/object/cXDoor.h"
#include "sim/world/TileWalls.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr int kFrames = 12;
constexpr int32_t kZoom = 2;

// A wall on the grass away from the house: three tiles along one axis (world orientation), pointed at
// on its middle tile, which it parts from `across`.
struct FreeWall {
    CTilePt middle;
    int32_t side;
    CTilePt across;
};
const FreeWall kWalls[] = {
    {CTilePt(41, 40), kWallSideYMinus, CTilePt(41, 39)},
    {CTilePt(46, 41), kWallSideXMinus, CTilePt(45, 41)},
};

void BuildWalls(cRotatableWorld& world) {
    for (const FreeWall& wall : kWalls) {
        for (int step = -1; step <= 1; ++step) {
            const bool alongX = wall.side == kWallSideYMinus;
            const int x = wall.middle.x + (alongX ? step : 0);
            const int y = wall.middle.y + (alongX ? 0 : step);
            TileWalls walls = world.GetTileWalls(x, y);
            walls.flags |= static_cast<uint32_t>(wall.side);
            walls.patterns[SideIndex(wall.side)] = 1;
            walls.SetWallpaper(0, wall.side, 0);
            world.SetTileWalls(x, y, walls);
        }
    }
    if (WallManager* manager = world.GetWallManager()) {
        manager->FillUnsetPatterns();
        manager->Rebuild();
    }
}

// The side of world tile `from` that it shares with its neighbour `to`.
int32_t SideToward(const CTilePt& from, const CTilePt& to) {
    if (to.x != from.x)
        return to.x < from.x ? kWallSideXMinus : kWallSideXPlus;
    return to.y < from.y ? kWallSideYMinus : kWallSideYPlus;
}

struct Pointed {
    CTilePt expectedTile;  // world tile of the face the view shows
    int32_t expectedSide = 0;
    CTilePt carriedTile;
    int32_t carriedSide = 0;
    bool carriedFits = false;
    int16_t placedAt = 0;  // the object the objects layer holds on the expected tile after the click
};

class DoorIntoFaceProgramTest : public ControlProgramTest {
protected:
    // One run of the game in the turn: each wall pointed at in turn, and clicked.
    static std::vector<Pointed> Point(int32_t rotation, int32_t parameter) {
        std::vector<Pointed> all;
        EXPECT_EQ(Run(kFrames,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                              ASSERT_NE(view, nullptr);
                              cRotatableWorld* world = view->GetWorld();
                              ASSERT_NE(world, nullptr);
                              BuildWalls(*world);
                              view->SetZoom(kZoom);
                              view->SetRotation(rotation);
                              app.GetPanelState()->SetPaused(true);
                              app.GetPanelState()->SetWallMode(CPState::kWallsStanding);
                              app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                              // Between the two walls, both in sight.
                              view->CenterOnWorldPoint(kWalls[0].middle.y * 8 + kWalls[1].middle.y * 8 + 8,
                                                       kWalls[0].middle.x * 8 + kWalls[1].middle.x * 8 + 8);
                          };
                          app.onExit = [&] {
                              HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                              cRotatableWorld* world = view->GetWorld();
                              for (const FreeWall& wall : kWalls) {
                                  Pointed& pointed = all.emplace_back();
                                  // The face toward the viewer: the tile lower on the screen, larger x + y
                                  // in the view.
                                  const CTilePt a = world->WorldToView(wall.middle);
                                  const CTilePt b = world->WorldToView(wall.across);
                                  const bool aNear = a.x + a.y > b.x + b.y;
                                  const CTilePt nearView = aNear ? a : b;
                                  const CTilePt farView = aNear ? b : a;
                                  pointed.expectedTile = world->ViewToWorld(nearView);
                                  pointed.expectedSide = SideToward(pointed.expectedTile, world->ViewToWorld(farView));
                                  // Half way up the face, over the middle of the edge, a sixteenth in front.
                                  const bool acrossX = nearView.x != farView.x;
                                  const int32_t v = acrossX ? nearView.y * 16 + 8
                                                            : std::max(nearView.y, farView.y) * 16 +
                                                                  (nearView.y > farView.y ? 1 : -1);
                                  const int32_t h =
                                      acrossX ? std::max(nearView.x, farView.x) * 16 + (nearView.x > farView.x ? 1 : -1)
                                              : nearView.x * 16 + 8;
                                  int32_t sx = 0;
                                  int32_t sy = 0;
                                  view->WorldPointToScreen(sx, sy, v, h);
                                  sy -= view->GetLevelHeight() / 2;
                                  auto* door = dynamic_cast<cDoorTool*>(
                                      GameShell::GetInstance()->GetToolSet()->SelectById(kToolDoor, parameter));
                                  ASSERT_NE(door, nullptr);
                                  SetCurrentTool(door);
                                  view->ToolMouseMove(ToolEvent::At(sx, sy), false);
                                  cXCursorObject* cursor = door->GetCursor();
                                  ASSERT_NE(cursor, nullptr);
                                  auto* carried = dynamic_cast<cXDoor*>(cursor->GetCarried());
                                  ASSERT_NE(carried, nullptr);
                                  const WorldPoint& at = carried->GetPosition();
                                  pointed.carriedTile = CTilePt(at.h >> 4, at.v >> 4);
                                  pointed.carriedSide = carried->GetWallMask();
                                  pointed.carriedFits = cursor->GetData(kDataGraphic) == 0;
                                  view->ToolMouseDown(ToolEvent::At(sx, sy));
                                  view->ToolMouseUp(ToolEvent::At(sx, sy));
                                  pointed.placedAt = static_cast<int16_t>(
                                      world->GetObjectIdAt(world->WorldToView(pointed.expectedTile)));
                                  SetCurrentTool(nullptr);
                              }
                          };
                      }),
                  0);
        return all;
    }
};

TEST_F(DoorIntoFaceProgramTest, TheDoorAndTheWindowGoIntoTheFacePointedAtInEveryTurn) {
    for (const int32_t parameter : {0, 1}) {
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            const std::vector<Pointed> pointed = Point(rotation, parameter);
            ASSERT_EQ(pointed.size(), std::size(kWalls));
            for (size_t i = 0; i < pointed.size(); ++i) {
                const Pointed& p = pointed[i];
                SCOPED_TRACE(testing::Message()
                             << (parameter == 0 ? "door" : "window") << ", turn " << rotation << ", wall on side "
                             << kWalls[i].side << " of " << int{kWalls[i].middle.x} << ", " << int{kWalls[i].middle.y});
                EXPECT_EQ(int{p.carriedTile.x}, int{p.expectedTile.x});
                EXPECT_EQ(int{p.carriedTile.y}, int{p.expectedTile.y});
                EXPECT_EQ(p.carriedSide, p.expectedSide);
                EXPECT_TRUE(p.carriedFits);
                EXPECT_NE(p.placedAt, 0) << "the click sets it there";
            }
        }
    }
}

}  // namespace
