// The family's record in the families file: saved and loaded by id, new ids taken from the gaps of
// sparse records, and nothing written for a family without id.
#include "sim/house/Family.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/IFFResFile.h"
#include "sim/save/ReconRecord.h"

namespace {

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
    EXPECT_EQ(family.GetName().size(), 255u);
    family.SetName("Newbie");
    ASSERT_EQ(family.Save(&file_, 19), 0);
    family.SetName("Newbie Family");  // another size replaces the record
    ASSERT_EQ(family.Save(&file_, 19), 0);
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
    EXPECT_FALSE(loaded.Load(&file_, 0));
    EXPECT_EQ(loaded.GetId(), 0);
    EXPECT_EQ(loaded.GetName(), "");
}

TEST_F(FamilyTest, AFamilyWithoutIdWritesNothing) {
    Family family(nullptr);
    family.SetName("Nobody");
    EXPECT_EQ(family.Save(&file_, 19), 0);
    EXPECT_EQ(file_.CountResources(Family::kTypeTag), 0);
}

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
            ASSERT_EQ(SaveReconToResFile(family, 19, &file, static_cast<int16_t>(id)), 0);
        }
        Family fresh(nullptr);
        EXPECT_EQ(fresh.AssignNewId(&file), c.expected) << "case expecting " << c.expected;
        EXPECT_EQ(fresh.GetName(), "");
        EXPECT_EQ(file.Close(), 0);
    }
}

}  // namespace
