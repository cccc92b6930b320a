// The tracer: breakpoints, stepping over, into and out of called trees, the error state, and the
// commands that open and close traces; all through the simulator's traced pass.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/house/House.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/TraceWindow.h"
#include "sim/tree/Tracer.h"

namespace {

// Opcodes of the primitives. An opcode of 256 or more in the trees below, such as 257, names a
// tree to call and does not arrive here as a primitive.
enum : int16_t {
    kTrue = 1,       // true
    kYieldOnce = 2,  // yields once, then true
    kFail = 3,       // raises operand 0
};

// Runs real trees with three test primitives, logging "tree.node " for each primitive run.
class TracedObject : public cXObject {
public:
    using cXObject::cXObject;

    // Logs before acting, so a node that yields or throws is logged too. A yielding node is logged
    // again when it is retried: "256.0 256.0 " is one visit spread over two ticks. The yield
    // counter lives in the frame and starts again at 0 on each new visit, which is why node 0
    // yields every time the tree loops. Call nodes run no primitive and leave no entry, so "256.1"
    // is not seen in a log.
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override {
        CountPrimitive();
        log << frame->treeId << "." << frame->node << " ";
        switch (node->opcode) {
            case kYieldOnce:
                return frame->primitiveState++ == 0 ? kPrimYield : kPrimTrue;
            case kFail:
                throw TreeError{node->operands[0]};
            default:
                return kPrimTrue;
        }
    }
    // Empties the log as it returns it, so each check sees just what ran since the last call.
    std::string TakeLog() {
        std::string text = log.str();
        log.str("");
        return text;
    }

    std::ostringstream log;
};

// Installed while it lives: opens windows that keep the state they last showed, and counts those open.
class RecordingTraceWindows : public TraceWindows {
public:
    // Holds a reference to its opener's counter, so each window must be gone before the opener is.
    class Window : public TraceWindow {
    public:
        Window(int32_t& open, TraceState* state) : open_(open), state_(state) { ++open_; }
        ~Window() override { --open_; }

        void Raise() override {}
        // Keeps the state's text where a real window would draw it, so tests can read what the
        // user would see.
        void RefreshAll() override { shown = TraceState::GetStateText(state_->GetState()); }
        // As the user closes it: the tracer is told, and the window goes.
        void Close() { Commander::Broadcast(kCmdTraceWindowClosing, state_->GetObjectId()); }

        std::string shown;

    private:
        int32_t& open_;
        TraceState* state_;
    };

    RecordingTraceWindows() { SetTraceWindows(this); }
    ~RecordingTraceWindows() override { SetTraceWindows(nullptr); }

    // The caller owns the new window; its destructor is what lowers the count.
    TraceWindow* OpenTraceWindow(TraceState* state) override { return new Window(open, state); }

    int32_t open = 0;
};

// The cast holds because the fixture's opener is the one installed while these tests run, so each
// trace window has this class.
RecordingTraceWindows::Window* WindowOf(TraceWindow* window) {
    return static_cast<RecordingTraceWindows::Window*>(window);
}

// 256: 0 yield once, 1 call 257, 2 true, 3 true, back to 0. 257: two nodes, returns true. 258 fails.
const std::vector<TestTree> kTrees = {
    {256, 0, {{kYieldOnce, 1, 1, {}}, {257, 2, 2, {}}, {kTrue, 3, 3, {}}, {kTrue, 0, 0, {}}}},
    {257, 0, {{kTrue, 1, 1, {}}, {kTrue, -2, -2, {}}}},
    {258, 0, {{kFail, -2, -2, {9}}}},
};

// Sets up a plot whose objects run the trees above, with the tracer pointed at its module. Tests
// make objects, trace them by command and tick the simulator, then compare the run state, the top
// frame and the log.
class TracerTest : public SimulatorPlot {
protected:
    // Members are built in the order they are declared: the folder first, then the file inside it,
    // then the behavior reading that file. The trees go in before any object can be reset to one.
    TracerTest() : global(folder, "global.iff"), behavior(nullptr, &global.file, nullptr) {
        for (const TestTree& tree : kTrees) {
            global.Put(tree);
        }
        gTracer.SetObjectModule(&module);
    }
    // Closes the traces while their objects and the window counter still exist, since members are
    // destroyed after this body. The tracer is global, so it must also drop the module or the next
    // test would inherit a dead pointer.
    ~TracerTest() override {
        gTracer.DoCommand(kCmdCloseAllTraces, 0);
        gTracer.SetObjectModule(nullptr);
    }

    // Returns an object ready to tick: added to the module, active, and at the start of the given
    // tree. Tests do not delete it themselves. A later object is placed ahead of earlier ones in
    // the list, so the last one made is asked first; some tests depend on that.
    TracedObject* Make(int16_t tree = 256, MemoryDefinition* kind = nullptr) {
        auto* object = new TracedObject(&(kind != nullptr ? kind : &definition)->definition, &module);
        object->InitFromDefinition();
        EXPECT_NE(module.AddObject(object, 0), 0);
        object->SetActive(1);
        EXPECT_TRUE(object->ResetToTree(&behavior, tree));
        return object;
    }
    // Goes through the broadcast command, as a menu would, and then looks up the record. Returns
    // null if no trace was opened. Asking again for a traced object gives the same trace, stopped.
    TraceState* Trace(cXObject* object) {
        Commander::Broadcast(kCmdTraceObject, object->GetId());
        TraceRecord* record = TracerFind(object->GetId());
        return record != nullptr ? record->state.get() : nullptr;
    }
    static std::pair<int16_t, int16_t> Top(cXObject* object) {
        int16_t tree = 0;
        int16_t node = 0;
        object->GetTopFrameNode(&tree, &node);
        return {tree, node};
    }
    // Ticks and returns the run state; `advanced` gets Tick's answer.
    int32_t TickState(bool* advanced = nullptr) {
        // Starts from -1, which no test expects, so a tick that failed to report a run state would
        // be caught.
        int32_t state = -1;
        const bool result = simulator.Tick(&state);
        if (advanced != nullptr) {
            *advanced = result;
        }
        return state;
    }

    // Declared first and so destroyed last of these members: windows opened during a test can
    // still count themselves out.
    RecordingTraceWindows windows;
    TempFolder folder;
    TreeFile global;
    Behavior behavior;
};

using Frame = std::pair<int16_t, int16_t>;

TEST_F(TracerTest, AStoppedObjectHaltsThePassAndRunningWithoutEntriesIsUntraced) {
    TracedObject* object = Make();
    TraceState* state = Trace(object);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetState(), kTraceStopped);
    EXPECT_EQ(WindowOf(state->GetWindow())->shown, "Stopped");
    bool advanced = true;
    // A stop holds up the whole pass: nothing runs, the tick count stays at 0 and Tick answers
    // false.
    EXPECT_EQ(TickState(&advanced), kRunStoppedByTracer);
    EXPECT_FALSE(advanced);
    EXPECT_EQ(object->TakeLog(), "");
    EXPECT_EQ(simulator.GetTickCount(), 0);

    state->SetState(kTraceRunning);
    EXPECT_EQ(TickState(&advanced), kRunNormal);
    EXPECT_TRUE(advanced);
    EXPECT_EQ(TickState(&advanced), kRunNormal);
    // The first tick logs one "256.0", the yield. The second finishes node 0, runs the called tree
    // and nodes 2 and 3, and ends when node 0 yields again.
    EXPECT_EQ(object->TakeLog(), "256.0 256.0 257.0 257.1 256.2 256.3 256.0 ");
    EXPECT_TRUE(state->IsAttached());
}

TEST_F(TracerTest, BreakpointStopsResumeRunsTheNodeAndItStopsThereAgain) {
    TracedObject* object = Make();
    TraceState* state = Trace(object);
    state->SetBreakpoint(true, &behavior, 256, 2);
    state->SetState(kTraceRunning);

    EXPECT_EQ(TickState(), kRunSingleStepped);  // node 0 yields: the slice ends, the pass completes
    EXPECT_EQ(simulator.GetTickCount(), 1);
    bool advanced = true;
    // Node 0 succeeds this time and tree 257 runs, then the object halts before node 2 runs. Work
    // done before the stop is kept although the pass did not complete, so the tick count remains
    // 1.
    EXPECT_EQ(TickState(&advanced), kRunStoppedByTracer);
    EXPECT_FALSE(advanced);
    EXPECT_EQ(state->GetState(), kTraceAtBreakpoint);
    EXPECT_EQ(WindowOf(state->GetWindow())->shown, "Breakpoint");
    EXPECT_EQ(Top(object), Frame(256, 2));
    EXPECT_EQ(object->TakeLog(), "256.0 256.0 257.0 257.1 ");
    EXPECT_EQ(TickState(), kRunStoppedByTracer);  // stays at the breakpoint
    EXPECT_EQ(object->TakeLog(), "");

    state->SetState(kTraceRunning);
    // Marks that the stop at this node has been answered. Without it the breakpoint would match
    // again at once and the object could never leave node 2.
    EXPECT_TRUE(state->IsResumed());
    EXPECT_EQ(TickState(&advanced), kRunSingleStepped);
    EXPECT_TRUE(advanced);
    EXPECT_EQ(object->TakeLog(), "256.2 256.3 256.0 ");
    // The resume counted for one stop only: after a full loop the same breakpoint holds again, and
    // the unfinished pass leaves the count at 2.
    EXPECT_EQ(TickState(), kRunStoppedByTracer);
    EXPECT_EQ(state->GetState(), kTraceAtBreakpoint);
    EXPECT_EQ(Top(object), Frame(256, 2));
    EXPECT_EQ(simulator.GetTickCount(), 2);
}

TEST_F(TracerTest, StepOverRunsTheCalledTreeAndStopsAtTheNextNode) {
    TracedObject* object = Make();
    TraceState* state = Trace(object);
    state->SetBreakpoint(true, &behavior, 256, 1);
    state->SetState(kTraceRunning);
    // The first tick ends on node 0's yield; the second one reaches the breakpoint at the call
    // node.
    TickState();
    ASSERT_EQ(TickState(), kRunStoppedByTracer);
    ASSERT_EQ(Top(object), Frame(256, 1));
    object->TakeLog();

    state->SetState(kTraceSteppingOver);
    // The breakpoint plus a temporary entry for the step.
    EXPECT_EQ(state->GetEntries().size(), 2u);
    EXPECT_EQ(TickState(), kRunStoppedByTracer);
    EXPECT_EQ(state->GetState(), kTraceStopped);
    EXPECT_EQ(Top(object), Frame(256, 2));
    EXPECT_EQ(object->TakeLog(), "257.0 257.1 ");
    EXPECT_EQ(state->GetEntries().size(), 1u);  // the step entry is gone, the breakpoint stays
}

TEST_F(TracerTest, StepIntoStopsInTheCalleeAndStepOutReturnsToTheCaller) {
    TracedObject* object = Make();
    TraceState* state = Trace(object);
    state->SetBreakpoint(true, &behavior, 256, 1);
    state->SetState(kTraceRunning);
    TickState();
    ASSERT_EQ(TickState(), kRunStoppedByTracer);
    object->TakeLog();

    state->SetState(kTraceSteppingInto);
    EXPECT_EQ(TickState(), kRunStoppedByTracer);
    // The stop comes after the callee's frame is pushed but before its first node runs, hence two
    // frames and an empty log.
    EXPECT_EQ(Top(object), Frame(257, 0));
    EXPECT_EQ(object->GetStackSize(), 2);
    EXPECT_EQ(object->TakeLog(), "");

    state->SetState(kTraceSteppingOut);
    EXPECT_EQ(WindowOf(state->GetWindow())->shown, "Stepping Out");
    EXPECT_EQ(TickState(), kRunStoppedByTracer);
    // Stepping out runs the rest of 257 and stops at the node after the call, not at the call
    // itself, which would otherwise run twice.
    EXPECT_EQ(Top(object), Frame(256, 2));
    EXPECT_EQ(object->GetStackSize(), 1);
    EXPECT_EQ(object->TakeLog(), "257.0 257.1 ");
}

TEST_F(TracerTest, AFailedTreeOpensATraceInTheErrorState) {
    Make();
    // Made last, so it is asked first and fails before the healthy object has run.
    TracedObject* failing = Make(258);
    bool advanced = true;
    TickState(&advanced);
    EXPECT_FALSE(advanced);
    // Nobody asked for this trace; the failure alone opened it.
    TraceRecord* record = TracerFind(failing->GetId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state->GetState(), kTraceTreeError);
    EXPECT_EQ(WindowOf(record->window.get())->shown, "Error");
    // A halt on an error reports the normal run state, unlike a breakpoint. Only Tick's false
    // answer shows that the pass did not complete.
    EXPECT_EQ(TickState(&advanced), kRunNormal);  // halted on the error before anything runs
    EXPECT_FALSE(advanced);
    // The cursor stays on the object that failed, so the pass has not moved on to the next one.
    EXPECT_EQ(simulator.GetRunCursor(), failing);
}

TEST_F(TracerTest, OnlyTheAskedTraceIsAttached) {
    TracedObject* a = Make();
    TracedObject* b = Make();
    TraceState* sa = Trace(a);
    TraceState* sb = Trace(b);
    // Asking about an object attaches its trace and detaches the one before, so at most one of the
    // two is attached. Both were just opened and are still stopped, hence the answer to stop.
    EXPECT_EQ(TracerCheckObject(a->GetId()), kTraceStop);
    EXPECT_TRUE(sa->IsAttached());
    EXPECT_FALSE(sb->IsAttached());
    EXPECT_EQ(TracerCheckObject(b->GetId()), kTraceStop);
    EXPECT_FALSE(sa->IsAttached());
    EXPECT_TRUE(sb->IsAttached());
    // An id without a trace may run, and asking about it still detaches the previous trace.
    EXPECT_EQ(TracerCheckObject(999), kTraceRun);
    EXPECT_FALSE(sb->IsAttached());
}

TEST_F(TracerTest, CommandsOpenAndCloseTraces) {
    CommandLog menus({kCmdMenuDisable, kCmdMenuEnable, kCmdMenuRemove});
    Commander::Broadcast(kCmdTraceObject, 42);  // no such object
    EXPECT_FALSE(TracerIsActive());

    TracedObject* a = Make();
    TracedObject* b = Make();
    TracedObject* c = Make();
    Trace(a);
    Trace(a);  // the same trace, stopped again
    Trace(b);
    Trace(c);
    // Four requests give three records and three windows, because the second request for the first
    // object reuses its trace.
    EXPECT_EQ(gTracer.GetRecords().size(), 3u);
    EXPECT_EQ(windows.open, 3);
    EXPECT_EQ(menus.heard.size(), 4u);
    EXPECT_EQ(menus.heard.back(), std::make_pair(int16_t{kCmdMenuEnable}, int32_t{kCmdCloseAllTracesItem}));

    menus.heard.clear();
    Commander::Broadcast(kCmdCloseTrace, a->GetId());
    EXPECT_EQ(TracerFind(a->GetId()), nullptr);
    EXPECT_EQ(windows.open, 2);
    module.DeleteObject(b->GetId());  // deleting a traced object closes its trace
    EXPECT_EQ(windows.open, 1);
    // Closing a trace while others remain must leave the menus alone; the item is disabled only
    // when the last trace goes, as checked below.
    EXPECT_TRUE(menus.heard.empty());
    // The window closes itself: the trace goes, the window is not destroyed twice.
    WindowOf(TracerFind(c->GetId())->window.get())->Close();
    EXPECT_FALSE(TracerIsActive());
    // A second destruction would take the counter below 0.
    EXPECT_EQ(windows.open, 0);
    EXPECT_EQ(menus.heard, (std::vector<std::pair<int16_t, int32_t>>{{kCmdMenuDisable, kCmdCloseAllTracesItem}}));

    menus.heard.clear();
    Commander::Broadcast(kCmdTracerMenus, 0);
    EXPECT_EQ(menus.heard, (std::vector<std::pair<int16_t, int32_t>>{{kCmdMenuRemove, kCmdCloseAllTracesItem},
                                                                     {kCmdMenuDisable, kCmdTracerMenuItem},
                                                                     {kCmdMenuDisable, kCmdCloseAllTracesItem},
                                                                     {kCmdMenuDisable, 206},
                                                                     {kCmdMenuDisable, 200}}));
}

// The traced pass names its plot to the tracer; once that plot is gone, a later trace request must not
// reach into it.
TEST_F(TracerTest, AClosedPlotIsForgottenByTheTracer) {
    // An open trace, so that the tick below takes the traced pass and names its plot.
    Trace(Make());
    {
        // The plot is declared before the clock that points to it, so the clock is destroyed
        // first.
        ObjectModule plot;
        cSimulator clock;
        clock.Reset(&plot);
        clock.Tick(nullptr);
        EXPECT_EQ(gTracer.GetObjectModule(), &plot);
    }
    // With the plot destroyed, the tracer falls back to the current module instead of keeping the
    // old address.
    EXPECT_EQ(gTracer.GetObjectModule(), gCurrentObjectModule);
    Commander::Broadcast(kCmdTraceObject, 1);
}

// Each object sets the run state as it is asked: one that runs normally after a stepped one reports 0.
TEST_F(TracerTest, TheRunStateFollowsTheLastObjectAsked) {
    TracedObject* untraced = Make();
    TracedObject* watched = Make();  // first in the list
    Trace(watched)->SetState(kTraceWatching);
    // The watched object is asked first and sets the stepped state, then the untraced one
    // overwrites it with the normal state. Watching does not hold the object up, so both log a
    // node.
    EXPECT_EQ(TickState(), kRunNormal);
    EXPECT_EQ(watched->TakeLog(), "256.0 ");
    EXPECT_EQ(untraced->TakeLog(), "256.0 ");
    Trace(untraced)->SetState(kTraceWatching);
    // Now the object asked last is watched as well, so the stepped state is the one left standing.
    EXPECT_EQ(TickState(), kRunSingleStepped);
}

TEST_F(TracerTest, CloseAllAndTraceTheSimulationObjects) {
    MemoryDefinition simulation(ObjectDefinitionData::kTypeGlobalSimObject);
    // An ordinary object, which must not get a trace: three objects, two records.
    Make();
    TracedObject* controller = Make(256, &simulation);
    TracedObject* other = Make(256, &simulation);
    Commander::Broadcast(kCmdTraceSimulationObjects, 0);
    EXPECT_EQ(gTracer.GetRecords().size(), 2u);
    EXPECT_NE(TracerFind(controller->GetId()), nullptr);
    EXPECT_NE(TracerFind(other->GetId()), nullptr);
    Commander::Broadcast(kCmdCloseAllTracesItem, 0);
    EXPECT_FALSE(TracerIsActive());
}

TEST(TraceBreakpoint, MatchesOnTreeNodeSourceAndDepth) {
    // A made-up address with no Behavior behind it. Matching may compare the pointer but must not
    // follow it.
    Behavior* source = reinterpret_cast<Behavior*>(0x1000);
    const TraceBreakpoint base{kTraceBreakpointEntry, 256, 3, 2, source};
    struct Case {
        TraceBreakpoint other;
        bool matches;
    };
    const Case cases[] = {
        {{kTraceStepOverEntry, 256, 3, 2, source}, true},  // the kind does not count
        {{kTraceBreakpointEntry, 256, -1, 2, source}, true},  {{kTraceBreakpointEntry, 256, 4, 2, source}, false},
        {{kTraceBreakpointEntry, 257, 3, 2, source}, false},  {{kTraceBreakpointEntry, 256, 3, 1, source}, false},
        {{kTraceBreakpointEntry, 256, 3, 2, nullptr}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base.Matches(c.other), c.matches);
        // Matching must give the same answer from both sides, so a wildcard works whichever entry
        // holds it.
        EXPECT_EQ(c.other.Matches(base), c.matches);
    }
    // -1 in the third value accepts whatever the other entry has there, 9 here and 3 in the table
    // above. The tree, the fourth value and the source must still be equal.
    const TraceBreakpoint anyDepth{kTraceBreakpointEntry, 256, -1, 2, source};
    EXPECT_TRUE(anyDepth.Matches({kTraceBreakpointEntry, 256, 9, 2, source}));
}

TEST(TraceStateMarks, BreakpointsAndDiagramMarksFollowEachOther) {
    Behavior* source = reinterpret_cast<Behavior*>(0x2000);
    TraceState state(0);
    // One mark per node of tree 300: nodes 1 and 3 are marked, which gives two entries.
    TraceDiagramMarks diagram{300, source, {0, 1, 0, 1}};
    state.SyncBreakpoints(diagram, true);
    ASSERT_EQ(state.GetEntries().size(), 2u);
    diagram.marks = {1, 0, 0, 1};
    // With true, the marks are copied into the entries. Node 1 loses its entry, node 3 keeps its
    // own and node 0 gets a new one at the end, which is why the order below is 3, 0 and not
    // sorted.
    state.SyncBreakpoints(diagram, true);
    std::vector<int16_t> nodes;
    for (const TraceBreakpoint& entry : state.GetEntries()) {
        EXPECT_EQ(entry.depth, -1);
        nodes.push_back(entry.node);
    }
    EXPECT_EQ(nodes, (std::vector<int16_t>{3, 0}));

    TraceDiagramMarks other{301, source, {0, 0, 0, 0}};
    // With false, the copy goes the other way, from entries to marks. The entries belong to tree
    // 300, so the marks of tree 301 stay clear.
    state.SyncBreakpoints(other, false);
    EXPECT_EQ(other.marks, (std::vector<uint8_t>{0, 0, 0, 0}));
    TraceDiagramMarks same{300, source, {0, 0, 0, 0}};
    state.SyncBreakpoints(same, false);
    EXPECT_EQ(same.marks, (std::vector<uint8_t>{1, 0, 0, 1}));

    state.SetBreakpoint(false, source, 300, 3);
    // Removing node 3 leaves the entry for node 0.
    EXPECT_EQ(state.GetEntries().size(), 1u);
    // Nothing to trace: always runs.
    EXPECT_EQ(state.ShouldStop(), kTraceRun);
    // kTraceNoChange is a request and not a state to be kept: what is read back is still
    // kTraceRunning.
    state.SetState(kTraceNoChange);
    EXPECT_EQ(state.GetState(), kTraceRunning);
}

}  // namespace
