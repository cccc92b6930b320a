// The sample people's suits on the skeleton "adult". A person's body suit is the person: head (with
// hair and the face texture), torso in the shirt, upper arms, forearms and hands; "person" is the
// anyone's, and each roster person has one named by its name in lower case, in the skin, hair and shirt
// of its portrait (tools/bmpmake/PeopleLooks.h), coloured through small textures of their own. The two
// outfits are clothes over any body: "casual" (jeans and shoes) and "formal" (a jacket with long
// sleeves over the shirt, trousers and black shoes), anyone's outfit 1; each roster person has its own
// outfit 1, its sleepwear ("ada-sleepwear": pyjamas in a colour of its own, bare feet). The extra suit
// "cap" is worn on the head; "adult", named after the skeleton, is "person" in "casual" in one suit, for
// the animation browser. Meshes
// are in the skeleton's bone spaces (designed in metres, y up, face toward +z; written in scene units,
// those worn on the head laid along +x), wound clockwise on the screen seen from outside, with their
// normals stored.
#pragma once

#include <string>
#include <vector>

#include "XRD/meshes/Mesh3D.h"
#include "anim/characters/Suit.h"
#include "tools/bmpmake/BmpImage.h"

namespace charmake {

constexpr const char* kBodySuit = "person";
constexpr const char* kFirstOutfit = "casual";
constexpr const char* kSecondOutfit = "formal";
constexpr const char* kExtraSuit = "cap";
// Named after the skeleton: "person" in "casual", whole, for a preview of the skeleton alone.
constexpr const char* kSkeletonSuit = "adult";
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
bmpmake::Image MakeFaceImage(bmpmake::Rgb skin, bmpmake::Rgb hair);

struct SampleTexture {
    std::string name;
    bmpmake::Image image;
};
// The face of "person" ("face"), the second outfit's trousers ("slacks"), and each roster person's face, skin,
// hair, shirt and sleepwear.
std::vector<SampleTexture> MakeSampleTextures();

}  // namespace charmake
