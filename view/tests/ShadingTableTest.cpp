// The light shading tables: the reach of lamps, the light of a distance, the wall column images and the
// floor falloff against the formulas computed here, the choice of a tile's lights, a build that runs out
// of memory, and the tables following the view's zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/world/HouseView.h"
#include "sim/world/TileLightMap.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightShading.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/palette/ColorTables.h"
#include "view/sprites/Decompressor.h"

namespace {

// Leaves the tweaks, the table limit and the manager as a test found them.
class ShadingTableTest : public ::testing::Test {
protected:
    // All three are shared by the whole process; without this a later test would inherit, say, a
    // reach of 20 or a limit of 10000 bytes.
    void TearDown() override {
        LightTweaks::Get().RestoreDefaults();
        ShadingTableManager::SetTableByteLimit(ShadingTableManager::kDefaultTableByteLimit);
        Tables().Clear();
    }
    static ShadingTableManager& Tables() { return ShadingTableManager::Get(); }
};

// 255 at a, 0 at b, by the inverse square between.
int32_t Light(double x, double a, double b) {
    // Scaled so that c / a² - c / b² is 255. x must not be 0 and a must differ from b, or the
    // division breaks down; the cases below that have such values give their result as a literal.
    const double c = 255.0 / (1.0 / (a * a) - 1.0 / (b * b));
    const double v = c / (x * x) - c / (b * b);
    // Past b the value is negative and becomes 0; nearer than a it exceeds 255 and is capped.
    return v < 0.0 ? 0 : std::min(255, static_cast<int32_t>(v + 0.5));
}

TEST_F(ShadingTableTest, LampsReachAsFarAsTheirRadius) {
    // The radii fit light rows lying 3d + 1.5 out: a reach of 12 takes in row 3 at 10.5 but not
    // row 4 at 13.5, and 20 takes in row 6 at 19.5.
    const struct {
        float reach;
        int32_t radius;
        std::vector<int32_t> halfWidths;  // rows 0 to radius
    } cases[] = {{12.0f, 3, {5, 5, 4, 3}}, {5.9f, 1, {3, 2}}, {20.0f, 6, {8, 7, 7, 7, 6, 5, 2}}, {1.0f, 0, {0}}};
    for (const auto& c : cases) {
        LightTweaks::Get().SetValue(kLightSourceMax, c.reach);
        EXPECT_EQ(GetLightRadiusInTiles(), c.radius) << c.reach;
        for (size_t row = 0; row < c.halfWidths.size(); ++row) {
            EXPECT_EQ(GetLightFootprintHalfWidth(static_cast<int32_t>(row)), c.halfWidths[row])
                << c.reach << " " << row;
        }
        EXPECT_EQ(GetLightFootprintHalfWidth(50), 0) << "a row the lamp does not reach";
    }

    // Edge cases: at or under the nearest distance the light is full, at or past the farthest it
    // is 0. When both are 8 the light is a step, and with nearest 10 and farthest 8 a distance of
    // 9 gives 0, so the farthest distance wins.
    const struct {
        double distance, nearest, farthest;
        int32_t value;
    } values[] = {{3.2, 3.2, 12.0, 255}, {1.0, 3.2, 12.0, 255}, {0.0, 3.2, 12.0, 255},
                  {12.0, 3.2, 12.0, 0},  {20.0, 3.2, 12.0, 0},  {6.0, 3.2, 12.0, Light(6.0, 3.2, 12.0)},
                  {5.0, 8.0, 8.0, 255},  {9.0, 8.0, 8.0, 0},    {9.0, 10.0, 8.0, 0}};
    for (const auto& v : values) {
        EXPECT_EQ(LightValue(v.distance, v.nearest, v.farthest), v.value) << v.distance << " " << v.nearest;
    }
    // Pins the helper itself: c is about 2811, and 2811 / 36 - 2811 / 144 is about 58.6, rounded
    // to 59.
    EXPECT_EQ(Light(6.0, 3.2, 12.0), 59);
}

// Byte (j, c) of column s of light row d's image for a face and zoom, from the sphere of a lamp 1.5
// along the wall, 3d + 1.5 out and 5 up.
int32_t ExpectedColumn(int32_t d, int32_t side, int32_t zoom, int32_t s, int32_t j, int32_t c) {
    // Closest-zoom pixels per image pixel: 1 at zoom 3, 2 at zoom 2, 4 at zoom 1. The smaller
    // images are samples of the same 64-wide column.
    const int32_t k = 1 << (3 - zoom);
    const int32_t e = side == 0 ? 4 * (1 << zoom) - 1 : 0;
    // g is the height sample counted down from the wall's top edge, which slants by one row for
    // every two columns. At zoom 3, face 0 has its top at row 31 in column 0 and at row 0 in
    // column 63; face 1 slants the other way, from row 0 to row 32.
    const int32_t g = side == 0 ? (j - e) * k + (c * k) / 2 : j * k - (c * k + 1) / 2;
    // The wall is 220 samples high; image bytes above or below its slanted outline stay 0.
    if (g < 0 || g >= 220) {
        return 0;
    }
    const int32_t i = std::abs(s);
    // Columns left of the lamp mirror those on the right: at zoom 3, byte 0 of column -1 and byte
    // 63 of column 1 both give sample 127.
    const int32_t sample = s >= 0 ? c * k + 64 * i : 64 * i + 63 - c * k;
    const int32_t r = 219 - g;
    // A column of 64 samples spans 3 units, 0.046875 each. Sample 31 of column 0 gives 1.5 - 32 *
    // 0.046875 = 0, right in front of the lamp.
    const double dx = 1.5 - (sample + 1) * 0.046875;
    const double dy = -(3.0 * d + 1.5);
    const double dz = 5.0 - (r + 1) * 0.03827;
    return Light(std::sqrt(dx * dx + dy * dy + dz * dz), LightTweakValue(kWallScaleMin),
                 LightTweakValue(kWallScaleMax));
}

TEST_F(ShadingTableTest, WallColumnsAreTheLampsSphereSeenOnEachFace) {
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        ASSERT_TRUE(Tables().Build(zoom));
        EXPECT_TRUE(Tables().IsBuilt());
        EXPECT_EQ(Tables().GetZoom(), zoom);
        // Columns are centred on the lamp, so counts of 9, 9, 7 and 5 mean offsets up to 4, 4, 3
        // and 2 on either side.
        const int32_t columns[] = {9, 9, 7, 5};
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t h = columns[d] / 2;
            EXPECT_TRUE(Tables().HasWallColumn(-h, d) && Tables().HasWallColumn(h, d)) << d;
            EXPECT_FALSE(Tables().HasWallColumn(h + 1, d) || Tables().HasWallColumn(-h - 1, d)) << d;
        }
        EXPECT_FALSE(Tables().HasWallColumn(0, 4));
        EXPECT_FALSE(Tables().HasWallColumn(0, -1));
        // Asking for a column that is not held gives a null image, which callers can test for.
        EXPECT_EQ(Tables().GetWallColumn(0, 4, false).image, nullptr);

        // The nearest and the farthest row are compared byte by byte, on both faces and for every
        // column.
        for (int32_t d : {0, 3}) {
            for (int32_t side = 0; side <= 1; ++side) {
                const int32_t h = columns[d] / 2;
                for (int32_t s = -h; s <= h; ++s) {
                    const WallColumn column = Tables().GetWallColumn(s, d, side == 1);
                    ASSERT_NE(column.image, nullptr);
                    ASSERT_EQ(column.width, 16 << (zoom - 1));
                    ASSERT_EQ(column.rows, (55 << (zoom - 1)) + (8 << zoom));  // 71, 142, 284
                    ASSERT_EQ(column.lead, 1 << zoom);
                    for (int32_t j = 0; j < column.rows; ++j) {
                        for (int32_t c = 0; c < column.width; ++c) {
                            ASSERT_EQ(column.image[j * column.width + c], ExpectedColumn(d, side, zoom, s, j, c))
                                << "zoom " << zoom << " row " << d << " side " << side << " column " << s << " at " << j
                                << ", " << c;
                        }
                    }
                }
            }
        }
    }
    // A lit wall reads from `lead` rows above the image: those rows give no light.
    const WallColumn column = Tables().GetWallColumn(0, 0, true);
    // Starts at a negative row, so the first `lead` calls of DecodeRow give zeros and the next
    // ones the image from its row 0. The tables are still those of the last zoom built above.
    ArrayDecompressor rows(column.image, column.rows, column.width, -column.lead);
    const std::vector<uint8_t> none(static_cast<size_t>(column.width), 0);
    for (int32_t r = -column.lead; r < 2; ++r) {
        const uint8_t* row = nullptr;
        rows.DecodeRow(nullptr, row);
        const std::vector<uint8_t> bytes(row, row + column.width);
        EXPECT_EQ(
            bytes,
            r < 0 ? none : std::vector<uint8_t>(column.image + r * column.width, column.image + (r + 1) * column.width))
            << r;
    }
}

TEST_F(ShadingTableTest, FloorFalloffIsADiamondAroundTheLamp) {
    ASSERT_TRUE(Tables().Build(3));
    EXPECT_EQ(Tables().GetFalloffRadius(), 3);
    const FalloffRow centre = Tables().GetFalloffRow(0, 0);
    ASSERT_EQ(centre.rowLength, 7 * 128);
    // Tile (-3, -3) starts at row 0, column 6 * 64 = 384, so stepping back by that much gives the
    // image's first byte.
    const uint8_t* data = Tables().GetFalloffRow(-3, -3).row - 6 * 64;
    const int32_t n = 7 * 128;
    const int32_t m = n / 2;
    // The floor distance of a sample, with the lamp 5 units up: full light straight below it.
    const double reach = std::sqrt(144.0 - 25.0);
    for (int32_t y = 0; y < m; y += 7) {
        for (int32_t x = 0; x < n; x += 5) {
            // The image is half as high as it is wide, so rows count twice. A step of 64 columns
            // and 32 rows is 64 * sqrt 2 in this measure, which is one tile or 3 units.
            const double floor = std::hypot(x - m, m - 2 * y) * 3.0 / (64.0 * std::sqrt(2.0));
            ASSERT_EQ(data[y * n + x], Light(std::sqrt(floor * floor + 25.0), 5.0, reach)) << x << ", " << y;
        }
    }
    EXPECT_EQ(data[(m / 2) * n + m], 255);

    // The starts follow row = 192 + 32 * (dx + dy) and column = 384 + 64 * (dx - dy): (3, -3)
    // gives 192 and 768.
    const struct {
        int32_t dx, dy;
        int32_t row, column;  // where the tile's light starts in the image
    } offsets[] = {{0, 0, 192, 384}, {-3, -3, 0, 384}, {3, 3, 384, 384}, {3, -3, 192, 768}, {-3, 3, 192, 0}};
    for (const auto& o : offsets) {
        const FalloffRow row = Tables().GetFalloffRow(o.dx, o.dy);
        EXPECT_EQ(row.row, data + o.row * n + o.column) << o.dx << ", " << o.dy;
        // The count runs to the image's end. The lowest start, 384, leaves 448 - 384 = 64 rows,
        // just enough for a tile.
        EXPECT_EQ(row.rows, m - o.row);
        EXPECT_GE(row.rows, 64) << "a tile's height of rows";
        EXPECT_LE(o.column + 128, n) << "a tile's width of columns";
    }
    for (auto [dx, dy] : {std::pair{4, 0}, std::pair{0, -4}, std::pair{127, 127}}) {
        EXPECT_EQ(Tables().GetFalloffRow(dx, dy).row, nullptr) << dx << ", " << dy;
    }
}

TileLightCell Cell(std::vector<std::pair<int, int>> lights) {
    TileLightCell cell;
    for (const auto& [dx, dy] : lights) {
        cell.AddLight(dx, dy);
    }
    return cell;
}

TEST_F(ShadingTableTest, TilesTakeTheLightsTheTablesHold) {
    ASSERT_TRUE(Tables().Build(3));
    // For side 1 a light at (dx, dy) has row -dx and column -dy; for side 2, row -dy and column
    // dx. So (-2, 3) on side 1 becomes column -3, row 2, and a negative row means the light is
    // behind the face. Sides 16 and 32 take no light, even from a lamp in the tile itself.
    const struct {
        std::vector<std::pair<int, int>> lights;
        int32_t side;
        std::vector<std::pair<int32_t, int32_t>> chosen;  // column, row
    } walls[] = {
        {{{1, 0}}, 1, {}},                          // behind face 1
        {{{-2, 3}}, 1, {{-3, 2}}},                  //
        {{{-2, 3}}, 2, {}},                         // behind face 2
        {{{3, -2}}, 2, {{3, 2}}},                   //
        {{{-4, 0}}, 1, {}},                         // no fifth row
        {{{-3, 3}}, 1, {}},                         // row 3 has columns -2 to 2
        {{{0, 0}, {-1, 1}}, 1, {{0, 0}, {-1, 1}}},  //
        {{{2, 0}, {-1, 0}}, 1, {{0, 1}}},           //
        {{{0, 0}}, 16, {}},
        {{{0, 0}}, 32, {}},
        {{}, 1, {}},
    };
    for (const auto& w : walls) {
        // Room for two lights, written in the cell's order; a light that is rejected leaves no gap
        // before the next.
        WallLight out[2];
        const int32_t count = ChooseWallLights(Cell(w.lights), w.side, out);
        std::vector<std::pair<int32_t, int32_t>> chosen;
        for (int32_t i = 0; i < count; ++i) {
            chosen.emplace_back(out[i].column, out[i].row);
        }
        EXPECT_EQ(chosen, w.chosen) << w.lights.size() << " lights, side " << w.side;
    }
    // A floor light needs both offsets within the falloff radius of 3. One that is too far does
    // not use up a place: (4, 0) is skipped and (1, 1) still chosen.
    const struct {
        std::vector<std::pair<int, int>> lights;
        std::vector<std::pair<int32_t, int32_t>> chosen;
    } floors[] = {
        {{{0, 0}, {3, -3}}, {{0, 0}, {3, -3}}},
        {{{4, 0}, {1, 1}}, {{1, 1}}},
        {{{1, 1}, {0, 4}}, {{1, 1}}},
        {{{4, 0}, {0, 4}}, {}},
        {{{-3, 2}}, {{-3, 2}}},
        {{{-4, 0}}, {}},
    };
    for (const auto& f : floors) {
        FloorLight out[2];
        const int32_t count = ChooseFloorLights(Cell(f.lights), out);
        std::vector<std::pair<int32_t, int32_t>> chosen;
        for (int32_t i = 0; i < count; ++i) {
            chosen.emplace_back(out[i].dx, out[i].dy);
        }
        EXPECT_EQ(chosen, f.chosen) << f.lights.size() << " lights";
    }
}

TEST_F(ShadingTableTest, TablesThatCannotBeHadLeaveTheManagerUnbuilt) {
    EXPECT_FALSE(Tables().Build(0));
    EXPECT_FALSE(Tables().Build(4));
    EXPECT_FALSE(Tables().IsBuilt());

    // Row 0's first wall table (9 columns of 64 x 284) is past the limit: nothing to light walls with.
    ShadingTableManager::SetTableByteLimit(100000);
    // 9 * 64 * 284 = 163584 bytes, more than the 100000 allowed.
    EXPECT_FALSE(Tables().Build(3));
    EXPECT_FALSE(Tables().IsBuilt());
    EXPECT_FALSE(Tables().HasWallColumn(0, 0));
    EXPECT_EQ(Tables().GetFalloffRadius(), -1);

    // Only the falloff (896 x 448) is past it: the walls light, the floors do not.
    ShadingTableManager::SetTableByteLimit(200000);
    // The limit holds for each table, not their sum: row 0 with 163584 bytes and row 3 with 90880
    // both fit under 200000, while the falloff needs 401408. Build reports failure, yet the wall
    // tables it made stay usable.
    EXPECT_FALSE(Tables().Build(3));
    EXPECT_FALSE(Tables().IsBuilt());
    EXPECT_TRUE(Tables().HasWallColumn(2, 3) && Tables().HasWallColumn(0, 0));
    EXPECT_EQ(Tables().GetFalloffRow(0, 0).row, nullptr);
    FloorLight floor[2];
    // The lamp is in the tile itself, but without a falloff there is nothing to light the floor
    // with.
    EXPECT_EQ(ChooseFloorLights(Cell({{0, 0}}), floor), 0);

    ShadingTableManager::SetTableByteLimit(ShadingTableManager::kDefaultTableByteLimit);
    EXPECT_TRUE(Tables().Build(3));
    EXPECT_TRUE(Tables().IsBuilt());

    // A rebuild for zoom 1 whose first table is past the limit: no row keeps images of the old zoom.
    ShadingTableManager::SetTableByteLimit(10000);
    // At zoom 1 the first table takes 9 * 16 * 71 = 10224 bytes, just over the limit. The zoom 3
    // images must go as well, since their sizes would not match the new zoom.
    EXPECT_FALSE(Tables().Rebuild(1));
    EXPECT_FALSE(Tables().IsBuilt());
    for (int32_t d = 0; d < 4; ++d) {
        EXPECT_FALSE(Tables().HasWallColumn(0, d)) << d;
    }
    // An unbuilt manager is built afresh.
    ShadingTableManager::SetTableByteLimit(ShadingTableManager::kDefaultTableByteLimit);
    EXPECT_TRUE(Tables().Rebuild(1));
    EXPECT_TRUE(Tables().IsBuilt());
    EXPECT_EQ(Tables().GetWallColumn(0, 0, false).width, 16);
}

TEST_F(ShadingTableTest, TablesFollowTheTweaksAndTheViewsZoom) {
    BuildLightingTables();
    EXPECT_TRUE(Tables().IsBuilt());
    EXPECT_EQ(Tables().GetZoom(), 3) << "the closest zoom without a view";
    HouseViewer viewer;
    // Changing the view's zoom is enough to bring the tables along; no separate build is called
    // here.
    viewer.SetZoom(2);
    EXPECT_EQ(Tables().GetZoom(), 2);
    EXPECT_EQ(Tables().GetWallColumn(0, 0, false).width, 32);

    LightTweaks::Get().SetValue(kLightSourceMax, 20.0f);
    // The new reach is taken up by building again, and the zoom stays at the view's 2 instead of
    // going back to 3.
    BuildLightingTables();
    EXPECT_EQ(Tables().GetZoom(), 2);
    EXPECT_TRUE(Tables().HasWallColumn(0, 6));
    // Walls and floor have separate extents: at a reach of 20 the walls have a row 6, while the
    // falloff stops at 5 tiles.
    EXPECT_EQ(Tables().GetFalloffRadius(), 5);
}

TEST(Vector3, ARowVectorTimesAMatrixTakesItsColumns) {
    const Matrix3 turn{{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}}};
    const Vector3 v = (Vector3{1.0f, 2.0f, 3.0f} + Vector3{1.0f, 0.0f, 1.0f}) * 0.5f;  // (1, 1, 2)
    const Vector3 turned = v * turn;
    // x is the first column's sum, 1 * 0 + 1 * -1 + 2 * 0 = -1. Multiplying by rows instead would
    // give (1, -1, 4).
    EXPECT_EQ((std::vector<float>{turned.x, turned.y, turned.z}), (std::vector<float>{-1.0f, 1.0f, 4.0f}));
    Vector3 unit = (turned - Vector3{0.0f, 1.0f, 0.0f}) / 2.0f;  // (-0.5, 0, 2)
    unit.Normalize();
    EXPECT_FLOAT_EQ(unit.LengthSquared(), 1.0f);
    // Normalizing changes the length only, so the ratio 2 / -0.5 = -4 must survive it.
    EXPECT_FLOAT_EQ(unit.z / unit.x, -4.0f);
}

}  // namespace
