// What a viewport is made of, saved so that a new viewport can be made the same: its Direct3D
// viewport record, its three transforms as Direct3D holds them, its background material, ambient
// colour, render state, lights and cameras (taken away from the viewport saved) and its current camera.
#pragma once

#include <cstdint>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "XRD/viewport/RenderState.h"
#include "host/Direct3D.h"

class Camera;
class Light;

struct ViewportRecord {
    ViewportRecord() = default;
    // Lets go of the lights and cameras still held.
    ~ViewportRecord();
    ViewportRecord(const ViewportRecord&) = delete;
    ViewportRecord& operator=(const ViewportRecord&) = delete;

    D3DVIEWPORT viewport;
    Transform3D view;
    Transform3D projection;
    Transform3D world;
    D3DMATERIAL background;
    uint32_t ambient = 0;
    RenderState renderState;
    // One reference each.
    std::vector<Light*> lights;
    // The list's reference each, handed on to the viewport made from the record.
    std::vector<Camera*> cameras;
    Camera* currentCamera = nullptr;
};
