// Coverage and depth of random triangles against an independent renderer: Mesa's software OpenGL,
// drawing without a display through EGL. Seen through an orthographic camera like the people's,
// the two agree on every pixel but those along edges, and in depth within one step.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <random>
#include <vector>

#include "host/DepthValues.h"
#include "host/tests/D3DTestScene.h"

namespace {

// Both renderers draw at this size, and the edge distances in the test are measured in its pixels.
// Its 4:3 shape matches the 4.0 and 3.0 given to Orthographic there, so the three should change
// together.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Mesa keeps a little of its set-up until the process ends; that is not ours to report.
struct MesaAllocations {
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker ignores what this thread allocates while the object lives. It must
    // therefore be a named local at the top of a method: a temporary would end at its own
    // semicolon. Without the sanitizer the struct is empty.
    __lsan::ScopedDisabler disabled;
#endif
};

// Owns an EGL display and a context that stays current on the thread that built it. The
// constructor returns at the first step that fails and leaves ready_ false; the destructor undoes
// only what was reached. Draw needs Ready() to be true and the same thread.
class MesaRenderer {
public:
    MesaRenderer() {
        [[maybe_unused]] const MesaAllocations mesa;
        // Entry points of extensions need not be exported by the library, so they are looked up at
        // run time and tested before use.
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr)
            return;
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor))
            return;
        // A context is made for the API bound at that moment, and the default is OpenGL ES, which
        // has neither glBegin nor the matrix stack that Draw uses. This has to come before
        // eglCreateContext.
        eglBindAPI(EGL_OPENGL_API);
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configs = 0;
        eglChooseConfig(display_, attributes, &config, 1, &configs);
        // When no configuration matches, the context is asked for without one. No version is
        // requested either, which leaves the old fixed-function calls available to Draw.
        context_ = eglCreateContext(display_, configs > 0 ? config : nullptr, EGL_NO_CONTEXT, nullptr);
        // Current without a surface, the context has no default framebuffer to draw into, which is
        // why one is built from renderbuffers below.
        if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return;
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
        // These names are not kept. The framebuffer stays bound for the life of the context, and
        // Draw relies on that without binding it again.
        GLuint framebuffer = 0, buffers[2] = {0, 0};
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        genRenderbuffers(2, buffers);
        bindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        storage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        bindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        // Floating-point depth is finer than the 16-bit depth it is compared with, so the rounding
        // to steps is left to the test.
        storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, kWidth, kHeight);
        attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        // The one place where ready_ can become true, after the earlier steps have succeeded.
        ready_ = status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }
    ~MesaRenderer() {
        [[maybe_unused]] const MesaAllocations mesa;
        if (context_ != EGL_NO_CONTEXT) {
            // A context that is still current is not really destroyed until it is let go, so it is
            // released first, then destroyed, and the display ended last.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        if (display_ != EGL_NO_DISPLAY)
            eglTerminate(display_);
        eglReleaseThread();
    }

    bool Ready() const { return ready_; }
    const std::string& Name() const { return renderer_; }

    // One white triangle with the matrices given as the rasteriser takes them (row vectors); the
    // coverage (top row first) and the depth of every pixel, 1 where nothing was drawn.
    void Draw(const D3DMATRIX& worldView, const D3DMATRIX& projection, const D3DVERTEX v[3], std::vector<bool>& covered,
              std::vector<float>& depth) {
        [[maybe_unused]] const MesaAllocations mesa;
        // The state is set afresh on each call, so the result does not depend on the triangle
        // drawn before.
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a fragment exactly at the far plane, depth 1, pass against the
        // cleared 1.
        glDepthFunc(GL_LEQUAL);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A row-major matrix for row vectors is the column-major one for column vectors. Direct3D's
        // depth 0..1 becomes OpenGL's -1..1.
        glMatrixMode(GL_PROJECTION);
        // Each call multiplies on the right, so a vertex meets the projection first, then the
        // scale, then the shift: z becomes 2z - w. A depth of 0.25 with w 1 gives -0.5, which
        // OpenGL's default depth range turns back into 0.25.
        glLoadIdentity();
        glTranslatef(0, 0, -1);
        glScalef(1, 1, 2);
        glMultMatrixf(&projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&worldView.m[0][0]);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i)
            glVertex3f(v[i].x, v[i].y, v[i].z);
        glEnd();
        glFinish();
        std::vector<uint8_t> red(kWidth * kHeight);
        std::vector<float> z(kWidth * kHeight);
        // By default rows are padded to four bytes. A row of 160 needs no padding, but at another
        // width the red rows would shift against the indices below.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, z.data());
        covered.assign(red.size(), false);
        depth.assign(z.size(), 1.0f);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // OpenGL returns the bottom row first. Row 0 of the result is read from row 119,
                // which starts at 119 * 160 = 19040.
                const size_t from = static_cast<size_t>(kHeight - 1 - y) * kWidth + x;
                covered[static_cast<size_t>(y) * kWidth + x] = red[from] != 0;
                depth[static_cast<size_t>(y) * kWidth + x] = z[from];
            }
        }
    }

private:
    // Both handles start at their "none" values, by which the destructor tells how far the
    // constructor came.
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool ready_ = false;
    std::string renderer_;
};

// Distance from a point to the segment ab.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // This is the squared length, which is what the division below needs. For the segment
    // (0,0)-(10,0) and the point (13,4), t is 130 / 100 = 1.3, clamped to 1, and the distance is
    // hypot(3, 4) = 5. A segment of no length takes t 0 and measures to its one point.
    const float length = dx * dx + dy * dy;
    float t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0.0f;
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

TEST(D3DMesaComparisonTest, RandomTrianglesAgreeInCoverageButAlongEdgesAndInDepthWithinOneStep) {
    MesaRenderer mesa;
    ASSERT_TRUE(mesa.Ready()) << "Mesa's software OpenGL through EGL surfaceless is needed (libegl-dev, "
                                 "libgl1-mesa-dri: scripts/install-deps.sh)";
    D3DTarget target(kWidth, kHeight);
    IDirect3DDevice* device = target.Device();
    const D3DMATRIX view = IsometricView();
    const D3DMATRIX projection = Orthographic(4.0f, 3.0f, 5.0f, 15.0f);
    const D3DMATRIX world = IdentityMatrix();
    const D3DMATRIXHANDLE worldHandle = MakeMatrix(device, world);
    const D3DMATRIXHANDLE viewHandle = MakeMatrix(device, view);
    const D3DMATRIXHANDLE projectionHandle = MakeMatrix(device, projection);
    // With row vectors the first transform stands on the left. The product is used only to find
    // the corners on the screen for the edge distances.
    const D3DMATRIX all = Multiply(Multiply(world, view), projection);

    // The fixed seed repeats the same triangles from run to run with the same standard library.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<float> coordinate(-4.5f, 4.5f);
    int compared = 0, edgePixels = 0;
    for (int n = 0; n < 60; ++n) {
        std::vector<D3DVERTEX> v(3);
        float sx[3], sy[3];
        for (int i = 0; i < 3; ++i) {
            // The commas fix the order of the three draws, so x, y and z take the same values each
            // time.
            v[i].x = coordinate(random), v[i].y = coordinate(random), v[i].z = coordinate(random);
            const float cx = v[i].x * all.m[0][0] + v[i].y * all.m[1][0] + v[i].z * all.m[2][0] + all.m[3][0];
            const float cy = v[i].x * all.m[0][1] + v[i].y * all.m[1][1] + v[i].z * all.m[2][1] + all.m[3][1];
            // No division by w is needed, as an orthographic projection leaves it at 1. Screen y
            // runs downwards: cx 0.5 gives 160 * 0.5 * 1.5 = 120, and cy 0.5 gives 120 * 0.5 * 0.5
            // = 30.
            sx[i] = kWidth * 0.5f * (1 + cx);
            sy[i] = kHeight * 0.5f * (1 - cy);
        }
        // Clockwise on the screen, as the rasteriser draws.
        if ((sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]) < 0) {
            // The model corners and their screen positions are swapped together, so sx[i] and
            // sy[i] still belong to v[i].
            std::swap(v[1], v[2]);
            std::swap(sx[1], sx[2]);
            std::swap(sy[1], sy[2]);
        }
        target.Fill(0, kEmptyDepth);
        D3DBufferWriter w;
        w.Vertices(v);
        WriteTransforms(w, worldHandle, viewHandle, projectionHandle);
        IDirect3DMaterial* material = nullptr;
        device->CreateMaterial(&material);
        D3DMATERIAL white;
        // Emission alone makes the triangle white, with no light set up, so a pixel that is not 0
        // counts as drawn.
        white.emissive = {1, 1, 1, 1};
        material->SetMaterial(&white);
        D3DMATERIALHANDLE handle = 0;
        material->GetHandle(device, &handle);
        // Instructions run in the order written, so the material has to be set before the vertices
        // are lit by Process.
        w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, handle);
        w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, 3);
        w.Triangles({{0, 1, 2, 0}});
        w.Exit();
        ASSERT_EQ(RunBuffer(target, w), D3D_OK);
        material->Release();

        std::vector<bool> covered;
        std::vector<float> depth;
        mesa.Draw(Multiply(world, view), projection, v.data(), covered, depth);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float nearest = std::fmin(SegmentDistance(px, py, sx[0], sy[0], sx[1], sy[1]),
                                                std::fmin(SegmentDistance(px, py, sx[1], sy[1], sx[2], sy[2]),
                                                          SegmentDistance(px, py, sx[2], sy[2], sx[0], sy[0])));
                const bool ours = target.Colour()->Row(y)[x] != 0;
                const bool theirs = covered[static_cast<size_t>(y) * kWidth + x];
                // A pixel centre this close to an edge may fall on either side when the two
                // renderers round corners differently. Elsewhere, inside or outside the triangle,
                // they have to agree.
                if (nearest < 1.0f) {
                    ++edgePixels;
                    continue;
                }
                ASSERT_EQ(ours, theirs) << "triangle " << n << " pixel " << x << "," << y << " (" << mesa.Name() << ")";
                if (!ours)
                    continue;
                ++compared;
                // Mesa's depth is brought to the integer scale of the 16-bit buffer before the two
                // are compared.
                const long theirDepth =
                    std::lround(depth[static_cast<size_t>(y) * kWidth + x] * static_cast<double>(kDepthScale));
                ASSERT_LE(std::abs(target.Depth()->Row(y)[x] - theirDepth), 1)
                    << "triangle " << n << " pixel " << x << "," << y;
            }
        }
    }
    // Agreement on empty pictures would prove nothing, so enough inside pixels must have had their
    // depth compared.
    EXPECT_GT(compared, 10000) << "the triangles should cover a good part of the picture";
}

}  // namespace
