// The people roster: its persons by GUID, the houses' members (with the rows we chose for houses
// without one), and the pictures, each read at most once and only the name plate keyed.
#include "game/panels/PeopleRoster.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

TEST(PeopleRosterTest, PersonsAreKnownByTheirGuidsAndNothingOutsideTheRoster) {
    EXPECT_EQ(RosterCount(), 8);
    for (int32_t i = 0; i < kRosterSize; ++i) {
        EXPECT_NE(GetRosterGUID(i), 0u) << i;
        EXPECT_EQ(RosterIndexOfGUID(GetRosterGUID(i)), i);
        EXPECT_STRNE(RosterPersonName(i), "");
    }
    EXPECT_EQ(GetRosterGUID(3), 0xBACC5A81u);
    for (const int32_t outside : {-1, 8, 100}) {
        EXPECT_EQ(GetRosterGUID(outside), 0u) << outside;
        EXPECT_STREQ(RosterPersonName(outside), "");
        EXPECT_EQ(GetRosterImage1(outside), nullptr);
        EXPECT_EQ(FindRosterPerson(outside), nullptr);
    }
    EXPECT_EQ(RosterIndexOfGUID(0x12345678), -1);
}

TEST(PeopleRosterTest, HousesWithoutARowUseHouseOnesAndPlacesOutsideTheRowAreEmpty) {
    struct Case {
        int32_t house;
        int32_t count;
        int32_t members[3];
    };
    const Case cases[] = {
        // Without a neighbourhood nobody lives in another house: the open houses offer the first three.
        {1, 1, {4, -1, -1}},  {2, 2, {3, 1, -1}},  {8, 3, {4, 5, 6}},    {3, 3, {0, 1, 2}},      {18, 3, {0, 1, 2}},
        {-1, 1, {4, -1, -1}}, {0, 1, {4, -1, -1}}, {19, 1, {4, -1, -1}}, {1000, 1, {4, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        EXPECT_EQ(HouseMemberCountOf(c.house), c.count);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(HouseMemberOf(c.house, i), c.members[i]) << i;
        for (const int32_t place : {-1, 7, 8, 100})
            EXPECT_EQ(HouseMemberOf(c.house, place), -1) << place;
    }
    // No house loaded at all.
    EXPECT_EQ(HouseMemberCount(), 1);
    EXPECT_EQ(HouseMember(0), 4);
    EXPECT_EQ(SelectedRosterIndex(), -1);
}

class RosterImagesTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        sReads.clear();
        ResetRoster();
        SetRosterImageLoader(&Read);
    }
    void TearDown() override {
        ResetRoster();
        SetRosterImageLoader(nullptr);
        GfxTest::TearDown();
    }
    // Ids of 1040 and below are missing; the others are small pictures.
    static cJXBMP* Read(int32_t id) {
        ++sReads[id];
        if (id <= 1040)
            return nullptr;
        auto* bitmap = new cJXBMP();
        EXPECT_TRUE(bitmap->Init(6, 2, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false));
        return bitmap;
    }
    static bool Keyed(cJXBMP* bitmap) {
        JXBlitParams params{};
        bitmap->GetBlitParams(&params);
        return (params.flags & kJXBlitColorKey) != 0;
    }
    static inline std::map<int32_t, int> sReads;
};

TEST_F(RosterImagesTest, AMissingImageIsNullOnceAndNeverReadAgain) {
    // Entry 3's portrait is 1003, missing; its plate 1060 is not.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetRosterImage1(3), nullptr);
        EXPECT_NE(GetRosterImage2(3), nullptr);
    }
    EXPECT_EQ(sReads[1003], 1);
    EXPECT_EQ(sReads[1060], 1);
    // Released images are read again; failed ones stay failed.
    ReleaseRosterImages();
    EXPECT_EQ(GetRosterImage1(3), nullptr);
    EXPECT_NE(GetRosterImage2(3), nullptr);
    EXPECT_EQ(sReads[1003], 1);
    EXPECT_EQ(sReads[1060], 2);
}

TEST_F(RosterImagesTest, OnlyTheNamePlateIsKeyed) {
    ASSERT_NE(GetRosterImage1(0), nullptr);
    ASSERT_NE(GetRosterImage2(0), nullptr);
    ASSERT_NE(GetRosterImage3(0), nullptr);
    EXPECT_FALSE(Keyed(GetRosterImage1(0)));
    EXPECT_TRUE(Keyed(GetRosterImage2(0)));
    EXPECT_FALSE(Keyed(GetRosterImage3(0)));
}

}  // namespace
