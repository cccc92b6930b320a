#include "editor/base/CDC.h"

#include "framework/gfx/cJXFont.h"

void CDC::TextOut(int32_t x, int32_t y, const std::string& text) {
    if (mPrinter != nullptr) {
        TextOutA(mPrinter, x, y, text.data(), static_cast<int>(text.size()));
        return;
    }
    if (mBuffer != nullptr && mFont != nullptr && y >= 0 && y + mFont->GetLineHeight() <= mHeight)
        mFont->DrawText(mBuffer, mOriginX + x, mOriginY + y, text.data(), static_cast<int32_t>(text.size()));
}
