// The drawing buffer's shapes, drawn in software on locked 16-bit colour memory: lines of any
// thickness (plain and blended), circles, rings and discs, flood and boundary fills, and bevels.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "framework/gfx/JXPixelBlend.h"
#include "framework/gfx/cJXBuffer.h"
#include "host/PixelFill.h"

namespace {

// Largest absolute coordinate of a circle's square. It caps the radius at 4096, and with it the
// height tables at 4097 entries and the midpoint terms well within 32 bits.
constexpr int32_t kCircleLimit = 4096;

// The pitch counts bytes, so the offset is added before the cast to 16-bit pixels.
uint16_t* RowOf(cIJXBuffer* buffer, int32_t y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(buffer->GetColorBits()) +
                                       static_cast<ptrdiff_t>(y) * buffer->GetColorPitch());
}

// Writes pixels, leaving out those outside the buffer when clipping.
class PixelWriter {
public:
    // Takes the pointer, pitch and size once, so the buffer must stay locked, and not be
    // recreated, for as long as the writer is used.
    PixelWriter(cIJXBuffer* buffer, bool clip)
        : mBits(static_cast<uint8_t*>(buffer->GetColorBits())),
          mPitch(buffer->GetColorPitch()),
          mWidth(buffer->GetWidth()),
          mHeight(buffer->GetHeight()),
          mClip(clip) {}

    bool Valid() const { return mBits != nullptr; }
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
    // Does no check of its own; callers clip first or vouch for the position.
    uint16_t* At(int32_t x, int32_t y) const {
        return reinterpret_cast<uint16_t*>(mBits + static_cast<ptrdiff_t>(y) * mPitch) + x;
    }
    void Put(int32_t x, int32_t y, uint16_t color) const {
        if (!mClip || Inside(x, y))
            *At(x, y) = color;
    }
    // Pixels x1 to x2 inclusive of row y.
    void Run(int32_t x1, int32_t x2, int32_t y, uint16_t color) const {
        if (mClip) {
            if (y < 0 || y >= mHeight)
                return;
            // Both ends are cut to the row: in a buffer 100 wide, -5 to 120 becomes 0 to 99. A run
            // wholly to one side ends up with x1 above x2, and the test below then skips it before
            // the length could wrap in size_t.
            x1 = std::max(x1, 0);
            x2 = std::min(x2, mWidth - 1);
        }
        if (x1 <= x2)
            host::FillPixels16(At(x1, y), static_cast<size_t>(x2 - x1 + 1), color);
    }

private:
    uint8_t* mBits;
    int32_t mPitch;
    int32_t mWidth;
    int32_t mHeight;
    bool mClip;
};

// One bit per edge crossed: 1 above, 2 below, 4 left, 8 right, and 0 for inside. A point above and
// to the left gives 5.
int32_t OutCode(int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t code = 0;
    if (y < 0)
        code |= 1;
    else if (y > height - 1)
        code |= 2;
    if (x < 0)
        code |= 4;
    else if (x > width - 1)
        code |= 8;
    return code;
}

// Cohen–Sutherland against the buffer; false when nothing of the line is inside.
bool ClipLine(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, int32_t width, int32_t height) {
    int32_t code1 = OutCode(*x1, *y1, width, height);
    int32_t code2 = OutCode(*x2, *y2, width, height);
    for (;;) {
        if ((code1 | code2) == 0)
            return true;
        // A shared bit means both ends lie beyond the same edge, so the line cannot enter the
        // buffer.
        if ((code1 & code2) != 0)
            return false;
        const bool first = code1 != 0;
        const int32_t code = first ? code1 : code2;
        // The products below can exceed 32 bits for far-off ends, so they are formed in 64. The
        // divisor is not zero: one end is beyond the chosen edge and the other is not, so they
        // differ on that axis.
        const int64_t dx = int64_t{*x2} - *x1;
        const int64_t dy = int64_t{*y2} - *y1;
        int64_t x = 0;
        int64_t y = 0;
        if (code & 1) {
            // Slides the end along the line to row 0: from (0, -10) to (20, 10), x is 0 - (-10 *
            // 20 / 20) = 10.
            x = *x1 - *y1 * dx / dy;
            y = 0;
        } else if (code & 2) {
            x = *x1 + dx * (height - 1 - int64_t{*y1}) / dy;
            y = height - 1;
        } else if (code & 8) {
            x = width - 1;
            y = *y1 + (width - 1 - int64_t{*x1}) * dy / dx;
        } else {
            x = 0;
            y = *y1 - dy * *x1 / dx;
        }
        if (first) {
            *x1 = static_cast<int32_t>(x);
            *y1 = static_cast<int32_t>(y);
            // The moved end may still be outside another edge, so its code is worked out again and
            // the loop goes on until both codes are 0 or share a bit.
            code1 = OutCode(*x1, *y1, width, height);
        } else {
            *x2 = static_cast<int32_t>(x);
            *y2 = static_cast<int32_t>(y);
            code2 = OutCode(*x2, *y2, width, height);
        }
    }
}

// Calls plot(x, y) for every pixel of the line in the order the steps reach it; thick lines plot a
// square per step (`skipPrevious` leaves out the pixels the square before covered).
template <typename Plot>
void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness, bool skipPrevious, Plot plot) {
    if (thickness <= 0)
        return;
    if (y1 == y2) {
        // Thickness grows downward from a horizontal line and, in the next case, to the right of a
        // vertical one. Both cases visit each pixel once, so they need no check for overlap.
        for (int32_t y = y1; y < y1 + thickness; ++y) {
            for (int32_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                plot(x, y);
        }
        return;
    }
    if (x1 == x2) {
        for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
            for (int32_t x = x1; x < x1 + thickness; ++x)
                plot(x, y);
        }
        return;
    }
    const int32_t dx = x2 - x1;
    const int32_t dy = y2 - y1;
    const int32_t adx = std::abs(dx);
    const int32_t ady = std::abs(dy);
    const int32_t sx = dx >= 0 ? 1 : -1;
    const int32_t sy = dy >= 0 ? 1 : -1;
    const bool xMajor = adx >= ady;
    // One step more than the longer distance, so that both end points are plotted.
    const int32_t steps = (xMajor ? adx : ady) + 1;
    // Integer Bresenham: the sign of the error tells whether the next step also moves along the
    // shorter axis. From (0,0) to (4,2) the error starts at 0, with straight +4 and diagonal -4,
    // and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int32_t error = xMajor ? 2 * ady - adx : 2 * adx - ady;
    const int32_t straight = xMajor ? 2 * ady : 2 * adx;
    const int32_t diagonal = xMajor ? 2 * (ady - adx) : 2 * (adx - ady);
    int32_t x = x1;
    int32_t y = y1;
    bool havePrevious = false;
    int32_t prevLeft = 0;
    int32_t prevTop = 0;
    for (int32_t i = 0; i < steps; ++i) {
        if (thickness == 1) {
            plot(x, y);
        } else {
            // The square reaches out from the path point in the direction of travel on both axes,
            // so the path runs along a corner of it, not through its centre.
            const int32_t left = sx > 0 ? x : x - thickness + 1;
            const int32_t top = sy > 0 ? y : y - thickness + 1;
            for (int32_t py = top; py < top + thickness; ++py) {
                for (int32_t px = left; px < left + thickness; ++px) {
                    // Comparing with the last square alone is enough, because the squares move one
                    // way on each axis and cannot return to pixels they have left. With thickness
                    // 3, a diagonal step plots 5 new pixels of 9.
                    if (skipPrevious && havePrevious && px >= prevLeft && px < prevLeft + thickness && py >= prevTop &&
                        py < prevTop + thickness)
                        continue;
                    plot(px, py);
                }
            }
            havePrevious = true;
            prevLeft = left;
            prevTop = top;
        }
        if (error < 0) {
            error += straight;
            if (xMajor)
                x += sx;
            else
                y += sy;
        } else {
            error += diagonal;
            x += sx;
            y += sy;
        }
    }
}

bool DrawLineWith(cIJXBuffer* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness,
                  bool clip) {
    const PixelWriter writer(buffer, clip);
    if (!writer.Valid())
        return false;
    // Only the path is clipped here; the writer clips what the thickness adds. A path wholly
    // outside is a success with nothing drawn.
    if (clip && !ClipLine(&x1, &y1, &x2, &y2, buffer->GetWidth(), buffer->GetHeight()))
        return true;
    const auto pixel = static_cast<uint16_t>(color);
    // Horizontal lines are written as whole runs instead of pixel by pixel.
    if (y1 == y2 && thickness > 0) {
        for (int32_t y = y1; y < y1 + thickness; ++y)
            writer.Run(std::min(x1, x2), std::max(x1, x2), y, pixel);
        return true;
    }
    // Pixels covered by two squares just get the same colour twice, so overlaps need not be
    // skipped.
    WalkLine(x1, y1, x2, y2, thickness, false, [&](int32_t x, int32_t y) { writer.Put(x, y, pixel); });
    return true;
}

bool DrawBlendedLineWith(cIJXBuffer* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                         int32_t thickness, float alpha, bool clip) {
    const PixelWriter writer(buffer, clip);
    if (!writer.Valid())
        return false;
    // The walk runs left to right whichever end was given first, so swapping the ends blends the
    // same pixels. Direction would otherwise change where the thick squares lie and how ties step.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (clip && !ClipLine(&x1, &y1, &x2, &y2, buffer->GetWidth(), buffer->GetHeight()))
        return true;
    JXBlendPixelRoutine routine = GetPixelBlendRoutine();
    if (routine == nullptr) {
        JXColorFormat format;
        buffer->GetColorFormat(&format);
        routine = BlendPixelRoutineFor(format.code);
    }
    // Skipping the previous square matters here: a pixel blended twice would take more of the
    // colour than `alpha` asks for. The Inside test is still needed after ClipLine, as the squares
    // can stick out past the edge.
    WalkLine(x1, y1, x2, y2, thickness, true, [&](int32_t x, int32_t y) {
        if (!clip || writer.Inside(x, y))
            routine(writer.At(x, y), color, alpha);
    });
    return true;
}

// Half-heights of the columns of a midpoint circle of radius r: heights[dx] for dx 0 to r.
std::vector<int32_t> CircleHeights(int32_t r) {
    std::vector<int32_t> heights(static_cast<size_t>(r) + 1, 0);
    int32_t x = 0;
    int32_t y = r;
    int32_t d = 1 - r;
    int32_t east = 3;
    // The decision steps are kept as running sums, so the loop only adds. Radius 3 gives heights
    // 3, 3, 2, 1 for dx 0 to 3.
    int32_t southEast = 5 - 2 * r;
    heights[0] = r;
    heights[static_cast<size_t>(r)] = std::max(heights[static_cast<size_t>(r)], 0);
    while (y > x) {
        if (d < 0) {
            d += east;
            east += 2;
            southEast += 2;
        } else {
            d += southEast;
            east += 2;
            southEast += 4;
            --y;
        }
        ++x;
        // Each step settles two columns by mirroring at the diagonal. The same y comes up for
        // several x, and a column can be reached from both sides, so the largest height is kept.
        heights[static_cast<size_t>(x)] = std::max(heights[static_cast<size_t>(x)], y);
        heights[static_cast<size_t>(y)] = std::max(heights[static_cast<size_t>(y)], x);
    }
    return heights;
}

struct CircleGeometry {
    int32_t cx;
    int32_t cy;
    int32_t r;
};

bool CircleOf(int32_t left, int32_t top, int32_t right, CircleGeometry* circle) {
    // The height is taken from the width, so the area is a square. The sum is made in 64 bits so
    // that extreme arguments fail the range test instead of overflowing before it.
    const int64_t bottom = int64_t{top} + right - left;
    auto inRange = [](int64_t v) { return v >= -kCircleLimit && v <= kCircleLimit; };
    if (!inRange(left) || !inRange(top) || !inRange(right) || !inRange(bottom) || right < left)
        return false;
    // Left 10, top 5 and right 20 give radius 5 and centre (15, 10). Right equal to left gives
    // radius 0, a single pixel.
    circle->r = (right - left) / 2;
    circle->cx = (left + right) / 2;
    circle->cy = top + circle->r;
    return true;
}

bool SquareInside(cIJXBuffer* buffer, const CircleGeometry& c) {
    return c.cx - c.r >= 0 && c.cy - c.r >= 0 && c.cx + c.r < buffer->GetWidth() && c.cy + c.r < buffer->GetHeight();
}

// Follows the same midpoint steps as CircleHeights. The four axis points are put first because the
// loop starts plotting only after its first step; each later step is mirrored into eight octants.
void DrawOutline(const PixelWriter& writer, const CircleGeometry& c, uint16_t color) {
    int32_t x = 0;
    int32_t y = c.r;
    int32_t d = 1 - c.r;
    int32_t east = 3;
    int32_t southEast = 5 - 2 * c.r;
    writer.Put(c.cx, c.cy - c.r, color);
    writer.Put(c.cx, c.cy + c.r, color);
    writer.Put(c.cx - c.r, c.cy, color);
    writer.Put(c.cx + c.r, c.cy, color);
    while (y > x) {
        if (d < 0) {
            d += east;
            east += 2;
            southEast += 2;
        } else {
            d += southEast;
            east += 2;
            southEast += 4;
            --y;
        }
        ++x;
        const int32_t points[8][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}};
        for (const auto& p : points)
            writer.Put(c.cx + p[0], c.cy + p[1], color);
    }
}

// Every pixel whose column's half-height is above the inner circle's (or every pixel of the disc
// when `inner` is negative).
void FillRing(const PixelWriter& writer, const CircleGeometry& c, int32_t inner, uint16_t color) {
    const std::vector<int32_t> outer = CircleHeights(c.r);
    const std::vector<int32_t> hole = inner >= 0 ? CircleHeights(inner) : std::vector<int32_t>();
    for (int32_t dx = -c.r; dx <= c.r; ++dx) {
        const int32_t adx = std::abs(dx);
        const int32_t h = outer[static_cast<size_t>(adx)];
        const int32_t x = c.cx + dx;
        // Columns beyond the hole's radius are not cut by it and are filled from top to bottom.
        if (inner < 0 || adx > inner) {
            for (int32_t y = c.cy - h; y <= c.cy + h; ++y)
                writer.Put(x, y, color);
            continue;
        }
        const int32_t holeHeight = hole[static_cast<size_t>(adx)];
        // The hole's own outline pixels stay out of the ring. Radius 5 with inner radius 3 has
        // heights 5 and 3 in the middle column, so rows -5, -4, 4 and 5 relative to the centre are
        // written.
        for (int32_t y = c.cy - h; y < c.cy - holeHeight; ++y)
            writer.Put(x, y, color);
        for (int32_t y = c.cy + holeHeight + 1; y <= c.cy + h; ++y)
            writer.Put(x, y, color);
    }
}

bool CircleWith(cIJXBuffer* buffer, int32_t left, int32_t top, int32_t right, uint32_t color, int32_t thickness,
                bool clip) {
    CircleGeometry c{};
    if (!CircleOf(left, top, right, &c))
        return false;
    if (thickness <= 0)
        return false;
    // A circle whose square lies inside the buffer is drawn without a test per pixel, even when
    // clipping was asked for.
    const PixelWriter writer(buffer, clip && !SquareInside(buffer, c));
    if (!writer.Valid())
        return false;
    const auto pixel = static_cast<uint16_t>(color);
    // A thickness that reaches the centre leaves no hole, and -1 makes FillRing draw the full
    // disc.
    if (thickness == 1)
        DrawOutline(writer, c, pixel);
    else
        FillRing(writer, c, thickness >= c.r ? -1 : c.r - thickness, pixel);
    return true;
}

// Scanline fill of the 4-connected region of pixels for which `inside` holds, with an explicit stack
// so that regions as large as the buffer need no deep recursion.
template <typename Inside>
void ScanFill(cIJXBuffer* buffer, int32_t seedX, int32_t seedY, uint16_t color, Inside inside) {
    const int32_t width = buffer->GetWidth();
    const int32_t height = buffer->GetHeight();
    std::vector<std::pair<int32_t, int32_t>> stack{{seedX, seedY}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        uint16_t* row = RowOf(buffer, y);
        // An entry may have been filled through another span since it was pushed, so it is tested
        // again.
        if (!inside(row[x]))
            continue;
        int32_t left = x;
        while (left > 0 && inside(row[left - 1]))
            --left;
        int32_t right = x;
        while (right < width - 1 && inside(row[right + 1]))
            ++right;
        host::FillPixels16(row + left, static_cast<size_t>(right - left + 1), color);
        for (int32_t ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const uint16_t* next = RowOf(buffer, ny);
            for (int32_t nx = left; nx <= right; ++nx) {
                // Pushes one seed for each run in the neighbouring row, at its first pixel under
                // the span: with runs 3 to 5 and 8 to 9, only 3 and 8 are pushed. The part of a
                // run beyond the span is found when its seed is widened.
                if (inside(next[nx]) && (nx == left || !inside(next[nx - 1])))
                    stack.emplace_back(nx, ny);
            }
        }
    }
}

}  // namespace

bool cJXBuffer::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness) {
    return DrawLineWith(this, x1, y1, x2, y2, color, thickness, true);
}

bool cJXBuffer::DrawLineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness) {
    return DrawLineWith(this, x1, y1, x2, y2, color, thickness, false);
}

// Right and bottom are exclusive and the thickness grows inward: for 0, 0, 10, 10 with thickness
// 2, the bottom line covers rows 8 and 9 and the right line columns 8 and 9.
bool cJXBuffer::FrameRect(const JXRect& rect, uint32_t color, int32_t thickness) {
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    DrawLine(l, t, r - 1, t, color, thickness);
    DrawLine(l, b - thickness, r - 1, b - thickness, color, thickness);
    DrawLine(r - thickness, t, r - thickness, b - 1, color, thickness);
    return DrawLine(l, t, l, b - 1, color, thickness);
}

// Here right and bottom are themselves drawn, unlike in FrameRect: for 0, 0, 10, 10 with thickness
// 2, the bottom line covers rows 9 and 10.
bool cJXBuffer::FrameRectUnclipped(const JXRect& rect, uint32_t color, int32_t thickness) {
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    DrawLineUnclipped(l, t, r, t, color, thickness);
    DrawLineUnclipped(l, b - thickness + 1, r, b - thickness + 1, color, thickness);
    DrawLineUnclipped(r - thickness + 1, t, r - thickness + 1, b, color, thickness);
    return DrawLineUnclipped(l, t, l, b, color, thickness);
}

bool cJXBuffer::DrawBlendedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness,
                                float alpha) {
    return DrawBlendedLineWith(this, x1, y1, x2, y2, color, thickness, alpha, true);
}

bool cJXBuffer::DrawBlendedLineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                                         int32_t thickness, float alpha) {
    return DrawBlendedLineWith(this, x1, y1, x2, y2, color, thickness, alpha, false);
}

// The fourth argument is ignored; the height follows from left and right.
bool cJXBuffer::DrawCircle(int32_t left, int32_t top, int32_t right, int32_t, uint32_t color, int32_t thickness) {
    return CircleWith(this, left, top, right, color, thickness, true);
}

bool cJXBuffer::DrawCircleUnclipped(int32_t left, int32_t top, int32_t right, int32_t, uint32_t color,
                                    int32_t thickness) {
    return CircleWith(this, left, top, right, color, thickness, false);
}

bool cJXBuffer::FillCircle(int32_t left, int32_t top, int32_t right, int32_t, uint32_t color) {
    // The thickness exceeds any radius CircleOf accepts, so this comes out as a disc.
    return CircleWith(this, left, top, right, color, 0x7FFFFFFF, true);
}

bool cJXBuffer::FillCircleUnclipped(int32_t left, int32_t top, int32_t right, int32_t, uint32_t color) {
    return CircleWith(this, left, top, right, color, 0x7FFFFFFF, false);
}

bool cJXBuffer::FloodFill(int32_t x, int32_t y, uint32_t color) {
    if (GetColorBits() == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return true;
    const uint16_t seed = RowOf(this, y)[x];
    const auto fill = static_cast<uint16_t>(color);
    // Besides saving work, this keeps ScanFill's condition that the fill colour lies outside the
    // region.
    if (seed == fill)
        return true;
    ScanFill(this, x, y, fill, [seed](uint16_t p) { return p == seed; });
    return true;
}

bool cJXBuffer::FloodFillUnbounded(int32_t x, int32_t y, uint32_t color) {
    // The edge tests cost little next to the fill; keeping them makes a caller's mistake harmless.
    return FloodFill(x, y, color);
}

bool cJXBuffer::BoundaryFill(int32_t x, int32_t y, uint32_t fillColor, uint32_t borderColor) {
    if (GetColorBits() == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return true;
    const auto fill = static_cast<uint16_t>(fillColor);
    const auto border = static_cast<uint16_t>(borderColor);
    // Pixels that already have the fill colour stop the fill just as the border does, which is
    // what lets it end; an area behind such pixels is not reached.
    ScanFill(this, x, y, fill, [fill, border](uint16_t p) { return p != fill && p != border; });
    return true;
}

bool cJXBuffer::BoundaryFillUnbounded(int32_t x, int32_t y, uint32_t fillColor, uint32_t borderColor) {
    return BoundaryFill(x, y, fillColor, borderColor);
}

bool cJXBuffer::DrawBevel(const JXRect& rect, uint32_t color, bool raised, bool fill) {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    SplitColor(color, &red, &green, &blue);
    return DrawBevelRGB(rect, red, green, blue, raised, fill);
}

bool cJXBuffer::DrawBevelRGB(const JXRect& rect, int32_t red, int32_t green, int32_t blue, bool raised, bool fill) {
    // A sunken bevel negates the offset, which swaps the light and dark edges. For a raised one,
    // red 220 gives a light edge of 276, clamped to 255, and a shadow of 164.
    const int32_t delta = raised ? 56 : -56;
    auto clamp = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    const uint16_t face = MakeColor(clamp(red), clamp(green), clamp(blue));
    const uint16_t light = MakeColor(clamp(red + delta), clamp(green + delta), clamp(blue + delta));
    const uint16_t shadow = MakeColor(clamp(red - delta), clamp(green - delta), clamp(blue - delta));
    bool fillFailed = false;
    // The face goes down first, because the edge lines are drawn on top of its outer pixels.
    if (fill && LockColor(kJXLockFill)) {
        fillFailed = !FillRect(face, rect, nullptr);
        UnlockColor(kJXLockFill);
    }
    if (!LockColor(kJXLockLine))
        return !fillFailed;
    // The rectangle's right and bottom are exclusive, hence the - 1. The shadow lines come last
    // and so own the top-right and bottom-left corners. Each DrawLine call stands before `&&
    // lines`, so a failed line does not keep the others from being drawn.
    bool lines = DrawLine(rect.left, rect.top, rect.right - 1, rect.top, light, 1);
    lines = DrawLine(rect.left, rect.top, rect.left, rect.bottom - 1, light, 1) && lines;
    lines = DrawLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1, shadow, 1) && lines;
    lines = DrawLine(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1, shadow, 1) && lines;
    UnlockColor(kJXLockLine);
    return !fillFailed && lines;
}
