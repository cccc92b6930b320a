/*
 * Paints shapes and text into an Image pixel by pixel, a later shape covering an earlier one. Wide
 * lines are rows of discs, and boxes are given with right and bottom edges just outside the
 * painted area or as a width and height. Grey is the one operation that reads the pixels already
 * there, so it belongs after the drawing it should fade. Text and UpwardText share RenderText,
 * which lets GDI write into a temporary bitmap and returns a mask of covered pixels. That mask is
 * plotted without blending, so no mixed colours arise against the transparent key.
 */
#include "tools/bmpmake/Shapes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/Gdi.h"

namespace bmpmake {

// Covers 2 * radius + 1 pixels across. Radius 0 is a single pixel and radius 1 a plus of five.
void Disc(Image& image, int32_t cx, int32_t cy, int32_t radius, Rgb c) {
    for (int32_t y = cy - radius; y <= cy + radius; ++y) {
        for (int32_t x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                image.Plot(x, y, c);
        }
    }
}

void Ring(Image& image, int32_t cx, int32_t cy, int32_t outer, int32_t inner, Rgb c) {
    for (int32_t y = cy - outer; y <= cy + outer; ++y) {
        for (int32_t x = cx - outer; x <= cx + outer; ++x) {
            const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // The inner radius itself is left out, so a Disc of radius `inner` at the same centre
            // fills the hole with neither gap nor overlap.
            if (d2 <= outer * outer && d2 > inner * inner)
                image.Plot(x, y, c);
        }
    }
}

void Line(Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, Rgb c) {
    // One step per pixel of the longer axis leaves no gaps: from (0, 0) to (4, 2) there are 4
    // steps, with y running 0, 0, 1, 1, 2. Equal end points give no steps, which the tests below
    // keep from dividing by zero.
    const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int32_t y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        // The halving rounds down and a disc has an odd width, so widths 4 and 5 both draw 5
        // pixels across. The ends are round and reach past the end points by the radius.
        if (width <= 1)
            image.Plot(x, y, c);
        else
            Disc(image, x, y, width / 2, c);
    }
}

void Polygon(Image& image, const std::vector<Point>& points, Rgb c) {
    if (points.size() < 3)
        return;
    int32_t top = points[0].y;
    int32_t bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (int32_t y = top; y <= bottom; ++y) {
        // Crossings of the row through the pixel centres, in doubled coordinates.
        std::vector<int32_t> crossings;
        // The doubled centre is odd and doubled corners are even, so a row never passes exactly
        // through a corner. Level edges are therefore skipped below, the divisor is never zero,
        // and a row's crossings come in pairs.
        const int32_t cy2 = 2 * y + 1;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if ((2 * a.y <= cy2) == (2 * b.y <= cy2))
                continue;
            // The doubled x where the edge meets the row: for the edge (0, 0) to (4, 8) and row 2,
            // cy2 is 5 and the result is 40 / 16 = 2.
            crossings.push_back(2 * a.x + (2 * (b.x - a.x) * (cy2 - 2 * a.y)) / (2 * (b.y - a.y)));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Fills the pixels whose centres lie between the two crossings. A square from 0 to 4
            // has crossings 0 and 8 and fills x = 0 to 3, so the right edge stays outside, as the
            // bottom one does.
            for (int32_t x = (crossings[i] + 1) / 2; 2 * x + 1 <= crossings[i + 1]; ++x)
                image.Plot(x, y, c);
        }
    }
}

void Outline(Image& image, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb c) {
    for (int32_t x = left; x < right; ++x) {
        image.Plot(x, top, c);
        image.Plot(x, bottom - 1, c);
    }
    for (int32_t y = top; y < bottom; ++y) {
        image.Plot(left, y, c);
        image.Plot(right - 1, y, c);
    }
}

void BevelBox(Image& image, int32_t left, int32_t top, int32_t width, int32_t height, Rgb face, bool raised) {
    // Turning the sign round swaps the light and dark edges, which makes the box look pressed in.
    const int light = raised ? 60 : -60;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The face fades down the box: at a height of 20 a raised one goes from +10 in the top
            // row to -9 in the last, and a sunken one the other way.
            Rgb c = Shade(face, (raised ? 10 : -10) - (raised ? 20 : -20) * y / std::max(height, 1));
            if (x == 0 || y == 0)
                c = Shade(face, light);
            else if (x == width - 1 || y == height - 1)
                c = Shade(face, -light);
            image.Plot(left + x, top + y, c);
        }
    }
    // The corners are written as the transparent key, not left as they were, so a box over a
    // painted background cuts four holes in it.
    if (width > 4 && height > 4) {
        image.Plot(left, top, kKey);
        image.Plot(left + width - 1, top, kKey);
        image.Plot(left, top + height - 1, kKey);
        image.Plot(left + width - 1, top + height - 1, kKey);
    }
}

void Grey(Image& image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The area is cut to the image here because At is used directly to change the pixel in place.
    for (int32_t y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            Rgb& p = image.At(x, y);
            // Transparent pixels must keep the exact key colour, or the surroundings of a greyed
            // picture would become visible.
            if (p == kKey)
                continue;
            const int v = (p.r + p.g + p.b) / 3;
            p = Mix(Rgb{Clamp(v), Clamp(v), Clamp(v)}, Rgb{200, 200, 200}, 140);
        }
    }
}

namespace {

// The text as a mask of the pixels its glyphs cover, `width` by `height`.
struct TextMask {
    int32_t width = 0;
    int32_t height = 0;
    // Row after row from the top, 1 where a glyph covers the pixel: column u of row v is at v *
    // width + u.
    std::vector<uint8_t> on;
};

// Ends the program when GDI gives no font or bitmap, so callers get a usable mask without
// checking.
TextMask RenderText(const std::string& text, const TextStyle& style) {
    TextMask mask;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(style.height, 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, "Arial");
    if (dc == nullptr || font == nullptr) {
        std::cerr << "bmpmake: no font to write \"" << text << "\" with\n";
        std::exit(1);
    }
    // The font must be selected before measuring, as the extent is that of the context's current
    // font.
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // At least one pixel each way, since a bitmap cannot be made with a zero side, as an empty
    // text would ask for.
    mask.width = std::max<int32_t>(size.cx, 1);
    mask.height = std::max<int32_t>(size.cy, 1);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = mask.width;
    // A negative height makes the rows run from the top down, so bitmap rows match image rows.
    info.bmiHeader.biHeight = -mask.height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row has no padding, so pixel i of the bitmap is entry i of the mask.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        std::cerr << "bmpmake: cannot make a bitmap to write \"" << text << "\" in\n";
        std::exit(1);
    }
    std::memset(bits, 0, static_cast<size_t>(mask.width * mask.height * 4));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    const auto* pixels = static_cast<const uint32_t*>(bits);
    mask.on.resize(static_cast<size_t>(mask.width * mask.height));
    // The top byte is not part of the colour, so only the lower 24 bits tell the white glyphs from
    // the cleared black.
    for (size_t i = 0; i < mask.on.size(); ++i)
        mask.on[i] = (pixels[i] & 0xFFFFFF) != 0 ? 1 : 0;
    // The old objects go back first, because a bitmap or font cannot be properly deleted while a
    // context still holds it.
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(dc);
    return mask;
}

}  // namespace

// Renders the text in full, so the width is the very one Text uses; callers rely on it to end a
// label at a given column.
int32_t TextWidth(const std::string& text, const TextStyle& style) {
    return RenderText(text, style).width;
}

void Text(Image& image, int32_t x, int32_t y, const std::string& text, const TextStyle& style, bool centred) {
    const TextMask mask = RenderText(text, style);
    const int32_t left = centred ? x - mask.width / 2 : x;
    for (int32_t v = 0; v < mask.height; ++v) {
        for (int32_t u = 0; u < mask.width; ++u) {
            if (mask.on[static_cast<size_t>(v * mask.width + u)] != 0)
                image.Plot(left + u, y + v, style.ink);
        }
    }
}

void UpwardText(Image& image, int32_t cx, int32_t cy, const std::string& text, const TextStyle& style) {
    const TextMask mask = RenderText(text, style);
    // Text column u goes up from the bottom, text row v goes right.
    const int32_t left = cx - mask.height / 2;
    // The mask's width becomes the height on the image. A mask of 30 by 14 around (50, 60) has
    // left = 43 and bottom = 75, and covers columns 43 to 56 and rows 75 up to 46.
    const int32_t bottom = cy + mask.width / 2;
    for (int32_t v = 0; v < mask.height; ++v) {
        for (int32_t u = 0; u < mask.width; ++u) {
            if (mask.on[static_cast<size_t>(v * mask.width + u)] != 0)
                image.Plot(left + v, bottom - u, style.ink);
        }
    }
}

}  // namespace bmpmake
