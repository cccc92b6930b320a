/*
 * Plays small skills on a two-bone skeleton and checks the phase, weight, scale, fired events and
 * bone poses that result. A test starts a practice on the skeleton, adjusts its fields and then
 * calls Update with absolute times in milliseconds. The skeleton moves the practice on, the
 * practice poses the bones, and events reach Record, which appends their names to a shared list.
 * Skeletons, skills and property lists are counted by reference, so what a test creates it also
 * releases.
 */
#include "anim/skills/Practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/skeleton/Skeleton.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/Skill.h"

namespace {

// Event names fired, in order: the value of each list's "name" key.
std::vector<std::string> gFired;

// An event on ROOT is recorded by its bare name, one on another bone with the bone added, such as
// "a@ARM", so an event fired for the wrong bone does not pass. A list without a name shows as "?".
void Record(void* userData, Practice*, Bone* bone, Motion*, PropertyList* properties, float) {
    const std::string* name = properties->Get("name");
    EXPECT_NE(userData, nullptr);
    gFired.push_back((name != nullptr ? *name : "?") + (bone->GetName() == "ROOT" ? "" : "@" + bone->GetName()));
}

// A skeleton ROOT - ARM, and a skill of 10 frames over 1000 ms moving both: ROOT's translation x is
// the frame number, ARM's rotation turns about z by 0.1 radian a frame. Events on ROOT: "a" at 0,
// "b" at 250, "c" at 750, and an empty list at 500 that never fires.
class PracticeFixture : public ::testing::Test {
protected:
    // The callback and the list are shared between tests, so the list is emptied here and the
    // callback is taken out again in TearDown, before the fixture it points to is gone.
    void SetUp() override {
        gFired.clear();
        SetPracticeEventCallback(Record, this);
        skeleton_ = new Skeleton;
        skeleton_->AddRef();
        auto root = std::make_unique<Bone>();
        root->SetName("ROOT");
        skeleton_->AddBone(std::move(root));
        auto arm = std::make_unique<Bone>();
        arm->SetName("ARM");
        arm->SetParentName("ROOT");
        skeleton_->AddBone(std::move(arm));
        skill_ = MakeSkill(1000.0f);
    }
    void TearDown() override {
        skeleton_->Release();
        skill_->Release();
        SetPracticeEventCallback(nullptr, nullptr);
    }

    // Returns the skill with one reference, which the caller must release. The duration is a
    // parameter so that a test can ask for a skill of zero length.
    static Skill* MakeSkill(float duration) {
        auto* skill = new Skill;
        skill->AddRef();
        skill->SetName("test");
        skill->duration = duration;
        Motion* root = skill->CreateMotion();
        root->SetBoneName("ROOT");
        root->frameCount = 10;
        root->hasTranslations = 1;
        Motion* arm = skill->CreateMotion();
        arm->SetBoneName("ARM");
        arm->frameCount = 10;
        arm->hasRotations = 1;
        for (int f = 0; f < 10; ++f) {
            root->SetTranslation(f, Vector3{static_cast<float>(f), 0.0f, 0.0f});
            // A quaternion holds half the angle, so 0.05 per frame turns the bone by 0.1. Frame 3
            // has z = sin(0.15).
            arm->SetRotation(f, Quaternion(0.0f, 0.0f, std::sin(0.05f * f), std::cos(0.05f * f)));
        }
        auto* events = new TimedPropertyList;
        events->AddRef();
        // The times are inserted out of order on purpose; the events are still expected to fire by
        // time.
        for (const auto& [time, name] : std::vector<std::pair<int, std::string>>{{750, "c"}, {0, "a"}, {250, "b"}}) {
            auto* list = new PropertyList;
            list->AddRef();
            list->Add("name", name);
            events->Insert(time, list);
            // Gives up the reference taken above once the list has been inserted, leaving it to
            // the timed list.
            list->Release();
        }
        auto* empty = new PropertyList;
        empty->AddRef();
        events->Insert(500, empty);
        empty->Release();
        root->SetTimedPropertyList(events);
        events->Release();
        return skill;
    }

    Skeleton* skeleton_ = nullptr;
    Skill* skill_ = nullptr;
};

// One row of the playback table: how to start, the times to update at, and the state expected
// after the last of them. The first time is also the start time. An empty event list means the
// events are not compared.
struct PracticeCase {
    const char* what;
    int32_t mode;
    float scale;
    float startPhase;
    std::vector<float> times;
    float phase;
    float weight;
    // Null: not checked.
    std::vector<std::string> events;
    float scaleAfter;
    // -1: not checked.
    int32_t finished = -1;
};

TEST_F(PracticeFixture, PlaysByTheTable) {
    // With 1000 ms a phase is the time over 1000. In the first row 1700 ms is phase 1.7, wrapped
    // to 0.7; the last step passes 0.75, 1.0 and 1.25, hence c, a, b. Ping pong folds 1.2 back to
    // 2 - 1.2 = 0.8 and turns the scale to -1. The fade has lost half its weight 250 ms after the
    // end.
    const PracticeCase cases[] = {
        {"loop over a whole duration in one step",
         kRepeatLoop,
         1.0f,
         0.0f,
         {0, 500, 1700},
         0.7f,
         1.0f,
         {"a", "b", "c", "a", "b"},
         1.0f},
        {"ping pong at 1.2 turns back at 0.8", kRepeatPingPong, 1.0f, 0.0f, {0, 1200}, 0.8f, 1.0f, {}, -1.0f},
        {"hold keeps the last pose",
         kRepeatHold,
         1.0f,
         0.0f,
         {0, 600, 1300, 2000},
         1.0f,
         1.0f,
         {"a", "b", "c"},
         0.0f,
         1},
        {"fade fades out after the end", kRepeatFade, 1.0f, 0.0f, {0, 1000, 1250}, 1.0f, 0.5f, {"a", "b", "c"}, 0.0f},
        {"faded out", kRepeatFade, 1.0f, 0.0f, {0, 1000, 1250, 1600, 1700}, 1.0f, 0.0f, {"a", "b", "c"}, 0.0f},
        {"half speed", kRepeatLoop, 0.5f, 0.0f, {0, 1000}, 0.5f, 1.0f, {"a", "b"}, 0.5f},
        {"scale 0 stands still", kRepeatLoop, 0.0f, 0.3f, {0, 500, 900}, 0.3f, 1.0f, {"a", "b"}, 0.0f},
        {"backward from the end stays finished",
         kRepeatHold,
         -1.0f,
         1.0f,
         {0, 300, 800, 1200, 1300, 1400},
         0.0f,
         1.0f,
         {"c", "b", "a"},
         0.0f,
         1},
        {"backward across a wrap",
         kRepeatLoop,
         -1.0f,
         1.0f,
         {0, 400, 900, 1300},
         0.7f,
         1.0f,
         {"c", "b", "a", "c"},
         -1.0f},
        {"forward across a wrap", kRepeatLoop, 1.0f, 0.0f, {0, 800, 1300}, 0.3f, 1.0f, {"a", "b", "c", "a", "b"}, 1.0f},
    };
    for (const PracticeCase& c : cases) {
        gFired.clear();
        Practice* practice = skeleton_->StartPractice(skill_, 1, &c.scale, nullptr, c.times[0]);
        // The mode and phase are set between the start and the first Update, so that even the
        // first step plays by them.
        practice->repeatMode = c.mode;
        practice->phase = c.startPhase;
        for (float t : c.times) {
            skeleton_->Update(t, 1);
        }
        EXPECT_NEAR(practice->phase, c.phase, 1e-5f) << c.what;
        EXPECT_FALSE(std::isnan(practice->phase)) << c.what;
        EXPECT_NEAR(practice->weight, c.weight, 1e-5f) << c.what;
        EXPECT_EQ(practice->GetScale(), c.scaleAfter) << c.what;
        if (c.finished >= 0) {
            EXPECT_EQ(practice->finished, c.finished) << c.what;
        }
        if (!c.events.empty()) {
            EXPECT_EQ(gFired, c.events) << c.what;
        }
        skeleton_->StopPractice(practice);
    }
}

// Dividing elapsed time by a duration of 0 gives no usable phase, so it must stay at 0 however
// much time passes.
TEST_F(PracticeFixture, ASkillOfNoDurationFreezesThePhase) {
    Skill* instant = MakeSkill(0.0f);
    Practice* practice = skeleton_->StartPractice(instant, 1, nullptr, nullptr, 0.0f);
    EXPECT_EQ(practice->GetEffectiveDuration(), 0.0f);
    for (float t : {0.0f, 50.0f, 100.0f}) {
        skeleton_->Update(t, 1);
        EXPECT_EQ(practice->phase, 0.0f);
    }
    skeleton_->StopPractice(practice);
    instant->Release();
}

TEST_F(PracticeFixture, AWeightOfOneAssignsAndLessBlends) {
    Bone* root = skeleton_->FindBone("ROOT");
    Bone* arm = skeleton_->FindBone("ARM");
    // The bone starts far from the skill's values, so any remainder of the 100 would show if a
    // full weight blended instead of assigning.
    root->translation = Vector3{100.0f, 0.0f, 0.0f};
    // A step longer than two frames shows frame 3 as it is.
    Practice* practice = skeleton_->StartPractice(skill_, 1, nullptr, nullptr, 0.0f);
    practice->repeatMode = kRepeatHold;
    // 350 ms is frame 3.5, a step of 3.5 frames from the start, so no interpolation takes place.
    skeleton_->Update(350.0f, 1);
    EXPECT_EQ(root->translation.x, 3.0f);
    EXPECT_NEAR(arm->rotation.z, std::sin(0.15f), 1e-6f);
    // Small steps interpolate: phase 0.36 is frame 3.6.
    skeleton_->Update(360.0f, 1);
    EXPECT_NEAR(root->translation.x, 3.6f, 1e-5f);
    skeleton_->StopPractice(practice);

    const float half = 0.5f;
    root->translation = Vector3{10.0f, 0.0f, 0.0f};
    practice = skeleton_->StartPractice(skill_, 1, nullptr, &half, 0.0f);
    skeleton_->Update(0.0f, 1);
    EXPECT_NEAR(root->translation.x, 5.0f, 1e-5f);  // 10 x 0.5 + frame 0 x 0.5
    // The root assigned without weighting.
    practice->rootTranslationMode = kRootMotionAssigned;
    // Frame 3 arrives whole although the weight is still 0.5; blended, it would have been mixed
    // with the old translation.
    skeleton_->Update(350.0f, 1);
    EXPECT_EQ(root->translation.x, 3.0f);
    // Or not moved at all.
    practice->rootTranslationMode = kRootMotionIgnored;
    // At 700 ms the skill is at frame 7, yet the root keeps the 3 from the step before.
    skeleton_->Update(700.0f, 1);
    EXPECT_EQ(root->translation.x, 3.0f);
    skeleton_->StopPractice(practice);
}

TEST_F(PracticeFixture, AFrameStepUsesEveryOtherFrame) {
    Bone* root = skeleton_->FindBone("ROOT");
    Practice* practice = skeleton_->StartPractice(skill_, 1, nullptr, nullptr, 0.0f);
    // A frame step of 1 skips one frame between used ones, leaving 0, 2, 4 and so on. At frame 5.6
    // the pose is 0.8 of the way from 4 to 6, again 5.6.
    practice->frameStep = 1;
    // Frame 5.5 falls back to frame 4; a step longer than two used frames shows it as it is.
    skeleton_->Update(550.0f, 1);
    EXPECT_EQ(root->translation.x, 4.0f);
    // A short step interpolates between frames 4 and 6.
    skeleton_->Update(560.0f, 1);
    EXPECT_NEAR(root->translation.x, 5.6f, 1e-5f);
    skeleton_->StopPractice(practice);
}

TEST_F(PracticeFixture, FadesMoveTheWeight) {
    Practice* practice = skeleton_->StartPractice(skill_, 1, nullptr, nullptr, 0.0f);
    // The fade starts at 100 and lasts 200, so 200 is halfway. The weight climbs from 0.1 rather
    // than 0: 0.1 + 0.9 * 0.5 = 0.55.
    practice->FadeIn(100, 200, 1.0f);
    skeleton_->Update(200.0f, 1);
    EXPECT_NEAR(practice->weight, 0.1f + 0.9f * 0.5f, 1e-6f);
    skeleton_->Update(400.0f, 1);
    // 400 is past the end at 300, so the weight is exactly 1 and the fade has switched itself off.
    EXPECT_EQ(practice->weight, 1.0f);
    EXPECT_EQ(practice->fadeActive, 0);
    practice->FadeOut(400, 0, 1.0f);  // no duration: at once
    skeleton_->Update(401.0f, 1);
    EXPECT_EQ(practice->weight, 0.0f);
    skeleton_->StopPractice(practice);
}

TEST_F(PracticeFixture, AnUnloadedSkillMovesNoBonesButStillKeepsTime) {
    // Has a duration, frame counts and a motion, but its animation was not loaded, so there are no
    // frame values to pose from.
    auto* header = new Skill;
    header->AddRef();
    header->duration = 1000.0f;
    header->SetAnimationName("not-there");
    header->SetSearchPath("nowhere/");
    header->SetFrameCounts(10, 0);
    Motion* motion = header->CreateMotion();
    motion->SetBoneName("ROOT");
    motion->frameCount = 10;
    motion->hasTranslations = 1;
    motion->translationOffset = 0;
    Bone* root = skeleton_->FindBone("ROOT");
    root->translation = Vector3{42.0f, 0.0f, 0.0f};
    Practice* practice = skeleton_->StartPractice(header, 1, nullptr, nullptr, 0.0f);
    EXPECT_FALSE(header->IsLoaded());
    skeleton_->Update(500.0f, 1);
    // The bone keeps its 42 while the phase still reaches 500 / 1000 = 0.5.
    EXPECT_EQ(root->translation.x, 42.0f);
    EXPECT_NEAR(practice->phase, 0.5f, 1e-6f);
    skeleton_->StopPractice(practice);
    header->Release();
}

TEST_F(PracticeFixture, MissingBonesHaveNoBinding) {
    // The skill now has three motions, but no bone is called TAIL, so only ROOT and ARM are bound
    // and the practice still plays.
    Motion* stray = skill_->CreateMotion();
    stray->SetBoneName("TAIL");
    Practice* practice = skeleton_->StartPractice(skill_, 1, nullptr, nullptr, 0.0f);
    EXPECT_EQ(practice->GetBindings().size(), 2u);
    EXPECT_EQ(practice->GetFrameCount(), 10);
    skeleton_->StopPractice(practice);
}

}  // namespace
