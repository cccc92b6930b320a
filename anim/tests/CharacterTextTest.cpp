/*
 * Feeds string streams to the text readers and writers for skeletons, suits, skills and property
 * lists, and compares the objects and text that come out. A sample skeleton and a sample skill
 * hold irregular forms a reader must accept, and some tests cut or alter copies of them. Round
 * trips compare two written texts, since the writer has one fixed form that the sample need not
 * share. A failed read returns false and leaves the stream failed, while the parts of a skill read
 * before it remain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "anim/characters/Suit.h"
#include "anim/files/CharacterTextReader.h"
#include "anim/files/CharacterTextWriter.h"
#include "anim/files/HeldReference.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"

namespace {

// Two children of one root, with several accepted forms mixed in: a blank line, a rotation without
// bars, a number with an exponent. A's two integers are 3 and 7, so that a swap or a loss would
// show.
const char kSkeleton[] =
    "adult\n"
    "3\n"
    "ROOT\n"
    "NULL\n"
    "| 0 1 0 |\n"
    "| 0 0 0 1 |\n"
    "1\n"
    "1\n"
    "\n"  // an empty line before a name is skipped
    "A\n"
    "ROOT\n"
    "| 0.25 -0.5 0 |\n"
    "0 0.6 0 0.8\n"  // a quaternion without bars
    "3\n"
    "7\n"
    "B\n"
    "ROOT\n"
    "| 1e-05 2 3 |\n"
    "| 0.5 0.5 0.5 0.5 |\n"
    "1\n"
    "1\n";

TEST(CharacterText, ReadsASkeletonInFileOrder) {
    std::istringstream in(kSkeleton);
    HeldReference<Skeleton> skeleton;
    ASSERT_TRUE(ReadSkeleton(in, skeleton.object));
    EXPECT_EQ(skeleton.object->GetName(), "adult");
    ASSERT_EQ(skeleton.object->GetBoneCount(), 3);
    const Bone* a = skeleton.object->FindBone("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->translation.x, 0.25f);
    EXPECT_EQ(a->rotation.y, 0.6f);
    EXPECT_EQ(a->rotation.w, 0.8f);
    EXPECT_EQ(a->fileWord1, 3);
    EXPECT_EQ(a->fileWord2, 7);
    // The bone read last comes first among its parent's children, so B stands before A in memory.
    // The writer must still put A first, which the round trip below checks.
    EXPECT_EQ(skeleton.object->GetRoot()->firstChild->GetName(), "B");
}

TEST(CharacterText, NamesEndingInCarriageReturnsReadBackAsWritten) {
    // Windows line ends, doubled or more, and a name cut at the length limit just after a carriage
    // return: none of them may leave a carriage return in a name.
    for (const std::string& parentLine :
         {std::string("NULL\r"), std::string("NULL\r\r\r\r"), "NULL" + std::string(4000, '\r') + "x"}) {
        std::string text = kSkeleton;
        // Only the four letters are replaced; the line keeps its own newline behind the carriage
        // returns.
        text.replace(text.find("NULL\n"), 4, parentLine);
        std::istringstream in(text);
        HeldReference<Skeleton> skeleton;
        if (!ReadSkeleton(in, skeleton.object))
            continue;  // a name the reader refuses is fine; one it keeps must survive a round trip
        std::ostringstream first;
        ASSERT_TRUE(WriteSkeleton(first, *skeleton.object));
        EXPECT_EQ(first.str().find('\r'), std::string::npos);
        std::istringstream back(first.str());
        HeldReference<Skeleton> again;
        std::ostringstream second;
        ASSERT_TRUE(ReadSkeleton(back, again.object));
        ASSERT_TRUE(WriteSkeleton(second, *again.object));
        EXPECT_EQ(second.str(), first.str());
    }
}

TEST(CharacterText, QuaternionsWithAndWithoutBarsReadTheSame) {
    Quaternion bare;
    Quaternion barred;
    std::istringstream a("0.1 0.2 0.3 0.9");
    std::istringstream b("  |0.1 0.2 0.3 0.9 |");
    ASSERT_TRUE(ReadQuaternion(a, &bare));
    ASSERT_TRUE(ReadQuaternion(b, &barred));
    EXPECT_TRUE(ApproximatelyEqual(bare, barred));
    EXPECT_EQ(barred.z, 0.3f);
    // The closing bar is missing and NEXT stands in its place, so the read fails although the four
    // numbers are there. The target starts as (0, 0, 0, 1) to show that a failed read stores none
    // of them.
    std::istringstream unclosed("| 0.1 0.2 0.3 0.9\nNEXT\n");
    Quaternion q(0, 0, 0, 1);
    EXPECT_FALSE(ReadQuaternion(unclosed, &q));
    EXPECT_TRUE(unclosed.fail());
    EXPECT_EQ(q.w, 1.0f) << "left as it was";
}

TEST(CharacterText, WritingReadingAndWritingAgainGivesTheSameText) {
    std::istringstream in(kSkeleton);
    HeldReference<Skeleton> skeleton;
    ASSERT_TRUE(ReadSkeleton(in, skeleton.object));
    std::ostringstream first;
    ASSERT_TRUE(WriteSkeleton(first, *skeleton.object));
    std::istringstream back(first.str());
    HeldReference<Skeleton> again;
    ASSERT_TRUE(ReadSkeleton(back, again.object));
    std::ostringstream second;
    ASSERT_TRUE(WriteSkeleton(second, *again.object));
    // Compared with the first written text, not with the sample, whose bare rotation comes back
    // with bars.
    EXPECT_EQ(second.str(), first.str());
    // Brothers keep their reading order.
    EXPECT_LT(first.str().find("\nA\n"), first.str().find("\nB\n"));
    EXPECT_NE(first.str().find("| 0 0.6 0 0.8 |\n3\n7\n"), std::string::npos);
}

// A motion's line holds its frame count, a value, a flag each for translations and rotations, and
// their offsets into the skill's frames, with -1 for a kind it lacks. ROOT has 4 translation
// frames from 0, HEAD 4 rotation frames from 0. A 1 or 0 then tells whether a property list
// follows, and another whether a timed list does; a timed entry is a time, a count and its pairs.
const char kSkill[] =
    "Walk-LOOP\n"
    "walk-loop\n"
    "1100 1.6 1\n"
    "4 4\n"
    "2\n"
    "ROOT\n"
    "4 0.5 1 0 0 -1\n"
    "1\n"
    "2\n"
    "group\n"
    "\n"  // an empty value
    "group\n"
    "walkers\n"  // a key read twice keeps the last value
    "1\n"
    "3\n"
    "550\n"
    "1\n"
    "anchor\n"
    "1\n"
    "0\n"
    "2\n"
    "anchor\n"
    "1\n"
    "footstep\n"
    "1\n"
    "550\n"
    "1\n"
    "footstep\n"
    "2\n"
    "HEAD\n"
    "4 0 0 1 -1 0\n"
    "0\n"
    "0\n";

TEST(CharacterText, ReadsASkillUnderItsLowerCaseName) {
    std::istringstream in(kSkill);
    HeldReference<Skill> skill;
    ASSERT_TRUE(ReadSkill(in, skill.object));
    EXPECT_EQ(skill.object->GetName(), "walk-loop");
    EXPECT_EQ(skill.object->duration, 1100.0f);
    EXPECT_EQ(skill.object->distance, 1.6f);
    EXPECT_EQ(skill.object->phaseContinuity, 1);
    EXPECT_EQ(skill.object->GetTranslationCount(), 4);
    ASSERT_EQ(skill.object->GetMotionCount(), 2);
    const Motion* root = skill.object->FindMotion("ROOT");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->fileValue, 0.5f);
    ASSERT_NE(root->GetPropertyList(), nullptr);
    EXPECT_EQ(root->GetPropertyList()->GetCount(), 1);
    EXPECT_EQ(*root->GetPropertyList()->Get("group"), "walkers");
    const TimedPropertyList* events = root->GetTimedPropertyList();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->GetCount(), 2);
    // The file gives the times 550, 0 and 550; the list holds them in order of time, with one
    // entry for each time.
    EXPECT_EQ(events->GetEntry(0).time, 0);
    EXPECT_EQ(events->GetEntry(0).list->GetCount(), 2);
    // The second entry at 550 replaced the first.
    EXPECT_EQ(events->GetEntry(1).time, 550);
    // The later entry replaces the whole list at 550 and is not merged into it, so "anchor" is
    // gone.
    EXPECT_EQ(*events->GetEntry(1).list->Get("footstep"), "2");
    EXPECT_EQ(events->GetEntry(1).list->Get("anchor"), nullptr);
    EXPECT_EQ(skill.object->FindMotion("HEAD")->rotationOffset, 0);
}

// A blank line counts as a value here, although one before a name is skipped. Skipping it would
// make "name" the value of "sound" and shift the pairs that follow.
TEST(CharacterText, AnEmptyValueLineIsAnEmptyValue) {
    std::istringstream in("2\nsound\n\nname\nx\n");
    HeldReference<PropertyList> list;
    ASSERT_TRUE(ReadPropertyList(in, list.object));
    ASSERT_EQ(list.object->GetCount(), 2);
    EXPECT_EQ(*list.object->Get("sound"), "");
    EXPECT_EQ(*list.object->Get("name"), "x");
}

struct BadMotion {
    const char* what;
    const char* line;
};

// Offsets and counts come from the file: a motion whose frames would lie outside the skill's arrays
// is dropped, the rest of the skill stays.
TEST(CharacterText, MotionsOutsideTheFramesAreDropped) {
    // The skill has 4 frames of each kind. Three translation frames from 2 reach to 5, and one
    // rotation frame from 4 starts just past the last. The rotation offset -1 is refused because
    // its flag is 1; in the sample skill it stands beside a 0 and is accepted.
    const BadMotion cases[] = {
        {"translations past the end", "3 0 1 0 2 -1"},
        {"a negative rotation offset", "2 0 0 1 -1 -1"},
        {"a negative frame count", "-2 0 1 0 0 0"},
        {"rotations past the end", "1 0 0 1 0 4"},
    };
    for (const BadMotion& c : cases) {
        // ROOT uses frames 0 to 3 of both kinds, an exact fit, so it must remain when ARM is
        // dropped.
        std::string text =
            std::string("bad\nbad\n100 0 0\n4 4\n2\nROOT\n4 0 1 1 0 0\n0\n0\nARM\n") + c.line + "\n0\n0\n";
        std::istringstream in(text);
        HeldReference<Skill> skill;
        ASSERT_TRUE(ReadSkill(in, skill.object)) << c.what;
        EXPECT_EQ(skill.object->GetMotionCount(), 1) << c.what;
        EXPECT_EQ(skill.object->GetMotion(0)->GetBoneName(), "ROOT") << c.what;
    }
}

TEST(CharacterText, ADroppedMotionIsReportedWithTheSkillBoneAndReason) {
    // The skill is reference counted: AddRef takes the test's reference, and Release at the end
    // gives it back.
    auto* skill = new Skill;
    skill->AddRef();
    // The name is stored in lower case, which is how the report below spells it.
    skill->SetName("Wave");
    skill->SetFrameCounts(4, 0);
    Motion* motion = skill->CreateMotion();
    motion->SetBoneName("ARM");
    motion->frameCount = 3;
    motion->hasTranslations = 1;
    // Three frames from 2 would be frames 2 to 4, but the skill has 0 to 3.
    motion->translationOffset = 2;
    std::string report;
    skill->DropMotionsOutsideFrames(&report);
    EXPECT_EQ(report,
              "skill \"wave\": motion of bone \"ARM\" dropped: translation frames 2 + 3 outside the skill's 4\n");
    EXPECT_EQ(skill->GetMotionCount(), 0);
    skill->Release();
}

TEST(CharacterText, ReadingStopsAtTheFirstFailure) {
    // The count promises two motions; the second is cut short.
    std::string text = kSkill;
    // Keeps "HEAD", its line end and the four characters "4 0 ", so the second motion has two of
    // its six numbers.
    text.resize(text.find("HEAD\n") + 9);
    std::istringstream in(text);
    HeldReference<Skill> skill;
    EXPECT_FALSE(ReadSkill(in, skill.object));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(skill.object->FindMotion("ROOT")->GetTimedPropertyList()->GetCount(), 2) << "what was read stays";
}

// This text is already in the writer's own form, so the output can be compared with the input
// itself.
TEST(CharacterText, SuitsAndSkinsRoundTrip) {
    std::istringstream in("casual\n2\nROOT\nbody-casual\nHEAD\nhead-round\n");
    HeldReference<Suit> suit;
    ASSERT_TRUE(ReadSuit(in, suit.object));
    EXPECT_EQ(suit.object->GetName(), "casual");
    ASSERT_EQ(suit.object->GetSkinCount(), 2);
    EXPECT_EQ(suit.object->FindSkin("HEAD")->GetMeshName(), "head-round");
    EXPECT_EQ(suit.object->FindSkin("HEAD")->suit, suit.object);
    std::ostringstream out;
    ASSERT_TRUE(WriteSuit(out, *suit.object));
    EXPECT_EQ(out.str(), "casual\n2\nROOT\nbody-casual\nHEAD\nhead-round\n");
}

TEST(CharacterText, AnEmptyNameFailsTheWriter) {
    auto bone = std::make_unique<Bone>();
    // The parent name is left empty, where a root would carry NULL. A reader skips blank lines
    // before a name, so it would take the translation line for the parent.
    bone->SetName("ROOT");
    std::ostringstream out;
    EXPECT_FALSE(WriteBone(out, *bone));  // its parent line would vanish on reading
    EXPECT_TRUE(out.fail());
}

}  // namespace
