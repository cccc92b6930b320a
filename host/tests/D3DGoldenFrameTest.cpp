// A whole frame against the stored picture: lit boxes, a sphere and a textured quad over a
// background picture and depth, 800x600. Set TOVIS_UPDATE_GOLDEN=1 to store the picture anew.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/DepthValues.h"
#include "host/testing/D3DShapes.h"
#include "host/tests/D3DTestScene.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The folder and the name are joined with nothing between them, so HOST_TEST_DATA has to end with
// a separator.
const std::string kGolden = std::string(HOST_TEST_DATA) + "golden_frame.png";

// Owns each surface, material and light it makes, through the lists at the end, and releases them
// in its destructor. The constructor sets up what stays the same; Draw then makes the frame and
// Rgb reads it back.
class GoldenScene {
public:
    GoldenScene() : target_(kWidth, kHeight) {
        IDirect3DDevice* device = target_.Device();
        view_ = MakeMatrix(device, IsometricView());
        projection_ = MakeMatrix(device, Orthographic(4.0f, 3.0f, 5.0f, 15.0f));
        // Must come before MakeBackground and MakeTexture, which both create their surfaces
        // through draw_.
        DirectDrawCreate(nullptr, &draw_, nullptr);
        MakeBackground();
        MakeTexture();
        AddLights();
    }
    ~GoldenScene() {
        for (IDirect3DMaterial* m : materials_)
            m->Release();
        for (IDirect3DLight* l : lights_)
            l->Release();
        texture_->Release();
        // The viewport is told to let go of the background depth before that surface is released
        // with the others in the loop below.
        target_.Viewport()->SetBackgroundDepth(nullptr);
        for (IDirectDrawSurface* s : surfaces_)
            s->Release();
        draw_->Release();
    }

    void Draw() {
        IDirect3DDevice* device = target_.Device();
        // The background picture, then the z-buffer cleared from the background depth.
        for (int y = 0; y < kHeight; ++y) {
            std::copy(picture_->Row(y), picture_->Row(y) + kWidth, target_.Colour()->Row(y));
        }
        const D3DRECT all{0, 0, kWidth, kHeight};
        // Clears the depth alone, so the picture just copied into the colour surface stays. With a
        // background depth set, the z-buffer takes its values from it, and shapes can be hidden
        // behind the floor.
        target_.Viewport()->Clear(1, &all, D3DCLEAR_ZBUFFER);
        device->BeginScene();
        // The boxes stand on y = 0 in their own space, so the translation's y is where the base
        // goes: this one reaches from -0.6 to 0.4.
        const float boxMin[3] = {-0.5f, 0.0f, -0.5f}, boxMax[3] = {0.5f, 1.0f, 0.5f};
        DrawShape(Box(boxMin, boxMax), TranslationMatrix(-1.8f, -0.6f, 0.4f), Material({0.9f, 0.3f, 0.2f}, 0), 0);
        const float tallMax[3] = {0.35f, 2.2f, 0.35f}, tallMin[3] = {-0.35f, 0.0f, -0.35f};
        DrawShape(Box(tallMin, tallMax), TranslationMatrix(1.2f, -1.4f, -0.8f), Material({0.3f, 0.8f, 0.4f}, 10), 0);
        const float flatMin[3] = {-1.0f, 0.0f, -0.3f}, flatMax[3] = {1.0f, 0.4f, 0.3f};
        DrawShape(Box(flatMin, flatMax), TranslationMatrix(0.45f, -1.7f, -0.45f), Material({0.6f, 0.6f, 0.9f}, 4),
                  texture_);
        const float centre[3] = {0, 0, 0};
        DrawShape(Sphere(centre, 0.9f, 16, 20), TranslationMatrix(-0.2f, 0.5f, -0.3f), Material({0.9f, 0.8f, 0.3f}, 30),
                  0);
        D3DShape quad;
        // A corner and two edges: from -1.2, 2.4 long, so the quad is centred on its own origin
        // and the translation places its middle.
        const float corner[3] = {-1.2f, 0.0f, -1.2f}, u[3] = {2.4f, 0, 0}, v[3] = {0, 0, 2.4f}, up[3] = {0, 1, 0};
        AddQuad(quad, corner, u, v, up, 3.0f, 3.0f);
        DrawShape(quad, TranslationMatrix(1.4f, 0.9f, 1.5f), Material({1, 1, 1}, 0), texture_);
        device->EndScene();
    }

    // The frame as 8-bit RGB, each channel widened from its 5 or 6 bits.
    std::vector<uint8_t> Rgb() const {
        std::vector<uint8_t> rgb;
        rgb.reserve(static_cast<size_t>(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb565 p = Unpack565(target_.Colour()->Row(y)[x]);
                // Full values reach 255 exactly, as 31 * 255 / 31 does; those between are rounded
                // down, so a red of 16 becomes 131. The stored picture was written from the same
                // conversion.
                rgb.push_back(static_cast<uint8_t>(p.r * 255 / 31));
                rgb.push_back(static_cast<uint8_t>(p.g * 255 / 63));
                rgb.push_back(static_cast<uint8_t>(p.b * 255 / 31));
            }
        }
        return rgb;
    }

private:
    // The pointer returned stays owned by surfaces_; callers must not release it.
    IDirectDrawSurface* Surface(DWORD caps, int width, int height) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = caps | DDSCAPS_SYSTEMMEMORY;
        // A depth surface must also state its bits per pixel; 16 agrees with the 16-bit values
        // written through Row.
        if ((caps & DDSCAPS_ZBUFFER) != 0) {
            desc.dwFlags |= DDSD_ZBUFFERBITDEPTH;
            desc.dwZBufferBitDepth = 16;
        }
        IDirectDrawSurface* surface = nullptr;
        draw_->CreateSurface(&desc, &surface, nullptr);
        surfaces_.push_back(surface);
        return surface;
    }

    // A sky fading into a striped floor whose depth comes nearer down the screen.
    void MakeBackground() {
        picture_ = Surface(DDSCAPS_OFFSCREENPLAIN, kWidth, kHeight);
        IDirectDrawSurface* depth = Surface(DDSCAPS_ZBUFFER, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Over the 600 rows red goes from 6 to 15 and green from 20 to 43, within their 5
                // and 6 bits, so the shifts below cannot run into a neighbouring channel.
                const int r = 6 + y * 10 / kHeight, g = 20 + y * 24 / kHeight;
                // Below row 200 the floor is made of 40-pixel squares: at row 200, column 0 gives
                // 0 + 5, odd, so 12, and column 40 gives 1 + 5, even, so 9.
                const int b = y < 200 ? 26 : ((x / 40 + y / 40) % 2 ? 12 : 9);
                picture_->Row(y)[x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
                // Rows above 200 hold the empty depth. From there the depth falls from 0.95 to
                // about 0.35 at the last row, so the lower part of the screen hides more of what
                // is drawn.
                depth->Row(y)[x] =
                    y < 200 ? kEmptyDepth : static_cast<uint16_t>(kDepthScale * (0.95 - 0.6 * (y - 200) / 400.0));
            }
        }
        target_.Viewport()->SetBackgroundDepth(depth);
    }

    void MakeTexture() {
        IDirectDrawSurface* checker = Surface(DDSCAPS_TEXTURE, 8, 8);
        for (int y = 0; y < 8; ++y) {
            // Odd squares are white. The even ones start at 0x8210, whose blue is 16, and adding x
            // up to 7 changes blue alone, so the dark squares differ from column to column and a
            // shifted texture shows.
            for (int x = 0; x < 8; ++x)
                checker->Row(y)[x] = (x + y) % 2 ? 0xFFFF : static_cast<uint16_t>(0x8210 + x);
        }
        IDirect3DTexture* texture = nullptr;
        target_.Device()->CreateTexture(&texture);
        texture->Load(checker);
        // The execute buffers name the texture by this handle; the pointer is kept to be released
        // and, in DrawShape, to say whether to texture at all.
        texture->GetHandle(target_.Device(), &textureHandle_);
        texture_ = texture;
    }

    void AddLights() {
        // The range, attenuation and cone are the same for all four lights; type, place, direction
        // and colour are what differ. The reference is kept in lights_ so that the destructor can
        // release it.
        auto add = [this](uint32_t type, D3DVECTOR position, D3DVECTOR direction, D3DCOLORVALUE colour) {
            D3DLIGHT l;
            l.dltType = type;
            l.dcvColor = colour;
            l.dvPosition = position;
            l.dvDirection = direction;
            l.dvRange = 20.0f;
            l.dvAttenuation0 = 1.0f;
            l.dvAttenuation1 = 0.1f;
            l.dvTheta = 0.5f;
            l.dvPhi = 1.0f;
            l.dvFalloff = 1.0f;
            IDirect3DLight* light = nullptr;
            target_.Device()->CreateLight(&light);
            light->SetLight(&l);
            target_.Viewport()->AddLight(light);
            lights_.push_back(light);
        };
        add(D3DLIGHT_DIRECTIONAL, {0, 0, 0}, {0.4f, -1.0f, 0.6f}, {0.8f, 0.7f, 0.6f, 1});
        add(D3DLIGHT_POINT, {-3.0f, 2.0f, -2.0f}, {0, 0, 0}, {0.2f, 0.3f, 0.7f, 1});
        add(D3DLIGHT_SPOT, {-0.2f, 4.0f, -0.3f}, {0, -1, 0}, {0.6f, 0.6f, 0.6f, 1});
        add(D3DLIGHT_PARALLELPOINT, {3.0f, 1.0f, 3.0f}, {0, 0, 0}, {0.3f, 0.2f, 0.1f, 1});
    }

    // Diffuse and ambient share the colour, and the highlight is the same grey throughout. The
    // material stays in materials_ until the scene ends, because the buffers refer to it by
    // handle.
    D3DMATERIALHANDLE Material(D3DCOLORVALUE colour, float power) {
        D3DMATERIAL m;
        m.diffuse = colour;
        m.ambient = colour;
        m.specular = {0.7f, 0.7f, 0.7f, 1};
        m.power = power;
        IDirect3DMaterial* material = nullptr;
        target_.Device()->CreateMaterial(&material);
        material->SetMaterial(&m);
        materials_.push_back(material);
        D3DMATERIALHANDLE handle = 0;
        material->GetHandle(target_.Device(), &handle);
        return handle;
    }

    // Puts a whole shape into one buffer of its own and runs it at once; it has to be called
    // between BeginScene and EndScene.
    void DrawShape(const D3DShape& shape, const D3DMATRIX& world, D3DMATERIALHANDLE material,
                   IDirect3DTexture* texture) {
        D3DBufferWriter w;
        w.Vertices(shape.vertices);
        WriteTransforms(w, MakeMatrix(target_.Device(), world), view_, projection_);
        w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_AMBIENT, 0xFF303038);
        w.State(D3DOP_STATELIGHT, D3DLIGHTSTATE_MATERIAL, material);
        // Written for untextured shapes too, as zero: device state lasts from one buffer to the
        // next, and a shape would otherwise keep the texture of the one before.
        w.State(D3DOP_STATERENDER, D3DRENDERSTATE_TEXTUREHANDLE, texture ? textureHandle_ : 0);
        w.Process(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, static_cast<uint32_t>(shape.vertices.size()));
        w.Triangles(shape.triangles);
        w.Exit();
        IDirect3DExecuteBuffer* buffer = w.Create(target_.Device());
        EXPECT_EQ(target_.Device()->Execute(buffer, target_.Viewport(), D3DEXECUTE_CLIPPED), D3D_OK);
        buffer->Release();
    }

    D3DTarget target_;
    IDirectDraw* draw_ = nullptr;
    std::vector<IDirectDrawSurface*> surfaces_;
    std::vector<IDirect3DMaterial*> materials_;
    std::vector<IDirect3DLight*> lights_;
    IDirectDrawSurface* picture_ = nullptr;
    IDirect3DTexture* texture_ = nullptr;
    D3DTEXTUREHANDLE textureHandle_ = 0;
    D3DMATRIXHANDLE view_ = 0;
    D3DMATRIXHANDLE projection_ = 0;
};

TEST(D3DGoldenFrameTest, LitBoxesASphereAndATexturedQuadOverTheBackgroundMatchTheStoredPicture) {
    GoldenScene scene;
    scene.Draw();
    const std::vector<uint8_t> frame = scene.Rgb();

    // Any value turns this on, even an empty one, since the test is just whether the variable
    // exists. The test ends as skipped, so a run that stores the picture does not count as a
    // match.
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGB;
        ASSERT_TRUE(png_image_write_to_file(&image, kGolden.c_str(), 0, frame.data(), 0, nullptr)) << kGolden;
        GTEST_SKIP() << "stored " << kGolden;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, kGolden.c_str())) << kGolden << ": cannot be read";
    // Set between the two reading calls: the first fills in the image from the file, and the
    // second converts the pixels to the format found here. PNG_IMAGE_SIZE below depends on it too.
    image.format = PNG_FORMAT_RGB;
    // The sizes must agree before the pixels are compared, since the loop below indexes the stored
    // picture by the frame's length.
    ASSERT_EQ(image.width, static_cast<png_uint_32>(kWidth)) << kGolden;
    ASSERT_EQ(image.height, static_cast<png_uint_32>(kHeight)) << kGolden;
    std::vector<uint8_t> stored(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, stored.data(), 0, nullptr)) << kGolden;

    // Steps of each channel's own bits: 5, 6, 5.
    const int scale[3] = {255 / 31, 255 / 63, 255 / 31};
    size_t beyond = 0;
    for (size_t i = 0; i < frame.size(); i += 3) {
        // A pixel counts once, however many of its channels are off.
        bool far = false;
        for (int c = 0; c < 3; ++c)
            far |= std::abs(frame[i + c] - stored[i + c]) > 2 * scale[c] + 1;
        beyond += far;
    }
    // Half a percent of the frame, 2400 of 480000 pixels, may differ by more, which leaves room
    // for edges that fall on a neighbouring pixel.
    EXPECT_LE(beyond, static_cast<size_t>(kWidth * kHeight) / 200) << "pixels more than 2 steps away";
}

}  // namespace
