// The 3D device over system-memory surfaces, for tests and benchmarks: render and depth surfaces, and a
// front surface (a full-screen primary with a back buffer when flipping, in a window of its own), the
// animation device attached to them as the game attaches the framework's, and the 3D device bound to it.
#pragma once

#include <algorithm>
#include <memory>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "host/DirectDraw.h"
#include "host/Windows.h"

class AttachedDevices {
public:
    AttachedDevices(int width, int height, bool flipping) {
        DirectDrawCreate(nullptr, &draw, nullptr);
        if (flipping) {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = &DefWindowProcA;
            windowClass.lpszClassName = "AttachedDevices";
            RegisterClassA(&windowClass);
            window = CreateWindowExA(0, "AttachedDevices", "Device", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
            draw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
            draw->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height), 16);
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
            desc.dwBackBufferCount = 1;
            desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_COMPLEX | DDSCAPS_FLIP;
            draw->CreateSurface(&desc, &front, nullptr);
        } else {
            front = MakeSurface(width, height, false);
        }
        render = MakeSurface(width, height, false);
        depth = MakeSurface(width, height, true);
        // As the framework's screen buffer does, the depth goes with the render surface.
        render->AddAttachedSurface(depth);
        anim = std::make_unique<AnimDevice>();
        anim->AttachToDirectDraw(window, draw, front, render, depth, width, height, 16, flipping, false, nullptr, 1,
                                 kGameMaterialRampSize);
        device = std::make_unique<Device3D>();
        device->AttachToAnimDevice(anim.get());
    }
    ~AttachedDevices() {
        device.reset();
        anim.reset();
        render->DeleteAttachedSurface(0, depth);
        for (IDirectDrawSurface* s : {front, render, depth}) {
            if (s != nullptr)
                s->Release();
        }
        if (window != nullptr) {
            draw->RestoreDisplayMode();
            DestroyWindow(window);
        }
        draw->Release();
    }
    AttachedDevices(const AttachedDevices&) = delete;
    AttachedDevices& operator=(const AttachedDevices&) = delete;

    // A system-memory surface, 16-bit colour or depth; the caller releases it.
    IDirectDrawSurface* MakeSurface(int width, int height, bool isDepth) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (isDepth ? DDSD_ZBUFFERBITDEPTH : 0);
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.dwZBufferBitDepth = isDepth ? 16 : 0;
        desc.ddsCaps.dwCaps = isDepth ? DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY
                                      : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE;
        IDirectDrawSurface* surface = nullptr;
        draw->CreateSurface(&desc, &surface, nullptr);
        return surface;
    }
    void Fill(uint16_t colour, uint16_t depthValue) {
        for (int y = 0; y < render->Height(); ++y) {
            std::fill(render->Row(y), render->Row(y) + render->Width(), colour);
            std::fill(depth->Row(y), depth->Row(y) + depth->Width(), depthValue);
        }
    }

    HWND window = nullptr;
    IDirectDraw* draw = nullptr;
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* render = nullptr;
    IDirectDrawSurface* depth = nullptr;
    std::unique_ptr<AnimDevice> anim;
    std::unique_ptr<Device3D> device;
};
