/*
 * Binds a Direct3D device to the animation device's render surface, owns the materials, textures,
 * viewports and lights made for it, and brings the rendered picture to the front surface. Init
 * must succeed first: it calls Rebind to get the Direct3D device, then builds the material and
 * texture managers that the loading calls pass through. Present copies or flips the damaged parts
 * and then starts a new damage list in the animation device's ring. SwitchDisplay takes down what
 * hangs on the old device, lets the animation device change the display, and rebuilds through
 * Rebind. Results are kept in mLastResult, which later calls overwrite.
 */
#include "XRD/device/Device3D.h"

#include <algorithm>
#include <functional>
#include <new>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/ComReference.h"
#include "XRD/diagnostics/DeviceDescriptionDump.h"
#include "XRD/diagnostics/ErrorText.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "XRD/lights/Light.h"
#include "XRD/materials/MaterialManager.h"
#include "XRD/materials/TextureManager.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

// The source named when a flip stays lost.
constexpr const char* kPresentSource = "XRD\\xrdanimdevice.cpp";

RECT ToRECT(const JXRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

// Moves `rect` and keeps the part inside `bound`; the other rectangle follows every cut.
void ClipPair(RECT& rect, RECT& other, const RECT& bound) {
    // Each value is how far one edge sticks out of the bound, or 0 when it lies inside. With a
    // bound of 0 to 800 and a rect of 700 to 900, right is 100, so the rect becomes 700 to 800 and
    // a partner of 600 to 800 becomes 600 to 700. The same amounts come off both, so a pair of
    // equal size stays equal and the copy is not stretched.
    const LONG left = std::max<LONG>(bound.left - rect.left, 0);
    const LONG top = std::max<LONG>(bound.top - rect.top, 0);
    const LONG right = std::max<LONG>(rect.right - bound.right, 0);
    const LONG bottom = std::max<LONG>(rect.bottom - bound.bottom, 0);
    rect = RECT{rect.left + left, rect.top + top, rect.right - right, rect.bottom - bottom};
    other = RECT{other.left + left, other.top + top, other.right - right, other.bottom - bottom};
}

// A rectangle wholly outside the bound comes out of ClipPair inverted, not zero-sized: 900 to 1000
// against a right bound of 800 becomes 900 to 800. The test therefore uses >= instead of comparing
// for equality.
bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

Device3D::Device3D() = default;

// The order matters: the managers go first, then the lights and viewports, and the Direct3D device
// last, because DestroyViewport still calls it.
Device3D::~Device3D() {
    mMaterials.reset();
    mTextures.reset();
    std::vector<Light*> lights;
    // The table is emptied before the first Release, so mLights holds no pointer to a light that
    // is going away.
    lights.swap(mLights);
    for (Light* light : lights) {
        if (light != nullptr)
            light->Release();
    }
    while (!mViewports.empty()) {
        Viewport3D* last = mViewports.back();
        // DestroyViewport keeps the viewport in the list when the device refuses to delete it.
        // Without this exit the loop would try the same last entry for ever.
        if (DestroyViewport(last) != XRD_OK || (!mViewports.empty() && mViewports.back() == last))
            break;
    }
    if (mDevice != nullptr)
        mDevice->Release();
}

// The null check has to come before Init, since the arguments are read from the device itself.
XRDResult Device3D::AttachToAnimDevice(AnimDevice* device) {
    if (device == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    return Init(device, device->GetWindow(), device->IsFullScreen(), device->GetWidth(), device->GetHeight(),
                device->GetBitsPerPixel());
}

// Window, full-screen flag and depth are ignored; the display's state is asked of the animation
// device when needed. The managers are created only after Rebind succeeded, so until then the
// material and texture calls answer XRD_ERR_NOT_INITIALIZED on a new object.
XRDResult Device3D::Init(AnimDevice* device, HWND /*window*/, bool /*fullScreen*/, int32_t width, int32_t height,
                         int32_t /*depth*/) {
    mLastResult = XRD_OK;
    mWidth = width;
    mHeight = height;
    mAnimDevice = device;
    if (device == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    if ((mLastResult = Rebind()) != XRD_OK)
        return mLastResult;
    mMaterials.reset(new (std::nothrow) MaterialManager(this));
    mTextures.reset(new (std::nothrow) TextureManager(this));
    if (mMaterials == nullptr || mTextures == nullptr)
        return mLastResult = XRD_ERR_OUT_OF_MEMORY;
    return mLastResult = mTextures->Init();
}

// Fetches the interfaces again from the animation device and asks its render surface for a device
// of the chosen GUID. Both Init and SwitchDisplay come through here. The old device is released
// first, so mDevice is null after any failure.
XRDResult Device3D::Rebind() {
    mDirectDraw = mAnimDevice->GetDirectDraw();
    mDirect3D = mAnimDevice->GetDirect3D();
    ReleaseReference(mDevice);
    IDirectDrawSurface* render = mAnimDevice->GetRenderSurface();
    if (render == nullptr)
        return XRD_ERR_NULL_COM_POINTER;
    void* device = nullptr;
    const HRESULT result = render->QueryInterface(mAnimDevice->GetDirect3DDeviceGuid(), &device);
    if (result != D3D_OK)
        return result;
    // QueryInterface has already counted a reference for the caller, so the slot takes it over
    // without an AddRef.
    mDevice = static_cast<IDirect3DDevice*>(device);
    return XRD_OK;
}

XRDResult Device3D::GetMaterial(const char* name, Material** out) {
    // The output is cleared before the checks, so a caller who ignores the result finds null and
    // not an old pointer.
    if (out != nullptr)
        *out = nullptr;
    if (name == nullptr || out == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    if (mMaterials == nullptr)
        return mLastResult = XRD_ERR_NOT_INITIALIZED;
    return mLastResult = mMaterials->GetMaterial(out, name);
}

XRDResult Device3D::ReleaseMaterial(Material* material) {
    if (mMaterials == nullptr)
        return mLastResult = XRD_ERR_NOT_INITIALIZED;
    return mLastResult = mMaterials->ReleaseMaterial(material);
}

XRDResult Device3D::LoadTexture(const char* name, Texture** out) {
    if (out != nullptr)
        *out = nullptr;
    if (name == nullptr || out == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    if (mTextures == nullptr)
        return mLastResult = XRD_ERR_NOT_INITIALIZED;
    return mLastResult = mTextures->LoadTexture(out, name);
}

XRDResult Device3D::FreeTexture(Texture* texture) {
    if (mTextures == nullptr)
        return mLastResult = XRD_ERR_NOT_INITIALIZED;
    return mLastResult = mTextures->FreeTexture(texture);
}

XRDResult Device3D::CreateViewport(Viewport3D** out, const JXRect* rect) {
    return MakeViewport(out, [rect](Viewport3D& viewport) { return viewport.Init(rect); });
}

XRDResult Device3D::CreateViewport(Viewport3D** out, ViewportRecord& record) {
    return MakeViewport(out, [&record](Viewport3D& viewport) { return viewport.Init(record); });
}

// Shared by both CreateViewport forms, which differ only in the Init call they pass in. The
// viewport enters the list and *out only after that call succeeded; on failure it is deleted and
// *out stays null.
XRDResult Device3D::MakeViewport(Viewport3D** out, const std::function<XRDResult(Viewport3D&)>& init) {
    if (out == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    *out = nullptr;
    // The device has room for twelve viewports; a thirteenth is refused as memory would be.
    if (GetViewportCount() >= kMaxViewports)
        return mLastResult = XRD_ERR_OUT_OF_MEMORY;
    auto* viewport = new (std::nothrow) Viewport3D(this);
    if (viewport == nullptr)
        return mLastResult = XRD_ERR_OUT_OF_MEMORY;
    const XRDResult result = init(*viewport);
    if (result != XRD_OK) {
        delete viewport;
        return mLastResult = result;
    }
    mViewports.push_back(viewport);
    *out = viewport;
    return mLastResult = XRD_OK;
}

// A pointer that is not in the list, null included, is never dereferenced and gives XRD_OK, so
// destroying a viewport twice does nothing the second time.
XRDResult Device3D::DestroyViewport(Viewport3D* viewport) {
    auto at = std::find(mViewports.begin(), mViewports.end(), viewport);
    if (at == mViewports.end())
        return mLastResult = XRD_OK;
    // The Direct3D side is detached first. If that fails, the viewport stays listed and alive, and
    // the call can be repeated.
    if (mDevice != nullptr && viewport->GetD3DViewport() != nullptr) {
        const XRDResult removed = mDevice->DeleteViewport(viewport->GetD3DViewport());
        if (removed != D3D_OK)
            return mLastResult = removed;
    }
    mViewports.erase(at);
    delete viewport;
    return mLastResult = XRD_OK;
}

// The four public creators differ only in the class they name here. The light is initialised
// before the table limit is looked at, and a full table first tries to give up one unused light.
template <typename Kind>
XRDResult Device3D::CreateLight(Light** out, bool addToViewports) {
    if (out == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    *out = nullptr;
    Light* light = new (std::nothrow) Kind(this);
    if (light == nullptr)
        return mLastResult = XRD_ERR_OUT_OF_MEMORY;
    // One reference for the table, one for the caller.
    light->AddRef();
    light->AddRef();
    XRDResult made = light->Init();
    if (made == XRD_OK && GetLightCount() >= kMaxLights && !FreeUnusedLight())
        made = XRD_ERR_OUT_OF_MEMORY;
    if (made != XRD_OK) {
        // Gives back both references taken above; the light has not entered the table yet, so
        // nothing else there refers to it.
        light->Release();
        light->Release();
        return mLastResult = made;
    }
    mLights.push_back(light);
    *out = light;
    // By now the light is in the table and in *out, so an error from a viewport still leaves the
    // caller with a reference to release.
    return mLastResult = addToViewports ? AddLightToViewports(light) : XRD_OK;
}

XRDResult Device3D::CreateDirectionalLight(Light** out, bool addToViewports) {
    return CreateLight<DirectionalLight>(out, addToViewports);
}

XRDResult Device3D::CreatePointLight(Light** out, bool addToViewports) {
    return CreateLight<PointLight>(out, addToViewports);
}

XRDResult Device3D::CreateParallelPointLight(Light** out, bool addToViewports) {
    return CreateLight<ParallelPointLight>(out, addToViewports);
}

XRDResult Device3D::CreateSpotLight(Light** out, bool addToViewports) {
    return CreateLight<SpotLight>(out, addToViewports);
}

// Makes room for one light. A count of 1 means that only the table's own reference is left, so
// nobody else holds the light. Null entries are dropped as well.
bool Device3D::FreeUnusedLight() {
    for (auto it = mLights.begin(); it != mLights.end(); ++it) {
        Light* light = *it;
        if (light == nullptr || light->GetRefCount() == 1) {
            // Erasing invalidates the iterator, which is why the loop ends with this entry and
            // frees no more than one.
            mLights.erase(it);
            if (light != nullptr)
                light->Release();
            return true;
        }
    }
    return false;
}

// Stops at the first viewport that fails; those before it keep the light.
XRDResult Device3D::AddLightToViewports(Light* light) {
    for (Viewport3D* viewport : mViewports) {
        const XRDResult result = viewport->AddLight(light);
        if (result != XRD_OK)
            return mLastResult = result;
    }
    return mLastResult = XRD_OK;
}

XRDResult Device3D::RemoveLightFromViewports(Light* light) {
    for (Viewport3D* viewport : mViewports) {
        const XRDResult result = viewport->RemoveLight(light);
        if (result != XRD_OK)
            return mLastResult = result;
    }
    return mLastResult = XRD_OK;
}

XRDResult Device3D::RestoreSurfaces() {
    if (mAnimDevice == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    return mLastResult = mAnimDevice->RestoreSurfaces();
}

// Adds one rectangle to the newest list only, unlike the animation device's own DamageAll, which
// fills all three lists.
void Device3D::DamageAll() {
    AddDamageRect(JXRect{0, 0, mWidth, mHeight});
}

void Device3D::AddDamageRect(const JXRect& rect) {
    if (mAnimDevice != nullptr)
        mAnimDevice->AddDamageRect(rect);
}

void Device3D::UpdateClientOrigin() {
    if (mAnimDevice != nullptr)
        mAnimDevice->UpdateClientOrigin();
}

// Without a front or render surface nothing is shown and the previous mLastResult is returned
// unchanged.
HRESULT Device3D::Present() {
    if (mAnimDevice == nullptr || mAnimDevice->GetFrontSurface() == nullptr ||
        mAnimDevice->GetRenderSurface() == nullptr)
        return mLastResult;
    // The display has no palette-indexed modes, so there is never a palette to set on the front.
    const bool goOn = mAnimDevice->IsPageFlipping() ? PresentFlipping() : PresentWindowed();
    // When the present was given up, the ring is not advanced, so the current damage stays in the
    // newest list and is shown by the next call.
    if (!goOn)
        return mLastResult;
    mAnimDevice->GetDamageRing().Push(XRDDamageList());
    return mLastResult;
}

bool Device3D::PresentFlipping() {
    AnimDevice& anim = *mAnimDevice;
    IDirectDrawSurface* front = anim.GetFrontSurface();
    IDirectDrawSurface* render = anim.GetRenderSurface();
    IDirectDrawSurface* back = anim.GetBackSurface();
    mLastResult = XRD_OK;
    // When the people are rendered straight into the back buffer there is nothing to copy, and
    // only the flip remains.
    if (back != nullptr && render != back) {
        XRDDamageList shown;
        shown.AddList(anim.GetCurrentDamageList());
        shown.AddList(anim.GetDamageList(2));
        shown.ClipTo(anim.GetDeviceRect());
        for (const JXRect& r : shown.Rects()) {
            if (r.left >= r.right || r.top >= r.bottom)
                continue;
            const RECT rect = ToRECT(r);
            HRESULT blit = back->Blt(&rect, render, &rect, DDBLT_ASYNC, nullptr);
            if (blit == DDERR_SURFACELOST) {
                blit = anim.RestoreSurfaces();
                if (blit == DD_OK)
                    blit = back->Blt(&rect, render, &rect, DDBLT_ASYNC, nullptr);
                // Reached both when the restore failed and when the second copy failed; this last
                // attempt waits for the blitter instead of returning while it is busy.
                if (blit != DD_OK)
                    blit = back->Blt(&rect, render, &rect, DDBLT_WAIT, nullptr);
            }
            mLastResult = blit;
        }
    }
    // The flip's result replaces that of the copies, so mLastResult tells about a copy only until
    // here.
    HRESULT flip = front->Flip(nullptr, DDFLIP_WAIT);
    if (flip == DDERR_SURFACELOST) {
        const HRESULT restored = anim.RestoreSurfaces();
        if (restored != DD_OK) {
            mLastResult = restored;
            return true;
        }
        flip = front->Flip(nullptr, DDFLIP_WAIT);
        if (flip != DD_OK) {
            XRDDebugStream() << "mFrontBuffer->Flip returned\n:" << ErrorText(flip) << "in " << kPresentSource << ", "
                             << static_cast<int32_t>(__LINE__) << "\n";
            XRDDebugStream().Flush();
            mLastResult = flip;
            return false;
        }
    }
    mLastResult = flip;
    return true;
}

// Serves every display that does not flip pages, so it also runs in full screen; the loop below
// picks the copy call accordingly.
bool Device3D::PresentWindowed() {
    AnimDevice& anim = *mAnimDevice;
    IDirectDrawSurface* front = anim.GetFrontSurface();
    IDirectDrawSurface* render = anim.GetRenderSurface();
    const POINT origin = anim.GetClientOriginPoint();
    const RECT& frontRect = anim.GetFrontRect();
    mLastResult = XRD_OK;

    JXRect scrollFrom;
    JXRect scrollTo;
    // The scroll has to come before the damage copies: it moves pixels already on the front
    // surface, and the fresh rectangles must land on top of them.
    if (anim.TakeScrollBlit(&scrollFrom, &scrollTo)) {
        RECT from{scrollFrom.left + origin.x, scrollFrom.top + origin.y, scrollFrom.right + origin.x,
                  scrollFrom.bottom + origin.y};
        RECT to{scrollTo.left + origin.x, scrollTo.top + origin.y, scrollTo.right + origin.x,
                scrollTo.bottom + origin.y};
        // Clips the pair twice with the roles swapped, so that neither the target nor the source
        // reaches outside the front rectangle. Each cut is passed on to the other one.
        ClipPair(to, from, frontRect);
        ClipPair(from, to, frontRect);
        if (!IsEmpty(from) && !IsEmpty(to)) {
            // The asynchronous copy can be refused while the blitter is busy; the second call
            // waits for it.
            if (front->Blt(&to, front, &from, DDBLT_ASYNC, nullptr) != DD_OK)
                mLastResult = front->Blt(&to, front, &from, DDBLT_WAIT, nullptr);
        }
    }

    XRDDamageList shown;
    shown.AddList(anim.GetCurrentDamageList());
    shown.AddList(anim.GetDamageList(1));
    shown.ClipTo(anim.GetDeviceRect());
    const POINT offset = anim.GetPresentOffset();
    // Damage is in device coordinates, the front surface in screen coordinates. With a client
    // origin of (100, 50) and an offset of (10, 0), the rectangle 0, 0, 20, 20 is shown at 110,
    // 50, 130, 70.
    const LONG dx = origin.x + offset.x;
    const LONG dy = origin.y + offset.y;
    for (const JXRect& r : shown.Rects()) {
        if (r.left >= r.right || r.top >= r.bottom)
            continue;
        const RECT from = ToRECT(r);
        const RECT to{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        HRESULT blit;
        if (anim.IsFullScreen()) {
            // BltFast takes only the upper left corner of the target, gets its size from the
            // source rectangle and does no clipping.
            blit =
                front->BltFast(static_cast<DWORD>(to.left), static_cast<DWORD>(to.top), render, &from, DDBLTFAST_WAIT);
            if (blit == DDERR_SURFACELOST) {
                blit = anim.RestoreSurfaces();
                if (blit == DD_OK)
                    blit = front->BltFast(static_cast<DWORD>(to.left), static_cast<DWORD>(to.top), render, &from,
                                          DDBLTFAST_WAIT);
                if (blit != DD_OK) {
                    mLastResult = blit;
                    // Giving up here keeps the damage for the next present. In a window a failed
                    // copy is only recorded and the remaining rectangles are still tried.
                    return false;
                }
            }
        } else {
            blit = front->Blt(&to, render, &from, DDBLT_ASYNC, nullptr);
            if (blit == DDERR_SURFACELOST) {
                blit = anim.RestoreSurfaces();
                if (blit == DD_OK)
                    blit = front->Blt(&to, render, &from, DDBLT_ASYNC, nullptr);
            }
            if (blit != DD_OK)
                blit = front->Blt(&to, render, &from, DDBLT_WAIT, nullptr);
        }
        // Each rectangle overwrites the result, so the last one copied decides what Present
        // returns.
        mLastResult = blit;
    }
    return true;
}

XRDResult Device3D::GetStats(D3DSTATS* stats) {
    if (stats == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    if (mDevice == nullptr)
        return mLastResult = XRD_ERR_NULL_COM_POINTER;
    *stats = D3DSTATS{};
    return mLastResult = mDevice->GetStats(stats);
}

void Device3D::DumpStats() {
    D3DSTATS now;
    if (GetStats(&now) != XRD_OK)
        return;
    DebugStringStream& out = XRDDebugStream();
    out << StatsText(mPreviousStats, now);
    out.Flush();
    // Kept only after a successful read, so the next dump counts from the last one that was
    // written.
    mPreviousStats = now;
}

std::string Device3D::StatsText(const D3DSTATS& previous, const D3DSTATS& now) {
    // The counters are subtracted as unsigned numbers, so one that wrapped still gives the right
    // step: from 4294967290 to 4 is 10. The cast shows a counter that was reset as negative: from
    // 100 to 40 is -60.
    auto since = [](uint32_t a, uint32_t b) { return std::to_string(static_cast<int32_t>(a - b)); };
    return "...\nDevice3D::DumpStats\nTriangles: " + since(now.dwTrianglesDrawn, previous.dwTrianglesDrawn) +
           " Lines: " + since(now.dwLinesDrawn, previous.dwLinesDrawn) +
           " Points: " + since(now.dwPointsDrawn, previous.dwPointsDrawn) +
           " Spans: " + since(now.dwSpansDrawn, previous.dwSpansDrawn) +
           "\nVx processed: " + since(now.dwVerticesProcessed, previous.dwVerticesProcessed) + "\n...\n";
}

void Device3D::DumpDeviceDescriptions() {
    if (mAnimDevice == nullptr)
        return;
    for (const Direct3DDeviceRecord& record : mAnimDevice->GetDeviceList()) {
        WriteDebugOutput("\n--Hardware Description--");
        WriteDebugOutput(DeviceDescriptionDump(nullptr, record.hardware));
        WriteDebugOutput("\n--Software Description--");
        WriteDebugOutput(DeviceDescriptionDump(nullptr, record.software));
    }
}

// Everything made on the old Direct3D device must let go before the display changes, and is
// brought back only once Rebind has a new one. Any failure returns at once and skips the remaining
// steps.
XRDResult Device3D::SwitchDisplay(bool fullScreen, int32_t width, int32_t height, int32_t depth) {
    if (mAnimDevice == nullptr)
        return mLastResult = XRD_ERR_NULL_POINTER;
    // The value -1 keeps the current setting. It is resolved before the switch, while the
    // animation device still reports the old display.
    width = width == -1 ? mAnimDevice->GetWidth() : width;
    height = height == -1 ? mAnimDevice->GetHeight() : height;
    depth = depth == -1 ? mAnimDevice->GetBitsPerPixel() : depth;
    if (mTextures != nullptr)
        mTextures->ReleaseAll();
    if (mMaterials != nullptr)
        mMaterials->ReleaseAll();
    for (Light* light : mLights) {
        if (light != nullptr)
            light->Suspend();
    }
    ReleaseReference(mDevice);
    XRDResult result =
        fullScreen ? mAnimDevice->GoFullscreen(width, height, depth) : mAnimDevice->GoWindowed(width, height, depth);
    if (result != XRD_OK)
        return mLastResult = result;
    // Read back from the animation device instead of copied from the arguments, so that DamageAll
    // covers the size really in use.
    mWidth = mAnimDevice->GetWidth();
    mHeight = mAnimDevice->GetHeight();
    if ((result = Rebind()) != XRD_OK)
        return mLastResult = result;
    // Lights resume first, then the textures return, then the materials; each step needs the
    // device that Rebind has just fetched to be in place.
    for (Light* light : mLights) {
        if (light != nullptr && (result = light->Resume()) != XRD_OK)
            return mLastResult = result;
    }
    if (mTextures != nullptr && (result = mTextures->RestoreAll()) != XRD_OK)
        return mLastResult = result;
    if (mMaterials != nullptr && (result = mMaterials->RestoreAll()) != XRD_OK)
        return mLastResult = result;
    return mLastResult = XRD_OK;
}

XRDResult Device3D::GoFullscreen(int32_t width, int32_t height, int32_t depth) {
    return SwitchDisplay(true, width, height, depth);
}

XRDResult Device3D::GoWindowed(int32_t width, int32_t height, int32_t depth) {
    return SwitchDisplay(false, width, height, depth);
}
