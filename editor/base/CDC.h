// The drawing a view does: text lines at points of its window, in the plain look's font, or on a
// printer's page in the page's font, one dot a pixel.
#pragma once

#include <cstdint>
#include <string>

#include "host/Gdi.h"

class cIJXBuffer;
class cJXFont;

class CDC {
public:
    // Draws into `buffer` with the window's client origin at (originX, originY); lines that do not fit
    // the client area's height are left out.
    CDC(cIJXBuffer* buffer, cJXFont* font, int32_t originX, int32_t originY, int32_t height)
        : mBuffer(buffer), mFont(font), mOriginX(originX), mOriginY(originY), mHeight(height) {}
    // Draws on a printer's page.
    explicit CDC(HDC printer)
        : mBuffer(nullptr), mFont(nullptr), mOriginX(0), mOriginY(0), mHeight(0), mPrinter(printer) {}

    bool IsPrinting() const { return mPrinter != nullptr; }

    void TextOut(int32_t x, int32_t y, const std::string& text);

private:
    cIJXBuffer* mBuffer;
    cJXFont* mFont;
    int32_t mOriginX;
    int32_t mOriginY;
    int32_t mHeight;
    HDC mPrinter = nullptr;
};
