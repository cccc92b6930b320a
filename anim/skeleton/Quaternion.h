// Rotations as unit quaternions (x, y, z, w): turned into matrices and interpolated for the bones.
#pragma once

#include <cstdint>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"

using Quaternion = Vector4;

enum QuaternionInterpolation : int32_t {
    kInterpolateStep = 0,
    kInterpolateLinear = 1,
    kInterpolateSpherical = 2,
};

// The rotation matrix of a unit quaternion for row vectors, as a general transform.
Transform3D QuaternionToMatrix(const Quaternion& q);

// t = 1 gives a, t = 0 gives b. Kind 1 normalised linear, 2 spherical, any other a step (a when
// t > 0.5). Both interpolating kinds go the short way round (q and -q are the same rotation).
Quaternion InterpolateQuaternion(int32_t kind, float t, const Quaternion& a, const Quaternion& b);
