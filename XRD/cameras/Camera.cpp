/*
 * Derives yaw and pitch from a viewing direction and builds the view and projection from them. The
 * position setters store the eye, let Orient refresh the angles and end in RebuildTransform, while
 * Rotate changes the angles directly. The matrices come from the angles, not from the stored
 * direction vector, so the direction in force is read back from the camera transform.
 */
#include "XRD/cameras/Camera.h"

#include <algorithm>
#include <cmath>

#include "XRD/viewport/Viewport3D.h"

// The clamps catch rounding that carries a quotient just past 1, where asin and acos give NaN. For
// (-1, 0, 0) the pitch is 0, acos(0) gives 1.571 and the negative x makes the yaw -1.571.
void DirectionToYawPitch(const Vector3& direction, float* yaw, float* pitch) {
    const float length = std::sqrt(direction.LengthSquared());
    *pitch = length > 0.0f ? std::asin(std::clamp(-direction.y / length, -1.0f, 1.0f)) : 0.0f;
    Vector3 horizontal{direction.x, 0.0f, direction.z};
    horizontal.Normalize();
    if (horizontal.LengthSquared() == 0.0f) {
        *yaw = 0.0f;
        return;
    }
    *yaw = std::acos(std::clamp(horizontal.z, -1.0f, 1.0f));
    if (horizontal.x < 0.0f)
        *yaw = -*yaw;
}

Camera::Camera(Viewport3D* viewport, const Vector3& position, const Vector3& direction, float nearPlane, float farPlane,
               float fieldOfView)
    : mViewport(viewport), mNear(nearPlane), mFar(farPlane), mFieldOfView(fieldOfView) {
    (void)SetPositionAndDirection(position, direction);
}

uint32_t Camera::Release() {
    if (mViewport != nullptr)
        return mViewport->ReleaseCamera(this);
    // A count already at 0 stays there instead of wrapping, and the camera is still deleted. The
    // result sits in a local because no member may be read after the delete.
    const uint32_t left = mRefCount > 0 ? --mRefCount : 0;
    if (left == 0)
        delete this;
    return left;
}

void Camera::Orient(const Vector3& direction) {
    mDirection = direction;
    DirectionToYawPitch(direction, &mYaw, &mPitch);
}

XRDResult Camera::SetPositionAndDirection(const Vector3& position, const Vector3& direction) {
    mEyePosition = position;
    mPosition = position;
    Orient(direction);
    return RebuildTransform();
}

XRDResult Camera::SetPosition(const Vector3& position) {
    mEyePosition = position;
    mPosition = position;
    // Taken from the transform, as Rotate leaves mDirection behind.
    Orient(GetDirection());
    return RebuildTransform();
}

XRDResult Camera::MoveBy(const Vector3& offset) {
    Transform3D turn = mCameraTransform;
    // With the translation row cleared the offset is only turned: if the third row is (1, 0, 0), a
    // camera at (5, 0, 0) moved by (0, 0, 2) lands at (7, 0, 0).
    turn.matrix.rows[3] = Vector4{0.0f, 0.0f, 0.0f, 1.0f};
    turn.kind = kTransformGeneral;
    Vector3 turned;
    TransformPoint(&turned, offset, turn);
    Vector3 moved;
    AddVectors(&moved, mCameraTransform.GetTranslation(), turned);
    return SetPosition(moved);
}

XRDResult Camera::Rotate(float yawDelta, float pitchDelta) {
    mYaw += yawDelta;
    mPitch += pitchDelta;
    return RebuildTransform();
}

XRDResult Camera::SetPlanes(float nearPlane, float farPlane, float fieldOfView) {
    mNear = nearPlane;
    mFar = farPlane;
    mFieldOfView = fieldOfView;
    return RebuildProjection();
}

XRDResult Camera::SetFromRecord(const CameraRecord& record) {
    mEyePosition = record.GetPosition();
    mPosition = record.GetPosition();
    Orient(record.GetDirection());
    const XRDResult result = RebuildTransform();
    mFieldOfView = record.GetFieldOfView();
    mNear = record.GetNear();
    mFar = record.GetFar();
    // Runs even after a failed transform; the first failure is the one returned.
    const XRDResult projection = RebuildProjection();
    return result != XRD_OK ? result : projection;
}

Vector3 Camera::GetDirection() const {
    const Vector4& row = mCameraTransform.matrix.rows[2];
    return Vector3{row.x, row.y, row.z};
}

XRDResult Camera::RebuildTransform() {
    // Pitch about x, then yaw about the vertical, then out to the position.
    Transform3D pitch;
    pitch.MakeAxisRotation(0, mPitch);
    Transform3D yaw;
    yaw.MakeAxisRotation(1, mYaw);
    MultiplyTransforms(&mCameraTransform, pitch, yaw);
    mCameraTransform.matrix.rows[3] = Vector4{mPosition.x, mPosition.y, mPosition.z, 1.0f};
    mCameraTransform.kind = kTransformGeneral;
    // A rotation and a translation always invert.
    (void)mCameraTransform.GetInverse(&mViewTransform);
    if (mViewport == nullptr)
        return XRD_OK;
    return mViewport->SetViewTransform(mViewTransform, this);
}

Transform3D Camera::BuildProjection(float nearPlane, float farPlane, float fieldOfView, float aspect) {
    // The shorter side gets the larger scale: aspect 2 gives 1 and 2, aspect 0.5 gives 2 and 1.
    const float sx = aspect > 1.0f ? 1.0f : 1.0f / aspect;
    const float sy = aspect > 1.0f ? aspect : 1.0f;
    return PerspectiveTransform(sx, sy, std::tan(fieldOfView / 2.0f) * nearPlane, nearPlane, farPlane);
}

// The aspect comes from the viewport, so a camera without one only keeps its plane values.
XRDResult Camera::RebuildProjection() {
    if (mViewport == nullptr)
        return XRD_OK;
    const Transform3D projection = BuildProjection(mNear, mFar, mFieldOfView, mViewport->GetAspect());
    const XRDResult result = mViewport->SetProjectionTransform(projection, this);
    mViewport->MarkAllDamaged();
    return result;
}
