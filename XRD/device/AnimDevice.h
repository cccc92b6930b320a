// The 3D library's presentation device: the DirectDraw objects and surfaces the people are rendered
// into and shown from, the ring of damage lists of the whole screen, the search paths of images, depth
// images and textures, and the choice of the Direct3D driver.
//
// The game attaches it to the framework's own DirectDraw objects (AttachToDirectDraw); the stand-alone
// path (Init, SetDisplay) creates DirectDraw and every surface itself and is used by tests only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XRD/diagnostics/XRDResult.h"
#include "framework/gfx/XRDDamageList.h"
#include "host/Direct3D.h"
#include "host/DirectDraw.h"
#include "resfile/paths/SearchPath.h"

// The device GUID held while no Direct3D device was chosen.
constexpr GUID kNoDirect3DDeviceGuid{{0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The material ramp size the game asks for, and the default.
constexpr int32_t kGameMaterialRampSize = 4;
constexpr int32_t kDefaultMaterialRampSize = 16;

// The stand-alone path never makes a device smaller than this, nor lists modes larger than the
// largest mode.
constexpr int32_t kMinDeviceSize = 50;
constexpr int32_t kLargestModeWidth = 1024;
constexpr int32_t kLargestModeHeight = 768;

struct DisplayModeRecord {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
};

struct DirectDrawDriverRecord {
    bool primary = false;  // the driver without a GUID
    GUID guid{};
    std::string description;
    std::string name;
};

struct Direct3DDeviceRecord {
    char name[64] = {};
    char description[128] = {};
    D3DDEVICEDESC hardware;
    D3DDEVICEDESC software;
    GUID guid = kNoDirect3DDeviceGuid;
    bool isHardware = false;           // the hardware half has a colour model
    bool perspectiveTextures = false;  // triangle texture caps, perspective bit
    bool depth16 = false;              // z-buffer bit depths are exactly 16 bits
    bool usable = true;

    // The hardware half when the device has one, else the emulation half.
    const D3DDEVICEDESC& Preferred() const { return isHardware ? hardware : software; }
};

class AnimDevice {
public:
    AnimDevice();
    virtual ~AnimDevice();
    AnimDevice(const AnimDevice&) = delete;
    AnimDevice& operator=(const AnimDevice&) = delete;

    // In full screen with exactly two DirectDraw drivers, the second one's GUID (a separate 3D card);
    // otherwise null, the primary driver.
    virtual const GUID* GetDirectDrawDriverGuid();

    // The game's path: the framework owns DirectDraw, the window and the surfaces and hands them in.
    // `zBuffer` may be null (one is created and attached to the render surface); `deviceGuid` null
    // chooses a device by `preferRGB` ("RGB Emulation" or "Ramp Emulation").
    XRDResult AttachToDirectDraw(HWND window, IDirectDraw* directDraw, IDirectDrawSurface* front,
                                 IDirectDrawSurface* render, IDirectDrawSurface* zBuffer, int32_t width, int32_t height,
                                 int32_t bitsPerPixel, bool fullScreen, bool renderIntoBackBuffer,
                                 const GUID* deviceGuid, int32_t preferRGB, int32_t rampSize);

    // The stand-alone path: DirectDraw, the display mode and every surface made here.
    XRDResult Init(HWND window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel);
    // -1 keeps the current value.
    XRDResult SetDisplay(int32_t fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel);
    XRDResult GoFullscreen(int32_t width, int32_t height, int32_t bitsPerPixel);
    XRDResult GoWindowed(int32_t width, int32_t height, int32_t bitsPerPixel);

    // Three lists each holding the whole device, merged.
    void DamageAll();
    // Age 2: the oldest list; any other age: the previous frame's.
    XRDDamageList& GetDamageList(int32_t age);
    // The newest list, which additions go to.
    XRDDamageList& GetCurrentDamageList();
    XRDDamageRing& GetDamageRing() { return mDamage; }
    void AddDamageRect(const JXRect& rect);

    // (0, 0) in full screen; else where the window's client area starts on the primary surface.
    XRDResult GetClientOrigin(POINT* out);
    // Stores the client origin (after the window moved).
    void UpdateClientOrigin();

    // Copies `source`'s rectangle to `destination` of the render surface, retrying once after a lost
    // surface and copying in software when the display has no blitter.
    XRDResult BlitToRenderSurface(IDirectDrawSurface* source, const JXRect& sourceRect, POINT destination,
                                  const DDBLTFX* effects, DWORD flags);
    // A copy on the front surface from `source` to `destination` (client coordinates), done once at the
    // next windowed present.
    void SetScrollBlit(const JXRect& source, const JXRect& destination);
    XRDResult RestoreSurfaces();
    void ReleaseSurfaces();

    // The device that presents: its surfaces and interfaces (not referenced for the caller).
    IDirectDraw* GetDirectDraw() const { return mDirectDraw; }
    IDirectDraw2* GetDirectDraw2() const { return mDirectDraw2; }
    IDirect3D* GetDirect3D() const { return mDirect3D; }
    IDirectDrawSurface* GetFrontSurface() const { return mFront; }
    IDirectDrawSurface* GetBackSurface() const { return mBack; }
    IDirectDrawSurface* GetRenderSurface() const { return mRender; }
    IDirectDrawSurface* GetZBufferSurface() const { return mZBuffer; }
    IDirectDrawSurface* GetDepthSurface() const { return mZBuffer; }
    HWND GetWindow() const { return mWindow; }
    bool IsFullScreen() const { return mFullScreen; }
    bool IsPageFlipping() const { return mPageFlipping; }
    bool PresentsByFlipping() const { return mPageFlipping; }
    bool RendersIntoBackBuffer() const { return mRenderIntoBackBuffer; }
    bool OwnsDirectDraw() const { return mOwnsDirectDraw; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    int32_t GetBitsPerPixel() const { return mBitsPerPixel; }
    JXRect GetDeviceRect() const { return JXRect{0, 0, mWidth, mHeight}; }
    const JXRect& GetPresentRect() const { return mDeviceRect; }
    // The house view's people set it to the whole view.
    void SetDeviceRect(const JXRect& rect) { mDeviceRect = rect; }
    const RECT& GetFrontRect() const { return mFrontRect; }
    POINT GetClientOriginPoint() const { return mClientOrigin; }
    POINT GetPresentOffset() const { return mPresentOffset; }
    void SetPresentOffset(POINT offset) { mPresentOffset = offset; }
    int32_t GetMaterialRampSize() const { return mRampSize; }
    int32_t GetPreferRGB() const { return mPreferRGB; }
    XRDResult GetLastResult() const { return mLastResult; }
    const GUID& GetDirect3DDeviceGuid() const { return mDevice.guid; }
    const Direct3DDeviceRecord& GetChosenDevice() const { return mDevice; }
    const std::vector<Direct3DDeviceRecord>& GetDeviceList() const { return mDevices; }
    const std::vector<DirectDrawDriverRecord>& GetDriverList() const { return mDrivers; }
    const std::vector<DisplayModeRecord>& GetModeList() const { return mModes; }

    // The pending scroll copy, for the present.
    bool TakeScrollBlit(JXRect* source, JXRect* destination);

    // The search paths of images, depth images and textures.
    const SearchPath& GetBitmapSearchPath() const { return mBitmapPath; }
    const SearchPath& GetDepthImageSearchPath() const { return mDepthImagePath; }
    const SearchPath& GetTextureSearchPath() const { return mTexturePath; }
    void SetTextureSearchPath(const std::string& path) { mTexturePath = SearchPath(path); }

    // The image files of these paths as surfaces (the caller owns the reference; `out` is set only on
    // success, and the result is also the last result). A texture is a BMP or PPM file of the texture
    // path read into a surface of `surfaceTemplate` (a PPM one in video memory when rendering into the
    // back buffer), remapped to `palette` when one is given; an image the same from the bitmap path,
    // never remapped; a depth image a ZBF file of the depth-image path on the scale of the projection of
    // `nearPlane`, `farPlane` and `fieldOfView` (radians).
    XRDResult LoadTexture(IDirectDrawSurface** out, const std::string& name, const DDSURFACEDESC* surfaceTemplate,
                          IDirectDrawPalette* palette);
    XRDResult LoadImage(IDirectDrawSurface** out, const std::string& name, const DDSURFACEDESC* surfaceTemplate);
    XRDResult LoadDepthImage(IDirectDrawSurface** out, const std::string& name, float nearPlane, float farPlane,
                             float fieldOfView);

private:
    void StoreDisplay(HWND window, bool fullScreen, int32_t width, int32_t height, int32_t bitsPerPixel);
    // The second DirectDraw interface with the capabilities, and the Direct3D interface.
    XRDResult QueryInterfaces();
    XRDResult ChooseDevice();
    XRDResult CreateDirectDraw();
    XRDResult CreateSurfaces(bool withZBuffer);
    XRDResult CreateZBuffer(int32_t width, int32_t height);
    void RegisterFileTypes();
    void ReleaseDirectDraw();
    // Row by row through locks, for a display without a blitter.
    // Plain rows; with `key` (16-bit surfaces), source pixels of the key's low value are left out.
    XRDResult SoftwareCopy(IDirectDrawSurface* source, const RECT& from, IDirectDrawSurface* target, const RECT& to,
                           const DDCOLORKEY* key = nullptr);

    XRDResult mLastResult = XRD_OK;
    bool mFullScreen = false;
    int32_t mBitsPerPixel = 0;
    bool mModeChanged = false;
    POINT mClientOrigin{0, 0};
    POINT mPresentOffset{0, 0};
    RECT mFrontRect{0, 0, 0, 0};
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    JXRect mDeviceRect{0, 0, 0, 0};
    DisplayModeRecord mSavedMode;
    bool mModeSwitchPending = false;
    int32_t mPreferRGB = 1;
    int32_t mRampSize = kDefaultMaterialRampSize;
    IDirectDraw* mDirectDraw = nullptr;
    IDirectDraw2* mDirectDraw2 = nullptr;
    IDirectDrawSurface* mFront = nullptr;
    IDirectDrawSurface* mBack = nullptr;
    IDirectDrawSurface* mRender = nullptr;
    IDirectDrawSurface* mZBuffer = nullptr;
    IDirectDrawClipper* mClipper = nullptr;
    IDirect3D* mDirect3D = nullptr;
    HWND mTopWindow = nullptr;
    HWND mWindow = nullptr;
    DDCAPS mDriverCaps;
    DDCAPS mEmulationCaps;
    SearchPath mBitmapPath;
    SearchPath mDepthImagePath;
    SearchPath mTexturePath;
    XRDDamageRing mDamage;
    bool mOwnsDirectDraw = true;
    bool mScrollPending = false;
    JXRect mScrollSource{0, 0, 0, 0};
    JXRect mScrollDestination{0, 0, 0, 0};
    std::vector<DisplayModeRecord> mModes;
    std::vector<DirectDrawDriverRecord> mDrivers;
    std::vector<Direct3DDeviceRecord> mDevices;
    Direct3DDeviceRecord mDevice;
    bool mPageFlipping = false;
    bool mRenderIntoBackBuffer = false;
};
