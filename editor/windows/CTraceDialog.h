// The "Tree Tracer" window of the behaviour editor, for one traced object: the tree of the object's top
// stack frame as a diagram with the current node and the breakpoints marked, the object's stack, its
// variables (editable), the debugger state and the buttons that drive the debugger. The tracer owns the
// window: it creates it, refreshes it whenever the trace changes and destroys it; the window only shows
// the trace state and hands the buttons' requests to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeViewer.h"
#include "editor/live/DialogBitmap.h"
#include "editor/live/LiveObjectWindow.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "sim/tree/TraceWindow.h"

class TraceTreeWindow;
class cJXReportListWindow;
struct TreeStackFrame;

class CTraceDialog : public CDialog, public FriendlyWindow, public cTreeViewer, public TraceWindow {
public:
    explicit CTraceDialog(TraceState* state);
    // Destroying the window object closes its window (the tracer dropped the trace).
    ~CTraceDialog() override;

    CTraceDialog(const CTraceDialog&) = delete;
    CTraceDialog& operator=(const CTraceDialog&) = delete;

    // TraceWindow: restores the window and brings it to the top; refreshes, in order, the stack, the tree,
    // the status line, the buttons, the "Active" text, the title and the values.
    void Raise() override;
    void RefreshAll() override;

    void RefreshStack();
    void RefreshTree();
    void RefreshStatus();
    void RefreshButtons();
    void RefreshActive();
    void RefreshTitle();
    // Rewrites the value texts that changed.
    void RefreshValues();

    // Double click or Enter on a variable row: asks for its new value and stores it in the object.
    void EditVariable(int32_t row);
    // Menu 208 on stack row `row`: Edit Tree... opens the tree editor on the frame's tree (and node);
    // Edit Stack Variables... asks for the frame's four locals.
    void EditFrameTree(int32_t row);
    void EditFrameLocals(int32_t row);

    // The splitters, in client coordinates: a press between the stack list and the attribute list (or
    // between the stack list and the tree frame) starts resizing; false when the press is elsewhere.
    bool SplitterDown(int32_t x, int32_t y);
    void SplitterMove(int32_t x, int32_t y);
    void SplitterUp();
    int32_t GetAttributeWidth() const { return mAttributeWidth; }
    int32_t GetStackHeight() const { return mStackHeight; }
    // Places the controls for the client size and the splitter sizes.
    void Layout();
    // Control `id`'s rectangle in client coordinates.
    JXRect ControlRectInClient(uint32_t id) const;

    // The debugger state names of the status line ("Stopped", "???", ...); "Error" for a tree error.
    static const char* StateName(int32_t state);
    // Whether "Stop" (stop true) or the other six buttons are enabled in `state`; -1: left as they are.
    static int32_t StopEnabled(int32_t state);
    static int32_t StepEnabled(int32_t state);
    // The title for an object (null: gone) in `state`.
    static std::string TitleFor(const std::string& name, int16_t id, bool exists, int32_t state);

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;
    cIJXWin* CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) override;
    void OnSize() override { Layout(); }
    void OnClose() override;
    // Enter and Escape neither close the window nor press a button.
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    int16_t DoCommand(int16_t code, int32_t argument) override;

    // cTreeViewer.
    void WillChange(TreeDiagram*) override {}
    void TakeOldViewRect(int16_t, int16_t, int16_t, int16_t) override {}
    void EmptyHook() override {}
    void OpenCalledTree(Behavior*, int16_t) override {}
    void DiagramChanged(TreeDiagram* diagram) override;
    void EndDrawing() override {}
    void BeginDrawing() override {}
    void RedrawNow() override;
    bool AutoScroll(int32_t, int32_t, int32_t* dh, int32_t* dv) override;
    bool EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                            bool editable) override;
    void BreakpointToggled() override;
    void NodeParametersEdited() override;
    bool IsAllowed(int16_t action) override { return Allows(action, mDiagram.CanEdit()); }
    static bool Allows(int16_t action, bool editable);

    TraceState* GetTraceState() const { return mState; }
    TreeDiagram& GetDiagram() { return mDiagram; }
    TraceTreeWindow* GetTreeWindow() const { return mTreeWindow; }
    cJXReportListWindow* GetStackList() const;
    cJXReportListWindow* GetVariableList() const;
    const std::vector<ValueRow>& GetVariables() const { return mValues; }
    const std::vector<int32_t>& GetFrameNodes() const { return mFrameNodes; }
    // The stack list's cell texts, as last refreshed.
    const std::vector<std::array<std::string, 6>>& GetStackRows() const { return mStackRows; }
    // How many control texts were set since the window opened.
    int32_t GetTextWrites() const { return mTextWrites; }
    DialogBitmap& GetBreakpointPicture() { return mBreakpointPicture; }
    DialogBitmap& GetCurrentPicture() { return mCurrentPicture; }

    // What every tracer window remembers for the run, saved whenever one closes.
    struct Remembered {
        std::array<int32_t, 4> rect{-1, -1, -1, -1};
        std::array<int32_t, 6> stackWidths{96, 49, 65, 52, 46, 89};
        std::array<int32_t, 2> valueWidths{91, 47};
        int32_t attributeWidth = 157;
        int32_t stackHeight = 100;
    };
    static Remembered& Memory();
    // Windows currently open.
    static int32_t GetOpenCount();

    // The least a splitter leaves of a list.
    static constexpr int32_t kMinimumSplit = 32;

private:
    void BuildVariables();
    void SetTextIfChanged(uint32_t id, const std::string& text);
    void SetTitleIfChanged(const std::string& text);
    void EnableIfChanged(uint32_t id, bool on);
    void ShowFocusBox(TreeDiagramBox* box);
    TreeDiagramBox* CurrentBox(const TreeStackFrame* top);
    // The object's frame `row` (0: the bottom), null when there is no such frame or no object.
    TreeStackFrame* FrameAt(int32_t row) const;
    void Remember();

    TraceState* mState;
    int16_t mObjectId;
    DialogBitmap mBreakpointPicture;
    DialogBitmap mCurrentPicture;
    TreeDiagram mDiagram;
    TraceTreeWindow* mTreeWindow = nullptr;
    std::vector<int32_t> mFrameNodes;
    int32_t mAttributeWidth;
    int32_t mStackHeight;
    // The splitter being dragged (0 none, 1 the attribute list's width, 2 the stack list's height), the
    // press and the size then.
    int32_t mSplitMode = 0;
    int32_t mPressX = 0;
    int32_t mPressY = 0;
    int32_t mSizeAtPress = 0;
    std::vector<ValueRow> mValues;
    std::vector<std::array<std::string, 6>> mStackRows;
    int32_t mTextWrites = 0;
    bool mClosing = false;
};

// Makes sure the editor runs and opens the trace window of a traced object (modeless, no parent).
CTraceDialog* CreateTraceDialog(TraceState* state);
// The trace windows the game installs for the tracer: these dialogs.
TraceWindows& GetTraceDialogs();
