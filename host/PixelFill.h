// Fills of 16-bit pixels at memory speed, shared by the display's fills and the drawing buffers' spans:
// the C library's byte fill when both bytes of the value agree, else its wide-character fill with two
// pixels in each 32-bit character, which uses the widest stores the processor has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace host {

inline void FillPixels16(uint16_t* out, size_t count, uint16_t value) {
    if ((value & 0xFF) == (value >> 8)) {
        std::memset(out, value & 0xFF, count * 2);
        return;
    }
    static_assert(sizeof(wchar_t) == 4, "two pixels make one wide character");
    if (count > 0 && (reinterpret_cast<uintptr_t>(out) & 3) != 0) {
        *out++ = value;
        --count;
    }
    const uint32_t pair = value * 0x00010001u;
    std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(pair), count / 2);
    if ((count & 1) != 0) {
        out[count - 1] = value;
    }
}

}  // namespace host
