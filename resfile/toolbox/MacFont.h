// A font of the current port that several objects may share. Every font object is in one list, so
// that the handle is deleted only by an owning object that finds no other object holding it.
#pragma once

#include <cstdint>

#include "resfile/toolbox/QuickDraw.h"

class MacFont {
public:
    // Points at the port's pixels per inch, bold or regular; owns the font when it could be made.
    MacFont(const char* faceName, int16_t points, int16_t bold);
    // No font, not owning: a holder for a previously selected font.
    MacFont();
    ~MacFont();
    MacFont(const MacFont&) = delete;
    // Releases the current font, then shares the other's handle and ownership.
    MacFont& operator=(const MacFont& other);

    // Selects the font into the port when there is one; the font it replaces is stored (not owned)
    // in `previous` when given. Returns that font, or null when this object has none.
    HFONT Select(MacFont* previous = nullptr);
    int16_t GetHeight();
    int16_t GetAscent();
    int16_t IsSoleHolder() const;

    HFONT GetHandle() const { return mFont; }
    int16_t Owns() const { return mOwns; }

private:
    void Release();
    TEXTMETRICA Metrics();

    HFONT mFont;
    MacFont* mNext;
    int16_t mOwns;
};
