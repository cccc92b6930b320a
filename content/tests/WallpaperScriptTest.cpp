// wallpaper.input through the built program: its pictures of the papered rooms and the levelled patch
// are the stored ones, and the house it saves on the way out keeps the new papers and heights. Set
// TOVIS_UPDATE_GOLDEN=1 to store the pictures anew (after the content they show has changed on purpose).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/world/cFixedWorld.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";

// The level-1 layers of a house file.
bool LoadWorld(const std::filesystem::path& path, cFixedWorld& world) {
    uint8_t text[256];
    CopyCStrToPStr255(path.string().c_str(), text);
    IFFResFile file;
    if (file.OpenReadOnly(text) != 0)
        return false;
    const bool loaded = world.LoadLayers(&file, kWorldSaveVersion) == 0;
    (void)file.Close();
    return loaded;
}

TEST(WallpaperScript, PapersTheRoomsLevelsAPatchAndSavesThem) {
    const std::vector<host::InputEvent> events = ScriptEvents("wallpaper");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("wallpaper"), events.back().frame + 1), 0) << program.Errors();
    const bool update = std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr;
    for (const char* name : {"wallpaper-papered.png", "wallpaper-levelled.png"}) {
        SCOPED_TRACE(name);
        const std::string picture = ReadFile(program.Data() / name);
        ASSERT_FALSE(picture.empty());
        if (update) {
            std::ofstream(kGolden / name, std::ios::binary) << picture;
            continue;
        }
        const std::string golden = ReadFile(kGolden / name);
        ASSERT_FALSE(golden.empty()) << "no stored picture; run with TOVIS_UPDATE_GOLDEN=1";
        EXPECT_TRUE(picture == golden) << "the picture differs from " << (kGolden / name).string();
    }

    cFixedWorld before(64);
    cFixedWorld after(64);
    ASSERT_TRUE(LoadWorld(std::filesystem::path(TOVIS_CONTENT_DIR) / "House02.iff", before));
    ASSERT_TRUE(LoadWorld(program.Data() / "House02.iff", after));
    int papered = 0;
    int moved = 0;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const TileWalls walls = after.GetTileWalls(x, y);
            for (int slot = 0; slot < 4; ++slot)
                papered += (walls.flags & (1u << slot)) != 0 && walls.wallpapers[slot] == 7 ? 1 : 0;
            moved += before.GetCornerHeights(x, y) != after.GetCornerHeights(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(papered, 8);
    EXPECT_GT(moved, 4);
}

}  // namespace
