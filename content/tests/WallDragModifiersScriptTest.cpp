// wall-drag-modifiers.input through the built program: with the wall tool, a Shift-drag from one corner
// of a 4 x 4 square to the opposite one builds its four walls as a room, and a Ctrl-drag along one of them
// takes that wall down; the house saved on quitting holds the other three walls and nothing of the one
// taken down. Every mouse line of each drag names its modifier, as the script format holds it through
// the drag. Played headless and in a real window on a virtual X display (skipped, saying why, where
// xvfb-run is missing).
#include <gtest/gtest.h>

#include <string>

#include "content/tests/ScriptedProgram.h"
#include "resfile/files/IFFResFile.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The room's corner tile nearest the top of the screen, and its side in tiles.
constexpr int kLeft = 25;
constexpr int kTop = 22;
constexpr int kSide = 4;

constexpr const char* kScript = "wall-drag-modifiers";

// The house the script saved: the room's walls but the one the Ctrl-drag ran along.
void ExpectThreeWallsStand(const ProgramFolder& program) {
    cRotatableWorld world(64);
    IFFResFile file;
    ASSERT_EQ(file.Open((program.Data() / "House02.iff").string().c_str(), 0), 0);
    ASSERT_EQ(world.LoadLayers(&file, kWorldSaveVersion), 0);
    const struct Side {
        const char* name;
        int x, y, stepX, stepY;  // its first tile, and the step to the next
        uint32_t flag;
        bool standing;
    } sides[] = {
        {"the side the Ctrl-drag ran along", kLeft, kTop, 1, 0, kWallSideYMinus, false},
        {"the far side along x", kLeft, kTop + kSide, 1, 0, kWallSideYMinus, true},
        {"the near side along y", kLeft, kTop, 0, 1, kWallSideXMinus, true},
        {"the far side along y", kLeft + kSide, kTop, 0, 1, kWallSideXMinus, true},
    };
    for (const Side& side : sides) {
        for (int i = 0; i < kSide; ++i) {
            const int x = side.x + i * side.stepX;
            const int y = side.y + i * side.stepY;
            EXPECT_EQ((world.GetTileWalls(x, y).flags & side.flag) != 0, side.standing)
                << side.name << " at " << x << "," << y;
        }
    }
}

TEST(WallDragModifiersScript, AShiftDragBuildsARoomAndACtrlDragTakesOneOfItsWallsDown) {
    PlayWholeScriptAndCheck(kScript, false, ExpectThreeWallsStand);
}

TEST(WallDragModifiersScript, AShiftDragBuildsARoomAndACtrlDragTakesOneOfItsWallsDownInARealWindow) {
    PlayWholeScriptAndCheck(kScript, true, ExpectThreeWallsStand);
}

}  // namespace
