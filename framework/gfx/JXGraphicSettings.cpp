/*
 * Holds the process-wide display settings and driver state, handing out the DirectDraw pointer
 * without touching its reference count.
 */
#include "framework/gfx/JXGraphicSettings.h"

JXGraphicSettings gJXGraphicSettings;
bool gJXSecondaryDriver = false;

namespace {
IDirectDraw* gDirectDraw = nullptr;
DDCAPS gDirectDrawCaps;
}  // namespace

IDirectDraw* GetDirectDraw() {
    return gDirectDraw;
}

void SetDirectDraw(IDirectDraw* directDraw) {
    gDirectDraw = directDraw;
}

DDCAPS* GetDirectDrawCaps() {
    return &gDirectDrawCaps;
}
