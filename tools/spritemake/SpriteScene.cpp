/*
 * Casts one ray per pixel at a list of solids and shades the nearest hit into a palette index and
 * a depth. SpriteCamera reduces the people's camera to three axes and a scale, which RenderShapes
 * uses to bound the picture, aim the rays and light the surfaces. Each ray is moved into a shape's
 * local frame, tested by HitBox or HitCylinder, and the resulting normal is turned back into the
 * scene. One Hit is shared by all the tests of a pixel, so each shape must beat the distance found
 * so far.
 */
#include "tools/spritemake/SpriteScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "host/DepthValues.h"
#include "tools/shellmake/GamePalette.h"
#include "view/lighting/Vector3.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

// Rays start this far in front of the origin, before anything of a sprite.
constexpr float kRayStart = 100.0f;
// Below this a ray counts as parallel to a face or an axis, which avoids dividing by almost
// nothing.
constexpr float kTiny = 1e-6f;
// Light from the viewer's upper left; every surface keeps some of its colour in the shade.
constexpr float kLight[3] = {-0.45f, 0.75f, -0.5f};
// Ambient and diffuse add up to 1, so a surface squarely facing the light reaches the top of its
// ramp without any lift.
constexpr float kAmbient = 0.32f;
constexpr float kDiffuse = 0.68f;

// The Vector3 arguments select that type's own Dot, so this does not call itself.
float Dot(const float a[3], const float b[3]) {
    return Dot(Vector3{a[0], a[1], a[2]}, Vector3{b[0], b[1], b[2]});
}

// The local frame of a shape and back: a turn about the vertical, then the origin.
void ToLocal(const Shape& shape, const float scene[3], float local[3], bool direction) {
    // Applies the inverse of DirectionToScene's turn. Both only turn and shift, never stretch, so
    // a distance along the ray means the same in every shape's frame and hits on different shapes
    // can be compared directly.
    const float c = std::cos(shape.yaw);
    const float s = std::sin(shape.yaw);
    float p[3] = {scene[0], scene[1], scene[2]};
    // Only points are shifted by the origin; a direction has no position and is just turned.
    if (!direction) {
        for (int i = 0; i < 3; ++i) {
            p[i] -= shape.origin[i];
        }
    }
    local[0] = p[0] * c + p[2] * s;
    local[1] = p[1];
    local[2] = -p[0] * s + p[2] * c;
}

// A quarter turn of yaw takes local +x to scene +z, and local +z to scene -x. ToLocal must stay
// its exact inverse.
void DirectionToScene(const Shape& shape, const float local[3], float scene[3]) {
    const float c = std::cos(shape.yaw);
    const float s = std::sin(shape.yaw);
    scene[0] = local[0] * c - local[2] * s;
    scene[1] = local[1];
    scene[2] = local[0] * s + local[2] * c;
}

void PointToScene(const Shape& shape, const float local[3], float scene[3]) {
    DirectionToScene(shape, local, scene);
    for (int i = 0; i < 3; ++i) {
        scene[i] += shape.origin[i];
    }
}

// The nearest hit so far on one ray. It starts at the largest float so that the first surface met
// is taken, and its normal is in the local frame of the shape that was hit.
struct Hit {
    float t = std::numeric_limits<float>::max();
    float normal[3] = {0.0f, 0.0f, 0.0f};
};

// Clips the ray against the three pairs of faces: it is inside the box from the last entry to the
// first exit. Along x, a box from 0 to 1 and a ray from -2 with step 1 give entry 2 and exit 3.
// The hit is written only on success.
bool HitBox(const Shape& box, const float o[3], const float d[3], Hit& hit) {
    float nearT = -std::numeric_limits<float>::max();
    float farT = std::numeric_limits<float>::max();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray running along this pair of faces never crosses them, so it either misses outright
        // or is left to the other axes.
        if (std::fabs(d[i]) < kTiny) {
            if (o[i] < box.min[i] || o[i] > box.max[i]) {
                return false;
            }
            continue;
        }
        float t1 = (box.min[i] - o[i]) / d[i];
        float t2 = (box.max[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The face entered last is the visible one. Its normal points against the ray: moving
        // towards +x, the ray comes in through the min face, whose normal is -x.
        if (t1 > nearT) {
            nearT = t1;
            nearAxis = i;
            nearSign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        farT = std::min(farT, t2);
    }
    // Entry equal to exit still counts, so a box with no thickness can be seen. A box around the
    // ray's start is not drawn, and a hit at exactly the distance already held leaves the earlier
    // one in place.
    if (nearAxis < 0 || nearT > farT || nearT <= 0.0f || nearT >= hit.t) {
        return false;
    }
    hit.t = nearT;
    hit.normal[0] = hit.normal[1] = hit.normal[2] = 0.0f;
    hit.normal[nearAxis] = nearSign;
    return true;
}

// Tests the curved side first and the two end discs after it. The side's hit shortens hit.t, so a
// disc replaces it only when it is nearer.
bool HitCylinder(const Shape& cylinder, const float o[3], const float d[3], Hit& hit) {
    // The other two axes follow in cyclic order; for an upright cylinder (axis 1) u is z and v is
    // x.
    const int a = cylinder.axis;
    const int u = (a + 1) % 3;
    const int v = (a + 2) % 3;
    // In double: the ray starts far from thin cylinders, and the quadratic loses them in float.
    const double cu = (cylinder.min[u] + cylinder.max[u]) / 2.0;
    const double cv = (cylinder.min[v] + cylinder.max[v]) / 2.0;
    const double r = cylinder.radius;
    bool found = false;
    const double ou = o[u] - cu;
    const double ov = o[v] - cv;
    const double qa = static_cast<double>(d[u]) * d[u] + static_cast<double>(d[v]) * d[v];
    // A ray along the axis never meets the side, and the quadratic would divide by zero, so only
    // the discs are tried.
    if (qa > kTiny) {
        const double qb = 2.0 * (ou * d[u] + ov * d[v]);
        const double qc = ou * ou + ov * ov - r * r;
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc >= 0.0) {
            // Takes the smaller root, where the ray enters. With radius 0.5, ou = -2, ov = 0 and a
            // step of 1 along u, the terms are 1, -4 and 3.75, the discriminant is 1 and t is 1.5.
            // The normal along u is then (-2 + 1.5) / 0.5 = -1.
            const double t = (-qb - std::sqrt(disc)) / (2.0 * qa);
            // The quadratic describes an endless cylinder, so a point beyond either end has to be
            // turned away here.
            const double along = o[a] + t * d[a];
            if (t > 0.0 && t < hit.t && along >= cylinder.min[a] && along <= cylinder.max[a]) {
                hit.t = static_cast<float>(t);
                hit.normal[a] = 0.0f;
                hit.normal[u] = static_cast<float>((ou + t * d[u]) / r);
                hit.normal[v] = static_cast<float>((ov + t * d[v]) / r);
                found = true;
            }
        }
    }
    // Each end is a plane crossed at t, and the point counts when it lies within the radius. A ray
    // running within an end's plane is skipped.
    if (std::fabs(d[a]) > kTiny) {
        for (const float plane : {cylinder.min[a], cylinder.max[a]}) {
            const double t = (plane - o[a]) / static_cast<double>(d[a]);
            const double pu = ou + t * d[u];
            const double pv = ov + t * d[v];
            if (t > 0.0 && t < hit.t && pu * pu + pv * pv <= r * r) {
                hit.t = static_cast<float>(t);
                hit.normal[u] = hit.normal[v] = 0.0f;
                hit.normal[a] = plane == cylinder.max[a] ? 1.0f : -1.0f;
                found = true;
            }
        }
    }
    return found;
}

// The corners of the box that holds a shape, in the scene.
std::vector<std::array<float, 3>> Corners(const Shape& shape) {
    float low[3] = {shape.min[0], shape.min[1], shape.min[2]};
    float high[3] = {shape.max[0], shape.max[1], shape.max[2]};
    // Across its axis a cylinder's min and max give only the centre, so the extent there has to
    // come from the radius.
    if (shape.kind == Shape::Kind::kCylinder) {
        for (int i = 0; i < 3; ++i) {
            if (i != shape.axis) {
                const float centre = (shape.min[i] + shape.max[i]) / 2.0f;
                low[i] = centre - shape.radius;
                high[i] = centre + shape.radius;
            }
        }
    }
    std::vector<std::array<float, 3>> corners;
    for (int c = 0; c < 8; ++c) {
        // The three bits of c choose low or high for x, y and z: corner 5 takes high x, low y and
        // high z.
        const float local[3] = {(c & 1) ? high[0] : low[0], (c & 2) ? high[1] : low[1], (c & 4) ? high[2] : low[2]};
        std::array<float, 3> scene{};
        PointToScene(shape, local, scene.data());
        corners.push_back(scene);
    }
    return corners;
}

}  // namespace

Material RampMaterial(const std::string& name, float lift) {
    for (const PaletteRamp& ramp : GamePaletteRamps()) {
        if (name == ramp.name) {
            return Material{ramp.first, ramp.count, lift};
        }
    }
    // An unknown name falls back to grey with the same lift. The palette must have a ramp called
    // "grey", as that is what ends the recursion.
    return RampMaterial("grey", lift);
}

// Each min must not exceed its max, since the hit tests compare against them as lower and upper
// limits. The kind stays at its default, a box.
Shape Box(const float min[3], const float max[3], const Material& material) {
    Shape shape;
    std::copy_n(min, 3, shape.min);
    std::copy_n(max, 3, shape.max);
    shape.material = material;
    return shape;
}

// The box supplies the ends along the axis and the centre across it; the radius alone sets the
// thickness.
Shape Cylinder(int32_t axis, const float min[3], const float max[3], float radius, const Material& material) {
    Shape shape = Box(min, max, material);
    shape.kind = Shape::Kind::kCylinder;
    shape.axis = axis;
    shape.radius = radius;
    return shape;
}

SpriteCamera::SpriteCamera(const SpriteView& view) {
    cAnimDeviceSub camera;
    camera.Attach(kGameScreen);
    camera.UpdateCamera(view.zoom, 0, 0, view.rotation);
    // The camera is linear: its columns are the screen images of the unit steps.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    // The image of the origin is subtracted from each step, which removes the camera's own offset
    // and puts the scene's origin on pixel (0, 0).
    float base[3];
    camera.SceneToScreen(zero, base);
    float columns[3][3];
    for (int axis = 0; axis < 3; ++axis) {
        float step[3] = {0.0f, 0.0f, 0.0f};
        step[axis] = 1.0f;
        float screen[3];
        camera.SceneToScreen(step, screen);
        for (int i = 0; i < 3; ++i) {
            columns[i][axis] = screen[i] - base[i];
        }
    }
    // The first index of columns is the screen coordinate, the second the scene axis. The length
    // of the screen x row is therefore the pixels per scene unit, and the same scale is used for
    // screen y.
    pixelsPerUnit_ = std::sqrt(Dot(columns[0], columns[0]));
    const float depthScale = camera.GetFarDistance() / kDepthScale;
    for (int axis = 0; axis < 3; ++axis) {
        right_[axis] = columns[0][axis] / pixelsPerUnit_;
        // Negated because screen y grows downwards while up_ points up.
        up_[axis] = -columns[1][axis] / pixelsPerUnit_;
        // Brings the camera's depth values back to scene units, so that they can be compared with
        // distances along a ray.
        forward_[axis] = columns[2][axis] * depthScale;
    }
}

void SpriteCamera::Project(const float scene[3], float screen[3]) const {
    screen[0] = Dot(scene, right_) * pixelsPerUnit_;
    screen[1] = -Dot(scene, up_) * pixelsPerUnit_;
    screen[2] = Dot(scene, forward_);
}

// Undoes the first two parts of Project, which works because right_ and up_ are unit vectors at
// right angles. Nothing is added along forward_, so the point has depth 0.
void SpriteCamera::Unproject(float x, float y, float scene[3]) const {
    for (int i = 0; i < 3; ++i) {
        scene[i] = (right_[i] * x - up_[i] * y) / pixelsPerUnit_;
    }
}

// Unlike Project this leaves out the pixel scale, so a unit normal stays one unit long and can be
// used for lighting.
void SpriteCamera::ToView(const float direction[3], float view[3]) const {
    view[0] = Dot(direction, right_);
    view[1] = Dot(direction, up_);
    view[2] = Dot(direction, forward_);
}

RenderedFrame RenderShapes(const std::vector<Shape>& shapes, const SpriteView& view, int32_t anchorX, int32_t anchorY) {
    const SpriteCamera camera(view);
    // The limits start inside out, so the first projected corner sets them.
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Shape& shape : shapes) {
        for (const auto& corner : Corners(shape)) {
            float screen[3];
            camera.Project(corner.data(), screen);
            for (int i = 0; i < 2; ++i) {
                low[i] = std::min(low[i], screen[i]);
                high[i] = std::max(high[i], screen[i]);
            }
        }
    }
    RenderedFrame frame;
    // Must come before the bounds are worked out: with no shapes the limits are still at the ends
    // of the float range and do not fit an int32_t.
    if (shapes.empty()) {
        return frame;
    }
    // Leaves a spare pixel around the projected corners. With anchor 0, corners from -3.4 to 5.2
    // give left -5 and width 13, columns -5 to 7; the spare ones are cropped off at the end.
    const int32_t left = static_cast<int32_t>(std::floor(low[0])) - 1 + anchorX;
    const int32_t top = static_cast<int32_t>(std::floor(low[1])) - 1 + anchorY;
    const int32_t width = static_cast<int32_t>(std::ceil(high[0])) + 2 + anchorX - left;
    const int32_t height = static_cast<int32_t>(std::ceil(high[1])) + 2 + anchorY - top;
    std::vector<uint8_t> colours(static_cast<size_t>(width * height), 255);
    // Uncovered places keep depth 0, which is also a real depth, so only colour 255 tells that a
    // place is empty.
    std::vector<float> depths(colours.size(), 0.0f);
    Vector3 toLight{kLight[0], kLight[1], kLight[2]};
    toLight.Normalize();
    const float light[3] = {toLight.x, toLight.y, toLight.z};
    // These also start inside out; if no ray hits, right stays at 0 and the test after the loops
    // returns an empty frame.
    int32_t coveredLeft = width;
    int32_t coveredTop = height;
    int32_t coveredRight = 0;
    int32_t coveredBottom = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            float start[3];
            // Takes the anchor off again because the camera has the origin on pixel (0, 0), and
            // aims at the middle of the pixel.
            camera.Unproject(static_cast<float>(left + x - anchorX) + 0.5f,
                             static_cast<float>(top + y - anchorY) + 0.5f, start);
            for (int i = 0; i < 3; ++i) {
                // Moves the start back along the ray, since a hit counts only at a positive
                // distance and parts of a shape may lie in front of depth 0.
                start[i] -= camera.Forward()[i] * kRayStart;
            }
            Hit hit;
            const Shape* nearest = nullptr;
            float nearestLocal[3] = {};
            for (const Shape& shape : shapes) {
                float o[3];
                float d[3];
                ToLocal(shape, start, o, false);
                ToLocal(shape, camera.Forward(), d, true);
                const bool found =
                    shape.kind == Shape::Kind::kBox ? HitBox(shape, o, d, hit) : HitCylinder(shape, o, d, hit);
                // A test succeeds only when it has shortened hit.t, so the shape, the local point
                // and the normal always belong to the same surface.
                if (found) {
                    nearest = &shape;
                    for (int i = 0; i < 3; ++i) {
                        nearestLocal[i] = o[i] + hit.t * d[i];
                    }
                }
            }
            if (nearest == nullptr) {
                continue;
            }
            // A pattern takes the place of the plain material and is given the local point and
            // normal, so it turns with its shape.
            const Material material = nearest->paint ? nearest->paint(nearestLocal, hit.normal) : nearest->material;
            float normal[3];
            float seen[3];
            DirectionToScene(*nearest, hit.normal, normal);
            // Lighting is worked out in the camera's frame, so the light stays at the viewer's
            // upper left at every view rotation.
            camera.ToView(normal, seen);
            const float brightness =
                std::clamp(kAmbient + kDiffuse * std::max(0.0f, Dot(seen, light)) + material.lift, 0.0f, 1.0f);
            const size_t at = static_cast<size_t>(y * width + x);
            colours[at] = static_cast<uint8_t>(material.first +
                                               static_cast<int32_t>(std::lround(brightness * (material.count - 1))));
            // Measures from the scene's origin instead of the ray's start: a hit at 97.5 becomes
            // -2.5, nearer than the origin.
            depths[at] = hit.t - kRayStart;
            coveredLeft = std::min(coveredLeft, x);
            coveredTop = std::min(coveredTop, y);
            // Right and bottom lie one past the last covered place, matching the frame's bounds.
            coveredRight = std::max(coveredRight, x + 1);
            coveredBottom = std::max(coveredBottom, y + 1);
        }
    }
    if (coveredRight <= coveredLeft) {
        return frame;
    }
    // The covered limits count from the working picture's corner, so adding left and top brings
    // them back to frame coordinates.
    frame.left = left + coveredLeft;
    frame.top = top + coveredTop;
    frame.right = left + coveredRight;
    frame.bottom = top + coveredBottom;
    // Copies only the covered rectangle, row by row. The rows are now as wide as the cropped
    // frame, which ColourAt and DepthAt rely on.
    for (int32_t y = coveredTop; y < coveredBottom; ++y) {
        for (int32_t x = coveredLeft; x < coveredRight; ++x) {
            frame.colours.push_back(colours[static_cast<size_t>(y * width + x)]);
            frame.depths.push_back(depths[static_cast<size_t>(y * width + x)]);
        }
    }
    return frame;
}
