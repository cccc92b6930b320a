// Two routines over DirectDraw surfaces: counting the pixels where two surfaces differ, and copying
// a surface into a new one of the same description.
#pragma once

#include <cstdint>

#include "host/DirectDraw.h"

// The pixels of the rows and columns both surfaces have that differ in any byte; -1 when either
// surface cannot be locked.
int32_t CountDifferentPixels(IDirectDrawSurface* a, IDirectDrawSurface* b);
// A new surface of the same description holding the same pixels; null when it cannot be made.
IDirectDrawSurface* DuplicateSurface(IDirectDraw* directDraw, IDirectDrawSurface* surface);
