// The text of a disabled control in the plain look of the editor's windows: grey, with a white shadow
// a pixel below and right of it, in the face and size of the control's own font.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cJXFont;

class JXDisabledText {
public:
    JXDisabledText() = default;
    ~JXDisabledText();
    JXDisabledText(const JXDisabledText&) = delete;
    JXDisabledText& operator=(const JXDisabledText&) = delete;

    // As the font's DrawTextAligned and DrawText; nothing is drawn without a font system.
    void DrawAligned(cIJXBuffer* buffer, cJXFont* like, const JXRect& rect, const char* chars, int32_t length,
                     int32_t alignment);
    void Draw(cIJXBuffer* buffer, cJXFont* like, int32_t x, int32_t y, const char* chars, int32_t length);

private:
    // Takes the two inks in the face of `like`, once; false when there are none.
    bool Inks(cIJXBuffer* buffer, cJXFont* like);
    void Release();

    cJXFont* mGrey = nullptr;
    cJXFont* mShadow = nullptr;
    int32_t mFace = 0;
    int32_t mSize = 0;
    uint32_t mStyle = 0;
};
