// A view on printed pages: the view's width (or its widest line, when wider) fills the page's width,
// and a page ends before the first line its bottom edge would cut, the next page keeping the first
// page's top margin.
#include "editor/printing/ViewPageLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// `count` lines 15 pixels high, 16 apart from y 4, from x 4 to `right`.
std::vector<JXRect> Lines(int32_t count, int32_t right) {
    std::vector<JXRect> lines;
    for (int32_t i = 0; i < count; ++i)
        lines.push_back(JXRect{4, 4 + 16 * i, right, 4 + 16 * i + 15});
    return lines;
}

TEST(ViewPageLayoutTest, TheViewFillsThePagesWidthAndPagesEndBeforeACutLine) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct Case {
        const char* what;
        std::vector<JXRect> lines;
        int32_t viewWidth;
        double scale;
        std::vector<std::pair<int32_t, int32_t>> pages;  // top and bottom in view pixels
    } cases[] = {
        {"nothing drawn: one blank page", {}, 600, 2.0, {{0, kMax}}},
        {"no window: the lines' width, with the left room again on the right", Lines(2, 296), 0, 4.0, {{0, kMax}}},
        {"a line wider than the window", Lines(2, 1196), 600, 1.0, {{0, kMax}}},
        // 787.5 rows a page at 2 dots a pixel: line 48 (772 to 787) fits, line 49 starts page 2 four rows
        // above it, as the first page starts four rows above line 0.
        {"sixty lines on two pages", Lines(60, 300), 600, 2.0, {{0, 784}, {784, kMax}}},
        {"a hundred lines on three", Lines(100, 300), 600, 2.0, {{0, 784}, {784, 1568}, {1568, kMax}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ViewPageLayout layout = ViewPageLayout::FromBoxes(c.lines, c.viewWidth, 1200, 1575);
        EXPECT_DOUBLE_EQ(layout.Scale(), c.scale);
        ASSERT_EQ(layout.PageCount(), static_cast<int32_t>(c.pages.size()));
        for (int32_t page = 0; page < layout.PageCount(); ++page) {
            const PrintedPagePlace place = layout.Page(page);
            EXPECT_EQ(place.top, c.pages[static_cast<size_t>(page)].first) << page;
            EXPECT_EQ(place.bottom, c.pages[static_cast<size_t>(page)].second) << page;
            EXPECT_DOUBLE_EQ(place.scale, c.scale);
        }
        // Every line lies on exactly one page, whole.
        for (const JXRect& line : c.lines) {
            int32_t on = 0;
            for (int32_t page = 0; page < layout.PageCount(); ++page) {
                const PrintedPagePlace place = layout.Page(page);
                if (line.top >= place.top && line.top < place.bottom) {
                    ++on;
                    EXPECT_LE((line.bottom - place.top) * c.scale, 1575.0);
                }
            }
            EXPECT_EQ(on, 1) << line.top;
        }
    }
}

}  // namespace
