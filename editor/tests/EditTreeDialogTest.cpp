// The tree editor on trees in temporary files: a node created from the catalogue and linked by a drag
// through the real input path, Undo swapping states, saving on close and reopening, the navigation
// stack through a call, a call's arguments, a switch tree's case from the pop-up, read-only trees,
// following a tree's new id, the corrupt-positions question and what the editor permits.
#include "editor/trees/EditTreeDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "editor/app/COrvexApp.h"
#include "editor/diagrams/DiagramWindow.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "editor/trees/EditParametersDialog.h"
#include "editor/trees/OpenTreeEditor.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "resfile/testing/SoxFiles.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TreeScope.h"

namespace {

// Tree 4096 "Clock main": node 0 (a primitive) goes on to node 1 when true; node 1 calls tree 4097
// with default arguments. Tree 4097 "Ring" is one primitive.
const TestTree kMain{
    4096,
    0,
    {{2, 1, kTreeReturnFalse, {0, 0, 0, 0}}, {4097, kTreeReturnTrue, kTreeReturnFalse, {-1, -1, -1, -1}}},
    "Clock main"};
const TestTree kRing{4097, 0, {{2, kTreeReturnTrue, kTreeReturnFalse, {1, 0, 0, 0}}}, "Ring"};

// The node boxes in node order with their opcodes, centres and links (a node by its index, an end box by
// its kind and centre), then the end boxes in order of their text: serials and the list order of end
// boxes change when a tree is read again, the shape does not.
std::string Shape(const TreeDiagram& diagram) {
    auto name = [&](const TreeDiagramBox* b) -> std::string {
        if (b == nullptr)
            return "-";
        if (b->IsNode())
            return "n" + std::to_string(diagram.IndexOfNodeBox(b));
        return std::string(1, "NTF"[b->kind]) + "@" + std::to_string(b->centre.v) + "," + std::to_string(b->centre.h);
    };
    std::ostringstream out;
    std::vector<std::string> ends;
    for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext()) {
        if (!b->IsNode())
            ends.push_back(name(b));
    }
    for (int16_t i = 0; i < diagram.CountBoxes(); ++i) {
        const TreeDiagramBox* b = diagram.GetNodeBox(i);
        out << b->opcode << "@" << b->centre.v << "," << b->centre.h << " T" << name(b->trueSuccessor) << " F"
            << name(b->falseSuccessor) << "; ";
    }
    std::sort(ends.begin(), ends.end());
    for (const std::string& end : ends)
        out << end << "; ";
    return out.str();
}

class EditTreeDialogTest : public EditorDialogTest {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        alerts.Install();
        EditTreeDialog::ForgetRememberedRect();
        own.Put(kMain);
        own.Put(kRing);
        own.file.Update();
    }
    void TearDown() override {
        Commander::Broadcast(kCmdCloseEditorWindows, 0);
        EditorDialogTest::TearDown();
    }

    EditTreeDialog* Open(int16_t treeId, Behavior* of = nullptr) {
        return static_cast<EditTreeDialog*>(OpenTreeEditor(nullptr, of != nullptr ? of : &behavior, treeId, 0));
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        gWinMgr->DeliverPostedMessages();  // the controls' notices
    }
    static void Post(UINT message, WPARAM keys, int32_t x, int32_t y) {
        PostMessageA(host::EditorDesktopWindow(), message, keys,
                     static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF)));
    }
    // A press, a move and a release in the editor's diagram, at diagram points (v, h).
    static void Drag(EditTreeDialog* editor, MacPoint from, MacPoint to) {
        int32_t x0 = from.h, y0 = from.v, x1 = to.h, y1 = to.v;
        editor->GetDiagramWindow()->LocalToGlobal(&x0, &y0);
        editor->GetDiagramWindow()->LocalToGlobal(&x1, &y1);
        host::headless::AdvanceClock(1000);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
        Post(WM_MOUSEMOVE, MK_LBUTTON, x1, y1);
        Post(WM_LBUTTONUP, 0, x1, y1);
        Pump();
    }
    static void Click(EditTreeDialog* editor, uint32_t id) {
        cIJXWin* control = editor->GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        int32_t x = control->GetWidth() / 2, y = control->GetHeight() / 2;
        control->LocalToGlobal(&x, &y);
        host::headless::AdvanceClock(1000);
        Post(WM_MOUSEMOVE, 0, x, y);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Post(WM_LBUTTONUP, 0, x, y);
        Pump();
    }
    static void CloseByItsBox(EditTreeDialog* editor) {
        cJXPlainDialog* window = editor->GetWindow();
        const JXRect box = window->CloseBoxRect();
        const int32_t x = window->GetLeft() + (box.left + box.right) / 2;
        const int32_t y = window->GetTop() + (box.top + box.bottom) / 2;
        host::headless::AdvanceClock(1000);
        Post(WM_MOUSEMOVE, 0, x, y);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Post(WM_LBUTTONUP, 0, x, y);
        Pump();
    }
    static MacPoint Middle(const MacRect& r) {
        return MacPoint{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
    }
    static bool MenuEnabled(EditTreeDialog* editor, uint32_t command) {
        return (GetMenuState(editor->GetMenu(), command, MF_BYCOMMAND) & MF_GRAYED) == 0;
    }

    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
    Behavior behavior{nullptr, &global.file, &own.file};
    AlertRecorder alerts;
};

TEST_F(EditTreeDialogTest, ANodeFromTheCatalogueLinkedToTheEntryIsSavedOnCloseAndUndoSwapsStates) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetWindowText(), "Edit Tree: own.iff::Clock main");
    EXPECT_TRUE(editor->IsEditable());
    EXPECT_EQ(editor->GetDlgItemText(kControlNodeText), "Nothing selected.");
    EXPECT_FALSE(editor->HasUndo());

    // The private scope lists both trees; Ring is chosen and created.
    EXPECT_EQ(editor->GetItemCount(kControlTreeChoice), 2);
    TreeCatalog& catalogue = editor->GetCatalog();
    for (int16_t i = 0; i < catalogue.CountInScope(); ++i) {
        if (catalogue.GetId(i) == 4097)
            editor->SelectItem(kControlTreeChoice, i);
    }
    Click(editor, kControlCreateNode);
    TreeDiagram& diagram = editor->GetDiagram();
    ASSERT_EQ(diagram.CountBoxes(), 3);
    TreeDiagramBox* created = diagram.GetNodeBox(2);
    EXPECT_EQ(created->opcode, 4097);
    EXPECT_TRUE(editor->HasUndo());

    const std::string beforeLink = Shape(diagram);
    Drag(editor, Middle(created->truePort), diagram.GetNodeBox(0)->centre);
    EXPECT_EQ(created->trueSuccessor, diagram.GetNodeBox(0)) << "the true port was dragged to the entry";
    const std::string linked = Shape(diagram);

    Click(editor, kControlUndoTree);
    EXPECT_EQ(Shape(diagram), beforeLink);
    Click(editor, kControlUndoTree);
    EXPECT_EQ(Shape(diagram), linked) << "a second Undo redoes";

    CloseByItsBox(editor);
    EXPECT_EQ(EditTreeDialog::Find(&behavior, 4096), nullptr);
    EXPECT_NE(EditTreeDialog::RememberedRect().left, -1);

    EditTreeDialog* again = Open(4096);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shape(again->GetDiagram()), linked);
}

// Each new node is the only box selected and lies in the view, wherever its free spot is; each new
// comment box lies in the view near its middle, on no box and on no other comment box.
TEST_F(EditTreeDialogTest, NewNodesAndCommentBoxesAppearInViewAndSelected) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    TreeDiagram& diagram = editor->GetDiagram();
    DiagramWindow* view = editor->GetDiagramWindow();
    const auto inView = [&](const MacRect& r) {
        return r.left >= 0 && r.top >= 0 && r.right <= view->ViewWidth() && r.bottom <= view->ViewHeight();
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Click(editor, kControlCreateNode);
        const TreeDiagramBox* created = diagram.GetNodeBox(static_cast<int16_t>(2 + i));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(diagram.FirstSelected(), created);
        EXPECT_TRUE(created->selected);
        for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
            EXPECT_TRUE(b == created || !b->selected);
        EXPECT_TRUE(inView(created->frame)) << created->frame.top << "," << created->frame.left;
    }
    // The boxes made lie down the view's left side: the comments go beside them, near the middle.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Click(editor, kControlAddComment);
        TreeCommentList& comments = diagram.Comments();
        ASSERT_EQ(comments.Count(), i + 1);
        const TreeComment* added = comments.GetSelected();
        ASSERT_NE(added, nullptr);
        const MacRect& at = added->Bounds();
        EXPECT_TRUE(inView(at)) << at.top << "," << at.left;
        EXPECT_LT(std::abs((at.left + at.right) / 2 - view->ViewWidth() / 2), 2);
        EXPECT_EQ(diagram.FirstSelected(), nullptr);
        for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
            EXPECT_FALSE(TreeRectsMeet(b->frame, at));
        for (int32_t other = 0; other < comments.Count(); ++other)
            EXPECT_TRUE(comments.Get(other) == added || !TreeRectsMeet(comments.Get(other)->Bounds(), at)) << other;
    }
}

// Paging the view alone stays within the diagram's extent (no empty band above or left of the first
// node, none past the last), and a node chosen by Select Next is brought into view however far the
// view lay from it.
TEST_F(EditTreeDialogTest, PagingStaysWithinTheDiagramAndSelectNextBringsTheNodeIntoView) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    TreeDiagram& diagram = editor->GetDiagram();
    DiagramWindow* view = editor->GetDiagramWindow();
    MacRect before{};
    diagram.GetBounds(&before);
    for (const uint32_t command : {kCmdTreePageUp, kCmdTreePageLeft, kCmdTreePageDown, kCmdTreePageRight}) {
        SCOPED_TRACE(command);
        for (int i = 0; i < 3; ++i)
            editor->OnCommand(command);
        MacRect after{};
        diagram.GetBounds(&after);
        EXPECT_TRUE(after.top <= 0 || after.top == before.top) << after.top;
        EXPECT_TRUE(after.left <= 0 || after.left == before.left) << after.left;
        EXPECT_GE(after.bottom, std::min<int32_t>(before.bottom, view->ViewHeight()));
        EXPECT_GE(after.right, std::min<int32_t>(before.right, view->ViewWidth()));
    }

    editor->SelectNode(0);
    diagram.ScrollBy(2000, 2000);
    editor->OnCommand(kCmdTreeSelectNext);
    const TreeDiagramBox* chosen = diagram.FirstSelected();
    ASSERT_EQ(chosen, diagram.GetNodeBox(1));
    EXPECT_GE(chosen->frame.left, 0);
    EXPECT_GE(chosen->frame.top, 0);
    EXPECT_LE(chosen->frame.right, view->ViewWidth());
    EXPECT_LE(chosen->frame.bottom, view->ViewHeight());
}

// A tree saved with its boxes far from the origin (the view moved off by the arrow keys, then a node's
// comment changed and saved on closing) opens again with its first box at the view's edge: no empty band
// before it, which the scroll range would keep. A tree saved near the origin, or reaching left of and
// above it (where the range follows it), opens where it was saved. Either way the range reaches every box.
TEST_F(EditTreeDialogTest, ATreeSavedFarFromTheOriginOpensAgainWithNoEmptyBandBeforeIt) {
    const struct {
        const char* what;
        int16_t dv;
        int16_t dh;
        bool brought;  // to the view's edge
    } cases[] = {{"moved far right and down", -1500, -2000, true},
                 {"moved far left and up", 1500, 2000, false},
                 {"not moved", 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditTreeDialog* editor = Open(4096);
        ASSERT_NE(editor, nullptr);
        editor->GetDiagram().ScrollBy(c.dv, c.dh);
        editor->GetDiagram().GetNodeBox(0)->comment = c.what;  // an edit, saved on closing
        MacRect saved{};
        editor->GetDiagram().GetBounds(&saved);
        const std::string shape = DescribeDiagram(editor->GetDiagram());
        CloseByItsBox(editor);

        editor = Open(4096);
        ASSERT_NE(editor, nullptr);
        MacRect bounds{};
        editor->GetDiagram().GetBounds(&bounds);
        DiagramWindow* view = editor->GetDiagramWindow();
        if (c.brought) {
            EXPECT_GE(bounds.left, 0);
            EXPECT_GE(bounds.top, 0);
            EXPECT_LE(bounds.left, kTreeLayoutEdge);
            EXPECT_LE(bounds.top, kTreeLayoutMargin);
            EXPECT_EQ(bounds.right - bounds.left, saved.right - saved.left);
            EXPECT_EQ(bounds.bottom - bounds.top, saved.bottom - saved.top);
        } else {
            EXPECT_EQ(DescribeDiagram(editor->GetDiagram()), shape);
        }
        // The scroll bars' ends bring the first box and the last to the view's corners, no further.
        EXPECT_EQ(view->ScrollWithinExtent(true, 100000), std::max(0, bounds.right - view->ViewWidth()));
        EXPECT_EQ(view->ScrollWithinExtent(false, 100000), std::max(0, bounds.bottom - view->ViewHeight()));
        EXPECT_EQ(view->ScrollWithinExtent(true, -100000), std::min(0, static_cast<int32_t>(bounds.left)));
        EXPECT_EQ(view->ScrollWithinExtent(false, -100000), std::min(0, static_cast<int32_t>(bounds.top)));
        CloseByItsBox(editor);
    }
}

// However the tree editor is sized, the catalogue's drop-down keeps its text beside its arrow.
TEST_F(EditTreeDialogTest, TheCataloguesDropDownKeepsToItsArrowAtAnySize) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    auto* choice = dynamic_cast<cJXWinCombo*>(editor->GetDlgItem(kControlTreeChoice));
    ASSERT_NE(choice, nullptr);
    cJXPlainDialog* window = editor->GetWindow();
    for (const int32_t width : {window->GetWidth() + 300, 400, window->GetWidth()}) {
        window->SetSize(width, window->GetHeight());
        editor->OnSize();
        SCOPED_TRACE(width);
        ASSERT_NE(choice->GetEditField(), nullptr);
        EXPECT_EQ(choice->GetEditField()->GetWidth(), choice->GetWidth() - 16);
        EXPECT_EQ(choice->GetEditField()->GetLeft(), 0);
    }
}

// A plain click on a box only selects it: Undo still takes back the change made before the click.
TEST_F(EditTreeDialogTest, APlainClickOnABoxKeepsTheUndoOfTheChangeBefore) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    TreeDiagram& diagram = editor->GetDiagram();
    const std::string before = Shape(diagram);
    Click(editor, kControlCreateNode);
    ASSERT_EQ(diagram.CountBoxes(), 3);
    const MacPoint entry = diagram.GetNodeBox(0)->centre;
    Drag(editor, entry, entry);
    EXPECT_TRUE(editor->HasUndo());
    Click(editor, kControlUndoTree);
    EXPECT_EQ(Shape(diagram), before);
}

TEST_F(EditTreeDialogTest, AChoiceInTheScopeListRefillsTheTreesAndOneInTheTypeListRetypesTheTree) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    // As the drop-down's list chooses: the control tells the window.
    auto* scope = dynamic_cast<cJXWinCombo*>(editor->GetDlgItem(kControlTreeScope));
    auto* type = dynamic_cast<cJXWinCombo*>(editor->GetDlgItem(kControlTreeType));
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(type, nullptr);
    // The global file here holds no trees: the list empties, and fills again with the private two.
    scope->Select(kScopeGlobal, true);
    Pump();
    EXPECT_EQ(editor->GetCatalog().currentScope, kScopeGlobal);
    EXPECT_EQ(editor->GetItemCount(kControlTreeChoice), 0);
    scope->Select(kScopePrivate, true);
    Pump();
    EXPECT_EQ(editor->GetCatalog().currentScope, kScopePrivate);
    EXPECT_EQ(editor->GetItemCount(kControlTreeChoice), 2);

    type->Select(4, true);  // "Switch"
    Pump();
    EXPECT_EQ(editor->GetDiagram().GetTreeType(), 4);
    EXPECT_TRUE(editor->HasUndo());
}

TEST_F(EditTreeDialogTest, MovingCuttingCopyingPastingAndACommentByItsKey) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    TreeDiagram& diagram = editor->GetDiagram();
    TreeDiagramBox* entry = diagram.GetNodeBox(0);
    TreeDiagramBox* call = diagram.GetNodeBox(1);

    // Nothing selected: Move Left scrolls everything 5 pixels; with a selection the selected box keeps
    // its place on the screen while the rest shifts. (The default layout put the entry's centre at 141:
    // the call's "return true" box, left of the first column, begins at the view's edge.)
    editor->OnCommand(kCmdTreeMoveLeft);
    EXPECT_EQ(entry->centre.h, 141 + 5);
    EXPECT_EQ(call->centre.h, 141 + 230 + 5);
    editor->SelectNode(1);
    editor->OnCommand(kCmdTreeMoveDown);
    EXPECT_EQ(call->centre.v, 50);
    EXPECT_EQ(entry->centre.v, 45);

    // The Cut button deletes without the clipboard; Cut in the menu fills it; Paste brings it back.
    TreeDiagram::GetClipboard()->Clear();
    Click(editor, kControlCutNodes);
    EXPECT_EQ(diagram.CountBoxes(), 1);
    EXPECT_EQ(TreeDiagram::GetClipboard()->FirstBox(), nullptr);
    EXPECT_FALSE(MenuEnabled(editor, kCmdEditPaste));
    Click(editor, kControlUndoTree);
    ASSERT_EQ(diagram.CountBoxes(), 2);
    editor->SelectNode(1);
    editor->OnMenuCommand(kCmdEditCut);
    EXPECT_EQ(diagram.CountBoxes(), 1);
    EXPECT_NE(TreeDiagram::GetClipboard()->FirstBox(), nullptr);
    EXPECT_TRUE(MenuEnabled(editor, kCmdEditPaste));
    Click(editor, kControlPasteNodes);
    ASSERT_EQ(diagram.CountBoxes(), 2);
    EXPECT_EQ(diagram.GetNodeBox(1)->opcode, 4097);
    editor->SelectNode(0);
    Click(editor, kControlCopyNodes);
    editor->OnMenuCommand(kCmdEditPaste);
    EXPECT_EQ(diagram.CountBoxes(), 3);

    // Ctrl+M on the first selected box asks for its comment.
    editor->SelectNode(0);
    driver.Next({TypeInto(kControlStringEdit, "Wakes at six"), ClickOn(kControlOk)});
    PostMessageA(host::EditorDesktopWindow(), WM_KEYDOWN, VK_CONTROL, 1);
    Pump();
    MSG key{host::EditorDesktopWindow(), WM_KEYDOWN, 'M', 1, 0};
    EXPECT_EQ(ForwardEditorMessage(&key), 1);
    PostMessageA(host::EditorDesktopWindow(), WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001u));
    Pump();
    EXPECT_EQ(diagram.GetNodeBox(0)->comment, "Wakes at six");
}

TEST_F(EditTreeDialogTest, TheCutCopyAndPasteButtonsAreGreyedAsTheMenusItemsAre) {
    TreeDiagram::GetClipboard()->Clear();
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    struct State {
        const char* what;
        bool cut, copy, paste;
    };
    const auto expect = [&](const State& s) {
        const struct {
            uint32_t button;
            uint32_t command;
            bool on;
        } buttons[] = {{kControlCutNodes, kCmdEditCut, s.cut},
                       {kControlCopyNodes, kCmdEditCopy, s.copy},
                       {kControlPasteNodes, kCmdEditPaste, s.paste}};
        for (const auto& b : buttons) {
            EXPECT_EQ(editor->GetDlgItem(b.button)->IsEnabled(), b.on) << s.what << " " << b.button;
            EXPECT_EQ(MenuEnabled(editor, b.command), b.on) << s.what << " " << b.command;
        }
    };
    expect({"nothing selected, nothing copied", false, false, false});
    // A click on a greyed button does nothing.
    Click(editor, kControlPasteNodes);
    EXPECT_EQ(editor->GetDiagram().CountBoxes(), 2);
    editor->SelectNode(0);
    expect({"a box selected", true, true, false});
    Click(editor, kControlCopyNodes);
    expect({"a box selected and copied", true, true, true});
    editor->OnCommand(kCmdTreeSelectNone);
    expect({"a box copied, none selected", false, false, true});
    Click(editor, kControlPasteNodes);
    EXPECT_EQ(editor->GetDiagram().CountBoxes(), 3);
}

TEST_F(EditTreeDialogTest, PushEntersTheCalledTreeAndSwitchingBackSelectsTheNodePushedFrom) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(MenuEnabled(editor, kCmdTreePop));
    EXPECT_FALSE(MenuEnabled(editor, kCmdTreePush));
    editor->SelectNode(1);
    EXPECT_TRUE(MenuEnabled(editor, kCmdTreePush));
    editor->OnCommand(kCmdTreePush);
    EXPECT_EQ(editor->GetTreeId(), 4097);
    ASSERT_EQ(editor->GetStack().size(), 2u);
    EXPECT_EQ(editor->GetCurrentEntry(), 1);
    EXPECT_TRUE(MenuEnabled(editor, kCmdTreePop));
    char text[64] = {};
    GetMenuStringA(editor->GetMenu(), kCmdTreeStackBase + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&1 Ring");
    EXPECT_NE(GetMenuState(editor->GetMenu(), kCmdTreeStackBase + 1, MF_BYCOMMAND) & MF_CHECKED, 0u);

    editor->OnCommand(kCmdTreeStackBase + 0);
    EXPECT_EQ(editor->GetTreeId(), 4096);
    EXPECT_EQ(editor->GetDiagram().IndexOfNodeBox(editor->GetDiagram().FirstSelected()), 1);

    editor->OnCommand(kCmdTreePop);  // the current entry is not the last: only the stack shrinks
    EXPECT_EQ(editor->GetStack().size(), 1u);
    EXPECT_EQ(editor->GetTreeId(), 4096);
    editor->OnCommand(kCmdTreePop);
    EXPECT_EQ(editor->GetStack().size(), 1u);
    EXPECT_FALSE(MenuEnabled(editor, kCmdTreePop));
}

TEST_F(EditTreeDialogTest, ACallsArgumentsStoreSixteenBitWordsOnOkAndCancelGivesBackTheDefaultWords) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    editor->SelectNode(1);
    TreeDiagramBox* call = editor->GetDiagram().GetNodeBox(1);
    driver.Record({kControlArgument0, kControlArgument1, kControlArgument2, kControlArgument3});
    driver.Next({TypeInto(kControlArgument0, "123"), ClickOn(kControlCancel)});
    editor->OnCommand(kCmdTreeNodeParameters);
    ASSERT_EQ(driver.Started(), std::vector<uint32_t>{kDialogEditParameters});
    EXPECT_EQ(driver.ShownText(0, kControlArgument0), "0") << "default arguments show as zeros";
    EXPECT_EQ(driver.ShownText(0, kControlArgument3), "0");
    EXPECT_EQ(std::vector<int16_t>(call->operands, call->operands + 4), (std::vector<int16_t>{-1, -1, -1, -1}));

    driver.Next({TypeInto(kControlArgument0, "40000"), TypeInto(kControlArgument1, "x7"),
                 TypeInto(kControlArgument2, " -3z"), ClickOn(kControlOk)});
    editor->OnCommand(kCmdTreeNodeParameters);
    EXPECT_EQ(std::vector<int16_t>(call->operands, call->operands + 4), (std::vector<int16_t>{-25536, 0, -3, 0}));
}

TEST_F(EditTreeDialogTest, TypedArgumentsReadAsDecimalNumbersCutToSixteenBits) {
    const struct {
        const char* text;
        int16_t word;
    } cases[] = {{"40000", -25536},
                 {"-1", -1},
                 {"  +12abc", 12},
                 {"", 0},
                 {"abc", 0},
                 {"65536", 0},
                 // Beyond any integer's range the low 16 bits stay: 10^20 - 1 is 65535 modulo 65536.
                 {"99999999999999999999", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(EditParametersDialog::ReadWord(c.text), c.word) << c.text;
}

TEST_F(EditTreeDialogTest, ASwitchTreesCaseIsChosenFromThePopUp) {
    own.Put(TestTree{4098,
                     kTreeTypeSwitchDiagram,
                     {{2, kTreeReturnTrue, kTreeReturnFalse, {0, 0, 0, 0}},
                      {2, kTreeReturnTrue, kTreeReturnFalse, {1, 0, 0, 0}},
                      {2, kTreeReturnTrue, kTreeReturnFalse, {2, 0, 0, 0}}},
                     "Chime"});
    struct ThirdItem : host::MenuTracker {
        UINT Track(HMENU menu, UINT, int, int, HWND) override { return GetMenuItemID(menu, 1); }
    } chooser;
    host::MenuTracker* installed = host::InstalledMenuTracker();
    host::InstallMenuTracker(&chooser);
    EditTreeDialog* editor = Open(4098);
    ASSERT_NE(editor, nullptr);
    TreeDiagramBox* first = editor->GetDiagram().GetNodeBox(0);
    const MacPoint label = Middle(first->caseRect);
    int32_t x = label.h, y = label.v;
    editor->GetDiagramWindow()->LocalToGlobal(&x, &y);
    host::headless::AdvanceClock(1000);
    for (int i = 0; i < 2; ++i) {
        Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Post(WM_LBUTTONUP, 0, x, y);
    }
    Pump();
    host::InstallMenuTracker(installed);
    // The pop-up lists cases 1 and 2; its second item is case 2, which the first node became.
    EXPECT_EQ(editor->GetDiagram().IndexOfNodeBox(first), 2);
    EXPECT_EQ(editor->GetDiagram().GetNodeBox(2)->operands[0], 0);
}

TEST_F(EditTreeDialogTest, AReadOnlyTreeRefusesEditsAndItsFileIsUnchangedAfterClosing) {
    const std::string path = folder.File("own.iff");
    enum Kind { ReadOnlyFile, Overrun, Missing };
    struct Case {
        const char* what;
        Kind kind;
        int16_t treeId;
    };
    for (const Case c : {Case{"a file opened read-only", ReadOnlyFile, 4096},
                         Case{"a tree counting more nodes than it holds", Overrun, 4099},
                         Case{"a tree its file does not hold", Missing, 4200}}) {
        ASSERT_EQ(own.file.Close(), 0);
        if (c.kind == ReadOnlyFile) {
            ASSERT_EQ(own.file.OpenReadOnly(PName(path).bytes), 0);
        } else {
            ASSERT_EQ(own.file.OpenPath(PName(path).bytes), 0);
        }
        if (c.kind == Overrun) {
            Bytes tree = NativeTree(kRing);
            const int16_t count = 5;
            std::memcpy(tree.data() + 2, &count, 2);
            own.Put(4099, tree, 1, "Short");
            own.file.Update();
        }
        const Bytes before = soxfiles::ReadFile(path);
        AlertRecorder::Messages().clear();
        EditTreeDialog* editor = Open(c.treeId);
        ASSERT_NE(editor, nullptr) << c.what;
        EXPECT_FALSE(editor->IsEditable()) << c.what;
        EXPECT_EQ(AlertRecorder::Messages().size(), c.kind == Overrun ? 1u : 0u) << c.what;
        EXPECT_FALSE(editor->GetDlgItem(kControlCreateNode)->IsEnabled()) << c.what;
        const int16_t boxes = editor->GetDiagram().CountBoxes();
        editor->OnCommand(kControlCreateNode);
        editor->OnCommand(kControlAddComment);
        editor->OnCommand(kCmdTreeSelectAll);
        // A read-only tree's boxes can be copied, never cut.
        EXPECT_EQ(editor->GetDlgItem(kControlCopyNodes)->IsEnabled(), boxes > 0) << c.what;
        EXPECT_FALSE(editor->GetDlgItem(kControlCutNodes)->IsEnabled()) << c.what;
        editor->OnCommand(kCmdTreeDelete);
        EXPECT_EQ(editor->GetDiagram().CountBoxes(), boxes) << c.what;
        EXPECT_EQ(editor->GetDiagram().Comments().Count(), 0) << c.what;
        EXPECT_FALSE(editor->HasUndo()) << c.what;
        // A read-only file is said once, at the first edit; a tree that cannot be read was said on opening.
        const std::vector<std::string> said = AlertRecorder::Messages();
        EXPECT_EQ(std::count(said.begin(), said.end(), "File is not writable."), c.kind == ReadOnlyFile ? 1 : 0)
            << c.what;
        editor->OnClose();
        own.file.Update();
        EXPECT_EQ(soxfiles::ReadFile(path), before) << c.what;
    }
}

// A file made read-only while its tree is open in the editor: the next edit is refused and said once.
// Closing the window then asks, saying why the edits cannot be saved: kept, the window stays open with
// them, and once the file is writable again closing saves them; let go, the file keeps its bytes.
TEST_F(EditTreeDialogTest, AnEditThatCannotBeWrittenIsKeptUntilTheFileIsWritableOrItIsLetGo) {
    const std::string path = folder.File("own.iff");
    const Bytes before = soxfiles::ReadFile(path);
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsEditable());
    const int16_t boxes = editor->GetDiagram().CountBoxes();
    editor->OnCommand(kControlCreateNode);
    ASSERT_EQ(editor->GetDiagram().CountBoxes(), boxes + 1);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    editor->OnCommand(kControlCreateNode);
    editor->OnCommand(kControlCreateNode);
    EXPECT_EQ(editor->GetDiagram().CountBoxes(), boxes + 1);
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"File is not writable."}));

    const std::string question =
        "The changes to the tree \"Clock main\" are not saved: \"own.iff\" is read-only. Keep "
        "the window open (make the file writable, then close it again), or lose the changes?";
    driver.Record({kControlMessage, kControlOk, kControlCancel});
    driver.Next({ClickOn(kControlOk)});
    CloseByItsBox(editor);
    ASSERT_EQ(driver.Started().size(), 1u);
    EXPECT_EQ(driver.ShownText(0, kControlMessage), question);
    EXPECT_EQ(driver.ShownText(0, kControlOk), "Keep Open");
    EXPECT_EQ(driver.ShownText(0, kControlCancel), "Lose Changes");
    // Still open, with the edit: opening the tree again raises this window.
    EXPECT_EQ(Open(4096), editor);
    EXPECT_EQ(editor->GetDiagram().CountBoxes(), boxes + 1);
    EXPECT_EQ(soxfiles::ReadFile(path), before);

    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    CloseByItsBox(editor);
    EXPECT_EQ(driver.Started().size(), 1u);  // nothing asked: saved
    EXPECT_NE(soxfiles::ReadFile(path), before);
    editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDiagram().CountBoxes(), boxes + 1);

    // Let go of knowingly: the window closes and the file keeps what was saved.
    const Bytes saved = soxfiles::ReadFile(path);
    editor->OnCommand(kControlCreateNode);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    driver.Next({ClickOn(kControlCancel)});
    CloseByItsBox(editor);
    EXPECT_EQ(driver.Started().size(), 2u);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(soxfiles::ReadFile(path), saved);
    EditTreeDialog* again = Open(4096);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDiagram().CountBoxes(), boxes + 1);
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"File is not writable."}));
}

TEST_F(EditTreeDialogTest, OpenEditorsFollowATreesNewIdAndTheSameTreeIsRaisedNotOpenedTwice) {
    EditTreeDialog* ring = Open(4097);
    EditTreeDialog* main = Open(4096);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Open(4097), ring);
    Behavior other{nullptr, &global.file, &own.file};
    EditTreeDialog* second = Open(4096, &other);
    EXPECT_NE(second, main) << "a private tree of another behaviour opens a second editor";
    second->OnClose();

    // A change the file does not show (the tree still under its old id) is not followed.
    Commander::Broadcast(kCmdTreeIdChanged, 4097 | (4100 << 16));
    EXPECT_EQ(ring->GetTreeId(), 4097);

    MacHandle* h = own.file.GetResource(TypeCode("BHAV"), 4097, nullptr);
    ASSERT_NE(h, nullptr);
    own.file.SetResInfo(h, 4100, PName("Ring").bytes);
    own.file.Update();
    Commander::Broadcast(kCmdTreeIdChanged, 4097 | (4100 << 16));
    EXPECT_EQ(ring->GetTreeId(), 4100);
    EXPECT_EQ(ring->GetStack()[0].treeId, 4100);
    EXPECT_EQ(main->GetDiagram().GetNodeBox(1)->opcode, 4100);
    EXPECT_EQ(Open(4100), ring);

    ring->OnClose();
    main->OnClose();
    EXPECT_EQ(own.file.GetResource(TypeCode("BHAV"), 4097, nullptr), nullptr) << "nothing saved under the old id";
    own.file.SetError(0);
    TreeDiagram reloaded(&behavior, nullptr, kScopePrivate);
    ASSERT_TRUE(reloaded.LoadTree(4096, false));
    EXPECT_EQ(reloaded.GetNodeBox(1)->opcode, 4100);
}

TEST_F(EditTreeDialogTest, CorruptPositionsAreEitherKilledOrKept) {
    {
        RecordingViewer viewer;
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(4097, false));
        diagram.GetNodeBox(0)->comment = "a\tb";
        ASSERT_TRUE(diagram.SaveTree());
    }
    const struct {
        uint32_t button;
        const char* comment;
    } cases[] = {{kControlOk, ""}, {kControlCancel, "a\tb"}};
    for (const auto& c : cases) {
        driver.Next({ClickOn(c.button)});
        EditTreeDialog* editor = Open(4097);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetDiagram().GetNodeBox(0)->comment, c.comment);
        Commander::Broadcast(kCmdCloseEditorWindows, 0);
        // The killed positions are saved on close: put the corrupt comment back for the next case.
        RecordingViewer viewer;
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(4097, true));
        diagram.GetNodeBox(0)->comment = "a\tb";
        ASSERT_TRUE(diagram.SaveTree());
    }
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAreYouSure, kDialogAreYouSure}));
}

TEST_F(EditTreeDialogTest, APictureOfTheEditorsDiagramWithASelection) {
    EditTreeDialog* editor = Open(4096);
    ASSERT_NE(editor, nullptr);
    editor->GetDiagram().GetNodeBox(0)->comment = "Entry";
    editor->SelectNode(1);
    EXPECT_EQ(editor->GetDlgItemText(kControlNodeText), editor->GetDiagram().GetNodeBox(1)->nodeText);
    DiagramWindow* window = editor->GetDiagramWindow();
    window->Render();
    const int32_t width = window->GetWidth();
    const int32_t height = window->GetHeight();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = window->PixelAt(x, y);
            pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint16_t>(((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F));
        }
    }
    const TreeDiagramBox* selected = editor->GetDiagram().GetNodeBox(1);
    EXPECT_EQ(window->PixelAt(selected->frame.left + 40, selected->frame.top), 0xDD0806u) << "the selection's frame";
    host::FrameBuffer picture{pixels.data(), width, height, width * 2};
    const std::string path = folder.File("editor.png");
    ASSERT_TRUE(host::WritePicturePng(picture, path));
    const Bytes written = soxfiles::ReadFile(path);
    const std::filesystem::path golden = std::filesystem::path(TOVIS_EDITOR_GOLDEN) / "tree-editor.png";
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        soxfiles::WriteFile(golden.string(), written);
        GTEST_SKIP() << "stored " << golden;
    }
    EXPECT_TRUE(written == soxfiles::ReadFile(golden.string())) << "the diagram differs from " << golden;
}

TEST(EditTreeDialogPermissions, EditingNeedsAWritableTreeAndMarksBelongToTheTracer) {
    const struct {
        int16_t action;
        bool editable;
        bool readOnly;
    } cases[] = {
        {kTreeActionConnect, true, false},
        {kTreeActionEditParameters, true, false},
        {kTreeActionToggleMark, false, false},
        {kTreeActionEditNodeComment, true, false},
        {kTreeActionEditCommentBox, true, false},
        {kTreeActionNodeOrder, true, false},
        {6, true, false},
        {7, true, false},
        {kTreeActionLayout, true, true},
        {-1, true, true},
        {9, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditTreeDialog::Allows(c.action, true), c.editable) << c.action;
        EXPECT_EQ(EditTreeDialog::Allows(c.action, false), c.readOnly) << c.action;
    }
}

}  // namespace
