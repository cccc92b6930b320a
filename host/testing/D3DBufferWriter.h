// Writes execute buffers by hand for the rasteriser's tests (the 3D library's builder sits above the
// host): vertices first, then instructions, then the buffer with its execute data.
#pragma once

#include <cstring>
#include <vector>

#include "host/Direct3D.h"

// Collects the bytes of an execute buffer in one growing vector and hands them to a device as a
// finished buffer. Vertices, State, Process, Triangles, Status and Exit all append through Put, so
// the order of the calls is the order in the buffer. Create copies the bytes into a new device
// buffer and tells it where the vertices end and the instructions start; it changes nothing here,
// so it can be called again.
class D3DBufferWriter {
public:
    template <typename Vertex>
    void Vertices(const std::vector<Vertex>& vertices) {
        static_assert(sizeof(Vertex) == 32);
        Put(vertices.data(), vertices.size() * sizeof(Vertex));
        vertexCount_ += static_cast<uint32_t>(vertices.size());
        // Every call moves the start to the end of all bytes so far, so all vertices must come
        // before the first instruction: 4 vertices put it at 128, and a later call would leave
        // earlier instructions in front of it.
        instructionStart_ = bytes_.size();
    }
    void State(uint8_t opcode, uint32_t state, uint32_t value) {
        Header(opcode, sizeof(D3DSTATE), 1);
        const D3DSTATE s{state, value};
        Put(&s, sizeof(s));
    }
    void Process(uint32_t flags, uint16_t start, uint16_t dest, uint32_t count) {
        Header(D3DOP_PROCESSVERTICES, sizeof(D3DPROCESSVERTICES), 1);
        const D3DPROCESSVERTICES p{flags, start, dest, count, 0};
        Put(&p, sizeof(p));
    }
    void Triangles(const std::vector<D3DTRIANGLE>& triangles) {
        // The instruction's count has 16 bits, so one call takes at most 65535 triangles.
        Header(D3DOP_TRIANGLE, sizeof(D3DTRIANGLE), static_cast<uint16_t>(triangles.size()));
        Put(triangles.data(), triangles.size() * sizeof(D3DTRIANGLE));
    }
    void Status(const D3DRECT& extent) {
        Header(D3DOP_SETSTATUS, sizeof(D3DSTATUS), 1);
        const D3DSTATUS s{D3DSETSTATUS_ALL, D3DSTATUS_DEFAULT, extent};
        Put(&s, sizeof(s));
    }
    void Exit() { Header(D3DOP_EXIT, 0, 0); }
    void Header(uint8_t opcode, uint8_t size, uint16_t count) {
        const D3DINSTRUCTION h{opcode, size, count};
        Put(&h, sizeof(h));
    }
    void Put(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }

    // The buffer of the device with the whole layout in it.
    IDirect3DExecuteBuffer* Create(IDirect3DDevice* device) const {
        D3DEXECUTEBUFFERDESC desc;
        desc.dwFlags = D3DDEB_BUFSIZE;
        desc.dwBufferSize = static_cast<uint32_t>(bytes_.size());
        IDirect3DExecuteBuffer* buffer = nullptr;
        device->CreateExecuteBuffer(&desc, &buffer, nullptr);
        D3DEXECUTEBUFFERDESC locked;
        buffer->Lock(&locked);
        std::memcpy(locked.lpData, bytes_.data(), bytes_.size());
        buffer->Unlock();
        D3DEXECUTEDATA data;
        data.dwVertexCount = vertexCount_;
        data.dwInstructionOffset = static_cast<uint32_t>(instructionStart_);
        // Everything after the vertices counts as instructions.
        data.dwInstructionLength = static_cast<uint32_t>(bytes_.size() - instructionStart_);
        data.dsStatus.dwFlags = D3DSETSTATUS_ALL;
        data.dsStatus.dwStatus = D3DSTATUS_DEFAULT;
        buffer->SetExecuteData(&data);
        return buffer;
    }

    // Open to change, so that a test can alter single bytes before Create; adding or removing
    // bytes here leaves the vertex count and the instruction start as they were.
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    uint32_t vertexCount_ = 0;
    size_t instructionStart_ = 0;
};
