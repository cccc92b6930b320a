// The camera of a viewport: an eye position, a viewing direction kept as yaw and pitch, near and far
// planes and a field of view. Every change rebuilds the camera transform and hands its inverse to the
// viewport as the view transform, or rebuilds the projection and hands that over.
#pragma once

#include <cstdint>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"
#include "XRD/cameras/CameraRecord.h"
#include "XRD/diagnostics/XRDResult.h"

class Viewport3D;

class Camera {
public:
    static constexpr float kDefaultNear = 1.0f;
    static constexpr float kDefaultFar = 1000.0f;
    static constexpr float kDefaultFieldOfView = 0.7853982f;

    // A camera outside any viewport (null) only keeps its transforms.
    Camera(Viewport3D* viewport, const Vector3& position, const Vector3& direction, float nearPlane = kDefaultNear,
           float farPlane = kDefaultFar, float fieldOfView = kDefaultFieldOfView);
    virtual ~Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    XRDResult SetPositionAndDirection(const Vector3& position, const Vector3& direction);
    // Keeps the direction the camera looks in.
    XRDResult SetPosition(const Vector3& position);
    // The offset is turned with the camera before it is added.
    XRDResult MoveBy(const Vector3& offset);
    XRDResult Rotate(float yawDelta, float pitchDelta);
    XRDResult SetPlanes(float nearPlane, float farPlane, float fieldOfView);
    XRDResult SetFromRecord(const CameraRecord& record);

    // The third row of the camera transform.
    Vector3 GetDirection() const;
    const Vector3& GetEyePosition() const { return mEyePosition; }
    float GetYaw() const { return mYaw; }
    float GetPitch() const { return mPitch; }
    float GetNear() const { return mNear; }
    float GetFar() const { return mFar; }
    float GetFieldOfView() const { return mFieldOfView; }
    const Transform3D& GetCameraTransform() const { return mCameraTransform; }
    const Transform3D& GetViewTransform() const { return mViewTransform; }

    // The projection of the planes for a viewport of that aspect (width over height).
    static Transform3D BuildProjection(float nearPlane, float farPlane, float fieldOfView, float aspect);

    Viewport3D* GetViewport() const { return mViewport; }
    // The viewport lets go of the camera; it keeps its transforms.
    void Detach() { mViewport = nullptr; }
    // A viewport made from a saved one takes the saved cameras.
    void AttachTo(Viewport3D* viewport) { mViewport = viewport; }

    uint32_t AddRef() { return ++mRefCount; }
    uint32_t GetRefCount() const { return mRefCount; }
    // With a viewport the viewport decides; without one the camera goes at 0 references.
    uint32_t Release();

private:
    // Yaw and pitch of a direction.
    void Orient(const Vector3& direction);
    XRDResult RebuildTransform();
    XRDResult RebuildProjection();

    Viewport3D* mViewport;
    Transform3D mCameraTransform;
    Transform3D mViewTransform;
    Vector3 mEyePosition;
    Vector3 mDirection;
    Vector3 mPosition;
    float mYaw = 0.0f;
    float mPitch = 0.0f;
    float mNear;
    float mFar;
    float mFieldOfView;
    uint32_t mRefCount = 0;
};

// Yaw and pitch (radians) of a viewing direction: pitch = asin(-y / |d|); the yaw turns +z towards the
// horizontal part, negative towards -x. A straight-down or straight-up direction has no horizontal
// part: its yaw is 0.
void DirectionToYawPitch(const Vector3& direction, float* yaw, float* pitch);
