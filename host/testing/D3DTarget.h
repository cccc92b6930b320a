// A Direct3D device over fresh colour and depth surfaces, for tests and benchmarks.
#pragma once

#include <cstdint>

#include "host/Direct3D.h"

// Sets up a complete drawing target in memory: a colour surface, a 16-bit depth surface of the
// same size attached to it, a device over the colour surface and a viewport covering it all. The
// constructor builds these in order of dependence and clears them, and the destructor takes them
// apart from the viewport back. The accessors lend their pointers without adding a reference, so
// these must not be used after the target is gone.
class D3DTarget {
public:
    D3DTarget(int width, int height) {
        DirectDrawCreate(nullptr, &draw_, nullptr);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE;
        draw_->CreateSurface(&desc, &colour_, nullptr);
        // The description is reused, so the width and height carry over and both surfaces match;
        // Fill relies on this when it walks both with the colour surface's bounds.
        desc.dwFlags |= DDSD_ZBUFFERBITDEPTH;
        desc.dwZBufferBitDepth = 16;
        desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        draw_->CreateSurface(&desc, &depth_, nullptr);
        // The device is created from the colour surface alone, so the depth surface has to be
        // attached first.
        colour_->AddAttachedSurface(depth_);
        IDirect3DDevice::Create(colour_, &device_);
        device_->CreateViewport(&viewport_);
        device_->AddViewport(viewport_);
        D3DVIEWPORT vp;
        vp.dwWidth = static_cast<uint32_t>(width);
        vp.dwHeight = static_cast<uint32_t>(height);
        // Half the size per unit, so -1 to 1 spans the target: a width of 640 gives a scale of
        // 320.
        vp.dvScaleX = static_cast<float>(width) * 0.5f;
        vp.dvScaleY = static_cast<float>(height) * 0.5f;
        vp.dvMaxX = 1.0f;
        vp.dvMaxY = 1.0f;
        viewport_->SetViewport(&vp);
        // Colour 0 and the largest 16-bit depth, the farthest there is.
        Fill(0, 0xFFFF);
    }
    ~D3DTarget() {
        viewport_->Release();
        device_->Release();
        colour_->DeleteAttachedSurface(0, depth_);
        depth_->Release();
        colour_->Release();
        draw_->Release();
    }
    D3DTarget(const D3DTarget&) = delete;
    D3DTarget& operator=(const D3DTarget&) = delete;

    void Fill(uint16_t colour, uint16_t depth) {
        for (int y = 0; y < colour_->Height(); ++y) {
            for (int x = 0; x < colour_->Width(); ++x) {
                colour_->Row(y)[x] = colour;
                depth_->Row(y)[x] = depth;
            }
        }
    }

    IDirect3DDevice* Device() const { return device_; }
    IDirect3DViewport* Viewport() const { return viewport_; }
    IDirectDrawSurface* Colour() const { return colour_; }
    IDirectDrawSurface* Depth() const { return depth_; }

private:
    IDirectDraw* draw_ = nullptr;
    IDirectDrawSurface* colour_ = nullptr;
    IDirectDrawSurface* depth_ = nullptr;
    IDirect3DDevice* device_ = nullptr;
    IDirect3DViewport* viewport_ = nullptr;
};
