// The people's camera over the house view: an orthographic look at the lot from the view rotation's
// side, tilted 30 degrees down, as wide as the 2D view at its zoom and centred on the same point. The
// depth tables of the sprites are built from its numbers, so that sprites and people share one depth
// scale.
//
// It owns the people's viewport on the game's 3D device and keeps the viewport's camera where the 2D
// view looks; the scene-to-screen transform is the viewport's view, projection and screen mapping
// (with the depth scale of the 16-bit depth). Without a device (the sprite maker, tests) a camera of
// its own gives the same transforms.
#pragma once

#include <cstdint>
#include <memory>

#include "resfile/toolbox/MacRect.h"

#include "XRD/algebra/Matrix.h"
#include "XRD/algebra/Transform3D.h"
#include "sim/world/SceneScale.h"

class Camera;
class Device3D;
class Viewport3D;

class cAnimDeviceSub {
public:
    // The control panel takes the bottom of the view; the people are drawn above it.
    static constexpr int32_t kControlPanelHeight = 150;
    // The camera's tilt below the horizontal.
    static constexpr float kTiltDegrees = 30.0f;

    cAnimDeviceSub();
    virtual ~cAnimDeviceSub();
    cAnimDeviceSub(const cAnimDeviceSub&) = delete;
    cAnimDeviceSub& operator=(const cAnimDeviceSub&) = delete;

    // Sizes the people's area from the view rectangle: its right as width, its bottom less the control
    // panel as height (at least 1 each). With a device: creates the viewport and its camera, sets the
    // projection and render state, and gives the presentation device the view rectangle; errors go to
    // the 3D library's debug stream and leave the view without a viewport. True.
    bool Attach(const MacRect& viewRect, Device3D* device = nullptr);
    // Releases the camera and destroys the viewport.
    void Detach();
    bool IsReady() const { return attached_; }
    // Null without a device.
    Viewport3D* GetViewport() const { return viewport_; }
    // Whether any view has its people's viewport attached.
    static bool IsAnyAttached();
    const MacRect& GetViewRect() const { return viewRect_; }

    // The people's projection: with h = width / 2 and q = (h / aspect) h, the rows (h / aspect, 0, 0, 0),
    // (0, h, 0, 0), (0, 0, q / (far - near), 0) and (0, 0, -(h (h / aspect) near) / (far - near), q).
    static void BuildProjection(Matrix4& out, float nearDistance, float farDistance, float width, float aspect);
    const Matrix4& GetProjection() const { return projection_.matrix; }

    // Keeps the camera in step with the 2D view: distance, far plane, target and the transforms.
    void UpdateCamera(int32_t zoom, int32_t originX, int32_t originY, int32_t rotation);

    int32_t GetViewportWidth() const { return width_; }
    int32_t GetViewportHeight() const { return height_; }
    int32_t GetViewportTop() const { return 0; }
    // Width over height.
    float GetAspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    float GetFarDistance() const { return far_; }

    // A scene point (x along tile y, y up, z along tile x; three units to a tile) to the screen:
    // x and y in view pixels, z the 16-bit depth (0 at the camera, 65535 at the far plane).
    void SceneToScreen(const float scene[3], float screen[3]) const;
    // The inverse: a screen point with its depth back to the scene.
    void ScreenToScene(const float screen[3], float scene[3]) const;
    // Turns a direction (scene axes) by the view rotation about the vertical.
    void RotateToView(const float in[3], float out[3]) const;
    const Transform3D& GetSceneToScreen() const { return sceneToScreen_; }
    const Transform3D& GetScreenToScene() const { return screenToScene_; }
    // (tile x, tile y, height) to the scene, and back.
    const Transform3D& GetTileToScene() const { return tileToScene_; }
    const Transform3D& GetSceneToTile() const { return sceneToTile_; }

private:
    void ReportError(const char* what, int32_t code) const;

    Viewport3D* viewport_ = nullptr;
    Device3D* device_ = nullptr;
    Camera* camera_ = nullptr;
    // Stands in for the viewport's camera when there is no device.
    std::unique_ptr<Camera> ownCamera_;
    float far_ = 1.0f;
    Transform3D tileToScene_;
    Transform3D sceneToTile_;
    Transform3D screenToScene_;
    Transform3D sceneToScreen_;
    Transform3D viewRotation_;
    Transform3D projection_;
    MacRect viewRect_{0, 0, 0, 0};
    bool attached_ = false;
    int32_t width_ = 1;
    int32_t height_ = 1;
};
