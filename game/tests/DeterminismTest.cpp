// The game is deterministic: two headless runs of the sample lot from the same seed, for the same number
// of frames, end in the same saved plot (compared by a digest of the save).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/app/cTovisApp.h"
#include "game/shell/GameShell.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/Headless.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// At the forced speed 4 a frame of the headless clock runs about 17 one-millisecond steps: some five
// game hours.
constexpr int64_t kFrames = 600;
constexpr uint32_t kSeed = 19970615;

// Where the running game saves its plot, and the bytes it saved.
std::string gSavePath;
std::string gSaved;

// The plot as a lot file holds it: the world's layers and every object's record, with the simulator's
// record (clock, globals, funds and seeds) beside them. Empty when the save failed.
std::string SavePlot(House& house, const std::string& path) {
    {
        IFFResFile file;
        if (file.Open(path.c_str(), 1) != 0)
            return "";
        OSErr error = house.GetWorld()->SaveLayers(&file, kWorldSaveVersion);
        if (error == 0)
            error = house.GetObjectModule()->Save(&file);
        if (error == 0)
            error = SaveReconToResFile(*house.GetSimulator(), ReconStream::kSaveVersion, &file, 1);
        if (file.Close() != 0 || error != 0)
            return "";
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 64-bit FNV-1a.
uint64_t Digest(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The game, saving its plot as it shuts down (while the house still stands).
class SavingApp : public cTovisApp {
public:
    SavingApp() : cTovisApp("Tovis.exe") {}
    bool Shutdown() override {
        GameShell* shell = GameShell::GetInstance();
        if (shell != nullptr && shell->GetHouse() != nullptr && shell->GetHouse()->IsCreated())
            gSaved = SavePlot(*shell->GetHouse(), gSavePath);
        return cTovisApp::Shutdown();
    }
};

struct RunResult {
    uint64_t digest = 0;
    size_t savedBytes = 0;
    std::string plot;
    std::string gameTime;
};

class DeterminismTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        gAppFactoryHook = []() -> cJXApp* { return new SavingApp(); };
        gAppDestroyHook = AppDestroy;
        HeadlessProgramTest::SetUp();
    }
    void TearDown() override {
        HeadlessProgramTest::TearDown();
        gAppFactoryHook = AppFactory;
    }

    // One run of the program in a fresh copy of the data folder, which is also the scenario shell's
    // folder: the game writes its neighbourhood back there, and the next run must not start from it.
    static RunResult Run(uint32_t seed) {
        ProgramCopy program;
        Restart(kFrames);
        // The plot takes its own seed from the generator when it is made.
        SetRandomSeed(seed);
        gSavePath = (program.Program() / "plot.iff").string();
        gSaved.clear();
        RecordPlotReached("");
        RecordGameTimeReached("");
        EXPECT_EQ(FrameworkMain(cQLCmdLine("")), 0);
        EXPECT_EQ(host::headless::MessageBoxes().size(), 0u);
        return RunResult{Digest(gSaved), gSaved.size(), GetPlotReached(), GetGameTimeReached()};
    }
};

TEST_F(DeterminismTest, TwoRunsFromTheSameSeedSaveTheSamePlot) {
    const RunResult first = Run(kSeed);
    const RunResult second = Run(kSeed);
    // Both runs lived: the sample lot's objects ran for hours without a behaviour error.
    ASSERT_GT(first.savedBytes, 0u);
    ASSERT_FALSE(first.plot.empty());
    EXPECT_GT(std::stoi(first.plot), 0) << first.plot;
    EXPECT_NE(first.plot.find(", 0 behaviour errors"), std::string::npos) << first.plot;
    EXPECT_NE(first.gameTime, "15 June 1997 1:00 AM");
    EXPECT_EQ(second.gameTime, first.gameTime);
    EXPECT_EQ(second.plot, first.plot);
    EXPECT_EQ(second.savedBytes, first.savedBytes);
    EXPECT_EQ(second.digest, first.digest);
}

}  // namespace
