// The game world object: its start-up and shut-down order, the shell search, shell paths and names,
// pixel formats, speeds and the fixed-step clock.
#include "game/shell/GameShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "editor/app/EditorGameHost.h"
#include "editor/windows/CTraceDialog.h"
#include "game/shell/ShellEditorHost.h"
#include "game/shell/SoundEffectPool.h"
#include "host/HeadlessFileDialogs.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/timing/ProfileTimers.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectSounds.h"
#include "sim/tree/CommandCodes.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteSetCache.h"

namespace {

// Creates an IFF file that has no resources, along with its folders. A failed ASSERT here leaves
// just this helper, so the calling test carries on and fails later at its own checks.
void MakeIff(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    IFFResFile file;
    ASSERT_EQ(file.Open(path.string().c_str(), 1), 0) << path;
    ASSERT_EQ(file.Close(), 0);
}

// Tells whether the file opens and holds record 1 of that type. A file that cannot be opened
// counts as having none. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
bool HasNeighborhoodRecord(const std::filesystem::path& path) {
    IFFResFile file;
    if (file.Open(path.string().c_str(), 0) != 0) {
        return false;
    }
    MacHandle* record = file.GetResource(0x4E474248, 1, nullptr);  // 'NGBH'
    if (record != nullptr) {
        EXPECT_EQ(file.FreeResource(record), 0);
    }
    EXPECT_EQ(file.Close(), 0);
    return record != nullptr;
}

// Runs each test in a folder of its own, since the shell is searched from the current directory.
class GameShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current directory belongs to the whole process, so the old one is kept for TearDown,
        // which returns to it before folder_ is destroyed.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        // Clears the dialogs recorded so far, so that a test can count its own.
        host::headless::ResetFileDialogs();
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        host::headless::ResetFileDialogs();
    }
    // Starts the shell with no window and no drawing surfaces. The result is 1 when the start
    // succeeds and 0 when it is refused, as it is for a depth of 32.
    int32_t Start(GameShell& shell, int32_t bits = 16) {
        return shell.StartUp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 640, 480, bits, false,
                             false, nullptr);
    }

    TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(GameShellTest, StartUpAndShutDownRunInOrder) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    // The order matters as much as the names: each stage is logged as it is reached, so a stage
    // that moves, disappears or is added fails the comparison.
    const std::vector<std::string> startUp = {
        "ShellFile",   "FindShellFile",   "Palette",      "AnimDevice", "PixelFormat",   "ObjectFile", "Neighborhood",
        "House",       "ToolSet",         "SoundPool",    "SpriteSet",  "HouseViewer",   "NoCollapse", "Terrain",
        "TexturePath", "AnimationSystem", "Broadcast136", "RandomSeed", "ProfileTimers", "Stepper",    "Broadcast129"};
    EXPECT_EQ(shell.GetSequence(), startUp);
    EXPECT_EQ(shell.GetShellFolderText(), ".\\ZRPScen\\");
    EXPECT_EQ(gCurrentWorld, shell.GetHouse()->GetWorld());
    EXPECT_EQ(shell.GetSimulator(), shell.GetHouse()->GetSimulator());
    // 42 is the step length of speed 2, and 60 is the most steps that one frame may take.
    EXPECT_EQ(shell.GetStepper().GetStepLength(), 42u);
    EXPECT_EQ(shell.GetStepper().GetMaxSteps(), 60u);
    // Its five stopwatches are in the profiling list under their labels, in order.
    std::vector<std::string> timers;
    // The profiling list is shared, so entries are matched by stopwatch address and those of other
    // owners are passed over. Walking the list on the outside keeps its order in the result.
    for (size_t i = 0; i < GetProfileTimerCount(); ++i) {
        for (CycleStopwatch* own : shell.Timers()) {
            if (GetProfileTimer(i).stopwatch == own)
                timers.push_back(GetProfileTimer(i).name);
        }
    }
    EXPECT_EQ(timers, (std::vector<std::string>{" Overhead", "TopLevel Time", "  All Tovis", "  One Tovis",
                                                "  Display Update"}));
    // While the game world exists the objects play on its pool, traces open in the editor, object
    // definitions share the view's sprite sets and the simulation reaches its house view.
    const ObjectSounds* pool = shell.GetSoundPool();
    EXPECT_EQ(&GetObjectSounds(), pool);
    EXPECT_EQ(&GetTraceWindows(), &GetTraceDialogs());
    EXPECT_EQ(&GetObjectSpriteSets(), &SpriteSetCache::ForObjectDefinitions());
    const HouseView* view = shell.GetHouseViewer();
    EXPECT_EQ(&GetHouseView(), view);
    // The view's colour tables read the world's pixel format and default palette.
    EXPECT_EQ(&GetGameColors(), &shell);
    EXPECT_EQ(GetGameColors().GetDefaultPalette(), shell.GetPalette());

    // The log keeps growing until it is cleared, so without this the start-up stages would stand
    // in front of the shut-down ones.
    shell.ClearSequence();
    shell.ShutDown();
    // The neighbourhood is saved first, while everything is still standing. The rest goes down
    // mostly in reverse, but the house viewer, although built after the house and the object file,
    // outlasts them both.
    const std::vector<std::string> shutDown = {
        "SaveNeighborhood", "Terrain",     "SpriteSet",       "SoundPool",  "ToolSet", "House",    "Neighborhood",
        "ObjectFile",       "HouseViewer", "AnimationSystem", "AnimDevice", "Palette", "ShellFile"};
    EXPECT_EQ(shell.GetSequence(), shutDown);
    EXPECT_EQ(gCurrentWorld, nullptr);
    // The earlier pool and view serve as addresses to compare and are not read. Once the shell is
    // down, the global accessors must lead to other objects.
    EXPECT_NE(&GetObjectSounds(), pool);
    EXPECT_NE(&GetTraceWindows(), &GetTraceDialogs());
    EXPECT_NE(&GetObjectSpriteSets(), &SpriteSetCache::ForObjectDefinitions());
    EXPECT_NE(&GetHouseView(), view);
    EXPECT_EQ(GetGameColors().GetDefaultPalette(), nullptr);
    // The test made Shell.iff alone, so this file and its record can only come from the shell.
    EXPECT_TRUE(HasNeighborhoodRecord(folder_.Path() / "ZRPScen" / "Neighborhood.iff"));
    // A second shut-down finds nothing left to do.
    shell.ClearSequence();
    shell.ShutDown();
    EXPECT_TRUE(shell.GetSequence().empty());
}

TEST_F(GameShellTest, NoShellStopsBeforeAnythingIsBuiltAndAWrongDepthAfterTheView) {
    {
        GameShell shell;
        // With an empty folder the search ends by asking the user once, and the start fails before
        // the palette, the next stage, is reached.
        EXPECT_EQ(Start(shell), 0);
        EXPECT_EQ(shell.GetSequence(), (std::vector<std::string>{"ShellFile", "FindShellFile"}));
        ASSERT_EQ(host::headless::FileDialogs().size(), 1u);
        EXPECT_EQ(host::headless::FileDialogs()[0].title, "Where is ZRPScen/Shell.mdf?");
        shell.ClearSequence();
        shell.ShutDown();
        // Shutting down after the failed start undoes just the one stage that had begun.
        EXPECT_EQ(shell.GetSequence(), (std::vector<std::string>{"ShellFile"}));
    }
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    GameShell shell;
    EXPECT_EQ(Start(shell, 32), 0);
    // A successful start goes on from here to the terrain, so a refused depth leaves the terrain
    // null although the view has been built.
    EXPECT_EQ(shell.GetSequence().back(), "NoCollapse");
    EXPECT_EQ(shell.GetTerrain(), nullptr);
}

// Both shells exist, so the result shows which one wins. The line in scen.txt names the shell
// without its extension.
TEST_F(GameShellTest, ScenTxtReplacesAShellAlreadyFound) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    MakeIff(folder_.Path() / "Other" / "Scenario" / "Shell.iff");
    {
        // The inner scope closes the stream, so the text is on disk before the start reads it.
        std::ofstream scen(folder_.Path() / "scen.txt");
        scen << "Other/Scenario/Shell\n";
    }
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    EXPECT_EQ(shell.GetShellFolderText(), "Other/Scenario/");
    // The first argument picks a folder and the second a file, and -1 leaves that part out. The
    // shell folder goes in front, with its slashes as scen.txt wrote them.
    EXPECT_EQ(shell.ShellPath(-1, kShellBehavior), "Other/Scenario/behavior");
}

TEST_F(GameShellTest, AppFoundInTheCurrentFolderGivesAnEmptyShellFolder) {
    MakeIff(folder_.Path() / "resrc" / "App.iff");
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    // With an empty shell folder, shell paths are relative to the current directory.
    EXPECT_EQ(shell.GetShellFolderText(), "");
    EXPECT_EQ(shell.ShellPath(kShellSounds, -1), "Sounds/");
}

TEST_F(GameShellTest, ADamagedNeighborhoodIsKeptBesideANewOne) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    const auto path = folder_.Path() / "ZRPScen" / "Neighborhood.iff";
    {
        std::ofstream broken(path, std::ios::binary);
        // These bytes are not an IFF file, so opening it as one must fail and lead to a new
        // neighbourhood.
        broken << "not a neighbourhood";
    }
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    // The error of the damaged file must not linger: the start succeeds and the new file counts as
    // opened.
    EXPECT_EQ(shell.GetNeighborhood()->GetOpenError(), 0);
    EXPECT_TRUE(shell.GetNeighborhood()->WasCreated());
    shell.ShutDown();
    // The old contents must survive unchanged under the suffixed name, even after the shut-down
    // has saved the new file.
    std::ifstream kept(path.string() + kDamagedSuffix, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a neighbourhood");
    EXPECT_TRUE(HasNeighborhoodRecord(path));
}

TEST_F(GameShellTest, ANeighborhoodRemovedWhilePlayingIsWrittenAgain) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    const auto path = folder_.Path() / "ZRPScen" / "Neighborhood.iff";
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    // Removal reports true only if the file was there, so this also shows that start-up had
    // already put it on disk. The save must then create it again instead of relying on it.
    ASSERT_TRUE(std::filesystem::remove(path));
    shell.ShutDown();
    EXPECT_TRUE(HasNeighborhoodRecord(path));
}

TEST_F(GameShellTest, MakeShellPathJoinsAndRefusesOverlongPaths) {
    GameShell shell;
    // These strings carry their length in the first byte, so a path can have at most 255
    // characters, and 256 bytes hold the longest one.
    uint8_t out[256];
    const uint8_t folder[] = {7, 'S', 'o', 'u', 'n', 'd', 's', ':'};
    const uint8_t file[] = {5, 'a', '.', 'w', 'a', 'v'};
    // Without a folder the file name stands alone. With one, the closing colon of the folder
    // becomes a backslash.
    ASSERT_TRUE(shell.MakeShellPath(nullptr, file, out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "a.wav");
    ASSERT_TRUE(shell.MakeShellPath(folder, file, out));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), out[0]), "Sounds\\a.wav");
    uint8_t longName[256];
    longName[0] = 250;
    std::fill(longName + 1, longName + 251, 'x');
    // The folder takes 7 characters and the name 250, which makes 257 and exceeds 255. A refusal
    // also sets the length to 0, so the caller finds an empty string and not half a path.
    EXPECT_FALSE(shell.MakeShellPath(folder, longName, out));
    EXPECT_EQ(out[0], 0);
    // Short as a colon path, too long once every further colon climbs a folder.
    uint8_t climbing[256];
    climbing[0] = 201;
    climbing[1] = 'a';
    std::fill(climbing + 2, climbing + 202, ':');
    // The previous refusal left 0 here. Setting 1 first proves that the next call clears it
    // itself.
    out[0] = 1;
    // As stored, 201 and 5 make 206, which would fit, so the length has to be checked on the
    // converted path.
    EXPECT_FALSE(shell.MakeShellPath(climbing, file, out));
    EXPECT_EQ(out[0], 0);
    // A name-less index adds nothing.
    EXPECT_EQ(shell.ShellPath(4000, kShellPalette), "RORADEZU");
}

TEST_F(GameShellTest, ThePublishedGameWorldTellsTheHouseWhereTheShellFilesLie) {
    {
        GameShell shell;
        GameShell::SetInstance(&shell);
        EXPECT_EQ(&GetShellPaths(), &shell);
    }
    // Destroying the published shell withdraws it, so no dangling pointer stays behind. The shell
    // paths then come from a fallback that can still answer.
    EXPECT_EQ(GameShell::GetInstance(), nullptr);
    EXPECT_EQ(GetShellPaths().ShellPath(-1, kShellPalette), "RORADEZU");
}

TEST(GameShellNamesTest, PixelFormatCodes) {
    // By the number of bits in each mask, the codes are 1 for 5-5-5, 2 for 5-6-5, 3 for 5-5-6 and
    // 4 for 6-5-5. Red and blue exchanged, or a depth other than 16 as in the last row, give 0.
    const struct {
        uint32_t bits, red, green, blue;
        int32_t code;
    } cases[] = {{16, 0x7C00, 0x03E0, 0x001F, 1}, {16, 0xF800, 0x07E0, 0x001F, 2}, {16, 0xF800, 0x07C0, 0x003F, 3},
                 {16, 0xFC00, 0x03E0, 0x001F, 4}, {16, 0x001F, 0x07E0, 0xF800, 0}, {32, 0xF800, 0x07E0, 0x001F, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelFormatCode(c.bits, c.red, c.green, c.blue), c.code) << c.red;
    }
    // Speeds 0 to 4 map to consecutive commands from the base. Speed 5 is out of range and gives
    // 0.
    EXPECT_EQ(SpeedChangedCommand(0), kCmdSpeedChanged);
    EXPECT_EQ(SpeedChangedCommand(4), kCmdSpeedChanged + 4);
    EXPECT_EQ(SpeedChangedCommand(5), 0);
}

TEST_F(GameShellTest, SpeedsStepLengthsAndTheForcedSpeed) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    cSimulator* simulator = shell.GetSimulator();
    const struct {
        int32_t speed;
        uint32_t length;
    } speeds[] = {{1, 84}, {2, 42}, {3, 10}, {4, 1}};
    for (const auto& s : speeds) {
        shell.SetSpeed(s.speed);
        EXPECT_EQ(simulator->GetSpeed(), s.speed);
        EXPECT_EQ(shell.GetStepper().GetStepLength(), s.length);
    }
    shell.SetSpeed(3);
    // Speed 0 pauses the simulator but keeps the last step length, here the 10 of speed 3. Speed 9
    // does not exist and changes nothing.
    shell.SetSpeed(0);
    EXPECT_EQ(simulator->GetSpeed(), 0);
    EXPECT_EQ(shell.GetStepper().GetStepLength(), 10u);
    shell.SetSpeed(9);
    EXPECT_EQ(simulator->GetSpeed(), 0);

    shell.SetSpeed(2);
    shell.ForceSpeed(4);
    // The second call must not save the forced 4 over the player's 2, or RestoreSpeed would have
    // nothing to go back to.
    shell.ForceSpeed(4);
    EXPECT_TRUE(shell.IsSpeedForced());
    EXPECT_EQ(shell.GetSavedSpeed(), 2);
    EXPECT_EQ(simulator->GetSpeed(), 4);
    shell.RestoreSpeed();
    EXPECT_FALSE(shell.IsSpeedForced());
    EXPECT_EQ(simulator->GetSpeed(), 2);
    shell.SetSpeed(3);
    // With no speed forced, restoring does nothing. The 2 saved earlier must not replace the 3 set
    // since.
    shell.RestoreSpeed();
    EXPECT_EQ(simulator->GetSpeed(), 3);
}

TEST_F(GameShellTest, AModalEditorRunHoldsTheClockOnceAndGivesBackTheSpeedItFound) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    GameShell shell;
    ASSERT_EQ(Start(shell), 1);
    cSimulator* simulator = shell.GetSimulator();
    // InstallShellEditorHost is given no shell, so the shell is published before it is called.
    GameShell::SetInstance(&shell);
    InstallShellEditorHost();
    IEditorGameHost* host = GetEditorGameHost();
    ASSERT_NE(host, nullptr);

    // A run inside a run holds once; the game runs again at its own speed after the outer one.
    shell.SetSpeed(3);
    host->HoldGame();
    host->HoldGame();
    EXPECT_EQ(simulator->GetSpeed(), 0);
    host->ReleaseGame();
    // Two holds need two releases, so the first release leaves the game paused.
    EXPECT_EQ(simulator->GetSpeed(), 0);
    host->ReleaseGame();
    EXPECT_EQ(simulator->GetSpeed(), 3);
    EXPECT_FALSE(shell.IsSpeedForced());
    host->ReleaseGame();  // one release too many changes nothing
    EXPECT_EQ(simulator->GetSpeed(), 3);

    // A speed someone else forced is theirs: the editor neither changes nor restores it.
    shell.ForceSpeed(4);
    host->HoldGame();
    // Since a speed is already forced, the hold does not pause the game, and the matching release
    // must leave the force in place for its owner to end.
    EXPECT_EQ(simulator->GetSpeed(), 4);
    host->ReleaseGame();
    EXPECT_TRUE(shell.IsSpeedForced());
    EXPECT_EQ(simulator->GetSpeed(), 4);
    shell.RestoreSpeed();
    // The host and the instance are global, while the shell is local to this test, so both are
    // withdrawn before it goes away.
    SetEditorGameHost(nullptr);
    GameShell::SetInstance(nullptr);
}

TEST(GameShellStepperTest, StepsPerFrameAtEachSpeedAndTheCap) {
    const struct {
        uint32_t length;
        uint32_t frame;
        int expected;
    } cases[] = {{84, 168, 2}, {42, 126, 3}, {10, 100, 10}, {1, 50, 50}, {1, 500, 60}};
    // The expected count is the frame time divided by the step length, up to 60. So 126 at length
    // 42 gives 3 steps, and 500 at length 1 gives 60 instead of 500.
    for (const auto& c : cases) {
        StepAccumulator stepper;
        stepper.SetStepLength(c.length);
        stepper.SetMaxSteps(60);
        // AddTime takes a clock reading, not a duration. The first reading of 1000 sets the
        // starting point, and the loop uses up any steps it makes due, so the count below covers
        // the frame alone.
        stepper.AddTime(1000);
        while (stepper.TakeStep() != 0) {
        }
        stepper.AddTime(1000 + c.frame);
        int steps = 0;
        while (stepper.TakeStep() != 0) {
            ++steps;
        }
        EXPECT_EQ(steps, c.expected) << c.length;
    }
}

}  // namespace

namespace {

TEST_F(GameShellTest, TheDevicesAttachToTheGivenSurfacesAndBindForTheView) {
    MakeIff(folder_.Path() / "ZRPScen" / "Shell.iff");
    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    IDirectDrawSurface* surfaces[2] = {nullptr, nullptr};
    // The loop variable is a reference to the pointer, so CreateSurface stores each surface in the
    // array itself.
    for (IDirectDrawSurface*& surface : surfaces) {
        DDSURFACEDESC desc;
        // The flags tell DirectDraw which fields of the description are filled in.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 640;
        desc.dwHeight = 480;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
    }
    {
        // The scope ends the shell before the surfaces and the DirectDraw object it borrows are
        // released.
        GameShell shell;
        ASSERT_EQ(shell.StartUp(nullptr, nullptr, nullptr, directDraw, surfaces[0], surfaces[1], nullptr, 640, 480, 16,
                                false, false, nullptr),
                  1);
        AnimDevice* device = shell.GetAnimDevice();
        Device3D* device3D = shell.GetDevice3D();
        ASSERT_NE(device, nullptr);
        ASSERT_NE(device3D, nullptr);
        // The device was handed its DirectDraw object, so it does not own it, and the test
        // releases it at the end. Drawing goes to the second of the two surfaces.
        EXPECT_FALSE(device->OwnsDirectDraw());
        EXPECT_FALSE(device->IsPageFlipping());
        EXPECT_EQ(device->GetRenderSurface(), surfaces[1]);
        EXPECT_EQ(device->GetMaterialRampSize(), kGameMaterialRampSize);
        EXPECT_STREQ(device->GetChosenDevice().name, "RGB Emulation");
        EXPECT_EQ(device3D->GetAnimDevice(), device);
        ASSERT_NE(device3D->GetDirect3DDevice(), nullptr);
        EXPECT_EQ(device3D->GetDirect3DDevice()->RenderSurface(), surfaces[1]);
        EXPECT_EQ(HouseViewer::GetGameDevice(), device3D);
        EXPECT_EQ(shell.GetPixelFormat(), 2);  // the display's 5-6-5
        shell.ShutDown();
        EXPECT_EQ(shell.GetAnimDevice(), nullptr);
        EXPECT_EQ(shell.GetDevice3D(), nullptr);
        // The viewer's device pointer is static and would outlive the shell, so the shut-down has
        // to clear it.
        EXPECT_EQ(HouseViewer::GetGameDevice(), nullptr);
    }
    // The surfaces go before the DirectDraw object that created them.
    for (IDirectDrawSurface* surface : surfaces)
        surface->Release();
    directDraw->Release();
}

}  // namespace
