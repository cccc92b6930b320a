// The 3D viewport the people are rendered in: its rectangle on the render surface, the background
// pair the static picture is kept in, a ring of three damage lists (the frame being built, the
// previous frame's and the oldest), its lights and ambient light, and its camera.
//
// Stand-in: no rendering; the viewport of the 3D device with its execute buffers, projection and
// render states on the device replaces it (scenes begin and end, lights and the camera are only kept).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XRD/LightSet.h"
#include "XRD/Transform3D.h"
#include "XRD/Vector.h"
#include "XRD/XRDResult.h"
#include "framework/gfx/XRDDamageList.h"
#include "host/DirectDraw.h"

class Device3D;
class Light;

// The camera of a viewport: where it stands and where it looks.
class Camera {
public:
    XRDResult SetPositionAndDirection(const Vector3& position, const Vector3& direction);
    const Vector3& GetPosition() const { return mPosition; }
    const Vector3& GetDirection() const { return mDirection; }

private:
    Vector3 mPosition;
    Vector3 mDirection{0.0f, 0.0f, 1.0f};
};

class Viewport3D {
public:
    explicit Viewport3D(Device3D* device);
    ~Viewport3D();
    Viewport3D(const Viewport3D&) = delete;
    Viewport3D& operator=(const Viewport3D&) = delete;

    // The viewport covers (0, 0) to (width, height) of the render surface; sizes below 1 are refused.
    XRDResult SetSize(int32_t width, int32_t height);
    JXRect GetRect() const { return JXRect{0, 0, mWidth, mHeight}; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    float GetAspect() const { return static_cast<float>(mWidth) / static_cast<float>(mHeight); }

    // The surfaces the static picture is restored from; not owned.
    void SetBackground(IDirectDrawSurface* surface) { mBackground = surface; }
    void SetBackgroundDepth(IDirectDrawSurface* surface) { mBackgroundDepth = surface; }
    IDirectDrawSurface* GetBackground() const { return mBackground; }
    IDirectDrawSurface* GetBackgroundDepth() const { return mBackgroundDepth; }

    // Age 0: the frame being built; 1: the previous frame's; 2: the oldest.
    XRDDamageList& GetDamageList(int32_t age) { return mDamage.GetByAge(static_cast<uint32_t>(age)); }
    // Adds to the list of the frame being built.
    void MarkDamaged(const JXRect& rect) { GetDamageList(0).Add(rect); }
    // The oldest list is emptied and becomes the frame being built; the others age by one.
    void RollDamageLists();

    // True when a scene may be rendered; EndScene closes it.
    bool BeginScene();
    void EndScene() { mInScene = false; }
    bool IsInScene() const { return mInScene; }

    // The ambient colour, 0xAARRGGBB.
    uint32_t GetAmbientLight() const { return mAmbient; }
    void SetAmbientLight(uint32_t colour) { mAmbient = colour; }
    // The viewport holds a reference to each light it shows.
    XRDResult AddLight(Light* light);
    XRDResult RemoveLight(Light* light);
    const std::vector<Light*>& GetLights() const { return mLights; }
    // Removes every light, then creates one per record of the set (the ambient record sets the
    // ambient colour instead).
    XRDResult ApplyLightSet(const LightSet& set);

    // The camera, made on first request.
    Camera* CreateCamera();
    Camera* GetCamera() const { return mCamera.get(); }
    void ReleaseCamera() { mCamera.reset(); }

    Device3D* GetDevice() const { return mDevice; }

    const Transform3D& GetWorldTransform() const { return mWorldStack.back(); }
    const Transform3D& GetViewTransform() const { return mView; }
    const Transform3D& GetProjectionTransform() const { return mProjection; }
    void SetViewTransform(const Transform3D& view) { mView = view; }
    void SetProjectionTransform(const Transform3D& projection) { mProjection = projection; }
    // The world transform becomes `transform` x the current one; pops restore it. The identity at
    // the bottom is never popped.
    XRDResult PushWorldTransform(const Transform3D& transform);
    XRDResult PopWorldTransform();
    // While set, what is drawn is marked damaged.
    bool IsTrackingExtents() const { return mTrackExtents; }
    void SetTrackExtents(bool track) { mTrackExtents = track; }

private:
    void RemoveAllLights();

    Device3D* mDevice;
    int32_t mWidth = 1;
    int32_t mHeight = 1;
    IDirectDrawSurface* mBackground = nullptr;
    IDirectDrawSurface* mBackgroundDepth = nullptr;
    XRDDamageRing mDamage;
    bool mInScene = false;
    uint32_t mAmbient = 0xFF000000;
    std::vector<Light*> mLights;
    std::unique_ptr<Camera> mCamera;
    std::vector<Transform3D> mWorldStack{Transform3D{}};
    Transform3D mView;
    Transform3D mProjection;
    bool mTrackExtents = true;
};
