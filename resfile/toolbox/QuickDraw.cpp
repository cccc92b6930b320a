/*
 * Draws through GDI on one current port, kept in two globals that the drawing and measuring
 * functions read. A port is set first, either from a window, whose DC is taken and released here,
 * or from a bare DC that stays the caller's. Mac rectangles are turned into RECTs on the way into
 * GDI, and results are narrowed to 16 bits on the way back. The pen position lives in the DC, so
 * moving, lines and text all share it. Tick and double-click helpers convert milliseconds to
 * sixtieths of a second.
 */
#include "resfile/toolbox/QuickDraw.h"

#include "framework/platform/DebugStringStream.h"
#include "host/SystemErrors.h"
#include "host/Time.h"

#include <cstdlib>

// Not null only while gPortDC came from GetDC on this window, which is how ReleaseWindowDC knows
// that the DC must be given back.
HWND gPortWindow = nullptr;
HDC gPortDC = nullptr;

namespace {

constexpr COLORREF kLow24 = 0x00FFFFFF;
constexpr uint32_t kTicksPerSecond = 60;
constexpr uint32_t kMsPerSecond = 1000;
constexpr int kDoubleClickSlop = 4;

// A bare DC is left alone because its owner releases it. The globals keep their old values, so
// each caller overwrites both straight afterwards.
void ReleaseWindowDC() {
    if (gPortWindow != nullptr && gPortDC != nullptr)
        ReleaseDC(gPortWindow, gPortDC);
}

// The box of MacDrawString: from the pen's x, ending at its y, wide enough for any text.
constexpr LONG kOpenRight = 32767;

// GDI hands out the old pen position when the pen is moved, so it is moved to 0, 0 to read it and
// put back at the end. The box ends at the pen's y and DT_BOTTOM sets the text on that edge;
// DT_NOCLIP lets it reach outside the box. DT_NOPREFIX keeps an ampersand as a plain character.
void DrawAtPen(const char* text, int count) {
    POINT pen{};
    MoveToEx(gPortDC, 0, 0, &pen);
    RECT box{pen.x, 0, kOpenRight, pen.y};
    DrawTextA(gPortDC, text, count, &box, DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP | DT_NOPREFIX);
    MoveToEx(gPortDC, pen.x, pen.y, nullptr);
}

void FrameWithColor(const MacRect* rect, COLORREF color) {
    RECT r;
    MacRectToWinRect(rect, &r);
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(gPortDC, &r, brush);
    DeleteObject(brush);
}

}  // namespace

// The old DC goes back before the new one is taken, even for the same window, so a DC value kept
// from before this call must not be used again.
HDC MacSetPortWindow(HWND window) {
    ReleaseWindowDC();
    gPortWindow = window;
    gPortDC = window != nullptr ? GetDC(window) : nullptr;
    return gPortDC;
}

// The port does not own this DC: it must stay valid while it is the port, and the caller releases
// it.
void MacSetPortDC(HDC dc) {
    ReleaseWindowDC();
    gPortWindow = nullptr;
    gPortDC = dc;
}

void MacReleasePortDC() {
    ReleaseWindowDC();
    gPortWindow = nullptr;
    gPortDC = nullptr;
}

void MacGetPort(MacPort* port) {
    port->window = gPortWindow;
    port->dc = gPortDC;
}

// For a window the saved dc is ignored, since it was released when the port changed. Settings made
// on the old DC, such as colours or the pen, may therefore have to be set again.
void MacSetPort(MacPort port) {
    if (port.window != nullptr)
        MacSetPortWindow(port.window);
    else
        MacSetPortDC(port.dc);
}

void MacSetRect(MacRect* rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    *rect = MacRect{top, left, bottom, right};
}

void MacOffsetRect(MacRect* rect, int16_t dh, int16_t dv) {
    rect->top = static_cast<int16_t>(rect->top + dv);
    rect->bottom = static_cast<int16_t>(rect->bottom + dv);
    rect->left = static_cast<int16_t>(rect->left + dh);
    rect->right = static_cast<int16_t>(rect->right + dh);
}

// Each edge moves by the given amount, so the width shrinks by 2 * dh; negative values enlarge the
// rectangle.
void MacInsetRect(MacRect* rect, int16_t dh, int16_t dv) {
    rect->top = static_cast<int16_t>(rect->top + dv);
    rect->bottom = static_cast<int16_t>(rect->bottom - dv);
    rect->left = static_cast<int16_t>(rect->left + dh);
    rect->right = static_cast<int16_t>(rect->right - dh);
}

// Both inputs are converted before the result is stored, so `out` may be one of them.
int16_t MacSectRect(const MacRect* a, const MacRect* b, MacRect* out) {
    RECT x;
    RECT y;
    RECT r;
    MacRectToWinRect(a, &x);
    MacRectToWinRect(b, &y);
    const BOOL met = IntersectRect(&r, &x, &y);
    WinRectToMacRect(out, &r);
    return met ? 1 : 0;
}

void MacUnionRect(const MacRect* a, const MacRect* b, MacRect* out) {
    *out = MacRect{a->top < b->top ? a->top : b->top, a->left < b->left ? a->left : b->left,
                   a->bottom > b->bottom ? a->bottom : b->bottom, a->right > b->right ? a->right : b->right};
}

int16_t MacEqualRect(const MacRect* a, const MacRect* b) {
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right ? 1 : 0;
}

// A rectangle whose edges are equal or reversed in either direction counts as empty.
int16_t MacEmptyRect(const MacRect* rect) {
    return rect->top < rect->bottom && rect->left < rect->right ? 0 : 1;
}

int16_t MacPtInRect(MacPoint point, const MacRect* rect) {
    return point.h >= rect->left && point.h < rect->right && point.v >= rect->top && point.v < rect->bottom ? 1 : 0;
}

// The largest values inside are right - 1 and bottom - 1: with left 0 and right 10, h = 12 becomes
// 9.
MacPoint MacPinRect(const MacRect* rect, MacPoint point) {
    if (point.h < rect->left)
        point.h = rect->left;
    else if (point.h >= rect->right)
        point.h = static_cast<int16_t>(rect->right - 1);
    if (point.v < rect->top)
        point.v = rect->top;
    else if (point.v >= rect->bottom)
        point.v = static_cast<int16_t>(rect->bottom - 1);
    return point;
}

// The sums are formed as int, so two large 16-bit edges do not overflow. Halves are cut towards
// zero: edges 0 and 5 give 2.
MacPoint RectCenter(const MacRect* rect) {
    return MacPoint{static_cast<int16_t>((rect->top + rect->bottom) / 2),
                    static_cast<int16_t>((rect->left + rect->right) / 2)};
}

// The size is kept. A rectangle from 0 to 10 has its centre at 5, so for a point at 20 it moves by
// 15, to 15 and 25.
void CenterRectOnPoint(MacRect* rect, MacPoint point) {
    const MacPoint center = RectCenter(rect);
    MacOffsetRect(rect, static_cast<int16_t>(point.h - center.h), static_cast<int16_t>(point.v - center.v));
}

void MacRectToWinRect(const MacRect* rect, RECT* out) {
    *out = RECT{rect->left, rect->top, rect->right, rect->bottom};
}

void WinRectToMacRect(MacRect* out, const RECT* rect) {
    *out = MacRect{static_cast<int16_t>(rect->top), static_cast<int16_t>(rect->left),
                   static_cast<int16_t>(rect->bottom), static_cast<int16_t>(rect->right)};
}

void MacGlobalToLocal(MacPoint* point) {
    POINT p{point->h, point->v};
    if (ScreenToClient(gPortWindow, &p))
        *point = MacPoint{static_cast<int16_t>(p.y), static_cast<int16_t>(p.x)};
}

void MacLocalToGlobal(MacPoint* point) {
    POINT p{point->h, point->v};
    if (ClientToScreen(gPortWindow, &p))
        *point = MacPoint{static_cast<int16_t>(p.y), static_cast<int16_t>(p.x)};
}

void MacFillRectColor(const MacRect* rect, COLORREF color) {
    // The high byte is masked off because it holds the palette-relative mark: 0x02FFFFFF also
    // counts as white.
    const bool white = (color & kLow24) == kLow24;
    HBRUSH brush = white ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : CreateSolidBrush(color);
    if (brush == nullptr)
        return;
    RECT r;
    MacRectToWinRect(rect, &r);
    FillRect(gPortDC, &r, brush);
    // Stock brushes belong to the system; only a brush made here is deleted.
    if (!white)
        DeleteObject(brush);
}

void MacFrameRectColor(const MacRect* rect, COLORREF color) {
    FrameWithColor(rect, color);
}

void MacFrameRect(const MacRect* rect) {
    FrameWithColor(rect, RGB(0, 0, 0));
}

void MacEraseRect(const MacRect* rect) {
    RECT r;
    MacRectToWinRect(rect, &r);
    MacFillBackColor(&r);
}

// White and black use stock brushes whatever the high byte of the colour is; another colour gets a
// brush for this one call.
void MacFillBackColor(const RECT* rect) {
    const COLORREF back = GetBkColor(gPortDC);
    HBRUSH brush = nullptr;
    bool stock = true;
    if ((back & kLow24) == kLow24) {
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    } else if ((back & kLow24) == 0) {
        brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    } else {
        brush = CreateSolidBrush(back);
        stock = false;
    }
    FillRect(gPortDC, rect, brush);
    if (!stock)
        DeleteObject(brush);
}

void MacPaintOval(const MacRect* rect) {
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(gPortDC, black);
    Ellipse(gPortDC, rect->left, rect->top, rect->right, rect->bottom);
    // The old brush goes back first, because a GDI object must not be deleted while it is selected
    // into a DC.
    SelectObject(gPortDC, old);
    DeleteObject(black);
}

void MacInvertRect(const MacRect* rect) {
    RECT r;
    MacRectToWinRect(rect, &r);
    InvertRect(gPortDC, &r);
}

void MacInvalRect(const MacRect* rect) {
    // With a null window InvalidateRect would invalidate every window on the screen, so a bare DC
    // port does nothing here.
    if (gPortWindow == nullptr)
        return;
    RECT r;
    MacRectToWinRect(rect, &r);
    InvalidateRect(gPortWindow, &r, FALSE);
}

// The pen is read by moving it away and must be put back before LineTo, which starts from it.
void MacLine(int16_t dh, int16_t dv) {
    POINT pen{};
    MoveToEx(gPortDC, 0, 0, &pen);
    MoveToEx(gPortDC, pen.x, pen.y, nullptr);
    LineTo(gPortDC, pen.x + dh, pen.y + dv);
}

void MacMoveTo(int16_t h, int16_t v) {
    MoveToEx(gPortDC, h, v, nullptr);
}

void MacLineTo(int16_t h, int16_t v) {
    LineTo(gPortDC, h, v);
}

void MacGetBackColor(COLORREF* color) {
    *color = GetBkColor(gPortDC);
}

void MacRGBBackColor(COLORREF color) {
    SetBkColor(gPortDC, color);
}

void MacSysBeep(int16_t) {}

// The first byte is the length and the characters follow it, without a terminator.
void MacDrawString(ConstPStr text) {
    DrawAtPen(reinterpret_cast<const char*>(text + 1), text[0]);
}

void MacDrawText(const void* buffer, int16_t offset, int16_t count) {
    DrawAtPen(static_cast<const char*>(buffer) + offset, count);
}

// Measured with the font now selected in the port; 0 when GDI cannot measure.
int16_t MacStringWidth(ConstPStr text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(gPortDC, reinterpret_cast<const char*>(text + 1), text[0], &size))
        return 0;
    return static_cast<int16_t>(size.cx);
}

void DrawTextInRect(const char* text, int32_t count, const MacRect* rect, int16_t alignment) {
    RECT r;
    MacRectToWinRect(rect, &r);
    const UINT align = alignment == 1 ? DT_CENTER : alignment == -1 ? DT_RIGHT : DT_LEFT;
    DrawTextA(gPortDC, text, count, &r, DT_WORDBREAK | DT_NOPREFIX | align);
}

uint32_t MacTickCount() {
    // Whole seconds and the rest apart: the product of the full count would overflow 32 bits.
    const uint32_t ms = GetTickCount();
    // Example: 12345 ms gives 12 * 60 = 720 plus 345 * 60 / 1000 = 20, so 740 ticks. The count
    // starts again from 0 when the millisecond clock wraps.
    return ms / kMsPerSecond * kTicksPerSecond + ms % kMsPerSecond * kTicksPerSecond / kMsPerSecond;
}

// A double-click time of 500 ms gives 30 ticks.
uint32_t GetDoubleClickTicks() {
    return GetDoubleClickTime() * kTicksPerSecond / kMsPerSecond;
}

void LogSystemErrorText(uint32_t code) {
    char* text = nullptr;
    // The system allocates the text and stores its address in `text`, hence the cast of a pointer
    // to the pointer. LocalFree gives it back below; on failure there is nothing to free.
    if (FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0,
                       reinterpret_cast<char*>(&text), 0, nullptr) == 0)
        return;
    DebugStringStream stream;
    stream << text;
    stream.Flush();
    LocalFree(reinterpret_cast<HLOCAL>(text));
}

// Times are in ticks. The difference is unsigned, so a second time just before the first becomes
// huge and does not count. A distance of 4 still passes, 5 does not.
int16_t IsDoubleClick(uint32_t firstTime, uint32_t secondTime, MacPoint first, MacPoint second) {
    return secondTime - firstTime <= GetDoubleClickTicks() && std::abs(first.h - second.h) <= kDoubleClickSlop &&
                   std::abs(first.v - second.v) <= kDoubleClickSlop
               ? 1
               : 0;
}
