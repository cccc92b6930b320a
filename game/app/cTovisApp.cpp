// The application's life: its services, the start-up before the framework's services (system check,
// data folder, languages, display mode, resource tables), Init (the look, the main windows, the
// neighbourhood, the radio), and the shut-down. Its other parts live beside it in the cTovisApp*.cpp files.
#include "game/app/cTovisApp.h"
#include "game/app/GameScreen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/app/COrvexApp.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/DrawnFileChooser.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLIniFile.h"
#include "framework/platform/cQLLanguageManager.h"
#include "framework/platform/cQLVersion.h"
#include "game/app/AppEntry.h"
#include "game/app/GameOptions.h"
#include "game/app/RegisterResources.h"
#include "game/app/SplashScreen.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/shell/ShellEditorHost.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "host/ThreadWindows.h"
#include "host/Time.h"
#include "host/UnreachablePath.h"

namespace {

constexpr const char* kMainWindowCaption = "The Tovis";
constexpr const char* kLoadProblemsCaption = "Files not loaded";
// The application string table of a language, in "Res\Text\<English name>\" of the data folder.
constexpr const char* kAppStringTableFile = "AppStrings.str";

}  // namespace

// ---- life

cTovisApp::cTovisApp(const char* exeName)
    : cJXApp(exeName), mRadio(new cQLRadio()), mSettings(std::make_unique<AppSettingsRecord>()) {
    mRadio->AddRef();
}

cTovisApp::~cTovisApp() {
    // A start-up that ended before the main windows came closes the splash here.
    CloseSplash(nullptr);
    if (GetAppResMgr() == mResMgr.get())
        SetAppResMgr(nullptr);
    ForgetCloseRequests();
    mPanelState.reset();
    mGameShell.reset();
    // Whatever the game left open is closed before the members go.
    CloseAllFiles();
    mRadio->Release();
}

void cTovisApp::AddAppServices() {
    AddSystemService(mRadio->GetServicePart());
    AddSystemService(&mClock);
}

int cTovisApp::PreTranslateMessage(MSG* msg) {
    // The behaviour editor takes its messages first.
    return ForwardEditorMessage(msg);
}

// ---- start-up

bool cTovisApp::SetupScreenAndResources() {
    cQLString size;
    if (gFrameWork->GetCmdLine().GetOptionByLetter('r', size, true))
        ParseScreenSize(size.GetCString(), &mScreenWidth, &mScreenHeight);
    else {
        mScreenWidth = kGameScreenWidth;
        mScreenHeight = kGameScreenHeight;
    }
    if (const int32_t exitCode = CheckSystemRequirements(mScreenWidth, mScreenHeight); exitCode != 0) {
        EndProcess(exitCode);
    }
    mProgramFolder = ProgramFolderOfExecutable();
    if (!ReadDataDirectory(mDataFolder))
        return false;
    if (gFrameWork->IsInstallMode())
        return true;
    EnableLanguages();
    SetDisplayMode();
    ApplyCommandLine();
    mResMgr = std::make_unique<cJXResMgr>();
    mResMgr->Init();
    SetAppResMgr(mResMgr.get());
    cIJXDebugStream* debug = gFrameWork->GetDebugStream();
    debug->WriteText("==== About to register resources, please go get a coke or something while you wait.\n");
    // Timed on the monotonic millisecond clock: wall-clock minutes and seconds go negative across
    // the hour.
    const DWORD start = timeGetTime();
    RegisterResources();
    mRegistrationText = RegistrationDoneText(static_cast<uint32_t>(timeGetTime() - start));
    debug->WriteText(mRegistrationText.GetCString());
    return true;
}

cQLString cTovisApp::ProgramFolderOfExecutable() {
    cQLVersion version(GetModuleHandleA(nullptr), cQLString());
    cQLString exePath;
    if (!version.GetExePath(exePath))
        return cQLString();
    // Up to the last separator of either kind, the drive with it: a folder of any depth (one the path
    // splitter would refuse as too long a part) is still the program's, and said as such if it fails.
    const std::string path = exePath.GetCString();
    const size_t slash = path.find_last_of("/\\");
    return cQLString(slash == std::string::npos ? "" : path.substr(0, slash + 1).c_str());
}

cQLString cTovisApp::RegistrationDoneText(uint32_t milliseconds) {
    cQLString text;
    text.Sprintf("==== Finally done registering resources, and it took %u msec\n", milliseconds);
    return text;
}

cQLString cTovisApp::DataFolderFromIniValue(const cQLString& programFolder, const cQLString& value) {
    if (value.GetLength() == 0)
        return programFolder;
    // A relative folder lies beside the ini file, which is the program's.
    cQLString folder = FolderBesideIni(programFolder.GetCString(), value.GetCString());
    // File names are appended to the folder directly, so it must end with a separator; either kind
    // is accepted as one.
    const char last = folder.GetCString()[folder.GetLength() - 1];
    if (last != '\\' && last != '/')
        folder.Append("\\");
    return folder;
}

bool cTovisApp::ReadDataDirectory(cQLString& folder) {
    const cQLString iniPath = JoinPath(mProgramFolder.GetCString(), GetIniName().GetCString());
    cQLIniFile ini(iniPath);
    const std::string iniNamed = "\"" + host::ShownName(iniPath.GetCString()) + "\": ";
    // A repeated section or key is passed over: said, since the value the player edited may be the one
    // not read. In a refused start-up the one box says it.
    const std::vector<std::string> ignoredLines = ini.GetIgnoredLines();
    std::string ignored;
    for (const std::string& line : ignoredLines)
        ignored += "\n" + iniNamed + line + ".";
    const auto refuse = [&](const std::string& text) -> bool {
        // "Debug Output.txt", written as the process ends, keeps what the box said rather than nothing. A
        // headless box writes itself on standard error, so --log does not echo it a second time.
        const std::string line = "Fatal Error: " + text + ignored + "\n";
        cJXDebugStreamW95& debug = gFrameWork->GetDebugStreamObject();
        if (host::IsHeadless())
            debug.KeepText(line.c_str());
        else
            debug.WriteText(line.c_str());
        ShowGameMessageBox((text + ignored).c_str(), "Fatal Error", kBoxOk);
        EndProcess(-1);
        return false;  // g++ does not take a virtual call's [[noreturn]] as the end of the lambda
    };
    cQLString value;
    if (!ini.GetValue(cQLString("Directories"), cQLString("Data"), value)) {
        const std::string missing = host::UnreachablePathReason(iniPath.GetCString());
        return refuse(
            "Could not read data directory from ini file:\n\"" + host::ShownName(iniPath.GetCString()) +
            "\": " + (missing.empty() ? "it has no value Data in its section [Directories]" : "it " + missing) + ".");
    }
    // The value as the player wrote it, for the messages: its bytes, not the code page's letters for them.
    const std::string written = ini.GetValueAsWritten(cQLString("Directories"), cQLString("Data")).value_or("");
    if (value.GetLength() > kLongestDataFolderValue) {
        // The value as written, but not a page of it: its start, not cut inside a letter.
        size_t shown = 64;
        while (shown > 0 && (static_cast<uint8_t>(written[shown]) & 0xC0) == 0x80)
            --shown;
        return refuse(iniNamed + "the value Data of [Directories], \"" +
                      host::ShownSystemName(written.substr(0, shown)) + "...\", is " +
                      std::to_string(value.GetLength()) + " characters long; a folder's path holds " +
                      std::to_string(kLongestDataFolderValue) + " at the most.");
    }
    folder = DataFolderFromIniValue(mProgramFolder, value);
    // An install run makes the folders it needs; any other run needs a data folder to start at all.
    if (gFrameWork->IsInstallMode())
        return true;
    const std::string problem = NoDataFolderText(iniPath.GetCString(), written, folder.GetCString());
    if (!problem.empty()) {
        // Without its data the game has no pictures, texts or tables: every reader of a missing file would
        // say so in turn, naming files the player never wrote down. The ini value is the cause: it is said
        // once, and the start-up ends as for a missing key.
        return refuse(problem + ".");
    }
    for (const std::string& line : ignoredLines)
        ReportLoadProblem(iniNamed + line);
    return true;
}

std::string cTovisApp::NoDataFolderText(const std::string& iniPath, const std::string& writtenValue,
                                        const std::string& folder) {
    const std::string iniNamed = "\"" + host::ShownName(iniPath) + "\": ";
    const std::string named =
        iniNamed + "the value Data of [Directories], \"" + host::ShownSystemName(writtenValue) + "\", ";
    // Without the separator it ends with, unless that is all there is (the root).
    const std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    const DWORD attributes = GetFileAttributesA(bare.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        // Where it was looked for, from which value, and why it cannot be reached.
        return named + "names the folder \"" + host::ShownName(folder) + "\", which " +
               (attributes == INVALID_FILE_ATTRIBUTES ? host::UnreachablePathReason(bare.c_str()) : "is not a folder");
    }
    const cQLString list = JoinPath(folder.c_str(), kResourceListName);
    if (FileCanBeOpened(list))
        return {};
    if (writtenValue.empty()) {
        return iniNamed + "the value Data of [Directories] is empty, so the program's folder \"" +
               host::ShownName(folder) + "\" is taken for the data folder, and it holds no " + kResourceListName;
    }
    const std::string unreachable = host::UnreachablePathReason(list.GetCString());
    if (unreachable == "is too long a path to open") {
        return named + "names a folder whose path, " + std::to_string(bare.size()) +
               " characters long, leaves no room for the names of its files: not even " + kResourceListName +
               " in it can be opened";
    }
    // A list that is there but cannot be read (a folder the player may not enter, a list without read
    // permission, a folder of that name) is not a missing one.
    if (unreachable != "is missing") {
        return named + "names the folder \"" + host::ShownName(folder) + "\", whose " + kResourceListName + " " +
               (unreachable.empty() ? FileOpenProblem(list) : unreachable);
    }
    return named + "names the folder \"" + host::ShownName(folder) + "\", which holds no " + kResourceListName +
           ": it is no data folder";
}

int32_t cTovisApp::RegisterResources() {
    // The data folder as the start-up read it from the ini file, once.
    return ::RegisterResources(mResMgr.get(), mDataFolder);
}

cQLString cTovisApp::LanguageTextsPath(uint32_t language) const {
    cQLString name;
    if (!gFrameWork->GetLanguageManager()->GetLanguageName(static_cast<cIJXString&>(name), language))
        return cQLString();
    cQLString path = JoinPath(mDataFolder.GetCString(), "Res\\Text\\");
    path.Append(name.GetCString()).Append("\\").Append(kAppStringTableFile);
    return path;
}

void cTovisApp::EnableLanguages() {
    cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
    bool any = false;
    for (uint32_t id = kLanguageEnglish; id <= kLanguageCount; ++id) {
        const cQLString path = LanguageTextsPath(id);
        if (path.GetLength() == 0)
            continue;
        if (FileCanBeOpened(path)) {
            languages->EnableLanguage(id);
            any = true;
            continue;
        }
        // A language whose folder is installed but whose table cannot be opened would drop out of the
        // choice without a word.
        const std::string table = path.GetCString();
        const std::string folder = table.substr(0, table.size() - std::strlen(kAppStringTableFile) - 1);
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            cQLString name;
            (void)languages->GetLanguageNameInEnglish(name, id);
            ReportLoadProblem("language texts \"" + host::ShownName(table) + "\" " + FileOpenProblem(path) + "; " +
                              name.GetCString() + " cannot be chosen");
        }
    }
    // The language the game runs in without its own texts, while others have theirs, would be missed.
    const uint32_t running = languages->GetCurrentLanguage();
    if (any && !languages->IsLanguageEnabled(running)) {
        cQLString name;
        (void)languages->GetLanguageNameInEnglish(name, running);
        const cQLString path = LanguageTextsPath(running);
        ReportLoadProblem("language texts \"" + host::ShownName(path.GetCString()) + "\" " + FileOpenProblem(path) +
                          "; the game runs in " + name.GetCString() + " without them");
    }
    if (!any) {
        cQLString current;
        (void)languages->GetLanguageNameInEnglish(current, languages->GetCurrentLanguage());
        ReportLoadProblem("language texts: none can be read in \"" +
                          host::ShownName(JoinPath(mDataFolder.GetCString(), "Res\\Text\\").GetCString()) +
                          "\"; the game runs in " + current.GetCString() + " without them");
    }
}

void cTovisApp::SetDisplayMode() {
    // The game always asks for its own screen (GameScreen.h); option r only sizes the system check. A
    // depth surface for the screen and every surface in system memory.
    gFrameWork->GetGraphicSystemObject().SetDisplayMode(
        JXDisplayMode{kGameScreenWidth, kGameScreenHeight, kGameScreenBits});
    gJXGraphicSettings.screenDepthSurfaces = 1;
    gJXGraphicSettings.systemMemorySurfaces = true;
}

void cTovisApp::ApplyCommandLine() {
    cQLString value;
    // Option l names a language by its English name, else by its own; only an enabled one is chosen.
    if (gFrameWork->GetCmdLine().GetOptionByLetter('l', value, true)) {
        cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
        uint32_t id = kLanguageEnglish;
        cQLString current;
        (void)languages->GetLanguageNameInEnglish(current, languages->GetCurrentLanguage());
        const std::string option = std::string("-l") + value.GetCString();
        if (languages->FindLanguageByEnglishName(value, id) || languages->FindLanguageByNativeName(value, id)) {
            if (languages->IsLanguageEnabled(id))
                languages->SetCurrentLanguage(id);
            else
                ReportLoadProblem(option + ": its texts \"" + host::ShownName(LanguageTextsPath(id).GetCString()) +
                                  "\" cannot be read; the game runs in " + current.GetCString());
        } else {
            ReportLoadProblem(option + ": no language has that name; the game runs in " + current.GetCString());
        }
    }
    // Option x is read and its value is not used.
    gFrameWork->GetCmdLine().GetOptionByLetter('x', value, true);
    // A mistyped option would otherwise start the game as if it had not been given.
    for (const std::string& line : UnknownGameOptions(gFrameWork->GetCmdLine()))
        ReportLoadProblem(line);
}

// ---- Init

bool cTovisApp::Init() {
    mInitialising = true;
    cJXFileSystem& files = gFrameWork->GetFileSystemObject();
    mProgramFolder = cQLString(files.GetAppDrive());
    mProgramFolder.Append(files.GetAppFolder());
    mDataFolder = DataFolderFromIniValue(mProgramFolder, cQLString(files.GetDataFolder()));
    cJXMainWindowW95* mainWindow = gFrameWork->GetGraphicSystemObject().GetMainWindow();
    mMainWindow = mainWindow;
    mainWindow->SetCaption(kMainWindowCaption);
    mainWindow->SetCloseRequestHandler(this);
    if (mPanelState == nullptr)
        mPanelState = std::make_unique<CPState>(this);
    GetWinCtrlMgr()->Init();
    SetupUILook();
    if (gWinMgr != nullptr)
        gWinMgr->SetMessageBoxFactory(&MakeGameMessageBox);
    // The open and save dialogs not answered on the command line are answered in the game's windows.
    InstallDrawnFileChooser();
    InstallShellEditorHost();
    host::SetScriptState(&ScriptStateText);
    // The splash window, made for its thread during the start-up, shows while the windows load.
    host::ServeOtherThreads();
    // The panels' bitmaps load with the main windows: their problems are shown with the house's.
    const size_t problemsBefore = host::ReportedProblems().size();
    CreateMainWindows();
    RunNeighborhoodWindow();
    ShowLoadProblems(problemsBefore);
    ApplyRadioSetting();
    mInitialising = false;
    return true;
}

// The files that could not be loaded were named on standard error as they failed; a player at a
// window sees them too, in one box, once the house is up. Headless runs list them in the summary.
void cTovisApp::ShowLoadProblems(size_t problemsBefore) {
    const std::vector<std::string> problems = UnansweredLoadProblems(problemsBefore);
    if (host::IsHeadless() || problems.empty())
        return;
    ShowGameMessageBox(LoadProblemsText(problems, 0).c_str(), kLoadProblemsCaption, kBoxOk);
}

std::vector<std::string> cTovisApp::UnansweredLoadProblems(size_t first) const {
    const std::vector<std::string> problems = host::ReportedProblems();
    std::vector<std::string> unanswered;
    for (size_t i = first; i < problems.size(); ++i) {
        const bool answered = std::any_of(mFailedLoadProblems.begin(), mFailedLoadProblems.end(),
                                          [i](const auto& range) { return i >= range.first && i < range.second; });
        if (!answered)
            unanswered.push_back(problems[i]);
    }
    return unanswered;
}

std::string cTovisApp::LoadProblemsText(const std::vector<std::string>& problems, size_t first) {
    constexpr size_t kShownProblems = 8;  // a box taller than the screen hides its button
    std::string text;
    size_t shown = 0;
    for (size_t i = first; i < problems.size() && shown < kShownProblems; ++i, ++shown)
        text += problems[i] + "\n";
    if (problems.size() - first > shown)
        text += "and " + std::to_string(problems.size() - first - shown) + " more, listed on standard error\n";
    return text;
}

// ---- shut-down

bool cTovisApp::Shutdown() {
    GameShell* shell = GameShell::GetInstance();
    cSimulator* simulator = shell != nullptr ? shell->GetSimulator() : nullptr;
    RecordGameTimeReached(simulator != nullptr ? GameTimeText(*simulator).GetCString() : "");
    RecordPlotReached(simulator != nullptr ? PlotText(*simulator, &mMotiveLows).GetCString() : "");
    RecordHouseReached(shell != nullptr && shell->GetHouse() != nullptr && mHouseNumber != -1
                           ? HouseText(*shell->GetHouse()).c_str()
                           : "");
    RecordLanguageReached(LanguageText().GetCString());
    host::SetScriptState(nullptr);
    ForgetCloseRequests();
    DeleteWindows();
    if (gWinMgr != nullptr)
        gWinMgr->SetMessageBoxFactory(nullptr);
    RemoveDrawnFileChooser();
    GetWinCtrlMgr()->Shutdown();
    mGameShell.reset();
    return true;
}

bool cTovisApp::Exit() {
    if (gFrameWork->IsInstallMode())
        return true;
    ReleaseCursors();
    SaveRadioSetting();
    mResMgr.reset();
    if (GetAppResMgr() != nullptr)
        SetAppResMgr(nullptr);
    return true;
}
