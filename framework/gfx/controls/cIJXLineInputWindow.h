// A one-line text field as its users see it.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cJXFont;
class cQLString;

class cIJXLineInputWindow : public cIJXUnknown {
public:
    // A font the field borrows.
    virtual void SetFont(cJXFont* font) = 0;
    // A font of the font system that the field hands back itself.
    virtual void LoadFont(int32_t face, int32_t size, uint32_t style) = 0;
    virtual void SetFrameColor(uint32_t color) = 0;
    // The text's length.
    virtual uint32_t GetText(cQLString* text) = 0;
    virtual void SetTextChars(const char* chars) = 0;
    // Any text as it stands (null: empty); the caret goes to its start.
    virtual void SetText(const cQLString* text) = 0;
    virtual void SetCaret(uint32_t caret) = 0;

protected:
    ~cIJXLineInputWindow() = default;
};
