/*
 * Fires animation events at a person's animator and checks what each property does to sounds,
 * queued numbers, person data, the anchor and outfits; the last tests cover starting and stopping
 * the animation system and steering by joystick. The fixture sets up a world with one person, and
 * its Fire method hands a property list straight to the animator, so most tests need no running
 * skill. Skeletons, skills and suits come from one character text below. The sound player, person
 * maker and animation system are global, so the fixture's destructor takes them down after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/PropertyList.h"
#include "framework/platform/Joystick.h"
#include "host/Headless.h"
#include "host/testing/TempFolder.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/ObjectSounds.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Remembers the names it was asked to play.
class RecordingSounds : public ObjectSounds {
public:
    // Playing by id records nothing, so the tests see only sounds asked for by name.
    int16_t PlayById(iResFile*, int32_t, bool, int32_t, int32_t) override { return 0; }
    void StopByOwner(int32_t) override {}
    int16_t PlayByName(const char* name) override {
        // Stores a copy of the text, so the record does not depend on the caller's pointer.
        played.emplace_back(name);
        return 1;
    }
    std::vector<std::string> played;
};

// Kept alive by the ring's owner for the length of a test.
struct Properties {
    explicit Properties(std::vector<std::pair<std::string, std::string>> pairs) : list(new PropertyList) {
        // A new list has no references and its destructor is private, so this reference keeps it
        // alive until the matching Release.
        list->AddRef();
        for (auto& [key, value] : pairs) {
            // Add keeps repeated keys and the order written, where Set would merge them.
            list->Add(key, value);
        }
    }
    ~Properties() { list->Release(); }
    // A copy would release the same list a second time.
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;
    PropertyList* list;
};

// Describes a skeleton "adult" of a root and two feet, the suits "body" and "apron", and a skill
// "step". The numbers ahead of the bones and suits count them (3 and 2), so they must change when
// an entry is added or removed.
constexpr const char* kCharacterFile =
    "version 300\n0\n"
    "1\nadult\n3\n"
    "ROOT\nNULL\n| 0 0 0 |\n| 0 0 0 1 |\n1\n1\n"
    "L_FOOT\nROOT\n| 1 0 0 |\n| 0 0 0 1 |\n1\n1\n"
    "R_FOOT\nROOT\n| -1 0 0 |\n| 0 0 0 1 |\n1\n1\n"
    "2\nbody\n1\nROOT\nbody-root\napron\n1\nL_FOOT\napron-foot\n"
    "1\nstep\nstep\n1000 0 1\n0 0\n0\n";

class AnimationEventsTest : public ::testing::Test {
protected:
    AnimationEventsTest()
        : world(64), personDefinition(ObjectDefinitionData::kTypePerson, {{ObjectDefinitionData::kStackSize, 32}}) {
        SetObjectSounds(&sounds);
        cXPerson::InstallMaker();
        module.SetWorld(&world);
        person = new cXPerson(&personDefinition.definition, &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        animator = &person->Animator();
    }
    ~AnimationEventsTest() override {
        // The pointer leads to a member of this fixture, so it is withdrawn before the members are
        // destroyed.
        SetObjectSounds(nullptr);
        SetPersonMaker(nullptr);
        ShutDownAnimationSystem();
    }

    void Fire(Practice* practice, Bone* bone, std::vector<std::pair<std::string, std::string>> pairs) {
        // The list is released when Fire returns, so later checks see only what the animator took
        // from it during the call.
        Properties properties(std::move(pairs));
        animator->OnAnimationEvent(practice, bone, nullptr, properties.list);
    }
    // Bit 2 is the selection; the person's other flags are kept.
    void Select(bool on) { person->SetFlags(on ? (person->GetFlags() | 2) : (person->GetFlags() & ~2)); }

    RecordingSounds sounds;
    cFixedWorld world;
    MemoryDefinition personDefinition;
    ObjectModule module;
    cXPerson* person = nullptr;
    TAnimator* animator = nullptr;
};

// Only the value "1" gives the first foot's sound. Others, even the text "none", give the second,
// and an unselected person makes no sound.
TEST_F(AnimationEventsTest, FootstepsSoundOnlyForTheSelectedPerson) {
    struct Case {
        const char* value;
        bool selected;
        std::vector<std::string> played;
    } cases[] = {
        {"1", true, {"Person_Foot1.wav"}},
        {"2", true, {"Person_Foot2.wav"}},
        {"0", true, {"Person_Foot2.wav"}},
        {"none", true, {"Person_Foot2.wav"}},
        {"1", false, {}},
    };
    for (const Case& c : cases) {
        // Cleared so that each case is compared with its own sounds alone.
        sounds.played.clear();
        Select(c.selected);
        Fire(nullptr, nullptr, {{"footstep", c.value}});
        EXPECT_EQ(sounds.played, c.played) << c.value << " selected " << c.selected;
    }
}

TEST_F(AnimationEventsTest, SoundsFollowTheSelectionTheyAskFor) {
    Select(true);
    Fire(nullptr, nullptr, {{"sound", "a.wav"}, {"selectedsound", "b.wav"}, {"deselectedsound", "c.wav"}});
    Select(false);
    // With the person unselected, only e.wav is played: d.wav asks for a selected person, and
    // f.wav, under a key spelled with a capital S, is not played either.
    Fire(nullptr, nullptr, {{"selectedsound", "d.wav"}, {"deselectedsound", "e.wav"}, {"Sound", "f.wav"}});
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"a.wav", "b.wav", "e.wav"}));
}

TEST_F(AnimationEventsTest, SeventeenNumberedEventsKeepTheFirstSixteenInOrder) {
    for (int i = 0; i < 17; ++i) {
        Fire(nullptr, nullptr, {{"xevt", std::to_string(i)}});
    }
    // The ring is full with 16, so the seventeenth event fired above was dropped and a direct call
    // is refused as well. The oldest events are not overwritten.
    EXPECT_FALSE(animator->QueueEvent(99));
    for (int i = 0; i < 16; ++i) {
        // Starts at a value that was never queued, so a pop that left it unwritten would fail the
        // comparison.
        int32_t event = -1;
        ASSERT_TRUE(animator->PopEvent(&event));
        EXPECT_EQ(event, i);
    }
    int32_t event = -1;
    EXPECT_FALSE(animator->PopEvent(&event));
    // The counters run on past the ring's size.
    for (int round = 0; round < 40; ++round) {
        // One in and one out keeps the ring nearly empty while its counters advance: with the 16
        // events before, 56 pass through 16 slots.
        ASSERT_TRUE(animator->QueueEvent(round));
        ASSERT_TRUE(animator->PopEvent(&event));
        EXPECT_EQ(event, round);
    }
}

TEST_F(AnimationEventsTest, CensorSetsDataWordThirtyAndInterruptableThePractice) {
    Fire(nullptr, nullptr, {{"censor", "1"}});
    EXPECT_EQ(animator->GetPersonDataWord30(), 1);
    // The same word read through the person, which shows that the animator writes the person's own
    // data and not a copy.
    EXPECT_EQ(person->GetPersonData(30), 1);
    Fire(nullptr, nullptr, {{"censor", "0"}});
    EXPECT_EQ(animator->GetPersonDataWord30(), 0);

    std::istringstream in(kCharacterFile);
    CharacterData data(nullptr);
    // The text comes from the stream, so no file of this name has to exist.
    ASSERT_EQ(data.LoadFile("a.cmx", in, SearchPath("cmx")), 0);
    Practice practice(data.GetSkeleton(0), data.FindSkill("step"), 1, nullptr, nullptr, 0.0f);
    // Starts as neither 0 nor 1, so both events below are seen to write the field.
    EXPECT_EQ(practice.interruptable, -1);
    Fire(&practice, nullptr, {{"interruptable", "0"}});
    EXPECT_EQ(practice.interruptable, 0);
    Fire(&practice, nullptr, {{"interruptable", "1"}});
    EXPECT_EQ(practice.interruptable, 1);
}

TEST_F(AnimationEventsTest, OnlyTheMainPracticeMovesTheAnchor) {
    std::istringstream in(kCharacterFile);
    CharacterData data(nullptr);
    ASSERT_EQ(data.LoadFile("a.cmx", in, SearchPath("cmx")), 0);
    Skeleton* skeleton = data.GetSkeleton(0);
    Bone* left = skeleton->FindBone("L_FOOT");
    Bone* right = skeleton->FindBone("R_FOOT");
    Practice main(skeleton, data.FindSkill("step"), 1, nullptr, nullptr, 0.0f);
    // Same skill and same skeleton as the first, so only the animator's two pointers tell the
    // practices apart.
    Practice other(skeleton, data.FindSkill("step"), 1, nullptr, nullptr, 0.0f);
    animator->mainPractice = &main;
    animator->posturePractice = &other;

    Fire(&other, left, {{"anchor", "1"}});
    EXPECT_EQ(animator->anchorBone, nullptr);
    Fire(&main, left, {{"anchor", "1"}});
    EXPECT_EQ(animator->anchorBone, left);
    // A mark set by hand: if the next event started the place anew, it would be back at 0.
    animator->anchorState = 1;
    // The same bone keeps its recorded place; another starts a new one.
    Fire(&main, left, {{"anchor", "1"}});
    EXPECT_EQ(animator->anchorState, 1);
    Fire(&main, right, {{"anchor", "1"}});
    EXPECT_EQ(animator->anchorBone, right);
    EXPECT_EQ(animator->anchorState, 0);
    // Clearing names the anchor bone; another bone's clear changes nothing.
    Fire(&main, left, {{"anchor", "0"}});
    EXPECT_EQ(animator->anchorBone, right);
    // Names the right bone but comes from the posture practice, so the anchor has to stay.
    Fire(&other, right, {{"anchor", "0"}});
    EXPECT_EQ(animator->anchorBone, right);
    Fire(&main, right, {{"anchor", "0"}});
    EXPECT_EQ(animator->anchorBone, nullptr);
    // Both practices are locals that end with this test while the person lives on, so the animator
    // must not keep their addresses.
    animator->mainPractice = nullptr;
    animator->posturePractice = nullptr;
}

TEST_F(AnimationEventsTest, DressAndUndressBySuitName) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "cmx");
    std::ofstream(folder.Path() / "cmx" / "a.cmx", std::ios::binary) << kCharacterFile;
    ASSERT_EQ(InitAnimationSystem(nullptr, (folder.Path() / "cmx/").string().c_str()), 0);
    animator->character = std::make_unique<Character3D>();
    ASSERT_EQ(animator->character->Init(GetCharacterData(), nullptr, "adult", "body", nullptr), XRD_OK);
    animator->character->owner = animator;
    Skeleton* skeleton = animator->character->GetSkeleton();
    // Lists the suits in the order the skeleton holds them, read afresh on each call.
    auto worn = [&] {
        std::vector<std::string> names;
        for (int32_t i = 0; i < skeleton->GetWornCount(); ++i) {
            names.push_back(skeleton->GetWorn(i)->GetSuit()->GetName());
        }
        return names;
    };
    Fire(nullptr, nullptr, {{"dress", "apron"}});
    EXPECT_EQ(worn(), (std::vector<std::string>{"body", "apron"}));
    // Dressing again replaces the instance rather than adding one.
    Fire(nullptr, nullptr, {{"dress", "apron"}});
    EXPECT_EQ(worn(), (std::vector<std::string>{"body", "apron"}));
    // Taking off "hat", which is not worn, has to pass without effect.
    Fire(nullptr, nullptr, {{"undress", "apron"}, {"undress", "hat"}});
    EXPECT_EQ(worn(), (std::vector<std::string>{"body"}));
    // An unknown suit only undresses.
    Fire(nullptr, nullptr, {{"dress", "body-none"}});
    EXPECT_EQ(worn(), (std::vector<std::string>{"body"}));

    // Events fired by a practice reach the controller through the installed forwarder.
    Properties properties(std::vector<std::pair<std::string, std::string>>{{"xevt", "7"}});
    // Called as a practice would call it, but with no practice, only a bone of this character's
    // skeleton. The 7 turning up in the queue shows that the event reached this animator.
    GetPracticeEventCallback()(GetPracticeEventUserData(), nullptr, skeleton->FindBone("ROOT"), nullptr,
                               properties.list, 0.0f);
    int32_t event = -1;
    ASSERT_TRUE(animator->PopEvent(&event));
    EXPECT_EQ(event, 7);
    // The character was built on the shared character data, which the fixture's destructor shuts
    // down, so it is let go first.
    animator->character.reset();
}

// An outfit put on or taken off by a skill's events is the outfit the next change takes off: whatever
// the events did, a change leaves exactly one outfit on.
TEST_F(AnimationEventsTest, OutfitsDressedByEventsAreTheOnesTheNextChangeTakesOff) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "cmx");
    std::ofstream(folder.Path() / "cmx" / "a.cmx", std::ios::binary) << kCharacterFile;
    ASSERT_EQ(InitAnimationSystem(nullptr, (folder.Path() / "cmx/").string().c_str()), 0);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // A step is an event's properties, or (when empty) a change to `outfit`.
    struct Step {
        Pairs event;
        int32_t outfit = 0;
    };
    // Each case starts in outfit 0, "body", runs its steps in order and then states the suits left
    // on and the outfit number. In the second case events go to "apron" and back to "body" before
    // the change to 1; an animator that had lost track of the worn instance would leave "body" on
    // beneath "apron".
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> worn;
        int32_t outfitIndex;
    } cases[] = {
        {"changed by events, then back by a change",
         {{{{"undress", "body"}, {"dress", "apron"}}}, {{}, 0}},
         {"body"},
         0},
        {"changed by events and back by events, then by a change",
         {{{{"undress", "body"}, {"dress", "apron"}}}, {{{"undress", "apron"}, {"dress", "body"}}}, {{}, 1}},
         {"apron"},
         1},
        {"changed by a change, dressed again by an event, then back by a change",
         {{{}, 1}, {{{"dress", "apron"}}}, {{}, 0}},
         {"body"},
         0},
        {"the worn outfit dressed again by an event", {{{{"dress", "body"}}}}, {"body"}, 0},
        {"taken off by an event, then put on by a change", {{{{"undress", "body"}}}, {{}, 0}}, {"body"}, 0},
        // A digit names the person's own outfit of that number.
        {"into the person's own outfit 1 by number", {{{{"undress", "0"}, {"dress", "1"}}}}, {"apron"}, 1},
        {"into outfit 1 and back by number",
         {{{{"undress", "0"}, {"dress", "1"}}}, {{{"undress", "1"}, {"dress", "0"}}}},
         {"body"},
         0},
        {"an outfit number the person lacks changes nothing", {{{{"undress", "2"}, {"dress", "2"}}}}, {"body"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animator->character = std::make_unique<Character3D>();
        // No suit is named here, unlike in the test above, so that the first outfit goes on
        // through ChangeOutfit and the animator knows its instance.
        ASSERT_EQ(animator->character->Init(GetCharacterData(), nullptr, "adult", nullptr, nullptr), XRD_OK);
        animator->character->owner = animator;
        animator->outfits[0] = GetCharacterData()->FindSuit("body");
        animator->outfits[1] = GetCharacterData()->FindSuit("apron");
        // The animator is shared by all cases, so what it remembers of the last character is wiped
        // before the first change.
        animator->wornOutfit = nullptr;
        animator->outfitIndex = -1;
        animator->ChangeOutfit(0, -1);
        for (const Step& step : c.steps) {
            if (step.event.empty()) {
                animator->ChangeOutfit(step.outfit, -1);
            } else {
                Fire(nullptr, nullptr, step.event);
            }
        }
        Skeleton* skeleton = animator->character->GetSkeleton();
        std::vector<std::string> worn;
        for (int32_t i = 0; i < skeleton->GetWornCount(); ++i) {
            worn.push_back(skeleton->GetWorn(i)->GetSuit()->GetName());
        }
        // Compares the whole list, so an outfit left on by mistake fails the case as surely as a
        // missing one.
        EXPECT_EQ(worn, c.worn);
        EXPECT_EQ(animator->outfitIndex, c.outfitIndex);
        ASSERT_NE(animator->wornOutfit, nullptr);
        // One suit is expected in each case, so the last name is the worn outfit, and the
        // animator's pointer has to lead to it.
        EXPECT_EQ(animator->wornOutfit->GetSuit()->GetName(), c.worn.back());
        // Dropped before the character goes, so that the animator is not left pointing at an
        // instance from the old skeleton.
        animator->wornOutfit = nullptr;
        animator->character.reset();
    }
}

TEST_F(AnimationEventsTest, TheSystemStartsOnceAlongTheFourFoldersAndStopsCleanly) {
    TempFolder folder;
    // Only the second folder exists, so finding the skill below shows that the search goes beyond
    // the first.
    std::filesystem::create_directories(folder.Path() / "cmx2");
    std::ofstream(folder.Path() / "cmx2" / "a.cmx", std::ios::binary) << kCharacterFile;
    const std::string base = (folder.Path() / "cmx").string();
    // The closing backslash comes back as a slash, and the other folders take their suffix before
    // it: a base of x/cmx gives x/cmx/, x/cmx2/, x/cmx3/ and x/cmxpreview/.
    EXPECT_EQ(InitAnimationSystem(nullptr, (base + "\\").c_str()), 0);
    EXPECT_TRUE(IsAnimationSystemStarted());
    EXPECT_EQ(GetAnimationSearchText(), base + "/;" + base + "2/;" + base + "3/;" + base + "preview/");
    ASSERT_NE(GetCharacterData(), nullptr);
    EXPECT_NE(GetCharacterData()->FindSkill("step"), nullptr);
    CharacterData* first = GetCharacterData();
    // A second start changes nothing.
    EXPECT_EQ(InitAnimationSystem(nullptr, "elsewhere"), 0);
    EXPECT_EQ(GetCharacterData(), first);
    // No joystick is attached headless: the reader stays, reading nothing.
    ASSERT_NE(GetAnimationJoystick(), nullptr);
    EXPECT_FALSE(GetAnimationJoystick()->IsPresent());
    animator->Update();
    // A reader that never had a stick survives the update, whereas one whose stick is pulled out
    // is dropped, as the next test shows.
    EXPECT_NE(GetAnimationJoystick(), nullptr);
    ShutDownAnimationSystem();
    EXPECT_FALSE(IsAnimationSystemStarted());
    EXPECT_EQ(GetCharacterData(), nullptr);
    EXPECT_EQ(GetAnimationJoystick(), nullptr);
    // Stopping twice must do no harm: the fixture's destructor stops the system once more.
    ShutDownAnimationSystem();
}

TEST_F(AnimationEventsTest, TheFirstButtonSteersTheSelectedPersonsTargetByTheSticksDeflection) {
    // Plugged in before the system starts, because the reader is expected to be present straight
    // after the start.
    host::headless::PlugJoystick(JOYSTICKID1, JOYCAPSA{0, 65535, 0, 65535, 0, 65535, 0, 65535, 4, 4});
    TempFolder folder;
    // The folder holds no character files; the start is still expected to succeed, and only the
    // joystick matters here.
    ASSERT_EQ(InitAnimationSystem(nullptr, (folder.Path() / "cmx").string().c_str()), 0);
    ASSERT_NE(GetAnimationJoystick(), nullptr);
    ASSERT_TRUE(GetAnimationJoystick()->IsPresent());
    Select(true);
    animator->v = 100.0f;
    animator->h = 200.0f;
    // X pushed all the way (deflection 1), Y halfway back (deflection about -0.5), first button held.
    JOYINFOEX pushed;
    pushed.dwXpos = 65535;
    pushed.dwYpos = 16383;
    pushed.dwButtons = 1;
    ASSERT_TRUE(host::headless::SetJoystickReading(JOYSTICKID1, pushed));
    // Works out as (16383 - 30767) / 30767, about -0.468. Deflection is measured from 2000 counts
    // short of the middle, 32767, so a stick pulled fully to 0 would give -1.
    const float deflectionY = static_cast<float>((16383.0 - (32767 - 2000)) / (32767 - 2000));
    // Seated, the person's motion leaves the target as the stick set it (standing, a person without
    // skills to walk with would give the walk up within the same tick).
    const auto seated = TAnimator::kStateSitting;
    for (int tick = 0; tick < 3; ++tick) {
        // Set again before each update, so a state left by the tick before cannot affect this one.
        animator->motionState = seated;
        // The person is moved by one each tick to show that the target is taken from the present
        // position and does not add up: at tick 2, v is 102 and the target 103.
        animator->v = 100.0f + static_cast<float>(tick);
        // Read before the update, since the expected target is relative to where the person stood
        // then.
        const float v = animator->v;
        const float h = animator->h;
        animator->Update();
        EXPECT_FLOAT_EQ(animator->targetV, v + 1.0f) << tick;
        EXPECT_FLOAT_EQ(animator->targetH, h + deflectionY) << tick;
    }
    // Released: the target comes back to where the person stands.
    JOYINFOEX released;
    // X stays pushed to its end, so a target back at v shows that the button, not the stick alone,
    // does the steering.
    released.dwXpos = 65535;
    ASSERT_TRUE(host::headless::SetJoystickReading(JOYSTICKID1, released));
    animator->motionState = seated;
    const float v = animator->v;
    const float h = animator->h;
    animator->Update();
    EXPECT_FLOAT_EQ(animator->targetV, v);
    EXPECT_FLOAT_EQ(animator->targetH, h);
    // Pulled out: the first failed poll drops the reader.
    host::headless::UnplugJoystick(JOYSTICKID1);
    animator->Update();
    EXPECT_EQ(GetAnimationJoystick(), nullptr);
    // The simulated stick belongs to the host and not to the fixture, so it is reset here for
    // tests that expect none attached.
    host::headless::Reset();
}

}  // namespace
