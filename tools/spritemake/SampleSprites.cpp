#include "tools/spritemake/SampleSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"
#include "sim/world/SceneScale.h"
#include "sim/world/TileWalls.h"
#include "tools/spritemake/BalloonPictures.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/sprites/DepthIndexTable.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

// The game's screen, which the depth scale of the sprites is built for.
// A storey of wall in scene units (the level height seen through the camera), and a wall cut down.
constexpr float kWallHeight = 8.4f;
constexpr float kWallDownHeight = 1.2f;
constexpr float kWallHalfThickness = 0.15f;
constexpr int32_t kCornerFrames = 46;
constexpr int32_t kZooms[] = {1, 2, 3};
// A seat's top: where the seated figure's thighs rest, its pelvis 0.575 m (1.725 units) above the floor.
constexpr float kChairSeatTop = 1.35f;
// The back of an object hung on the wall at its tile's back (-z) edge, at -1.5: it stands a little off the
// wall, as a click finds the object by the depth under the pointer, and a rim that touched the tile's
// edge would be read as the tile behind the wall.
constexpr float kHungBack = -1.4f;

Material M(const char* ramp, float lift = 0.0f) {
    return RampMaterial(ramp, lift);
}

Shape B(float x0, float y0, float z0, float x1, float y1, float z1, const Material& material) {
    const float low[3] = {x0, y0, z0};
    const float high[3] = {x1, y1, z1};
    return Box(low, high, material);
}

// A cylinder standing upright on (x, z).
Shape Upright(float x, float z, float radius, float y0, float y1, const Material& material) {
    const float low[3] = {x - radius, y0, z - radius};
    const float high[3] = {x + radius, y1, z + radius};
    return Cylinder(1, low, high, radius, material);
}

// A disc facing +z, centred on (x, y), from z0 to z1.
Shape FacingDisc(float x, float y, float radius, float z0, float z1, const Material& material) {
    const float low[3] = {x - radius, y - radius, z0};
    const float high[3] = {x + radius, y + radius, z1};
    return Cylinder(2, low, high, radius, material);
}

Shape Turned(Shape shape, float yaw) {
    shape.yaw = yaw;
    return shape;
}

bool Near(float x, float y, float cx, float cy, float radius) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The pips of a die's face, on a face of side `size` centred on (u, v) = (0, 0).
bool Pip(int32_t count, float u, float v, float size) {
    const float a = size * 0.27f;
    const float r = size * 0.1f;
    const float spots[7][2] = {{0, 0}, {-a, -a}, {a, a}, {-a, a}, {a, -a}, {-a, 0}, {a, 0}};
    static const int32_t kUsed[7][7] = {{0}, {0}, {1, 2}, {0, 1, 2}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t spot = count == 1 ? 0 : kUsed[count][i];
        if (Near(u, v, spots[spot][0], spots[spot][1], r)) {
            return true;
        }
    }
    return false;
}

// A white die from (x0, y0, z0), `size` on each side, its pips by face.
Shape Die(float x0, float y0, float z0, float size, float yaw) {
    Shape die = B(-size / 2, 0, -size / 2, size / 2, size, size / 2, M("plaster", 0.3f));
    die.origin[0] = x0;
    die.origin[1] = y0;
    die.origin[2] = z0;
    die.yaw = yaw;
    die.paint = [size](const float p[3], const float n[3]) {
        const float mid = size / 2;
        int32_t count = 1;
        float u = 0;
        float v = 0;
        if (n[1] > 0.5f) {
            count = 5, u = p[0], v = p[2];
        } else if (n[2] > 0.5f) {
            count = 2, u = p[0], v = p[1] - mid;
        } else if (n[0] > 0.5f) {
            count = 3, u = p[2], v = p[1] - mid;
        } else if (n[2] < -0.5f) {
            count = 4, u = p[0], v = p[1] - mid;
        } else {
            count = 6, u = p[2], v = p[1] - mid;
        }
        return Pip(count, u, v, size) ? M("grey", -0.7f) : M("plaster", 0.3f);
    };
    return die;
}

std::vector<Shape> Fridge() {
    return {
        B(-1.1f, 0.0f, -1.05f, 1.1f, 0.12f, 1.1f, M("grey", -0.3f)),
        B(-1.2f, 0.12f, -1.15f, 1.2f, 5.6f, 1.2f, M("grey", 0.32f)),
        // The freezer door above the main door, a handle on each, a note held by a magnet.
        B(-1.2f, 3.7f, 1.2f, 1.2f, 3.78f, 1.24f, M("grey", -0.35f)),
        B(-1.02f, 4.0f, 1.2f, -0.86f, 5.1f, 1.4f, M("grey", -0.15f)),
        B(-1.02f, 2.2f, 1.2f, -0.86f, 3.4f, 1.4f, M("grey", -0.15f)),
        B(0.1f, 1.9f, 1.2f, 0.85f, 2.8f, 1.23f, M("plaster", 0.25f)),
        B(0.38f, 2.62f, 1.23f, 0.56f, 2.8f, 1.28f, M("carpet", 0.1f)),
    };
}

// One tile of the single bed, a tile (a metre) wide and two tiles long, which faces +z: the head part
// holds one pillow across its middle and the headboard on its front (+z) edge, the foot part a low
// footboard on its back (-z) edge. The bed is as wide as its footprint allows inside the walls that may
// stand on the tile's edges (the sleeper lies along its middle). The mattress's top, 1.5 high (half a metre), is where
// a sleeper's back lies; a blanket covers it from the foot to below the pillows.
std::vector<Shape> BedPart(bool head) {
    const float z0 = head ? -1.5f : -1.35f;
    const float z1 = head ? 1.25f : 1.5f;
    Shape mattress = B(-1.25f, 0.9f, z0, 1.25f, 1.5f, z1, M("plaster", 0.3f));
    mattress.paint = [head](const float p[3], const float n[3]) {
        const bool blanket = !head || p[2] < 0.1f || n[1] < 0.5f;
        return blanket ? M("water", std::fabs(p[0]) > 1.1f ? -0.1f : 0.05f) : M("plaster", 0.3f);
    };
    std::vector<Shape> bed = {B(-1.3f, 0.0f, head ? -1.5f : -1.4f, 1.3f, 0.9f, head ? 1.3f : 1.5f, M("wood", -0.1f)),
                              mattress};
    if (head) {
        bed.push_back(B(-0.8f, 1.5f, 0.35f, 0.8f, 1.68f, 1.15f, M("plaster", 0.42f)));
        bed.push_back(B(-1.33f, 0.0f, 1.25f, 1.33f, 2.9f, 1.5f, M("wood", -0.2f)));
    } else {
        bed.push_back(B(-1.33f, 0.0f, -1.5f, 1.33f, 1.4f, -1.35f, M("wood", -0.2f)));
    }
    return bed;
}

std::vector<Shape> Plant() {
    return {
        Upright(0, 0, 0.6f, 0.0f, 1.0f, M("carpet", -0.1f)),
        Upright(0, 0, 0.12f, 1.0f, 2.2f, M("wood")),
        Upright(0, 0, 0.9f, 2.2f, 3.6f, M("grass")),
    };
}

// A toilet with its back to the tile's back (-z) edge: a cistern against the wall, the bowl and its seat
// towards +z.
std::vector<Shape> Toilet() {
    Shape bowl = Upright(0.0f, 0.35f, 0.6f, 0.0f, 1.2f, M("plaster", 0.3f));
    bowl.paint = [](const float p[3], const float n[3]) {
        return n[1] > 0.5f && Near(p[0], p[2], 0.0f, 0.35f, 0.4f) ? M("water", 0.1f) : M("plaster", 0.3f);
    };
    return {
        B(-0.8f, 0.8f, -1.15f, 0.8f, 2.6f, -0.65f, M("plaster", 0.3f)),
        B(-0.12f, 2.6f, -1.0f, 0.12f, 2.7f, -0.8f, M("grey", 0.2f)),
        Upright(0.0f, 0.35f, 0.45f, 0.0f, 0.8f, M("plaster", 0.25f)),
        bowl,
        B(-0.65f, 1.2f, -0.3f, 0.65f, 1.28f, 1.0f, M("plaster", 0.35f)),
    };
}

// A shower stall on its tile: a tiled base, blue glass walls on three sides with a door at +z, a
// shower head on the back (-z) wall.
std::vector<Shape> Shower() {
    Shape glass = B(-1.1f, 0.25f, -1.1f, 1.1f, 6.0f, 1.1f, M("water", 0.25f));
    glass.paint = [](const float p[3], const float n[3]) {
        const bool frame = std::fabs(p[0]) > 1.0f || p[1] > 5.85f || p[1] < 0.4f || std::fabs(p[2]) > 1.0f;
        const bool handle = n[2] > 0.5f && Near(p[0], p[1], 0.9f, 3.2f, 0.1f);
        return handle ? M("gold", 0.4f) : frame ? M("grey", 0.2f) : M("water", n[1] > 0.5f ? 0.1f : 0.3f);
    };
    return {
        B(-1.2f, 0.0f, -1.2f, 1.2f, 0.25f, 1.2f, M("plaster", 0.2f)),
        glass,
        Upright(0.0f, -0.8f, 0.25f, 5.3f, 5.45f, M("grey", 0.3f)),
    };
}

// An armchair facing +z: a thick cushioned seat at chair height, a high back behind the sitter and
// padded arms on either side.
std::vector<Shape> Armchair() {
    return {
        B(-1.2f, 0.0f, -1.2f, 1.2f, 0.6f, 1.2f, M("violet", -0.2f)),
        B(-0.9f, 0.6f, -0.9f, 0.9f, kChairSeatTop, 1.15f, M("violet", 0.1f)),
        B(-1.2f, 0.6f, -1.3f, 1.2f, 4.0f, -0.9f, M("violet", 0.0f)),
        B(-1.3f, 0.6f, -1.3f, -0.9f, 2.4f, 1.2f, M("violet", 0.05f)),
        B(0.9f, 0.6f, -1.3f, 1.3f, 2.4f, 1.2f, M("violet", 0.05f)),
    };
}

// A television on a low cabinet, its screen towards +z.
std::vector<Shape> Television() {
    Shape screen = B(-1.0f, 2.1f, 0.45f, 1.0f, 3.6f, 0.5f, M("teal", -0.1f));
    // A picture on the screen: sky over a green hill.
    screen.paint = [](const float p[3], const float n[3]) {
        if (n[2] < 0.5f) {
            return M("grey", -0.5f);
        }
        return p[1] < 2.5f + 0.3f * std::cos(p[0] * 2.0f) ? M("grass", 0.2f) : M("water", 0.35f);
    };
    return {
        B(-1.3f, 0.0f, -0.9f, 1.3f, 1.6f, 0.9f, M("wood", -0.05f)),
        B(-1.25f, 1.6f, -0.6f, 1.25f, 3.9f, 0.45f, M("grey", -0.5f)),
        screen,
        Upright(0.9f, 0.6f, 0.08f, 3.9f, 4.6f, M("grey", 0.1f)),
    };
}

std::vector<Shape> Lamp(bool on) {
    std::vector<Shape> lamp = {
        Upright(0, 0, 0.7f, 0.0f, 0.15f, M("grey", -0.25f)),
        Upright(0, 0, 0.08f, 0.15f, 4.4f, M("gold")),
        Upright(0, 0, 0.85f, 4.2f, 5.3f, on ? M("gold", 0.5f) : M("sand", -0.05f)),
        Upright(0, 0, 0.1f, 5.3f, 5.45f, M("gold")),
    };
    if (on) {
        // The bulb glows under the shade.
        lamp.push_back(Upright(0, 0, 0.35f, 3.95f, 4.2f, M("gold", 0.7f)));
    }
    return lamp;
}

std::vector<Shape> DiningTable() {
    std::vector<Shape> table = {
        B(-1.45f, 2.3f, -1.45f, 1.45f, 2.6f, 1.45f, M("wood", 0.08f)),
        // A red runner along the middle.
        B(-0.45f, 2.6f, -1.45f, 0.45f, 2.63f, 1.45f, M("carpet", 0.05f)),
    };
    for (const float x : {-1.25f, 1.05f}) {
        for (const float z : {-1.25f, 1.05f}) {
            table.push_back(B(x, 0.0f, z, x + 0.2f, 2.3f, z + 0.2f, M("wood", -0.2f)));
        }
    }
    return table;
}

// A dining chair facing +z: its seat top where a seated person's thighs rest (the figure's pelvis over the
// tile's middle), a straight back behind the sitter.
std::vector<Shape> Chair() {
    std::vector<Shape> chair = {
        B(-0.9f, 1.2f, -0.9f, 0.9f, kChairSeatTop, 0.9f, M("wood", 0.12f)),
        B(-0.9f, kChairSeatTop, -1.1f, 0.9f, 3.7f, -0.9f, M("wood", 0.0f)),
        // A cross rail along the top of the back.
        B(-0.95f, 3.4f, -1.15f, 0.95f, 3.75f, -0.85f, M("wood", -0.15f)),
    };
    for (const float x : {-0.85f, 0.65f}) {
        for (const float z : {-1.05f, 0.65f}) {
            chair.push_back(B(x, 0.0f, z, x + 0.2f, 1.2f, z + 0.2f, M("wood", -0.2f)));
        }
    }
    return chair;
}

// One half of a door: a panel in the opening of the wall on the tile's back (-z) edge for the front part,
// on its front (+z) edge for the back part, each half standing out on its own side of the wall.
std::vector<Shape> DoorHalf(bool front) {
    const float z0 = front ? -1.5f : 1.2f;
    const float z1 = front ? -1.2f : 1.5f;
    Shape panel = B(-1.1f, 0.0f, z0, 1.1f, 6.4f, z1, M("wood", 0.1f));
    // Two sunken panes and a brass knob.
    panel.paint = [](const float p[3], const float n[3]) {
        if (std::fabs(n[2]) > 0.5f && Near(p[0], p[1], 0.75f, 3.1f, 0.12f)) {
            return M("gold", 0.4f);
        }
        const bool pane = std::fabs(n[2]) > 0.5f && std::fabs(p[0]) < 0.8f &&
                          ((p[1] > 0.6f && p[1] < 2.8f) || (p[1] > 3.5f && p[1] < 5.9f));
        return pane ? M("wood", -0.1f) : M("wood", 0.1f);
    };
    return {panel, B(-1.3f, 6.4f, z0, 1.3f, 6.8f, z1, M("wood", -0.15f))};
}

// Only what stands below a height: a door cut down with its wall to the cut wall's top.
std::vector<Shape> CutDown(const std::vector<Shape>& shapes, float height) {
    std::vector<Shape> kept;
    for (Shape shape : shapes) {
        if (shape.min[1] >= height) {
            continue;
        }
        shape.max[1] = std::min(shape.max[1], height);
        kept.push_back(shape);
    }
    return kept;
}

// One half of a sash window: a white frame of six panes in the wall on the tile's back (-z) edge for the
// front part, on its front (+z) edge for the back part, its sill standing out on its own side.
std::vector<Shape> WindowHalf(bool front) {
    const float z0 = front ? -1.5f : 1.25f;
    const float z1 = front ? -1.25f : 1.5f;
    Shape frame = B(-1.2f, 1.8f, z0, 1.2f, 5.8f, z1, M("plaster", 0.35f));
    // Six panes of pale blue glass between white glazing bars.
    frame.paint = [](const float p[3], const float n[3]) {
        if (std::fabs(n[2]) < 0.5f)
            return M("plaster", 0.3f);
        const bool bar = std::fabs(p[0]) < 0.07f || std::fabs(p[0]) > 1.05f || p[1] < 1.95f || p[1] > 5.65f ||
                         std::fabs(p[1] - 3.1f) < 0.07f || std::fabs(p[1] - 4.4f) < 0.07f;
        return bar ? M("plaster", 0.35f) : M("water", 0.35f);
    };
    const float sill0 = front ? -1.7f : 1.25f;
    const float sill1 = front ? -1.25f : 1.7f;
    return {frame, B(-1.35f, 1.65f, sill0, 1.35f, 1.8f, sill1, M("plaster", 0.2f))};
}

// One tile of a low coffee table: a pale top over the whole tile with a leg at each corner.
std::vector<Shape> CoffeeTablePart() {
    std::vector<Shape> table = {B(-1.4f, 1.3f, -1.5f, 1.4f, 1.55f, 1.5f, M("sand", 0.2f))};
    for (const float x : {-1.25f, 1.05f}) {
        for (const float z : {-1.35f, 1.15f})
            table.push_back(B(x, 0.0f, z, x + 0.2f, 1.3f, z + 0.2f, M("wood", -0.1f)));
    }
    return table;
}

// A kitchen counter: a white cupboard with two doors and a grey stone worktop, its front towards +z.
std::vector<Shape> Counter() {
    Shape cupboard = B(-1.45f, 0.2f, -1.4f, 1.45f, 2.9f, 1.3f, M("plaster", 0.3f));
    cupboard.paint = [](const float p[3], const float n[3]) {
        if (n[2] > 0.5f &&
            (std::fabs(p[0]) < 0.05f || Near(p[0], p[1], 0.3f, 2.4f, 0.08f) || Near(p[0], p[1], -0.3f, 2.4f, 0.08f)))
            return M("grey", -0.4f);
        return M("plaster", 0.3f);
    };
    return {B(-1.4f, 0.0f, -1.35f, 1.4f, 0.2f, 1.2f, M("grey", -0.3f)), cupboard,
            B(-1.5f, 2.9f, -1.5f, 1.5f, 3.1f, 1.45f, M("grey", 0.1f))};
}

// One tile of a garden bench: a slatted seat along the whole tile (z) with a backrest on its -x side.
std::vector<Shape> BenchPart() {
    Shape seat = B(-0.9f, 1.1f, -1.5f, 0.9f, 1.35f, 1.5f, M("wood", 0.15f));
    seat.paint = [](const float p[3], const float n[3]) {
        return n[1] > 0.5f && std::fmod(p[0] + 0.9f, 0.45f) < 0.06f ? M("wood", -0.25f) : M("wood", 0.15f);
    };
    std::vector<Shape> bench = {seat, B(-0.95f, 1.35f, -1.5f, -0.75f, 2.9f, 1.5f, M("wood", 0.05f))};
    for (const float z : {-1.2f, 1.0f}) {
        bench.push_back(B(-0.8f, 0.0f, z, -0.6f, 1.1f, z + 0.2f, M("grey", -0.3f)));
        bench.push_back(B(0.6f, 0.0f, z, 0.8f, 1.1f, z + 0.2f, M("grey", -0.3f)));
    }
    return bench;
}

std::vector<Shape> Plate() {
    Shape plate = Upright(0, 0, 0.75f, 0.0f, 0.12f, M("plaster", 0.25f));
    // A rim round a slightly sunken middle.
    plate.paint = [](const float p[3], const float n[3]) {
        return n[1] > 0.5f && Near(p[0], p[2], 0, 0, 0.5f) ? M("plaster", 0.05f) : M("plaster", 0.3f);
    };
    return {Upright(0, 0, 0.5f, 0.0f, 0.04f, M("plaster", -0.1f)), plate};
}

std::vector<Shape> Snack() {
    // A burger: bun, patty, lettuce, cheese and a bun with seeds on top.
    Shape top = Upright(0, 0, 0.5f, 0.5f, 0.82f, M("orange", 0.2f));
    top.paint = [](const float p[3], const float n[3]) {
        const bool seed =
            n[1] > 0.5f && (Near(p[0], p[2], 0.2f, 0.1f, 0.05f) || Near(p[0], p[2], -0.15f, 0.2f, 0.05f) ||
                            Near(p[0], p[2], 0.0f, -0.25f, 0.05f) || Near(p[0], p[2], -0.25f, -0.1f, 0.05f));
        return seed ? M("plaster", 0.35f) : M("orange", 0.2f);
    };
    return {
        Upright(0, 0, 0.5f, 0.0f, 0.22f, M("orange", 0.15f)),
        Upright(0, 0, 0.55f, 0.22f, 0.38f, M("wood", -0.3f)),
        Upright(0, 0, 0.6f, 0.38f, 0.44f, M("grass", 0.15f)),
        Turned(B(-0.42f, 0.44f, -0.42f, 0.42f, 0.5f, 0.42f, M("gold", 0.2f)), kPiFloat / 4),
        top,
    };
}

std::vector<Shape> Clock() {
    // A round wall clock on the wall at the tile's back (-z) edge, its face towards +z.
    Shape face = FacingDisc(0.0f, 5.5f, 0.85f, kHungBack + 0.1f, kHungBack + 0.3f, M("plaster", 0.3f));
    face.paint = [](const float p[3], const float n[3]) {
        if (n[2] < 0.5f) {
            return M("wood", -0.1f);
        }
        const float x = p[0];
        const float y = p[1] - 5.5f;
        const bool minuteHand = std::fabs(x) < 0.05f && y > -0.05f && y < 0.68f;
        const bool hourHand = std::fabs(y) < 0.06f && x > -0.05f && x < 0.45f;
        bool mark = false;
        for (int32_t hour = 0; hour < 12; ++hour) {
            const float angle = hour * kPiFloat / 6;
            mark = mark || Near(x, y, 0.7f * std::sin(angle), 0.7f * std::cos(angle), 0.06f);
        }
        return minuteHand || hourHand || mark ? M("grey", -0.7f) : M("plaster", 0.3f);
    };
    return {FacingDisc(0.0f, 5.5f, 1.0f, kHungBack, kHungBack + 0.2f, M("wood", 0.0f)), face};
}

std::vector<Shape> DiceMachine() {
    Shape screen = B(-0.9f, 2.2f, 1.1f, 0.9f, 3.6f, 1.15f, M("teal", -0.3f));
    // Lights round the screen.
    screen.paint = [](const float p[3], const float n[3]) {
        const bool light = n[2] > 0.5f && (p[1] > 3.45f || p[1] < 2.35f) && std::fmod(p[0] + 1.0f, 0.3f) < 0.14f;
        return light ? M("gold", 0.5f) : M("teal", -0.3f);
    };
    return {
        B(-1.2f, 0.0f, -1.1f, 1.2f, 4.2f, 1.1f, M("violet", 0.0f)),
        screen,
        B(-1.2f, 1.6f, 1.1f, 1.2f, 1.8f, 1.6f, M("violet", 0.2f)),
        Upright(-0.5f, 1.35f, 0.14f, 1.8f, 1.95f, M("carpet", 0.3f)),
        Upright(0.5f, 1.35f, 0.14f, 1.8f, 1.95f, M("gold", 0.3f)),
        Die(-0.55f, 4.2f, 0.0f, 0.9f, 0.0f),
        Die(0.55f, 4.2f, 0.2f, 0.9f, 0.35f),
    };
}

std::vector<Shape> RobotButler() {
    Shape body = Upright(0, 0, 0.7f, 0.45f, 3.3f, M("grey", 0.15f));
    // A white shirt front under a dark jacket.
    body.paint = [](const float p[3], const float n[3]) {
        if (n[1] > 0.5f) {
            return M("grey", 0.15f);
        }
        return p[2] > 0.45f && std::fabs(p[0]) < 0.32f && p[1] > 1.6f ? M("plaster", 0.3f) : M("grey", -0.45f);
    };
    Shape head = B(-0.55f, 3.55f, -0.5f, 0.55f, 4.55f, 0.5f, M("grey", 0.2f));
    head.paint = [](const float p[3], const float n[3]) {
        const bool eye =
            n[2] > 0.5f && (Near(p[0], p[1], -0.22f, 4.15f, 0.12f) || Near(p[0], p[1], 0.22f, 4.15f, 0.12f));
        const bool mouth = n[2] > 0.5f && std::fabs(p[0]) < 0.25f && p[1] > 3.78f && p[1] < 3.84f;
        return eye ? M("gold", 0.6f) : mouth ? M("grey", -0.6f) : M("grey", 0.2f);
    };
    return {
        Upright(0, 0, 0.8f, 0.0f, 0.45f, M("grey", -0.5f)),
        body,
        B(-0.3f, 3.0f, 0.6f, 0.3f, 3.22f, 0.8f, M("carpet", 0.1f)),
        Upright(0, 0, 0.2f, 3.3f, 3.55f, M("grey", -0.2f)),
        head,
        Upright(0, 0, 0.05f, 4.55f, 5.0f, M("grey", 0.0f)),
        Upright(0, 0, 0.13f, 5.0f, 5.25f, M("carpet", 0.35f)),
        B(-0.95f, 1.6f, -0.15f, -0.7f, 3.0f, 0.15f, M("grey", 0.0f)),
        B(0.7f, 1.6f, -0.15f, 0.95f, 3.0f, 0.15f, M("grey", 0.0f)),
        // The serving tray it carries.
        B(0.55f, 1.6f, 0.1f, 1.5f, 1.7f, 1.05f, M("gold", 0.15f)),
    };
}

// The wall cursor's corner marker: a post on the tile's top corner with short arms along both walls
// that meet there, in the marker's colour.
std::vector<Shape> CornerMarker(const char* colour) {
    const float corner = -kSceneUnitsPerTile / 2;
    return {Upright(corner, corner, 0.18f, 0.0f, 2.4f, M(colour, 0.3f)),
            B(corner, 0.0f, corner - 0.08f, corner + 1.0f, 0.2f, corner + 0.08f, M(colour, 0.15f)),
            B(corner - 0.08f, 0.0f, corner, corner + 0.08f, 0.2f, corner + 1.0f, M(colour, 0.15f))};
}

// A part of a wall piece: from `from` to `to` along it (fractions of its length), between two heights.
struct WallSpan {
    float from;
    float to;
    float bottom;
    float top;
};

// A wall piece of `length` along its local x, the span of it given, centred on its line.
Shape WallPiece(float length, const WallSpan& span, const float origin[3], float yaw) {
    Shape wall = B(span.from * length, span.bottom, -kWallHalfThickness, span.to * length, span.top, kWallHalfThickness,
                   M("plaster"));
    std::copy_n(origin, 3, wall.origin);
    wall.yaw = yaw;
    return wall;
}

// A span of a tile's wall side, from its top corner at the scene origin: side 1 along scene x, side 2
// along scene z, side 16 across from the left to the right corner, side 32 down the middle from the
// top to the bottom corner.
Shape SidePiece(int32_t sideIndex, const WallSpan& span) {
    const float diagonal = kSceneUnitsPerTile * std::sqrt(2.0f);
    const float atOrigin[3] = {0.0f, 0.0f, 0.0f};
    const float atLeft[3] = {kSceneUnitsPerTile, 0.0f, 0.0f};
    switch (sideIndex) {
        case 0:
            return WallPiece(kSceneUnitsPerTile, span, atOrigin, 0.0f);
        case 1:
            return WallPiece(kSceneUnitsPerTile, span, atOrigin, kPiFloat / 2);
        case 2:
            return WallPiece(diagonal, span, atLeft, 3 * kPiFloat / 4);
        default:
            return WallPiece(diagonal, span, atOrigin, kPiFloat / 4);
    }
}

Shape SidePiece(int32_t sideIndex, float height) {
    return SidePiece(sideIndex, WallSpan{0.0f, 1.0f, 0.0f, height});
}

// The spans a wall mask covers. Standing up, pattern 3 (the wall people walk through inside a room)
// is an arch: two piers under a lintel; pattern 4's mask is what its second pass lays over a plain
// wall in the second-pass paper: a rail along the wall at chair height. Everything else, and every
// wall down, is the whole piece.
std::vector<WallSpan> WallMaskSpans(int32_t pattern, int32_t up) {
    if (up == 0) {
        return {{0.0f, 1.0f, 0.0f, kWallDownHeight}};
    }
    if (pattern == kPassableWallPattern) {
        return {{0.0f, 0.2f, 0.0f, kWallHeight}, {0.8f, 1.0f, 0.0f, kWallHeight}, {0.2f, 0.8f, 6.0f, kWallHeight}};
    }
    if (pattern == kRailedWallPattern) {
        return {{0.0f, 1.0f, 2.8f, 3.4f}};
    }
    return {{0.0f, 1.0f, 0.0f, kWallHeight}};
}

constexpr int32_t kSideCodes[4] = {1, 2, 16, 32};

// Wallpapers: plain plaster (what a new wall shows), then pinstripes, bricks, stripes, panelling, dots,
// for the sample's papers; the cap and second-pass papers are plain.
Material Wallpaper(int32_t paper, float along, float height) {
    switch (paper) {
        case 1:
            // Orange stripes on sand: the chooser's first paper must show on a new wall.
            return std::fmod(along, 0.3f) < 0.09f ? M("orange", 0.1f) : M("sand", 0.1f);
        case 2: {
            // Bricks, each row shifted by half a brick.
            const int32_t row = static_cast<int32_t>(height / 0.35f);
            const float shift = (row & 1) != 0 ? 0.35f : 0.0f;
            const bool mortar = std::fmod(height, 0.35f) < 0.06f || std::fmod(along + shift, 0.7f) < 0.07f;
            return mortar ? M("sand", 0.15f) : M("brick", 0.0f);
        }
        case 3:
            return std::fmod(along, 0.6f) < 0.3f ? M("teal", 0.25f) : M("plaster", 0.15f);
        case 4:
            return std::fmod(along, 0.5f) < 0.05f ? M("wood", -0.35f) : M("wood", 0.05f);
        case 5: {
            const float u = std::fmod(along, 0.5f);
            const float v = std::fmod(height, 0.5f);
            return Near(u, v, 0.25f, 0.25f, 0.09f) ? M("violet", 0.2f) : M("plaster", 0.2f);
        }
        case 6:
            return height < 2.5f ? M("wood", 0.0f) : M("sand", 0.2f);
        case 7: {
            // Diamonds on a warm ground.
            const float u = std::fabs(std::fmod(along, 0.6f) - 0.3f);
            const float v = std::fabs(std::fmod(height, 0.6f) - 0.3f);
            return u + v < 0.18f ? M("orange", 0.1f) : M("sand", 0.25f);
        }
        case 8:
            // Green bands over a dado rail.
            return height < 1.0f ? M("hedge", -0.1f)
                                 : (std::fmod(height, 0.4f) < 0.2f ? M("hedge", 0.3f) : M("plaster", 0.2f));
        case kCapOutdoorPaper:
        case kCapMark2OutdoorPaper:
            return M("brick", 0.0f);
        case kSecondPassPaper:
            return M("plaster", -0.1f);
        default:
            return M("plaster", 0.1f);
    }
}

constexpr int32_t kWallpapers[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, kCapOutdoorPaper, kCapMark2OutdoorPaper, kSecondPassPaper};
constexpr int32_t kWallPatterns[] = {1,
                                     2,
                                     3,
                                     4,
                                     5,
                                     6,
                                     kWallCapPattern,
                                     kWallCapMark2Pattern,
                                     kWallCapOutdoorPattern,
                                     kWallCapMark2OutdoorPattern,
                                     kWallEndPattern};

// The view for a zoom, whose tile geometry places the wall pieces and whose depth tables the post
// depths are measured against.
struct ZoomView {
    explicit ZoomView(int32_t zoom) {
        // The walls, floors and lights this view would load are what spritemake is making.
        viewer.InitGeometry(kGameScreen);
        viewer.SetZoom(zoom);
    }
    HouseViewer viewer;
};

SpriteImage Image(const RenderedFrame& frame, const std::vector<uint8_t>& pixels) {
    SpriteImage image;
    static_cast<SpriteScreenRect&>(image) = frame;
    image.pixels = pixels;
    return image;
}

// Depth indices for the post sprites: per place, the depth band whose depth lies nearest the place's
// depth behind the upright line through the centre of the post's tile.
SpriteImage PostDepthImage(const RenderedFrame& frame, const SpriteView& view, const HouseViewer& viewer,
                           int32_t anchorY) {
    const int32_t zoom = view.zoom;
    const ZBufferLookup& lookup = viewer.GetDepthLookup();
    const float far = viewer.GetCamera().GetFarDistance();
    const SpriteCamera camera(view);
    const float centre[3] = {kSceneUnitsPerTile / 2, 0.0f, kSceneUnitsPerTile / 2};
    float centreScreen[3];
    camera.Project(centre, centreScreen);
    const float up[3] = {0.0f, 1.0f, 0.0f};
    float upScreen[3];
    camera.Project(up, upScreen);
    const float depthPerRow = upScreen[2] / upScreen[1];
    const uint8_t* wall = lookup.GetWallTable(zoom) + (16 << zoom);
    const int32_t wallLast = lookup.GetWallTableSize(zoom) - 1 - (16 << zoom);
    const int32_t peak = lookup.GetWallPeak(zoom);
    const int32_t halfTile = 8 << zoom;
    // A depth index inside each band, nearest band first.
    static constexpr uint8_t kBandIndex[8] = {235, 203, 178, 152, 127, 101, 76, 31};
    std::vector<uint8_t> pixels(frame.colours.size(), 255);
    for (int32_t y = 0; y < frame.Height(); ++y) {
        const float row = static_cast<float>(frame.top + y - anchorY) + 0.5f;
        for (int32_t i = 0; i < frame.Width(); ++i) {
            if (frame.ColourAt(i, y) == 255) {
                continue;
            }
            const float behind = frame.DepthAt(i, y) - centreScreen[2] - (row - centreScreen[1]) * depthPerRow;
            const float wanted = behind * kDepthScale / far;
            auto at = [&](int32_t index) { return static_cast<float>(wall[std::clamp(index, 0, wallLast)]); };
            const float bands[4] = {at(i - halfTile) + peak, at(i - halfTile - 1) + peak, at(i), 0.0f};
            const int32_t choice[4] = {0, 1, 2, 4};
            int32_t best = 0;
            for (int32_t b = 1; b < 4; ++b) {
                if (std::fabs(bands[b] - wanted) < std::fabs(bands[best] - wanted)) {
                    best = b;
                }
            }
            pixels[static_cast<size_t>(y * frame.Width() + i)] = kBandIndex[choice[best]];
        }
    }
    return Image(frame, pixels);
}

SampleSprite Sprite(int32_t id, const std::string& name) {
    SampleSprite sprite;
    sprite.id = static_cast<int16_t>(id);
    sprite.name = name;
    return sprite;
}

void AddFrame(SampleSprite& sprite, const RenderedFrame& frame, int32_t zoom, bool depth) {
    sprite.frames.push_back(ColourImage(frame));
    if (depth) {
        sprite.depthFrames.push_back(DepthImage(frame, zoom));
    }
}

// A flat tile from its top corner at the scene origin, its top at ground level.
Shape Tile(const Material& material) {
    return B(0.0f, -0.001f, 0.0f, kSceneUnitsPerTile, 0.0f, kSceneUnitsPerTile, material);
}

Material FloorPattern(int32_t floor, float x, float z) {
    switch (floor) {
        case 1: {
            // Planks along the tile's x, their ends staggered.
            const int32_t plank = static_cast<int32_t>(x / 0.5f);
            const float end = plank % 3 == 0 ? 1.0f : plank % 3 == 1 ? 2.2f : 0.4f;
            const bool seam = std::fmod(x, 0.5f) < 0.05f || std::fabs(z - end) < 0.04f;
            return seam ? M("wood", -0.35f) : M("wood", plank % 2 == 0 ? 0.05f : -0.05f);
        }
        case 2: {
            const bool grout = std::fmod(x, 1.5f) < 0.06f || std::fmod(z, 1.5f) < 0.06f;
            const bool dark = (static_cast<int32_t>(x / 1.5f) + static_cast<int32_t>(z / 1.5f)) % 2 != 0;
            return grout ? M("grey", 0.1f) : dark ? M("teal", 0.2f) : M("plaster", 0.2f);
        }
        case 3:
            return std::fmod(x * 7.0f + z * 3.0f, 1.3f) < 0.1f ? M("carpet", -0.1f) : M("carpet", 0.0f);
        case 5: {
            // Parquet: squares of short planks, turned a quarter from square to square.
            const bool turned = (static_cast<int32_t>(x / 0.75f) + static_cast<int32_t>(z / 0.75f)) % 2 != 0;
            const float across = turned ? z : x;
            const bool seam =
                std::fmod(across, 0.25f) < 0.03f || std::fmod(x, 0.75f) < 0.03f || std::fmod(z, 0.75f) < 0.03f;
            return seam ? M("wood", -0.3f) : M("wood", turned ? 0.2f : 0.3f);
        }
        case 6: {
            // Marble: pale slabs with dark veins.
            const bool vein = std::fabs(std::sin(x * 2.3f + std::sin(z * 1.7f) * 1.5f)) < 0.06f;
            const bool joint = std::fmod(x, 1.5f) < 0.03f || std::fmod(z, 1.5f) < 0.03f;
            return joint ? M("grey", 0.0f) : vein ? M("grey", 0.15f) : M("plaster", 0.35f);
        }
        case 7: {
            // Terracotta: small square tiles in warm clay.
            const bool grout = std::fmod(x, 0.75f) < 0.05f || std::fmod(z, 0.75f) < 0.05f;
            const bool dark = (static_cast<int32_t>(x / 0.75f) * 3 + static_cast<int32_t>(z / 0.75f)) % 4 == 0;
            return grout ? M("sand", 0.1f) : M("orange", dark ? -0.1f : 0.0f);
        }
        case 8: {
            // Blue tiles with a white border each.
            const bool border = std::fmod(x, 1.0f) < 0.08f || std::fmod(z, 1.0f) < 0.08f;
            return border ? M("plaster", 0.3f) : M("water", 0.05f);
        }
        default: {
            const bool joint =
                std::fmod(x + (std::fmod(z, 2.0f) < 1.0f ? 0.0f : 0.5f), 1.0f) < 0.05f || std::fmod(z, 1.0f) < 0.05f;
            return joint ? M("grey", -0.2f) : M("sand", 0.0f);
        }
    }
}

constexpr int32_t kFloors[] = {1, 2, 3, 4, 5, 6, 7, 8};
const char* const kFloorNames[] = {"",        "Wood floor",   "Tiled floor", "Carpet",    "Stone floor",
                                   "Parquet", "Marble floor", "Terracotta",  "Blue tiles"};

}  // namespace

SpriteImage ColourImage(const RenderedFrame& frame) {
    return Image(frame, frame.colours);
}

SpriteImage DepthImage(const RenderedFrame& frame, int32_t zoom) {
    cAnimDeviceSub camera;
    camera.Attach(kGameScreen);
    camera.UpdateCamera(zoom, 0, 0, 0);
    const float far = camera.GetFarDistance();
    int32_t table[kDepthIndexCount];
    FillDepthIndexTable(far, table);
    const float first = static_cast<float>(table[0]);
    const float step = static_cast<float>(table[kDepthIndexCount - 1] - table[0]) / (kDepthIndexCount - 1);
    std::vector<uint8_t> pixels(frame.colours.size(), 255);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (frame.colours[i] == 255) {
            continue;
        }
        const float wanted = frame.depths[i] * kDepthScale / far;
        const int32_t guess = std::clamp(static_cast<int32_t>(std::lround((wanted - first) / step)), 0, 254);
        int32_t best = guess;
        for (const int32_t near : {guess - 1, guess + 1}) {
            if (near >= 0 && near < kDepthIndexCount &&
                std::fabs(table[near] - wanted) < std::fabs(table[best] - wanted)) {
                best = near;
            }
        }
        pixels[i] = static_cast<uint8_t>(best);
    }
    return Image(frame, pixels);
}

// The garden pieces of the build panel, each on its own tile: a knee-high box hedge across the tile, a
// white picket fence section, a flat stepping stone and a bed of red and yellow tulips in dark earth.
std::vector<Shape> GardenHedge() {
    return {B(-1.15f, 0.0f, -0.55f, 1.15f, 1.7f, 0.55f, M("grass", -0.25f)),
            B(-1.1f, 1.7f, -0.5f, 1.1f, 1.85f, 0.5f, M("grass", -0.1f))};
}

std::vector<Shape> PicketFence() {
    std::vector<Shape> fence = {B(-1.2f, 0.55f, -0.05f, 1.2f, 0.7f, 0.05f, M("plaster", 0.3f)),
                                B(-1.2f, 1.45f, -0.05f, 1.2f, 1.6f, 0.05f, M("plaster", 0.3f))};
    for (int32_t i = 0; i < 6; ++i) {
        const float x = -1.05f + 0.42f * static_cast<float>(i);
        fence.push_back(B(x - 0.08f, 0.0f, -0.1f, x + 0.08f, 2.1f, 0.1f, M("plaster", 0.4f)));
    }
    return fence;
}

std::vector<Shape> SteppingStone() {
    return {Upright(0.0f, 0.0f, 0.75f, 0.0f, 0.15f, M("grey", -0.15f))};
}

std::vector<Shape> FlowerBed() {
    std::vector<Shape> bed = {B(-1.0f, 0.0f, -1.0f, 1.0f, 0.3f, 1.0f, M("wood", -0.45f))};
    for (int32_t i = 0; i < 9; ++i) {
        const float x = -0.6f + 0.6f * static_cast<float>(i % 3);
        const float z = -0.6f + 0.6f * static_cast<float>(i / 3);
        bed.push_back(Upright(x, z, 0.05f, 0.3f, 0.9f, M("grass", -0.1f)));
        bed.push_back(Upright(x, z, 0.16f, 0.9f, 1.2f, i % 2 == 0 ? M("carpet", 0.1f) : M("gold", 0.2f)));
    }
    return bed;
}

// The ornaments, each on its own tile, its back (-z) to the wall: a blue glass vase with a red and a
// yellow flower, a round mirror in a gilt frame and a painting of a sunny meadow hung on the wall, a red
// rug with a golden border and a medallion, a pale bust on a grey plinth, three white candles on a tray
// and a fish tank with two bright fish and a plant on a wooden stand.
std::vector<Shape> TableVase() {
    return {Upright(0.0f, 0.0f, 0.3f, 0.0f, 0.9f, M("water", 0.1f)),
            Upright(0.0f, 0.0f, 0.15f, 0.9f, 1.25f, M("water", 0.15f)),
            Upright(-0.12f, 0.0f, 0.03f, 1.25f, 1.9f, M("grass", -0.1f)),
            Upright(0.12f, 0.05f, 0.03f, 1.25f, 1.75f, M("grass", -0.1f)),
            Upright(-0.12f, 0.0f, 0.16f, 1.9f, 2.05f, M("carpet", 0.15f)),
            Upright(0.12f, 0.05f, 0.16f, 1.75f, 1.9f, M("gold", 0.3f))};
}

std::vector<Shape> WallMirror() {
    return {FacingDisc(0.0f, 4.2f, 0.85f, kHungBack, kHungBack + 0.08f, M("gold", 0.1f)),
            FacingDisc(0.0f, 4.2f, 0.7f, kHungBack + 0.08f, kHungBack + 0.11f, M("water", 0.55f))};
}

std::vector<Shape> FloorRug() {
    Shape rug = B(-1.35f, 0.0f, -1.0f, 1.35f, 0.05f, 1.0f, M("carpet", 0.0f));
    rug.paint = [](const float p[3], const float /*n*/[3]) {
        const bool border = std::fabs(p[0]) > 1.15f || std::fabs(p[2]) > 0.8f;
        const bool medallion = p[0] * p[0] / 0.36f + p[2] * p[2] / 0.16f <= 1.0f;
        return border ? M("gold", 0.1f) : medallion ? M("gold", -0.15f) : M("carpet", 0.0f);
    };
    return {rug};
}

std::vector<Shape> MarbleBust() {
    return {B(-0.5f, 0.0f, -0.5f, 0.5f, 2.4f, 0.5f, M("grey", -0.05f)),
            B(-0.55f, 2.4f, -0.28f, 0.55f, 3.0f, 0.28f, M("plaster", 0.45f)),
            Upright(0.0f, 0.0f, 0.12f, 3.0f, 3.2f, M("plaster", 0.45f)),
            Upright(0.0f, 0.0f, 0.27f, 3.2f, 3.85f, M("plaster", 0.5f))};
}

std::vector<Shape> MeadowPainting() {
    Shape canvas = B(-1.0f, 2.95f, kHungBack + 0.06f, 1.0f, 4.55f, kHungBack + 0.1f, M("water", 0.4f));
    canvas.paint = [](const float p[3], const float /*n*/[3]) {
        if (Near(p[0], p[1], 0.55f, 4.2f, 0.2f)) {
            return M("gold", 0.5f);
        }
        return p[1] < 3.6f ? M("grass", 0.1f) : M("water", 0.4f);
    };
    return {B(-1.15f, 2.8f, kHungBack, 1.15f, 4.7f, kHungBack + 0.06f, M("wood", -0.35f)), canvas};
}

std::vector<Shape> CandleSet() {
    std::vector<Shape> set = {B(-0.7f, 0.0f, -0.3f, 0.7f, 0.06f, 0.3f, M("grey", -0.4f))};
    const float heights[3] = {0.8f, 1.2f, 0.6f};
    for (int32_t i = 0; i < 3; ++i) {
        const float x = -0.45f + 0.45f * static_cast<float>(i);
        set.push_back(Upright(x, 0.0f, 0.1f, 0.06f, heights[i], M("plaster", 0.45f)));
        set.push_back(Upright(x, 0.0f, 0.05f, heights[i], heights[i] + 0.18f, M("orange", 0.5f)));
    }
    return set;
}

std::vector<Shape> FishTank() {
    Shape tank = B(-1.25f, 1.6f, -0.6f, 1.25f, 3.3f, 0.6f, M("water", 0.2f));
    tank.paint = [](const float p[3], const float n[3]) {
        if (n[1] < 0.5f) {
            const float u = std::fabs(n[2]) > 0.5f ? p[0] : p[2];
            if (Near(u, p[1], -0.45f, 2.6f, 0.2f) || Near(u, p[1], -0.7f, 2.6f, 0.1f)) {
                return M("orange", 0.3f);
            }
            if (Near(u, p[1], 0.35f, 2.1f, 0.18f)) {
                return M("gold", 0.4f);
            }
            if (std::fabs(u - 0.9f) < 0.06f && p[1] < 2.9f) {
                return M("grass", 0.0f);
            }
        }
        return M("water", n[1] > 0.5f ? 0.35f : 0.2f);
    };
    return {B(-1.3f, 0.0f, -0.7f, 1.3f, 1.6f, 0.7f, M("wood", -0.2f)), tank,
            B(-1.28f, 3.3f, -0.63f, 1.28f, 3.4f, 0.63f, M("grey", -0.5f))};
}

std::vector<Shape> ObjectModel(const std::string& object, int32_t spriteId) {
    struct Look {
        const char* object;
        int32_t spriteId;
        std::vector<Shape> (*model)();
    };
    static const Look kLooks[] = {
        {"Fridge", 100, Fridge},
        {"Lamp", 100, [] { return Lamp(false); }},
        {"Lamp", 101, [] { return Lamp(true); }},
        {"DiningTable", 100, DiningTable},
        {"Chair", 100, Chair},
        {"Plate", 100, Plate},
        {"Snack", 100, Snack},
        {"Clock", 100, Clock},
        {"DiceMachine", 100, DiceMachine},
        {"RobotButler", 100, RobotButler},
        {"Door", 100, [] { return DoorHalf(true); }},
        {"Door", 101, [] { return DoorHalf(false); }},
        {"Bench", 100, BenchPart},
        {"Bed", 100, [] { return BedPart(true); }},
        {"Bed", 101, [] { return BedPart(false); }},
        {"Plant", 100, Plant},
        {"Toilet", 100, Toilet},
        {"Shower", 100, Shower},
        {"Armchair", 100, Armchair},
        {"Television", 100, Television},
        {"WallCursor", 100, [] { return CornerMarker("grass"); }},
        {"WallCursor", 101, [] { return CornerMarker("carpet"); }},
        {"WallCursor", 102, [] { return CornerMarker("gold"); }},
        {"WallCursor", 103, [] { return CornerMarker("water"); }},
        {"Door", 102, [] { return CutDown(DoorHalf(true), kWallDownHeight); }},
        {"Door", 103, [] { return CutDown(DoorHalf(false), kWallDownHeight); }},
        {"PanelDoor", 100, [] { return DoorHalf(true); }},
        {"PanelDoor", 101, [] { return DoorHalf(false); }},
        {"PanelDoor", 102, [] { return CutDown(DoorHalf(true), kWallDownHeight); }},
        {"PanelDoor", 103, [] { return CutDown(DoorHalf(false), kWallDownHeight); }},
        {"SashWindow", 100, [] { return WindowHalf(true); }},
        {"SashWindow", 101, [] { return WindowHalf(false); }},
        {"KitchenChair", 100, Chair},
        {"CoffeeTable", 100, CoffeeTablePart},
        {"Counter", 100, Counter},
        {"GardenPieces", 100, GardenHedge},
        {"GardenPieces", 101, PicketFence},
        {"GardenPieces", 102, SteppingStone},
        {"GardenPieces", 103, FlowerBed},
        {"Ornaments", 100, TableVase},
        {"Ornaments", 101, WallMirror},
        {"Ornaments", 102, FloorRug},
        {"Ornaments", 103, MarbleBust},
        {"Ornaments", 104, MeadowPainting},
        {"Ornaments", 105, CandleSet},
        {"Ornaments", 106, FishTank},
    };
    for (const Look& look : kLooks) {
        if (object == look.object && spriteId == look.spriteId) {
            return look.model();
        }
    }
    return {};
}

bool HungOnWallSeenFromBehind(const std::string& object, int32_t spriteId, const SpriteView& view) {
    const bool hung = object == "Clock" || (object == "Ornaments" && (spriteId == 101 || spriteId == 104));
    // On the lot its front faces the scene's -x: a camera looking towards -x sees its back.
    return hung && SpriteCamera(view).Forward()[0] < 0.0f;
}

std::vector<Shape> TurnedQuarters(std::vector<Shape> shapes, int32_t quarters) {
    for (Shape& shape : shapes) {
        for (int32_t i = 0; i < (quarters & 3); ++i) {
            // A quarter turn takes (x, z) to (-z, x): +z goes to -x.
            const float x = shape.origin[0];
            shape.origin[0] = -shape.origin[2];
            shape.origin[2] = x;
            shape.yaw += kPiFloat / 2;
        }
    }
    return shapes;
}

std::vector<Shape> ObjectModelOnLot(const std::string& object, int32_t spriteId) {
    std::vector<Shape> model = ObjectModel(object, spriteId);
    return object == "WallCursor" ? model : TurnedQuarters(std::move(model), 1);
}

std::vector<SampleSprite> WallSprites() {
    std::vector<SampleSprite> sprites;
    for (const int32_t zoom : kZooms) {
        ZoomView view(zoom);
        const HouseViewer& viewer = view.viewer;
        const SpriteView look{zoom, 0};
        // Each piece is drawn at the top left of its side's rectangle.
        MacRect rects[4];
        for (int32_t side = 0; side < 4; ++side) {
            viewer.GetWallPieceBounds(rects[side], kSideCodes[side]);
        }
        for (const int32_t pattern : kWallPatterns) {
            for (const int32_t up : {0, 1}) {
                SampleSprite sprite = Sprite(WallMaskSpriteId(zoom, pattern, up), up != 0 ? "Wall up" : "Wall down");
                for (int32_t side = 0; side < 4; ++side) {
                    std::vector<Shape> pieces;
                    for (const WallSpan& span : WallMaskSpans(pattern, up)) {
                        pieces.push_back(SidePiece(side, span));
                    }
                    AddFrame(sprite, RenderShapes(pieces, look, -rects[side].left, -rects[side].top), zoom, false);
                }
                sprites.push_back(sprite);
            }
        }
        for (const int32_t paper : kWallpapers) {
            SampleSprite sprite = Sprite(WallpaperSpriteId(zoom, paper), "Wallpaper");
            for (int32_t side = 0; side < 4; ++side) {
                Shape piece = SidePiece(side, kWallHeight);
                piece.paint = [paper](const float p[3], const float*) { return Wallpaper(paper, p[0], p[1]); };
                AddFrame(sprite, RenderShapes({piece}, look, -rects[side].left, -rects[side].top), zoom, false);
            }
            sprites.push_back(sprite);
        }
        // Joints and posts stand on the corner point, which the drawing puts half a tile right of and
        // half a tile below the draw point (posts raised further).
        const int32_t cornerX = (8 << zoom) + 1;
        const int32_t cornerY = 4 << zoom;
        const int32_t postY = cornerY + viewer.GetPostRaise();
        const RenderedFrame joint =
            RenderShapes({B(-0.22f, 0.0f, -0.22f, 0.22f, kWallDownHeight + 0.05f, 0.22f, M("plaster", 0.1f))}, look,
                         cornerX, cornerY);
        const RenderedFrame post = RenderShapes(
            {B(-0.25f, 0.0f, -0.25f, 0.25f, kWallHeight + 0.1f, 0.25f, M("plaster", 0.15f))}, look, cornerX, postY);
        SampleSprite joints = Sprite(WallJointSpriteId(zoom), "Wall joint");
        SampleSprite posts = Sprite(WallPostSpriteId(zoom), "Wall post");
        SampleSprite postDepths = Sprite(WallPostDepthSpriteId(zoom), "Wall post depth");
        const SpriteImage postDepth = PostDepthImage(post, look, viewer, postY);
        for (int32_t frame = 0; frame < kCornerFrames; ++frame) {
            joints.frames.push_back(ColourImage(joint));
            posts.frames.push_back(ColourImage(post));
            postDepths.frames.push_back(postDepth);
        }
        sprites.push_back(joints);
        sprites.push_back(posts);
        sprites.push_back(postDepths);
    }
    return sprites;
}

std::vector<SampleSprite> FloorSprites() {
    std::vector<SampleSprite> sprites;
    for (const int32_t zoom : kZooms) {
        const SpriteView look{zoom, 0};
        // Tiles are drawn half a tile left of their top corner.
        const int32_t cornerX = 8 << zoom;
        SampleSprite mask = Sprite(FloorTileMaskSpriteId(zoom), "Tile mask");
        AddFrame(mask, RenderShapes({Tile(M("grey"))}, look, cornerX, 0), zoom, false);
        sprites.push_back(mask);
        for (const int32_t floor : kFloors) {
            Shape tile = Tile(M("grey"));
            tile.paint = [floor](const float p[3], const float*) { return FloorPattern(floor, p[2], p[0]); };
            SampleSprite sprite = Sprite(FloorSpriteId(zoom, floor), kFloorNames[floor]);
            AddFrame(sprite, RenderShapes({tile}, look, cornerX, 0), zoom, false);
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

namespace {

std::vector<Shape> Flower(const char* colour) {
    return {
        Upright(0, 0, 0.04f, 0.0f, 0.7f, M("hedge", 0.1f)),
        B(-0.2f, 0.25f, -0.04f, 0.2f, 0.3f, 0.04f, M("hedge", 0.15f)),
        Upright(0, 0, 0.2f, 0.7f, 0.84f, M(colour, 0.25f)),
        Upright(0, 0, 0.07f, 0.84f, 0.88f, M("gold", 0.4f)),
    };
}

std::vector<Shape> TerrainModel(int32_t id) {
    switch (id) {
        case kTerrainSmallSprites:
            return {B(-0.05f, 0, -0.05f, 0.05f, 0.6f, 0.05f, M("grass", 0.1f)),
                    B(0.12f, 0, 0.05f, 0.2f, 0.45f, 0.13f, M("grass", 0.2f)),
                    B(-0.2f, 0, 0.1f, -0.12f, 0.5f, 0.18f, M("grass", 0.0f))};
        case kTerrainSmallSprites + 1:
            return Flower("carpet");
        case kTerrainSmallSprites + 2:
            return Flower("gold");
        case kTerrainSmallSprites + 3:
            return Flower("violet");
        case kTerrainSmallSprites + 4:
            return {Turned(B(-0.2f, 0, -0.15f, 0.2f, 0.15f, 0.15f, M("grey", 0.1f)), 0.4f),
                    Turned(B(0.25f, 0, 0.1f, 0.45f, 0.1f, 0.3f, M("grey", 0.2f)), 1.1f),
                    Turned(B(-0.4f, 0, 0.25f, -0.25f, 0.08f, 0.4f, M("sand", 0.0f)), 0.7f)};
        case kTerrainLargeSprites:
            return {
                Upright(0, 0, 0.9f, 0.0f, 0.7f, M("hedge", -0.05f)), Upright(0, 0, 1.1f, 0.7f, 1.5f, M("hedge", 0.05f)),
                Upright(0, 0, 0.8f, 1.5f, 2.1f, M("hedge", 0.15f)), Upright(0, 0, 0.4f, 2.1f, 2.4f, M("hedge", 0.2f))};
        case kTerrainLargeSprites + 1:
            return {
                Upright(0, 0, 0.2f, 0.0f, 0.8f, M("wood", -0.1f)), Upright(0, 0, 1.0f, 0.8f, 1.8f, M("hedge", 0.0f)),
                Upright(0, 0, 0.75f, 1.8f, 2.8f, M("hedge", 0.1f)), Upright(0, 0, 0.5f, 2.8f, 3.7f, M("hedge", 0.15f)),
                Upright(0, 0, 0.25f, 3.7f, 4.4f, M("hedge", 0.2f))};
        case kTerrainLargeSprites + 2:
            return {Turned(B(-0.8f, 0, -0.6f, 0.8f, 0.9f, 0.6f, M("grey", 0.0f)), 0.5f),
                    Turned(B(-0.35f, 0.9f, -0.3f, 0.45f, 1.25f, 0.35f, M("grey", 0.15f)), 0.5f)};
        case kTerrainLargeSprites + 3: {
            Shape stump = Upright(0, 0, 0.55f, 0.0f, 0.7f, M("wood", -0.1f));
            stump.paint = [](const float p[3], const float n[3]) {
                if (n[1] < 0.5f) {
                    return M("wood", -0.15f);
                }
                const float r = std::sqrt(p[0] * p[0] + p[2] * p[2]);
                return std::fmod(r, 0.15f) < 0.04f ? M("wood", -0.1f) : M("sand", 0.1f);
            };
            return {stump};
        }
        default: {
            std::vector<Shape> bush = {Upright(0, 0, 1.0f, 0.0f, 0.9f, M("hedge", 0.0f)),
                                       Upright(0, 0, 0.8f, 0.9f, 1.5f, M("hedge", 0.1f))};
            // Blossoms sit on the leaves, mostly on the side the camera sees at first.
            const float blossoms[][3] = {{0.9f, 0.4f, 0.45f}, {0.3f, 0.6f, 0.95f}, {0.7f, 1.1f, 0.35f},
                                         {0.2f, 1.2f, 0.75f}, {-0.4f, 0.5f, 0.9f}, {0.9f, 0.7f, -0.3f}};
            for (const auto& b : blossoms) {
                bush.push_back(
                    B(b[0] - 0.12f, b[1], b[2] - 0.12f, b[0] + 0.12f, b[1] + 0.15f, b[2] + 0.12f, M("carpet", 0.35f)));
            }
            return bush;
        }
    }
}

const char* const kTerrainNames[] = {"Grass tuft", "Red flower", "Yellow flower", "Violet flower", "Pebbles"};
const char* const kLargeTerrainNames[] = {"Round bush", "Fir", "Rock", "Tree stump", "Flowering bush"};

}  // namespace

std::vector<SampleSprite> TerrainSprites() {
    std::vector<SampleSprite> sprites;
    for (const int32_t base : {kTerrainSmallSprites, kTerrainLargeSprites}) {
        for (int32_t variant = 0; variant < kTerrainSpriteVariants; ++variant) {
            const int32_t id = base + variant;
            SampleSprite sprite =
                Sprite(id, base == kTerrainSmallSprites ? kTerrainNames[variant] : kLargeTerrainNames[variant]);
            for (int32_t frame = 0; frame < 3; ++frame) {
                const int32_t zoom = 3 - frame;
                AddFrame(sprite, RenderShapes(TerrainModel(id), SpriteView{zoom, 0}), zoom, true);
            }
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

namespace {

// A balloon's round body, from its foot up.
std::vector<Shape> BalloonBody(const Material& body) {
    const float radii[] = {0.35f, 0.6f, 0.7f, 0.6f, 0.35f};
    std::vector<Shape> shapes;
    for (int32_t i = 0; i < 5; ++i) {
        shapes.push_back(Upright(0, 0, radii[i], 0.3f * i, 0.3f * (i + 1), body));
    }
    return shapes;
}

// The people's headline rule draws a balloon (4 view units up from the head's point 2) with its anchor
// half a tile's width left of that point and the height of four zoom steps above it: rendered with the
// scene's origin that far right of the anchor, the balloon stands centred over the head; its foot two
// zoom steps above the point, so that its tail clears the selection marker there.
RenderedFrame RenderBalloon(const std::vector<Shape>& shapes, const SpriteView& view) {
    return RenderShapes(shapes, view, (8 << view.zoom) / 2, 2 << view.zoom);
}

// The unit step in the scene (x, z) that moves to the right on the screen.
void ScreenRight(const SpriteView& view, float* x, float* z) {
    const SpriteCamera camera(view);
    float left[3];
    float right[3];
    camera.Unproject(0.0f, 0.0f, left);
    camera.Unproject(10.0f, 0.0f, right);
    const float dx = right[0] - left[0];
    const float dz = right[2] - left[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    *x = dx / length;
    *z = dz / length;
}

// A balloon over a person's head, told apart by its outline and what joins it to the head: a thought is
// a cloud (bumps round its rim) over a trail of separate bubbles that shrink towards the head; a speech
// balloon is smooth with one solid tail narrowing to a point beside the head; a shout is orange with
// spikes.
std::vector<Shape> Balloon(int32_t kind, const SpriteView& view) {
    const Material body = kind == 2 ? M("orange", 0.55f) : M("plaster", 0.6f);
    std::vector<Shape> shapes = BalloonBody(body);
    float rx = 0.0f;
    float rz = 0.0f;
    ScreenRight(view, &rx, &rz);
    if (kind == 0) {
        // The cloud's bumps, in the screen's plane through the body's middle.
        for (int32_t i = 0; i < 10; ++i) {
            const float angle = static_cast<float>(i) * kPiFloat / 5.0f;
            const float side = 0.72f * std::cos(angle);
            const float y = 0.75f + 0.62f * std::sin(angle);
            shapes.push_back(Upright(side * rx, side * rz, 0.22f, y - 0.16f, y + 0.16f, body));
        }
        // The bubbles, apart from each other, down and to the right.
        const struct {
            float side, y, radius;
        } bubbles[] = {{0.45f, -0.65f, 0.18f}, {0.7f, -1.15f, 0.12f}, {0.9f, -1.55f, 0.08f}};
        for (const auto& bubble : bubbles) {
            shapes.push_back(Upright(bubble.side * rx, bubble.side * rz, bubble.radius, bubble.y - bubble.radius,
                                     bubble.y + bubble.radius, body));
        }
    } else if (kind == 1) {
        // The tail: overlapping slices, each narrower and further to the left, from the foot to a point.
        constexpr int32_t kSlices = 8;
        for (int32_t i = 0; i < kSlices; ++i) {
            const float t = static_cast<float>(i) / kSlices;
            const float side = -0.1f - 0.45f * t;
            const float top = 0.15f - 0.95f * t;
            shapes.push_back(Upright(side * rx, side * rz, 0.24f * (1.0f - t) + 0.03f, top - 0.16f, top, body));
        }
    } else {
        for (const float side : {-1.0f, 1.0f}) {
            shapes.push_back(B(0.55f * side - 0.1f, 0.6f, -0.1f, 0.95f * side + 0.1f, 0.8f, 0.1f, body));
            shapes.push_back(B(-0.1f, 0.6f, 0.55f * side - 0.1f, 0.1f, 0.8f, 0.95f * side + 0.1f, body));
        }
    }
    return shapes;
}

// What a balloon holds: the picture of its icon on the face of the plain body (`body`, rendered in the
// same view), or with no icon the not sign that strikes the picture out, in front of it.
RenderedFrame BalloonIcon(int32_t icon, const RenderedFrame& body) {
    // Just in front of the body where the picture's middle is.
    const int32_t x = body.Width() / 2;
    const int32_t y = body.Height() / 2;
    const float depth = body.ColourAt(x, y) != 255 ? body.DepthAt(x, y) - 0.05f : 0.0f;
    return icon < 0 ? BalloonNotSign(body, depth - 0.05f) : BalloonPicture(icon, body, depth);
}

// The global headlines: the balloon kinds, their icons and the third icon, one frame per zoom (frame
// 3 - zoom, as headlines of three frames are drawn).
std::vector<SampleSprite> HeadlineSprites() {
    std::vector<SampleSprite> sprites;
    const auto add = [&sprites](int32_t id, const std::string& name,
                                const std::function<RenderedFrame(const SpriteView&)>& render) {
        SampleSprite sprite = Sprite(kGlobalHeadlineSprites + id, name);
        for (int32_t frame = 0; frame < 3; ++frame) {
            const SpriteView view = SpriteView{3 - frame, 0};
            AddFrame(sprite, render(view), view.zoom, true);
        }
        sprites.push_back(sprite);
    };
    const char* const kinds[kBalloonKinds] = {"Thought balloon", "Speech balloon", "Shout balloon"};
    for (int32_t kind = 0; kind < kBalloonKinds; ++kind) {
        add(kBalloonKindHeadlines + kind, kinds[kind],
            [kind](const SpriteView& view) { return RenderBalloon(Balloon(kind, view), view); });
    }
    // The plain body the icons lie on, rendered once for each zoom (frame 3 - zoom).
    std::vector<RenderedFrame> bodies;
    for (int32_t frame = 0; frame < 3; ++frame)
        bodies.push_back(RenderBalloon(BalloonBody(M("plaster")), SpriteView{3 - frame, 0}));
    const auto icon = [&bodies](int32_t number) {
        return [number, &bodies](const SpriteView& view) {
            return BalloonIcon(number, bodies[static_cast<size_t>(3 - view.zoom)]);
        };
    };
    for (int32_t number = 0; number < kBalloonIcons; ++number)
        add(kBalloonIconHeadlines + number, "Balloon icon " + std::to_string(number), icon(number));
    add(kBalloonThirdIconHeadline, "Balloon not sign", icon(-1));
    return sprites;
}

}  // namespace

std::vector<SampleSprite> GameSprites() {
    std::vector<SampleSprite> sprites;
    SampleSprite marks = Sprite(kDebugMarkSprite, "Debug marks");
    for (const char* colour : {"carpet", "grass", "water"}) {
        const std::vector<Shape> cross = {B(-0.6f, 0.05f, -0.08f, 0.6f, 0.15f, 0.08f, M(colour, 0.2f)),
                                          B(-0.08f, 0.05f, -0.6f, 0.08f, 0.15f, 0.6f, M(colour, 0.2f)),
                                          Upright(0, 0, 0.08f, 0.0f, 1.2f, M(colour, 0.3f))};
        AddFrame(marks, RenderShapes(cross, SpriteView{2, 0}), 2, true);
    }
    sprites.push_back(marks);
    // A green spindle that bobs up and down over the selected person.
    SampleSprite marker = Sprite(kSelectionMarkerSprite, "Selection marker");
    marker.frames.resize(3 * kSelectionMarkerPhases);
    marker.depthFrames.resize(marker.frames.size());
    for (int32_t phase = 0; phase < kSelectionMarkerPhases; ++phase) {
        const float lift = 0.25f * static_cast<float>(phase);
        const float radii[] = {0.12f, 0.3f, 0.45f, 0.3f, 0.12f};
        std::vector<Shape> spindle;
        for (int32_t i = 0; i < 5; ++i) {
            spindle.push_back(Upright(0, 0, radii[i], lift + 0.3f * i, lift + 0.3f * (i + 1), M("grass", 0.35f)));
        }
        for (const int32_t zoom : kZooms) {
            const RenderedFrame frame = RenderShapes(spindle, SpriteView{zoom, 0});
            const size_t at = static_cast<size_t>(SelectionMarkerFrame(phase, zoom));
            marker.frames[at] = ColourImage(frame);
            marker.depthFrames[at] = DepthImage(frame, zoom);
        }
    }
    sprites.push_back(marker);
    for (SampleSprite& headline : HeadlineSprites()) {
        sprites.push_back(std::move(headline));
    }
    return sprites;
}
