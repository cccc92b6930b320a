// A fresh headless display per test, with DirectDraw, a window, and surfaces to attach devices to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/DirectDraw.h"
#include "host/Headless.h"
#include "host/HeadlessDisplay.h"
#include "host/Windows.h"

class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &DefWindowProcA;
        wc.lpszClassName = "DeviceTestWindow";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "DeviceTestWindow", "Device", WS_OVERLAPPEDWINDOW, 0, 0, 64, 48, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // A fatal failure here skips the test body, but TearDown still runs, which is why that
        // checks directDraw for null.
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    }
    void TearDown() override {
        // Surfaces go before the DirectDraw object that created them.
        for (IDirectDrawSurface* s : made)
            s->Release();
        made.clear();
        if (directDraw != nullptr) {
            // Undoes the mode set by FlipChain; it is called for windowed tests as well.
            directDraw->RestoreDisplayMode();
            directDraw->Release();
        }
        host::headless::Reset();
    }

    // The fixture keeps the reference and releases it in TearDown, so a test must not release the
    // surface itself. Passing caps replaces the defaults entirely, including system memory.
    IDirectDrawSurface* Surface(int width, int height, DWORD caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        if ((caps & DDSCAPS_ZBUFFER) != 0) {
            desc.dwFlags |= DDSD_ZBUFFERBITDEPTH;
            desc.dwZBufferBitDepth = 16;
        }
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = caps;
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
        if (surface != nullptr)
            made.push_back(surface);
        return surface;
    }

    // A full-screen flip chain of the size: the front surface (its back buffer is attached to it).
    IDirectDrawSurface* FlipChain(int width, int height) {
        // Exclusive full-screen mode comes first, because DirectDraw requires it for a flip chain.
        // The descriptor has no size: a primary surface takes that of the display mode set next.
        EXPECT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        EXPECT_EQ(directDraw->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height), 16), DD_OK);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_COMPLEX | DDSCAPS_FLIP;
        IDirectDrawSurface* front = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(&desc, &front, nullptr), DD_OK);
        // Only the front is recorded, since the attached back buffer is released along with it.
        if (front != nullptr)
            made.push_back(front);
        return front;
    }

    // Rows are written as 16-bit pixels, so the surface must have that depth.
    static void Fill(IDirectDrawSurface* surface, uint16_t value) {
        for (int y = 0; y < surface->Height(); ++y)
            std::fill_n(surface->Row(y), surface->Width(), value);
    }
    // Pixel (x, y) = y * 256 + x + 1: every pixel different and none 0.
    static void Pattern(IDirectDrawSurface* surface) {
        // The values stay distinct and nonzero up to 256 columns and 255 rows. At 64 by 48 the
        // largest is 47 * 256 + 63 + 1 = 12096.
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                surface->Row(y)[x] = static_cast<uint16_t>(y * 256 + x + 1);
    }

    HWND window = nullptr;
    IDirectDraw* directDraw = nullptr;
    // One owned reference for each surface handed out by Surface or FlipChain.
    std::vector<IDirectDrawSurface*> made;
};
