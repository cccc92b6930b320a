#include "view/cAnimDeviceSub.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 0.017453292519943295f;
// The camera stands this far beyond the lot's depth range, so nothing of the lot is behind it.
constexpr float kCameraStandOff = 2000.0f;
constexpr float kDepthScale = 65535.0f;

float Dot(const float a[3], const float b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Normalize(float v[3]) {
    const float length = std::sqrt(Dot(v, v));
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

}  // namespace

bool cAnimDeviceSub::Attach(const MacRect& viewRect) {
    attached_ = true;
    viewRect_ = viewRect;
    width_ = std::max<int32_t>(1, viewRect.right);
    height_ = std::max<int32_t>(1, viewRect.bottom - kControlPanelHeight);
    return true;
}

void cAnimDeviceSub::UpdateCamera(int32_t zoom, int32_t originX, int32_t originY, int32_t rotation) {
    const auto tileWidth = static_cast<float>(16 << zoom);
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    const float aspect = GetAspect();
    const float sceneWidth = width * std::sqrt(2.0f) / tileWidth * kSceneUnitsPerTile;
    const float g = sceneWidth * std::sqrt(3.0f);
    far_ = g / aspect + kCameraStandOff;
    const float distance = g / (2.0f * aspect) + kCameraStandOff;
    pixelsPerUnit_ = width / sceneWidth;

    // The flat-ground tile at the middle of the viewport, turned back to the world's orientation.
    const float o = width / 2.0f - static_cast<float>(originX);
    const float t = height / 2.0f - static_cast<float>(originY);
    const float u = (o + 2.0f * t) / tileWidth;
    const float v = (2.0f * t - o) / tileWidth;
    float a = u;
    float b = v;
    switch (rotation & 3) {
        case 1:
            a = v, b = 64.0f - u;
            break;
        case 2:
            a = 64.0f - u, b = 64.0f - v;
            break;
        case 3:
            a = 64.0f - v, b = u;
            break;
        default:
            break;
    }
    const float target[3] = {kSceneUnitsPerTile * b, 0.0f, kSceneUnitsPerTile * a};

    // (0, 0, distance) tilted about the horizontal axis, then turned about the vertical.
    const float tilt = -kTiltDegrees * kDegrees;
    const float turn = (45.0f - static_cast<float>(rotation & 3) * 90.0f) * kDegrees;
    const float lifted[3] = {0.0f, -distance * std::sin(tilt), distance * std::cos(tilt)};
    const float offset[3] = {lifted[2] * std::sin(turn), lifted[1], lifted[2] * std::cos(turn)};
    for (int i = 0; i < 3; ++i) {
        position_[i] = target[i] + offset[i];
        forward_[i] = -offset[i];
    }
    Normalize(forward_);
    // Left-handed: right = up x forward, then the true up = forward x right.
    right_[0] = forward_[2];
    right_[1] = 0.0f;
    right_[2] = -forward_[0];
    Normalize(right_);
    up_[0] = forward_[1] * right_[2] - forward_[2] * right_[1];
    up_[1] = forward_[2] * right_[0] - forward_[0] * right_[2];
    up_[2] = forward_[0] * right_[1] - forward_[1] * right_[0];
}

void cAnimDeviceSub::SceneToScreen(const float scene[3], float screen[3]) const {
    const float relative[3] = {scene[0] - position_[0], scene[1] - position_[1], scene[2] - position_[2]};
    screen[0] = Dot(relative, right_) * pixelsPerUnit_ + static_cast<float>(width_) / 2.0f;
    screen[1] = -Dot(relative, up_) * pixelsPerUnit_ + static_cast<float>(height_) / 2.0f;
    screen[2] = Dot(relative, forward_) / far_ * kDepthScale;
}
