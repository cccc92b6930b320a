/*
 * Converts colours between 24-bit RGB and 16-bit pixels, and precomputes how they darken with the
 * light level. BuildLightingTables fills one shared set of tables from the light tweaks and the
 * current pixel format; it must run again when either changes, because LightColour reads only
 * those tables. The same call rebuilds the lamp images in ShadingTableManager. AdjustLuminance and
 * BuildShadeRemap do not use the tables: they change brightness while holding the colour part, for
 * a single colour and for a whole palette.
 */
#include "view/palette/ColorTables.h"

#include <cmath>

#include "view/house/HouseViewer.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/palette/GameColors.h"
#include "view/palette/Palette.h"

namespace {

// Where each component's field lies and how many of its top bits it keeps.
struct Field {
    int32_t shift;
    int32_t bits;
};
struct Layout {
    Field red, green, blue;
};
// Indexed by the format's number, with entry 0 for unknown ones; its zero bit counts make Pack and
// Unpack give 0.
constexpr Layout kLayouts[5] = {
    {{0, 0}, {0, 0}, {0, 0}},   // unknown
    {{10, 5}, {5, 5}, {0, 5}},  // 5-5-5
    {{11, 5}, {5, 6}, {0, 5}},  // 5-6-5
    {{11, 5}, {6, 5}, {0, 6}},  // 5-5-6
    {{10, 6}, {5, 5}, {0, 5}},  // 6-5-5
};

const Layout& LayoutOf(int32_t format) {
    return kLayouts[IsKnownPixelFormat(format) ? format : 0];
}

uint32_t Pack(const Field& field, uint32_t component) {
    return field.bits == 0 ? 0 : (component >> (8 - field.bits)) << field.shift;
}

// The bits lost in packing come back as zeros, so 255 through a 5-bit field returns as 248.
uint32_t Unpack(const Field& field, uint32_t pixel) {
    return field.bits == 0 ? 0 : ((pixel >> field.shift) & ((1u << field.bits) - 1)) << (8 - field.bits);
}

uint16_t Mask(const Field& field) {
    return static_cast<uint16_t>(((1u << field.bits) - 1) << field.shift);
}

uint8_t ToByte(double fraction) {
    const double clamped = fraction < 0.0 ? 0.0 : fraction > 1.0 ? 1.0 : fraction;
    return static_cast<uint8_t>(clamped * 255.0 + 0.5);
}

LightingTables gTables;

}  // namespace

bool IsKnownPixelFormat(int32_t format) {
    return format >= kPixelFormat555 && format <= kPixelFormat655;
}

PixelFormatMasks GetPixelFormatMasks(int32_t format) {
    if (!IsKnownPixelFormat(format)) {
        return PixelFormatMasks{0, 0, 0};
    }
    const Layout& layout = LayoutOf(format);
    return PixelFormatMasks{Mask(layout.red), Mask(layout.green), Mask(layout.blue)};
}

uint16_t ConvertRGBToPixel(uint32_t rgb) {
    return ConvertRGBToPixel(rgb, GetGameColors().GetPixelFormat());
}

uint16_t ConvertRGBToPixel(uint32_t rgb, int32_t format) {
    const Layout& layout = LayoutOf(format);
    // In 5-6-5, 0xC86432 becomes 51200 | 800 | 6 = 52006.
    return static_cast<uint16_t>(Pack(layout.red, (rgb >> 16) & 0xFF) | Pack(layout.green, (rgb >> 8) & 0xFF) |
                                 Pack(layout.blue, rgb & 0xFF));
}

uint32_t ConvertPixelToRGB(uint16_t pixel) {
    return ConvertPixelToRGB(pixel, GetGameColors().GetPixelFormat());
}

uint32_t ConvertPixelToRGB(uint16_t pixel, int32_t format) {
    const Layout& layout = LayoutOf(format);
    return Unpack(layout.red, pixel) << 16 | Unpack(layout.green, pixel) << 8 | Unpack(layout.blue, pixel);
}

const LightingTables& GetLightingTables() {
    return gTables;
}

void BuildLightingTables() {
    // The darkest level a lit surface falls to; levels below it light as it does.
    const double darkest = static_cast<double>(LightTweakValue(kMinDark)) * 255.0 + 0.5;
    for (int32_t level = 0; level < 256; ++level) {
        // With kMinDark at 0.4 the darkest level is 102.5, so level 50 lights as 102.5 / 255 and
        // turns a component of 200 into 80.
        const double light = (level > darkest ? level : darkest) / 255.0;
        for (int32_t c = 0; c < 256; ++c) {
            // A darkest level above 255 (kMinDark over 1) would pass a byte.
            const double value = light * c + 0.5;
            gTables.scale[level][c] = static_cast<uint8_t>(value < 255.0 ? value : 255.0);
        }
    }
    const int32_t format = GetGameColors().GetPixelFormat();
    // An unknown format leaves the three channel tables as they were.
    if (IsKnownPixelFormat(format)) {
        for (uint32_t i = 0; i < 256; ++i) {
            gTables.red[i] = ConvertRGBToPixel(i << 16, format);
            gTables.green[i] = ConvertRGBToPixel(i << 8, format);
            // Blue lies at shift 0 with at most 6 bits, so it fits a byte.
            gTables.blue[i] = static_cast<uint8_t>(ConvertRGBToPixel(i, format));
        }
    }
    const HouseViewer* viewer = HouseViewer::GetCurrent();
    ShadingTableManager::Get().Build(viewer != nullptr ? viewer->GetZoom() : HouseView::kMaxZoom);
}

uint16_t LightColour(uint32_t rgb, uint8_t level) {
    // One row of the scale table serves all three components; their pixel fields do not overlap,
    // so OR joins them.
    const uint8_t* scale = gTables.scale[level];
    return static_cast<uint16_t>(gTables.red[scale[(rgb >> 16) & 0xFF]] | gTables.green[scale[(rgb >> 8) & 0xFF]] |
                                 gTables.blue[scale[rgb & 0xFF]]);
}

uint32_t AdjustLuminance(uint32_t rgb, float scale, float offset) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0;
    const double g = ((rgb >> 8) & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    // Only the luma is scaled and shifted. The weights of u and of v each sum to zero, so greys
    // stay grey: 128 with scale 1 and offset 0.2 gives 128 + 51 = 179.
    const double y = (0.299 * r + 0.587 * g + 0.114 * b) * scale + offset;
    const double u = -0.146 * r - 0.288 * g + 0.434 * b;
    const double v = 0.617 * r - 0.517 * g - 0.1 * b;
    return static_cast<uint32_t>(ToByte(y - 0.001 * u + 1.136 * v)) << 16 |
           static_cast<uint32_t>(ToByte(y - 0.396 * u - 0.578 * v)) << 8 | ToByte(y + 2.041 * u - 0.002 * v);
}

namespace {

struct Luv {
    double l, u, v;
};

struct Xyz {
    double x, y, z;
};

// White (1, 1, 1) has Y = 100.
Xyz ToXyz(double r, double g, double b) {
    constexpr double kScale = 100.0 / (0.29 + 0.605 + 0.104);
    return Xyz{(0.589 * r + 0.179 * g + 0.183 * b) * kScale, (0.29 * r + 0.605 * g + 0.104 * b) * kScale,
               (0.0000366 * r + 0.068 * g + 1.02 * b) * kScale};
}

void Chromaticity(const Xyz& c, double& u, double& v) {
    // Black makes this 0; its lightness of 0 cancels the chromaticity in ToLuv anyway.
    const double d = c.x + 15.0 * c.y + 3.0 * c.z;
    u = d != 0.0 ? 4.0 * c.x / d : 0.0;
    v = d != 0.0 ? 9.0 * c.y / d : 0.0;
}

Luv ToLuv(uint32_t rgb) {
    static const Xyz white = ToXyz(1.0, 1.0, 1.0);
    double whiteU = 0.0;
    double whiteV = 0.0;
    Chromaticity(white, whiteU, whiteV);
    const Xyz c = ToXyz(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    const double ratio = c.y / white.y;
    // CIE lightness, 0 to 100, with a straight line near black in place of the cube root; the two
    // branches meet at about 8.
    const double l = ratio >= 0.008856 ? 116.0 * std::cbrt(ratio) - 16.0 : 903.3 * ratio;
    double u = 0.0;
    double v = 0.0;
    Chromaticity(c, u, v);
    return Luv{l, 13.0 * l * (u - whiteU), 13.0 * l * (v - whiteV)};
}

}  // namespace

void BuildShadeRemap(const Palette& palette, float lightnessScale, float lightnessOffset, uint8_t out[256]) {
    Luv colours[Palette::kEntryCount];
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        colours[i] = ToLuv(palette.GetPackedColor(i));
    }
    for (int32_t i = 0; i < Palette::kEntryCount; ++i) {
        double l = colours[i].l * lightnessScale + 100.0 * lightnessOffset;
        l = l < 0.0 ? 0.0 : l > 100.0 ? 100.0 : l;
        int32_t best = 0;
        double bestDistance = 0.0;
        for (int32_t j = 0; j < Palette::kEntryCount; ++j) {
            const double dl = colours[j].l - l;
            const double du = colours[j].u - colours[i].u;
            const double dv = colours[j].v - colours[i].v;
            const double distance = dl * dl + du * du + dv * dv;
            // Entry 0 seeds the search, and the strict comparison lets the lowest index win a tie;
            // with scale 1 and offset 0, a colour thus maps to its first copy in the palette.
            if (j == 0 || distance < bestDistance) {
                best = j;
                bestDistance = distance;
            }
        }
        out[i] = static_cast<uint8_t>(best);
    }
}
