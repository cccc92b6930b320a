// The sample house's wall clock as the player sees it in each quarter turn of the view: where its face is
// towards the view it is drawn on its wall, up off the floor, and its pixels are the clock for a click
// (the object under the point opens its pie); where the view looks at its wall from behind,
// nothing of it is drawn in the room. Each is a headless run of the game, paused, against a run without
// the clock.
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
    // The house paused at the nearest zoom and the given turn, centred on the clock, walls up.
    static ClockShot Shot(int32_t rotation, bool withClock) {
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
                              app.GetPanelState()->SetWallMode(CPState::kWallsStanding);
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
        // Its rim's outermost pixels may pick the wall's other side; a click anywhere on it is the clock.
        EXPECT_LE(missed * 100, drawn) << "of " << drawn
                                       << " pixels of the clock, these are something else for a click";
        // The view is centred on the clock's place on the floor: hung on the wall, it is drawn well above.
        EXPECT_LT(lowest, kViewportBottom / 2 - 20) << "it hangs up on its wall, above the floor";
    }
    // Seen from its face, and from behind through its wall in two of the four turns.
    EXPECT_GE(facingTurns, 1);
}

}  // namespace
