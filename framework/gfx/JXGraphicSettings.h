// Process-wide display state: the settings read by the graphic system's Init and by the screen
// buffer (set before start-up), the chosen driver's DirectDraw object and its capabilities.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "host/DirectDraw.h"

struct JXGraphicSettings {
    JXDisplayMode displayMode{640, 480, 16};
    char requestedDriver[32] = {};
    int32_t screenDepthSurfaces = 0;  // 0 none, 1 for the first page, 2 for every page
    bool systemMemorySurfaces = false;
    bool flipChain = true;
    int32_t pageCount = 1;
    uint32_t videoMemoryReserve = 0x20000;
    uint8_t optionA = 1;  // stored, never read
    uint8_t optionB = 0;  // stored, never read
};

extern JXGraphicSettings gJXGraphicSettings;
// True when the chosen driver is not the primary display driver.
extern bool gJXSecondaryDriver;

// The chosen driver's DirectDraw object: null before start-up and after shut-down.
IDirectDraw* GetDirectDraw();
void SetDirectDraw(IDirectDraw* directDraw);
DDCAPS* GetDirectDrawCaps();
