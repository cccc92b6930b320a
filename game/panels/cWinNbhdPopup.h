// The highlight over a hovered region of the neighbourhood: a small window that shows one picture at its
// own size. Its mouse input goes on to the neighbourhood window under it.
#pragma once

#include "framework/gfx/cJXWin.h"

class cJXBMP;

class cWinNbhdPopup : public cJXWin {
public:
    cWinNbhdPopup() = default;
    ~cWinNbhdPopup() override;

    // The picture stays the caller's; the popup takes its size.
    void SetImage(cJXBMP* image);
    cJXBMP* GetImage() const { return mImage; }

    bool Paint() override;
    bool Destroy() override;

private:
    cJXBMP* mImage = nullptr;
};
