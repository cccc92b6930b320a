// One entry of a traced object's list: a breakpoint on a node, or the frame a step started from.
#pragma once

#include <cstdint>

class Behavior;

enum TraceEntryKind : int32_t {
    kTraceBreakpointEntry = 0,
    kTraceStepOverEntry = 1,
    kTraceStepOutEntry = 2,
    kTraceStepIntoEntry = 3,
};

struct TraceBreakpoint {
    int32_t kind = kTraceBreakpointEntry;
    int16_t treeId = 0;
    int32_t depth = -1;  // stack size of the frame; -1 matches any
    int16_t node = 0;
    Behavior* source = nullptr;

    // Same tree, node and source, at the same depth or where either depth is -1. The kind is not compared.
    bool Matches(const TraceBreakpoint& other) const {
        return treeId == other.treeId && (depth == other.depth || depth == -1 || other.depth == -1) &&
               node == other.node && source == other.source;
    }
};
