// The graphic system as the framework sees it.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cJXMainWindowW95;

class cIJXGraphicSystem : public cIJXUnknown {
public:
    // Runs the window manager's per-frame update and presents the frame.
    virtual bool Update() = 0;
    virtual cJXMainWindowW95* GetMainWindow() = 0;

protected:
    ~cIJXGraphicSystem() = default;
};
