/*
 * Carries the game application from its system checks to its shut-down report.
 * SetupScreenAndResources checks the machine, finds the data folder and registers the resources;
 * Init then dresses the controls, creates the windows and opens a house. House loading and saving
 * go through the game shell and keep mHouseNumber, where -1 means no house, and mChanged, which
 * decides whether quitting offers a save. Other code reports events through DoCommand, and the
 * flags mLoading and mInitialising keep it from taking some start-up and load events for the
 * player's changes. Shutdown must write its records while the shell still exists, because it
 * destroys the shell at its end.
 */
#include "game/cTovisApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/ProcessorInfo.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/RandomGenerator.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLIniFile.h"
#include "framework/platform/cQLLanguageManager.h"
#include "framework/platform/cQLPath.h"
#include "framework/platform/cQLVersion.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "game/AppEntry.h"
#include "game/CPState.h"
#include "game/GameCursors.h"
#include "game/GameScreen.h"
#include "game/GameShell.h"
#include "game/HouseholdTally.h"
#include "game/InterfaceBitmapIds.h"
#include "game/RegisterResources.h"
#include "game/SoundEffectPool.h"
#include "game/cXRDTovisView.h"
#include "host/Display.h"
#include "host/Host.h"
#include "host/RunReport.h"
#include "host/Time.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/MessageBoxColor.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"
#include "sim/tree/CommandCodes.h"
#include "view/HouseViewer.h"

namespace {

constexpr const char* kMainWindowCaption = "The Tovis";
constexpr const char* kCannotStart = "Cannot start game because:";
constexpr const char* kFatalCaption = "Fatal Problem!";
constexpr const char* kLoadProblemsCaption = "Files not loaded";
// The application string table of a language, in "Res\Text\<English name>\" of the data folder.
constexpr const char* kAppStringTableFile = "AppStrings.str";
constexpr const char* kNoDirectX = "\nWe can't find DirectX 5, or Service Pack 3 under NT4.";

// The process's exit code when the game world could not be started.
constexpr int32_t kNoGameWorldExitCode = 1;

// Versions are compared as plain numbers, so 0x500 passes the test for 0x300 and any later version
// passes both.
constexpr uint32_t kDirectX3 = 0x300;
constexpr uint32_t kDirectX5 = 0x500;
// These match the platform ids that Windows reports: 1 for the Windows 95 and 98 line, 2 for the
// NT line.
constexpr uint32_t kPlatformWin95 = 1;
constexpr uint32_t kPlatformNT = 2;

// The window look: control colours by id (id 3 is not set).
struct LookColor {
    int32_t id;
    uint8_t red, green, blue;
};
// SetupUILook asserts at compile time that this table has 18 rows, so a row added or removed here
// needs that number changed too.
constexpr LookColor kLookColors[] = {{0, 255, 0, 255},  {1, 189, 188, 188}, {2, 255, 255, 255},  {4, 0, 0, 0},
                                     {5, 128, 0, 0},    {6, 0, 128, 0},     {7, 128, 128, 64},   {8, 0, 0, 128},
                                     {9, 128, 0, 128},  {10, 0, 128, 128},  {11, 128, 128, 128}, {12, 192, 192, 192},
                                     {13, 255, 0, 0},   {14, 0, 255, 0},    {15, 255, 255, 0},   {16, 0, 0, 255},
                                     {17, 0, 255, 255}, {18, 255, 255, 255}};

// The look's images: resource id, control slot, and how the image is keyed.
enum LookKey { kNotKeyed, kKeyedSlot, kKeyMagenta, kKeyColorZero };
struct LookBitmap {
    int32_t resourceId;
    uint32_t slot;
    // Decides two separate things in SetupUILook: whether a colour key is set on the image itself,
    // and whether the slot is registered as keyed. kKeyedSlot does only the second, kKeyColorZero
    // only the first, kKeyMagenta both.
    LookKey key;
};
constexpr LookBitmap kLookBitmaps[] = {{kBmpLookPushButton, kLookBitmapPushButton, kKeyedSlot},
                                       {kBmpLookCheckBox, kLookBitmapCheckBox, kNotKeyed},
                                       {kBmpLookSliderH, kLookBitmapSliderH, kNotKeyed},
                                       {kBmpLookSliderV, kLookBitmapSliderV, kNotKeyed},
                                       {kBmpLookScrollBar, kLookBitmapScrollBar, kNotKeyed},
                                       {kBmpLookDialogFrame, kLookBitmapDialogFrame, kNotKeyed},
                                       {kBmpLookSpinner, kLookBitmapSpinner, kKeyMagenta},
                                       {kBmpLookCombo, kLookBitmapCombo, kNotKeyed},
                                       {kBmpLookListFrame, kLookBitmapListBoxB, kNotKeyed},
                                       {kBmpLookListRow, kLookBitmapListBoxA, kNotKeyed},
                                       {kBmpLookPieCentre, kLookBitmapPieCentre, kKeyColorZero},
                                       {kBmpLookPieRing, kLookBitmapPieCentreAlt, kKeyColorZero}};

// The interface sounds, in the folder "Res\Sound\Shared\Sys\" of the data folder.
struct LookSound {
    const char* file;
    uint32_t slot;
};
constexpr LookSound kLookSounds[] = {
    {"BtnDown.WAV", kLookSoundButtonDown}, {"BtnUp.WAV", kLookSoundButtonUp}, {"Error.WAV", kLookSoundError}};

// The cursor files, in the folder "res\\ui\\shared\\cursors\\" of the data folder; the first four ids
// replace what the cursor manager holds under them.
struct LookCursor {
    int32_t id;
    const char* file;
};
constexpr LookCursor kLookCursors[] = {{kGameCursorArrow, "arrow.cur"},        {kGameCursorEdit, "edit.cur"},
                                       {kGameCursorNoDrop, "nodrop.cur"},      {kGameCursorHelp, "help.cur"},
                                       {kGameCursorHand, "hand.cur"},          {kGameCursorFinger, "finger.cur"},
                                       {kGameCursorDelete, "TovisDelete.cur"}, {kGameCursorLevel, "TovisLevel.cur"},
                                       {kGameCursorLower, "TovisLower.cur"},   {kGameCursorMove, "TovisMove.cur"},
                                       {kGameCursorPlace, "TovisPlace.cur"},   {kGameCursorRaise, "TovisRaise.cur"},
                                       {kGameCursorRotate, "TovisRotate.cur"}, {kGameCursorWater1, "TovisWater1.cur"},
                                       {kGameCursorWater2, "TovisWater2.cur"}, {kGameCursorWater3, "TovisWater3.cur"},
                                       {kGameCursorWater4, "TovisWater4.cur"}, {kGameCursorGrab, "TovisHand.cur"}};
// These ids are removed from the cursor manager before the table above is added, so each must also
// have a row there or it ends up with no cursor.
constexpr int32_t kReplacedCursors[] = {kGameCursorArrow, kGameCursorEdit, kGameCursorNoDrop, kGameCursorHelp};

// The size of every look font (their face is the interface's, kJXControlFontFace).
constexpr int32_t kLookFontSize = 17;
constexpr uint32_t kLookCaptionStyle = 17;

}  // namespace

// ---- message boxes

int32_t ShowGameMessageBox(const char* text, const char* caption, int32_t buttons) {
    // The box is built with the game's colour, the error sound starts, and Run then holds the
    // caller until there is an answer, which it returns. The sound has to come before Run to be
    // heard as the box appears.
    auto* box = new cJXWinMsgBox(text, caption, static_cast<uint32_t>(buttons));
    box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
    PlayLookSound(kLookSoundError);
    return cJXWinMsgBox::Run(box);
}

// Init installs this as the window manager's message box factory. Unlike ShowGameMessageBox it
// neither runs the box nor plays a sound; the box is handed to whoever asked for it.
cIJXWin* MakeGameMessageBox(const cQLString& text, const cQLString& caption, int32_t buttons) {
    auto* box = new cJXWinMsgBox(text.GetCString(), caption.GetCString(), static_cast<uint32_t>(buttons));
    box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
    return box;
}

void ShowErrorBox(const char* text, const char* caption) {
    ShowGameMessageBox(text, caption, kBoxOk);
}

// Mixes the same three components the boxes use into the display's pixel format, so the frame work
// and its graphic system must exist before the call.
uint16_t GetMessageBoxColor() {
    return gFrameWork->GetGraphicSystem()->MakeColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
}

// ---- life

cTovisApp::cTovisApp(const char* exeName)
    : cJXApp(exeName), mRadio(new cQLRadio()), mSettings(std::make_unique<AppSettingsRecord>()) {
    // The application holds a reference of its own for its whole life, and the destructor gives it
    // back.
    mRadio->AddRef();
}

cTovisApp::~cTovisApp() {
    // The global pointer is cleared only when it still names this application's manager. Otherwise
    // it would outlive mResMgr, which goes with the members after this body.
    if (GetAppResMgr() == mResMgr.get())
        SetAppResMgr(nullptr);
    ForgetCloseRequests();
    // The panel state and the shell are destroyed here rather than with the other members, so that
    // both are gone before CloseAllFiles closes what is left open. After a normal Shutdown the
    // shell is already gone and its reset does nothing.
    mPanelState.reset();
    mGameShell.reset();
    // Whatever the game left open is closed before the members go.
    CloseAllFiles();
    mRadio->Release();
}

// The clock is passed by address and lives inside the application, so the service list must have
// finished with it before the application is destroyed.
void cTovisApp::AddAppServices() {
    AddSystemService(mRadio->GetServicePart());
    AddSystemService(&mClock);
}

int cTovisApp::PreTranslateMessage(MSG*) {
    // The behaviour editor takes its messages first once it can open inside the game.
    return 0;
}

// ---- start-up

bool cTovisApp::SetupScreenAndResources() {
    cQLString size;
    // Option r carries a size such as "1024x768". It affects the system check only, not the mode
    // that SetDisplayMode asks for.
    if (gFrameWork->GetCmdLine().GetOptionByLetter('r', size, true))
        ParseScreenSize(size.GetCString(), &mScreenWidth, &mScreenHeight);
    else {
        mScreenWidth = kGameScreenWidth;
        mScreenHeight = kGameScreenHeight;
    }
    // A nonzero result is the exit code for the process; returning false as well keeps the rest of
    // start-up from running.
    if (const int32_t exitCode = CheckSystemRequirements(mScreenWidth, mScreenHeight); exitCode != 0) {
        EndProcess(exitCode);
        return false;
    }
    // This must be set before ReadDataDirectory, which looks for the ini file in the program
    // folder.
    mProgramFolder = ProgramFolderOfExecutable();
    if (!ReadDataDirectory(mDataFolder))
        return false;
    // Install mode needs no more than the folders. No resource manager, languages or display mode
    // are set up, which is why Exit also returns early in that mode.
    if (gFrameWork->IsInstallMode())
        return true;
    // Needs mDataFolder, read just above, and must come before ApplyCommandLine, because option l
    // can choose only a language that is already enabled.
    EnableLanguages();
    SetDisplayMode();
    ApplyCommandLine();
    // The manager is initialised and made the application's global one before registration starts,
    // since RegisterResources fills it.
    mResMgr = std::make_unique<cJXResMgr>();
    mResMgr->Init();
    SetAppResMgr(mResMgr.get());
    cIJXDebugStream* debug = gFrameWork->GetDebugStream();
    debug->WriteText("==== About to register resources, please go get a coke or something while you wait.\n");
    // Timed on the monotonic millisecond clock: wall-clock minutes and seconds go negative across
    // the hour.
    const DWORD start = timeGetTime();
    RegisterResources();
    // The subtraction is unsigned, so it stays right when the clock wraps: a start of 0xFFFFFFF0
    // and an end of 0x10 give 32 msec.
    mRegistrationText = RegistrationDoneText(static_cast<uint32_t>(timeGetTime() - start));
    debug->WriteText(mRegistrationText.GetCString());
    return true;
}

cQLString cTovisApp::ProgramFolderOfExecutable() {
    // A null module name means the running executable itself. Its path is cut down to drive and
    // directory, so the file name is dropped; when the path cannot be had the result is an empty
    // string.
    cQLVersion version(GetModuleHandleA(nullptr), cQLString());
    cQLString exePath;
    if (!version.GetExePath(exePath))
        return cQLString();
    cQLPath path(exePath);
    cQLString folder(path.GetDrive());
    folder.Append(path.GetDirectory().GetCString());
    return folder;
}

cQLString cTovisApp::RegistrationDoneText(uint32_t milliseconds) {
    cQLString text;
    text.Sprintf("==== Finally done registering resources, and it took %u msec\n", milliseconds);
    return text;
}

void cTovisApp::ParseScreenSize(const char* text, uint32_t* width, uint32_t* height) {
    // Only the numbers that match are written. "1024x768" sets both, "1024" sets the width and
    // leaves the height, and null text leaves both, so the caller's values should already be
    // usable.
    if (text != nullptr)
        std::sscanf(text, "%ux%u", width, height);
}

// Collects everything the checks need as plain values, so that SystemCheckFailures can judge them
// without touching the machine itself.
SystemFacts cTovisApp::GatherSystemFacts() {
    SystemFacts facts;
    // A Pentium class or better: CPUID with a leaf 1 that reports family 5 or above.
    if (HasCpuid()) {
        const uint16_t family = GetCpuFamilyByCpuid();
        // The "no family" value is tested by name, so that an unknown processor cannot pass
        // through the comparison whatever number stands for it.
        facts.processorPasses = family != kCpuNoFamily && family >= kCpuFamilyPentium;
    } else {
        facts.processorPasses = false;
    }
    facts.directXFound = GetDirectXVersion(&facts.directXVersion, &facts.platform);
    // The desktop's mode stands in for the screen device context's capabilities.
    const host::DesktopMode desktop = host::GetDesktopMode();
    facts.bitsPerPixel = desktop.bitsPerPixel;
    facts.screenWidth = desktop.width;
    facts.screenHeight = desktop.height;
    return facts;
}

cQLString cTovisApp::SystemCheckFailures(const SystemFacts& facts, uint32_t width, uint32_t height) {
    // Both flags start false, so a platform that is neither NT nor Windows 95 fails the system
    // test and the DirectX test and gets a line for each. The needed version depends on the
    // platform: 0x300 is enough on NT but not on Windows 95.
    bool systemPasses = false;
    bool directXPasses = false;
    if (facts.platform == kPlatformNT) {
        systemPasses = true;
        directXPasses = facts.directXVersion >= kDirectX3;
    } else if (facts.platform == kPlatformWin95) {
        systemPasses = true;
        directXPasses = facts.directXVersion >= kDirectX5;
    }
    // The depth must be exactly 16, so a 32-bit desktop is reported as well, although the player
    // may choose to go on.
    const bool depthPasses = facts.bitsPerPixel == 16;
    // Negative sizes are ruled out before the casts; cast to unsigned, -1 would become 4294967295
    // and pass as an enormous screen.
    const bool sizePasses = facts.screenWidth >= 0 && facts.screenHeight >= 0 &&
                            static_cast<uint32_t>(facts.screenWidth) >= width &&
                            static_cast<uint32_t>(facts.screenHeight) >= height;
    cQLString lines;
    if (!facts.processorPasses)
        lines.Append("\nNot a Pentium processor (or eqivalent), or better.");
    if (!depthPasses)
        lines.Append("\nBit depth isn't set to 16 bpp.");
    if (!systemPasses)
        lines.Append("\nWe don't recognized the OS as NT, Win95, or Win98.");
    if (!directXPasses)
        lines.Append(kNoDirectX);
    if (!sizePasses)
        lines.Append("\nThe screen isn't set big enough (800x600, 1024x768, or bigger).");
    // An empty result means that the machine passed, so the question is added only when at least
    // one failure stands above it. CheckSystemRequirements relies on this and shows its yes/no box
    // only for text that is not empty.
    if (lines.GetLength() != 0)
        lines.Append("\nWould you like to exit now before risking a crash?");
    return lines;
}

int32_t cTovisApp::CheckSystemRequirements(uint32_t width, uint32_t height) {
    // The result is an exit code: 1 ends the process, 0 lets start-up go on. Missing DirectX
    // leaves no choice, while the other failures are listed in a box where any answer but yes
    // continues.
    const SystemFacts facts = GatherSystemFacts();
    if (!facts.directXFound) {
        cQLString text(kCannotStart);
        text.Append(kNoDirectX);
        cJXWinMsgBox::AskHost(text.GetCString(), kFatalCaption, kBoxOk);
        return 1;
    }
    const cQLString failures = SystemCheckFailures(facts, width, height);
    if (failures.GetLength() != 0) {
        cQLString text(kCannotStart);
        text.Append(failures.GetCString());
        // Shown before the windows exist: the host's box.
        if (cJXWinMsgBox::AskHost(text.GetCString(), kFatalCaption, kBoxYesNo) == kAnswerYes)
            return 1;
    }
    // Stand-in: no splash window; the splash window, shown from here until the main windows exist,
    // replaces it.
    return 0;
}

// Callers still return a failure after this call, so their own code does not depend on the process
// ending inside it.
void cTovisApp::EndProcess(int32_t exitCode) {
    gFrameWork->FatalExit(exitCode);
}

cQLString cTovisApp::DataFolderFromIniValue(const cQLString& programFolder, const cQLString& value) {
    // An entry that is present but empty means that the data lies beside the program. Otherwise
    // "D:\Data" becomes "D:\Data\", while "D:/Data/" is kept as it is.
    if (value.GetLength() == 0)
        return programFolder;
    // File names are appended to the folder directly, so it must end with a separator; either kind
    // is accepted as one.
    cQLString folder(value);
    // The index is valid because an empty value has already returned above.
    const char last = value.GetCString()[value.GetLength() - 1];
    if (last != '\\' && last != '/')
        folder.Append("\\");
    return folder;
}

bool cTovisApp::ReadDataDirectory(cQLString& folder) {
    // The folder is written only on success. On failure the player sees the ini path that was
    // tried, the process is told to end with -1, and the caller gets false.
    const cQLString iniPath = JoinPath(mProgramFolder.GetCString(), GetIniName().GetCString());
    cQLIniFile ini(iniPath);
    cQLString value;
    // Only a missing entry is fatal; an empty one passes and is turned into the program folder.
    if (!ini.GetValue(cQLString("Directories"), cQLString("Data"), value)) {
        cQLString text("Could not read data directory from ini file:\n\"");
        text.Append(iniPath.GetCString());
        text.Append("\".");
        ShowGameMessageBox(text.GetCString(), "Fatal Error", kBoxOk);
        EndProcess(-1);
        return false;
    }
    folder = DataFolderFromIniValue(mProgramFolder, value);
    return true;
}

int32_t cTovisApp::RegisterResources() {
    cQLString folder;
    // The ini file is read again here, so mDataFolder always matches the folder the resources are
    // registered from. A failed read gives 0 and registers nothing.
    if (!ReadDataDirectory(folder))
        return 0;
    mDataFolder = folder;
    // The leading colons pick the free function; without them the name would find this method,
    // whose parameters do not fit.
    return ::RegisterResources(mResMgr.get(), folder);
}

void cTovisApp::EnableLanguages() {
    cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
    const cQLString base = JoinPath(mDataFolder.GetCString(), "Res\\Text\\");
    // The last id is kLanguageCount itself, so the loop includes it. Ids without a name are
    // skipped.
    for (uint32_t id = kLanguageEnglish; id <= kLanguageCount; ++id) {
        cQLString name;
        if (!languages->GetLanguageName(static_cast<cIJXString&>(name), id))
            continue;
        cQLString path(base);
        path.Append(name.GetCString()).Append("\\").Append(kAppStringTableFile);
        // A language counts as installed when its string table can be opened, so adding the
        // table's folder is enough to offer it.
        if (FileCanBeOpened(path))
            languages->EnableLanguage(id);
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
        // The native name is tried only when the English one is not found. An unknown or disabled
        // language leaves the current choice as it was.
        if (languages->FindLanguageByEnglishName(value, id) || languages->FindLanguageByNativeName(value, id)) {
            if (languages->IsLanguageEnabled(id))
                languages->SetCurrentLanguage(id);
        }
    }
    // Option x is read and its value is not used.
    gFrameWork->GetCmdLine().GetOptionByLetter('x', value, true);
}

// Builds a line of the form "name; enabled: name name" for the record that Shutdown writes.
cQLString cTovisApp::LanguageText() {
    cQLLanguageManager* languages = gFrameWork->GetLanguageManager();
    cQLString text;
    languages->GetEnglishLanguageName(text, 0);
    text.Append("; enabled:");
    for (uint32_t id = kLanguageEnglish; id <= kLanguageCount; ++id) {
        cQLString name;
        if (languages->IsLanguageEnabled(id) && languages->GetEnglishLanguageName(name, id))
            text.Append(" ").Append(name.GetCString());
    }
    return text;
}

// ---- Init and the windows

bool cTovisApp::Init() {
    // While this is set, DoCommand does not count created or deleted objects or changes of funds
    // as the player's, so opening the first house does not by itself lead to a save question.
    mInitialising = true;
    cJXFileSystem& files = gFrameWork->GetFileSystemObject();
    // The folders are taken from the frame work's file system here, replacing any value read
    // earlier. DataFolderFromIniValue again makes sure of the closing separator that the later
    // path building needs.
    mProgramFolder = cQLString(files.GetAppDrive());
    mProgramFolder.Append(files.GetAppFolder());
    mDataFolder = DataFolderFromIniValue(mProgramFolder, cQLString(files.GetDataFolder()));
    cJXMainWindowW95* mainWindow = gFrameWork->GetGraphicSystemObject().GetMainWindow();
    mMainWindow = mainWindow;
    mainWindow->SetCaption(kMainWindowCaption);
    // The window now holds a pointer to this object, which ForgetCloseRequests must withdraw
    // before the application goes.
    mainWindow->SetCloseRequestHandler(this);
    // The panel state must exist before CreateMainWindows, which hands it to the game view.
    if (mPanelState == nullptr)
        mPanelState = std::make_unique<CPState>(this);
    // The control manager is initialised before SetupUILook fills it with colours, fonts, images
    // and sounds.
    GetWinCtrlMgr()->Init();
    SetupUILook();
    // From here on, boxes that the window manager makes through its factory have the game's
    // colour. Shutdown takes the factory away again.
    if (gWinMgr != nullptr)
        gWinMgr->SetMessageBoxFactory(&MakeGameMessageBox);
    CreateMainWindows();
    RunNeighborhoodWindow();
    // The count is taken just before the house is opened, so the box that follows lists only
    // problems reported during that step.
    const size_t problemsBefore = host::ReportedProblems().size();
    OpenFirstHouse();
    ShowLoadProblems(problemsBefore);
    ApplyRadioSetting();
    mInitialising = false;
    return true;
}

void cTovisApp::SetupUILook() {
    // Nothing in this method stops start-up: what cannot be loaded is noted through NoteLookError
    // and the rest goes on. The list is emptied first so that a second call does not repeat old
    // errors.
    mLookErrors.clear();
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
    static_assert(sizeof kLookColors / sizeof kLookColors[0] == 18);
    for (const LookColor& color : kLookColors)
        look->SetColor(static_cast<uint32_t>(color.id), graphics->MakeColor(color.red, color.green, color.blue));

    // Fonts 0 to 2 are one font: each id holds its own reference.
    cIJXFontSys* fonts = gFrameWork->GetFontSystem();
    const uint32_t ink = graphics->MakeColor(73, 57, 31);
    for (uint32_t id = 0; id < 3; ++id)
        RegisterLookFont(id, fonts->GetFont(kJXControlFontFace, kLookFontSize, 0, ink));
    RegisterLookFont(kLookFontCaption, fonts->GetFont(kJXControlFontFace, kLookFontSize, kLookCaptionStyle,
                                                      graphics->MakeColor(255, 255, 255)));

    for (const LookBitmap& entry : kLookBitmaps) {
        cJXBMP* image = nullptr;
        // A null image is what marks failure; the returned flag only helps LookBitmapError tell a
        // file that cannot be opened from one in an unsupported format.
        const bool listed = LoadBMPResource(entry.resourceId, &image, kJXColor565);
        if (image == nullptr) {
            NoteLookError(LookBitmapError(entry.resourceId, listed));
            continue;
        }
        if (entry.key == kKeyMagenta)
            image->SetColorKey(graphics->MakeColor(255, 0, 255));
        else if (entry.key == kKeyColorZero)
            image->SetColorKey(look->GetColor(kLookColorTransparent));
        // Once SetBitmap accepts the image, the controls keep it. A refusal leaves it with this
        // method, which must delete it.
        if (!look->SetBitmap(entry.slot, image, entry.key == kKeyedSlot || entry.key == kKeyMagenta))
            delete image;  // the controls already hold the earlier one
    }

    cJXSndSys* sound = gFrameWork->GetSoundSystem();
    const cQLString folder = JoinPath(mDataFolder.GetCString(), "Res\\Sound\\Shared\\Sys\\");
    for (const LookSound& entry : kLookSounds) {
        const cQLString path = JoinPath(folder.GetCString(), entry.file);
        // The file is tested before the sound system is, so a missing sound is reported even on a
        // machine where nothing can be played.
        if (!FileCanBeOpened(path)) {
            cQLString text;
            text.Sprintf("Interface sound \"%s\" cannot be opened: missing or unreadable.", path.GetCString());
            NoteLookError(text);
            continue;
        }
        if (sound == nullptr)
            continue;
        // The sound system keeps it by key; the look releases it through the key at its shut-down.
        cJXSnd* loaded = sound->CreateSound(&path, kSourceLoadWhole);
        // The look is given the sound's key only after the sound system has accepted it; a refused
        // sound is released here, as no one else holds it.
        if (sound->AddSound(loaded))
            look->SetSound(entry.slot, loaded->GetKey());
        else
            loaded->Release();
    }

    // Cursors come last because the method returns when there is no cursor manager. A step added
    // below this point would be skipped in that case.
    cQLCursorManager* cursors = gWinMgr != nullptr ? gWinMgr->GetCursorManager() : nullptr;
    if (cursors == nullptr)
        return;
    for (int32_t id : kReplacedCursors)
        cursors->RemoveCursor(id, true);
    const cQLString cursorFolder = JoinPath(mDataFolder.GetCString(), "res\\ui\\shared\\cursors\\");
    for (const LookCursor& entry : kLookCursors) {
        // A cursor that does not load is still registered: it shows no pointer.
        auto* cursor = new cQLCursor(JoinPath(cursorFolder.GetCString(), entry.file));
        if (cursor->GetLoadError().GetLength() != 0) {
            cQLString text;
            text.Sprintf("Interface cursor %d: %s", static_cast<int>(entry.id), cursor->GetLoadError().GetCString());
            NoteLookError(text);
        }
        // A cursor that the manager refuses still belongs to this method, so it is deleted.
        if (!cursors->AddCursor(cursor, entry.id))
            delete cursor;
    }
}

void cTovisApp::RegisterLookFont(uint32_t id, cJXFont* font) {
    // The method takes over the caller's font reference: either the control manager keeps it under
    // the id or it goes back to the font system. A null font is noted as an error and the id is
    // left unset.
    if (font == nullptr) {
        cQLString text;
        text.Sprintf("Interface font %u cannot be made.", static_cast<unsigned>(id));
        NoteLookError(text);
        return;
    }
    if (!GetWinCtrlMgr()->SetFont(id, font))
        gFrameWork->GetFontSystem()->ReleaseFont(font);
}

cQLString cTovisApp::LookBitmapError(int32_t resourceId, bool listed) {
    cQLString text;
    cJXResMgr* manager = GetAppResMgr();
    // An id may refer to another resource, so the entry is looked up under the id it resolves to,
    // while the message names the id that was asked for. A result of 0 means no reference, and the
    // id stands for itself.
    const int32_t target = manager != nullptr && manager->ResolveReference(resourceId) != 0
                               ? manager->ResolveReference(resourceId)
                               : resourceId;
    const cJXResEntry* entry = manager != nullptr ? manager->FindEntry(target) : nullptr;
    // This case also covers having no resource manager, since the entry is null then too.
    if (entry == nullptr)
        text.Sprintf("Interface bitmap %d is not in the resource tables.", static_cast<int>(resourceId));
    else if (!listed)
        text.Sprintf("Interface bitmap %d (\"%s\") cannot be opened: missing or unreadable.",
                     static_cast<int>(resourceId), entry->location.GetCString());
    else
        text.Sprintf("Interface bitmap %d (\"%s\") is not an uncompressed 8- or 24-bit BMP.",
                     static_cast<int>(resourceId), entry->location.GetCString());
    return text;
}

void cTovisApp::NoteLookError(const cQLString& text) {
    // The list keeps the bare text; the line break is added only to the copy for the debug stream.
    mLookErrors.push_back(text);
    cQLString line(text);
    line.Append("\n");
    gFrameWork->GetDebugStream()->WriteText(line.GetCString());
}

void cTovisApp::ReleaseCursors() {
    // Either pointer may be null, as when Exit follows a start-up that never had a window manager.
    if (gWinMgr != nullptr && gWinMgr->GetCursorManager() != nullptr)
        gWinMgr->GetCursorManager()->RemoveAllCursors(true);
}

bool cTovisApp::CreateMainWindows() {
    // The guard makes a second call harmless: with a view already there, only the main window is
    // shown again.
    if (mGameView == nullptr && mMainWindow != nullptr) {
        // The shell is made and published as the instance before the view, because adding the view
        // starts the game world and that needs the shell.
        if (mGameShell == nullptr) {
            mGameShell = std::make_unique<GameShell>();
            GameShell::SetInstance(mGameShell.get());
        }
        mGameView = new cXRDTovisView(this, mPanelState.get());
        JXRect rect;
        mMainWindow->GetRect(&rect);
        // The child's rectangle is relative to the main window, so only the size is taken: a
        // window from (100, 50) to (900, 650) gives a view of 800 by 600 at the origin.
        mGameView->SetRect(JXRect{0, 0, rect.right - rect.left, rect.bottom - rect.top});
        // The view starts the game world when it is created; a game world that did not start goes.
        if (mMainWindow->AddChild(mGameView))
            mGameShell->SetGameView(mGameView);
        else {
            // The reason is copied out before the reset, because the shell that holds it is
            // destroyed on the next line.
            const std::string reason = mGameShell->GetStartUpError();
            mGameShell.reset();
            // Without its shell there is nothing to play: the player hears why, and the game ends
            // rather than show an empty field.
            if (!reason.empty()) {
                ShowErrorBox(reason.c_str(), "Fatal Error");
                gFrameWork->Quit(kNoGameWorldExitCode);
            }
        }
    }
    // Stand-in: only the game view; the control panel and the splash window are created here too.
    if (mMainWindow != nullptr)
        mMainWindow->Show();
    return true;
}

void cTovisApp::DeleteWindows() {
    if (mGameView != nullptr && mMainWindow != nullptr) {
        // A view that the main window refused is not its child but still has to be destroyed, so
        // only the removal depends on this test.
        if (mMainWindow->IsChild(mGameView))
            mMainWindow->RemoveChild(mGameView);
        gWinMgr->DestroyWindow(mGameView);
    }
    // Both pointers are cleared so that a second call does nothing. The main window is only
    // forgotten, not destroyed: it came from the graphic system.
    mGameView = nullptr;
    mMainWindow = nullptr;
}

int32_t cTovisApp::RunNeighborhoodWindow() {
    // Stand-in: nothing is run and the caller stays where it is; the neighbourhood window, where the
    // player picks a house, replaces it.
    return 0;
}

// Until the neighbourhood window lets the player pick, the game opens the neighbourhood's first house,
// in live mode.
void cTovisApp::OpenFirstHouse() {
    GameShell* shell = GameShell::GetInstance();
    if (shell == nullptr || shell->GetHouse() == nullptr)
        return;
    HouseViewer* viewer = shell->GetHouseViewer();
    // Any record left from earlier is dropped before loading, so that HasRestoredRecord afterwards
    // speaks for this house alone.
    if (viewer != nullptr)
        viewer->ForgetRestoredRecord();
    // A house that cannot be loaded leaves the plot empty, and the game runs on it.
    const bool loaded = LoadHouse(kFirstHouseNumber);
    // A house saved without its view's place: the view looks at its objects.
    if (loaded && viewer != nullptr && !viewer->HasRestoredRecord()) {
        // The sums are 64-bit so that adding up many positions cannot overflow. The view goes to
        // their average: objects at v 100 and 300 give 200.
        int64_t v = 0;
        int64_t h = 0;
        int64_t count = 0;
        for (cXObject* object = shell->GetHouse()->GetObjectModule()->GetHead(); object != nullptr;
             object = object->GetNext()) {
            if (!object->IsPlaced())
                continue;
            v += object->GetPosition().v;
            h += object->GetPosition().h;
            ++count;
        }
        // With no placed objects there is no average, and the test also prevents a division by
        // zero; the view then stays where it is.
        if (count > 0)
            viewer->CenterOnWorldPoint(static_cast<int32_t>(v / count), static_cast<int32_t>(h / count));
    }
    StartLiveMode();
    // The panel takes the loaded house's speed, zoom and rotation now, so that nothing it holds from the
    // load overrides what is set after start-up.
    if (mPanelState != nullptr)
        mPanelState->Update(false);
}

// The files that could not be loaded were named on standard error as they failed; a player at a
// window sees them too, in one box, once the house is up. Headless runs list them in the summary.
void cTovisApp::ShowLoadProblems(size_t problemsBefore) {
    const std::vector<std::string> problems = host::ReportedProblems();
    // An equal count means that opening the house added no problem. A headless run has nobody to
    // close a box, so it must not open one.
    if (host::IsHeadless() || problems.size() <= problemsBefore)
        return;
    ShowGameMessageBox(LoadProblemsText(problems, problemsBefore).c_str(), kLoadProblemsCaption, kBoxOk);
}

std::string cTovisApp::LoadProblemsText(const std::vector<std::string>& problems, size_t first) {
    constexpr size_t kShownProblems = 8;  // a box taller than the screen hides its button
    std::string text;
    size_t shown = 0;
    for (size_t i = first; i < problems.size() && shown < kShownProblems; ++i, ++shown)
        text += problems[i] + "\n";
    // With 13 problems and first at 2, eight lines are shown and 13 - 2 - 8 = 3 are counted as
    // more. The subtraction is unsigned, so first must not exceed the number of problems;
    // ShowLoadProblems checks this before calling.
    if (problems.size() - first > shown)
        text += "and " + std::to_string(problems.size() - first - shown) + " more, listed on standard error\n";
    return text;
}

void cTovisApp::ApplyRadioSetting() {
    cQLString root(mDataFolder);
    root.Append("res\\sound\\radio\\");
    mRadio->SetLanguageManager(gFrameWork->GetLanguageManager());
    mRadio->SetSoundSystem(gFrameWork->GetSoundSystem());
    mRadio->SetRootFolder(root);
    // Init comes after the managers and the root folder are set and before stations are counted or
    // selected. The on/off switch from the command line is applied last, once a station has been
    // chosen.
    mRadio->Init();
    const char* named = reinterpret_cast<const char*>(mSettings->head);
    if (named[0] != '\0') {
        char code[kRadioStationCodeLength] = {};
        // The code is a fixed-length field: a longer name is cut, a shorter one is filled up with
        // the zeros set above, and a full one has no closing zero.
        std::memcpy(code, named, std::min<size_t>(std::strlen(named), kRadioStationCodeLength));
        mRadio->SelectStationById(code);
    } else if (mRadio->GetStationCount() > 0) {
        // With no station in the settings, one is picked at random. RandomBelow gives 0 up to one
        // less than the count, which is why the count must be above zero.
        RandomGenerator random(RandomGenerator::kSeedFromClock);
        mRadio->SelectStation(
            static_cast<int32_t>(random.RandomBelow(static_cast<uint32_t>(mRadio->GetStationCount()))));
    }
    cQLString value;
    if (gFrameWork->GetCmdLine().GetOptionByName(cQLString("radio"), value, true)) {
        // Only the beginning of the value is compared. Any other value, like a missing option,
        // leaves the radio as it is.
        if (value.StartsWith("off", 3))
            mRadio->TurnOff();
        else if (value.StartsWith("on", 2))
            mRadio->TurnOn();
    }
}

void cTovisApp::SaveRadioSetting() {
    char code[kRadioStationCodeLength] = {};
    // Without a current station the setting from before is kept rather than erased.
    if (!mRadio->GetCurrentStationId(code))
        return;
    static_assert(sizeof(mSettings->head) > kRadioStationCodeLength, "the code and its terminating zero");
    // Clearing the whole field first leaves a zero behind the code, which ApplyRadioSetting needs
    // because it measures the saved name with strlen.
    std::memset(mSettings->head, 0, sizeof(mSettings->head));
    std::memcpy(mSettings->head, code, kRadioStationCodeLength);
}

// ---- shut-down

cQLString cTovisApp::GameTimeText(const cSimulator& simulator) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    const int32_t month = simulator.GetGlobal(kGlobalMonth);
    const int32_t hour = simulator.GetGlobal(kGlobalHour);
    cQLString text;
    // Hours run from 0 to 23 and are shown on a 12-hour clock: 0 gives (0 + 11) % 12 + 1 = 12 AM,
    // 12 gives 12 PM and 13 gives 1 PM. A month outside 1 to 12 is shown as "?" instead of reading
    // past the table.
    text.Sprintf("%d %s %d %d:%02d %s", static_cast<int>(simulator.GetGlobal(kGlobalDay)),
                 month >= 1 && month <= 12 ? kMonths[month - 1] : "?",
                 static_cast<int>(simulator.GetGlobal(kGlobalYear)), static_cast<int>((hour + 11) % 12 + 1),
                 static_cast<int>(simulator.GetGlobal(kGlobalMinute)), hour < 12 ? "AM" : "PM");
    return text;
}

std::string cTovisApp::HouseText(const House& house) {
    return std::to_string(house.GetHouseNumber()) + " \"" + house.GetName() + "\" (" + house.GetPath() + ")";
}

cQLString cTovisApp::PlotText(const cSimulator& simulator) {
    // The failure figure counts objects whose error code is not zero, so one object adds at most
    // one. Without an object module both counts stay 0 and no people are listed.
    int32_t objects = 0;
    int32_t failed = 0;
    if (ObjectModule* module = simulator.GetObjectModule()) {
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            ++objects;
            failed += object->GetErrorCode() != 0 ? 1 : 0;
        }
    }
    cQLString text;
    text.Sprintf("%d objects, %d ticks, %d behaviour errors", static_cast<int>(objects),
                 static_cast<int>(simulator.GetTickCount()), static_cast<int>(failed));
    if (ObjectModule* module = simulator.GetObjectModule()) {
        for (cXObject* person : module->GetPeople()) {
            text += PersonText(*person);
        }
    }
    return text;
}

cQLString cTovisApp::PersonText(cXObject& person) {
    // A missing data cell reads as 0, so the line can be built for a person without it.
    const auto word = [&person](int16_t index) {
        const int16_t* cell = person.GetPersonDataCell(index);
        return cell != nullptr ? static_cast<int>(*cell) : 0;
    };
    cQLString line;
    line.Sprintf("\nperson %d: %d meals, %d sleeps, %d walks; motives", static_cast<int>(person.GetId()),
                 word(kTallyMealsWord), word(kTallySleepsWord), word(kTallyWalksWord));
    for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
        const float* motive = person.GetMotiveCell(m);
        cQLString value;
        // Motives are rounded to the nearest whole number, with halves going away from zero: 49.5
        // is shown as 50. A missing motive is shown as 0.
        value.Sprintf(" %d", motive != nullptr ? static_cast<int>(std::lround(*motive)) : 0);
        line += value;
    }
    return line;
}

bool cTovisApp::Shutdown() {
    GameShell* shell = GameShell::GetInstance();
    cSimulator* simulator = shell != nullptr ? shell->GetSimulator() : nullptr;
    // The records are written first, while the simulator and the house can still be read. Where
    // there is no simulator or no loaded house an empty text is recorded.
    RecordGameTimeReached(simulator != nullptr ? GameTimeText(*simulator).GetCString() : "");
    RecordPlotReached(simulator != nullptr ? PlotText(*simulator).GetCString() : "");
    RecordHouseReached(shell != nullptr && shell->GetHouse() != nullptr && mHouseNumber != -1
                           ? HouseText(*shell->GetHouse()).c_str()
                           : "");
    RecordLanguageReached(LanguageText().GetCString());
    ForgetCloseRequests();
    // The view is destroyed while the control look and the shell still exist, since it was created
    // on top of both.
    DeleteWindows();
    if (gWinMgr != nullptr)
        gWinMgr->SetMessageBoxFactory(nullptr);
    GetWinCtrlMgr()->Shutdown();
    mGameShell.reset();
    return true;
}

bool cTovisApp::Exit() {
    // Install mode left start-up before the resource manager was made, so there is nothing to
    // undo.
    if (gFrameWork->IsInstallMode())
        return true;
    ReleaseCursors();
    SaveRadioSetting();
    mResMgr.reset();
    if (GetAppResMgr() != nullptr)
        SetAppResMgr(nullptr);
    return true;
}

// ---- houses and commands

void cTovisApp::MarkAllChanged(bool refresh) {
    if (mPanelState == nullptr)
        return;
    // Marking alone leaves the redraw to the panel's next refresh; with refresh set it happens at
    // once.
    mPanelState->MarkChanged(CPState::kChangeAll);
    if (refresh)
        mPanelState->Refresh();
}

bool cTovisApp::LoadHouse(int32_t houseNumber) {
    GameShell* shell = GameShell::GetInstance();
    // While the house loads, DoCommand ignores changes of funds, passing time, selection and undo
    // states, which would otherwise mark the house as changed.
    mLoading = true;
    // The error starts as "not opened", so a missing shell or house is reported to the player like
    // a file that failed to load.
    OSErr error = kHouseErrNotOpened;
    if (shell != nullptr && shell->GetHouse() != nullptr)
        error = shell->GetHouse()->Load(shell->GetNeighborhood(), static_cast<int16_t>(houseNumber));
    mLoading = false;
    if (error != 0) {
        ShowErrorBox("Could not load house.", "Error");
        return false;
    }
    // This has to follow the load: outside start-up, objects created by loading reach DoCommand
    // and set the flag, though the player has changed nothing.
    mChanged = false;
    mHouseNumber = houseNumber;
    MarkAllChanged(true);
    if (mPanelState != nullptr)
        mPanelState->SetMode(CPState::kModeLive, false);
    return true;
}

int16_t cTovisApp::WriteHouse(int32_t houseNumber) {
    GameShell* shell = GameShell::GetInstance();
    // The result is zero on success and an error code otherwise, so a missing house must return an
    // error and not 0.
    if (shell == nullptr || shell->GetHouse() == nullptr)
        return kHouseErrNotOpened;
    return shell->GetHouse()->Save(shell->GetNeighborhood(), static_cast<int16_t>(houseNumber),
                                   shell->GetSaveVersion());
}

bool cTovisApp::SaveHouse(int32_t houseNumber) {
    // A number of -1 stands for the house being played. If none is loaded either, there is nowhere
    // to save and the result is false.
    if (houseNumber == -1)
        houseNumber = mHouseNumber;
    if (houseNumber == -1)
        return false;
    bool saved = false;
    // Saving a house under its own number needs no question. With house 1 loaded, saving as 2 asks
    // first, and an accepted save makes 2 the current house.
    if (houseNumber == mHouseNumber ||
        ShowGameMessageBox("Overwrite existing house?", "Save", kBoxYesNo) == kAnswerYes) {
        if (GameShell* shell = GameShell::GetInstance())
            shell->RestoreSpeed();
        if (WriteHouse(houseNumber) != 0) {
            ShowErrorBox("Could not save house. File is probably read-only.", "Error");
            return false;
        }
        mChanged = false;
        mHouseNumber = houseNumber;
        saved = true;
    }
    MarkAllChanged(false);
    // Declining the overwrite saves nothing, and the callers must not go on as if it had.
    return saved;
}

bool cTovisApp::AskSaveGame() {
    // Answering no gives up the changes, and the flag is then cleared so the question is not
    // repeated. False comes back only when the player wanted a save and it failed, which tells the
    // caller to stop.
    if (mChanged && ShowGameMessageBox("Do you want to save the game?", "Save", kBoxYesNo) == kAnswerYes) {
        if (!SaveHouse(-1))
            return false;
    }
    mChanged = false;
    return true;
}

bool cTovisApp::Quit(bool ask) {
    bool quit = true;
    // The order of the two conditions matters: cancelling the first box skips the save question,
    // and a save that fails keeps the game running.
    if (ask)
        quit = ShowGameMessageBox("Are you sure you want to quit?", "Quit", kBoxOkCancel) == kAnswerOk && AskSaveGame();
    if (quit)
        gFrameWork->Quit(0);
    return quit;
}

void cTovisApp::OnCloseRequest() {
    // Without a house there is nothing to lose. A close asked while a message box is up (one of the
    // quit questions, or a box the game waits on) is the player insisting: the quit request ends every
    // modal run without an answer, as the frame budget's does, so nothing is saved.
    const bool boxUp = gWinMgr != nullptr && dynamic_cast<cJXWinMsgBox*>(gWinMgr->GetModalWindow()) != nullptr;
    // The cast above recognises message boxes only, so another kind of modal window still leads to
    // the usual questions.
    if (mHouseNumber == -1 || boxUp)
        gFrameWork->Quit(0);
    else
        Quit(true);
}

void cTovisApp::ForgetCloseRequests() {
    // The destructor calls this as well as Shutdown, possibly after the frame work has gone. The
    // handler is removed only if it is still this object, so a second call does nothing and
    // another handler is left in place.
    if (gFrameWork == nullptr)
        return;
    cJXMainWindowW95* mainWindow = gFrameWork->GetGraphicSystemObject().GetMainWindow();
    if (mainWindow->GetCloseRequestHandler() == this)
        mainWindow->SetCloseRequestHandler(nullptr);
}

void cTovisApp::StartLiveMode() {
    // The objects' trees are run before the panel enters live mode; with no current object module
    // only the mode is set.
    if (gCurrentObjectModule != nullptr)
        gCurrentObjectModule->RunTree53OfAll();
    if (mPanelState != nullptr)
        mPanelState->SetMode(CPState::kModeLive, false);
}

void cTovisApp::ToggleRadio() {
    if (mRadio->IsOn())
        mRadio->TurnOff();
    else
        mRadio->TurnOn();
}

int16_t cTovisApp::DoCommand(int16_t code, int32_t) {
    // The result is 1 for a command known here and 0 for any other, so the sender can tell whether
    // it was taken.
    switch (code) {
        case kCmdObjectDeleted:
        case kCmdObjectCreated:
            // Loading is not tested here, so objects created by a load do set the flag; LoadHouse
            // clears it once the load has succeeded.
            if (!mInitialising)
                mChanged = true;
            return 1;
        case kCmdFundsChanged:
            // Funds also move while a house is being set up, so both flags must be clear before
            // this counts as a change by the player.
            if (!mLoading && !mInitialising) {
                mChanged = true;
                MarkAllChanged(true);
            }
            return 1;
        case kCmdMinutePassed:
        case kCmdDayPassed:
        case kCmdSelectionChanged:
        case kCmdUndoState:
        case kCmdRedoState:
            // These count even during start-up, as long as no load is running. A passing minute or
            // a new selection is therefore enough to make quitting offer a save.
            if (!mLoading) {
                mChanged = true;
                MarkAllChanged(true);
            }
            return 1;
        case kCmdSimulationStepped:
            // A simulation step does not mark the house as changed. It only tells the panel to
            // update, and only in live mode.
            if (mPanelState != nullptr && mPanelState->GetMode() == CPState::kModeLive)
                mPanelState->MarkChanged(CPState::kChangeStepped);
            return 1;
        case kCmdSaveAndLeave:
            // Sounds are stopped first so that they do not play on behind an error box or after
            // the player has left the house.
            if (SoundEffectPool* pool = SoundEffectPool::GetGamePool())
                pool->StopAll();
            if (mHouseNumber == -1) {
                // Nothing was loaded from a neighbourhood, so there is no house to save into.
                ShowErrorBox("Could not save house.", "Error");
                return 1;
            }
            // Only a house that was saved may be left; otherwise the player stays in it (a failed save
            // has shown its error box).
            if (SaveHouse(-1))
                RunNeighborhoodWindow();
            return 1;
        default:
            return 0;
    }
}
