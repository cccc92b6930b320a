// The program exports the four component entry points by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(ProgramEntryPointsTest, TheProgramExportsTheFourEntryPoints) {
    const std::string command = std::string("nm -D --defined-only \"") + TOVIS_PROGRAM + "\"";
    FILE* listing = popen(command.c_str(), "r");
    ASSERT_NE(listing, nullptr) << command;
    std::set<std::string> functions;
    char line[512];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        // "address type name": the program's own functions are of type T.
        char type = 0;
        char name[400] = {};
        if (std::sscanf(line, "%*s %c %399s", &type, name) == 2 && type == 'T')
            functions.insert(name);
    }
    ASSERT_EQ(pclose(listing), 0) << command;
    // (The sanitizers' run-time exports functions of its own beside them.)
    for (const char* name : {"JXDllCanUnloadNow", "JXDllEnumClassObjects", "JXDllGetClassObject", "JXDllInitializeCOM"})
        EXPECT_EQ(functions.count(name), 1u) << name;
}

}  // namespace
