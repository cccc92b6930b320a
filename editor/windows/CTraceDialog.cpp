/*
 * Shows one traced object in a resizable window: its call stack, the diagram of the tree in its
 * top frame, its variables, and a column of buttons that ask the debugger for a new state.
 * RefreshAll copies the trace state and the object into the controls, and the steps share what
 * earlier ones left behind: the last node seen in each frame, then the diagram's focus box.
 * Control goes back through OnCommand, which sets the trace state, and through the edit methods,
 * which write into the object or open a tree editor. The object is looked up by id at each use, so
 * the window can outlast it. Closing stores the layout for the next window, destroys the window,
 * and then tells the tracer.
 */
#include "editor/windows/CTraceDialog.h"

#include <algorithm>
#include <cstdio>

#include "editor/app/EditorGameHost.h"
#include "editor/app/EditorInGame.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/ResFileName.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/PascalText.h"
#include "editor/dialogs/CGetString.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/trees/EditTreeDialog.h"
#include "editor/trees/OpenTreeEditor.h"
#include "editor/windows/SplitterBackdrop.h"
#include "editor/windows/TraceTreeWindow.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/EditorDesktop.h"
#include "host/Menus.h"
#include "host/MessageBox.h"
#include "host/Windows.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/XObjLang.h"
#include "sim/object/cXObject.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/Tracer.h"
#include "sim/tree/TreeScope.h"
#include "sim/tree/TreeSim.h"

namespace {

// Counts dialog objects, not visible windows: the constructor raises it and the destructor lowers
// it, so a dialog whose window never came up is counted too.
int32_t gOpenTraceDialogs = 0;

constexpr int32_t kGap = 6;  // between the controls and around them
constexpr int32_t kButtonWidth = 72;
constexpr int32_t kButtonHeight = 20;
constexpr int32_t kLineHeight = 18;
constexpr int32_t kTreeInset = 2;         // the tree window inside its frame
constexpr int32_t kShowMargin = 3;        // around the current node when it is scrolled into view
constexpr int16_t kPlaceBesideRight = 1;  // the placement of FriendlyWindow for a first window

// The buttons in their column, top first, with the debugger state each asks for.
struct TraceButton {
    uint32_t id;
    int32_t state;
};
// One table drives three things: the order of the column in Layout, the enabling in
// RefreshButtons, and the state set by OnCommand. A row added here takes part in all three, and
// follows StepEnabled unless RefreshButtons singles it out.
constexpr TraceButton kButtons[] = {
    {kControlTraceStop, kTraceStopped},          {kControlTraceGo, kTraceRunning},
    {kControlTraceStepOver, kTraceSteppingOver}, {kControlTraceStepIn, kTraceSteppingInto},
    {kControlTraceStepOut, kTraceSteppingOut},   {kControlTraceWatch, kTraceWatching},
    {kControlTraceDebugger, kTraceInDebugger},
};

// Matches the six strings of a row in mStackRows. OnInitDialog takes as many titles as there are
// remembered widths, so the two counts must agree.
const char* const kStackColumns[] = {"Tree", "SO", "Locals", "State", "Source", "Node"};

// The string sets that name the variables.
constexpr int16_t kAttributeNames = 256;   // of the object's own file
constexpr int16_t kPersonDataNames = 200;  // the rest of the global behaviour file
constexpr int16_t kDataNames = 141;
constexpr int32_t kAttributeCount = 8;
constexpr int32_t kPersonDataCount = 64;
constexpr int32_t kMotiveCount = 16;
constexpr int32_t kDataCount = 72;
constexpr int32_t kTempCount = 8;

// Lets the tracer open a trace window through the TraceWindows interface, without naming the
// dialog class.
class TraceDialogs final : public TraceWindows {
public:
    TraceWindow* OpenTraceWindow(TraceState* state) override { return CreateTraceDialog(state); }
};

// Null when there is no object module. Callers ask again at each use instead of keeping the
// pointer, and test the result, because the object can go while its window is open.
cXObject* TracedObject(int16_t id) {
    ObjectModule* module = gTracer.GetObjectModule();
    return module != nullptr ? module->GetObject(id) : nullptr;
}

// The name of the file holding the frame's tree; "xxxx" when there is none.
std::string SourceFileName(const TreeStackFrame& frame) {
    iResFile* file = frame.source != nullptr ? frame.source->GetFileOfTree(frame.treeId) : nullptr;
    const std::string name = ResFileName(file);
    return name.empty() ? "xxxx" : name;
}

// EditFrameLocals offers this text for editing and parses the answer with the same pattern, so the
// two formats must stay alike. Locals 1, 0, -5 and 7 read "1,0,-5,7".
std::string LocalsText(const TreeStackFrame& frame) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", frame.locals[0], frame.locals[1], frame.locals[2], frame.locals[3]);
    return text;
}

// Rows named from string set `set` of `file` (entry index + 1), else by `fallback` with the index.
void AddRows(std::vector<ValueRow>* rows, cXObject* object, int32_t kind, int32_t count, iResFile* file, int16_t set,
             const char* fallback) {
    StringSet names;
    // A missing file or a failed load leaves an empty set, so every row falls through to the
    // numbered fallback. The temps pass no file on purpose and come out as "Temp 0" to "Temp 7".
    if (file == nullptr || names.Load(file, set) != 0)
        names = StringSet();
    for (int32_t i = 0; i < count; ++i) {
        ValueRow row;
        char label[256] = "";
        if (i < names.Count())
            names.GetCString(static_cast<int16_t>(i + 1), label, sizeof label);
        // An empty name is a word the set leaves unnamed: it is numbered as one past the set's end is.
        if (label[0] == 0)
            std::snprintf(label, sizeof label, fallback, static_cast<int>(i));
        row.label = label;
        // The value takes the index from 0, while the name above came from entry i + 1: row 0
        // pairs value 0 with string 1.
        row.value.Init(object, kind, i);
        rows->push_back(std::move(row));
    }
}

// A control's rectangle in the dialog's client coordinates, and back.
JXRect ClientRectOf(cIJXWin* control) {
    // A control that does not exist gives an all-zero rectangle.
    JXRect rect{0, 0, 0, 0};
    if (control != nullptr) {
        control->GetRect(&rect);
        rect = JXRect{rect.left - cJXPlainDialog::ClientLeft(), rect.top - cJXPlainDialog::ClientTop(),
                      rect.right - cJXPlainDialog::ClientLeft(), rect.bottom - cJXPlainDialog::ClientTop()};
    }
    return rect;
}

// A null control is skipped, so Layout can pass on what GetDlgItem returns without testing it.
void PlaceInClient(cIJXWin* control, const JXRect& rect) {
    if (control != nullptr)
        control->SetRect(JXRect{rect.left + cJXPlainDialog::ClientLeft(), rect.top + cJXPlainDialog::ClientTop(),
                                rect.right + cJXPlainDialog::ClientLeft(), rect.bottom + cJXPlainDialog::ClientTop()});
}

}  // namespace

// One record shared by all trace windows for as long as the program runs. Remember writes it on
// closing, and the constructor and OnInitDialog read it, so the next window opens with the layout
// of the one closed last.
CTraceDialog::Remembered& CTraceDialog::Memory() {
    static Remembered remembered;
    return remembered;
}

int32_t CTraceDialog::GetOpenCount() {
    return gOpenTraceDialogs;
}

// The object's id is copied here, so lookups do not go through mState. The diagram starts without
// a behaviour; RefreshTree gives it one when there is a frame to show.
CTraceDialog::CTraceDialog(TraceState* state)
    : CDialog(kDialogTracer),
      mState(state),
      mObjectId(state != nullptr ? state->GetObjectId() : 0),
      mDiagram(nullptr, this, kScopeGlobal),
      mAttributeWidth(Memory().attributeWidth),
      mStackHeight(Memory().stackHeight) {
    SetKind(kKindTracer);
    ++gOpenTraceDialogs;
}

// mClosing has to be set before DestroyWindow, because PostNcDestroy tests it and would otherwise
// broadcast from an object that is already being destroyed. The tree window is a child of the
// window that goes, so its pointer is dropped first.
CTraceDialog::~CTraceDialog() {
    // The tracer dropped the trace: the window goes without telling it again.
    mClosing = true;
    mTreeWindow = nullptr;
    DestroyWindow();
    --gOpenTraceDialogs;
}

const char* CTraceDialog::StateName(int32_t state) {
    return TraceState::GetStateText(state);
}

// Answers 1 to enable, 0 to disable and -1 to leave the button as it is; RefreshButtons skips a
// negative answer. The range test relies on the states from kTraceRunning to kTraceWatching being
// consecutive.
int32_t CTraceDialog::StopEnabled(int32_t state) {
    if (state >= kTraceRunning && state <= kTraceWatching)
        return 1;
    if (state == kTraceBadObject || state == kTraceStopped || state == kTraceAtBreakpoint || state == 9 ||
        state == kTraceTreeError)
        return 0;
    return -1;
}

// Governs every button except Stop, so Go and Watch follow it as well as the steps. The answers
// mean the same as in StopEnabled: a stopped object gives 1 here and 0 there, a running one the
// reverse.
int32_t CTraceDialog::StepEnabled(int32_t state) {
    if (state == kTraceStopped || state == kTraceAtBreakpoint)
        return 1;
    if (state == kTraceBadObject || (state >= kTraceRunning && state <= kTraceWatching) || state == 9 ||
        state == kTraceTreeError)
        return 0;
    return -1;
}

// A missing object wins over everything else, even a tree error. Otherwise name "Lamp" with id 42
// gives "Lamp 42", or "Lamp 42 - Tree Error" when its tree failed.
std::string CTraceDialog::TitleFor(const std::string& name, int16_t id, bool exists, int32_t state) {
    if (!exists)
        return "No Object";
    return name + " " + std::to_string(id) + (state == kTraceTreeError ? " - Tree Error" : "");
}

// Refuses rewiring and reordering of the nodes whatever `editable` says, and lets parameters and
// comments change only in an editable tree. Whatever is not listed is allowed, so a new action
// that changes the tree needs a case here.
bool CTraceDialog::Allows(int16_t action, bool editable) {
    switch (action) {
        case kTreeActionConnect:
        case kTreeActionNodeOrder:
        case 6:
        case 7:
            return false;
        case kTreeActionEditParameters:
        case kTreeActionEditNodeComment:
        case kTreeActionEditCommentBox:
            return editable;
        default:
            return true;
    }
}

// Null while the control does not exist or when it is of another class, so callers test it before
// use.
cJXReportListWindow* CTraceDialog::GetStackList() const {
    return dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlTraceStack));
}

cJXReportListWindow* CTraceDialog::GetVariableList() const {
    return dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlTraceVariables));
}

// The controls made here call back into this dialog or read its vectors in place: the variable
// list holds the address of mValues and the stack list reads mStackRows. They must not outlive the
// dialog, and its destructor destroys the window while those members still exist.
cIJXWin* CTraceDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id == kControlTraceBackdrop) {
        return new SplitterBackdrop([this](int32_t x, int32_t y) { return SplitterDown(x, y); },
                                    [this](int32_t x, int32_t y) { SplitterMove(x, y); }, [this] { SplitterUp(); });
    }
    if (control.id == kControlTraceVariables)
        return LiveObjectWindow::NewValueList(font, &mValues);
    if (control.id == kControlTraceStack) {
        auto* list = new cJXReportListWindow();
        list->SetFont(font);
        list->SetTextFunction([this](intptr_t row, int32_t column) {
            // The list can briefly hold more rows than mStackRows, since RefreshStack replaces the
            // rows before it adjusts the item count. When the stack shrinks from 5 frames to 3,
            // rows 3 and 4 read as empty until the items are rebuilt.
            if (row < 0 || row >= static_cast<intptr_t>(mStackRows.size()) || column < 0 || column >= 6)
                return std::string();
            return mStackRows[static_cast<size_t>(row)][static_cast<size_t>(column)];
        });
        return list;
    }
    return nullptr;
}

bool CTraceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    cJXPlainDialog* window = GetWindow();
    window->SetResizable(true);
    const Remembered& memory = Memory();
    // A negative left or top means there is no usable position, and the window is placed afresh.
    // This also covers a window that was closed while it hung over the left or top edge.
    if (memory.rect[0] >= 0 && memory.rect[1] >= 0)
        window->SetRect(JXRect{memory.rect[0], memory.rect[1], memory.rect[2], memory.rect[3]});
    else
        Place(kPlaceBesideRight, window);
    // The diagram and both pictures are passed by address, so the pictures can be loaded further
    // down. The 100 by 100 rectangle only serves until Layout, at the end, gives the window its
    // real place.
    mTreeWindow = new TraceTreeWindow(&mDiagram, this, &mBreakpointPicture, &mCurrentPicture);
    mTreeWindow->SetRect(JXRect{0, 0, 100, 100});
    window->AddChild(mTreeWindow);
    mTreeWindow->Show();
    if (cJXReportListWindow* stack = GetStackList()) {
        for (size_t i = 0; i < memory.stackWidths.size(); ++i)
            stack->InsertColumn(kStackColumns[i], memory.stackWidths[i]);
    }
    if (cJXReportListWindow* values = GetVariableList()) {
        values->InsertColumn("Label", memory.valueWidths[0]);
        values->InsertColumn("Value", memory.valueWidths[1]);
    }
    // The rows have to exist before RefreshValues can fill in their text. The tree and the stack
    // stay empty until the first RefreshAll.
    BuildVariables();
    RefreshValues();
    RefreshTitle();
    mBreakpointPicture.Load(kBitmapTraceBreakpoint);
    mCurrentPicture.Load(kBitmapTraceCurrentNode);
    Layout();
    return true;
}

// Builds the rows in a fixed order: attributes, then person data and motives for a person only,
// then data and temps. A person gets 8 + 64 + 16 + 72 + 8 = 168 rows, any other object 8 + 72 + 8
// = 88. Without the object there are none.
void CTraceDialog::BuildVariables() {
    mValues.clear();
    cXObject* object = TracedObject(mObjectId);
    if (object == nullptr)
        return;
    IEditorGameHost* game = GetEditorGameHost();
    iResFile* global = game != nullptr ? game->GetObjectFile() : nullptr;
    iResFile* own = object->GetDefinition() != nullptr ? object->GetDefinition()->GetObjectFile() : nullptr;
    AddRows(&mValues, object, InspectorValue::kAttribute, kAttributeCount, own, kAttributeNames, "Attr %d");
    if (object->IsPerson()) {
        AddRows(&mValues, object, InspectorValue::kPersonData, kPersonDataCount, global, kPersonDataNames,
                "Person Data %d");
        AddRows(&mValues, object, InspectorValue::kMotive, kMotiveCount, global, XObjLang::kMotiveNamesSet,
                "Motive %d");
    }
    AddRows(&mValues, object, InspectorValue::kData, kDataCount, global, kDataNames, "Data %d");
    AddRows(&mValues, object, InspectorValue::kTemp, kTempCount, nullptr, 0, "Temp %d");
    if (cJXReportListWindow* list = GetVariableList()) {
        list->DeleteAllItems();
        // Each item carries its index in mValues as its data, and OnControlNotify reads that back
        // to find the value to edit.
        for (size_t i = 0; i < mValues.size(); ++i)
            list->InsertItem(static_cast<intptr_t>(i));
    }
}

void CTraceDialog::Raise() {
    ShowOnTop();
}

// The order matters. RefreshStack records the last node of each frame, which RefreshTree needs
// when the top frame has left its tree; RefreshTree sets the focus box, whose text RefreshStatus
// shows. Nothing happens without a window or while it is closing.
void CTraceDialog::RefreshAll() {
    if (GetWindow() == nullptr || mClosing)
        return;
    RefreshStack();
    RefreshTree();
    RefreshStatus();
    RefreshButtons();
    RefreshActive();
    RefreshTitle();
    RefreshValues();
}

// Row 0 is the bottom of the stack and the last row the running frame. A negative row, as when
// nothing is selected, gives null. The pointer goes into the object's live stack, so it must not
// be kept across anything that lets the object run.
TreeStackFrame* CTraceDialog::FrameAt(int32_t row) const {
    cXObject* object = TracedObject(mObjectId);
    if (object == nullptr || row < 0 || row >= object->GetStackSize())
        return nullptr;
    return object->GetFrame(row);
}

void CTraceDialog::RefreshStack() {
    cJXReportListWindow* list = GetStackList();
    cXObject* object = TracedObject(mObjectId);
    // A gone object's stack keeps its last rows.
    if (list == nullptr || object == nullptr)
        return;
    const int32_t size = object->GetStackSize();
    std::vector<std::array<std::string, 6>> rows(static_cast<size_t>(size));
    // Frames already known keep their recorded node and only new ones start at -1: when the stack
    // grows from 2 frames to 3, entry 2 alone is set. Entries of frames that have gone are
    // dropped.
    mFrameNodes.resize(static_cast<size_t>(size), -1);
    std::string above;
    for (int32_t i = 0; i < size; ++i) {
        const TreeStackFrame& frame = *object->GetFrame(i);
        std::array<std::string, 6>& row = rows[static_cast<size_t>(i)];
        uint8_t name[256] = {0};
        frame.GetTreeName(name);
        row[0] = PascalText(name);
        row[1] = std::to_string(frame.stackObjectId);
        row[2] = LocalsText(frame);
        row[3] = std::to_string(frame.primitiveState);
        const std::string file = SourceFileName(frame);
        // The file is named only where it differs from the row above: files A, A, A, B show as A,
        // blank, blank, B. `above` keeps the full name and not the blank, or the third A would be
        // printed again.
        row[4] = i > 0 && file == above ? std::string() : file;
        above = file;
        row[5] = std::to_string(frame.treeId) + "." + std::to_string(frame.node);
        // A negative node means the frame has left its nodes. The last real one is kept, since
        // CurrentBox and EditFrameTree need it from then on.
        if (frame.node >= 0)
            mFrameNodes[static_cast<size_t>(i)] = frame.node;
    }
    bool changed = rows.size() != mStackRows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t c = 0; c < rows[i].size(); ++c) {
            // The size test comes first, so that a row the old stack did not have is never read
            // from it. Each differing cell counts as one text write.
            if (i >= mStackRows.size() || mStackRows[i][c] != rows[i][c]) {
                ++mTextWrites;
                changed = true;
            }
        }
    }
    // The new rows go in before the items are adjusted and the list is repainted, because the list
    // draws its text from mStackRows.
    mStackRows = std::move(rows);
    // A shorter stack rebuilds the items, a longer one only appends: from 5 to 3 all five go and
    // three come back, from 3 to 5 items 3 and 4 are added. Either way item n stands for frame n.
    if (list->GetItemCount() > size)
        list->DeleteAllItems();
    while (list->GetItemCount() < size)
        list->InsertItem(list->GetItemCount());
    if (changed)
        list->Invalidate();
}

// Finds the box to mark as current. While the top frame is on a node, that is the node's box. Once
// it has left, the last recorded node is followed along the branch the object took to the return
// box there. `top` must not be null.
TreeDiagramBox* CTraceDialog::CurrentBox(const TreeStackFrame* top) {
    if (top->node >= 0)
        return mDiagram.GetNodeBox(top->node);
    cXObject* object = TracedObject(mObjectId);
    const int32_t index = object != nullptr ? object->GetStackSize() - 1 : -1;
    if (index < 0 || index >= static_cast<int32_t>(mFrameNodes.size()) || mFrameNodes[static_cast<size_t>(index)] < 0)
        return nullptr;
    const TreeDiagramBox* last = mDiagram.GetNodeBox(static_cast<int16_t>(mFrameNodes[static_cast<size_t>(index)]));
    if (last == nullptr)
        return nullptr;
    TreeDiagramBox* end = object->GetLastBranch() != 0 ? last->trueSuccessor : last->falseSuccessor;
    // Node -2 stands for a return of true, any other negative node for false. This is separate
    // from the branch: a node's false exit may lead to a "return true" box. When the box found is
    // of the wrong kind nothing is marked, rather than a wrong box.
    const int16_t wanted = top->node == -2 ? kTreeBoxReturnTrue : kTreeBoxReturnFalse;
    return end != nullptr && end->kind == wanted ? end : nullptr;
}

void CTraceDialog::ShowFocusBox(TreeDiagramBox* box) {
    if (mTreeWindow == nullptr || box == nullptr)
        return;
    // Room for the pictures on the left of the box.
    const int32_t pictures = std::max(mBreakpointPicture.GetWidth(), mCurrentPicture.GetWidth());
    // With a picture 14 wide and a box whose left edge is at 100, the view must reach 100 - 3 - 14
    // = 83, so the picture beside the box is visible too.
    mTreeWindow->ScrollToShow(box->frame.left - kShowMargin - pictures, box->frame.top - kShowMargin,
                              box->frame.right + kShowMargin, box->frame.bottom + kShowMargin);
}

// The state decides what is shown. Where the object is held or watched, the top frame is fetched
// and its tree loaded if need be. The stepping states keep the tree and drop the mark. In the
// rest, such as running, `top` stays null, the tree id becomes -1 and the diagram is emptied.
void CTraceDialog::RefreshTree() {
    // A missing trace state reads as kTraceBadObject, which reaches none of the cases that use
    // mState.
    const int32_t state = mState != nullptr ? mState->GetState() : kTraceBadObject;
    TreeStackFrame* top = nullptr;
    int32_t size = 0;
    switch (state) {
        case kTraceStopped:
        case kTraceAtBreakpoint:
        case kTraceWatching:
        case kTraceInDebugger:
        case kTraceTreeError:
            mState->GetObjectStack(&top, &size);
            break;
        case kTraceSteppingOver:
        case kTraceSteppingInto:
        case kTraceSteppingOut:
            // While stepping the tree stays; only the current node goes.
            mDiagram.SetFocusBox(nullptr);
            RedrawNow();
            return;
        default:
            break;
    }
    const int16_t treeId = top != nullptr ? top->treeId : -1;
    Behavior* behavior = top != nullptr ? top->source : nullptr;
    // Reloads only for a different tree, so stepping within one tree keeps its diagram. Below 4096
    // the id alone decides, from 4096 up the behaviour counts too: tree 300 reached through
    // another behaviour stays as it is, while tree 4100 is loaded again.
    if (treeId != mDiagram.GetTreeId() || (behavior != mDiagram.GetBehavior() && treeId >= 4096)) {
        mDiagram.Clear();
        mDiagram.Comments().DeleteAll();
        mDiagram.Init(behavior, this, treeId >= 0 ? ScopeOfTreeId(treeId) : static_cast<int16_t>(kScopeGlobal));
        if (behavior != nullptr && treeId >= 0)
            mDiagram.LoadTree(treeId, false);
        if (mState != nullptr && treeId >= 0) {
            TraceDiagramMarks marks;
            marks.treeId = treeId;
            marks.source = behavior;
            marks.marks.assign(static_cast<size_t>(mDiagram.CountBoxes()), 0);
            // With false the breakpoints are read into the marks; BreakpointToggled passes true to
            // send them the other way. The marks are sized beforehand, one per box, and go back to
            // the boxes by node index.
            mState->SyncBreakpoints(marks, false);
            for (size_t n = 0; n < marks.marks.size(); ++n) {
                if (TreeDiagramBox* box = mDiagram.GetNodeBox(static_cast<int16_t>(n)))
                    box->mark = marks.marks[n];
            }
        }
        RedrawNow();
    }
    // Without a frame there is nothing to mark or to scroll to.
    if (top == nullptr) {
        mDiagram.SetFocusBox(nullptr);
        return;
    }
    TreeDiagramBox* current = CurrentBox(top);
    mDiagram.SetFocusBox(current);
    ShowFocusBox(current);
    RedrawNow();
}

// A tree error comes first and shows the object's own error text, or nothing if the object is
// gone. Next comes the text of the current node, and without one, as while stepping, the state's
// name after "***". It reads the focus box, so RefreshTree must have run.
void CTraceDialog::RefreshStatus() {
    const int32_t state = mState != nullptr ? mState->GetState() : kTraceBadObject;
    std::string text;
    if (state == kTraceTreeError) {
        if (cXObject* object = TracedObject(mObjectId)) {
            uint8_t error[256] = {0};
            object->GetErrorText(object->GetErrorCode(), error);
            text = PascalText(error);
        }
    } else if (const TreeDiagramBox* focus = mDiagram.GetFocusBox()) {
        text = focus->nodeText;
    } else {
        text = std::string("***") + StateName(state);
    }
    SetTextIfChanged(kControlTraceStatus, text);
}

void CTraceDialog::RefreshButtons() {
    const int32_t state = mState != nullptr ? mState->GetState() : kTraceBadObject;
    const int32_t stop = StopEnabled(state);
    const int32_t step = StepEnabled(state);
    for (const TraceButton& button : kButtons) {
        int32_t on = button.id == kControlTraceStop ? stop : step;
        // Go starts an object stopped by a behaviour error again: nothing else can, and the house's clock
        // stands still until it runs.
        if (button.id == kControlTraceGo && state == kTraceTreeError)
            on = 1;
        if (on >= 0)
            EnableIfChanged(button.id, on != 0);
    }
}

void CTraceDialog::RefreshActive() {
    SetTextIfChanged(kControlTraceActive, mState != nullptr && mState->IsAttached() ? "Active" : "Waiting");
}

void CTraceDialog::RefreshTitle() {
    cXObject* object = TracedObject(mObjectId);
    std::string name;
    if (object != nullptr) {
        uint8_t text[256] = {0};
        object->GetName(text);
        name = PascalText(text);
    }
    SetTitleIfChanged(
        TitleFor(name, mObjectId, object != nullptr, mState != nullptr ? mState->GetState() : kTraceBadObject));
}

// DoCommand calls this whenever the object has run, so each value is compared with the text last
// shown and the list is repainted only if one differs.
void CTraceDialog::RefreshValues() {
    bool changed = false;
    for (ValueRow& row : mValues) {
        std::string text = row.value.ToText();
        if (text == row.shown)
            continue;
        row.shown = std::move(text);
        ++mTextWrites;
        changed = true;
    }
    if (changed && GetVariableList() != nullptr)
        GetVariableList()->Invalidate();
}

// Writes only a text that differs, which saves a repaint at each refresh. A control that is
// missing is passed over, and mTextWrites counts the real writes.
void CTraceDialog::SetTextIfChanged(uint32_t id, const std::string& text) {
    if (GetDlgItem(id) == nullptr || GetDlgItemText(id) == text)
        return;
    SetDlgItemText(id, text);
    ++mTextWrites;
}

void CTraceDialog::SetTitleIfChanged(const std::string& text) {
    if (GetWindow() == nullptr || GetWindowText() == text)
        return;
    SetWindowText(text);
    ++mTextWrites;
}

// Leaves mTextWrites alone, since no text changes here.
void CTraceDialog::EnableIfChanged(uint32_t id, bool on) {
    cIJXWin* control = GetDlgItem(id);
    if (control == nullptr || control->TestFlag(kJXWinEnabled) == on)
        return;
    control->SetFlag(kJXWinEnabled, on);
    control->Invalidate();
}

// `row` is an index into mValues, taken from the list item's data. Cancelling leaves the value as
// it was.
void CTraceDialog::EditVariable(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(mValues.size()))
        return;
    CGetString ask;
    ask.SetPrompt("Type in a new value for \"" + mValues[static_cast<size_t>(row)].label + "\"");
    ask.SetText(mValues[static_cast<size_t>(row)].value.ToText());
    if (ask.DoModal() != IDOK)
        return;
    // The value holds the object by id: an object gone meanwhile takes nothing.
    mValues[static_cast<size_t>(row)].value.SetFromText(ask.GetText().c_str());
    // Reads the value back from the object, so the list shows what it holds now and not what was
    // typed.
    RefreshValues();
}

void CTraceDialog::EditFrameTree(int32_t row) {
    const TreeStackFrame* frame = FrameAt(row);
    if (frame == nullptr || frame->source == nullptr)
        return;
    // Copied out of the frame first, so that nothing depends on the live stack once the editor
    // opens.
    const int16_t treeId = frame->treeId;
    Behavior* source = frame->source;
    IEditorGameHost* game = GetEditorGameHost();
    auto* editor = dynamic_cast<EditTreeDialog*>(
        OpenTreeEditor(game != nullptr ? game->GetObjectFile() : nullptr, source, treeId, 1));
    if (editor == nullptr)
        return;
    editor->Raise();
    // Uses the recorded node and not the frame's present one, so a frame that has left its nodes
    // still selects the last one it ran.
    if (row < static_cast<int32_t>(mFrameNodes.size()) && mFrameNodes[static_cast<size_t>(row)] >= 0)
        editor->SelectNode(static_cast<int16_t>(mFrameNodes[static_cast<size_t>(row)]));
}

void CTraceDialog::EditFrameLocals(int32_t row) {
    const TreeStackFrame* asked = FrameAt(row);
    if (asked == nullptr)
        return;
    CGetString ask;
    ask.SetPrompt("Type in new stack variables, separated by commas");
    ask.SetText(LocalsText(*asked));
    if (ask.DoModal() != IDOK)
        return;
    // Looked up again: the object (and its stack) may have changed while the question was open.
    TreeStackFrame* frame = FrameAt(row);
    if (frame == nullptr)
        return;
    // Starting from the present values keeps whatever was not typed: with locals 1,2,3,4 the
    // answer "9,8" gives 9,8,3,4. The loop stops at the count sscanf read, so an empty or
    // unreadable answer changes nothing.
    int values[4] = {frame->locals[0], frame->locals[1], frame->locals[2], frame->locals[3]};
    const int read = std::sscanf(ask.GetText().c_str(), "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]);
    for (int i = 0; i < read && i < 4; ++i)
        frame->locals[i] = static_cast<int16_t>(values[i]);
    RefreshStack();
}

bool CTraceDialog::OnCommand(uint32_t id) {
    for (const TraceButton& button : kButtons) {
        if (button.id == id) {
            if (mState == nullptr)
                return true;
            // An object stopped by an error has to be started again before its trace can run. If
            // it fails at once, the method returns without setting the running state, which would
            // otherwise replace the new error.
            if (id == kControlTraceGo && mState->GetState() == kTraceTreeError) {
                cXObject* object = TracedObject(mObjectId);
                if (object == nullptr)
                    return true;
                object->StartAgain();
                // Failed again at once: the new error has been traced and shown.
                if (object->GetErrorCode() != kTreeErrorNone)
                    return true;
            }
            mState->SetState(button.state);
            return true;
        }
    }
    // The menu's commands act on the selected row. With none selected the row is -1, which FrameAt
    // turns down.
    cJXReportListWindow* stack = GetStackList();
    const int32_t row = stack != nullptr ? stack->GetFirstSelected() : -1;
    if (id == kCmdTraceEditTree) {
        EditFrameTree(row);
        return true;
    }
    if (id == kCmdTraceEditStackVariables) {
        EditFrameLocals(row);
        return true;
    }
    return CDialog::OnCommand(id);
}

void CTraceDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlTraceVariables && (code == kJXNotifyDoubleClick || code == kJXNotifyRowEnter)) {
        cJXReportListWindow* list = GetVariableList();
        const int32_t row = LiveObjectWindow::TakeEditedRow(list);
        // The row is a place in the list, while EditVariable wants an index into mValues; the
        // item's data gives the one for the other.
        if (row >= 0)
            EditVariable(static_cast<int32_t>(list->GetItemData(row)));
        return;
    }
    if (id != kControlTraceStack)
        return;
    cJXReportListWindow* list = GetStackList();
    if (code == kJXNotifyDoubleClick || code == kJXNotifyRowEnter) {
        EditFrameTree(LiveObjectWindow::TakeEditedRow(list));
        return;
    }
    // The menu opens only over a selection, because both of its commands need a frame.
    if (code != kJXNotifyRightClick || list == nullptr || list->GetFirstSelected() < 0)
        return;
    HMENU bar = LoadEditorMenu(kMenuTracerStack);
    if (bar == nullptr)
        return;
    // At the cursor, on the editor's desktop.
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    HWND desktop = host::EditorDesktopWindow();
    const UINT command = TrackPopupMenu(GetSubMenu(bar, 0), TPM_LEFTBUTTON, cursor.x, cursor.y, 0, desktop, nullptr);
    // This destroys the submenu along with the bar, so it has to wait until the menu has closed.
    DestroyMenu(bar);
    if (command != 0)
        OnCommand(command);
}

JXRect CTraceDialog::ControlRectInClient(uint32_t id) const {
    return ClientRectOf(GetDlgItem(id));
}

// Tells which gap was pressed: 1 is the upright one between stack and variables, 2 the level one
// between stack and tree. The press point and the size at that moment are kept for SplitterMove.
// Elsewhere it returns false and no drag begins.
bool CTraceDialog::SplitterDown(int32_t x, int32_t y) {
    const JXRect stack = ControlRectInClient(kControlTraceStack);
    const JXRect values = ControlRectInClient(kControlTraceVariables);
    const JXRect frame = ControlRectInClient(kControlTraceTreeFrame);
    if (x >= stack.right && x < values.left && y >= values.top && y < values.bottom) {
        mSplitMode = 1;
        mSizeAtPress = mAttributeWidth;
    } else if (y >= stack.bottom && y < frame.top && x >= stack.left && x < stack.right) {
        mSplitMode = 2;
        mSizeAtPress = mStackHeight;
    } else {
        return false;
    }
    mPressX = x;
    mPressY = y;
    return true;
}

// Sizes are worked out from the press and not from the previous move, so rounding up to the
// minimum does not build up during a drag. The variables sit on the right and grow leftwards:
// pressed at 400 with width 150, moving to 380 gives 400 + 150 - 380 = 170. The stack grows
// downwards.
void CTraceDialog::SplitterMove(int32_t x, int32_t y) {
    if (mSplitMode == 1)
        mAttributeWidth = std::max(kMinimumSplit, mPressX + mSizeAtPress - x);
    else if (mSplitMode == 2)
        mStackHeight = std::max(kMinimumSplit, y + mSizeAtPress - mPressY);
    else
        return;
    Layout();
}

void CTraceDialog::SplitterUp() {
    mSplitMode = 0;
}

// Places every control from the window's size and the two splitter sizes. The std::max calls keep
// rectangles at least one pixel wide or high when the window is too small for its contents.
void CTraceDialog::Layout() {
    cJXPlainDialog* window = GetWindow();
    if (window == nullptr)
        return;
    const int32_t width = window->GetWidth() - 2 * cJXPlainDialog::kBorder;
    const int32_t height = window->GetHeight() - cJXPlainDialog::ClientTop() - cJXPlainDialog::kBorder;
    int32_t y = kGap;
    // Each button starts 26 below the one before: 6, 32, 58 and so on, down to 162 for the
    // seventh.
    for (const TraceButton& button : kButtons) {
        PlaceInClient(GetDlgItem(button.id), JXRect{kGap, y, kGap + kButtonWidth, y + kButtonHeight});
        y += kButtonHeight + kGap;
    }
    const int32_t left = kGap + kButtonWidth + kGap;
    PlaceInClient(GetDlgItem(kControlTraceStatus),
                  JXRect{left, kGap, std::max(left + 1, width - kGap), kGap + kLineHeight});
    PlaceInClient(GetDlgItem(kControlTraceActive),
                  JXRect{kGap, height - kGap - kLineHeight, kGap + kButtonWidth, height - kGap});
    const int32_t top = kGap + kLineHeight + kGap;
    const int32_t bottom = std::max(top + 1, height - kGap);
    // Measured from the right edge, so a wider window gives its extra room to the stack and the
    // tree. With width 600 and mAttributeWidth 200 the variables run from 394 to 594 and the stack
    // from 84 to 388, which leaves the gap of 6 that SplitterDown looks for.
    const JXRect values{std::max(left + 1, width - kGap - mAttributeWidth), top, std::max(left + 2, width - kGap),
                        bottom};
    const JXRect stack{left, top, std::max(left + 1, values.left - kGap), top + mStackHeight};
    const JXRect frame{left, stack.bottom + kGap, stack.right, std::max(stack.bottom + kGap + 1, bottom)};
    PlaceInClient(GetDlgItem(kControlTraceVariables), values);
    PlaceInClient(GetDlgItem(kControlTraceStack), stack);
    PlaceInClient(GetDlgItem(kControlTraceTreeFrame), frame);
    // Behind everything; the resize grip in the corner stays the window's.
    PlaceInClient(GetDlgItem(kControlTraceBackdrop), JXRect{0, 0, width, height - cJXPlainDialog::kGripSize});
    if (mTreeWindow != nullptr) {
        PlaceInClient(mTreeWindow, JXRect{frame.left + kTreeInset, frame.top + kTreeInset,
                                          std::max(frame.left + kTreeInset + 1, frame.right - kTreeInset),
                                          std::max(frame.top + kTreeInset + 1, frame.bottom - kTreeInset)});
        mTreeWindow->Invalidate();
    }
    window->InvalidateWithAncestors();
}

// Has to run while the window and its lists still exist, since the widths and the rectangle are
// read from them. Only OnClose calls it, so a window taken down by the destructor leaves the
// stored layout alone.
void CTraceDialog::Remember() {
    Remembered& memory = Memory();
    if (cJXReportListWindow* stack = GetStackList()) {
        for (size_t i = 0; i < memory.stackWidths.size(); ++i)
            memory.stackWidths[i] = stack->GetColumnWidth(static_cast<int32_t>(i));
    }
    if (cJXReportListWindow* values = GetVariableList()) {
        memory.valueWidths[0] = values->GetColumnWidth(0);
        memory.valueWidths[1] = values->GetColumnWidth(1);
    }
    memory.attributeWidth = mAttributeWidth;
    memory.stackHeight = mStackHeight;
    if (cJXPlainDialog* window = GetWindow()) {
        JXRect rect{};
        window->GetRect(&rect);
        memory.rect = {rect.left, rect.top, rect.right, rect.bottom};
    }
}

void CTraceDialog::OnClose() {
    if (GetWindow() == nullptr)
        return;
    Remember();
    // Leads to PostNcDestroy, after which this object may be gone. No member may be used from here
    // on, and DoCommand, which calls OnClose, only returns a constant afterwards.
    DestroyWindow();
}

void CTraceDialog::PostNcDestroy() {
    mTreeWindow = nullptr;
    if (mClosing)
        return;
    // Set ahead of the broadcast, so that a command or refresh arriving during it finds the dialog
    // closing and does nothing.
    mClosing = true;
    // The tracer forgets the trace and destroys this object: nothing of it may be touched after.
    Commander::Broadcast(kCmdTraceWindowClosing, mObjectId);
}

// Returns 1 for a command it has dealt with. A run of the traced object refreshes the values only;
// the stack and the tree wait for RefreshAll.
int16_t CTraceDialog::DoCommand(int16_t code, int32_t argument) {
    if (mClosing)
        return 0;
    if (code == kCmdTraceObjectRan && argument == mObjectId) {
        RefreshValues();
        return 1;
    }
    if (code == kCmdCloseEditorWindows) {
        OnClose();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}

void CTraceDialog::DiagramChanged(TreeDiagram*) {
    RedrawNow();
}

void CTraceDialog::RedrawNow() {
    if (mTreeWindow != nullptr)
        mTreeWindow->InvalidateWithAncestors();
}

// The trace view never scrolls by itself during a drag; the distances are zeroed so the caller
// does not read unset values.
bool CTraceDialog::AutoScroll(int32_t, int32_t, int32_t* dh, int32_t* dv) {
    *dh = 0;
    *dv = 0;
    return false;
}

bool CTraceDialog::EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                                      bool editable) {
    return EditNodeOperands(behavior, opcode, operands, wasDefault, editable);
}

void CTraceDialog::BreakpointToggled() {
    if (mState == nullptr || mDiagram.GetTreeId() < 0)
        return;
    TraceDiagramMarks marks;
    marks.treeId = mDiagram.GetTreeId();
    marks.source = mDiagram.GetBehavior();
    // An index without a box still adds a 0, which keeps each mark's position equal to its node
    // number. If node 2 has no box, node 3's mark must still land at index 3.
    for (int16_t n = 0, count = mDiagram.CountBoxes(); n < count; ++n) {
        const TreeDiagramBox* box = mDiagram.GetNodeBox(n);
        marks.marks.push_back(box != nullptr ? box->mark : 0);
    }
    mState->SyncBreakpoints(marks, true);
    RedrawNow();
}

// Saves the tree as soon as its parameters change, since this window has no save step of its own.
void CTraceDialog::NodeParametersEdited() {
    mDiagram.SaveTree();
}

CTraceDialog* CreateTraceDialog(TraceState* state) {
    // The trace windows live on the editor's desktop: the editor runs first.
    StartEditorInGame();
    // The dialog is returned whether or not its window came up; RefreshAll, Layout and OnClose do
    // nothing while there is none.
    auto* dialog = new CTraceDialog(state);
    // Without a desktop the trace goes on without a window to show it.
    dialog->Create();
    return dialog;
}

// Made at the first call and shared from then on, so the reference stays good until the program
// ends.
TraceWindows& GetTraceDialogs() {
    static TraceDialogs dialogs;
    return dialogs;
}
