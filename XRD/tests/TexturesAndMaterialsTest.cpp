// Textures shared by name and materials made by name on a 3D device over a headless animation device,
// with a skin texture on the texture path below the folder the program runs in.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/materials/Material.h"
#include "XRD/materials/MaterialManager.h"
#include "XRD/materials/Texture.h"
#include "XRD/materials/TextureManager.h"
#include "XRD/tests/RunFolderDisplay.h"
#include "host/Files.h"
#include "host/Windows.h"
#include "resfile/paths/FileTypeRegistry.h"

namespace {

class TexturesAndMaterialsTest : public RunFolderDisplay {
protected:
    void SetUp() override {
        // Done before the base class changes the current folder, so a relative XRD_TEST_DATA would
        // still be found, and before it drops the directory listings, so no listing kept from
        // earlier can lack the new file.
        std::filesystem::create_directories(folder_.Path() / "Textures");
        std::filesystem::copy_file(XRD_TEST_DATA "images/rgb24_w5.bmp", folder_.Path() / "Textures" / "skin.bmp");
        RunFolderDisplay::SetUp();
    }
    void TearDown() override {
        // Taken down from the top: the 3D device uses the animation device, which uses the
        // surfaces and the DirectDraw object that the base class releases last.
        device3D_.reset();
        animDevice_.reset();
        RunFolderDisplay::TearDown();
    }
    // The 3D device over an animation device that renders into its back buffer or not (a device named
    // by the caller keeps that choice).
    void Attach(bool renderIntoBackBuffer = false) {
        animDevice_ = std::make_unique<AnimDevice>();
        // The size matches the 8 x 8 surfaces of the base class, and the 16 bits are the display
        // depth by which the texture format is chosen.
        ASSERT_EQ(
            animDevice_->AttachToDirectDraw(nullptr, dd_, front_, render_, nullptr, 8, 8, 16, false,
                                            renderIntoBackBuffer, &IID_IDirect3DRGBDevice, 1, kGameMaterialRampSize),
            XRD_OK);
        device3D_ = std::make_unique<Device3D>();
        ASSERT_EQ(device3D_->AttachToAnimDevice(animDevice_.get()), XRD_OK);
    }
    // This and Materials() go through device3D_, so they may be called only once a device is
    // attached.
    TextureManager& Textures() { return *device3D_->GetTextureManager(); }
    MaterialManager& Materials() { return *device3D_->GetMaterialManager(); }

    std::unique_ptr<AnimDevice> animDevice_;
    std::unique_ptr<Device3D> device3D_;
};

// Compares bit for bit, which is stricter than EXPECT_FLOAT_EQ with its few units of tolerance and
// also tells 0 from -0.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(TexturesAndMaterialsTest, EveryRequestForJeansMakesANewMaterialOfTheSameColours) {
    Attach();
    Material* first = nullptr;
    Material* second = nullptr;
    ASSERT_EQ(device3D_->GetMaterial("Jeans", &first), XRD_OK);
    ASSERT_EQ(device3D_->GetMaterial("Jeans", &second), XRD_OK);
    ASSERT_NE(first, second);
    // A material has its own Direct3D handle even when another has the same name and the same
    // record.
    EXPECT_NE(first->GetHandle(), 0u);
    EXPECT_NE(first->GetHandle(), second->GetHandle());
    EXPECT_EQ(std::memcmp(&first->GetRecord(), &second->GetRecord(), sizeof(D3DMATERIAL)), 0);
    EXPECT_STREQ(first->GetName(), "Jeans");
    EXPECT_EQ(first->GetTextureHandle(), 0u);
    EXPECT_EQ(first->GetTexture(), nullptr);
    // The manager keeps its own reference of each.
    EXPECT_EQ(Materials().GetMaterials().size(), 2u);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(device3D_->ReleaseMaterial(first), XRD_OK);
    // Still readable after the release because the manager's reference keeps the object alive.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    device3D_->ReleaseMaterial(second);
}

struct BuiltInCase {
    const char* name;
    float diffuse[3];
    float ambient[3];
};

// The fractions of 255 as the nearest 32-bit floats, worked out exactly elsewhere.
constexpr float k83 = 0x1.4d4d4ep-2f, k124 = 0x1.f1f1f2p-2f, k179 = 0x1.676768p-1f, k64 = 0x1.010102p-2f,
                k67 = 0x1.0d0d0ep-2f, k89 = 0x1.656566p-2f, k29 = 0x1.d1d1d2p-4f, k242 = 0x1.e5e5e6p-1f,
                k229 = 0x1.cbcbccp-1f, k199 = 0x1.8f8f9p-1f, k245 = 0x1.ebebecp-1f, k184 = 0x1.717172p-1f,
                k170 = 0x1.555556p-1f;

// The literals are hexadecimal so that they name one exact float: 83 / 255 = 0.32549 is k83, and
// BeigeMatte is 0.6, 0.6, 0.1. Diffuse and ambient differ in three rows: Jeans, Shoes and T-shirt.
const BuiltInCase kBuiltIns[] = {
    {"red", {1, 0, 0}, {1, 0, 0}},
    {"blue", {0, 0, 1}, {0, 0, 1}},
    {"black", {0, 0, 0}, {0, 0, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
    {"yellow", {1, 1, 0}, {1, 1, 0}},
    {"green", {0, 1, 0}, {0, 1, 0}},
    {"default", {1, 1, 1}, {1, 1, 1}},
    {"white", {1, 1, 1}, {1, 1, 1}},
    {"BeigeMatte", {0x1.333334p-1f, 0x1.333334p-1f, 0x1.99999ap-4f}, {0x1.333334p-1f, 0x1.333334p-1f, 0x1.99999ap-4f}},
    {"Jeans", {k83, k124, k179}, {k64, k67, k89}},
    {"Shoes", {k29, k29, k29}, {0, 0, 0}},
    {"T-shirt", {k242, k229, k229}, {k199, k229, k229}},
    {"Flesh", {k245, k184, k170}, {k245, k184, k170}},
};

TEST_F(TexturesAndMaterialsTest, TheThirteenBuiltInColoursAreTheNearestFloats) {
    Attach();
    // Makes a colour added to the manager without a row in this table fail the test.
    EXPECT_EQ(MaterialManager::BuiltIns().size(), std::size(kBuiltIns));
    for (const BuiltInCase& c : kBuiltIns) {
        SCOPED_TRACE(c.name);
        Material* material = nullptr;
        ASSERT_EQ(device3D_->GetMaterial(c.name, &material), XRD_OK);
        const D3DMATERIAL& r = material->GetRecord();
        // Alpha sits at index 3, outside the loop over the table's three components, and is
        // checked on its own to be 1.
        const float diffuse[4] = {r.diffuse.r, r.diffuse.g, r.diffuse.b, r.diffuse.a};
        const float ambient[4] = {r.ambient.r, r.ambient.g, r.ambient.b, r.ambient.a};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(SameBits(diffuse[i], c.diffuse[i])) << i << ": " << diffuse[i];
            EXPECT_TRUE(SameBits(ambient[i], c.ambient[i])) << i << ": " << ambient[i];
        }
        EXPECT_EQ(diffuse[3], 1.0f);
        EXPECT_EQ(ambient[3], 1.0f);
        EXPECT_EQ(r.specular.r + r.specular.g + r.specular.b + r.specular.a, 0.0f);
        EXPECT_EQ(r.emissive.r + r.emissive.g + r.emissive.b + r.emissive.a, 0.0f);
        EXPECT_EQ(r.power, 5.0f);
        // The size of D3DMATERIAL: 4 bytes of dwSize, four colours of 16, then power, texture
        // handle and ramp size of 4 each.
        EXPECT_EQ(r.dwSize, 80u);
        EXPECT_EQ(r.hTexture, 0u);
        EXPECT_EQ(r.dwRampSize, static_cast<uint32_t>(kGameMaterialRampSize));
        device3D_->ReleaseMaterial(material);
    }
    // Names are compared case-sensitively: "jeans" is a texture name, and there is no such file.
    Material* other = nullptr;
    // A name that is not built in is taken as a texture name, so the failure comes from the
    // texture load, and the out pointer must stay null.
    EXPECT_NE(device3D_->GetMaterial("jeans", &other), XRD_OK);
    EXPECT_EQ(other, nullptr);
}

TEST_F(TexturesAndMaterialsTest, ASkinTextureNameGivesAWhiteMaterialSharingTheLoadedTexture) {
    Attach();
    Material* first = nullptr;
    ASSERT_EQ(device3D_->GetMaterial("skin", &first), XRD_OK);
    ASSERT_NE(first->GetTexture(), nullptr);
    // Borrowed from the material without a reference of the test's own, so it is used only while a
    // material holds it.
    Texture* texture = first->GetTexture();
    EXPECT_EQ(texture->GetName(), "skin");
    EXPECT_NE(texture->GetHandle(), 0u);
    EXPECT_EQ(first->GetTextureHandle(), texture->GetHandle());
    // The material made for a texture carries the built-in name "default", not the name it was
    // asked for by; the name "skin" belongs to the texture.
    EXPECT_STREQ(first->GetName(), "default");
    EXPECT_EQ(first->GetRecord().diffuse.r + first->GetRecord().diffuse.g + first->GetRecord().diffuse.b, 3.0f);
    EXPECT_EQ(texture->GetReferenceCount(), 1);  // the material's alone
    EXPECT_FALSE(texture->IsInVideoMemory());

    Material* second = nullptr;
    ASSERT_EQ(device3D_->GetMaterial("skin", &second), XRD_OK);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetTexture(), texture);
    EXPECT_EQ(second->GetTextureHandle(), texture->GetHandle());
    // One reference for each material. Unlike the material manager, the texture manager lists a
    // texture without holding a reference to it.
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    EXPECT_EQ(Textures().GetTextures().size(), 1u);
    device3D_->ReleaseMaterial(first);
    device3D_->ReleaseMaterial(second);
}

TEST_F(TexturesAndMaterialsTest, TexturesAreSharedByNameAndGoWithTheirLastReference) {
    Attach();
    Texture* first = nullptr;
    Texture* second = nullptr;
    ASSERT_EQ(device3D_->LoadTexture("skin", &first), XRD_OK);
    ASSERT_EQ(device3D_->LoadTexture("skin", &second), XRD_OK);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    // Frees one of two references. Both pointers name the same object, so first can still be read
    // through the reference that second stands for.
    EXPECT_EQ(device3D_->FreeTexture(first), XRD_OK);
    ASSERT_EQ(Textures().GetTextures().size(), 1u);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(device3D_->FreeTexture(second), XRD_OK);
    // With the last reference gone the texture also leaves the manager's list, so a later request
    // cannot be given a dead pointer.
    EXPECT_TRUE(Textures().GetTextures().empty());
    EXPECT_EQ(device3D_->FreeTexture(nullptr), static_cast<XRDResult>(0x9B0B000A));
}

TEST_F(TexturesAndMaterialsTest, ATextureOfADeviceRenderingIntoItsBackBufferIsInVideoMemory) {
    Attach(true);
    Texture* texture = nullptr;
    ASSERT_EQ(device3D_->LoadTexture("skin", &texture), XRD_OK);
    // The same file as in the other tests; the flag handed to Attach alone moves the texture to
    // video memory.
    EXPECT_TRUE(texture->IsInVideoMemory());
    device3D_->FreeTexture(texture);
}

TEST_F(TexturesAndMaterialsTest, AMissingTextureFileIsRefusedWithItsCodeAndLeavesNothing) {
    Attach();
    IDirectDrawSurface* surface = nullptr;
    // A copy, so that nothing the call might write to the description reaches the manager's own
    // record.
    DDSURFACEDESC description = Textures().GetChosenFormat()->description;
    // The animation device is asked first, to learn the code that the texture and the material
    // request must both pass on unchanged.
    const XRDResult expected = animDevice_->LoadTexture(&surface, "nosuch", &description, nullptr);
    EXPECT_EQ(expected, static_cast<XRDResult>(kFileNotFound));  // the file-type registry's code
    Texture* texture = nullptr;
    EXPECT_EQ(device3D_->LoadTexture("nosuch", &texture), expected);
    EXPECT_EQ(texture, nullptr);
    Material* material = nullptr;
    EXPECT_EQ(device3D_->GetMaterial("nosuch", &material), expected);
    EXPECT_EQ(material, nullptr);
    // A failed request must not leave a half-made entry, which a later request for the same name
    // could pick up.
    EXPECT_TRUE(Textures().GetTextures().empty());
    EXPECT_TRUE(Materials().GetMaterials().empty());
}

TEST_F(TexturesAndMaterialsTest, ReleasingAllAndRestoringGivesEveryObjectItsDirect3DCounterpartAgain) {
    Attach();
    Material* skin = nullptr;
    Material* jeans = nullptr;
    ASSERT_EQ(device3D_->GetMaterial("skin", &skin), XRD_OK);
    ASSERT_EQ(device3D_->GetMaterial("Jeans", &jeans), XRD_OK);
    Texture* texture = skin->GetTexture();

    // Drops the Direct3D side of the objects and keeps the objects themselves, so the pointers
    // held by the test stay valid and their handles read 0.
    Textures().ReleaseAll();
    Materials().ReleaseAll();
    EXPECT_EQ(texture->GetHandle(), 0u);
    EXPECT_EQ(texture->GetDirect3DTexture(), nullptr);
    for (Material* m : {skin, jeans}) {
        EXPECT_EQ(m->GetHandle(), 0u);
        EXPECT_EQ(m->GetTextureHandle(), 0u);
    }

    // Textures come first: a material takes over its texture's handle when it is restored, and
    // before this line that handle is still 0.
    ASSERT_EQ(Textures().RestoreAll(), XRD_OK);
    ASSERT_EQ(Materials().RestoreAll(), XRD_OK);
    EXPECT_NE(texture->GetHandle(), 0u);
    EXPECT_EQ(skin->GetTextureHandle(), texture->GetHandle());
    EXPECT_NE(skin->GetHandle(), 0u);
    EXPECT_NE(jeans->GetHandle(), 0u);
    EXPECT_NE(skin->GetHandle(), jeans->GetHandle());
    // A material without a texture goes through the same round and must not pick up a handle on
    // the way.
    EXPECT_EQ(jeans->GetTextureHandle(), 0u);

    // A texture file gone by the restore: the first failure is answered and the texture stays unloaded.
    Textures().ReleaseAll();
    std::filesystem::remove(folder_.Path() / "Textures" / "skin.bmp");
    // Without this the host could still answer from a listing that has the deleted file. The
    // restore reads the texture from disk again, which is why removing the file makes it fail.
    host::ForgetDirectoryListings();
    EXPECT_NE(Textures().RestoreAll(), XRD_OK);
    EXPECT_EQ(texture->GetHandle(), 0u);
    device3D_->ReleaseMaterial(skin);
    device3D_->ReleaseMaterial(jeans);
}

TEST_F(TexturesAndMaterialsTest, TheHostDeviceGivesFiveSixFiveTexturesOnASixteenBitDisplay) {
    Attach();
    const TextureFormatRecord* chosen = Textures().GetChosenFormat();
    ASSERT_NE(chosen, nullptr);
    // 0xF800 is the top five of sixteen bits, the red of 5-6-5. The three counts, 5 + 6 + 5, use
    // up the whole display depth.
    EXPECT_EQ(chosen->description.ddpfPixelFormat.dwRBitMask, 0xF800u);
    EXPECT_EQ(chosen->redBits + chosen->greenBits + chosen->blueBits, 16);
}

// Formats by their pixel-format flags and red, green and blue masks.
DDSURFACEDESC Format(DWORD flags, DWORD bits, DWORD red = 0, DWORD green = 0, DWORD blue = 0) {
    // The indexed formats below give no masks, which leaves all three at 0; the flags alone tell
    // them apart.
    DDSURFACEDESC format;
    format.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    format.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    format.ddpfPixelFormat = DDPIXELFORMAT{32, flags, bits, red, green, blue};
    return format;
}

// What counts for the choice is the number of bits set in the masks, not the pixel size: 5-6-5 has
// 16 and 5-5-5 has 15, though both take 16 bits a pixel.
const DDSURFACEDESC k565 = Format(DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F);
const DDSURFACEDESC k555 = Format(DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F);
const DDSURFACEDESC k4444 = Format(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F);
const DDSURFACEDESC k888 = Format(DDPF_RGB, 32, 0xFF0000, 0x00FF00, 0x0000FF);
const DDSURFACEDESC k332 = Format(DDPF_RGB, 8, 0xE0, 0x1C, 0x03);
const DDSURFACEDESC kIndexed8 = Format(DDPF_RGB | DDPF_PALETTEINDEXED8, 8);
const DDSURFACEDESC kIndexed4 = Format(DDPF_RGB | DDPF_PALETTEINDEXED4, 4);

// The chosen value is an index into the formats that were listed, not into those offered, and -1
// when none fits: with k4444 left out, k555 is offered second but chosen as 0. The listed value is
// how many formats were kept.
struct FormatCase {
    const char* what;
    std::vector<DDSURFACEDESC> offered;
    int32_t displayBits;
    int32_t chosen;
    size_t listed;
};

TEST(TextureFormatChoiceTest, TheFirstEightBitIndexedFormatElseTheFewestUnusedDisplayBits) {
    // The score is the display bits less the format's colour bits; the lowest wins, the earlier of
    // equals, and a negative score does not fit. On a 24-bit display k888 scores 0, k555 9 and
    // k332 16, so k888 is taken; on a 16-bit display it would score -8 and is passed over. An
    // 8-bit indexed format beats any score, but only within the first eight listed.
    const FormatCase cases[] = {
        {"5-6-5 scores 0, 5-5-5 scores 1", {k555, k565}, 16, 1, 2},
        {"the first of equals", {k565, k565}, 16, 0, 2},
        {"5-5-5 on a 15-bit display", {k565, k555}, 15, 1, 2},
        {"8-bit indexed even on a 16-bit display", {k565, k555, kIndexed8}, 16, 2, 3},
        {"8-bit indexed before 4-bit", {kIndexed4, kIndexed8}, 16, 1, 2},
        {"4-bit indexed is never chosen", {kIndexed4, k332}, 16, 1, 2},
        {"formats with alpha are not listed", {k4444, k555}, 16, 0, 1},
        {"wider than the display", {k888}, 16, -1, 1},
        {"the smallest that fits", {k888, k332, k555}, 24, 0, 3},
        {"only 4-bit indexed", {kIndexed4}, 16, -1, 1},
        {"none offered", {}, 16, -1, 0},
        {"eight formats kept; the ninth, indexed, unseen",
         {k332, k332, k332, k332, k332, k332, k332, k332, kIndexed8},
         16,
         0,
         8},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TextureFormatRecord> formats;
        EXPECT_EQ(TextureManager::ChooseFormat(c.offered, c.displayBits, &formats), c.chosen);
        EXPECT_EQ(formats.size(), c.listed);
    }
    std::vector<TextureFormatRecord> formats;
    // The choice itself is covered above; this looks at the records. The 4-bit format is listed
    // with its depth although it is not eligible, so the records keep the order of the offer.
    TextureManager::ChooseFormat({kIndexed8, kIndexed4, k565}, 16, &formats);
    EXPECT_TRUE(formats[0].paletteIndexed);
    EXPECT_EQ(formats[0].indexDepth, 8);
    EXPECT_EQ(formats[1].indexDepth, 4);
    EXPECT_FALSE(formats[2].paletteIndexed);
    EXPECT_EQ(formats[2].redBits, 5);
    EXPECT_EQ(formats[2].greenBits, 6);
    EXPECT_EQ(formats[2].blueBits, 5);
}

}  // namespace

namespace {

TEST_F(TexturesAndMaterialsTest, ADisplaySwitchGivesTexturesAndMaterialsTheNewDevicesHandles) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "TextureTestWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "TextureTestWindow", "Textures", WS_OVERLAPPEDWINDOW, 0, 0, 64, 48, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    // Attach() is not used here: the device is set up on a window of its own, and the display
    // switch below then replaces its Direct3D device.
    animDevice_ = std::make_unique<AnimDevice>();
    ASSERT_EQ(animDevice_->Init(window, false, 64, 48, 16), XRD_OK);
    device3D_ = std::make_unique<Device3D>();
    ASSERT_EQ(device3D_->AttachToAnimDevice(animDevice_.get()), XRD_OK);
    Material* skin = nullptr;
    ASSERT_EQ(device3D_->GetMaterial("skin", &skin), XRD_OK);
    // The old device lives on through a reference of the test's own (so that the new one cannot be
    // made in its memory): the texture must answer on the new device's table and not on the old one's.
    IDirect3DDevice* before = device3D_->GetDirect3DDevice();
    ASSERT_NE(before, nullptr);
    before->AddRef();
    // Gives the reference back at the end of the test, also when an ASSERT leaves early. Declared
    // before the switch, it holds the old device through all the checks that follow.
    struct LetGo {
        IDirect3DDevice* device;
        ~LetGo() { device->Release(); }
    } letGo{before};

    ASSERT_EQ(device3D_->GoWindowed(-1, 80, -1), XRD_OK);
    IDirect3DDevice* after = device3D_->GetDirect3DDevice();
    ASSERT_NE(after, nullptr);
    // Without this the handle checks would prove nothing, as both questions would go to one
    // device.
    ASSERT_NE(after, before);
    Texture* texture = skin->GetTexture();
    D3DTEXTUREHANDLE onDevice = 0;
    ASSERT_NE(texture->GetDirect3DTexture(), nullptr);
    // Asks the Direct3D texture itself for its handle on the new device and compares it with the
    // ones stored in the texture and the material, so a handle kept from before the switch would
    // show.
    ASSERT_EQ(texture->GetDirect3DTexture()->GetHandle(after, &onDevice), D3D_OK);
    EXPECT_EQ(texture->GetHandle(), onDevice);
    EXPECT_EQ(skin->GetTextureHandle(), onDevice);
    EXPECT_NE(skin->GetHandle(), 0u);
    D3DTEXTUREHANDLE onOldDevice = 0;
    EXPECT_EQ(texture->GetDirect3DTexture()->GetHandle(before, &onOldDevice), DDERR_INVALIDPARAMS);
    device3D_->ReleaseMaterial(skin);
    // Both devices go before their window is destroyed. TearDown resets the same pointers again,
    // which does nothing once they are empty.
    device3D_.reset();
    animDevice_.reset();
    DestroyWindow(window);
}

}  // namespace
