// A full-screen flip chain: the primary surface with one attached back buffer. Drawing goes to the
// back buffer; Flip shows it.
#pragma once

#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"

class cJXBufferComplexColorSurfaceW95DX : public cJXBufferColorSurfaceW95DX {};

class cJXBufferPrimaryAndBackSurfaceW95DX : public cJXBufferComplexColorSurfaceW95DX {
public:
    virtual bool CreatePrimary(JXColorFormat& format);
    // Restores the front surface with the back buffer.
    bool Restore() override;
    bool Flip() override;

    IDirectDrawSurface* GetFrontSurface() const { return mFrontSurface; }
};
