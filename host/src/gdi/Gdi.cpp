// GDI entry points: handles are checked against the live objects, so a stale or foreign handle
// fails instead of touching freed memory.
#include "host/Gdi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/src/gdi/GdiBitmap.h"
#include "host/src/gdi/GdiFont.h"

using host::detail::GdiBitmap;
using host::detail::GdiFont;

struct HDC__ {
    bool display = false;
    int bitsPerPixel = 32;  // of the display, for compatible bitmaps of a display context
    GdiBitmap* bitmap = nullptr;
    GdiFont* font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

namespace {

enum class Kind { Font, Bitmap };

struct Registry {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, Kind> objects;
    std::unordered_set<HDC> contexts;
    GdiBitmap* stockBitmap = nullptr;
    GdiFont* stockFont = nullptr;
};

Registry& Objects() {
    static auto* registry = new Registry();
    return *registry;
}

bool IsContext(HDC dc) {
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    return dc != nullptr && r.contexts.count(dc) != 0;
}

GdiFont* AsFont(HGDIOBJ object) {
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.objects.find(object);
    return found != r.objects.end() && found->second == Kind::Font ? static_cast<GdiFont*>(static_cast<HFONT>(object))
                                                                   : nullptr;
}

GdiBitmap* AsBitmap(HGDIOBJ object) {
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.objects.find(object);
    return found != r.objects.end() && found->second == Kind::Bitmap
               ? static_cast<GdiBitmap*>(static_cast<HBITMAP>(object))
               : nullptr;
}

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
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.stockBitmap != nullptr)
            return r.stockBitmap;
    }
    GdiBitmap* bitmap = GdiBitmap::Create(1, 1, 1, false, nullptr, 0);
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
    if (font == nullptr)
        return nullptr;
    font->stock = true;
    Register(font, Kind::Font);
    std::lock_guard<std::mutex> lock(r.mutex);
    r.stockFont = font;
    return font;
}

GdiFont* FontOf(HDC dc) {
    return dc->font != nullptr ? dc->font : StockFont();
}

struct Clip {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

void Fill(GdiBitmap* bitmap, const Clip& clip, int left, int top, int right, int bottom, COLORREF color) {
    left = std::max(left, clip.left);
    top = std::max(top, clip.top);
    right = std::min(right, clip.right);
    bottom = std::min(bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            bitmap->Put(x, y, color);
    }
}

}  // namespace

HDC GetDC(HWND) {
    auto* dc = new HDC__();
    dc->display = true;
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.contexts.insert(dc);
    return dc;
}

int ReleaseDC(HWND, HDC dc) {
    if (!IsContext(dc) || !dc->display)
        return 0;
    return DeleteDC(dc);
}

HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && !IsContext(dc))
        return nullptr;
    auto* memory = new HDC__();
    memory->bitmap = StockBitmap();
    memory->bitmap->selectCount++;
    Registry& r = Objects();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.contexts.insert(memory);
    return memory;
}

BOOL DeleteDC(HDC dc) {
    if (!IsContext(dc))
        return FALSE;
    if (dc->bitmap != nullptr)
        dc->bitmap->selectCount--;
    if (dc->font != nullptr)
        dc->font->selectCount--;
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
    if (width == 0 || height == 0)
        return Register(GdiBitmap::Create(1, 1, 1, false, nullptr, 0), Kind::Bitmap);
    const int bits = dc->display ? dc->bitsPerPixel : dc->bitmap->BitsPerPixel();
    return Register(GdiBitmap::Create(width, height, bits, false, nullptr, 0), Kind::Bitmap);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biHeight == 0)
        return nullptr;
    const int colorCount =
        h.biBitCount <= 8 ? static_cast<int>(h.biClrUsed != 0 ? h.biClrUsed : 1u << h.biBitCount) : 0;
    const auto* colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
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
    logFont.lfItalic = static_cast<BYTE>(italic != 0);
    logFont.lfUnderline = static_cast<BYTE>(underline != 0);
    logFont.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    logFont.lfCharSet = static_cast<BYTE>(charSet);
    logFont.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logFont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logFont.lfQuality = static_cast<BYTE>(quality);
    logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&logFont);
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr)
        return nullptr;
    return Register(GdiFont::Create(*logFont), Kind::Font);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsContext(dc))
        return nullptr;
    if (GdiFont* font = AsFont(object)) {
        GdiFont* previous = FontOf(dc);
        if (dc->font != nullptr)
            dc->font->selectCount--;
        dc->font = font;
        font->selectCount++;
        return previous;
    }
    if (GdiBitmap* bitmap = AsBitmap(object)) {
        // A bitmap draws in one memory context at a time; the display context takes none.
        if (dc->display || (bitmap->selectCount > 0 && !bitmap->stock && dc->bitmap != bitmap))
            return nullptr;
        GdiBitmap* previous = dc->bitmap;
        previous->selectCount--;
        dc->bitmap = bitmap;
        bitmap->selectCount++;
        return previous;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiFont* font = AsFont(object);
    GdiBitmap* bitmap = font == nullptr ? AsBitmap(object) : nullptr;
    if (font == nullptr && bitmap == nullptr)
        return FALSE;
    if ((font != nullptr && font->stock) || (bitmap != nullptr && bitmap->stock))
        return TRUE;
    if ((font != nullptr && font->selectCount > 0) || (bitmap != nullptr && bitmap->selectCount > 0))
        return FALSE;
    Registry& r = Objects();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.objects.erase(object);
    }
    delete font;
    delete bitmap;
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    GdiFont* font = IsContext(dc) && metrics != nullptr ? FontOf(dc) : nullptr;
    if (font == nullptr)
        return FALSE;
    *metrics = font->Metrics();
    return TRUE;
}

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
        widths[c - first] = ABC{a, static_cast<UINT>(b), glyph.advance - a - b};
    }
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
    GdiFont* font = IsContext(dc) && size != nullptr && count >= 0 ? FontOf(dc) : nullptr;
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
    if (!IsContext(dc) || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(dc->bkMode, mode);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* spacing) {
    GdiFont* font = IsContext(dc) ? FontOf(dc) : nullptr;
    if (font == nullptr || (text == nullptr && count > 0))
        return FALSE;
    if (dc->display)
        return TRUE;  // the display context measures; drawing on the screen goes through DirectDraw
    GdiBitmap* bitmap = dc->bitmap;
    Clip clip{0, 0, bitmap->Width(), bitmap->Height()};
    if ((options & ETO_CLIPPED) != 0 && rect != nullptr)
        clip = Clip{std::max(0, static_cast<int>(rect->left)), std::max(0, static_cast<int>(rect->top)),
                    std::min(clip.right, static_cast<int>(rect->right)),
                    std::min(clip.bottom, static_cast<int>(rect->bottom))};
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr)
        Fill(bitmap, clip, rect->left, rect->top, rect->right, rect->bottom, dc->bkColor);

    const TEXTMETRICA& tm = font->Metrics();
    int extent = 0;
    for (UINT i = 0; i < count; ++i)
        extent += spacing != nullptr ? spacing[i] : font->Glyph(static_cast<uint8_t>(text[i])).advance;
    if (dc->bkMode == OPAQUE)
        Fill(bitmap, clip, x, y, x + extent, y + tm.tmHeight, dc->bkColor);

    int pen = x;
    for (UINT i = 0; i < count; ++i) {
        const auto& glyph = font->Glyph(static_cast<uint8_t>(text[i]));
        const int left = pen + glyph.left;
        const int top = y + tm.tmAscent - glyph.top;
        for (int r = 0; r < glyph.height; ++r) {
            for (int k = 0; k < glyph.width; ++k) {
                if (glyph.ink[static_cast<size_t>(r * glyph.width + k)] != 0 && clip.Contains(left + k, top + r))
                    bitmap->Put(left + k, top + r, dc->textColor);
            }
        }
        pen += spacing != nullptr ? spacing[i] : glyph.advance;
    }
    const int thickness = font->LineThickness();
    if (font->Underline())
        Fill(bitmap, clip, x, y + font->UnderlineRow(), x + extent, y + font->UnderlineRow() + thickness,
             dc->textColor);
    if (font->StrikeOut())
        Fill(bitmap, clip, x, y + font->StrikeRow(), x + extent, y + font->StrikeRow() + thickness, dc->textColor);
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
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
    if (!IsContext(dc) || dc->display || !dc->bitmap->Contains(x, y))
        return CLR_INVALID;
    dc->bitmap->Put(x, y, color);
    return dc->bitmap->Get(x, y);
}
