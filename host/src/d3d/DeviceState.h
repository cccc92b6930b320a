// What a Direct3D device keeps between instructions: its tables of matrices, materials and textures
// (a handle is the table index plus one; 0 names nothing), the current transform, light and render
// states, and the statistics.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Direct3D.h"
#include "host/src/d3d/ClipVertex.h"
#include "host/src/d3d/DrawnPixelCache.h"
#include "host/src/d3d/TriangleRasteriser.h"
#include "host/src/d3d/VertexProcessing.h"

// A texel's 8-bit red, green and blue as 0..1 (value / 255) and a zero: read by the pixel loop in one go.
struct alignas(16) D3DTexel {
    float unit[4] = {0, 0, 0, 0};
    D3DTexel() = default;
    D3DTexel(uint8_t red, uint8_t green, uint8_t blue)
        : unit{static_cast<float>(red) * kToUnit, static_cast<float>(green) * kToUnit,
               static_cast<float>(blue) * kToUnit, 0.0f} {}

private:
    static constexpr float kToUnit = 1.0f / 255.0f;
};

// A texture's texels.
struct D3DTexels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<D3DTexel> texels;
    // New texels are a new generation: pixels drawn with the old ones are not put back.
    uint64_t generation = NextD3DGeneration();
};

struct D3DRenderStates {
    D3DTEXTUREHANDLE texture = 0;
    bool perspective = true;
    bool zEnable = true;
    bool zWrite = true;
    uint32_t shadeMode = D3DSHADE_GOURAUD;
    uint32_t textureBlend = D3DTBLEND_MODULATE;
    bool specular = true;
};

// The states instructions set, kept from buffer to buffer.
struct D3DCurrentStates {
    D3DMATRIXHANDLE world = 0;
    D3DMATRIXHANDLE view = 0;
    D3DMATRIXHANDLE projection = 0;
    D3DMATERIALHANDLE material = 0;
    D3DCOLOR ambient = 0;
    D3DRenderStates render;
};

struct D3DDeviceState {
    std::vector<std::optional<D3DMATRIX>> matrices;
    std::vector<std::optional<D3DMATERIAL>> materials;
    std::vector<std::optional<D3DTexels>> textures;

    D3DCurrentStates current;
    D3DSTATS stats;
    // The processed vertices of the buffer being executed and the lighting they wait for, kept to
    // spare allocations per buffer.
    D3DVertexPool pool;
    // Pixels of buffers drawn before, kept to be put back when a buffer is drawn the same again.
    DrawnPixelCache drawn;
    DrawnPixelScratch scratch;
    std::vector<uint8_t> drawingKey;

    const D3DMATRIX* Matrix(D3DMATRIXHANDLE handle) const {
        return handle >= 1 && handle <= matrices.size() && matrices[handle - 1] ? &*matrices[handle - 1] : nullptr;
    }
    const D3DMATERIAL* Material(D3DMATERIALHANDLE handle) const {
        return handle >= 1 && handle <= materials.size() && materials[handle - 1] ? &*materials[handle - 1] : nullptr;
    }
    const D3DTexels* Texture(D3DTEXTUREHANDLE handle) const {
        return handle >= 1 && handle <= textures.size() && textures[handle - 1] ? &*textures[handle - 1] : nullptr;
    }
};
