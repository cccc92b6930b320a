// The primary surface of a windowed screen: what the window shows.
#pragma once

#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"

class cJXBufferPrimarySurfaceW95DX : public cJXBufferColorSurfaceW95DX {
public:
    virtual bool CreatePrimary(JXColorFormat& format);
};
