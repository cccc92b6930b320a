/*
 * Steps behaviour trees on a stack of call frames, where the top frame's node decides what happens
 * next. RunSlice steps the main stack until a primitive yields; Run puts a sentinel and a new tree
 * on top and steps until that tree returns. Step calls another tree through PushCall, runs a
 * primitive, or finishes a return left in the frame as a negative node. Failures are thrown as
 * TreeError and caught in PushCall, RunSlice or Run, where Fail records and reports them. RunSlice
 * and Run then refuse to work until ClearError, which ResetToTree calls.
 */
#include "sim/tree/TreeSim.h"

#include <algorithm>
#include <cstring>
#include <utility>

const char* GetTreeErrorText(int16_t code) {
    switch (code) {
        case kTreeErrorStackOverflow:
            return "Stack overflow.";
        case kTreeErrorStackUnderflow:
            return "Stack underflow.";
        case kTreeErrorUndefinedTransition:
            return "Undefined Transition.";
        case kTreeErrorTooManyIterations:
            return "Too many iterations.";
        case kTreeErrorMissingNode:
            return "Transition to node that does not exist.";
        case kTreeErrorCheckTreeBlocked:
            return "Check tree primitive blocked completion.";
        default:
            return nullptr;
    }
}

void TreeStackFrame::GetTreeName(PStr out) const {
    // Run's sentinel is a frame without a source.
    if (source == nullptr) {
        CopyCStrToPStr255("No behavior", out);
        return;
    }
    source->GetTreeName(treeId, out);
}

namespace {

[[noreturn]] void Raise(int16_t code, std::string why = std::string()) {
    throw TreeError{code, std::move(why)};
}

BehaviorTreeNode* FetchNode(const TreeStackFrame& frame) {
    if (frame.source == nullptr) {
        return nullptr;
    }
    return frame.source->GetNode(frame.treeId, frame.node);
}

// Why the frame's node cannot be fetched: its tree is not there, or the node is past the tree's end.
std::string NoNodeWhy(const TreeStackFrame& frame) {
    if (frame.source == nullptr) {
        return std::string();
    }
    if (std::string why = frame.source->WhyNoTree(frame.treeId); !why.empty()) {
        return why;
    }
    // The report names the frame's tree and file already.
    const int16_t count = frame.source->GetNodeCount(frame.treeId);
    if (count == 0) {
        return "the tree has no nodes";
    }
    // Node 7 in a tree of 5 nodes reads "the tree has no node 7 (it has 5)".
    return "the tree has no node " + std::to_string(frame.node) + " (it has " + std::to_string(count) + ")";
}

BehaviorTreeNode* FetchNodeOrRaise(const TreeStackFrame& frame) {
    BehaviorTreeNode* node = FetchNode(frame);
    if (node == nullptr) {
        throw TreeError{kTreeErrorMissingNode, NoNodeWhy(frame),
                        frame.source != nullptr && frame.source->IsRefused(frame.treeId)};
    }
    return node;
}

}  // namespace

TreeSim::TreeSim()
    : primitiveCount_(0),
      lastTarget_(kTreeUndefined),
      lastBranch_(0),
      defaultLocals_(nullptr),
      errorCode_(kTreeErrorNone),
      sliceStepLimit_(kDefaultSliceStepLimit),
      runStepLimit_(kDefaultRunStepLimit) {}

TreeSim::~TreeSim() = default;

void TreeSim::OnFramePop() {}

void TreeSim::InitStack(int32_t capacity, int16_t* defaultLocals) {
    // This only saves early reallocations. A stack that outgrows the reserve still moves, so frame
    // pointers do not survive a push.
    if (capacity > 0) {
        stack_.reserve(static_cast<size_t>(std::min(capacity, kMaxStackDepth)));
    }
    // Kept as a pointer, not copied: the array must outlive its use here and hold at least four
    // values, which PushCall copies.
    defaultLocals_ = defaultLocals;
}

void TreeSim::SetStepLimits(int32_t sliceSteps, int32_t runSteps) {
    sliceStepLimit_ = sliceSteps > 0 ? sliceSteps : kDefaultSliceStepLimit;
    runStepLimit_ = runSteps > 0 ? runSteps : kDefaultRunStepLimit;
}

void TreeSim::Fail(const TreeError& error) {
    // Set before ReportError, so an override can read the code, the reason and the load mark
    // through the getters.
    errorCode_ = error.code;
    errorWhy_ = error.why;
    errorSaidAtLoad_ = error.saidAtLoad;
    ReportError(error.code);
}

// The order of the tests decides the message. The node count comes last because PushCall passes 0
// for it when it has not read the header, and a full stack must not be reported as an empty tree.
TreeError TreeSim::CannotPush(Behavior* source, int16_t treeId, int32_t entry, int16_t nodeCount) {
    if (source == nullptr) {
        return TreeError{kTreeErrorMissingNode, "tree " + std::to_string(treeId) + " is called with no behaviour"};
    }
    if (std::string why = source->WhyNoTree(treeId); !why.empty()) {
        return TreeError{kTreeErrorMissingNode, std::move(why), source->IsRefused(treeId)};
    }
    if (static_cast<int32_t>(stack_.size()) >= kMaxStackDepth) {
        return TreeError{kTreeErrorStackOverflow};
    }
    // A failed push of a tree that is there raises "Stack overflow". For a tree with no nodes that sends
    // its author looking in the wrong place: it raises "Transition to node that does not exist" (its
    // node 0 does not), saying the tree has no nodes.
    if (nodeCount <= 0) {
        return TreeError{kTreeErrorMissingNode, source->DescribeTree(treeId) + " has no nodes"};
    }
    return TreeError{kTreeErrorStackOverflow, source->DescribeTree(treeId) + " has no node " + std::to_string(entry) +
                                                  " to enter (it has " + std::to_string(nodeCount) + ")"};
}

void TreeSim::PopFrame() {
    if (stack_.empty()) {
        Raise(kTreeErrorStackUnderflow);
    }
    stack_.pop_back();
}

bool TreeSim::PushCall(Behavior* source, const int16_t* locals, int16_t treeId) {
    try {
        const TreeStackFrame* top = stack_.empty() ? nullptr : &stack_.back();
        if (source == nullptr) {
            // A null source means the calling frame's behaviour. The sentinel has none, so such a
            // call directly above it fails.
            if (top == nullptr || top->source == nullptr) {
                pushFault_ = CannotPush(nullptr, treeId, 0, 0);
                return false;
            }
            source = top->source;
        }
        const uint8_t* tree = source->GetTree(treeId);
        if (tree == nullptr || static_cast<int32_t>(stack_.size()) >= kMaxStackDepth) {
            pushFault_ = CannotPush(source, treeId, 0, 0);
            return false;
        }
        BehaviorTreeHeader header;
        // Copied out because raw tree bytes need not be aligned for the header.
        std::memcpy(&header, tree, sizeof header);

        TreeStackFrame frame{};
        frame.treeId = treeId;
        // The callee works on its caller's object; a first frame starts with 0.
        frame.stackObjectId = top != nullptr ? top->stackObjectId : 0;
        frame.localCount = kTreeLocalCount;
        frame.primitiveState = 0;
        frame.source = source;
        const int16_t* from = locals != nullptr ? locals : defaultLocals_;
        // With neither array given, the zeroes from the frame's initialisation stay.
        if (from != nullptr) {
            std::memcpy(frame.locals, from, sizeof frame.locals);
        }
        int32_t entry = 0;
        if (header.treeType == kTreeTypeSwitch) {
            // A switch tree is entered at the node its first parameter names, capped at the last:
            // with 4 nodes, 9 enters node 3. A negative value is not raised to 0 and fails the
            // test below.
            entry = std::min<int32_t>(frame.locals[0], header.nodeCount - 1);
        }
        if (entry < 0 || entry >= header.nodeCount) {
            pushFault_ = CannotPush(source, treeId, entry, header.nodeCount);
            return false;
        }
        frame.node = static_cast<int16_t>(entry);
        stack_.push_back(frame);
        return true;
    } catch (const TreeError& error) {
        Fail(error);
        return false;
    }
}

bool TreeSim::Step(TreeStackFrame* frame) {
    // Null stands for an empty stack; any other frame must point into stack_, because its index is
    // computed from there.
    if (frame == nullptr) {
        throw TreeError{kTreeErrorStackUnderflow,
                        startFault_.empty() ? std::string() : "its main tree did not start: " + startFault_,
                        startFaultSaidAtLoad_};
    }
    // A negative node is a return target stored by an earlier step. Returning takes a step of its
    // own: pop the callee, then move the caller on.
    if (frame->node < 0) {
        if (frame->node < kTreeReturnTrue) {
            // Below "undefined" no target has a meaning: only damage stores one.
            Raise(kTreeErrorUndefinedTransition, frame->node < kTreeUndefined
                                                     ? "a node of the tree goes to " + std::to_string(frame->node) +
                                                           ", which is neither a node nor true nor false"
                                                     : std::string());
        }
        if (stack_.size() < 2) {
            Raise(kTreeErrorStackUnderflow);
        }
        const bool returnedTrue = frame->node == kTreeReturnTrue;
        PopFrame();
        OnFramePop();
        // Looked up after the pop, when frame no longer points at a live element.
        TreeStackFrame& caller = stack_.back();
        // Run's sentinel also takes this path, as its state is 1; it has no source to fetch a node
        // from.
        if (caller.primitiveState != 0) {
            // The primitive that made the call runs again and reads the result.
            lastBranch_ = returnedTrue ? 1 : 0;
            return false;
        }
        // The caller still stands on the node that made the call, so that node's targets say where
        // to go.
        const BehaviorTreeNode* node = FetchNodeOrRaise(caller);
        const int8_t target = returnedTrue ? node->trueTarget : node->falseTarget;
        if (target == kTreeUndefined) {
            Raise(kTreeErrorUndefinedTransition);
        }
        lastTarget_ = target;
        lastBranch_ = returnedTrue ? 1 : 0;
        caller.node = target;
        return false;
    }

    BehaviorTreeNode* node = FetchNodeOrRaise(*frame);
    if (node->opcode >= kFirstGlobalTreeId) {
        const int16_t* parameters = node->HasDefaultOperands() ? nullptr : node->operands;
        if (PushCall(nullptr, parameters, node->opcode)) {
            return false;
        }
        throw pushFault_;
    }

    // The primitive may push frames, which can move the stack: find the frame again by its index.
    const size_t index = static_cast<size_t>(frame - stack_.data());
    const int32_t result = ExecutePrimitive(frame, node);
    if (result != kPrimTrue && result != kPrimFalse) {
        // No transition keeps the slice going, with a frame the primitive pushed now on top. Other
        // values end the slice, and the frame stays on its node.
        return result != kPrimNoTransition;
    }
    TreeStackFrame& current = stack_[index];
    const int8_t target = result == kPrimTrue ? node->trueTarget : node->falseTarget;
    if (target == kTreeUndefined) {
        Raise(kTreeErrorUndefinedTransition);
    }
    // A negative target is stored as it is; the next step takes it up as a return.
    current.node = target;
    lastTarget_ = target;
    lastBranch_ = result == kPrimTrue ? 1 : 0;
    // Left set, it would make a later call's return into this frame go to the primitive instead of
    // following the node's target.
    current.primitiveState = 0;
    return false;
}

bool TreeSim::RunSlice(int32_t, bool stepOnce) {
    // A machine stopped by an error runs nothing until it is started again: run on, it would raise and
    // say the same error at every slice.
    if (errorCode_ != kTreeErrorNone) {
        return true;
    }
    try {
        int32_t steps = 0;
        for (;;) {
            if (Step(stack_.empty() ? nullptr : &stack_.back())) {
                return true;
            }
            if (stepOnce) {
                return false;
            }
            // One looping tree must not hold up the game: a slice that never yields stops its object.
            if (++steps >= sliceStepLimit_) {
                // With the default limit, the 100000th step without a yield raises.
                Raise(kTreeErrorTooManyIterations);
            }
        }
    } catch (const TreeError& error) {
        Fail(error);
        return true;
    }
}

bool TreeSim::Run(Behavior* source, int16_t stackObjectId, int16_t treeId, const int16_t* locals) {
    if (errorCode_ != kTreeErrorNone) {
        return false;
    }
    // The locals may live in a frame of this stack, which the pushes can move.
    int16_t parameters[kTreeLocalCount] = {0, 0, 0, 0};
    if (locals != nullptr) {
        std::memcpy(parameters, locals, sizeof parameters);
    }
    try {
        // Room for both the sentinel and the tree's frame: 254 frames pass, 255 do not.
        if (static_cast<int32_t>(stack_.size()) + 2 > kMaxStackDepth) {
            Raise(kTreeErrorStackOverflow);
        }
        TreeStackFrame sentinel{};
        sentinel.treeId = kSentinelTreeId;
        sentinel.localCount = kTreeLocalCount;
        // Nonzero, so the tree's return stops at the sentinel without looking for a transition.
        sentinel.primitiveState = 1;
        std::memcpy(sentinel.locals, parameters, sizeof parameters);
        stack_.push_back(sentinel);
        const size_t sentinelIndex = stack_.size() - 1;

        TreeStackFrame frame{};
        frame.treeId = treeId;
        frame.stackObjectId = stackObjectId;
        frame.localCount = kTreeLocalCount;
        frame.source = source;
        std::memcpy(frame.locals, parameters, sizeof parameters);
        // Pushed without PushCall, so the tree starts at node 0 and a missing tree shows up in the
        // first Step as a node that cannot be fetched.
        stack_.push_back(frame);

        int32_t steps = 0;
        while (stack_.size() - 1 > sentinelIndex) {
            if (Step(&stack_.back())) {
                // The caller needs its answer within this call, so a yield counts as an error.
                Raise(kTreeErrorCheckTreeBlocked);
            }
            if (++steps >= runStepLimit_) {
                Raise(kTreeErrorTooManyIterations);
            }
        }
        PopFrame();
        OnFramePop();
        // The tree's last transition left its return target here, which outlives the popped
        // frames.
        return lastTarget_ == kTreeReturnTrue;
    } catch (const TreeError& error) {
        // Frames are not unwound: the sentinel and what lies above it stay on the stack, where
        // GetFrameBelowRun can tell them apart.
        Fail(error);
        return false;
    }
}

bool TreeSim::RunWithoutLocals(Behavior* source, int16_t stackObjectId, int16_t treeId) {
    return Run(source, stackObjectId, treeId, nullptr);
}

bool TreeSim::ResetToTree(Behavior* source, int16_t treeId) {
    stack_.clear();
    static const int16_t kZeros[kTreeLocalCount] = {0, 0, 0, 0};
    // Explicit zeroes keep the default locals out of the main tree.
    const bool pushed = PushCall(source, kZeros, treeId);
    // The machine stays without a frame; its first slice stops on "Stack underflow", which names no tree
    // unless the reason is kept until then.
    startFault_ = pushed ? std::string() : pushFault_.why;
    startFaultSaidAtLoad_ = !pushed && pushFault_.saidAtLoad;
    // Cleared after the push, which may itself record an error. Left set, it would end the first
    // slice before Step could report the kept start fault.
    ClearError();
    return pushed;
}

void TreeSim::ClearError() {
    errorCode_ = kTreeErrorNone;
    errorWhy_.clear();
    errorSaidAtLoad_ = false;
}

TreeStackFrame* TreeSim::GetFrame(int32_t index) {
    if (index < 0 || index >= GetStackSize()) {
        return nullptr;
    }
    // Good only until the stack changes: a push may move the frames.
    return &stack_[static_cast<size_t>(index)];
}

TreeStackFrame* TreeSim::GetTopFrame() {
    return stack_.empty() ? nullptr : &stack_.back();
}

void TreeSim::GetTopFrameNode(int16_t* treeId, int16_t* node) {
    const TreeStackFrame* top = GetTopFrame();
    *treeId = top != nullptr ? top->treeId : -1;
    *node = top != nullptr ? top->node : -1;
}

int16_t TreeSim::GetCurrentOpcode() {
    const TreeStackFrame* top = GetTopFrame();
    const BehaviorTreeNode* node = top != nullptr ? FetchNode(*top) : nullptr;
    return node != nullptr ? node->opcode : -1;
}

TreeStackFrame* TreeSim::GetFrameBelowRun() {
    for (size_t i = 0; i < stack_.size(); ++i) {
        if (stack_[i].treeId == kSentinelTreeId) {
            // For frames A, B, sentinel, C this gives B, the frame the run was started over.
            // Scanning from the bottom makes nested runs give the same answer.
            return i == 0 ? nullptr : &stack_[i - 1];
        }
    }
    return GetTopFrame();
}

TreeStackFrame* TreeSim::FindSourceEntryFrame() {
    if (stack_.empty()) {
        return nullptr;
    }
    const Behavior* source = stack_.back().source;
    size_t i = stack_.size() - 1;
    // Behaviours are compared by address: for sources X, Y, Y the walk stops at index 1.
    while (i > 0 && stack_[i - 1].source == source) {
        --i;
    }
    return &stack_[i];
}
