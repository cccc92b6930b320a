// walls.input through the built program: the room it walls and floors looks as the picture checked in
// beside the scripts (content/tests/golden/walls.png; set TOVIS_WRITE_FRAME=FOLDER/ to write the picture
// there when it differs), as does the picture with the walls up (golden/walls-up.png), and the house it
// saves on quitting holds the four walls, the wood and the carpet, and the left room's partition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/panels/cWinCPanel.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"
#include "resfile/files/IFFResFile.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// The room's corners, and the corner of it the carpet covers.
constexpr int kLeft = 25;
constexpr int kTop = 22;
constexpr int kSide = 4;
constexpr int kCarpetX = 26;
constexpr int kCarpetY = 23;
constexpr uint8_t kWood = 1;
constexpr uint8_t kCarpet = 3;
// Pixels allowed to differ from the picture by more than a small step of shade.
constexpr size_t kToleratedPixels = 400;

// The picture the script took matches the one of that name beside the scripts, its control panel's strip
// left out (it shows the game's clock).
void ExpectLooksAsKept(const ProgramFolder& program, const std::string& name) {
    SCOPED_TRACE(name);
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / name).string(), &shown));
    Frame expected;
    const std::string golden = std::string(TOVIS_INPUT_SCRIPTS) + "golden/" + name;
    const bool haveGolden = ReadPng(golden, &expected);
    if (haveGolden && expected.width == shown.width && expected.height == shown.height)
        CopyRows(expected, &shown, shown.height - cWinCPanel::kHeight);
    const bool sameSize = haveGolden && expected.width == shown.width && expected.height == shown.height;
    const FrameDifference difference = sameSize ? CompareFrames(shown, expected, 2) : FrameDifference{};
    if (!sameSize || difference.count > kToleratedPixels) {
        if (const char* folder = std::getenv("TOVIS_WRITE_FRAME"))
            WritePng(std::string(folder) + name, shown);
        ADD_FAILURE() << difference.count << " pixels differ from " << golden << ", the first at (" << difference.firstX
                      << ", " << difference.firstY << ")";
    }
}

TEST(WallsScript, TheRoomLooksAsItsPictureAndTheSavedHouseKeepsItsWallsAndFloors) {
    const std::vector<host::InputEvent> events = ScriptEvents("walls");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("walls"), events.back().frame + 1), 0) << program.Errors();
    ExpectLooksAsKept(program, "walls.png");
    // The walls up: the arch and the rails of the left room's partition.
    ExpectLooksAsKept(program, "walls-up.png");

    cRotatableWorld world(64);
    IFFResFile file;
    ASSERT_EQ(file.Open((program.Data() / "House02.iff").string().c_str(), 0), 0);
    ASSERT_EQ(world.LoadLayers(&file, kWorldSaveVersion), 0);
    for (int i = 0; i < kSide; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(world.GetTileWalls(kLeft + i, kTop).flags & kWallSideYMinus, 0u);
        EXPECT_NE(world.GetTileWalls(kLeft + i, kTop + kSide).flags & kWallSideYMinus, 0u);
        EXPECT_NE(world.GetTileWalls(kLeft, kTop + i).flags & kWallSideXMinus, 0u);
        EXPECT_NE(world.GetTileWalls(kLeft + kSide, kTop + i).flags & kWallSideXMinus, 0u);
    }
    for (int x = kLeft; x < kLeft + kSide; ++x) {
        for (int y = kTop; y < kTop + kSide; ++y) {
            const bool carpet = x >= kCarpetX && x < kCarpetX + 2 && y >= kCarpetY && y < kCarpetY + 2;
            EXPECT_EQ(world.Floors(1).Cell(x, y)[0], carpet ? kCarpet : kWood) << x << "," << y;
        }
    }
    // The left room's partition keeps its arch and rails.
    for (int x = 10; x < 13; ++x) {
        EXPECT_NE(world.GetTileWalls(x, 17).flags & kWallSideYMinus, 0u) << x;
        EXPECT_EQ(world.GetTileWalls(x, 17).GetPattern(kWallSideYMinus),
                  x == 11 ? kPassableWallPattern : kRailedWallPattern)
            << x;
    }
    // Nothing beyond the room: the hover preview left with the pointer.
    EXPECT_EQ(world.Floors(1).Cell(kLeft + kSide, kTop)[0], 0);
    EXPECT_EQ(world.Floors(1).Cell(kLeft - 1, kTop)[0], 0);
}

}  // namespace
