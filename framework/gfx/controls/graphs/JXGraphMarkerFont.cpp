/*
 * Holds at most one font of the font system and draws marker characters with it. A caller uses Set
 * first, then Begin, the DrawCentred calls and End; the destructor gives the font back.
 */
#include "framework/gfx/controls/graphs/JXGraphMarkerFont.h"

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"

namespace {

cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

}  // namespace

cJXFont* JXGraphMarkerFont::Set(int32_t face, int32_t size) {
    // Releasing first means a failed request leaves no font, not the old one.
    Release();
    if (FontSystem() != nullptr)
        mFont = FontSystem()->GetFont(face, size, 0, 0);
    return mFont;
}

void JXGraphMarkerFont::Release() {
    if (mFont != nullptr && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mFont);
    mFont = nullptr;
}

bool JXGraphMarkerFont::Begin(cIJXBuffer* buffer) {
    return mFont != nullptr && mFont->BeginDraw(buffer);
}

void JXGraphMarkerFont::End(cIJXBuffer* buffer) {
    // There is no null test here, so call End only after Begin answered true.
    mFont->EndDraw(buffer);
}

void JXGraphMarkerFont::DrawCentred(cIJXBuffer* buffer, const JXPoint& point, uint8_t marker) {
    if (mFont == nullptr)
        return;
    const int32_t w = mFont->GetGlyphWidth(marker);
    const int32_t h = mFont->GetLineHeight();
    // The halves truncate: a glyph 7 wide starts 3 pixels left of the point.
    mFont->DrawChar(buffer, point.x - w / 2, point.y - h / 2, marker);
}
