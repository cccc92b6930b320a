// Decorations laid over a graph: what each kind draws with its initial values, where a picture that
// counts from the plot lands, drawing order, and who owns a decoration.
#include "framework/gfx/controls/graphs/MiscGraphDecorations.h"

#include <gtest/gtest.h>

#include "framework/gfx/controls/graphs/tests/GraphTestSupport.h"

namespace {

// Tells when it is deleted.
class WatchedDecoration : public DynamicGraphObject {
public:
    explicit WatchedDecoration(bool* deleted) : mDeleted(deleted) {}
    ~WatchedDecoration() override { *mDeleted = true; }

private:
    // Borrowed from the test and written during destruction, so the flag must outlive the
    // decoration.
    bool* mDeleted;
};

// A graph of plain white with no frame, plot or ticks, so that only the decorations show.
class DecorationTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        graph.SetFrameOn(false);
        graph.SetPlotFrameAndFill(false, false);
        graph.SetTicksOn(0, false);
        graph.SetTicksOn(1, false);
        // A fixed plot corner at (40, 36) lets a test work out by hand where a position relative
        // to the plot lands.
        graph.SetPlotRect(JXRect{40, 36, 300, 200});
    }
    cJXGraph graph;
};

TEST_F(DecorationTest, ARectangleWithItsInitialValuesIsAOnePixelBlackFrame) {
    // AddDecoration takes the object over and the graph deletes it with itself, which is why these
    // tests have no delete for what they add.
    auto* rect = new MiscGraphRect();
    rect->rect = JXRect{100, 100, 150, 140};
    graph.AddDecoration(rect);
    // Differs from both black and white, so that a frame, a fill and bare background can be told
    // apart.
    graph.SetBackgroundColor(0x0F0F);
    auto buffer = Draw(graph);
    EXPECT_EQ(Pixel(*buffer, 100, 120), kBlack);
    // Right and bottom are exclusive: a right edge of 150 puts the last column at 149, and a
    // bottom of 140 the last row at 139.
    EXPECT_EQ(Pixel(*buffer, 149, 120), kBlack);
    EXPECT_EQ(Pixel(*buffer, 120, 100), kBlack);
    EXPECT_EQ(Pixel(*buffer, 120, 139), kBlack);
    EXPECT_EQ(Pixel(*buffer, 101, 120), 0x0F0F);
    EXPECT_EQ(Pixel(*buffer, 120, 120), 0x0F0F);
    EXPECT_EQ(Pixel(*buffer, 150, 120), 0x0F0F);
}

TEST_F(DecorationTest, AFilledTextBoxWithTheInitialFillIsWhite) {
    auto* box = new MiscGraphTextInfo();
    box->rect = JXRect{60, 60, 120, 90};
    box->fillOn = true;
    box->text = cQLString("Peak");
    // No font system here: the box is drawn without its text.
    EXPECT_FALSE(box->AcquireFont());
    graph.AddDecoration(box);
    graph.SetBackgroundColor(0x0F0F);
    auto buffer = Draw(graph);
    // The corner pixel shows the fill, so no black frame is drawn around the box by default.
    EXPECT_EQ(Pixel(*buffer, 60, 60), kWhite);
    EXPECT_EQ(Pixel(*buffer, 119, 89), kWhite);
    EXPECT_EQ(Pixel(*buffer, 120, 89), 0x0F0F);
}

TEST_F(DecorationTest, APictureRelativeToThePlotCountsFromItsTopLeftCorner) {
    auto picture = Make(4, 3);
    picture->FillAllUnclipped(0x1234);
    auto* placed = new MiscGraphPicture();
    placed->picture = picture.release();
    placed->position = JXPoint{10, 10};
    placed->relativeToPlot = true;
    EXPECT_TRUE(placed->HasPicture());
    graph.AddDecoration(placed);
    auto buffer = Draw(graph);
    // The plot corner (40, 36) plus (10, 10) gives (50, 46). A picture of 4 by 3 therefore covers
    // columns 50 to 53 and rows 46 to 48, and the white pixels checked below lie just outside it.
    EXPECT_EQ(Pixel(*buffer, 50, 46), 0x1234);
    EXPECT_EQ(Pixel(*buffer, 53, 48), 0x1234);
    EXPECT_EQ(Pixel(*buffer, 49, 46), kWhite);
    EXPECT_EQ(Pixel(*buffer, 54, 48), kWhite);
    EXPECT_EQ(Pixel(*buffer, 50, 49), kWhite);
}

TEST_F(DecorationTest, LaterDecorationsLieOnTopAndLinesAndArrowsDrawTheirShaft) {
    auto* under = new MiscGraphRect();
    under->rect = JXRect{100, 100, 140, 140};
    under->fillOn = true;
    under->fillColor = 0x1111;
    auto* over = new MiscGraphRect();
    over->rect = JXRect{120, 120, 160, 160};
    over->fillOn = true;
    over->fillColor = 0x2222;
    auto* line = new MiscGraphLine();
    line->start = JXPoint{10, 250};
    line->end = JXPoint{60, 250};
    line->color = 0x3333;
    line->thickness = 2;
    auto* arrow = new MiscGraphArrow();
    arrow->start = JXPoint{10, 270};
    arrow->end = JXPoint{60, 270};
    graph.AddDecoration(under);
    graph.AddDecoration(over);
    graph.AddDecoration(line);
    // The answer is the number of decorations after the addition.
    EXPECT_EQ(graph.AddDecoration(arrow), 4);
    auto buffer = Draw(graph);
    EXPECT_EQ(Pixel(*buffer, 110, 110), 0x1111);
    // This pixel lies in both rectangles, which overlap from 120 to 139, so its colour tells which
    // was drawn last.
    EXPECT_EQ(Pixel(*buffer, 130, 130), 0x2222);
    EXPECT_EQ(Pixel(*buffer, 30, 250), 0x3333);
    // Thickness 2 grows downward from the given y, to rows 250 and 251. The arrow keeps its
    // initial values and is one black row at 270. Column 30 is well away from the ends, where an
    // arrow head could interfere.
    EXPECT_EQ(Pixel(*buffer, 30, 251), 0x3333);
    EXPECT_EQ(Pixel(*buffer, 30, 270), kBlack);
    EXPECT_EQ(Pixel(*buffer, 30, 271), kWhite);
}

TEST_F(DecorationTest, ARemovedDecorationOutlivesTheGraphAndTheOthersGoWithIt) {
    bool removedGone = false;
    bool keptGone = false;
    auto* removed = new WatchedDecoration(&removedGone);
    {
        cJXGraph owner;
        owner.AddDecoration(removed);
        owner.AddDecoration(new WatchedDecoration(&keptGone));
        // Added a second time on purpose. A single removal must leave no entry behind, or the
        // graph would delete the object at the end of this block and the delete further down would
        // free it twice.
        owner.AddDecoration(removed);
        owner.RemoveDecoration(removed);
        EXPECT_EQ(owner.GetDecorationCount(), 1);
    }
    EXPECT_TRUE(keptGone);
    EXPECT_FALSE(removedGone);
    // Removal hands ownership back to the caller.
    delete removed;
    EXPECT_TRUE(removedGone);
}

TEST_F(DecorationTest, APictureIsDeletedWithItsDecorationOnlyWhenUnnamed) {
    auto own = std::make_unique<MiscGraphPicture>();
    own->picture = Make(2, 2).release();
    own.reset();  // the sanitizer's leak check tells if it stayed
    auto shared = Make(2, 2);
    auto named = std::make_unique<MiscGraphPicture>();
    named->picture = shared.get();
    // The name decides ownership: a named picture is treated as shared and is left alone by the
    // decoration's destructor.
    named->name = cQLString("shared");
    named.reset();
    // Had the decoration deleted the picture, this would read freed memory and the unique_ptr
    // would delete it again.
    EXPECT_EQ(shared->GetWidth(), 2);
}

}  // namespace
