/*
 * Mixes a colour into 16-bit pixels through one template instantiated with each layout's field
 * masks. The routine for the display is found by making a small probe buffer and asking for its
 * format. That choice and the depth-blit flag live in file-level state which
 * SelectPixelBlendRoutine fills, so it must run before the getters are relied on.
 */
#include "framework/gfx/JXPixelBlend.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cJXBuffer.h"
#include "host/DirectDraw.h"

namespace {

JXBlendPixelRoutine gRoutine = nullptr;
bool gNoDepthBlits = false;

template <uint32_t kRed, uint32_t kGreen, uint32_t kBlue>
void BlendFields(uint16_t* pixel, uint32_t color, float alpha) {
    const double a = alpha;
    const double b = 1.0 - a;
    const uint32_t p = *pixel;
    auto field = [&](uint32_t mask) {
        // The field is mixed without shifting it down, and the mask then drops the fraction below
        // it. Full 5-6-5 green over black at alpha 0.5 gives 2016 * 0.5 = 1008 (0x3F0), masked to
        // 0x3E0, which is 31 of 63.
        const double mixed = JXRoundEven(static_cast<double>(color & mask) * a + static_cast<double>(p & mask) * b);
        return static_cast<uint32_t>(static_cast<int64_t>(mixed)) & mask;
    };
    *pixel = static_cast<uint16_t>(field(kRed) | field(kGreen) | field(kBlue));
}

}  // namespace

void BlendPixel555(uint16_t* pixel, uint32_t color, float alpha) {
    BlendFields<0x7C00, 0x03E0, 0x001F>(pixel, color, alpha);
}

void BlendPixel655(uint16_t* pixel, uint32_t color, float alpha) {
    BlendFields<0xFC00, 0x03E0, 0x001F>(pixel, color, alpha);
}

void BlendPixel565(uint16_t* pixel, uint32_t color, float alpha) {
    BlendFields<0xF800, 0x07E0, 0x001F>(pixel, color, alpha);
}

void BlendPixel556(uint16_t* pixel, uint32_t color, float alpha) {
    BlendFields<0xF800, 0x07C0, 0x003F>(pixel, color, alpha);
}

JXBlendPixelRoutine BlendPixelRoutineFor(int32_t code) {
    switch (code) {
        case kJXColor655:
            return BlendPixel655;
        case kJXColor565:
            return BlendPixel565;
        case kJXColor556:
            return BlendPixel556;
        default:
            return BlendPixel555;
    }
}

bool BlendMasksFor(int32_t code, uint32_t masks[3]) {
    static const uint32_t kMasks[4][3] = {
        {0x7C00, 0x03E0, 0x001F}, {0xFC00, 0x03E0, 0x001F}, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x07C0, 0x003F}};
    // The rows follow the order of the codes, so this range check also guards the index:
    // kJXColor565 reads row 2.
    if (code < kJXColor555 || code > kJXColor556)
        return false;
    for (int i = 0; i < 3; ++i)
        masks[i] = kMasks[code - kJXColor555][i];
    return true;
}

JXBlendPixelRoutine GetPixelBlendRoutine() {
    return gRoutine;
}

void SelectPixelBlendRoutine() {
    // If the probe cannot be made, this code stays and selects the 5-5-5 routine.
    JXColorFormat format{kJXColorDisplay, 16};
    {
        cJXBuffer probe;
        if (probe.Init(16, 16, format, nullptr, JXDepthFormat{}, 1, false))
            probe.GetColorFormat(&format);
    }
    gRoutine = BlendPixelRoutineFor(format.code);
    // The driver's capabilities must be filled in by now; while still zeroed they read as no depth
    // blits.
    gNoDepthBlits = (GetDirectDrawCaps()->dwCaps & DDCAPS_ZBLTS) == 0;
}

bool HasNoDepthBlits() {
    return gNoDepthBlits;
}
