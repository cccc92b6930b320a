// Component libraries over the dynamic loader: the failures, with the loader's own words. Loading a
// real library is tested through the component host, which has sample libraries to load.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/Handles.h"
#include "host/Windows.h"
#include "host/testing/TempFolder.h"

namespace {

TEST(LibrariesTest, FailuresGiveNullTheErrorNumberAndTheLoadersText) {
    TempFolder temp;
    const std::string notALibrary = (temp.Path() / "plain.so").string();
    std::ofstream(notALibrary) << "not a library";
    const struct {
        const char* name;
        const char* words;
    } cases[] = {
        {"", "no library named"},
        {"missing.so", "cannot open shared object file"},
        {notALibrary.c_str(), "plain.so"},
    };
    for (const auto& test : cases) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(test.name), nullptr) << test.name;
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << test.name;
        EXPECT_NE(std::string(host::GetLastLibraryError()).find(test.words), std::string::npos)
            << test.name << ": " << host::GetLastLibraryError();
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "JXDllCanUnloadNow"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
