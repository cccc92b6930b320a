/*
 * Writes small square meshes to a temporary folder, loads them back as RenderMesh objects and
 * checks the pixels, the covered rectangle and the execute buffer they produce on a 64 x 64
 * surface. The fixture points the static mesh search path at that folder and sets up a fully lit
 * viewport, so expected pixel positions can be worked out by hand. A test builds its mesh with
 * AddSquare, stores it with SaveMesh, loads it through a factory or directly, draws it with Draw
 * and then reads the surface or the mesh's own records.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "XRD/materials/Material.h"
#include "XRD/meshes/Mesh3D.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/objects/RenderObjectFactory.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DepthValues.h"
#include "host/testing/TempFolder.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;
constexpr uint16_t kBackground = 0x0841;
constexpr uint16_t kWhite = 0xFFFF;

// A square from x0 to x1 and y -0.5 to 0.5 at depth 0.5, facing both ways, in the named part.
void AddSquare(Mesh3D& mesh, float x0, float x1, const char* part) {
    // The corners go round as a-b-c and a-c-d, then backwards as c-b-a and d-c-a, so one pair
    // faces the viewer whichever winding is culled. A square is therefore four faces.
    const Vector3 a{x0, -0.5f, 0.5f}, b{x1, -0.5f, 0.5f}, c{x1, 0.5f, 0.5f}, d{x0, 0.5f, 0.5f};
    const Vector2 t{0, 0};
    mesh.AddFace(a, t, b, t, c, t, part, true);
    mesh.AddFace(a, t, c, t, d, t, part, true);
    mesh.AddFace(c, t, b, t, a, t, part, true);
    mesh.AddFace(d, t, c, t, a, t, part, true);
}

class RenderMeshTest : public ::testing::Test {
protected:
    RenderMeshTest() {
        EXPECT_EQ(devices.device->CreateViewport(&viewport, nullptr), XRD_OK);
        // An orthographic look down +z with everything lit by a white ambient light.
        Transform3D projection;
        // Depth passes through and w stays 1, so nothing shrinks with distance and -1 to 1 spreads
        // over the 64 pixels: x = -0.5 lands on (-0.5 + 1) / 2 * 64 = 16 and x = 0.5 on 48.
        projection.matrix.rows[2] = Vector4{0, 0, 1, 0};
        projection.kind = kTransformGeneral;
        EXPECT_EQ(viewport->SetTransforms(Transform3D{}, projection, Transform3D{}), XRD_OK);
        EXPECT_EQ(viewport->SetAmbientLight(1.0f, 1.0f, 1.0f, 1.0f), XRD_OK);
        devices.Fill(kBackground, kEmptyDepth);
        savedMeshPath = Mesh3D::GetSearchPath();
        Mesh3D::SetSearchPath(folder.Path().string());
    }
    // The body runs before the members are destroyed, so the viewport goes while its device still
    // exists, and the search path is put back before the temporary folder ends.
    ~RenderMeshTest() override {
        Mesh3D::SetSearchPath(savedMeshPath);
        devices.device->DestroyViewport(viewport);
    }

    // A failed ASSERT leaves just this helper, not the test that called it.
    void SaveMesh(const std::string& name, const Mesh3D& mesh) {
        ASSERT_EQ(mesh.Save(folder.File(name + ".msb"), true), XRD_OK);
    }
    XRDResult Draw(RenderMesh* mesh, int32_t mode) {
        // The scene is ended even when the mesh fails to draw, so Begin and End stay paired; the
        // mesh's own result is handed back for the test to judge.
        EXPECT_EQ(viewport->BeginScene(true), XRD_OK);
        const XRDResult result = mesh->Render(viewport, mode);
        EXPECT_EQ(viewport->EndScene(false), XRD_OK);
        return result;
    }
    // Pixels of the left and right halves of the render surface that are not the background.
    std::pair<int, int> DrawnHalves() const {
        // The halves meet at column 32, which is x = 0 in the scene. The full square covers
        // columns and rows 16 to 47, giving 16 * 32 pixels in each half.
        int left = 0;
        int right = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (devices.render->Row(y)[x] != kBackground)
                    ++(x < kWidth / 2 ? left : right);
        return {left, right};
    }

    TempFolder folder;
    AttachedDevices devices{kWidth, kHeight, false};
    Viewport3D* viewport = nullptr;
    std::string savedMeshPath;
};

TEST_F(RenderMeshTest, AMeshWithoutMaterialNamesDrawsWhiteAndReportsWhatItCovered) {
    Mesh3D square;
    AddSquare(square, -0.5f, 0.5f, nullptr);
    SaveMesh("square", square);
    RenderObjectFactory factory(devices.device.get());
    RenderMesh* mesh = nullptr;
    ASSERT_EQ(factory.LoadMesh("square.msb", &mesh), XRD_OK);
    ASSERT_EQ(mesh->GetMaterialCount(), 1);
    EXPECT_EQ(mesh->GetMaterial(0)->GetName(), std::string("default"));

    // Emptied first, so that the damage found after the draw can only come from the draw.
    viewport->GetCurrentDamageList().Clear();
    EXPECT_EQ(Draw(mesh, kRenderTestBounds), XRD_OK);
    // The right edge is exclusive: 48 is one past the last white column, 47.
    const JXRect& covered = mesh->GetScreenRect();
    EXPECT_EQ(covered.left, 16);
    EXPECT_EQ(covered.right, 48);
    EXPECT_EQ(devices.render->Row(32)[32], kWhite);
    EXPECT_EQ(devices.render->Row(32)[8], kBackground);
    EXPECT_FALSE(viewport->GetCurrentDamageList().IsEmpty());

    // Drawn again over its own depth (the colour cleared, the depth kept), it draws the same pixels:
    // equal depth passes.
    for (int y = 0; y < kHeight; ++y)
        std::fill(devices.render->Row(y), devices.render->Row(y) + kWidth, kBackground);
    EXPECT_EQ(Draw(mesh, kRenderTestBounds), XRD_OK);
    EXPECT_EQ(DrawnHalves(), std::make_pair(16 * 32, 16 * 32));
    mesh->Release();
}

TEST_F(RenderMeshTest, AMeshBehindTheCameraDrawsNothing) {
    Mesh3D square;
    AddSquare(square, -0.5f, 0.5f, "Jeans");
    SaveMesh("square", square);
    RenderObjectFactory factory(devices.device.get());
    RenderMesh* mesh = nullptr;
    ASSERT_EQ(factory.LoadMesh("square", &mesh), XRD_OK);
    // The square sits at depth 0.5, so this moves it to -4.5, in front of the depth range's start
    // at 0. Being out of view is a success with an empty rectangle, not an error.
    Transform3D behind;
    behind.SetTranslation(Vector3{0, 0, -5});
    ASSERT_EQ(viewport->SetWorldTransform(behind), XRD_OK);
    EXPECT_EQ(Draw(mesh, kRenderTestBounds), XRD_OK);
    EXPECT_TRUE(IsScreenRectEmpty(mesh->GetScreenRect()));
    EXPECT_EQ(DrawnHalves(), std::make_pair(0, 0));
    mesh->Release();
}

TEST_F(RenderMeshTest, EachPartDrawsWithItsMaterialAndAPartWithoutOneIsLeftOut) {
    Mesh3D halves;
    AddSquare(halves, -0.5f, 0.0f, "Jeans");
    AddSquare(halves, 0.0f, 0.5f, "no such skin");
    SaveMesh("halves", halves);
    RenderObjectFactory factory(devices.device.get());
    RenderMesh* mesh = nullptr;
    // The second part's material needs a texture of its name, which does not exist.
    EXPECT_NE(factory.LoadMesh("halves", &mesh), XRD_OK);
    EXPECT_EQ(mesh, nullptr);

    // Loading directly keeps the object after the failure, where the factory gave back null. The
    // part whose material was found can still be drawn.
    mesh = new RenderMesh(devices.device.get());
    EXPECT_NE(mesh->LoadFromPath(folder.File("halves.msb")), XRD_OK);
    ASSERT_EQ(mesh->GetMaterialCount(), 1);
    EXPECT_EQ(Draw(mesh, kRenderWhollyInside), XRD_OK);
    const auto [left, right] = DrawnHalves();
    // The "Jeans" square runs from x = -0.5 to 0, columns 16 to 31, and the other part would have
    // filled columns 32 to 47.
    EXPECT_EQ(left, 16 * 32);
    EXPECT_EQ(right, 0);
    EXPECT_NE(devices.render->Row(32)[24], kWhite);

    // One status reset, then per material its light state, the vertices, its render states and its
    // triangles, and the end.
    std::ostringstream text;
    mesh->GetExecuteBuffer().WriteText(text);
    std::vector<std::string> ops;
    // The text and the pattern need names of their own: sregex_iterator keeps references into
    // both, and temporaries would be gone by the first step.
    const std::string all = text.str();
    const std::regex op("\\t(D3DOP_[A-Z]+)");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), op); it != std::sregex_iterator(); ++it)
        ops.push_back((*it)[1]);
    EXPECT_EQ(ops, (std::vector<std::string>{"D3DOP_SETSTATUS", "D3DOP_STATELIGHT", "D3DOP_PROCESSVERTICES",
                                             "D3DOP_STATERENDER", "D3DOP_TRIANGLE", "D3DOP_EXIT"}));
    mesh->Release();
}

TEST_F(RenderMeshTest, TheFactoryRegistersMeshesByNameAndNumber) {
    Mesh3D square;
    AddSquare(square, -0.5f, 0.5f, "red");
    SaveMesh("square", square);
    RenderObjectFactory factory(devices.device.get());
    RenderMesh* kept = nullptr;
    // The file on disk is square.msb; a name with .msh, and one without an extension, find it too.
    ASSERT_EQ(factory.RegisterMeshByName("square.msh", "body", &kept), XRD_OK);
    ASSERT_EQ(factory.RegisterMeshById("square", 12, nullptr), XRD_OK);
    EXPECT_EQ(factory.GetCount(), 2u);
    RenderObject* found = nullptr;
    ASSERT_EQ(factory.GetByName("body", &found), XRD_OK);
    EXPECT_EQ(found, kept);
    // One reference each for the factory, for kept and for found.
    EXPECT_EQ(kept->GetRefCount(), 3);
    found->Release();
    ASSERT_EQ(factory.GetById(12, &found), XRD_OK);
    EXPECT_NE(found, kept);
    // Registered with a null out pointer, so no caller holds a reference: the two are the
    // factory's and found's. The same file registered twice gives two separate meshes.
    EXPECT_EQ(found->GetRefCount(), 2);
    found->Release();
    kept->Release();

    RenderMesh* missing = nullptr;
    // A failed load must leave neither an object for the caller nor an entry in the factory, hence
    // the count still at 2.
    EXPECT_EQ(factory.RegisterMeshByName("absent", "absent", &missing), XRD_FILE_NOT_OPENED);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(factory.GetCount(), 2u);
}

TEST_F(RenderMeshTest, WithoutADeviceAMeshReadsButCannotBindOrBuild) {
    Mesh3D square;
    AddSquare(square, -0.5f, 0.5f, "red");
    SaveMesh("square", square);
    auto* mesh = new RenderMesh(nullptr);
    // The load reports a failure because materials and the execute buffer need a device, yet the
    // faces read before that stay: the four that AddSquare makes.
    EXPECT_NE(mesh->Load("square"), XRD_OK);
    EXPECT_EQ(mesh->GetMesh().GetFaces().size(), 4u);
    EXPECT_EQ(mesh->GetMaterialCount(), 0);
    mesh->Release();
}

}  // namespace
