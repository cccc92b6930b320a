// A shape of host/testing/D3DShapes.h as an execute buffer of the 3D library, for tests and
// benchmarks: the extent reset, the material, the vertices transformed and lit, the triangles.
#pragma once

#include <memory>

#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "host/testing/D3DShapes.h"

inline std::unique_ptr<ExecuteBuffer> ShapeBuffer(IDirect3DDevice* device, const D3DShape& shape,
                                                  D3DMATERIALHANDLE material) {
    ExecuteBufferBuilder builder(device);
    if (builder.AppendVertices(static_cast<uint32_t>(shape.vertices.size()), shape.vertices.data()) != XRD_OK)
        return nullptr;
    OpStateLight light;
    light.Add(D3DLIGHTSTATE_MATERIAL, material);
    OpTriangleList list;
    for (const D3DTRIANGLE& t : shape.triangles)
        list.Add(t.v1, t.v2, t.v3, t.wFlags);
    const bool built = builder.Append(OpSetStatus(D3DSETSTATUS_EXTENTS, 0, D3DRECT{})) == XRD_OK &&
                       builder.Append(light) == XRD_OK &&
                       builder.Append(OpProcessVertices(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0,
                                                        static_cast<uint32_t>(shape.vertices.size()))) == XRD_OK &&
                       builder.AppendTriangles(list) == XRD_OK && builder.Append(OpExit()) == XRD_OK;
    if (!built)
        return nullptr;
    auto buffer = std::make_unique<ExecuteBuffer>(device);
    if (buffer->Build(builder) != XRD_OK)
        return nullptr;
    return buffer;
}

// A material of one colour that needs no light: emissive only.
inline IDirect3DMaterial* GlowingMaterial(IDirect3DDevice* device, float r, float g, float b,
                                          D3DMATERIALHANDLE* handle) {
    IDirect3DMaterial* material = nullptr;
    if (device->CreateMaterial(&material) != D3D_OK)
        return nullptr;
    D3DMATERIAL description;
    description.emissive = D3DCOLORVALUE{r, g, b, 1.0f};
    material->SetMaterial(&description);
    material->GetHandle(device, handle);
    return material;
}
