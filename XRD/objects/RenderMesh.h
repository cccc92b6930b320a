// The drawable form of a mesh: bound to one 3D device, one material per mesh part, and one execute
// buffer that transforms and lights the vertices once per material and draws the whole mesh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XRD/buffers/ExecuteBuffer.h"
#include "XRD/meshes/Mesh3D.h"
#include "XRD/objects/ConcreteRenderObject.h"

class Material;

class RenderMesh : public ConcreteRenderObject {
public:
    explicit RenderMesh(Device3D* device);

    XRDResult Render(Viewport3D* viewport, int32_t mode) override;
    BoundingBox GetBounds() override { return mMesh.GetBounds(); }
    bool IsChanged() override { return mChanged; }

    // For editing: the mesh counts as modified from then on.
    Mesh3D& EditMesh() {
        mModified = true;
        return mMesh;
    }
    const Mesh3D& GetMesh() const { return mMesh; }
    bool IsModified() const { return mModified; }

    // The file of that name on the mesh search path, or a file path. After a good read the materials
    // are bound anew; the buffer is rebuilt even after a failed read, whose code is answered.
    XRDResult Load(const std::string& name);
    XRDResult LoadFromPath(const std::string& path);
    XRDResult Save(const std::string& path, bool binary) const { return mMesh.Save(path, binary); }

    // Fetches the material named by each part ("default" for a mesh that names none). A failure
    // leaves the parts bound so far.
    XRDResult BindMaterials();
    // Replaces the material of part `index`, or appends it for any index outside the list.
    void SetMaterial(int32_t index, Material* material);
    int32_t GetMaterialCount() const { return static_cast<int32_t>(mMaterials.size()); }
    Material* GetMaterial(int32_t index) const { return mMaterials[static_cast<size_t>(index)]; }
    void SetTextureWrap(bool wrapU, bool wrapV);

    // Lays out and creates the execute buffer from the mesh and the bound materials.
    XRDResult BuildExecuteBuffer();
    const ExecuteBuffer& GetExecuteBuffer() const { return mBuffer; }

protected:
    ~RenderMesh() override;

private:
    template <typename Read>
    XRDResult LoadWith(Read read);
    void ReleaseMaterials();

    Mesh3D mMesh;
    ExecuteBuffer mBuffer;
    bool mModified = false;
    bool mWrapU = false;
    bool mWrapV = false;
    std::vector<Material*> mMaterials;
    bool mBuildPending = false;
};
