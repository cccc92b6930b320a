/*
 * Sets up the viewport and camera for the house view's people and works out the transforms between
 * tiles, scene and screen. Attach makes the viewport when it is given a device, and Detach gives
 * it back. UpdateCamera turns zoom, origin and rotation into a camera and a projection, and stores
 * the transforms that SceneToScreen, ScreenToScene and RotateToView apply, so it has to run before
 * them and again whenever the view changes. Without a viewport and its camera it computes the same
 * transforms from a camera of its own.
 */
#include "view/people/cAnimDeviceSub.h"
#include "view/geometry/RectConversions.h"

#include <algorithm>
#include <cmath>

#include "XRD/cameras/Camera.h"
#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/diagnostics/ErrorText.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "XRD/lights/LightSet.h"
#include "XRD/viewport/RenderState.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"

namespace {

constexpr float kDegrees = 0.017453292519943295f;
// The camera stands this far beyond the lot's depth range, so nothing of the lot is behind it.
constexpr float kCameraStandOff = 2000.0f;
// The projection set when the viewport is made, until the view places the camera.
constexpr float kAttachNear = 10.0f;
constexpr float kAttachFar = 1000.0f;
constexpr float kAttachWidth = 200.0f;

// Shared by all instances; attached_ records whether this one is counted.
int gAttachedViews = 0;

// (a, b, c) = (tile x, tile y, height) to (s b, s c, s a).
Transform3D TileArrangement(float s) {
    Transform3D t;
    // Points are row vectors, so each row says where one input goes: with s = 3, tile point (1, 2,
    // 0) becomes (6, 0, 3).
    t.matrix.rows[0] = Vector4{0.0f, 0.0f, s, 0.0f};
    t.matrix.rows[1] = Vector4{s, 0.0f, 0.0f, 0.0f};
    t.matrix.rows[2] = Vector4{0.0f, s, 0.0f, 0.0f};
    t.matrix.rows[3] = Vector4{0.0f, 0.0f, 0.0f, 1.0f};
    t.kind = kTransformGeneral;
    return t;
}

// The inverse arrangement: scene (x, y, z) to (z / s, x / s, y / s).
Transform3D SceneArrangement(float s) {
    Transform3D t;
    t.matrix.rows[0] = Vector4{0.0f, 1.0f / s, 0.0f, 0.0f};
    t.matrix.rows[1] = Vector4{0.0f, 0.0f, 1.0f / s, 0.0f};
    t.matrix.rows[2] = Vector4{1.0f / s, 0.0f, 0.0f, 0.0f};
    t.matrix.rows[3] = Vector4{0.0f, 0.0f, 0.0f, 1.0f};
    t.kind = kTransformGeneral;
    return t;
}

void Apply(const Transform3D& t, const float in[3], float out[3]) {
    Vector4 result;
    TransformPoint4(&result, Vector4{in[0], in[1], in[2], 1.0f}, t);
    // A w of 0 cannot be divided by, so the point is then passed on undivided.
    const float w = result.w != 0.0f ? result.w : 1.0f;
    out[0] = result.x / w;
    out[1] = result.y / w;
    out[2] = result.z / w;
}

}  // namespace

cAnimDeviceSub::cAnimDeviceSub()
    : tileToScene_(TileArrangement(kSceneUnitsPerTile)), sceneToTile_(SceneArrangement(kSceneUnitsPerTile)) {}

cAnimDeviceSub::~cAnimDeviceSub() {
    Detach();
}

bool cAnimDeviceSub::IsAnyAttached() {
    return gAttachedViews > 0;
}

void cAnimDeviceSub::ReportError(const char* what, int32_t code) const {
    XRDDebugStream() << "people's viewport: " << what << ": " << ErrorText(code) << "\n";
    XRDDebugStream().Flush();
}

bool cAnimDeviceSub::Attach(const MacRect& viewRect, Device3D* device) {
    if (viewport_ != nullptr)
        return true;
    // Attach can run again while there is no viewport, as after a call without a device; the flag
    // keeps the view from being counted twice.
    if (!attached_)
        ++gAttachedViews;
    attached_ = true;
    viewRect_ = viewRect;
    // The right and bottom edges serve as the size, which fits a rectangle starting at 0, 0. At
    // least 1 each way keeps later divisions by the size and aspect away from zero.
    width_ = std::max<int32_t>(1, viewRect.right);
    height_ = std::max<int32_t>(1, viewRect.bottom - kControlPanelHeight);
    if (device != nullptr) {
        Viewport3D* viewport = nullptr;
        const XRDResult created = device->CreateViewport(&viewport, nullptr);
        if (created != XRD_OK || viewport == nullptr) {
            ReportError("creating the viewport", created);
        } else {
            device_ = device;
            viewport_ = viewport;
            (void)viewport_->SetSize(width_, height_);
            const XRDResult made = viewport_->CreateCamera(&camera_);
            // The viewport is kept without a camera; UpdateCamera then falls back on its own.
            if (made != XRD_OK) {
                ReportError("creating the camera", made);
                camera_ = nullptr;
            }
            Matrix4 projection;
            BuildProjection(projection, kAttachNear, kAttachFar, kAttachWidth, viewport_->GetAspect());
            projection_.SetMatrix(projection);
            (void)viewport_->SetProjectionTransform(projection_, nullptr);
            // Gouraud shading, without perspective correction or specular highlights.
            RenderState state;
            // Read first so that the fields not set below keep their values.
            viewport_->GetRenderState(&state);
            state.perspectiveCorrection = 0;
            state.specular = 0;
            state.shadeMode = D3DSHADE_GOURAUD;
            viewport_->SetRenderState(state);
            if (AnimDevice* anim = device->GetAnimDevice())
                anim->SetDeviceRect(ToJXRect(viewRect));
        }
    }
    LightSet::SetSearchPath("ZRPScen/Lights;../ZRPScen/Lights");
    return true;
}

void cAnimDeviceSub::Detach() {
    if (viewport_ != nullptr && device_ != nullptr) {
        // The camera was made by the viewport, so its reference is given back before the viewport
        // goes.
        if (camera_ != nullptr)
            camera_->Release();
        camera_ = nullptr;
        (void)device_->DestroyViewport(viewport_);
    }
    viewport_ = nullptr;
    device_ = nullptr;
    camera_ = nullptr;
    if (attached_)
        --gAttachedViews;
    // With the flag and pointers cleared, a second Detach, such as the destructor's, does nothing.
    attached_ = false;
}

void cAnimDeviceSub::UpdateCamera(int32_t zoom, int32_t originX, int32_t originY, int32_t rotation) {
    // A tile's width in pixels doubles with each zoom step: 32 at zoom 1, 64 at zoom 2.
    const auto tileWidth = static_cast<float>(16 << zoom);
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    const float aspect = GetAspect();
    // A tile is seen corner to corner, so its diagonal, sqrt(2) tiles, spans tileWidth pixels.
    // With 64-pixel tiles, 640 pixels cover 10 diagonals, about 14.14 tiles, which are then put in
    // scene units.
    const float sceneWidth = width * std::sqrt(2.0f) / tileWidth * kSceneUnitsPerTile;
    const float g = sceneWidth * std::sqrt(3.0f);
    // Tiles twice as wide as high are seen at 30 degrees, where flat ground between the bottom and
    // top edges spans a depth of sqrt(3) times the view's height, or g / aspect. The camera stands
    // half of that plus the stand-off from the middle, so this ground lies between kCameraStandOff
    // and far_.
    far_ = g / aspect + kCameraStandOff;
    const float distance = g / (2.0f * aspect) + kCameraStandOff;

    // The flat-ground tile at the middle of the viewport, turned back to the world's orientation.
    const float o = width / 2.0f - static_cast<float>(originX);
    const float t = height / 2.0f - static_cast<float>(originY);
    // Undoes the tile layout, in which o = (u - v) * tileWidth / 2 and t = (u + v) * tileWidth /
    // 4. With tileWidth 64, o = 64 and t = 96 give u = 4 and v = 2.
    const float u = (o + 2.0f * t) / tileWidth;
    const float v = (2.0f * t - o) / tileWidth;
    float a = u;
    float b = v;
    // The mask also brings negative rotations and those past 3 into range. For u = 4 and v = 2,
    // rotation 1 gives tile (2, 60) on the 64-tile square.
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
    Vector3 target;
    TransformPoint(&target, Vector3{a, b, 0.0f}, tileToScene_);

    // (0, 0, distance) tilted about the horizontal axis, then turned about the vertical.
    Transform3D tilt;
    tilt.MakeAxisRotation(0, -kTiltDegrees * kDegrees);
    Transform3D turn;
    // Rotation 0 looks from 45 degrees, and each further step takes off 90: -45 for rotation 1,
    // -135 for 2.
    turn.MakeAxisRotation(1, (45.0f - static_cast<float>(rotation & 3) * 90.0f) * kDegrees);
    Transform3D both;
    MultiplyTransforms(&both, tilt, turn);
    Vector3 offset;
    TransformPoint(&offset, Vector3{0.0f, 0.0f, distance}, both);
    Vector3 position;
    AddVectors(&position, target, offset);
    Vector3 direction;
    SubtractVectors(&direction, target, position);

    Matrix4 projection;
    // A near distance of 0 works because this projection never divides by depth.
    BuildProjection(projection, 0.0f, far_, sceneWidth, aspect);
    projection_.SetMatrix(projection);

    Transform3D mapping;
    if (viewport_ != nullptr && camera_ != nullptr) {
        (void)camera_->SetPositionAndDirection(position, direction);
        (void)viewport_->SetProjectionTransform(projection_, nullptr);
        mapping = viewport_->GetScreenMapping();
        MultiplyTransforms(&sceneToScreen_, viewport_->GetViewTransform(), viewport_->GetProjectionTransform());
    } else {
        if (ownCamera_ == nullptr)
            ownCamera_ = std::make_unique<Camera>(nullptr, position, direction);
        else
            (void)ownCamera_->SetPositionAndDirection(position, direction);
        // The mapping covers the size Attach recorded, so points can be converted without a
        // device.
        mapping = ScreenMapping(0, 0, width_, height_);
        MultiplyTransforms(&sceneToScreen_, ownCamera_->GetViewTransform(), projection_);
    }
    // Depth leaves the projection as 0 at the camera and 1 at far_, and this factor scales it to
    // the depth range. It must be set before the product and its inverse are formed, or the two
    // conversions would disagree with that range.
    mapping.matrix.rows[2].z = kDepthScale;
    MultiplyTransforms(&sceneToScreen_, sceneToScreen_, mapping);
    (void)sceneToScreen_.GetInverse(&screenToScene_);
    // Turns against the view's rotation: for rotation 1, -1 & 3 is 3 quarter turns, the same as
    // one turn back.
    viewRotation_.MakeAxisRotation(1, static_cast<float>((-rotation) & 3) * (kPiFloat / 2.0f));
}

void cAnimDeviceSub::SceneToScreen(const float scene[3], float screen[3]) const {
    Apply(sceneToScreen_, scene, screen);
}

void cAnimDeviceSub::ScreenToScene(const float screen[3], float scene[3]) const {
    Apply(screenToScene_, screen, scene);
}

void cAnimDeviceSub::RotateToView(const float in[3], float out[3]) const {
    Vector3 turned;
    TransformPoint(&turned, Vector3{in[0], in[1], in[2]}, viewRotation_);
    out[0] = turned.x;
    out[1] = turned.y;
    out[2] = turned.z;
}

// A parallel projection: w is always q, so size does not change with distance. Dividing by q
// leaves x / h, y / (h / aspect) and (z - near) / depth. With width 200, aspect 2, near 10 and far
// 1000, the point (50, 25, 505) comes out as (0.5, 0.5, 0.5). The width, aspect and depth must not
// be 0.
void cAnimDeviceSub::BuildProjection(Matrix4& out, float nearDistance, float farDistance, float width, float aspect) {
    const float h = width / 2.0f;
    const float q = (h / aspect) * h;
    const float depth = farDistance - nearDistance;
    out.rows[0] = Vector4{h / aspect, 0.0f, 0.0f, 0.0f};
    out.rows[1] = Vector4{0.0f, h, 0.0f, 0.0f};
    out.rows[2] = Vector4{0.0f, 0.0f, q / depth, 0.0f};
    out.rows[3] = Vector4{0.0f, 0.0f, -(h * (h / aspect) * nearDistance) / depth, q};
}
