// buy-turn-sell.input, a player's round in buy mode: a bought bed shows on the lot, a click on it turns
// it, '.' turns it again in the hand, and selling it leaves the lot and the funds as they were before the
// purchase (the sale pays its value back), but for the selected person's marker, which steps on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

struct Area {
    int left, top, right, bottom;
};

// The house view above the control panel, and the funds label of the view control.
constexpr Area kHouseView{0, 0, 800, 450};
constexpr Area kFundsLabel{2, 569, 80, 585};

int Differing(const Frame& a, const Frame& b, const Area& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (a.At(x, y) != b.At(x, y))
                ++count;
        }
    }
    return count;
}

// The box round the pixels of the area that differ (empty when none do).
Area DifferingBox(const Frame& a, const Frame& b, const Area& area) {
    Area box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                box = Area{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// The selected person's marker, which steps on its own clock whatever the mode: at most this wide and high.
constexpr int kMarkerSide = 32;

TEST(BuyTurnSellScript, ABedIsBoughtTurnedTurnedInTheHandAndSoldForWhatItCost) {
    const std::vector<host::InputEvent> events = ScriptEvents("buy-turn-sell");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("buy-turn-sell"), events.back().frame + 2), 0) << program.Errors();
    std::map<std::string, Frame> shots;
    for (const char* name : {"before", "placed", "turned", "picked", "picked-turned", "sold"}) {
        const std::string file = std::string("buy-turn-sell-") + name + ".png";
        ASSERT_TRUE(ReadPng((program.Data() / file).string(), &shots[name])) << file;
        ASSERT_EQ(shots[name].width, 800) << file;
        ASSERT_EQ(shots[name].height, 600) << file;
    }
    // The bed stands on the lot and costs the funds something.
    EXPECT_GT(Differing(shots["placed"], shots["before"], kHouseView), 100);
    EXPECT_GT(Differing(shots["placed"], shots["before"], kFundsLabel), 0);
    // Each turn changes how it looks.
    EXPECT_GT(Differing(shots["turned"], shots["placed"], kHouseView), 100);
    EXPECT_GT(Differing(shots["picked-turned"], shots["picked"], kHouseView), 100);
    // Sold: the lot is as before, and the funds show what they showed before the purchase.
    const Area changed = DifferingBox(shots["sold"], shots["before"], kHouseView);
    EXPECT_LE(changed.right - changed.left, kMarkerSide)
        << "changed from x " << changed.left << " to " << changed.right;
    EXPECT_LE(changed.bottom - changed.top, kMarkerSide)
        << "changed from y " << changed.top << " to " << changed.bottom;
    EXPECT_EQ(Differing(shots["sold"], shots["before"], kFundsLabel), 0);
}

}  // namespace
