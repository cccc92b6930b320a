/*
 * Runs the framework's main function headless inside the test process and checks its exit code,
 * its order of calls and the boxes it shows. The factory hook builds a TestApp, gConfigure fills
 * in its callbacks, and these act from within the start-up, mostly to look at the live framework
 * and to ask it to quit. What they see is copied into locals or gCalls, because a normal run
 * destroys the application and the framework before it returns. Other tests create the framework
 * directly and call its reporting, lookup and exit methods. The globals outlive a test, so the
 * fixture resets them around each one.
 */
#include "framework/main/FrameworkMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/cJXApp.h"
#include "framework/core/cQLErrorSystem.h"
#include "framework/core/cQLException.h"
#include "framework/core/cQLMemoryException.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/sound/cJXSndSys.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/MessageBox.h"
#include "host/testing/CapturedStderr.h"
#include "host/testing/TempFolder.h"

namespace {

// The names of the application's methods in the order they were called. It is global so that it
// outlives the application and can also record its destruction.
std::vector<std::string> gCalls;

// A service the test application brings along; counts its ticks.
class TickCounter : public cJXSystemService {
public:
    // The 0 places this service beside the queue manager, which is why the service lists below
    // hold 0 twice.
    TickCounter() : cJXSystemService(0) {}
    // The counter is a member of TestApp, not an allocation of its own, so giving up a reference
    // must not delete it.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool OnTick(uint32_t pass) override {
        passes.push_back(pass);
        return true;
    }
    std::vector<uint32_t> passes;
};

// An application that logs its calls and runs an optional callback in three of them. Each name is
// logged before its callback runs, so a callback that throws still leaves its call in the log.
class TestApp : public cJXApp {
public:
    TestApp() : cJXApp("Test.exe") {}
    void AddAppServices() override {
        gCalls.push_back("AddAppServices");
        // The framework gets a pointer into this object, so the application must outlive the
        // framework's use of the service.
        AddSystemService(&ticks);
    }
    void BeforeStartUp() override { gCalls.push_back("BeforeStartUp"); }
    bool PreStartUp() override {
        gCalls.push_back("PreStartUp");
        return true;
    }
    bool Init() override {
        gCalls.push_back("Init");
        if (onInit)
            onInit();
        return true;
    }
    bool PostStartUp() override {
        gCalls.push_back("PostStartUp");
        if (onPostStartUp)
            onPostStartUp();
        return true;
    }
    bool StopBeforeLoop() override { return stopBeforeLoop; }
    bool Exit() override {
        gCalls.push_back("Exit");
        if (onExit)
            onExit();
        return true;
    }
    void Install() override { gCalls.push_back("Install"); }
    bool Shutdown() override {
        gCalls.push_back("Shutdown");
        // A false result makes the run end with -1 and an error box, whatever the quit code was.
        return shutdownResult;
    }

    TickCounter ticks;
    bool stopBeforeLoop = false;
    bool shutdownResult = true;
    // The callbacks may stay empty. Calling an empty std::function throws, hence the test before
    // each call.
    std::function<void()> onInit;
    std::function<void()> onPostStartUp;
    std::function<void()> onExit;
};

TestApp* gApp = nullptr;
// Runs on each new application before the framework receives it. The lambdas capture locals of a
// test by reference, so SetUp clears it before the next test can build an application.
std::function<void(TestApp&)> gConfigure;

cJXApp* MakeTestApp() {
    gApp = new TestApp();
    if (gConfigure)
        gConfigure(*gApp);
    return gApp;
}

// The cast deletes the object as the type MakeTestApp allocated. Clearing gApp tells TearDown that
// a finished run has already destroyed its application.
void DestroyTestApp(cJXApp* app) {
    gCalls.push_back("Destroy");
    delete static_cast<TestApp*>(app);
    gApp = nullptr;
}

class FrameworkMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Restart(-1);
        gCalls.clear();
        gConfigure = nullptr;
        gAppFactoryHook = MakeTestApp;
        gAppDestroyHook = DestroyTestApp;
        // FrameworkMain runs many times in one process here, so exit code, counters and active
        // flag would otherwise carry over from the test before.
        gExitCode = 0;
        gIdlePassCount = 0;
        gServiceTickCount = 0;
        gApplicationActive = 1;
    }
    void TearDown() override {
        // Paths that end without shutting down (an exception, StopBeforeLoop) leave the framework.
        if (gFrameWork != nullptr) {
            // The framework goes before the application, because its service list can still hold
            // the application and its tick counter.
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
        if (gApp != nullptr)
            DestroyTestApp(gApp);
        gAppFactoryHook = nullptr;
        gAppDestroyHook = nullptr;
        Restart(-1);
    }
    // Starts the host anew without a window. With -1 no frame limit ends the loop, so a test that
    // enters it must ask to quit.
    static void Restart(int64_t frameLimit) {
        host::Stop();
        host::Options options;
        options.headless = true;
        options.frameLimit = frameLimit;
        host::Start(options);
        host::headless::Reset();
    }
    static int32_t Run(const char* commandLine = "") { return FrameworkMain(cQLCmdLine(commandLine)); }
    static const std::vector<host::headless::RecordedMessageBox>& Boxes() { return host::headless::MessageBoxes(); }
};

TEST_F(FrameworkMainTest, StartsRunsAndShutsDownInOrder) {
    std::vector<int32_t> ids;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            // The list is read here because the framework is gone once Run returns.
            for (const auto& [id, service] : gFrameWork->GetServiceList().Entries())
                ids.push_back(id);
            gFrameWork->Quit(0);
        };
    };
    EXPECT_EQ(Run(), 0);
    // Quitting from PostStartUp does not cut the sequence short: Exit and Shutdown still run, and
    // the application is destroyed last.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AddAppServices", "BeforeStartUp", "PreStartUp", "Init", "PostStartUp",
                                                "Exit", "Shutdown", "Destroy"}));
    // Application, queue manager and the application's own service, sound, graphics, fonts, files.
    EXPECT_EQ(ids, (std::vector<int32_t>{-2000000, 0, 0, 500000, 1000000, 1100000, 2000000}));
    EXPECT_EQ(gFrameWork, nullptr);
}

TEST_F(FrameworkMainTest, QuitCodeBecomesTheExitCode) {
    // The quit message is posted directly, without the framework's Quit, so its code has to travel
    // through the message loop.
    gConfigure = [](TestApp& app) { app.onPostStartUp = [] { PostQuitMessage(5); }; };
    EXPECT_EQ(Run(), 5);
}

TEST_F(FrameworkMainTest, ServicesTickOnEveryFourthIdlePass) {
    Restart(9);  // each idle pass presents one frame; the ninth posts the quit message
    std::vector<uint32_t> passes;
    // The passes are copied in Exit, the last callback before the application and its counter are
    // destroyed.
    gConfigure = [&](TestApp& app) { app.onExit = [&] { passes = app.ticks.passes; }; };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(gIdlePassCount, 9u);
    // Idle passes 0, 4 and 8 tick the services with pass numbers 0, 1 and 2.
    EXPECT_EQ(passes, (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(FrameworkMainTest, InstallModeStartsOnlyTheFileSystemAndSkipsTheLoop) {
    std::vector<int32_t> ids;
    gConfigure = [&](TestApp& app) {
        // No quit is asked for, as install mode does not enter the loop.
        app.onPostStartUp = [&] {
            for (const auto& [id, service] : gFrameWork->GetServiceList().Entries())
                ids.push_back(id);
        };
    };
    EXPECT_EQ(Run("game -Install"), 0);
    EXPECT_EQ(ids, (std::vector<int32_t>{2000000}));
    // Init, Exit and Shutdown are absent compared with a normal run.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"AddAppServices", "BeforeStartUp", "PreStartUp", "PostStartUp", "Destroy"}));
}

TEST_F(FrameworkMainTest, InstallSwitchIsExact) {
    for (const char* line : {"-install", "/Install"}) {
        // Starts as true so that the check below also fails if the callback does not run.
        bool install = true;
        gConfigure = [&](TestApp& app) {
            app.onPostStartUp = [&] {
                install = gFrameWork->IsInstallMode();
                gFrameWork->Quit(0);
            };
        };
        EXPECT_EQ(Run(line), 0);
        EXPECT_FALSE(install) << line;
    }
}

TEST_F(FrameworkMainTest, StopBeforeLoopReturnsWithoutLoopOrShutDown) {
    std::vector<int32_t> ids;
    gConfigure = [&](TestApp& app) {
        app.stopBeforeLoop = true;
        app.onPostStartUp = [&] {
            for (const auto& [id, service] : gFrameWork->GetServiceList().Entries())
                ids.push_back(id);
        };
    };
    EXPECT_EQ(Run(), 0);
    // The file system is there, but the sound, graphics and font entries of a full start, 500000,
    // 1000000 and 1100000, are not.
    EXPECT_EQ(ids, (std::vector<int32_t>{-2000000, 0, 0, 2000000}));
    // The framework and the application are left alive on this path, and TearDown deletes them.
    EXPECT_NE(gFrameWork, nullptr);
    EXPECT_EQ(gCalls.back(), "PostStartUp");
}

// One kind of exception and the box it must produce. The raise function is run as the
// application's Init callback.
struct ReportCase {
    const char* name;
    std::function<void()> raise;
    const char* caption;
    const char* text;
    UINT type;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportSlotTest : public FrameworkMainTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportSlotTest, EscapingExceptionIsReportedInItsBoxAndEndsWithMinusOne) {
    // The assertion's caption ends with the file name of this path, Tovis.exe, without its
    // folders.
    host::SetExecutablePath("/opt/games/Tovis.exe");
    const ReportCase& c = GetParam();
    gConfigure = [&](TestApp& app) { app.onInit = c.raise; };
    CapturedStderr output;
    EXPECT_EQ(Run(), -1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, c.caption);
    EXPECT_EQ(Boxes()[0].text, c.text);
    EXPECT_EQ(Boxes()[0].type, c.type);
    // An exception leaves the framework in place, so it can still be asked. The count must be back
    // at 0 once the box is answered.
    EXPECT_EQ(gFrameWork->GetGraphicSystemObject().GetOpenMessageBoxCount(), 0);
    // Headless, the box is said on standard error; the debug stream keeps it too.
    const std::string said = std::string(c.caption) + ": " + c.text;
    EXPECT_EQ(output.Text(), said + "\n");
    const std::string debug = gFrameWork->GetDebugStreamObject().GetText();
    EXPECT_NE(debug.find(said), std::string::npos) << debug;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportSlotTest,
    ::testing::Values(ReportCase{"Exception", [] { throw cQLException("Boom"); }, "Exception Encountered",
                                 "Boom : File , Line 0", MB_OK | MB_ICONWARNING},
                      ReportCase{"Memory", [] { throw cQLMemoryException("AllocBlock"); },
                                 "Memory Exception Encountered", "AllocBlock", MB_OK | MB_ICONWARNING},
                      ReportCase{"Assertion", [] { throw cQLFailedAssertion("x > 0", "tree.cpp", 42); },
                                 "Assertion Failed In Application Tovis.exe",
                                 "tree.cpp(42):\n   QL_ASSERT( x > 0 )\nClick OK to abort the program,\n"
                                 "or Cancel to continue at your own risk\n",
                                 MB_OKCANCEL | MB_ICONWARNING},
                      ReportCase{"Unknown", [] { throw 7; }, "Exception Encountered", "??? Unknown Exception",
                                 MB_OK | MB_ICONWARNING}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkMainTest, FailedShutDownIsReported) {
    gConfigure = [](TestApp& app) {
        app.shutdownResult = false;
        app.onPostStartUp = [] { gFrameWork->Quit(0); };
    };
    EXPECT_EQ(Run(), -1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Error shutting down available services : File , Line 0");
}

TEST_F(FrameworkMainTest, ReportBoxAnsweredOkAsksToQuitAndCancelDoesNot) {
    gFrameWork = CreateFrameWork();
    // Answers are used in order: the first report gets Cancel and the second OK.
    host::headless::ScriptMessageBoxAnswers({IDCANCEL, IDOK});
    cQLFailedAssertion assertion("x", "f.cpp", 1);
    gFrameWork->ReportFailedAssertion(&assertion);
    MSG msg;
    // Filtering on WM_QUIT passes over other messages, and removing a found one keeps it from
    // reaching a later loop.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    gFrameWork->ReportFailedAssertion(&assertion);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(static_cast<int32_t>(msg.wParam), -1);
}

TEST_F(FrameworkMainTest, AHeadlessReportBoxReachesStandardErrorOnceWithLogAndStaysInTheDebugStream) {
    // Restarted by hand because Restart does not set the log option, under which the text must
    // still appear only once.
    host::Stop();
    host::Options options;
    options.headless = true;
    options.log = true;
    host::Start(options);
    host::headless::Reset();
    gFrameWork = CreateFrameWork();
    host::headless::ScriptMessageBoxAnswers({IDCANCEL});
    cQLFailedAssertion assertion("x", "once.cpp", 7);
    testing::internal::CaptureStderr();
    gFrameWork->ReportFailedAssertion(&assertion);
    const std::string written = testing::internal::GetCapturedStderr();
    size_t copies = 0;
    // The search resumes one character after each hit, so two copies within one line would both be
    // counted.
    for (size_t at = written.find("once.cpp"); at != std::string::npos; at = written.find("once.cpp", at + 1))
        ++copies;
    EXPECT_EQ(copies, 1u) << written;
    size_t kept = 0;
    // Counts the lines that hold the text, so the debug stream must have kept it in exactly one.
    for (const cQLString& line : gFrameWork->GetDebugStreamObject().GetLines())
        kept += std::string(line.GetCString()).find("once.cpp") != std::string::npos ? 1 : 0;
    EXPECT_EQ(kept, 1u);
}

TEST_F(FrameworkMainTest, DebugBreakThrows) {
    gFrameWork = CreateFrameWork();
    // Caught by hand, so that the message can be compared as well as the type.
    try {
        gFrameWork->DebugBreak(0, 0);
        FAIL() << "no exception";
    } catch (cQLException& e) {
        EXPECT_STREQ(e.GetMessage(), "No debugging in Release mode");
    }
}

TEST_F(FrameworkMainTest, GettersFallBackToTheEmbeddedServicesAndAreStable) {
    gFrameWork = CreateFrameWork();
    // The cast gives the address of the interface within the object, which is what the getter
    // returns and may differ from the object's own.
    EXPECT_EQ(gFrameWork->GetFileSystem(), static_cast<cIJXFileSystem*>(&gFrameWork->GetFileSystemObject()));
    EXPECT_EQ(gFrameWork->GetGraphicSystem(), static_cast<cIJXGraphicSystem*>(&gFrameWork->GetGraphicSystemObject()));
    EXPECT_EQ(gFrameWork->GetDebugStream(), gFrameWork->GetDebugStream());
    EXPECT_EQ(gFrameWork->GetFontSystem(), gFrameWork->GetFontSystem());
    // A non-null starting value shows that a failed lookup leaves the output untouched instead of
    // setting it to null.
    int marker = 0;
    void* out = &marker;
    EXPECT_FALSE(gFrameWork->GetSystemService(0x12345678, &out));
    EXPECT_EQ(out, &marker);
}

TEST_F(FrameworkMainTest, ApplicationAnswersItsInterfaceAsTheFrameworkSeesIt) {
    cIJXApp* seen = nullptr;
    void* queried = nullptr;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            seen = gFrameWork->GetApp();
            gApp->QueryInterface(kIID_cIJXApp, &queried);
            // Gives back the reference taken by QueryInterface. Only the addresses are compared
            // after the run, when the application no longer exists.
            gApp->Release();
            gFrameWork->Quit(0);
        };
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(seen, queried);
}

TEST_F(FrameworkMainTest, FindSystemServiceDoesNotKeepAReference) {
    uint32_t before = 0;
    uint32_t after = 0;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            // The count is read the same way before and after, so a reference kept by the lookup
            // would show as a difference. The test releases nothing itself.
            before = gFrameWork->GetSoundSystem()->GetRefCount();
            void* found = nullptr;
            EXPECT_TRUE(gFrameWork->FindSystemService(kIID_cIJXSndSys, &found));
            EXPECT_EQ(found, static_cast<cIJXSndSys*>(gFrameWork->GetSoundSystem()));
            after = gFrameWork->GetSoundSystem()->GetRefCount();
            gFrameWork->Quit(0);
        };
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(before, after);
}

TEST_F(FrameworkMainTest, FatalExitDumpsTheDebugStreamAndEndsTheProcess) {
    TempFolder folder;
    // An older, longer dump must not leave its tail behind.
    std::ofstream(folder.Path() / "Debug Output.txt") << "an older dump, longer than the new one\n";
    // The block runs in a child process, so its change of folder and its exit do not touch the
    // test process. Only the file it writes is left to read.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(folder.Path());
            gFrameWork = CreateFrameWork();
            gFrameWork->GetDebugStreamObject().WriteText("first\nsec");
            gFrameWork->GetDebugStreamObject().WriteText("ond");
            gFrameWork->FatalExit(3);
        },
        ::testing::ExitedWithCode(3), "");
    std::ifstream dump(folder.Path() / "Debug Output.txt", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    // The two writes "sec" and "ond" join into one line, and the dump ends the last line with a
    // newline. The file is read as binary so that line ends are compared unchanged.
    EXPECT_EQ(content, "first\nsecond\n");
}

}  // namespace
