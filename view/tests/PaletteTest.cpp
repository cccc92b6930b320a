// The palette's nearest-colour search and the shared sprite sets.
#include <gtest/gtest.h>

#include "view/Palette.h"
#include "view/SpriteSet.h"
#include "view/SpriteSetCache.h"

namespace {

TEST(Palette, NearestColourWeighsGreenMostAndCanSpareTheSystemColours) {
    PaletteEntry entries[Palette::kEntryCount];
    for (PaletteEntry& e : entries) {
        e = PaletteEntry{255, 255, 255, 0};
    }
    entries[5] = {10, 20, 30, 0};   // a system colour
    entries[20] = {10, 20, 31, 0};  // one off in blue
    entries[30] = {100, 0, 0, 0};
    entries[31] = {0, 60, 0, 0};
    entries[40] = {0, 0, 80, 0};
    entries[50] = {150, 160, 150, 0};  // ten off in green
    entries[51] = {160, 150, 150, 0};  // ten off in red: nearer, green counts double
    Palette palette;
    const struct {
        bool keepSystem;
        uint8_t r, g, b;
        uint8_t expected;
    } cases[] = {
        {false, 10, 20, 30, 5},                               // exact
        {true, 10, 20, 30, 20},                               // 0-9 are not considered
        {false, 80, 10, 10, 30},                              // red: 2·20² + 4·10² + 10² = 1300
        {false, 150, 150, 150, 51}, {false, 20, 50, 10, 31},  // green: 800 + 400 + 100; red: 12800 + 10000 + 100
        {false, 10, 10, 70, 40},                              // blue: 200 + 400 + 100
    };
    for (const auto& c : cases) {
        palette.SetFromRGBA(entries, c.keepSystem);
        EXPECT_EQ(palette.FindNearestColor(c.r, c.g, c.b), c.expected)
            << int{c.r} << "," << int{c.g} << "," << int{c.b};
    }
}

TEST(SpriteSetCache, OneSetPerFileCountedByReference) {
    auto* fileA = reinterpret_cast<iResFile*>(0x1000);
    auto* fileB = reinterpret_cast<iResFile*>(0x2000);
    SpriteSet* a = SpriteSetCache::Acquire(fileA);
    SpriteSet* again = SpriteSetCache::Acquire(fileA);
    SpriteSet* b = SpriteSetCache::Acquire(fileB);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_EQ(SpriteSetCache::Acquire(nullptr), nullptr);
    EXPECT_EQ(SpriteSetCache::Count(), 2);
    SpriteSetCache::Release(a);
    EXPECT_EQ(SpriteSetCache::Count(), 2);
    SpriteSetCache::Release(again);
    EXPECT_EQ(SpriteSetCache::Count(), 1);
    SpriteSetCache::Release(b);
    EXPECT_EQ(SpriteSetCache::Count(), 0);

    // The object definitions reach the same sets.
    ObjectSpriteSets& definitions = SpriteSetCache::ForObjectDefinitions();
    SpriteSet* held = definitions.Acquire(fileA);
    EXPECT_EQ(SpriteSetCache::Acquire(fileA), held);
    EXPECT_EQ(held->GetReferenceCount(), 2);
    definitions.Release(held);
    definitions.Release(held);
    EXPECT_EQ(SpriteSetCache::Count(), 0);
}

}  // namespace
