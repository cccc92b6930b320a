#include "anim/PieMenuHead.h"

#include "framework/gfx/controls/cIJXPieMenu.h"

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
