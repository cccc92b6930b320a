/*
 * Builds and changes an indexed triangle mesh in memory. Faces name vertices, and vertices name a
 * position and a texture coordinate, so adding a face works upwards: find or append the points,
 * then the vertices, then the face. Normals and bounds are not kept up to date along the way: call
 * ComputeNormals and ComputeBounds once the geometry is complete. The methods index the lists
 * without checks and rely on the indices being valid.
 */
#include "XRD/meshes/Mesh3D.h"

#include <cmath>
#include <functional>

namespace {

// An absolute tolerance per component, whatever the size of the mesh. A NaN component is near
// nothing, itself included, so such a point is appended each time.
constexpr float kSamePointTolerance = 1e-6f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kSamePointTolerance;
}

bool Near(const Vector3& a, const Vector3& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

bool Near(const Vector2& a, const Vector2& b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

// The index of the first item `same` as `item`, which is added at the end when there is none.
template <typename T, typename Same>
size_t FindOrAdd(std::vector<T>& items, const T& item, Same same) {
    // A linear search in which the first match wins, not the nearest: with 0 and 0.0000016
    // present, 0.0000008 gets the index of 0.
    for (size_t i = 0; i < items.size(); ++i) {
        if (same(items[i], item)) {
            return i;
        }
    }
    items.push_back(item);
    return items.size() - 1;
}

}  // namespace

void Mesh3D::Clear() {
    mPositions.clear();
    mTextureCoordinates.clear();
    mFaces.clear();
    mPartNames.clear();
    mVertices.clear();
    // The old box stays in mBounds; this flag tells callers not to use it.
    mBoundsOutOfDate = true;
}

void Mesh3D::Reserve(size_t vertexCount, size_t faceCount) {
    mVertices.reserve(vertexCount);
    mFaces.reserve(faceCount);
}

uint32_t Mesh3D::FindOrAddPosition(const Vector3& p) {
    return static_cast<uint32_t>(
        FindOrAdd(mPositions, p, [](const Vector3& a, const Vector3& b) { return Near(a, b); }));
}

uint32_t Mesh3D::FindOrAddTextureCoordinate(const Vector2& t) {
    return static_cast<uint32_t>(
        FindOrAdd(mTextureCoordinates, t, [](const Vector2& a, const Vector2& b) { return Near(a, b); }));
}

int32_t Mesh3D::FindOrAddPart(const std::string& name) {
    return static_cast<int32_t>(FindOrAdd(mPartNames, name, std::equal_to<>()));
}

uint32_t Mesh3D::AddVertex(uint32_t position, uint32_t texture, bool share) {
    if (share) {
        // A vertex is shared while its normal is still zero. One that already has a normal, from
        // ComputeNormals or a file, is left alone and a new vertex is appended. The flag must
        // match too, so changing the current flag splits vertices at the same point.
        for (size_t i = 0; i < mVertices.size(); ++i) {
            const MeshVertex& v = mVertices[i];
            if (v.position == position && v.texture == texture && v.flag == mCurrentFlag && v.normal.x == 0.0f &&
                v.normal.y == 0.0f && v.normal.z == 0.0f) {
                return static_cast<uint32_t>(i);
            }
        }
    }
    MeshVertex vertex;
    vertex.position = position;
    vertex.texture = texture;
    vertex.flag = mCurrentFlag;
    mVertices.push_back(vertex);
    return static_cast<uint32_t>(mVertices.size() - 1);
}

int32_t Mesh3D::AddFace(const Vector3& p0, const Vector2& t0, const Vector3& p1, const Vector2& t1, const Vector3& p2,
                        const Vector2& t2, const char* partName, bool share) {
    const Vector3* points[3] = {&p0, &p1, &p2};
    const Vector2* coordinates[3] = {&t0, &t1, &t2};
    MeshFace face;
    face.part = partName != nullptr ? FindOrAddPart(partName) : mCurrentPart;
    for (int corner = 0; corner < 3; ++corner) {
        const uint32_t position = FindOrAddPosition(*points[corner]);
        const uint32_t texture = FindOrAddTextureCoordinate(*coordinates[corner]);
        face.vertices[corner] = AddVertex(position, texture, share);
    }
    mFaces.push_back(face);
    mBoundsOutOfDate = true;
    return static_cast<int32_t>(mFaces.size() - 1);
}

XRDResult Mesh3D::AddTriangles(std::span<const Vector3> positions, std::span<const uint32_t> commands, bool share) {
    const Vector2 zero;
    size_t i = 0;
    while (i < commands.size()) {
        // An unknown command is skipped as a single word, so whatever follows it is read as the
        // next command.
        const uint32_t command = commands[i++];
        if (command == 0) {
            break;
        }
        if (command != 3) {
            continue;
        }
        // The first test runs before the three indices are read, so a list cut short is refused
        // too. Faces added before the bad command stay in the mesh.
        if (commands.size() - i < 3 || commands[i] >= positions.size() || commands[i + 1] >= positions.size() ||
            commands[i + 2] >= positions.size()) {
            mBoundsOutOfDate = true;
            return XRD_ERR_BAD_PARAMETER;
        }
        // The corners are reversed: 3 0 1 2 adds the face with corners 2, 1, 0.
        AddFace(positions[commands[i + 2]], zero, positions[commands[i + 1]], zero, positions[commands[i]], zero,
                nullptr, share);
        i += 3;
    }
    mBoundsOutOfDate = true;
    return XRD_OK;
}

int32_t Mesh3D::SetCurrentPart(const char* name) {
    mCurrentPart = name != nullptr ? FindOrAddPart(name) : 0;
    return mCurrentPart;
}

void Mesh3D::ComputeNormals() {
    // Old normals are zeroed first, or a second call would add to the first one's result.
    for (MeshVertex& v : mVertices) {
        v.normal = Vector3{};
    }
    for (const MeshFace& face : mFaces) {
        MeshVertex* corners[3];
        for (int c = 0; c < 3; ++c) {
            corners[c] = &mVertices[face.vertices[c]];
        }
        const Vector3& a = mPositions[corners[0]->position];
        const Vector3& b = mPositions[corners[1]->position];
        const Vector3& c = mPositions[corners[2]->position];
        Vector3 cb;
        Vector3 ab;
        SubtractVectors(&cb, c, b);
        SubtractVectors(&ab, a, b);
        Vector3 n = CrossProduct(cb, ab);
        // Unit length before summing gives a small face the same weight as a large one. For a =
        // (1,0,0), b = (0,0,0), c = (0,1,0) the normal is (0,0,-1). Vertices shared between faces
        // end up with a blend; unshared ones keep the normal of their face.
        n.Normalize();
        for (MeshVertex* corner : corners) {
            AddVectors(&corner->normal, corner->normal, n);
        }
    }
    for (MeshVertex& v : mVertices) {
        v.normal.Normalize();
    }
}

void Mesh3D::ComputeBounds() {
    mBounds.MakeEmpty();
    for (const Vector3& p : mPositions) {
        mBounds.Extend(p);
    }
    mBoundsOutOfDate = false;
}

void Mesh3D::Transform(const Transform3D& transform) {
    // Vertex normals are not turned with the positions; ComputeNormals derives them anew.
    for (Vector3& p : mPositions) {
        Vector4 moved;
        TransformPoint4(&moved, Vector4(p), transform);
        p.SetFromHomogeneous(moved);
    }
    mBoundsOutOfDate = true;
}

void Mesh3D::FlipFaces() {
    for (MeshFace& face : mFaces) {
        // This reverses the winding, so the next ComputeNormals gives opposite face normals. The
        // bounds stay valid because no position moves.
        std::swap(face.vertices[0], face.vertices[1]);
    }
}

int32_t Mesh3D::CountFaces(int32_t part) const {
    if (part == -1) {
        return static_cast<int32_t>(mFaces.size());
    }
    int32_t count = 0;
    for (const MeshFace& face : mFaces) {
        count += face.part == part ? 1 : 0;
    }
    return count;
}

bool Mesh3D::Equals(const Mesh3D& other) const {
    // Equal sizes are settled first, which lets the loops below index both meshes. Items are
    // compared index by index, so the same points in another order make the meshes unequal.
    if (mPositions.size() != other.mPositions.size() ||
        mTextureCoordinates.size() != other.mTextureCoordinates.size() || mFaces != other.mFaces ||
        mPartNames != other.mPartNames) {
        return false;
    }
    for (size_t i = 0; i < mPositions.size(); ++i) {
        if (!Near(mPositions[i], other.mPositions[i])) {
            return false;
        }
    }
    for (size_t i = 0; i < mTextureCoordinates.size(); ++i) {
        if (!Near(mTextureCoordinates[i], other.mTextureCoordinates[i])) {
            return false;
        }
    }
    return true;
}
