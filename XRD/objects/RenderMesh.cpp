/*
 * Turns a mesh and its materials into one execute buffer and runs that buffer to draw. Loading
 * reads the mesh, drops the old materials, binds new ones by part name and then builds the buffer;
 * Render only executes what was last built. The steps share mBuildPending, through which the
 * outermost operation claims the single build at the end. Material handles and wrap settings are
 * copied into the buffer, so a later change to them shows only after another BuildExecuteBuffer.
 */
#include "XRD/objects/RenderMesh.h"

#include "XRD/device/Device3D.h"
#include "XRD/materials/Material.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

// Set for the length of an outer operation, so that the steps inside it leave the rebuild to it.
class BuildGuard {
public:
    // Reads the flag before setting it, so only the first guard takes the build: LoadWith gets
    // true, and the BindMaterials it calls gets false. There is no destructor to clear the flag;
    // BuildExecuteBuffer does that, so whoever took the guard must call it.
    explicit BuildGuard(bool& pending) : mPending(pending), mTook(!pending) { mPending = true; }
    bool Took() const { return mTook; }

private:
    bool& mPending;
    bool mTook;
};

IDirect3DDevice* Direct3DDeviceOf(Device3D* device) {
    return device != nullptr ? device->GetDirect3DDevice() : nullptr;
}

}  // namespace

RenderMesh::RenderMesh(Device3D* device) : ConcreteRenderObject(device), mBuffer(Direct3DDeviceOf(device)) {}

// The materials go back through the device, so the device must outlive the mesh.
RenderMesh::~RenderMesh() {
    ReleaseMaterials();
}

void RenderMesh::ReleaseMaterials() {
    if (GetDevice() == nullptr) {
        return;
    }
    for (Material* material : mMaterials) {
        GetDevice()->ReleaseMaterial(material);
    }
    mMaterials.clear();
}

void RenderMesh::SetMaterial(int32_t index, Material* material) {
    // The new reference is taken before the old one is dropped, so setting a slot to the material
    // it already holds cannot lose the last reference.
    material->AddRef();
    if (index >= 0 && index < GetMaterialCount()) {
        GetDevice()->ReleaseMaterial(mMaterials[static_cast<size_t>(index)]);
        mMaterials[static_cast<size_t>(index)] = material;
    } else {
        // The index is not kept: with two materials bound, index 7 lands in slot 2.
        mMaterials.push_back(material);
    }
}

// Takes effect at the next BuildExecuteBuffer, which writes both settings into the render state.
void RenderMesh::SetTextureWrap(bool wrapU, bool wrapV) {
    mWrapU = wrapU;
    mWrapV = wrapV;
}

XRDResult RenderMesh::BindMaterials() {
    if (GetDevice() == nullptr) {
        // Returns before the guard is made; otherwise mBuildPending would stay set with no build
        // to clear it.
        return XRD_ERR_NOT_INITIALIZED;
    }
    BuildGuard guard(mBuildPending);
    const std::vector<std::string>& names = mMesh.GetPartNames();
    XRDResult result = XRD_OK;
    const size_t parts = names.empty() ? 1 : names.size();
    for (size_t i = 0; i < parts && result == XRD_OK; ++i) {
        Material* material = nullptr;
        result = GetDevice()->GetMaterial(names.empty() ? "default" : names[i].c_str(), &material);
        if (result == XRD_OK) {
            SetMaterial(static_cast<int32_t>(i), material);
            // SetMaterial took its own reference, so the one that came with the fetch is given
            // back.
            GetDevice()->ReleaseMaterial(material);
        }
    }
    if (guard.Took()) {
        // Builds even when a material failed, with the ones bound so far; the earlier error is the
        // one reported.
        const XRDResult built = BuildExecuteBuffer();
        if (result == XRD_OK) {
            result = built;
        }
    }
    return result;
}

template <typename Read>
XRDResult RenderMesh::LoadWith(Read read) {
    BuildGuard guard(mBuildPending);
    XRDResult result = read(mMesh);
    if (result == XRD_OK) {
        // Emptying the list first makes the new parts append from slot 0, so no material of a
        // longer old mesh is left behind.
        ReleaseMaterials();
        result = BindMaterials();
    }
    if (guard.Took()) {
        const XRDResult built = BuildExecuteBuffer();
        if (result == XRD_OK) {
            result = built;
        }
    }
    return result;
}

XRDResult RenderMesh::Load(const std::string& name) {
    return LoadWith([&name](Mesh3D& mesh) { return mesh.Load(name); });
}

XRDResult RenderMesh::LoadFromPath(const std::string& path) {
    return LoadWith([&path](Mesh3D& mesh) { return mesh.LoadFromPath(path); });
}

XRDResult RenderMesh::BuildExecuteBuffer() {
    if (mMesh.AreBoundsOutOfDate()) {
        mMesh.ComputeBounds();
        mChanged = false;
    }
    // Cleared before the first step that can fail, so a failed build does not keep later loads
    // from building.
    mBuildPending = false;

    ExecuteBufferBuilder builder(Direct3DDeviceOf(GetDevice()));
    const std::vector<MeshVertex>& vertices = mMesh.GetVertices();
    const std::vector<Vector3>& positions = mMesh.GetPositions();
    const std::vector<Vector2>& coordinates = mMesh.GetTextureCoordinates();
    std::vector<D3DVERTEX> d3dVertices(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& v = vertices[i];
        // A mesh vertex holds separate indices for position and texture coordinate, while Direct3D
        // wants whole vertices, so shared values are copied out here. Both indices must lie within
        // their tables.
        const Vector3& p = positions[v.position];
        const Vector2& t = coordinates[v.texture];
        d3dVertices[i] = D3DVERTEX{p.x, p.y, p.z, v.normal.x, v.normal.y, v.normal.z, t.x, t.y};
    }
    const uint32_t vertexCount = static_cast<uint32_t>(d3dVertices.size());
    XRDResult result = builder.AppendVertices(vertexCount, d3dVertices.data());
    // Reset the extent, so that what Direct3D reports covers only what this buffer draws.
    if (result == XRD_OK) {
        result = builder.Append(
            OpSetStatus(D3DSETSTATUS_STATUS | D3DSETSTATUS_EXTENTS, 0x1FFF000, D3DRECT{32767, 32767, -32768, -32768}));
    }
    const std::vector<MeshFace>& faces = mMesh.GetFaces();
    // Each part sets its material, lights the vertices with it, sets texture and wrapping, then
    // draws. The order matters, because lighting uses the material current at that moment. All
    // vertices are processed again for each part, over the same range, so the triangles must
    // follow before the next part overwrites the results.
    for (size_t part = 0; part < mMaterials.size() && result == XRD_OK; ++part) {
        const Material* material = mMaterials[part];
        OpStateLight light;
        light.Add(D3DLIGHTSTATE_MATERIAL, material->GetHandle());
        OpStateRender render;
        render.Add(D3DRENDERSTATE_TEXTUREHANDLE, material->GetTextureHandle());
        render.Add(D3DRENDERSTATE_WRAPU, mWrapU ? 1 : 0);
        render.Add(D3DRENDERSTATE_WRAPV, mWrapV ? 1 : 0);
        result = builder.Append(light);
        if (result == XRD_OK) {
            result = builder.Append(OpProcessVertices(D3DPROCESSVERTICES_TRANSFORMLIGHT, 0, 0, vertexCount));
        }
        if (result == XRD_OK) {
            result = builder.Append(render);
        }
        // A list counts at most 65535 triangles; a part with more takes several.
        OpTriangleList list;
        // Scans the whole face list for every part, so faces need not be sorted by part. A face
        // whose part number has no material is not drawn.
        for (const MeshFace& face : faces) {
            if (result != XRD_OK) {
                break;
            }
            if (face.part != static_cast<int32_t>(part)) {
                continue;
            }
            if (!list.Add(static_cast<uint16_t>(face.vertices[0]), static_cast<uint16_t>(face.vertices[1]),
                          static_cast<uint16_t>(face.vertices[2]), D3DTRIFLAG_EDGEENABLETRIANGLE)) {
                // The full list refused this face, so it is written out and the face opens a new
                // one: 70000 triangles become lists of 65535 and 4465.
                result = builder.AppendTriangles(list);
                list = OpTriangleList();
                list.Add(static_cast<uint16_t>(face.vertices[0]), static_cast<uint16_t>(face.vertices[1]),
                         static_cast<uint16_t>(face.vertices[2]), D3DTRIFLAG_EDGEENABLETRIANGLE);
            }
        }
        // Writes the remainder; a part without faces adds no list.
        if (result == XRD_OK && list.Count() > 0) {
            result = builder.AppendTriangles(list);
        }
    }
    if (result == XRD_OK) {
        result = builder.Append(OpExit());
    }
    if (result == XRD_OK) {
        // Reached only when every instruction was appended, so an earlier failure leaves mBuffer
        // as it was.
        result = mBuffer.Build(builder);
    }
    return result;
}

XRDResult RenderMesh::Render(Viewport3D* viewport, int32_t mode) {
    bool clipped = false;
    if (mode == kRenderTestBounds || mode == kRenderCrossesView) {
        const uint32_t code = ClipTest(viewport, GetBounds());
        if ((code & kClipAllBeyond) != 0) {
            mScreenRect = kEmptyScreenRect;
            return XRD_OK;
        }
        // Some corner is outside but not all beyond one plane, so the buffer must run with
        // clipping. A caller that passes kRenderWhollyInside skips the test and gets an unclipped
        // run.
        clipped = code != 0;
    }
    mBuffer.SetClipped(clipped);
    const XRDResult result = viewport->Execute(mBuffer);
    mScreenRect = result == XRD_OK ? viewport->GetLastExtent() : kEmptyScreenRect;
    return result;
}
