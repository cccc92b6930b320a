// One viewport of the 3D device: a rectangle of the render surface with its own world, view and
// projection transforms, cameras, lights, ambient colour, render state, background image and depth,
// and its own ring of three damage lists. The house view renders its people through one: it hands it
// the 2D picture and depth as background, prepares the scene (the damaged rectangles get their colour
// and depth back), lets the meshes draw, and rolls the damage on to the device.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/cameras/Camera.h"
#include "XRD/diagnostics/XRDResult.h"
#include "XRD/lights/LightSet.h"
#include "XRD/viewport/RenderState.h"
#include "XRD/viewport/ViewportRecord.h"
#include "framework/gfx/XRDDamageList.h"
#include "host/Direct3D.h"
#include "host/DirectDraw.h"

class Device3D;
class Light;

// Projected coordinates to the pixels of a rectangle at (x, y): rows (w/2, 0, 0, 0), (0, -h/2, 0, 0),
// (0, 0, 0, 0), (x + w/2, y + h/2, 0, 1).
Transform3D ScreenMapping(int32_t x, int32_t y, int32_t width, int32_t height);

class Viewport3D {
public:
    static constexpr int32_t kMaxLights = 16;
    static constexpr int32_t kMaxCameras = 5;

    explicit Viewport3D(Device3D* device);
    virtual ~Viewport3D();
    Viewport3D(const Viewport3D&) = delete;
    Viewport3D& operator=(const Viewport3D&) = delete;

    // The rectangle of the render surface, or null for the whole device: creates the Direct3D
    // viewport, damages the whole viewport, sets the default transforms, render state, background
    // material and a default camera made current.
    XRDResult Init(const JXRect* rect);
    // Made the same as a saved viewport: record, transforms, background material, ambient colour,
    // render state, lights, cameras (now this viewport's) and current camera.
    XRDResult Init(ViewportRecord& record);
    // Reads the three matrices back from Direct3D and takes the cameras away from this viewport.
    XRDResult Save(ViewportRecord* record);
    // A new size at the same origin; the whole viewport is damaged.
    XRDResult SetSize(int32_t width, int32_t height);
    // A new origin: the damage moves with the viewport and goes to the device's lists of the same age.
    XRDResult MoveOrigin(int32_t x, int32_t y);
    const JXRect& GetRect() const { return mRect; }
    int32_t GetWidth() const { return mRect.right - mRect.left; }
    int32_t GetHeight() const { return mRect.bottom - mRect.top; }
    // Width over height.
    float GetAspect() const { return mViewport.dvScaleX / mViewport.dvScaleY; }
    const D3DVIEWPORT& GetViewportRecord() const { return mViewport; }

    // Begins the device's scene (a lost surface is restored and the scene begun once more); with the
    // flag the render state is applied and the state buffer executed.
    XRDResult BeginScene(bool applyState = true);
    // With the flag the damage lists roll.
    XRDResult EndScene(bool roll = false);
    bool IsInScene() const { return mInScene != 0; }
    // The newest list, cut to the viewport, goes to the device's newest list; a fresh list starts.
    void RollDamageLists();
    // Gives the damaged rectangles (this viewport's and the device's, of the age the device shows)
    // their background back: colour copied from the background image, depth cleared from the
    // background depth when the flag is set.
    XRDResult PrepareScene(bool clearDepth);
    // The same for the rectangles of a list (inside the viewport) alone.
    XRDResult RestoreBackground(const XRDDamageList& list, bool clearDepth);
    // Executes a buffer of the device with the given flags.
    XRDResult Execute(IDirect3DExecuteBuffer* buffer, uint32_t flags);
    // Clipped or not as the buffer says; its extent is kept and, when tracked, damaged.
    XRDResult Execute(const ExecuteBuffer& buffer);
    const JXRect& GetLastExtent() const { return mLastExtent; }
    void SetTrackExtents(bool track) { mTrackExtents = track ? 1 : 0; }
    bool IsTrackingExtents() const { return mTrackExtents != 0; }

    // Creates the device's matrices when missing, sets all three and rebuilds the state buffer.
    XRDResult SetTransforms(const Transform3D& view, const Transform3D& projection, const Transform3D& world);
    // With a camera that is not the current one nothing happens (XRD_OK).
    XRDResult SetViewTransform(const Transform3D& view, const Camera* camera = nullptr);
    XRDResult SetProjectionTransform(const Transform3D& projection, const Camera* camera = nullptr);
    XRDResult SetWorldTransform(const Transform3D& world);
    // The perspective of (s, near, far) as the projection.
    XRDResult SetPerspective(float s, float nearPlane, float farPlane);
    // given x top becomes the world transform.
    XRDResult PushWorldTransform(const Transform3D& transform);
    XRDResult PopWorldTransform();
    const Transform3D& GetViewTransform() const { return mView; }
    const Transform3D& GetProjectionTransform() const { return mProjection; }
    const Transform3D& GetWorldTransform() const { return mWorld; }
    // Projected coordinates to render-surface pixels.
    Transform3D GetScreenMapping() const;
    // view x projection x screen mapping of the point, divided by w and truncated.
    void ProjectPoint(const Vector3& point, int32_t* x, int32_t* y) const;

    // A camera with the defaults, made current.
    XRDResult CreateCamera(Camera** out);
    // These append a camera (two references: the list's and the caller's) without making it current.
    XRDResult CreateCamera(Camera** out, const Vector3& position, const Vector3& direction);
    XRDResult CreateCamera(Camera** out, const Vector3& position, const Vector3& direction, float nearPlane,
                           float farPlane, float fieldOfView);
    // One reference less; the last deletes the camera and takes it off the list. Answers what is left.
    uint32_t ReleaseCamera(Camera* camera);
    // Its transform becomes the view transform (null: the default camera's).
    XRDResult SetCurrentCamera(Camera* camera);
    Camera* GetCurrentCamera() const { return mCurrentCamera; }
    int32_t GetCameraCount() const { return static_cast<int32_t>(mCameras.size()); }

    // Null answers the last result; a 17th light XRD_ERR_TOO_MANY_LIGHTS.
    XRDResult AddLight(Light* light);
    // XRD_ERR_LIGHT_NOT_FOUND when the light is not in the viewport.
    XRDResult RemoveLight(Light* light);
    XRDResult RemoveAllLights();
    const std::vector<Light*>& GetLights() const { return mLights; }
    // 0xAARRGGBB; the state buffer is rebuilt.
    XRDResult SetAmbientLight(uint32_t colour);
    // Each of 0..1 times 255, truncated.
    XRDResult SetAmbientLight(float red, float green, float blue, float alpha);
    uint32_t GetAmbientLight() const { return mAmbient; }
    // Removes every light, then one light per record (the ambient record sets the ambient colour).
    XRDResult ApplyLightSet(const LightSet& set);
    // The background material's diffuse colour (what a target clear fills with).
    XRDResult SetBackgroundColour(float red, float green, float blue, float alpha);

    // The 2D picture behind the meshes (a reference is kept; null lets go); the whole viewport is
    // damaged.
    XRDResult SetBackground(IDirectDrawSurface* surface);
    XRDResult SetBackgroundDepth(IDirectDrawSurface* surface);
    IDirectDrawSurface* GetBackground() const { return mBackground; }
    IDirectDrawSurface* GetBackgroundDepth() const { return mBackgroundDepth; }
    // To the newest list, and with page flipping to the previous frame's too.
    void MarkDamaged(const JXRect& rect);
    void MarkAllDamaged() { MarkDamaged(mRect); }
    // Age 2: the oldest; any other age: the previous frame's.
    XRDDamageList& GetDamageList(int32_t age) { return DamageListByAge(mDamage, age); }
    XRDDamageList& GetCurrentDamageList() { return NewestDamageList(mDamage); }

    void GetRenderState(RenderState* out) const { *out = mRenderState; }
    void SetRenderState(const RenderState& state) { mRenderState.Assign(state); }
    void ResetRenderState() { mRenderState.Assign(RenderState{}); }
    // Applies the render state: rebuilt when changed, executed in or out of a scene.
    XRDResult ApplyRenderState();

    XRDResult GetLastResult() const { return mResult; }
    Device3D* GetDevice() const { return mDevice; }
    IDirect3DViewport* GetD3DViewport() const { return mD3DViewport; }

private:
    XRDResult Keep(XRDResult result) { return mResult = result; }
    IDirect3DDevice* D3D() const;
    XRDResult SetRecord();
    void DamageWhole();
    XRDResult SetMatrix(D3DMATRIXHANDLE handle, const Transform3D& transform);
    XRDResult BuildStateBuffer();
    XRDResult BuildRenderStateBuffer();
    XRDResult SetBackgroundMaterial();
    XRDResult AppendCamera(Camera* camera);
    // A light of a light-set record's type, with one reference for the caller.
    XRDResult CreateLight(int32_t recordType, Light** out);

    D3DVIEWPORT mViewport;
    XRDResult mResult = XRD_OK;
    Device3D* mDevice;
    uint8_t mInScene = 0;
    uint8_t mTrackExtents = 1;
    JXRect mRect{0, 0, 0, 0};
    std::vector<Light*> mLights;
    std::vector<Camera*> mCameras;
    Camera* mCurrentCamera = nullptr;
    Camera* mDefaultCamera = nullptr;
    JXRect mLastExtent{0, 0, 0, 0};
    RenderState mRenderState;
    IDirect3DViewport* mD3DViewport = nullptr;
    D3DMATRIXHANDLE mViewMatrix = 0;
    D3DMATRIXHANDLE mProjectionMatrix = 0;
    D3DMATRIXHANDLE mWorldMatrix = 0;
    Transform3D mWorld;
    Transform3D mView;
    Transform3D mProjection;
    std::unique_ptr<ExecuteBuffer> mStateBuffer;
    std::unique_ptr<ExecuteBuffer> mRenderStateBuffer;
    // The rectangles of a scene preparation's clear, kept between frames.
    std::vector<D3DRECT> mClearRects;
    std::vector<Transform3D> mWorldStack;
    IDirect3DMaterial* mBackgroundMaterial = nullptr;
    D3DMATERIAL mBackgroundDescription;
    uint32_t mAmbient = 0;
    XRDDamageRing mDamage;
    IDirectDrawSurface* mBackground = nullptr;
    IDirectDrawSurface* mBackgroundDepth = nullptr;
};
