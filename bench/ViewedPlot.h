// The sample lot in a house view over a presentation device of system-memory surfaces (an 800 x 600
// screen), as the game draws it: each frame the view's update, then the device's present.
#pragma once

#include <memory>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "bench/SampleLotPlot.h"
#include "host/DirectDraw.h"

// The device's surfaces, installed for the view before the plot builds it.
struct PlotDevice {
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* surfaces[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<AnimDevice> device;
    std::unique_ptr<Device3D> device3D;

    PlotDevice() {
        (void)DirectDrawCreate(nullptr, &directDraw, nullptr);
        for (int i = 0; i < 3; ++i) {
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (i == 1 ? DDSD_ZBUFFERBITDEPTH : 0);
            desc.dwWidth = kPlotScreenWidth;
            desc.dwHeight = kPlotScreenHeight;
            desc.dwZBufferBitDepth = i == 1 ? 16 : 0;
            desc.ddsCaps.dwCaps = (i == 1 ? DDSCAPS_ZBUFFER : DDSCAPS_OFFSCREENPLAIN) | DDSCAPS_SYSTEMMEMORY;
            (void)directDraw->CreateSurface(&desc, &surfaces[i], nullptr);
        }
        device = std::make_unique<AnimDevice>();
        (void)device->AttachToDirectDraw(nullptr, directDraw, surfaces[2], surfaces[0], surfaces[1], kPlotScreenWidth,
                                         kPlotScreenHeight, 16, false, false, nullptr, 1, kGameMaterialRampSize);
        device3D = std::make_unique<Device3D>();
        (void)device3D->AttachToAnimDevice(device.get());
        HouseViewer::SetGameDevice(device3D.get());
    }
    ~PlotDevice() {
        HouseViewer::SetGameDevice(nullptr);
        device3D.reset();
        device.reset();
        for (IDirectDrawSurface* s : surfaces) {
            if (s != nullptr)
                s->Release();
        }
        directDraw->Release();
    }
};

struct ViewedPlot {
    PlotDevice device;
    SamplePlot plot;

    ViewedPlot() {
        // The objects time their dynamic layer by the view's clock.
        SetHouseView(plot.viewer.get());
        plot.viewer->SetZoom(1);
        plot.viewer->CenterOnWorldPoint(15 * 16, 15 * 16);
    }
    ~ViewedPlot() { SetHouseView(nullptr); }
    void Frame() {
        plot.viewer->Update();
        device.device3D->Present();
    }
};
