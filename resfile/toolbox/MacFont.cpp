/*
 * Makes GDI fonts for the current port, selects them and measures them. Each object links itself
 * into a shared list when built and unlinks itself when destroyed; Release searches that list
 * before it deletes a handle. The metric getters select the font through an empty holder object,
 * read the port's text metrics and then put the former font back.
 */
#include "resfile/toolbox/MacFont.h"

#include <cstdlib>

namespace {

// Every font object, newest first.
MacFont* gFontList = nullptr;

constexpr int32_t kTenthPointsPerInch = 720;

}  // namespace

MacFont::MacFont(const char* faceName, int16_t points, int16_t bold) : mFont(nullptr), mNext(gFontList), mOwns(0) {
    gFontList = this;
    // At 96 pixels per inch, 12 points give 96 * 12 * 10 / 720 = 16 device pixels. DPtoLP then
    // turns two points that far apart into logical units, and taking their difference cancels any
    // origin shift.
    const int32_t pixels = GetDeviceCaps(gPortDC, LOGPIXELSY) * points * 10 / kTenthPointsPerInch;
    POINT ends[2] = {{0, pixels}, {0, 0}};
    DPtoLP(gPortDC, ends, 2);
    // Negative: the height of the characters, not of their cells.
    const int height = -std::abs(static_cast<int>(ends[0].y - ends[1].y));
    mFont = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, faceName);
    mOwns = mFont != nullptr ? 1 : 0;
}

MacFont::MacFont() : mFont(nullptr), mNext(gFontList), mOwns(0) {
    gFontList = this;
}

MacFont::~MacFont() {
    Release();
    for (MacFont** link = &gFontList; *link != nullptr; link = &(*link)->mNext) {
        if (*link == this) {
            *link = mNext;
            break;
        }
    }
}

MacFont& MacFont::operator=(const MacFont& other) {
    if (this != &other) {
        Release();
        mFont = other.mFont;
        mOwns = other.mOwns;
    }
    return *this;
}

void MacFont::Release() {
    if (mOwns && mFont != nullptr && IsSoleHolder())
        DeleteObject(mFont);
    mFont = nullptr;
    mOwns = 0;
}

HFONT MacFont::Select(MacFont* previous) {
    if (mFont == nullptr)
        return nullptr;
    HFONT old = static_cast<HFONT>(SelectObject(gPortDC, mFont));
    if (previous != nullptr) {
        previous->Release();
        previous->mFont = old;
    }
    return old;
}

TEXTMETRICA MacFont::Metrics() {
    MacFont old;
    // The holder does not own the font it receives, so its destructor deletes nothing. When this
    // object has no font, nothing is selected and the metrics are those of the port's current
    // font.
    Select(&old);
    TEXTMETRICA metrics{};
    GetTextMetricsA(gPortDC, &metrics);
    old.Select();
    return metrics;
}

int16_t MacFont::GetHeight() {
    return static_cast<int16_t>(Metrics().tmHeight);
}

int16_t MacFont::GetAscent() {
    return static_cast<int16_t>(Metrics().tmAscent);
}

int16_t MacFont::IsSoleHolder() const {
    if (mFont == nullptr)
        return 1;
    for (const MacFont* f = gFontList; f != nullptr; f = f->mNext) {
        if (f != this && f->mFont == mFont)
            return 0;
    }
    return 1;
}
