/*
 * Checks the host's DirectDraw surfaces on the headless backend, where a test can write rows in
 * memory and compare them pixel by pixel. The fixture gives each test a DirectDraw object in
 * normal cooperative mode and a window, and keeps a shared list of surfaces that it releases
 * before the object. Blits are compared with a value that the test works out for itself for each
 * destination pixel. Lost surfaces, scarce video memory and a width limit are brought about
 * through the host::headless functions. The last test follows a picture the whole way, from the
 * primary surface through PresentFrame and Stop to the PNG file.
 */
#include <png.h>

#include <cstring>
#include <vector>

#include "host/DirectDraw.h"
#include "host/Display.h"
#include "host/HeadlessDisplay.h"
#include "host/Host.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

namespace {

// Ownership runs through made_. A surface pushed there is released by TearDown, so the test must
// not release that reference as well; one made by a direct CreateSurface call has to be pushed or
// released by the test.
class DirectDrawTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(DirectDrawCreate(nullptr, &dd_, nullptr), DD_OK);
        window_ = MakeWindow();
        // DirectDraw wants a cooperative level before it creates surfaces, so it is set here for
        // every test; the flip test raises it to exclusive full screen later.
        ASSERT_EQ(dd_->SetCooperativeLevel(window_, DDSCL_NORMAL), DD_OK);
    }
    void TearDown() override {
        // Surfaces go before the object that created them, and both go before the base fixture
        // takes down the rest.
        for (IDirectDrawSurface* s : made_) {
            s->Release();
        }
        dd_->Release();
        HostTest::TearDown();
    }

    // Returns null when CreateSurface refuses, without a test failure and without touching made_;
    // the memory and width tests rely on that. No pixel format is asked for, so the surface gets
    // the default 5-6-5 layout. The default of system memory keeps it clear of the video memory
    // limit.
    IDirectDrawSurface* Offscreen(int width, int height, DWORD memory = DDSCAPS_SYSTEMMEMORY) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | memory;
        IDirectDrawSurface* surface = nullptr;
        if (dd_->CreateSurface(&desc, &surface, nullptr) != DD_OK) {
            return nullptr;
        }
        made_.push_back(surface);
        return surface;
    }

    // Pixel (x, y) = y * 100 + x + 1: every pixel different and none 0.
    static void Pattern(IDirectDrawSurface* s) {
        // The values stay distinct only up to a width of 100: at 101 columns, pixel (100, 0) and
        // pixel (0, 1) would both be 101. The largest surface filled here is 64 x 48, whose last
        // pixel is 47 * 100 + 63 + 1 = 4764, well within 16 bits.
        for (int y = 0; y < s->Height(); ++y) {
            for (int x = 0; x < s->Width(); ++x) {
                s->Row(y)[x] = static_cast<uint16_t>(y * 100 + x + 1);
            }
        }
    }

    static void Clear(IDirectDrawSurface* s, uint16_t value) {
        // Writes through Row() and not with a colour fill, so the starting state does not depend
        // on the Blt under test.
        for (int y = 0; y < s->Height(); ++y) {
            std::fill_n(s->Row(y), s->Width(), value);
        }
    }

    IDirectDraw* dd_ = nullptr;
    HWND window_ = nullptr;
    std::vector<IDirectDrawSurface*> made_;
};

TEST_F(DirectDrawTest, HeadlessRowsArePaddedAndLocksNest) {
    IDirectDrawSurface* s = Offscreen(10, 3);
    ASSERT_NE(s, nullptr);
    DDSURFACEDESC desc;
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    // Ten 16-bit pixels take 20 bytes, so a larger pitch proves that there is padding after each
    // row.
    EXPECT_GT(desc.lPitch, 20);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, 0xF800u);
    // A second lock while the first is held must give the same memory and only raise the depth.
    // Each lock then needs its own Unlock, and the third one finds nothing left to undo.
    DDSURFACEDESC again;
    ASSERT_EQ(s->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(again.lpSurface, desc.lpSurface);
    EXPECT_EQ(s->LockDepth(), 2);
    EXPECT_EQ(s->Unlock(nullptr), DD_OK);
    EXPECT_EQ(s->Unlock(nullptr), DD_OK);
    EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);
}

TEST_F(DirectDrawTest, SurfacesTakeTheFourLayoutsAndNoOther) {
    struct Masks {
        DWORD r, g, b;
        bool ok;
    };
    // Bits for red, green and blue in turn: 5-5-5, 6-5-5, 5-6-5 and 5-5-6. The last row is 5-6-5
    // with red and blue swapped, which has to be refused although its bit counts are fine.
    const Masks cases[] = {{0x7C00, 0x03E0, 0x001F, true},
                           {0xFC00, 0x03E0, 0x001F, true},
                           {0xF800, 0x07E0, 0x001F, true},
                           {0xF800, 0x07C0, 0x003F, true},
                           {0x001F, 0x07E0, 0xF800, false}};
    for (const Masks& c : cases) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = 4;
        desc.dwHeight = 4;
        desc.ddpfPixelFormat = DDPIXELFORMAT{32, DDPF_RGB, 16, c.r, c.g, c.b};
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(dd_->CreateSurface(&desc, &s, nullptr) == DD_OK, c.ok) << std::hex << c.r;
        // The pointer stays null for the refused layout. An accepted surface is released here
        // because it never enters made_.
        if (s != nullptr) {
            DDPIXELFORMAT read;
            s->GetPixelFormat(&read);
            EXPECT_EQ(read.dwGBitMask, c.g);
            s->Release();
        }
    }
}

TEST_F(DirectDrawTest, FillStaysInsideItsRectangle) {
    IDirectDrawSurface* s = Offscreen(6, 4);
    Clear(s, 0);
    DDBLTFX fx;
    fx.dwFillColor = 0xABCD;
    // Right and bottom are excluded, so this covers columns 1 to 3 and rows 1 and 2: six pixels,
    // with an untouched border on every side to show any spill.
    const RECT r{1, 1, 4, 3};
    ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(s->Row(y)[x], inside ? 0xABCD : 0) << x << "," << y;
        }
    }
    // The right edge of 7 is one past the width of 6. Such a rectangle is refused outright, not
    // clipped to the surface.
    const RECT outside{4, 0, 7, 1};
    EXPECT_EQ(s->Blt(&outside, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
    // A depth fill is refused on a colour surface even with a valid rectangle.
    EXPECT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_DEPTHFILL, &fx), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawTest, BltWithKeysMirrorsAndStretch) {
    IDirectDrawSurface* src = Offscreen(4, 3);
    IDirectDrawSurface* dst = Offscreen(8, 6);
    Pattern(src);
    // Pattern() gives at most 2 * 100 + 3 + 1 = 204 on this surface, so no other pixel can match
    // the key by accident.
    src->Row(1)[2] = 0x7777;  // the key

    struct Case {
        const char* name;
        RECT srcRect;
        RECT dstRect;
        DWORD flags;
        DWORD effects;
        bool keyOverride;
    };
    // Rectangles are left, top, right, bottom, with the last two excluded. Several source
    // rectangles start at column 1, so a blit that ignored the source offset or mirrored about the
    // whole surface would give wrong pixels.
    const Case cases[] = {
        {"plain", {0, 0, 4, 3}, {2, 1, 6, 4}, 0, 0, false},
        {"key override", {0, 0, 4, 3}, {0, 0, 4, 3}, DDBLT_KEYSRCOVERRIDE, 0, true},
        {"surface key", {0, 0, 4, 3}, {0, 0, 4, 3}, DDBLT_KEYSRC, 0, false},
        {"mirror left-right", {1, 0, 4, 3}, {0, 0, 3, 3}, DDBLT_DDFX, DDBLTFX_MIRRORLEFTRIGHT, false},
        {"mirror up-down", {0, 0, 4, 3}, {4, 3, 8, 6}, DDBLT_DDFX, DDBLTFX_MIRRORUPDOWN, false},
        {"stretch 2x", {0, 0, 4, 3}, {0, 0, 8, 6}, 0, 0, false},
        {"shrink", {0, 0, 4, 3}, {1, 1, 3, 4}, 0, 0, false},
        {"stretch 3 to 7", {1, 0, 4, 1}, {0, 2, 7, 3}, 0, 0, false},
    };
    DDCOLORKEY surfaceKey{0x7777, 0x7777};
    // The key stays set on the source for all the cases. Those without a key flag must still copy
    // 0x7777 as an ordinary colour: "plain" expects it at (4, 2) in the destination.
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &surfaceKey), DD_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(dst, 0);
        // Made anew for each case, so the override key of one case cannot reach the next. The
        // "surface key" case therefore has to take its key from the source surface.
        DDBLTFX fx;
        fx.dwDDFX = c.effects;
        if (c.keyOverride) {
            fx.ddckSrcColorkey = DDCOLORKEY{0x7777, 0x7777};
        }
        ASSERT_EQ(dst->Blt(&c.dstRect, src, &c.srcRect, c.flags | DDBLT_WAIT, &fx), DD_OK);
        const int sw = c.srcRect.right - c.srcRect.left;
        const int sh = c.srcRect.bottom - c.srcRect.top;
        const int dw = c.dstRect.right - c.dstRect.left;
        const int dh = c.dstRect.bottom - c.dstRect.top;
        const bool keyed = (c.flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)) != 0;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint16_t expected = 0;
                if (x >= c.dstRect.left && x < c.dstRect.right && y >= c.dstRect.top && y < c.dstRect.bottom) {
                    // The source pixel under the centre of the destination pixel.
                    const double cx = (x - c.dstRect.left + 0.5) * sw / dw;
                    // Adding 0.5 samples at pixel centres, and the cast then rounds down. For
                    // "stretch 3 to 7" the seven columns give 0.21, 0.64, 1.07, 1.5, 1.93, 2.36
                    // and 2.79, so the source columns are 0, 0, 1, 1, 1, 2, 2. For "shrink", 4
                    // columns to 2, they are 1 and 3.
                    const double cy = (y - c.dstRect.top + 0.5) * sh / dh;
                    int sx = static_cast<int>(cx);
                    int sy = static_cast<int>(cy);
                    // Mirroring turns the index round within the source rectangle. With the
                    // rectangle from column 1 to 4, destination column 0 has sx = 3 - 1 - 0 = 2
                    // and so reads source column 3.
                    if (c.effects & DDBLTFX_MIRRORLEFTRIGHT) {
                        sx = sw - 1 - sx;
                    }
                    if (c.effects & DDBLTFX_MIRRORUPDOWN) {
                        sy = sh - 1 - sy;
                    }
                    expected = src->Row(c.srcRect.top + sy)[c.srcRect.left + sx];
                    // A keyed pixel leaves the destination as it was, which is the 0 from Clear().
                    // Pattern() never gives 0, so a skipped pixel cannot pass for a copied one.
                    if (keyed && expected == 0x7777) {
                        expected = 0;
                    }
                }
                ASSERT_EQ(dst->Row(y)[x], expected) << x << "," << y;
            }
        }
    }
}

TEST_F(DirectDrawTest, OverlappingSelfBlitsBehaveAsMemmove) {
    IDirectDrawSurface* s = Offscreen(12, 8);
    // Each pair is source, then destination, of equal size. The directions differ because no
    // single copying order suits them all: going from the top down spoils the first move, and
    // going from the bottom up spoils the second.
    const RECT moves[][2] = {
        {{0, 0, 8, 5}, {3, 2, 11, 7}},   // down and right
        {{3, 2, 11, 7}, {0, 0, 8, 5}},   // up and left
        {{0, 1, 12, 2}, {0, 0, 12, 1}},  // row up
        {{1, 0, 9, 8}, {0, 0, 8, 8}},    // columns left
    };
    for (const auto& move : moves) {
        Pattern(s);
        std::vector<uint16_t> before(12 * 8);
        for (int y = 0; y < 8; ++y) {
            // The snapshot has to be taken before the blit, since source and destination are the
            // same surface. It is packed without padding, 12 pixels or 24 bytes a row.
            std::memcpy(&before[static_cast<size_t>(y) * 12], s->Row(y), 24);
        }
        ASSERT_EQ(s->Blt(&move[1], s, &move[0], DDBLT_WAIT, nullptr), DD_OK);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                uint16_t expected = before[static_cast<size_t>(y) * 12 + x];
                if (x >= move[1].left && x < move[1].right && y >= move[1].top && y < move[1].bottom) {
                    // Goes back from the destination pixel to where it came from. In the first
                    // move, pixel (5, 4) comes from (5 - 3, 4 - 2) = (2, 2), which held 203.
                    expected = before[static_cast<size_t>(y - move[1].top + move[0].top) * 12 + x - move[1].left +
                                      move[0].left];
                }
                ASSERT_EQ(s->Row(y)[x], expected) << x << "," << y;
            }
        }
    }
}

TEST_F(DirectDrawTest, DepthSurfacesFillButNeverDepthTestInHardware) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    desc.dwWidth = 5;
    desc.dwHeight = 5;
    desc.dwZBufferBitDepth = 16;
    desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface* depth = nullptr;
    ASSERT_EQ(dd_->CreateSurface(&desc, &depth, nullptr), DD_OK);
    // Made without Offscreen(), so it is handed to TearDown by hand.
    made_.push_back(depth);
    DDBLTFX fx;
    fx.dwFillColor = 0xFFFF;
    // A null destination rectangle means the whole surface; the far corner is checked below to
    // show that the fill reached it.
    ASSERT_EQ(depth->Blt(nullptr, nullptr, nullptr, DDBLT_DEPTHFILL | DDBLT_WAIT, &fx), DD_OK);
    EXPECT_EQ(depth->Row(4)[4], 0xFFFF);
    IDirectDrawSurface* color = Offscreen(5, 5);
    // A depth-tested blit is refused, and the capability bits below must agree, so that a caller
    // who asks first is never told it would work.
    EXPECT_EQ(color->Blt(nullptr, color, nullptr, DDBLT_ZBUFFER | DDBLT_WAIT, &fx), DDERR_UNSUPPORTED);
    DDCAPS caps;
    dd_->GetCaps(&caps, nullptr);
    EXPECT_EQ(caps.dwCaps & DDCAPS_ZBLTS, 0u);
}

TEST_F(DirectDrawTest, IndexedSurfacesHoldBytesAndTakeAPalette) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 5;
    desc.dwHeight = 3;
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface* indexed = nullptr;
    ASSERT_EQ(dd_->CreateSurface(&desc, &indexed, nullptr), DD_OK);
    made_.push_back(indexed);
    EXPECT_TRUE(indexed->IsIndexed());
    DDSURFACEDESC locked;
    ASSERT_EQ(indexed->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    // Five one-byte pixels are rounded up to the next multiple of 4, which gives 8.
    EXPECT_EQ(locked.lPitch, 8) << "rows of bytes padded to 4";
    EXPECT_EQ(locked.ddpfPixelFormat.dwRGBBitCount, 8u);
    // Row 2, column 4 is byte 2 * 8 + 4 = 20, the last pixel of the 5 x 3 surface.
    static_cast<uint8_t*>(locked.lpSurface)[2 * 8 + 4] = 7;
    indexed->Unlock(nullptr);

    IDirectDrawPalette* palette = nullptr;
    EXPECT_EQ(indexed->GetPalette(&palette), DDERR_NOPALETTEATTACHED);
    PALETTEENTRY entries[256];
    // Only entry 7 is given a value, so the checks below look at no other entry.
    entries[7] = PALETTEENTRY{10, 20, 30, 0};
    EXPECT_EQ(dd_->CreatePalette(0x2 /* 2-bit */, entries, &palette, nullptr), DDERR_UNSUPPORTED);
    IDirectDrawPalette* sixteen = nullptr;
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_4BIT, entries, &sixteen, nullptr), DD_OK);
    PALETTEENTRY seventh{};
    ASSERT_EQ(sixteen->GetEntries(0, 7, 1, &seventh), DD_OK);
    EXPECT_EQ(seventh.peGreen, 20);
    sixteen->Release();
    ASSERT_EQ(dd_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_INITIALIZE, entries, &palette, nullptr),
              DD_OK);
    ASSERT_EQ(indexed->SetPalette(palette), DD_OK);
    // The surface holds a reference of its own, so the palette outlives this release and can still
    // be read through GetPalette, which hands out another reference to give back.
    palette->Release();
    IDirectDrawPalette* got = nullptr;
    ASSERT_EQ(indexed->GetPalette(&got), DD_OK);
    PALETTEENTRY read[2];
    // Reads entries 6 and 7, so read[1] is the entry set above.
    ASSERT_EQ(got->GetEntries(0, 6, 2, read), DD_OK);
    EXPECT_EQ(read[1].peGreen, 20);
    // Two entries from 255 would need entry 256, one past the end; the call fails and is not cut
    // short.
    EXPECT_EQ(got->GetEntries(0, 255, 2, read), DDERR_INVALIDPARAMS);
    got->Release();

    // Colour surfaces take no palette; index surfaces are no blit sources or targets.
    IDirectDrawSurface* color = Offscreen(5, 3);
    EXPECT_EQ(color->SetPalette(nullptr), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(color->Blt(nullptr, indexed, nullptr, DDBLT_WAIT, nullptr), DDERR_UNSUPPORTED);
    host::headless::InjectSurfaceLoss(1);
    // The loss shows up at the next Lock, and Restore makes the surface usable again.
    EXPECT_EQ(indexed->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(indexed->Restore(), DD_OK);
}

TEST_F(DirectDrawTest, InjectedLossFailsUntilRestored) {
    IDirectDrawSurface* src = Offscreen(4, 4);
    IDirectDrawSurface* dst = Offscreen(4, 4);
    host::headless::InjectSurfaceLoss(1);
    // Both surfaces are lost, not just the one that reported it, so each needs its own Restore
    // before the last blit can succeed.
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(dst->IsLost(), DDERR_SURFACELOST);
    DDSURFACEDESC desc;
    EXPECT_EQ(src->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(src->Restore(), DD_OK);
    EXPECT_EQ(dst->Restore(), DD_OK);
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr), DD_OK);
}

TEST_F(DirectDrawTest, VideoMemoryRunsOut) {
    // The 16 x 16 surface has 512 bytes of pixels and fits. The 64 x 64 one needs at least 8192,
    // twice the limit, so it fails in video memory but not in system memory.
    host::headless::SetVideoMemory(4096);
    EXPECT_NE(Offscreen(16, 16, DDSCAPS_VIDEOMEMORY), nullptr);
    EXPECT_EQ(Offscreen(64, 64, DDSCAPS_VIDEOMEMORY), nullptr);
    EXPECT_NE(Offscreen(64, 64, DDSCAPS_SYSTEMMEMORY), nullptr);
    DDSCAPS caps{DDSCAPS_TEXTURE};
    DWORD total = 0;
    DWORD free = 0;
    ASSERT_EQ(dd_->GetAvailableVidMem(&caps, &total, &free), DD_OK);
    EXPECT_EQ(total, 4096u);
    // Strictly less than 4096 - 512 = 3584, because the padding of the rows is charged as well as
    // the pixels.
    EXPECT_LT(free, 4096u - 16 * 32);
}

TEST_F(DirectDrawTest, SurfacesWiderThanTheDisplayMakesFailInEitherMemory) {
    host::headless::SetMaxSurfaceWidth(2048);
    EXPECT_NE(Offscreen(2048, 4), nullptr);
    EXPECT_EQ(Offscreen(2049, 4), nullptr);
    EXPECT_EQ(Offscreen(2049, 4, DDSCAPS_VIDEOMEMORY), nullptr);
    // Only the width is limited.
    EXPECT_NE(Offscreen(4, 4096), nullptr);
    // Lifts the limit again: the width refused above is now accepted.
    host::headless::ResetDirectDraw();
    EXPECT_NE(Offscreen(2049, 4), nullptr);
}

TEST_F(DirectDrawTest, FlipCopiesTheBackBufferAndKeepsIt) {
    // Exclusive full screen comes before the mode change, and the primary surface after it, since
    // the flip chain takes its size from the mode: the back buffer is checked to be 64 wide.
    ASSERT_EQ(dd_->SetCooperativeLevel(window_, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd_->SetDisplayMode(64, 48, 16), DD_OK);
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_COMPLEX | DDSCAPS_FLIP;
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(dd_->CreateSurface(&desc, &front, nullptr), DD_OK);
    made_.push_back(front);
    EXPECT_TRUE(host::IsDisplayFullScreen());
    DDSCAPS backCaps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&backCaps, &back), DD_OK);
    // GetAttachedSurface adds a reference for the caller, so the back buffer goes to TearDown like
    // a created surface.
    made_.push_back(back);
    ASSERT_EQ(back->Width(), 64);
    Pattern(back);
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    host::FrameBuffer* frame = host::CurrentFrameBuffer();
    ASSERT_NE(frame, nullptr);
    for (int y = 0; y < 48; y += 7) {
        for (int x = 0; x < 64; x += 5) {
            // The pitch is in bytes and the pixels are 16-bit, so it is halved to step by rows.
            // Sampled pixel (5, 7) must be 7 * 100 + 5 + 1 = 706.
            EXPECT_EQ(frame->pixels[y * (frame->pitchBytes / 2) + x], y * 100 + x + 1);
            EXPECT_EQ(back->Row(y)[x], y * 100 + x + 1);  // the back buffer keeps its picture
        }
    }
    host::headless::InjectSurfaceLoss(1);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    ASSERT_EQ(dd_->RestoreDisplayMode(), DD_OK);
    EXPECT_FALSE(host::IsDisplayFullScreen());
}

TEST_F(DirectDrawTest, ScreenshotShowsThePresentedRectangles) {
    TempFolder folder;
    host::Options options;
    options.headless = true;
    options.screenshotPath = folder.File("shot.png");
    // Starts the host again with a screenshot path. The window and DirectDraw object that present
    // the picture are made after this and go before Stop, while picture and sprite still belong to
    // dd_ and wait for TearDown.
    host::Start(options);
    HWND window = MakeWindow();
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    dd->SetCooperativeLevel(window, DDSCL_NORMAL);
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* primary = nullptr;
    ASSERT_EQ(dd->CreateSurface(&desc, &primary, nullptr), DD_OK);
    const int width = primary->Width();
    const int height = primary->Height();
    IDirectDrawSurface* picture = Offscreen(width, height);
    IDirectDrawSurface* sprite = Offscreen(4, 4);

    // White background, a red and a blue rectangle, a green 4 x 4 sprite with a keyed-out centre.
    DDBLTFX fx;
    // An ASSERT inside a lambda leaves only the lambda, so after a failed fill the test carries on
    // and reports more failures.
    auto fill = [&](IDirectDrawSurface* s, RECT r, uint16_t colour) {
        fx.dwFillColor = colour;
        ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    };
    fill(picture, RECT{0, 0, width, height}, 0xFFFF);
    fill(picture, RECT{2, 3, 12, 9}, 0xF800);
    // Drawn after the red rectangle and over its corner, columns 8 to 11 and rows 6 to 8, which
    // must come out blue.
    fill(picture, RECT{8, 6, 20, 14}, 0x001F);
    fill(sprite, RECT{0, 0, 4, 4}, 0x07E0);
    fill(sprite, RECT{1, 1, 3, 3}, 0xF81F);
    // Only the key matters to the sprite blit. The sprite's middle 2 x 2 pixels hold it, so the
    // white of the picture shows through at columns 26 and 27, rows 11 and 12.
    fx.ddckSrcColorkey = DDCOLORKEY{0xF81F, 0xF81F};
    const RECT at{25, 10, 29, 14};
    ASSERT_EQ(picture->Blt(&at, sprite, nullptr, DDBLT_KEYSRCOVERRIDE, &fx), DD_OK);
    ASSERT_EQ(primary->Blt(nullptr, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    host::PresentFrame();
    primary->Release();
    dd->Release();
    DestroyWindow(window);
    host::Stop();  // writes the screenshot after the display has gone
    host::Options plain;
    plain.headless = true;
    // TearDown still has surfaces to release, so the host is started again, this time without a
    // screenshot path.
    host::Start(plain);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, options.screenshotPath.c_str()));
    ASSERT_EQ(image.width, static_cast<png_uint_32>(width));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(height));
    // Set after the header is read, because reading it fills in the file's own format.
    // PNG_IMAGE_SIZE depends on it and gives 3 bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto inside = [](int x, int y, RECT r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            png_byte r = 255, g = 255, b = 255;
            // Tested in the reverse of the drawing order, last drawn first: blue has to come
            // before red for the overlap to be right.
            if (inside(x, y, RECT{25, 10, 29, 14}) && !inside(x, y, RECT{26, 11, 28, 13})) {
                r = 0, g = 255, b = 0;
            } else if (inside(x, y, RECT{8, 6, 20, 14})) {
                r = 0, g = 0, b = 255;
            } else if (inside(x, y, RECT{2, 3, 12, 9})) {
                r = 255, g = 0, b = 0;
            }
            const png_byte* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            ASSERT_EQ(p[0], r) << x << "," << y;
            ASSERT_EQ(p[1], g) << x << "," << y;
            ASSERT_EQ(p[2], b) << x << "," << y;
        }
    }
}

}  // namespace
