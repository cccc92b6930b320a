// Turning the view keeps the place the player looks at: in a whole headless run of the game, each
// Shift+Right (and back, Shift+Left) turns the house a quarter and the tile under the middle of the view
// stays the tile it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "host/InputScript.h"
#include "view/house/HouseViewer.h"

class ViewTurnProgramTest : public ControlProgramTest {};

namespace {

struct Look {
    int32_t rotation = -1;
    int32_t tileX = -1;
    int32_t tileY = -1;
};

Look LookNow() {
    Look look;
    HouseViewer* viewer = GameShell::GetInstance() != nullptr ? GameShell::GetInstance()->GetHouseViewer() : nullptr;
    if (viewer == nullptr)
        return look;
    int32_t v = 0;
    int32_t h = 0;
    viewer->GetViewCentreInWorld(v, h);
    look.rotation = viewer->GetRotation();
    look.tileX = h >> 4;
    look.tileY = v >> 4;
    return look;
}

TEST_F(ViewTurnProgramTest, EachQuarterTurnEitherWayKeepsTheTileUnderTheMiddleOfTheView) {
    std::vector<host::InputEvent> events;
    std::string error;
    ASSERT_TRUE(
        host::ParseInputScript("20 key Right shift\n30 key Right shift\n40 key Right shift\n"
                               "50 key Right shift\n60 key Left shift\n70 key Left shift\n"
                               "80 key Left shift\n90 key Left shift\n",
                               "turn.input", &events, &error))
        << error;
    std::vector<Look> looks;
    EXPECT_EQ(Run(
                  100,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&](const MSG& msg) {
                          if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RIGHT || msg.wParam == VK_LEFT))
                              looks.push_back(LookNow());
                      };
                      app.onExit = [&] { looks.push_back(LookNow()); };
                  },
                  "", "", events),
              0);
    // Each look is taken as the next key arrives: four turns right, then four back.
    ASSERT_EQ(looks.size(), 9u);
    for (size_t i = 0; i < looks.size(); ++i) {
        const int32_t turns = i <= 4 ? static_cast<int32_t>(i) : static_cast<int32_t>(8 - i);
        EXPECT_EQ(looks[i].rotation, (looks[0].rotation + turns) % 4) << "after " << i << " turns";
        EXPECT_EQ(looks[i].tileX, looks[0].tileX) << "after " << i << " turns";
        EXPECT_EQ(looks[i].tileY, looks[0].tileY) << "after " << i << " turns";
    }
}

}  // namespace
