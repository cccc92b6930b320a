/*
 * Works out an orthographic camera from the 2D view's zoom, scroll origin and rotation, and maps
 * points between scene and screen with it. Attach fixes the size, UpdateCamera derives position,
 * axes, scale and far distance, and the mapping functions only read those. UpdateCamera must
 * therefore run after Attach, and again whenever the view or the size changes. The arithmetic
 * needs no device; a viewport's camera is moved along when there is one.
 */
#include "view/cAnimDeviceSub.h"

#include <algorithm>
#include <cmath>

#include "XRD/LightSet.h"
#include "XRD/Viewport3D.h"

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

namespace {
int gAttachedViews = 0;
}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs Viewport3D to be
// a complete type.
cAnimDeviceSub::cAnimDeviceSub() = default;

cAnimDeviceSub::~cAnimDeviceSub() {
    Detach();
}

bool cAnimDeviceSub::IsAnyAttached() {
    return gAttachedViews > 0;
}

bool cAnimDeviceSub::Attach(const MacRect& viewRect, Device3D* device) {
    if (!attached_)
        ++gAttachedViews;
    attached_ = true;
    viewRect_ = viewRect;
    // At least 1 each, so GetAspect never divides by 0; a bottom of 600 leaves 600 - 150 = 450.
    width_ = std::max<int32_t>(1, viewRect.right);
    height_ = std::max<int32_t>(1, viewRect.bottom - kControlPanelHeight);
    if (device != nullptr && viewport_ == nullptr) {
        viewport_ = std::make_unique<Viewport3D>(device);
        (void)viewport_->SetSize(width_, height_);
        (void)viewport_->CreateCamera();
    }
    LightSet::SetSearchPath("ZRPScen/Lights;../ZRPScen/Lights");
    return true;
}

void cAnimDeviceSub::Detach() {
    if (viewport_ != nullptr) {
        viewport_->ReleaseCamera();
        viewport_.reset();
    }
    // The destructor detaches too, so the count drops only if this view was still attached.
    if (attached_)
        --gAttachedViews;
    attached_ = false;
}

void cAnimDeviceSub::UpdateCamera(int32_t zoom, int32_t originX, int32_t originY, int32_t rotation) {
    const auto tileWidth = static_cast<float>(16 << zoom);
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    const float aspect = GetAspect();
    // A tile's diagonal, 3 * sqrt(2) units, spans tileWidth pixels: 640 pixels at zoom 2 show 10
    // diagonals, about 42.4 units.
    const float sceneWidth = width * std::sqrt(2.0f) / tileWidth * kSceneUnitsPerTile;
    // Ground seen at 30 degrees stretches sqrt(3) times the visible height along the line of
    // sight. For 640 x 450 at zoom 2 that is about 51.7 units, so the flat ground in view lies
    // between depths 2000 and far_ = 2051.7, with the target midway.
    const float g = sceneWidth * std::sqrt(3.0f);
    far_ = g / aspect + kCameraStandOff;
    const float distance = g / (2.0f * aspect) + kCameraStandOff;
    pixelsPerUnit_ = width / sceneWidth;

    // The flat-ground tile at the middle of the viewport, turned back to the world's orientation.
    const float o = width / 2.0f - static_cast<float>(originX);
    const float t = height / 2.0f - static_cast<float>(originY);
    // Inverts o = (u - v) * tileWidth / 2 and t = (u + v) * tileWidth / 4: with tileWidth 64, o =
    // 64 and t = 96 give u = 4, v = 2.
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
    // The tilt is negative, so the height comes out positive: half the distance up and 0.866 of it
    // back.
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
    // The level part of forward is only cos 30 degrees long, so right must be scaled to length 1;
    // up then has length 1 by itself.
    Normalize(right_);
    up_[0] = forward_[1] * right_[2] - forward_[2] * right_[1];
    up_[1] = forward_[2] * right_[0] - forward_[0] * right_[2];
    up_[2] = forward_[0] * right_[1] - forward_[1] * right_[0];
    rotation_ = rotation & 3;
    BuildProjection(projection_, 0.0f, far_, sceneWidth, aspect);
    if (viewport_ != nullptr && viewport_->GetCamera() != nullptr) {
        (void)viewport_->GetCamera()->SetPositionAndDirection(Vector3{position_[0], position_[1], position_[2]},
                                                              Vector3{-offset[0], -offset[1], -offset[2]});
    }
}

void cAnimDeviceSub::SceneToScreen(const float scene[3], float screen[3]) const {
    const float relative[3] = {scene[0] - position_[0], scene[1] - position_[1], scene[2] - position_[2]};
    // The camera's target lands in the middle of the viewport. Up is negated below because screen
    // y grows downwards.
    screen[0] = Dot(relative, right_) * pixelsPerUnit_ + static_cast<float>(width_) / 2.0f;
    screen[1] = -Dot(relative, up_) * pixelsPerUnit_ + static_cast<float>(height_) / 2.0f;
    screen[2] = Dot(relative, forward_) / far_ * kDepthScale;
}

void cAnimDeviceSub::ScreenToScene(const float screen[3], float scene[3]) const {
    const float across = (screen[0] - static_cast<float>(width_) / 2.0f) / pixelsPerUnit_;
    const float down = (screen[1] - static_cast<float>(height_) / 2.0f) / pixelsPerUnit_;
    const float depth = screen[2] / kDepthScale * far_;
    // Undoes SceneToScreen by adding the three axes back, which works because they are
    // perpendicular and of length 1.
    for (int i = 0; i < 3; ++i)
        scene[i] = position_[i] + right_[i] * across - up_[i] * down + forward_[i] * depth;
}

void cAnimDeviceSub::RotateToView(const float in[3], float out[3]) const {
    // (-rotation & 3) quarter turns about the vertical.
    const float angle = static_cast<float>((-rotation_) & 3) * 1.5707963267948966f;
    // Rotation 1 gives three quarter turns, c = 0 and s = -1, which takes (x, y, z) to (-z, y, x).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    out[0] = in[0] * c + in[2] * s;
    out[1] = in[1];
    out[2] = -in[0] * s + in[2] * c;
}

void cAnimDeviceSub::BuildProjection(Matrix4& out, float nearDistance, float farDistance, float width, float aspect) {
    const float h = width / 2.0f;
    // q ends up as the w of the result, so dividing by it leaves scales of 1 / h across and aspect
    // / h upwards. Width 40 and aspect 2 give h = 20 and q = 200, so 1/20 and 1/10. The far
    // distance must differ from the near one.
    const float q = (h / aspect) * h;
    const float depth = farDistance - nearDistance;
    out.rows[0] = Vector4{h / aspect, 0.0f, 0.0f, 0.0f};
    out.rows[1] = Vector4{0.0f, h, 0.0f, 0.0f};
    out.rows[2] = Vector4{0.0f, 0.0f, q / depth, 0.0f};
    out.rows[3] = Vector4{0.0f, 0.0f, -(h * (h / aspect) * nearDistance) / depth, q};
}
