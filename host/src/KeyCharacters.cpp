#include "host/src/KeyCharacters.h"

namespace host::detail {

namespace {

constexpr UINT kVkBack = 0x08;
constexpr UINT kVkTab = 0x09;
constexpr UINT kVkReturn = 0x0D;
constexpr UINT kVkEscape = 0x1B;
constexpr UINT kVkSpace = 0x20;

}  // namespace

int CharacterForKey(UINT virtualKey) {
    switch (virtualKey) {
        case kVkBack:
            return 8;
        case kVkTab:
            return 9;
        case kVkReturn:
            return 13;
        case kVkEscape:
            return 27;
        case kVkSpace:
            return ' ';
        default:
            break;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return static_cast<int>(virtualKey - 'A' + 'a');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return static_cast<int>(virtualKey);
    }
    return 0;
}

}  // namespace host::detail
