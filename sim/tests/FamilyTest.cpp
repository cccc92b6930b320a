// The family's record in the families file: saved and loaded by id, new ids taken from the gaps of
// sparse records, and nothing written for a family without id.
#include "sim/house/Family.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tree/CommandCodes.h"

namespace {

// Gives each test an empty families file in a folder of its own. folder_ is declared before file_,
// so it is destroyed after it.
class FamilyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(file_.Open(folder_.File("Families.iff").c_str(), 1), 0); }
    void TearDown() override { EXPECT_EQ(file_.Close(), 0); }

    TempFolder folder_;
    IFFResFile file_;
};

TEST_F(FamilyTest, AFamilyIsSavedAndLoadedByItsId) {
    Family family(nullptr);
    EXPECT_EQ(family.AssignNewId(&file_), 1);
    family.SetName(std::string(300, 'x'));
    // Names are cut to 255 characters.
    EXPECT_EQ(family.GetName().size(), 255u);
    family.SetName("Newbie");
    ASSERT_EQ(family.Save(&file_, 19), 0);
    family.SetName("Newbie Family");  // another size replaces the record
    ASSERT_EQ(family.Save(&file_, 19), 0);
    // Two saves under the same id leave a single record.
    EXPECT_EQ(file_.CountResources(Family::kTypeTag), 1);

    Family loaded(nullptr);
    ASSERT_TRUE(loaded.Load(&file_, 1));
    EXPECT_EQ(loaded.GetId(), 1);
    EXPECT_EQ(loaded.GetName(), "Newbie Family");
    EXPECT_EQ(loaded.GetReserved(), 0);

    // A missing id leaves the family as it was; no id empties it.
    EXPECT_FALSE(loaded.Load(&file_, 7));
    EXPECT_EQ(loaded.GetId(), 1);
    EXPECT_EQ(loaded.GetName(), "Newbie Family");
    // Both failed loads return false but leave different states. Id 7 has no record and changes
    // nothing, while id 0 means no family and clears both id and name.
    EXPECT_FALSE(loaded.Load(&file_, 0));
    EXPECT_EQ(loaded.GetId(), 0);
    EXPECT_EQ(loaded.GetName(), "");
}

TEST_F(FamilyTest, AFamilyWithoutIdWritesNothing) {
    Family family(nullptr);
    family.SetName("Nobody");
    // Saving without an id is no error: it returns 0 as a successful save does, so only the record
    // count shows that nothing was written.
    EXPECT_EQ(family.Save(&file_, 19), 0);
    EXPECT_EQ(file_.CountResources(Family::kTypeTag), 0);
}

// The lowest free id counts from 1 and fills gaps first. With records 1, 2, 5 and 6 it is 3, and
// only without a gap, as with 1, 2 and 3, does it go past the end.
TEST_F(FamilyTest, ANewIdIsTheLowestWithoutARecord) {
    struct Case {
        std::vector<int32_t> stored;
        int32_t expected;
    };
    const Case cases[] = {
        {{}, 1},           {{1, 2, 3}, 4},
        {{2, 3}, 1},       {{1, 3}, 2},  // counting the records would give 3, which is taken
        {{1, 2, 5, 6}, 3},               // counting would give 5
    };
    for (const Case& c : cases) {
        IFFResFile file;
        TempFolder folder;
        ASSERT_EQ(file.Open(folder.File("Families.iff").c_str(), 1), 0);
        for (int32_t id : c.stored) {
            Family family(nullptr);
            family.SetName("F" + std::to_string(id));
            // The record is written straight under the chosen id, because AssignNewId would fill
            // the gaps the case needs.
            ASSERT_EQ(SaveReconToResFile(family, 19, &file, static_cast<int16_t>(id)), 0);
        }
        Family fresh(nullptr);
        EXPECT_EQ(fresh.AssignNewId(&file), c.expected) << "case expecting " << c.expected;
        // Taking an id brings no name with it from the other records.
        EXPECT_EQ(fresh.GetName(), "");
        // In this loop the folder is declared after the file and is therefore destroyed first, so
        // the file has to be closed here.
        EXPECT_EQ(file.Close(), 0);
    }
}

// Three members of family 4 and a visitor of family 9, in the order the module lists its people.
class FamilyMembersTest : public ::testing::Test {
protected:
    FamilyMembersTest() {
        for (int16_t familyId : {4, 9, 4, 4}) {
            auto* person = new cXObject(&personDefinition.definition, &module);
            // EXPECT and not ASSERT, because a fatal assertion returns from the function, which
            // GoogleTest doesn't allow in a constructor.
            EXPECT_NE(module.AddObject(person, 0), 0);
            person->SetData(kDataFamily, familyId);
            (familyId == 4 ? members : visitors).push_back(person);
        }
    }
    void SetUp() override {
        ASSERT_EQ(file.Open(folder.File("Families.iff").c_str(), 1), 0);
        // The family takes its id from its record.
        ASSERT_EQ(SaveReconToResFile(stored, 19, &file, 4), 0);
        ASSERT_TRUE(family.Load(&file, 4));
    }
    ~FamilyMembersTest() override {
        (void)file.Close();
        // Empties the module of the people added in the constructor before the fixture's members
        // are destroyed.
        module.Clear();
    }

    TempFolder folder;
    IFFResFile file;
    // Declared before the module, and so destroyed after it, because the people in the module are
    // built on this definition.
    MemoryDefinition personDefinition{ObjectDefinitionData::kTypePerson};
    ObjectModule module;
    // Has no module and serves only to write the record that family is loaded from.
    Family stored{nullptr};
    Family family{&module};
    std::vector<cXObject*> members;
    std::vector<cXObject*> visitors;
};

TEST_F(FamilyMembersTest, SelectNextMemberGoesRoundTheMembersAndPassesVisitorsBy) {
    ASSERT_EQ(family.CountMembers(), 3);
    EXPECT_FALSE(family.IsMember(visitors[0]));
    EXPECT_EQ(family.GetMember(-1), nullptr);
    EXPECT_EQ(family.GetMember(3), nullptr);
    CommandLog log{kCmdSelectionChanged};
    // With nothing selected yet, the next member is the first one.
    family.SelectNextMember();
    EXPECT_EQ(family.GetSelectedMember(), family.GetMember(0));
    family.SelectMember(family.GetMember(1));
    family.SelectNextMember();
    EXPECT_EQ(family.GetSelectedMember(), family.GetMember(2));
    // Member 2 is the last of three, so the selection wraps round to member 0.
    family.SelectNextMember();
    EXPECT_EQ(family.GetSelectedMember(), family.GetMember(0));
    // Only one member carries the selection.
    int32_t selected = 0;
    // Goes over all the people in the module, visitors included, so a flag left on an earlier
    // selection would raise the count.
    for (cXObject* person : module.GetPeople()) {
        selected += (person->GetFlags() & kSelectedMemberFlag) != 0 ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    // Three calls of SelectNextMember and one of SelectMember, each announced once. The second
    // part of an entry is the id of the newly selected member.
    ASSERT_EQ(log.heard.size(), 4u);
    EXPECT_EQ(log.heard.back().second, family.GetMember(0)->GetId());
}

TEST_F(FamilyMembersTest, WithoutMembersNothingIsSelectedOrSaid) {
    Family empty(&module);  // id 0: nobody carries it
    CommandLog log{kCmdSelectionChanged};
    empty.SelectNextMember();
    EXPECT_EQ(empty.GetSelectedMember(), nullptr);
    EXPECT_TRUE(log.heard.empty());
}

// While the toggle is on, the visitor counts as a member too, which makes four instead of three.
// Each switch sets or clears the menu mark first and then announces the changed family, and the
// log checks that order.
TEST_F(FamilyMembersTest, TheWholePlotToggleCountsEveryPersonUntilToggledBack) {
    CommandLog log{kCmdFamilyChanged, kCmdMenuCheck, kCmdMenuUncheck};
    EXPECT_EQ(family.DoCommand(kCmdToggleWholePlotFamily, 0), 1);
    EXPECT_EQ(family.CountMembers(), 4);
    EXPECT_TRUE(family.IsMember(visitors[0]));
    EXPECT_EQ(family.DoCommand(kCmdToggleWholePlotFamily, 0), 1);
    EXPECT_EQ(family.CountMembers(), 3);
    EXPECT_EQ(log.Codes(),
              (std::vector<int16_t>{kCmdMenuCheck, kCmdFamilyChanged, kCmdMenuUncheck, kCmdFamilyChanged}));
    // A command the family doesn't know returns 0, while the toggle, which it handles, returns 1.
    EXPECT_EQ(family.DoCommand(999, 0), 0);
}

}  // namespace
