// The small records the drawing buffers, their surfaces and the graphic system pass around.
#pragma once

#include <cstdint>

#include "host/Win32Types.h"

// Rectangles are left, top, right, bottom with right and bottom exclusive; points are x, y.
using JXRect = RECT;
using JXPoint = POINT;

// Format codes: 2 and 3 palette indices of 4 and 8 bits, 4 the display's own 16-bit layout, 5 5-5-5,
// 6 6-5-5, 7 5-6-5, 8 5-5-6, 9 a 24- or 32-bit display.
enum JXColorCode : int32_t {
    kJXColorNone = 0,
    kJXColorOwn = 1,  // in conversions: the buffer's own code
    kJXColor4Bit = 2,
    kJXColor8Bit = 3,
    kJXColorDisplay = 4,
    kJXColor555 = 5,
    kJXColor655 = 6,
    kJXColor565 = 7,
    kJXColor556 = 8,
    kJXColorTrueColor = 9,
};

struct JXColorFormat {
    int32_t code = kJXColorDisplay;
    int32_t bits = 16;

    JXColorFormat() = default;
    JXColorFormat(int32_t formatCode, int32_t bitsPerPixel) : code(formatCode), bits(bitsPerPixel) {}
    // The bits follow from the code.
    static JXColorFormat FromCode(int32_t formatCode);
    bool Is16BitLayout() const { return code >= kJXColor555 && code <= kJXColor556; }
};

struct JXDepthFormat {
    int32_t bits = 0;  // 0: no depth surface
};

// Blit parameter flags.
constexpr uint32_t kJXBlitColorKey = 0x02;
constexpr uint32_t kJXBlitMirrorLeftRight = 0x04;
constexpr uint32_t kJXBlitMirrorUpDown = 0x08;
constexpr uint32_t kJXBlitKeyDepthConstant = 0x10;
constexpr uint32_t kJXBlitDepthAlways = 0x20;
constexpr uint32_t kJXBlitDepthLess = 0x40;
constexpr uint32_t kJXBlitDepthLessEqual = 0x80;
constexpr uint32_t kJXBlitDepthAlways2 = 0x100;
constexpr uint32_t kJXBlitDepthConstant = 0x200;
constexpr uint32_t kJXBlitDepthMask = 0x3E0;

struct JXBlitParams {
    uint32_t colorKey = 0;
    uint32_t depthConstant = 0;
    uint32_t flags = 0;
};

// Lock kinds: single bits. Kinds with a bit in kJXLockMemoryKinds lock the surface memory.
constexpr uint32_t kJXLockFill = 0x01;
constexpr uint32_t kJXLockLine = 0x04;
constexpr uint32_t kJXLockFrame = 0x08;
constexpr uint32_t kJXLockBlit = 0x10;
constexpr uint32_t kJXLockRotatedBlit = 0x20;
constexpr uint32_t kJXLockPixels = 0x40;
constexpr uint32_t kJXLockCircle = 0x200;
constexpr uint32_t kJXLockMemoryKinds = 0xCC | 0x700;

struct JXDisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
};

// Called after a lost surface has been restored, so that the owner can redraw its content.
using JXRestoreCallback = void (*)(void* user, uint32_t value);
