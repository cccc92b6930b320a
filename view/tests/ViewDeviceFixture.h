// The animation device and the 3D device over system-memory surfaces for the house view's tests:
// render, depth and front surfaces of one size, attached as the game attaches the framework's, and
// installed as the game's device while they live. Declare it before the
// view so that the view finds it at Init and goes first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "host/DirectDraw.h"
#include "view/house/HouseViewer.h"

class ViewDeviceFixture {
public:
    ViewDeviceFixture(int width, int height) {
        EXPECT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        render = MakeSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 0);
        depth = MakeSurface(width, height, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY, 16);
        front = MakeSurface(width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 0);
        // As the framework's screen buffer does, the depth goes with the render surface.
        render->AddAttachedSurface(depth);
        device = std::make_unique<AnimDevice>();
        EXPECT_EQ(device->AttachToDirectDraw(nullptr, directDraw, front, render, depth, width, height, 16, false, false,
                                             nullptr, 1, kGameMaterialRampSize),
                  XRD_OK);
        device3D = std::make_unique<Device3D>();
        EXPECT_EQ(device3D->AttachToAnimDevice(device.get()), XRD_OK);
        HouseViewer::SetGameDevice(device3D.get());
    }
    ~ViewDeviceFixture() {
        if (HouseViewer::GetGameDevice() == device3D.get())
            HouseViewer::SetGameDevice(nullptr);
        device3D.reset();
        device.reset();
        render->DeleteAttachedSurface(0, depth);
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
    std::unique_ptr<Device3D> device3D;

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
