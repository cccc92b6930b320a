// The selected person's head shown in the open pie menu of live play: the menu records itself while it
// is open, and the house view keeps the area where the head is drawn.
#pragma once

#include <cstdint>

class cIJXPieMenu;

// The side of the head's area, in pixels around the menu's centre.
constexpr int32_t kPieMenuHeadSize = 100;

struct PieMenuHeadState {
    cIJXPieMenu* menu = nullptr;
    // The highlighted direction 0-7; negative for none.
    int32_t direction = -1;
    // The head's two angles of the previous frame, which the next frame's are averaged with.
    float smoothedTurn = 0.0f;
    float smoothedTilt = 0.0f;
};

// The menu that shows the head while it is open (its centre is read from it); starts with no direction
// and angles 0.
void AttachHeadToPieMenu(cIJXPieMenu* menu);
void DetachHeadFromPieMenu();
const PieMenuHeadState& GetPieMenuHeadState();

// While a menu shows the head: its centre and kPieMenuHeadSize, and true; otherwise false.
bool GetPieMenuHeadArea(int32_t* x, int32_t* y, int32_t* size);

// The direction 0-7 the head looks for the highlighted item of a menu of `itemCount` items; -1 for none.
int32_t PieMenuHeadDirection(int32_t highlighted, int32_t itemCount);

// The head's two angles this frame: turn `a` and tilt `x` from the jitters, the menu's pointer angle and
// distance value, and the direction's lean; each averaged with the last frame's, which they replace.
void PieMenuHeadAngles(float jitterA, float jitterB, float pointerAngle, float distance, int32_t direction, float* a,
                       float* x);
