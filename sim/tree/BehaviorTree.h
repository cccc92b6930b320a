// The in-memory layout of a 'BHAV' resource after conversion to native order. Two header forms exist:
// the current one (negative marker, 12-byte header) and the old one (a positive node count at byte 0,
// nodes from byte 2). Only the current form is run; the old one is understood by the swap and the diagram.
#pragma once

#include "resfile/swap/BehaviorSwap.h"
#include "resfile/swap/ResTypeTable.h"

#include <cstdint>
#include <string>

// Targets other than node indexes.
constexpr int8_t kTreeReturnFalse = -1;
constexpr int8_t kTreeReturnTrue = -2;
constexpr int8_t kTreeUndefined = -3;
// A target is a signed byte whose negative values say where a branch returns: node indexes run 0-127.
constexpr int16_t kMaxTreeNodes = 128;

// The marker the editor writes in front of current-form trees.
constexpr int16_t kBehaviorTreeMarker = -32768;
// Tree type 4: the entry node is chosen by the first parameter.
constexpr uint8_t kTreeTypeSwitch = 4;

struct BehaviorTreeNode {
    int16_t opcode;  // 0-255 a primitive; 256 and above the id of a called tree
    int8_t trueTarget;
    int8_t falseTarget;
    int16_t operands[4];

    // A call with all operand bytes 0xFF passes no parameters (the caller's default locals).
    bool HasDefaultOperands() const {
        return operands[0] == -1 && operands[1] == -1 && operands[2] == -1 && operands[3] == -1;
    }
};
static_assert(sizeof(BehaviorTreeNode) == kBehaviorNodeSize);

struct BehaviorTreeHeader {
    int16_t marker;  // negative in the current form
    int16_t nodeCount;
    uint8_t treeType;  // 0 generic, 1 portal, 2 check, 3 container, 4 switch
    uint8_t reserved1;
    int16_t reserved2;
    int32_t reserved3;
};
static_assert(sizeof(BehaviorTreeHeader) == kBehaviorHeaderSize);

// Whether a native-order tree of `size` bytes is in the current form and holds every node its count
// promises. Trees that fail are never handed to the machine.
bool BehaviorTreeFits(const uint8_t* data, int32_t size);
// Why such a tree does not fit ("its node count 50 runs past its 36 bytes"); empty when it does.
std::string BehaviorTreeFault(const uint8_t* data, int32_t size);

// The registry's 'BHAV' row: the type and the swap function that trees are loaded with.
const ResTypeInfo* BehaviorResTypeInfo();
