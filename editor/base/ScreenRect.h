// The screen the editor's windows live on: the editor's desktop while it runs, else the game's display.
#pragma once

#include "framework/gfx/JXGraphicTypes.h"

// (0, 0, width, height) of that screen; empty when there is none.
JXRect GetScreenRect();
