// The behaviour-tree machine: runs 'BHAV' trees node by node on a stack of call frames. Every simulated
// object is one. The machine decides which node runs next, keeps the call stack and turns failures into
// 16-bit error codes; primitives (opcodes below 256) are run by the object's primitive executor through
// ExecutePrimitive.
#pragma once

#include "resfile/base/PString.h"
#include "sim/tree/Behavior.h"

#include <cstdint>
#include <string>
#include <vector>

// What a primitive asks the machine to do next. Values other than these yield as well.
enum PrimResult : int32_t {
    kPrimFalse = 0,         // take the false target
    kPrimTrue = 1,          // take the true target
    kPrimYield = 2,         // stay on the node; the slice ends
    kPrimNoTransition = 3,  // stay on the node and keep stepping (the primitive pushed a call)
    kPrimBreak = 4,         // yield, used by "Break"
};

// The machine's own error codes. Primitives raise codes 1-42.
enum TreeErrorCode : int16_t {
    kTreeErrorNone = 0,
    kTreeErrorStackOverflow = 1000,
    kTreeErrorStackUnderflow = 1001,
    kTreeErrorUndefinedTransition = 1100,
    kTreeErrorTooManyIterations = 1101,
    kTreeErrorMissingNode = 1102,
    kTreeErrorCheckTreeBlocked = 1103,
};

// Every failure inside the machine and the primitives: one 16-bit code, and where the machine knows more
// than the code says (a called tree missing from its file, a tree without nodes), why in words.
struct TreeError {
    int16_t code;
    std::string why = std::string();
    // The error comes of a tree refused as damaged when it loaded, which that load has said already.
    bool saidAtLoad = false;
};

// The text of one of the machine's own codes (1000-1103), or null for any other code.
const char* GetTreeErrorText(int16_t code);

constexpr int16_t kSentinelTreeId = -1;
constexpr int16_t kTreeLocalCount = 4;

// One call level.
struct TreeStackFrame {
    int16_t treeId;          // -1 in the sentinel frame of Run
    int16_t node;            // may hold a negative target between steps
    int16_t stackObjectId;   // the object the frame works on, copied from the caller
    int16_t localCount;      // always 4
    int32_t primitiveState;  // the current node's primitive's own state; 0 when the frame moves on
    Behavior* source;        // holds the tree (not owned)
    int16_t locals[kTreeLocalCount];

    // The tree's name through the source, or "No behavior".
    void GetTreeName(PStr out) const;
};

class TreeSim {
public:
    // Bounds of one slice and of one Run: past them the machine raises 1101, so a looping tree stops
    // its object instead of the game. The stack is capped too (1000 past it).
    static constexpr int32_t kDefaultSliceStepLimit = 100000;
    static constexpr int32_t kDefaultRunStepLimit = 100000;
    static constexpr int32_t kMaxStackDepth = 256;

    TreeSim();
    virtual ~TreeSim();

    TreeSim(const TreeSim&) = delete;
    TreeSim& operator=(const TreeSim&) = delete;

    // Runs the node's primitive (the object's primitive executor) and returns a PrimResult. May throw
    // TreeError. The executor increments the primitive count.
    virtual int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) = 0;
    // After a frame was popped.
    virtual void OnFramePop();
    // The machine stopped on `code` (an object broadcasts its trace command here).
    virtual void ReportError(int16_t code) = 0;
    // One slice: step until a primitive yields (or once with stepOnce); true when the slice ended on a
    // yield or an error. `now` is the simulator's tick count, unused here.
    virtual bool RunSlice(int32_t now, bool stepOnce);

    // Reserves `capacity` frames and remembers the locals given to calls that pass none.
    void InitStack(int32_t capacity, int16_t* defaultLocals);
    // Pushes a call of treeId. A null source takes the top frame's, null locals the default locals.
    bool PushCall(Behavior* source, const int16_t* locals, int16_t treeId);
    // Executes the top frame's current node; true means stop this slice.
    bool Step(TreeStackFrame* frame);
    // Runs a tree to completion on top of the current stack; true when it returned true.
    bool Run(Behavior* source, int16_t stackObjectId, int16_t treeId, const int16_t* locals);
    bool RunWithoutLocals(Behavior* source, int16_t stackObjectId, int16_t treeId);
    // Drops every frame, pushes treeId with zero parameters and clears the error code.
    bool ResetToTree(Behavior* source, int16_t treeId);

    int32_t GetStackSize() const { return static_cast<int32_t>(stack_.size()); }
    TreeStackFrame* GetFrame(int32_t index);
    TreeStackFrame* GetTopFrame();
    void GetTopFrameNode(int16_t* treeId, int16_t* node);
    // The top frame's node's opcode, or -1.
    int16_t GetCurrentOpcode();
    int16_t GetErrorCode() const { return errorCode_; }
    // Why the machine stopped, beyond its code's text; empty when the code says it all.
    const std::string& GetErrorWhy() const { return errorWhy_; }
    // The machine stopped on a tree whose damage was said when it loaded: the stop need not be said again.
    bool IsErrorSaidAtLoad() const { return errorSaidAtLoad_; }
    // The frame below the lowest sentinel frame; null when that is the bottom; the top when no sentinel.
    TreeStackFrame* GetFrameBelowRun();
    // The lowest frame of the top run of frames sharing the top frame's source.
    TreeStackFrame* FindSourceEntryFrame();

    int32_t GetPrimitiveCount() const { return primitiveCount_; }
    void CountPrimitive() { ++primitiveCount_; }
    int32_t GetLastTarget() const { return lastTarget_; }
    uint8_t GetLastBranch() const { return lastBranch_; }
    int16_t* GetDefaultLocals() const { return defaultLocals_; }

    void SetStepLimits(int32_t sliceSteps, int32_t runSteps);

protected:
    void PopFrame();
    // The machine no longer holds a behaviour error: its stack has been begun anew.
    void ClearError();

    std::vector<TreeStackFrame> stack_;
    int32_t primitiveCount_;
    int32_t lastTarget_;
    uint8_t lastBranch_;
    int16_t* defaultLocals_;
    int16_t errorCode_;
    std::string errorWhy_;
    bool errorSaidAtLoad_ = false;

private:
    void Fail(const TreeError& error);
    // What kept PushCall from pushing, for the caller's report.
    TreeError CannotPush(Behavior* source, int16_t treeId, int32_t entry, int16_t nodeCount);

    int32_t sliceStepLimit_;
    int32_t runStepLimit_;
    // Why the last PushCall answered false, and why the main tree of the last ResetToTree did not start.
    TreeError pushFault_;
    std::string startFault_;
    bool startFaultSaidAtLoad_ = false;
};
