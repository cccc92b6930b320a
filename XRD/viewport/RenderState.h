// The render states a viewport applies before its meshes are drawn, with a dirty flag so that the
// instructions that set them are rebuilt only after a change.
#pragma once

#include <cstdint>

#include "host/Direct3D.h"

struct RenderState {
    uint8_t depthTest = 1;
    uint8_t perspectiveCorrection = 1;
    uint32_t shadeMode = D3DSHADE_GOURAUD;
    uint32_t textureFilter = D3DFILTER_NEAREST;
    uint32_t textureBlend = D3DTBLEND_MODULATE;
    uint32_t fillMode = D3DFILL_SOLID;
    uint8_t dither = 0;
    uint8_t specular = 1;
    uint8_t antialias = 0;
    uint8_t fog = 0;
    uint32_t fogColour = 0;
    uint32_t fogMode = D3DFOG_LINEAR;
    float fogStart = 6.0f;
    float fogEnd = 11.0f;
    // Set when any field changes.
    uint8_t dirty = 1;

    // Copies field by field; dirty is set when any field differs.
    void Assign(const RenderState& other);
};
