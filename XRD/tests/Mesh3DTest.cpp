/*
 * Checks how a mesh is built, changed, saved, loaded and refused. A face names three vertices and
 * a part, and a vertex names a position and a texture coordinate by index, so much of the testing
 * is about which entries are shared and whether each index stays in range. The same mesh goes
 * through a tagged binary form, two older binary forms and a text form, and the results are
 * compared both by content and byte by byte. Tests that load by name move the search path shared
 * by all meshes, which the fixture restores. Damaged input must leave the mesh empty and explain
 * itself in the error text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "XRD/meshes/Mesh3D.h"
#include "XRD/tests/FileBytes.h"
#include "host/testing/TempFolder.h"

namespace {

// Two triangles of a square in part "Jeans" and one triangle in part "Shoes".
Mesh3D SampleMesh() {
    Mesh3D mesh;
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0}, e{0.5f, 0.25f, -2.5f};
    mesh.AddFace(a, {0, 0}, b, {1, 0}, c, {1, 1}, "Jeans", true);
    mesh.AddFace(a, {0, 0}, c, {1, 1}, d, {0, 1}, "Jeans", true);
    // The new flag keeps corners a and b of the next face from sharing the vertices made above.
    // The mesh thus has 5 positions and 5 texture coordinates but 4 + 3 = 7 vertices, numbers the
    // binary test relies on.
    mesh.SetCurrentFlag(3);
    mesh.AddFace(a, {0, 0}, e, {0.5f, 0.5f}, b, {1, 0}, "Shoes", true);
    mesh.ComputeNormals();
    return mesh;
}

// Compares the indices exactly and the normals within a tolerance, since the text form writes them
// as decimals. Flags are left out on purpose of the callers: two of the forms compared with it do
// not store them. The size check returns from this helper before the loop could run past the
// shorter list.
void ExpectSameVertices(const Mesh3D& a, const Mesh3D& b) {
    ASSERT_EQ(a.GetVertices().size(), b.GetVertices().size());
    for (size_t i = 0; i < a.GetVertices().size(); ++i) {
        const MeshVertex& x = a.GetVertices()[i];
        const MeshVertex& y = b.GetVertices()[i];
        EXPECT_EQ(x.position, y.position) << i;
        EXPECT_EQ(x.texture, y.texture) << i;
        EXPECT_NEAR(x.normal.x, y.normal.x, 1e-6) << i;
        EXPECT_NEAR(x.normal.y, y.normal.y, 1e-6) << i;
        EXPECT_NEAR(x.normal.z, y.normal.z, 1e-6) << i;
    }
}

// Restores the mesh search path that a test moves.
class Mesh3DTest : public ::testing::Test {
protected:
    void TearDown() override { Mesh3D::SetSearchPath(kept_); }
    // Taken when the fixture is built, so it holds the path from before the test body ran.
    std::string kept_ = Mesh3D::GetSearchPath();
};

TEST_F(Mesh3DTest, AddFaceSharesPositionsCoordinatesAndVertices) {
    EXPECT_EQ(Mesh3D::GetSearchPath(), "Meshes; ../Meshes");
    Mesh3D mesh;
    EXPECT_TRUE(mesh.AreBoundsOutOfDate());
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    EXPECT_EQ(mesh.AddFace(a, {0, 0}, b, {1, 0}, c, {0, 1}, "Flesh", true), 0);
    mesh.ComputeBounds();
    EXPECT_FALSE(mesh.AreBoundsOutOfDate());
    // The same corners again, one of them off by less than the tolerance: no new position.
    EXPECT_EQ(mesh.AddFace(c, {0, 1}, Vector3{1.0000005f, 0, 0}, {1, 0}, a, {0, 0}, nullptr, true), 1);
    EXPECT_TRUE(mesh.AreBoundsOutOfDate());
    EXPECT_EQ(mesh.GetPositions().size(), 3u);
    EXPECT_EQ(mesh.GetTextureCoordinates().size(), 3u);
    EXPECT_EQ(mesh.GetVertices().size(), 3u) << "shared";
    // Corner c was the third vertex of the first face and comes first here, so AddFace keeps the
    // order of the corners it is given.
    EXPECT_EQ(mesh.GetFaces()[1].vertices[0], 2u);
    EXPECT_EQ(mesh.GetFaces()[1].part, 0) << "the current part";
    // Without sharing every corner is a new vertex; another flag makes the vertex differ too.
    mesh.AddFace(a, {0, 0}, b, {1, 0}, c, {0, 1}, nullptr, false);
    // Turning sharing off adds three vertices, 3 + 3 = 6, and the flag below adds three more. The
    // positions are still looked up, which is why their count stays at 3.
    EXPECT_EQ(mesh.GetVertices().size(), 6u);
    mesh.SetCurrentFlag(1);
    mesh.AddFace(a, {0, 0}, b, {1, 0}, c, {0, 1}, nullptr, true);
    EXPECT_EQ(mesh.GetVertices().size(), 9u);
    EXPECT_EQ(mesh.GetPositions().size(), 3u);
    // Parts: by name, appended when new; the current part follows SetCurrentPart.
    EXPECT_EQ(mesh.SetCurrentPart("Shoes"), 1);
    EXPECT_EQ(mesh.SetCurrentPart("Flesh"), 0);
    EXPECT_EQ(mesh.SetCurrentPart(nullptr), 0);
    EXPECT_EQ(mesh.GetPartNames(), (std::vector<std::string>{"Flesh", "Shoes"}));
    // -1 counts the faces of all parts. "Shoes" was appended by SetCurrentPart alone, so it exists
    // with no faces.
    EXPECT_EQ(mesh.CountFaces(-1), 4);
    EXPECT_EQ(mesh.CountFaces(0), 4);
    EXPECT_EQ(mesh.CountFaces(1), 0);
}

TEST_F(Mesh3DTest, AddTrianglesReversesTheCornersAndChecksIndices) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // A 3 starts a triangle and is followed by its three indices, here 0, 1, 2. The leading 7
    // yields neither a face nor an error, and the 0 after the triangle ends the list, so the
    // second triangle is not added.
    const uint32_t commands[] = {7, 3, 0, 1, 2, 0, 3, 2, 1, 0};
    Mesh3D mesh;
    EXPECT_EQ(mesh.AddTriangles(points, commands, true), XRD_OK);
    ASSERT_EQ(mesh.CountFaces(-1), 1) << "the list ends at 0";
    const MeshFace& face = mesh.GetFaces()[0];
    // Only point 2 has y = 1, so the corners 0, 1, 2 were stored as 2, 1, 0.
    EXPECT_EQ(mesh.GetPositions()[mesh.GetVertices()[face.vertices[0]].position].y, 1.0f);
    EXPECT_EQ(mesh.GetPositions()[mesh.GetVertices()[face.vertices[2]].position].x, 0.0f);
    // Index 3 is one past the last of the three points.
    const uint32_t outside[] = {3, 0, 1, 3, 0};
    EXPECT_EQ(mesh.AddTriangles(points, outside, true), XRD_ERR_BAD_PARAMETER);
    // The 3 promises three indices but only two follow. Neither refused list may leave a face
    // behind, as the count below shows.
    const uint32_t cut[] = {3, 0, 1};
    EXPECT_EQ(mesh.AddTriangles(points, cut, true), XRD_ERR_BAD_PARAMETER);
    EXPECT_EQ(mesh.CountFaces(-1), 1);
}

TEST_F(Mesh3DTest, NormalsBoundsTransformAndFlip) {
    Mesh3D mesh;
    // Clockwise seen from +z: the normal points to +z, towards the viewer.
    mesh.AddFace({0, 0, 0}, {}, {0, 1, 0}, {}, {1, 0, 0}, {}, nullptr, true);
    mesh.ComputeNormals();
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0), and their cross product is (0,
    // 0, -1). Flipping the faces and computing the normals again gives the opposite sign.
    const Vector3 n = mesh.GetVertices()[0].normal;
    EXPECT_FLOAT_EQ(n.z, -1.0f);
    EXPECT_FLOAT_EQ(n.x, 0.0f);
    mesh.FlipFaces();
    mesh.ComputeNormals();
    EXPECT_FLOAT_EQ(mesh.GetVertices()[0].normal.z, 1.0f);
    Transform3D move;
    move.SetTranslation({2, 3, 4});
    mesh.Transform(move);
    // The corners spanned 0 to 1 in x and y at z = 0, so after the move x starts at 2 and y ends
    // at 3 + 1 = 4. The bounds are computed again because the move changed the positions.
    mesh.ComputeBounds();
    EXPECT_FLOAT_EQ(mesh.GetBounds().minimum.x, 2.0f);
    EXPECT_FLOAT_EQ(mesh.GetBounds().maximum.y, 4.0f);
    EXPECT_FLOAT_EQ(mesh.GetBounds().maximum.z, 4.0f);
    // A general matrix is divided by w.
    Transform3D half;
    half.matrix.rows[3].w = 2.0f;
    half.kind = kTransformGeneral;
    mesh.Transform(half);
    // The first position was moved from the origin to (2, 3, 4), so dividing by w = 2 gives x = 1.
    EXPECT_FLOAT_EQ(mesh.GetPositions()[0].x, 1.0f);
}

TEST_F(Mesh3DTest, BinaryRoundTrip) {
    TempFolder folder;
    const Mesh3D mesh = SampleMesh();
    ASSERT_EQ(mesh.Save(folder.File("pants.msb"), true), XRD_OK) << mesh.GetErrorText();
    const std::string bytes = FileBytes(folder.File("pants.msb"));
    EXPECT_EQ(bytes.substr(0, 12), Words({0xB0B0B0B2, 5, 12}));
    // Offset of the vertex block: the tag, then a count and an element size of 4 bytes each ahead
    // of the positions, coordinates and faces, 176 bytes in all. After the vertices come the
    // number of names and, for each name, its length and its 5 characters, which brings the file
    // to 374 bytes.
    const size_t vertices = 4 + 8 + 5 * 12 + 8 + 5 * 8 + 8 + 3 * 16;
    EXPECT_EQ(bytes.substr(vertices, 8), Words({7, 24}));
    EXPECT_EQ(bytes.size(), vertices + 8 + 7 * 24 + 4 + 4 + 5 + 4 + 5);

    // The first folder does not hold the file, so the search has to go on to the second. Load is
    // given the name without its extension.
    Mesh3D::SetSearchPath("Nowhere; " + folder.Path().string());
    Mesh3D loaded;
    ASSERT_EQ(loaded.Load("pants"), XRD_OK) << loaded.GetErrorText();
    EXPECT_TRUE(loaded.Equals(mesh));
    ExpectSameVertices(loaded, mesh);
    EXPECT_EQ(loaded.GetVertices()[6].flag, 3);
    EXPECT_TRUE(loaded.AreBoundsOutOfDate());
}

TEST_F(Mesh3DTest, TextRoundTripAndItsForm) {
    TempFolder folder;
    Mesh3D mesh;
    mesh.AddFace({0, 0, 0}, {0, 0}, {0, 1, 0}, {0, 1}, {1, 0, 0}, {1, 0}, "T-shirt", true);
    mesh.ComputeNormals();
    ASSERT_EQ(mesh.Save(folder.File("shirt.msh"), false), XRD_OK);
    // The blocks are positions, texture coordinates, faces, vertices and part names, each led by
    // its count. A face is three vertex indices and a part; a vertex is a position index, a
    // coordinate index and its normal. The name follows its length, 7 for "T-shirt".
    EXPECT_EQ(FileBytes(folder.File("shirt.msh")),
              "3\n| 0 0 0 |\n| 0 1 0 |\n| 1 0 0 |\n"
              "3\n| 0 0 |\n| 0 1 |\n| 1 0 |\n"
              "1\n0\n1\n2\n0\n"
              "3\n0\n0\n| 0 0 -1 |\n1\n1\n| 0 0 -1 |\n2\n2\n| 0 0 -1 |\n"
              "1\n7\nT-shirt\n");
    Mesh3D::SetSearchPath(folder.Path().string());
    Mesh3D loaded;
    ASSERT_EQ(loaded.Load("shirt"), XRD_OK) << loaded.GetErrorText();
    EXPECT_TRUE(loaded.Equals(mesh));
    ExpectSameVertices(loaded, mesh);

    const Mesh3D sample = SampleMesh();
    ASSERT_EQ(sample.Save(folder.File("sample.msh"), false), XRD_OK);
    // The mesh still holds the shirt, so this also shows that loading replaces the old contents
    // instead of adding to them.
    ASSERT_EQ(loaded.LoadFromPath(folder.File("sample.msh")), XRD_OK) << loaded.GetErrorText();
    // Equals holds although the sample has vertices with flag 3 and the loaded ones have 0, so it
    // does not compare flags.
    EXPECT_TRUE(loaded.Equals(sample));
    ExpectSameVertices(loaded, sample);
    EXPECT_EQ(loaded.GetVertices()[6].flag, 0) << "the text form keeps no flags";
}

TEST_F(Mesh3DTest, LeadingBlanksBeforeATextNameAreSkipped) {
    // The length counts from the first character that is not blank. For the second name the tab is
    // skipped and the next 4 characters are taken as they are, so the line break ends up inside
    // the name.
    std::istringstream in("1\n| 0 0 0 |\n1\n| 0 0 |\n0\n1\n0\n0\n| 0 0 1 |\n2\n3\n  abc\n4\n\tx y\n");
    Mesh3D mesh;
    ASSERT_EQ(mesh.Read(in), XRD_OK) << mesh.GetErrorText();
    EXPECT_EQ(mesh.GetPartNames(), (std::vector<std::string>{"abc", "x y\n"}));
}

TEST_F(Mesh3DTest, OldTagsAreReadAndSavedAsTheNewOne) {
    const std::string positions = Words({Bits(1), Bits(2), Bits(3)});
    const std::string coordinate = Words({Bits(0.5f), Bits(0.25f)});
    const std::string face = Words({0, 0, 0, 0});
    // Five words or 20 bytes: position index, coordinate index and normal. The newest form adds
    // the flag as a sixth.
    const std::string vertex20 = Words({0, 0, 0, 0, Bits(1)});
    const std::string names = Words({1, 4}) + "grey";
    // This tag has an element size after each count but no vertex flags. The tag of the other form
    // below has no sizes either, so the reader must know them.
    const std::string withFlags = Words({0xB0B0B0B1, 1, 12}) + positions + Words({1, 8}) + coordinate + Words({1, 16}) +
                                  face + Words({1, 20}) + vertex20 + names;
    const std::string withoutSizes = Words({0xB0B0B0B0, 1}) + positions + Words({1}) + coordinate + Words({1}) + face +
                                     Words({1}) + vertex20 + names;
    TempFolder folder;
    for (const std::string& bytes : {withFlags, withoutSizes}) {
        std::istringstream in(bytes);
        Mesh3D mesh;
        ASSERT_EQ(mesh.Read(in), XRD_OK) << mesh.GetErrorText();
        ASSERT_EQ(mesh.GetVertices().size(), 1u);
        EXPECT_EQ(mesh.GetVertices()[0].normal.z, 1.0f);
        EXPECT_EQ(mesh.GetVertices()[0].flag, 0);
        EXPECT_EQ(mesh.GetTextureCoordinates()[0].y, 0.25f);
        EXPECT_EQ(mesh.GetPartNames()[0], "grey");
        ASSERT_EQ(mesh.Save(folder.File("old.msb"), true), XRD_OK);
        const std::string saved = FileBytes(folder.File("old.msb"));
        // Both old forms must give the same bytes: the new tag, sizes for every block, and a flag
        // of 0 added after the vertex, which raises its size from 20 to 24.
        EXPECT_EQ(saved, Words({0xB0B0B0B2, 1, 12}) + positions + Words({1, 8}) + coordinate + Words({1, 16}) + face +
                             Words({1, 24}) + vertex20 + Words({0}) + names);
    }
}

TEST_F(Mesh3DTest, DamagedFilesAreRefusedAndLeaveTheMeshEmpty) {
    // One entry of each kind, with all indices 0, and complete except for the count of part names.
    // The cases below either change one value of this layout or continue it.
    const std::string good =
        Words({0xB0B0B0B2, 1, 12, 0, 0, 0, 1, 8, 0, 0, 1, 16, 0, 0, 0, 0, 1, 24}) + Words({0, 0, 0, 0, 0, 0});
    // Counts are checked against the bytes left: 4294967295 * 12 = 51539607540. Both cases with
    // 65536 vertices carry enough data after the count to get past that check, so it is the number
    // of vertices that is refused. The index 0x80000000 appears as 2147483648 in the expected
    // text, so it must be handled as unsigned.
    const Refusal cases[] = {
        {"empty", "", XRD_FILE_READ_FAILED, "before its tag"},
        {"unknown first byte", "Xyzzy", XRD_FILE_UNKNOWN_TAG, "neither"},
        {"a count beyond the file", Words({0xB0B0B0B2, 0xFFFFFFFF, 12}), XRD_FILE_READ_FAILED,
         "4294967295 positions need 51539607540 bytes; only 0 are left"},
        {"a face naming a missing vertex",
         Words({0xB0B0B0B2, 1, 12, 0, 0, 0, 1, 8, 0, 0, 1, 16, 0, 1, 0, 0, 1, 24}) + Words({0, 0, 0, 0, 0, 0, 0}),
         XRD_FILE_READ_FAILED, "face 0 names vertex 1 of 1"},
        {"a vertex naming a missing position",
         Words({0xB0B0B0B2, 1, 12, 0, 0, 0, 1, 8, 0, 0, 1, 16, 0, 0, 0, 0, 1, 24}) + Words({9, 0, 0, 0, 0, 0, 0}),
         XRD_FILE_READ_FAILED, "vertex 0 names position 9 of 1"},
        {"a vertex naming a missing texture coordinate",
         Words({0xB0B0B0B2, 1, 12, 0, 0, 0, 1, 8, 0, 0, 1, 16, 0, 0, 0, 0, 1, 24}) +
             Words({0, 0x80000000, 0, 0, 0, 0, 0}),
         XRD_FILE_READ_FAILED, "texture coordinate 2147483648 of 1"},
        {"no part-name count", good, XRD_FILE_READ_FAILED, "count of its part names"},
        {"a name longer than the file", good + Words({1, 5}) + "abc", XRD_FILE_READ_FAILED, "longer"},
        {"65536 vertices", Words({0xB0B0B0B2, 0, 12, 0, 8, 0, 16, 65536, 24}) + std::string(65536 * 24 + 4, '\0'),
         XRD_FILE_READ_FAILED, "65536 vertices"},
        {"text: a face naming a missing vertex", "1\n| 0 0 0 |\n1\n| 0 0 |\n1\n0\n0\n5\n0\n1\n0\n0\n| 0 0 1 |\n0\n",
         XRD_FILE_READ_FAILED, "face 0 names vertex 5 of 1"},
        {"text: a negative index", "1\n| 0 0 0 |\n1\n| 0 0 |\n1\n0\n0\n-1\n0\n", XRD_FILE_READ_FAILED, "inside face 0"},
        {"text: a count beyond the file", "999999\n| 0 0 0 |\n", XRD_FILE_READ_FAILED, "larger than the file"},
        {"text: cut inside a vertex", "1\n| 0 0 0 |\n1\n| 0 0 |\n0\n1\n0\n", XRD_FILE_READ_FAILED, "inside vertex 0"},
        {"text: 65536 vertices", "0\n0\n0\n65536\n" + std::string(65536, ' '), XRD_FILE_READ_FAILED, "65536 vertices"},
    };
    for (const Refusal& c : cases) {
        std::istringstream in(c.bytes);
        Mesh3D mesh;
        // The mesh starts with contents so that the check for emptiness proves that a failed read
        // clears it, even when the stream has no bytes at all.
        mesh.AddFace({0, 0, 0}, {}, {1, 0, 0}, {}, {0, 1, 0}, {}, "kept?", true);
        EXPECT_EQ(mesh.Read(in), c.code) << c.what;
        EXPECT_NE(mesh.GetErrorText().find(c.reason), std::string::npos) << c.what << ": " << mesh.GetErrorText();
        EXPECT_TRUE(mesh.GetPositions().empty() && mesh.GetTextureCoordinates().empty() && mesh.GetFaces().empty() &&
                    mesh.GetVertices().empty() && mesh.GetPartNames().empty())
            << c.what;
    }
    // With a count of zero names the same bytes are accepted, which shows that nothing else in
    // them caused the refusals above.
    std::istringstream whole(good + Words({0}));
    Mesh3D mesh;
    EXPECT_EQ(mesh.Read(whole), XRD_OK) << mesh.GetErrorText();
}

TEST_F(Mesh3DTest, MissingAndUnwritableFilesNameThemselves) {
    TempFolder folder;
    Mesh3D::SetSearchPath(folder.Path().string());
    Mesh3D mesh;
    EXPECT_EQ(mesh.Load("absent"), XRD_FILE_NOT_OPENED);
    EXPECT_NE(mesh.GetErrorText().find("mesh \"absent\""), std::string::npos) << mesh.GetErrorText();
    EXPECT_EQ(mesh.LoadFromPath(folder.File("absent.msb")), XRD_FILE_NOT_OPENED);
    EXPECT_NE(mesh.GetErrorText().find("absent.msb"), std::string::npos);
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before Load opens it. Its first byte fits neither the binary nor the text form.
    std::ofstream(folder.File("bad.msb"), std::ios::binary) << "?bad";
    EXPECT_EQ(mesh.Load("bad"), XRD_FILE_UNKNOWN_TAG);
    EXPECT_NE(mesh.GetErrorText().find("mesh \"" + folder.File("bad.msb") + "\": the file is neither"),
              std::string::npos)
        << mesh.GetErrorText();
    // Saving does not create missing folders, so the file cannot be opened.
    EXPECT_EQ(SampleMesh().Save(folder.File("no/such/folder.msb"), true), XRD_FILE_NOT_OPENED);
}

TEST_F(Mesh3DTest, TheFuzzSeedsOfEveryFormReadAlike) {
    const std::string folder = XRD_TEST_DATA "../../fuzz/mesh/corpus/";
    Mesh3D newest;
    ASSERT_EQ(newest.LoadFromPath(folder + "triangle.msb"), XRD_OK) << newest.GetErrorText();
    // The newest form keeps a flag that the others need not have. The loop can still compare
    // vertices with ExpectSameVertices because that ignores flags.
    EXPECT_EQ(newest.GetVertices()[2].flag, 1);
    for (const char* name : {"triangle-flagless.msb", "triangle-oldest.msb", "triangle.msh"}) {
        Mesh3D mesh;
        ASSERT_EQ(mesh.LoadFromPath(folder + name), XRD_OK) << mesh.GetErrorText();
        EXPECT_EQ(mesh.GetPartNames()[0], "Flesh") << name;
        EXPECT_EQ(mesh.GetPositions().size(), 3u) << name;
        // Faces are compared in order and by index, so each form must number its vertices and
        // parts alike.
        EXPECT_EQ(mesh.GetFaces(), newest.GetFaces()) << name;
        ExpectSameVertices(mesh, newest);
    }
}

}  // namespace
