/*
 * Exercises a skeleton from building its bone tree through posing, cloning, running practices and
 * wearing suits. Bones are linked by parent name as they are added, and world transforms are
 * compared with matrix products worked out separately here. Practices and suits are then attached
 * to small skeletons to check their order, their removal and the references they hold. The suit
 * test records callback calls in globals, so it clears the record first and puts the callbacks
 * back at the end.
 */
#include "anim/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XRD/objects/RenderMesh.h"
#include "XRD/objects/RenderRef.h"
#include "anim/characters/BindingCallbacks.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"

namespace {

// The defaults leave a bone at its parent's origin with the identity rotation. Each caller passes
// the result straight to AddBone, which takes over the ownership.
std::unique_ptr<Bone> MakeBone(const std::string& name, const std::string& parent, Vector3 t = {},
                               Quaternion r = Quaternion(0, 0, 0, 1)) {
    auto bone = std::make_unique<Bone>();
    bone->SetName(name);
    bone->SetParentName(parent);
    bone->translation = t;
    bone->rotation = r;
    return bone;
}

// Holds one reference for the length of a test, so the skeleton is released even when a failed
// ASSERT returns early.
struct HeldSkeleton {
    Skeleton* skeleton = new Skeleton;
    HeldSkeleton() { skeleton->AddRef(); }
    ~HeldSkeleton() { skeleton->Release(); }
};

std::vector<std::string> Children(const Bone* bone) {
    std::vector<std::string> names;
    for (const Bone* child = bone->firstChild; child != nullptr; child = child->nextSibling) {
        names.push_back(child->GetName());
    }
    return names;
}

TEST(Skeleton, ChildrenEndUpInReverseReadingOrder) {
    HeldSkeleton held;
    EXPECT_EQ(held.skeleton->AddBone(MakeBone("ROOT", "")), 0);
    EXPECT_EQ(held.skeleton->AddBone(MakeBone("A", "ROOT")), 0);
    EXPECT_EQ(held.skeleton->AddBone(MakeBone("B", "ROOT")), 0);
    // A new child goes in front of its siblings, so B, added last, is met first.
    EXPECT_EQ(Children(held.skeleton->GetRoot()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(held.skeleton->FindBone("A")->parent, held.skeleton->GetRoot());
    EXPECT_EQ(held.skeleton->FindBone("A")->skeleton, held.skeleton);
    // Bone names are matched with regard to case.
    EXPECT_EQ(held.skeleton->FindBone("a"), nullptr);
}

TEST(Skeleton, AnOrphanBecomesTheRootBeforeTheOldOne) {
    HeldSkeleton held;
    held.skeleton->AddBone(MakeBone("ROOT", ""));
    held.skeleton->AddBone(MakeBone("A", "ROOT"));
    // The -1 reports the unknown parent, but the bone is kept all the same, as the count of 3
    // below shows.
    EXPECT_EQ(held.skeleton->AddBone(MakeBone("LOST", "NOWHERE")), -1);
    EXPECT_EQ(held.skeleton->GetRoot()->GetName(), "LOST");
    EXPECT_EQ(held.skeleton->GetRoot()->nextSibling->GetName(), "ROOT");
    // Still found through the sibling chain.
    EXPECT_NE(held.skeleton->FindBone("A"), nullptr);
    EXPECT_EQ(held.skeleton->GetBoneCount(), 3);
}

TEST(Skeleton, FindBoneWithoutBonesIsNull) {
    HeldSkeleton held;
    EXPECT_EQ(held.skeleton->FindBone("ROOT"), nullptr);
}

// The product computed by hand: rotation, then translation, then the parent's world transform.
Matrix4 Local(const Bone& bone) {
    Matrix4 m = QuaternionToMatrix(bone.rotation).matrix;
    // Vectors are rows here, so the translation fills the last row, elements 12 to 14.
    m.rows[3] = Vector4(bone.translation.x, bone.translation.y, bone.translation.z, 1.0f);
    return m;
}

// With row vectors the left factor applies first, so a bone's local matrix stands on the left and
// its parent's world matrix on the right. Sums are kept in double so that rounding here stays well
// below the tolerance of the comparison.
Matrix4 Product(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += static_cast<double>(a.Element(r * 4 + k)) * b.Element(k * 4 + c);
            }
            out.Element(r * 4 + c) = static_cast<float>(sum);
        }
    }
    return out;
}

// A chain of three bones, each turned about another axis.
void AddBentChain(Skeleton* skeleton) {
    // A quaternion holds the sine and cosine of half the angle, so each bone turns by 0.7 radians,
    // about y, x and z in turn. Turns about different axes do not commute, so a product taken in
    // the wrong order shows up.
    const float s = std::sin(0.35f);
    const float c = std::cos(0.35f);
    // Parents come first, because AddBone looks the parent up by name at once.
    skeleton->AddBone(MakeBone("ROOT", "", {1.0f, 2.0f, 3.0f}, Quaternion(0, s, 0, c)));
    skeleton->AddBone(MakeBone("UPPER", "ROOT", {0.0f, 0.5f, 0.0f}, Quaternion(s, 0, 0, c)));
    skeleton->AddBone(MakeBone("LOWER", "UPPER", {0.0f, 0.0f, 0.7f}, Quaternion(0, 0, s, c)));
}

void ExpectWorld(const Bone& bone, const Matrix4& expected) {
    for (int n = 0; n < 16; ++n) {
        EXPECT_NEAR(bone.GetWorldTransform().matrix.Element(n), expected.Element(n), 1e-5f)
            << bone.GetName() << " " << n;
    }
}

TEST(Skeleton, PoseBonesChainsRotationTranslationAndParent) {
    HeldSkeleton held;
    AddBentChain(held.skeleton);
    Transform3D placement;
    placement.SetTranslation(Vector3{10.0f, 0.0f, -4.0f});
    held.skeleton->PoseBones(placement);

    const Bone& root = *held.skeleton->FindBone("ROOT");
    const Bone& upper = *held.skeleton->FindBone("UPPER");
    const Bone& lower = *held.skeleton->FindBone("LOWER");
    // Each world matrix is built from the one before it, from the root down, with the placement
    // acting as the root's parent.
    const Matrix4 rootWorld = Product(Local(root), placement.matrix);
    const Matrix4 upperWorld = Product(Local(upper), rootWorld);
    const Matrix4 lowerWorld = Product(Local(lower), upperWorld);
    ExpectWorld(root, rootWorld);
    ExpectWorld(upper, upperWorld);
    ExpectWorld(lower, lowerWorld);
    // The chain's end carried by hand: its origin is the row of translations.
    EXPECT_NEAR(lower.GetWorldTransform().matrix.Element(12), lowerWorld.Element(12), 1e-5f);
}

// Posing is worked out at the first read; an update first settles the pose of the bones it found,
// and a pose replaced before anything read it leaves no trace.
TEST(Skeleton, APoseIsOfTheBonesAndPlacementItWasAskedFor) {
    HeldSkeleton held;
    AddBentChain(held.skeleton);
    Bone& root = *held.skeleton->GetRoot();
    Bone& upper = *held.skeleton->FindBone("UPPER");
    Transform3D first;
    first.SetTranslation(Vector3{10.0f, 0.0f, -4.0f});
    Transform3D second;
    second.SetTranslation(Vector3{-3.0f, 1.0f, 2.0f});
    // Worked out now, while upper still has its first rotation; after the change below the same
    // product would give another matrix.
    const Matrix4 firstUpper = Product(Local(upper), Product(Local(root), first.matrix));

    held.skeleton->PoseBones(first);
    held.skeleton->Update(1.0f, 1);
    upper.rotation = Quaternion(0, 0, 1, 0);  // moved after the update: not in the pose asked for
    ExpectWorld(upper, firstUpper);

    held.skeleton->PoseBones(first);
    // The pose with the first placement was never read, so the result must show only the second
    // one, together with the rotation that upper has by now.
    held.skeleton->UpdateAndPose(2.0f, 1, second);
    ExpectWorld(upper, Product(Local(upper), Product(Local(root), second.matrix)));
}

TEST(Skeleton, CloneCopiesBonesButNotPracticesOrSuits) {
    HeldSkeleton held;
    held.skeleton->SetName("adult");
    held.skeleton->AddBone(MakeBone("ROOT", "", {0, 1, 0}, Quaternion(0, 0, 1, 0)));
    held.skeleton->AddBone(MakeBone("A", "ROOT"));
    held.skeleton->AddBone(MakeBone("B", "ROOT"));
    Skeleton* copy = held.skeleton->Clone();
    // A clone arrives with its one reference already taken, unlike a skeleton made with new, so it
    // needs Release but no AddRef.
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    EXPECT_EQ(copy->GetName(), "adult");
    EXPECT_EQ(copy->GetBoneCount(), 3);
    // The sibling order survives, although adding the bones again in the order they are met would
    // reverse it.
    EXPECT_EQ(Children(copy->GetRoot()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(copy->GetRoot()->rotation.z, 1.0f);
    EXPECT_NE(copy->GetRoot(), held.skeleton->GetRoot());
    EXPECT_EQ(copy->GetPracticeCount(), 0);
    copy->Release();
}

// Keeps one reference of its own, which counts in the totals the tests compare.
struct HeldSkill {
    Skill* skill = new Skill;
    HeldSkill() { skill->AddRef(); }
    ~HeldSkill() { skill->Release(); }
};

TEST(Skeleton, PracticesSortByPriorityKeepingEqualOnesInOrder) {
    HeldSkeleton held;
    held.skeleton->AddBone(MakeBone("ROOT", ""));
    HeldSkill skill;
    Practice* a = held.skeleton->StartPractice(skill.skill, 5, nullptr, nullptr, 0.0f);
    Practice* b = held.skeleton->StartPractice(skill.skill, 1, nullptr, nullptr, 0.0f);
    Practice* c = held.skeleton->StartPractice(skill.skill, 5, nullptr, nullptr, 0.0f);
    Practice* d = held.skeleton->StartPractice(skill.skill, 1, nullptr, nullptr, 0.0f);
    // Lower priorities come first and equal ones keep their starting order: the ones b and d, then
    // the fives a and c.
    const std::vector<Practice*> inserted = {b, d, a, c};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(held.skeleton->GetPractice(i), inserted[static_cast<size_t>(i)]);
    }
    // Raised to 5, b stays ahead of the fives that stood after it: the sort is stable.
    b->SetPriority(5);
    held.skeleton->SortPractices();
    const std::vector<Practice*> sorted = {d, b, a, c};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(held.skeleton->GetPractice(i), sorted[static_cast<size_t>(i)]) << i;
    }
    // One reference is the test's own and each of the four practices holds another; stopping one
    // gives its reference back, leaving 4.
    EXPECT_EQ(skill.skill->GetReferenceCount(), 5);
    held.skeleton->StopPractice(a);
    EXPECT_EQ(held.skeleton->GetPracticeCount(), 3);
    EXPECT_EQ(skill.skill->GetReferenceCount(), 4);
}

TEST(Skeleton, FadedPracticesFlaggedForRemovalGoAfterTheUpdate) {
    HeldSkeleton held;
    held.skeleton->AddBone(MakeBone("ROOT", ""));
    HeldSkill skill;
    Practice* kept = held.skeleton->StartPractice(skill.skill, 1, nullptr, nullptr, 0.0f);
    Practice* gone = held.skeleton->StartPractice(skill.skill, 1, nullptr, nullptr, 0.0f);
    Practice* flaggedButVisible = held.skeleton->StartPractice(skill.skill, 1, nullptr, nullptr, 0.0f);
    // Removal takes both the flag and a weight of zero. The third practice has the flag but keeps
    // its starting weight, so it must stay.
    gone->removeWhenFaded = 1;
    gone->weight = 0.0f;
    flaggedButVisible->removeWhenFaded = 1;
    held.skeleton->Update(10.0f, 1);
    ASSERT_EQ(held.skeleton->GetPracticeCount(), 2);
    EXPECT_EQ(held.skeleton->GetPractice(0), kept);
    EXPECT_EQ(held.skeleton->GetPractice(1), flaggedButVisible);
}

// Records the binding callbacks' calls.
std::vector<std::string> gCalls;
std::map<Bone*, RenderReference> gReferences;

RenderReference CreateBinding(Skeleton*, Suit*, Bone* bone, Skin*) {
    gCalls.push_back("create " + bone->GetName());
    // The new reference is remembered by bone so that the destroy callback can tell whether it
    // gets the same one back.
    return gReferences[bone] = new RenderRef<RenderMesh>();
}

void DestroyBinding(Skeleton*, Suit*, Bone* bone, Skin*, RenderReference reference) {
    gCalls.push_back("destroy " + bone->GetName() + (reference == gReferences[bone] ? "" : " (wrong reference)"));
    // Gives up the reference that the create callback handed out, so the pair leaves nothing
    // behind.
    reference->Release();
}

// A render object known by its name.
struct Named : RenderObject {
    explicit Named(std::string name) : name(std::move(name)) {}
    XRDResult Render(Viewport3D*, int32_t) override { return XRD_OK; }
    BoundingBox GetBounds() override { return BoundingBox{}; }
    bool IsChanged() override { return false; }
    std::string name;
};

void ReleaseObject(RenderObject* object) {
    // The cast holds because every render object this test gives to a skin is a Named.
    gCalls.push_back("release " + static_cast<Named*>(object)->name);
    object->Release();
}

TEST(Skeleton, SuitsBindTheSkinsWhoseBonesExistAndUnbindLastFirst) {
    gCalls.clear();
    GetBindingCallbacks() = BindingCallbacks{CreateBinding, DestroyBinding, ReleaseObject};
    HeldSkeleton held;
    held.skeleton->AddBone(MakeBone("ROOT", ""));
    held.skeleton->AddBone(MakeBone("HEAD", "ROOT"));
    auto* suit = new Suit;
    suit->AddRef();
    suit->SetName("casual");
    // No bone is called TAIL, so of the three skins only two are bound.
    for (const char* bone : {"ROOT", "TAIL", "HEAD"}) {
        auto skin = std::make_unique<Skin>();
        skin->SetBoneName(bone);
        skin->SetMeshName(std::string("mesh-") + bone);
        suit->AddSkin(std::move(skin));
    }
    EXPECT_EQ(suit->FindSkin("HEAD")->suit, suit);
    EXPECT_EQ(suit->FindSkin("NECK"), nullptr);
    suit->FindSkin("HEAD")->SetRenderObject(new Named("first"));
    // Setting a second object releases the first through the callback, which is why "release
    // first" opens the expected list.
    suit->FindSkin("HEAD")->SetRenderObject(new Named("second"));

    SuitInstance* worn = held.skeleton->Dress(suit);
    // One reference belongs to the test and one to the worn instance; Undress returns the latter.
    EXPECT_EQ(suit->GetReferenceCount(), 2);
    ASSERT_EQ(worn->GetBindings().size(), 2u);
    EXPECT_EQ(worn->GetBindings()[1].skin->GetMeshName(), "mesh-HEAD");
    held.skeleton->Undress(nullptr);  // not worn: ignored
    EXPECT_EQ(held.skeleton->GetWornCount(), 1);
    held.skeleton->Undress(worn);
    EXPECT_EQ(held.skeleton->GetWornCount(), 0);
    EXPECT_EQ(suit->GetReferenceCount(), 1);
    // The last reference must go before the comparison, because only then is the skin's remaining
    // object released and recorded.
    suit->Release();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"release first", "create ROOT", "create HEAD", "destroy HEAD",
                                                "destroy ROOT", "release second"}));
    // The callbacks are shared by the whole program, so they are emptied again to keep later tests
    // from calling these functions.
    GetBindingCallbacks() = BindingCallbacks{};
}

}  // namespace
