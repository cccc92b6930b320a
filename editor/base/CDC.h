// The drawing a view does: text lines at points of its window, in the plain look's font, or on a
// printer's page, the view's pixels scaled to the page's dots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/JXGraphicTypes.h"
#include "host/Gdi.h"

class cIJXBuffer;
class cJXFont;

// Where a printed page lies in the view: the view's rows from `top` up to (not including) `bottom`,
// each view pixel `scale` dots wide and high.
struct PrintedPagePlace {
    double scale = 1.0;
    int32_t top = 0;
    int32_t bottom = 0;
};

class CDC {
public:
    // Draws into `buffer` with the window's client origin at (originX, originY); lines that do not fit
    // the client area's height are left out.
    CDC(cIJXBuffer* buffer, cJXFont* font, int32_t originX, int32_t originY, int32_t height)
        : mBuffer(buffer), mFont(font), mOriginX(originX), mOriginY(originY), mHeight(height) {}
    // Draws on a printer's page at one dot a pixel, from the view's top.
    explicit CDC(HDC printer) : CDC(nullptr, nullptr, 0, 0, 0) { mPrinter = printer; }
    // Draws the lines of `place` on a printer's page, in the font selected into the printer, each line
    // starting at its point scaled; a line belongs to the page its top lies on.
    CDC(HDC printer, const PrintedPagePlace& place) : CDC(printer) {
        mPlace = place;
        mPlaced = true;
    }
    // Draws nothing: notes the box of every line in view pixels, measured in the font selected into
    // `measurer` (a printer context whose font is the view's at one dot a pixel).
    CDC(HDC measurer, std::vector<JXRect>* boxes) : CDC(measurer) { mBoxes = boxes; }

    bool IsPrinting() const { return mPrinter != nullptr && mBoxes == nullptr; }

    void TextOut(int32_t x, int32_t y, const std::string& text);

private:
    cIJXBuffer* mBuffer;
    cJXFont* mFont;
    int32_t mOriginX;
    int32_t mOriginY;
    int32_t mHeight;
    HDC mPrinter = nullptr;
    PrintedPagePlace mPlace;
    bool mPlaced = false;
    std::vector<JXRect>* mBoxes = nullptr;
};
