/*
 * Draws a string twice, first in white one pixel down and right and then in grey at the asked
 * place, so that the grey lies on top where the two overlap. Both draw methods go through Inks,
 * which keeps a pair of fonts for the last face, size and style and replaces the pair when the
 * caller's font differs in one of them.
 */
#include "framework/gfx/controls/JXDisabledText.h"

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlFont.h"

namespace {

constexpr uint8_t kGreyInk = 128;
constexpr uint8_t kShadowInk = 255;

}  // namespace

JXDisabledText::~JXDisabledText() {
    Release();
}

void JXDisabledText::Release() {
    cIJXFontSys* fonts = ControlFontSystem();
    // The pointers are cleared even without a font system, so a later call does not hand the same
    // fonts back again.
    if (fonts != nullptr) {
        if (mGrey != nullptr)
            fonts->ReleaseFont(mGrey);
        if (mShadow != nullptr)
            fonts->ReleaseFont(mShadow);
    }
    mGrey = nullptr;
    mShadow = nullptr;
}

bool JXDisabledText::Inks(cIJXBuffer* buffer, cJXFont* like) {
    if (like == nullptr || buffer == nullptr)
        return false;
    // A pair with one half missing fails this test, so the next draw releases the other half and
    // tries again.
    if (mGrey != nullptr && mShadow != nullptr && like->GetFaceIndex() == mFace && like->GetSize() == mSize &&
        like->GetStyle() == mStyle)
        return true;
    Release();
    cIJXFontSys* fonts = ControlFontSystem();
    if (fonts == nullptr)
        return false;
    mFace = like->GetFaceIndex();
    mSize = like->GetSize();
    mStyle = like->GetStyle();
    mGrey = fonts->GetFont(mFace, mSize, mStyle, buffer->MakeColor(kGreyInk, kGreyInk, kGreyInk));
    mShadow = fonts->GetFont(mFace, mSize, mStyle, buffer->MakeColor(kShadowInk, kShadowInk, kShadowInk));
    return mGrey != nullptr && mShadow != nullptr;
}

void JXDisabledText::DrawAligned(cIJXBuffer* buffer, cJXFont* like, const JXRect& rect, const char* chars,
                                 int32_t length, int32_t alignment) {
    if (!Inks(buffer, like))
        return;
    const JXRect below{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    mShadow->DrawTextAligned(buffer, below, chars, length, alignment);
    mGrey->DrawTextAligned(buffer, rect, chars, length, alignment);
}

void JXDisabledText::Draw(cIJXBuffer* buffer, cJXFont* like, int32_t x, int32_t y, const char* chars, int32_t length) {
    if (!Inks(buffer, like))
        return;
    mShadow->DrawText(buffer, x + 1, y + 1, chars, length);
    mGrey->DrawText(buffer, x, y, chars, length);
}
