// A modder's walk through the editor on the running game, headless, through the built program: the
// object browser moved by keys, the behaviour window sorted by name and its highlighted tree edited, the
// resource browser over every file the game holds open with a resource viewed, and the game run on
// afterwards. Looking changes nothing the game holds: the program ends by itself, no tree of the game
// goes wrong, and every object definition keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"

namespace {

// Every object definition of the IFF files below `folder`, as stored: by file and id.
std::map<std::string, std::vector<uint8_t>> Definitions(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<uint8_t>> definitions;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (!entry.is_regular_file() || extension != ".iff")
            continue;
        IFFResFile file;
        uint8_t path[256];
        CopyCStrToPStr255(entry.path().string().c_str(), path);
        EXPECT_EQ(file.OpenPath(path), 0) << entry.path();
        for (int16_t i = 1, n = file.CountResources(TypeCode("OBJD")); i <= n; ++i) {
            MacHandle* h = file.GetIndResource(TypeCode("OBJD"), i, nullptr);
            if (h == nullptr)
                continue;
            int16_t id = 0;
            file.GetResourceID(h, &id);
            definitions[entry.path().filename().string() + " " + std::to_string(id)] =
                std::vector<uint8_t>(h->data, h->data + GetHandleSize(h));
        }
        EXPECT_EQ(file.Close(), 0);
    }
    return definitions;
}

TEST(EditorModderScript, EveryEditorWindowLeavesTheRunningGameAsItWas) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-modder");
    ProgramFolder program;
    const auto before = Definitions(program.Data() / "Objects");
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-modder").string() + "' --frames " +
                          std::to_string(events.back().frame + 300)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    EXPECT_EQ(program.Errors().find("behaviour error"), std::string::npos) << program.Errors();
    EXPECT_EQ(Definitions(program.Data() / "Objects"), before);
}

}  // namespace
