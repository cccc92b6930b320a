// The colour of a vertex under the viewport's lights and the current material, by the formulas of
// host/Rasteriser.md. Positions, normals and light vectors are in world space.
#pragma once

#include <vector>

#include "host/Direct3D.h"

struct D3DLightingSetup {
    D3DMATERIAL material;
    float ambient[3] = {0, 0, 0};  // the ambient light state, 0..1
    std::vector<D3DLIGHT> lights;
    float toViewer[3] = {0, 0, -1};     // unit vector from any point towards the viewer
    float objectOrigin[3] = {0, 0, 0};  // the world transform's origin (parallel-point lights)
    bool specular = true;
};

// Diffuse colour (emissive, ambient and diffuse terms) and specular colour, each clamped to 0..1.
void LightVertex(const D3DLightingSetup& setup, const float position[3], const float normal[3], float colour[3],
                 float specular[3]);
