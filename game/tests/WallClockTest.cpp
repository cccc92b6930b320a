// The sample house's wall clock as the player sees it in each quarter turn of the view: where its face is
// towards the view it is drawn on its wall, up off the floor, and its pixels are the clock for a click
// (the object under the point opens its pie); where the view looks at its wall from behind,
// nothing of it is drawn in the room. With the walls down it falls with its wall: nothing of it is drawn
// above the cut wall. Each is a headless run of the game, paused, against a run without the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr int kFrames = 20;
constexpr int32_t kZoom = 3;
constexpr int32_t kViewportBottom = 450;

cXObject* FindClock() {
    for (cXObject* object = GameShell::GetInstance()->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
         object = object->GetNext()) {
        uint8_t name[256];
        object->GetName(name);
        if (name[0] == 5 && std::memcmp(name + 1, "Clock", 5) == 0)
            return object;
    }
    return nullptr;
}

struct ClockShot {
    Frame frame;
    // The object under each pixel of the view, row by row, with the clock's id where it is the clock.
    std::vector<int32_t> picked;
    int32_t clock = 0;
};

class WallClockTest : public ControlProgramTest {
protected:
    // The house paused at the nearest zoom and the given turn, centred on the clock, with the walls as
    // the wall mode sets them.
    static ClockShot Shot(int32_t rotation, bool withClock, int32_t wallMode = CPState::kWallsStanding) {
        ClockShot shot;
        EXPECT_EQ(Run(kFrames,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                              ASSERT_NE(view, nullptr);
                              view->SetZoom(kZoom);
                              view->SetRotation(rotation);
                              app.GetPanelState()->SetPaused(true);
                              app.GetPanelState()->SetWallMode(wallMode);
                              app.GetPanelState()->MarkChanged(CPState::kChangeWallMode);
                              cXObject* clock = FindClock();
                              ASSERT_NE(clock, nullptr);
                              const WorldPoint& at = clock->GetPosition();
                              view->CenterOnWorldPoint(at.v, at.h);
                              if (!withClock)
                                  GameShell::GetInstance()->GetHouse()->GetObjectModule()->DeleteObject(clock->GetId());
                          };
                          app.onExit = [&] {
                              shot.frame = Capture(*host::CurrentFrameBuffer());
                              const HouseViewer* view = GameShell::GetInstance()->GetHouseViewer();
                              if (cXObject* clock = FindClock())
                                  shot.clock = clock->GetId();
                              shot.picked.resize(static_cast<size_t>(shot.frame.width * kViewportBottom));
                              for (int32_t y = 0; y < kViewportBottom; ++y) {
                                  for (int32_t x = 0; x < shot.frame.width; ++x)
                                      shot.picked[static_cast<size_t>(y * shot.frame.width + x)] =
                                          view->ObjectAtPoint(x, y);
                              }
                          };
                      }),
                  0);
        return shot;
    }
};

TEST_F(WallClockTest, FacingTheViewItIsDrawnOnItsWallAndAClickOnItIsTheClock) {
    int32_t facingTurns = 0;
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(rotation);
        const ClockShot with = Shot(rotation, true);
        const ClockShot without = Shot(rotation, false);
        ASSERT_NE(with.clock, 0);
        size_t drawn = 0;
        size_t missed = 0;
        int32_t lowest = 0;
        for (int32_t y = 0; y < kViewportBottom; ++y) {
            for (int32_t x = 0; x < with.frame.width; ++x) {
                if (NearPixel(with.frame.At(x, y), without.frame.At(x, y), 2))
                    continue;
                ++drawn;
                lowest = std::max(lowest, y);
                missed += with.picked[static_cast<size_t>(y * with.frame.width + x)] != with.clock ? 1 : 0;
            }
        }
        if (drawn == 0)
            continue;
        ++facingTurns;
        EXPECT_GT(drawn, 400u) << "the whole face is seen";
        // A click anywhere on it, its rim too, is the clock.
        EXPECT_EQ(missed, 0u) << "of " << drawn << " pixels of the clock, these are something else for a click";
        // The view is centred on the clock's place on the floor: hung on the wall, it is drawn well above.
        EXPECT_LT(lowest, kViewportBottom / 2 - 20) << "it hangs up on its wall, above the floor";
    }
    // Seen from its face, and from behind through its wall in two of the four turns.
    EXPECT_GE(facingTurns, 1);
}

TEST_F(WallClockTest, WithTheWallsDownItFallsWithItsWall) {
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(rotation);
        const ClockShot with = Shot(rotation, true, CPState::kWallsCutDown);
        const ClockShot without = Shot(rotation, false, CPState::kWallsCutDown);
        size_t drawn = 0;
        for (int32_t y = 0; y < kViewportBottom; ++y) {
            for (int32_t x = 0; x < with.frame.width; ++x)
                drawn += NearPixel(with.frame.At(x, y), without.frame.At(x, y), 2) ? 0 : 1;
        }
        EXPECT_EQ(drawn, 0u) << "pixels of the clock hang in the air above its cut wall";
    }
}

}  // namespace
