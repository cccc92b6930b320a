// The few shapes the interface's pictures are drawn from: discs, rings, thick lines, filled polygons,
// outlined and bevelled boxes, and text in the game's own fonts (drawn through the host's GDI, so that a
// picture's words look like the words the game writes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct Point {
    int32_t x, y;
};

void Disc(Image& image, int32_t cx, int32_t cy, int32_t radius, Rgb c);
// The pixels between the two radii.
void Ring(Image& image, int32_t cx, int32_t cy, int32_t outer, int32_t inner, Rgb c);
// A line `width` pixels thick.
void Line(Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, Rgb c);
// A filled polygon (even-odd rule, pixel centres inside).
void Polygon(Image& image, const std::vector<Point>& points, Rgb c);
// The one-pixel outline of the box left <= x < right, top <= y < bottom.
void Outline(Image& image, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb c);
// A box lit from the top left (raised) or from the bottom right (sunken), its corners key colour.
void BevelBox(Image& image, int32_t left, int32_t top, int32_t width, int32_t height, Rgb face, bool raised);
// Every pixel that is not key colour made grey and pale: the look of a control that cannot be used.
void Grey(Image& image, int32_t left, int32_t top, int32_t right, int32_t bottom);

struct TextStyle {
    int32_t height = 11;  // the font's cell height in pixels
    bool bold = false;
    Rgb ink{20, 20, 20};
};
// The width of the text in the style.
int32_t TextWidth(const std::string& text, const TextStyle& style);
// Writes the text with its cell's top-left corner at (x, y); `centred` puts the middle of the text at x.
void Text(Image& image, int32_t x, int32_t y, const std::string& text, const TextStyle& style, bool centred = false);
// The text written upwards (turned a quarter to the left), its middle at (cx, cy).
void UpwardText(Image& image, int32_t cx, int32_t cy, const std::string& text, const TextStyle& style);

}  // namespace bmpmake
