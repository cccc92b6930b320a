// The viewport's two state buffers: transforms and ambient light, and the render states.
#include <memory>

#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "XRD/device/Device3D.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

// An unclipped buffer of two state instructions and the exit; out only on success.
template <typename First, typename Second>
XRDResult BuildStates(IDirect3DDevice* d3d, const First& first, const Second& second,
                      std::unique_ptr<ExecuteBuffer>* out) {
    // Each append runs only if the one before succeeded, so the first error is the one returned.
    // The exit goes last because it ends the instruction stream.
    ExecuteBufferBuilder builder(d3d);
    XRDResult result = builder.Append(first);
    if (result == XRD_OK)
        result = builder.Append(second);
    if (result == XRD_OK)
        result = builder.Append(OpExit());
    if (result != XRD_OK)
        return result;
    auto buffer = std::make_unique<ExecuteBuffer>(d3d);
    result = buffer->Build(builder);
    if (result != XRD_OK)
        return result;
    // Agrees with the D3DEXECUTE_UNCLIPPED flag that the buffers built here are executed with.
    buffer->SetClipped(false);
    *out = std::move(buffer);
    return XRD_OK;
}

}  // namespace

// The old buffer is dropped before the new one is built, so a failure leaves the viewport with no
// state buffer. BuildRenderStateBuffer does the reverse and keeps its old buffer until the new one
// is complete.
XRDResult Viewport3D::BuildStateBuffer() {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    mStateBuffer.reset();
    OpStateTransform transforms;
    // The transforms go in as matrix handles, but the ambient light goes in as a value, so a new
    // ambient colour takes effect only through a newly built buffer.
    transforms.Add(D3DTRANSFORMSTATE_PROJECTION, mProjectionMatrix);
    transforms.Add(D3DTRANSFORMSTATE_VIEW, mViewMatrix);
    transforms.Add(D3DTRANSFORMSTATE_WORLD, mWorldMatrix);
    OpStateLight lights;
    lights.Add(D3DLIGHTSTATE_AMBIENT, mAmbient);
    std::unique_ptr<ExecuteBuffer> buffer;
    const XRDResult result = BuildStates(d3d, transforms, lights, &buffer);
    if (result != XRD_OK)
        return Keep(result);
    mStateBuffer = std::move(buffer);
    // Direct3D executes buffers only between BeginScene and EndScene. Outside a scene the buffer
    // is just kept for later.
    if (mInScene != 0)
        return Execute(mStateBuffer->GetBuffer(), D3DEXECUTE_UNCLIPPED);
    return Keep(XRD_OK);
}

XRDResult Viewport3D::BuildRenderStateBuffer() {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    const RenderState& s = mRenderState;
    OpStateRender render;
    render.Add(D3DRENDERSTATE_SHADEMODE, s.shadeMode);
    render.Add(D3DRENDERSTATE_TEXTUREPERSPECTIVE, s.perspectiveCorrection);
    // One setting drives both depth testing and depth writing, so with depthTest at 0 the meshes
    // neither read nor change the depth buffer.
    render.Add(D3DRENDERSTATE_ZENABLE, s.depthTest);
    render.Add(D3DRENDERSTATE_ZWRITEENABLE, s.depthTest);
    render.Add(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    render.Add(D3DRENDERSTATE_TEXTUREMAG, s.textureFilter);
    render.Add(D3DRENDERSTATE_TEXTUREMIN, s.textureFilter);
    render.Add(D3DRENDERSTATE_TEXTUREMAPBLEND, s.textureBlend);
    render.Add(D3DRENDERSTATE_FILLMODE, s.fillMode);
    render.Add(D3DRENDERSTATE_DITHERENABLE, s.dither);
    render.Add(D3DRENDERSTATE_SPECULARENABLE, s.specular);
    render.Add(D3DRENDERSTATE_ANTIALIAS, s.antialias);
    render.Add(D3DRENDERSTATE_FOGENABLE, s.fog);
    render.Add(D3DRENDERSTATE_FOGCOLOR, s.fogColour);
    OpStateLight fog;
    // The mode is forced to 0 while fog is off, whatever mode the settings still hold; start and
    // end are sent in either case.
    fog.Add(D3DLIGHTSTATE_FOGMODE, s.fog != 0 ? s.fogMode : 0);
    fog.AddFloat(D3DLIGHTSTATE_FOGSTART, s.fogStart);
    fog.AddFloat(D3DLIGHTSTATE_FOGEND, s.fogEnd);
    std::unique_ptr<ExecuteBuffer> buffer;
    const XRDResult result = BuildStates(d3d, render, fog, &buffer);
    if (result != XRD_OK)
        return Keep(result);
    mRenderStateBuffer = std::move(buffer);
    // Cleared only after success, so a failed build leaves the state dirty and the next
    // ApplyRenderState tries again.
    mRenderState.dirty = 0;
    return Keep(XRD_OK);
}

// Rebuilds the buffer only when there is none or a setting has changed, then executes it, so
// repeated calls with unchanged settings cost one execution each.
XRDResult Viewport3D::ApplyRenderState() {
    if (mRenderStateBuffer == nullptr || mRenderState.dirty != 0) {
        const XRDResult result = BuildRenderStateBuffer();
        if (result != XRD_OK)
            return result;
    }
    // Scenes do not nest in Direct3D, so an open scene is used as it is; otherwise a short scene
    // is opened just for this buffer.
    if (mInScene != 0)
        return Execute(mRenderStateBuffer->GetBuffer(), D3DEXECUTE_UNCLIPPED);
    IDirect3DDevice* d3d = D3D();
    XRDResult result = d3d->BeginScene();
    if (result != D3D_OK)
        return Keep(result);
    result = Execute(mRenderStateBuffer->GetBuffer(), D3DEXECUTE_UNCLIPPED);
    // The scene is ended even when the execution failed, or it would stay open. The execution's
    // error takes precedence over that of EndScene.
    const XRDResult ended = d3d->EndScene();
    return Keep(result != D3D_OK ? result : ended);
}
