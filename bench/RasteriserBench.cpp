// The software rasteriser: a person-sized mesh of 600 lit, textured triangles at 800x600 against a
// plain fill of the pixels it covers, colour and depth (the physical limit; goal: within 4x); eight
// such meshes in an 800x450 viewport (goal: under 4 ms a frame on one core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "host/testing/D3DShapes.h"
#include "host/testing/D3DTarget.h"

namespace {

D3DMATRIX Identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

D3DMATRIXHANDLE Matrix(IDirect3DDevice* device, const D3DMATRIX& m) {
    D3DMATRIXHANDLE handle = 0;
    device->CreateMatrix(&handle);
    device->SetMatrix(handle, &m);
    return handle;
}

// A person's size on the screen: an upright ellipsoid of 600 triangles about 120 x 190 pixels.
D3DShape PersonMesh() {
    const float centre[3] = {0, 0, 0};
    D3DShape shape = Sphere(centre, 0.6f, 16, 20);
    for (D3DVERTEX& v : shape.vertices) {
        v.y *= 1.6f;
        v.ny /= 1.6f;
        const float length = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        v.nx /= length, v.ny /= length, v.nz /= length;
    }
    return shape;
}

class MeshScene {
public:
    MeshScene(int width, int height)
        : target_(width, height), halfWidth_(width / 200.0f), halfHeight_(height / 200.0f) {
        IDirect3DDevice* device = target_.Device();
        D3DMATRIX view = Identity();
        view.m[3][2] = 10.0f;
        D3DMATRIX projection;
        projection.m[0][0] = 1.0f / halfWidth_;
        projection.m[1][1] = 1.0f / halfHeight_;
        projection.m[2][2] = 0.1f;
        projection.m[3][2] = -0.5f;
        projection.m[3][3] = 1.0f;
        view_ = Matrix(device, view);
        projection_ = Matrix(device, projection);

        D3DMATERIAL m;
        m.diffuse = {0.8f, 0.6f, 0.5f, 1};
        m.ambient = m.diffuse;
        m.specular = {0.5f, 0.5f, 0.5f, 1};
        m.power = 12;
        device->CreateMaterial(&material_);
        material_->SetMaterial(&m);
        material_->GetHandle(device, &materialHandle_);

        DirectDrawCreate(nullptr, &draw_, nullptr);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 16;
        desc.dwHeight = 16;
        desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
        draw_->CreateSurface(&desc, &texels_, nullptr);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                texels_->Row(y)[x] = (x / 2 + y / 2) % 2 ? 0xFFFF : 0xC618;
        }
        device->CreateTexture(&texture_);
        texture_->Load(texels_);
        texture_->GetHandle(device, &textureHandle_);

        D3DLIGHT sun;
        sun.dltType = D3DLIGHT_DIRECTIONAL;
        sun.dcvColor = {0.8f, 0.8f, 0.7f, 1};
        sun.dvDirection = {0.3f, -0.6f, 0.7f};
        D3DLIGHT lamp;
        lamp.dltType = D3DLIGHT_POINT;
        lamp.dcvColor = {0.4f, 0.3f, 0.2f, 1};
        lamp.dvPosition = {-2, 2, -2};
        lamp.dvRange = 20;
        for (const D3DLIGHT& description : {sun, lamp}) {
            IDirect3DLight* light = nullptr;
            device->CreateLight(&light);
            light->SetLight(&description);
            target_.Viewport()->AddLight(light);
            light->Release();
        }
    }
    ~MeshScene() {
        buffers_.clear();
        texture_->Release();
        texels_->Release();
        material_->Release();
        draw_->Release();
    }

    // A buffer drawing the mesh at (x, y) in scene units from the middle of the viewport.
    void AddMesh(const D3DShape& shape, float x, float y) {
        IDirect3DDevice* device = target_.Device();
        D3DMATRIX world = Identity();
        world.m[3][0] = x;
        world.m[3][1] = y;
        ExecuteBufferBuilder builder(device);
        builder.AppendVertices(static_cast<uint32_t>(shape.vertices.size()), shape.vertices.data());
        OpStateTransform transforms;
        transforms.Add(D3DTRANSFORMSTATE_WORLD, Matrix(device, world));
        transforms.Add(D3DTRANSFORMSTATE_VIEW, view_);
        transforms.Add(D3DTRANSFORMSTATE_PROJECTION, projection_);
        builder.Append(transforms);
        builder.Append(OpSetStatus(D3DSETSTATUS_ALL, D3DSTATUS_DEFAULT, D3DRECT{32767, 32767, -32768, -32768}));
        OpStateLight light;
        light.Add(D3DLIGHTSTATE_AMBIENT, 0xFF404040);
        light.Add(D3DLIGHTSTATE_MATERIAL, materialHandle_);
        builder.Append(light);
        builder.Append(
            OpProcessVertices(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, static_cast<uint32_t>(shape.vertices.size())));
        OpStateRender render;
        render.Add(D3DRENDERSTATE_TEXTUREHANDLE, textureHandle_);
        builder.Append(render);
        OpTriangleList list;
        for (const D3DTRIANGLE& t : shape.triangles)
            list.Add(t.v1, t.v2, t.v3, t.wFlags);
        builder.AppendTriangles(list);
        builder.Append(OpExit());
        auto buffer = std::make_unique<ExecuteBuffer>(device);
        buffer->Build(builder);
        buffers_.push_back(std::move(buffer));
    }

    void Draw() {
        IDirect3DDevice* device = target_.Device();
        device->BeginScene();
        for (const auto& buffer : buffers_)
            device->Execute(buffer->GetBuffer(), target_.Viewport(), D3DEXECUTE_CLIPPED);
        device->EndScene();
    }

    D3DTarget& Target() { return target_; }

private:
    D3DTarget target_;
    float halfWidth_;
    float halfHeight_;
    D3DMATRIXHANDLE view_ = 0;
    D3DMATRIXHANDLE projection_ = 0;
    IDirect3DMaterial* material_ = nullptr;
    D3DMATERIALHANDLE materialHandle_ = 0;
    IDirectDraw* draw_ = nullptr;
    IDirectDrawSurface* texels_ = nullptr;
    IDirect3DTexture* texture_ = nullptr;
    D3DTEXTUREHANDLE textureHandle_ = 0;
    std::vector<std::unique_ptr<ExecuteBuffer>> buffers_;
};

void BM_PersonMesh600Triangles800x600(benchmark::State& state) {
    MeshScene scene(800, 600);
    scene.AddMesh(PersonMesh(), 0, 0);
    for (auto _ : state) {
        scene.Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 600);
    D3DSTATS stats;
    scene.Target().Device()->GetStats(&stats);
    state.counters["drawn"] = static_cast<double>(stats.dwTrianglesDrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PersonMesh600Triangles800x600)->Unit(benchmark::kMicrosecond);

// The limit: the same pixels filled with one colour and one depth, run by run.
void BM_PlainFillOfThePersonMeshPixels(benchmark::State& state) {
    MeshScene scene(800, 600);
    scene.AddMesh(PersonMesh(), 0, 0);
    scene.Draw();
    struct Run {
        int y, x1, x2;
    };
    std::vector<Run> runs;
    IDirectDrawSurface* colour = scene.Target().Colour();
    IDirectDrawSurface* depth = scene.Target().Depth();
    int64_t pixels = 0;
    for (int y = 0; y < colour->Height(); ++y) {
        for (int x = 0; x < colour->Width();) {
            if (colour->Row(y)[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < colour->Width() && colour->Row(y)[x] != 0)
                ++x;
            runs.push_back({y, start, x});
            pixels += x - start;
        }
    }
    for (auto _ : state) {
        for (const Run& r : runs) {
            std::fill(colour->Row(r.y) + r.x1, colour->Row(r.y) + r.x2, uint16_t{0x7BEF});
            std::fill(depth->Row(r.y) + r.x1, depth->Row(r.y) + r.x2, uint16_t{0x8000});
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PlainFillOfThePersonMeshPixels)->Unit(benchmark::kMicrosecond);

void BM_EightPersonMeshes800x450(benchmark::State& state) {
    MeshScene scene(800, 450);
    const D3DShape mesh = PersonMesh();
    for (int i = 0; i < 8; ++i)
        scene.AddMesh(mesh, -3.2f + 0.9f * static_cast<float>(i), i % 2 ? 0.5f : -0.5f);
    for (auto _ : state) {
        scene.Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 8 * 600);
}
BENCHMARK(BM_EightPersonMeshes800x450)->Unit(benchmark::kMillisecond);

}  // namespace
