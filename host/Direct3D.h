// The execute-buffer subset of Direct3D immediate mode the 3D library uses: a device over a render
// surface and its attached depth surface, execute buffers of vertices and instructions, viewports with
// lights, materials and textures known by handles, and matrices known by handles. Everything is drawn
// by our own software rasteriser, the same in both back ends; host/Rasteriser.md gives its rules (the
// cull rule, the lighting formulas, the depth scale).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/D3DVector.h"
#include "host/DirectDraw.h"

using D3DVALUE = float;
using D3DCOLOR = uint32_t;  // 0xAARRGGBB
using D3DMATRIXHANDLE = uint32_t;
using D3DMATERIALHANDLE = uint32_t;
using D3DTEXTUREHANDLE = uint32_t;

// Instruction opcodes.
constexpr uint8_t D3DOP_POINT = 1;
constexpr uint8_t D3DOP_LINE = 2;
constexpr uint8_t D3DOP_TRIANGLE = 3;
constexpr uint8_t D3DOP_MATRIXLOAD = 4;
constexpr uint8_t D3DOP_MATRIXMULTIPLY = 5;
constexpr uint8_t D3DOP_STATETRANSFORM = 6;
constexpr uint8_t D3DOP_STATELIGHT = 7;
constexpr uint8_t D3DOP_STATERENDER = 8;
constexpr uint8_t D3DOP_PROCESSVERTICES = 9;
constexpr uint8_t D3DOP_TEXTURELOAD = 10;
constexpr uint8_t D3DOP_EXIT = 11;
constexpr uint8_t D3DOP_BRANCHFORWARD = 12;
constexpr uint8_t D3DOP_SPAN = 13;
constexpr uint8_t D3DOP_SETSTATUS = 14;

constexpr uint32_t D3DTRANSFORMSTATE_WORLD = 1;
constexpr uint32_t D3DTRANSFORMSTATE_VIEW = 2;
constexpr uint32_t D3DTRANSFORMSTATE_PROJECTION = 3;

constexpr uint32_t D3DLIGHTSTATE_MATERIAL = 1;
constexpr uint32_t D3DLIGHTSTATE_AMBIENT = 2;
constexpr uint32_t D3DLIGHTSTATE_COLORMODEL = 3;
constexpr uint32_t D3DLIGHTSTATE_FOGMODE = 4;
constexpr uint32_t D3DLIGHTSTATE_FOGSTART = 5;
constexpr uint32_t D3DLIGHTSTATE_FOGEND = 6;
constexpr uint32_t D3DLIGHTSTATE_FOGDENSITY = 7;
constexpr uint32_t D3DLIGHTSTATE_LAST = D3DLIGHTSTATE_FOGDENSITY;

constexpr uint32_t D3DRENDERSTATE_TEXTUREHANDLE = 1;
constexpr uint32_t D3DRENDERSTATE_ANTIALIAS = 2;
constexpr uint32_t D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4;
constexpr uint32_t D3DRENDERSTATE_WRAPU = 5;
constexpr uint32_t D3DRENDERSTATE_WRAPV = 6;
constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
constexpr uint32_t D3DRENDERSTATE_FILLMODE = 8;
constexpr uint32_t D3DRENDERSTATE_SHADEMODE = 9;
constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr uint32_t D3DRENDERSTATE_TEXTUREMAG = 17;
constexpr uint32_t D3DRENDERSTATE_TEXTUREMIN = 18;
constexpr uint32_t D3DRENDERSTATE_TEXTUREMAPBLEND = 21;
constexpr uint32_t D3DRENDERSTATE_ZFUNC = 23;
constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;
constexpr uint32_t D3DRENDERSTATE_FOGENABLE = 28;
constexpr uint32_t D3DRENDERSTATE_SPECULARENABLE = 29;
constexpr uint32_t D3DRENDERSTATE_FOGCOLOR = 34;
// Render states 1-39 and the stipple pattern 64-95 exist; those not named above are accepted and ignored.
constexpr uint32_t D3DRENDERSTATE_STIPPLEENABLE = 39;
constexpr uint32_t D3DRENDERSTATE_STIPPLEPATTERN00 = 64;
constexpr uint32_t D3DRENDERSTATE_STIPPLEPATTERN31 = 95;

constexpr uint32_t D3DSHADE_FLAT = 1;
constexpr uint32_t D3DSHADE_GOURAUD = 2;
constexpr uint32_t D3DFILTER_NEAREST = 1;
constexpr uint32_t D3DTBLEND_DECAL = 1;
constexpr uint32_t D3DTBLEND_MODULATE = 2;
constexpr uint32_t D3DFILL_SOLID = 3;
constexpr uint32_t D3DCMP_LESSEQUAL = 4;
constexpr uint32_t D3DFOG_LINEAR = 3;

constexpr uint32_t D3DPROCESSVERTICES_TRANSFORMLIGHT = 0;
constexpr uint32_t D3DPROCESSVERTICES_TRANSFORM = 1;
constexpr uint32_t D3DPROCESSVERTICES_COPY = 2;
constexpr uint32_t D3DPROCESSVERTICES_OPMASK = 7;
constexpr uint32_t D3DPROCESSVERTICES_UPDATEEXTENTS = 8;
constexpr uint32_t D3DPROCESSVERTICES_NOCOLOR = 16;

constexpr uint16_t D3DTRIFLAG_START = 0;
constexpr uint16_t D3DTRIFLAG_ODD = 0x1E;
constexpr uint16_t D3DTRIFLAG_EVEN = 0x1F;
constexpr uint16_t D3DTRIFLAG_EDGEENABLETRIANGLE = 0x700;

constexpr uint32_t D3DSETSTATUS_STATUS = 1;
constexpr uint32_t D3DSETSTATUS_EXTENTS = 2;
constexpr uint32_t D3DSETSTATUS_ALL = 3;

// Status words: the clip union (bits 0-11), the clip intersection (bits 12-23), z not visible.
constexpr uint32_t D3DSTATUS_CLIPUNIONALL = 0xFFF;
constexpr uint32_t D3DSTATUS_CLIPINTERSECTIONALL = 0xFFF000;
constexpr uint32_t D3DSTATUS_ZNOTVISIBLE = 0x1000000;
constexpr uint32_t D3DSTATUS_DEFAULT = D3DSTATUS_CLIPINTERSECTIONALL | D3DSTATUS_ZNOTVISIBLE;

constexpr uint32_t D3DEXECUTE_CLIPPED = 1;
constexpr uint32_t D3DEXECUTE_UNCLIPPED = 2;

constexpr uint32_t D3DDEB_BUFSIZE = 1;

constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 2;

// The light kinds of D3DLIGHT::dltType.
constexpr uint32_t D3DLIGHT_POINT = 1;
constexpr uint32_t D3DLIGHT_SPOT = 2;
constexpr uint32_t D3DLIGHT_DIRECTIONAL = 3;
constexpr uint32_t D3DLIGHT_PARALLELPOINT = 4;

// The largest vertex index a triangle can name.
constexpr uint32_t kD3DMaxVertices = 65536;

struct D3DINSTRUCTION {
    uint8_t bOpcode = 0;
    uint8_t bSize = 0;
    uint16_t wCount = 0;
};
static_assert(sizeof(D3DINSTRUCTION) == 4);

struct D3DSTATE {
    uint32_t dwState = 0;
    uint32_t dwArg = 0;  // a value, a handle, or a float's bits
};
static_assert(sizeof(D3DSTATE) == 8);

struct D3DPROCESSVERTICES {
    uint32_t dwFlags = 0;
    uint16_t wStart = 0;
    uint16_t wDest = 0;
    uint32_t dwCount = 0;
    uint32_t dwReserved = 0;
};
static_assert(sizeof(D3DPROCESSVERTICES) == 16);

struct D3DTRIANGLE {
    uint16_t v1 = 0;
    uint16_t v2 = 0;
    uint16_t v3 = 0;
    uint16_t wFlags = 0;
};
static_assert(sizeof(D3DTRIANGLE) == 8);

struct D3DRECT {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

struct D3DSTATUS {
    uint32_t dwFlags = 0;
    uint32_t dwStatus = 0;
    D3DRECT drExtent;
};
static_assert(sizeof(D3DSTATUS) == 24);

// A model vertex: position, normal, texture coordinates.
struct D3DVERTEX {
    D3DVALUE x = 0, y = 0, z = 0;
    D3DVALUE nx = 0, ny = 0, nz = 0;
    D3DVALUE tu = 0, tv = 0;
};
static_assert(sizeof(D3DVERTEX) == 32);

// A vertex lit by its maker: position, a reserved word, colour and specular, texture coordinates.
struct D3DLVERTEX {
    D3DVALUE x = 0, y = 0, z = 0;
    uint32_t dwReserved = 0;
    D3DCOLOR color = 0;
    D3DCOLOR specular = 0;
    D3DVALUE tu = 0, tv = 0;
};
static_assert(sizeof(D3DLVERTEX) == 32);

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DMATRIX {
    float m[4][4] = {};
};

struct D3DMATERIAL {
    uint32_t dwSize = 68;
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    float power = 0;
    D3DTEXTUREHANDLE hTexture = 0;
    uint32_t dwRampSize = 1;
};
static_assert(sizeof(D3DMATERIAL) == 80);

struct D3DLIGHT {
    uint32_t dwSize = 76;
    uint32_t dltType = D3DLIGHT_POINT;
    D3DCOLORVALUE dcvColor;
    D3DVECTOR dvPosition;
    D3DVECTOR dvDirection;
    float dvRange = 0;
    float dvFalloff = 0;
    float dvAttenuation0 = 1;
    float dvAttenuation1 = 0;
    float dvAttenuation2 = 0;
    float dvTheta = 0;
    float dvPhi = 0;
};
static_assert(sizeof(D3DLIGHT) == 76);

struct D3DVIEWPORT {
    uint32_t dwSize = 44;
    uint32_t dwX = 0;
    uint32_t dwY = 0;
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    float dvScaleX = 0;
    float dvScaleY = 0;
    float dvMaxX = 0;
    float dvMaxY = 0;
    float dvMinZ = 0;
    float dvMaxZ = 0;
};
static_assert(sizeof(D3DVIEWPORT) == 44);

struct D3DEXECUTEBUFFERDESC {
    uint32_t dwSize = 20;
    uint32_t dwFlags = 0;
    uint32_t dwCaps = 0;
    uint32_t dwBufferSize = 0;
    void* lpData = nullptr;
};

struct D3DEXECUTEDATA {
    uint32_t dwSize = 48;
    uint32_t dwVertexOffset = 0;
    uint32_t dwVertexCount = 0;
    uint32_t dwInstructionOffset = 0;
    uint32_t dwInstructionLength = 0;
    uint32_t dwHVertexOffset = 0;
    D3DSTATUS dsStatus;
};
static_assert(sizeof(D3DEXECUTEDATA) == 48);

struct D3DSTATS {
    uint32_t dwSize = 24;
    uint32_t dwTrianglesDrawn = 0;
    uint32_t dwLinesDrawn = 0;
    uint32_t dwPointsDrawn = 0;
    uint32_t dwSpansDrawn = 0;
    uint32_t dwVerticesProcessed = 0;
};
static_assert(sizeof(D3DSTATS) == 24);

// Device descriptions (what a device of the Direct3D interface's list can do).
constexpr uint32_t D3DDD_COLORMODEL = 0x1;
constexpr uint32_t D3DDD_DEVCAPS = 0x2;
constexpr uint32_t D3DDD_TRANSFORMCAPS = 0x4;
constexpr uint32_t D3DDD_LIGHTINGCAPS = 0x8;
constexpr uint32_t D3DDD_BCLIPPING = 0x10;
constexpr uint32_t D3DDD_LINECAPS = 0x20;
constexpr uint32_t D3DDD_TRICAPS = 0x40;
constexpr uint32_t D3DDD_DEVICERENDERBITDEPTH = 0x80;
constexpr uint32_t D3DDD_DEVICEZBUFFERBITDEPTH = 0x100;
constexpr uint32_t D3DDD_MAXBUFFERSIZE = 0x200;
constexpr uint32_t D3DDD_MAXVERTEXCOUNT = 0x400;

constexpr uint32_t D3DCOLOR_MONO = 1;
constexpr uint32_t D3DCOLOR_RGB = 2;

constexpr uint32_t D3DDEVCAPS_FLOATTLVERTEX = 0x1;
constexpr uint32_t D3DDEVCAPS_EXECUTESYSTEMMEMORY = 0x10;
constexpr uint32_t D3DDEVCAPS_TLVERTEXSYSTEMMEMORY = 0x40;
constexpr uint32_t D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x100;
constexpr uint32_t D3DTRANSFORMCAPS_CLIP = 0x1;
constexpr uint32_t D3DLIGHTCAPS_POINT = 0x1;
constexpr uint32_t D3DLIGHTCAPS_SPOT = 0x2;
constexpr uint32_t D3DLIGHTCAPS_DIRECTIONAL = 0x4;
constexpr uint32_t D3DLIGHTCAPS_PARALLELPOINT = 0x8;
constexpr uint32_t D3DLIGHTINGMODEL_RGB = 0x1;
constexpr uint32_t D3DLIGHTINGMODEL_MONO = 0x2;
constexpr uint32_t D3DPMISCCAPS_CULLCW = 0x20;
constexpr uint32_t D3DPRASTERCAPS_ZTEST = 0x10;
constexpr uint32_t D3DPCMPCAPS_LESSEQUAL = 0x8;
constexpr uint32_t D3DPBLENDCAPS_ONE = 0x2;
constexpr uint32_t D3DPBLENDCAPS_ZERO = 0x1;
constexpr uint32_t D3DPSHADECAPS_COLORFLATRGB = 0x2;
constexpr uint32_t D3DPSHADECAPS_COLORGOURAUDRGB = 0x8;
constexpr uint32_t D3DPSHADECAPS_SPECULARGOURAUDRGB = 0x200;
constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
constexpr uint32_t D3DPTFILTERCAPS_NEAREST = 0x1;
constexpr uint32_t D3DPTBLENDCAPS_MODULATE = 0x2;
constexpr uint32_t D3DPTADDRESSCAPS_WRAP = 0x1;
// Bit depths of a device's render and depth surfaces.
constexpr uint32_t DDBD_16 = 0x400;

struct D3DTRANSFORMCAPS {
    uint32_t dwSize = 8;
    uint32_t dwCaps = 0;
};

struct D3DLIGHTINGCAPS {
    uint32_t dwSize = 16;
    uint32_t dwCaps = 0;
    uint32_t dwLightingModel = 0;
    uint32_t dwNumLights = 0;
};

struct D3DPRIMCAPS {
    uint32_t dwSize = 56;
    uint32_t dwMiscCaps = 0;
    uint32_t dwRasterCaps = 0;
    uint32_t dwZCmpCaps = 0;
    uint32_t dwSrcBlendCaps = 0;
    uint32_t dwDestBlendCaps = 0;
    uint32_t dwAlphaCmpCaps = 0;
    uint32_t dwShadeCaps = 0;
    uint32_t dwTextureCaps = 0;
    uint32_t dwTextureFilterCaps = 0;
    uint32_t dwTextureBlendCaps = 0;
    uint32_t dwTextureAddressCaps = 0;
    uint32_t dwStippleWidth = 0;
    uint32_t dwStippleHeight = 0;
};
static_assert(sizeof(D3DPRIMCAPS) == 56);

struct D3DDEVICEDESC {
    uint32_t dwSize = 204;
    uint32_t dwFlags = 0;
    uint32_t dcmColorModel = 0;  // 0: the device has no such half (no hardware)
    uint32_t dwDevCaps = 0;
    D3DTRANSFORMCAPS dtcTransformCaps;
    int32_t bClipping = 0;
    D3DLIGHTINGCAPS dlcLightingCaps;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    uint32_t dwDeviceRenderBitDepth = 0;
    uint32_t dwDeviceZBufferBitDepth = 0;
    uint32_t dwMaxBufferSize = 0;
    uint32_t dwMaxVertexCount = 0;
    uint32_t dwMinTextureWidth = 0;
    uint32_t dwMinTextureHeight = 0;
    uint32_t dwMaxTextureWidth = 0;
    uint32_t dwMaxTextureHeight = 0;
    uint32_t dwMinStippleWidth = 0;
    uint32_t dwMaxStippleWidth = 0;
    uint32_t dwMinStippleHeight = 0;
    uint32_t dwMaxStippleHeight = 0;
};
static_assert(sizeof(D3DDEVICEDESC) == 204);

class IDirect3DDevice;
struct D3DDeviceState;
struct D3DRasterTarget;

class IDirect3DExecuteBuffer : public CountedObject {
public:
    // desc->lpData receives the buffer's bytes and dwBufferSize their number.
    HRESULT Lock(D3DEXECUTEBUFFERDESC* desc);
    HRESULT Unlock();
    HRESULT SetExecuteData(const D3DEXECUTEDATA* data);
    HRESULT GetExecuteData(D3DEXECUTEDATA* data);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    friend class IDirect3DDevice;
    explicit IDirect3DExecuteBuffer(size_t size);
    std::vector<uint8_t> bytes_;
    D3DEXECUTEDATA data_;
    bool locked_ = false;
    // New whenever the bytes may have been written: a device keeps a buffer's drawn pixels under it.
    uint64_t generation_ = 0;
};

class IDirect3DMaterial : public CountedObject {
public:
    HRESULT SetMaterial(const D3DMATERIAL* material);
    HRESULT GetMaterial(D3DMATERIAL* material);
    // The handle that D3DLIGHTSTATE_MATERIAL takes (the same for the material's life).
    HRESULT GetHandle(IDirect3DDevice* device, D3DMATERIALHANDLE* handle);

private:
    friend class IDirect3DDevice;
    IDirect3DMaterial(std::shared_ptr<D3DDeviceState> state, D3DMATERIALHANDLE handle);
    ~IDirect3DMaterial() override;
    std::shared_ptr<D3DDeviceState> state_;
    D3DMATERIALHANDLE handle_;
};

// A texture made by the device keeps texels of its own. The texture interface of a texture surface
// draws that surface's picture; it joins a device's table at its first GetHandle.
class IDirect3DTexture : public CountedObject {
public:
    // Copies the texels of a 16-bit surface (any of its layouts); the handle keeps pointing at them.
    // A surface's texture copies the source into its surface (same size and pixel format) instead.
    HRESULT Load(IDirectDrawSurface* source);
    // Fills this texture from another surface's texture, as a texture allocated on load is filled.
    HRESULT Load(IDirect3DTexture* source);
    // A surface's texture of 8-bit indices has no handle (DDERR_INVALIDPIXELFORMAT).
    HRESULT GetHandle(IDirect3DDevice* device, D3DTEXTUREHANDLE* handle);

private:
    friend class IDirect3DDevice;
    friend class IDirectDrawSurface;
    IDirect3DTexture(std::shared_ptr<D3DDeviceState> state, D3DTEXTUREHANDLE handle);
    explicit IDirect3DTexture(IDirectDrawSurface* surface);
    ~IDirect3DTexture() override;
    std::shared_ptr<D3DDeviceState> state_;
    D3DTEXTUREHANDLE handle_ = 0;
    IDirectDrawSurface* surface_ = nullptr;
};

class IDirect3DLight : public CountedObject {
public:
    HRESULT SetLight(const D3DLIGHT* light);
    HRESULT GetLight(D3DLIGHT* light);

private:
    friend class IDirect3DDevice;
    friend class IDirect3DViewport;
    friend class IDirect3D;
    IDirect3DLight() = default;
    D3DLIGHT light_;
};

class IDirect3DViewport : public CountedObject {
public:
    HRESULT SetViewport(const D3DVIEWPORT* viewport);
    HRESULT GetViewport(D3DVIEWPORT* viewport);
    HRESULT AddLight(IDirect3DLight* light);
    HRESULT DeleteLight(IDirect3DLight* light);
    // The material whose diffuse colour a target clear fills with.
    HRESULT SetBackground(D3DMATERIALHANDLE material);
    // The depth surface a z clear copies from (same size as the device's); null clears to the far end.
    HRESULT SetBackgroundDepth(IDirectDrawSurface* depth);
    // Rectangles in surface coordinates, cut to the viewport.
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags);

    const std::vector<IDirect3DLight*>& Lights() const { return lights_; }

private:
    friend class IDirect3DDevice;
    IDirect3DViewport() = default;
    ~IDirect3DViewport() override;
    IDirect3DDevice* device_ = nullptr;
    D3DVIEWPORT viewport_;
    std::vector<IDirect3DLight*> lights_;
    D3DMATERIALHANDLE background_ = 0;
    IDirectDrawSurface* backgroundDepth_ = nullptr;
};

// The Direct3D interface of a DirectDraw object: its list of devices and the lights.
class IDirect3D : public CountedObject {
public:
    // guid, description, name, the hardware half (colour model 0: none) and the software half.
    using DeviceCallback = bool (*)(const GUID* guid, const char* description, const char* name,
                                    const D3DDEVICEDESC* hardware, const D3DDEVICEDESC* software, void* context);
    // Calls back with "RGB Emulation" then "Ramp Emulation" until the callback answers false.
    HRESULT EnumDevices(DeviceCallback callback, void* context);
    HRESULT CreateLight(IDirect3DLight** out, void* outer);

    // The description of a device of the list (both halves); false for any other GUID.
    static bool DescribeDevice(const GUID& guid, D3DDEVICEDESC* hardware, D3DDEVICEDESC* software);

private:
    friend class IDirectDraw;
    IDirect3D() = default;
};

class IDirect3DDevice : public CountedObject {
public:
    // A device drawing into a 16-bit colour surface and the depth surface attached to it (or none).
    static HRESULT Create(IDirectDrawSurface* render, IDirect3DDevice** out);

    // The device's description: its hardware half (none) and the software half.
    HRESULT GetCaps(D3DDEVICEDESC* hardware, D3DDEVICEDESC* software);
    // Calls back with every texture format until the callback answers false. The rasteriser reads
    // 16-bit RGB textures only: 5-6-5 and 5-5-5.
    HRESULT EnumTextureFormats(bool (*callback)(const DDSURFACEDESC& format, void* context), void* context);

    HRESULT CreateExecuteBuffer(const D3DEXECUTEBUFFERDESC* desc, IDirect3DExecuteBuffer** out, void* outer);
    // Checks every instruction, vertex range and index of the buffer before drawing anything; a
    // buffer that fails the check draws nothing and answers D3DERR_EXECUTE_FAILED.
    HRESULT Execute(IDirect3DExecuteBuffer* buffer, IDirect3DViewport* viewport, uint32_t flags);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT AddViewport(IDirect3DViewport* viewport);
    HRESULT DeleteViewport(IDirect3DViewport* viewport);
    HRESULT CreateViewport(IDirect3DViewport** out);
    HRESULT CreateMaterial(IDirect3DMaterial** out);
    HRESULT CreateTexture(IDirect3DTexture** out);
    HRESULT CreateLight(IDirect3DLight** out);
    HRESULT CreateMatrix(D3DMATRIXHANDLE* handle);
    HRESULT SetMatrix(D3DMATRIXHANDLE handle, const D3DMATRIX* matrix);
    HRESULT GetMatrix(D3DMATRIXHANDLE handle, D3DMATRIX* matrix);
    HRESULT DeleteMatrix(D3DMATRIXHANDLE handle);
    HRESULT GetStats(D3DSTATS* stats);

    IDirectDrawSurface* RenderSurface() const { return render_; }
    IDirectDrawSurface* DepthSurface() const { return depth_; }

private:
    friend class IDirect3DViewport;
    friend class IDirect3DMaterial;
    friend class IDirect3DTexture;
    friend class IDirectDrawSurface;
    IDirect3DDevice() = default;
    ~IDirect3DDevice() override;
    void RunInstructions(IDirect3DExecuteBuffer& buffer, IDirect3DViewport& viewport, D3DRasterTarget& target,
                         bool draw, bool* strayed);

    IDirectDrawSurface* render_ = nullptr;
    IDirectDrawSurface* depth_ = nullptr;
    std::shared_ptr<D3DDeviceState> state_;
    bool inScene_ = false;
    GUID guid_ = IID_IDirect3DRGBDevice;
};
