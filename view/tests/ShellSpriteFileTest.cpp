// The shell's own sprite files: a file that cannot serve what the game draws with it is said once, naming
// the file, what is wrong, and what of it is not drawn.
#include "view/sprites/ShellSpriteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "view/tests/SpriteFixtures.h"

namespace {

// A mark of one sprite and three balloons.
const std::vector<NeededShellSprites> kNeeded = {{10, 1, "the mark"}, {20, 3, "the balloons"}};

std::vector<uint8_t> Good() {
    return Sprite(kSpriteVersionPalette, -1, {Solid(2, 2, 30)});
}

// Each sprite by id, good unless `bytes` gives it.
std::vector<Resource> Sprites(const std::vector<int16_t>& ids, int16_t changed = 0, std::vector<uint8_t> bytes = {}) {
    std::vector<Resource> resources;
    for (const int16_t id : ids)
        resources.push_back({kSpriteResType, id, id == changed ? bytes : Good()});
    return resources;
}

TEST(ShellSpriteFileTest, SaysOnceWhatOfTheNeededSpritesIsNotDrawn) {
    TempFolder folder;
    const std::vector<uint8_t> zeroed(Good().size(), 0);
    std::vector<uint8_t> garbage = Good();
    std::memset(garbage.data() + 12, 0x7F, 4);  // its frame's offset past its end
    const struct {
        const char* name;
        std::vector<Resource> resources;  // none: the file is missing
        std::vector<std::string> said;    // after "shell sprites \"<path>\"" or "sprites \"<path>\""
    } cases[] = {
        {"missing", {}, {"shell: could not be loaded: no such file; the mark and the balloons are not drawn"}},
        {"holding no sprites",
         {{kPaletteResType, 1, Palt(0)}},
         {"shell: it holds no sprites; the mark and the balloons are not drawn"}},
        {"whole", Sprites({10, 20, 21, 22}), {}},
        {"of other sprites",
         Sprites({1, 2}),
         {"shell: it lacks the mark (sprite 10) and the balloons (sprites 20 to 22); the mark and the balloons are not "
          "drawn"}},
        {"without one balloon",
         Sprites({10, 20, 22}),
         {"shell: it lacks sprite 21 of the balloons; sprite 21 of the balloons is not drawn"}},
        {"without two balloons",
         Sprites({10, 21}),
         {"shell: it lacks sprites 20, 22 of the balloons; sprites 20, 22 of the balloons are not drawn"}},
        {"with the mark zeroed",
         Sprites({10, 20, 21, 22}, 10, zeroed),
         {"shell: the mark (sprite 10) has no frame to draw; the mark is not drawn"}},
        {"without the mark and a balloon zeroed",
         Sprites({20, 21, 22}, 21, zeroed),
         {"shell: it lacks the mark (sprite 10); sprite 21 of the balloons has no frame to draw; the mark and "
          "sprite 21 of the balloons are not drawn"}},
        // The set says a damaged sprite itself; the shell does not say it again.
        {"with a damaged balloon",
         Sprites({10, 20, 21, 22}, 21, garbage),
         {"set: 1 of its 4 sprites cannot be drawn (sprite 21: frame 0 lies outside the sprite); those are not "
          "drawn"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string base = (folder.Path() / ("shell" + std::to_string(++n))).string();
        if (!c.resources.empty())
            WriteFile(folder, "shell" + std::to_string(n) + ".iff", c.resources);
        for (const int time : {1, 2}) {
            const size_t before = host::ReportedProblems().size();
            const std::unique_ptr<SpriteSet> sprites = OpenShellSprites(base, kNeeded);
            ASSERT_NE(sprites, nullptr);
            std::vector<std::string> said;
            for (size_t k = before; k < host::ReportedProblems().size(); ++k)
                said.push_back(host::ReportedProblems()[k]);
            std::vector<std::string> expected;
            if (time == 1) {
                for (const std::string& text : c.said) {
                    expected.push_back(text.rfind("shell: ", 0) == 0
                                           ? "shell sprites \"" + base + "\"" + (c.resources.empty() ? " " : ": ") +
                                                 text.substr(std::strlen("shell: "))
                                           : "sprites \"" + base + "\": " + text.substr(std::strlen("set: ")));
                }
            }
            EXPECT_EQ(said, expected) << "time " << time;
        }
    }
}

// The floors need no sprite in particular, but one held without a frame (wiped in place) is said once
// with what it leaves undrawn; one that nothing draws is not said.
TEST(ShellSpriteFileTest, FloorsSayWhatASpriteWithoutAFrameLeavesUndrawn) {
    TempFolder folder;
    const std::vector<uint8_t> zeroed(Good().size(), 0);
    const struct {
        const char* name;
        std::vector<int16_t> zeroedIds;
        std::string said;  // after "shell sprites \"<path>\": "
    } cases[] = {
        {"whole", {}, ""},
        {"a pattern zeroed", {257}, "sprite 257 has no frame to draw; floor pattern 1 is not drawn at zoom 2"},
        {"a tile mask zeroed",
         {0},
         "sprite 0 has no frame to draw; no floor is drawn at zoom 1 (sprite 0 is its tile mask)"},
        {"two patterns zeroed",
         {1, 513},
         "sprites 1, 513 have no frame to draw; floor pattern 1 is not drawn at zoom 1 and floor pattern 1 is not "
         "drawn at zoom 3"},
        {"a sprite past the zooms zeroed", {900}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Resource> resources;
        for (const int16_t id : {0, 1, 256, 257, 512, 513, 900}) {
            const bool wiped = std::find(c.zeroedIds.begin(), c.zeroedIds.end(), id) != c.zeroedIds.end();
            resources.push_back({kSpriteResType, id, wiped ? zeroed : Good()});
        }
        const std::string file = "floors" + std::to_string(++n);
        WriteFile(folder, file + ".iff", resources);
        const std::string base = (folder.Path() / file).string();
        for (const int time : {1, 2}) {
            const size_t before = host::ReportedProblems().size();
            (void)OpenShellSprites(base, "what they draw is missing", FloorSpriteUse);
            const std::vector<std::string> problems = host::ReportedProblems();
            const std::vector<std::string> said(problems.begin() + static_cast<std::ptrdiff_t>(before), problems.end());
            std::vector<std::string> expected;
            if (time == 1 && !c.said.empty())
                expected.push_back("shell sprites \"" + base + "\": " + c.said);
            EXPECT_EQ(said, expected) << "time " << time;
        }
    }
}

// Files whose sprites need nothing in particular say what the caller gives when none is drawn.
TEST(ShellSpriteFileTest, AFileOfNoNeedsSaysTheConsequenceItIsGiven) {
    TempFolder folder;
    const std::string base = (folder.Path() / "walls").string();
    const size_t before = host::ReportedProblems().size();
    (void)OpenShellSprites(base, "what they draw is missing");
    ASSERT_EQ(host::ReportedProblems().size(), before + 1);
    EXPECT_EQ(host::ReportedProblems().back(),
              "shell sprites \"" + base + "\" could not be loaded: no such file; what they draw is missing");
}

}  // namespace
