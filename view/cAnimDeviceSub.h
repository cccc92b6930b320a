// The people's camera over the house view: an orthographic look at the lot from the view rotation's
// side, tilted 30 degrees down, as wide as the 2D view at its zoom and centred on the same point. The
// depth tables of the sprites are built from its numbers, so that sprites and people share one depth
// scale.
//
// It owns the people's viewport on the game's device and keeps the viewport's camera where the 2D
// view looks.
//
// Stand-in: the scene-to-screen mapping and its inverse are worked out here from the camera's axes;
// the viewport's view, projection and screen-mapping matrices (Transform3D) replace them once the 3D
// device renders.
#pragma once

#include <cstdint>
#include <memory>

#include "resfile/MacRect.h"

#include "XRD/Matrix.h"

class Device3D;
class Viewport3D;

class cAnimDeviceSub {
public:
    // The control panel takes the bottom of the view; the people are drawn above it.
    static constexpr int32_t kControlPanelHeight = 150;
    // Scene units to a tile, and the camera's tilt below the horizontal.
    static constexpr float kSceneUnitsPerTile = 3.0f;
    static constexpr float kTiltDegrees = 30.0f;

    cAnimDeviceSub();
    virtual ~cAnimDeviceSub();
    cAnimDeviceSub(const cAnimDeviceSub&) = delete;
    cAnimDeviceSub& operator=(const cAnimDeviceSub&) = delete;

    // Sizes the viewport from the view rectangle: its right as width, its bottom less the control
    // panel as height (at least 1 each); creates the viewport and its camera on `device` when one is
    // given. True.
    bool Attach(const MacRect& viewRect, Device3D* device = nullptr);
    // Releases the camera and the viewport.
    void Detach();
    bool IsReady() const { return attached_; }
    // Null without a device.
    Viewport3D* GetViewport() const { return viewport_.get(); }
    // Whether any view has its people's viewport attached.
    static bool IsAnyAttached();
    const MacRect& GetViewRect() const { return viewRect_; }

    // The people's projection: with h = width / 2 and q = (h / aspect) h, the rows (h / aspect, 0, 0, 0),
    // (0, h, 0, 0), (0, 0, q / (far - near), 0) and (0, 0, -(h (h / aspect) near) / (far - near), q).
    static void BuildProjection(Matrix4& out, float nearDistance, float farDistance, float width, float aspect);
    const Matrix4& GetProjection() const { return projection_; }

    // Keeps the camera in step with the 2D view: distance, far plane and target.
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

private:
    MacRect viewRect_{0, 0, 0, 0};
    bool attached_ = false;
    std::unique_ptr<Viewport3D> viewport_;
    int32_t rotation_ = 0;
    Matrix4 projection_;
    int32_t width_ = 1;
    int32_t height_ = 1;
    float far_ = 1.0f;
    float pixelsPerUnit_ = 1.0f;
    float position_[3] = {0.0f, 0.0f, 0.0f};
    float right_[3] = {1.0f, 0.0f, 0.0f};
    float up_[3] = {0.0f, 1.0f, 0.0f};
    float forward_[3] = {0.0f, 0.0f, 1.0f};
};
