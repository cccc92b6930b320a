/*
 * Collects vertices and instructions as consecutive bytes in one shared scratch vector, then
 * copies them into a new device buffer. Each builder keeps its own write position, starting at 0,
 * so a second builder overwrites the bytes of the first. Vertices must be appended before the
 * first instruction, because the execute data describes one vertex block followed by one
 * instruction block.
 */
#include "XRD/buffers/ExecuteBufferBuilder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Shared by every builder; only ever grows.
std::vector<uint8_t>& Scratch() {
    static std::vector<uint8_t> scratch(64 * 1024);
    return scratch;
}

}  // namespace

ExecuteBufferBuilder::ExecuteBufferBuilder(IDirect3DDevice* device) : mDevice(device) {}

const uint8_t* ExecuteBufferBuilder::Bytes() const {
    return Scratch().data();
}

XRDResult ExecuteBufferBuilder::Write(const void* data, size_t bytes) {
    std::vector<uint8_t>& scratch = Scratch();
    // Growth at least doubles the area: with 65536 bytes, a write position of 60000 and 80000 more
    // to add, it becomes 140000. Resizing may move the storage, so a pointer from Bytes() does not
    // outlast it.
    if (mWrite + bytes > scratch.size()) {
        try {
            scratch.resize(std::max(scratch.size() * 2, mWrite + bytes));
        } catch (const std::bad_alloc&) {
            return XRD_ERR_OUT_OF_MEMORY;
        }
    }
    // An empty vertex append may pass null, which memcpy must not receive.
    if (bytes > 0)
        std::memcpy(scratch.data() + mWrite, data, bytes);
    mWrite += bytes;
    return XRD_OK;
}

// The limit is tested by subtraction so that a huge count cannot wrap: with 65000 vertices held,
// 535 more fit and 536 are refused.
XRDResult ExecuteBufferBuilder::AppendVertices(uint32_t count, const D3DVERTEX* vertices) {
    // Vertices after an instruction would not be where the execute data says they are.
    if (mHasInstructions || count > kMaxVertices - mVertexCount || (count > 0 && vertices == nullptr)) {
        return XRD_ERR_BAD_PARAMETER;
    }
    const XRDResult result = Write(vertices, size_t{count} * sizeof(D3DVERTEX));
    if (result != XRD_OK)
        return result;
    mVertexCount += count;
    mHasVertices = true;
    return XRD_OK;
}

XRDResult ExecuteBufferBuilder::Append(const D3DInstruction& instruction) {
    const size_t start = mWrite;
    const D3DINSTRUCTION& header = instruction.Header();
    XRDResult result = Write(&header, sizeof(header));
    const void* data = instruction.Data();
    if (result == XRD_OK && data != nullptr)
        result = Write(data, size_t{header.bSize} * header.wCount);
    if (result != XRD_OK) {
        // Drops a header already written when its data could not follow.
        mWrite = start;
        return result;
    }
    if (!mHasInstructions)
        mInstructionStart = start;
    mHasInstructions = true;
    return XRD_OK;
}

XRDResult ExecuteBufferBuilder::AppendTriangles(const OpTriangleList& list) {
    if (mWrite % 8 != 0) {
        const XRDResult result = Append(OpNop());
        if (result != XRD_OK)
            return result;
    }
    return Append(list);
}

XRDResult ExecuteBufferBuilder::CreateBuffer(IDirect3DExecuteBuffer** out) const {
    if (out == nullptr)
        return XRD_ERR_NULL_POINTER;
    if (mDevice == nullptr)
        return XRD_ERR_NO_D3D_DEVICE;
    D3DEXECUTEBUFFERDESC desc;
    desc.dwFlags = D3DDEB_BUFSIZE;
    desc.dwBufferSize = static_cast<uint32_t>(mWrite);
    IDirect3DExecuteBuffer* buffer = nullptr;
    HRESULT result = mDevice->CreateExecuteBuffer(&desc, &buffer, nullptr);
    if (result != D3D_OK)
        return result;
    D3DEXECUTEBUFFERDESC locked;
    result = buffer->Lock(&locked);
    if (result == D3D_OK) {
        std::memcpy(locked.lpData, Bytes(), mWrite);
        result = buffer->Unlock();
    }
    if (result == D3D_OK) {
        D3DEXECUTEDATA data;
        data.dwVertexOffset = 0;
        data.dwVertexCount = mVertexCount;
        data.dwInstructionOffset = static_cast<uint32_t>(InstructionStart());
        data.dwInstructionLength = static_cast<uint32_t>(mWrite - InstructionStart());
        data.dsStatus.dwFlags = D3DSETSTATUS_STATUS | D3DSETSTATUS_EXTENTS;
        data.dsStatus.dwStatus = D3DSTATUS_DEFAULT;
        result = buffer->SetExecuteData(&data);
    }
    // Any failure after creation ends here, so the buffer is released and the caller's pointer
    // stays untouched.
    if (result != D3D_OK) {
        buffer->Release();
        return result;
    }
    *out = buffer;
    return XRD_OK;
}
