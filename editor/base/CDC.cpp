/*
 * Sends a line of text to one of four targets, chosen by the members the constructor set: a list
 * of boxes, a scaled page, a plain page or a screen buffer.
 */
#include "editor/base/CDC.h"

#include <cmath>

#include "framework/gfx/cJXFont.h"

void CDC::TextOut(int32_t x, int32_t y, const std::string& text) {
    const auto count = static_cast<int>(text.size());
    // Tested first, because a measuring CDC has a printer context too and would otherwise print.
    if (mBoxes != nullptr) {
        SIZE size{0, 0};
        GetTextExtentPoint32A(mPrinter, text.data(), count, &size);
        mBoxes->push_back(JXRect{x, y, x + size.cx, y + size.cy});
        return;
    }
    if (mPrinter != nullptr && mPlaced) {
        if (y < mPlace.top || y >= mPlace.bottom)
            return;
        // With scale 6 and top 100, a line at (10, 110) starts at dot (60, 60).
        TextOutA(mPrinter, static_cast<int>(std::lround(x * mPlace.scale)),
                 static_cast<int>(std::lround((y - mPlace.top) * mPlace.scale)), text.data(), count);
        return;
    }
    if (mPrinter != nullptr) {
        TextOutA(mPrinter, x, y, text.data(), count);
        return;
    }
    // A line must fit whole: with height 100 and line height 16, y = 84 is drawn and 85 is not.
    if (mBuffer != nullptr && mFont != nullptr && y >= 0 && y + mFont->GetLineHeight() <= mHeight)
        mFont->DrawText(mBuffer, mOriginX + x, mOriginY + y, text.data(), count);
}
