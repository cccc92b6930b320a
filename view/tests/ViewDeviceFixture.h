// A presentation device over system-memory surfaces for the house view's tests: render, depth and
// front surfaces of one size, installed as the game's device while it lives. Declare it before the
// view so that the view finds it at Init and goes first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/gfx/AnimDevice.h"
#include "host/DirectDraw.h"
#include "view/HouseViewer.h"

class ViewDeviceFixture {
public:
    ViewDeviceFixture(int width, int height) {
        EXPECT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        render = MakeSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 0);
        depth = MakeSurface(width, height, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY, 16);
        front = MakeSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 0);
        device = std::make_unique<AnimDevice>(directDraw, front, render, nullptr, false);
        device->SetDepthSurface(depth);
        HouseViewer::SetGameDevice(device.get());
    }
    ~ViewDeviceFixture() {
        if (HouseViewer::GetGameDevice() == device.get())
            HouseViewer::SetGameDevice(nullptr);
        device.reset();
        for (IDirectDrawSurface* s : {render, depth, front}) {
            if (s != nullptr)
                s->Release();
        }
        if (directDraw != nullptr)
            directDraw->Release();
    }
    ViewDeviceFixture(const ViewDeviceFixture&) = delete;
    ViewDeviceFixture& operator=(const ViewDeviceFixture&) = delete;

    static void FillSurface(IDirectDrawSurface* surface, uint16_t value) {
        for (int y = 0; y < surface->Height(); ++y)
            std::fill(surface->Row(y), surface->Row(y) + surface->Width(), value);
    }
    // Pixels of the area whose value is not `value`.
    static int CountNot(const IDirectDrawSurface* surface, uint16_t value, const JXRect& area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += surface->Row(y)[x] != value ? 1 : 0;
        return n;
    }

    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* render = nullptr;
    IDirectDrawSurface* depth = nullptr;
    IDirectDrawSurface* front = nullptr;
    std::unique_ptr<AnimDevice> device;

private:
    IDirectDrawSurface* MakeSurface(int width, int height, DWORD caps, DWORD depthBits) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (depthBits != 0 ? DDSD_ZBUFFERBITDEPTH : 0);
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.dwZBufferBitDepth = depthBits;
        desc.ddsCaps.dwCaps = caps;
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }
};
