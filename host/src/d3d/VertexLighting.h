// The colour of a vertex under the viewport's lights and the current material, by the formulas of
// host/Rasteriser.md. Positions, normals and light vectors are in world space.
#pragma once

#include <vector>

#include "host/Direct3D.h"

// What a light gives every vertex alike when its direction does not depend on the vertex (directional
// and parallel-point lights): worked out once for a batch of vertices instead of at each.
struct D3DUniformLight {
    bool uniform = false;  // the terms below hold for every vertex
    bool reaches = false;  // false: the light adds nothing to any vertex
    float toLight[3] = {0, 0, 0};
    float strength = 0.0f;  // attenuation times the spot factor
    bool hasHalf = false;   // the half vector between light and viewer is defined
    float half[3] = {0, 0, 0};
    float colour[3] = {0, 0, 0};  // the light's colour
};

struct D3DLightingSetup {
    D3DMATERIAL material;
    float ambient[3] = {0, 0, 0};  // the ambient light state, 0..1
    std::vector<D3DLIGHT> lights;
    float toViewer[3] = {0, 0, -1};     // unit vector from any point towards the viewer
    float objectOrigin[3] = {0, 0, 0};  // the world transform's origin (parallel-point lights)
    bool specular = true;
    // One per light after PrepareUniformLights (empty: every light worked out at each vertex).
    std::vector<D3DUniformLight> uniform;
    // Set by PrepareUniformLights when every light is uniform: then only the lights that reach with some
    // strength are walked, from `reaching`, and no vertex's position is read.
    bool allUniform = false;
    std::vector<D3DUniformLight> reaching;
};

// Fills setup.uniform from the lights, the viewer and the object's origin (call again after changing
// them). LightVertex gives exactly the same colours with or without it.
void PrepareUniformLights(D3DLightingSetup& setup);

// Diffuse colour (emissive, ambient and diffuse terms) and specular colour, each clamped to 0..1.
// `position` may be null when setup.allUniform is set.
void LightVertex(const D3DLightingSetup& setup, const float position[3], const float normal[3], float colour[3],
                 float specular[3]);

// Whether LightFourVertices takes the vertices of this setup: every light uniform and prepared or a point
// light, and the material's power, when there is specular, one Power raises by repeated squaring.
bool LightsFourAtOnce(const D3DLightingSetup& setup);

// LightVertex for four vertices at once (SSE2), bit for bit the same, when LightsFourAtOnce: unit
// normals and positions by component (`nx[k]` the x of vertex k), colours and speculars by channel then
// vertex. The positions may be null when setup.allUniform is set.
void LightFourVertices(const D3DLightingSetup& setup, const float nx[4], const float ny[4], const float nz[4],
                       const float px[4], const float py[4], const float pz[4], float colour[3][4],
                       float specular[3][4]);
