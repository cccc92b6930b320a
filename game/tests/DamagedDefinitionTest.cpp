// The whole program run headless on a copy of the data folder whose clock definition (the 'OBJD' of
// Objects/Clock.iff, writable) is of a version the game cannot read, cut short, or of an older one: a plain run
// never changes the object file, and a definition it cannot read is named once, with its file and id.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/RunReport.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kFrames = 120;

struct DefinitionCase {
    const char* name;
    // Changes the definition's bytes (in the file's order).
    std::function<void(std::vector<uint8_t>&)> change;
    // Why the refusal says it cannot be read; none for an older version it upgrades.
    std::optional<std::string> refused;
};

void PrintTo(const DefinitionCase& c, std::ostream* os) {
    *os << c.name;
}

void SetVersion(std::vector<uint8_t>& bytes, int32_t version) {
    std::memcpy(bytes.data(), &version, 4);
}

// The refusal of a version the game does not know.
std::string Version(int32_t version) {
    return "its version " + std::to_string(version) + " ";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DamagedDefinitionTest : public HeadlessProgramTest, public ::testing::WithParamInterface<DefinitionCase> {
protected:
    void SetUp() override {
        gAppFactoryHook = AppFactory;
        gAppDestroyHook = AppDestroy;
        HeadlessProgramTest::SetUp();
        copy_.emplace();
    }
    void TearDown() override {
        copy_.reset();
        HeadlessProgramTest::TearDown();
    }

    // The clock's definition rewritten with `change`.
    void ChangeClockDefinition(const std::function<void(std::vector<uint8_t>&)>& change) {
        IFFResFile file;
        ASSERT_EQ(file.Open((copy_->Data() / "Objects" / "Clock.iff").string().c_str(), 0), 0);
        MacHandle* handle = file.GetResource(TypeCode("OBJD"), 128, nullptr);
        ASSERT_NE(handle, nullptr);
        std::vector<uint8_t> bytes(handle->data, handle->data + GetHandleSize(handle));
        change(bytes);
        ASSERT_EQ(SetHandleSize(handle, static_cast<int32_t>(bytes.size())), 0);
        std::memcpy(handle->data, bytes.data(), bytes.size());
        file.WriteResource(handle);
        ASSERT_EQ(file.GetError(), 0);
        EXPECT_EQ(file.FreeResource(handle), 0);
        ASSERT_EQ(file.Close(), 0);
    }

    std::optional<ProgramCopy> copy_;
};

TEST_P(DamagedDefinitionTest, APlainRunLeavesTheObjectFileAndNamesWhatItCannotRead) {
    const DefinitionCase& c = GetParam();
    ChangeClockDefinition(c.change);
    const fs::path clock = copy_->Data() / "Objects" / "Clock.iff";
    const std::string before = ReadAll(clock);
    const size_t reportedBefore = host::ReportedProblems().size();
    Restart(kFrames);
    EXPECT_EQ(FrameworkMain(cQLCmdLine("")), 0);
    EXPECT_EQ(ReadAll(clock), before);
    std::vector<std::string> named;
    const std::vector<std::string> reported = host::ReportedProblems();
    for (size_t i = reportedBefore; i < reported.size(); ++i) {
        if (reported[i].find("object definition 128 \"Clock\" of \"Objects/Clock\" cannot be read") !=
            std::string::npos)
            named.push_back(reported[i]);
    }
    if (!c.refused) {
        EXPECT_TRUE(named.empty()) << ::testing::PrintToString(named);
        return;
    }
    ASSERT_EQ(named.size(), 1u) << ::testing::PrintToString(reported);
    EXPECT_NE(named[0].find("cannot be read: " + *c.refused), std::string::npos) << named[0];
    EXPECT_NE(named[0].find("; it is not loaded, and the file is left as it is"), std::string::npos) << named[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDefinitionTest,
    ::testing::Values(
        DefinitionCase{"Version137Of200Bytes",
                       [](std::vector<uint8_t>& b) {
                           SetVersion(b, 137);
                           b.resize(200, 0x5A);
                       },
                       Version(137)},
        DefinitionCase{"Garbage",
                       [](std::vector<uint8_t>& b) {
                           for (size_t i = 0; i < b.size(); ++i)
                               b[i] = static_cast<uint8_t>(i * 73 + 41);
                       },
                       Version(0x04BB7229)},  // bytes 0x29 0x72 0xBB 0x04
        DefinitionCase{"Zero", [](std::vector<uint8_t>& b) { std::fill(b.begin(), b.end(), 0); }, Version(0)},
        DefinitionCase{"AllOnes", [](std::vector<uint8_t>& b) { std::fill(b.begin(), b.end(), 0xFF); }, Version(-1)},
        DefinitionCase{"Flipped", [](std::vector<uint8_t>& b) { b[0] ^= 0xFF; }, Version(136 ^ 0xFF)},
        DefinitionCase{"Version7fff", [](std::vector<uint8_t>& b) { SetVersion(b, 0x7fff); }, Version(0x7fff)},
        DefinitionCase{"Version12345678", [](std::vector<uint8_t>& b) { SetVersion(b, 0x12345678); },
                       Version(0x12345678)},
        // A definition without its whole version word: its length is said, not a version it lacks.
        DefinitionCase{"Empty", [](std::vector<uint8_t>& b) { b.clear(); },
                       "it is 0 bytes long, too short to hold its version"},
        DefinitionCase{"CutInItsVersion", [](std::vector<uint8_t>& b) { b.resize(3); },
                       "it is 3 bytes long, too short to hold its version"},
        // A current definition cut before its GUID is no object at all.
        DefinitionCase{"CutToItsVersion", [](std::vector<uint8_t>& b) { b.resize(4); },
                       "it is 4 bytes long, shorter than the 32 that reach its GUID"},
        DefinitionCase{"CutInItsGUID", [](std::vector<uint8_t>& b) { b.resize(30); },
                       "it is 30 bytes long, shorter than the 32 that reach its GUID"},
        // An older version is upgraded in memory only: the clock loads and its file keeps its bytes.
        DefinitionCase{"Version135", [](std::vector<uint8_t>& b) { SetVersion(b, 135); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
