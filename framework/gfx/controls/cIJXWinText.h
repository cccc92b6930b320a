// A static text as its creators see it: the window's caption drawn with one font, wrapped or on one
// line, aligned, opaque or transparent, optionally passing all input on to its parent.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cJXFont;

// Text flags.
constexpr int32_t kJXTextPassInput = 1;
constexpr int32_t kJXTextWrap = 2;
constexpr int32_t kJXTextOpaque = 4;

// Alignments: the horizontal part is alignment / 2 (left, centre, right); odd ones also centre the
// text vertically.
constexpr int32_t kJXTextAlignLeft = 0;
constexpr int32_t kJXTextAlignLeftMiddle = 1;
constexpr int32_t kJXTextAlignCentre = 2;
constexpr int32_t kJXTextAlignCentreMiddle = 3;
constexpr int32_t kJXTextAlignRight = 4;
constexpr int32_t kJXTextAlignRightMiddle = 5;

class cIJXWinText : public cIJXUnknown {
public:
    // Size := the text's extent plus twice each margin.
    virtual void FitToText() = 0;
    // The height cut to a whole number of lines.
    virtual void FitHeightToLines() = 0;
    virtual bool TestFlags(int32_t bits) = 0;
    virtual void SetFlag(int32_t bits, bool on) = 0;
    virtual void SetAuxValue(int32_t value) = 0;
    virtual void SetOpaque(bool on) = 0;
    // Stores the font; the layout is not redone.
    virtual void SetFont(cJXFont* font) = 0;
    virtual void SetAlignment(int32_t alignment) = 0;
    virtual void SetMargins(int32_t horizontal, int32_t vertical) = 0;

protected:
    ~cIJXWinText() = default;
};
