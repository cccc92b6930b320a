// Byte swaps of behaviour-tree ('BHAV') resources. They live beside the resource-type registry, which
// names them; the tree layout itself is described with the behaviour access (editor/BehaviorTree.h).
#pragma once

#include <cstdint>

constexpr int32_t kBehaviorHeaderSize = 12;
constexpr int32_t kOldBehaviorHeaderSize = 2;
constexpr int32_t kBehaviorNodeSize = 12;

// Swaps the 8 operand bytes of one node whose opcode is already native.
using OperandSwapProc = void (*)(int16_t opcode, uint8_t* operands);

// Swaps the header and every node of a stored tree. Both header forms are understood. Nothing past
// `size` is touched: when the node count does not fit, only the header is swapped and false is returned
// (the tree's readers refuse such a tree by its count).
bool SwapBehaviorTree(void* data, int32_t size, OperandSwapProc swapOperands);
// The operand layout by primitive: which words (or the 32-bit value) are numbers to swap.
void SwapBehaviorOperands(int16_t opcode, uint8_t* operands);
// The swap function of the 'BHAV' type: SwapBehaviorTree with SwapBehaviorOperands.
void SwapBehavior(void* data, int32_t size);
