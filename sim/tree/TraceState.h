// The tracer's state for one traced object: its breakpoints and step entries, the debugger state the
// trace window shows, and the answer to the simulator's question whether the object may run.
#pragma once

#include "sim/tree/TraceBreakpoint.h"

#include <cstdint>
#include <vector>

class Behavior;
class TraceWindow;
struct TreeStackFrame;

enum TraceDebuggerState : int32_t {
    kTraceBadObject = 0,
    kTraceStopped = 1,
    kTraceAtBreakpoint = 2,
    kTraceRunning = 3,
    kTraceSteppingOver = 4,
    kTraceSteppingInto = 5,
    kTraceSteppingOut = 6,
    kTraceWatching = 7,
    kTraceNoChange = 8,
    kTraceInDebugger = 10,
    kTraceTreeError = 11,
};

// ShouldStop's answers.
enum TraceVerdict : int32_t {
    kTraceRun = 0,
    kTraceStop = 1,
    kTraceSingleStep = 2,
    kTraceDebugger = 3,
};

// The node marks of one behaviour-tree diagram, as the breakpoint exchange sees them: the tree, its
// source, and one mark per node (non-zero: a breakpoint is shown on the node).
struct TraceDiagramMarks {
    int16_t treeId = 0;
    Behavior* source = nullptr;
    std::vector<uint8_t> marks;
};

class TraceState {
public:
    explicit TraceState(int16_t objectId);
    ~TraceState();

    TraceState(const TraceState&) = delete;
    TraceState& operator=(const TraceState&) = delete;

    void SetState(int32_t state);
    int32_t GetState() const { return state_; }
    // The text the trace window shows for a state ("???" for states without one).
    static const char* GetStateText(int32_t state);

    void SetWindow(TraceWindow* window);
    TraceWindow* GetWindow() const { return window_; }
    void RefreshWindow();
    void SetAttached(bool on);
    bool IsAttached() const { return attached_ != 0; }
    bool IsResumed() const { return resumed_ != 0; }

    // Adds a breakpoint of any depth, or removes every entry matching it.
    void SetBreakpoint(bool add, Behavior* source, int16_t tree, int16_t node);
    // toList: the diagram's marks become the tree's breakpoints; else the breakpoints mark the diagram.
    void SyncBreakpoints(TraceDiagramMarks& diagram, bool toList);
    const std::vector<TraceBreakpoint>& GetEntries() const { return entries_; }

    // The traced object's top frame and stack size; false (null, 0) when the object is gone.
    bool GetObjectStack(TreeStackFrame** top, int32_t* size) const;
    int32_t ShouldStop();
    void AfterRun();
    int16_t GetObjectId() const { return objectId_; }

private:
    // The top frame as an entry of `kind` at the current stack size.
    TraceBreakpoint DescribeTopFrame(int32_t kind) const;
    void RemoveStepEntries();

    int16_t objectId_;
    std::vector<TraceBreakpoint> entries_;
    TraceWindow* window_;
    uint8_t attached_;
    uint8_t resumed_;
    int32_t state_;
};
