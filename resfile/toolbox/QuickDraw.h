// Drawing in the manner of the Mac toolbox over GDI: one current port (a window or a bare device
// context), Mac-shaped rectangles and points, filling, framing, lines, text, colour, tick counts and
// double clicks. Toolbox names, argument orders and 16-bit booleans are kept so that code written
// against the toolbox reads as it did.
#pragma once

#include <cstdint>

#include "host/Gdi.h"
#include "host/Windows.h"
#include "resfile/base/PString.h"
#include "resfile/toolbox/MacRect.h"

// v first: passed by value it is one 32-bit word with v in the low half and h in the high half.
struct MacPoint {
    int16_t v;
    int16_t h;
};

struct MacPort {
    HWND window;
    HDC dc;
};

// The current port. Every drawing function draws into gPortDC; the window (may be null) serves
// invalidation and screen conversions.
extern HWND gPortWindow;
extern HDC gPortDC;

// The layer's colours, palette-relative.
constexpr COLORREF kColorLightGrey = 0x02E3E3E3;
constexpr COLORREF kColorPanelGrey = 0x02BBBBBB;
constexpr COLORREF kColorFaceGrey = 0x029F9F9F;
constexpr COLORREF kColorShadowGrey = 0x02838383;
constexpr COLORREF kColorDarkGrey = 0x02575757;
constexpr COLORREF kColorBlack = 0x02000000;
constexpr COLORREF kColorWhite = 0x02FFFFFF;
constexpr COLORREF kColorRed = 0x020000FF;

// Releases a window DC held by the previous port, then takes a DC of the window (none for null).
HDC MacSetPortWindow(HWND window);
void MacSetPortDC(HDC dc);
void MacReleasePortDC();
void MacGetPort(MacPort* port);
// A port with a window takes a new DC of it.
void MacSetPort(MacPort port);

void MacSetRect(MacRect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom);
void MacOffsetRect(MacRect* rect, int16_t dh, int16_t dv);
void MacInsetRect(MacRect* rect, int16_t dh, int16_t dv);
// All zero when the rectangles do not meet; true when the intersection is not empty.
int16_t MacSectRect(const MacRect* a, const MacRect* b, MacRect* out);
// Smaller top and left, larger bottom and right, empty rectangles included.
void MacUnionRect(const MacRect* a, const MacRect* b, MacRect* out);
int16_t MacEqualRect(const MacRect* a, const MacRect* b);
int16_t MacEmptyRect(const MacRect* rect);
int16_t MacPtInRect(MacPoint point, const MacRect* rect);
// The point moved inside the rectangle (its right and bottom edges lie outside).
MacPoint MacPinRect(const MacRect* rect, MacPoint point);
MacPoint RectCenter(const MacRect* rect);
void CenterRectOnPoint(MacRect* rect, MacPoint point);
void MacRectToWinRect(const MacRect* rect, RECT* out);
// Each value truncated to 16 bits.
void WinRectToMacRect(MacRect* out, const RECT* rect);
// Screen and client coordinates of the port window; unchanged without one.
void MacGlobalToLocal(MacPoint* point);
void MacLocalToGlobal(MacPoint* point);

// A colour whose low 24 bits are all ones fills with the stock white brush.
void MacFillRectColor(const MacRect* rect, COLORREF color);
void MacFrameRectColor(const MacRect* rect, COLORREF color);
void MacFrameRect(const MacRect* rect);
// Fills with the port's background colour.
void MacEraseRect(const MacRect* rect);
void MacFillBackColor(const RECT* rect);
// Filled black, outlined with the current pen.
void MacPaintOval(const MacRect* rect);
void MacInvertRect(const MacRect* rect);
void MacInvalRect(const MacRect* rect);
// A line from the pen to the pen + (dh, dv), which becomes the pen.
void MacLine(int16_t dh, int16_t dv);
void MacMoveTo(int16_t h, int16_t v);
// A line from the pen to (h, v), which becomes the pen (the last pixel is not drawn).
void MacLineTo(int16_t h, int16_t v);
void MacGetBackColor(COLORREF* color);
void MacRGBBackColor(COLORREF color);
void MacSysBeep(int16_t duration);

// Text ends at the pen's height (its cell's bottom on the pen's y) and starts at the pen's x; the pen
// does not move.
void MacDrawString(ConstPStr text);
void MacDrawText(const void* buffer, int16_t offset, int16_t count);
int16_t MacStringWidth(ConstPStr text);
// Word-wrapped in the rectangle: alignment 1 centres, -1 right-aligns, anything else left-aligns.
void DrawTextInRect(const char* text, int32_t count, const MacRect* rect, int16_t alignment);

// Sixtieths of a second of the millisecond clock.
uint32_t MacTickCount();
uint32_t GetDoubleClickTicks();
// The system's text for an error number (as GetLastError gives it) to the debug output; nothing for a
// number without one.
void LogSystemErrorText(uint32_t code);
// Within the double-click time and at most 4 pixels apart each way.
int16_t IsDoubleClick(uint32_t firstTime, uint32_t secondTime, MacPoint first, MacPoint second);
