/*
 * Sets up DirectDraw and Direct3D for a window or the full screen, holds the front, back, render
 * and depth surfaces, and copies images into the render surface. The device either builds all of
 * this itself through Init or takes a caller's objects through AttachToDirectDraw; mOwnsDirectDraw
 * tells the two apart when the mode is put back or lost surfaces are rebuilt. Set-up runs from the
 * driver and mode lists through the choice of a 3D device to the surfaces, and each step relies on
 * the one before. Most steps leave their outcome in mLastResult as well as returning it. Damage is
 * kept in a ring of three lists by age.
 */
#include "XRD/device/AnimDevice.h"

#include <algorithm>
#include <cstring>

#include "XRD/device/ComReference.h"
#include "XRD/images/ImageFiles.h"
#include "framework/gfx/WindowRedraw.h"
#include "host/Display.h"
#include "host/Windows.h"
#include "resfile/paths/FileTypeRegistry.h"

// The display layer has no palette-indexed modes: every surface is 16-bit, so the palette steps of
// the stand-alone path and of the copies never arise and are not built.

namespace {

// Where the images are looked for, first at start and again whenever the display is set up.
constexpr const char* kBitmapPath = "Bitmaps; ../Bitmaps";
constexpr const char* kDepthImagePath = "ZBuffers; ../ZBuffers";
constexpr const char* kTexturePath = "Textures; ../Textures";

RECT ToRECT(const JXRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

AnimDevice::AnimDevice() : mBitmapPath(kBitmapPath), mDepthImagePath(kDepthImagePath), mTexturePath(kTexturePath) {
    // The ring starts full, so its three lists have their ages from the first frame on.
    for (int i = 0; i < 3; ++i)
        mDamage.Push(XRDDamageList());
}

// The order matters: the surfaces go before the DirectDraw object that made them, and the display
// mode is restored while that object still exists. A caller's DirectDraw object never has its mode
// restored here.
AnimDevice::~AnimDevice() {
    ReleaseSurfaces();
    if (mOwnsDirectDraw && mModeChanged && mDirectDraw != nullptr)
        mDirectDraw->RestoreDisplayMode();
    ReleaseDirectDraw();
}

// Null asks DirectDraw for the primary driver. The second driver is taken only in full screen and
// only when exactly two are listed; with one or three the answer is null again. The pointer leads
// into mDrivers, so it holds only until that list is next cleared or refilled.
const GUID* AnimDevice::GetDirectDrawDriverGuid() {
    if (mFullScreen && mDrivers.size() == 2)
        return &mDrivers[1].guid;
    return nullptr;
}

void AnimDevice::ReleaseDirectDraw() {
    ReleaseReference(mDirect3D);
    ReleaseReference(mDirectDraw2);
    ReleaseReference(mDirectDraw);
}

void AnimDevice::StoreDisplay(HWND window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel) {
    // The display layer's windows are all top-level: the window is its own top-level window.
    mWindow = window;
    mTopWindow = window;
    mFullScreen = fullScreen;
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = bitsPerPixel;
}

// Needs mDirectDraw. If the Direct3D query fails, the IDirectDraw2 interface already obtained
// stays in its member, which is why AttachToDirectDraw calls ReleaseDirectDraw after a failure.
XRDResult AnimDevice::QueryInterfaces() {
    void* second = nullptr;
    if ((mLastResult = mDirectDraw->QueryInterface(IID_IDirectDraw2, &second)) != DD_OK)
        return mLastResult;
    mDirectDraw2 = static_cast<IDirectDraw2*>(second);
    mDirectDraw2->GetCaps(&mDriverCaps, &mEmulationCaps);
    void* direct3D = nullptr;
    if ((mLastResult = mDirectDraw->QueryInterface(IID_IDirect3D, &direct3D)) != DD_OK)
        return mLastResult;
    mDirect3D = static_cast<IDirect3D*>(direct3D);
    return mLastResult = XRD_OK;
}

// The three paths are built anew from the constants, so whatever they held before is replaced.
void AnimDevice::RegisterFileTypes() {
    RegisterImageFileTypes();
    mBitmapPath = SearchPath(kBitmapPath);
    mDepthImagePath = SearchPath(kDepthImagePath);
    mTexturePath = SearchPath(kTexturePath);
}

// Works on the caller's objects and takes its own references to them. The window, size and depth
// are recorded before the pointers are checked, so a null pointer error still leaves the new
// values in the members.
XRDResult AnimDevice::AttachToDirectDraw(HWND window, IDirectDraw* directDraw, IDirectDrawSurface* front,
                                         IDirectDrawSurface* render, IDirectDrawSurface* zBuffer, int32_t width,
                                         int32_t height, int32_t bitsPerPixel, bool fullScreen,
                                         bool renderIntoBackBuffer, const GUID* deviceGuid, int32_t preferRGB,
                                         int32_t rampSize) {
    mPreferRGB = preferRGB;
    mRampSize = rampSize;
    mOwnsDirectDraw = false;
    StoreDisplay(window, fullScreen, width, height, bitsPerPixel);
    mDeviceRect = JXRect{0, 0, width, height};
    mLastResult = XRD_OK;
    if (directDraw == nullptr || front == nullptr || render == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;

    HoldReference(mDirectDraw, directDraw);
    if (QueryInterfaces() != XRD_OK) {
        ReleaseDirectDraw();
        return mLastResult;
    }

    UpdateClientOrigin();
    DamageAll();
    RegisterFileTypes();

    if (deviceGuid != nullptr) {
        // Only the GUID is known for a device the caller chose; the rest of the record keeps its
        // defaults, and no devices are enumerated.
        mDevice = Direct3DDeviceRecord{};
        mDevice.guid = *deviceGuid;
        mRenderIntoBackBuffer = renderIntoBackBuffer;
    } else {
        // Without a GUID the caller's renderIntoBackBuffer is not used: the device is picked by
        // ChooseDevice and drawing goes to the separate render surface. The flag must be settled
        // here because the choice of mRender and the memory of the depth buffer depend on it.
        mRenderIntoBackBuffer = false;
        if ((mLastResult = ChooseDevice()) != XRD_OK)
            return mLastResult;
    }

    HoldReference(mFront, front);
    DDSURFACEDESC frontDesc;
    mFront->GetSurfaceDesc(&frontDesc);
    mFrontRect = RECT{0, 0, static_cast<LONG>(frontDesc.dwWidth), static_cast<LONG>(frontDesc.dwHeight)};

    DDSCAPS backCaps;
    backCaps.dwCaps = DDSCAPS_BACKBUFFER;
    IDirectDrawSurface* back = nullptr;
    // The presence of an attached back buffer decides between flipping and copying; a failed query
    // is the normal answer for a front surface without one, not an error.
    if (mFront->GetAttachedSurface(&backCaps, &back) != DD_OK || back == nullptr) {
        mPageFlipping = false;
        ReleaseReference(mBack);
        // Without a back buffer the render surface can only be the caller's.
        HoldReference(mRender, render);
    } else {
        mPageFlipping = true;
        HoldReference(mBack, back);
        // GetAttachedSurface returned a counted reference and HoldReference took another, so the
        // first is given back. Without this the back buffer would never be freed.
        back->Release();
        HoldReference(mRender, mRenderIntoBackBuffer ? mBack : render);
    }
    mLastResult = XRD_OK;

    // A depth buffer from the caller is held as it is, with no attaching here; one made here must
    // still be attached to the render surface before 3D drawing can use it.
    if (zBuffer != nullptr) {
        HoldReference(mZBuffer, zBuffer);
        return mLastResult = XRD_OK;
    }
    if ((mLastResult = CreateZBuffer(width, height)) != XRD_OK)
        return mLastResult;
    return mLastResult = mRender->AddAttachedSurface(mZBuffer);
}

// Lists the Direct3D devices and copies one into mDevice. In full screen a hardware device wins;
// in a window, or when there is no hardware, the choice goes by the name of a software device.
// With a list of ramp, RGB and hardware devices and mPreferRGB at 0, full screen takes the
// hardware and a window takes "Ramp Emulation". mFullScreen must therefore be set before the call.
XRDResult AnimDevice::ChooseDevice() {
    mDevice = Direct3DDeviceRecord{};
    mDevices.clear();
    if (mDirect3D == nullptr)
        return mLastResult = XRD_ERR_NULL_COM_POINTER;
    // The callback captures nothing, so it can be passed as a plain function; the vector it fills
    // travels through the context pointer. Returning true keeps the enumeration going.
    auto collect = [](const GUID* guid, const char* description, const char* name, const D3DDEVICEDESC* hardware,
                      const D3DDEVICEDESC* software, void* context) {
        auto* devices = static_cast<std::vector<Direct3DDeviceRecord>*>(context);
        Direct3DDeviceRecord record;
        std::strncpy(record.name, name != nullptr ? name : "", sizeof record.name - 1);
        std::strncpy(record.description, description != nullptr ? description : "", sizeof record.description - 1);
        if (hardware != nullptr)
            record.hardware = *hardware;
        if (software != nullptr)
            record.software = *software;
        if (guid != nullptr)
            record.guid = *guid;
        // An emulated device leaves the colour model of its hardware description at 0, so a
        // nonzero value marks real hardware.
        record.isHardware = record.hardware.dcmColorModel != 0;
        const D3DDEVICEDESC& preferred = record.Preferred();
        record.perspectiveTextures = (preferred.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_PERSPECTIVE) != 0;
        record.depth16 = preferred.dwDeviceZBufferBitDepth == DDBD_16;
        devices->push_back(record);
        return true;
    };
    const HRESULT listed = mDirect3D->EnumDevices(collect, &mDevices);
    if (listed != D3D_OK)
        return mLastResult = listed;
    const Direct3DDeviceRecord* chosen = nullptr;
    if (mFullScreen) {
        // There is no break, so with several hardware devices the last one listed is taken.
        for (const Direct3DDeviceRecord& record : mDevices) {
            if (record.isHardware)
                chosen = &record;
        }
    }
    if (chosen == nullptr) {
        const char* wanted = mPreferRGB != 0 ? "RGB Emulation" : "Ramp Emulation";
        for (const Direct3DDeviceRecord& record : mDevices) {
            if (std::strcmp(record.name, wanted) == 0) {
                chosen = &record;
                break;
            }
        }
    }
    if (chosen == nullptr)
        return mLastResult = XRD_ERR_NO_D3D_DEVICE;
    // A copy, because chosen points into mDevices and that list is cleared by the next call.
    mDevice = *chosen;
    return mLastResult = XRD_OK;
}

// Makes a 16-bit depth buffer in the kind of memory the render surface uses: video memory when
// drawing goes straight into the back buffer, system memory otherwise. The caller has to attach
// it.
XRDResult AnimDevice::CreateZBuffer(int32_t width, int32_t height) {
    if (mDirectDraw == nullptr)
        return mLastResult = XRD_ERR_NULL_COM_POINTER;
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.dwZBufferBitDepth = 16;
    desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | (mRenderIntoBackBuffer ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface* zBuffer = nullptr;
    HRESULT result = mDirectDraw->CreateSurface(&desc, &zBuffer, nullptr);
    // Video memory may be used up, so a second try asks for system memory. When the first try
    // already asked for that, repeating it would gain nothing.
    if (result != DD_OK && mRenderIntoBackBuffer) {
        desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        result = mDirectDraw->CreateSurface(&desc, &zBuffer, nullptr);
    }
    if (result != DD_OK)
        return mLastResult = result;
    // The old buffer is let go only once the new one exists, so a failed call leaves it in place.
    ReleaseReference(mZBuffer);
    mZBuffer = zBuffer;
    return mLastResult = XRD_OK;
}

// Replaces the DirectDraw object and refills the driver and mode lists. The drivers are listed
// first because GetDirectDrawDriverGuid looks at their number, and mFullScreen must already hold
// the new state because it looks at that too. Surfaces of the old object should be released before
// the call.
XRDResult AnimDevice::CreateDirectDraw() {
    ReleaseDirectDraw();
    // The display layer is linked in: there is no "ddraw.dll" to load and no entry point to miss.
    mDrivers.clear();
    auto driver = [](const GUID* guid, const char* description, const char* name, void* context) {
        auto* drivers = static_cast<std::vector<DirectDrawDriverRecord>*>(context);
        DirectDrawDriverRecord record;
        // DirectDraw reports the primary display driver with a null GUID.
        record.primary = guid == nullptr;
        if (guid != nullptr)
            record.guid = *guid;
        record.description = description != nullptr ? description : "";
        record.name = name != nullptr ? name : "";
        drivers->push_back(record);
        return true;
    };
    if ((mLastResult = DirectDrawEnumerateA(driver, &mDrivers)) != DD_OK)
        return mLastResult;
    if ((mLastResult = DirectDrawCreate(GetDirectDrawDriverGuid(), &mDirectDraw, nullptr)) != DD_OK)
        return mLastResult;
    if (QueryInterfaces() != XRD_OK)
        return mLastResult;
    mModes.clear();
    auto mode = [](const DDSURFACEDESC& desc, void* context) {
        auto* modes = static_cast<std::vector<DisplayModeRecord>*>(context);
        // Modes beyond either limit are left out of the list, so a later request for one is
        // refused as not listed.
        if (static_cast<int32_t>(desc.dwWidth) <= kLargestModeWidth &&
            static_cast<int32_t>(desc.dwHeight) <= kLargestModeHeight) {
            modes->push_back(DisplayModeRecord{static_cast<int32_t>(desc.dwWidth), static_cast<int32_t>(desc.dwHeight),
                                               static_cast<int32_t>(desc.ddpfPixelFormat.dwRGBBitCount)});
        }
        return true;
    };
    return mLastResult = mDirectDraw->EnumDisplayModes(mode, &mModes);
}

namespace {

// All three values must match exactly: a listed 640 by 480 at 16 bits does not satisfy a request
// for 640 by 480 at 8.
bool ModeListed(const std::vector<DisplayModeRecord>& modes, int32_t width, int32_t height, int32_t bits) {
    return std::any_of(modes.begin(), modes.end(), [&](const DisplayModeRecord& m) {
        return m.width == width && m.height == height && m.bitsPerPixel == bits;
    });
}

}  // namespace

XRDResult AnimDevice::Init(HWND window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel) {
    StoreDisplay(window, fullScreen, width, height, bitsPerPixel);
    mOwnsDirectDraw = true;
    if (mDirectDraw == nullptr && CreateDirectDraw() != XRD_OK)
        return mLastResult;
    const host::DesktopMode desktop = host::GetDesktopMode();
    const int32_t screenWidth = desktop.width;
    const int32_t screenHeight = desktop.height;
    const int32_t currentBits = desktop.bitsPerPixel;
    // A window needs a mode switch too when the desktop has another depth or is too small. On a
    // 1024 by 768 desktop at 16 bits, a 640 by 480 window at 16 bits leaves the mode alone, while
    // a 1280 by 720 one asks for a switch because 1024 is less than 1280.
    const bool switchMode = fullScreen || bitsPerPixel != currentBits || screenWidth < width || screenHeight < height;
    if (switchMode) {
        mModeChanged = true;
        mModeSwitchPending = true;
        if (!ModeListed(mModes, width, height, bitsPerPixel))
            return mLastResult = XRD_ERR_NO_SUCH_DEVICE;
        // The desktop's mode has to be noted before SetDisplayMode changes it.
        mSavedMode = DisplayModeRecord{screenWidth, screenHeight, currentBits};
    }
    if (ChooseDevice() != XRD_OK)
        return mLastResult;
    // The level is set before the mode is switched, since full-screen DirectDraw wants exclusive
    // access for that.
    const DWORD level = fullScreen ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL;
    if ((mLastResult = mDirectDraw->SetCooperativeLevel(mTopWindow, level)) != DD_OK)
        return mLastResult;
    if (switchMode) {
        mLastResult = mDirectDraw->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height),
                                                  static_cast<DWORD>(bitsPerPixel));
        mModeSwitchPending = false;
        if (mLastResult != DD_OK) {
            // Gives up exclusive access again, so a failed switch does not leave the window
            // holding the screen.
            mDirectDraw->SetCooperativeLevel(mTopWindow, DDSCL_NORMAL);
            return mLastResult;
        }
    }
    UpdateClientOrigin();
    DamageAll();
    RegisterFileTypes();
    return CreateSurfaces(true);
}

// A value of -1 keeps the current setting: (1, -1, -1, -1) goes to full screen at the present size
// and depth, and (-1, 800, 600, -1) changes only the size. Even with nothing changed, the
// DirectDraw object and the surfaces are built again.
XRDResult AnimDevice::SetDisplay(int32_t fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel) {
    const bool full = fullScreen == -1 ? mFullScreen : fullScreen != 0;
    const int32_t w = width == -1 ? mWidth : width;
    const int32_t h = height == -1 ? mHeight : height;
    const int32_t bits = bitsPerPixel == -1 ? mBitsPerPixel : bitsPerPixel;
    return full ? GoFullscreen(w, h, bits) : GoWindowed(w, h, bits);
}

// The new settings are stored first because CreateDirectDraw and ChooseDevice read mFullScreen and
// CreateSurfaces reads the size. From the release of the surfaces on, a failure returns with no
// surfaces held, so the caller has to set a display again before drawing.
XRDResult AnimDevice::GoFullscreen(int32_t width, int32_t height, int32_t bitsPerPixel) {
    mFullScreen = true;
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = bitsPerPixel;
    ReleaseSurfaces();
    if (CreateDirectDraw() != XRD_OK)
        return mLastResult;
    // Checked only now because CreateDirectDraw has just refilled the mode list.
    if (!ModeListed(mModes, width, height, bitsPerPixel))
        return mLastResult = XRD_ERR_NO_SUCH_DEVICE;
    if ((mLastResult = mDirectDraw->SetCooperativeLevel(mTopWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) != DD_OK)
        return mLastResult;
    if ((mLastResult = mDirectDraw->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height),
                                                   static_cast<DWORD>(bitsPerPixel))) != DD_OK)
        return mLastResult;
    DamageAll();
    // Set only after the switch has succeeded; it tells the destructor that there is a mode to
    // restore.
    mModeChanged = true;
    if (ChooseDevice() != XRD_OK)
        return mLastResult;
    return CreateSurfaces(true);
}

XRDResult AnimDevice::GoWindowed(int32_t width, int32_t height, int32_t bitsPerPixel) {
    // The old object must leave exclusive access and restore the desktop itself, because
    // CreateDirectDraw releases it further down.
    if (mDirectDraw != nullptr) {
        mDirectDraw->SetCooperativeLevel(mTopWindow, DDSCL_NORMAL);
        mDirectDraw->RestoreDisplayMode();
    }
    mModeChanged = false;
    mFullScreen = false;
    mWidth = width;
    mHeight = height;
    mBitsPerPixel = bitsPerPixel;
    ReleaseSurfaces();
    if (CreateDirectDraw() != XRD_OK)
        return mLastResult;
    if ((mLastResult = mDirectDraw->SetCooperativeLevel(mTopWindow, DDSCL_NORMAL)) != DD_OK)
        return mLastResult;
    DamageAll();
    if (ChooseDevice() != XRD_OK)
        return mLastResult;
    return CreateSurfaces(true);
}

// Builds the whole set for the current settings, or none of it. Full screen gets a front surface
// with one back buffer for flipping; a window gets the primary surface with a clipper. Drawing
// goes either to a separate surface in system memory or straight to the back buffer. It needs
// mDirectDraw, and mRenderIntoBackBuffer must already be decided.
XRDResult AnimDevice::CreateSurfaces(bool withZBuffer) {
    ReleaseSurfaces();
    // Smaller requests are raised to the minimum in the members themselves, so the device
    // rectangle, the render surface and the depth buffer agree on the size.
    mWidth = std::max(mWidth, kMinDeviceSize);
    mHeight = std::max(mHeight, kMinDeviceSize);
    mDeviceRect = JXRect{0, 0, mWidth, mHeight};
    // Every failing step leaves through here, so a half-built set is not left behind.
    auto fail = [this](HRESULT code) {
        ReleaseSurfaces();
        return mLastResult = code;
    };
    DDSURFACEDESC primary;
    primary.dwFlags = DDSD_CAPS;
    if (mFullScreen) {
        primary.dwFlags |= DDSD_BACKBUFFERCOUNT;
        primary.dwBackBufferCount = 1;
        primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if (mRenderIntoBackBuffer)
            primary.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
        mPageFlipping = true;
    } else {
        primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        mPageFlipping = false;
    }
    IDirectDrawSurface* front = nullptr;
    if (HRESULT r = mDirectDraw->CreateSurface(&primary, &front, nullptr); r != DD_OK)
        return fail(r);
    mFront = front;
    DDSURFACEDESC frontDesc;
    mFront->GetSurfaceDesc(&frontDesc);
    // The depth the front surface really has replaces the one asked for.
    mBitsPerPixel = static_cast<int32_t>(frontDesc.ddpfPixelFormat.dwRGBBitCount);
    mFrontRect = RECT{0, 0, static_cast<LONG>(frontDesc.dwWidth), static_cast<LONG>(frontDesc.dwHeight)};
    if (!mRenderIntoBackBuffer) {
        DDSURFACEDESC render;
        render.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        render.dwWidth = static_cast<DWORD>(mWidth);
        render.dwHeight = static_cast<DWORD>(mHeight);
        render.ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY | DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* surface = nullptr;
        if (HRESULT r = mDirectDraw->CreateSurface(&render, &surface, nullptr); r != DD_OK)
            return fail(r);
        mRender = surface;
    }
    if (mFullScreen) {
        DDSCAPS caps;
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        IDirectDrawSurface* back = nullptr;
        if (HRESULT r = mFront->GetAttachedSurface(&caps, &back); r != DD_OK)
            return fail(r);
        // The reference that GetAttachedSurface returned is kept as the member's own, so no
        // release follows here.
        mBack = back;
        if (mRenderIntoBackBuffer)
            HoldReference(mRender, mBack);
    } else {
        IDirectDrawClipper* clipper = nullptr;
        if (HRESULT r = mDirectDraw->CreateClipper(0, &clipper, nullptr); r != DD_OK)
            return fail(r);
        // The clipper is tied to the window so that copies to the primary surface stay inside its
        // visible part.
        mClipper = clipper;
        mClipper->SetHWnd(0, mWindow);
        mFront->SetClipper(mClipper);
    }
    // The depth buffer comes last because it is attached to mRender, which in full screen may be
    // the back buffer fetched just above.
    if (withZBuffer) {
        if (CreateZBuffer(mWidth, mHeight) != XRD_OK)
            return fail(mLastResult);
        if (HRESULT r = mRender->AddAttachedSurface(mZBuffer); r != DD_OK)
            return fail(r);
    }
    return mLastResult = XRD_OK;
}

// When drawing goes into the back buffer, mRender and mBack are the same surface with a reference
// each, so both have to be released.
void AnimDevice::ReleaseSurfaces() {
    ReleaseReference(mBack);
    ReleaseReference(mZBuffer);
    ReleaseReference(mRender);
    ReleaseReference(mFront);
    ReleaseReference(mClipper);
}

// Three pushes fill the whole ring, so that the list of every age covers the device and no older
// damage remains. A change of display needs this because the new surfaces hold none of the earlier
// picture.
void AnimDevice::DamageAll() {
    XRDDamageList all(GetDeviceRect());
    for (int i = 0; i < 3; ++i)
        mDamage.Push(all);
    for (int age = 0; age < 3; ++age)
        mDamage.GetByAge(static_cast<uint32_t>(age)).Merge();
}

XRDDamageList& AnimDevice::GetDamageList(int32_t age) {
    return DamageListByAge(mDamage, age);
}

XRDDamageList& AnimDevice::GetCurrentDamageList() {
    return NewestDamageList(mDamage);
}

// Goes into the newest list only; the older ages keep what their frames recorded.
void AnimDevice::AddDamageRect(const JXRect& rect) {
    NewestDamageList(mDamage).Add(rect);
}

XRDResult AnimDevice::GetClientOrigin(POINT* out) {
    if (out == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    // The display layer's primary surface is the window's client area, not the whole screen: the
    // client area starts at its (0, 0) wherever the window stands.
    *out = POINT{0, 0};
    return mLastResult = XRD_OK;
}

void AnimDevice::UpdateClientOrigin() {
    POINT origin{0, 0};
    GetClientOrigin(&origin);
    mClientOrigin = origin;
}

// There is one slot: a second call before TakeScrollBlit replaces the first.
void AnimDevice::SetScrollBlit(const JXRect& source, const JXRect& destination) {
    mScrollPending = true;
    mScrollSource = source;
    mScrollDestination = destination;
}

// Hands out the waiting scroll once. With none waiting it returns false and leaves both outputs
// untouched.
bool AnimDevice::TakeScrollBlit(JXRect* source, JXRect* destination) {
    if (!mScrollPending)
        return false;
    mScrollPending = false;
    *source = mScrollSource;
    *destination = mScrollDestination;
    return true;
}

// Gives lost surfaces their memory back. DirectDraw's Restore does not bring back the pixels, so
// the contents must be drawn again afterwards.
XRDResult AnimDevice::RestoreSurfaces() {
    XRDResult result = XRD_OK;
    if (mFront != nullptr) {
        result = mFront->Restore();
        // A surface created as part of another cannot be restored by itself, so that answer is no
        // reason to rebuild. Any other failure rebuilds the full set, but only on the device's own
        // DirectDraw object; a caller's surfaces are not replaced.
        if (result != DD_OK && result != DDERR_IMPLICITLYCREATED && mOwnsDirectDraw)
            result = CreateSurfaces(true);
    }
    if (mRender != nullptr)
        result = mRender->Restore();
    // The windows drawn into the screen lost their pixels with it.
    BlitAllWindowsAgain();
    if (mOwnsDirectDraw) {
        // Every surface of the device's DirectDraw object: here, the ones it holds.
        for (IDirectDrawSurface* surface : {mBack, mZBuffer}) {
            if (surface != nullptr)
                result = surface->Restore();
        }
    }
    return mLastResult = result;
}

// Copies pixels through locked memory without stretching. Both surfaces are taken to have the same
// pixel size, as the source's is used for both. A failed lock is returned with nothing left
// locked.
XRDResult AnimDevice::SoftwareCopy(IDirectDrawSurface* source, const RECT& from, IDirectDrawSurface* target,
                                   const RECT& to, const DDCOLORKEY* key) {
    DDSURFACEDESC in;
    HRESULT result = source->Lock(nullptr, &in, DDLOCK_WAIT, nullptr);
    if (result != DD_OK)
        return result;
    DDSURFACEDESC out;
    // A surface copied onto itself is locked once, since a second lock on it would be refused; the
    // one description then serves both sides.
    result = source == target ? DD_OK : target->Lock(nullptr, &out, DDLOCK_WAIT, nullptr);
    if (result != DD_OK) {
        source->Unlock(nullptr);
        return result;
    }
    if (source == target)
        out = in;
    // A row is the rectangle's width in pixels times the bytes of one pixel.
    const size_t bytesPerPixel = std::max<DWORD>(in.ddpfPixelFormat.dwRGBBitCount, 8) / 8;
    // The smallest of four values keeps the copy inside both rectangles and both right edges. From
    // 600 to 700 on a source 640 wide, 100 is asked for but only 40 remain, so at most 40 are
    // copied. The height is found the same way.
    const int32_t width =
        std::min({from.right - from.left, to.right - to.left, static_cast<LONG>(in.dwWidth) - from.left,
                  static_cast<LONG>(out.dwWidth) - to.left});
    const int32_t height =
        std::min({from.bottom - from.top, to.bottom - to.top, static_cast<LONG>(in.dwHeight) - from.top,
                  static_cast<LONG>(out.dwHeight) - to.top});
    // Negative starts are not clipped: such a copy is left out entirely, and the result is still
    // DD_OK.
    if (from.left >= 0 && from.top >= 0 && to.left >= 0 && to.top >= 0 && width > 0 && height > 0) {
        const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
        for (int32_t y = 0; y < height; ++y) {
            // Rows are stepped by the pitch, which can be larger than the bytes of a row. The sums
            // are signed so that a negative pitch would work too.
            const auto* src = static_cast<const uint8_t*>(in.lpSurface) +
                              static_cast<std::ptrdiff_t>(from.top + y) * in.lPitch +
                              static_cast<std::ptrdiff_t>(from.left) * static_cast<std::ptrdiff_t>(bytesPerPixel);
            auto* dst = static_cast<uint8_t*>(out.lpSurface) + static_cast<std::ptrdiff_t>(to.top + y) * out.lPitch +
                        static_cast<std::ptrdiff_t>(to.left) * static_cast<std::ptrdiff_t>(bytesPerPixel);
            // The key applies to 16-bit pixels only; at any other size the row is copied whole and
            // the key is ignored.
            if (key != nullptr && bytesPerPixel == 2) {
                // Only the low end of the key's range is compared, so exactly one colour counts as
                // transparent.
                const auto keyed = static_cast<uint16_t>(key->dwColorSpaceLowValue);
                const auto* from16 = reinterpret_cast<const uint16_t*>(src);
                auto* to16 = reinterpret_cast<uint16_t*>(dst);
                for (int32_t x = 0; x < width; ++x) {
                    if (from16[x] != keyed)
                        to16[x] = from16[x];
                }
            } else {
                std::memmove(dst, src, rowBytes);
            }
        }
    }
    if (source != target)
        target->Unlock(nullptr);
    source->Unlock(nullptr);
    return DD_OK;
}

XRDResult AnimDevice::BlitToRenderSurface(IDirectDrawSurface* source, const JXRect& sourceRect, POINT destination,
                                          const DDBLTFX* effects, DWORD flags) {
    // A rectangle empty in either dimension has nothing to copy.
    if (sourceRect.left >= sourceRect.right || sourceRect.top >= sourceRect.bottom)
        return mLastResult = XRD_OK;
    if (source == nullptr || mRender == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    const RECT from = ToRECT(sourceRect);
    // The target has the size of the source, so the blit never stretches: a source from (10, 0) to
    // (42, 16) placed at (100, 50) fills (100, 50) to (132, 66).
    const RECT to{destination.x, destination.y, destination.x + (from.right - from.left),
                  destination.y + (from.bottom - from.top)};
    HRESULT result = mRender->Blt(&to, source, &from, flags | DDBLT_WAIT, effects);
    // A lost surface is restored and the blit tried once more. mRender is read again for that,
    // because RestoreSurfaces may have replaced it.
    if (result == DDERR_SURFACELOST) {
        result = RestoreSurfaces();
        if (result == DD_OK)
            result = mRender->Blt(&to, source, &from, flags | DDBLT_WAIT, effects);
    }
    // Only missing blit hardware leads to the copy by hand, whether the first or the second try
    // reported it; other errors go back to the caller.
    if (result == DDERR_NOBLTHW) {
        // The copy by hand keeps a source colour key, as the blit would.
        const DDCOLORKEY* key =
            (flags & DDBLT_KEYSRCOVERRIDE) != 0 && effects != nullptr ? &effects->ddckSrcColorkey : nullptr;
        result = SoftwareCopy(source, from, mRender, to, key);
    }
    return mLastResult = result;
}
