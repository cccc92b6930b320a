// Lays out an execute buffer (vertices first, then instructions) in the program-wide scratch area
// and creates the device's buffer from it. The scratch area grows to what the largest buffer needs
// and is kept, so building allocates nothing once it is large enough; one build at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XRD/buffers/D3DInstruction.h"
#include "XRD/diagnostics/XRDResult.h"

class ExecuteBufferBuilder {
public:
    // The most vertices a buffer can hold: triangles name them with 16-bit indices.
    static constexpr uint32_t kMaxVertices = 65535;

    // Starts an empty layout in the scratch area.
    explicit ExecuteBufferBuilder(IDirect3DDevice* device);

    // XRD_ERR_BAD_PARAMETER when the buffer would hold more than kMaxVertices or instructions were
    // appended already; XRD_ERR_OUT_OF_MEMORY when the scratch area cannot grow.
    XRDResult AppendVertices(uint32_t count, const D3DVERTEX* vertices);
    XRDResult Append(const D3DInstruction& instruction);
    // Pads with an OpNop first when the write position is not on 8 bytes, so the list's header is.
    XRDResult AppendTriangles(const OpTriangleList& list);

    // A buffer of the device holding what was laid out, with its execute data set; out only on success.
    XRDResult CreateBuffer(IDirect3DExecuteBuffer** out) const;

    size_t WritePosition() const { return mWrite; }
    size_t InstructionStart() const { return mHasInstructions ? mInstructionStart : mWrite; }
    uint32_t VertexCount() const { return mVertexCount; }
    const uint8_t* Bytes() const;

private:
    XRDResult Write(const void* data, size_t bytes);

    IDirect3DDevice* mDevice;
    size_t mWrite = 0;
    size_t mInstructionStart = 0;
    uint32_t mVertexCount = 0;
    bool mHasVertices = false;
    bool mHasInstructions = false;
};
