// The geometry of a skin or any other 3D object: positions, texture coordinates, vertices that join a
// position, a texture coordinate and a normal, triangular faces over the vertices, and the names of
// the materials of its parts (part i is drawn with the material named by entry i). Kept in mesh
// files, as text ("MSH") or binary ("MSB"), found on the mesh search path.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"
#include "XRD/objects/BoundingBox.h"

// Tags of binary mesh files: the current one (written), and the two older ones still read.
constexpr uint32_t kMeshFileTag = 0xB0B0B0B2;
// Vertex records of 20 bytes, without the flag.
constexpr uint32_t kMeshFileTagNoFlags = 0xB0B0B0B1;
// No element-size words, and 20-byte vertex records.
constexpr uint32_t kMeshFileTagNoSizes = 0xB0B0B0B0;

// The execute buffer indexes vertices with 16 bits.
constexpr uint32_t kMaxMeshVertices = 65535;

// 16 bytes, as stored.
struct MeshFace {
    uint32_t vertices[3] = {0, 0, 0};
    int32_t part = 0;

    bool operator==(const MeshFace&) const = default;
};
static_assert(sizeof(MeshFace) == 16, "a mesh face is 16 bytes");

// 24 bytes, as stored (the last two are padding).
struct MeshVertex {
    uint32_t position = 0;
    uint32_t texture = 0;
    Vector3 normal;
    uint16_t flag = 0;
    uint16_t padding = 0;
};
static_assert(sizeof(MeshVertex) == 24, "a mesh vertex is 24 bytes");

class Mesh3D {
public:
    void Reserve(size_t vertexCount, size_t faceCount);

    // Each corner's position and texture coordinate are found among those present (within 1e-6) or
    // appended; the part is the named one (appended when new) or, without a name, the current one.
    // With `share` the first identical vertex is reused. Answers the new face's index.
    int32_t AddFace(const Vector3& p0, const Vector2& t0, const Vector3& p1, const Vector2& t1, const Vector3& p2,
                    const Vector2& t2, const char* partName, bool share);
    // Commands: 3 i1 i2 i3 adds the face (positions[i3], positions[i2], positions[i1]) with zero
    // texture coordinates; 0 ends the list; anything else is skipped. An index outside `positions`
    // stops the walk with XRD_ERR_BAD_PARAMETER.
    XRDResult AddTriangles(std::span<const Vector3> positions, std::span<const uint32_t> commands, bool share);
    // The part index of the name (appended when new); 0 for null. Later unnamed faces use it.
    int32_t SetCurrentPart(const char* name);
    void SetCurrentFlag(uint16_t flag) { mCurrentFlag = flag; }

    // Face normals ((c - b) x (a - b), normalised) summed into their vertices, then normalised.
    void ComputeNormals();
    void ComputeBounds();
    // Every position through the transform, divided by w.
    void Transform(const Transform3D& transform);
    // Swaps the first two corners of every face.
    void FlipFaces();
    // Faces of that part; -1 counts all.
    int32_t CountFaces(int32_t part) const;
    // Positions and texture coordinates within 1e-6, faces identical, part names equal.
    bool Equals(const Mesh3D& other) const;

    // The file of type "Mesh" of that name on the mesh search path: XRD_FILE_NOT_OPENED when there is
    // none, else as Read.
    XRDResult Load(const std::string& name);
    // XRD_FILE_NOT_OPENED when the file cannot be opened, else as Read.
    XRDResult LoadFromPath(const std::string& path);
    // Replaces the mesh by the stream's, binary or text (by its first byte). XRD_FILE_UNKNOWN_TAG for
    // neither, XRD_FILE_READ_FAILED when the stream ends early or holds a count larger than the bytes
    // left, an index that names nothing or more than kMaxMeshVertices vertices. A mesh that fails to
    // read is left empty.
    XRDResult Read(std::istream& in);
    // Binary (tag kMeshFileTag) or text. XRD_FILE_NOT_OPENED when the file cannot be created,
    // XRD_FILE_WRITE_FAILED when a write fails.
    XRDResult Save(const std::string& path, bool binary) const;

    // Why the last load, read or save failed, naming the file when there is one; empty after success.
    const std::string& GetErrorText() const { return mErrorText; }

    const std::vector<Vector3>& GetPositions() const { return mPositions; }
    const std::vector<Vector2>& GetTextureCoordinates() const { return mTextureCoordinates; }
    const std::vector<MeshFace>& GetFaces() const { return mFaces; }
    const std::vector<MeshVertex>& GetVertices() const { return mVertices; }
    const std::vector<std::string>& GetPartNames() const { return mPartNames; }
    int32_t GetCurrentPart() const { return mCurrentPart; }
    // The box of the positions as last computed; see AreBoundsOutOfDate.
    const BoundingBox& GetBounds() const { return mBounds; }
    bool AreBoundsOutOfDate() const { return mBoundsOutOfDate; }

    // The process-wide mesh search path, at first "Meshes; ../Meshes".
    static const std::string& GetSearchPath();
    static void SetSearchPath(const std::string& path);

private:
    void Clear();
    uint32_t FindOrAddPosition(const Vector3& p);
    uint32_t FindOrAddTextureCoordinate(const Vector2& t);
    int32_t FindOrAddPart(const std::string& name);
    uint32_t AddVertex(uint32_t position, uint32_t texture, bool share);
    XRDResult ReadBinary(std::istream& in, uint32_t tag, uint64_t bytesLeft);
    XRDResult ReadText(std::istream& in, uint64_t bytesLeft);
    // Every index names something and the vertices fit 16-bit indices.
    XRDResult CheckIndices();
    XRDResult Fail(XRDResult code, const std::string& text) const;

    std::vector<Vector3> mPositions;
    std::vector<Vector2> mTextureCoordinates;
    std::vector<MeshFace> mFaces;
    std::vector<std::string> mPartNames;
    std::vector<MeshVertex> mVertices;
    int32_t mCurrentPart = 0;
    uint16_t mCurrentFlag = 0;
    BoundingBox mBounds;
    bool mBoundsOutOfDate = true;
    mutable std::string mErrorText;
};
