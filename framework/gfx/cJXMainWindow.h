// The platform-neutral root window: the top of the window tree.
#pragma once

#include "framework/gfx/cJXWin.h"

class cJXMainWindow : public cJXWin {
public:
    cJXMainWindow() = default;
    ~cJXMainWindow() override = default;
};
