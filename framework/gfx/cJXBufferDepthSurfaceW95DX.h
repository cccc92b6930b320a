// A 16-bit depth surface, attached to the colour surface it belongs to.
#pragma once

#include "framework/gfx/cJXBufferSurfaceW95DX.h"

class cJXBufferColorSurfaceW95DX;

class cJXBufferDepthSurfaceW95DX : public cJXBufferSurfaceW95DX {
public:
    ~cJXBufferDepthSurfaceW95DX() override;

    bool Destroy() override;
    bool Fill(uint32_t value, const JXRect& rect) override;

    // Nothing happens when already created or without depth bits (true). Placement as for colour.
    virtual bool Create(int32_t width, int32_t height, const JXDepthFormat& format, int32_t placement);
    // Leaves the attachments of the colour surface it was attached to.
    virtual bool Detach();
    // Remembers the colour surface; the caller makes the attachment itself.
    virtual bool AttachTo(cJXBufferColorSurfaceW95DX* color);

    cJXBufferColorSurfaceW95DX* GetAttachedTo() const { return mAttachedTo; }

private:
    cJXBufferColorSurfaceW95DX* mAttachedTo = nullptr;
};
