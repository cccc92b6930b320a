// The sample people's suits as the game finds them: the suits in the character file, their meshes on
// the character folder as the mesh search path, and the textures in the data folder's Textures/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "XRD/algebra/Vector.h"
#include "XRD/images/ImageFiles.h"
#include "XRD/meshes/Mesh3D.h"
#include "anim/characters/Suit.h"
#include "anim/files/CharacterTextReader.h"
#include "anim/skeleton/Skeleton.h"
#include "resfile/paths/SearchPath.h"
#include "tools/bmpmake/PeopleLooks.h"

namespace {

const std::set<std::string> kMaterialNames = {"red",   "blue",       "black", "grey",  "yellow",  "green", "default",
                                              "white", "BeigeMatte", "Jeans", "Shoes", "T-shirt", "Flesh"};

// The suits of the sample character file.
std::vector<Suit*> ReadSuits() {
    std::ifstream file(TOVIS_CONTENT_DIR "cmx/adult.cmx");
    EXPECT_TRUE(file.is_open());
    std::string line;
    std::getline(file, line);
    std::getline(file, line);
    int32_t count = 0;
    file >> count;
    auto* skeleton = new Skeleton;
    skeleton->AddRef();
    EXPECT_TRUE(ReadSkeleton(file, skeleton));
    skeleton->Release();
    std::vector<Suit*> suits;
    file >> count;
    for (int32_t i = 0; i < count; ++i) {
        auto* suit = new Suit;
        suit->AddRef();
        EXPECT_TRUE(ReadSuit(file, suit));
        suits.push_back(suit);
    }
    return suits;
}

// Every skin's mesh loads (the textures its parts name are there); its normals are stored, each face is wound so that
// its edges' cross product runs along its normal (clockwise on the screen from outside), and its parts are materials.
TEST(SampleSuitsTest, EveryMeshLoadsWithNormalsOutwardWindingAndMaterialParts) {
    const std::string kept = Mesh3D::GetSearchPath();
    Mesh3D::SetSearchPath(TOVIS_CONTENT_DIR "cmx");
    std::vector<Suit*> suits = ReadSuits();
    // "person", the eight roster bodies, the two outfits, the cap, the whole "adult" and the eight roster
    // people's sleepwear.
    ASSERT_EQ(suits.size(), 21u);
    std::set<std::string> parts;
    int textured = 0;
    for (Suit* suit : suits) {
        for (int32_t s = 0; s < suit->GetSkinCount(); ++s) {
            const std::string& name = suit->GetSkin(s)->GetMeshName();
            Mesh3D mesh;
            ASSERT_EQ(mesh.Load(name), XRD_OK) << mesh.GetErrorText();
            ASSERT_GE(mesh.CountFaces(-1), 12) << name << " is a box at least";
            for (const MeshFace& face : mesh.GetFaces()) {
                const MeshVertex* v[3];
                Vector3 p[3];
                for (int c = 0; c < 3; ++c) {
                    v[c] = &mesh.GetVertices()[face.vertices[c]];
                    p[c] = mesh.GetPositions()[v[c]->position];
                }
                Vector3 e1;
                Vector3 e2;
                SubtractVectors(&e1, p[1], p[0]);
                SubtractVectors(&e2, p[2], p[0]);
                const Vector3 n = CrossProduct(e1, e2);
                for (const MeshVertex* corner : v) {
                    EXPECT_NEAR(corner->normal.LengthSquared(), 1.0f, 1e-4f) << name;
                    EXPECT_GT(n.x * corner->normal.x + n.y * corner->normal.y + n.z * corner->normal.z, 0.0f) << name;
                }
                const std::string& part = mesh.GetPartNames()[static_cast<size_t>(face.part)];
                parts.insert(part);
                textured += kMaterialNames.count(part) == 0 ? 1 : 0;
            }
        }
    }
    Mesh3D::SetSearchPath(kept);
    for (Suit* suit : suits) {
        suit->Release();
    }
    for (const char* part : {"Flesh", "T-shirt", "Jeans", "Shoes", "face"}) {
        EXPECT_EQ(parts.count(part), 1u) << part;
    }
    // Every other part is a texture that the textures folder has.
    EXPECT_GT(textured, 0);
    for (const std::string& part : parts) {
        if (kMaterialNames.count(part) == 0) {
            EXPECT_TRUE(std::filesystem::exists(TOVIS_CONTENT_DIR "Textures/" + part + ".bmp")) << part;
        }
    }
    // One mesh is kept as text, the others binary.
    std::ifstream cap(TOVIS_CONTENT_DIR "cmx/cap.msh");
    EXPECT_TRUE(cap.is_open());
    std::ifstream head(TOVIS_CONTENT_DIR "cmx/adult_head.msb");
    EXPECT_TRUE(head.is_open());
}

// What a texture of the sample is loaded as: a surface of the display's pixels in system memory.
DDSURFACEDESC TextureTemplate() {
    DDSURFACEDESC templ{};
    templ.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    templ.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
    templ.ddpfPixelFormat = host::DisplayPixelFormat();
    return templ;
}

TEST(SampleSuitsTest, TheFaceTextureLoadsAsASmallTrueColourBmp) {
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    DDSURFACEDESC templ = TextureTemplate();
    IDirectDrawSurface* surface = nullptr;
    std::string reason;
    ASSERT_EQ(
        LoadImageFile(dd, SearchPath(TOVIS_CONTENT_DIR "Textures"), "face", &templ, nullptr, false, &surface, &reason),
        XRD_OK)
        << reason;
    EXPECT_EQ(surface->Width(), 16);
    EXPECT_EQ(surface->Height(), 20);
    // Hair on top, skin in the middle of the cheek.
    EXPECT_EQ(surface->Row(0)[8], PackRgb(0x5A371E, 2));
    EXPECT_EQ(surface->Row(12)[1], PackRgb(0xF5B8AA, 2));
    surface->Release();
    dd->Release();
    std::ifstream bmp(TOVIS_CONTENT_DIR "Textures/face.bmp", std::ios::binary);
    char header[30];
    ASSERT_TRUE(bmp.read(header, sizeof header));
    EXPECT_EQ(header[28], 24) << "bits per pixel";
}

// The pixel (x, y) of the texture `name` from the textures folder, as the game loads it; 0 (and a
// failure) when it does not load.
uint16_t TexturePixel(IDirectDraw* dd, const std::string& name, int32_t x, int32_t y) {
    DDSURFACEDESC templ = TextureTemplate();
    IDirectDrawSurface* surface = nullptr;
    std::string reason;
    EXPECT_EQ(LoadImageFile(dd, SearchPath(TOVIS_CONTENT_DIR "Textures"), name.c_str(), &templ, nullptr, false,
                            &surface, &reason),
              XRD_OK)
        << name << ": " << reason;
    if (surface == nullptr) {
        return 0;
    }
    const uint16_t p = surface->Row(y)[x];
    surface->Release();
    return p;
}

// A colour of the looks table in the display's pixels.
uint16_t Packed(bmpmake::Rgb c) {
    return PackRgb((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b, 2);
}

// The part names of the meshes of the suit `name` and the bones they hang on; a failure when there is no
// such suit or a mesh does not load.
void ReadSuitPartsAndBones(const std::vector<Suit*>& suits, const std::string& name, std::set<std::string>* parts,
                           std::set<std::string>* bones) {
    const auto suit = std::find_if(suits.begin(), suits.end(), [&](Suit* s) { return s->GetName() == name; });
    ASSERT_NE(suit, suits.end());
    for (int32_t i = 0; i < (*suit)->GetSkinCount(); ++i) {
        bones->insert((*suit)->GetSkin(i)->GetBoneName());
        Mesh3D mesh;
        ASSERT_EQ(mesh.Load((*suit)->GetSkin(i)->GetMeshName()), XRD_OK) << mesh.GetErrorText();
        parts->insert(mesh.GetPartNames().begin(), mesh.GetPartNames().end());
    }
}

// Each roster person's body is drawn in the colours of its portrait: its skin, hair and shirt textures
// are of those colours, its face shows skin and hair, and its meshes wear its own textures only.
TEST(SampleSuitsTest, EachRosterBodyWearsItsPortraitsColours) {
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    auto pixel = [dd](const std::string& name, int32_t x, int32_t y) { return TexturePixel(dd, name, x, y); };
    auto packed = Packed;
    const std::string kept = Mesh3D::GetSearchPath();
    Mesh3D::SetSearchPath(TOVIS_CONTENT_DIR "cmx");
    std::vector<Suit*> suits = ReadSuits();
    for (int32_t r = 0; r < 8; ++r) {
        const std::string body = bmpmake::BodySuitName(r);
        SCOPED_TRACE(body);
        const bmpmake::Looks& looks = bmpmake::kPeopleLooks[r];
        EXPECT_EQ(pixel(body + "_skin", 0, 0), packed(looks.skin));
        EXPECT_EQ(pixel(body + "_hair", 0, 0), packed(looks.hair));
        EXPECT_EQ(pixel(body + "_shirt", 0, 0), packed(looks.shirt));
        EXPECT_EQ(pixel(body + "_face", 8, 0), packed(looks.hair));
        EXPECT_EQ(pixel(body + "_face", 1, 12), packed(looks.skin));
        std::set<std::string> parts;
        std::set<std::string> bones;
        ASSERT_NO_FATAL_FAILURE(ReadSuitPartsAndBones(suits, body, &parts, &bones));
        EXPECT_EQ(parts, (std::set<std::string>{body + "_skin", body + "_hair", body + "_face", body + "_shirt"}));
        EXPECT_EQ(bones, (std::set<std::string>{"HEAD", "SPINE", "L_UPPERARM", "R_UPPERARM", "L_FOREARM", "R_FOREARM",
                                                "L_HAND", "R_HAND"}));
    }
    Mesh3D::SetSearchPath(kept);
    for (Suit* suit : suits) {
        suit->Release();
    }
    dd->Release();
}

// Each roster person sleeps in sleepwear of its own: a suit named after it, in a colour no one else's
// has, over the torso, the upper arms and the legs, which wears its own textures only (with its own skin
// on the bare feet).
TEST(SampleSuitsTest, EachRosterPersonHasSleepwearOfItsOwn) {
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    auto pixel = [dd](const std::string& name) { return TexturePixel(dd, name, 0, 0); };
    auto packed = Packed;
    const std::string kept = Mesh3D::GetSearchPath();
    Mesh3D::SetSearchPath(TOVIS_CONTENT_DIR "cmx");
    std::vector<Suit*> suits = ReadSuits();
    std::set<uint16_t> colours;
    for (int32_t r = 0; r < 8; ++r) {
        const std::string body = bmpmake::BodySuitName(r);
        const std::string name = bmpmake::SleepwearSuitName(r);
        SCOPED_TRACE(name);
        const uint16_t colour = pixel(body + "_sleepwear");
        EXPECT_EQ(colour, packed(bmpmake::kPeopleLooks[r].sleepwear));
        EXPECT_NE(colour, packed(bmpmake::kPeopleLooks[r].shirt));
        colours.insert(colour);
        std::set<std::string> parts;
        std::set<std::string> bones;
        ASSERT_NO_FATAL_FAILURE(ReadSuitPartsAndBones(suits, name, &parts, &bones));
        EXPECT_EQ(parts, (std::set<std::string>{body + "_sleepwear", body + "_skin"}));
        EXPECT_EQ(bones, (std::set<std::string>{"ROOT", "SPINE", "L_UPPERARM", "R_UPPERARM", "L_THIGH", "R_THIGH",
                                                "L_CALF", "R_CALF", "L_FOOT", "R_FOOT"}));
    }
    EXPECT_EQ(colours.size(), 8u);
    Mesh3D::SetSearchPath(kept);
    for (Suit* suit : suits) {
        suit->Release();
    }
    dd->Release();
}

}  // namespace
