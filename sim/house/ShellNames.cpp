/*
 * Looks up fixed names by number and hands them out as a C string, a bounded copy or a Pascal
 * string. All the accessors go through ShellNameCString, which holds the one range check.
 */
#include "sim/house/ShellNames.h"

#include <cstring>

namespace {

// The position is the index callers pass, so the "not used" entries must stay: removing the one at
// 4 would turn index 5 from "Global/" into "Objects/".
const char* const kShellNames[] = {"New World",
                                   "Textures/",
                                   "cmx/",
                                   "sprites",
                                   "not used",
                                   "Global/",
                                   "Objects/",
                                   "ObjectError.rsrc",
                                   "not used",
                                   "Tools.rsrc",
                                   "behavior",
                                   "RORADEZU",
                                   "Save Current Domicile",
                                   "Open Saved Domicile",
                                   "Sounds/",
                                   "walls",
                                   "floors",
                                   "./",
                                   "Lights/"};
constexpr int16_t kShellNameCount = static_cast<int16_t>(sizeof(kShellNames) / sizeof(kShellNames[0]));

}  // namespace

const char* ShellNameCString(int16_t index) {
    return index >= 0 && index < kShellNameCount ? kShellNames[index] : nullptr;
}

// Cuts a long name to size - 1 characters and always terminates a usable buffer: index 5 with size
// 4 gives "Glo". An unknown index gives an empty string.
void CopyShellNameCString(int16_t index, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    const char* name = ShellNameCString(index);
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    const size_t n = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    if (n > 0) {
        std::memcpy(buffer, name, n);
    }
    buffer[n] = '\0';
}

// An index out of range becomes an empty string here, not a null.
void GetShellName(int16_t index, PStr out) {
    const char* name = ShellNameCString(index);
    CopyCStrToPStr255(name != nullptr ? name : "", out);
}

ShellNameString ShellName(int16_t index) {
    ShellNameString name{};
    GetShellName(index, name.text);
    return name;
}
