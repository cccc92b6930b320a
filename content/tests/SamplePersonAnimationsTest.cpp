// The sample person names, in its definition's string sets, skills, suits and bones that the sample
// character file has.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "anim/animator/MotionRules.h"
#include "anim/characters/CharacterData.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"
#include "game/panels/RosterEntries.h"
#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "resfile/paths/SearchPath.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"

namespace {

// Follows the names held in the people's string sets to the skills, skeletons, bones and suits of
// the character files, by lookup alone: no figure is built and nothing is played. Each test starts
// from a fresh scan of the definitions and freshly loaded character data, then reads a name by its
// index and asks the data for it. The definition pointers belong to the registry and are good only
// until TearDown unloads it.
class SamplePersonAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ForgetDirectoryListings();
        // A count above zero is enough here; whether the needed person is among them is settled by
        // the null check below.
        ASSERT_GT(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true), 0);
        person = ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
        ASSERT_NE(person, nullptr);
        ASSERT_EQ(data.LoadAll(SearchPath(TOVIS_CONTENT_DIR "cmx/")), 0) << data.GetLastProblem();
    }
    void TearDown() override { UnloadObjectDefinitions(); }

    ObjectDefinition* person = nullptr;
    CharacterData data{nullptr};
};

TEST_F(SamplePersonAnimationsTest, TheControllersEntriesAndTheTreesSkillsAreInTheCharacterFile) {
    AnimationNameTable table;
    table.Load(person->GetBehavior(), 130);
    // Entries 1 to 4 are given by number, the others by the motion rules' constants, so moving a
    // string in the table or changing a constant on one side only makes a row fail.
    const struct {
        int16_t entry;
        const char* skill;
    } cases[] = {
        {1, "test-events"},
        {2, "reach-middle-stand"},
        {3, "change-into-outfit-1"},
        {4, "change-into-outfit-0"},
        {kEntrySitBase, "posture-sit-base"},
        {kEntryLieBase, "posture-lie-base"},
        {kEntryStandBase, "posture-stand-base"},
        {kEntryTurnPlus180, "turn-plus-180"},
        {kEntryTurnMinus180, "turn-minus-180"},
        {kEntryTurnPlus90, "turn-plus-90"},
        {kEntryTurnMinus90, "turn-minus-90"},
        {kEntryTurnPlus45, "turn-plus-45"},
        {kEntryTurnMinus45, "turn-minus-45"},
        {kEntryTurnInPlace, "turn-0"},
        {kEntryWalkStart, "walk-start"},
        {kEntryWalkLoop, "walk-loop"},
        {kEntrySlowWalk, "walk-slow"},
        {kEntryFinalStep, "walk-final-step"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(table.GetName(c.entry), nullptr) << c.entry;
        // The first check ties the entry to the expected name, the second shows that the character
        // data really has a skill so called.
        EXPECT_STREQ(table.GetName(c.entry), c.skill);
        EXPECT_NE(data.FindSkill(c.skill), nullptr) << c.skill;
    }
}

TEST_F(SamplePersonAnimationsTest, TheTenReachSkillsExist) {
    AnimationNameTable reaches;
    reaches.Load(person->GetBehavior(), 250);
    // Fatal, since the loop below relies on entries 0 to 9 being there.
    ASSERT_EQ(reaches.GetCount(), 10);
    for (int16_t i = 0; i < 10; ++i) {
        ASSERT_NE(reaches.GetName(i), nullptr) << i;
        EXPECT_NE(data.FindSkill(reaches.GetName(i)), nullptr) << reaches.GetName(i);
        // Odd entries are the sitting forms.
        EXPECT_EQ(std::string(reaches.GetName(i)).ends_with("-sit"), i % 2 == 1) << reaches.GetName(i);
    }
}

// Anyone wears the body "person" and "formal" as outfit 1; each roster member a body of its own, named
// after it, and its own sleepwear as outfit 1 (the skills change outfits by number), all over the same
// outfit 0, and no cap over the hair.
TEST_F(SamplePersonAnimationsTest, EachPersonsBodyStringsNameItsOwnBodyAndSleepwear) {
    std::vector<std::pair<ObjectDefinition*, std::string>> people = {{person, "person"}};
    for (const roster::Entry& entry : roster::kEntries) {
        std::string body = entry.name;
        // Lowers the first letter only: 'B' - 'A' + 'a' gives 'b'. The roster name must therefore
        // be non-empty and start with a plain capital.
        body[0] = static_cast<char>(body[0] - 'A' + 'a');
        // A GUID that finds nothing is still added; the null check in the loop below then reports
        // it under the person's name.
        people.push_back({ObjectDefinitionRegistry::FindByGUID(entry.guid), body});
    }
    // A set drops duplicates, so comparing its size with the number of people at the end shows
    // whether two of them share an id.
    std::set<int16_t> ids;
    for (const auto& [definition, name] : people) {
        SCOPED_TRACE(name);
        ASSERT_NE(definition, nullptr);
        const int16_t id = definition->GetData().GetWord(ObjectDefinitionData::kBodyStringsId);
        ASSERT_NE(id, 0);
        ids.insert(id);
        StringSet body(definition->GetObjectFile(), id);
        // Strings up to 9 are read below by fixed position, so the count must be right first.
        ASSERT_EQ(body.Count(), 12);
        // String 1 names the skeleton on which the bones in strings 4 and 6 are then looked up.
        Skeleton* skeleton = data.FindSkeleton(body.GetStringPtr(1));
        ASSERT_NE(skeleton, nullptr);
        EXPECT_NE(skeleton->FindBone(body.GetStringPtr(4)), nullptr);
        EXPECT_NE(skeleton->FindBone(body.GetStringPtr(6)), nullptr);
        EXPECT_STREQ(body.GetStringPtr(5), "Palm");
        EXPECT_STREQ(body.GetStringPtr(7), "Palm");
        EXPECT_EQ(body.GetStringPtr(2), name);
        EXPECT_NE(data.FindSuit(body.GetStringPtr(2)), nullptr);
        EXPECT_STREQ(body.GetStringPtr(3), "");
        // Outfit n is string 8 + n: outfit 0 is string 8, and outfit 1 is string 9.
        EXPECT_STREQ(body.GetStringPtr(8), "casual");
        EXPECT_EQ(body.GetStringPtr(9), name == "person" ? std::string("formal") : name + "-sleepwear");
        // Matching text does not prove that the suits exist, so both outfits are also looked up in
        // the character data.
        for (int16_t i : {8, 9}) {
            EXPECT_NE(data.FindSuit(body.GetStringPtr(i)), nullptr) << body.GetStringPtr(i);
        }
    }
    EXPECT_EQ(ids.size(), people.size());
}

}  // namespace
