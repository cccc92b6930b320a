// The neighbourhood's hit test against an independent oracle: shapely's Polygon.covers over each region's
// vertices, points on its edges and a grid (game/tests/data/NeighborhoodCovers.txt). Regions 1, 2 and 7
// start with a notch at their first vertex, where the two differ; the fixture leaves it out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/panels/NeighborhoodRegions.h"

namespace {

TEST(NeighborhoodRegions, AgreeWithShapelysCoverage) {
    const std::string path = std::string(TOVIS_GAME_TEST_DATA) + "NeighborhoodCovers.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    int points = 0;
    int inside = 0;
    // Counted per region so that one the fixture never mentions fails at the end instead of going
    // untested.
    int regionsSeen[nbhd::kRegionCount] = {};
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kind;
        int region = 0;
        words >> kind >> region;
        // Must come before the region indexes either array; the assertion ends the test on a bad
        // number.
        ASSERT_TRUE(region >= 0 && region < nbhd::kRegionCount) << line;
        ++regionsSeen[region];
        const nbhd::Region& r = nbhd::kRegions[region];
        if (kind == "point") {
            int x = 0, y = 0, expected = 0;
            words >> x >> y >> expected;
            EXPECT_EQ(nbhd::PointInConvexPolygon(r, x, y), expected == 1) << line;
            ++points;
            // Adds the oracle's 0 or 1, not the tested function's answer, so the total describes
            // the fixture alone.
            inside += expected;
            continue;
        }
        ASSERT_EQ(kind, "grid") << line;
        int y = 0, x0 = 0, step = 0;
        // Read as text, one character per grid column, which keeps leading zeros and the '-'
        // marks.
        std::string bits;
        words >> y >> x0 >> step >> bits;
        for (size_t i = 0; i < bits.size(); ++i) {
            // A '-' is not tested but still takes up its column: with x0 100, step 4 and bits
            // "1-0", x is 100 and then 108.
            if (bits[i] == '-')
                continue;
            const int x = x0 + static_cast<int>(i) * step;
            EXPECT_EQ(nbhd::PointInConvexPolygon(r, x, y), bits[i] == '1')
                << "region " << region << " at " << x << ", " << y;
            ++points;
            inside += bits[i] == '1';
        }
    }
    for (int region = 0; region < nbhd::kRegionCount; ++region)
        EXPECT_GT(regionsSeen[region], 0) << region;
    // These floors keep an empty or cut-short fixture, or one with hardly any inside points, from
    // passing unnoticed.
    EXPECT_GT(points, 5000);
    EXPECT_GT(inside, 1000);
}

TEST(NeighborhoodRegions, APolygonOfFewerThanThreePointsHoldsNothing) {
    // (5, 5) lies on the segment between the two vertices, so only the point count can rule it
    // out.
    nbhd::Region line{1, 0, 0, 0, 0, 0, 2, {{0, 0}, {10, 10}}};
    EXPECT_FALSE(nbhd::PointInConvexPolygon(line, 5, 5));
    // The vertices stay in the array, so (0, 0) still equals the first one and must be refused all
    // the same.
    line.pointCount = 0;
    EXPECT_FALSE(nbhd::PointInConvexPolygon(line, 0, 0));
}

}  // namespace
