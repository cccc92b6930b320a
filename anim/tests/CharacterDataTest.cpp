/*
 * Builds small character files as text and checks what CharacterData makes of them: the records it
 * can find by name, its return code and its last problem. The text helpers feed WriteFile or a
 * string stream, LoadAll or LoadFile turns the text into records, and Character3D then takes a
 * skeleton and a suit from them. The first group of tests passes a null device and looks at
 * records and positions, while the mesh group needs an attached device. The problems reported to
 * the host are shared by the tests, so their number is compared before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "XRD/meshes/Mesh3D.h"
#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/Skin.h"
#include "anim/characters/Suit.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"

namespace {

// A skeleton: ROOT at the origin and HAND one unit along x, turned a quarter about z.
std::string SkeletonText(const std::string& name) {
    // The number after the name counts the bones. A bone is its name, its parent's name, a
    // translation, a rotation quaternion and two integers; the parent NULL marks the root. A
    // quaternion holds half the angle, so the quarter turn becomes 45 degrees, whose sine and
    // cosine are both 0.7071068.
    return name +
           "\n2\n"
           "ROOT\nNULL\n| 0 0 0 |\n| 0 0 0 1 |\n1\n1\n"
           "HAND\nROOT\n| 1 0 0 |\n| 0 0 0.7071068 0.7071068 |\n1\n1\n";
}

// A suit with one skin on HAND; for "casual" its mesh is "casual-hand". No test writes that mesh,
// so these suits serve the tests with a null device, where its absence raises no problem.
std::string SuitText(const std::string& name) {
    return name + "\n1\nHAND\n" + name + "-hand\n";
}

// A skill without motions; its animation name tells two definitions of one name apart.
std::string SkillText(const std::string& name, const std::string& animation) {
    // The third line gives duration 1000, distance 0 and phase continuity 1; the next gives zero
    // translation and rotation frames, and the last zero motions.
    return name + "\n" + animation + "\n1000 0 1\n0 0\n0\n";
}

// Joins the three sections in the order the loader reads them, each behind its count. The counts
// are not checked against the texts, so a test can promise more records than it supplies, such as
// three skills with text for two, or give a negative count.
std::string CharacterFile(const std::string& skeletons, int skeletonCount, const std::string& suits, int suitCount,
                          const std::string& skills, int skillCount) {
    std::ostringstream text;
    text << "version 300\n// a comment line\n"
         << skeletonCount << "\n"
         << skeletons << suitCount << "\n"
         << suits << skillCount << "\n"
         << skills;
    return text.str();
}

// Creates the missing folders above the file first, because an ofstream does not. Binary mode
// keeps line ends and the bytes of a damaged mesh unchanged on Windows, and the unnamed stream
// closes at the end of the statement, so the file is complete when the caller loads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Names clash here: "wave" stands in three files and "adult" in both folders. The record read
// first is kept, and the later ones are passed over without a failure or a problem.
TEST(CharacterDataTest, TheFirstFolderAndTheFirstNameWin) {
    TempFolder folder;
    // Written out of order: the loader sorts the files of a folder by name.
    WriteFile(folder.Path() / "one" / "b.cmx",
              CharacterFile("", 0, "", 0, SkillText("wave", "from-b") + SkillText("walk", "walk-b"), 2));
    WriteFile(folder.Path() / "one" / "a.cmx",
              CharacterFile(SkeletonText("adult"), 1, SuitText("casual"), 1, SkillText("wave", "from-a"), 1));
    // A later folder loses even with a name that sorts first.
    WriteFile(folder.Path() / "two" / "0.cmx",
              CharacterFile(SkeletonText("adult") + SkeletonText("child"), 2, "", 0, SkillText("wave", "from-two"), 1));

    CharacterData data(nullptr);
    const SearchPath path((folder.Path() / "one").string() + "; " + (folder.Path() / "two").string());
    EXPECT_EQ(data.LoadAll(path), 0);
    EXPECT_EQ(data.GetLastProblem(), "");
    // Four skill records shrink to two: "wave" from a.cmx and "walk" from b.cmx. The count is
    // asserted before the pointers below are followed.
    ASSERT_EQ(data.GetSkillCount(), 2);
    EXPECT_EQ(data.FindSkill("wave")->GetAnimationName(), "from-a");
    EXPECT_EQ(data.FindSkill("walk")->GetAnimationName(), "walk-b");
    EXPECT_EQ(data.FindSkill("Wave"), nullptr);  // names are compared exactly
    // The second folder still adds "child", although its "adult" and "wave" lost: clashes are
    // settled record by record, not file by file.
    EXPECT_EQ(data.GetSkeletonCount(), 2);
    EXPECT_EQ(data.GetSkeleton(0)->GetName(), "adult");
    EXPECT_EQ(data.GetSkeleton(0)->FindBone("HAND") != nullptr, true);
    ASSERT_NE(data.FindSuit("casual"), nullptr);
    // Suits and skills find their meshes and frames along the path they were loaded from.
    EXPECT_EQ(data.FindSuit("casual")->GetSearchPath(), path[0] + "; " + path[1]);
}

// A character file turned into a folder cannot be listed as a file: it is named, the others load.
TEST(CharacterDataTest, ACharacterFileThatIsAFolderIsNamed) {
    TempFolder folder;
    WriteFile(folder.Path() / "a.cmx", CharacterFile("", 0, "", 0, SkillText("sit", "sit"), 1));
    std::filesystem::create_directory(folder.Path() / "b.cmx");
    CharacterData data(nullptr);
    // The list may already hold problems from earlier tests, so its growth is measured rather than
    // its length.
    const size_t before = host::ReportedProblems().size();
    // A folder in a file's place is a reported problem but not a failed load: the result stays 0,
    // unlike that of the damaged file in the next test.
    EXPECT_EQ(data.LoadAll(SearchPath(folder.Path().string())), 0);
    EXPECT_NE(data.FindSkill("sit"), nullptr);
    const std::vector<std::string> problems = host::ReportedProblems();
    ASSERT_EQ(problems.size(), before + 1);
    EXPECT_NE(problems.back().find("b.cmx\" is a folder, not a file; its records are not read"), std::string::npos)
        << problems.back();
}

TEST(CharacterDataTest, AFailureMidFileKeepsWhatWasReadAndSaysWhere) {
    TempFolder folder;
    // The skill count says three but the text has two, so the file ends where the third skill
    // should begin.
    std::string cut = CharacterFile(SkeletonText("adult"), 1, SuitText("casual"), 1,
                                    SkillText("wave", "wave") + SkillText("walk", "walk"), 3);
    WriteFile(folder.Path() / "a.cmx", cut);
    WriteFile(folder.Path() / "b.cmx", CharacterFile("", 0, "", 0, SkillText("sit", "sit"), 1));

    CharacterData data(nullptr);
    EXPECT_EQ(data.LoadAll(SearchPath(folder.Path().string())), CharacterData::kLoadFailed);
    // The two whole skills stay, the file stops at the third, and the next file is still read.
    EXPECT_EQ(data.GetSkillCount(), 3);
    // The three skills are wave and walk from a.cmx and sit from b.cmx.
    EXPECT_NE(data.FindSkill("sit"), nullptr);
    // Loading b.cmx afterwards without trouble does not clear the message about a.cmx.
    EXPECT_NE(data.GetLastProblem().find("a.cmx\": a skill cannot be read"), std::string::npos)
        << data.GetLastProblem();

    struct Case {
        const char* what;
        std::string text;
        const char* problem;
        int skeletons;
    };
    // Thirty characters of "adult" end after the opening bar of ROOT's rotation, so the first
    // skeleton fails and none is kept. Forty characters of "child" end just after that rotation;
    // the two zero counts that follow are read as ROOT's two integers, and the text runs out
    // before HAND, so "adult" alone remains. A count of -4 suits is refused instead of being taken
    // as none.
    const Case cases[] = {
        {"empty", "", " is empty; its skeletons, suits and skills are missing", 0},
        {"one header line", "version 300\n", " ends inside its two header lines", 0},
        {"a skeleton cut short", CharacterFile(SkeletonText("adult").substr(0, 30), 2, "", 0, "", 0),
         "a skeleton cannot be read", 0},
        {"the second skeleton cut short",
         CharacterFile(SkeletonText("adult") + SkeletonText("child").substr(0, 40), 2, "", 0, "", 0),
         "a skeleton cannot be read", 1},
        {"a negative suit count", CharacterFile(SkeletonText("adult"), 1, "", -4, "", 0), "a suit cannot be read", 1},
    };
    for (const Case& c : cases) {
        // A new object per case, so that the skeleton count starts at zero and the message belongs
        // to this text.
        CharacterData fresh(nullptr);
        std::istringstream in(c.text);
        EXPECT_EQ(fresh.LoadFile("x.cmx", in, SearchPath("cmx")), CharacterData::kLoadFailed) << c.what;
        EXPECT_NE(fresh.GetLastProblem().find(c.problem), std::string::npos)
            << c.what << ": " << fresh.GetLastProblem();
        // With position 0, rfind can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(fresh.GetLastProblem().rfind("character file \"x.cmx\"", 0), 0u) << c.what;
        EXPECT_EQ(fresh.GetSkeletonCount(), c.skeletons) << c.what;
    }

    // A stream handed over in a failed state counts as a failed load too.
    std::istringstream failed("");
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(data.LoadFile("y.cmx", failed, SearchPath("cmx")), CharacterData::kLoadFailed);
    // The name is given without its ending: the loader looks for "missing.cmx" in the folders of
    // the path and names that file in the problem.
    EXPECT_EQ(data.LoadFileByName("missing", SearchPath(folder.Path().string())), CharacterData::kLoadFailed);
    EXPECT_NE(data.GetLastProblem().find("\"missing.cmx\" is in no folder of"), std::string::npos)
        << data.GetLastProblem();
}

// Follows a character from its records to positions in the scene. With a null skeleton name Init
// picks the first skeleton loaded, and an unknown skill name does not make it fail.
TEST(CharacterDataTest, CharactersCloneAndReachPointsOnTheirHands) {
    CharacterData data(nullptr);
    std::istringstream in(
        CharacterFile(SkeletonText("adult") + SkeletonText("child"), 2, SuitText("casual"), 1, "", 0));
    ASSERT_EQ(data.LoadFile("a.cmx", in, SearchPath("cmx")), 0);

    Character3D character;
    EXPECT_EQ(character.Init(&data, nullptr, nullptr, "casual", "no such skill"), XRD_OK);
    ASSERT_NE(character.GetSkeleton(), nullptr);
    EXPECT_EQ(character.GetSkeleton()->GetName(), "adult");
    // The character works on its own copy of the skeleton, so its owner and its clothes do not
    // touch the record that other characters are made from.
    EXPECT_NE(character.GetSkeleton(), data.GetSkeleton(0));
    EXPECT_EQ(character.GetSkeleton()->owner, &character);
    EXPECT_EQ(character.GetSkeleton()->GetWornCount(), 1);

    Transform3D placement;
    placement.SetTranslation(Vector3{10, 0, 5});
    character.SetScale(2, 2, 2);
    character.Update(placement, 0.0f);

    Bone* hand = character.GetSkeleton()->FindBone("HAND");
    // Each part's point is a fixed step along the hand's own axes, then carried to the scene.
    struct Case {
        const char* part;
        Vector3 step;
    };
    // HAND is turned a quarter about z, so a step along its own x axis moves the point along y in
    // the skeleton. Palm and Top therefore keep the hand's x, while Shoulder's step along z, the
    // axis of the turn, stays on z. A null part stands for the bone's own origin.
    const Case cases[] = {{nullptr, {0, 0, 0}}, {"Palm", {0.5f, 0, 0}}, {"Top", {0.8f, 0, 0}}, {"Shoulder", {0, 0, 1}}};
    for (const Case& c : cases) {
        std::unique_ptr<ReachTarget> target = character.CreateReachTarget("HAND", c.part);
        ASSERT_NE(target, nullptr) << (c.part ? c.part : "none");
        Vector3 expected;
        // The bone's world transform reaches as far as the skeleton. The skeleton's placement is a
        // separate second step; without it the expected point would miss the move by 10 along x
        // and 5 along z.
        TransformPoint(&expected, c.step, hand->GetWorldTransform());
        TransformPoint(&expected, expected, character.GetSkeleton()->GetPlacement());
        const Vector3 got = target->GetPosition();
        EXPECT_NEAR(got.x, expected.x, 1e-4f) << (c.part ? c.part : "none");
        EXPECT_NEAR(got.y, expected.y, 1e-4f) << (c.part ? c.part : "none");
        EXPECT_NEAR(got.z, expected.z, 1e-4f) << (c.part ? c.part : "none");
    }
    // The hand lies one unit along x from the root, doubled by the scale and moved by the placement.
    const Vector3 handAt = character.CreateReachTarget("HAND", nullptr)->GetPosition();
    EXPECT_NEAR(handAt.x, 12.0f, 1e-4f);
    EXPECT_NEAR(handAt.z, 5.0f, 1e-4f);
    // An unknown part or bone gives no target instead of the bone's origin, and capitals matter:
    // "palm" is not "Palm".
    EXPECT_EQ(character.CreateReachTarget("HAND", "palm"), nullptr);
    EXPECT_EQ(character.CreateReachTarget("FOOT", "Palm"), nullptr);
    EXPECT_EQ(character.GetRenderGroup()->GetTransform().GetTranslation().x, 10.0f);

    Character3D named;
    named.Init(&data, nullptr, "child", nullptr, nullptr);
    EXPECT_EQ(named.GetSkeleton()->GetName(), "child");
    // An unknown name does not fall back to the first skeleton as a null name does. The character
    // stays without one, and asking it for a reach target gives null.
    Character3D none;
    none.Init(&data, nullptr, "nobody", nullptr, nullptr);
    EXPECT_EQ(none.GetSkeleton(), nullptr);
    EXPECT_EQ(none.CreateReachTarget("HAND", nullptr), nullptr);
}

// A unit box around the origin, facing outwards and inwards, in the part "Jeans".
void SaveBox(const std::string& path) {
    Mesh3D mesh;
    const Vector2 t{0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            Vector3 corners[4];
            for (int i = 0; i < 4; ++i) {
                // One coordinate is fixed to the side and the four corners go round in the other
                // two. With axis 0 and side 0.5 they are (0.5, -0.5, -0.5), (0.5, 0.5, -0.5),
                // (0.5, 0.5, 0.5) and (0.5, -0.5, 0.5).
                float p[3];
                p[axis] = side;
                p[(axis + 1) % 3] = (i == 1 || i == 2) ? 0.5f : -0.5f;
                p[(axis + 2) % 3] = i >= 2 ? 0.5f : -0.5f;
                corners[i] = Vector3{p[0], p[1], p[2]};
            }
            // Two triangles cover the square, and the next two repeat them in reverse order to
            // face the other way. Three axes, two sides and four triangles make 24 faces, the
            // number the "cut" case below expects in its message.
            mesh.AddFace(corners[0], t, corners[1], t, corners[2], t, "Jeans", true);
            mesh.AddFace(corners[0], t, corners[2], t, corners[3], t, "Jeans", true);
            mesh.AddFace(corners[2], t, corners[1], t, corners[0], t, "Jeans", true);
            mesh.AddFace(corners[3], t, corners[2], t, corners[0], t, "Jeans", true);
        }
    }
    // A fatal assertion needs a function that returns void, and it leaves this helper alone: the
    // calling test goes on.
    ASSERT_EQ(mesh.Save(path, true), XRD_OK);
}

// A suit's mesh that cannot be read leaves that part of the figure undrawn and says which file and why.
TEST(CharacterDataMeshTest, ADamagedMeshIsNamedWithItsReason) {
    TempFolder folder;
    SaveBox(folder.File("box.msb"));
    // The saved box is read back as bytes, so that the cases can write shortened copies of it.
    std::ifstream in(folder.File("box.msb"), std::ios::binary);
    const std::string box((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;  // makes the mesh file at the path
        const char* said;
        bool found;  // the mesh's file is there, so it is named
    };
    // Half the box leaves 232 bytes where 24 faces of 16 bytes need 384, so a change to SaveBox
    // changes these numbers. The text mesh promises three positions and gives one; positions count
    // from 0, so it stops inside position 1.
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "no such file", false},
        // A folder where the mesh should be is said as such, not as a missing file.
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
         "is a folder, not a file", false},
        {"garbage", [](const std::filesystem::path& p) { WriteFile(p, "\x01garbage of no kind"); },
         "neither a binary nor a text mesh", true},
        {"cut", [&](const std::filesystem::path& p) { WriteFile(p, box.substr(0, box.size() / 2)); },
         "24 faces need 384 bytes; only 232 are left", true},
        {"cut text", [](const std::filesystem::path& p) { WriteFile(p, "3\n| 0 0 0 |\n"); },
         "the file ends or is damaged inside position 1", true},
        {"cut to its tag", [&](const std::filesystem::path& p) { WriteFile(p, box.substr(0, 4)); },
         "the file ends before the count of its positions", true},
    };
    // CharacterData gets a device here, because with a null one the mesh problems under test do
    // not arise.
    AttachedDevices devices(64, 64, false);
    int n = 0;
    for (const Case& c : cases) {
        // A name and a folder of its own per case keep the files of one case from being found by
        // another.
        const std::string mesh = "part" + std::to_string(++n);
        const std::filesystem::path suits = folder.Path() / mesh;
        std::filesystem::create_directories(suits);
        const std::filesystem::path meshFile = suits / (mesh + (std::string(c.name) == "cut text" ? ".msh" : ".msb"));
        c.make(meshFile);
        // Two suits wear the mesh: it is said once, naming the file of the first.
        WriteFile(suits / "a.cmx",
                  CharacterFile(SkeletonText("adult"), 1,
                                "casual\n1\nROOT\n" + mesh + "\nformal\n1\nHAND\n" + mesh + "\n", 2, "", 0));
        CharacterData data(devices.device.get());
        const size_t before = host::ReportedProblems().size();
        // A mesh that cannot be loaded does not fail the character file: the result is 0 and the
        // loss shows in the reported problem.
        EXPECT_EQ(data.LoadAll(SearchPath(suits.string())), 0) << c.name;
        ASSERT_EQ(host::ReportedProblems().size(), before + 1) << c.name;
        const std::string& said = data.GetLastProblem();
        EXPECT_EQ(said.rfind("character file \"" + (suits / "a.cmx").string() + "\": suit \"casual\" wears mesh \"" +
                                 mesh + "\", which cannot be loaded (mesh \"",
                             0),
                  0u)
            << c.name << ": " << said;
        if (c.found) {
            EXPECT_NE(said.find("mesh \"" + meshFile.string() + "\": "), std::string::npos) << c.name << ": " << said;
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find("; every suit that wears it is drawn without that part of the figure"), std::string::npos)
            << c.name << ": " << said;
    }
}

// A skin on a bone the skeleton lacks is left off the figure and said once for that skeleton, naming the
// suit's file, the suit, the mesh and the bone.
TEST(CharacterDataMeshTest, ASkinOnABoneTheSkeletonLacksIsSaidOnce) {
    TempFolder folder;
    SaveBox(folder.File("box.msb"));
    struct Case {
        const char* name;
        const char* bone;
    };
    const Case cases[] = {{"unknown bone", "TAIL"}, {"a bone named in other capitals", "hand"}};
    AttachedDevices devices(64, 64, false);
    for (const Case& c : cases) {
        // The suit puts the box on ROOT, which exists, and on the bone under test, so one skin is
        // left to draw. The file is written anew for each case.
        WriteFile(
            folder.Path() / "a.cmx",
            CharacterFile(SkeletonText("adult"), 1, std::string("odd\n2\nROOT\nbox\n") + c.bone + "\nbox\n", 1, "", 0));
        CharacterData data(devices.device.get());
        EXPECT_EQ(data.LoadAll(SearchPath(folder.Path().string())), 0) << c.name;
        // Counted after loading, because the mismatch comes to light when a character is dressed.
        // Two characters are dressed from the same data, and the second must add no further
        // problem.
        const size_t before = host::ReportedProblems().size();
        for (int dressed = 0; dressed < 2; ++dressed) {
            Character3D character;
            ASSERT_EQ(character.Init(&data, devices.device.get(), "adult", "odd", nullptr), XRD_OK);
            EXPECT_EQ(character.GetRenderGroup()->GetChildren().size(), 1u) << c.name;
        }
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1) << c.name;
        EXPECT_EQ(problems.back(),
                  "character file \"" + (folder.Path() / "a.cmx").string() +
                      "\": suit \"odd\" puts mesh \"box\" on bone \"" + c.bone +
                      "\", which skeleton \"adult\" does not have; that part of the figure is not drawn")
            << c.name;
    }
}

TEST(CharacterDataMeshTest, SuitsShareTheirMeshesAndDressedCharactersDrawThem) {
    TempFolder folder;
    SaveBox(folder.File("box.msb"));
    // "casual" wears the box on both bones; "cap" names a mesh that is not there.
    WriteFile(
        folder.Path() / "a.cmx",
        CharacterFile(SkeletonText("adult"), 1, "casual\n2\nROOT\nbox\nHAND\nbox\ncap\n1\nHAND\nmissing\n", 2, "", 0));
    // Declared outside the block below, so that the character data and its meshes are destroyed
    // before the device they were made with.
    AttachedDevices devices(64, 64, false);
    {
        CharacterData data(devices.device.get());
        EXPECT_EQ(data.LoadAll(SearchPath(folder.Path().string())), 0);
        EXPECT_NE(data.GetLastProblem().find("suit \"cap\" wears mesh \"missing\", which cannot be loaded"),
                  std::string::npos)
            << data.GetLastProblem();
        Suit* casual = data.FindSuit("casual");
        ASSERT_NE(casual, nullptr);
        // This plain pointer holds no reference of its own, so it adds nothing to the reference
        // count checked at the end.
        RenderObject* box = casual->GetSkin(0)->GetRenderObject();
        ASSERT_NE(dynamic_cast<RenderMesh*>(box), nullptr);
        EXPECT_EQ(casual->GetSkin(1)->GetRenderObject(), box);
        // Three skins name two meshes, but the factory holds one object: the box is shared and the
        // missing mesh leaves no entry. The skin of "cap" stays in its suit with a null render
        // object.
        EXPECT_EQ(data.GetFactory()->GetCount(), 1u);
        EXPECT_EQ(data.FindSuit("cap")->GetSkin(0)->GetRenderObject(), nullptr);

        Viewport3D* viewport = nullptr;
        ASSERT_EQ(devices.device->CreateViewport(&viewport, nullptr), XRD_OK);
        {
            // The inner block ends this character before the references are counted. Of the 3 that
            // remain, two belong to the skins of "casual" and one to the factory.
            Character3D character;
            ASSERT_EQ(character.Init(&data, devices.device.get(), "adult", "casual", nullptr), XRD_OK);
            // One child per skin, not per mesh: the shared box hangs once on ROOT and once on
            // HAND.
            EXPECT_EQ(character.GetRenderGroup()->GetChildren().size(), 2u);
            character.GetSkeleton()->Dress(data.FindSuit("cap"));  // its skin has no mesh: nothing added
            EXPECT_EQ(character.GetRenderGroup()->GetChildren().size(), 2u);

            // Scaled up a hundred times in front of the viewport's default camera.
            character.SetScale(100, 100, 100);
            character.Update(Transform3D{}, 0.0f);
            // 0x0841 marks pixels not drawn on. After rendering, the middle of the 64 by 64
            // picture must have lost it, and the pixel near the corner must still have it.
            devices.Fill(0x0841, 0xFFFF);
            ASSERT_EQ(viewport->SetAmbientLight(1.0f, 1.0f, 1.0f, 1.0f), XRD_OK);
            ASSERT_EQ(viewport->BeginScene(true), XRD_OK);
            EXPECT_EQ(character.Render(viewport), XRD_OK);
            ASSERT_EQ(viewport->EndScene(false), XRD_OK);
            EXPECT_FALSE(IsScreenRectEmpty(character.GetRenderGroup()->GetScreenRect()));
            EXPECT_NE(devices.render->Row(32)[32], 0x0841);
            EXPECT_EQ(devices.render->Row(1)[1], 0x0841);
        }
        // The character's references are gone; the suit's skins and the factory still hold the mesh.
        EXPECT_EQ(box->GetRefCount(), 3);
        // The viewport came from the device as a plain pointer, so it is given back by hand while
        // the device still exists.
        devices.device->DestroyViewport(viewport);
    }
}

}  // namespace
