#include "tools/lightmake/StandardLights.h"

namespace {

// Scene units: x along the tiles' rows, y up, z along the tiles' columns; the direction is the way the
// light shines. The rig turns the directions with the view, so that they stand as here to the camera
// of view rotation 0, which looks from +x +z (its left toward +x -z).
LightRecord Directional(Vector3 position, Vector3 direction, float r, float g, float b, float intensity) {
    LightRecord record;
    record.position = position;
    record.direction = direction.Normalize();
    record.type = kLightRecordDirectional;
    record.color[0] = r;
    record.color[1] = g;
    record.color[2] = b;
    record.intensity = intensity;
    return record;
}

}  // namespace

LightSet StandardLights() {
    LightSet set;
    // The rig gives every light the person's intensity, and the people's ambient alone lights them to
    // about 0.8: the lights' strengths are in their colours, small enough that a lit side keeps its
    // colour instead of burning to white.
    set.Add(Directional(Vector3{33.0f, 45.0f, 18.0f}, Vector3{-0.55f, -0.75f, -0.3f}, 0.3f, 0.285f, 0.255f, 1.0f));
    set.Add(Directional(Vector3{-30.0f, 30.0f, 30.0f}, Vector3{0.5f, -0.4f, -0.75f}, 0.09f, 0.096f, 0.12f, 1.0f));
    set.Add(Directional(Vector3{0.0f, 50.0f, -40.0f}, Vector3{0.0f, -0.6f, 0.8f}, 0.18f, 0.18f, 0.18f, 1.0f));
    LightRecord ambient;
    ambient.color[0] = 0.35f;
    ambient.color[1] = 0.35f;
    ambient.color[2] = 0.4f;
    set.Add(ambient);
    return set;
}
