// The sample objects' wave names, as the sound dialog lists them and the game plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resfile/base/PString.h"
#include "resfile/base/WaveNameList.h"
#include "resfile/files/IFFResFile.h"

namespace {

TEST(SampleWaveNamesTest, TheClockAndTheDiceMachineNameTheirWaveFiles) {
    using Names = std::vector<std::pair<int32_t, std::string>>;
    const struct {
        const char* file;
        Names names;
    } cases[] = {
        {"Clock.iff", {{128, "tick.wav"}, {129, "chime.wav"}}},
        {"DiceMachine.iff", {{128, "cashreg.wav"}, {129, "denied.wav"}, {130, "chime.wav"}}},
    };
    for (const auto& c : cases) {
        IFFResFile file;
        uint8_t path[256];
        CopyCStrToPStr255((std::string(TOVIS_CONTENT_DIR "GameData/Objects/") + c.file).c_str(), path);
        ASSERT_EQ(file.OpenPath(path), 0) << c.file;
        std::vector<WaveNameEntry> list;
        EXPECT_TRUE(LoadWaveNameList(&file, list)) << c.file;
        Names names;
        for (const WaveNameEntry& entry : list)
            names.emplace_back(entry.mId, entry.mName);
        std::sort(names.begin(), names.end());  // the file keeps them in its own order
        EXPECT_EQ(names, c.names) << c.file;
        EXPECT_EQ(file.Close(), 0);
    }
}

}  // namespace
