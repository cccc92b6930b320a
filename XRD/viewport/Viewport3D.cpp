/*
 * Runs one viewport on a Direct3D device, from its creation through transforms, cameras and lights
 * to scenes and damage. Init has to come before drawing: it makes the Direct3D viewport and,
 * through SetTransforms, the matrix handles that the transform setters write to. The current
 * camera supplies the view transform. Buffers executed inside a scene add their extents to the
 * newest damage list, and rolling clips that list, hands it to the device and starts an empty one.
 * Keep records the outcome of a step as the viewport's last result.
 */
#include "XRD/viewport/Viewport3D.h"

#include <algorithm>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/ComReference.h"
#include "XRD/device/Device3D.h"
#include "XRD/lights/Light.h"
#include "resfile/base/MathConstants.h"

namespace {

// At -300 on x and looking along +x, the default camera faces the world origin from 300 units
// away.
const Vector3 kDefaultCameraPosition{-300.0f, 0.0f, 0.0f};
const Vector3 kDefaultCameraDirection{1.0f, 0.0f, 0.0f};
// Spot cone angles are stored in degrees.
constexpr float kDegreesToRadians = kPiFloat * 0.0055555557f;

// Rows stay rows, with no transpose, because both types treat points as row vectors and keep the
// translation in row 3.
D3DMATRIX ToD3D(const Transform3D& transform) {
    D3DMATRIX out;
    for (int row = 0; row < 4; ++row) {
        const Vector4& r = transform.matrix.rows[row];
        out.m[row][0] = r.x;
        out.m[row][1] = r.y;
        out.m[row][2] = r.z;
        out.m[row][3] = r.w;
    }
    return out;
}

// The view when no camera supplies one. It puts the world origin at z = 400, where
// DefaultProjection gives it a depth of 399 / 400 = 0.9975.
Transform3D DefaultView() {
    Transform3D view;
    view.SetTranslation(Vector3{0.0f, 0.0f, 400.0f});
    return view;
}

// With points as row vectors, x and y are doubled, the new z is z - 1 and the new w is z. After
// the divide, z = 1 lands at depth 0 and z = 2 at 0.5, and the depth nears 1 with distance.
Transform3D DefaultProjection() {
    Transform3D projection;
    projection.matrix.rows[0] = Vector4{2.0f, 0.0f, 0.0f, 0.0f};
    projection.matrix.rows[1] = Vector4{0.0f, 2.0f, 0.0f, 0.0f};
    projection.matrix.rows[2] = Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    projection.matrix.rows[3] = Vector4{0.0f, 0.0f, -1.0f, 0.0f};
    projection.kind = kTransformGeneral;
    return projection;
}

// Truncates, so 0.5 gives 127 and 1.0 gives 255. The step through int32_t is there because
// converting a negative float straight to unsigned is undefined. The mask keeps one channel from
// spilling into the next once shifted; it wraps and does not clamp, so 2.0 becomes 510 and then
// 254.
uint32_t ColourByte(float value) {
    return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0f)) & 0xFF;
}

}  // namespace

// Fills in only the description of a blue background material. Nothing is created in Direct3D
// until Init, whose SetBackgroundMaterial call sends this description.
Viewport3D::Viewport3D(Device3D* device) : mDevice(device) {
    mBackgroundDescription.diffuse = D3DCOLORVALUE{0.0f, 0.0f, 1.0f, 0.5f};
    mBackgroundDescription.ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.5f, 0.5f};
    mBackgroundDescription.specular = D3DCOLORVALUE{0.0f, 0.0f, 1.0f, 0.5f};
    mBackgroundDescription.emissive = D3DCOLORVALUE{0.0f, 0.0f, 1.0f, 0.5f};
    mBackgroundDescription.power = 20.0f;
    mBackgroundDescription.hTexture = 0;
    mBackgroundDescription.dwRampSize = 1;
}

// The order matters: the lights go while the Direct3D viewport still exists, because RemoveLight
// calls it, and the viewport is deleted from the device before its own reference is dropped.
Viewport3D::~Viewport3D() {
    // The cameras are let go of first, so that releasing them does not come back here.
    std::vector<Camera*> cameras;
    cameras.swap(mCameras);
    // The default camera is not in mCameras, since Init makes it without AppendCamera, so it joins
    // the loop here to have its reference released.
    if (mDefaultCamera != nullptr)
        cameras.push_back(mDefaultCamera);
    mDefaultCamera = nullptr;
    mCurrentCamera = nullptr;
    for (Camera* camera : cameras) {
        // A caller may still hold a reference, so the camera can outlive this viewport and has to
        // be cut loose before the release.
        camera->Detach();
        camera->Release();
    }
    (void)RemoveAllLights();
    if (IDirect3DDevice* d3d = D3D()) {
        for (D3DMATRIXHANDLE handle : {mViewMatrix, mProjectionMatrix, mWorldMatrix}) {
            if (handle != 0)
                (void)d3d->DeleteMatrix(handle);
        }
        if (mD3DViewport != nullptr)
            (void)d3d->DeleteViewport(mD3DViewport);
    }
    if (mD3DViewport != nullptr)
        mD3DViewport->Release();
    if (mBackgroundMaterial != nullptr)
        mBackgroundMaterial->Release();
    if (mBackgroundDepth != nullptr)
        mBackgroundDepth->Release();
    if (mBackground != nullptr)
        mBackground->Release();
}

// Null without a device as well as when the device has no Direct3D device. Callers turn null into
// an error or skip their Direct3D step.
IDirect3DDevice* Viewport3D::D3D() const {
    return mDevice != nullptr ? mDevice->GetDirect3DDevice() : nullptr;
}

// Can be called again: an existing Direct3D viewport and default camera are kept, while the
// rectangle, transforms, world stack and render state are set anew. The first failing step ends
// it, and the steps before it stay done.
XRDResult Viewport3D::Init(const JXRect* rect) {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    if (mD3DViewport == nullptr) {
        XRDResult result = d3d->CreateViewport(&mD3DViewport);
        if (result != D3D_OK) {
            mD3DViewport = nullptr;
            return Keep(result);
        }
        // Direct3D wants the viewport attached to a device before its record can be set, so this
        // comes ahead of SetRecord.
        result = d3d->AddViewport(mD3DViewport);
        if (result != D3D_OK)
            return Keep(result);
    }
    AnimDevice* anim = mDevice->GetAnimDevice();
    if (rect != nullptr) {
        mRect = *rect;
    } else {
        mRect = JXRect{0, 0, anim != nullptr ? anim->GetWidth() : 0, anim != nullptr ? anim->GetHeight() : 0};
    }
    mViewport = D3DVIEWPORT{};
    mViewport.dwX = static_cast<uint32_t>(mRect.left);
    mViewport.dwY = static_cast<uint32_t>(mRect.top);
    // A rectangle whose right is less than its left has a negative width, which would turn into a
    // huge unsigned number, so it is held at 0.
    mViewport.dwWidth = static_cast<uint32_t>(std::max(0, GetWidth()));
    mViewport.dwHeight = static_cast<uint32_t>(std::max(0, GetHeight()));
    // Half the size, because projected x and y run from -1 to 1: a width of 640 gives a scale of
    // 320, which covers 320 pixels to either side of the centre.
    mViewport.dvScaleX = static_cast<float>(mViewport.dwWidth) * 0.5f;
    mViewport.dvScaleY = static_cast<float>(mViewport.dwHeight) * 0.5f;
    mViewport.dvMaxX = 1.0f;
    mViewport.dvMaxY = 1.0f;
    XRDResult result = SetRecord();
    if (result != XRD_OK)
        return result;
    DamageWhole();
    // Also drops any transforms left pushed from before, so that the stack agrees with the
    // identity world transform set next.
    mWorldStack.assign(1, kIdentityTransform);
    // Has to come before SetCurrentCamera below: this call creates the matrix handles, and
    // SetMatrix refuses a handle of 0.
    result = SetTransforms(DefaultView(), DefaultProjection(), kIdentityTransform);
    if (result != XRD_OK)
        return result;
    mRenderState.Assign(RenderState{});
    result = SetBackgroundMaterial();
    if (result != XRD_OK)
        return result;
    if (mDefaultCamera == nullptr) {
        // Kept out of mCameras, so it takes none of the kMaxCameras places. The reference added
        // next is the viewport's own.
        mDefaultCamera = new Camera(this, kDefaultCameraPosition, kDefaultCameraDirection);
        mDefaultCamera->AddRef();
    }
    return SetCurrentCamera(mDefaultCamera);
}

XRDResult Viewport3D::SetRecord() {
    if (mD3DViewport == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    return Keep(mD3DViewport->SetViewport(&mViewport));
}

// Three pushes replace all three ages of the ring, so the whole rectangle is due for repair
// whichever age is looked at next.
void Viewport3D::DamageWhole() {
    for (int i = 0; i < 3; ++i)
        mDamage.Push(XRDDamageList(mRect));
    for (uint32_t age = 0; age < 3; ++age)
        mDamage.GetByAge(age).Merge();
}

// mRect has to change before MarkAllDamaged, which reads it. With the origin at (10, 20), a size
// of 100 by 50 gives right 110, bottom 70 and scales of 50 and 25. A negative size is refused
// before anything changes; 0 is accepted.
XRDResult Viewport3D::SetSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0)
        return Keep(XRD_ERR_BAD_PARAMETER);
    mRect.right = mRect.left + width;
    mRect.bottom = mRect.top + height;
    mViewport.dwWidth = static_cast<uint32_t>(width);
    mViewport.dwHeight = static_cast<uint32_t>(height);
    mViewport.dvScaleX = static_cast<float>(width) * 0.5f;
    mViewport.dvScaleY = static_cast<float>(height) * 0.5f;
    MarkAllDamaged();
    return SetRecord();
}

XRDResult Viewport3D::MoveOrigin(int32_t x, int32_t y) {
    // Measured from the old origin, so it has to be worked out before mRect is replaced. A move
    // from (10, 20) to (15, 18) shifts the damage by (5, -2).
    const int32_t dx = x - mRect.left;
    const int32_t dy = y - mRect.top;
    AnimDevice* anim = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr;
    for (int32_t age = 0; age < 3; ++age) {
        XRDDamageList& list = mDamage.GetByAge(static_cast<uint32_t>(age));
        list.Offset(dx, dy);
        if (anim != nullptr)
            anim->GetDamageRing().GetByAge(static_cast<uint32_t>(age)).AddList(list);
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    mRect = JXRect{x, y, x + width, y + height};
    mViewport.dwX = static_cast<uint32_t>(x);
    mViewport.dwY = static_cast<uint32_t>(y);
    mViewport.dvScaleX = static_cast<float>(width) * 0.5f;
    mViewport.dvScaleY = static_cast<float>(height) * 0.5f;
    return SetRecord();
}

XRDResult Viewport3D::BeginScene(bool applyState) {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    XRDResult result = d3d->BeginScene();
    // Tried once more only: if the scene still cannot begin after the restore, the error goes to
    // the caller.
    if (result == DDERR_SURFACELOST) {
        (void)mDevice->RestoreSurfaces();
        result = d3d->BeginScene();
    }
    if (result != D3D_OK)
        return Keep(result);
    // Set before the state is applied. If that step fails, the error is returned with the scene
    // still open, and EndScene is still needed to close it.
    mInScene = 1;
    if (applyState) {
        result = ApplyRenderState();
        if (result == XRD_OK && mStateBuffer != nullptr && mStateBuffer->GetBuffer() != nullptr)
            result = Execute(mStateBuffer->GetBuffer(), D3DEXECUTE_UNCLIPPED);
    }
    return Keep(result);
}

XRDResult Viewport3D::EndScene(bool roll) {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    const XRDResult result = d3d->EndScene();
    // On failure the viewport still counts as in a scene and the damage is not rolled, so no
    // rectangles are lost.
    if (result != D3D_OK)
        return Keep(result);
    mInScene = 0;
    if (roll)
        RollDamageLists();
    return Keep(XRD_OK);
}

void Viewport3D::RollDamageLists() {
    XRDDamageList& newest = GetCurrentDamageList();
    // Clipped first, so that damage outside this viewport does not reach the device's list. The
    // push at the end makes this list the previous frame's, and later damage goes to the empty
    // one.
    newest.ClipTo(mRect);
    if (AnimDevice* anim = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr)
        anim->GetCurrentDamageList().AddList(newest);
    mDamage.Push(XRDDamageList());
}

XRDResult Viewport3D::Execute(IDirect3DExecuteBuffer* buffer, uint32_t flags) {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    return Keep(d3d->Execute(buffer, mD3DViewport, flags));
}

XRDResult Viewport3D::Execute(const ExecuteBuffer& buffer) {
    const XRDResult result =
        Execute(buffer.GetBuffer(), buffer.IsClipped() ? D3DEXECUTE_CLIPPED : D3DEXECUTE_UNCLIPPED);
    if (result != XRD_OK)
        return result;
    D3DEXECUTEDATA data;
    // The extent is part of the status Direct3D keeps with the buffer, so it can be read only
    // after the buffer has been executed.
    const XRDResult read = buffer.GetBuffer()->GetExecuteData(&data);
    if (read != D3D_OK)
        return Keep(read);
    const D3DRECT& e = data.dsStatus.drExtent;
    mLastExtent = JXRect{e.x1, e.y1, e.x2, e.y2};
    // An empty extent, such as (0, 0, 0, 0), is still kept in mLastExtent but damages nothing.
    if (mTrackExtents != 0 && mLastExtent.left < mLastExtent.right && mLastExtent.top < mLastExtent.bottom)
        MarkDamaged(mLastExtent);
    return XRD_OK;
}

// A handle of 0 means SetTransforms has not created the matrix yet. The view, projection and world
// setters have already stored their transform by then, so an error here does not undo the member.
XRDResult Viewport3D::SetMatrix(D3DMATRIXHANDLE handle, const Transform3D& transform) {
    IDirect3DDevice* d3d = D3D();
    if (handle == 0 || d3d == nullptr)
        return Keep(XRD_ERR_MATRIX_NOT_CREATED);
    const D3DMATRIX matrix = ToD3D(transform);
    return Keep(d3d->SetMatrix(handle, &matrix));
}

XRDResult Viewport3D::SetTransforms(const Transform3D& view, const Transform3D& projection, const Transform3D& world) {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    // Handles are made once and reused. All three must exist before the members change, so a
    // failed creation leaves the old transforms in place, and handles made before the failure are
    // kept for the next try.
    for (D3DMATRIXHANDLE* handle : {&mViewMatrix, &mProjectionMatrix, &mWorldMatrix}) {
        if (*handle == 0) {
            const XRDResult result = d3d->CreateMatrix(handle);
            if (result != D3D_OK) {
                *handle = 0;
                return Keep(result);
            }
        }
    }
    mView = view;
    mProjection = projection;
    mWorld = world;
    XRDResult result = SetMatrix(mViewMatrix, mView);
    if (result == XRD_OK)
        result = SetMatrix(mProjectionMatrix, mProjection);
    if (result == XRD_OK)
        result = SetMatrix(mWorldMatrix, mWorld);
    if (result != XRD_OK)
        return result;
    return BuildStateBuffer();
}

// The camera argument says who is asking: a camera that is not current is ignored without an
// error. Null skips the test, which is how SetCurrentCamera sets the view.
XRDResult Viewport3D::SetViewTransform(const Transform3D& view, const Camera* camera) {
    if (camera != nullptr && camera != mCurrentCamera)
        return XRD_OK;
    mView = view;
    return SetMatrix(mViewMatrix, mView);
}

// Filters by camera just as SetViewTransform does. SetPerspective passes no camera, so its
// projection takes effect whichever camera is current.
XRDResult Viewport3D::SetProjectionTransform(const Transform3D& projection, const Camera* camera) {
    if (camera != nullptr && camera != mCurrentCamera)
        return XRD_OK;
    mProjection = projection;
    return SetMatrix(mProjectionMatrix, mProjection);
}

// Leaves mWorldStack alone, so the next push multiplies by the top of the stack and not by a
// transform set here.
XRDResult Viewport3D::SetWorldTransform(const Transform3D& world) {
    mWorld = world;
    return SetMatrix(mWorldMatrix, mWorld);
}

XRDResult Viewport3D::SetPerspective(float s, float nearPlane, float farPlane) {
    return SetProjectionTransform(PerspectiveTransform(1.0f, 1.0f, s, nearPlane, farPlane));
}

XRDResult Viewport3D::PushWorldTransform(const Transform3D& transform) {
    if (mWorldStack.empty())
        mWorldStack.push_back(kIdentityTransform);
    Transform3D product;
    // The new transform stands on the left, so a row vector goes through it first and then through
    // everything pushed earlier. That is what makes a nested part follow its parent.
    MultiplyTransforms(&product, transform, mWorldStack.back());
    mWorldStack.push_back(product);
    return SetWorldTransform(product);
}

XRDResult Viewport3D::PopWorldTransform() {
    // The identity at the bottom stays, whatever the callers do.
    if (mWorldStack.size() > 1)
        mWorldStack.pop_back();
    // The stack holds finished products, so going back needs no inverse. A pop too many sets the
    // identity again.
    return SetWorldTransform(mWorldStack.empty() ? kIdentityTransform : mWorldStack.back());
}

// At (0, 0) with 640 by 480, projected (1, 1) maps to pixel (640, 0) and (-1, -1) to (0, 480); the
// minus sign turns y downwards. Row 2 is zero because pixels need no depth. The offsets in row 3
// are scaled by w, so the result still has to be divided by w.
Transform3D ScreenMapping(int32_t x, int32_t y, int32_t width, int32_t height) {
    Transform3D mapping;
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    mapping.matrix.rows[0] = Vector4{halfWidth, 0.0f, 0.0f, 0.0f};
    mapping.matrix.rows[1] = Vector4{0.0f, -halfHeight, 0.0f, 0.0f};
    mapping.matrix.rows[2] = Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    mapping.matrix.rows[3] = Vector4{static_cast<float>(x) + halfWidth, static_cast<float>(y) + halfHeight, 0.0f, 1.0f};
    mapping.kind = kTransformGeneral;
    return mapping;
}

Transform3D Viewport3D::GetScreenMapping() const {
    return ScreenMapping(static_cast<int32_t>(mViewport.dwX), static_cast<int32_t>(mViewport.dwY),
                         static_cast<int32_t>(mViewport.dwWidth), static_cast<int32_t>(mViewport.dwHeight));
}

void Viewport3D::ProjectPoint(const Vector3& point, int32_t* x, int32_t* y) const {
    Transform3D all;
    MultiplyTransforms(&all, mView, mProjection);
    MultiplyTransforms(&all, all, GetScreenMapping());
    Vector4 out;
    TransformPoint4(&out, Vector4(point), all);
    // A w of 0 has no projected position; dividing by 1 instead keeps the arithmetic finite.
    const float w = out.w != 0.0f ? out.w : 1.0f;
    *x = static_cast<int32_t>(out.x / w);
    *y = static_cast<int32_t>(out.y / w);
}

// The camera must not be null. Of the two references, one belongs to the list and one to the
// caller, so the caller's first ReleaseCamera does not take the camera off the list.
XRDResult Viewport3D::AppendCamera(Camera* camera) {
    camera->AddRef();
    camera->AddRef();
    mCameras.push_back(camera);
    return XRD_OK;
}

XRDResult Viewport3D::CreateCamera(Camera** out) {
    const XRDResult result = CreateCamera(out, kDefaultCameraPosition, kDefaultCameraDirection);
    if (result != XRD_OK)
        return result;
    // out cannot be null here, because the call above would have returned XRD_ERR_NULL_POINTER. If
    // this step fails, the camera still exists and is the caller's to release.
    return SetCurrentCamera(*out);
}

XRDResult Viewport3D::CreateCamera(Camera** out, const Vector3& position, const Vector3& direction) {
    return CreateCamera(out, position, direction, Camera::kDefaultNear, Camera::kDefaultFar,
                        Camera::kDefaultFieldOfView);
}

XRDResult Viewport3D::CreateCamera(Camera** out, const Vector3& position, const Vector3& direction, float nearPlane,
                                   float farPlane, float fieldOfView) {
    if (out == nullptr)
        return Keep(XRD_ERR_NULL_POINTER);
    *out = nullptr;
    // Room for five: a sixth is refused as a camera that cannot be made.
    if (GetCameraCount() >= kMaxCameras)
        return Keep(XRD_ERR_OUT_OF_MEMORY);
    auto* camera = new Camera(this, position, direction, nearPlane, farPlane, fieldOfView);
    (void)AppendCamera(camera);
    *out = camera;
    return Keep(XRD_OK);
}

// Chooses by the reference count before the release: above 1 the camera survives, otherwise this
// is the last reference and every pointer the viewport keeps to it must go too.
uint32_t Viewport3D::ReleaseCamera(Camera* camera) {
    if (camera == nullptr)
        return 0;
    const auto listed = std::find(mCameras.begin(), mCameras.end(), camera);
    const uint32_t count = camera->GetRefCount();
    if (count > 1) {
        // Still held elsewhere: it keeps its place in the list, but no longer moves this viewport.
        camera->Detach();
        camera->Release();
        if (camera == mCurrentCamera)
            (void)SetCurrentCamera(nullptr);
        return 0;
    }
    // Taken off the list before the last release, so that mCameras does not keep a pointer to a
    // deleted camera.
    if (listed != mCameras.end())
        mCameras.erase(listed);
    if (camera == mDefaultCamera)
        mDefaultCamera = nullptr;
    const bool wasCurrent = camera == mCurrentCamera;
    camera->Detach();
    camera->Release();
    if (wasCurrent)
        mCurrentCamera = nullptr;
    return 0;
}

// Takes no reference, which is why ReleaseCamera has to clear mCurrentCamera. Null falls back to
// the default camera's view, then to DefaultView, while mCurrentCamera stays null. Only the view
// is set; the projection is left as it was.
XRDResult Viewport3D::SetCurrentCamera(Camera* camera) {
    mCurrentCamera = camera;
    if (camera != nullptr)
        return SetViewTransform(camera->GetViewTransform());
    if (mDefaultCamera != nullptr)
        return SetViewTransform(mDefaultCamera->GetViewTransform());
    return SetViewTransform(DefaultView());
}

XRDResult Viewport3D::AddLight(Light* light) {
    if (light == nullptr)
        return mResult;
    // The same light twice would light twice and hold two places.
    if (std::find(mLights.begin(), mLights.end(), light) != mLights.end())
        return Keep(XRD_OK);
    if (static_cast<int32_t>(mLights.size()) >= kMaxLights)
        return Keep(XRD_ERR_TOO_MANY_LIGHTS);
    light->AddRef();
    mLights.push_back(light);
    // A light without a Direct3D object, or added before Init, is only listed and referenced.
    if (mD3DViewport == nullptr || light->GetDirect3DLight() == nullptr)
        return Keep(XRD_OK);
    // If Direct3D refuses the light, it stays in the list with its reference, and RemoveLight is
    // still needed to let it go.
    return Keep(mD3DViewport->AddLight(light->GetDirect3DLight()));
}

XRDResult Viewport3D::RemoveLight(Light* light) {
    const auto at = std::find(mLights.begin(), mLights.end(), light);
    if (light == nullptr || at == mLights.end())
        return Keep(XRD_ERR_LIGHT_NOT_FOUND);
    if (mD3DViewport != nullptr && light->GetDirect3DLight() != nullptr)
        (void)mD3DViewport->DeleteLight(light->GetDirect3DLight());
    // Erased before the release, which may delete the light, so that the list does not hold a dead
    // pointer.
    mLights.erase(at);
    light->Release();
    return Keep(XRD_OK);
}

XRDResult Viewport3D::RemoveAllLights() {
    while (!mLights.empty()) {
        // The front light is by definition in the list, and RemoveLight ignores a Direct3D
        // failure, so each pass shortens the list and the loop ends.
        const XRDResult result = RemoveLight(mLights.front());
        if (result != XRD_OK)
            return result;
    }
    return XRD_OK;
}

XRDResult Viewport3D::SetAmbientLight(uint32_t colour) {
    mAmbient = colour;
    // Without a Direct3D device the colour is only remembered, and that counts as success.
    if (D3D() == nullptr)
        return XRD_OK;
    return BuildStateBuffer();
}

XRDResult Viewport3D::SetAmbientLight(float red, float green, float blue, float alpha) {
    // Alpha 1, red 1, green 0.5 and blue 0 pack to 0xFFFF7F00.
    return SetAmbientLight(ColourByte(alpha) << 24 | ColourByte(red) << 16 | ColourByte(green) << 8 | ColourByte(blue));
}

// A type that is neither spot nor directional gives a point light, so ApplyLightSet sorts out
// other types before calling. The caller owns one reference and must release it.
XRDResult Viewport3D::CreateLight(int32_t recordType, Light** out) {
    if (mDevice != nullptr) {
        if (recordType == kLightRecordSpot)
            return mDevice->CreateSpotLight(out, false);
        if (recordType == kLightRecordDirectional)
            return mDevice->CreateDirectionalLight(out, false);
        return mDevice->CreatePointLight(out, false);
    }
    // A viewport without a device keeps lights that only hold their description.
    Light* light = nullptr;
    if (recordType == kLightRecordSpot)
        light = new SpotLight(nullptr);
    else if (recordType == kLightRecordDirectional)
        light = new DirectionalLight(nullptr);
    else
        light = new PointLight(nullptr);
    light->AddRef();
    *out = light;
    return XRD_OK;
}

// The old lights go first, so a failure later on leaves the viewport with only the new lights
// added up to then. A set with more than kMaxLights lights stops with XRD_ERR_TOO_MANY_LIGHTS.
// Without an ambient record the old ambient colour stays.
XRDResult Viewport3D::ApplyLightSet(const LightSet& set) {
    XRDResult result = RemoveAllLights();
    if (result != XRD_OK)
        return result;
    for (const LightRecord& record : set.Records()) {
        Light* light = nullptr;
        switch (record.type) {
            case kLightRecordPoint:
            case kLightRecordSpot:
            case kLightRecordDirectional:
                result = CreateLight(record.type, &light);
                break;
            case kLightRecordAmbient:
                // For an ambient record the intensity travels as the colour's alpha. No light is
                // made, so there is nothing to release before going on.
                result = SetAmbientLight(record.color[0], record.color[1], record.color[2], record.intensity);
                if (result != XRD_OK)
                    return result;
                continue;
            default:
                // Records of other types are skipped and do not fail the set.
                continue;
        }
        if (result != XRD_OK)
            return Keep(result);
        result = light->SetPositionDirection(record.position, record.direction);
        if (result == XRD_OK)
            result = light->SetColor(record.color[0], record.color[1], record.color[2]);
        if (result == XRD_OK)
            result = light->SetIntensity(record.intensity);
        if (result == XRD_OK && record.type == kLightRecordSpot) {
            // An angle of 90 degrees becomes about 1.5708. The record's falloff is not used: the
            // light's own value is passed back unchanged.
            result = light->SetSpotCone(record.innerAngle * kDegreesToRadians, record.outerAngle * kDegreesToRadians,
                                        light->GetDescription().falloff);
        }
        if (result == XRD_OK)
            result = AddLight(light);
        // Gives up the reference from CreateLight. On success AddLight has taken its own by now,
        // so this must not move above it; after an earlier failure it lets the unfinished light
        // go.
        light->Release();
        if (result != XRD_OK)
            return Keep(result);
    }
    return Keep(XRD_OK);
}

XRDResult Viewport3D::SetBackgroundMaterial() {
    IDirect3DDevice* d3d = D3D();
    if (d3d == nullptr || mD3DViewport == nullptr)
        return Keep(XRD_ERR_NOT_INITIALIZED);
    // The material object is made once, and later colour changes only refill it.
    if (mBackgroundMaterial == nullptr) {
        const XRDResult result = d3d->CreateMaterial(&mBackgroundMaterial);
        if (result != D3D_OK) {
            mBackgroundMaterial = nullptr;
            return Keep(result);
        }
    }
    XRDResult result = mBackgroundMaterial->SetMaterial(&mBackgroundDescription);
    if (result != D3D_OK)
        return Keep(result);
    D3DMATERIALHANDLE handle = 0;
    // The viewport takes its background by handle, and the handle belongs to a material on a
    // particular device, hence the device argument.
    result = mBackgroundMaterial->GetHandle(d3d, &handle);
    if (result != D3D_OK)
        return Keep(result);
    return Keep(mD3DViewport->SetBackground(handle));
}

XRDResult Viewport3D::SetBackgroundColour(float red, float green, float blue, float alpha) {
    // Stored before the device is checked, so a colour given before Init returns an error but is
    // still the one Init sends.
    mBackgroundDescription.diffuse = D3DCOLORVALUE{red, green, blue, alpha};
    return SetBackgroundMaterial();
}

XRDResult Viewport3D::SetBackground(IDirectDrawSurface* surface) {
    HoldReference(mBackground, surface);
    DamageWhole();
    return Keep(XRD_OK);
}

XRDResult Viewport3D::SetBackgroundDepth(IDirectDrawSurface* surface) {
    HoldReference(mBackgroundDepth, surface);
    XRDResult result = XRD_OK;
    // The surface is kept and the viewport damaged even if Direct3D refuses the depth; only the
    // returned result tells.
    if (mD3DViewport != nullptr)
        result = mD3DViewport->SetBackgroundDepth(surface);
    DamageWhole();
    return Keep(result);
}

void Viewport3D::MarkDamaged(const JXRect& rect) {
    GetCurrentDamageList().Add(rect);
    AnimDevice* anim = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr;
    // With page flipping the frame shown before sits in another buffer, so the rectangle has to be
    // repaired there as well.
    if (anim != nullptr && anim->IsPageFlipping())
        GetDamageList(1).Add(rect);
}
