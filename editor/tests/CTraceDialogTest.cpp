// The tracer window: what it shows of a traced object (buttons by state, status line, title, stack,
// variables, the tree with its current node and breakpoints), the splitters, what it remembers, and its
// closing.
#include "editor/windows/CTraceDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/resources/DialogIds.h"
#include "editor/tests/LiveObjectFixture.h"
#include "editor/windows/TraceTreeWindow.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/EditorDesktop.h"
#include "host/Headless.h"
#include "host/Messages.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "sim/object/XObjLang.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/Tracer.h"

namespace {

// Drives the trace window through TraceState changes and a live object's call stack, then reads
// back what it shows. The fixture writes two trees to a temporary file, Traced puts an object's
// stack on them and makes the state, and Open builds the window on that state, so Traced has to
// run before Open. State changes reach the window through SetWindow, while tests that alter the
// object's frames under an open window call RefreshAll themselves. The listener here catches the
// command sent when the window closes.
class ClosingListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdTraceWindowClosing)
            closed = argument;
        return 0;
    }
    int32_t closed = 0;
};

class TraceDialogTest : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        // The remembered layout outlives a window, so every test starts from the defaults;
        // otherwise the sizes dragged in one test would show up in the next.
        CTraceDialog::Memory() = CTraceDialog::Remembered();
        trees = std::make_unique<TreeFile>(folder, "Lamp.iff");
        // "Lamp main" calls "Flicker" and idles; "Flicker" idles, then returns true or false.
        trees->Put(TestTree{4096, 0, {{4097, 1, 1, {-1, -1, -1, -1}}, {0, 0, 0, {0, 0, 0, 0}}}, "Lamp main"});
        trees->Put(TestTree{4097, 0, {{0, 1, 1, {0, 0, 0, 0}}, {0, kTreeReturnTrue, -1, {0, 0, 0, 0}}}, "Flicker"});
    }
    // The definitions are not members of this class and outlive it, yet their behaviors point to
    // language and to the file in trees. They are therefore dropped here, while both still exist.
    void TearDown() override {
        state.reset();
        InspectorTest::TearDown();
        for (auto& definition : definitions)
            definition->definition.behavior.reset();
    }

    // A traced object whose stack holds "Lamp main" and, when `nested`, "Flicker" above it.
    cXObject* Traced(bool person = false, bool nested = true) {
        cXObject* object = person ? AddPerson("Ada") : Add("Lamp");
        ObjectDefinition* definition = object->GetDefinition();
        language = std::make_unique<XObjLang>(definition);
        definition->behavior = std::make_unique<LayerBehavior>(language.get(), nullptr, &trees->file, nullptr);
        // EXPECT is used because an ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(object->PushCall(definition->behavior.get(), nullptr, 4096));
        if (nested) {
            EXPECT_TRUE(object->PushCall(nullptr, nullptr, 4097));
        }
        // The state is given the object's id, not its pointer, so it can outlast the object.
        state = std::make_unique<TraceState>(object->GetId());
        return object;
    }
    // The window as the tracer would open it.
    CTraceDialog* Open() {
        dialog.reset(CreateTraceDialog(state.get()));
        // The state gets a bare pointer; the fixture keeps ownership of the window.
        state->SetWindow(dialog.get());
        return dialog.get();
    }
    // The dialog has to be open and have this control, as neither is checked.
    bool Enabled(uint32_t id) const { return dialog->GetDlgItem(id)->TestFlag(kJXWinEnabled); }

    TempFolder folder;
    std::unique_ptr<TreeFile> trees;
    std::unique_ptr<XObjLang> language;
    std::unique_ptr<TraceState> state;
    std::unique_ptr<CTraceDialog> dialog;
};

TEST(CTraceDialogTables, ButtonsByState) {
    // -1: the buttons are left as they were.
    struct Case {
        int32_t state;
        int32_t stop;
        int32_t step;
    };
    // States 1 and 2 allow stepping but not stopping, and 3 to 7 the reverse. States 0, 9 and 11
    // grey both, while 8 and 10 give -1 for both.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1},   {3, 1, 0}, {4, 1, 0},    {5, 1, 0},
                          {6, 1, 0}, {7, 1, 0}, {8, -1, -1}, {9, 0, 0}, {10, -1, -1}, {11, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTraceDialog::StopEnabled(c.state), c.stop) << c.state;
        EXPECT_EQ(CTraceDialog::StepEnabled(c.state), c.step) << c.state;
    }
}

TEST(CTraceDialogTables, Titles) {
    EXPECT_EQ(CTraceDialog::TitleFor("Lamp", 7, true, kTraceStopped), "Lamp 7");
    EXPECT_EQ(CTraceDialog::TitleFor("Lamp", 7, true, kTraceTreeError), "Lamp 7 - Tree Error");
    // With the third argument false there is no object, so neither the id nor the tree error gets
    // into the title.
    EXPECT_EQ(CTraceDialog::TitleFor("", 7, false, kTraceTreeError), "No Object");
}

TEST(CTraceDialogTables, ThePicturesSitLeftOfTheBox) {
    const MacRect frame{100, 50, 170, 230};  // top, left, bottom, right
    // The mark's right edge touches the box's left edge at 50, so a 12 wide picture starts at 38.
    // Its top is level with the box's.
    const JXRect mark = TraceTreeWindow::BreakpointPlace(frame, 12, 12);
    EXPECT_EQ(mark.right, 50);
    EXPECT_EQ(mark.left, 38);
    EXPECT_EQ(mark.top, 100);
    EXPECT_EQ(TraceTreeWindow::CurrentPlace(frame, false, 12, 12, 12).top, 100);
    // With the flag set the picture drops by 12, from 100 to 112, which is where a 12 high mark
    // starting at 100 ends.
    EXPECT_EQ(TraceTreeWindow::CurrentPlace(frame, true, 12, 12, 12).top, 112);
}

TEST_F(TraceDialogTest, ButtonsStatusAndTitleFollowTheState) {
    cXObject* lamp = Traced();
    Open();
    ASSERT_NE(dialog->GetWindow(), nullptr);
    state->SetState(kTraceStopped);
    EXPECT_EQ(dialog->GetWindowText(), "Lamp " + std::to_string(lamp->GetId()));
    EXPECT_FALSE(Enabled(kControlTraceStop));
    EXPECT_TRUE(Enabled(kControlTraceStepOver));
    // Stopped on node 0 of "Flicker": the status line shows that node's text.
    ASSERT_NE(dialog->GetDiagram().GetFocusBox(), nullptr);
    // Traced nests by default, so the top frame is in "Flicker" and its tree is the one loaded,
    // not the caller's.
    EXPECT_EQ(dialog->GetDiagram().GetTreeId(), 4097);
    EXPECT_EQ(dialog->GetDlgItemText(kControlTraceStatus), dialog->GetDiagram().GetFocusBox()->nodeText);
    EXPECT_EQ(dialog->GetDlgItemText(kControlTraceActive), "Waiting");

    // Go: running shows no tree and the state's name.
    dialog->OnCommand(kControlTraceGo);
    EXPECT_EQ(state->GetState(), kTraceRunning);
    EXPECT_EQ(dialog->GetDiagram().CountBoxes(), 0);
    EXPECT_EQ(dialog->GetDlgItemText(kControlTraceStatus), "***Running");
    EXPECT_TRUE(Enabled(kControlTraceStop));
    EXPECT_FALSE(Enabled(kControlTraceGo));
    // State 8 leaves the buttons as they were.
    state->SetState(kTraceNoChange);
    EXPECT_TRUE(Enabled(kControlTraceStop));

    // Stepping keeps the tree but not the current node.
    state->SetState(kTraceStopped);
    dialog->OnCommand(kControlTraceStepOver);
    EXPECT_EQ(state->GetState(), kTraceSteppingOver);
    EXPECT_EQ(dialog->GetDiagram().GetTreeId(), 4097);
    EXPECT_EQ(dialog->GetDiagram().GetFocusBox(), nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(kControlTraceStatus), "***Stepping Over");

    // A tree error shows the object's error text.
    state->SetState(kTraceTreeError);
    uint8_t error[256] = {0};
    // The expected text is asked of the object itself, so the test does not depend on the wording.
    lamp->GetErrorText(lamp->GetErrorCode(), error);
    EXPECT_EQ(dialog->GetDlgItemText(kControlTraceStatus), C(error));
    EXPECT_EQ(dialog->GetWindowText(), "Lamp " + std::to_string(lamp->GetId()) + " - Tree Error");
    // Texts are set only when they change.
    const int32_t writes = dialog->GetTextWrites();
    dialog->RefreshAll();
    EXPECT_EQ(dialog->GetTextWrites(), writes);
}

TEST_F(TraceDialogTest, TheStackShowsEachFrameAndItsFileOncePerRun) {
    cXObject* lamp = Traced();
    // The stack is now "Lamp main", "Flicker", "Flicker". The new top frame gets its own node and
    // local so that its row can be told from the one below it.
    ASSERT_TRUE(lamp->PushCall(nullptr, nullptr, 4097));
    lamp->GetTopFrame()->node = 1;
    lamp->GetTopFrame()->locals[2] = -5;
    Open();
    state->SetState(kTraceStopped);
    // Rows run from the oldest frame to the top one, the opposite of DescribeFrames.
    const auto& rows = dialog->GetStackRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dialog->GetStackList()->GetItemCount(), 3);
    EXPECT_EQ(rows[0][0], "Lamp main");
    // All three frames come from the same file, so only the first row of the run names it and the
    // next two leave the column empty.
    EXPECT_EQ(rows[0][4], "Lamp.iff");
    EXPECT_EQ(rows[1][4], "");
    EXPECT_EQ(rows[2][4], "");
    EXPECT_EQ(rows[2][0], "Flicker");
    EXPECT_EQ(rows[2][2], "0,0,-5,0");
    // The last column joins tree id and node: tree 4097 at node 1.
    EXPECT_EQ(rows[2][5], "4097.1");
    EXPECT_EQ(dialog->GetStackList()->GetItemText(2, 5), "4097.1");
    EXPECT_EQ(dialog->GetFrameNodes(), (std::vector<int32_t>{0, 0, 1}));

    // The frame returned false after its last node's false branch: the current box is the "return
    // false" end that node leads to; a "returned true" there has no box to show.
    lamp->GetTopFrame()->node = kTreeReturnFalse;
    dialog->RefreshAll();
    // The box found next depends on the branch last taken, so the test first makes sure that it
    // was the false one.
    ASSERT_EQ(lamp->GetLastBranch(), 0);
    ASSERT_NE(dialog->GetDiagram().GetFocusBox(), nullptr);
    EXPECT_EQ(dialog->GetDiagram().GetFocusBox()->kind, kTreeBoxReturnFalse);
    lamp->GetTopFrame()->node = kTreeReturnTrue;
    dialog->RefreshAll();
    EXPECT_EQ(dialog->GetDiagram().GetFocusBox(), nullptr);

    // Fewer frames: the rows past the stack go.
    state->SetState(kTraceRunning);
    // The reset leaves a single frame on tree 4096, so two of the three rows have to disappear.
    lamp->ResetToTree(lamp->GetDefinition()->behavior.get(), 4096);
    dialog->RefreshAll();
    EXPECT_EQ(dialog->GetStackList()->GetItemCount(), 1);
}

TEST_F(TraceDialogTest, VariableRowsForAnObjectAndForAPerson) {
    struct Case {
        bool person;
        size_t rows;
        std::vector<std::pair<size_t, std::string>> labels;
    };
    // The groups follow each other without gaps. An object has 8 attributes, 72 data words and 8
    // temps, so data fills rows 8 to 79 and the last temp is row 87. A person has 64 person data
    // words and 16 motives in between, which moves "Data 0" to 8 + 64 + 16 = 88 and the last temp
    // to 167.
    const Case cases[] = {
        {false, 8 + 72 + 8, {{0, "Attr 0"}, {8, "Data 0"}, {79, "Data 71"}, {87, "Temp 7"}}},
        {true,
         8 + 64 + 16 + 72 + 8,
         {{7, "Attr 7"}, {8, "Person Data 0"}, {72, "Motive 0"}, {88, "Data 0"}, {167, "Temp 7"}}},
    };
    for (const Case& c : cases) {
        Traced(c.person);
        Open();
        ASSERT_EQ(dialog->GetVariables().size(), c.rows);
        EXPECT_EQ(dialog->GetVariableList()->GetItemCount(), static_cast<int32_t>(c.rows));
        for (const auto& [row, label] : c.labels)
            EXPECT_EQ(dialog->GetVariables()[row].label, label) << row;
        // The window was built on the current state, which the next Traced call replaces, so the
        // window has to go first.
        dialog.reset();
    }
}

// A word the game's name set leaves empty is numbered, as the words past the set's end are.
TEST_F(TraceDialogTest, AnUnnamedPersonDataWordIsNumbered) {
    StringSet names;
    // The set counts from 1 and the words from 0: string 1 names word 0, shown in row 8 after the
    // eight attributes. String 2 is empty, so word 1 is numbered, and word 3 lies past the set's
    // end.
    names.SetCString(1, "posture");
    names.SetCString(2, "");
    names.SetCString(3, "hunger rate");
    ASSERT_EQ(names.Write(&trees->file, 200), 0);
    // The game's file has to be in place before Open, since the labels are read from the window
    // right after it.
    game.objectFile = &trees->file;
    Traced(true);
    Open();
    const auto& rows = dialog->GetVariables();
    ASSERT_GT(rows.size(), 12u);
    EXPECT_EQ((std::vector<std::string>{rows[8].label, rows[9].label, rows[10].label, rows[11].label}),
              (std::vector<std::string>{"posture", "Person Data 1", "hunger rate", "Person Data 3"}));
}

TEST_F(TraceDialogTest, AVariableEditedByDoubleClickIsReadBack) {
    cXObject* lamp = Traced();
    Open();
    driver.Record({kControlPrompt, kControlStringEdit});
    // EditVariable runs a dialog and returns only when it has ended, so the typing and the click
    // are queued beforehand.
    driver.Next({TypeInto(kControlStringEdit, "42"), ClickOn(kControlOk)});
    // Eight attribute rows come first, so data word 3 is row 11.
    dialog->EditVariable(8 + 3);  // data word 3
    EXPECT_EQ(lamp->GetData(3), 42);
    EXPECT_EQ(dialog->GetVariables()[11].shown, "42");
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "Type in a new value for \"Data 3\"");
}

TEST_F(TraceDialogTest, ARightClickedBreakpointEntersTheTraceAndSurvivesAReload) {
    Traced();
    Open();
    state->SetState(kTraceStopped);
    TreeDiagram& diagram = dialog->GetDiagram();
    // Node 1 is used because the run is stopped on node 0, which keeps the breakpoint apart from
    // the current node.
    TreeDiagramBox* box = diagram.GetNodeBox(1);
    ASSERT_NE(box, nullptr);
    const int32_t x = (box->frame.left + box->frame.right) / 2;
    const int32_t y = (box->frame.top + box->frame.bottom) / 2;
    // The press and the release both fall in the middle of the box, so they make a click and not a
    // drag.
    diagram.RightMouseDown(x, y, 0);
    diagram.RightMouseUp(x, y, 0);
    ASSERT_EQ(state->GetEntries().size(), 1u);
    EXPECT_EQ(state->GetEntries()[0].treeId, 4097);
    EXPECT_EQ(state->GetEntries()[0].node, 1);

    // Away to no tree and back: the mark comes back from the trace.
    state->SetState(kTraceRunning);
    state->SetState(kTraceStopped);
    ASSERT_NE(diagram.GetNodeBox(1), nullptr);
    EXPECT_EQ(diagram.GetNodeBox(1)->mark, 1);
    EXPECT_EQ(diagram.GetNodeBox(0)->mark, 0);
}

TEST_F(TraceDialogTest, SplittersStopAt32AndEverythingIsRememberedOnClosing) {
    Traced();
    Open();
    // The places are taken before any drag and serve as the fixed origin for all the cases below.
    const JXRect stack = dialog->ControlRectInClient(kControlTraceStack);
    const JXRect values = dialog->ControlRectInClient(kControlTraceVariables);
    const JXRect frame = dialog->ControlRectInClient(kControlTraceTreeFrame);
    struct Drag {
        int32_t x, y, toX, toY;
        int32_t width, height;
    };
    // A splitter is the gap between two controls, so its middle is halfway between their facing
    // edges.
    const int32_t between = (stack.right + values.left) / 2;
    const int32_t below = (stack.bottom + frame.top) / 2;
    // The cases depend on their order, each pair starting where its first drag left the splitter.
    // Moving left by 40 widens the variables from 157 to 197, and the next drag starts at between
    // - 40. Moving down by 30 raises the stack from 100 to 130, and the last drag starts at below
    // + 30.
    const Drag drags[] = {
        {between, values.top + 10, between - 40, values.top + 10, 157 + 40, 100},  // wider by the move
        {between - 40, values.top + 10, values.right + 50, values.top, 32, 100},   // no narrower than 32
        {stack.left + 10, below, stack.left, below + 30, 32, 130},                 // taller by the move
        {stack.left + 10, below + 30, stack.left, 0, 32, 32},                      // no lower than 32
    };
    for (const Drag& d : drags) {
        ASSERT_TRUE(dialog->SplitterDown(d.x, d.y)) << d.x << "," << d.y;
        dialog->SplitterMove(d.toX, d.toY);
        dialog->SplitterUp();
        EXPECT_EQ(dialog->GetAttributeWidth(), d.width);
        EXPECT_EQ(dialog->GetStackHeight(), d.height);
        EXPECT_EQ(dialog->ControlRectInClient(kControlTraceVariables).right -
                      dialog->ControlRectInClient(kControlTraceVariables).left,
                  d.width);
    }
    EXPECT_FALSE(dialog->SplitterDown(stack.left + 5, stack.top + 5));  // on the list itself

    // Column widths and the window's place are changed too, so that the new window cannot pass by
    // showing its defaults.
    dialog->GetStackList()->SetColumnWidth(5, 120);
    dialog->GetVariableList()->SetColumnWidth(0, 70);
    dialog->GetWindow()->MoveTo(40, 50);
    JXRect rect{};
    dialog->GetWindow()->GetRect(&rect);
    // The listener exists before OnClose because the closing command is sent during that call,
    // with the traced object's id as argument.
    ClosingListener listener;
    dialog->OnClose();
    EXPECT_EQ(listener.closed, state->GetObjectId());
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    dialog.reset();

    // The second window is a new object on the same state, so whatever matches below came through
    // the remembered layout.
    Open();
    JXRect again{};
    dialog->GetWindow()->GetRect(&again);
    EXPECT_EQ(again.left, rect.left);
    EXPECT_EQ(again.top, rect.top);
    EXPECT_EQ(again.right, rect.right);
    EXPECT_EQ(again.bottom, rect.bottom);
    EXPECT_EQ(dialog->GetAttributeWidth(), 32);
    EXPECT_EQ(dialog->GetStackHeight(), 32);
    EXPECT_EQ(dialog->GetStackList()->GetColumnWidth(5), 120);
    EXPECT_EQ(dialog->GetVariableList()->GetColumnWidth(0), 70);
}

// Every button clicked while greyed (and a press between the buttons), each followed by a click on each
// button enabled then, in the states a user sees: stopped, running, and stepping out (after Step In,
// Step In, Step Out). The greyed click changes nothing; the enabled one always reaches the tracer; the
// variable list keeps the keys it had.
TEST_F(TraceDialogTest, AClickOnAGreyedButtonLeavesEveryButtonAndListAnswering) {
    Traced();
    Open();
    const auto click = [](int32_t x, int32_t y) {
        // A mouse message carries y in the high word and x in the low one, both relative to the
        // desktop window.
        const LPARAM at = static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x));
        PostMessageA(host::EditorDesktopWindow(), WM_MOUSEMOVE, 0, at);
        PostMessageA(host::EditorDesktopWindow(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(host::EditorDesktopWindow(), WM_LBUTTONUP, 0, at);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        // The window manager keeps posted messages of its own, which the loop above does not
        // deliver.
        gWinMgr->DeliverPostedMessages();
        host::headless::AdvanceClock(1000);  // never a double click
    };
    const auto clickOn = [&](uint32_t id) {
        const JXRect at = *dialog->GetDlgItem(id)->GetGlobalRectPtr();
        click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    };
    // Each button is paired with the state that a click on it has to lead to.
    const struct Button {
        uint32_t id;
        int32_t state;
    } buttons[] = {{kControlTraceStop, kTraceStopped},          {kControlTraceGo, kTraceRunning},
                   {kControlTraceStepOver, kTraceSteppingOver}, {kControlTraceStepIn, kTraceSteppingInto},
                   {kControlTraceStepOut, kTraceSteppingOut},   {kControlTraceWatch, kTraceWatching},
                   {kControlTraceDebugger, kTraceInDebugger}};
    // Stepping out as the user gets there: each step runs and stops before the next is clicked.
    const auto stepOut = [&] {
        state->SetState(kTraceStopped);
        for (uint32_t id : {kControlTraceStepIn, kControlTraceStepIn, kControlTraceStepOut}) {
            clickOn(id);
            // No simulation runs here, so the stop that ends each Step In is set by hand. Step Out
            // gets none, which leaves the state at stepping out.
            if (id == kControlTraceStepIn)
                state->SetState(kTraceStopped);
        }
        // A failing ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_EQ(state->GetState(), kTraceSteppingOut);
    };
    // A start is a way to enter a state, not just its value, because it is entered again after
    // each enabled click has changed the state.
    const struct Start {
        const char* name;
        std::function<void()> enter;
        int32_t state;
    } starts[] = {{"stopped", [&] { state->SetState(kTraceStopped); }, kTraceStopped},
                  {"running", [&] { state->SetState(kTraceRunning); }, kTraceRunning},
                  {"stepping out", stepOut, kTraceSteppingOut}};
    cJXReportListWindow* variables = dialog->GetVariableList();
    for (const Start& start : starts) {
        start.enter();
        // The press between Stop and Go falls on the window's face.
        const JXRect stop = *dialog->GetDlgItem(kControlTraceStop)->GetGlobalRectPtr();
        // Only a label and a height are kept, since every greyed press is made at the middle of
        // Stop's width. Two pixels below Stop is the gap before the next button.
        std::vector<std::pair<std::string, int32_t>> greyed = {{"between the buttons", stop.bottom + 2}};
        for (const Button& b : buttons) {
            if (!Enabled(b.id)) {
                const JXRect at = *dialog->GetDlgItem(b.id)->GetGlobalRectPtr();
                greyed.emplace_back(std::to_string(b.id), (at.top + at.bottom) / 2);
            }
        }
        // The gap is always in the list, so at least two entries mean that at least one button
        // really was greyed.
        ASSERT_GE(greyed.size(), 2u) << start.name;
        for (const auto& [what, y] : greyed) {
            for (const Button& enabled : buttons) {
                if (!Enabled(enabled.id))
                    continue;
                SCOPED_TRACE(std::string(start.name) + ": " + what + ", then " + std::to_string(enabled.id));
                // The click selects a row near the middle of the list and gives the list the keys,
                // so there is a row below for the Down key to reach.
                clickOn(kControlTraceVariables);
                const int32_t row = variables->GetFirstSelected();
                ASSERT_GE(row, 0);
                click((stop.left + stop.right) / 2, y);
                EXPECT_EQ(state->GetState(), start.state);
                PostMessageA(host::EditorDesktopWindow(), WM_KEYDOWN, VK_DOWN, 1);
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&msg);
                // The selection moves down by one only if the greyed press left the keys with the
                // list.
                EXPECT_EQ(variables->GetFirstSelected(), row + 1) << "the list lost its keys";
                clickOn(enabled.id);
                EXPECT_EQ(state->GetState(), enabled.state);
                // The enabled click changed the state and with it which buttons are greyed, so the
                // start is entered again before the next pair.
                start.enter();
            }
        }
    }
}

TEST_F(TraceDialogTest, TheTracedObjectDeletedWhileTracedReadsNoObject) {
    cXObject* lamp = Traced();
    Open();
    state->SetState(kTraceStopped);
    // The row count is noted while the object lives, because the stack pane keeps its last rows
    // after the deletion, while the diagram and the values become empty.
    const size_t rows = dialog->GetStackRows().size();
    module.DeleteObject(lamp->GetId());
    state->SetState(kTraceStopped);
    dialog->RefreshAll();
    EXPECT_EQ(dialog->GetWindowText(), "No Object");
    EXPECT_EQ(dialog->GetStackRows().size(), rows);
    EXPECT_EQ(dialog->GetDiagram().CountBoxes(), 0);
    EXPECT_EQ(dialog->GetVariables()[0].shown, "");
    // No acts are queued for these two calls: with the object gone they have to return without a
    // dialog to answer.
    dialog->EditFrameLocals(0);
    dialog->EditFrameTree(0);
}

TEST_F(TraceDialogTest, TheTracerOpensTheWindowAndForgetsItWhenItCloses) {
    // The count covers every open trace window, so the test compares against its value at the
    // start and not against zero.
    const int32_t openBefore = CTraceDialog::GetOpenCount();
    cXObject* lamp = Add("Lamp");
    // The tracer makes its windows through this factory, so it has to be set before the command
    // that starts a trace.
    SetTraceWindows(&GetTraceDialogs());
    Commander::Broadcast(kCmdTraceObject, lamp->GetId());
    TraceRecord* record = gTracer.Find(lamp->GetId());
    ASSERT_NE(record, nullptr);
    // The trace record owns this window, unlike the other tests, where the fixture does. The
    // pointer is dead once OnClose has run, so the checks after that ask only the tracer and the
    // open count.
    auto* window = dynamic_cast<CTraceDialog*>(record->window.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CTraceDialog::GetOpenCount(), openBefore + 1);
    EXPECT_EQ(window->GetDlgItemText(kControlTraceStatus), "***Stopped");
    // The close box: the tracer hears 242 and destroys the window.
    window->OnClose();
    EXPECT_EQ(gTracer.Find(lamp->GetId()), nullptr);
    EXPECT_EQ(CTraceDialog::GetOpenCount(), openBefore);
    // The factory is global and would otherwise stay set for the tests that follow.
    SetTraceWindows(nullptr);
}

}  // namespace
