/*
 * Drives the application class through start-up, look, saving and commands, headless, against the
 * sample data folder or small program folders that a test writes for itself. The executable's path
 * is set before the framework is created, and the application is built last, since its start-up
 * works through that global framework. Most tests use a subclass that turns the end of the process
 * into an exception and replaces the house save, so exit codes and write counts can be read
 * afterwards. Outcomes come from the recorded message boxes, the host's list of problems and the
 * managers left in globals. Boxes and problems pile up during a test, so many checks compare with
 * a count taken just before.
 */
#include "game/app/cTovisApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "framework/platform/ProcessorInfo.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLLanguageManager.h"
#include "framework/platform/cQLVersion.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "game/app/InterfaceBitmapIds.h"
#include "game/app/ProgramVersion.h"
#include "host/Cursors.h"
#include "host/Files.h"
#include "host/Headless.h"
#include "host/HeadlessDisplay.h"
#include "host/Host.h"
#include "host/MessageBox.h"
#include "host/Processor.h"
#include "host/RunReport.h"
#include "host/testing/OddNames.h"
#include "host/testing/TempFolder.h"
#include "sim/house/House.h"
#include "sim/tree/CommandCodes.h"

namespace {

// Owns the global framework for the length of one test. Tests that need a different ini file swap
// the framework through UseProgramFolder, so a pointer fetched from gFrameWork must not be kept
// across that call.
class TovisAppTest : public GfxTest {
protected:
    // The base set-up comes first, then the executable's path, then the framework. The order of
    // the last two matters to the tests, which expect the program's folder and its "Tovis.ini" to
    // follow from that path.
    void SetUp() override {
        GfxTest::SetUp();
        // The built program beside its "Tovis.ini", which names the sample data folder.
        host::SetExecutablePath(std::string(TOVIS_DATA_FOLDER) + "../tovis");
        gFrameWork = CreateFrameWork();
    }
    // Undoes the set-up in reverse: the box windows stop while the framework still exists, the
    // framework goes before the base class tears down, and the global is cleared so that nothing
    // later in the process reaches a deleted object.
    void TearDown() override {
        if (windowsUp)
            windows.Stop();
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        host::SetExecutablePath("");
        GfxTest::TearDown();
    }
    // Windows for the game's drawn boxes, answered by scripted keys.
    void StartWindows() {
        windows.Start(false);
        // Most tests never start the windows. The flag lets TearDown stop them only where this
        // ran.
        windowsUp = true;
    }
    // A program in a folder of its own, whose "Tovis.ini" names `dataValue` (no ini with nullptr).
    void UseProgramFolder(const TempFolder& folder, const char* dataValue) {
        if (dataValue != nullptr)
            std::ofstream(folder.Path() / "Tovis.ini") << "[Directories]\nData=" << dataValue << "\n";
        // The framework from SetUp was made for another program path, so it is replaced and not
        // adjusted. A command line installed earlier goes with it, which is why tests call
        // InstallCmdLine after this method. Files in the data folder may still be written
        // afterwards, as long as that happens before PreStartUp.
        DeleteFrameWork(gFrameWork);
        host::SetExecutablePath((folder.Path() / "tovis").string());
        gFrameWork = CreateFrameWork();
    }

    // Supplies the scripted keys: Answer takes one key per box expected, and the boxes shown are
    // read back through SeenBoxes().
    DrawnBoxWindows windows;
    bool windowsUp = false;
};

// An application whose fatal exits are recorded instead of ending the test process.
class CheckedApp : public cTovisApp {
public:
    CheckedApp() : cTovisApp("Tovis.exe") {}
    // False when the start-up failed or ended the process.
    bool PreStartUp() override {
        // EndProcess below throws Ended, which unwinds out of the base start-up to this point, so
        // statements after the fatal exit do not run. Only this method catches it: an EndProcess
        // reached from SaveHouse or DoCommand would leave the test body as an exception.
        try {
            return cTovisApp::PreStartUp();
        } catch (const Ended&) {
            return false;
        }
    }
    // Stays 0 unless EndProcess runs. The tests see 1 when the player answers Yes to the failed
    // system check, and -1 when the data folder is refused.
    int32_t endedWith = 0;
    int neighborhoodRuns = 0;
    // The text WriteHouse answers with when no real house is used. Left empty it stands for a
    // successful save, since the return value is the reason for a failure.
    std::string writeResult;
    // Chooses between the canned answer and a real House whose save has no file to go to, which is
    // how the tests obtain a genuine failure text.
    bool useRealHouse = false;
    int writes = 0;
    using cTovisApp::SetChanged;
    using cTovisApp::SetHouseNumber;

    // Counts the call and returns at once in place of running the neighbourhood window, so a test
    // can tell whether a command went on to it.
    int32_t RunNeighborhoodWindow() override {
        ++neighborhoodRuns;
        return 0;
    }

protected:
    // The process would end here: the start-up is left at once, as it would be.
    struct Ended {};
    // A [[noreturn]] function must not return, so after noting the code it has to leave by
    // throwing. The caller in PreStartUp turns the exception into false.
    [[noreturn]] void EndProcess(int32_t exitCode) override {
        endedWith = exitCode;
        throw Ended{};
    }
    std::string WriteHouse(int32_t houseNumber) override {
        // Counted before the branch, so a save that fails is counted too: the decision table
        // expects one write for the failing row and none where the overwrite was declined.
        ++writes;
        if (useRealHouse) {
            // The plot's own save, which has no file without a neighbourhood.
            House house;
            (void)house.Save(nullptr, static_cast<int16_t>(houseNumber), 19);
            // Save's own result is dropped because the failure text carries the same news. This
            // text is what the player's box then shows, "The house is not saved: it has no file to
            // be saved to."
            return house.GetSaveFailure();
        }
        return writeResult;
    }
};

// The inner block matters: the application has to be destroyed before the last two checks, which
// look at what its destructor leaves behind, namely no global resource manager and no open
// framework file.
TEST_F(TovisAppTest, StartUpCompilesTheDataFolderTablesAndBitmapsLoadById) {
    // A framework file the game left open.
    TempFolder folder;
    std::ofstream(folder.Path() / "left-open") << "x";
    cQLFile leftOpen;
    leftOpen.SetPath((folder.Path() / "left-open").string().c_str());
    ASSERT_TRUE(leftOpen.Open(1, 2, 1));
    {
        cTovisApp app("Tovis.exe");
        EXPECT_TRUE(app.PreStartUp());
        ASSERT_NE(app.GetResMgr(), nullptr);
        // The free function and the application must give the same manager, because
        // LoadBMPResource below is called without an application and finds its tables through the
        // global.
        EXPECT_EQ(GetAppResMgr(), app.GetResMgr());
        EXPECT_GT(app.GetResMgr()->GetEntryCount(), 0u);
        EXPECT_EQ(host::headless::MessageBoxes().size(), 0u);
        EXPECT_EQ(app.GetScreenWidth(), 800u);
        EXPECT_EQ(app.GetScreenHeight(), 600u);

        cJXBMP* raw = nullptr;
        ASSERT_TRUE(LoadBMPResource(kBmpButtonFace, &raw, kJXColor565));
        // LoadBMPResource hands over a raw pointer that the caller has to delete. Declared after
        // app, the bitmap is destroyed before the application and its resource manager.
        std::unique_ptr<cJXBMP> bitmap(raw);
        EXPECT_GT(bitmap->GetWidth(), 0);
    }
    // The manager goes with the application, and the files still open are closed.
    EXPECT_EQ(GetAppResMgr(), nullptr);
    EXPECT_FALSE(leftOpen.IsOpen());
}

// The registry is there without any start-up, and the interface and the concrete class must answer
// with the same object, so a code added through one is found through the other.
TEST_F(TovisAppTest, TheCheatCodesAreTheApplicationsOwnRegistry) {
    cTovisApp app("Tovis.exe");
    cITovisApp& game = app;
    ASSERT_NE(game.GetCheatCodes(), nullptr);
    EXPECT_TRUE(game.GetCheatCodes()->AddCode(cQLString("rosebud"), 1));
    EXPECT_EQ(game.GetCheatCodes(), app.GetCheatCodes());
}

TEST_F(TovisAppTest, InstallModeMakesNoResourceManager) {
    // The option has to be on the framework before PreStartUp runs. Install mode still counts as a
    // successful start-up, so callers cannot take a true result as proof that a resource manager
    // exists.
    gFrameWork->InstallCmdLine(cQLCmdLine("-Install"));
    cTovisApp app("Tovis.exe");
    EXPECT_TRUE(app.PreStartUp());
    EXPECT_EQ(app.GetResMgr(), nullptr);
}

// Both numbers start at 800 and 600, so an unchanged value shows what was left alone. "1280" sets
// the width and keeps 600. "x900" changes neither, since without a width the height is not taken.
// "1024X768" gives 1024 and 600, because only a small x separates the two.
TEST(TovisAppScreenSize, ReadsWidthByHeightAndKeepsWhatDoesNotParse) {
    struct Case {
        const char* text;
        uint32_t width;
        uint32_t height;
    } cases[] = {
        {"1024x768", 1024, 768}, {"640x480", 640, 480}, {"1280", 1280, 600},
        {"x900", 800, 600},      {"abc", 800, 600},     {"1024X768", 1024, 600},
    };
    for (const Case& c : cases) {
        uint32_t width = 800;
        uint32_t height = 600;
        cTovisApp::ParseScreenSize(c.text, &width, &height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

// At most eight new problems are spelled out. In the last row twelve are reported and two were
// shown before: ten are new, problems 2 to 9 are listed and the remaining two are only counted.
// Exactly eight new ones get no closing line.
TEST(TovisAppLoadProblems, TheBoxListsTheNewProblemsAndCountsTheRest) {
    std::vector<std::string> problems;
    for (int i = 0; i < 12; ++i)
        problems.push_back("problem " + std::to_string(i));
    struct Case {
        // How many problems earlier boxes have already covered, thus the index of the first new
        // one. With first equal to the number reported the text is empty.
        size_t first;
        size_t count;
        std::string expected;
    } cases[] = {
        {0, 0, ""},
        {0, 1, "problem 0\n"},
        {1, 3, "problem 1\nproblem 2\n"},
        {0, 8, "problem 0\nproblem 1\nproblem 2\nproblem 3\nproblem 4\nproblem 5\nproblem 6\nproblem 7\n"},
        {2, 12,
         "problem 2\nproblem 3\nproblem 4\nproblem 5\nproblem 6\nproblem 7\nproblem 8\nproblem 9\n"
         "and 2 more, listed on standard error\n"},
    };
    for (const Case& c : cases) {
        // count is the length of the whole report so far, not the number of new entries, so {1, 3}
        // has two problems to show.
        const std::vector<std::string> reported(problems.begin(), problems.begin() + static_cast<long>(c.count));
        EXPECT_EQ(cTovisApp::LoadProblemsText(reported, c.first), c.expected) << c.first << " of " << c.count;
    }
}

// The facts are given by position: after the two flags come the DirectX version, the platform (1
// for Windows 95, 2 for NT, 0 for unknown), the bit depth and the screen's width and height.
// DirectX 3 is enough on NT but not on Windows 95, and an unknown platform fails the DirectX check
// even with 0x501. The "everything" row fixes the order of the lines.
TEST(TovisAppSystemCheck, ListsTheFailedChecksInOrder) {
    const SystemFacts good{true, true, 0x501, 2, 16, 1024, 768};
    // Closes the text only when at least one check failed. With none the whole text is empty,
    // which the start-up tests see as no box at all.
    const char* question = "\nWould you like to exit now before risking a crash?";
    struct Case {
        const char* what;
        SystemFacts facts;
        // The size the game was asked to run at. The screen must be at least this large, and equal
        // is enough: 1024x768 passes on a 1024x768 screen, while 1280x1024 fails there.
        uint32_t width, height;
        std::string expected;
    } cases[] = {
        {"all pass", good, 800, 600, ""},
        {"Windows 95 with DirectX 3",
         {true, true, 0x300, 1, 16, 1024, 768},
         800,
         600,
         std::string("\nWe can't find DirectX 5, or Service Pack 3 under NT4.") + question},
        {"Windows NT with DirectX 3", {true, true, 0x300, 2, 16, 1024, 768}, 800, 600, ""},
        {"Windows NT with DirectX 2",
         {true, true, 0x200, 2, 16, 1024, 768},
         800,
         600,
         std::string("\nWe can't find DirectX 5, or Service Pack 3 under NT4.") + question},
        {"unknown platform",
         {true, true, 0x501, 0, 16, 1024, 768},
         800,
         600,
         std::string("\nWe don't recognized the OS as NT, Win95, or Win98.") +
             "\nWe can't find DirectX 5, or Service Pack 3 under NT4." + question},
        {"32-bit screen",
         {true, true, 0x501, 2, 32, 1024, 768},
         800,
         600,
         std::string("\nBit depth isn't set to 16 bpp.") + question},
        {"screen smaller than option r", good, 1280, 1024,
         std::string("\nThe screen isn't set big enough (800x600, 1024x768, or bigger).") + question},
        {"screen exactly option r", good, 1024, 768, ""},
        {"everything",
         {false, true, 0x100, 0, 8, 640, 480},
         800,
         600,
         std::string("\nNot a Pentium processor (or eqivalent), or better.") + "\nBit depth isn't set to 16 bpp." +
             "\nWe don't recognized the OS as NT, Win95, or Win98." +
             "\nWe can't find DirectX 5, or Service Pack 3 under NT4." +
             "\nThe screen isn't set big enough (800x600, 1024x768, or bigger)." + question},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(cTovisApp::SystemCheckFailures(c.facts, c.width, c.height).GetCString()), c.expected)
            << c.what;
}

TEST(TovisAppSystemCheck, TheProcessorPassesByItsCpuidFamily) {
    // Every processor this runs on has CPUID; the check follows the family it reports.
    const uint16_t family = GetCpuFamilyByCpuid();
    // A family that cannot be read has its own marker value, so it is ruled out before the
    // comparison and cannot pass as a large number.
    EXPECT_EQ(cTovisApp::GatherSystemFacts().processorPasses, family != kCpuNoFamily && family >= 5);
#if defined(__i386__) || defined(__x86_64__)
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    // The search itself is the whole loop, so its body is empty. rfind with position 0 tests
    // whether the line starts with the text, and the loop stops with that line still in hand.
    while (std::getline(cpuinfo, line) && line.rfind("cpu family", 0) != 0) {
    }
    // Guards the next step: without a colon, npos + 1 wraps to 0 and stoul would be given the line
    // from its start. stoul skips the blank after the colon by itself.
    ASSERT_NE(line.find(':'), std::string::npos);
    const unsigned reported = std::stoul(line.substr(line.find(':') + 1));
    EXPECT_EQ(cTovisApp::GatherSystemFacts().processorPasses, reported >= 5);
#endif
}

// An Intel processor of the family in the test's hook, or one without leaf 1 (family above 15).
uint32_t gPlayedFamily = 0;
// Stands in for the CPUID instruction and is handed to the host as a plain function pointer, which
// cannot carry captured state. That is why the family travels through a global set before each
// call.
host::CpuidRegisters PlayedIntel(uint32_t leaf) {
    host::CpuidRegisters registers;
    if (leaf == 0) {
        // Leaf 0 answers in eax with the highest leaf available. For family 16 it says 0, so leaf
        // 1 must not be asked and the family stays unknown.
        registers.eax = gPlayedFamily > 15 ? 0 : 1;
        registers.ebx = 0x756E6547;  // "GenuineIntel"
        registers.edx = 0x49656E69;
        registers.ecx = 0x6C65746E;
    } else if (leaf == 1) {
        // The base family sits in bits 8 to 11 of leaf 1's eax: family 6 becomes 0x600. Four bits
        // hold 15 at the most, which leaves larger values free to mean "no leaf 1".
        registers.eax = gPlayedFamily << 8;
    }
    return registers;
}

TEST(TovisAppSystemCheck, OlderProcessorsAndOnesWithoutLeafOneFail) {
    struct Case {
        uint32_t family;
        bool passes;
    };
    // Family 5 is the first that passes and 4 the last that fails. 16 fails not for its size but
    // because the played processor then offers no leaf 1.
    const Case cases[] = {{4, false}, {5, true}, {6, true}, {15, true}, {16, false}};
    for (const Case& c : cases) {
        gPlayedFamily = c.family;
        host::SetCpuidSource(PlayedIntel);
        EXPECT_EQ(cTovisApp::GatherSystemFacts().processorPasses, c.passes) << c.family;
        // Puts the real processor back in each round. The check above is an EXPECT, which does not
        // leave the function when it fails, so this line is reached and later tests do not inherit
        // the played one.
        host::SetCpuidSource(nullptr);
    }
}

TEST_F(TovisAppTest, AFailedCheckShowsItsTextsAndYesEndsTheStartUp) {
    // The host reports a shallow desktop; the box asks, and No carries on.
    host::headless::SetDesktopMode(1024, 768, 8);
    const std::string expected =
        "Cannot start game because:\nBit depth isn't set to 16 bpp."
        "\nWould you like to exit now before risking a crash?";
    {
        // The box is answered while PreStartUp is still running, so the answer has to be queued
        // beforehand.
        host::headless::ScriptMessageBoxAnswers({IDNO});
        CheckedApp app;
        EXPECT_TRUE(app.PreStartUp());
        EXPECT_EQ(app.endedWith, 0);
        ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
        const host::headless::RecordedMessageBox& box = host::headless::MessageBoxes()[0];
        EXPECT_EQ(box.caption, "Fatal Problem!");
        EXPECT_EQ(box.text, expected);
        // The type also holds flags for the icon and the default button. The mask leaves just the
        // set of buttons to compare.
        EXPECT_EQ(box.type & MB_TYPEMASK, MB_YESNO);
        EXPECT_NE(app.GetResMgr(), nullptr);
    }
    host::headless::ClearMessageBoxes();
    {
        host::headless::ScriptMessageBoxAnswers({IDYES});
        CheckedApp app;
        EXPECT_FALSE(app.PreStartUp());
        EXPECT_EQ(app.endedWith, 1);
        // Yes ends the start-up before the resource tables are reached, so no manager was ever
        // made. After No, above, it is there.
        EXPECT_EQ(app.GetResMgr(), nullptr);
    }
}

// Option r changes the size the system check demands and what GetScreenWidth and GetScreenHeight
// report: 1280x1024 on a 1024x768 desktop brings up the box. The graphics system's mode is read
// separately and must still be 800x600 at 16 bits.
TEST_F(TovisAppTest, OptionRSizesOnlyTheCheckNotTheDisplayMode) {
    host::headless::SetDesktopMode(1024, 768, 16);
    gFrameWork->InstallCmdLine(cQLCmdLine("-r1280x1024"));
    host::headless::ScriptMessageBoxAnswers({IDNO});
    CheckedApp app;
    EXPECT_TRUE(app.PreStartUp());
    EXPECT_EQ(app.GetScreenWidth(), 1280u);
    EXPECT_EQ(app.GetScreenHeight(), 1024u);
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_NE(host::headless::MessageBoxes()[0].text.find("The screen isn't set big enough"), std::string::npos);
    JXDisplayMode mode;
    gFrameWork->GetGraphicSystemObject().GetDisplayMode(&mode);
    EXPECT_EQ(mode.width, 800u);
    EXPECT_EQ(mode.height, 600u);
    EXPECT_EQ(mode.bitsPerPixel, 16u);
}

// A value ending in either separator is kept as it stands; otherwise a backslash is added, even to
// a path written with slashes, so "/srv/data" becomes "/srv/data\". A leading slash or a drive
// letter makes the value absolute, and anything else is placed under the program's folder.
TEST(TovisAppDataFolder, EndsWithASeparatorOfEitherKind) {
    const cQLString program("/opt/tovis/");
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {"", "/opt/tovis/"},
        {"/srv/data/", "/srv/data/"},
        {"C:\\Tovis\\Data\\", "C:\\Tovis\\Data\\"},
        {"/srv/data", "/srv/data\\"},
        {"C:\\Tovis\\Data", "C:\\Tovis\\Data\\"},
        {"data/", "/opt/tovis/data/"},
        {"data", "/opt/tovis/data\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(cTovisApp::DataFolderFromIniValue(program, cQLString(c.value)).GetCString(), c.expected)
            << c.value;
}

// The value gets a backslash at its end, and resources.ini lists its tables with backslashes too,
// yet the files lie in ordinary host folders. Start-up must therefore open paths that mix both
// separators, such as the data folder followed by "\tables\one.rt".
TEST_F(TovisAppTest, ADataFolderWithoutSeparatorStillFindsItsFiles) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data" / "tables");
    std::filesystem::create_directories(folder.Path() / "data" / "h");
    // The tables name the type kBitmap only through this header. They include it as plain "ids.h"
    // from two different folders, so it has to be found in the data folder's own h folder and not
    // beside the table.
    std::ofstream(folder.Path() / "data" / "h" / "ids.h") << "const Sint32 kBitmap = 37;\n";
    const std::string data = (folder.Path() / "data").string();  // no separator at the end
    UseProgramFolder(folder, data.c_str());
    std::ofstream(folder.Path() / "data" / "resources.ini") << "[RTs]\n1=tables\\one.rt\n2=tables\\two.rt\n4=four.rt\n";
    std::ofstream(folder.Path() / "data" / "a.bin") << "0123";
    std::ofstream(folder.Path() / "data" / "tables" / "one.rt")
        << "{INCLUDE,ids.h}{RESOURCE,kBitmap,101,\"a.bin\",\"one\"}";
    std::ofstream(folder.Path() / "data" / "tables" / "two.rt")
        << "{INCLUDE,ids.h}{RESOURCE,kBitmap,102,\"a.bin\",\"two\"}";
    std::ofstream(folder.Path() / "data" / "four.rt") << "{INCLUDE,ids.h}{RESOURCE,kBitmap,104,\"a.bin\",\"four\"}";

    CheckedApp app;
    ASSERT_TRUE(app.PreStartUp());
    EXPECT_EQ(host::headless::MessageBoxes().size(), 0u);
    EXPECT_EQ(std::string(app.GetDataFolder().GetCString()), data + "\\");
    // Keys 1 and 2 register; the gap at 3 ends the list before key 4.
    ASSERT_NE(app.GetResMgr(), nullptr);
    EXPECT_NE(app.GetResMgr()->FindEntry(101), nullptr);
    EXPECT_NE(app.GetResMgr()->FindEntry(102), nullptr);
    EXPECT_EQ(app.GetResMgr()->FindEntry(104), nullptr);
    EXPECT_EQ(app.GetResMgr()->GetEntryCount(), 2u);
}

// A Data value that names no data folder ends the start-up with one fatal box naming the ini file, and
// nothing else is said: the readers of the files it lacks are never reached.
class NoDataFolderTest : public TovisAppTest {
protected:
    // Starts the application on `value` and returns the one box's text; fails when anything else is said.
    std::string FatalText(const TempFolder& folder, const std::string& value) {
        UseProgramFolder(folder, value.c_str());
        const size_t boxes = host::headless::MessageBoxes().size();
        const size_t problems = host::ReportedProblems().size();
        CheckedApp app;
        EXPECT_FALSE(app.PreStartUp());
        EXPECT_EQ(app.endedWith, -1);
        EXPECT_EQ(app.GetResMgr(), nullptr);
        EXPECT_EQ(host::ReportedProblems().size(), problems) << host::ReportedProblems().back();
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // string. The count is checked by hand, and an empty text goes back so that back() is not
        // taken from a list without the new box.
        if (host::headless::MessageBoxes().size() != boxes + 1) {
            ADD_FAILURE() << "boxes: " << host::headless::MessageBoxes().size() - boxes;
            return {};
        }
        EXPECT_EQ(host::headless::MessageBoxes().back().caption, "Fatal Error");
        // What "Debug Output.txt" is written from as the process ends: the box's text, not nothing.
        EXPECT_NE(gFrameWork->GetDebugStreamObject().GetText().find(
                      "Fatal Error: " + host::headless::MessageBoxes().back().text + "\n"),
                  std::string::npos);
        return host::headless::MessageBoxes().back().text;
    }
    // The opening that the refusal messages share: the ini file's full path in quotes, then a
    // colon and a blank.
    std::string Ini(const TempFolder& folder) { return "\"" + (folder.Path() / "Tovis.ini").string() + "\": "; }
};

// A data folder that is not there, or cannot be reached, is said with why.
TEST_F(NoDataFolderTest, ADataFolderThatIsNotThereIsSaid) {
    TempFolder folder;
    std::ofstream(folder.Path() / "a-file") << "x";
    // A link that points at itself, so following it never arrives at a folder.
    std::filesystem::create_directory_symlink(folder.Path() / "loop", folder.Path() / "loop");
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {{"nowhere", "is missing"},
                 {"a-file", "is not a folder"},
                 {"loop", "leads round a loop of symbolic links"},
                 {"a-file/below", "lies below a file, not a folder"}};
    // A pipe exists but is no folder. Opening one for reading waits for a writer, so start-up has
    // to recognise it without opening it that way.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    for (const auto& [value, reason] : cases) {
        SCOPED_TRACE(value);
        // The value is written without a separator, but the message shows the folder as it is
        // used, with a slash at its end.
        const std::string data = (folder.Path() / value).string() + "/";
        EXPECT_EQ(FatalText(folder, (folder.Path() / value).string()),
                  Ini(folder) + "the value Data of [Directories], \"" + (folder.Path() / value).string() +
                      "\", names the folder \"" + data + "\", which " + reason + ".");
    }
    // A relative value is said as written, beside the folder it names.
    EXPECT_EQ(FatalText(folder, "pipe"), Ini(folder) +
                                             "the value Data of [Directories], \"pipe\", names the folder \"" +
                                             folder.Path().string() + "/pipe/\", which is not a folder.");
    // A path longer than the system opens.
    const std::string longValue = std::string(300, 'n') + "/data";
    EXPECT_EQ(FatalText(folder, longValue), Ini(folder) + "the value Data of [Directories], \"" + longValue +
                                                "\", names the folder \"" + folder.Path().string() + "/" + longValue +
                                                "/\", which is too long a path to open.");
}

// A folder whose resources.ini is there but cannot be read is not called "no data folder": the list is
// named with why it cannot be reached.
TEST_F(NoDataFolderTest, ADataFolderWhoseListCannotBeReadIsSaidSo) {
    TempFolder folder;
    const struct {
        const char* name;
        // Builds the row's unusable list inside a new, empty folder that bears the row's name.
        std::function<void(const std::filesystem::path& data)> make;
        const char* reason;
    } cases[] = {
        // Permissions do not bind the super-user (CI may run as root): this row is then passed over, and
        // the rows after it take the same way through the refusal with what binds anyone.
        {"a folder the player may not enter",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "resources.ini") << "[RTs]\n";
             // Read permission alone lets the folder be listed but not entered, so resources.ini
             // in it cannot be reached although its name can be seen.
             std::filesystem::permissions(data, std::filesystem::perms::owner_read);
         },
         "cannot be reached (permission denied)"},
        {"a list that is a loop of links",
         [](const std::filesystem::path& data) {
             std::filesystem::create_symlink(data / "resources.ini", data / "resources.ini");
         },
         "leads round a loop of symbolic links"},
        {"a list that is a folder",
         [](const std::filesystem::path& data) { std::filesystem::create_directory(data / "resources.ini"); },
         "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data = folder.Path() / c.name;
        std::filesystem::create_directory(data);
        c.make(data);
        // The super-user would read the list in spite of the permissions and no refusal would
        // come. The folder gets its rights back before the row is passed over.
        if (geteuid() == 0 && std::string(c.reason).find("permission") != std::string::npos) {
            std::filesystem::permissions(data, std::filesystem::perms::owner_all);
            continue;
        }
        const std::string text = FatalText(folder, std::string(c.name) + "/");
        // Done before the comparison and for all rows alike: the temporary folder could not be
        // emptied while one of its subfolders refuses entry.
        std::filesystem::permissions(data, std::filesystem::perms::owner_all);
        EXPECT_EQ(text, Ini(folder) + "the value Data of [Directories], \"" + c.name + "/\", names the folder \"" +
                            folder.Path().string() + "/" + c.name + "/\", whose resources.ini " + c.reason + ".");
    }
}

// The first of two sections or keys wins; the other is said once as ignored: in the box of a refused
// start-up, else among the run's problems.
TEST_F(NoDataFolderTest, ARepeatedSectionOrKeyIsSaidAsIgnored) {
    TempFolder folder;
    const auto useProgram = [&] {
        UseProgramFolder(folder, nullptr);
        std::ofstream(folder.Path() / "Tovis.ini", std::ios::trunc)
            << "[Directories]\nData=nowhere\ndata=elsewhere\n[directories]\nData=there\n";
    };
    useProgram();
    const size_t boxes = host::headless::MessageBoxes().size();
    {
        CheckedApp app;
        EXPECT_FALSE(app.PreStartUp());
    }
    ASSERT_EQ(host::headless::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(host::headless::MessageBoxes().back().text,
              Ini(folder) + "the value Data of [Directories], \"nowhere\", names the folder \"" +
                  folder.Path().string() + "/nowhere/\", which is missing.\n" + Ini(folder) +
                  "line 3: a second key data in [Directories] is ignored; the first wins.\n" + Ini(folder) +
                  "line 4: a second section [directories] is ignored; the first wins.");
    // A start-up that goes on says them among its problems, once.
    std::filesystem::create_directory(folder.Path() / "nowhere");
    std::ofstream(folder.Path() / "nowhere" / "resources.ini") << "[RTs]\n";
    useProgram();
    const size_t problems = host::ReportedProblems().size();
    CheckedApp app;
    EXPECT_TRUE(app.PreStartUp());
    const std::vector<std::string> all = host::ReportedProblems();
    // Keeps only what this start-up added. The list also holds problems from earlier in the
    // process, and a count over the whole of it could not show that each remark is made once.
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(problems), all.end());
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         Ini(folder) + "line 3: a second key data in [Directories] is ignored; the first wins"),
              1);
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         Ini(folder) + "line 4: a second section [directories] is ignored; the first wins"),
              1);
}

// An empty data value takes the program's folder: when that holds no resource list, the ini value is
// named as the cause; when it does, nothing is said.
TEST_F(NoDataFolderTest, AnEmptyDataValueIsNamedWhenTheProgramFolderIsNoDataFolder) {
    TempFolder folder;
    EXPECT_EQ(FatalText(folder, ""),
              Ini(folder) + "the value Data of [Directories] is empty, so the program's folder \"" +
                  folder.Path().string() + "/\" is taken for the data folder, and it holds no resources.ini.");
    std::ofstream(folder.Path() / "resources.ini") << "[RTs]\n";
    UseProgramFolder(folder, "");
    CheckedApp app;
    const size_t boxes = host::headless::MessageBoxes().size();
    const size_t problems = host::ReportedProblems().size();
    EXPECT_TRUE(app.PreStartUp());
    EXPECT_EQ(host::headless::MessageBoxes().size(), boxes);
    // Other problems may be reported, for instance about language texts this bare folder lacks, so
    // the loop does not ask for silence. It only checks that none of the new ones blames the Data
    // value.
    for (size_t n = problems; n < host::ReportedProblems().size(); ++n)
        EXPECT_EQ(host::ReportedProblems()[n].find("Data of [Directories]"), std::string::npos);
}

// A value naming a folder that is there but is no data folder (the program's own, any other), or a folder
// whose path leaves no room for its files' names, names the ini file, its key and the value.
TEST_F(NoDataFolderTest, ADataValueNamingNoDataFolderIsSaidWithTheIni) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "pictures");
    // A folder of 4090 characters: a path holds 4095, so not even "resources.ini" fits below it.
    std::filesystem::path deep = folder.Path();
    // Each round adds 201 characters, a separator and 200 letters, and stops at 3889 or more, so
    // at most 201 are left to fill. From 3900, say, the last step adds a separator and 189 letters
    // and lands on 4090. Parts of at most 200 letters keep within the limit for a single name.
    while (deep.string().size() < 4090 - 201)
        deep /= std::string(200, 'd');
    deep /= std::string(4090 - deep.string().size() - 1, 'e');
    std::filesystem::create_directories(deep);
    const std::string tooLong =
        "names a folder whose path, 4090 characters long, leaves no room for the names of its "
        "files: not even resources.ini in it can be opened";
    const std::string program = folder.Path().string() + "/";
    const struct {
        std::string value;
        std::string said;
    } cases[] = {{".", "names the folder \"" + program + "./\", which holds no resources.ini: it is no data folder"},
                 {"./", "names the folder \"" + program + "\", which holds no resources.ini: it is no data folder"},
                 {"pictures",
                  "names the folder \"" + program + "pictures/\", which holds no resources.ini: it is no data folder"},
                 {"pictures/",
                  "names the folder \"" + program + "pictures/\", which holds no resources.ini: it is no data folder"},
                 {"/", "names the folder \"/\", which holds no resources.ini: it is no data folder"},
                 {deep.string(), tooLong}};
    for (const auto& [value, said] : cases) {
        // Cut to 40 characters so that the value of 4090 does not flood the output of a failure.
        SCOPED_TRACE(value.substr(0, 40));
        EXPECT_EQ(FatalText(folder, value),
                  Ini(folder) + "the value Data of [Directories], \"" + value + "\", " + said + ".");
    }
    // A value whose bytes are no UTF-8, and one with a control character, are shown as written, byte by
    // byte, as the folder they name is: not as the code page's letters.
    for (const OddName& name : kOddNames) {
        SCOPED_TRACE(name.what);
        std::filesystem::create_directory(folder.Path() / name.onDisk);
        // The folder was created just now, behind the host's back. A listing of the parent kept
        // from an earlier row would not contain it.
        host::ForgetDirectoryListings();
        EXPECT_EQ(PrintedMessage(FatalText(folder, name.onDisk)),
                  Ini(folder) + "the value Data of [Directories], \"" + name.shown + "\", names the folder \"" +
                      program + name.shown + "/\", which holds no resources.ini: it is no data folder.");
    }
}

// A data folder of a megabyte would make every file the game opens crawl: past the longest path a
// system opens it is refused at once, naming the ini file and the length.
TEST_F(NoDataFolderTest, ADataValueLongerThanAnyPathIsFatal) {
    // One character over the limit, then 1048576 characters. The message quotes the first 64 and
    // gives the true length, so its size does not grow with the value.
    for (const size_t length : {cTovisApp::kLongestDataFolderValue + 1, size_t{1} << 20}) {
        SCOPED_TRACE(length);
        TempFolder folder;
        EXPECT_EQ(FatalText(folder, std::string(length, 'a')),
                  Ini(folder) + "the value Data of [Directories], \"" + std::string(64, 'a') + "...\", is " +
                      std::to_string(length) + " characters long; a folder's path holds 4096 at the most.");
    }
    // One of the longest values taken is not refused for its length, but said for the folder it names.
    TempFolder folder;
    // The boundary itself must be accepted as a length. The start-up still fails, since no such
    // folder exists, and only the beginning of the message is compared, leaving the reason open:
    // rfind from position 0 answers 0 only when the text starts that way.
    const std::string value(cTovisApp::kLongestDataFolderValue, 'a');
    EXPECT_EQ(FatalText(folder, value)
                  .rfind(Ini(folder) + "the value Data of [Directories], \"" + value + "\", names the folder \"" +
                             folder.Path().string() + "/" + value,
                         0),
              0u);
}

TEST_F(TovisAppTest, AMissingDataKeyIsFatal) {
    TempFolder folder;
    // No ini file is written at all, so the message says that the file is missing and does not
    // speak of a value.
    UseProgramFolder(folder, nullptr);
    CheckedApp app;
    EXPECT_FALSE(app.PreStartUp());
    EXPECT_EQ(app.endedWith, -1);
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::headless::MessageBoxes()[0].caption, "Fatal Error");
    const std::string iniPath = (folder.Path() / "Tovis.ini").string();
    EXPECT_EQ(host::headless::MessageBoxes()[0].text,
              "Could not read data directory from ini file:\n\"" + iniPath + "\": it is missing.");
}

// A language can be chosen when its AppStrings.str can be opened. Its folder's case does not
// matter: "french" counts as French. Asking for a language that is missing or unknown adds one
// problem, and the game still starts, in English.
TEST_F(TovisAppTest, LanguagesWithTablesAreEnabledAndOptionLChoosesAmongThem) {
    TempFolder folder;
    const std::filesystem::path text = folder.Path() / "data" / "Res" / "Text";
    for (const char* language : {"German", "french"}) {
        std::filesystem::create_directories(text / language);
        std::ofstream(text / language / "AppStrings.str") << "table";
    }
    // A folder without its table, and a table that is a folder and cannot be opened.
    std::filesystem::create_directories(text / "Spanish");
    // Here the table's own name is a folder: it exists, so a mere test for existence would wrongly
    // enable Italian.
    std::filesystem::create_directories(text / "Italian" / "AppStrings.str");
    std::ofstream(folder.Path() / "data" / "resources.ini") << "[RTs]\n";
    const std::string data = (folder.Path() / "data").string() + "/";

    struct Case {
        const char* commandLine;
        uint32_t language;
        const char* said;  // the problem reported; empty for none
    };
    // Names are taken in English or in the language itself, without regard to case. The French
    // name is written as two literals because a hex escape runs on over all hex digits that
    // follow, and the "a" after \xE7 would be drawn into it.
    const Case cases[] = {
        {"", kLanguageEnglish, ""},
        {"-lGerman", kLanguageGerman, ""},
        {"-lFRENCH", kLanguageFrench, ""},
        {"-lDeutsch", kLanguageGerman, ""},
        {"-lFran\xE7"
         "ais",
         kLanguageFrench, ""},
        {"-lSpanish", kLanguageEnglish, "AppStrings.str\" cannot be read; the game runs in English"},
        {"-lItalian", kLanguageEnglish, "AppStrings.str\" cannot be read; the game runs in English"},
        {"-lKlingon", kLanguageEnglish, "-lKlingon: no language has that name; the game runs in English"},
        {"-l", kLanguageEnglish, "-l: no language has that name"},
    };
    for (const Case& c : cases) {
        // Each row gets a new framework, so the language enabled or chosen by the row before
        // cannot carry over. The command line has to follow, as it belongs to the new one.
        UseProgramFolder(folder, data.c_str());
        gFrameWork->InstallCmdLine(cQLCmdLine(c.commandLine));
        CheckedApp app;
        const size_t problemsBefore = host::ReportedProblems().size();
        ASSERT_TRUE(app.PreStartUp()) << c.commandLine;
        const std::vector<std::string> problems = host::ReportedProblems();
        // The installed languages whose tables cannot be opened are said first, each time, then that the game
        // starts in English, whose texts are not installed here.
        ASSERT_GE(problems.size(), problemsBefore + 3) << c.commandLine;
        // The three lines are joined and then searched, so the test asks for their presence and
        // not for their order among themselves.
        std::string installed =
            problems[problemsBefore] + "\n" + problems[problemsBefore + 1] + "\n" + problems[problemsBefore + 2];
        for (const char* said : {"Spanish/AppStrings.str\" is missing or cannot be read; Spanish cannot be chosen",
                                 "Italian/AppStrings.str\" is a folder, not a file; Italian cannot be chosen",
                                 "English/AppStrings.str\" is missing or cannot be read; the game runs in English "
                                 "without them"})
            EXPECT_NE(installed.find(said), std::string::npos) << installed;
        if (c.said[0] == '\0') {
            EXPECT_EQ(problems.size(), problemsBefore + 3) << c.commandLine;
        } else {
            ASSERT_EQ(problems.size(), problemsBefore + 4) << c.commandLine;
            EXPECT_NE(problems.back().find(c.said), std::string::npos) << problems.back();
        }
        cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
        // Runs from 0 up to and including kLanguageCount, so the ids at both ends are covered.
        // English is not enabled here, having no table, although it is the current language in
        // most rows.
        for (uint32_t id = 0; id <= kLanguageCount; ++id)
            EXPECT_EQ(languages->IsLanguageEnabled(id), id == kLanguageGerman || id == kLanguageFrench)
                << c.commandLine << " id " << id;
        EXPECT_EQ(languages->GetCurrentLanguage(), c.language) << c.commandLine;
        EXPECT_EQ(languages->GetLanguageUtility()->GetLanguage(), c.language) << c.commandLine;
    }
    EXPECT_STREQ(cTovisApp::LanguageText().GetCString(), "English; enabled: French German");

    // With no table at all the game says it runs without them.
    std::filesystem::remove_all(text);
    UseProgramFolder(folder, data.c_str());
    gFrameWork->InstallCmdLine(cQLCmdLine(""));
    CheckedApp bare;
    const size_t problemsBefore = host::ReportedProblems().size();
    ASSERT_TRUE(bare.PreStartUp());
    const std::vector<std::string> problems = host::ReportedProblems();
    // One line takes the place of the separate complaints per language, so exactly one problem is
    // added.
    ASSERT_EQ(problems.size(), problemsBefore + 1);
    EXPECT_EQ(problems.back(),
              "language texts: none can be read in \"" + data + "Res/Text/\"; the game runs in English without them");
}

TEST_F(TovisAppTest, TheProgramFolderIsTheFolderOfTheExecutablesPath) {
    const TempFolder folder;
    UseProgramFolder(folder, "Data");
    cQLString expected(gFrameWork->GetFileSystemObject().GetAppFolder());
    EXPECT_STREQ(cTovisApp::ProgramFolderOfExecutable().GetCString(), expected.GetCString());
    // Joining an empty part to a path adds a separator at its end. That is needed here, because
    // paths with and without a final separator do not compare equal.
    EXPECT_EQ(std::filesystem::path(cTovisApp::ProgramFolderOfExecutable().GetCString()), folder.Path() / "");
}

// A program installed deeper than a path part may be long is still found in its own folder (a cut or
// refused path looked for "Tovis.ini" in another folder, or in none).
TEST_F(TovisAppTest, AProgramInstalledDeepFindsItsOwnFolder) {
    // A part of 300 characters is longer than common file systems allow, and no such folder is
    // created. The answer must come from the path's text alone, without asking the disk.
    const std::string folder = "/games/" + std::string(300, 'a') + "/";
    host::SetExecutablePath(folder + "tovis");
    EXPECT_EQ(std::string(cTovisApp::ProgramFolderOfExecutable().GetCString()), folder);
}

TEST(TovisAppVersion, TheProgramsVersionBlockIsCompiledIn) {
    // The version reader takes the running program's block from here, so it has to be registered
    // before the cQLVersion below is made.
    SetExecutableVersionBlock(&GetProgramVersionBlock());
    cQLVersion version(GetModuleHandleA(nullptr), cQLString());
    cQLString text;
    EXPECT_TRUE(version.GetFileDescription(text));
    EXPECT_STREQ(text.GetCString(), "The Tovis");
    EXPECT_TRUE(version.GetFileVersion(text));
    EXPECT_STREQ(text.GetCString(), "1.0.0.1");
    EXPECT_EQ(version.GetFixedVersionPart(0), 1);
    EXPECT_EQ(version.GetFixedVersionPart(3), 1);
}

TEST(TovisAppTiming, RegistrationTimeIsNeverNegative) {
    // Across a wrap of the millisecond clock the difference stays the time that passed.
    const uint32_t start = 0xFFFFFF00u;
    // Unsigned subtraction works modulo 2^32: 0x100 - 0xFFFFFF00 gives 0x200, which is 512,
    // although the end reading is the smaller number.
    const uint32_t end = 0x100u;
    EXPECT_STREQ(cTovisApp::RegistrationDoneText(end - start).GetCString(),
                 "==== Finally done registering resources, and it took 512 msec\n");
}

TEST_F(TovisAppTest, StartUpWritesTheRegistrationLines) {
    CheckedApp app;
    ASSERT_TRUE(app.PreStartUp());
    // The headless clock does not move while the tables compile.
    EXPECT_STREQ(app.GetRegistrationText().GetCString(),
                 "==== Finally done registering resources, and it took 0 msec\n");
}

// The order counts: PreStartUp supplies the resource tables, both managers are initialised, and
// only then does SetupUILook fill them. At the end the look is shut down first, then the cursors
// are released, and the window manager goes last.
TEST_F(TovisAppTest, TheLookComesFromTheDataFolderByIdAndReachesTheControlManager) {
    CheckedApp app;
    ASSERT_TRUE(app.PreStartUp());
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    look->Init();
    gWinMgr->Init();
    app.SetupUILook();
    for (const cQLString& error : app.GetLookErrors())
        ADD_FAILURE() << error.GetCString();
    cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
    EXPECT_EQ(look->GetColorCount(), 18u);
    EXPECT_EQ(look->GetColor(kLookColorTransparent), graphics->MakeColor(255, 0, 255));
    EXPECT_EQ(look->GetColor(kLookColorBackground), graphics->MakeColor(189, 188, 188));
    EXPECT_EQ(cJXWin::TransparentColor(), graphics->MakeColor(255, 0, 255));
    ASSERT_NE(look->GetFont(kLookFontControl), nullptr);
    // Slots 1 and 2 share the control font, so the same pointer is expected. The caption has to
    // have a font of its own.
    EXPECT_EQ(look->GetFont(1), look->GetFont(kLookFontControl));
    EXPECT_EQ(look->GetFont(2), look->GetFont(kLookFontControl));
    ASSERT_NE(look->GetFont(kLookFontCaption), nullptr);
    EXPECT_NE(look->GetFont(kLookFontCaption), look->GetFont(kLookFontControl));

    // Each slot's picture has the layout its control cuts it into.
    const struct {
        uint32_t slot;
        int32_t columns, rows;  // frames or cells across and down
        bool keyed;
    } bitmaps[] = {{kLookBitmapPushButton, 4, 1, true},  {kLookBitmapCheckBox, 6, 1, false},
                   {kLookBitmapSliderH, 4, 1, false},    {kLookBitmapSliderV, 1, 4, false},
                   {kLookBitmapScrollBar, 12, 1, false}, {kLookBitmapDialogFrame, 3, 3, false},
                   {kLookBitmapSpinner, 2, 2, true},     {kLookBitmapCombo, 1, 1, false},
                   {kLookBitmapListBoxA, 1, 1, false},   {kLookBitmapListBoxB, 3, 3, false},
                   {kLookBitmapPieCentre, 1, 1, false},  {kLookBitmapPieCentreAlt, 1, 1, false}};
    // The table above must cover all slots: a picture added to the look without a row here shows
    // up as a differing count.
    EXPECT_EQ(look->GetBitmapCount(), std::size(bitmaps));
    for (const auto& b : bitmaps) {
        cIJXBuffer* bitmap = look->GetBitmap(b.slot);
        // A control divides the picture by its number of frames, so a remainder would shift each
        // following frame. The dialog frame, 30 by 30 in three columns and three rows, gives cells
        // of 10 by 10.
        ASSERT_NE(bitmap, nullptr) << b.slot;
        EXPECT_EQ(bitmap->GetWidth() % b.columns, 0) << b.slot;
        EXPECT_EQ(bitmap->GetHeight() % b.rows, 0) << b.slot;
        EXPECT_EQ(look->IsBitmapKeyed(b.slot), b.keyed) << b.slot;
    }
    EXPECT_EQ(look->GetBitmap(kLookBitmapDialogFrame)->GetWidth(), 30);
    EXPECT_EQ(look->GetBitmap(kLookBitmapDialogFrame)->GetHeight(), 30);

    const struct {
        uint32_t slot;
        const char* file;
    } sounds[] = {
        {kLookSoundError, "Error.WAV"}, {kLookSoundButtonUp, "BtnUp.WAV"}, {kLookSoundButtonDown, "BtnDown.WAV"}};
    for (const auto& s : sounds) {
        // The look stores a sound's id, not the sound. Finding it in the sound system shows that
        // the id belongs to a loaded file.
        const cJXSnd* loaded = gFrameWork->GetSoundSystem()->FindSound(look->GetSound(s.slot));
        ASSERT_NE(loaded, nullptr) << s.slot;
        const std::string name = loaded->GetSource();
        // Only the end of the source is compared, because what comes before depends on where the
        // data folder lies.
        EXPECT_EQ(name.substr(name.size() - std::strlen(s.file)), s.file) << s.slot;
        EXPECT_NE(name.find("Res\\Sound\\Shared\\Sys\\"), std::string::npos) << name;
    }
    look->Shutdown();

    // The cursors of the cursor files under their ids, the framework's wait cursor kept.
    cQLCursorManager* cursors = gWinMgr->GetCursorManager();
    // The 18 cursor files and the framework's own wait cursor. Further down ReleaseCursors must
    // empty the manager altogether, the wait cursor included.
    EXPECT_EQ(cursors->GetCount(), 19u);
    ASSERT_NE(cursors->FindCursor(14), nullptr);
    const struct {
        int32_t id;
        const char* file;
        int hotX, hotY;
    } files[] = {
        {0, "arrow.cur", 0, 0}, {2, "edit.cur", 15, 15}, {17, "finger.cur", 10, 0}, {29, "TovisHand.cur", 14, 14}};
    for (const auto& f : files) {
        cQLCursor* cursor = cursors->GetCursor(f.id);
        ASSERT_NE(cursor, nullptr) << f.id;
        const std::string name = cursor->GetName().GetCString();
        EXPECT_EQ(name.substr(name.size() - std::strlen(f.file)), f.file);
        host::CursorDescription description;
        // Asks the host about the handle, so the hot spot compared is the one the screen cursor
        // really has and not a value stored beside it.
        ASSERT_TRUE(host::DescribeCursor(cursor->GetHandle(), &description)) << f.file;
        EXPECT_EQ(description.image.width, 32);
        EXPECT_EQ(description.image.hotX, f.hotX) << f.file;
        EXPECT_EQ(description.image.hotY, f.hotY) << f.file;
    }
    app.ReleaseCursors();
    EXPECT_EQ(cursors->GetCount(), 0u);
    gWinMgr->Shutdown();
}

// A part of the look that fails does not stop the others or the start-up: each failure adds one
// line. Bitmap 17 is in the tables but its file is missing, 18 has a file that is no picture, and
// 19 is not in the tables at all, which gives three different reasons.
TEST_F(TovisAppTest, ALookPartThatCannotBeLoadedIsNamedWithTheReason) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "data" / "UI");
    std::filesystem::create_directories(folder.Path() / "data" / "h");
    std::ofstream(folder.Path() / "data" / "h" / "ids.h") << "const Sint32 kBitmap = 37;\n";
    std::ofstream(folder.Path() / "data" / "resources.ini") << "[RTs]\n1=look.rt\n";
    std::ofstream(folder.Path() / "data" / "look.rt") << "{INCLUDE,ids.h}"
                                                      << "{RESOURCE,kBitmap,17,\"UI\\Gone.bmp\",\"gone\"}"
                                                      << "{RESOURCE,kBitmap,18,\"UI\\Text.bmp\",\"text\"}";
    std::ofstream(folder.Path() / "data" / "UI" / "Text.bmp") << "not a picture";
    const std::string data = (folder.Path() / "data").string() + "/";
    UseProgramFolder(folder, data.c_str());
    CheckedApp app;
    ASSERT_TRUE(app.PreStartUp());
    GetWinCtrlMgr()->Init();
    gWinMgr->Init();
    app.SetupUILook();
    // The texts are copied out before the two managers are shut down, so a failed count can still
    // print the list when everything is already put away.
    std::vector<std::string> errors;
    for (const cQLString& error : app.GetLookErrors())
        errors.emplace_back(error.GetCString());
    GetWinCtrlMgr()->Shutdown();
    gWinMgr->Shutdown();
    // The lines come in the order of loading: 0 to 11 are the bitmaps, 12 to 14 the sounds and 15
    // to 32 the cursors, which is why 12 and 32 are looked at below.
    ASSERT_EQ(errors.size(), 33u) << ::testing::PrintToString(errors);  // 12 bitmaps, 3 sounds, 18 cursors
    EXPECT_EQ(errors[0], "Interface bitmap 17 (\"" + data + "UI/Gone.bmp\") cannot be opened: missing or unreadable.");
    EXPECT_EQ(errors[1], "Interface bitmap 18 (\"" + data + "UI/Text.bmp\") is not an uncompressed 8- or 24-bit BMP.");
    EXPECT_EQ(errors[2], "Interface bitmap 19 is not in the resource tables.");
    EXPECT_EQ(errors[12].find("Interface sound \"" + data), 0u) << errors[12];
    EXPECT_NE(errors[12].find("BtnDown.WAV\" cannot be opened: missing or unreadable."), std::string::npos)
        << errors[12];
    EXPECT_EQ(errors[32],
              "Interface cursor 29: \"" + data + "res/ui/shared/cursors/TovisHand.cur\": the file cannot be opened");
}

// Saving: the decision between asking, saving, refusing and failing.
TEST_F(TovisAppTest, SaveHouseDecisionTable) {
    struct Case {
        const char* what;
        // -1 means that no house is remembered. As a target it means the remembered house, so with
        // -1 in both places there is nothing to save to and the answer is false, without a box.
        int32_t remembered;
        int32_t target;
        // The last row's key only closes the error box, while in the overwrite rows Return accepts
        // and Escape declines.
        std::initializer_list<UINT> keys;  // the answers, one per drawn box
        bool realHouse;                    // the plot's own save, which fails
        bool result;
        int writes;
        // The number moves to the target only when the save succeeds: an accepted overwrite takes
        // it from 3 to 5, a declined one leaves 3.
        int32_t rememberedAfter;
        bool changedAfter;
        std::vector<std::string> boxes;
    } cases[] = {
        {"no house remembered", -1, -1, {}, false, false, 0, -1, true, {}},
        {"the remembered house is saved without asking", 3, -1, {}, false, true, 1, 3, false, {}},
        {"the same number is saved without asking", 3, 3, {}, false, true, 1, 3, false, {}},
        // Kept: a declined overwrite answers false, as nothing was saved and a caller that goes on (to the
        // neighbourhood, or quitting) must not take the house for saved.
        {"declined overwrite saves nothing",
         3,
         5,
         {VK_ESCAPE},
         false,
         false,
         0,
         3,
         true,
         {"Overwrite existing house?"}},
        {"accepted overwrite saves", 3, 5, {VK_RETURN}, false, true, 1, 5, false, {"Overwrite existing house?"}},
        {"a failing save reports it",
         3,
         -1,
         {VK_RETURN},
         true,
         false,
         1,
         3,
         true,
         {"The house is not saved: it has no file to be saved to."}},
    };
    StartWindows();
    for (const Case& c : cases) {
        // The list of seen boxes is shared by all rows, so it is emptied before each one for the
        // counts and indexes below to hold.
        SeenBoxes().clear();
        windows.Answer(c.keys);
        CheckedApp app;
        app.SetHouseNumber(c.remembered);
        // Set by hand so that the flag can be seen to fall. Only a successful save clears it;
        // otherwise the unsaved changes must still be known to a later question.
        app.SetChanged(true);
        app.useRealHouse = c.realHouse;
        EXPECT_EQ(app.SaveHouse(c.target), c.result) << c.what;
        EXPECT_EQ(app.writes, c.writes) << c.what;
        EXPECT_EQ(app.GetHouseNumber(), c.rememberedAfter) << c.what;
        EXPECT_EQ(app.IsChanged(), c.changedAfter) << c.what;
        ASSERT_EQ(SeenBoxes().size(), c.boxes.size()) << c.what;
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(SeenBoxes()[i].text, c.boxes[i]) << c.what;
    }
}

TEST_F(TovisAppTest, SaveAndLeaveStaysInTheHouseUnlessSaved) {
    struct Case {
        const char* what;
        int32_t remembered;
        bool realHouse;
        int neighborhoodRuns;
        // The text of the one error box, or nullptr where none may appear. A failed write shows
        // its own reason, while having no house to save into yields the general text.
        const char* box;
    } cases[] = {
        {"saved", 2, false, 1, nullptr},
        {"failing save", 2, true, 0, "The house is not saved: it has no file to be saved to."},
        {"nothing to save into", -1, false, 0, "Could not save house."},
    };
    StartWindows();
    for (const Case& c : cases) {
        SeenBoxes().clear();
        windows.Answer({VK_RETURN});
        CheckedApp app;
        app.SetHouseNumber(c.remembered);
        app.useRealHouse = c.realHouse;
        // 1 says that the command was recognised, not that the save worked. The count of
        // neighbourhood runs shows the outcome, since the game may only leave the house once it is
        // saved.
        EXPECT_EQ(app.DoCommand(kCmdSaveAndLeave, 0), 1) << c.what;
        EXPECT_EQ(app.neighborhoodRuns, c.neighborhoodRuns) << c.what;
        if (c.box == nullptr) {
            EXPECT_TRUE(SeenBoxes().empty()) << c.what;
        } else {
            ASSERT_EQ(SeenBoxes().size(), 1u) << c.what;
            EXPECT_EQ(SeenBoxes()[0].text, c.box) << c.what;
            EXPECT_EQ(SeenBoxes()[0].caption, "Error") << c.what;
        }
    }
}

TEST_F(TovisAppTest, ChangesAreTrackedByCommand) {
    CheckedApp app;
    EXPECT_FALSE(app.IsChanged());
    EXPECT_EQ(app.DoCommand(kCmdObjectCreated, 0), 1);
    EXPECT_TRUE(app.IsChanged());
    // Cleared between the two commands, otherwise the flag from the first would hide a second
    // command that sets nothing.
    app.SetChanged(false);
    EXPECT_EQ(app.DoCommand(kCmdMinutePassed, 0), 1);
    EXPECT_TRUE(app.IsChanged());
    // A code the application does not know answers 0, which tells it apart from one that was
    // handled.
    EXPECT_EQ(app.DoCommand(999, 0), 0);
    // Quitting without asking needs no answer; asking with Cancel stays.
    StartWindows();
    windows.Answer({VK_ESCAPE});
    // Escape takes the Cancel of the two buttons, so Quit answers false and the game stays.
    EXPECT_FALSE(app.Quit(true));
    ASSERT_EQ(SeenBoxes().size(), 1u);
    EXPECT_EQ(SeenBoxes()[0].text, "Are you sure you want to quit?");
    EXPECT_EQ(SeenBoxes()[0].buttonSet, static_cast<uint32_t>(kBoxOkCancel));
}

}  // namespace
