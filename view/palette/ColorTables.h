// The game's 16-bit pixel formats and the process-wide tables lit surfaces are coloured with: a
// light-scale table (each colour component at each light level) and, for the current format, a ramp
// of pixels per component. Colours pass between them as 0x00RRGGBB.
#pragma once

#include <cstdint>

class Palette;

// The game's own numbering of the display's layouts, kept by the game world.
enum GamePixelFormat : int32_t {
    kPixelFormatUnknown = 0,
    kPixelFormat555 = 1,
    kPixelFormat565 = 2,
    kPixelFormat556 = 3,  // six bits of blue
    kPixelFormat655 = 4,  // six bits of red
};

struct PixelFormatMasks {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

bool IsKnownPixelFormat(int32_t format);
// The masks of formats 1-4; all zero for any other.
PixelFormatMasks GetPixelFormatMasks(int32_t format);

// The top bits of each component into the fields of the format (the current game format when none is
// given); 0 for an unknown format.
uint16_t ConvertRGBToPixel(uint32_t rgb);
uint16_t ConvertRGBToPixel(uint32_t rgb, int32_t format);
// Each field's bits at the top of its component, the lower bits 0.
uint32_t ConvertPixelToRGB(uint16_t pixel);
uint32_t ConvertPixelToRGB(uint16_t pixel, int32_t format);

struct LightingTables {
    uint8_t scale[256][256];  // [light level][component]
    uint16_t red[256];        // the pixel of (i, 0, 0)
    uint16_t green[256];      // of (0, i, 0)
    uint8_t blue[256];        // of (0, 0, i): a byte in every format
};

const LightingTables& GetLightingTables();
// Rebuilds the light-scale table from kMinDark, the ramps for the current game format (left as they
// were while the format is unknown) and the light shading tables for the house view's zoom (the
// closest without a view).
void BuildLightingTables();
// The colour at a light level, as a pixel of the current format.
uint16_t LightColour(uint32_t rgb, uint8_t level);
// The colour with its luminance (YUV) scaled and offset.
uint32_t AdjustLuminance(uint32_t rgb, float scale, float offset);
// out[i]: the palette index nearest (in CIE L*u*v*) to colour i with its lightness scaled and offset by
// 100 x `lightnessOffset`.
void BuildShadeRemap(const Palette& palette, float lightnessScale, float lightnessOffset, uint8_t out[256]);
