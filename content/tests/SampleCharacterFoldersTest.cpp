// The sample people as the animation system loads them at start-up: every "cmx" file of the character
// folders (the data folder's "cmx", then the folders of that name followed by "2", "3" and "preview",
// where they exist) over a real 3D device, every skin with its mesh, every skill with its frames, and
// nothing said on the 3D library's debug stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "XRD/diagnostics/XRDDebugStream.h"
#include "XRD/materials/Material.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/testing/AttachedDevices.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/Skin.h"
#include "anim/characters/Suit.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"

namespace {

// The character folders in the order the game searches them: the first name loaded wins.
std::vector<std::string> CharacterFolders() {
    std::string folder = TOVIS_CONTENT_DIR "cmx";
    return {folder + "/", folder + "2/", folder + "3/", folder + "preview/"};
}

SearchPath CharacterPath() {
    std::string text;
    for (const std::string& folder : CharacterFolders())
        text += (text.empty() ? "" : ";") + folder;
    return SearchPath(text);
}

// The files of the character folders with one of the extensions, by base name.
std::set<std::string> FilesWith(const std::set<std::string>& extensions) {
    std::set<std::string> names;
    for (const std::string& folder : CharacterFolders()) {
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && extensions.count(entry.path().extension().string()) != 0)
                names.insert(entry.path().stem().string());
        }
    }
    return names;
}

class SampleCharacterFoldersTest : public ::testing::Test {
protected:
    SampleCharacterFoldersTest() {
        frameWork_.debugStream = &debug_;
        devices_.anim->SetTextureSearchPath(TOVIS_CONTENT_DIR "Textures");
    }

    cJXDebugStreamW95 debug_;
    FrameWorkDouble frameWork_;
    AttachedDevices devices_{800, 600, false};
};

TEST_F(SampleCharacterFoldersTest, EveryFileLoadsWithEveryMeshAndFrameAndNothingOnTheDebugStream) {
    CharacterData data(devices_.device.get());
    EXPECT_EQ(data.LoadAll(CharacterPath()), 0);
    EXPECT_EQ(data.GetLastProblem(), "");
    EXPECT_EQ(debug_.GetText(), "");
    EXPECT_EQ(XRDDebugStream().GetText(), "") << "nothing left unflushed either";

    // Each file alone gives the same records: none was lost or cut short in the whole load.
    const std::set<std::string> files = FilesWith({".cmx"});
    ASSERT_FALSE(files.empty());
    int32_t skeletons = 0;
    int32_t suits = 0;
    int32_t skills = 0;
    for (const std::string& file : files) {
        CharacterData alone(nullptr);
        ASSERT_EQ(alone.LoadFileByName(file, CharacterPath()), 0) << alone.GetLastProblem();
        for (int32_t i = 0; i < alone.GetSkeletonCount(); ++i)
            EXPECT_NE(data.FindSkeleton(alone.GetSkeleton(i)->GetName()), nullptr) << file;
        for (int32_t i = 0; i < alone.GetSuitCount(); ++i)
            EXPECT_NE(data.FindSuit(alone.GetSuit(i)->GetName()), nullptr) << file;
        for (int32_t i = 0; i < alone.GetSkillCount(); ++i)
            EXPECT_NE(data.FindSkill(alone.GetSkill(i)->GetName()), nullptr) << file;
        skeletons += alone.GetSkeletonCount();
        suits += alone.GetSuitCount();
        skills += alone.GetSkillCount();
    }
    // The sample files share no names.
    EXPECT_EQ(data.GetSkeletonCount(), skeletons);
    EXPECT_EQ(data.GetSuitCount(), suits);
    EXPECT_EQ(data.GetSkillCount(), skills);
    ASSERT_NE(data.FindSkeleton("adult"), nullptr);

    // Every skin of every suit has its mesh, and every mesh file is some skin's.
    std::set<std::string> meshes;
    bool faceTextured = false;
    for (int32_t i = 0; i < data.GetSuitCount(); ++i) {
        Suit* suit = data.GetSuit(i);
        ASSERT_GT(suit->GetSkinCount(), 0) << suit->GetName();
        for (int32_t s = 0; s < suit->GetSkinCount(); ++s) {
            Skin* skin = suit->GetSkin(s);
            auto* mesh = dynamic_cast<RenderMesh*>(skin->GetRenderObject());
            ASSERT_NE(mesh, nullptr) << suit->GetName() << " on " << skin->GetBoneName();
            EXPECT_GT(mesh->GetMesh().GetFaces().size(), 0u) << skin->GetMeshName();
            EXPECT_NE(data.GetSkeleton(0)->FindBone(skin->GetBoneName()), nullptr) << skin->GetBoneName();
            ASSERT_EQ(mesh->GetMaterialCount(), static_cast<int32_t>(mesh->GetMesh().GetPartNames().size()));
            for (int32_t m = 0; m < mesh->GetMaterialCount(); ++m) {
                ASSERT_NE(mesh->GetMaterial(m), nullptr) << skin->GetMeshName() << " part " << m;
                faceTextured = faceTextured || mesh->GetMaterial(m)->GetTexture() != nullptr;
            }
            meshes.insert(skin->GetMeshName());
        }
    }
    EXPECT_TRUE(faceTextured) << "the face texture from Textures/";
    EXPECT_EQ(meshes, FilesWith({".msb", ".msh"}));

    // Every skill's frames load, and every frame file is some skill's.
    std::set<std::string> frames;
    for (int32_t i = 0; i < data.GetSkillCount(); ++i) {
        Skill* skill = data.GetSkill(i);
        EXPECT_EQ(skill->LoadBinary(), 1) << skill->GetLoadError();
        EXPECT_TRUE(skill->HasFrames()) << skill->GetName();
        frames.insert(skill->GetAnimationName());
    }
    EXPECT_EQ(frames, FilesWith({".cfp", ".bin"}));
    EXPECT_EQ(debug_.GetText(), "");
}

}  // namespace
