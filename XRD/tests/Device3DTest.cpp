/*
 * Checks Device3D on a headless display, mostly through an AnimDevice attached to surfaces that
 * the test can read. Damage rectangles enter the current list of a ring held by the AnimDevice; a
 * present copies the damaged parts of the render surface to the front, or to the back buffer
 * before a flip, and then rolls the ring. Tests lay a marker colour on the target first, so
 * whatever a present copied stands out. Other tests cover lost surfaces, the light table and
 * viewports, the text dumps, and a display switch that replaces the Direct3D device while a light
 * lives on.
 */
#include "XRD/device/Device3D.h"

#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/diagnostics/DeviceDescriptionDump.h"
#include "XRD/lights/Light.h"
#include "XRD/materials/TextureManager.h"
#include "XRD/tests/DisplayFixture.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Differs from the plain fills used for the render surface (0x100 to 0x102 and 0x7777), so an
// untouched pixel cannot pass for a copied one.
constexpr uint16_t kMarker = 0xABCD;

// Holds the device pair for one test. A test calls AttachWindowed, or makes a flip chain and a
// render surface and calls Attach; SetUp alone creates neither device.
class Device3DTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The parameter is static and shared by every damage list, so it is saved here and put
        // back in TearDown for the tests that follow.
        savedCost = XRDDamageList::sDamageSetupParam;
        // Merged lists then cover exactly the rectangles added (on 4-pixel columns).
        XRDDamageList::sDamageSetupParam = 0.0f;
    }
    void TearDown() override {
        // Device3D was attached to the AnimDevice through a plain pointer, so it goes first, and
        // both go before the base fixture's teardown.
        device3D.reset();
        device.reset();
        XRDDamageList::sDamageSetupParam = savedCost;
        DisplayFixture::TearDown();
    }

    void AttachWindowed() {
        // Two separate surfaces and no flip chain, so presents copy straight to the front.
        front = Surface(kWidth, kHeight);
        render = Surface(kWidth, kHeight);
        Attach(front);
    }
    void Attach(IDirectDrawSurface* frontSurface) {
        device = std::make_unique<AnimDevice>();
        ASSERT_EQ(device->AttachToDirectDraw(window, directDraw, frontSurface, render, nullptr, kWidth, kHeight, 16,
                                             false, false, nullptr, 1, kGameMaterialRampSize),
                  XRD_OK);
        device3D = std::make_unique<Device3D>();
        ASSERT_EQ(device3D->AttachToAnimDevice(device.get()), XRD_OK);
    }
    // Empties the ring: three presents after everything was shown.
    void Settle() {
        // Each present rolls the ring by one list. A flipping present reaches back two frames, so
        // three rolls replace everything a later present could read.
        for (int i = 0; i < 3; ++i)
            device3D->Present();
    }

    // Every pixel of `shown` is the render surface's inside the rectangles (widened to 4-pixel columns)
    // and the marker elsewhere.
    void ExpectShown(const IDirectDrawSurface* shown, const std::vector<JXRect>& rects) {
        // An ASSERT leaves the helper at the first wrong pixel, so a bad present reports one
        // position instead of up to 64 * 48 = 3072.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool inside = false;
                for (const JXRect& r : rects) {
                    // The left edge rounds down and the right edge up to a multiple of 4: columns
                    // 1 to 9 become 0 to 12, and 30 to 35 become 28 to 36. Rows are not widened,
                    // and right and bottom are exclusive.
                    const int left = r.left & ~3;
                    const int right = (r.right + 3) & ~3;
                    inside = inside || (x >= left && x < right && y >= r.top && y < r.bottom);
                }
                ASSERT_EQ(shown->Row(y)[x], inside ? render->Row(y)[x] : kMarker) << x << ", " << y;
            }
        }
    }

    float savedCost = 0.0f;
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* render = nullptr;
    // Declared before device3D, because members are destroyed in reverse order and device3D must
    // go while the AnimDevice still exists.
    std::unique_ptr<AnimDevice> device;
    std::unique_ptr<Device3D> device3D;
};

TEST_F(Device3DTest, BindsTheDeviceOfTheRenderSurfaceAndChoosesA16BitTextureFormat) {
    AttachWindowed();
    ASSERT_NE(device3D->GetDirect3DDevice(), nullptr);
    EXPECT_EQ(device3D->GetDirect3DDevice()->RenderSurface(), render);
    EXPECT_EQ(device3D->GetAnimDevice(), device.get());
    EXPECT_EQ(device3D->GetDirect3D(), device->GetDirect3D());
    EXPECT_EQ(device3D->GetWidth(), kWidth);
    ASSERT_NE(device3D->GetTextureManager(), nullptr);
    ASSERT_NE(device3D->GetMaterialManager(), nullptr);
    // 5-6-5 on a 16-bit display leaves no bit over.
    const TextureFormatRecord* chosen = device3D->GetTextureManager()->GetChosenFormat();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->greenBits, 6);
    EXPECT_EQ(device3D->GetTextureManager()->GetFormats().size(), 2u);
}

TEST_F(Device3DTest, APresentShowsExactlyTheNewestAndThePreviousFramesDamage) {
    AttachWindowed();
    Settle();
    Pattern(render);
    Fill(front, kMarker);
    // Frame n - 1 and frame n.
    const std::vector<JXRect> previous = {JXRect{1, 2, 9, 7}, JXRect{30, 30, 35, 47}};
    // The second rectangle overlaps one of the previous frame's, and the third runs past the right
    // and bottom edges, so merging and clipping are covered too.
    const std::vector<JXRect> newest = {JXRect{20, 0, 25, 4}, JXRect{6, 5, 14, 12}, JXRect{60, 40, 70, 60}};
    for (const JXRect& r : previous)
        device3D->AddDamageRect(r);
    device3D->Present();
    // Wiping out the first present's result means that the previous frame's rectangles can
    // reappear only if the second present copies them again.
    Fill(front, kMarker);
    for (const JXRect& r : newest)
        device3D->AddDamageRect(r);
    EXPECT_EQ(device3D->Present(), XRD_OK);
    std::vector<JXRect> both = previous;
    both.insert(both.end(), newest.begin(), newest.end());
    ExpectShown(front, both);
    // The ring moved on: the newest list is fresh, the shown one is the previous frame's.
    EXPECT_TRUE(device->GetCurrentDamageList().IsEmpty());
    EXPECT_FALSE(device->GetDamageList(1).IsEmpty());
}

TEST_F(Device3DTest, ARectangleDamagedInAFrameShowsInThatFrameAndTheNextOnly) {
    AttachWindowed();
    Settle();
    const JXRect damaged{8, 8, 16, 16};
    device3D->AddDamageRect(damaged);
    for (int frame = 0; frame < 3; ++frame) {
        Fill(front, kMarker);
        // A new colour for each frame proves that the second showing takes the render surface's
        // current pixels: 0x101 in frame 1, not 0x100.
        Fill(render, static_cast<uint16_t>(0x100 + frame));
        device3D->Present();
        if (frame < 2)
            ExpectShown(front, {damaged});
        else
            ExpectShown(front, {});
    }
}

TEST_F(Device3DTest, AnEmptyRingBlitsNothingButStillRolls) {
    AttachWindowed();
    Settle();
    Fill(front, kMarker);
    // The first present shows this rectangle as the newest damage and the second as the previous
    // frame's. The third and fourth find nothing, and the marker laid between those two must
    // survive whole.
    device3D->AddDamageRect(JXRect{0, 0, 4, 4});
    device3D->Present();
    Fill(front, kMarker);
    Fill(render, 0x7777);
    device3D->Present();  // the previous frame's list only
    device3D->Present();  // nothing left
    Fill(front, kMarker);
    device3D->Present();
    ExpectShown(front, {});
    // The lists come back empty even though no present after the first had new damage, so a frame
    // without damage still moves the ring on.
    EXPECT_TRUE(device->GetCurrentDamageList().IsEmpty());
    EXPECT_TRUE(device->GetDamageList(1).IsEmpty());
}

TEST_F(Device3DTest, APendingScrollCopyMovesTheFrontOnce) {
    AttachWindowed();
    Settle();
    Pattern(front);
    // The row is copied beforehand because source and destination overlap, and the present
    // overwrites pixels that the check still needs.
    std::vector<uint16_t> before(front->Row(0), front->Row(0) + kWidth);
    // Source first, then destination: the strip moves 4 pixels to the left, so pixel 0 receives
    // the old pixel 4 and pixel 19 the old pixel 23. Settle left no damage that could draw over
    // it.
    device->SetScrollBlit(JXRect{4, 0, 24, 1}, JXRect{0, 0, 20, 1});
    device3D->Present();
    for (int x = 0; x < 20; ++x)
        ASSERT_EQ(front->Row(0)[x], before[static_cast<size_t>(x + 4)]);
    JXRect source;
    JXRect destination;
    // The present has already taken the pending copy; a second present would otherwise scroll the
    // same strip again.
    EXPECT_FALSE(device->TakeScrollBlit(&source, &destination));
}

TEST_F(Device3DTest, FlippingCopiesTheNewestAndOldestListsToTheBackBufferThenFlips) {
    IDirectDrawSurface* chain = FlipChain(kWidth, kHeight);
    ASSERT_NE(chain, nullptr);
    render = Surface(kWidth, kHeight);
    Attach(chain);
    ASSERT_TRUE(device->IsPageFlipping());
    Settle();
    IDirectDrawSurface* back = device->GetBackSurface();
    Pattern(render);
    Fill(back, kMarker);
    const JXRect oldest{0, 0, 8, 8};
    const JXRect newest{40, 20, 48, 30};
    device3D->AddDamageRect(oldest);
    // Two presents age the first rectangle until its list is the oldest in the ring. The back
    // buffer is then wiped, so only the third present's copies count.
    device3D->Present();
    device3D->Present();
    Fill(back, kMarker);
    device3D->AddDamageRect(newest);
    EXPECT_EQ(device3D->Present(), XRD_OK);
    // Oldest (two frames back) and newest; the flip shows the back buffer whole.
    ExpectShown(back, {oldest, newest});
    EXPECT_EQ(back->Row(45)[2], kMarker);
}

TEST_F(Device3DTest, AFlipThatStaysLostEndsThePresentWithoutRollingTheRing) {
    IDirectDrawSurface* chain = FlipChain(kWidth, kHeight);
    ASSERT_NE(chain, nullptr);
    render = Surface(kWidth, kHeight);
    Attach(chain);
    Settle();
    device3D->AddDamageRect(JXRect{0, 0, 8, 8});
    // Lost once: the front and its back buffer are restored and the flip goes through.
    host::headless::InjectSurfaceLoss(1);
    EXPECT_EQ(device3D->Present(), XRD_OK);
    EXPECT_TRUE(device->GetCurrentDamageList().IsEmpty());
    // Lost at every try: the retried flip fails and the present ends there.
    device3D->AddDamageRect(JXRect{0, 0, 8, 8});
    // Far more losses than the present has tries, so that restoring the surfaces never helps.
    host::headless::InjectSurfaceLoss(100);
    EXPECT_EQ(device3D->Present(), DDERR_SURFACELOST);
    // The list keeps its rectangle, so the damage is still there for the next present that
    // succeeds.
    EXPECT_FALSE(device->GetCurrentDamageList().IsEmpty());
    // The remaining losses are cancelled, since they would otherwise hit whatever uses a surface
    // next.
    host::headless::InjectSurfaceLoss(0);
}

TEST_F(Device3DTest, ALostSurfaceIsRestoredAndThePresentRetried) {
    AttachWindowed();
    Settle();
    Fill(front, kMarker);
    device3D->AddDamageRect(JXRect{0, 0, 16, 16});
    host::headless::InjectSurfaceLoss(1);
    EXPECT_EQ(device3D->Present(), XRD_OK);
    EXPECT_EQ(front->IsLost(), DD_OK);
    EXPECT_EQ(render->IsLost(), DD_OK);
    // Both came back holding the restore marker; the retry then showed the render surface again.
    Pattern(render);
    // The same rectangle as in the frame before, so the newest and the previous list together
    // still cover just this area.
    device3D->AddDamageRect(JXRect{0, 0, 16, 16});
    Fill(front, kMarker);
    EXPECT_EQ(device3D->Present(), XRD_OK);
    ExpectShown(front, {JXRect{0, 0, 16, 16}});
}

TEST_F(Device3DTest, TheThirtyThirdLightNeedsALightHeldByTheTableAlone) {
    AttachWindowed();
    std::vector<Light*> held;
    for (int i = 0; i < Device3D::kMaxLights; ++i) {
        Light* light = nullptr;
        // Two kinds of light alternate, which shows that they share one table and one limit.
        ASSERT_EQ(
            i % 2 == 0 ? device3D->CreatePointLight(&light, false) : device3D->CreateParallelPointLight(&light, false),
            XRD_OK);
        // One reference belongs to the table and one to the caller. A light can be dropped for
        // another only once the caller's is gone.
        EXPECT_EQ(light->GetRefCount(), 2u);
        held.push_back(light);
    }
    // Starts as a non-null pointer that is never followed, so the null found after the failed call
    // must have been written by that call.
    Light* extra = reinterpret_cast<Light*>(&held);
    EXPECT_EQ(device3D->CreateSpotLight(&extra, false), XRD_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(device3D->GetLightCount(), Device3D::kMaxLights);
    // Give one back: the table holds it alone and drops it for the newcomer.
    Light* dropped = held[5];
    // The count falls from 2 to 1, so the light stays in the table until the next creation needs
    // its place.
    dropped->Release();
    held.erase(held.begin() + 5);
    ASSERT_EQ(device3D->CreateDirectionalLight(&extra, false), XRD_OK);
    EXPECT_EQ(device3D->GetLightCount(), Device3D::kMaxLights);
    // The newcomer sits at the last index although the dropped light was at index 5: the table
    // closes the gap and appends.
    EXPECT_EQ(device3D->GetLight(Device3D::kMaxLights - 1), extra);
    for (int i = 0; i < device3D->GetLightCount(); ++i)
        EXPECT_NE(device3D->GetLight(i), dropped);
    held.push_back(extra);
    for (Light* light : held)
        light->Release();
    // With every caller's reference released, the table alone holds the lights, and one can be
    // freed on request.
    EXPECT_TRUE(device3D->FreeUnusedLight());
}

TEST_F(Device3DTest, ALightHandsItsDescriptionToItsDirect3DLightAndKeepsItAcrossASuspend) {
    AttachWindowed();
    Light* light = nullptr;
    ASSERT_EQ(device3D->CreateParallelPointLight(&light, false), XRD_OK);
    ASSERT_NE(light->GetDirect3DLight(), nullptr);
    light->SetColor(1.0f, 0.5f, 0.0f);
    light->SetIntensity(0.5f);
    light->SetPosition(Vector3{1.0f, 2.0f, 3.0f});
    D3DLIGHT given;
    ASSERT_EQ(light->GetDirect3DLight()->GetLight(&given), D3D_OK);
    EXPECT_EQ(given.dwSize, 76u);
    EXPECT_EQ(given.dltType, D3DLIGHT_PARALLELPOINT);
    // The colour arrives multiplied by the intensity: 1.0 * 0.5 = 0.5 for red and 0.5 * 0.5 = 0.25
    // for green.
    EXPECT_FLOAT_EQ(given.dcvColor.r, 0.5f);
    EXPECT_FLOAT_EQ(given.dcvColor.g, 0.25f);
    EXPECT_FLOAT_EQ(given.dcvColor.a, 0.5f);
    EXPECT_FLOAT_EQ(given.dvPosition.z, 3.0f);
    // Suspending gives up the Direct3D light but not the description. Resume makes a new one from
    // it, including the range set in between.
    light->Suspend();
    EXPECT_EQ(light->GetDirect3DLight(), nullptr);
    EXPECT_EQ(light->SetRange(10.0f), XRD_OK);  // kept in the description meanwhile
    ASSERT_EQ(light->Resume(), XRD_OK);
    ASSERT_EQ(light->GetDirect3DLight()->GetLight(&given), D3D_OK);
    EXPECT_FLOAT_EQ(given.dcvColor.g, 0.25f);
    EXPECT_FLOAT_EQ(given.dvRange, 10.0f);
    light->Release();
}

TEST_F(Device3DTest, ViewportsAreTheDevicesOwnAndOthersAreLeftAlone) {
    AttachWindowed();
    Viewport3D* viewport = nullptr;
    ASSERT_EQ(device3D->CreateViewport(&viewport, nullptr), XRD_OK);
    ASSERT_NE(viewport, nullptr);
    // No size is passed, so the viewport takes the device's width.
    EXPECT_EQ(viewport->GetWidth(), kWidth);
    // Built on the stack and not by CreateViewport. DestroyViewport must accept it without
    // deleting it or changing the count.
    Viewport3D stranger(device3D.get());
    EXPECT_EQ(device3D->DestroyViewport(&stranger), XRD_OK);
    EXPECT_EQ(device3D->GetViewportCount(), 1);
    // A light made for the viewports reaches every one.
    Light* light = nullptr;
    // The second argument asks for the light to be added to the existing viewports as well as to
    // the table.
    ASSERT_EQ(device3D->CreatePointLight(&light, true), XRD_OK);
    EXPECT_EQ(viewport->GetLights().size(), 1u);
    EXPECT_EQ(device3D->RemoveLightFromViewports(light), XRD_OK);
    EXPECT_TRUE(viewport->GetLights().empty());
    light->Release();
    EXPECT_EQ(device3D->DestroyViewport(viewport), XRD_OK);
    EXPECT_EQ(device3D->GetViewportCount(), 0);
    // The count is back at 0, so exactly kMaxViewports creations succeed. The next one fails and
    // must clear the pointer, which still holds the last viewport made.
    for (int i = 0; i < Device3D::kMaxViewports; ++i)
        ASSERT_EQ(device3D->CreateViewport(&viewport, nullptr), XRD_OK);
    EXPECT_EQ(device3D->CreateViewport(&viewport, nullptr), XRD_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(viewport, nullptr);
}

TEST_F(Device3DTest, TheDeviceDescriptionDumpListsEveryValidField) {
    AttachWindowed();
    const Direct3DDeviceRecord& chosen = device->GetChosenDevice();
    const std::string text = DeviceDescriptionDump(nullptr, chosen.software);
    // rfind with position 0 can match only at the very start, so this tests the opening of the
    // text. A plus marks a flag that is set and a minus one that is not; without a title the
    // heading is just dashes.
    EXPECT_EQ(text.rfind("--- (size: 204)\nFlags:  +colormodel +devcaps +transformcaps +lightingcaps\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("ColorModel: rgb\n"), std::string::npos);
    EXPECT_NE(text.find("LineCaps not valid\n"), std::string::npos);
    EXPECT_NE(text.find("Max Buffer Size not valid\n"), std::string::npos);
    EXPECT_NE(text.find("TriCaps: (size: 56)\n\tMisc:  -maskplanes"), std::string::npos);
    EXPECT_NE(text.find("\tZCmp:  -never -less -equal +less_eq\n"), std::string::npos);
    EXPECT_NE(text.find("Stipple Width/Height: 0/0\n"), std::string::npos);
    const std::string hardware = DeviceDescriptionDump("Hardware", chosen.hardware);
    // The hardware record lacks fields that the software one has, and each is reported as not
    // valid rather than printed.
    EXPECT_NE(hardware.find("BClipping not valid\nColorModel not valid\nDevCaps not valid\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(Device3DStatsTest, TheStatisticsDumpCountsSinceThePreviousOne) {
    D3DSTATS previous;
    previous.dwTrianglesDrawn = 10;
    previous.dwVerticesProcessed = 30;
    // Copying the earlier counts makes every field not set below differ by 0. The triangles come
    // to 25 - 10 = 15 and the vertices to 75 - 30 = 45.
    D3DSTATS now = previous;
    now.dwTrianglesDrawn = 25;
    now.dwLinesDrawn = 2;
    now.dwVerticesProcessed = 75;
    EXPECT_EQ(Device3D::StatsText(previous, now),
              "...\nDevice3D::DumpStats\nTriangles: 15 Lines: 2 Points: 0 Spans: 0\nVx processed: 45\n...\n");
}

}  // namespace

namespace {

// Runs on the base fixture, because Init makes the device's own surfaces here and none of the
// attaching helpers are needed.
TEST_F(DisplayFixture, ADisplaySwitchRebindsTheDeviceAndRemakesEveryLight) {
    AnimDevice device;
    ASSERT_EQ(device.Init(window, false, 64, 48, 16), XRD_OK);
    Device3D device3D;
    ASSERT_EQ(device3D.AttachToAnimDevice(&device), XRD_OK);
    Light* light = nullptr;
    ASSERT_EQ(device3D.CreateSpotLight(&light, false), XRD_OK);
    ASSERT_EQ(light->SetRange(42.0f), XRD_OK);
    // The old device is kept alive by a reference of the test's own, so that the new one cannot be
    // made in its memory: a new device is then one at another address, and the library's letting go of
    // the old one shows in that reference being the last.
    IDirect3DDevice* before = device3D.GetDirect3DDevice();
    ASSERT_NE(before, nullptr);
    before->AddRef();
    // -1 keeps the current value: the width stays 64 while the height goes from 48 to 80. The
    // result is asserted only after the extra reference is released, so a failed switch does not
    // leave the old device held.
    const XRDResult switched = device3D.GoWindowed(-1, 80, -1);
    EXPECT_NE(device3D.GetDirect3DDevice(), before);
    EXPECT_EQ(before->Release(), 0u);
    ASSERT_EQ(switched, XRD_OK);
    EXPECT_EQ(device3D.GetWidth(), 64);
    EXPECT_EQ(device3D.GetHeight(), 80);
    ASSERT_NE(device3D.GetDirect3DDevice(), nullptr);
    EXPECT_EQ(device3D.GetDirect3DDevice()->RenderSurface(), device.GetRenderSurface());
    // The caller's Light pointer is still valid; only the Direct3D light inside it was made anew,
    // with the range and type from its description.
    ASSERT_NE(light->GetDirect3DLight(), nullptr);
    D3DLIGHT given;
    ASSERT_EQ(light->GetDirect3DLight()->GetLight(&given), D3D_OK);
    EXPECT_FLOAT_EQ(given.dvRange, 42.0f);
    EXPECT_EQ(given.dltType, D3DLIGHT_SPOT);
    light->Release();
}

}  // namespace
