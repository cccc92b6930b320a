/*
 * Draws with GDI into gPortDC, building every raised or sunken look from light and dark two-pixel
 * edges with grey diagonals at the corners. Panels, buttons and check boxes are put together from
 * the frame and the well, and all arrow calls end in one routine. The bevel pens and brushes are
 * shared and made on demand, so code that selects one directly must first call CreateBevelTools.
 * Each routine puts back the pen it replaced, which keeps the shared tools out of the device
 * context between calls.
 */
#include "resfile/toolbox/BevelDrawing.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int kThickPen = 2;
constexpr int kCheckBoxSide = 14;
constexpr int kCheckBoxLabelGap = 19;
constexpr int kPanelInset = 6;
constexpr int kWellMargin = 2;
constexpr int kDotRadius = 4;

struct BevelTools {
    HBRUSH faceBrush = nullptr;
    HBRUSH shadowBrush = nullptr;
    HPEN lightPen2 = nullptr;  // also the mark that the tools exist
    HPEN darkPen2 = nullptr;
    HPEN blackPen2 = nullptr;
    HPEN redPen2 = nullptr;
    HPEN shadowPen1 = nullptr;
    HPEN darkPen1 = nullptr;
    HPEN lightPen1 = nullptr;
};

BevelTools gBevel;
// Made by the first arrow and kept for the life of the process.
HPEN gArrowPen = nullptr;

void MoveTo(int x, int y) {
    MoveToEx(gPortDC, x, y, nullptr);
}

// LineTo leaves out the end point itself but moves the current position there, so calls can be
// chained.
void Line(int x, int y) {
    LineTo(gPortDC, x, y);
}

}  // namespace

void CreateBevelTools() {
    if (gBevel.lightPen2 != nullptr)
        return;
    gBevel.faceBrush = CreateSolidBrush(kColorFaceGrey);
    gBevel.shadowBrush = CreateSolidBrush(kColorShadowGrey);
    gBevel.darkPen2 = CreatePen(PS_SOLID, kThickPen, kColorDarkGrey);
    gBevel.blackPen2 = CreatePen(PS_SOLID, kThickPen, kColorBlack);
    gBevel.redPen2 = CreatePen(PS_SOLID, kThickPen, kColorRed);
    gBevel.shadowPen1 = CreatePen(PS_SOLID, 1, kColorShadowGrey);
    gBevel.darkPen1 = CreatePen(PS_SOLID, 1, kColorDarkGrey);
    gBevel.lightPen1 = CreatePen(PS_SOLID, 1, kColorLightGrey);
    // Created last because a non-null lightPen2 makes later calls return early.
    gBevel.lightPen2 = CreatePen(PS_SOLID, kThickPen, kColorLightGrey);
}

void DeleteBevelTools() {
    if (gBevel.lightPen2 == nullptr)
        return;
    // GDI cannot delete a pen or brush that is still selected into a device context, so this
    // relies on the drawing routines having restored the old one.
    for (HGDIOBJ tool : {static_cast<HGDIOBJ>(gBevel.faceBrush), static_cast<HGDIOBJ>(gBevel.shadowBrush),
                         static_cast<HGDIOBJ>(gBevel.lightPen2), static_cast<HGDIOBJ>(gBevel.darkPen2),
                         static_cast<HGDIOBJ>(gBevel.blackPen2), static_cast<HGDIOBJ>(gBevel.redPen2),
                         static_cast<HGDIOBJ>(gBevel.shadowPen1), static_cast<HGDIOBJ>(gBevel.darkPen1),
                         static_cast<HGDIOBJ>(gBevel.lightPen1)}) {
        DeleteObject(tool);
    }
    // Clearing the handles lets the next drawing call make the tools again instead of using
    // deleted ones.
    gBevel = BevelTools{};
}

// Pressed swaps the light and dark edges and darkens the face, so the same lines read as sunken.
void DrawBevelFrame(const MacRect* rect, int16_t pressed) {
    CreateBevelTools();
    const int t = rect->top;
    const int l = rect->left;
    const int b = rect->bottom;
    const int r = rect->right;
    RECT face;
    MacRectToWinRect(rect, &face);
    FillRect(gPortDC, &face, pressed ? gBevel.shadowBrush : gBevel.faceBrush);
    HGDIOBJ old = SelectObject(gPortDC, pressed ? gBevel.darkPen2 : gBevel.lightPen2);
    // The two-pixel pen is centred on its path, so the edges run one pixel inside the rectangle.
    MoveTo(r - 1, t + 1);
    Line(l + 1, t + 1);
    Line(l + 1, b - 1);
    SelectObject(gPortDC, pressed ? gBevel.lightPen2 : gBevel.darkPen2);
    MoveTo(l + 2, b - 1);
    Line(r - 1, b - 1);
    Line(r - 1, t + 2);
    // The corners where the light and dark edges meet.
    SelectObject(gPortDC, gBevel.shadowPen1);
    MoveTo(l, b - 1);
    Line(l + 2, b - 3);
    MoveTo(r - 1, t);
    Line(r - 3, t + 2);
    SelectObject(gPortDC, old);
}

void DrawSunkenWell(const MacRect* rect, COLORREF fill) {
    CreateBevelTools();
    MacRect well = *rect;
    // The negative inset grows the box by 2 on each side, so the rim lies outside the rectangle
    // the caller passed.
    MacInsetRect(&well, -kWellMargin, -kWellMargin);
    MacFillRectColor(&well, fill);
    const int t = well.top;
    const int l = well.left;
    const int b = well.bottom;
    const int r = well.right;
    HGDIOBJ old = SelectObject(gPortDC, gBevel.darkPen2);
    MoveTo(r, t);
    Line(l, t);
    Line(l, b);
    SelectObject(gPortDC, gBevel.lightPen2);
    MoveTo(l + 1, b);
    Line(r, b);
    Line(r, t + 1);
    SelectObject(gPortDC, gBevel.shadowPen1);
    MoveTo(l - 1, b);
    MacLine(2, -2);
    MoveTo(r, t - 1);
    MacLine(-2, 2);
    SelectObject(gPortDC, old);
}

void DrawBevelPanel(const MacRect* rect) {
    DrawBevelFrame(rect, 0);
    MacRect well = *rect;
    // The well grows outwards again by its margin: a panel from 0 to 100 insets to 6..94, and the
    // well is drawn at 4..96.
    MacInsetRect(&well, kPanelInset, kPanelInset);
    DrawSunkenWell(&well, kColorPanelGrey);
}

// The text is a Pascal string, with its length in byte 0 and its characters from byte 1. A flat
// button looks the same whether pressed or not except for the shifted label.
void DrawBevelButton(const MacRect* rect, ConstPStr text, int16_t outlined, int16_t pressed, int16_t flat) {
    const COLORREF oldBack = GetBkColor(gPortDC);
    const int oldMode = SetBkMode(gPortDC, TRANSPARENT);
    if (flat) {
        SetBkColor(gPortDC, kColorShadowGrey);
        MacEraseRect(rect);
        MacFrameRect(rect);
    } else {
        DrawBevelFrame(rect, pressed);
    }
    const char* chars = reinterpret_cast<const char*>(text + 1);
    SIZE extent{};
    GetTextExtentPoint32A(gPortDC, chars, text[0], &extent);
    const int shift = pressed ? 1 : 0;
    // Centres the label: in a button from 0 to 80, a text 30 wide starts at 25, or at 24 when
    // pressed, which also moves it up by one.
    TextOutA(gPortDC, (rect->left + rect->right - extent.cx) / 2 - shift,
             (rect->top + rect->bottom - extent.cy) / 2 - shift, chars, text[0]);
    if (outlined) {
        MacRect outline = *rect;
        // The outline lies one pixel outside the button, so the caller must leave room for it.
        MacInsetRect(&outline, -1, -1);
        MacFrameRect(&outline);
    }
    SetBkMode(gPortDC, oldMode);
    SetBkColor(gPortDC, oldBack);
}

void DrawBevelCheckBox(const MacRect* rect, ConstPStr label, int16_t pressed, int16_t checked, int16_t flat) {
    const int middle = (rect->top + rect->bottom) / 2;
    // MacRect is filled in the order top, left, bottom, right. A row from 10 to 30 has its middle
    // at 20, so the box spans 13 to 27.
    MacRect box{static_cast<int16_t>(middle - kCheckBoxSide / 2), rect->left,
                static_cast<int16_t>(middle + kCheckBoxSide / 2), static_cast<int16_t>(rect->left + kCheckBoxSide)};
    if (flat) {
        MacFillRectColor(&box, kColorShadowGrey);
        MacFrameRect(&box);
    } else {
        DrawBevelFrame(&box, pressed);
    }
    if (checked) {
        // The flat branch makes no tools, so without this call redPen2 could still be null.
        CreateBevelTools();
        HGDIOBJ old = SelectObject(gPortDC, gBevel.redPen2);
        MacInsetRect(&box, 2, 2);
        if (pressed)
            MacOffsetRect(&box, -1, -1);
        // Both strokes start at the foot of the tick. For a box from 0 to 14, inset to 2..12, that
        // is (5, 12): the short one goes to (2, 9) and the long one to the corner (12, 2).
        MoveTo(box.left + 3, box.bottom);
        MacLine(-3, -3);
        MoveTo(box.left + 3, box.bottom);
        MacLine(7, -10);
        SelectObject(gPortDC, old);
    }
    TEXTMETRICA metrics{};
    GetTextMetricsA(gPortDC, &metrics);
    // Puts the baseline half an ascent below the middle: a row from 10 to 30 with ascent 12 gives
    // 26.
    MoveTo(rect->left + kCheckBoxLabelGap, (rect->top + rect->bottom + metrics.tmAscent) / 2);
    MacDrawString(label);
}

void DrawPlainFrame(const MacRect* rect) {
    MacFrameRect(rect);
}

void DrawArrowRelSized(MacPoint start, int16_t dh, int16_t dv, int16_t headSize) {
    if (gArrowPen == nullptr)
        gArrowPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(gPortDC, gArrowPen);
    const int h = start.h;
    const int v = start.v;
    if (dh == 0 && dv == 0) {
        const MacRect dot{static_cast<int16_t>(v - kDotRadius), static_cast<int16_t>(h - kDotRadius),
                          static_cast<int16_t>(v + kDotRadius), static_cast<int16_t>(h + kDotRadius)};
        MacPaintOval(&dot);
        // The early return has to restore the pen as well.
        SelectObject(gPortDC, old);
        return;
    }
    // The head vector: `headSize` long along the arrow, each part truncated towards zero.
    int mh = 0;
    int mv = 0;
    // The two straight cases are handled apart; dh == 0 would otherwise divide by zero in the
    // slope.
    if (dv == 0) {
        mh = dh > 0 ? headSize : -headSize;
    } else if (dh == 0) {
        mv = dv > 0 ? headSize : -headSize;
    } else {
        const double q = static_cast<double>(dv) / dh;
        // Solves mh² + (q·mh)² = headSize² for mh. For (10, 10) and size 8, q is 1 and t about
        // 5.66, so both parts become 5.
        double t = std::sqrt(static_cast<double>(headSize) * headSize / (q * q + 1.0));
        // The root is positive, so the direction of dh is put back here; q * t then takes the sign
        // of dv.
        if (dh < 0)
            t = -t;
        mh = static_cast<int>(t);
        mv = static_cast<int>(q * t);
    }
    MoveTo(h, v);
    // The shaft stops at the base of the head rather than at the tip.
    MacLine(static_cast<int16_t>(dh - mh), static_cast<int16_t>(dv - mv));
    MoveTo(h + dh, v + dv);
    // From the tip to one base corner, across the base, and back to the tip. For an arrow to the
    // right with size 8 the moves are (-8, 8), (0, -16) and (8, 8), which sum to zero, so the head
    // closes and its base is twice its length.
    MacLine(static_cast<int16_t>(-(mh + mv)), static_cast<int16_t>(mh - mv));
    MacLine(static_cast<int16_t>(2 * mv), static_cast<int16_t>(-2 * mh));
    MacLine(static_cast<int16_t>(mh - mv), static_cast<int16_t>(mh + mv));
    SelectObject(gPortDC, old);
}

void DrawArrowRel(MacPoint start, int16_t dh, int16_t dv) {
    DrawArrowRelSized(start, dh, dv, kArrowHeadSize);
}

void DrawArrowToSized(MacPoint start, MacPoint end, int16_t headSize) {
    // The differences are narrowed to 16 bits, so the two points must lie less than 32768 apart on
    // each axis.
    DrawArrowRelSized(start, static_cast<int16_t>(end.h - start.h), static_cast<int16_t>(end.v - start.v), headSize);
}

void DrawArrowTo(MacPoint start, MacPoint end) {
    DrawArrowRelSized(start, static_cast<int16_t>(end.h - start.h), static_cast<int16_t>(end.v - start.v),
                      kArrowHeadSize);
}
