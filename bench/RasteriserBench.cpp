// The software rasteriser: a person-sized mesh of 600 lit, textured triangles at 800x600 against a
// plain fill of the pixels it covers, colour and depth (the physical limit; goal: within 4x); eight
// such meshes in an 800x450 viewport (goal: under 4 ms a frame on one core). Beside each, the outside
// anchor: the same meshes drawn by Mesa's llvmpipe, a JIT-compiled software renderer, through EGL on one
// thread (same triangles and pixels, two lights with specular, Gouraud, a 16x16 nearest-texel texture,
// RGB565 colour and 16-bit depth tested less-or-equal). Goals: the person mesh at most 0.5x llvmpipe's
// time, the eight meshes at most 0.4x. These draw every time (the device's putting back of a buffer drawn
// the same again is off); the person mesh put back is timed beside them.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "host/src/d3d/DrawnPixelCache.h"
#include "host/testing/D3DShapes.h"
#include "host/testing/D3DTarget.h"

namespace {

// Sets just the diagonal and counts on D3DMATRIX starting out zeroed for the other twelve
// elements. The projection matrix in MeshScene is built on the same footing.
D3DMATRIX Identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// CreateMatrix has to run first, because SetMatrix stores into the handle it fills in. The buffers
// built by AddMesh refer to matrices by these handles and not by value.
D3DMATRIXHANDLE Matrix(IDirect3DDevice* device, const D3DMATRIX& m) {
    D3DMATRIXHANDLE handle = 0;
    device->CreateMatrix(&handle);
    device->SetMatrix(handle, &m);
    return handle;
}

// A person's size on the screen: an upright ellipsoid of 600 triangles about 120 x 190 pixels.
D3DShape PersonMesh() {
    const float centre[3] = {0, 0, 0};
    // Radius 0.6 with 16 bands and 20 segments gives 20 * (2 * 16 - 2) = 600 triangles, the number
    // the benchmarks report as items. At 100 pixels per unit the width is 2 * 0.6 * 100 = 120
    // pixels.
    D3DShape shape = Sphere(centre, 0.6f, 16, 20);
    for (D3DVERTEX& v : shape.vertices) {
        v.y *= 1.6f;
        // Stretching y by 1.6 tilts the surface the other way, so the normal's y is divided by 1.6
        // and not multiplied. The height becomes 2 * 0.96 * 100 = 192 pixels.
        v.ny /= 1.6f;
        // The division leaves the normals shorter than one unit, and the lighting needs unit
        // normals. OpenGL is not asked to normalise them either, so both renderers depend on this
        // step.
        const float length = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        v.nx /= length, v.ny /= length, v.nz /= length;
    }
    return shape;
}

class MeshScene {
public:
    // Builds what the meshes share: camera, material, texture and two lights. Half the viewport in
    // units is its pixels over 200, so one unit is 100 pixels at any size: 800x600 shows 8 by 6
    // units.
    MeshScene(int width, int height)
        : target_(width, height), halfWidth_(width / 200.0f), halfHeight_(height / 200.0f) {
        IDirect3DDevice* device = target_.Device();
        D3DMATRIX view = Identity();
        // Vectors are rows here, so a translation sits in the fourth row. This puts the origin 10
        // units in front of the camera.
        view.m[3][2] = 10.0f;
        D3DMATRIX projection;
        projection.m[0][0] = 1.0f / halfWidth_;
        projection.m[1][1] = 1.0f / halfHeight_;
        // Maps depth z to 0.1 * z - 0.5, so 5 becomes 0, 15 becomes 1 and a mesh centre at 10
        // becomes 0.5. The last column stays 0, 0, 0, 1, so there is no perspective. SetUp's
        // glOrtho uses the same 5 to 15 range.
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
        // The light state in an execute buffer names the material by this handle, so it must exist
        // before the first AddMesh.
        material_->GetHandle(device, &materialHandle_);

        DirectDrawCreate(nullptr, &draw_, nullptr);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 16;
        desc.dwHeight = 16;
        desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
        draw_->CreateSurface(&desc, &texels_, nullptr);
        // A checker of 2x2 texel blocks, chosen by the parity of x / 2 + y / 2: texel (2, 0) gives
        // 1 and takes 0xFFFF, texel (2, 2) gives 2 and takes 0xC618. LlvmpipeScene::SetUp builds
        // the same pattern, so change both together.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                texels_->Row(y)[x] = (x / 2 + y / 2) % 2 ? 0xFFFF : 0xC618;
        }
        device->CreateTexture(&texture_);
        // The texels have to be written before this, as Load takes its picture from the surface.
        texture_->Load(texels_);
        texture_->GetHandle(device, &textureHandle_);

        D3DLIGHT sun;
        sun.dltType = D3DLIGHT_DIRECTIONAL;
        sun.dcvColor = {0.8f, 0.8f, 0.7f, 1};
        // The direction the light travels, down and into the scene, not the direction towards the
        // sun.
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
            // Drops the creator's reference; the viewport keeps its own from AddLight, so the
            // light lives as long as the viewport holds it.
            light->Release();
        }
    }
    ~MeshScene() {
        // The execute buffers go first, as their instructions name the texture and material
        // released next. The device is still there, since target_ is destroyed after this body has
        // run.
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
        // A new world matrix for each mesh, while the view and projection handles are shared by
        // all of them.
        transforms.Add(D3DTRANSFORMSTATE_WORLD, Matrix(device, world));
        transforms.Add(D3DTRANSFORMSTATE_VIEW, view_);
        transforms.Add(D3DTRANSFORMSTATE_PROJECTION, projection_);
        builder.Append(transforms);
        // The extent rectangle starts inside out, its minimum at 32767 and its maximum at -32768,
        // so the first box merged into it replaces both.
        builder.Append(OpSetStatus(D3DSETSTATUS_ALL, D3DSTATUS_DEFAULT, D3DRECT{32767, 32767, -32768, -32768}));
        OpStateLight light;
        // 0x40 of 255 is about 0.25, the ambient level that SetUp gives OpenGL.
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

    // Runs the buffers in the order they were added. Nothing is cleared, so a repeated Draw meets
    // its own depths from the frame before and relies on the less-or-equal test to write those
    // pixels again.
    void Draw() {
        IDirect3DDevice* device = target_.Device();
        device->BeginScene();
        for (const auto& buffer : buffers_)
            device->Execute(buffer->GetBuffer(), target_.Viewport(), D3DEXECUTE_CLIPPED);
        device->EndScene();
    }

    D3DTarget& Target() { return target_; }

private:
    // Declared first and so destroyed last: the device in it outlives the buffers and the
    // interfaces made from it.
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

// Drawn pixels put back or drawn anew, for as long as it lives.
class PutBack {
public:
    // The old setting is read in the initialiser, before the body changes it. The switch is
    // global, so the destructor puts it back for the benchmarks that follow. Declare it ahead of
    // the scene, so that it covers the first draw too.
    explicit PutBack(bool on) : was_(IsDrawnPixelReuseOn()) { SetDrawnPixelReuse(on); }
    ~PutBack() { SetDrawnPixelReuse(was_); }
    PutBack(const PutBack&) = delete;
    PutBack& operator=(const PutBack&) = delete;

private:
    bool was_;
};

// Times drawing alone; the scene and its buffer are built before the loop.
void BM_PersonMesh600Triangles800x600(benchmark::State& state) {
    const PutBack drawn(false);
    MeshScene scene(800, 600);
    scene.AddMesh(PersonMesh(), 0, 0);
    for (auto _ : state) {
        scene.Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 600);
    D3DSTATS stats;
    scene.Target().Device()->GetStats(&stats);
    // The device's triangle total over the iterations gives the triangles drawn per frame, which
    // culling keeps below the 600 submitted. A Draw outside the loop would be counted too and
    // raise the figure.
    state.counters["drawn"] = static_cast<double>(stats.dwTrianglesDrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PersonMesh600Triangles800x600)->Unit(benchmark::kMicrosecond);

// The same mesh drawn the same again: its pixels put back.
void BM_PersonMeshPutBack800x600(benchmark::State& state) {
    const PutBack kept(true);
    MeshScene scene(800, 600);
    scene.AddMesh(PersonMesh(), 0, 0);
    // The first draw has nothing earlier to be put back from, so it is done before the count is
    // taken and the timing starts.
    scene.Draw();
    const uint64_t before = DrawnPixelPutBacks();
    for (auto _ : state) {
        scene.Draw();
        benchmark::ClobberMemory();
    }
    // The counter is global, hence the difference. With one buffer in the scene, 1 means that each
    // timed frame was put back, and a lower value that some were drawn anew.
    state.counters["put_back"] =
        static_cast<double>(DrawnPixelPutBacks() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PersonMeshPutBack800x600)->Unit(benchmark::kMicrosecond);

// The limit: the same pixels filled with one colour and one depth, run by run.
void BM_PlainFillOfThePersonMeshPixels(benchmark::State& state) {
    const PutBack drawn(false);
    MeshScene scene(800, 600);
    scene.AddMesh(PersonMesh(), 0, 0);
    scene.Draw();
    // One horizontal stretch of covered pixels, from x1 up to but not including x2.
    struct Run {
        int y, x1, x2;
    };
    std::vector<Run> runs;
    IDirectDrawSurface* colour = scene.Target().Colour();
    IDirectDrawSurface* depth = scene.Target().Depth();
    int64_t pixels = 0;
    for (int y = 0; y < colour->Height(); ++y) {
        // The header has no increment because both branches move x on. A row of 0, 0, 5, 5, 0
        // gives the run {y, 2, 4} and adds 2 pixels. A pixel counts as covered when its colour is
        // not 0, so this needs a target that starts out black.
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
            // Writes 16 bits of colour and 16 of depth per covered pixel with no test or shading,
            // which is the least memory work the mesh could cost.
            std::fill(colour->Row(r.y) + r.x1, colour->Row(r.y) + r.x2, uint16_t{0x7BEF});
            std::fill(depth->Row(r.y) + r.x1, depth->Row(r.y) + r.x2, uint16_t{0x8000});
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PlainFillOfThePersonMeshPixels)->Unit(benchmark::kMicrosecond);

void BM_EightPersonMeshes800x450(benchmark::State& state) {
    const PutBack drawn(false);
    MeshScene scene(800, 450);
    const D3DShape mesh = PersonMesh();
    // Centres run from -3.2 to 3.1 in steps of 0.9, alternately half a unit below and above the
    // middle. With a half width of 0.6 and half height of 0.96 they stay inside the 8 by 4.5 unit
    // view. Neighbours overlap a little, so the depth test has work to do.
    for (int i = 0; i < 8; ++i)
        scene.AddMesh(mesh, -3.2f + 0.9f * static_cast<float>(i), i % 2 ? 0.5f : -0.5f);
    for (auto _ : state) {
        scene.Draw();
        benchmark::ClobberMemory();
    }
    // Counts triangles submitted, including those culled.
    state.SetItemsProcessed(state.iterations() * 8 * 600);
}
BENCHMARK(BM_EightPersonMeshes800x450)->Unit(benchmark::kMillisecond);

// The meshes drawn by Mesa's software OpenGL through EGL without a display, on one thread.
class LlvmpipeScene {
public:
    // Brings up EGL, a context and an offscreen framebuffer. Any step that fails returns with
    // ready_ still false, which Ready reports, and the destructor undoes as much as was reached.
    LlvmpipeScene(int width, int height) : width_(width), height_(height) {
        // One rendering thread, as the game's rasteriser draws on one.
        setenv("LP_NUM_THREADS", "0", 1);
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr)
            return;
        // The surfaceless platform needs no window system or display server.
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor))
            return;
        // Must come before eglCreateContext, which would otherwise make an OpenGL ES context,
        // EGL's default; SetUp uses fixed-function desktop OpenGL.
        eglBindAPI(EGL_OPENGL_API);
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        eglChooseConfig(display_, attributes, &config, 1, &configs);
        // When no config matches, a null config asks for a context without one. That is enough
        // here, since drawing goes to a framebuffer object and not to an EGL surface.
        context_ = eglCreateContext(display_, configs > 0 ? config : nullptr, EGL_NO_CONTEXT, nullptr);
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return;
        // The framebuffer functions are newer than the OpenGL 1.x calls used elsewhere, so they
        // are looked up at run time, once a context is current.
        auto genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
        auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
        auto genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
        auto bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
        auto storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
        auto attach =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(eglGetProcAddress("glFramebufferRenderbuffer"));
        auto status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(eglGetProcAddress("glCheckFramebufferStatus"));
        if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage || !attach ||
            !status) {
            return;
        }
        GLuint framebuffer = 0, buffers[2] = {0, 0};
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        genRenderbuffers(2, buffers);
        bindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        // RGB565 colour and 16-bit depth match the rasteriser's target, so both renderers write
        // the same number of bytes per pixel.
        storage(GL_RENDERBUFFER, GL_RGB565, width, height);
        attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        bindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        ready_ = status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        SetUp();
    }
    ~LlvmpipeScene() {
        if (context_ != EGL_NO_CONTEXT) {
            // A context that is current is not destroyed until it is let go, so it is unbound
            // first. The framebuffer, renderbuffers and texture go with the context.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        if (display_ != EGL_NO_DISPLAY)
            eglTerminate(display_);
        eglReleaseThread();
    }

    bool Ready() const { return ready_; }
    const std::string& Name() const { return renderer_; }

    // Keeps a pointer to the shape, which must outlive the scene; the benchmarks declare the mesh
    // first for that reason. The index list is replaced on each call and Draw uses it for all the
    // meshes, so they must all have the same triangles.
    void AddMesh(const D3DShape& shape, float x, float y) {
        meshes_.push_back(Mesh{&shape, x, y});
        indices_.clear();
        for (const D3DTRIANGLE& t : shape.triangles) {
            indices_.push_back(t.v1);
            indices_.push_back(t.v2);
            indices_.push_back(t.v3);
        }
    }

    void Draw() {
        for (const Mesh& mesh : meshes_) {
            const D3DShape& shape = *mesh.shape;
            // The arrays are read straight from the shape's vertices, with sizeof(D3DVERTEX) as
            // the step from one vertex to the next.
            glVertexPointer(3, GL_FLOAT, sizeof(D3DVERTEX), &shape.vertices[0].x);
            glNormalPointer(GL_FLOAT, sizeof(D3DVERTEX), &shape.vertices[0].nx);
            glTexCoordPointer(2, GL_FLOAT, sizeof(D3DVERTEX), &shape.vertices[0].tu);
            // Works on the modelview matrix, the mode SetUp leaves selected. The lights stay put,
            // as OpenGL fixed their eye positions when they were set.
            glLoadIdentity();
            glTranslatef(mesh.x, mesh.y, -10.0f);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
        }
        // OpenGL may queue the drawing, so without this wait the timing could miss the rasterising
        // itself.
        glFinish();
    }

    // The pixels drawn, from a read-back of the colour.
    int64_t CoveredPixels() {
        std::vector<uint16_t> colour(static_cast<size_t>(width_) * height_);
        // Rows are packed without padding to fit the vector. Under the default alignment of 4 an
        // odd width would overrun it: 801 pixels take 1602 bytes but would be stored as 1604.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, colour.data());
        int64_t covered = 0;
        // Takes 0 as undrawn, so it needs a Clear to black and a Draw beforehand.
        for (uint16_t c : colour)
            covered += c != 0;
        return covered;
    }

    void Clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

private:
    struct Mesh {
        // Not owned.
        const D3DShape* shape;
        float x, y;
    };

    // The rasteriser's scene: an orthographic camera 10 units away, the sun and a lamp, the material,
    // ambient light and the checker texture; culling keeps the faces the rasteriser keeps.
    void SetUp() {
        // Has to be set by hand, because a context made current without a surface starts with an
        // empty viewport.
        glViewport(0, 0, width_, height_);
        // Dithering is on by default and would alter the RGB565 colours.
        glDisable(GL_DITHER);
        glEnable(GL_DEPTH_TEST);
        // Equal depths must pass: Draw repeats the same meshes without a clear, and GL_LESS would
        // reject their pixels from the second frame on.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // OpenGL's front faces are counter-clockwise by default, so dropping them keeps the
        // triangles that run clockwise on the screen.
        glCullFace(GL_FRONT);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double halfWidth = width_ / 200.0, halfHeight = height_ / 200.0;
        glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, 5.0, 15.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();

        glEnable(GL_LIGHTING);
        const GLfloat ambient[4] = {0.25f, 0.25f, 0.25f, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        // Adds the highlights after texturing, so the checker does not darken them.
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        // A fourth component of 0 makes a direction, here towards the light, and 1 a position.
        // Both are in eye space, as the modelview matrix is the identity at this point. The lamp's
        // z of -2 is 8 in front of a camera 10 units back, and OpenGL looks along -z, hence -8.
        const GLfloat sunColour[4] = {0.8f, 0.8f, 0.7f, 1}, sunTowards[4] = {-0.3f, 0.6f, 0.7f, 0};
        const GLfloat lampColour[4] = {0.4f, 0.3f, 0.2f, 1}, lampAt[4] = {-2, 2, -8, 1};
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, sunColour);
        glLightfv(GL_LIGHT0, GL_SPECULAR, sunColour);
        glLightfv(GL_LIGHT0, GL_POSITION, sunTowards);
        glEnable(GL_LIGHT1);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, lampColour);
        glLightfv(GL_LIGHT1, GL_SPECULAR, lampColour);
        glLightfv(GL_LIGHT1, GL_POSITION, lampAt);
        const GLfloat diffuse[4] = {0.8f, 0.6f, 0.5f, 1}, specular[4] = {0.5f, 0.5f, 0.5f, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.0f);
        glShadeModel(GL_SMOOTH);

        std::vector<uint16_t> texels(16 * 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                texels[static_cast<size_t>(y) * 16 + x] = (x / 2 + y / 2) % 2 ? 0xFFFF : 0xC618;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, 16, 16, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, texels.data());
        // The default minifying filter wants mipmaps. With level 0 alone the texture would be
        // incomplete and the meshes would be drawn untextured.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // New renderbuffers hold undefined contents, so colour and depth are cleared once before
        // the first draw.
        Clear();
    }

    int width_, height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ready_ = false;
    std::string renderer_;
    std::vector<Mesh> meshes_;
    // One list for all the meshes. Being 16-bit, it can address at most 65536 vertices.
    std::vector<uint16_t> indices_;
};

// The anchors draw as the rasteriser's benchmarks do: over the last frame, without a clear.
void DrawWithLlvmpipe(benchmark::State& state, LlvmpipeScene& scene, int64_t triangles) {
    if (!scene.Ready()) {
        state.SkipWithError("Mesa's software OpenGL through EGL surfaceless is needed");
        return;
    }
    // An untimed first draw takes the cost of compiling the shaders and first touching the
    // buffers.
    scene.Draw();
    for (auto _ : state)
        scene.Draw();
    state.SetItemsProcessed(state.iterations() * triangles);
    // Outside the timing: a clean frame is drawn so that the count holds one frame's pixels, to be
    // set beside the plain fill's pixel count.
    scene.Clear();
    scene.Draw();
    state.counters["pixels"] = static_cast<double>(scene.CoveredPixels());
    state.SetLabel(scene.Name());
}

void BM_PersonMesh600Triangles800x600_Llvmpipe(benchmark::State& state) {
    const D3DShape mesh = PersonMesh();
    LlvmpipeScene scene(800, 600);
    scene.AddMesh(mesh, 0, 0);
    DrawWithLlvmpipe(state, scene, 600);
}
BENCHMARK(BM_PersonMesh600Triangles800x600_Llvmpipe)->Unit(benchmark::kMicrosecond);

void BM_EightPersonMeshes800x450_Llvmpipe(benchmark::State& state) {
    const D3DShape mesh = PersonMesh();
    LlvmpipeScene scene(800, 450);
    for (int i = 0; i < 8; ++i)
        scene.AddMesh(mesh, -3.2f + 0.9f * static_cast<float>(i), i % 2 ? 0.5f : -0.5f);
    DrawWithLlvmpipe(state, scene, 8 * 600);
}
BENCHMARK(BM_EightPersonMeshes800x450_Llvmpipe)->Unit(benchmark::kMillisecond);

}  // namespace
