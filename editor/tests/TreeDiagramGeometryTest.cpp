// The geometry of diagram boxes: frames, text areas, ports, grips and case strips from a centre and a
// size; free spots 16 pixels past the boxes met; auto size within its limits; callers counted per link.
#include <gtest/gtest.h>

#include "editor/tests/TreeDiagramTestSupport.h"

namespace {

// Checks the layout arithmetic of diagram boxes with exact pixel numbers. The tests build small
// diagrams with CreateBox, change a box's fields or links, and compare the rectangles, labels,
// sizes or callers that follow. Rectangles pass through R, which lists them as top, left, bottom,
// right, so that the test library can compare and print them as vectors. Points are written
// vertical first, so MacPoint{100, 200} lies 100 down and 200 across.
std::vector<int16_t> R(const MacRect& r) {
    return {r.top, r.left, r.bottom, r.right};
}

TEST(TreeDiagramGeometryTest, BoxPartsFollowTheCentreSizeAndKind) {
    struct Case {
        const char* what;
        int16_t kind;
        int16_t type;
        int16_t width;
        int16_t trueOnly;
        std::vector<int16_t> frame, text, truePort, falsePort, grip, caseRect;
    };
    // The first case worked through: the centre (100, 200) with 180 x 70 gives top 100 - 35 = 65
    // and left 200 - 90 = 110. The ports take the bottom 20 pixels, so the text ends at 115, and
    // the comment column takes 54 on the right, so it ends at 290 - 54 = 236. The grip is the last
    // 5 x 5 corner. A case strip takes 24 from the top, 65 to 89. Rectangles that do not apply
    // collapse to a corner of the frame instead of becoming zero.
    const Case cases[] = {
        {"a new node box",
         kTreeBoxNode,
         kTreeTypeGeneric,
         180,
         0,
         {65, 110, 135, 290},
         {65, 110, 115, 236},
         {115, 110, 135, 200},
         {115, 200, 135, 290},
         {130, 285, 135, 290},
         {65, 110, 65, 110}},
        {"181 wide: a true port of 91, the false port from 90",
         kTreeBoxNode,
         kTreeTypeGeneric,
         181,
         0,
         {65, 110, 135, 291},
         {65, 110, 115, 237},
         {115, 110, 135, 201},
         {115, 200, 135, 291},
         {130, 286, 135, 291},
         {65, 110, 65, 110}},
        {"true-only: one strip across the bottom",
         kTreeBoxNode,
         kTreeTypeGeneric,
         180,
         1,
         {65, 110, 135, 290},
         {65, 110, 115, 236},
         {115, 110, 135, 290},
         {115, 200, 135, 290},
         {130, 285, 135, 290},
         {65, 110, 65, 110}},
        {"a switch tree's case strip above the text",
         kTreeBoxNode,
         kTreeTypeSwitchDiagram,
         180,
         0,
         {65, 110, 135, 290},
         {89, 110, 115, 236},
         {115, 110, 135, 200},
         {115, 200, 135, 290},
         {130, 285, 135, 290},
         {65, 110, 89, 236}},
        {"an end box: empty ports and grip",
         kTreeBoxReturnTrue,
         kTreeTypeGeneric,
         25,
         0,
         {88, 188, 113, 213},
         {88, 188, 113, 213},
         {88, 188, 88, 188},
         {88, 188, 88, 188},
         {113, 213, 113, 213},
         {88, 188, 88, 188}},
    };
    for (const Case& c : cases) {
        TreeDiagram diagram;
        // The tree type is set before the layout runs, because the case strip depends on it.
        diagram.SetTreeType(c.type);
        TreeDiagramBox* box = diagram.CreateBox(MacPoint{100, 200}, c.kind, -1, nullptr, false);
        box->width = c.width;
        box->trueOnly = c.trueOnly;
        // Width and trueOnly are plain fields, so writing them moves no rectangle until the layout
        // is computed again.
        box->Relayout();
        EXPECT_EQ(R(box->frame), c.frame) << c.what;
        EXPECT_EQ(R(box->textRect), c.text) << c.what;
        EXPECT_EQ(R(box->truePort), c.truePort) << c.what;
        EXPECT_EQ(R(box->falsePort), c.falsePort) << c.what;
        EXPECT_EQ(R(box->grip), c.grip) << c.what;
        EXPECT_EQ(R(box->caseRect), c.caseRect) << c.what;
    }
}

TEST(TreeDiagramGeometryTest, SwitchTreesLabelTheirCasesAndTheLastIsTheDefault) {
    TreeDiagram diagram;
    diagram.SetTreeType(kTreeTypeSwitchDiagram);
    // Columns 200 apart leave 20 pixels between boxes 180 wide.
    for (int16_t i = 0; i < 4; ++i)
        diagram.CreateBox(MacPoint{100, static_cast<int16_t>(100 + 200 * i)}, kTreeBoxNode, -1, nullptr, false);
    diagram.CreateBox(MacPoint{300, 100}, kTreeBoxReturnTrue, -1, nullptr, false);
    std::vector<std::string> labels;
    for (int16_t i = 0; i < 4; ++i)
        labels.push_back(diagram.GetNodeBox(i)->CaseLabel());
    EXPECT_EQ(labels, (std::vector<std::string>{"case 0:", "case 1:", "case 2:", "case 3, default:"}));
    // An end box has no case of its own and reports 0. It also does not take the default label
    // away from the last node.
    EXPECT_EQ(diagram.GetEndBox(0)->CaseNumber(), 0);
}

TEST(TreeDiagramGeometryTest, FreeSpotsLie16PixelsPastTheBoxesMet) {
    struct Case {
        const char* what;
        int16_t kind;
        std::vector<int16_t> frame;
    };
    // A node box of 180 x 70 stands at (65, 110, 135, 290); each new box is asked for its centre.
    const Case cases[] = {
        {"a node box goes below", kTreeBoxNode, {151, 110, 221, 290}},
        {"a false end box goes right", kTreeBoxReturnFalse, {88, 306, 113, 331}},
        {"a true end box goes left", kTreeBoxReturnTrue, {88, 69, 113, 94}},
    };
    // The gap is counted from the edge in the way: below, 135 + 16 = 151; to the right, 290 + 16 =
    // 306; to the left the new box ends at 110 - 16 = 94 and, being 25 wide, starts at 69.
    for (const Case& c : cases) {
        TreeDiagram diagram;
        diagram.CreateBox(MacPoint{100, 200}, kTreeBoxNode, -1, nullptr, false);
        // The last argument asks for a free spot; with false, as for the first box, the given
        // centre is used as it is.
        const TreeDiagramBox* box = diagram.CreateBox(MacPoint{100, 200}, c.kind, -1, nullptr, true);
        EXPECT_EQ(R(box->frame), c.frame) << c.what;
    }
    // Past every box in the way, not only the first.
    TreeDiagram diagram;
    diagram.CreateBox(MacPoint{100, 200}, kTreeBoxNode, -1, nullptr, false);
    diagram.CreateBox(MacPoint{100, 200}, kTreeBoxNode, -1, nullptr, true);
    // The second box stands at 151 to 221, so the third starts at 221 + 16 = 237.
    EXPECT_EQ(R(diagram.CreateBox(MacPoint{100, 200}, kTreeBoxNode, -1, nullptr, true)->frame),
              (std::vector<int16_t>{237, 110, 307, 290}));
}

TEST(TreeDiagramGeometryTest, AutoSizeStaysWithin250By170AndShrinksShortTexts) {
    DiagramCanvas canvas(300, 200);
    TreeDiagram diagram;
    TreeDiagramBox* box = diagram.CreateBox(MacPoint{100, 150}, kTreeBoxNode, -1, nullptr, false);
    box->nodeText = std::string(250, 'w');
    box->comment = std::string(250, 'c');
    // The references make the loop edit the box's own strings; a plain list of strings would hold
    // copies. Every eighth character becomes a space, so the text has words of seven letters that
    // can wrap.
    for (std::string& text : {std::ref(box->nodeText), std::ref(box->comment)})
        for (size_t i = 7; i < text.size(); i += 8)
            text[i] = ' ';
    box->AutoSize();
    EXPECT_LE(box->width, kTreeBoxMaxWidth);
    EXPECT_LE(box->height, kTreeBoxMaxHeight);
    EXPECT_GT(box->width, kTreeBoxWidth);

    box->nodeText = "Sleep";
    box->comment.clear();
    // The first AutoSize left the box wider than the default, so the size is put back to show
    // shrinking from a new box's measures.
    box->width = kTreeBoxWidth;
    box->height = kTreeBoxHeight;
    box->Relayout();
    box->AutoSize();
    EXPECT_LT(box->height, kTreeBoxHeight);
    EXPECT_EQ(box->width, kTreeBoxWidth);  // only a first pass that does not fit widens
}

TEST(TreeDiagramGeometryTest, FindCallerCountsEachLinkAndSkipsTheBoxItself) {
    TreeDiagram diagram;
    TreeDiagramBox* target = diagram.CreateBox(MacPoint{100, 100}, kTreeBoxNode, -1, nullptr, false);
    TreeDiagramBox* both = diagram.CreateBox(MacPoint{100, 400}, kTreeBoxNode, -1, nullptr, false);
    TreeDiagramBox* one = diagram.CreateBox(MacPoint{300, 100}, kTreeBoxNode, -1, nullptr, false);
    target->trueSuccessor = target;  // the box's own link is not a caller
    // One box using both exits counts as two callers, so indexes 0 and 1 both give it and the next
    // caller moves to index 2. Past the last link the answer is null.
    both->trueSuccessor = both->falseSuccessor = target;
    one->falseSuccessor = target;
    EXPECT_EQ(diagram.FindCaller(target, 0), both);
    EXPECT_EQ(diagram.FindCaller(target, 1), both);
    EXPECT_EQ(diagram.FindCaller(target, 2), one);
    EXPECT_EQ(diagram.FindCaller(target, 3), nullptr);
}

}  // namespace
