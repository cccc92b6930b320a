// The Direct3D device of the 3D library, bound to one animation device: it owns the Direct3D device
// interface, the viewports, the table of lights and the texture and material managers, and it shows
// every finished frame (the screen buffer calls Present in place of its own flip or blit).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "XRD/diagnostics/XRDResult.h"
#include "framework/gfx/cIJXScreenPresenter.h"
#include "host/Direct3D.h"

class AnimDevice;
class Light;
class Material;
class MaterialManager;
class Texture;
class TextureManager;
class Viewport3D;
struct ViewportRecord;

class Device3D : public cIJXScreenPresenter {
public:
    static constexpr int32_t kMaxViewports = 12;
    static constexpr int32_t kMaxLights = 32;

    Device3D();
    ~Device3D() override;
    Device3D(const Device3D&) = delete;
    Device3D& operator=(const Device3D&) = delete;

    // Init with the animation device's window, full-screen flag, size and depth.
    XRDResult AttachToAnimDevice(AnimDevice* device);
    // Obtains the Direct3D device from the render surface and makes the two managers.
    XRDResult Init(AnimDevice* device, HWND window, bool fullScreen, int32_t width, int32_t height, int32_t depth);

    // A viewport of the rectangle, or of the whole device when it is null.
    XRDResult CreateViewport(Viewport3D** out, const JXRect* rect);
    // A viewport made the same as a saved one.
    XRDResult CreateViewport(Viewport3D** out, ViewportRecord& record);
    // A viewport not of this device answers 0 and nothing happens.
    XRDResult DestroyViewport(Viewport3D* viewport);
    int32_t GetViewportCount() const { return static_cast<int32_t>(mViewports.size()); }
    Viewport3D* GetViewport(int32_t index) const { return mViewports[static_cast<size_t>(index)]; }

    // Shows the frame: the newest damage list and one older one (the previous frame's in a window,
    // the oldest when flipping), then a fresh list goes into the ring. Answers the last result.
    HRESULT Present() override;

    // Each light is made and initialised for this device and kept in the table; the caller gets a
    // reference of its own. With 32 lights in the table, one held by the table alone is dropped to
    // make room; when none is, 0x9B0B0001 and out null.
    XRDResult CreateDirectionalLight(Light** out, bool addToViewports);
    XRDResult CreatePointLight(Light** out, bool addToViewports);
    XRDResult CreateParallelPointLight(Light** out, bool addToViewports);
    XRDResult CreateSpotLight(Light** out, bool addToViewports);
    // Drops the first table entry that is empty or held by the table alone; false when none is.
    bool FreeUnusedLight();
    XRDResult AddLightToViewports(Light* light);
    XRDResult RemoveLightFromViewports(Light* light);
    int32_t GetLightCount() const { return static_cast<int32_t>(mLights.size()); }
    Light* GetLight(int32_t index) const { return mLights[static_cast<size_t>(index)]; }

    // A new material of that name through the material manager (one reference for the caller), and its
    // release; a texture shared by name through the texture manager, and its freeing.
    XRDResult GetMaterial(const char* name, Material** out);
    XRDResult ReleaseMaterial(Material* material);
    XRDResult LoadTexture(const char* name, Texture** out);
    XRDResult FreeTexture(Texture* texture);

    XRDResult RestoreSurfaces();
    // Adds the whole device, or a rectangle, to the animation device's newest damage list.
    void DamageAll();
    void AddDamageRect(const JXRect& rect);

    // The Direct3D device's statistics (24 bytes).
    XRDResult GetStats(D3DSTATS* stats);
    // The triangles, lines, points, spans and vertices since the previous dump, to the debug stream.
    void DumpStats();
    // The text DumpStats writes for the counts between two statistics records.
    static std::string StatsText(const D3DSTATS& previous, const D3DSTATS& now);
    // The hardware and software descriptions of every device the animation device listed.
    void DumpDeviceDescriptions();

    // Display switching of the stand-alone path: -1 keeps width, height or depth.
    XRDResult GoFullscreen(int32_t width, int32_t height, int32_t depth);
    XRDResult GoWindowed(int32_t width, int32_t height, int32_t depth);

    // The screen buffer's side.
    void AddScreenDamage(const JXRect& rect) override { AddDamageRect(rect); }
    void UpdateClientOrigin() override;

    AnimDevice* GetAnimDevice() const { return mAnimDevice; }
    IDirect3DDevice* GetDirect3DDevice() const { return mDevice; }
    IDirect3D* GetDirect3D() const { return mDirect3D; }
    IDirectDraw* GetDirectDraw() const { return mDirectDraw; }
    MaterialManager* GetMaterialManager() const { return mMaterials.get(); }
    TextureManager* GetTextureManager() const { return mTextures.get(); }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    XRDResult GetLastResult() const { return mLastResult; }

private:
    template <typename Kind>
    XRDResult CreateLight(Light** out, bool addToViewports);
    // A new viewport, kept when `init` succeeds.
    XRDResult MakeViewport(Viewport3D** out, const std::function<XRDResult(Viewport3D&)>& init);
    // Takes size and interfaces from the animation device and obtains the Direct3D device again.
    XRDResult Rebind();
    XRDResult SwitchDisplay(bool fullScreen, int32_t width, int32_t height, int32_t depth);
    // False when the present ended at once, without rolling the ring.
    bool PresentFlipping();
    bool PresentWindowed();

    XRDResult mLastResult = XRD_OK;
    AnimDevice* mAnimDevice = nullptr;
    std::unique_ptr<MaterialManager> mMaterials;
    std::unique_ptr<TextureManager> mTextures;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::vector<Viewport3D*> mViewports;
    std::vector<Light*> mLights;
    IDirectDraw* mDirectDraw = nullptr;
    IDirect3D* mDirect3D = nullptr;
    IDirect3DDevice* mDevice = nullptr;
    D3DSTATS mPreviousStats;
};
