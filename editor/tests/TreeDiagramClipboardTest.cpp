// The clipboard between diagrams: linked boxes keep their arrows, calls of trees out of the new tree's
// reach arrive invalid with their old text in the comment and one alert, cut removes what it copied and
// deleting a selection leaves the clipboard alone; copies pasted again and again up to the node limit stay
// within the centre limit, so that the saved tree reads back without looking corrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "editor/tests/TreeDiagramTestSupport.h"

namespace {

class TreeDiagramClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        global.Put(TestTree{300, 0, {{2, kTreeReturnTrue, kTreeReturnTrue, {0, 0, 0, 0}}}, "Walk"});
        first.Put(TestTree{4100, 0, {{2, kTreeReturnTrue, kTreeReturnFalse, {0, 0, 0, 0}}}, "Private tree"});
        // A primitive, then a call of the private tree, then a call of the global one.
        first.Put(TestTree{4096,
                           0,
                           {{2, 1, kTreeReturnFalse, {0, 0, 0, 0}},
                            {4100, 2, kTreeReturnFalse, {-1, -1, -1, -1}},
                            {300, kTreeReturnTrue, kTreeUndefined, {-1, -1, -1, -1}}},
                           "Source"});
        second.Put(TestTree{4096, 0, {{2, kTreeReturnTrue, kTreeReturnFalse, {0, 0, 0, 0}}}, "Target"});
        ASSERT_TRUE(source.LoadTree(4096, false));
        ASSERT_TRUE(target.LoadTree(4096, false));
        TreeDiagram::GetClipboard()->Clear();
    }

    void SelectNodes(TreeDiagram& diagram) {
        diagram.SetAllSelected(false);
        for (int16_t i = 0; i < diagram.CountBoxes(); ++i)
            diagram.GetNodeBox(i)->selected = 1;
    }

    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile first{folder, "first.iff"};
    TreeFile second{folder, "second.iff"};
    Behavior firstBehavior{nullptr, &global.file, &first.file};
    Behavior secondBehavior{nullptr, &global.file, &second.file};
    RecordingViewer viewer;
    TreeDiagram source{&firstBehavior, &viewer, kScopePrivate};
    TreeDiagram target{&secondBehavior, &viewer, kScopePrivate};
    AlertRecorder alerts;
};

TEST_F(TreeDiagramClipboardTest, PastedIntoAnotherObjectLinksStayAndPrivateCallsArriveInvalid) {
    SelectNodes(source);
    source.Copy();
    target.Paste();
    ASSERT_EQ(target.CountBoxes(), 4);
    TreeDiagramBox* primitive = target.GetNodeBox(1);
    TreeDiagramBox* call = target.GetNodeBox(2);
    TreeDiagramBox* walk = target.GetNodeBox(3);
    EXPECT_EQ(primitive->trueSuccessor, call) << "the arrow between pasted boxes is kept";
    EXPECT_EQ(call->trueSuccessor, walk);
    EXPECT_EQ(primitive->falseSuccessor, nullptr) << "links to boxes left behind are dropped";
    EXPECT_EQ(call->opcode, -1);
    EXPECT_EQ(call->nodeText, "***Missing Tree***");
    EXPECT_EQ(call->comment, "*[ was : Private tree(default)]* ");
    EXPECT_EQ(walk->opcode, 300) << "a global call stays";
    EXPECT_EQ(walk->comment, "");
    EXPECT_TRUE(primitive->selected != 0 && call->selected != 0 && walk->selected != 0);
    EXPECT_EQ(target.GetNodeBox(0)->selected, 0);
    ASSERT_EQ(AlertRecorder::Messages().size(), 1u);
    EXPECT_EQ(AlertRecorder::Messages()[0],
              "Some nodes contained references to behaviors not in this file.  Such nodes were inserted with the old "
              "node text in the comment field.");
}

TEST_F(TreeDiagramClipboardTest, PastedIntoTheSameObjectPrivateCallsStay) {
    TreeDiagram other(&firstBehavior, &viewer, kScopePrivate);
    SelectNodes(source);
    source.Copy();
    other.Paste();
    ASSERT_EQ(other.CountBoxes(), 3);
    EXPECT_EQ(other.GetNodeBox(1)->opcode, 4100);
    EXPECT_TRUE(AlertRecorder::Messages().empty());
    other.Paste();  // the clipboard pastes again
    EXPECT_EQ(other.CountBoxes(), 6);
    EXPECT_EQ(other.GetNodeBox(3)->trueSuccessor, other.GetNodeBox(4));
}

TEST_F(TreeDiagramClipboardTest, CutRemovesWhatItCopiedAndDeleteLeavesTheClipboard) {
    source.SetAllSelected(false);
    source.GetNodeBox(2)->selected = 1;
    source.Cut();
    EXPECT_EQ(source.CountBoxes(), 2);
    EXPECT_EQ(source.GetNodeBox(1)->trueSuccessor, nullptr);
    EXPECT_EQ(TreeDiagram::GetClipboard()->CountBoxes(), 1);

    source.SetAllSelected(false);
    source.GetNodeBox(0)->selected = 1;
    source.DeleteSelection();
    EXPECT_EQ(source.CountBoxes(), 1);
    EXPECT_EQ(TreeDiagram::GetClipboard()->CountBoxes(), 1);
    EXPECT_EQ(TreeDiagram::GetClipboard()->GetNodeBox(0)->opcode, 300);
    int16_t ends = 0;
    source.CountBoxes(&ends);
    EXPECT_EQ(ends, 1) << "the deleted node's return false box went with it";
}

TEST_F(TreeDiagramClipboardTest, PastesUpToTheNodeLimitStayWithinTheCentreLimitAndReadBackAsSaved) {
    // Eighteen chained nodes laid out in two rows, moved low in the diagram, copied and pasted six times:
    // 126 nodes, where the search down past every box in the way once ran far beyond the limit.
    TestTree chain{4200, 0, {}, "Chain"};
    for (int8_t n = 0; n < 18; ++n)
        chain.nodes.push_back(
            {2, static_cast<int8_t>(n + 1 < 18 ? n + 1 : kTreeReturnTrue), kTreeReturnFalse, {0, 0, 0, 0}});
    first.Put(chain);
    TreeDiagram diagram(&firstBehavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4200, false));
    diagram.SetAllSelected(true);
    diagram.MoveSelected(0, 2300);
    diagram.Copy();
    std::vector<MacPoint> originals;
    for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
        originals.push_back(b->centre);
    for (int paste = 0; paste < 6; ++paste)
        diagram.Paste();
    ASSERT_EQ(diagram.CountBoxes(), 126);
    EXPECT_TRUE(AlertRecorder::Messages().empty());

    // Every copy within the limit and near its original: the first right below it, where there is room.
    const size_t perPaste = originals.size();
    size_t index = 0;
    for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext(), ++index) {
        EXPECT_TRUE(b->CentreWithinLimit()) << index << " at " << b->centre.v << "," << b->centre.h;
        // (End boxes look for room sideways, past every box of their row, as they always have.)
        const MacPoint original = originals[index % perPaste];
        if (b->IsNode()) {
            EXPECT_LT(std::abs(b->centre.v - original.v) + std::abs(b->centre.h - original.h), 1200)
                << index << " at " << b->centre.v << "," << b->centre.h << " from " << original.v << "," << original.h;
        }
    }
    const TreeDiagramBox* firstCopy = diagram.GetNodeBox(18);
    EXPECT_EQ(firstCopy->centre.h, originals[0].h);
    EXPECT_GT(firstCopy->centre.v, originals[0].v);
    EXPECT_FALSE(diagram.PositionsLookCorrupt());

    ASSERT_TRUE(diagram.SaveTree());
    TreeDiagram reloaded(&firstBehavior, &viewer, kScopePrivate);
    ASSERT_TRUE(reloaded.LoadTree(4200, false));
    EXPECT_FALSE(reloaded.PositionsLookCorrupt());
    // Every box where it was saved (the list order of end boxes may differ), the whole layout moved up
    // from far below the origin to the view's edge.
    const auto places = [](const TreeDiagram& d) {
        int16_t top = INT16_MAX;
        for (const TreeDiagramBox* b = d.FirstBox(); b != nullptr; b = b->GetNext())
            top = std::min(top, b->centre.v);
        std::vector<std::tuple<int16_t, int16_t, int16_t>> all;
        for (const TreeDiagramBox* b = d.FirstBox(); b != nullptr; b = b->GetNext())
            all.emplace_back(b->kind, static_cast<int16_t>(b->centre.v - top), b->centre.h);
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(places(reloaded), places(diagram));
}

}  // namespace
