// Boxes, spheres and quads as model vertices and triangles, every face wound clockwise on the screen
// when seen from outside (the rasteriser's cull rule), for tests and benchmarks.
#pragma once

#include <cmath>
#include <vector>

#include "host/Direct3D.h"

// Holds a model's vertices and the triangles that index them, and fills them with quads, boxes and
// spheres. The builders append vertices first and then pass their indices to AddFacing, which
// reads the positions back and chooses the winding, so no builder has to order corners itself.
// Indices have 16 bits, so one shape can address at most 65536 vertices.
struct D3DShape {
    std::vector<D3DVERTEX> vertices;
    std::vector<D3DTRIANGLE> triangles;

    // Adds the triangle in the order that faces `outward`: its edges' cross product points along it.
    void AddFacing(uint16_t a, uint16_t b, uint16_t c, const float outward[3]) {
        const D3DVERTEX& p = vertices[a];
        const D3DVERTEX& q = vertices[b];
        const D3DVERTEX& r = vertices[c];
        const float e1[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
        const float e2[3] = {r.x - p.x, r.y - p.y, r.z - p.z};
        // The cross product e1 x e2: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1). With outward
        // (0,0,-1) the dot product below is -1, so the order becomes a, c, b, which turns the
        // product round.
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        if (n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] >= 0) {
            triangles.push_back({a, b, c, D3DTRIFLAG_EDGEENABLETRIANGLE});
        } else {
            triangles.push_back({a, c, b, D3DTRIFLAG_EDGEENABLETRIANGLE});
        }
    }
};

// Four corners from `corner` along u and v; texture coordinates 0..uRepeat and 0..vRepeat.
inline void AddQuad(D3DShape& shape, const float corner[3], const float u[3], const float v[3], const float normal[3],
                    float uRepeat = 1, float vRepeat = 1) {
    // Indices count from the vertices already there, so several quads can share one shape.
    const auto first = static_cast<uint16_t>(shape.vertices.size());
    for (int k = 0; k < 4; ++k) {
        // The corners go round the edge, (0,0), (1,0), (1,1), (0,1) in u and v, so the diagonal
        // from the first to the third splits the quad into the two triangles below.
        const float a = (k == 1 || k == 2) ? 1.0f : 0.0f;
        const float b = k >= 2 ? 1.0f : 0.0f;
        D3DVERTEX vertex;
        vertex.x = corner[0] + a * u[0] + b * v[0];
        vertex.y = corner[1] + a * u[1] + b * v[1];
        vertex.z = corner[2] + a * u[2] + b * v[2];
        vertex.nx = normal[0], vertex.ny = normal[1], vertex.nz = normal[2];
        vertex.tu = a * uRepeat;
        vertex.tv = b * vRepeat;
        shape.vertices.push_back(vertex);
    }
    shape.AddFacing(first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), normal);
    shape.AddFacing(first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3), normal);
}

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces would
// need three normals.
inline D3DShape Box(const float min[3], const float max[3]) {
    D3DShape shape;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            // The two axes that span the face, in cyclic order: for axis 1 they are 2 and 0. Their
            // cross product points along +axis, so AddFacing swaps the corners on the min side.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            float corner[3] = {min[0], min[1], min[2]};
            corner[axis] = side ? max[axis] : min[axis];
            float u[3] = {0, 0, 0}, v[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
            u[a] = max[a] - min[a];
            v[b] = max[b] - min[b];
            normal[axis] = side ? 1.0f : -1.0f;
            AddQuad(shape, corner, u, v, normal);
        }
    }
    return shape;
}

// A sphere of 2 x segments x (rings - 1) triangles.
inline D3DShape Sphere(const float centre[3], float radius, int rings, int segments) {
    D3DShape shape;
    for (int r = 0; r <= rings; ++r) {
        const float theta = 3.1415927f * static_cast<float>(r) / static_cast<float>(rings);
        // One column more than there are segments: the last lies where the first does but has tu 4
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            D3DVERTEX v;
            v.nx = std::sin(theta) * std::cos(phi);
            v.ny = std::cos(theta);
            v.nz = std::sin(theta) * std::sin(phi);
            v.x = centre[0] + radius * v.nx, v.y = centre[1] + radius * v.ny, v.z = centre[2] + radius * v.nz;
            v.tu = static_cast<float>(s) / static_cast<float>(segments) * 4.0f;
            v.tv = static_cast<float>(r) / static_cast<float>(rings) * 2.0f;
            shape.vertices.push_back(v);
        }
    }
    // Each ring holds segments + 1 vertices, so with 8 segments at(2, 3) is 21.
    auto at = [segments](int r, int s) { return static_cast<uint16_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint16_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            const D3DVERTEX& m = shape.vertices[c];
            const float outward[3] = {m.x - centre[0], m.y - centre[1], m.z - centre[2]};
            // At the top a and b are both the pole, and in the last row c and d are, so the
            // triangle that would have no area is left out: 4 rings of 8 segments give 64 - 16 =
            // 48 triangles.
            if (r > 0)
                shape.AddFacing(a, b, c, outward);
            if (r < rings - 1)
                shape.AddFacing(a, c, d, outward);
        }
    }
    return shape;
}
