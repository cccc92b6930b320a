// The instructions of an execute buffer, each holding its 4-byte header and its data inline, ready
// to be copied into a buffer by the builder.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/Direct3D.h"

class D3DInstruction {
public:
    D3DInstruction(uint8_t opcode, uint8_t size, uint16_t count) {
        mHeader.bOpcode = opcode;
        mHeader.bSize = size;
        mHeader.wCount = count;
    }
    virtual ~D3DInstruction() = default;

    const D3DINSTRUCTION& Header() const { return mHeader; }
    // The count x size bytes after the header, or null when there are none.
    virtual const void* Data() const { return nullptr; }

protected:
    D3DINSTRUCTION mHeader;
};

class OpExit : public D3DInstruction {
public:
    OpExit() : D3DInstruction(D3DOP_EXIT, 0, 0) {}
};

// A count-0 triangle instruction: Direct3D skips it; it pads a triangle list onto 8 bytes.
class OpNop : public D3DInstruction {
public:
    OpNop() : D3DInstruction(D3DOP_TRIANGLE, sizeof(D3DTRIANGLE), 0) {}
};

// (state, value) pairs of one kind: transform, light or render states.
template <uint8_t Opcode>
class OpStateList : public D3DInstruction {
public:
    static constexpr uint16_t kCapacity = 16;

    OpStateList() : D3DInstruction(Opcode, sizeof(D3DSTATE), 0) {}
    // False when the instruction is full.
    bool Add(uint32_t state, uint32_t value) {
        if (mHeader.wCount == kCapacity)
            return false;
        mStates[mHeader.wCount].dwState = state;
        mStates[mHeader.wCount].dwArg = value;
        ++mHeader.wCount;
        return true;
    }
    // A float state, by its bits.
    bool AddFloat(uint32_t state, float value);
    const void* Data() const override { return mHeader.wCount == 0 ? nullptr : mStates.data(); }

private:
    std::array<D3DSTATE, kCapacity> mStates{};
};

template <uint8_t Opcode>
bool OpStateList<Opcode>::AddFloat(uint32_t state, float value) {
    uint32_t bits;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    return Add(state, bits);
}

using OpStateTransform = OpStateList<D3DOP_STATETRANSFORM>;
using OpStateLight = OpStateList<D3DOP_STATELIGHT>;
using OpStateRender = OpStateList<D3DOP_STATERENDER>;

class OpProcessVertices : public D3DInstruction {
public:
    OpProcessVertices(uint32_t flags, uint16_t start, uint16_t destination, uint32_t count)
        : D3DInstruction(D3DOP_PROCESSVERTICES, sizeof(D3DPROCESSVERTICES), 1) {
        mRecord.dwFlags = flags;
        mRecord.wStart = start;
        mRecord.wDest = destination;
        mRecord.dwCount = count;
    }
    const void* Data() const override { return &mRecord; }

private:
    D3DPROCESSVERTICES mRecord;
};

class OpTriangleList : public D3DInstruction {
public:
    // The most triangles one instruction can count.
    static constexpr size_t kMaxTriangles = 0xFFFF;

    OpTriangleList() : D3DInstruction(D3DOP_TRIANGLE, sizeof(D3DTRIANGLE), 0) {}
    // False when the instruction already counts kMaxTriangles.
    bool Add(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t flags);
    size_t Count() const { return mTriangles.size(); }
    const D3DTRIANGLE& At(size_t i) const { return mTriangles[i]; }
    const void* Data() const override { return mTriangles.empty() ? nullptr : mTriangles.data(); }

private:
    std::vector<D3DTRIANGLE> mTriangles;
};

class OpSetStatus : public D3DInstruction {
public:
    OpSetStatus(uint32_t flags, uint32_t status, const D3DRECT& extent)
        : D3DInstruction(D3DOP_SETSTATUS, sizeof(D3DSTATUS), 1) {
        mStatus.dwFlags = flags;
        mStatus.dwStatus = status;
        mStatus.drExtent = extent;
    }
    const void* Data() const override { return &mStatus; }

private:
    D3DSTATUS mStatus;
};
