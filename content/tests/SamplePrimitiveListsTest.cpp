// The sample content holds every list the primitive dialogs of opcodes 32 to 48 fill their choices
// from: the global file's lists, the armchair's names of its routing slots and the clock's dialog texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/tests/SampleDefinitionCount.h"
#include "editor/primitives/PrimitiveLists.h"
#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/SlotResource.h"

namespace {

// Checks the string lists in the sample content against the counts and words expected of them.
// Each test starts from a fresh scan that fills the object definition registry and ends with the
// definitions unloaded, so file pointers taken from the registry are used only inside the test
// body. The first two tests read the registry's global file, the last reads single objects' files,
// found by name.
class SamplePrimitiveListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the scan, which should see the folders as they are now.
        host::ForgetDirectoryListings();
        // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
                  kSampleDefinitionCount);
    }
    void TearDown() override { UnloadObjectDefinitions(); }

    // Searches the registry in order and returns the first match's file, or null when no
    // definition has that name, so callers assert on the result.
    static iResFile* ObjectFile(const std::string& name) {
        for (int16_t i = 0; i < ObjectDefinitionRegistry::GetCount(); ++i) {
            const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
            ConstPStr p = definition->GetName();
            // The name is a Pascal string: p[0] is the length and the characters follow, so
            // "Clock" is a 5 and then five characters.
            if (std::string(reinterpret_cast<const char*>(p + 1), p[0]) == name)
                return definition->GetObjectFile();
        }
        return nullptr;
    }
};

TEST_F(SamplePrimitiveListsTest, TheGlobalFileHoldsAChoiceForEveryValueTheSimulationKnows) {
    const struct {
        int16_t list;
        int16_t count;
    } lists[] = {
        {kPrimListWhoseMotives, 3},    {kPrimListMotiveSets, 3},      {kPrimListShowHide, 2},
        {kPrimListShowHideWhose, 2},   {kPrimListHeadlineGroups, 5},  {kPrimListWhose, 2},
        {kPrimListPlacements, 7},      {kPrimListSpecialCreation, 3}, {kPrimListDialogTypes, 2},
        {kPrimListDialogTypeTexts, 2}, {kPrimListSlotNumbers, 8},     {kPrimListSlotSources, 3},
        {kPrimListSnapModes, 4},       {kPrimListReachTargets, 3},
    };
    iResFile* global = ObjectDefinitionRegistry::GetGlobalFile();
    ASSERT_NE(global, nullptr);
    for (const auto& l : lists) {
        StringSet strings;
        ASSERT_EQ(strings.Load(global, l.list), 0) << l.list;
        EXPECT_EQ(strings.Count(), l.count) << l.list;
        // Strings are numbered from 1, so a list of three is read at 1, 2 and 3.
        for (int16_t i = 1; i <= strings.Count(); ++i)
            EXPECT_STRNE(strings.GetStringPtr(i), "") << l.list << " " << i;
    }
}

// The owner words of the data sources tell the sources apart: an operand reads "my temp 0" or "my
// attribute 2", never a bare "my 0" for three different words.
TEST_F(SamplePrimitiveListsTest, TheDataSourceOwnersAreWordsOfTheirOwn) {
    StringSet owners;
    ASSERT_EQ(owners.Load(ObjectDefinitionRegistry::GetGlobalFile(), 132), 0);
    ASSERT_EQ(owners.Count(), 24);
    std::set<std::string> distinct;
    // insert() returns false in second when the word is already in the set, which exposes a
    // duplicate.
    for (int16_t i = 1; i <= owners.Count(); ++i)
        EXPECT_TRUE(distinct.insert(owners.GetStringPtr(i)).second) << i << " " << owners.GetStringPtr(i);
    // Distinct words could still be in the wrong order, so two positions are pinned.
    EXPECT_STREQ(owners.GetStringPtr(1), "my attribute");
    EXPECT_STREQ(owners.GetStringPtr(9), "my temp");
}

TEST_F(SamplePrimitiveListsTest, TheArmchairNamesItsRoutingSlotsAndTheClockHasDialogTexts) {
    iResFile* armchair = ObjectFile("Armchair");
    ASSERT_NE(armchair, nullptr);
    SlotResource slots(armchair, kPrimListSlotNames);
    std::vector<RoutingSlot> routing;
    ASSERT_TRUE(slots.Load(128, nullptr, &routing, nullptr));
    ASSERT_EQ(routing.size(), 4u);
    for (const RoutingSlot& slot : routing) {
        // A fresh string for each slot keeps the previous slot's name from passing as this one's.
        std::string name;
        slots.GetSlotName(slot.index, name);
        EXPECT_NE(name, "") << slot.index;
    }
    iResFile* clock = ObjectFile("Clock");
    ASSERT_NE(clock, nullptr);
    StringSet texts;
    // These texts come from the clock's own file, not the global one.
    ASSERT_EQ(texts.Load(clock, kPrimListDialogStrings), 0);
    EXPECT_EQ(texts.Count(), 3);
}

}  // namespace
