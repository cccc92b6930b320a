// What the screen buffer asks of a device that presents its frames in its place: the 3D library's
// device, which sits above this layer, implements it and the game installs it at start-up.
#pragma once

#include "framework/gfx/JXGraphicTypes.h"
#include "host/DirectDraw.h"

class cIJXScreenPresenter {
public:
    virtual ~cIJXScreenPresenter() = default;
    // Shows the frame; the screen buffer does not read the result.
    virtual HRESULT Present() = 0;
    // The rectangle of a redrawn window, shown with the frame.
    virtual void AddScreenDamage(const JXRect& rect) = 0;
    // The window moved: the device learns where its client area now is on the screen.
    virtual void UpdateClientOrigin() = 0;
};
