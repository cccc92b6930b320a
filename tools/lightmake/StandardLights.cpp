#include "tools/lightmake/StandardLights.h"

namespace {

// Scene units: x along the tiles' rows, y up, z along the tiles' columns.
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
    set.Add(Directional(Vector3{-30.0f, 60.0f, -30.0f}, Vector3{0.4f, -0.8f, 0.45f}, 1.0f, 0.95f, 0.85f, 1.0f));
    set.Add(Directional(Vector3{30.0f, 30.0f, -30.0f}, Vector3{-0.5f, -0.4f, 0.75f}, 0.75f, 0.8f, 1.0f, 0.45f));
    set.Add(Directional(Vector3{0.0f, 50.0f, 40.0f}, Vector3{0.0f, -0.6f, -0.8f}, 1.0f, 1.0f, 1.0f, 0.6f));
    LightRecord ambient;
    ambient.color[0] = 0.35f;
    ambient.color[1] = 0.35f;
    ambient.color[2] = 0.4f;
    set.Add(ambient);
    return set;
}
