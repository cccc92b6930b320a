// The hand drawn at the pointer while the main view scrolls: a push button showing one of the nine hand
// pictures, whose every paint tells the house view the rectangle it covers, so that the house view
// redraws under it as it moves and keeps it out of the scrolled picture.
#pragma once

#include <cstdint>

#include "framework/gfx/controls/cJXWinBtn.h"

class HouseViewer;

class cScrollingHandButton : public cJXWinPushBtn {
public:
    cScrollingHandButton();

    bool Paint() override;
    // Disabled only so that the pointer passes through: the hand shows the picture it is given.
    bool ShowsDisabled() override { return false; }

    // The house view told of the covered rectangle (null: the game world's).
    void SetHouseViewer(HouseViewer* viewer) { mViewer = viewer; }

private:
    HouseViewer* mViewer = nullptr;
    // The size from the first paint.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
