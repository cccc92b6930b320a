// GDI entry points: handles are checked against the live objects, so a stale or foreign handle
// fails instead of touching freed memory.
#include "host/Gdi.h"
#include "host/ProgramBitmaps.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <vector>

#include "host/src/ThreadWindows.h"
#include "host/src/gdi/GdiBitmap.h"
#include "host/src/gdi/GdiFont.h"
#include "host/src/gdi/GdiObjects.h"
#include "host/src/gdi/PrinterCalls.h"

using host::detail::GdiBitmap;
using host::detail::GdiBrush;
using host::detail::GdiFont;
using host::detail::GdiPen;
using host::detail::GdiRegion;

// The drawing state behind one context handle, in three forms: a display context has no bitmap and
// draws nothing, a window context draws into the window's kept pixels, and a memory context draws
// into whatever bitmap is selected. The objects it points to are borrowed: each selection raises
// the object's selectCount, and DeleteObject refuses while that count is above zero.
struct HDC__ {
    // When true, bitmap stays null, so a function must test this, or a null Target bitmap, before
    // it uses the pixels.
    bool display = false;
    // A context of a window whose pixels the host keeps (host/src/ThreadWindows.h): it draws into them.
    HWND window = nullptr;
    // Shares ownership of the window's pixels, so that the raw pointer in bitmap stays valid until
    // the context is deleted.
    std::shared_ptr<GdiBitmap> surface;
    int bitsPerPixel = 32;  // of the display, for compatible bitmaps of a display context
    GdiBitmap* bitmap = nullptr;
    // Null: the stock system font, which FontOf looks up on use.
    GdiFont* font = nullptr;
    GdiPen* pen = nullptr;      // null: the stock black pen
    GdiBrush* brush = nullptr;  // null: the stock white brush
    // Where the next LineTo starts; MoveToEx and LineTo set it.
    POINT position{0, 0};
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    // Kept apart from the list because an empty list is itself a clip, one that lets nothing
    // through, while false means no clip at all.
    bool clipped = false;
    std::vector<RECT> clip;
};

namespace {

// Recorded with each handle, since the handle alone does not tell which type it points to; As
// compares it before it casts.
enum class Kind { Font, Bitmap, Pen, Brush, Region };

// The live handles and the two shared stock objects. The mutex guards these members, and it is
// released before a caller works on the object it looked up.
struct Registry {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, Kind> objects;
    std::unordered_set<HDC> contexts;
    GdiBitmap* stockBitmap = nullptr;
    GdiFont* stockFont = nullptr;
};

// Allocated once and never deleted, so that calls made while static objects are destroyed at exit
// still find it.
Registry& Objects() {
    static auto* registry = new Registry();
    return *registry;
}

// A rectangle as a printer context's record writes it: "left top right bottom".
std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

// Compares the pointer's value without reading through it, which is why a handle already deleted
// can be passed. It takes the registry's mutex, which is not recursive, so it must not be called
// with that mutex held.
bool IsContext(HDC dc) {
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    return dc != nullptr && r.contexts.count(dc) != 0;
}

// Turns a handle into its object, or null when it is not registered or is of another kind. The
// handle is not dereferenced, and null is not found because Register skips it. The lock is taken
// here, so the caller must not hold it.
template <typename T>
T* As(HGDIOBJ object, Kind kind) {
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.objects.find(object);
    return found != r.objects.end() && found->second == kind ? static_cast<T*>(object) : nullptr;
}

GdiFont* AsFont(HGDIOBJ object) {
    return As<GdiFont>(object, Kind::Font);
}
GdiBitmap* AsBitmap(HGDIOBJ object) {
    return As<GdiBitmap>(object, Kind::Bitmap);
}
GdiPen* AsPen(HGDIOBJ object) {
    return As<GdiPen>(object, Kind::Pen);
}
GdiBrush* AsBrush(HGDIOBJ object) {
    return As<GdiBrush>(object, Kind::Brush);
}
GdiRegion* AsRegion(HGDIOBJ object) {
    return As<GdiRegion>(object, Kind::Region);
}

// Makes the object findable and returns it as its own handle. Null passes through unregistered, so
// a failed Create becomes a null handle without a test at each caller.
template <typename T>
T* Register(T* object, Kind kind) {
    if (object != nullptr) {
        Registry& r = Objects();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.objects.emplace(static_cast<HGDIOBJ>(object), kind);
    }
    return object;
}

// The 1 x 1 monochrome bitmap of a fresh memory context.
GdiBitmap* StockBitmap() {
    Registry& r = Objects();
    {
        // The lock ends with this block because Register, called below, takes the same mutex and
        // would deadlock.
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.stockBitmap != nullptr)
            return r.stockBitmap;
    }
    GdiBitmap* bitmap = GdiBitmap::Create(1, 1, 1, false, nullptr, 0);
    // The mark lets many memory contexts hold this bitmap at once and makes DeleteObject leave it
    // alone.
    bitmap->stock = true;
    Register(bitmap, Kind::Bitmap);
    std::lock_guard<std::mutex> lock(r.mutex);
    r.stockBitmap = bitmap;
    return bitmap;
}

// The system font of a fresh context; null when no font file can be read.
GdiFont* StockFont() {
    Registry& r = Objects();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.stockFont != nullptr)
            return r.stockFont;
    }
    LOGFONTA system{};
    system.lfWeight = FW_BOLD;
    std::strcpy(system.lfFaceName, "System");
    GdiFont* font = GdiFont::Create(system);
    // A failure is not remembered, so the next call tries to create the font again.
    if (font == nullptr)
        return nullptr;
    font->stock = true;
    Register(font, Kind::Font);
    std::lock_guard<std::mutex> lock(r.mutex);
    r.stockFont = font;
    return font;
}

// The stock pens and brushes, made once and never deleted.
template <typename T>
T* MakeStock(T* object, Kind kind) {
    // Marked before it is registered, so a lookup that finds the handle also sees that it is
    // stock.
    object->stock = true;
    return Register(object, kind);
}

// Any value but BLACK_BRUSH gives the white brush. Each brush is a function-local static, built
// once even when threads arrive together.
GdiBrush* StockBrush(int which) {
    static GdiBrush* white = [] {
        auto* b = new GdiBrush();
        b->color = RGB(255, 255, 255);
        return MakeStock(b, Kind::Brush);
    }();
    static GdiBrush* black = [] {
        auto* b = new GdiBrush();
        b->color = RGB(0, 0, 0);
        return MakeStock(b, Kind::Brush);
    }();
    return which == BLACK_BRUSH ? black : white;
}

// Colour, style and width come from GdiPen's default values; changing those changes the line of
// each context without a selected pen.
GdiPen* StockPen() {
    static GdiPen* black = MakeStock(new GdiPen(), Kind::Pen);
    return black;
}

GdiPen* PenOf(HDC dc) {
    return dc->pen != nullptr ? dc->pen : StockPen();
}

GdiBrush* BrushOf(HDC dc) {
    return dc->brush != nullptr ? dc->brush : StockBrush(WHITE_BRUSH);
}

// Unlike PenOf and BrushOf this may return null, when no font is selected and the system font
// cannot be created, so callers test the result.
GdiFont* FontOf(HDC dc) {
    return dc->font != nullptr ? dc->font : StockFont();
}

// Where a context's drawing may land: its bitmap, within an optional rectangle and its clip region.
// Null bitmap: a display context, which draws nothing.
struct Target {
    GdiBitmap* bitmap = nullptr;
    // Right and bottom are exclusive. The empty default contains no point, which keeps Plot away
    // from a null bitmap.
    RECT bounds{0, 0, 0, 0};
    // Points at the context's own clip list, so a Target is for use within one call and must not
    // outlast the context. Null means no clip region.
    const std::vector<RECT>* region = nullptr;

    bool Contains(int x, int y) const {
        return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom &&
               (region == nullptr || host::detail::RectsContain(*region, x, y));
    }
    // Takes the value in the bitmap's stored format, not a COLORREF; callers encode a colour once
    // and plot it many times.
    void Plot(int x, int y, uint32_t raw) const {
        if (Contains(x, y))
            bitmap->PutRaw(x, y, raw);
    }
    // Every pixel of the rectangle inside the target, each once.
    template <typename F>
    void ForEach(const RECT& rect, F&& visit) const {
        if (bitmap == nullptr)
            return;
        // Cutting to the bounds first keeps every visited pixel within the bitmap, so callers may
        // use PutRaw without a test of their own.
        const RECT inside = host::detail::Intersection(rect, bounds);
        const std::vector<RECT> pieces =
            region != nullptr ? host::detail::IntersectRects({inside}, *region) : std::vector<RECT>{inside};
        for (const RECT& p : pieces) {
            for (int y = p.top; y < p.bottom; ++y) {
                for (int x = p.left; x < p.right; ++x)
                    visit(x, y);
            }
        }
    }
    void Fill(const RECT& rect, COLORREF color) const {
        if (bitmap == nullptr)
            return;
        // Encoded once for the whole rectangle instead of once per pixel.
        const uint32_t raw = bitmap->Encode(color);
        ForEach(rect, [&](int x, int y) { bitmap->PutRaw(x, y, raw); });
    }
};

// Builds the Target for one drawing call. A limit narrows the bitmap's area: a 100 x 50 bitmap
// with the limit 10,10,200,20 gives the bounds 10,10,100,20. The region is applied on top of that.
Target TargetOf(HDC dc, const RECT* limit = nullptr) {
    Target t;
    // The null bitmap and empty bounds are returned as they are, since a display context has no
    // bitmap to measure.
    if (dc->display)
        return t;
    t.bitmap = dc->bitmap;
    t.bounds = RECT{0, 0, dc->bitmap->Width(), dc->bitmap->Height()};
    if (limit != nullptr)
        t.bounds = host::detail::Intersection(t.bounds, *limit);
    if (dc->clipped)
        t.region = &dc->clip;
    return t;
}

// A dot of the pen: width x width pixels, the extra one of an even width up and to the left.
void PenDot(const Target& t, int x, int y, int width, uint32_t raw) {
    if (width <= 1) {
        t.Plot(x, y, raw);
        return;
    }
    // For x = 10, width 2 covers columns 9 and 10, and width 3 covers 9 to 11.
    const int left = x - width / 2;
    const int top = y - width / 2;
    t.ForEach(RECT{left, top, left + width, top + width}, [&](int px, int py) { t.bitmap->PutRaw(px, py, raw); });
}

// Bresenham's line without its last pixel.
void Line(const Target& t, int x0, int y0, int x1, int y1, int width, uint32_t raw) {
    // The vertical distance is held negative so that one error term serves both axes. From (0,0)
    // to (4,2), dx is 4, dy is -2 and error starts at 2; the dots fall on (0,0), (1,1), (2,1) and
    // (3,2).
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    // The test comes before the dot, so the end point is left out and a line to its own start
    // draws nothing.
    while (x0 != x1 || y0 != y1) {
        PenDot(t, x0, y0, width, raw);
        // Both tests below use this value from before either step, so that one round can move in x
        // and in y for a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// True when a stored index means the same colour in both bitmaps. Two bitmaps without a table
// count as equal, and the empty test keeps memcmp from being given null pointers.
bool SameColors(const GdiBitmap& a, const GdiBitmap& b) {
    const std::vector<RGBQUAD>& x = a.Colors();
    const std::vector<RGBQUAD>& y = b.Colors();
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(RGBQUAD)) == 0);
}

// False for a pen that leaves no mark: LineTo then only moves the position, and Ellipse paints its
// edge with the brush.
bool Draws(const GdiPen* pen) {
    return pen->style != PS_NULL && pen->width > 0;
}

// Text with the cell's top-left at (x, y), in the target.
void DrawGlyphs(HDC dc, GdiFont* font, const Target& t, int x, int y, const char* text, UINT count,
                const int* spacing) {
    // The target must have a bitmap, since its Encode is called below without a test; both callers
    // return early for a display context.
    const TEXTMETRICA& tm = font->Metrics();
    // The run's full width is needed before the first glyph, for the background. Where spacing is
    // given, it replaces each character's own advance here and in the drawing loop, and the two
    // must agree.
    int extent = 0;
    for (UINT i = 0; i < count; ++i)
        extent += spacing != nullptr ? spacing[i] : font->Glyph(static_cast<uint8_t>(text[i])).advance;
    // The background of the whole run goes down before any ink; filled cell by cell, it would
    // erase the part of a glyph that reaches into its neighbour's cell.
    if (dc->bkMode == OPAQUE)
        t.Fill(RECT{x, y, x + extent, y + tm.tmHeight}, dc->bkColor);

    const uint32_t ink = t.bitmap->Encode(dc->textColor);
    int pen = x;
    for (UINT i = 0; i < count; ++i) {
        // The cast matters for characters above 127: a signed char would otherwise turn negative
        // and select the wrong glyph.
        const auto& glyph = font->Glyph(static_cast<uint8_t>(text[i]));
        const int left = pen + glyph.left;
        // glyph.top counts upwards from the baseline. With y = 100, an ascent of 12 and a glyph
        // top of 9, the first row lands on 103.
        const int top = y + tm.tmAscent - glyph.top;
        for (int r = 0; r < glyph.height; ++r) {
            for (int k = 0; k < glyph.width; ++k) {
                // The ink is stored row by row, one entry per pixel. Any nonzero entry is drawn in
                // the full text colour, without blending.
                if (glyph.ink[static_cast<size_t>(r * glyph.width + k)] != 0)
                    t.Plot(left + k, top + r, ink);
            }
        }
        pen += spacing != nullptr ? spacing[i] : glyph.advance;
    }
    // Both lines run over the whole extent, blanks and custom spacing included, and are drawn in
    // the text colour.
    const int thickness = font->LineThickness();
    if (font->Underline())
        t.Fill(RECT{x, y + font->UnderlineRow(), x + extent, y + font->UnderlineRow() + thickness}, dc->textColor);
    if (font->StrikeOut())
        t.Fill(RECT{x, y + font->StrikeRow(), x + extent, y + font->StrikeRow() + thickness}, dc->textColor);
}

// The sum of the advances, the same measure DrawGlyphs uses without spacing, so line breaks and
// alignment match what is drawn.
int TextWidth(GdiFont* font, const char* text, size_t count) {
    int width = 0;
    for (size_t i = 0; i < count; ++i)
        width += font->Glyph(static_cast<uint8_t>(text[i])).advance;
    return width;
}

// The lines of DrawTextA as (start, length) pairs: line feeds end lines (a carriage return before one
// is dropped) and, with word breaks, a line ends before the word that would pass `width`; the blanks
// at such a break are dropped.
std::vector<std::pair<size_t, size_t>> BreakLines(GdiFont* font, const char* text, size_t count, bool wordBreak,
                                                  int width) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // The comparison includes count so that an empty text still gives one empty line, and a text
    // ending in a line feed gives an empty last line: "a" and a line feed yield (0, 1) and (2, 0).
    while (start <= count) {
        size_t end = start;
        while (end < count && text[end] != '\n')
            ++end;
        // end keeps the place of the line feed, from which the next line starts; stop is where the
        // visible text ends.
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        size_t from = start;
        while (wordBreak && TextWidth(font, text + from, stop - from) > width) {
            // The last blank that keeps the line within the width; a first word too long stays whole.
            size_t cut = stop;
            // Starts one past from, so a cut found here is never an empty line. With advances of 8
            // and a width of 45, "aa bb cc" can end at index 2 (16) or 5 (40); the later one wins,
            // giving "aa bb" and then "cc".
            for (size_t i = from + 1; i < stop; ++i) {
                if (text[i] == ' ' && TextWidth(font, text + from, i - from) <= width)
                    cut = i;
            }
            // Still at stop means no blank was found that fits, as a real cut lies below stop. The
            // line then takes the whole first word.
            if (cut == stop) {
                size_t i = from;
                while (i < stop && text[i] != ' ')
                    ++i;
                cut = i;
            }
            // The word that is too long is also the last, so there is nowhere to break; the rest
            // is added below as one line.
            if (cut >= stop)
                break;
            lines.emplace_back(from, cut - from);
            // Skipping the blanks also guarantees progress: when the paragraph begins with a blank
            // and the cut falls on it, this step still moves from forward.
            from = cut;
            while (from < stop && text[from] == ' ')
                ++from;
        }
        lines.emplace_back(from, stop - from);
        if (end >= count)
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

HDC GetDC(HWND window) {
    auto* dc = new HDC__();
    if (auto surface = host::detail::ThreadWindowSurface(window)) {
        dc->window = window;
        dc->surface = surface;
        dc->bitmap = surface.get();
        // Counted like a selection, so that no memory context can select the window's bitmap while
        // this one draws into it; DeleteDC gives the count back.
        dc->bitmap->selectCount++;
    } else {
        dc->display = true;
    }
    // Registered last, when the fields are set, so a lookup cannot find a half-built context.
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.contexts.insert(dc);
    return dc;
}

// Accepts the contexts GetDC makes; a memory context gives 0 and stays alive. The window is told
// of the painting first, because DeleteDC frees the context that names it.
int ReleaseDC(HWND, HDC dc) {
    if (!IsContext(dc) || (!dc->display && dc->window == nullptr))
        return 0;
    // What was drawn into a window's pixels is shown.
    if (dc->window != nullptr)
        host::detail::ThreadWindowPainted(dc->window);
    return DeleteDC(dc);
}

// The given context is only checked, and null is allowed. The new one starts on the 1 x 1 stock
// bitmap whatever the other's format, so a caller must select a bitmap of its own before drawing
// shows anything.
HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && !IsContext(dc))
        return nullptr;
    auto* memory = new HDC__();
    memory->bitmap = StockBitmap();
    // The stock bitmap is counted too, because DeleteDC and SelectObject lower the count without
    // asking whether it is stock.
    memory->bitmap->selectCount++;
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.contexts.insert(memory);
    return memory;
}

BOOL DeleteDC(HDC dc) {
    if (!IsContext(dc))
        return FALSE;
    host::detail::ReleasePrinter(dc);
    // Giving back the counts is what lets DeleteObject free these objects later. A null font, pen
    // or brush stands for a stock object that was not counted.
    if (dc->bitmap != nullptr)
        dc->bitmap->selectCount--;
    if (dc->font != nullptr)
        dc->font->selectCount--;
    if (dc->pen != nullptr)
        dc->pen->selectCount--;
    if (dc->brush != nullptr)
        dc->brush->selectCount--;
    // The handle leaves the registry before the memory is freed, so a second DeleteDC fails in
    // IsContext instead of reading a deleted context.
    Registry& r = Objects();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.contexts.erase(dc);
    }
    delete dc;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (!IsContext(dc))
        return nullptr;
    // An empty size still yields a usable handle, a 1 x 1 monochrome bitmap.
    if (width == 0 || height == 0)
        return Register(GdiBitmap::Create(1, 1, 1, false, nullptr, 0), Kind::Bitmap);
    // The depth is that of the bitmap now selected. For a fresh memory context this is the stock
    // bitmap, so the result is monochrome; pass a window or display context to get a colour
    // bitmap.
    const int bits = dc->display ? dc->bitsPerPixel : dc->bitmap->BitsPerPixel();
    return Register(GdiBitmap::Create(width, height, bits, false, nullptr, 0), Kind::Bitmap);
}

// Answers for bitmaps alone; other objects and buffers smaller than BITMAP give 0.
int GetObjectA(HGDIOBJ object, int size, void* out) {
    GdiBitmap* bitmap = AsBitmap(object);
    if (bitmap == nullptr || out == nullptr || size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP answer{};
    answer.bmWidth = bitmap->Width();
    answer.bmHeight = bitmap->Height();
    // The bits of a row rounded up to whole 16-bit words: 10 pixels of 24 bits are 240 bits, which
    // makes 15 words or 30 bytes.
    answer.bmWidthBytes = ((bitmap->Width() * bitmap->BitsPerPixel() + 15) / 16) * 2;
    answer.bmPlanes = 1;
    answer.bmBitsPixel = static_cast<WORD>(bitmap->BitsPerPixel());
    answer.bmBits = bitmap->Bits();
    std::memcpy(out, &answer, sizeof answer);
    return static_cast<int>(sizeof answer);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared before the checks, so that the caller holds null after any failure.
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biHeight == 0)
        return nullptr;
    // Zero in biClrUsed means a full table: 16 entries at 4 bits, 256 at 8. Above 8 bits no table
    // is read.
    const int colorCount =
        h.biBitCount <= 8 ? static_cast<int>(h.biClrUsed != 0 ? h.biClrUsed : 1u << h.biBitCount) : 0;
    // The table starts after biSize bytes, not after sizeof(BITMAPINFOHEADER), so longer headers
    // work too.
    const auto* colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    // The sign of biHeight gives the row order, positive for bottom-up. Create takes the size and
    // the order as separate arguments.
    const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    GdiBitmap* bitmap = GdiBitmap::Create(h.biWidth, height, h.biBitCount, h.biHeight > 0, colors, colorCount);
    if (bitmap != nullptr && bits != nullptr)
        *bits = bitmap->Bits();
    return Register(bitmap, Kind::Bitmap);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* faceName) {
    LOGFONTA logFont{};
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    // Compared with zero before narrowing, because a cast alone would turn a value such as 0x100
    // into 0.
    logFont.lfItalic = static_cast<BYTE>(italic != 0);
    logFont.lfUnderline = static_cast<BYTE>(underline != 0);
    logFont.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    logFont.lfCharSet = static_cast<BYTE>(charSet);
    logFont.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logFont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logFont.lfQuality = static_cast<BYTE>(quality);
    logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the name keeps its
    // terminator and a longer one is cut.
    if (faceName != nullptr)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&logFont);
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr)
        return nullptr;
    return Register(GdiFont::Create(*logFont), Kind::Font);
}

// Finds the object's kind by trying each in turn, then swaps it in and returns the one it
// replaces, the stock object where none was selected. Stock handles are registered, so a caller
// can select the returned one back. Regions are not handled here and give null; they go through
// SelectClipRgn.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsContext(dc))
        return nullptr;
    if (GdiFont* font = AsFont(object)) {
        GdiFont* previous = FontOf(dc);
        // A null pointer means the stock font was in use without being counted, so there is no
        // count to lower.
        if (dc->font != nullptr)
            dc->font->selectCount--;
        dc->font = font;
        font->selectCount++;
        return previous;
    }
    if (GdiPen* pen = AsPen(object)) {
        GdiPen* previous = PenOf(dc);
        if (dc->pen != nullptr)
            dc->pen->selectCount--;
        dc->pen = pen;
        pen->selectCount++;
        return previous;
    }
    if (GdiBrush* brush = AsBrush(object)) {
        GdiBrush* previous = BrushOf(dc);
        if (dc->brush != nullptr)
            dc->brush->selectCount--;
        dc->brush = brush;
        brush->selectCount++;
        return previous;
    }
    if (GdiBitmap* bitmap = AsBitmap(object)) {
        // A bitmap draws in one memory context at a time; a display or window context takes none.
        if (dc->display || dc->window != nullptr || (bitmap->selectCount > 0 && !bitmap->stock && dc->bitmap != bitmap))
            return nullptr;
        // Not null here: display contexts were turned away above, and the others hold a bitmap
        // from their creation. Selecting the same bitmap again lowers and raises one count, which
        // leaves it unchanged.
        GdiBitmap* previous = dc->bitmap;
        previous->selectCount--;
        dc->bitmap = bitmap;
        bitmap->selectCount++;
        return previous;
    }
    return nullptr;
}

// Reads the stock and selected marks first and frees only when neither is set. An unknown handle
// fails; a region has no such marks, because contexts copy its rectangles instead of pointing to
// it.
BOOL DeleteObject(HGDIOBJ object) {
    bool stock = false;
    bool selected = false;
    if (GdiFont* font = AsFont(object)) {
        stock = font->stock;
        selected = font->selectCount > 0;
    } else if (GdiBitmap* bitmap = AsBitmap(object)) {
        stock = bitmap->stock;
        selected = bitmap->selectCount > 0;
    } else if (GdiPen* pen = AsPen(object)) {
        stock = pen->stock;
        selected = pen->selectCount > 0;
    } else if (GdiBrush* brush = AsBrush(object)) {
        stock = brush->stock;
        selected = brush->selectCount > 0;
    } else if (AsRegion(object) == nullptr) {
        return FALSE;
    }
    // Reports success and frees nothing, since every context may depend on the stock objects.
    if (stock)
        return TRUE;
    // A context still points to this object, so freeing it would leave that pointer dangling. The
    // caller must select another object or delete the context first.
    if (selected)
        return FALSE;
    Kind kind;
    Registry& r = Objects();
    {
        // Taken out of the registry before the delete, so that later lookups of the handle fail.
        std::lock_guard<std::mutex> lock(r.mutex);
        kind = r.objects.at(object);
        r.objects.erase(object);
    }
    // The handle has no type of its own, so the recorded kind selects the cast; each delete must
    // name the concrete type for the right destructor to run.
    switch (kind) {
        case Kind::Font:
            delete static_cast<GdiFont*>(static_cast<HFONT>(object));
            break;
        case Kind::Bitmap:
            delete static_cast<GdiBitmap*>(static_cast<HBITMAP>(object));
            break;
        case Kind::Pen:
            delete static_cast<GdiPen*>(static_cast<HPEN>(object));
            break;
        case Kind::Brush:
            delete static_cast<GdiBrush*>(static_cast<HBRUSH>(object));
            break;
        case Kind::Region:
            delete static_cast<GdiRegion*>(static_cast<HRGN>(object));
            break;
    }
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    // The order of the tests matters: FontOf reads the context, so IsContext must pass first. The
    // functions below use the same form.
    GdiFont* font = IsContext(dc) && metrics != nullptr ? FontOf(dc) : nullptr;
    if (font == nullptr)
        return FALSE;
    *metrics = font->Metrics();
    return TRUE;
}

// The array needs last - first + 1 entries; '0' to '9' fills 10. Codes above 255 are refused
// because glyphs are looked up by one byte.
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, int* widths) {
    GdiFont* font = IsContext(dc) && widths != nullptr ? FontOf(dc) : nullptr;
    if (font == nullptr || first > last || last > 255)
        return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font->Glyph(static_cast<uint8_t>(c)).advance;
    return TRUE;
}

BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths) {
    GdiFont* font = IsContext(dc) && widths != nullptr ? FontOf(dc) : nullptr;
    if (font == nullptr || first > last || last > 255)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        const auto& glyph = font->Glyph(static_cast<uint8_t>(c));
        // A glyph without ink is all advance, as Windows reports blanks.
        const int a = glyph.width > 0 ? glyph.left : 0;
        const int b = glyph.width > 0 ? glyph.width : 0;
        // The three parts add up to the advance: left 1, width 6 and advance 8 give 1, 6, 1. The
        // last part is negative when the ink reaches past the advance.
        widths[c - first] = ABC{a, static_cast<UINT>(b), glyph.advance - a - b};
    }
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    GdiFont* font = IsContext(dc) && size != nullptr && count >= 0 ? FontOf(dc) : nullptr;
    // Null text is accepted with a count of 0, which gives width 0 and the full line height.
    if (font == nullptr || (text == nullptr && count > 0))
        return FALSE;
    LONG width = 0;
    for (int i = 0; i < count; ++i)
        width += font->Glyph(static_cast<uint8_t>(text[i])).advance;
    *size = SIZE{width, font->Metrics().tmHeight};
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!IsContext(dc))
        return CLR_INVALID;
    return std::exchange(dc->textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!IsContext(dc))
        return CLR_INVALID;
    return std::exchange(dc->bkColor, color);
}

int SetBkMode(HDC dc, int mode) {
    // 0 is the failure value, which no valid mode shares, so a caller can tell it from the
    // previous mode.
    if (!IsContext(dc) || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(dc->bkMode, mode);
}

int SetMapMode(HDC dc, int mode) {
    // Every context maps one logical unit to one pixel; a scaled mode cannot be kept.
    if (!IsContext(dc) || mode != MM_TEXT)
        return 0;
    return MM_TEXT;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* spacing) {
    GdiFont* font = IsContext(dc) ? FontOf(dc) : nullptr;
    if (font == nullptr || (text == nullptr && count > 0))
        return FALSE;
    // There are no pixels to draw into, and DrawGlyphs needs a bitmap, so the call ends here as a
    // success.
    if (dc->display)
        return TRUE;
    host::detail::RecordPrinterCall(dc, [x, y, text, count] {
        return "TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text, count);
    });
    // With ETO_CLIPPED the rectangle narrows the target for background, glyphs and lines alike; a
    // null rectangle sets no limit.
    const Target t = TargetOf(dc, (options & ETO_CLIPPED) != 0 ? rect : nullptr);
    // This fill does not depend on the background mode; DrawGlyphs fills the text's own cells
    // after it, if the mode is opaque.
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr)
        t.Fill(*rect, dc->bkColor);
    DrawGlyphs(dc, font, t, x, y, text, count, spacing);
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
    // Refused before the cast, which would turn -1 into a huge unsigned count.
    if (count < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!IsContext(dc) || dc->display)
        return CLR_INVALID;
    return dc->bitmap->Get(x, y);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    // A point outside the bitmap or the clip region is reported as CLR_INVALID and nothing is
    // written.
    if (!IsContext(dc) || dc->display || !TargetOf(dc).Contains(x, y))
        return CLR_INVALID;
    dc->bitmap->Put(x, y, color);
    // Read back from the bitmap, because its format may not hold the exact colour asked for.
    return dc->bitmap->Get(x, y);
}

COLORREF GetBkColor(HDC dc) {
    return IsContext(dc) ? dc->bkColor : CLR_INVALID;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Dashed and other styles are refused rather than drawn as solid lines.
    if (style != PS_SOLID && style != PS_NULL)
        return nullptr;
    auto* pen = new GdiPen();
    pen->style = style;
    pen->width = std::max(width, 1);  // 0 is the thinnest line, as on Windows
    pen->color = color;
    return Register(pen, Kind::Pen);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new GdiBrush();
    brush->color = color;
    return Register(brush, Kind::Brush);
}

HGDIOBJ GetStockObject(int object) {
    switch (object) {
        case WHITE_BRUSH:
        case BLACK_BRUSH:
            return StockBrush(object);
        case BLACK_PEN:
            return StockPen();
        default:
            return nullptr;
    }
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    GdiBrush* b = AsBrush(brush);
    if (!IsContext(dc) || rect == nullptr || b == nullptr)
        return FALSE;
    // For a display context the target has no bitmap, so Fill does nothing and the call still
    // succeeds.
    TargetOf(dc).Fill(*rect, b->color);
    return TRUE;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    GdiBrush* b = AsBrush(brush);
    if (!IsContext(dc) || rect == nullptr || b == nullptr)
        return FALSE;
    const RECT& r = *rect;
    if (host::detail::IsEmptyRect(r))
        return TRUE;
    host::detail::RecordPrinterCall(dc, [&r] { return "FrameRect " + RectText(r); });
    const Target t = TargetOf(dc);
    // Top and bottom take the full width and the sides leave out the corners. For the rectangle
    // 0,0,4,3, rows 0 and 2 are filled whole and the sides add only the ends of row 1.
    t.Fill(RECT{r.left, r.top, r.right, r.top + 1}, b->color);
    t.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->color);
    t.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, b->color);
    t.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, b->color);
    return TRUE;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!IsContext(dc) || rect == nullptr)
        return FALSE;
    const Target t = TargetOf(dc);
    // Must come before InvertMask, which is asked of the bitmap.
    if (t.bitmap == nullptr)
        return TRUE;
    const uint32_t mask = t.bitmap->InvertMask();
    // Works on stored values, so inverting the same area twice restores it. This relies on ForEach
    // visiting each pixel once: a second visit in the same call would undo the first.
    t.ForEach(*rect, [&](int x, int y) { t.bitmap->PutRaw(x, y, t.bitmap->GetRaw(x, y) ^ mask); });
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    if (!IsContext(dc))
        return FALSE;
    if (previous != nullptr)
        *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    if (!IsContext(dc))
        return FALSE;
    const GdiPen* pen = PenOf(dc);
    // Recorded before the position moves, because the record names the line's start as well as its
    // end.
    host::detail::RecordPrinterCall(dc, [dc, x, y] {
        return "LineTo " + std::to_string(dc->position.x) + " " + std::to_string(dc->position.y) + " " +
               std::to_string(x) + " " + std::to_string(y);
    });
    const Target t = TargetOf(dc);
    if (t.bitmap != nullptr && Draws(pen))
        Line(t, dc->position.x, dc->position.y, x, y, pen->width, t.bitmap->Encode(pen->color));
    // The position moves even when the pen or the context draws nothing, so that a chain of calls
    // keeps its shape.
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    if (!IsContext(dc))
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const Target t = TargetOf(dc);
    // An empty box succeeds without drawing; stopping here also keeps the half-axes, used as
    // divisors below, from being zero.
    if (t.bitmap == nullptr || right - left < 1 || bottom - top < 1)
        return TRUE;
    // A pixel belongs to the ellipse when its centre lies inside; the pen takes the pixels that
    // border on the outside.
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0;
    const double b = (bottom - top) / 2.0;
    // In a 4 x 4 box at the origin, the centre is 2 and both half-axes are 2. Pixel (0,0) gives
    // 0.5625 + 0.5625 = 1.125 and is outside; pixel (1,0) gives 0.0625 + 0.5625 = 0.625 and is
    // inside.
    const auto inside = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        const double u = (x + 0.5 - cx) / a;
        const double v = (y + 0.5 - cy) / b;
        return u * u + v * v <= 1.0;
    };
    const GdiPen* pen = PenOf(dc);
    const uint32_t fill = t.bitmap->Encode(BrushOf(dc)->color);
    const uint32_t edge = t.bitmap->Encode(pen->color);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inside(x, y))
                continue;
            // An inside pixel is border when one of its four direct neighbours is outside, and
            // pixels beyond the box count as outside. The pen's width plays no part.
            const bool border = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            t.Plot(x, y, border && Draws(pen) ? edge : fill);
        }
    }
    return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    *out = host::detail::Intersection(*a, *b);
    return host::detail::IsEmptyRect(*out) ? FALSE : TRUE;
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop) {
    // Plain copies with positive sizes are the whole range; other raster operations and the
    // negative sizes that mean mirroring fail.
    if (!IsContext(dc) || !IsContext(source) || rop != SRCCOPY || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return FALSE;
    const Target t = TargetOf(dc);
    if (t.bitmap == nullptr || source->display)
        return TRUE;
    const GdiBitmap* from = source->bitmap;
    // The stored value of every source pixel in the destination's format: indexes pass unchanged
    // between equal colour tables; other colour-table sources are mapped once per entry.
    const bool sameFormat = from->BitsPerPixel() == t.bitmap->BitsPerPixel() && SameColors(*from, *t.bitmap);
    std::vector<uint32_t> mapped;
    // Filled with one destination value per source entry, so that a source pixel's stored index
    // can look up its result directly.
    if (!sameFormat && !from->Colors().empty()) {
        for (const RGBQUAD& c : from->Colors())
            mapped.push_back(t.bitmap->Encode(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)));
    }
    // Read first: source and destination may be the same bitmap.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Marks the pixels whose source lies inside the source bitmap. The others keep what the
    // destination already shows.
    std::vector<bool> present(pixels.size(), false);
    for (int row = 0; row < height; ++row) {
        // Takes the nearest source row at or before the exact place: 2 rows stretched to 4 are
        // read as 0, 0, 1, 1. The product is formed in 64 bits so that large sizes do not
        // overflow.
        const int sy = sourceY + static_cast<int>(static_cast<int64_t>(row) * sourceHeight / height);
        for (int col = 0; col < width; ++col) {
            const int sx = sourceX + static_cast<int>(static_cast<int64_t>(col) * sourceWidth / width);
            if (!from->Contains(sx, sy))
                continue;
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col);
            const uint32_t raw = from->GetRaw(sx, sy);
            // Three cases: the value unchanged for equal formats, the prepared entry for a source
            // with a colour table, or a conversion of this one pixel.
            pixels[at] = sameFormat ? raw : !mapped.empty() ? mapped[raw] : t.bitmap->Encode(from->Get(sx, sy));
            present[at] = true;
        }
    }
    // ForEach applies the bounds and the clip region and visits only points of this rectangle, so
    // the index into pixels stays in range.
    t.ForEach(RECT{x, y, x + width, y + height}, [&](int px, int py) {
        const size_t at = static_cast<size_t>(py - y) * static_cast<size_t>(width) + static_cast<size_t>(px - x);
        if (present[at])
            t.bitmap->PutRaw(px, py, pixels[at]);
    });
    return TRUE;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    // Equal sizes make the scaling step one to one, so each pixel is copied from its own place.
    return StretchBlt(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    if (!IsContext(dc) || dc->display || colors == nullptr)
        return 0;
    const std::vector<RGBQUAD>& table = dc->bitmap->Colors();
    UINT n = 0;
    // Stops at the end of the table, so the result may be less than count; it is 0 when start lies
    // past the end or the bitmap has no table.
    for (; n < count && start + n < table.size(); ++n)
        colors[n] = table[start + n];
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
    // The stock bitmap is refused because it is shared by every context that has no bitmap of its
    // own selected.
    if (!IsContext(dc) || dc->display || dc->bitmap->stock || start > 255 || count > 256)
        return 0;
    return static_cast<UINT>(dc->bitmap->SetColors(static_cast<int>(start), static_cast<int>(count), colors));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new GdiRegion();
    // The corners may come in any order. An area without pixels is kept as a region with no
    // rectangles, a valid handle all the same.
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (!host::detail::IsEmptyRect(r))
        region->rects.push_back(r);
    return Register(region, Kind::Region);
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
    GdiRegion* out = AsRegion(destination);
    GdiRegion* first = AsRegion(a);
    // RGN_COPY does not use the third region, so the first stands in for it and the null test
    // below passes even when b is null.
    GdiRegion* second = mode == RGN_COPY ? first : AsRegion(b);
    if (out == nullptr || first == nullptr || second == nullptr || (mode != RGN_AND && mode != RGN_COPY))
        return RGN_ERROR;
    // The result is complete before it is assigned, so the destination may also be one of the
    // sources.
    out->rects = mode == RGN_COPY ? first->rects : host::detail::IntersectRects(first->rects, second->rects);
    return host::detail::RegionType(out->rects);
}

int GetClipRgn(HDC dc, HRGN region) {
    GdiRegion* out = AsRegion(region);
    if (!IsContext(dc) || out == nullptr)
        return -1;
    // 0 tells the caller there was no clip, and the region is left as it was; a caller that saves
    // and restores the clip should then pass null to SelectClipRgn.
    if (!dc->clipped)
        return 0;
    out->rects = dc->clip;
    return 1;
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (!IsContext(dc))
        return RGN_ERROR;
    // Null removes the clip, so drawing reaches the whole bitmap again; an empty region, by
    // contrast, goes through the code below.
    if (region == nullptr) {
        dc->clipped = false;
        dc->clip.clear();
        return SIMPLEREGION;
    }
    GdiRegion* in = AsRegion(region);
    if (in == nullptr)
        return RGN_ERROR;
    dc->clipped = true;
    // Copied, so the caller may change or delete the region afterwards without affecting the
    // context.
    dc->clip = in->rects;
    return host::detail::RegionType(dc->clip);
}

BOOL PtInRegion(HRGN region, int x, int y) {
    GdiRegion* r = AsRegion(region);
    return r != nullptr && host::detail::RectsContain(r->rects, x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
    GdiRegion* r = AsRegion(region);
    if (r == nullptr || box == nullptr)
        return RGN_ERROR;
    *box = host::detail::BoundsOf(r->rects);
    return host::detail::RegionType(r->rects);
}

int GetDeviceCaps(HDC dc, int index) {
    constexpr int kPixelsPerInch = 96;
    int printer = 0;
    // The printer code is asked first and its answer wins. For other contexts LOGPIXELSY is the
    // one index with a value here, and the rest give 0.
    if (host::detail::PrinterDeviceCaps(dc, index, &printer))
        return printer;
    return IsContext(dc) && index == LOGPIXELSY ? kPixelsPerInch : 0;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    // With MM_TEXT as the sole map mode, device and logical points are equal, so the points are
    // left unchanged.
    return IsContext(dc) && (points != nullptr || count == 0) ? TRUE : FALSE;
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    GdiFont* font = IsContext(dc) ? FontOf(dc) : nullptr;
    if (font == nullptr || rect == nullptr || (text == nullptr && count != 0))
        return 0;
    // A negative count means the text ends with a NUL. Null text with such a count was refused
    // above, so strlen has something to read.
    const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    const int lineHeight = font->Metrics().tmHeight;
    std::vector<std::pair<size_t, size_t>> lines;
    if ((format & DT_SINGLELINE) != 0)
        lines.emplace_back(0, length);
    else
        lines = BreakLines(font, text, length, (format & DT_WORDBREAK) != 0, rect->right - rect->left);
    const int height = lineHeight * static_cast<int>(lines.size());
    int top = rect->top;
    if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0)
        top = rect->bottom - lineHeight;
    else if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0)
        top = (rect->top + rect->bottom - lineHeight) / 2;
    // Measures without drawing. It comes before the display test so that both kinds of context
    // update the rectangle; only the bottom changes, and the width is left as given.
    if ((format & DT_CALCRECT) != 0) {
        rect->bottom = rect->top + height;
        return height;
    }
    if (dc->display)
        return height;
    host::detail::RecordPrinterCall(
        dc, [rect, text, length] { return "DrawText " + RectText(*rect) + " " + std::string(text, length); });
    // Text is cut at the rectangle unless DT_NOCLIP is set; the context's clip region applies in
    // both cases.
    const Target t = TargetOf(dc, (format & DT_NOCLIP) != 0 ? nullptr : rect);
    for (const auto& [start, size] : lines) {
        const int width = TextWidth(font, text + start, size);
        int left = rect->left;
        if ((format & DT_CENTER) != 0)
            left = (rect->left + rect->right - width) / 2;
        else if ((format & DT_RIGHT) != 0)
            left = rect->right - width;
        DrawGlyphs(dc, font, t, left, top, text + start, static_cast<UINT>(size), nullptr);
        top += lineHeight;
    }
    return height;
}
