// The animation device's image files, found on its texture, bitmap and depth-image paths below the
// folder the program runs in.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "XRD/device/AnimDevice.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "XRD/images/ImageFiles.h"
#include "XRD/tests/RunFolderDisplay.h"
#include "host/DepthValues.h"
#include "host/Files.h"

namespace {

// The folder is made first because copy_file does not create it, and overwriting keeps a file left
// from an earlier run from being an error.
void Copy(const std::string& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

class AnimDeviceImagesTest : public RunFolderDisplay {
protected:
    // The image files are put in place before the base set-up and the attach, so they exist before
    // the device first looks for one. A file added later needs the directory listings forgotten,
    // as with broken.bmp below.
    void SetUp() override {
        const std::string images = XRD_TEST_DATA "images/";
        Copy(images + "rgb24_w5.bmp", folder_.Path() / "Textures" / "face.bmp");
        Copy(images + "indexed8.bmp", folder_.Path() / "Bitmaps" / "picture.bmp");
        std::filesystem::create_directories(folder_.Path() / "ZBuffers");
        std::ofstream(folder_.Path() / "ZBuffers" / "room.zbf") << "2 1 0 0\n-1 1\n";
        std::filesystem::create_directories(folder_.Path() / "Textures");
        // The length is given because the pixel contains zero bytes, at which a plain string would
        // end: 11 bytes of header and 3 of colour make 14.
        std::ofstream(folder_.Path() / "Textures" / "odd.ppm", std::ios::binary)
            << std::string("P6 1 1 255\n\xFF\x00\x00", 14);
        RunFolderDisplay::SetUp();
        ASSERT_EQ(device_.AttachToDirectDraw(nullptr, dd_, front_, render_, nullptr, 8, 8, 16, false, false, nullptr, 1,
                                             kGameMaterialRampSize),
                  XRD_OK);
        templ_.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
        templ_.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
        templ_.ddpfPixelFormat = host::DisplayPixelFormat();
    }
    // device_ is a member and outlives this call, so it must give up its surfaces before the base
    // class takes the display down.
    void TearDown() override {
        device_.ReleaseSurfaces();
        RunFolderDisplay::TearDown();
    }

    AnimDevice device_;
    DDSURFACEDESC templ_;
};

// Names are given without an extension: "face" is found as a .bmp and "odd" as a .ppm.
TEST_F(AnimDeviceImagesTest, TexturesBitmapsAndDepthImagesComeFromTheirOwnPaths) {
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(device_.LoadTexture(&surface, "face", &templ_, nullptr), XRD_OK);
    EXPECT_EQ(surface->Width(), 5);
    surface->Release();
    ASSERT_EQ(device_.LoadTexture(&surface, "odd", &templ_, nullptr), XRD_OK);
    // Pure red in a 5-6-5 pixel: the top five bits set and the rest clear.
    EXPECT_EQ(surface->Row(0)[0], 0xF800);
    surface->Release();
    ASSERT_EQ(device_.LoadImage(&surface, "picture", nullptr), XRD_OK);
    EXPECT_EQ(surface->Width(), 9);
    surface->Release();
    ASSERT_EQ(device_.LoadDepthImage(&surface, "room", 1.0f, 10.0f, 1.0f), XRD_OK);
    // The two samples written in room.zbf, -1 and 1, come back as 0 and kEmptyDepth.
    EXPECT_EQ(surface->Row(0)[0], 0);
    EXPECT_EQ(surface->Row(0)[1], kEmptyDepth);
    surface->Release();
    // Each looks only on its own path.
    EXPECT_NE(device_.LoadImage(&surface, "face", nullptr), XRD_OK);
    // The pointer still held the surface released above, so null here shows that a failed load
    // clears it.
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(device_.LoadDepthImage(&surface, "face", 1.0f, 10.0f, 1.0f), XRD_ERR_FILE_OPEN_ERROR);
    EXPECT_EQ(device_.GetLastResult(), XRD_ERR_FILE_OPEN_ERROR);
}

TEST_F(AnimDeviceImagesTest, ATextureRemapsToTheGivenPaletteAndFailuresAreReported) {
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
        // Only red varies and it equals the index, so the nearest entry to pure red is number 255.
        entries[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, 0};
    }
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr), DD_OK);
    DDSURFACEDESC indexed = templ_;
    indexed.ddpfPixelFormat = DDPIXELFORMAT{32, DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0};
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(device_.LoadTexture(&surface, "odd", &indexed, palette), XRD_OK);
    IDirectDrawPalette* now = nullptr;
    ASSERT_EQ(surface->GetPalette(&now), DD_OK);
    // The surface carries the very palette it was given, not a copy. GetPalette adds a reference,
    // which is released next.
    EXPECT_EQ(now, palette);
    now->Release();
    DDSURFACEDESC locked;
    surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(locked.lpSurface)[0], 255) << "pure red";
    surface->Unlock(nullptr);
    surface->Release();
    palette->Release();

    // Two bytes are enough for the file to be found and opened but not for a header, so the result
    // is a read error instead of the open error of a missing file.
    std::ofstream(folder_.Path() / "Textures" / "broken.bmp", std::ios::binary) << "BM";
    host::ForgetDirectoryListings();
    XRDDebugStream().Flush();
    EXPECT_EQ(device_.LoadTexture(&surface, "broken", &templ_, nullptr), XRD_ERR_FILE_READ_ERROR);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(device_.GetLastResult(), XRD_ERR_FILE_READ_ERROR);
}

}  // namespace
