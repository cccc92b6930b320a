// The blade field by column: each column keeps its blades in number order with their values, and the
// place where a column's blades from a number on begin is found for every number.
#include <gtest/gtest.h>

#include <vector>

#include "view/terrain/BladeLists.h"

namespace {

struct FieldBlade {
    int32_t column;
    int32_t height;
    int32_t xOffset;
    float fraction;
    int32_t displacement;
};

TEST(BladeListsTest, EachColumnHoldsItsBladesByNumberAndFindsWhereANumberBegins) {
    // Blades 0 to 5 in columns 1, 0, 1, 2, 1 and 3; column 3 lies past a field of three columns and is
    // left out.
    const std::vector<FieldBlade> blades = {{1, 4, 0, 0.5f, 10}, {0, 3, 1, 0.25f, -20}, {1, 3, 2, 0.75f, 30},
                                            {2, 4, 3, 0.0f, 40}, {1, 4, 1, 1.0f, -50},  {3, 3, 0, 0.1f, 60}};
    BladeLists lists;
    lists.Build(blades, 3);
    ASSERT_EQ(lists.fraction.size(), 5u);
    struct Case {
        int32_t column;
        int32_t number;
        int32_t at;
    };
    // Column 0 holds [1], column 1 [0, 2, 4], column 2 [3], laid out one after another.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0, 1, 0}, Case{0, 2, 1}, Case{0, 6, 1}, Case{1, 0, 1}, Case{1, 1, 2}, Case{1, 3, 3},
          Case{1, 4, 3}, Case{1, 5, 4}, Case{1, 6, 4}, Case{2, 3, 4}, Case{2, 4, 5}, Case{2, 6, 5}})
        EXPECT_EQ(lists.At(c.column, c.number), c.at) << c.column << " from " << c.number;
    EXPECT_EQ(lists.Begin(1), 1);
    EXPECT_EQ(lists.End(1), 4);
    // Column 1's blades keep their own values in number order: blades 0, 2 and 4.
    EXPECT_EQ(lists.displacement, (std::vector<int32_t>{-20, 10, 30, -50, 40}));
    EXPECT_EQ(lists.xOffset, (std::vector<int32_t>{1, 0, 2, 1, 3}));
    EXPECT_EQ(lists.height, (std::vector<int32_t>{3, 4, 3, 4, 4}));
    EXPECT_EQ(lists.fraction, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f}));
}

}  // namespace
