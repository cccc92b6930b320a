// A fresh folder the program runs in, with DirectDraw and an 8 x 8 front and render surface to attach an
// animation device to; the folder the tests started in comes back at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "host/DirectDraw.h"
#include "host/Files.h"
#include "host/testing/TempFolder.h"

class RunFolderDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        host::ForgetDirectoryListings();
        ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
        for (IDirectDrawSurface** s : {&front_, &render_}) {
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
            desc.dwWidth = 8;
            desc.dwHeight = 8;
            desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
            ASSERT_EQ(dd_->CreateSurface(&desc, s, nullptr), DD_OK);
        }
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        host::ForgetDirectoryListings();
        for (IDirectDrawSurface* s : {front_, render_}) {
            if (s != nullptr)
                s->Release();
        }
        if (dd_ != nullptr)
            dd_->Release();
    }

    TempFolder folder_;
    std::filesystem::path previous_;
    IDirectDraw* dd_ = nullptr;
    IDirectDrawSurface* front_ = nullptr;
    IDirectDrawSurface* render_ = nullptr;
};
