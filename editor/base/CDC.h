// The drawing a view does: text lines at points of its window, in the plain look's font.
#pragma once

#include <cstdint>
#include <string>

class cIJXBuffer;
class cJXFont;

class CDC {
public:
    // Draws into `buffer` with the window's client origin at (originX, originY); lines that do not fit
    // the client area's height are left out.
    CDC(cIJXBuffer* buffer, cJXFont* font, int32_t originX, int32_t originY, int32_t height)
        : mBuffer(buffer), mFont(font), mOriginX(originX), mOriginY(originY), mHeight(height) {}

    void TextOut(int32_t x, int32_t y, const std::string& text);

private:
    cIJXBuffer* mBuffer;
    cJXFont* mFont;
    int32_t mOriginX;
    int32_t mOriginY;
    int32_t mHeight;
};
