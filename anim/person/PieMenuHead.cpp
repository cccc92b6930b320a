/*
 * Keeps one shared state for the head: the menu it is drawn in and the last frame's angles.
 * Attaching and detaching both reset it whole, so no angle carries over from one menu to the next.
 * PieMenuHeadDirection gives a direction in the form PieMenuHeadAngles takes.
 */
#include "anim/person/PieMenuHead.h"

#include "framework/gfx/controls/cIJXPieMenu.h"

#include <cmath>

namespace {

PieMenuHeadState gHead;

}  // namespace

void AttachHeadToPieMenu(cIJXPieMenu* menu) {
    gHead = PieMenuHeadState{};
    gHead.menu = menu;
}

void DetachHeadFromPieMenu() {
    gHead = PieMenuHeadState{};
}

const PieMenuHeadState& GetPieMenuHeadState() {
    return gHead;
}

bool GetPieMenuHeadArea(int32_t* x, int32_t* y, int32_t* size) {
    if (gHead.menu == nullptr) {
        return false;
    }
    // The menu's centre follows it while it runs, so it is read each time.
    *x = gHead.menu->GetCentreX();
    *y = gHead.menu->GetCentreY();
    *size = kPieMenuHeadSize;
    return true;
}

int32_t PieMenuHeadDirection(int32_t highlighted, int32_t itemCount) {
    if (highlighted < 0) {
        return -1;
    }
    if (itemCount <= 1) {
        return 0;
    }
    // Few items are spread around the circle: of two, item 1 gives 4, the opposite side; of four,
    // item 3 gives 6.
    if (itemCount == 2) {
        return highlighted * 4;
    }
    if (itemCount <= 4) {
        return highlighted * 2;
    }
    if (itemCount <= 7) {
        return highlighted;
    }
    // Past index 7, even items give 0 and odd ones 4.
    return highlighted > 7 ? (highlighted & 1) * 4 : highlighted;
}

void PieMenuHeadAngles(float jitterA, float jitterB, float pointerAngle, float distance, int32_t direction, float* a,
                       float* x) {
    // The lean toward each direction: added to (turn, tilt).
    static const float kLean[8][2] = {{0.7f, 0.0f},  {0.5f, -0.5f}, {0.0f, -0.7f}, {-0.5f, -0.5f},
                                      {-0.7f, 0.0f}, {-0.5f, 0.5f}, {0.0f, 0.7f},  {0.5f, 0.5f}};
    // A negative distance counts as 0, since its root would be NaN; 2000 gives a reach of 1.
    const float reach = std::sqrt(std::fmax(distance, 0.0f) * 0.0005f);
    float turn = jitterA + reach * std::cos(pointerAngle);
    float tilt = jitterB - reach * std::sin(pointerAngle);
    if (direction >= 0 && direction < 8) {
        turn += kLean[direction][0];
        tilt += kLean[direction][1];
    }
    // Each call halves the gap to the target: from 0 toward a steady 0.8 it gives 0.4, then 0.6.
    turn = (turn + gHead.smoothedTurn) * 0.5f;
    tilt = (tilt + gHead.smoothedTilt) * 0.5f;
    gHead.smoothedTurn = turn;
    gHead.smoothedTilt = tilt;
    *a = turn;
    *x = tilt;
}
