// The stored form of a camera (36 bytes), and its CAM file (little-endian): the tag 0xB0B0, then
// position, direction, field of view, near and far.
#pragma once

#include <istream>
#include <string>

#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"

constexpr uint32_t kCameraFileTag = 0xB0B0;

class CameraRecord {
public:
    void SetPosition(const Vector3& position) { mPosition = position; }
    // Normalised.
    void SetDirection(const Vector3& direction);
    // Looks from the position at the point.
    void SetTarget(const Vector3& point);
    void SetFieldOfView(float radians) { mFieldOfView = radians; }
    void SetNear(float nearPlane) { mNear = nearPlane; }
    void SetFar(float farPlane) { mFar = farPlane; }
    const Vector3& GetPosition() const { return mPosition; }
    const Vector3& GetDirection() const { return mDirection; }
    float GetFieldOfView() const { return mFieldOfView; }
    float GetNear() const { return mNear; }
    float GetFar() const { return mFar; }

    // XRD_FILE_NOT_OPENED when the file cannot be created, XRD_FILE_WRITE_FAILED when a write fails.
    XRDResult Save(const std::string& path) const;
    // The file of type "CAM" of that name on the camera search path: XRD_FILE_NOT_OPENED when there is
    // none, else as Read.
    XRDResult Load(const std::string& name);
    // A file name with its dot and three-letter extension.
    XRDResult LoadFromFileName(const std::string& fileName);
    // XRD_FILE_UNKNOWN_TAG for another tag, XRD_FILE_STREAM_FAILED when the stream ends early; the
    // record is changed only on success.
    XRDResult Read(std::istream& in);

    // Why the last load, read or save failed, naming the file when there is one; empty after success.
    const std::string& GetErrorText() const { return mErrorText; }

    // The process-wide camera search path, at first "Cameras; ../Cameras".
    static const std::string& GetSearchPath();
    static void SetSearchPath(const std::string& path);

private:
    XRDResult Fail(XRDResult code, const std::string& text) const;

    Vector3 mPosition;
    Vector3 mDirection{0.0f, 0.0f, 1.0f};
    float mFieldOfView = 0.7853982f;
    float mNear = 1.0f;
    float mFar = 1000.0f;
    mutable std::string mErrorText;
};
