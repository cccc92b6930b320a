// PROCESSVERTICES: vertices to clip space, the screen and their clip codes (four at a time), and their
// lighting, put off until a triangle that is drawn uses the vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Direct3D.h"
#include "host/src/d3d/ClipVertex.h"
#include "host/src/d3d/TriangleRasteriser.h"
#include "host/src/d3d/VertexLighting.h"

// The viewport's mapping from clip space to the screen and its clip volume.
struct D3DViewMapping {
    float centreX = 0, centreY = 0;  // the viewport's middle on the screen
    float scaleX = 1, scaleY = 1;
    float maxX = 1, maxY = 1;  // the clip volume's half width and height (1 when the viewport says 0)
};

D3DViewMapping ViewMapping(const D3DVIEWPORT& viewport);

// A clip-space vertex on the screen; its `values` point at `v`.
D3DScreenVertex ToScreen(const D3DClipVertex& v, const D3DViewMapping& map);

// Position (through `all`, the world, view and projection matrices together), texture coordinates,
// screen position and clip code of the vertices at `source` (32 bytes apart: D3DVERTEX and D3DLVERTEX
// both start with the position and end with the texture coordinates). The colours of `out` are left
// as they are. TransformFourVertices gives exactly the bits of TransformVertex at each.
void TransformVertex(const D3DMATRIX& all, const D3DViewMapping& map, const uint8_t* source, D3DClipVertex& out,
                     D3DScreenVertex& screen, uint8_t& code);
void TransformFourVertices(const D3DMATRIX& all, const D3DViewMapping& map, const uint8_t* source, D3DClipVertex out[4],
                           D3DScreenVertex screen[4], uint8_t code[4]);

// Everything lighting a PROCESSVERTICES record's vertices needs, kept until they are lit.
struct D3DLightingRecord {
    D3DLightingSetup setup;
    D3DMATRIX world;
    const uint8_t* vertices = nullptr;  // the buffer's D3DVERTEX array
    bool fourAtOnce = false;            // LightsFourAtOnce(setup)
};

// The processed vertices of the buffer being executed and what their lighting waits on; kept by the
// device to spare allocations per buffer.
struct D3DVertexPool {
    std::vector<D3DClipVertex> clip;
    std::vector<D3DScreenVertex> screen;
    std::vector<uint8_t> clipCodes;
    // Per vertex: 0 when its colours are final, otherwise one more than the index of the record whose
    // lighting it waits for.
    std::vector<uint32_t> unlit;
    std::vector<uint32_t> source;  // per waiting vertex: its index in the buffer's vertices
    std::vector<D3DLightingRecord> records;
    size_t recordsUsed = 0;
    std::vector<uint32_t> due;       // scratch: vertices a triangle instruction lights
    std::vector<uint16_t> drawable;  // scratch: the triangles of an instruction that may draw

    void Resize(size_t size);
    // Every vertex back to one no processing has reached: all zero, with the screen position and clip
    // code of zero, and no lighting waiting.
    void Clear(const D3DViewMapping& map);
    // A fresh record for the lighting of the next PROCESSVERTICES.
    D3DLightingRecord& NewRecord();
};

// Whether a corner may give a fragment the farthest depth, or none at all: a drawing with one is not kept
// to be put back, as the kept pixels tell drawn from not drawn by that depth.
inline bool Strays(const D3DScreenVertex& v) {
    return !(v.sz <= 0.9999f);
}

// Lists in pool.drawable (by index) the triangles of a triangle instruction that may draw: those neither
// dropped by their clip codes nor, inside the view volume, culled by their screen area (the rasteriser's
// test), and lights every waiting vertex they use. `strayed`, when given, is set when a culled
// triangle has a corner that Strays, as when the culled triangle goes to the rasteriser.
void PrepareTriangles(D3DVertexPool& pool, const uint8_t* triangles, size_t stride, size_t count, bool* strayed);

// Lights the waiting vertices `indices` (pool indices); the list is emptied.
void LightVertices(D3DVertexPool& pool, std::vector<uint32_t>& indices);
