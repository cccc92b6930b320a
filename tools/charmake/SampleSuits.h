// The sample people's suits: the body suit "casual" (a box-like mesh on every bone of the skeleton
// "adult", dressed in "Flesh", "T-shirt", "Jeans" and "Shoes", with the face texture on the front of
// the head), a second outfit "formal" that shares the head, forearms and hands, and the extra suit
// "cap" worn on the head. Meshes are in the skeleton's bone spaces (designed in metres, y up, face toward
// +z; written in scene units, those worn on the head laid along +x), wound clockwise on the screen seen
// from outside, with their normals stored.
#pragma once

#include <string>
#include <vector>

#include "XRD/meshes/Mesh3D.h"
#include "anim/Suit.h"
#include "tools/bmpmake/BmpImage.h"

namespace charmake {

constexpr const char* kBodySuit = "casual";
constexpr const char* kSecondOutfit = "formal";
constexpr const char* kExtraSuit = "cap";
// The texture of the face, "face.bmp" in the textures folder, and the head's part that shows it.
constexpr const char* kFaceTexture = "face";

struct SampleMesh {
    std::string name;
    Mesh3D mesh;
    // Written as text ("MSH") rather than binary ("MSB").
    bool text = false;
};

std::vector<SampleMesh> MakeSampleMeshes();
// Each with one reference, held by the caller.
std::vector<Suit*> MakeSampleSuits();
// A small face: hair, eyes and a mouth on skin.
bmpmake::Image MakeFaceImage();

}  // namespace charmake
