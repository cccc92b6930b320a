#include "tools/charmake/SampleSuits.h"
#include "XRD/algebra/Vector.h"

#include <memory>

#include "anim/characters/Skin.h"
#include "anim/skeleton/Quaternion.h"
#include "tools/bmpmake/PeopleLooks.h"
#include "tools/charmake/SampleSkeleton.h"

namespace charmake {

namespace {

const char* const kSides[] = {"L", "R"};

// The second outfit's trousers: a texture of warm beige. (The built-in "BeigeMatte" is an olive that
// any light turns lime green.)
constexpr const char* kSlacksTexture = "slacks";
constexpr bmpmake::Rgb kSlacksColour{196, 176, 140};

Vector3 Plus(const Vector3& a, const Vector3& b) {
    return Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

// A rectangle from `corner` along u and v in two triangles whose corners run so that their edges'
// cross product points along `outward`: clockwise on the screen seen from that side. Texture
// coordinates go from (0, 0) at the corner to (1, 1) when `textured`, else all 0.
void AddQuad(Mesh3D& mesh, const Vector3& corner, const Vector3& u, const Vector3& v, const Vector3& outward,
             const char* part, bool textured) {
    const Vector3 p[4] = {corner, Plus(corner, u), Plus(Plus(corner, u), v), Plus(corner, v)};
    const Vector2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2 none;
    auto at = [&](int i) { return textured ? t[i] : none; };
    const Vector3 n = CrossProduct(u, v);
    const bool along = n.x * outward.x + n.y * outward.y + n.z * outward.z > 0;
    const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : order) {
        const int a = tri[0];
        const int b = along ? tri[1] : tri[2];
        const int c = along ? tri[2] : tri[1];
        // Every triangle its own vertices, so that each keeps its face's normal: flat boxes.
        mesh.AddFace(p[a], at(a), p[b], at(b), p[c], at(c), part, false);
    }
}

// A box; `frontPart` (when given) covers the +z side with a texture, its top-left corner seen from the
// front at texture (0, 0) (the viewer's right is -x).
void AddBox(Mesh3D& mesh, const Vector3& lo, const Vector3& hi, const char* part, const char* frontPart = nullptr) {
    const Vector3 size{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    // Front and back.
    if (frontPart != nullptr) {
        AddQuad(mesh, hi, {-size.x, 0, 0}, {0, -size.y, 0}, {0, 0, 1}, frontPart, true);
    } else {
        AddQuad(mesh, {lo.x, lo.y, hi.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1}, part, false);
    }
    AddQuad(mesh, lo, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, part, false);
    // Sides, top and bottom.
    AddQuad(mesh, lo, {0, size.y, 0}, {0, 0, size.z}, {-1, 0, 0}, part, false);
    AddQuad(mesh, {hi.x, lo.y, lo.z}, {0, size.y, 0}, {0, 0, size.z}, {1, 0, 0}, part, false);
    AddQuad(mesh, lo, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0}, part, false);
    AddQuad(mesh, {lo.x, hi.y, lo.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, part, false);
}

// Designed in metres standing in the bone's space; written in scene units, and for the meshes worn on
// "HEAD" laid along +x, which the bone's rest rotation undoes.
SampleMesh Finish(const std::string& name, Mesh3D mesh, bool text = false, bool onHead = false) {
    Transform3D written;
    written.SetUniformScale(kSceneUnitsPerMetre);
    if (onHead) {
        const Quaternion rest = HeadRestRotation();
        const Transform3D layDown = QuaternionToMatrix(Quaternion(-rest.x, -rest.y, -rest.z, rest.w));
        Transform3D scaled = written;
        MultiplyTransforms(&written, scaled, layDown);
    }
    mesh.Transform(written);
    mesh.ComputeNormals();
    mesh.ComputeBounds();
    return SampleMesh{name, std::move(mesh), text};
}

SampleMesh Box(const std::string& name, const Vector3& lo, const Vector3& hi, const char* part) {
    Mesh3D mesh;
    AddBox(mesh, lo, hi, part);
    return Finish(name, std::move(mesh));
}

// An upper arm: a sleeve above the bare arm.
SampleMesh UpperArm(const std::string& name, const char* sleeve, const char* skin) {
    Mesh3D mesh;
    AddBox(mesh, {-0.055f, -0.14f, -0.055f}, {0.055f, 0.04f, 0.055f}, sleeve);
    AddBox(mesh, {-0.045f, -0.3f, -0.045f}, {0.045f, -0.14f, 0.045f}, skin);
    return Finish(name, std::move(mesh));
}

// A calf: the trouser leg above the ankle.
SampleMesh Calf(const std::string& name, const char* trousers) {
    return Box(name, {-0.06f, -kCalfLength + 0.02f, -0.06f}, {0.06f, 0.0f, 0.06f}, trousers);
}

// A body suit's meshes, "<prefix>_head" and so on: the head with the face on its front and hair over
// its crown and the back of it, the torso in the shirt, the upper arms' short sleeves, bare forearms and
// hands; without `hair` only the face's texture shows any. A jacket's torso and sleeves ("formal")
// enclose the torso and upper arms.
void AddBodyMeshes(std::vector<SampleMesh>* meshes, const std::string& prefix, const char* skin, const char* hair,
                   const char* face, const char* shirt) {
    Mesh3D head;
    AddBox(head, {-0.1f, 0.0f, -0.1f}, {0.1f, 0.26f, 0.11f}, skin, face);
    AddBox(head, {-0.04f, -0.08f, -0.04f}, {0.04f, 0.0f, 0.04f}, skin);
    if (hair != nullptr) {
        // Down to the face texture's own hairline in front, so that no band of skin shows above it.
        AddBox(head, {-0.105f, 0.21f, -0.105f}, {0.105f, 0.28f, 0.115f}, hair);
        AddBox(head, {-0.105f, 0.06f, -0.105f}, {0.105f, 0.21f, -0.03f}, hair);
    }
    meshes->push_back(Finish(prefix + "_head", std::move(head), false, true));
    meshes->push_back(Box(prefix + "_torso", {-0.18f, -0.15f, -0.1f}, {0.18f, 0.33f, 0.1f}, shirt));
    meshes->push_back(UpperArm(prefix + "_upperarm", shirt, skin));
    meshes->push_back(Box(prefix + "_forearm", {-0.04f, -0.27f, -0.04f}, {0.04f, 0.0f, 0.04f}, skin));
    meshes->push_back(Box(prefix + "_hand", {-0.025f, -0.13f, -0.045f}, {0.025f, 0.0f, 0.045f}, skin));
}

// A roster person's texture names: "<name>_skin" and so on.
std::string TextureName(int32_t rosterIndex, const char* what) {
    return bmpmake::BodySuitName(rosterIndex) + "_" + what;
}

// A texture of one colour: every face but the face's front shows its corner.
bmpmake::Image Swatch(bmpmake::Rgb colour) {
    return bmpmake::Image(4, 4, colour);
}

}  // namespace

std::vector<SampleMesh> MakeSampleMeshes() {
    std::vector<SampleMesh> meshes;
    // The body suits: anyone's in the built-in colours, each roster person's in its own textures.
    AddBodyMeshes(&meshes, "adult", "Flesh", nullptr, kFaceTexture, "T-shirt");
    for (int32_t r = 0; r < 8; ++r) {
        AddBodyMeshes(&meshes, bmpmake::BodySuitName(r), TextureName(r, "skin").c_str(), TextureName(r, "hair").c_str(),
                      TextureName(r, "face").c_str(), TextureName(r, "shirt").c_str());
    }
    // The first outfit.
    meshes.push_back(Box("casual_pelvis", {-0.16f, -0.12f, -0.1f}, {0.16f, 0.1f, 0.1f}, "Jeans"));
    meshes.push_back(Box("casual_thigh", {-0.075f, -kThighLength, -0.075f}, {0.075f, 0.05f, 0.075f}, "Jeans"));
    meshes.push_back(Calf("casual_calf", "Jeans"));
    meshes.push_back(Box("casual_foot", {-0.05f, -kAnkleHeight, -0.06f}, {0.05f, 0.04f, 0.18f}, "Shoes"));
    // The second outfit: the jacket a little larger than the body's torso and arms, so that it hides them.
    meshes.push_back(Box("formal_pelvis", {-0.16f, -0.12f, -0.1f}, {0.16f, 0.1f, 0.1f}, kSlacksTexture));
    meshes.push_back(Box("formal_torso", {-0.19f, -0.16f, -0.11f}, {0.19f, 0.34f, 0.11f}, "red"));
    meshes.push_back(Box("formal_upperarm", {-0.062f, -0.31f, -0.062f}, {0.062f, 0.05f, 0.062f}, "red"));
    meshes.push_back(Box("formal_thigh", {-0.075f, -kThighLength, -0.075f}, {0.075f, 0.05f, 0.075f}, kSlacksTexture));
    meshes.push_back(Calf("formal_calf", kSlacksTexture));
    meshes.push_back(Box("formal_foot", {-0.05f, -kAnkleHeight, -0.06f}, {0.05f, 0.04f, 0.2f}, "black"));
    // Each roster person's sleepwear, in its own colour: a pyjama top with long sleeves, a little larger
    // than the body's torso and arms so that it hides the shirt, long trousers, and bare feet.
    for (int32_t r = 0; r < 8; ++r) {
        const std::string prefix = bmpmake::SleepwearSuitName(r);
        const std::string cloth = TextureName(r, "sleepwear");
        const std::string skin = TextureName(r, "skin");
        meshes.push_back(Box(prefix + "_pelvis", {-0.16f, -0.12f, -0.1f}, {0.16f, 0.1f, 0.1f}, cloth.c_str()));
        meshes.push_back(Box(prefix + "_torso", {-0.19f, -0.16f, -0.11f}, {0.19f, 0.34f, 0.11f}, cloth.c_str()));
        meshes.push_back(Box(prefix + "_upperarm", {-0.062f, -0.31f, -0.062f}, {0.062f, 0.05f, 0.062f}, cloth.c_str()));
        meshes.push_back(
            Box(prefix + "_thigh", {-0.075f, -kThighLength, -0.075f}, {0.075f, 0.05f, 0.075f}, cloth.c_str()));
        meshes.push_back(Calf(prefix + "_calf", cloth.c_str()));
        meshes.push_back(Box(prefix + "_foot", {-0.045f, -kAnkleHeight, -0.05f}, {0.045f, 0.03f, 0.16f}, skin.c_str()));
    }
    // The extra suit: a cap with a peak over the face, kept as text.
    Mesh3D cap;
    AddBox(cap, {-0.11f, 0.2f, -0.11f}, {0.11f, 0.3f, 0.12f}, "yellow");
    AddBox(cap, {-0.09f, 0.2f, 0.12f}, {0.09f, 0.22f, 0.22f}, "yellow");
    meshes.push_back(Finish("cap", std::move(cap), true, true));
    return meshes;
}

std::vector<Suit*> MakeSampleSuits() {
    std::vector<Suit*> suits;
    auto add = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& skins) {
        auto* suit = new Suit;
        suit->AddRef();
        suit->SetName(name);
        for (const auto& [bone, mesh] : skins) {
            auto skin = std::make_unique<Skin>();
            skin->SetBoneName(bone);
            skin->SetMeshName(mesh);
            suit->AddSkin(std::move(skin));
        }
        suits.push_back(suit);
    };
    auto body = [&](const std::string& name, const std::string& prefix) {
        std::vector<std::pair<std::string, std::string>> skins = {{"SPINE", prefix + "_torso"},
                                                                  {"HEAD", prefix + "_head"}};
        for (const char* side : kSides) {
            const std::string s = side;
            skins.push_back({s + "_UPPERARM", prefix + "_upperarm"});
            skins.push_back({s + "_FOREARM", prefix + "_forearm"});
            skins.push_back({s + "_HAND", prefix + "_hand"});
        }
        add(name, skins);
    };
    body(kBodySuit, "adult");
    for (int32_t r = 0; r < 8; ++r) {
        body(bmpmake::BodySuitName(r), bmpmake::BodySuitName(r));
    }
    std::vector<std::pair<std::string, std::string>> whole;
    for (const char* outfit : {kFirstOutfit, kSecondOutfit}) {
        const std::string o = outfit;
        std::vector<std::pair<std::string, std::string>> skins = {{"ROOT", o + "_pelvis"}};
        if (o == kSecondOutfit) {
            skins.push_back({"SPINE", o + "_torso"});
        }
        for (const char* side : kSides) {
            const std::string s = side;
            if (o == kSecondOutfit) {
                skins.push_back({s + "_UPPERARM", o + "_upperarm"});
            }
            skins.push_back({s + "_THIGH", o + "_thigh"});
            skins.push_back({s + "_CALF", o + "_calf"});
            skins.push_back({s + "_FOOT", o + "_foot"});
        }
        add(outfit, skins);
        if (o == kFirstOutfit) {
            whole = skins;
        }
    }
    add(kExtraSuit, {{"HEAD", "cap"}});
    // The skeleton's own suit, which a preview of "adult" alone wears: anyone's body in the first outfit.
    for (int32_t i = 0; i < suits.front()->GetSkinCount(); ++i) {
        const Skin* skin = suits.front()->GetSkin(i);
        whole.push_back({skin->GetBoneName(), skin->GetMeshName()});
    }
    add(kSkeletonSuit, whole);
    // Each roster person's sleepwear: its outfit 1, over the pelvis, torso, upper arms and legs.
    for (int32_t r = 0; r < 8; ++r) {
        const std::string name = bmpmake::SleepwearSuitName(r);
        std::vector<std::pair<std::string, std::string>> skins = {{"ROOT", name + "_pelvis"},
                                                                  {"SPINE", name + "_torso"}};
        for (const char* side : kSides) {
            const std::string s = side;
            skins.push_back({s + "_UPPERARM", name + "_upperarm"});
            skins.push_back({s + "_THIGH", name + "_thigh"});
            skins.push_back({s + "_CALF", name + "_calf"});
            skins.push_back({s + "_FOOT", name + "_foot"});
        }
        add(name, skins);
    }
    return suits;
}

bmpmake::Image MakeFaceImage(bmpmake::Rgb skin, bmpmake::Rgb hair) {
    const bmpmake::Rgb white{250, 250, 250};
    const bmpmake::Rgb iris{40, 70, 140};
    const bmpmake::Rgb mouth{190, 40, 50};
    bmpmake::Image face(16, 20, skin);
    face.Fill(0, 0, 16, 4, hair);
    face.Fill(0, 4, 2, 8, hair);
    face.Fill(14, 4, 16, 8, hair);
    for (int eye : {3, 10}) {
        face.Fill(eye, 8, eye + 3, 10, white);
        face.Fill(eye + 1, 8, eye + 2, 10, iris);
    }
    face.Fill(7, 10, 9, 13, bmpmake::Shade(skin, -40));
    face.Fill(5, 15, 11, 16, mouth);
    return face;
}

std::vector<SampleTexture> MakeSampleTextures() {
    std::vector<SampleTexture> textures;
    textures.push_back({kFaceTexture, MakeFaceImage({245, 184, 170}, {90, 55, 30})});
    textures.push_back({kSlacksTexture, Swatch(kSlacksColour)});
    for (int32_t r = 0; r < 8; ++r) {
        const bmpmake::Looks& looks = bmpmake::kPeopleLooks[r];
        textures.push_back({TextureName(r, "face"), MakeFaceImage(looks.skin, looks.hair)});
        textures.push_back({TextureName(r, "skin"), Swatch(looks.skin)});
        textures.push_back({TextureName(r, "hair"), Swatch(looks.hair)});
        textures.push_back({TextureName(r, "shirt"), Swatch(looks.shirt)});
        textures.push_back({TextureName(r, "sleepwear"), Swatch(looks.sleepwear)});
    }
    return textures;
}

}  // namespace charmake
