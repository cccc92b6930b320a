// The editor's window opens where it hides least of the game's.
#include "host/src/WindowBeside.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowBesideTest, OpensWhereItHidesLeastOfTheShownWindow) {
    struct Case {
        const char* what;
        RECT bounds;
        RECT shown;
        int width;
        int height;
        POINT expected;
    } cases[] = {
        {"room on the right", {0, 0, 1920, 1080}, {0, 0, 800, 600}, 1024, 768, {800, 0}},
        {"room on the left only", {0, 0, 1920, 1080}, {1100, 100, 1900, 700}, 1024, 768, {76, 100}},
        {"room below only", {0, 0, 1100, 1400}, {0, 0, 800, 600}, 1024, 768, {0, 600}},
        // A 1600 x 1200 screen with the game centred: no side has room, a corner leaves most of it free.
        {"centred game, no side free", {0, 0, 1600, 1200}, {400, 300, 1200, 900}, 1024, 768, {576, 432}},
        {"larger than the screen", {0, 0, 800, 600}, {0, 0, 800, 600}, 1024, 768, {0, 0}},
        {"screen not at the origin", {1920, 0, 3840, 1080}, {1920, 0, 2720, 600}, 1024, 768, {2720, 0}},
    };
    for (const Case& c : cases) {
        const POINT at = host::detail::PlaceWindowBeside(c.bounds, c.shown, c.width, c.height);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}

}  // namespace
