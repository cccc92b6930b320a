/*
 * Checks the built sample character file against what the sample makers produce, from the order of
 * its records down to where a posed foot lands. The fixture reads skeleton, suits and skills
 * afresh for each of its tests and drops its references afterwards. The motion tests clone the
 * skeleton, start a practice on the clone, set its phase, then call Update and PoseBones before
 * they read world transforms. Events arrive through one callback that belongs to no skeleton, so
 * it is set by the test that needs it and cleared at teardown. The tests outside the fixture check
 * rotation composition and refused output paths without reading the built file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "anim/characters/Suit.h"
#include "anim/files/CharacterTextReader.h"
#include "anim/files/CharacterTextWriter.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/Skill.h"
#include "host/Files.h"
#include "resfile/base/MathConstants.h"
#include "tools/charmake/SampleCharacters.h"
#include "tools/charmake/SampleSkeleton.h"
#include "tools/charmake/SampleSkills.h"
#include "tools/charmake/SampleSuits.h"

namespace {

// Anyone's body and the eight roster people's, then "casual", "formal", the cap and the skeleton's own.
constexpr int32_t kBodies = 9;
// The bodies, the two outfits, the cap, the skeleton's own and the eight roster people's sleepwear.
constexpr int32_t kSuitCount = kBodies + 4 + 8;

// The sample file as the build wrote it, read record by record.
class SampleFile : public ::testing::Test {
protected:
    // The reads follow the file's order: two header lines, then the skeleton, suits and skills,
    // each group led by its count. A failed ASSERT here skips the test body, but TearDown still
    // runs and releases what was read so far.
    void SetUp() override {
        // The folder and the file name are joined as plain strings, so TOVIS_CMX_DIR has to end
        // with a separator.
        std::ifstream file(std::string(TOVIS_CMX_DIR) + charmake::kSampleCharacterFile);
        ASSERT_TRUE(file.is_open());
        std::ostringstream all;
        all << file.rdbuf();
        // The whole text is kept, not just parsed, because the rewriting test compares its own
        // output with it byte for byte.
        text_ = all.str();
        std::istringstream in(text_);
        std::getline(in, header1_);
        std::getline(in, header2_);
        int32_t count = 0;
        ASSERT_TRUE(in >> count);
        ASSERT_EQ(count, 1);
        skeleton_ = new Skeleton;
        // The fixture's own reference, given back in TearDown. The suits and skills below are held
        // the same way.
        skeleton_->AddRef();
        ASSERT_TRUE(ReadSkeleton(in, skeleton_));
        ASSERT_TRUE(in >> count);
        ASSERT_EQ(count, kSuitCount) << "anyone's body and the eight people's, two outfits, the cap and the "
                                        "skeleton's own";
        for (int32_t i = 0; i < count; ++i) {
            auto* suit = new Suit;
            suit->AddRef();
            // Stored before it is read, so that a record that fails to parse is still released by
            // TearDown.
            suits_.push_back(suit);
            ASSERT_TRUE(ReadSuit(in, suit)) << i;
        }
        ASSERT_TRUE(in >> count);
        for (int32_t i = 0; i < count; ++i) {
            auto* skill = new Skill;
            skill->AddRef();
            // The frame files lie beside the character file, and LoadBinary is later called
            // without a path, so the skill is told the folder here.
            skill->SetSearchPath(TOVIS_CMX_DIR);
            skills_.push_back(skill);
            ASSERT_TRUE(ReadSkill(in, skill)) << i;
        }
        in >> std::ws;
        // Skipping white space first lets the file end in a newline: the skip itself runs into the
        // end and sets eof, while a stray record would stop it earlier.
        EXPECT_TRUE(in.eof()) << "nothing after the last skill";
    }
    void TearDown() override {
        for (Skill* skill : skills_) {
            skill->Release();
        }
        for (Suit* suit : suits_) {
            suit->Release();
        }
        if (skeleton_ != nullptr) {
            skeleton_->Release();
        }
        // The callback's user pointer may refer to a vector local to the test that has just ended,
        // so it must not outlive that test.
        SetPracticeEventCallback(nullptr, nullptr);
    }
    // Returns the first skill of that name, or null when there is none. The pointer is borrowed:
    // the fixture keeps the reference, so callers must not release it.
    Skill* Find(const std::string& name) {
        for (Skill* skill : skills_) {
            if (skill->GetName() == name) {
                return skill;
            }
        }
        return nullptr;
    }

    std::string text_;
    // The header lines are kept without their line ends, which the rewriting test puts back.
    std::string header1_;
    std::string header2_;
    Skeleton* skeleton_ = nullptr;
    std::vector<Suit*> suits_;
    std::vector<Skill*> skills_;
};

TEST_F(SampleFile, HoldsTheSkeletonAndEverySkillTheControllerNames) {
    EXPECT_EQ(skeleton_->GetName(), "adult");
    // ROOT, SPINE and HEAD, plus upper arm, forearm, hand, thigh, calf and foot on two sides: 3 +
    // 2 * 6 = 15.
    EXPECT_EQ(skeleton_->GetBoneCount(), 15);
    EXPECT_EQ(skeleton_->GetRoot()->GetName(), "ROOT");
    for (const char* bone : {"HEAD", "SPINE", "L_HAND", "R_HAND", "L_FOOT", "R_FOOT", "L_CALF", "R_FOREARM"}) {
        EXPECT_NE(skeleton_->FindBone(bone), nullptr) << bone;
    }
    // Made again in memory just for the count, so that adding a sample skill without rebuilding
    // the file shows up here. The samples carry their own references and are released at once.
    std::vector<charmake::SampleSkill> samples = charmake::MakeSampleSkills();
    EXPECT_EQ(skills_.size(), samples.size());
    charmake::ReleaseSampleSkills(&samples);
    for (const char* name :
         {charmake::kCarryLoopName, "posture-stand-base", "posture-sit-base", "posture-lie-base", "turn-plus-180",
          "turn-minus-180", "turn-plus-90", "turn-minus-90", "turn-plus-45", "turn-minus-45", "turn-0", "walk-start",
          "walk-loop", "walk-slow", "walk-final-step", "test-events"}) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    int reaches = 0;
    for (Skill* skill : skills_) {
        // Searching backwards from position 0 can match at the very start alone, so this counts
        // names that begin with the prefix.
        reaches += skill->GetName().rfind("reach-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(reaches, 10);
    EXPECT_EQ(Find("walk-loop")->phaseContinuity, 1);
}

TEST_F(SampleFile, EverySkillLoadsItsFramesAndItsMotionsShareOneFrameCount) {
    int raw = 0;
    for (Skill* skill : skills_) {
        const std::string base = std::string(TOVIS_CMX_DIR) + skill->GetAnimationName();
        // The compressed file is looked for first. A skill without one must have a ".bin" file
        // instead and counts as raw.
        const bool compressed = std::filesystem::exists(base + ".cfp");
        raw += compressed ? 0 : 1;
        EXPECT_TRUE(compressed || std::filesystem::exists(base + ".bin")) << skill->GetName();
        ASSERT_EQ(skill->LoadBinary(), 1) << skill->GetName();
        ASSERT_GT(skill->GetMotionCount(), 0);
        for (int32_t m = 0; m < skill->GetMotionCount(); ++m) {
            // Motion 0 serves as the yardstick for the rest. PlantedFeetDoNotSlide relies on this
            // when it takes motion 0's frame count for the whole skill.
            EXPECT_EQ(skill->GetMotion(m)->frameCount, skill->GetMotion(0)->frameCount) << skill->GetName();
        }
    }
    EXPECT_EQ(raw, 1) << "one skill keeps its frames raw";
}

TEST_F(SampleFile, WritingTheRecordsAgainGivesTheSameBytes) {
    const char* root = std::getenv("TOVIS_TEST_TMP");
    const std::filesystem::path folder = std::filesystem::path(root != nullptr ? root : "/tmp") / "charmake-rewrite";
    // Clears what an earlier run may have left, so that the file sizes compared below belong to
    // this run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    // WriteSkill is given a stream but no folder, and the raw frame file is expected in the
    // working directory. Moving there keeps it from landing among the built files.
    std::filesystem::current_path(folder);
    std::ostringstream out;
    out << header1_ << '\n' << header2_ << '\n' << 1 << '\n';
    // From here until the directory is restored the checks are EXPECT, not ASSERT: an early return
    // would leave the tests that follow in the wrong directory.
    EXPECT_TRUE(WriteSkeleton(out, *skeleton_));
    out << suits_.size() << '\n';
    for (Suit* suit : suits_) {
        EXPECT_TRUE(WriteSuit(out, *suit)) << suit->GetName();
    }
    out << skills_.size() << '\n';
    for (Skill* skill : skills_) {
        EXPECT_TRUE(WriteSkill(out, *skill)) << skill->GetName();
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(out.str(), text_);
    // The raw frames written back are the frames that were read.
    Skill* stand = Find("posture-stand-base");
    EXPECT_EQ(std::filesystem::file_size(folder / "posture-stand-base.bin"),
              std::filesystem::file_size(std::string(TOVIS_CMX_DIR) + "posture-stand-base.bin"));
    // This test makes no LoadBinary call of its own, so the frames must have come into memory
    // while the record was read or written.
    EXPECT_TRUE(stand->IsLoaded());
    std::filesystem::remove_all(folder);
}

// One event reduced to its bone and its properties joined as text, so that fired and expected
// events can be compared as plain lists.
struct Fired {
    std::string bone;
    std::string text;
    bool operator==(const Fired&) const = default;
};

// The practice event callback. `user` must be the std::vector<Fired> given to
// SetPracticeEventCallback. The text has the form "key=value;" in list order and must match what
// Written builds, or equal events would compare as different.
void Record(void* user, Practice*, Bone* bone, Motion*, PropertyList* list, float) {
    std::string text;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        text += list->GetKey(i) + "=" + list->GetValue(i) + ";";
    }
    static_cast<std::vector<Fired>*>(user)->push_back(Fired{bone->GetName(), text});
}

// The events a sample should fire when played forward, in time order and in the same text form as
// Record.
std::vector<Fired> Written(const charmake::SampleSkill& sample) {
    std::vector<charmake::SampleEvent> events = sample.events;
    // A stable sort keeps events of equal time in the order they were written. Times 200, 100, 100
    // become 100, 100, 200 with the two at 100 not swapped.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<Fired> fired;
    for (const auto& event : events) {
        std::string text;
        for (const auto& [key, value] : event.properties) {
            text += key + "=" + value + ";";
        }
        fired.push_back(Fired{event.bone, text});
    }
    return fired;
}

// Every skill played on its own copy of the skeleton for its whole duration, forward and backward,
// fires the events it was written with, in order and reversed.
TEST_F(SampleFile, EverySkillFiresItsEventsInOrderBothWays) {
    std::vector<charmake::SampleSkill> samples = charmake::MakeSampleSkills();
    std::vector<Fired> fired;
    SetPracticeEventCallback(Record, &fired);
    for (const charmake::SampleSkill& sample : samples) {
        // The skill played comes from the file, while the expected events come from the sample in
        // memory, so this also checks that events survive writing and reading.
        Skill* skill = Find(sample.skill->GetName());
        ASSERT_NE(skill, nullptr) << sample.skill->GetName();
        for (const float scale : {1.0f, -1.0f}) {
            fired.clear();
            // A new copy for each direction, so that no practice or phase is carried over from the
            // run before.
            Skeleton* copy = skeleton_->Clone();
            Practice* practice = copy->StartPractice(skill, 1, &scale, nullptr, 0.0f);
            practice->repeatMode = kRepeatHold;
            // Playback starts at the end it moves away from: phase 0 going forward, phase 1 going
            // backward.
            practice->phase = scale > 0.0f ? 0.0f : 1.0f;
            // Runs 100 past the duration so that the hold at the end is reached and `finished` is
            // set. A duration of 1100 gives 241 updates, from 0 to 1200 in steps of 5.
            for (float t = 0.0f; t <= skill->duration + 100.0f; t += 5.0f) {
                copy->Update(t, 1);
                copy->PoseBones(kIdentityTransform);
            }
            EXPECT_NE(practice->finished, 0) << skill->GetName();
            std::vector<Fired> expected = Written(sample);
            if (scale < 0.0f) {
                // The whole list is turned round, so events that share a time are expected in
                // swapped order too.
                std::reverse(expected.begin(), expected.end());
            }
            // The count is checked on its own so that a failure tells a lost or doubled event from
            // a wrong one.
            EXPECT_EQ(fired.size(), expected.size()) << skill->GetName() << " scale " << scale;
            EXPECT_TRUE(fired == expected) << skill->GetName() << " scale " << scale;
            copy->Release();
        }
    }
    charmake::ReleaseSampleSkills(&samples);
}

// Poses the skeleton and returns the foot's world z. Elements 12, 13 and 14 of a world matrix are
// the position's x, y and z.
float FootZ(Skeleton* skeleton, const char* foot) {
    skeleton->PoseBones(kIdentityTransform);
    return skeleton->FindBone(foot)->GetWorldTransform().matrix.Element(14);
}

// Does not pose the skeleton itself: it reads what the last PoseBones left, so call FootZ first
// for the same frame.
float FootY(Skeleton* skeleton, const char* foot) {
    return skeleton->FindBone(foot)->GetWorldTransform().matrix.Element(13);
}

// While a foot is planted it goes back exactly as fast as the person advances: the distance over
// the duration, in scene units.
TEST_F(SampleFile, PlantedFeetDoNotSlide) {
    // The phases, from `from` up to but not including `to`, in which the foot is on the ground.
    struct Walk {
        const char* name;
        const char* foot;
        float from;
        float to;
    };
    // Two millimetres, which is 0.006 at 3 scene units a metre.
    const float kTolerance = 2e-3f * charmake::kSceneUnitsPerMetre;
    const float kAnkle = charmake::kAnkleHeight * charmake::kSceneUnitsPerMetre;
    for (const Walk& walk :
         {Walk{"walk-loop", "L_FOOT", 0.0f, 0.5f}, Walk{"walk-loop", "R_FOOT", 0.5f, 1.0f},
          Walk{"walk-slow", "L_FOOT", 0.0f, 0.5f}, Walk{"walk-start", "R_FOOT", 0.0f, 1.0f},
          Walk{"walk-final-step", "L_FOOT", 0.0f, 0.5f}, Walk{"walk-final-step", "R_FOOT", 0.5f, 1.0f}}) {
        Skill* skill = Find(walk.name);
        ASSERT_NE(skill, nullptr);
        Skeleton* copy = skeleton_->Clone();
        // A scale of zero stops time from moving the phase, so each frame can be shown by setting
        // the phase by hand.
        const float zero = 0.0f;
        Practice* practice = copy->StartPractice(skill, 1, &zero, nullptr, 0.0f);
        practice->interpolation = 2;
        const float speed = skill->distance / skill->duration;
        float start = 0.0f;
        bool first = true;
        const int32_t frames = skill->GetMotion(0)->frameCount;
        for (int32_t f = 0; f < frames; ++f) {
            // Dividing by the frame count keeps the phase below 1 on the last frame, so the range
            // that ends at 1.0 still includes that frame.
            const float phase = static_cast<float>(f) / static_cast<float>(frames);
            if (phase < walk.from || phase >= walk.to) {
                continue;
            }
            practice->phase = phase;
            copy->Update(static_cast<float>(f), 1);
            // The skill moves the foot relative to a body that stays in place, so the distance
            // walked so far is added back. With a distance of 4.8 (1.6 m), a quarter of the loop
            // adds 1.2, and the foot must have gone back by 1.2 for the sum to stay the same.
            const float planted = FootZ(copy, walk.foot) + speed * skill->duration * phase;
            if (first) {
                // The first planted frame sets the spot that the later ones are held to, since a
                // foot may land anywhere.
                start = planted;
                first = false;
            }
            EXPECT_NEAR(planted, start, kTolerance) << walk.name << " " << walk.foot << " frame " << f;
            EXPECT_NEAR(FootY(copy, walk.foot), kAnkle, kTolerance) << walk.name << " frame " << f;
        }
        copy->Release();
    }
}

TEST_F(SampleFile, TurnsTurnThePelvisByTheirAmount) {
    Skill* skill = Find("turn-plus-90");
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->LoadBinary(), 1);
    const Motion* root = skill->FindMotion("ROOT");
    const Quaternion last = root->GetRotation(root->frameCount - 1);
    // Nearly the whole quarter turn by the last frame, about the vertical axis, the library's way.
    Transform3D quarter;
    quarter.MakeAxisRotation(1, kPiFloat / 2.0f);
    const Transform3D shown = QuaternionToMatrix(last);
    // For a turn about y, elements 2 and 8 hold the sine with opposite signs. At a quarter turn
    // they are 1 and -1 in size, so a turn the wrong way misses by about 2, while 0.02 allows the
    // last frame to be some 11 degrees short.
    EXPECT_NEAR(shown.matrix.Element(2), quarter.matrix.Element(2), 0.02f);
    EXPECT_NEAR(shown.matrix.Element(8), quarter.matrix.Element(8), 0.02f);
    EXPECT_NEAR(last.x, 0.0f, 1e-4f);
    EXPECT_NEAR(last.z, 0.0f, 1e-4f);
}

// The scene is left-handed: a person facing +z with y up has the left side toward -x, so the bones named
// left lie there (seen from the front, on the viewer's right).
TEST_F(SampleFile, TheLeftBonesLieOnThePersonsLeft) {
    // No practice is running, so this is the rest pose. World transforms must be posed before they
    // are read.
    skeleton_->PoseBones(kIdentityTransform);
    for (const char* bone : {"UPPERARM", "FOREARM", "HAND", "THIGH", "CALF", "FOOT"}) {
        const std::string side = bone;
        EXPECT_LT(skeleton_->FindBone("L_" + side)->GetWorldTransform().matrix.Element(12), 0.0f) << side;
        EXPECT_GT(skeleton_->FindBone("R_" + side)->GetWorldTransform().matrix.Element(12), 0.0f) << side;
    }
}

TEST(SampleRotations, ThenRotateComposesAsTheBonesMatricesDo) {
    // The first three cases mix two axes, where swapping the order changes the result. The last
    // adds two quarter turns about one axis to a half turn, where the quaternion's w is close to
    // 0.
    const struct {
        int32_t firstAxis;
        float firstAngle;
        int32_t thenAxis;
        float thenAngle;
    } cases[] = {{2, 1.5708f, 1, 0.4f}, {0, 0.7f, 2, -1.2f}, {1, -2.0f, 0, 0.3f}, {2, 1.5708f, 2, 1.5708f}};
    for (const auto& c : cases) {
        const Quaternion first = charmake::AxisQuaternion(c.firstAxis, c.firstAngle);
        const Quaternion then = charmake::AxisQuaternion(c.thenAxis, c.thenAngle);
        Transform3D wanted;
        MultiplyTransforms(&wanted, QuaternionToMatrix(first), QuaternionToMatrix(then));
        // Matrices are compared rather than quaternions because q and -q are the same rotation.
        const Transform3D got = QuaternionToMatrix(charmake::ThenRotate(first, then));
        for (int n = 0; n < 16; ++n) {
            EXPECT_NEAR(got.matrix.Element(n), wanted.matrix.Element(n), 1e-5f)
                << c.firstAxis << c.thenAxis << " " << n;
        }
    }
}

// The lowest and highest y of the named sample mesh worn on `bone`, as the skeleton is posed.
std::pair<float, float> HeightsOf(Skeleton* skeleton, const char* bone, const std::string& mesh) {
    // Starts inside out so that the first point replaces both ends. A mesh name that matches
    // nothing leaves these values, which then fail the height check. The skeleton must already be
    // posed.
    std::pair<float, float> heights{1e9f, -1e9f};
    for (const charmake::SampleMesh& sample : charmake::MakeSampleMeshes()) {
        if (sample.name != mesh) {
            continue;
        }
        for (const Vector3& p : sample.mesh.GetPositions()) {
            Vector3 at;
            TransformPoint(&at, p, skeleton->FindBone(bone)->GetWorldTransform());
            heights.first = std::fmin(heights.first, at.y);
            heights.second = std::fmax(heights.second, at.y);
        }
    }
    return heights;
}

// Posed by each posture base, the figure stands, sits and lies at the sample furniture's heights in scene
// units (3 a metre): the head's crown at 1.8 m, the thighs on the bench's seat (1.35), the back on the
// bed's mattress (1.5) with the head ahead, the soles on the floor.
TEST_F(SampleFile, EachPostureMeetsTheFurnitureAtTheScenesScale) {
    // The heights are scene units: 5.46 is 1.82 m, 1.35 is 0.45 m and 1.5 is 0.5 m. The tolerance
    // of 0.05 used below is about 17 mm.
    const struct {
        const char* skill;
        const char* bone;
        const char* mesh;
        bool top;  // the mesh's highest point, else its lowest
        float height;
    } cases[] = {
        {"posture-stand-base", "HEAD", "adult_head", true, 5.46f},
        {"posture-stand-base", "L_FOOT", "casual_foot", false, 0.0f},
        {"posture-stand-base", "R_FOOT", "casual_foot", false, 0.0f},
        {"posture-sit-base", "L_THIGH", "casual_thigh", false, 1.35f},
        {"posture-sit-base", "R_FOOT", "casual_foot", false, 0.075f},
        {"posture-lie-base", "SPINE", "adult_torso", false, 1.5f},
        {"posture-lie-base", "HEAD", "adult_head", false, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skill << " " << c.bone);
        Skill* skill = Find(c.skill);
        ASSERT_NE(skill, nullptr);
        Skeleton* copy = skeleton_->Clone();
        const float zero = 0.0f;
        // The zero scale holds the practice at phase 0, so the pose measured is the skill's first
        // frame.
        copy->StartPractice(skill, 1, &zero, nullptr, 0.0f)->phase = 0.0f;
        copy->Update(0.0f, 1);
        copy->PoseBones(kIdentityTransform);
        const std::pair<float, float> heights = HeightsOf(copy, c.bone, c.mesh);
        EXPECT_NEAR(c.top ? heights.second : heights.first, c.height, 0.05f);
        // The face (+z of the head's space) looks ahead, or up when lying on the back.
        const float faceUp = copy->FindBone("HEAD")->GetWorldTransform().matrix.rows[2].y;
        const bool lying = std::string(c.skill) == "posture-lie-base";
        EXPECT_NEAR(faceUp, lying ? 1.0f : 0.0f, 0.01f);
        // Lying, the head lies ahead of the pelvis, over what the person faced.
        const float headAhead = copy->FindBone("HEAD")->GetWorldTransform().matrix.Element(14) -
                                copy->FindBone("ROOT")->GetWorldTransform().matrix.Element(14);
        // Lying, the head must be more than half a metre ahead. Upright it may be anywhere from
        // slightly behind the pelvis forward, so the bound is loose.
        EXPECT_GT(headAhead, lying ? 1.5f : -0.5f);
        copy->Release();
    }
}

// The head's meshes lie along +x, the crown toward +x, as the pie menu's quarter turn about z expects;
// the bone's rest rotation stands them up, and every skill's head motion carries it.
TEST_F(SampleFile, TheHeadIsModelledLyingAndStandsOnTheBody) {
    for (const charmake::SampleMesh& sample : charmake::MakeSampleMeshes()) {
        if (sample.name != "adult_head" && sample.name != "cap") {
            continue;
        }
        float lowX = 1e9f;
        float highX = -1e9f;
        float highY = -1e9f;
        for (const Vector3& p : sample.mesh.GetPositions()) {
            lowX = std::fmin(lowX, p.x);
            highX = std::fmax(highX, p.x);
            highY = std::fmax(highY, p.y);
        }
        // The head's height of -0.08 to 0.26 m becomes x from -0.24 to 0.78, while its half width
        // of 0.1 m becomes a highest y of 0.3. Left standing, the mesh would reach just 0.3 along
        // x and 0.78 along y, and both checks would fail.
        EXPECT_GT(highX, -lowX) << sample.name << ": the crown toward +x";
        EXPECT_GT(highX, highY) << sample.name;
    }
    const Quaternion rest = charmake::HeadRestRotation();
    EXPECT_TRUE(ApproximatelyEqual(skeleton_->FindBone("HEAD")->rotation, rest));
    for (const char* name : {"posture-stand-base", "walk-loop", "reach-high-sit", "turn-plus-90"}) {
        Skill* skill = Find(name);
        ASSERT_NE(skill, nullptr);
        ASSERT_EQ(skill->LoadBinary(), 1);
        const Motion* head = skill->FindMotion("HEAD");
        ASSERT_NE(head, nullptr);
        const Quaternion q = head->GetRotation(0);
        const float dot = q.x * rest.x + q.y * rest.y + q.z * rest.z + q.w * rest.w;
        // The dot product of two unit quaternions is 1 or -1 when they are the same rotation,
        // hence the absolute value. The tolerance allows a difference of about 5 degrees.
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-3f) << name;
    }
}

// Each body with either outfit dresses every bone of the skeleton, as does the skeleton's own suit; the
// extra suit only the head.
TEST_F(SampleFile, TheSuitsDressTheSkeleton) {
    // ASSERT, because the fixed indices below reach up to kSuitCount - 1, which is 20.
    ASSERT_EQ(suits_.size(), static_cast<size_t>(kSuitCount));
    // The bones covered by the suits worn together. Being a set, it counts a bone once even when
    // two suits cover it, as the formal jacket and the body's torso both do with SPINE.
    auto dressed = [](std::initializer_list<Suit*> worn) {
        std::set<std::string> bones;
        for (Suit* suit : worn) {
            for (int32_t s = 0; s < suit->GetSkinCount(); ++s)
                bones.insert(suit->GetSkin(s)->GetBoneName());
        }
        return bones;
    };
    std::set<std::string> all;
    for (int32_t b = 0; b < skeleton_->GetBoneCount(); ++b)
        all.insert(skeleton_->GetBone(b)->GetName());
    EXPECT_EQ(suits_[0]->GetName(), charmake::kBodySuit);
    // Suits are found by position, in the order MakeSampleSuits adds them: bodies at 0 to 8,
    // casual 9, formal 10, cap 11, the skeleton's own 12 and sleepwear from 13. A new suit in
    // between shifts these indices.
    Suit* casual = suits_[kBodies];
    Suit* formal = suits_[kBodies + 1];
    EXPECT_EQ(casual->GetName(), charmake::kFirstOutfit);
    EXPECT_EQ(formal->GetName(), charmake::kSecondOutfit);
    for (int32_t i = 0; i < kBodies; ++i) {
        EXPECT_EQ(dressed({suits_[static_cast<size_t>(i)], casual}), all) << suits_[static_cast<size_t>(i)]->GetName();
        EXPECT_EQ(dressed({suits_[static_cast<size_t>(i)], formal}), all) << suits_[static_cast<size_t>(i)]->GetName();
    }
    Suit* cap = suits_[kBodies + 2];
    EXPECT_EQ(cap->GetName(), charmake::kExtraSuit);
    ASSERT_EQ(cap->GetSkinCount(), 1);
    EXPECT_EQ(cap->GetSkin(0)->GetBoneName(), "HEAD");
    Suit* own = suits_[kBodies + 3];
    EXPECT_EQ(own->GetName(), charmake::kSkeletonSuit);
    EXPECT_EQ(dressed({own}), all);
    // Together with the check above this means exactly one skin a bone: 8 from the body and 7 from
    // the casual outfit make 15.
    EXPECT_EQ(own->GetSkinCount(), skeleton_->GetBoneCount());
    // Each roster body in its own sleepwear is dressed whole too.
    for (int32_t r = 0; r < 8; ++r) {
        // Index 0 is anyone's body, so roster person r is at 1 + r and its sleepwear at 13 + r.
        // Both runs must keep the same roster order.
        Suit* body = suits_[static_cast<size_t>(1 + r)];
        Suit* sleepwear = suits_[static_cast<size_t>(kBodies + 4 + r)];
        EXPECT_EQ(sleepwear->GetName(), body->GetName() + "-sleepwear");
        EXPECT_EQ(dressed({body, sleepwear}), all) << sleepwear->GetName();
    }
}

TEST(SampleCharacters, AFileWhereTheFolderShouldBeIsRefused) {
    const char* root = std::getenv("TOVIS_TEST_TMP");
    const std::filesystem::path blocker = std::filesystem::path(root != nullptr ? root : "/tmp") / "charmake-blocker";
    std::filesystem::remove_all(blocker);
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // writer meets it.
    std::ofstream(blocker) << "not a folder";
    std::string error;
    EXPECT_FALSE(charmake::WriteSampleCharacters(blocker, blocker.parent_path() / "charmake-textures", &error));
    // The message has to name the path that was refused, not merely report a failure.
    EXPECT_NE(error.find("charmake-blocker"), std::string::npos) << error;
    // A file where the textures folder should be.
    const std::filesystem::path cmx = blocker.parent_path() / "charmake-cmx";
    error.clear();
    EXPECT_FALSE(charmake::WriteSampleCharacters(cmx, blocker, &error));
    EXPECT_NE(error.find("charmake-blocker"), std::string::npos) << error;
    // The character folder may have been created before the textures path was refused, so it is
    // removed whether or not it exists.
    std::filesystem::remove_all(cmx);
    std::filesystem::remove(blocker);
}

}  // namespace
