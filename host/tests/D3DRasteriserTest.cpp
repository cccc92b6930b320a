/*
 * Runs execute buffers through the Direct3D device and checks the pixels, depths, extents and
 * error codes that come back. Vertices and instructions go into a D3DBufferWriter, executing the
 * buffer draws into a D3DTarget, and the tests read the rows of its colour and depth surfaces. The
 * fixture shares a 64 x 64 target, an identity matrix and a DirectDraw object; its Lit writes the
 * start of a buffer, to which a test adds states and triangles and then Exit. Tests outside the
 * fixture bring their own targets for damaged buffers, extreme corners and a texture in
 * perspective.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "host/DepthValues.h"
#include "host/tests/D3DTestScene.h"

namespace {

// GoogleTest builds a new object for each test, so the target, its viewport and its contents do
// not carry over from one test to the next.
class D3DRasteriserTest : public ::testing::Test {
protected:
    D3DRasteriserTest() : target_(64, 64) {
        identity_ = MakeMatrix(target_.Device(), IdentityMatrix());
        DirectDrawCreate(nullptr, &draw_, nullptr);
    }

    // A buffer of pre-lit vertices (colour white unless given) with the identity transforms.
    D3DBufferWriter Lit(const std::vector<D3DLVERTEX>& vertices) {
        // The order matters: the transforms must be in force when Process runs. The buffer is
        // returned open, and the caller still has to add its triangles and Exit.
        D3DBufferWriter w;
        w.Vertices(vertices);
        WriteTransforms(w, identity_, identity_, identity_);
        // The vertices carry their own colour, so they are transformed but not lit.
        w.Process(D3DPROCESSVERTICES_TRANSFORM, 0, 0, static_cast<uint32_t>(vertices.size()));
        return w;
    }
    // With identity transforms and the full viewport, x and y from -1 to 1 span the target with y
    // upwards: column (1 + x) * 32 and row (1 - y) * 32. So (-0.5, 0.75) lands at (16, 8).
    static D3DLVERTEX At(float x, float y, float z, float u = 0, float v = 0, D3DCOLOR colour = 0xFFFFFFFF) {
        D3DLVERTEX out;
        out.x = x, out.y = y, out.z = z, out.color = colour, out.tu = u, out.tv = v;
        return out;
    }
    // Counts pixels that are not 0, so the target must have been filled with 0 and the shapes must
    // not be black.
    int Covered() const {
        int n = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x)
                n += target_.Colour()->Row(y)[x] != 0;
        }
        return n;
    }

    // A system-memory depth surface whose depth at (x, y) is depthAt(x, y); released with the test.
    template <typename DepthAt>
    IDirectDrawSurface* BackgroundDepth(int width, int height, DepthAt depthAt) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.dwZBufferBitDepth = 16;
        desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface* surface = nullptr;
        // A function that returns a value cannot use ASSERT, so a failure is noted here and null
        // returned for the test to check.
        EXPECT_EQ(draw_->CreateSurface(&desc, &surface, nullptr), DD_OK);
        if (surface == nullptr)
            return nullptr;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                surface->Row(y)[x] = static_cast<uint16_t>(depthAt(x, y));
        }
        // The fixture releases these surfaces itself; a test must not do so.
        depthSurfaces_.push_back(surface);
        return surface;
    }
    // A 16-bit surface `width` x 4 of the given caps.
    IDirectDrawSurface* TextureSurface(DWORD width, DWORD caps) {
        // The surface returned belongs to the caller, who has to release it; nothing here
        // remembers it.
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = width;
        desc.dwHeight = 4;
        desc.ddsCaps.dwCaps = caps;
        IDirectDrawSurface* surface = nullptr;
        draw_->CreateSurface(&desc, &surface, nullptr);
        return surface;
    }
    // A system-memory texture surface of 8-bit palette indices.
    IDirectDrawSurface* IndexedTexture(DWORD width, DWORD height) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = width;
        desc.dwHeight = height;
        // A pixel is a position in a palette rather than a colour, so the channel masks are 0.
        desc.ddpfPixelFormat = DDPIXELFORMAT{32, DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0};
        desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(draw_->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }
    ~D3DRasteriserTest() override {
        // The viewport lets go of its background depth before the surfaces are released. target_
        // is still alive here, as members are destroyed only after this body.
        target_.Viewport()->SetBackgroundDepth(nullptr);
        for (IDirectDrawSurface* s : depthSurfaces_)
            s->Release();
        draw_->Release();
    }

    D3DTarget target_;
    D3DMATRIXHANDLE identity_ = 0;
    IDirectDraw* draw_ = nullptr;
    // Surfaces made by BackgroundDepth, each holding one reference until the destructor.
    std::vector<IDirectDrawSurface*> depthSurfaces_;
};

TEST_F(D3DRasteriserTest, TheExtentReadBackIsTheBoxOfWrittenPixels) {
    D3DBufferWriter w = Lit({At(-0.5f, 0.75f, 0.5f), At(0.25f, 0.5f, 0.5f), At(-0.3f, -0.2f, 0.5f)});
    // The box starts inside out, with its minimum at the largest value and its maximum at the
    // smallest, so the first pixel drawn sets all four sides. It has to be set before the
    // triangles.
    w.Status(D3DRECT{32767, 32767, -32768, -32768});
    w.Triangles({{0, 1, 2, 0}});
    w.Exit();
    D3DEXECUTEDATA data;
    ASSERT_EQ(RunBuffer(target_, w, &data), D3D_OK);
    // The expected box is built from the pixels themselves. Right and bottom are exclusive, hence
    // the x + 1 and y + 1.
    int x1 = 64, y1 = 64, x2 = 0, y2 = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (target_.Colour()->Row(y)[x] == 0)
                continue;
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x + 1), y2 = std::max(y2, y + 1);
        }
    }
    // Had nothing been drawn, x1 would still be 64 and x2 still 0, and the comparison below would
    // mean little.
    ASSERT_LT(x1, x2);
    EXPECT_EQ(data.dsStatus.drExtent.x1, x1);
    EXPECT_EQ(data.dsStatus.drExtent.y1, y1);
    EXPECT_EQ(data.dsStatus.drExtent.x2, x2);
    EXPECT_EQ(data.dsStatus.drExtent.y2, y2);
}

TEST_F(D3DRasteriserTest, CounterClockwiseTrianglesAreCulled) {
    D3DBufferWriter w = Lit({At(-0.5f, 0.5f, 0.5f), At(0.5f, 0.5f, 0.5f), At(0, -0.5f, 0.5f)});
    w.Triangles({{0, 2, 1, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    EXPECT_EQ(Covered(), 0);
    // The same corners in the other order do draw, which shows that it was the winding that kept
    // the first picture empty.
    D3DBufferWriter clockwise = Lit({At(-0.5f, 0.5f, 0.5f), At(0.5f, 0.5f, 0.5f), At(0, -0.5f, 0.5f)});
    clockwise.Triangles({{0, 1, 2, 0}});
    clockwise.Exit();
    ASSERT_EQ(RunBuffer(target_, clockwise), D3D_OK);
    EXPECT_GT(Covered(), 0);
}

TEST_F(D3DRasteriserTest, TwoTrianglesSharingAnEdgeCoverEachPixelOnce) {
    // A square of two triangles drawn twice with z writes off would show overlaps; with z on and
    // equal depth both pass, so the count of written pixels is what tells.
    D3DBufferWriter w =
        Lit({At(-0.5f, 0.5f, 0.5f), At(0.5f, 0.5f, 0.5f), At(0.5f, -0.5f, 0.5f), At(-0.5f, -0.5f, 0.5f)});
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    // Corners at -0.5 and 0.5 fall on columns and rows 16 and 48, a square of 32 x 32 pixels. A
    // gap along the shared diagonal would lower the count.
    EXPECT_EQ(Covered(), 32 * 32);
    D3DSTATS stats;
    target_.Device()->GetStats(&stats);
    EXPECT_EQ(stats.dwTrianglesDrawn, 2u);
}

TEST_F(D3DRasteriserTest, ACrossingTriangleIsCutNotDropped) {
    // One corner far outside the left edge and another in front of the near plane.
    D3DBufferWriter w = Lit({At(-3.0f, 0.5f, 0.5f), At(0.5f, 0.5f, -0.5f), At(0.5f, -0.5f, 0.5f)});
    w.Triangles({{0, 1, 2, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    EXPECT_GT(Covered(), 100);
    // No corner lies to the right of x 0.5, which is column 48, so the last column has to keep its
    // empty depth after the cut.
    for (int y = 0; y < 64; ++y)
        EXPECT_EQ(target_.Depth()->Row(y)[63] == kEmptyDepth, true);
}

TEST_F(D3DRasteriserTest, NothingIsWrittenOutsideTheViewport) {
    D3DVIEWPORT vp;
    target_.Viewport()->GetViewport(&vp);
    // The viewport covers columns 16 to 47 and rows 8 to 47. The scales are half its width and
    // height, so -1 to 1 spans it exactly.
    vp.dwX = 16, vp.dwY = 8, vp.dwWidth = 32, vp.dwHeight = 40;
    vp.dvScaleX = 16, vp.dvScaleY = 20;
    target_.Viewport()->SetViewport(&vp);
    // At a scale of 16 about the centre column 32, x 5 would land at column 112 and x -5 at -48.
    // Without the limit of the viewport the square would cover the whole target.
    D3DBufferWriter w = Lit({At(-5, 5, 0.5f), At(5, 5, 0.5f), At(5, -5, 0.5f), At(-5, -5, 0.5f)});
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x < 48 && y >= 8 && y < 48;
            ASSERT_EQ(target_.Colour()->Row(y)[x] != 0, inside) << x << "," << y;
        }
    }
}

TEST_F(D3DRasteriserTest, DepthIsTestedLessOrEqualAndWritten) {
    // The background depth is 0.5 on the left half, so a shape at 0.6 shows only on the right half.
    for (int y = 0; y < 64; ++y) {
        // 32768 is about half of the 16-bit range and nearer than the 0.6 drawn next.
        for (int x = 0; x < 32; ++x)
            target_.Depth()->Row(y)[x] = 32768;
    }
    D3DBufferWriter w = Lit({At(-1, 1, 0.6f), At(1, 1, 0.6f), At(1, -1, 0.6f), At(-1, -1, 0.6f)});
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    // Adding 0.5 before the cut to an integer rounds to the nearest step, the value expected in
    // the depth buffer.
    const uint16_t depth = static_cast<uint16_t>(0.6f * kDepthScale + 0.5f);
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(target_.Colour()->Row(20)[x] != 0, x >= 32) << x;
        EXPECT_EQ(target_.Depth()->Row(20)[x], x >= 32 ? depth : 32768) << x;
    }
    // The same depth again passes (less or equal): a red square replaces the white one.
    D3DBufferWriter again = Lit({At(-1, 1, 0.6f, 0, 0, 0xFFFF0000), At(1, 1, 0.6f, 0, 0, 0xFFFF0000),
                                 At(1, -1, 0.6f, 0, 0, 0xFFFF0000), At(-1, -1, 0.6f, 0, 0, 0xFFFF0000)});
    again.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    again.Exit();
    ASSERT_EQ(RunBuffer(target_, again), D3D_OK);
    // Full red fills the top five bits of a 5-6-5 pixel. Column 40 lies in the right half, where
    // the white square had been drawn.
    EXPECT_EQ(target_.Colour()->Row(20)[40], 0xF800);
}

TEST_F(D3DRasteriserTest, IndexSurfacesAreNeitherTexturesNorTargets) {
    IDirectDrawSurface* surface = IndexedTexture(3, 2);
    ASSERT_NE(surface, nullptr);
    IDirect3DTexture* texture = nullptr;
    target_.Device()->CreateTexture(&texture);
    // An 8-bit index says nothing of a colour without its palette, so loading it as a texture is
    // refused with the same error as making a device on it below.
    EXPECT_EQ(texture->Load(surface), DDERR_INVALIDPIXELFORMAT);
    texture->Release();
    IDirect3DDevice* device = nullptr;
    EXPECT_EQ(IDirect3DDevice::Create(surface, &device), DDERR_INVALIDPIXELFORMAT);
    // The refusal leaves the pointer null, so there is no device to release.
    EXPECT_EQ(device, nullptr);
    surface->Release();
}

TEST_F(D3DRasteriserTest, ACheckerTextureWithWrappingCoordinatesIsDrawnTexelForTexel) {
    // A 4x4 texture of distinct colours across the whole target with u and v from -1 to 1: every
    // texel covers 8x8 pixels, twice over in each direction.
    IDirectDrawSurface* surface = TextureSurface(4, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool dark = (x + y) % 2 == 0;
            // Packed as 5-6-5 with each part inside its field: red 4 to 7 or 27 to 30, green 3 to
            // 27, blue 0 to 24. The texel (1, 0) becomes 28 << 11 | 3 << 5 | 7, or 0xE067.
            surface->Row(y)[x] = static_cast<uint16_t>(((dark ? 4 : 27) + x) << 11 | (8 * y + 3) << 5 | (x * 7 + y));
        }
    }
    IDirect3DTexture* texture = nullptr;
    target_.Device()->CreateTexture(&texture);
    ASSERT_EQ(texture->Load(surface), D3D_OK);
    D3DTEXTUREHANDLE handle = 0;
    texture->GetHandle(target_.Device(), &handle);

    // The vertices are white, so the texels come out unchanged. From -1 to 1 the coordinates cross
    // 8 texels over 64 pixels, and -1 wraps to texel 0.
    D3DBufferWriter w =
        Lit({At(-1, 1, 0.5f, -1, -1), At(1, 1, 0.5f, 1, -1), At(1, -1, 0.5f, 1, 1), At(-1, -1, 0.5f, -1, 1)});
    w.State(D3DOP_STATERENDER, D3DRENDERSTATE_TEXTUREHANDLE, handle);
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixel 37 has u = -1 + 37.5 / 32, about 0.17, which is texel 0; the integer form
            // agrees, as 37 / 8 = 4 and 4 % 4 = 0.
            ASSERT_EQ(target_.Colour()->Row(y)[x], surface->Row((y / 8) % 4)[(x / 8) % 4]) << x << "," << y;
        }
    }
    texture->Release();
    surface->Release();
}

TEST_F(D3DRasteriserTest, ClearsFillTheColourAndCopyTheBackgroundDepth) {
    // Each position gets its own depth, at most 63 * 64 + 63 = 4095, so a copy from the wrong
    // place would show.
    IDirectDrawSurface* background = BackgroundDepth(64, 64, [](int x, int y) { return x * 64 + y; });
    ASSERT_NE(background, nullptr);
    IDirect3DMaterial* material = nullptr;
    target_.Device()->CreateMaterial(&material);
    D3DMATERIAL m;
    // Full red and blue without green make 0xF81F, the clear colour expected below.
    m.diffuse = {1.0f, 0.0f, 1.0f, 1.0f};
    material->SetMaterial(&m);
    D3DMATERIALHANDLE handle = 0;
    material->GetHandle(target_.Device(), &handle);
    target_.Viewport()->SetBackground(handle);
    target_.Viewport()->SetBackgroundDepth(background);
    // Colour and depth start at values the clear does not produce where it is expected, so pixels
    // left alone can be told apart.
    target_.Fill(0x1234, 7);
    // The second rectangle runs past the target and has to be cut at 64.
    const D3DRECT rects[2] = {{4, 4, 10, 12}, {60, 60, 80, 80}};
    ASSERT_EQ(target_.Viewport()->Clear(2, rects, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool cleared = (x >= 4 && x < 10 && y >= 4 && y < 12) || (x >= 60 && y >= 60);
            ASSERT_EQ(target_.Colour()->Row(y)[x], cleared ? 0xF81F : 0x1234) << x << "," << y;
            ASSERT_EQ(target_.Depth()->Row(y)[x], cleared ? x * 64 + y : 7) << x << "," << y;
        }
    }
    material->Release();
}

TEST_F(D3DRasteriserTest, TheBackgroundDepthLiesAtTheViewportsOrigin) {
    // A viewport at (8, 4) of 40 x 30 over a background depth of 32 x 20: the depth is copied from its
    // own top left, and what it does not cover clears to the far end.
    IDirectDrawSurface* background = BackgroundDepth(32, 20, [](int x, int y) { return x * 100 + y; });
    ASSERT_NE(background, nullptr);
    D3DVIEWPORT vp;
    vp.dwX = 8;
    vp.dwY = 4;
    vp.dwWidth = 40;
    vp.dwHeight = 30;
    vp.dvScaleX = 20;
    vp.dvScaleY = 15;
    target_.Viewport()->SetViewport(&vp);
    target_.Viewport()->SetBackgroundDepth(background);
    target_.Fill(0, 7);
    // The rectangle covers the whole target, yet only the viewport inside it may be cleared.
    const D3DRECT all{0, 0, 64, 64};
    ASSERT_EQ(target_.Viewport()->Clear(1, &all, D3DCLEAR_ZBUFFER), D3D_OK);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Three zones: outside the viewport the 7 stays; where the background reaches, pixel
            // (10, 6) takes (10 - 8) * 100 + (6 - 4) = 202; from column 40 or row 24 on, the
            // viewport goes past the background and gets the empty depth.
            uint16_t expected = 7;
            if (x >= 8 && x < 48 && y >= 4 && y < 34)
                expected = x < 40 && y < 24 ? static_cast<uint16_t>((x - 8) * 100 + (y - 4)) : kEmptyDepth;
            ASSERT_EQ(target_.Depth()->Row(y)[x], expected) << x << "," << y;
        }
    }
}

// Buffers that do not hold together, each broken in one place.
struct BrokenCase {
    const char* name;
    // Called after the three good vertices are written and before Exit. It can add instructions to
    // w, or put into data an amount by which the execute data is to change.
    void (*breakIt)(D3DBufferWriter& w, D3DEXECUTEDATA& data);
};

TEST_F(D3DRasteriserTest, ABufferThatDoesNotHoldTogetherDrawsNothing) {
    const BrokenCase cases[] = {
        {"index beyond the processed vertices",
         [](D3DBufferWriter& w, D3DEXECUTEDATA&) {
             // Three vertices are processed, 0 to 2, so 3 is the first index out of range.
             w.Triangles({{0, 1, 3, 0}});
         }},
        {"instruction longer than the buffer",
         [](D3DBufferWriter& w, D3DEXECUTEDATA&) {
             // A good triangle comes first, then a header announcing 40 more of 8 bytes that do
             // not follow. As nothing may be drawn, the buffer has to be refused before the good
             // triangle is reached.
             w.Triangles({{0, 1, 2, 0}});
             w.Header(D3DOP_TRIANGLE, 8, 40);
         }},
        {"wrong element size",
         [](D3DBufferWriter& w, D3DEXECUTEDATA&) {
             // The header gives 6 bytes for a triangle, where the others here use 8.
             w.Header(D3DOP_TRIANGLE, 6, 1);
             w.Put("\0\0\1\0\2\0", 6);
         }},
        {"unknown opcode", [](D3DBufferWriter& w, D3DEXECUTEDATA&) { w.Header(D3DOP_SPAN, 4, 0); }},
        {"vertices beyond the buffer's",
         [](D3DBufferWriter& w, D3DEXECUTEDATA&) {
             // Two vertices from position 2 would be 2 and 3, but the buffer holds only 0 to 2.
             w.Process(D3DPROCESSVERTICES_TRANSFORM, 2, 0, 2);
             w.Triangles({{0, 1, 2, 0}});
         }},
        {"instruction length past the end",
         [](D3DBufferWriter& w, D3DEXECUTEDATA& data) {
             w.Triangles({{0, 1, 2, 0}});
             // Only the difference is noted here, since the buffer does not exist yet; it is added
             // to the real length below.
             data.dwInstructionLength += 4;
         }},
    };
    for (const BrokenCase& c : cases) {
        target_.Fill(0, kEmptyDepth);
        D3DBufferWriter w = Lit({At(-1, 1, 0.5f), At(1, 1, 0.5f), At(1, -1, 0.5f)});
        D3DEXECUTEDATA change;
        c.breakIt(w, change);
        w.Exit();
        // The buffer is made and executed step by step rather than through RunBuffer, because its
        // execute data has to be changed between the two.
        IDirect3DExecuteBuffer* buffer = w.Create(target_.Device());
        D3DEXECUTEDATA data;
        buffer->GetExecuteData(&data);
        data.dwInstructionLength += change.dwInstructionLength;
        buffer->SetExecuteData(&data);
        target_.Device()->BeginScene();
        EXPECT_EQ(target_.Device()->Execute(buffer, target_.Viewport(), D3DEXECUTE_CLIPPED), D3DERR_EXECUTE_FAILED)
            << c.name;
        // The scene is closed after a refusal as well, so the next case can begin its own.
        target_.Device()->EndScene();
        buffer->Release();
        EXPECT_EQ(Covered(), 0) << c.name;
    }
}

}  // namespace

namespace {

// Random damage to a good buffer: whatever the bytes say, executing either draws inside the target
// or refuses, and never reads or writes outside (the sanitizers watch).
TEST(D3DRandomBufferTest, DamagedBuffersDrawInsideTheTargetOrAreRefused) {
    D3DTarget target(48, 32);
    D3DMATRIXHANDLE identity = MakeMatrix(target.Device(), IdentityMatrix());
    // The fixed seed lets a failing round be repeated.
    std::mt19937 random(34);
    int refused = 0;
    for (int n = 0; n < 3000; ++n) {
        D3DBufferWriter w;
        std::vector<D3DLVERTEX> vertices(4);
        // The ranges go well past the visible -1 to 1, and past depth 0 to 1, so many triangles
        // also cross the borders.
        for (D3DLVERTEX& v : vertices) {
            v.x = std::uniform_real_distribution<float>(-3, 3)(random);
            v.y = std::uniform_real_distribution<float>(-3, 3)(random);
            v.z = std::uniform_real_distribution<float>(-1, 2)(random);
            v.color = 0xFFFFFFFF;
        }
        w.Vertices(vertices);
        WriteTransforms(w, identity, identity, identity);
        w.Process(D3DPROCESSVERTICES_TRANSFORM, 0, 0, 4);
        w.Status(D3DRECT{32767, 32767, -32768, -32768});
        w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}, {1, 3, 2, 0}});
        w.Exit();
        // A reference to the writer's own bytes: the damage done below ends up in the buffer made
        // by Create.
        std::vector<uint8_t>& bytes = w.Bytes();
        const int damage = std::uniform_int_distribution<int>(1, 4)(random);
        for (int d = 0; d < damage; ++d) {
            // Mostly the instructions (after the 128 bytes of vertices).
            const size_t at = std::uniform_int_distribution<size_t>(100, bytes.size() - 1)(random);
            // The new byte may happen to equal the old one, and a changed one may still make a
            // valid buffer, so success is as acceptable as refusal.
            bytes[at] = static_cast<uint8_t>(random());
        }
        IDirect3DExecuteBuffer* buffer = w.Create(target.Device());
        target.Device()->BeginScene();
        // The flag promises that the vertices lie within the view, which corners out to 3 do not
        // keep. Drawing still has to stay inside the target.
        const HRESULT result = target.Device()->Execute(buffer, target.Viewport(), D3DEXECUTE_UNCLIPPED);
        target.Device()->EndScene();
        buffer->Release();
        ASSERT_TRUE(result == D3D_OK || result == D3DERR_EXECUTE_FAILED) << std::hex << result;
        refused += result == D3DERR_EXECUTE_FAILED;
    }
    // Shows that the damage does reach what is checked: of 3000 buffers more than 100 must be
    // refused.
    EXPECT_GT(refused, 100);
}

}  // namespace

namespace {

TEST(D3DRandomBufferTest, CornersThatAreNotFiniteOrHugeDrawNothingWrong) {
    D3DTarget target(48, 32);
    const D3DMATRIXHANDLE identity = MakeMatrix(target.Device(), IdentityMatrix());
    // 1.0e30 is finite, but the product of two such numbers passes the largest float, about
    // 3.4e38, so overflow can arise in the middle of a calculation too.
    const float odd[] = {std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         1.0e30f,
                         -1.0e30f,
                         1.0e-30f};
    for (float value : odd) {
        D3DBufferWriter w;
        std::vector<D3DLVERTEX> vertices(3);
        vertices[0].x = -0.5f, vertices[0].y = 0.5f, vertices[0].z = 0.5f;
        // The value goes into one corner's x and, negated, into another's y, so both directions
        // are tried in one triangle.
        vertices[1].x = value, vertices[1].y = 0.5f, vertices[1].z = 0.5f;
        vertices[2].x = 0.0f, vertices[2].y = -value, vertices[2].z = 0.5f;
        for (D3DLVERTEX& v : vertices)
            v.color = 0xFFFFFFFF;
        w.Vertices(vertices);
        WriteTransforms(w, identity, identity, identity);
        w.Process(D3DPROCESSVERTICES_TRANSFORM, 0, 0, 3);
        w.Triangles({{0, 1, 2, 0}});
        w.Exit();
        // The buffer itself is well formed, so it has to be accepted whatever its coordinates are.
        // The pixels are not compared.
        EXPECT_EQ(RunBuffer(target, w), D3D_OK) << value;
    }
}

}  // namespace

namespace {

TEST(D3DTextureTest, APerspectiveQuadModulatesTexelsAtThePerspectiveCorrectCoordinates) {
    constexpr int kSize = 64;
    D3DTarget target(kSize, kSize);
    IDirect3DDevice* device = target.Device();
    // Clip w is the model z: the left edge stands at z 1, the right at z 3.
    D3DMATRIX perspective;
    perspective.m[0][0] = 1.0f;
    perspective.m[1][1] = 1.0f;
    // Clip z is a quarter of the model z, so after the division by w the depth is 0.25 / 1 on the
    // left and 0.75 / 3 on the right: 0.25 at both, well inside the range.
    perspective.m[2][2] = 0.25f;
    perspective.m[2][3] = 1.0f;
    const D3DMATRIXHANDLE identity = MakeMatrix(device, IdentityMatrix());
    const D3DMATRIXHANDLE projection = MakeMatrix(device, perspective);

    IDirectDraw* draw = nullptr;
    DirectDrawCreate(nullptr, &draw, nullptr);
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 8;
    desc.dwHeight = 8;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(draw->CreateSurface(&desc, &surface, nullptr), DD_OK);
    // Each channel stays in its 5-6-5 field: red up to 31, green up to 61, blue up to 28. Red
    // tells the column and green the row.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            surface->Row(y)[x] = static_cast<uint16_t>((x * 4 + 3) << 11 | (y * 8 + 5) << 5 | (x + y * 3));
    }
    IDirect3DTexture* texture = nullptr;
    device->CreateTexture(&texture);
    ASSERT_EQ(texture->Load(surface), D3D_OK);
    D3DTEXTUREHANDLE handle = 0;
    texture->GetHandle(device, &handle);

    // The grey 0x80 halves the texel's colour, so the test sees the texture multiplied by the
    // vertex colour and not merely copied.
    auto corner = [](float x, float y, float z, float u, float v) {
        D3DLVERTEX out;
        out.x = x, out.y = y, out.z = z, out.tu = u, out.tv = v, out.color = 0xFF808080;
        return out;
    };
    D3DBufferWriter w;
    // A rectangle in the model, a trapezoid on the screen.
    w.Vertices(std::vector<D3DLVERTEX>{corner(-1, 1, 1, 0, 0), corner(3, 1, 3, 4, 0), corner(3, -1, 3, 4, 4),
                                       corner(-1, -1, 1, 0, 4)});
    WriteTransforms(w, identity, identity, projection);
    w.Process(D3DPROCESSVERTICES_TRANSFORM, 0, 0, 4);
    w.State(D3DOP_STATERENDER, D3DRENDERSTATE_TEXTUREHANDLE, handle);
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target, w), D3D_OK);

    int checked = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The pixel centre as a fraction of the target. 1/z, not z, is linear across the
            // screen: halfway it is 0.5 + 0.5 / 3 = 0.667, so z is 1.5 and not 2.
            const double s = (x + 0.5) / kSize, t = (y + 0.5) / kSize;
            const double z = 1.0 / ((1.0 - s) + s / 3.0);
            const double modelY = (1.0 - 2.0 * t) * z;
            // The model spans y from -1 to 1. Pixels within 0.03 of its upper and lower edges may
            // go either way and are skipped; those further out must be empty.
            if (std::fabs(modelY) > 0.97) {
                if (std::fabs(modelY) > 1.03) {
                    ASSERT_EQ(target.Colour()->Row(y)[x], 0) << x << "," << y;
                }
                continue;
            }
            // At s 0.5 with z 1.5 this gives u 1, where plain interpolation over the screen would
            // give 2. v runs from 0 at model y 1 to 4 at -1.
            const double u = (s * 4.0 / 3.0) * z;
            const double v = 2.0 - 2.0 * modelY;
            const double tu = u * 8.0, tv = v * 8.0;
            // Pixels whose coordinates lie on a texel boundary may go either way.
            if (std::fabs(tu - std::round(tu)) < 0.02 || std::fabs(tv - std::round(tv)) < 0.02)
                continue;
            // The coordinates are positive here, so the cast rounds down, and the remainder wraps
            // the four repeats onto the 8 texels.
            const uint16_t texel = surface->Row(static_cast<int>(tv) % 8)[static_cast<int>(tu) % 8];
            const Rgb565 in = Unpack565(texel);
            // 0x80 as a fraction of full colour. Each channel of the texel is first widened to 8
            // bits and rounded, then halved: red 31 becomes 255 and then about 0.502.
            const float half = 128.0f / 255.0f;
            const Rgb565 want = Expected565(half * std::round(in.r * 255.0f / 31.0f) / 255.0f,
                                            half * std::round(in.g * 255.0f / 63.0f) / 255.0f,
                                            half * std::round(in.b * 255.0f / 31.0f) / 255.0f);
            const Rgb565 got = Unpack565(target.Colour()->Row(y)[x]);
            // The three channels together may be off by one step, which leaves room for a single
            // rounding difference.
            ASSERT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 1)
                << x << "," << y << " got " << got.r << " " << got.g << " " << got.b << " want " << want.r << " "
                << want.g << " " << want.b;
            ++checked;
        }
    }
    // So many pixels are skipped near edges and texel boundaries that the test asks for at least a
    // third of the target to have been compared.
    EXPECT_GT(checked, kSize * kSize / 3);
    texture->Release();
    surface->Release();
    draw->Release();
}

}  // namespace

namespace {

IDirect3DTexture* TextureOf(IDirectDrawSurface* surface) {
    // QueryInterface hands out a reference of its own, which the caller releases apart from that
    // of the surface.
    void* texture = nullptr;
    EXPECT_EQ(surface->QueryInterface(IID_IDirect3DTexture, &texture), D3D_OK);
    return static_cast<IDirect3DTexture*>(texture);
}

}  // namespace

TEST_F(D3DRasteriserTest, ATextureLoadedFromASystemMemoryTextureDrawsItsPicture) {
    IDirectDrawSurface* source = TextureSurface(4, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface* target = TextureSurface(4, DDSCAPS_TEXTURE | DDSCAPS_ALLOCONLOAD | DDSCAPS_VIDEOMEMORY);
    // Red 3 to 24, green 5 to 50 and blue 0 to 24 fit their 5-6-5 fields, and each texel has its
    // own colour.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            source->Row(y)[x] = static_cast<uint16_t>((3 + 7 * x) << 11 | (5 + 15 * y) << 5 | (x * 7 + y));
    }
    IDirect3DTexture* from = TextureOf(source);
    IDirect3DTexture* to = TextureOf(target);
    // The texture keeps its surface: the caller's reference may go first.
    target->Release();
    ASSERT_EQ(to->Load(from), D3D_OK);
    // Drawing goes through `to` alone, so the interface it was loaded from can be released before
    // the buffer runs.
    from->Release();
    D3DTEXTUREHANDLE handle = 0;
    ASSERT_EQ(to->GetHandle(target_.Device(), &handle), D3D_OK);
    EXPECT_NE(handle, 0u);

    // From 0 to 1 the four texels stretch over 64 pixels, 16 x 16 pixels each.
    D3DBufferWriter w =
        Lit({At(-1, 1, 0.5f, 0, 0), At(1, 1, 0.5f, 1, 0), At(1, -1, 0.5f, 1, 1), At(-1, -1, 0.5f, 0, 1)});
    w.State(D3DOP_STATERENDER, D3DRENDERSTATE_TEXTUREHANDLE, handle);
    w.Triangles({{0, 1, 2, 0}, {0, 2, 3, 0}});
    w.Exit();
    ASSERT_EQ(RunBuffer(target_, w), D3D_OK);
    // Steps of 5 are enough to meet each 16-pixel texel several times in both directions.
    for (int y = 0; y < 64; y += 5) {
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(target_.Colour()->Row(y)[x], source->Row(y / 16)[x / 16]) << x << "," << y;
    }
    to->Release();
    source->Release();
}

TEST_F(D3DRasteriserTest, OnlyTextureSurfacesOfOneSizeAndFormatLoadFromEachOther) {
    IDirectDrawSurface* plain = TextureSurface(4, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    void* none = nullptr;
    // A surface without the texture capability does not offer the interface, and the pointer
    // handed in stays null.
    EXPECT_EQ(plain->QueryInterface(IID_IDirect3DTexture, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    IDirectDrawSurface* four = TextureSurface(4, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface* five = TextureSurface(5, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY);
    IDirect3DTexture* a = TextureOf(four);
    IDirect3DTexture* b = TextureOf(five);
    // Both are textures of the same format and height; the width of 5 against 4 is what is
    // refused.
    EXPECT_EQ(b->Load(a), DDERR_INVALIDPARAMS);
    IDirect3DTexture* made = nullptr;
    target_.Device()->CreateTexture(&made);
    EXPECT_EQ(a->Load(made), DDERR_INVALIDPARAMS);  // a device's own texture has no surface

    IDirectDrawSurface* indexed = IndexedTexture(4, 4);
    ASSERT_NE(indexed, nullptr);
    IDirect3DTexture* c = TextureOf(indexed);
    D3DTEXTUREHANDLE handle = 0;
    // A palette surface does hand out the texture interface; the refusal comes when a device is
    // asked for a handle, which then stays 0.
    EXPECT_EQ(c->GetHandle(target_.Device(), &handle), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(handle, 0u);
    // The texture interfaces and the surfaces were obtained separately, so each reference is given
    // back once.
    for (IDirect3DTexture* t : {a, b, c, made})
        t->Release();
    for (IDirectDrawSurface* s : {plain, four, five, indexed})
        s->Release();
}
