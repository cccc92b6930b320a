// Printing trees: page layouts against 32-bit floats worked out with Python's struct, the mapping to
// dots, the pages and captions a printer context records, boxes outside a page left out, an empty tree
// on one page, and a document of every tree written as PNG pages whose headers give their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>

#include "editor/printing/PrintPageLayout.h"
#include "editor/printing/PrintTransform.h"
#include "editor/printing/PrintTree.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "host/Printer.h"
#include "host/testing/PngHeader.h"

namespace {

// float32 bit patterns: struct.pack('<f', 4800 / 1000 - 0.1), ... for 6.0 and 3.5.
constexpr uint32_t kScale4_7 = 0x40966666;
constexpr uint32_t kScale6 = 0x40c00000;
constexpr uint32_t kScale3_5 = 0x40600000;

// A printer context that keeps its calls and writes no files; released with the object.
struct TestPrinter {
    explicit TestPrinter(int dotsPerInch, const std::string& output = "") {
        host::PrinterSettings settings;
        settings.dotsPerInch = dotsPerInch;
        settings.output = output;
        settings.recordCalls = output.empty();
        dc = host::CreatePrinterDC(settings);
    }
    ~TestPrinter() { DeleteDC(dc); }
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    const std::vector<host::PrintedDocument>& Record() const { return *host::PrinterRecord(dc); }
    HDC dc;
};

std::vector<std::string> CallsStarting(const host::PrintedPage& page, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& call : page.calls)
        if (call.rfind(start, 0) == 0)
            found.push_back(call);
    return found;
}

bool Mentions(const host::PrintedPage& page, const std::string& text) {
    return std::any_of(page.calls.begin(), page.calls.end(),
                       [&](const std::string& call) { return call.find(text) != std::string::npos; });
}

TEST(PrintPageLayoutTest, ScalesFitThePageWithinTheResolutionsLimitsAndTilesCoverTheBounds) {
    struct Case {
        const char* what;
        MacRect bounds;  // top, left, bottom, right
        int32_t caption;
        uint32_t horizontal, vertical;
        int32_t tileWidth, tileHeight, columns, rows;
    };
    // A 600 dpi page of 4800 x 6300 dots.
    const Case cases[] = {
        {"1000 units wide: 4.7 across, 6 (the upper limit) down",
         {0, 0, 1000, 1000},
         20,
         kScale4_7,
         kScale6,
         1021,
         1030,
         1,
         1},
        {"2000 units wide: 3.5 (the lower limit) in 2 columns of 1371",
         {0, 0, 1000, 2000},
         20,
         kScale3_5,
         kScale6,
         1371,
         1030,
         2,
         1},
        {"2000 x 4000 from (100, 50): 2 columns and 3 rows",
         {50, 100, 4050, 2100},
         20,
         kScale3_5,
         kScale3_5,
         1371,
         1780,
         2,
         3},
        {"an empty tree takes the upper limit and one page", {0, 0, 0, 0}, 20, kScale6, kScale6, 800, 1030, 1, 1},
        {"a caption taller than the page's share still gives one page",
         {0, 0, 1000, 1000},
         2000,
         kScale4_7,
         kScale6,
         1021,
         -950,
         1,
         1},
    };
    TestPrinter printer(600);
    for (const Case& c : cases) {
        PrintPageLayout layout;
        layout.Init(c.bounds, printer.dc, c.caption);
        EXPECT_EQ(layout.pageWidth, 4800) << c.what;
        EXPECT_EQ(layout.pageHeight, 6300) << c.what;
        EXPECT_EQ(std::bit_cast<uint32_t>(layout.horizontalScale), c.horizontal) << c.what;
        EXPECT_EQ(std::bit_cast<uint32_t>(layout.verticalScale), c.vertical) << c.what;
        EXPECT_EQ(layout.tileWidth, c.tileWidth) << c.what;
        EXPECT_EQ(layout.tileHeight, c.tileHeight) << c.what;
        EXPECT_EQ(layout.printRect.top, c.caption) << c.what;
        int32_t columns = 0;
        int32_t rows = 0;
        layout.CountPages(&columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        // The tiles run row by row and there are as many as pages counted.
        PrintTile tile;
        layout.FirstTile(&tile);
        int32_t count = 1;
        while (layout.NextTile(&tile) && count < 100) {
            EXPECT_EQ(tile.column, count % columns) << c.what;
            EXPECT_EQ(tile.row, count / columns) << c.what;
            ++count;
        }
        EXPECT_EQ(count, columns * rows) << c.what;
    }
}

TEST(PrintTransformTest, RectanglesMoveThenScaleTruncatedTowardZeroAndArrowheadsAreEightTimesTheSmallerScale) {
    PrintTransform transform;
    transform.Init(RECT{100, 50, 1000, 900}, std::bit_cast<float>(kScale3_5), std::bit_cast<float>(kScale4_7));
    const MacRect in{100, 200, 20, 1100};  // top, left, bottom, right
    MacRect out;
    transform.MapRect(&in, &out);
    // 50 x 4.7f is 234.99998 in 32 bits; -30 x 4.7f is -141.
    EXPECT_EQ(out.top, 234);
    EXPECT_EQ(out.left, 350);
    EXPECT_EQ(out.bottom, -141);
    EXPECT_EQ(out.right, 3500);
    EXPECT_EQ(transform.GetRect().left, 100);
    EXPECT_EQ(transform.GetRect().bottom, 900);
    EXPECT_EQ(static_cast<int16_t>(transform.GetArrowSize()), 28);
    // Beyond 16 bits the product holds at the limit.
    const MacRect far{0, 20000, 0, 20000};
    transform.MapRect(&far, &out);
    EXPECT_EQ(out.left, 32767);
}

class PrintTreeTest : public ::testing::Test {
protected:
    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
    Behavior behavior{nullptr, &global.file, &own.file};
    RecordingViewer viewer;
};

// Node i goes on to node i + 1 when true; the last returns true.
TestTree Chain(int16_t id, int16_t count, const std::string& name) {
    TestTree tree{id, 0, {}, name};
    for (int16_t i = 0; i < count; ++i)
        tree.nodes.push_back({2, static_cast<int8_t>(i + 1 < count ? i + 1 : -2), -1, {0, 0, 0, 0}});
    return tree;
}

TEST_F(PrintTreeTest, ATreeOfTwoColumnsAndThreeRowsPrintsSixPagesRowByRowWithTheirNumbersInTheCaptions) {
    own.Put(Chain(4096, 12, "Chain"));
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    // Ten boxes a row reach 2300 units across; the last box moved down makes the tree 4000 high.
    diagram.GetNodeBox(11)->MoveTo(MacPoint{4000, 2120});
    diagram.GetNodeBox(11)->comment = "far away";
    TestPrinter printer(600);
    PrintTree(&diagram, printer.dc);

    ASSERT_EQ(printer.Record().size(), 1u);
    const host::PrintedDocument& document = printer.Record()[0];
    EXPECT_EQ(document.name, "own.iff:Chain");
    EXPECT_TRUE(document.ended);
    std::vector<std::string> captions;
    for (const host::PrintedPage& page : document.pages) {
        const std::vector<std::string> texts = CallsStarting(page, "DrawText 0 0 4800 6300 ");
        captions.push_back(texts.empty() ? "" : texts.front().substr(23));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"own.iff:Chain (1/2, 1/3)", "own.iff:Chain (2/2, 1/3)",
                                                  "own.iff:Chain (1/2, 2/3)", "own.iff:Chain (2/2, 2/3)",
                                                  "own.iff:Chain (1/2, 3/3)", "own.iff:Chain (2/2, 3/3)"}));
    // The moved box lies on the last page only.
    for (size_t i = 0; i < document.pages.size(); ++i)
        EXPECT_EQ(Mentions(document.pages[i], "far away"), i == 5) << i;
}

TEST_F(PrintTreeTest, ABoxOutsideAPagesTileIsNotDrawnThereNorAreItsArrows) {
    TreeDiagram diagram;
    TreeDiagramBox* near = diagram.CreateBox(MacPoint{100, 100}, kTreeBoxNode, -1, nullptr, false);
    TreeDiagramBox* far = diagram.CreateBox(MacPoint{100, 1900}, kTreeBoxNode, -1, nullptr, false);
    near->comment = "near";
    far->comment = "far";
    // The far box's arrows run back across the first page.
    far->trueSuccessor = near;
    far->falseSuccessor = near;
    TestPrinter printer(600);
    PrintTree(&diagram, printer.dc);
    const std::vector<host::PrintedPage>& pages = printer.Record().at(0).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Mentions(pages[0], "near"));
    EXPECT_FALSE(Mentions(pages[0], "far"));
    // The first page's one line is the near box's comment column; the second draws the far box's two
    // arrows besides its own column.
    EXPECT_EQ(CallsStarting(pages[0], "LineTo").size(), 1u);
    EXPECT_GT(CallsStarting(pages[1], "LineTo").size(), 3u);
    EXPECT_TRUE(Mentions(pages[1], "far"));
    EXPECT_FALSE(Mentions(pages[1], "near"));
}

TEST_F(PrintTreeTest, AnEmptyTreePrintsOnePageWithItsCaptionOnly) {
    TreeDiagram diagram;
    TestPrinter printer(600);
    PrintTree(&diagram, printer.dc);
    ASSERT_EQ(printer.Record().size(), 1u);
    ASSERT_EQ(printer.Record()[0].pages.size(), 1u);
    EXPECT_EQ(printer.Record()[0].pages[0].calls, (std::vector<std::string>{"DrawText 0 0 4800 6300 "}));
}

TEST_F(PrintTreeTest, EveryTreeOfAListPrintsAsOneDocumentOfPngPagesOfALetterPageLessMargins) {
    own.Put(Chain(4096, 2, "Small"));
    own.Put(Chain(4097, 12, "Wide"));
    TreeDiagram small(&behavior, &viewer, kScopePrivate);
    TreeDiagram wide(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(small.LoadTree(4096, false));
    ASSERT_TRUE(wide.LoadTree(4097, false));
    const std::string output = folder.File("trees.png");
    TestPrinter printer(75, output);
    PrintTrees({&small, &wide}, printer.dc);
    ASSERT_EQ(printer.Record().size(), 1u);
    EXPECT_EQ(printer.Record()[0].name, "Trees from own.iff");
    // One page for the small tree; the wide one (2300 units) takes 2 columns of 1371 at any resolution.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path());
    EXPECT_EQ(files.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        const std::string file = host::PrinterPageFile(output, page);
        EXPECT_EQ(ReadPngHeader(file), (PngHeaderFields{600, 787, 1})) << file;
    }
    // An empty list prints nothing.
    PrintTrees({}, printer.dc);
    EXPECT_EQ(printer.Record().size(), 1u);
}

}  // namespace
