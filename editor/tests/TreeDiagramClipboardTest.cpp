// The clipboard between diagrams: linked boxes keep their arrows, calls of trees out of the new tree's
// reach arrive invalid with their old text in the comment and one alert, cut removes what it copied and
// deleting a selection leaves the clipboard alone.
#include <gtest/gtest.h>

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

}  // namespace
