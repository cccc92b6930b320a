/*
 * Turns a Windows font into a glyph image and a table of 256 glyph rectangles. GDI draws the
 * characters one at a time into a small bitmap, from which the black pixels are copied in the
 * font's colour into an image prefilled with a transparent key. The order matters: the font must
 * be selected before it is measured, and the widths must be final before the image is sized and
 * the table laid out. The font receives the image and table together at the very end, so a failure
 * on the way leaves it without glyphs.
 */
#include "framework/gfx/JXGlyphRasterizer.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/JXGlyphLayout.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/platform/DebugStringStream.h"
#include "host/DirectDraw.h"
#include "host/Gdi.h"

namespace {

// The lock under which the glyphs' ink is written.
constexpr uint32_t kGlyphCopyLock = 0x80;

// The fixed-pitch faces advance by their cell width.
bool IsFixedPitchFace(int32_t faceIndex) {
    return faceIndex == 2 || faceIndex == 3;
}

cQLString FaceNameOf(int32_t faceIndex) {
    // This name stands when there is no framework or no font system to ask.
    cQLString name("arial");
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXFontSys* fonts = GetFrameWorkInterface()->GetFontSystem())
            fonts->GetFaceName(faceIndex, &name);
    }
    return name;
}

// The caller owns the result and must test it for null, since the fallback allocation does not
// throw.
cIJXBuffer* NewGlyphImage() {
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXGraphicSystem* graphics = GetFrameWorkInterface()->GetGraphicSystem())
            return graphics->CreateBuffer();
    }
    return new (std::nothrow) cJXBuffer();
}

// A font refused for its face or its size says why in the debug stream, naming its face, size and
// style, where the other failures of a rasterisation stay quiet: a caller that asked for an unusual
// size otherwise only sees a missing font.
void Refuse(cJXFont* font, const std::string& reason) {
    DebugStringStream debug;
    debug << "font face " << font->GetFaceIndex() << " size " << font->GetSize() << " style "
          << static_cast<int32_t>(font->GetStyle()) << " refused: " << reason << "\n";
    debug.Flush();
}

// The GDI objects of one rasterisation, given back in reverse order whatever happens.
struct GdiScope {
    HDC window = nullptr;
    HDC memory = nullptr;
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;

    // GDI objects must not be deleted while selected into a device context, so the old bitmap and
    // font go back in first. A null member means that step was never reached, which lets every
    // early return unwind exactly what was made.
    ~GdiScope() {
        if (oldBitmap != nullptr)
            SelectObject(memory, oldBitmap);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (oldFont != nullptr)
            SelectObject(memory, oldFont);
        if (font != nullptr)
            DeleteObject(font);
        if (memory != nullptr)
            DeleteDC(memory);
        if (window != nullptr)
            ReleaseDC(gMainWindowHandle, window);
    }
};

// Draws the 256 characters and copies their ink into the image at the places the table gives; sets
// the advances.
bool CopyGlyphs(cJXFont* font, GdiScope& gdi, cIJXBuffer* image, JXGlyph* table, int32_t cellHeight) {
    const bool shadow = font->HasStyle(kJXFontDropShadow);
    const uint32_t color = font->GetColor();
    for (int c = 0; c < kJXFontGlyphCount; ++c) {
        JXGlyph& glyph = table[c];
        const int32_t w = glyph.right - glyph.left;
        // Fixed-pitch faces keep the advance the layout gave them, which is the cell width
        // including any shadow column. For the others the ABC sum replaces it, and that sum leaves
        // the shadow column out.
        if (!IsFixedPitchFace(font->GetFaceIndex())) {
            ABC abc{};
            GetCharABCWidthsA(gdi.memory, static_cast<UINT>(c), static_cast<UINT>(c), &abc);
            glyph.advance = abc.abcA + static_cast<int32_t>(abc.abcB) + abc.abcC;
        }
        const char character = static_cast<char>(c);
        // A new device context draws black text on an opaque white background, so each character
        // paints over the one before it and needs no separate clearing.
        if (!ExtTextOutA(gdi.memory, 0, 0, 0, nullptr, &character, 1, nullptr))
            return false;
        // The last column of a shadowed cell is kept for the shadow: a character 7 wide has a cell
        // of 8, and columns 0 to 6 are read.
        const int32_t inkWidth = shadow ? w - 1 : w;
        for (int32_t r = 0; r < cellHeight; ++r) {
            for (int32_t k = 0; k < inkWidth; ++k) {
                // Only pure black counts as ink. Grey edge pixels are left out, and so are
                // positions outside the bitmap, for which GetPixel returns CLR_INVALID.
                if (GetPixel(gdi.memory, k, r) != 0)
                    continue;
                image->PutPixel(glyph.left + k, glyph.top + r, color);
                // The shadow falls one pixel right and down, a place the scan visits later, so ink
                // there overwrites it. The shadow of the bottom row lands in the extra row that
                // each cell has below cellHeight.
                if (shadow)
                    image->PutPixel(glyph.left + k + 1, glyph.top + r + 1, 0);
            }
        }
    }
    return true;
}

bool LoadGlyphs(cJXFont* font) {
    GdiScope gdi;
    gdi.window = GetDC(gMainWindowHandle);
    gdi.memory = gdi.window != nullptr ? CreateCompatibleDC(gdi.window) : nullptr;
    if (gdi.memory == nullptr)
        return false;

    const cQLString faceName = FaceNameOf(font->GetFaceIndex());
    gdi.font =
        CreateFontA(font->GetSize(), 0, 0, 0, font->HasStyle(kJXFontBold) ? FW_BOLD : FW_NORMAL,
                    font->HasStyle(kJXFontItalic), font->HasStyle(kJXFontUnderline), font->HasStyle(kJXFontStrikeOut),
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, 0, faceName.GetCString());
    if (gdi.font == nullptr) {
        Refuse(font, std::string("no Windows font of the face \"") + faceName.GetCString() + "\" could be made");
        return false;
    }
    gdi.oldFont = SelectObject(gdi.memory, gdi.font);
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(gdi.memory, &metrics))
        return false;
    const int32_t cellHeight = metrics.tmHeight;

    std::vector<int> widths(kJXFontGlyphCount);
    if (!GetCharWidthA(gdi.memory, 0, kJXFontGlyphCount - 1, widths.data()))
        return false;
    // Widening here, before planning and layout, makes both reserve the shadow's column.
    if (font->HasStyle(kJXFontDropShadow)) {
        for (int& w : widths)
            ++w;
    }

    // Made from the window's context because a fresh memory context holds a monochrome bitmap and
    // would yield another. One character is drawn at a time, so the widest cell is enough.
    gdi.bitmap = CreateCompatibleBitmap(gdi.window, metrics.tmMaxCharWidth, cellHeight);
    if (gdi.bitmap == nullptr)
        return false;
    gdi.oldBitmap = SelectObject(gdi.memory, gdi.bitmap);

    JXGlyphImageSize size;
    if (!PlanGlyphImage(widths, cellHeight, &size)) {
        Refuse(font, "its glyphs need a glyph image larger than the largest surface, " +
                         std::to_string(host::kLargestSurfaceSide) + " pixels on a side");
        return false;
    }
    std::unique_ptr<cIJXBuffer> image(NewGlyphImage());
    if (!image)
        return false;
    if (!image->Init(size.width, size.height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false)) {
        Refuse(font, "no glyph image of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                         " pixels could be made");
        return false;
    }
    // The image makes the key itself, as the pixel value of magenta depends on its 16-bit layout.
    // Whatever receives no ink or shadow keeps this value.
    const uint16_t key = image->MakeColor(255, 0, 255);
    if (!image->LockColor(kJXLockFill))
        return false;
    image->FillAll(key, nullptr);
    image->UnlockColor(kJXLockFill);
    image->SetColorKey(key);

    std::unique_ptr<JXGlyph[]> table(new (std::nothrow) JXGlyph[kJXFontGlyphCount]);
    if (!table || !image->LockColor(kGlyphCopyLock))
        return false;
    LayOutGlyphs(widths, cellHeight, size.width, table.get());
    const bool copied = CopyGlyphs(font, gdi, image.get(), table.get(), cellHeight);
    // Unlocked before the result is tested, so that a failed copy does not leave the image locked.
    image->UnlockColor(kGlyphCopyLock);
    if (!copied)
        return false;
    // Until this call the two smart pointers free the table and image on any return; from here
    // they are the font's.
    font->AdoptGlyphs(table.release(), image.release());
    return true;
}

}  // namespace

bool RasterizeGlyphs(cJXFont* font, bool load) {
    if (!load) {
        font->DropGlyphs();
        return true;
    }
    // A loaded font is not rebuilt; unload it first to get new glyphs.
    if (font->IsLoaded())
        return true;
    return LoadGlyphs(font);
}
