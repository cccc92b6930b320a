// Simple solids (boxes, slabs, cylinders) seen through the people's camera, rendered into a sprite
// frame's colour indices and depths. Scene units as the people's world has them: three to a tile, x
// along tile y, z along tile x, y up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/app/GameScreen.h"
#include "resfile/toolbox/MacRect.h"
#include "view/sprites/SpriteBlitters.h"

// The game's own screen, on which the people's camera is set up; its numbers do not depend on where it looks.
constexpr MacRect kGameScreen{0, 0, kGameScreenHeight, kGameScreenWidth};

// A run of the game palette that one material is shaded along, dark to light.
struct Material {
    int32_t first = 0;
    int32_t count = 1;
    // Brightness added before the ramp is read, -1..1.
    float lift = 0.0f;
};

// The palette's ramp of that name (see GamePaletteRamps); a grey one when there is none.
Material RampMaterial(const std::string& name, float lift = 0.0f);

struct Shape {
    enum class Kind : uint8_t { kBox, kCylinder };

    Kind kind = Kind::kBox;
    // Where the shape's local frame stands and how far it is turned about the vertical (radians).
    float origin[3] = {0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;
    // Box: its corners in the local frame. Cylinder: its axis (0 x, 1 y, 2 z) runs from min to max
    // along that coordinate; its centre is the middle of min and max across it, its radius `radius`.
    float min[3] = {0.0f, 0.0f, 0.0f};
    float max[3] = {0.0f, 0.0f, 0.0f};
    int32_t axis = 1;
    float radius = 0.0f;
    Material material;
    // A surface pattern: the material at a point of the surface in the local frame, given the face's
    // normal there (local frame too).
    std::function<Material(const float local[3], const float normal[3])> paint;
};

Shape Box(const float min[3], const float max[3], const Material& material);
Shape Cylinder(int32_t axis, const float min[3], const float max[3], float radius, const Material& material);

// How the scene is looked at: zoom 1-3 and view rotation 0-3.
struct SpriteView {
    int32_t zoom = 1;
    int32_t rotation = 0;
};

// A rendered frame: bounds relative to the anchor (top, left inside; bottom, right outside), the
// colour index of each place (255 where nothing is) and its depth along the camera, in scene units
// from the scene's origin (negative is nearer).
struct RenderedFrame : SpriteScreenRect {
    std::vector<uint8_t> colours;
    std::vector<float> depths;

    uint8_t ColourAt(int32_t x, int32_t y) const { return colours[static_cast<size_t>(y * Width() + x)]; }
    float DepthAt(int32_t x, int32_t y) const { return depths[static_cast<size_t>(y * Width() + x)]; }
};

// The screen and depth of scene points as the people's camera sees them at a zoom and rotation, with
// the scene's origin on pixel (0, 0).
class SpriteCamera {
public:
    explicit SpriteCamera(const SpriteView& view);

    // Pixels right and down from the origin, and depth in scene units.
    void Project(const float scene[3], float screen[3]) const;
    // The scene point on the camera's ray through a screen point at depth 0.
    void Unproject(float x, float y, float scene[3]) const;
    const float* Forward() const { return forward_; }
    // A scene direction in the camera's frame: right, up, towards the scene.
    void ToView(const float direction[3], float view[3]) const;

private:
    float right_[3];
    float up_[3];
    float forward_[3];
    float pixelsPerUnit_;
};

// Renders the shapes in frame coordinates (those of the point a sprite is drawn at), the scene's origin
// landing on (anchorX, anchorY). Bounds are those of the covered places; an empty frame has zero size.
RenderedFrame RenderShapes(const std::vector<Shape>& shapes, const SpriteView& view, int32_t anchorX = 0,
                           int32_t anchorY = 0);
