// Executing a buffer: every instruction, vertex range and triangle index is checked before anything
// is drawn, then the instructions run in order.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/Direct3D.h"
#include "host/src/d3d/DeviceState.h"
#include "host/src/d3d/TriangleClipper.h"
#include "host/src/d3d/TriangleRasteriser.h"
#include "host/src/d3d/VertexLighting.h"
#include "host/src/d3d/VertexProcessing.h"

namespace {

// The element size each opcode this device executes must declare.
int ElementSize(uint8_t opcode) {
    // EXIT carries no elements, so 0 is a real size; -1 marks an opcode this device does not
    // execute, which fails the whole buffer in CheckBuffer.
    switch (opcode) {
        case D3DOP_TRIANGLE:
        case D3DOP_STATETRANSFORM:
        case D3DOP_STATELIGHT:
        case D3DOP_STATERENDER:
            return 8;
        case D3DOP_PROCESSVERTICES:
            return 16;
        case D3DOP_SETSTATUS:
            return 24;
        case D3DOP_EXIT:
            return 0;
        default:
            return -1;
    }
}

template <typename T>
T Read(const uint8_t* at) {
    // Instructions and vertices may lie at any byte offset, so the value is copied out rather than
    // read through a cast pointer that might be misaligned.
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// Whether the buffer's execute data and instructions hold together; `poolSize` receives the number
// of processed vertices the triangles may name.
bool CheckBuffer(const std::vector<uint8_t>& bytes, const D3DEXECUTEDATA& data, size_t& poolSize) {
    const uint64_t size = bytes.size();
    // Sums are made in 64 bits: an offset of 0xFFFFFFF0 plus a length of 0x20 would wrap to 0x10
    // in 32 bits and pass.
    if (uint64_t{data.dwVertexOffset} + uint64_t{data.dwVertexCount} * sizeof(D3DVERTEX) > size)
        return false;
    const uint64_t end = uint64_t{data.dwInstructionOffset} + data.dwInstructionLength;
    if (end > size)
        return false;
    uint64_t at = data.dwInstructionOffset;
    // The highest slot end that the vertex instructions so far have reached. As it grows in buffer
    // order, a triangle may not name slots that only a later instruction reaches.
    uint64_t pool = 0;
    while (at < end) {
        if (at + sizeof(D3DINSTRUCTION) > end)
            return false;
        const auto header = Read<D3DINSTRUCTION>(&bytes[at]);
        const int elementSize = ElementSize(header.bOpcode);
        // The declared size must match exactly, because the walks step by bSize but read whole
        // structures from each element.
        if (elementSize < 0 || header.bSize != elementSize)
            return false;
        const uint64_t body = at + sizeof(D3DINSTRUCTION);
        const uint64_t next = body + uint64_t{header.bSize} * header.wCount;
        if (next > end)
            return false;
        // What follows an EXIT is not checked, so DrawingKey and RunInstructions must stop at it
        // as well. A buffer without one ends at the instruction length.
        if (header.bOpcode == D3DOP_EXIT)
            break;
        for (uint32_t i = 0; i < header.wCount; ++i) {
            const uint8_t* element = &bytes[body + uint64_t{i} * header.bSize];
            if (header.bOpcode == D3DOP_PROCESSVERTICES) {
                const auto pv = Read<D3DPROCESSVERTICES>(element);
                const uint32_t op = pv.dwFlags & D3DPROCESSVERTICES_OPMASK;
                if (op != D3DPROCESSVERTICES_TRANSFORMLIGHT && op != D3DPROCESSVERTICES_TRANSFORM)
                    return false;
                if (uint64_t{pv.wStart} + pv.dwCount > data.dwVertexCount)
                    return false;
                if (uint64_t{pv.wDest} + pv.dwCount > kD3DMaxVertices)
                    return false;
                // A record for slots 10 to 29 (wDest 10, dwCount 20) makes the pool 30. The pool
                // is one number, so slot 5 may then be named too even if nothing filled it; the
                // pool is cleared before each drawing run.
                pool = std::max<uint64_t>(pool, uint64_t{pv.wDest} + pv.dwCount);
            } else if (header.bOpcode == D3DOP_TRIANGLE) {
                const auto tri = Read<D3DTRIANGLE>(element);
                if (tri.v1 >= pool || tri.v2 >= pool || tri.v3 >= pool)
                    return false;
            }
        }
        at = next;
    }
    poolSize = static_cast<size_t>(pool);
    return true;
}

// Vertices are rows here, so a is applied before b: world, then view, then projection. out must be
// neither a nor b, because its elements are written while both are still read.
void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX& out) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    }
}

// A handle that names no matrix, whether not set or deleted, counts as no change to the vertices.
D3DMATRIX OrIdentity(const D3DMATRIX* m) {
    if (m)
        return *m;
    D3DMATRIX identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    return identity;
}

float UnitColour(D3DCOLOR colour, int shift) {
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}

// The transformed vertices of one PROCESSVERTICES record, with their colours or, when they are to be
// lit, what lighting them needs: they are lit when a drawn triangle first uses them.
void ProcessVertices(D3DDeviceState& state, const std::vector<IDirect3DLight*>& lights, const uint8_t* vertices,
                     const D3DPROCESSVERTICES& pv, const D3DViewMapping& map) {
    // The three matrices are joined once per record, so each vertex goes through a single one.
    // They are read as they stand at this instruction; a later state change does not touch these
    // vertices.
    const D3DMATRIX world = OrIdentity(state.Matrix(state.current.world));
    const D3DMATRIX view = OrIdentity(state.Matrix(state.current.view));
    const D3DMATRIX projection = OrIdentity(state.Matrix(state.current.projection));
    D3DMATRIX worldView, all;
    Multiply(world, view, worldView);
    Multiply(worldView, projection, all);

    D3DVertexPool& pool = state.pool;
    const uint8_t* first = vertices + size_t{pv.wStart} * sizeof(D3DVERTEX);
    const size_t dest = pv.wDest;
    uint32_t i = 0;
    // Ten vertices go as two groups of four and two single ones; i carries over between the loops.
    for (; i + 4 <= pv.dwCount; i += 4) {
        TransformFourVertices(all, map, first + size_t{i} * sizeof(D3DVERTEX), &pool.clip[dest + i],
                              &pool.screen[dest + i], &pool.clipCodes[dest + i]);
    }
    for (; i < pv.dwCount; ++i) {
        TransformVertex(all, map, first + size_t{i} * sizeof(D3DVERTEX), pool.clip[dest + i], pool.screen[dest + i],
                        pool.clipCodes[dest + i]);
    }

    const uint32_t op = pv.dwFlags & D3DPROCESSVERTICES_OPMASK;
    if ((pv.dwFlags & D3DPROCESSVERTICES_NOCOLOR) != 0)
        return;  // the colours stay as they were, lit or still waiting
    // These vertices bring their colours along. Their start was found in steps of D3DVERTEX, so
    // this relies on D3DLVERTEX having the same size. The 0 in unlit says no lighting is waiting,
    // which also cancels a mark left by an earlier record on the same slot.
    if (op == D3DPROCESSVERTICES_TRANSFORM) {
        for (i = 0; i < pv.dwCount; ++i) {
            const auto lit = Read<D3DLVERTEX>(first + size_t{i} * sizeof(D3DLVERTEX));
            D3DClipVertex& out = pool.clip[dest + i];
            out.r = UnitColour(lit.color, 16), out.g = UnitColour(lit.color, 8), out.b = UnitColour(lit.color, 0);
            out.sr = UnitColour(lit.specular, 16), out.sg = UnitColour(lit.specular, 8);
            out.sb = UnitColour(lit.specular, 0);
            pool.unlit[dest + i] = 0;
        }
        return;
    }
    // An empty record would take a lighting record that no vertex refers to.
    if (pv.dwCount == 0)
        return;
    D3DLightingRecord& record = pool.NewRecord();
    const auto recordMark = static_cast<uint32_t>(pool.recordsUsed);
    D3DLightingSetup& setup = record.setup;
    const D3DMATERIAL* m = state.Material(state.current.material);
    // Lighting happens later, when a triangle needs the vertex, and by then state instructions may
    // have changed the material or ambient. So what it needs is copied into the record now.
    setup.material = m != nullptr ? *m : D3DMATERIAL{};
    setup.ambient[0] = UnitColour(state.current.ambient, 16);
    setup.ambient[1] = UnitColour(state.current.ambient, 8);
    setup.ambient[2] = UnitColour(state.current.ambient, 0);
    setup.lights.clear();
    for (IDirect3DLight* light : lights) {
        D3DLIGHT description;
        light->GetLight(&description);
        setup.lights.push_back(description);
    }
    // The viewer is at infinity behind the view's near plane: the view's z axis, back in the world.
    float toViewer[3] = {-view.m[0][2], -view.m[1][2], -view.m[2][2]};
    const float length = std::sqrt(toViewer[0] * toViewer[0] + toViewer[1] * toViewer[1] + toViewer[2] * toViewer[2]);
    const float straightOn[3] = {0, 0, -1};
    // A view matrix whose third column is all zeros has no direction to scale; the division is
    // avoided and (0, 0, -1) used.
    for (int c = 0; c < 3; ++c)
        setup.toViewer[c] = length > 0.0f ? toViewer[c] / length : straightOn[c];
    for (int c = 0; c < 3; ++c)
        setup.objectOrigin[c] = world.m[3][c];
    setup.specular = state.current.render.specular;
    PrepareUniformLights(setup);
    record.world = world;
    record.vertices = vertices;
    record.fourAtOnce = LightsFourAtOnce(setup);
    for (i = 0; i < pv.dwCount; ++i) {
        pool.unlit[dest + i] = recordMark;
        // source counts from vertices, not from first: with wStart 8 and wDest 0 slot 2 is lit
        // from vertex 10. The pointer in the record leads into the buffer's own bytes, which must
        // therefore stay in place until the lighting is done.
        pool.source[dest + i] = pv.wStart + i;
    }
}

// A state instruction's element applied to the current states.
void ApplyState(uint8_t opcode, const D3DSTATE& s, D3DCurrentStates& to) {
    // DrawingKey applies the same instructions to a copy of the states and RunInstructions to the
    // real ones; both go through here so that the key describes what is drawn. Handles are stored
    // unchecked and looked up at use, and unknown states are passed over.
    switch (opcode) {
        case D3DOP_STATETRANSFORM:
            if (s.dwState == D3DTRANSFORMSTATE_WORLD)
                to.world = s.dwArg;
            if (s.dwState == D3DTRANSFORMSTATE_VIEW)
                to.view = s.dwArg;
            if (s.dwState == D3DTRANSFORMSTATE_PROJECTION)
                to.projection = s.dwArg;
            break;
        case D3DOP_STATELIGHT:
            if (s.dwState == D3DLIGHTSTATE_MATERIAL)
                to.material = s.dwArg;
            if (s.dwState == D3DLIGHTSTATE_AMBIENT)
                to.ambient = s.dwArg;
            break;
        case D3DOP_STATERENDER: {
            D3DRenderStates& r = to.render;
            switch (s.dwState) {
                case D3DRENDERSTATE_TEXTUREHANDLE:
                    r.texture = s.dwArg;
                    break;
                case D3DRENDERSTATE_TEXTUREPERSPECTIVE:
                    r.perspective = s.dwArg != 0;
                    break;
                case D3DRENDERSTATE_ZENABLE:
                    r.zEnable = s.dwArg != 0;
                    break;
                case D3DRENDERSTATE_ZWRITEENABLE:
                    r.zWrite = s.dwArg != 0;
                    break;
                case D3DRENDERSTATE_SHADEMODE:
                    r.shadeMode = s.dwArg;
                    break;
                case D3DRENDERSTATE_TEXTUREMAPBLEND:
                    r.textureBlend = s.dwArg;
                    break;
                case D3DRENDERSTATE_SPECULARENABLE:
                    r.specular = s.dwArg != 0;
                    break;
                default:
                    break;  // fog, dither, antialias, filters, wrap flags: see Rasteriser.md
            }
            break;
        }
        default:
            break;
    }
}

template <typename T>
void Append(std::vector<uint8_t>& key, const T& value) {
    // Grown then copied into: g++ 12's optimiser takes a range insert right after clear() for a write
    // past the buffer and warns, which stops a release build with warnings as errors.
    const size_t at = key.size();
    key.resize(at + sizeof(T));
    std::memcpy(key.data() + at, &value, sizeof(T));
}

template <typename T>
void AppendOptional(std::vector<uint8_t>& key, const T* value) {
    // The leading byte keeps a missing value apart from a present one. A missing matrix and an
    // explicit identity draw alike but give different keys, which costs a reuse and not a wrong
    // picture.
    key.push_back(value != nullptr ? 1 : 0);
    if (value != nullptr)
        Append(key, *value);
}

void AppendStates(std::vector<uint8_t>& key, const D3DDeviceState& state, const D3DRenderStates& r) {
    // The texture goes in by generation rather than by handle, because a handle can get new
    // texels. 0 stands for no texture; generations start at 1.
    const D3DTexels* texels = state.Texture(r.texture);
    Append(key, texels != nullptr ? texels->generation : uint64_t{0});
    const uint8_t flags[4] = {r.perspective, r.zEnable, r.zWrite, r.specular};
    Append(key, flags);
    Append(key, r.shadeMode);
    Append(key, r.textureBlend);
}

// Everything the pixels of the buffer follow from: the buffer's bytes (by their generation), where
// it draws, the states it starts with and, at each vertex processing, the transforms, material and
// lights it reads. False when the buffer's pixels are not to be kept: a triangle that does not both
// test and write depth, a status set after drawing, or nothing drawn.
bool DrawingKey(const IDirect3DExecuteBuffer& buffer, uint64_t generation, const D3DEXECUTEDATA& data,
                const D3DDeviceState& state, const std::vector<IDirect3DLight*>& lights, const D3DRasterTarget& target,
                const D3DVIEWPORT& viewport, std::vector<uint8_t>& key) {
    // Walks the instructions with no bounds checks of its own, so CheckBuffer must have passed
    // first. On false the key may be half built and is not to be used.
    const std::vector<uint8_t>& bytes = buffer.Bytes();
    key.clear();
    Append(key, generation);
    Append(key, data.dwVertexOffset);
    Append(key, data.dwVertexCount);
    Append(key, data.dwInstructionOffset);
    Append(key, data.dwInstructionLength);
    const int box[4] = {target.left, target.top, target.right, target.bottom};
    Append(key, box);
    for (const D3DChannel* c : {&target.red, &target.green, &target.blue}) {
        Append(key, c->shift);
        Append(key, c->bits);
    }
    Append(key, viewport);
    Append(key, static_cast<uint32_t>(lights.size()));
    for (IDirect3DLight* light : lights) {
        D3DLIGHT description;
        light->GetLight(&description);
        Append(key, description);
    }
    // A copy: the key needs the states each instruction will see, while the device's own must not
    // move before the run.
    D3DCurrentStates current = state.current;
    const uint64_t end = uint64_t{data.dwInstructionOffset} + data.dwInstructionLength;
    uint64_t at = data.dwInstructionOffset;
    bool drawn = false;
    while (at < end) {
        const auto header = Read<D3DINSTRUCTION>(&bytes[at]);
        if (header.bOpcode == D3DOP_EXIT)
            break;
        const uint8_t* body = &bytes[at + sizeof(D3DINSTRUCTION)];
        switch (header.bOpcode) {
            case D3DOP_STATETRANSFORM:
            case D3DOP_STATELIGHT:
            case D3DOP_STATERENDER:
                for (uint32_t i = 0; i < header.wCount; ++i)
                    ApplyState(header.bOpcode, Read<D3DSTATE>(body + size_t{i} * header.bSize), current);
                break;
            case D3DOP_PROCESSVERTICES:
                // The contents, not the handles: SetMatrix and SetMaterial can change what a
                // handle names between two executions.
                AppendOptional(key, state.Matrix(current.world));
                AppendOptional(key, state.Matrix(current.view));
                AppendOptional(key, state.Matrix(current.projection));
                AppendOptional(key, state.Material(current.material));
                Append(key, current.ambient);
                Append(key, current.render.specular);
                break;
            case D3DOP_SETSTATUS:
                // When pixels are put back all statuses run first and the pixels grow the extent
                // afterwards. A status that sets the extent after a triangle would come too early
                // in that order, so such buffers are drawn each time.
                if (drawn)
                    return false;
                break;
            case D3DOP_TRIANGLE:
                // Without both, a pixel's result can depend on the drawing order or on what lay in
                // the target, and one kept fragment per pixel could not stand for it.
                if (!current.render.zEnable || !current.render.zWrite)
                    return false;
                AppendStates(key, state, current.render);
                drawn = drawn || header.wCount > 0;
                break;
            default:
                break;
        }
        at += sizeof(D3DINSTRUCTION) + uint64_t{header.bSize} * header.wCount;
    }
    return drawn;
}

// One triangle that may draw (neither dropped by its clip codes nor culled on the screen): straight to
// the rasteriser when inside the view volume, otherwise cut to it first. Answers whether it was drawn.
bool DrawTriangle(const D3DVertexPool& pool, const D3DRasterTarget& target, const D3DViewMapping& map,
                  const D3DTRIANGLE& tri, bool* strayed) {
    const D3DClipVertex& a = pool.clip[tri.v1];
    const D3DClipVertex& b = pool.clip[tri.v2];
    const D3DClipVertex& c = pool.clip[tri.v3];
    // An OR of 0 means that no corner has a clip code set, so the screen positions already
    // computed will do and nothing has to be cut.
    if ((pool.clipCodes[tri.v1] | pool.clipCodes[tri.v2] | pool.clipCodes[tri.v3]) == 0) {
        const D3DScreenVertex& sa = pool.screen[tri.v1];
        const D3DScreenVertex& sb = pool.screen[tri.v2];
        const D3DScreenVertex& sc = pool.screen[tri.v3];
        if (strayed != nullptr && (Strays(sa) || Strays(sb) || Strays(sc)))
            *strayed = true;
        return RasteriseTriangle(target, sa, sb, sc, a);
    }
    bool drawn = false;
    D3DClipVertex polygon[kClippedPolygonMax];
    const int corners = ClipTriangle(a, b, c, map.maxX, map.maxY, polygon);
    // The cut polygon is drawn as a fan around its first corner: 5 corners give the triangles 0 1
    // 2, 0 2 3 and 0 3 4. Fewer than 3 corners means nothing was left.
    if (corners >= 3) {
        const D3DScreenVertex first = ToScreen(polygon[0], map);
        D3DScreenVertex previous = ToScreen(polygon[1], map);
        for (int k = 2; k < corners; ++k) {
            const D3DScreenVertex next = ToScreen(polygon[k], map);
            if (strayed != nullptr && (Strays(first) || Strays(previous) || Strays(next)))
                *strayed = true;
            // The |= rasterises every piece; a short-circuiting or could stop calling after the
            // first drawn one. The pieces count as one triangle in the statistics, and each gets
            // the original corner a rather than a cut one.
            drawn |= RasteriseTriangle(target, first, previous, next, a);
            previous = next;
        }
    }
    return drawn;
}

}  // namespace

// The instructions of a checked buffer in order: with `draw` false only the states and statuses,
// as when the buffer's pixels are put back. `strayed`, when given, is set when a triangle strays
// as Strays says.
void IDirect3DDevice::RunInstructions(IDirect3DExecuteBuffer& buffer, IDirect3DViewport& viewport,
                                      D3DRasterTarget& target, bool draw, bool* strayed) {
    // A reference, so that SETSTATUS writes into the buffer's own record, where GetExecuteData
    // finds it.
    D3DEXECUTEDATA& data = buffer.data_;
    const std::vector<uint8_t>& bytes = buffer.bytes_;
    D3DDeviceState& state = *state_;
    D3DVertexPool& pool = state.pool;
    const D3DVIEWPORT& vp = viewport.viewport_;
    const uint8_t* vertices = bytes.data() + data.dwVertexOffset;
    const uint64_t end = uint64_t{data.dwInstructionOffset} + data.dwInstructionLength;
    uint64_t at = data.dwInstructionOffset;
    // Clipped or not, every triangle is cut to the view volume: an unclipped buffer that strays
    // would otherwise write outside the surfaces.
    const D3DViewMapping map = ViewMapping(vp);
    // Without drawing no vertex is processed and no triangle read, so the pool is not touched.
    if (draw)
        pool.Clear(map);
    while (at < end) {
        const auto header = Read<D3DINSTRUCTION>(&bytes[at]);
        if (header.bOpcode == D3DOP_EXIT)
            break;
        const uint8_t* body = &bytes[at + sizeof(D3DINSTRUCTION)];
        if (draw && header.bOpcode == D3DOP_TRIANGLE) {
            // The states hold for the whole instruction; only the triangles that may draw are visited.
            PrepareTriangles(pool, body, header.bSize, header.wCount, strayed);
            // Set per instruction because a state instruction between two triangle instructions
            // may change them. They go into the target, which is why it is passed as changeable.
            const D3DRenderStates& r = state.current.render;
            target.zEnable = r.zEnable;
            target.zWrite = r.zWrite;
            target.flat = r.shadeMode == D3DSHADE_FLAT;
            target.perspective = r.perspective;
            target.specular = r.specular;
            target.decal = r.textureBlend == D3DTBLEND_DECAL;
            target.texture = state.Texture(r.texture);
            for (const uint16_t i : pool.drawable) {
                if (DrawTriangle(pool, target, map, Read<D3DTRIANGLE>(body + size_t{i} * header.bSize), strayed))
                    ++state.stats.dwTrianglesDrawn;
            }
            at += sizeof(D3DINSTRUCTION) + uint64_t{header.bSize} * header.wCount;
            continue;
        }
        for (uint32_t i = 0; i < header.wCount; ++i) {
            const uint8_t* element = body + size_t{i} * header.bSize;
            switch (header.bOpcode) {
                case D3DOP_STATETRANSFORM:
                case D3DOP_STATELIGHT:
                case D3DOP_STATERENDER:
                    ApplyState(header.bOpcode, Read<D3DSTATE>(element), state.current);
                    break;
                case D3DOP_PROCESSVERTICES: {
                    // Skipped when the pixels are put back; Execute then adds the count kept with
                    // them.
                    if (!draw)
                        break;
                    const auto pv = Read<D3DPROCESSVERTICES>(element);
                    ProcessVertices(state, viewport.lights_, vertices, pv, map);
                    state.stats.dwVerticesProcessed += pv.dwCount;
                    break;
                }
                case D3DOP_SETSTATUS: {
                    const auto s = Read<D3DSTATUS>(element);
                    if ((s.dwFlags & D3DSETSTATUS_STATUS) != 0)
                        data.dsStatus.dwStatus = s.dwStatus;
                    if ((s.dwFlags & D3DSETSTATUS_EXTENTS) != 0)
                        data.dsStatus.drExtent = s.drExtent;
                    break;
                }
                case D3DOP_TRIANGLE:
                    break;  // drawn above
                default:
                    break;
            }
        }
        at += sizeof(D3DINSTRUCTION) + uint64_t{header.bSize} * header.wCount;
    }
}

HRESULT IDirect3DDevice::Execute(IDirect3DExecuteBuffer* buffer, IDirect3DViewport* viewport, uint32_t /*flags*/) {
    if (buffer == nullptr || viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    if (viewport->device_ != this)
        return D3DERR_VIEWPORTHASNODEVICE;
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    if (buffer->locked_)
        return D3DERR_EXECUTE_LOCKED;
    D3DEXECUTEDATA& data = buffer->data_;
    const std::vector<uint8_t>& bytes = buffer->bytes_;
    size_t poolSize = 0;
    // Checked before any lock is taken, so a bad buffer returns with nothing drawn and nothing to
    // unlock.
    if (!CheckBuffer(bytes, data, poolSize))
        return D3DERR_EXECUTE_FAILED;

    D3DRasterTarget target;
    DDSURFACEDESC colourDesc;
    HRESULT result = render_->Lock(nullptr, &colourDesc, DDLOCK_WAIT, nullptr);
    if (result != DD_OK)
        return result;
    DDSURFACEDESC depthDesc;
    bool depthLocked = false;
    if (depth_ != nullptr) {
        result = depth_->Lock(nullptr, &depthDesc, DDLOCK_WAIT, nullptr);
        if (result != DD_OK) {
            // The colour surface is already locked and would stay so without this.
            render_->Unlock(nullptr);
            return result;
        }
        depthLocked = true;
        target.depth = static_cast<uint16_t*>(depthDesc.lpSurface);
        // The pitch comes in bytes and the rasteriser steps in 16-bit pixels: 1280 becomes 640.
        target.depthPitch = depthDesc.lPitch / 2;
    }
    target.colour = static_cast<uint16_t*>(colourDesc.lpSurface);
    target.colourPitch = colourDesc.lPitch / 2;
    DDPIXELFORMAT format;
    render_->GetPixelFormat(&format);
    target.red = ChannelOfMask(format.dwRBitMask);
    target.green = ChannelOfMask(format.dwGBitMask);
    target.blue = ChannelOfMask(format.dwBBitMask);
    const D3DVIEWPORT& vp = viewport->viewport_;
    // Whatever the viewport says, nothing is written outside the surface.
    target.left = std::clamp(static_cast<int>(vp.dwX), 0, render_->Width());
    target.top = std::clamp(static_cast<int>(vp.dwY), 0, render_->Height());
    // Clamped from left upwards, so right is not below left: x 600 with width 200 on a 640 wide
    // surface gives 600..640, and a viewport wholly to the right gives an empty range.
    target.right = std::clamp(static_cast<int>(vp.dwX + vp.dwWidth), target.left, render_->Width());
    target.bottom = std::clamp(static_cast<int>(vp.dwY + vp.dwHeight), target.top, render_->Height());
    if (depth_ != nullptr) {
        target.right = std::min(target.right, depth_->Width());
        target.bottom = std::min(target.bottom, depth_->Height());
    }
    // Drawing grows the extent in the buffer's own data, on top of what earlier runs or
    // SetExecuteData left there.
    target.extent = &data.dsStatus.drExtent;

    D3DDeviceState& state = *state_;
    // Cleared by each drawing run (RunInstructions).
    state.pool.Resize(poolSize);
    std::vector<uint8_t>& key = state.drawingKey;
    // Putting back rests on the depth test, so without a depth surface the buffer is drawn
    // directly.
    if (depthLocked && IsDrawnPixelReuseOn() &&
        DrawingKey(*buffer, buffer->generation_, data, state, viewport->lights_, target, vp, key)) {
        const uint64_t hash = DrawnPixelCache::Hash(key);
        // Asked before Find so that each drawing with a key is noted, even one that is found.
        const bool worthKeeping = state.drawn.WorthKeeping(buffer->generation_, hash);
        if (const DrawnPixels* kept = state.drawn.Find(key, hash)) {
            CountPutBack();
            // States and statuses first: a SETSTATUS before the triangles may replace the extent,
            // which the pixels then grow. It also leaves the device's current states as a full run
            // would.
            RunInstructions(*buffer, *viewport, target, false, nullptr);
            PutBackPixels(*kept, target);
            state.stats.dwTrianglesDrawn += kept->trianglesDrawn;
            state.stats.dwVerticesProcessed += kept->verticesProcessed;
        } else if (!worthKeeping) {
            RunInstructions(*buffer, *viewport, target, true, nullptr);
        } else {
            // Drawn aside first: what it leaves is kept, then put into the target.
            const D3DCurrentStates states = state.current;
            // The run aside may have to be repeated, and it changes the states, status and
            // statistics; these copies let the second run begin where the first did.
            const D3DSTATUS status = data.dsStatus;
            const D3DSTATS stats = state.stats;
            D3DRECT drawnBox{0, 0, 0, 0};
            D3DRasterTarget aside = state.scratch.Redirect(target, &drawnBox);
            bool strayed = false;
            RunInstructions(*buffer, *viewport, aside, true, &strayed);
            if (!strayed) {
                DrawnPixels pixels;
                pixels.key = key;
                pixels.hash = hash;
                // Only what this run added: 500 before and 620 after keeps 120.
                pixels.trianglesDrawn = state.stats.dwTrianglesDrawn - stats.dwTrianglesDrawn;
                pixels.verticesProcessed = state.stats.dwVerticesProcessed - stats.dwVerticesProcessed;
                state.scratch.TakeInto(drawnBox, pixels);
                // Before Keep, which takes the pixels away by move. TakeInto has already emptied
                // the scratch depth.
                PutBackPixels(pixels, target);
                state.drawn.Keep(std::move(pixels));
            } else {
                // Drawn again straight into the target, from the states it began with.
                state.scratch.Clear(drawnBox);
                state.current = states;
                data.dsStatus = status;
                // Without this the triangles and vertices of the discarded run would be counted
                // twice.
                state.stats = stats;
                RunInstructions(*buffer, *viewport, target, true, nullptr);
            }
        }
    } else {
        RunInstructions(*buffer, *viewport, target, true, nullptr);
    }
    // Each path after both locks comes through here, since none of them returns early.
    if (depthLocked)
        depth_->Unlock(nullptr);
    render_->Unlock(nullptr);
    return D3D_OK;
}
