// Small pieces shared by the rasteriser's tests: matrices, materials, running a buffer, reading pixels.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/Direct3D.h"
#include "host/testing/D3DBufferWriter.h"
#include "host/testing/D3DTarget.h"

inline D3DMATRIX IdentityMatrix() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

inline D3DMATRIX TranslationMatrix(float x, float y, float z) {
    D3DMATRIX m = IdentityMatrix();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

inline D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 4; ++k)
                out.m[r][c] += a.m[r][k] * b.m[k][c];
        }
    }
    return out;
}

// The people's kind of camera: looking down at 30 degrees, turned 45 degrees about the vertical.
inline D3DMATRIX IsometricView() {
    const float yaw = 0.7853982f, pitch = 0.5235988f;
    D3DMATRIX turn = IdentityMatrix(), tilt = IdentityMatrix();
    turn.m[0][0] = std::cos(yaw), turn.m[0][2] = -std::sin(yaw);
    turn.m[2][0] = std::sin(yaw), turn.m[2][2] = std::cos(yaw);
    tilt.m[1][1] = std::cos(pitch), tilt.m[1][2] = -std::sin(pitch);
    tilt.m[2][1] = std::sin(pitch), tilt.m[2][2] = std::cos(pitch);
    D3DMATRIX view = Multiply(turn, tilt);
    view.m[3][2] = 10.0f;
    return view;
}

// Orthographic: x and y from -halfWidth..halfWidth, -halfHeight..halfHeight; z from near to far onto 0..1.
inline D3DMATRIX Orthographic(float halfWidth, float halfHeight, float nearZ, float farZ) {
    D3DMATRIX m;
    m.m[0][0] = 1.0f / halfWidth;
    m.m[1][1] = 1.0f / halfHeight;
    m.m[2][2] = 1.0f / (farZ - nearZ);
    m.m[3][2] = -nearZ / (farZ - nearZ);
    m.m[3][3] = 1.0f;
    return m;
}

inline D3DMATRIXHANDLE MakeMatrix(IDirect3DDevice* device, const D3DMATRIX& m) {
    D3DMATRIXHANDLE handle = 0;
    device->CreateMatrix(&handle);
    device->SetMatrix(handle, &m);
    return handle;
}

// Sets world, view and projection at the start of a buffer.
inline void WriteTransforms(D3DBufferWriter& w, D3DMATRIXHANDLE world, D3DMATRIXHANDLE view,
                            D3DMATRIXHANDLE projection) {
    w.State(D3DOP_STATETRANSFORM, D3DTRANSFORMSTATE_WORLD, world);
    w.State(D3DOP_STATETRANSFORM, D3DTRANSFORMSTATE_VIEW, view);
    w.State(D3DOP_STATETRANSFORM, D3DTRANSFORMSTATE_PROJECTION, projection);
}

// Executes the writer's buffer in a scene; the buffer's execute data afterwards in `after`.
inline HRESULT RunBuffer(D3DTarget& target, const D3DBufferWriter& writer, D3DEXECUTEDATA* after = nullptr) {
    IDirect3DExecuteBuffer* buffer = writer.Create(target.Device());
    target.Device()->BeginScene();
    const HRESULT result = target.Device()->Execute(buffer, target.Viewport(), D3DEXECUTE_CLIPPED);
    target.Device()->EndScene();
    if (after)
        buffer->GetExecuteData(after);
    buffer->Release();
    return result;
}

struct Rgb565 {
    int r, g, b;
};

inline Rgb565 Unpack565(uint16_t p) {
    return {p >> 11, (p >> 5) & 63, p & 31};
}

// A colour 0..1 rounded to 5-6-5 bits as the rasteriser does.
inline Rgb565 Expected565(float r, float g, float b) {
    auto q = [](float v, int top) { return static_cast<int>(std::fmin(std::fmax(v, 0.0f), 1.0f) * top + 0.5f); };
    return {q(r, 31), q(g, 63), q(b, 31)};
}
