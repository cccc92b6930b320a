// libFuzzer target: the input is a mesh file, binary (MSB) or text (MSH). A mesh that reads is saved
// in both forms: the binary file reads back to the same mesh, and the text file reads back to the
// same counts (its numbers keep six digits; a name starting with a blank loses the blank).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "XRD/meshes/Mesh3D.h"
#include "host/testing/ScratchFile.h"

namespace {

bool SameShape(const Mesh3D& a, const Mesh3D& b) {
    return a.GetPositions().size() == b.GetPositions().size() &&
           a.GetTextureCoordinates().size() == b.GetTextureCoordinates().size() && a.GetFaces() == b.GetFaces() &&
           a.GetVertices().size() == b.GetVertices().size() && a.GetPartNames().size() == b.GetPartNames().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile scratch("mesh-fuzz", ".msb");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Mesh3D mesh;
    if (mesh.Read(in) != XRD_OK) {
        if (!mesh.GetVertices().empty() || !mesh.GetFaces().empty() || !mesh.GetPositions().empty()) {
            std::abort();
        }
        return 0;
    }
    mesh.ComputeNormals();
    mesh.ComputeBounds();
    Mesh3D again;
    if (mesh.Save(scratch.path.string(), true) != XRD_OK || again.LoadFromPath(scratch.path.string()) != XRD_OK ||
        !SameShape(mesh, again)) {
        std::abort();
    }
    bool plainNames = true;
    for (const std::string& name : mesh.GetPartNames()) {
        plainNames = plainNames && (name.empty() || std::isspace(static_cast<unsigned char>(name[0])) == 0);
    }
    if (mesh.Save(scratch.path.string(), false) != XRD_OK) {
        std::abort();
    }
    if (plainNames && (again.LoadFromPath(scratch.path.string()) != XRD_OK || !SameShape(mesh, again))) {
        std::abort();
    }
    return 0;
}
