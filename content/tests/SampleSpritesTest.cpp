// The shell's sprite files and the sample objects' sprites, loaded by the game's sprite sets from the
// data folder: every sprite the walls, floors, terrain, markers and draw groups ask for is there with
// its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/world/CornerMasks.h"
#include "sim/world/HouseView.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteSet.h"

namespace {

SpriteSet* OpenSet(const std::string& name) {
    uint8_t path[256];
    CopyCStrToPStr255((std::string(TOVIS_CONTENT_DIR) + name).c_str(), path);
    return new SpriteSet(path, true);
}

struct Want {
    int32_t id;
    int32_t frames;
};

void ExpectSprites(SpriteSet& set, const std::string& file, const std::vector<Want>& wanted) {
    for (const Want& w : wanted) {
        EXPECT_EQ(set.GetFrameCount(static_cast<int16_t>(w.id)), w.frames) << file << " sprite " << w.id;
    }
}

TEST(SampleSprites, TheShellsSpriteFilesHoldWhatTheViewDraws) {
    std::vector<Want> walls;
    std::vector<Want> floors;
    const int32_t corners = kCornerSpriteIndex[240];
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        for (const int32_t pattern : {1, kWallCapPattern, kWallCapMark2Pattern, kWallCapOutdoorPattern,
                                      kWallCapMark2OutdoorPattern, kWallEndPattern}) {
            walls.push_back({WallMaskSpriteId(zoom, pattern, 0), 4});
            walls.push_back({WallMaskSpriteId(zoom, pattern, 1), 4});
        }
        // The sample lot's papers, the wallpaper tool's last two, and those of caps and second passes.
        for (const int32_t paper : {2, 3, 5, 7, 8, kCapOutdoorPaper, kCapMark2OutdoorPaper, kSecondPassPaper}) {
            walls.push_back({WallpaperSpriteId(zoom, paper), 4});
        }
        walls.push_back({WallJointSpriteId(zoom), corners});
        walls.push_back({WallPostSpriteId(zoom), corners});
        walls.push_back({WallPostDepthSpriteId(zoom), corners});
        // The tile mask and the eight floors the build panel offers.
        for (const int32_t floor : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            floors.push_back({FloorSpriteId(zoom, floor), 1});
        }
    }
    std::vector<Want> terrain;
    for (int32_t variant = 0; variant < kTerrainSpriteVariants; ++variant) {
        terrain.push_back({kTerrainSmallSprites + variant, 3});
        terrain.push_back({kTerrainLargeSprites + variant, 3});
    }
    std::vector<Want> markers = {{kDebugMarkSprite, 3}, {kSelectionMarkerSprite, 3 * kSelectionMarkerPhases}};
    // The global headlines the balloons show: a frame per zoom.
    for (int32_t kind = 0; kind < kBalloonKinds; ++kind) {
        markers.push_back({kGlobalHeadlineSprites + kBalloonKindHeadlines + kind, 3});
    }
    for (int32_t icon = 0; icon < kBalloonIcons; ++icon) {
        markers.push_back({kGlobalHeadlineSprites + kBalloonIconHeadlines + icon, 3});
    }
    markers.push_back({kGlobalHeadlineSprites + kBalloonThirdIconHeadline, 3});
    const struct {
        const char* file;
        const std::vector<Want>& wanted;
    } files[] = {{"walls", walls}, {"floors", floors}, {"Terrain", terrain}, {"sprites", markers}};
    for (const auto& f : files) {
        SpriteSet* set = OpenSet(f.file);
        ASSERT_TRUE(set->IsLoaded()) << f.file;
        // Each file names its palette: the sprites draw with it, not with the default one.
        EXPECT_EQ(set->GetPalettes().GetCount(), 1) << f.file;
        ExpectSprites(*set, f.file, f.wanted);
        delete set;
    }
}

// Each sample object's file holds the sprites its draw groups name, a frame for every rotation and
// zoom, each with its depth frame.
TEST(SampleSprites, EveryObjectHoldsTheFramesOfItsDrawGroups) {
    const struct {
        const char* object;
        std::vector<int32_t> sprites;
    } objects[] = {{"Clock", {100}},
                   {"DiceMachine", {100}},
                   {"DiningTable", {100}},
                   {"Fridge", {100}},
                   {"Lamp", {100, 101}},
                   {"Plate", {100}},
                   {"RobotButler", {100}},
                   {"Snack", {100}},
                   // The garden pieces the build panel's first object tab places.
                   {"GardenPieces", {100, 101, 102, 103}},
                   // The ornaments of the buy catalogue.
                   {"Ornaments", {100, 101, 102, 103, 104, 105, 106}}};
    for (const auto& o : objects) {
        SpriteSet* set = OpenSet(std::string("Objects/") + o.object + ".iff");
        for (const int32_t id : o.sprites) {
            ASSERT_EQ(set->GetFrameCount(static_cast<int16_t>(id)), 12) << o.object;
            const SpriteEntry* entry = set->FindEntry(static_cast<int16_t>(id));
            EXPECT_EQ(entry->version, kSpriteVersionPaletteDepth) << o.object;
            EXPECT_EQ(entry->depthFrames.size(), 12u) << o.object;
            // Closer zooms draw bigger. What hangs on a wall draws nothing where the view sees its back
            // through the wall (turns 0 and 3 of a thing on its tile's back edge at facing 0).
            const bool hung =
                std::string(o.object) == "Clock" || (std::string(o.object) == "Ornaments" && (id == 101 || id == 104));
            for (int32_t rotation = 0; rotation < 4; ++rotation) {
                const int32_t small = set->GetFrame(static_cast<int16_t>(id), 3 * rotation)->Height();
                const int32_t large = set->GetFrame(static_cast<int16_t>(id), 3 * rotation + 2)->Height();
                if (hung && (rotation == 0 || rotation == 3)) {
                    EXPECT_EQ(large, 0) << o.object << " seen from behind in rotation " << rotation;
                    continue;
                }
                EXPECT_GT(large, 2 * small) << o.object << " rotation " << rotation;
            }
        }
        delete set;
    }
}

}  // namespace
