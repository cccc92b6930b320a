// Saving a viewport into a record, and making a viewport from one.
#include "XRD/viewport/ViewportRecord.h"

#include <algorithm>

#include "XRD/cameras/Camera.h"
#include "XRD/device/Device3D.h"
#include "XRD/lights/Light.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

Transform3D FromD3D(const D3DMATRIX& m) {
    Transform3D t;
    for (int row = 0; row < 4; ++row)
        t.matrix.rows[row] = Vector4{m.m[row][0], m.m[row][1], m.m[row][2], m.m[row][3]};
    // The kind is worked out from the matrix, so this has to come after all four rows are filled.
    t.DetectKind();
    return t;
}

}  // namespace

// Cameras handed on by a successful Init are no longer in the list, so they are not released here;
// the lights are released in either case.
ViewportRecord::~ViewportRecord() {
    for (Light* light : lights)
        light->Release();
    for (Camera* camera : cameras)
        camera->Release();
}

// All three matrices are fetched before anything is written, so a failed read leaves both the
// record and this viewport unchanged. After success the viewport has lost its cameras but keeps
// its lights.
XRDResult Viewport3D::Save(ViewportRecord* record) {
    IDirect3DDevice* d3d = D3D();
    if (record == nullptr || d3d == nullptr)
        return Keep(XRD_ERR_NULL_POINTER);
    D3DMATRIX matrices[3];
    // The order here fixes the indices used below: 0 is view, 1 projection, 2 world.
    const D3DMATRIXHANDLE handles[3] = {mViewMatrix, mProjectionMatrix, mWorldMatrix};
    for (int i = 0; i < 3; ++i) {
        const XRDResult result = d3d->GetMatrix(handles[i], &matrices[i]);
        if (result != D3D_OK)
            return Keep(result);
    }
    record->viewport = mViewport;
    record->view = FromD3D(matrices[0]);
    record->projection = FromD3D(matrices[1]);
    record->world = FromD3D(matrices[2]);
    record->background = mBackgroundDescription;
    record->ambient = mAmbient;
    record->renderState = mRenderState;
    for (Light* light : mLights) {
        // The viewport goes on using its lights, so the record needs a reference of its own to
        // each.
        light->AddRef();
        record->lights.push_back(light);
    }
    // The list's references go with the record; the cameras no longer move this viewport.
    for (Camera* camera : mCameras) {
        camera->Detach();
        record->cameras.push_back(camera);
    }
    // Cleared without a Release, since the references now belong to the record.
    mCameras.clear();
    // The default camera is saved as null, which makes Init leave the new viewport's current
    // camera alone.
    record->currentCamera = mCurrentCamera != mDefaultCamera ? mCurrentCamera : nullptr;
    mCurrentCamera = nullptr;
    return Keep(XRD_OK);
}

XRDResult Viewport3D::Init(ViewportRecord& record) {
    // Turns position and size into edges: dwX 10 with dwWidth 640 gives left 10 and right 650.
    const JXRect rect{static_cast<int32_t>(record.viewport.dwX), static_cast<int32_t>(record.viewport.dwY),
                      static_cast<int32_t>(record.viewport.dwX + record.viewport.dwWidth),
                      static_cast<int32_t>(record.viewport.dwY + record.viewport.dwHeight)};
    XRDResult result = Init(&rect);
    if (result != XRD_OK)
        return result;
    // The rectangle carried only position and size; the whole saved record is put in place before
    // SetRecord runs.
    mViewport = record.viewport;
    result = SetRecord();
    if (result == XRD_OK)
        result = SetTransforms(record.view, record.projection, record.world);
    mBackgroundDescription = record.background;
    if (result == XRD_OK)
        result = SetBackgroundMaterial();
    if (result == XRD_OK)
        result = SetAmbientLight(record.ambient);
    mRenderState.Assign(record.renderState);
    for (Light* light : record.lights) {
        if (result == XRD_OK)
            result = AddLight(light);
    }
    // Leaving before the cameras are touched keeps them in the record, whose destructor then
    // releases them.
    if (result != XRD_OK)
        return result;
    for (Camera* camera : record.cameras) {
        camera->AttachTo(this);
        mCameras.push_back(camera);
    }
    // The references have moved to mCameras; emptying the list keeps the record's destructor from
    // releasing them too.
    record.cameras.clear();
    // The current camera is taken only if it is among those just handed over, since nothing else
    // here holds a reference to it.
    if (record.currentCamera != nullptr &&
        std::find(mCameras.begin(), mCameras.end(), record.currentCamera) != mCameras.end()) {
        // The saved view stays what it was: the camera becomes current without setting it again.
        mCurrentCamera = record.currentCamera;
    }
    return Keep(XRD_OK);
}
