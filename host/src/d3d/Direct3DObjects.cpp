// The Direct3D objects around the rasteriser: devices, buffers, viewports, materials, textures,
// lights and matrices. Executing a buffer is in ExecuteBufferRun.cpp.
#include <algorithm>
#include <cstring>

#include "host/DepthValues.h"
#include "host/Direct3D.h"
#include "host/src/d3d/DeviceState.h"
#include "host/src/d3d/TriangleRasteriser.h"

namespace {

// The first free slot of a handle table, or a new one; answers the handle (index + 1).
template <typename T>
uint32_t TakeSlot(std::vector<std::optional<T>>& table, T value) {
    // Slots given up are reset in place, not erased, so the handles of the other entries keep
    // their index. With a table of A, empty, C the loop stops at index 1 and answers handle 2, so
    // a handle that was given up can come back for a new object.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = std::move(value);
            return static_cast<uint32_t>(i + 1);
        }
    }
    table.emplace_back(std::move(value));
    return static_cast<uint32_t>(table.size());
}

// The texels of a 16-bit surface as 8-bit red, green and blue.
HRESULT ReadTexels(IDirectDrawSurface* source, D3DTexels* texels) {
    // Textures are drawn from 16-bit colours; the device lists no indexed texture format.
    if (source->IsIndexed())
        return DDERR_INVALIDPIXELFORMAT;
    DDPIXELFORMAT format;
    source->GetPixelFormat(&format);
    DDSURFACEDESC desc;
    const HRESULT locked = source->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    if (locked != DD_OK)
        return locked;
    const D3DChannel channels[3] = {ChannelOfMask(format.dwRBitMask), ChannelOfMask(format.dwGBitMask),
                                    ChannelOfMask(format.dwBBitMask)};
    texels->width = static_cast<int32_t>(desc.dwWidth);
    texels->height = static_cast<int32_t>(desc.dwHeight);
    texels->texels.assign(static_cast<size_t>(texels->width) * texels->height, {});
    for (int y = 0; y < texels->height; ++y) {
        // The pitch counts bytes and may exceed two per pixel, so the row is found on a byte
        // pointer before the cast.
        const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(desc.lpSurface) +
                                                            static_cast<ptrdiff_t>(y) * desc.lPitch);
        for (int x = 0; x < texels->width; ++x) {
            uint8_t texel[3];
            for (int i = 0; i < 3; ++i) {
                // A channel is stretched to 0..255 with rounding: with 5 bits top is 31, so 16
                // becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255. A channel without bits
                // has a top of 0, which the tests below turn into 0 instead of a division by zero.
                const uint32_t top = (1u << channels[i].bits) - 1;
                const uint32_t value = top == 0 ? 0 : (row[x] >> channels[i].shift) & top;
                texel[i] = static_cast<uint8_t>(top == 0 ? 0 : (value * 255 + top / 2) / top);
            }
            texels->texels[static_cast<size_t>(y) * texels->width + x] = D3DTexel(texel[0], texel[1], texel[2]);
        }
    }
    source->Unlock(nullptr);
    return texels->width == 0 || texels->height == 0 ? DDERR_INVALIDPARAMS : D3D_OK;
}

// Copies the picture of one surface into another of the same size and pixel format.
HRESULT CopySurface(IDirectDrawSurface* source, IDirectDrawSurface* target) {
    DDSURFACEDESC from;
    DDSURFACEDESC to;
    source->GetSurfaceDesc(&from);
    target->GetSurfaceDesc(&to);
    const DDPIXELFORMAT& a = from.ddpfPixelFormat;
    const DDPIXELFORMAT& b = to.ddpfPixelFormat;
    if (from.dwWidth != to.dwWidth || from.dwHeight != to.dwHeight || a.dwFlags != b.dwFlags ||
        a.dwRGBBitCount != b.dwRGBBitCount || a.dwRBitMask != b.dwRBitMask || a.dwGBitMask != b.dwGBitMask ||
        a.dwBBitMask != b.dwBBitMask) {
        return DDERR_INVALIDPARAMS;
    }
    HRESULT result = source->Lock(nullptr, &from, DDLOCK_WAIT, nullptr);
    if (result != DD_OK)
        return result;
    // When the second lock fails the first must be given back, or the source would stay locked.
    if ((result = target->Lock(nullptr, &to, DDLOCK_WAIT, nullptr)) != DD_OK) {
        source->Unlock(nullptr);
        return result;
    }
    // Only the pixels of a row are copied, not the padding: 64 pixels of 16 bits are 128 bytes.
    // The two pitches may differ, hence one copy per row.
    const size_t rowBytes = static_cast<size_t>(from.dwWidth) * (a.dwRGBBitCount / 8);
    for (DWORD y = 0; y < from.dwHeight; ++y) {
        std::memcpy(static_cast<uint8_t*>(to.lpSurface) + static_cast<ptrdiff_t>(y) * to.lPitch,
                    static_cast<const uint8_t*>(from.lpSurface) + static_cast<ptrdiff_t>(y) * from.lPitch, rowBytes);
    }
    target->Unlock(nullptr);
    source->Unlock(nullptr);
    return D3D_OK;
}

}  // namespace

IDirect3DExecuteBuffer::IDirect3DExecuteBuffer(size_t size) : bytes_(size, 0), generation_(NextD3DGeneration()) {}

HRESULT IDirect3DExecuteBuffer::Lock(D3DEXECUTEBUFFERDESC* desc) {
    if (desc == nullptr)
        return DDERR_INVALIDPARAMS;
    if (locked_)
        return D3DERR_EXECUTE_LOCKED;
    locked_ = true;
    // The caller can write through lpData from now on, so the contents count as changed even if
    // nothing is written. DrawingKey knows the bytes only by this number: a write made after
    // Unlock would leave it as it was, and pixels kept for the old bytes could be put back.
    generation_ = NextD3DGeneration();
    desc->lpData = bytes_.data();
    desc->dwBufferSize = static_cast<uint32_t>(bytes_.size());
    return D3D_OK;
}

HRESULT IDirect3DExecuteBuffer::Unlock() {
    if (!locked_)
        return D3DERR_EXECUTE_NOT_LOCKED;
    locked_ = false;
    return D3D_OK;
}

HRESULT IDirect3DExecuteBuffer::SetExecuteData(const D3DEXECUTEDATA* data) {
    if (data == nullptr)
        return DDERR_INVALIDPARAMS;
    // The offsets and lengths are stored unchecked; Execute tests them against the buffer's size
    // each time. No new generation is needed, as DrawingKey adds these values to the key itself.
    data_ = *data;
    return D3D_OK;
}

// Besides what SetExecuteData stored, this hands back the status and extent that Execute has since
// written into the same record.
HRESULT IDirect3DExecuteBuffer::GetExecuteData(D3DEXECUTEDATA* data) {
    if (data == nullptr)
        return DDERR_INVALIDPARAMS;
    *data = data_;
    return D3D_OK;
}

IDirect3DMaterial::IDirect3DMaterial(std::shared_ptr<D3DDeviceState> state, D3DMATERIALHANDLE handle)
    : state_(std::move(state)), handle_(handle) {}

// Empties the slot, so the handle finds no material until TakeSlot gives it out again. The shared
// state keeps the table alive even when the device was released first.
IDirect3DMaterial::~IDirect3DMaterial() {
    state_->materials[handle_ - 1].reset();
}

HRESULT IDirect3DMaterial::SetMaterial(const D3DMATERIAL* material) {
    if (material == nullptr)
        return DDERR_INVALIDPARAMS;
    // The handle stays the same while its contents change. DrawingKey copies the material's values
    // into the key, so a change here needs no generation.
    state_->materials[handle_ - 1] = *material;
    return D3D_OK;
}

HRESULT IDirect3DMaterial::GetMaterial(D3DMATERIAL* material) {
    if (material == nullptr)
        return DDERR_INVALIDPARAMS;
    *material = *state_->materials[handle_ - 1];
    return D3D_OK;
}

HRESULT IDirect3DMaterial::GetHandle(IDirect3DDevice* device, D3DMATERIALHANDLE* handle) {
    if (device == nullptr || handle == nullptr || device->state_ != state_)
        return DDERR_INVALIDPARAMS;
    *handle = handle_;
    return D3D_OK;
}

IDirect3DTexture::IDirect3DTexture(std::shared_ptr<D3DDeviceState> state, D3DTEXTUREHANDLE handle)
    : state_(std::move(state)), handle_(handle) {}

// A texture on a surface holds a reference to it and has no slot yet; GetHandle takes one when
// first asked.
IDirect3DTexture::IDirect3DTexture(IDirectDrawSurface* surface) : surface_(surface) {
    surface_->AddRef();
}

IDirect3DTexture::~IDirect3DTexture() {
    if (state_ != nullptr)
        state_->textures[handle_ - 1].reset();
    if (surface_ != nullptr)
        surface_->Release();
}

HRESULT IDirect3DTexture::Load(IDirectDrawSurface* source) {
    if (source == nullptr)
        return DDERR_INVALIDPARAMS;
    // With a surface the picture is copied there first. If the texture has no handle yet that is
    // all, since GetHandle will read the surface later; otherwise the slot is refreshed from the
    // texture's own surface.
    if (surface_ != nullptr) {
        const HRESULT copied = CopySurface(source, surface_);
        if (copied != D3D_OK || state_ == nullptr)
            return copied;
        source = surface_;
    }
    D3DTexels texels;
    const HRESULT read = ReadTexels(source, &texels);
    if (read != D3D_OK)
        return read;
    state_->textures[handle_ - 1] = std::move(texels);
    return D3D_OK;
}

HRESULT IDirect3DTexture::Load(IDirect3DTexture* source) {
    if (source == nullptr || source->surface_ == nullptr)
        return DDERR_INVALIDPARAMS;
    return Load(source->surface_);
}

HRESULT IDirect3DTexture::GetHandle(IDirect3DDevice* device, D3DTEXTUREHANDLE* handle) {
    if (device == nullptr || handle == nullptr)
        return DDERR_INVALIDPARAMS;
    // The first call ties the texture to this device. The texels are read before anything is
    // stored, so after a failure the texture is still untied and a later call can try again.
    if (state_ == nullptr) {
        D3DTexels texels;
        const HRESULT read = ReadTexels(surface_, &texels);
        if (read != D3D_OK)
            return read;
        state_ = device->state_;
        handle_ = TakeSlot(state_->textures, std::move(texels));
    }
    if (device->state_ != state_)
        return DDERR_INVALIDPARAMS;
    *handle = handle_;
    return D3D_OK;
}

HRESULT IDirect3DLight::SetLight(const D3DLIGHT* light) {
    if (light == nullptr || light->dltType < D3DLIGHT_POINT || light->dltType > D3DLIGHT_PARALLELPOINT) {
        return DDERR_INVALIDPARAMS;
    }
    light_ = *light;
    return D3D_OK;
}

HRESULT IDirect3DLight::GetLight(D3DLIGHT* light) {
    if (light == nullptr)
        return DDERR_INVALIDPARAMS;
    *light = light_;
    return D3D_OK;
}

IDirect3DViewport::~IDirect3DViewport() {
    for (IDirect3DLight* light : lights_)
        light->Release();
    if (backgroundDepth_)
        backgroundDepth_->Release();
}

HRESULT IDirect3DViewport::SetViewport(const D3DVIEWPORT* viewport) {
    if (viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    if (device_ == nullptr)
        return D3DERR_VIEWPORTHASNODEVICE;
    viewport_ = *viewport;
    return D3D_OK;
}

HRESULT IDirect3DViewport::GetViewport(D3DVIEWPORT* viewport) {
    if (viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT IDirect3DViewport::AddLight(IDirect3DLight* light) {
    // A light already in the list is refused, so the viewport holds one reference per light and
    // DeleteLight gives back exactly that one.
    if (light == nullptr || std::find(lights_.begin(), lights_.end(), light) != lights_.end()) {
        return DDERR_INVALIDPARAMS;
    }
    light->AddRef();
    lights_.push_back(light);
    return D3D_OK;
}

HRESULT IDirect3DViewport::DeleteLight(IDirect3DLight* light) {
    auto found = std::find(lights_.begin(), lights_.end(), light);
    if (found == lights_.end())
        return DDERR_INVALIDPARAMS;
    lights_.erase(found);
    light->Release();
    return D3D_OK;
}

HRESULT IDirect3DViewport::SetBackground(D3DMATERIALHANDLE material) {
    // Not checked here; Clear looks the handle up and fills with 0 when it names no material.
    background_ = material;
    return D3D_OK;
}

HRESULT IDirect3DViewport::SetBackgroundDepth(IDirectDrawSurface* depth) {
    // The new reference is taken before the old one is released: setting the surface that is
    // already set could otherwise destroy it in between.
    if (depth)
        depth->AddRef();
    if (backgroundDepth_)
        backgroundDepth_->Release();
    backgroundDepth_ = depth;
    return D3D_OK;
}

// Clears each rectangle cut to the viewport and to the surfaces; a count of 0 clears nothing and
// still succeeds.
HRESULT IDirect3DViewport::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags) {
    if (device_ == nullptr)
        return D3DERR_VIEWPORTHASNODEVICE;
    if (count > 0 && rects == nullptr)
        return DDERR_INVALIDPARAMS;
    IDirectDrawSurface* render = device_->render_;
    IDirectDrawSurface* depth = device_->depth_;
    const int left = std::max(0, static_cast<int>(viewport_.dwX));
    const int top = std::max(0, static_cast<int>(viewport_.dwY));
    const int right = std::min(render->Width(), static_cast<int>(viewport_.dwX + viewport_.dwWidth));
    const int bottom = std::min(render->Height(), static_cast<int>(viewport_.dwY + viewport_.dwHeight));

    uint16_t fill = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        DDPIXELFORMAT format;
        render->GetPixelFormat(&format);
        if (const D3DMATERIAL* m = device_->state_->Material(background_)) {
            auto channel = [](uint32_t mask, float v) {
                const D3DChannel c = ChannelOfMask(mask);
                // A channel of 5 bits has a top of 31, so 0.5 becomes 0.5 * 31 + 0.5 = 16, moved
                // to the channel's place. The clamp keeps a value above 1 from spilling into the
                // neighbouring channel.
                const float top = static_cast<float>((1 << c.bits) - 1);
                return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * top + 0.5f) << c.shift;
            };
            fill = static_cast<uint16_t>(channel(format.dwRBitMask, m->diffuse.r) |
                                         channel(format.dwGBitMask, m->diffuse.g) |
                                         channel(format.dwBBitMask, m->diffuse.b));
        }
    }
    const bool clearDepth = (flags & D3DCLEAR_ZBUFFER) != 0 && depth != nullptr;
    // The background depth lies at the viewport's origin; what it does not cover clears to the far end.
    const int depthRight = std::min(depth != nullptr ? depth->Width() : 0, right);
    const int depthBottom = std::min(depth != nullptr ? depth->Height() : 0, bottom);
    const int fromX = static_cast<int>(viewport_.dwX);
    const int fromY = static_cast<int>(viewport_.dwY);
    // Surface coordinates where the background depth ends. With no background both are 0, which
    // switches the copy below off. They are cut to the depth surface too, so a copy cannot run
    // past its row.
    const int copyRight = backgroundDepth_ != nullptr ? std::min(depthRight, fromX + backgroundDepth_->Width()) : 0;
    const int copyBottom = backgroundDepth_ != nullptr ? std::min(depthBottom, fromY + backgroundDepth_->Height()) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int x1 = std::max(left, rects[i].x1);
        const int y1 = std::max(top, rects[i].y1);
        const int x2 = std::min(right, rects[i].x2);
        const int y2 = std::min(bottom, rects[i].y2);
        if (x1 >= x2 || y1 >= y2)
            continue;
        for (int y = y1; y < y2; ++y) {
            if ((flags & D3DCLEAR_TARGET) != 0)
                std::fill(render->Row(y) + x1, render->Row(y) + x2, fill);
            if (!clearDepth || y >= depthBottom)
                continue;
            // The depth surface may be narrower than the colour surface; end can then lie left of
            // x1 and nothing is written.
            const int end = std::min(x2, depthRight);
            int x = x1;
            if (y < copyBottom && x < copyRight) {
                const int copyEnd = std::min(end, copyRight);
                // With the viewport at 100, 50 the pixel 120, 60 reads column 20 of row 10 of the
                // background. The copy goes up to copyEnd, and the fill below takes the rest of
                // the row from there.
                const uint16_t* from = backgroundDepth_->Row(y - fromY);
                std::copy(from + (x - fromX), from + (copyEnd - fromX), depth->Row(y) + x);
                x = copyEnd;
            }
            if (x < end)
                std::fill(depth->Row(y) + x, depth->Row(y) + end, kEmptyDepth);
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice::Create(IDirectDrawSurface* render, IDirect3DDevice** out) {
    if (render == nullptr || out == nullptr)
        return DDERR_INVALIDPARAMS;
    // The rasteriser writes 16-bit colours.
    if (render->IsIndexed())
        return DDERR_INVALIDPIXELFORMAT;
    auto* device = new IDirect3DDevice();
    device->render_ = render;
    render->AddRef();
    DDSCAPS caps;
    caps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface* depth = nullptr;
    // DirectDraw hands the attached surface out with a reference already added, which the
    // destructor releases. With none attached depth_ is not set and the device draws without
    // depth.
    if (render->GetAttachedSurface(&caps, &depth) == DD_OK)
        device->depth_ = depth;
    // Shared with the materials and textures made by this device, whose destructors still reach
    // their tables after the device is gone.
    device->state_ = std::make_shared<D3DDeviceState>();
    *out = device;
    return D3D_OK;
}

IDirect3DDevice::~IDirect3DDevice() {
    if (depth_)
        depth_->Release();
    if (render_)
        render_->Release();
}

HRESULT IDirect3DDevice::CreateExecuteBuffer(const D3DEXECUTEBUFFERDESC* desc, IDirect3DExecuteBuffer** out,
                                             void* /*outer*/) {
    if (desc == nullptr || out == nullptr || (desc->dwFlags & D3DDEB_BUFSIZE) == 0 || desc->dwBufferSize == 0) {
        return DDERR_INVALIDPARAMS;
    }
    *out = new IDirect3DExecuteBuffer(desc->dwBufferSize);
    return D3D_OK;
}

HRESULT IDirect3DDevice::BeginScene() {
    if (inScene_)
        return D3DERR_SCENE_IN_SCENE;
    // Execute refuses to run outside a scene, so this call comes before it; scenes do not nest.
    inScene_ = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice::EndScene() {
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    inScene_ = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice::AddViewport(IDirect3DViewport* viewport) {
    if (viewport == nullptr || (viewport->device_ != nullptr && viewport->device_ != this))
        return DDERR_INVALIDPARAMS;
    viewport->device_ = this;
    return D3D_OK;
}

HRESULT IDirect3DDevice::DeleteViewport(IDirect3DViewport* viewport) {
    if (viewport == nullptr || viewport->device_ != this)
        return DDERR_INVALIDPARAMS;
    // From now on SetViewport, Clear and Execute refuse this viewport until it is added again.
    viewport->device_ = nullptr;
    return D3D_OK;
}

HRESULT IDirect3DDevice::CreateViewport(IDirect3DViewport** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = new IDirect3DViewport();
    return D3D_OK;
}

// The slot starts with a default material, so GetMaterial has something to copy before SetMaterial
// is called.
HRESULT IDirect3DDevice::CreateMaterial(IDirect3DMaterial** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = new IDirect3DMaterial(state_, TakeSlot(state_->materials, D3DMATERIAL{}));
    return D3D_OK;
}

HRESULT IDirect3DDevice::CreateTexture(IDirect3DTexture** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    // One white texel, so that the handle already names a texture before the first Load.
    D3DTexels blank;
    blank.width = 1;
    blank.height = 1;
    blank.texels.push_back(D3DTexel(255, 255, 255));
    *out = new IDirect3DTexture(state_, TakeSlot(state_->textures, std::move(blank)));
    return D3D_OK;
}

HRESULT IDirect3DDevice::CreateLight(IDirect3DLight** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = new IDirect3DLight();
    return D3D_OK;
}

HRESULT IDirect3DDevice::CreateMatrix(D3DMATRIXHANDLE* handle) {
    if (handle == nullptr)
        return DDERR_INVALIDPARAMS;
    // Only the diagonal is written, which relies on a new D3DMATRIX starting as zeros.
    D3DMATRIX identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    *handle = TakeSlot(state_->matrices, identity);
    return D3D_OK;
}

HRESULT IDirect3DDevice::SetMatrix(D3DMATRIXHANDLE handle, const D3DMATRIX* matrix) {
    if (matrix == nullptr || state_->Matrix(handle) == nullptr)
        return D3DERR_MATRIX_SETDATA_FAILED;
    state_->matrices[handle - 1] = *matrix;
    return D3D_OK;
}

HRESULT IDirect3DDevice::GetMatrix(D3DMATRIXHANDLE handle, D3DMATRIX* matrix) {
    if (matrix == nullptr || state_->Matrix(handle) == nullptr)
        return DDERR_INVALIDPARAMS;
    *matrix = *state_->Matrix(handle);
    return D3D_OK;
}

HRESULT IDirect3DDevice::DeleteMatrix(D3DMATRIXHANDLE handle) {
    if (state_->Matrix(handle) == nullptr)
        return DDERR_INVALIDPARAMS;
    // The next CreateMatrix may give the same handle out again. A state that still names the
    // emptied slot draws with the identity, through OrIdentity.
    state_->matrices[handle - 1].reset();
    return D3D_OK;
}

HRESULT IDirect3DDevice::GetStats(D3DSTATS* stats) {
    if (stats == nullptr)
        return DDERR_INVALIDPARAMS;
    *stats = state_->stats;
    return D3D_OK;
}
