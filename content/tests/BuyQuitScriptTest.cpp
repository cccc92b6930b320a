// buy-quit.input leaves the game by the q key from buy mode while an item of the catalogue, not yet
// bought, hangs on the pointer over the lot, and saves on the way out. The game ends cleanly (code 0),
// and the saved house reads back whole, with the objects it had: the item is neither saved nor left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/ScriptedProgram.h"
#include "host/Files.h"
#include "host/InputScript.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PersonMaker.h"

namespace {

struct HouseRead {
    OSErr result = -1;
    int32_t objects = 0;
    int32_t skipped = 0;
};

// The data folder's house 2 read as the game reads it, from that folder.
HouseRead ReadHouse(const std::filesystem::path& data) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data);
    host::ForgetDirectoryListings();
    HouseRead read;
    cXPerson::InstallMaker();
    {
        House house;
        read.result = house.LoadFromFile("House02.iff");
        read.objects = house.GetObjectModule()->GetObjectCount();
        read.skipped = house.GetSkippedObjectCount();
    }
    SetPersonMaker(nullptr);
    std::filesystem::current_path(previous);
    host::ForgetDirectoryListings();
    return read;
}

TEST(BuyQuitScript, QuittingWithAnUnboughtItemEndsCleanlyAndSavesTheHouseWithoutIt) {
    const std::vector<host::InputEvent> events = ScriptEvents("buy-quit");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    const HouseRead before = ReadHouse(program.Data());
    ASSERT_EQ(before.result, 0);
    const std::string houseBefore = ReadFile(program.Data() / "House02.iff");
    ASSERT_EQ(program.RunScript(ScriptPath("buy-quit"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(program.Errors().find("Save: Do you want to save the game?"), std::string::npos) << program.Errors();
    ASSERT_NE(ReadFile(program.Data() / "House02.iff"), houseBefore) << "the house was not saved";

    const HouseRead after = ReadHouse(program.Data());
    ASSERT_EQ(after.result, 0);
    EXPECT_EQ(after.skipped, 0);
    EXPECT_EQ(after.objects, before.objects);
}

}  // namespace
