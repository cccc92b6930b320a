/*
 * Decides for one traced object whether it runs, stops or goes on in single steps. SetState
 * records what is wanted, and a step also stores an entry describing the frame it began in.
 * ShouldStop compares the current top frame with the stored entries, changes the state when a
 * breakpoint is hit or a step is done, and turns the state into a verdict. AfterRun then refreshes
 * the window or ends a debugger request. Breakpoints and step entries share one list, told apart
 * by their kind.
 */
#include "sim/tree/TraceState.h"

#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/TraceWindow.h"
#include "sim/tree/Tracer.h"

#include <algorithm>

// SetState reads the old state, so state_ needs a value before the call. Starting from
// kTraceBadObject leaves resumed_ at 0.
TraceState::TraceState(int16_t objectId)
    : objectId_(objectId), window_(nullptr), attached_(0), resumed_(0), state_(kTraceBadObject) {
    SetState(kTraceRunning);
}

TraceState::~TraceState() = default;

const char* TraceState::GetStateText(int32_t state) {
    switch (state) {
        case kTraceBadObject:
            return "Bad Object";
        case kTraceStopped:
            return "Stopped";
        case kTraceAtBreakpoint:
            return "Breakpoint";
        case kTraceRunning:
            return "Running";
        case kTraceSteppingOver:
            return "Stepping Over";
        case kTraceSteppingInto:
            return "Stepping Into";
        case kTraceSteppingOut:
            return "Stepping Out";
        case kTraceWatching:
            return "Watching";
        case kTraceInDebugger:
            return "Debugger";
        case kTraceTreeError:
            return "Error";
        default:
            return "???";
    }
}

// Leaving a breakpoint to run, watch, step or enter the debugger sets resumed_, so that the next
// ShouldStop does not stop at once on the same node. The states that halt the object drop the step
// entries, since the step is over by then.
void TraceState::SetState(int32_t state) {
    switch (state) {
        case kTraceRunning:
        case kTraceWatching:
            if (state_ == kTraceAtBreakpoint) {
                resumed_ = 1;
            }
            break;
        case kTraceSteppingOver:
        case kTraceSteppingInto:
        case kTraceSteppingOut: {
            if (state_ == kTraceAtBreakpoint) {
                resumed_ = 1;
            }
            // Translates by position from the stepping states, ordered over, into, out, to the
            // entry kinds, which are numbered over, out, into. Plain arithmetic between the two
            // enums would swap into and out.
            static constexpr int32_t kKinds[] = {kTraceStepOverEntry, kTraceStepIntoEntry, kTraceStepOutEntry};
            TreeStackFrame* top = nullptr;
            int32_t size = 0;
            if (GetObjectStack(&top, &size)) {
                entries_.push_back(DescribeTopFrame(kKinds[state - kTraceSteppingOver]));
            }
            break;
        }
        // Returns before the assignment below, so this value is never stored as the state.
        case kTraceNoChange:
            return;
        case kTraceInDebugger:
            if (state_ == kTraceAtBreakpoint) {
                resumed_ = 1;
            }
            RemoveStepEntries();
            break;
        case kTraceStopped:
        case kTraceAtBreakpoint:
        case kTraceTreeError:
            RemoveStepEntries();
            break;
        default:
            break;
    }
    state_ = state;
    RefreshWindow();
}

void TraceState::RemoveStepEntries() {
    std::erase_if(entries_, [](const TraceBreakpoint& entry) { return entry.kind != kTraceBreakpointEntry; });
}

// The window is not owned. Pass null before it is destroyed, because later state changes call
// through this pointer.
void TraceState::SetWindow(TraceWindow* window) {
    window_ = window;
    RefreshWindow();
}

void TraceState::RefreshWindow() {
    if (window_ != nullptr) {
        window_->RefreshAll();
    }
}

void TraceState::SetAttached(bool on) {
    const uint8_t value = on ? 1 : 0;
    if (attached_ != value) {
        attached_ = value;
        RefreshWindow();
    }
}

void TraceState::SetBreakpoint(bool add, Behavior* source, int16_t tree, int16_t node) {
    TraceBreakpoint breakpoint;
    breakpoint.kind = kTraceBreakpointEntry;
    breakpoint.treeId = tree;
    breakpoint.depth = -1;
    breakpoint.node = node;
    breakpoint.source = source;
    if (add) {
        entries_.push_back(breakpoint);
    } else {
        // Matches ignores the kind and the breakpoint has depth -1, so this removes duplicates of
        // the breakpoint and also step entries on that node.
        std::erase_if(entries_, [&](const TraceBreakpoint& entry) { return entry.Matches(breakpoint); });
    }
}

// Towards the diagram, marks are only set, never cleared, so the caller must start with cleared
// marks; entries for nodes outside the diagram are skipped. Towards the list, only nodes of the
// diagram are touched, and breakpoints of other trees stay.
void TraceState::SyncBreakpoints(TraceDiagramMarks& diagram, bool toList) {
    const auto nodeCount = static_cast<int32_t>(diagram.marks.size());
    if (!toList) {
        for (const TraceBreakpoint& entry : entries_) {
            if (entry.kind == kTraceBreakpointEntry && entry.treeId == diagram.treeId &&
                entry.source == diagram.source && entry.node >= 0 && entry.node < nodeCount) {
                diagram.marks[static_cast<size_t>(entry.node)] = 1;
            }
        }
        return;
    }
    for (int32_t n = 0; n < nodeCount; ++n) {
        TraceBreakpoint breakpoint;
        breakpoint.treeId = diagram.treeId;
        breakpoint.node = static_cast<int16_t>(n);
        breakpoint.source = diagram.source;
        const auto isIt = [&](const TraceBreakpoint& entry) {
            // Checking the kind keeps a step in progress on the same node: it neither counts as a
            // breakpoint nor gets erased with one.
            return entry.kind == kTraceBreakpointEntry && entry.Matches(breakpoint);
        };
        if (diagram.marks[static_cast<size_t>(n)] != 0) {
            if (std::none_of(entries_.begin(), entries_.end(), isIt)) {
                entries_.push_back(breakpoint);
            }
        } else {
            std::erase_if(entries_, isIt);
        }
    }
}

// Also false when the object exists but has no frame; size then still holds what the object
// reports.
bool TraceState::GetObjectStack(TreeStackFrame** top, int32_t* size) const {
    *top = nullptr;
    *size = 0;
    ObjectModule* module = gTracer.GetObjectModule();
    cXObject* object = module != nullptr ? module->GetObject(objectId_) : nullptr;
    if (object == nullptr) {
        return false;
    }
    *top = object->GetTopFrame();
    *size = object->GetStackSize();
    return *top != nullptr;
}

TraceBreakpoint TraceState::DescribeTopFrame(int32_t kind) const {
    TraceBreakpoint frame;
    frame.kind = kind;
    frame.treeId = -1;
    frame.node = -1;
    TreeStackFrame* top = nullptr;
    int32_t size = 0;
    // The result can be ignored because both outputs are set on every path. Without a top frame,
    // tree and node stay -1 and source stays null.
    GetObjectStack(&top, &size);
    frame.depth = size;
    if (top != nullptr) {
        frame.treeId = top->treeId;
        frame.node = top->node;
        frame.source = top->source;
    }
    return frame;
}

int32_t TraceState::ShouldStop() {
    if (objectId_ == 0) {
        return kTraceRun;
    }
    if (attached_ == 0) {
        SetAttached(true);
    }
    // The findings are only noted in the loop and acted on after it, because SetState can erase
    // from the list being walked.
    bool atBreakpoint = false;
    bool stepDone = false;
    if (!entries_.empty()) {
        const TraceBreakpoint frame = DescribeTopFrame(kTraceBreakpointEntry);
        for (const TraceBreakpoint& entry : entries_) {
            const bool matches = entry.Matches(frame);
            if (entry.kind == kTraceBreakpointEntry) {
                // A breakpoint ends the search and takes precedence over a finished step. While
                // resumed_ is set, breakpoints are passed over for this one decision.
                if (matches && resumed_ == 0) {
                    atBreakpoint = true;
                    break;
                }
            } else if (!matches) {
                // A step can end only once the frame differs from its start. For a step begun at
                // depth 3 on node 5, stepping over passes depth 4 and ends at depth 3 on node 6,
                // stepping out waits for depth 2, and stepping into ends at any other frame.
                if ((entry.kind == kTraceStepOverEntry && frame.depth <= entry.depth) ||
                    (entry.kind == kTraceStepOutEntry && frame.depth < entry.depth) ||
                    entry.kind == kTraceStepIntoEntry) {
                    stepDone = true;
                }
            }
        }
    }
    if (atBreakpoint) {
        if (state_ != kTraceAtBreakpoint) {
            SetState(kTraceAtBreakpoint);
        }
    } else if (stepDone && state_ != kTraceStopped) {
        SetState(kTraceStopped);
    }
    int32_t verdict;
    switch (state_) {
        case kTraceStopped:
        case kTraceAtBreakpoint:
            verdict = kTraceStop;
            break;
        case kTraceInDebugger:
            verdict = kTraceDebugger;
            break;
        case kTraceSteppingOver:
        case kTraceSteppingInto:
        case kTraceSteppingOut:
        case kTraceWatching:
            verdict = kTraceSingleStep;
            break;
        default:
            // While entries remain, a running object is still single-stepped, since a breakpoint
            // is noticed only when this method is asked.
            verdict = entries_.empty() ? kTraceRun : kTraceSingleStep;
            break;
    }
    // Cleared as soon as the object may move, so the breakpoint just left works again when the
    // node is next reached.
    if (verdict != kTraceStop) {
        resumed_ = 0;
    }
    return verdict;
}

void TraceState::AfterRun() {
    switch (state_) {
        case kTraceStopped:
        case kTraceAtBreakpoint:
        case kTraceWatching:
            RefreshWindow();
            break;
        // A debugger request lasts for one run; afterwards the object is stopped, and SetState
        // refreshes the window.
        case kTraceInDebugger:
            SetState(kTraceStopped);
            break;
        default:
            break;
    }
}
