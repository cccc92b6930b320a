// Houses 3 and 4, where nobody lives yet: open-lots.input enters the empty lot, brings Greta in by her
// portrait and saves the lot, then enters the cottage, which offers only those who live in no house, and
// brings Cleo in. No house answers "Could not load house.", the street shows house 3 as a lot with its
// number on a sign (content/tests/golden/; TOVIS_UPDATE_GOLDEN=1 stores a new one), and each house shows
// a picture of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "game/panels/PeopleRoster.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"
#include "sim/house/HouseResidents.h"

namespace {

TEST(OpenLotsScript, TheEmptyLotAndTheCottageOpenAndTakeInAPerson) {
    const std::vector<host::InputEvent> events = ScriptEvents("open-lots");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("open-lots"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_EQ(program.Output().find("Could not load house."), std::string::npos) << program.Output();
    EXPECT_NE(program.Output().find("house: 4 \"Cottage\""), std::string::npos) << program.Output();
    // The cottage took in Cleo, the first of those who live in no house: not Greta, saved in house 3, nor
    // Edda, Ada or Bruno of houses 1 and 2.
    const std::string inCottage = program.Output().substr(program.Output().find("house: 4 \"Cottage\""));
    EXPECT_NE(inCottage.find("\"Cleo\":"), std::string::npos) << program.Output();
    for (const char* elsewhere : {"\"Greta\":", "\"Edda\":", "\"Ada\":", "\"Bruno\":"})
        EXPECT_EQ(inCottage.find(elsewhere), std::string::npos) << elsewhere << program.Output();
    // Greta lives in house 3 now: the lot was saved with her.
    const std::vector<uint32_t> lot = ObjectGUIDsInHouseFile((program.Data() / "House03.iff").string());
    EXPECT_NE(std::find(lot.begin(), lot.end(), GetRosterGUID(0)), lot.end());

    const auto shot = [&](const char* name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / name).string(), &frame)) << name;
        return frame;
    };
    const Frame street = shot("open-lots-street.png");
    const Frame empty = shot("open-lots-empty.png");
    const Frame cottage = shot("open-lots-cottage.png");
    const Frame withGreta = shot("open-lots-empty-greta.png");
    const Frame withCleo = shot("open-lots-cottage-cleo.png");
    EXPECT_GT(CompareFrames(empty, street).count, 0u) << "the empty lot was entered";
    EXPECT_GT(CompareFrames(cottage, empty).count, 0u) << "the cottage is not the empty lot";
    EXPECT_GT(CompareFrames(withGreta, empty).count, 0u) << "Greta came in";
    EXPECT_GT(CompareFrames(withCleo, cottage).count, 0u) << "Cleo came in";
    ExpectShotMatchesGolden(program.Data() / "open-lots-street.png", "open-lots-street.png");
}

// Keys 5 to 9 name houses the street does not have: nothing happens and nothing is said, and a key
// of a house still enters it.
TEST(OpenLotsScript, KeysOfHousesTheStreetHasNotDoNothing) {
    const std::vector<host::InputEvent> events = ScriptEvents("neighbourhood-keys");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("neighbourhood-keys"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_EQ(program.Output().find("Could not load house."), std::string::npos) << program.Output();
    EXPECT_EQ(program.Errors().find("House05"), std::string::npos) << program.Errors();
    EXPECT_NE(program.Output().find("house: 2 "), std::string::npos) << program.Output();
    Frame before;
    Frame after;
    Frame entered;
    ASSERT_TRUE(ReadPng((program.Data() / "neighbourhood-keys-before.png").string(), &before));
    ASSERT_TRUE(ReadPng((program.Data() / "neighbourhood-keys-after.png").string(), &after));
    ASSERT_TRUE(ReadPng((program.Data() / "neighbourhood-keys-entered.png").string(), &entered));
    EXPECT_EQ(CompareFrames(after, before).count, 0u) << "the street stays as it was";
    EXPECT_GT(CompareFrames(entered, after).count, 0u) << "house 2 was entered";
}

}  // namespace
