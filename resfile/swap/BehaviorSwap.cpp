#include "resfile/swap/BehaviorSwap.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

void SwapWord(uint8_t* operands, int word) {
    ByteSwap16(operands + 2 * word);
}

}  // namespace

bool SwapBehaviorTree(void* data, int32_t size, OperandSwapProc swapOperands) {
    if (data == nullptr || size < 2) {
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(data);
    ByteSwap16(bytes);
    int16_t first;
    std::memcpy(&first, bytes, 2);
    int32_t count;
    int32_t nodesAt;
    if (first < 0) {
        if (size < kBehaviorHeaderSize) {
            return false;
        }
        ByteSwap16(bytes + 2);
        ByteSwap16(bytes + 6);
        ByteSwap32(bytes + 8);
        int16_t nodeCount;
        std::memcpy(&nodeCount, bytes + 2, 2);
        count = nodeCount;
        nodesAt = kBehaviorHeaderSize;
    } else {
        count = first;
        nodesAt = kOldBehaviorHeaderSize;
    }
    // A count that the data cannot hold is left for the readers to refuse; nothing past the end is touched.
    if (count < 0 || count > (size - nodesAt) / kBehaviorNodeSize) {
        return false;
    }
    for (int32_t n = 0; n < count; ++n) {
        uint8_t* node = bytes + nodesAt + n * kBehaviorNodeSize;
        ByteSwap16(node);
        int16_t opcode;
        std::memcpy(&opcode, node, 2);
        if (swapOperands != nullptr) {
            swapOperands(opcode, node + 4);
        }
    }
    return true;
}

void SwapBehaviorOperands(int16_t opcode, uint8_t* operands) {
    switch (opcode) {
        case 2:   // Expression: two words, then single bytes
        case 44:  // Animate New
            SwapWord(operands, 0);
            SwapWord(operands, 1);
            break;
        case 13:  // Push Action
        case 24:  // Relationship Variable
            break;
        case 16:  // Motive Expression: word 0 holds two bytes
        case 29:  // Find Action
            SwapWord(operands, 1);
            SwapWord(operands, 2);
            SwapWord(operands, 3);
            break;
        case 19:  // Find Action New
            SwapWord(operands, 0);
            break;
        case 27:  // Goto Relative
            SwapWord(operands, 0);
            SwapWord(operands, 2);
            break;
        case 42:  // Create Object
            ByteSwap32(operands);
            break;
        default:  // every other primitive and every call: four words
            for (int word = 0; word < 4; ++word) {
                SwapWord(operands, word);
            }
            break;
    }
}

void SwapBehavior(void* data, int32_t size) {
    SwapBehaviorTree(data, size, SwapBehaviorOperands);
}
