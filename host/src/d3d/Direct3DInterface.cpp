// The Direct3D interface of a DirectDraw object, its list of devices and their descriptions, and the
// queries that hand out the second DirectDraw interface, the Direct3D interface and a device over a
// render surface.
#include <cstring>

#include "host/Direct3D.h"
#include "host/src/DisplayState.h"

namespace {

// The software rasteriser's abilities, the same for both devices but for the colour model.
D3DDEVICEDESC SoftwareDescription(uint32_t colorModel) {
    D3DDEVICEDESC desc;
    // dwFlags tells the program which of the fields below are filled in, so a field added here
    // needs its flag as well.
    desc.dwFlags = D3DDD_COLORMODEL | D3DDD_DEVCAPS | D3DDD_TRANSFORMCAPS | D3DDD_LIGHTINGCAPS | D3DDD_BCLIPPING |
                   D3DDD_TRICAPS | D3DDD_DEVICERENDERBITDEPTH | D3DDD_DEVICEZBUFFERBITDEPTH | D3DDD_MAXVERTEXCOUNT;
    desc.dcmColorModel = colorModel;
    desc.dwDevCaps = D3DDEVCAPS_FLOATTLVERTEX | D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY |
                     D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    desc.dtcTransformCaps.dwCaps = D3DTRANSFORMCAPS_CLIP;
    desc.bClipping = 1;
    desc.dlcLightingCaps.dwCaps =
        D3DLIGHTCAPS_POINT | D3DLIGHTCAPS_SPOT | D3DLIGHTCAPS_DIRECTIONAL | D3DLIGHTCAPS_PARALLELPOINT;
    // The lighting model has to agree with the colour model: the RGB device reports RGB lighting,
    // the ramp device mono.
    desc.dlcLightingCaps.dwLightingModel = colorModel == D3DCOLOR_RGB ? D3DLIGHTINGMODEL_RGB : D3DLIGHTINGMODEL_MONO;
    D3DPRIMCAPS& tri = desc.dpcTriCaps;
    tri.dwMiscCaps = D3DPMISCCAPS_CULLCW;
    tri.dwRasterCaps = D3DPRASTERCAPS_ZTEST;
    tri.dwZCmpCaps = D3DPCMPCAPS_LESSEQUAL;
    tri.dwSrcBlendCaps = D3DPBLENDCAPS_ONE;
    tri.dwDestBlendCaps = D3DPBLENDCAPS_ZERO;
    tri.dwShadeCaps = D3DPSHADECAPS_COLORFLATRGB | D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB;
    tri.dwTextureCaps = D3DPTEXTURECAPS_PERSPECTIVE;
    tri.dwTextureFilterCaps = D3DPTFILTERCAPS_NEAREST;
    tri.dwTextureBlendCaps = D3DPTBLENDCAPS_MODULATE;
    tri.dwTextureAddressCaps = D3DPTADDRESSCAPS_WRAP;
    desc.dwDeviceRenderBitDepth = DDBD_16;
    desc.dwDeviceZBufferBitDepth = DDBD_16;
    desc.dwMaxVertexCount = kD3DMaxVertices - 1;
    return desc;
}

// One device the program can choose. The GUID is held by pointer, and the same pointer is handed
// to the enumeration callback.
struct DeviceEntry {
    const GUID* guid;
    const char* description;
    const char* name;
    uint32_t colorModel;
};

// The table's order is the order of enumeration, so a program that takes the first device offered
// gets the RGB one.
constexpr DeviceEntry kDevices[] = {
    {&IID_IDirect3DRGBDevice, "Software rasteriser, RGB colour model", "RGB Emulation", D3DCOLOR_RGB},
    {&IID_IDirect3DRampDevice, "Software rasteriser, ramp colour model", "Ramp Emulation", D3DCOLOR_MONO},
};

// Compares the GUIDs by value, not by address. Null means that no device has this identifier,
// which the callers use as their test.
const DeviceEntry* FindDevice(const GUID& guid) {
    for (const DeviceEntry& entry : kDevices) {
        if (*entry.guid == guid)
            return &entry;
    }
    return nullptr;
}

}  // namespace

// Either output may be null when it is not wanted. The abilities go into the software description,
// while the hardware one is reset to its defaults, since both devices are software rasterisers.
bool IDirect3D::DescribeDevice(const GUID& guid, D3DDEVICEDESC* hardware, D3DDEVICEDESC* software) {
    const DeviceEntry* entry = FindDevice(guid);
    if (entry == nullptr)
        return false;
    if (hardware != nullptr)
        *hardware = D3DDEVICEDESC{};
    if (software != nullptr)
        *software = SoftwareDescription(entry->colorModel);
    return true;
}

HRESULT IDirect3D::EnumDevices(DeviceCallback callback, void* context) {
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    // Hidden devices look like an empty list: the call succeeds and the callback is not run.
    if (host::detail::Direct3DDevicesHidden())
        return D3D_OK;
    for (const DeviceEntry& entry : kDevices) {
        // The descriptions live for one turn of the loop, so a callback that wants to keep them
        // must copy them.
        D3DDEVICEDESC hardware;
        D3DDEVICEDESC software;
        DescribeDevice(*entry.guid, &hardware, &software);
        // A callback that returns false ends the list early, and the enumeration still counts as a
        // success.
        if (!callback(entry.guid, entry.description, entry.name, &hardware, &software, context))
            break;
    }
    return D3D_OK;
}

HRESULT IDirect3D::CreateLight(IDirect3DLight** out, void* /*outer*/) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = new IDirect3DLight();
    return D3D_OK;
}

HRESULT IDirect3DDevice::GetCaps(D3DDEVICEDESC* hardware, D3DDEVICEDESC* software) {
    if (hardware == nullptr || software == nullptr)
        return DDERR_INVALIDPARAMS;
    // guid_ is set by the surface's QueryInterface from an identifier FindDevice has already
    // accepted, so the description is found for such a device.
    IDirect3D::DescribeDevice(guid_, hardware, software);
    return D3D_OK;
}

HRESULT IDirect3DDevice::EnumTextureFormats(bool (*callback)(const DDSURFACEDESC& format, void* context),
                                            void* context) {
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    // Two 16-bit layouts, offered in this order: 5-6-5, where green has six bits (0x07E0), and
    // 5-5-5, where red starts one bit lower (0x7C00) and the top bit is in no mask.
    const DWORD masks[2][3] = {{0xF800, 0x07E0, 0x001F}, {0x7C00, 0x03E0, 0x001F}};
    for (const auto& mask : masks) {
        DDSURFACEDESC format;
        format.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
        format.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        format.ddpfPixelFormat.dwFlags = DDPF_RGB;
        format.ddpfPixelFormat.dwRGBBitCount = 16;
        format.ddpfPixelFormat.dwRBitMask = mask[0];
        format.ddpfPixelFormat.dwGBitMask = mask[1];
        format.ddpfPixelFormat.dwBBitMask = mask[2];
        if (!callback(format, context))
            break;
    }
    return D3D_OK;
}

HRESULT IDirectDraw::QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // One object serves both DirectDraw interfaces, so the caller gets the same pointer with a
    // reference added, which it must release separately.
    if (iid == IID_IDirectDraw2) {
        AddRef();
        *out = this;
        return DD_OK;
    }
    // This makes a new object for each query, so two queries give two different pointers.
    if (iid == IID_IDirect3D) {
        *out = new IDirect3D();
        return DD_OK;
    }
    return E_NOINTERFACE;
}

HRESULT IDirectDrawSurface::QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (iid == IID_IDirect3DTexture) {
        // A texture can be had only from a surface that carries the texture capability; others are
        // answered as if the interface were unknown.
        if ((caps_ & DDSCAPS_TEXTURE) == 0)
            return E_NOINTERFACE;
        *out = new IDirect3DTexture(this);
        return D3D_OK;
    }
    // Any other identifier must name a device from the table. It is checked before Create, so an
    // unknown one builds nothing.
    if (FindDevice(iid) == nullptr)
        return E_NOINTERFACE;
    IDirect3DDevice* device = nullptr;
    const HRESULT created = IDirect3DDevice::Create(this, &device);
    // The error of Create is passed on unchanged, and the caller's pointer stays null as set at
    // the top.
    if (created != D3D_OK)
        return created;
    // Create is not told which device was asked for, so the identifier is stored here; GetCaps
    // later picks the colour model by it.
    device->guid_ = iid;
    *out = device;
    return D3D_OK;
}
