// A player whose Neighborhood.iff is read-only saves the house on the way out
// (neighbourhood-read-only.input): the house is written, and a box tells the player that the
// neighbourhood cannot be, naming its file; the run's report says it too. The file keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

TEST(ReadOnlyNeighbourhoodTest, SavingTheHouseTellsThePlayerTheNeighbourhoodIsNotSaved) {
    const std::vector<host::InputEvent> events = ScriptEvents("neighbourhood-read-only");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    const std::filesystem::path neighbourhood = program.Data() / "Neighborhood.iff";
    const std::string houseBefore = ReadFile(program.Data() / "House02.iff");
    const std::string neighbourhoodBefore = ReadFile(neighbourhood);
    ASSERT_FALSE(neighbourhoodBefore.empty());
    std::filesystem::permissions(neighbourhood, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    ASSERT_EQ(program.RunScript(ScriptPath("neighbourhood-read-only"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(ReadFile(program.Data() / "House02.iff"), houseBefore) << "the house was not saved";
    EXPECT_EQ(ReadFile(neighbourhood), neighbourhoodBefore);
    const std::string told =
        "The house is saved, but the neighbourhood \"./Neighborhood.iff\" cannot be: the file is "
        "read-only.";
    // The box (its caption first), and the report's line.
    EXPECT_NE(program.Errors().find("Save: " + told), std::string::npos) << program.Errors();
    EXPECT_NE(program.Errors().find("\n" + told), std::string::npos) << program.Errors();
}

}  // namespace
