// The game's application object: a system service of the framework that checks the machine, finds the
// data folder, sets the display mode, compiles the resource tables, loads the window look, creates the
// main game view, and afterwards answers the game's commands (changes, loading and saving houses,
// quitting).
//
// One class, defined in files by concept: cTovisApp.cpp (its life, start-up and shut-down),
// cTovisAppSystemCheck.cpp, cTovisAppLook.cpp, cTovisAppHouseFiles.cpp, cTovisAppCommands.cpp,
// cTovisAppRadio.cpp, cTovisAppRunReport.cpp (the texts of the run's summary), GameMessageBoxes.cpp (the
// game's message boxes declared below), and game/panels/MainWindows.cpp (the main windows).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/cJXApp.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXCloseRequestHandler.h"
#include "framework/gfx/cJXCheatCodeManager.h"
#include "framework/platform/cJXClock.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/sound/cQLRadio.h"
#include "game/app/GameScreen.h"
#include "game/shell/MotiveLowTally.h"
#include "sim/tree/Commander.h"

class CPState;
class GameShell;
class House;
class cIJXWin;
class cJXBMP;
class cJXFont;
class cXRDTovisView;
class cWinCPanel;
class cSimulator;
class cXObject;

// The settings record handed out through the application's interface. The radio reads the first
// bytes when it chooses a station and writes them at exit.
struct AppSettingsRecord {
    uint8_t head[8] = {};
    char path[260] = {};
    int32_t value1 = -1;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    uint8_t flags[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int32_t value5 = 1;
    int32_t value6 = 1024;
    int32_t value7 = 1024;
};

// The game's own interface: what panels and the radio ask of the application.
class cITovisApp {
public:
    // The registry the lines the player types go to.
    virtual cIJXCheatCodeManager* GetCheatCodes() = 0;
    virtual cQLRadio* GetRadio() = 0;
    virtual cJXClock* GetClock() = 0;
    virtual AppSettingsRecord* GetSettings() = 0;
    virtual cQLString GetIniName() = 0;

protected:
    ~cITovisApp() = default;
};

// What the system check looks at, gathered from the graphic system and the host.
struct SystemFacts {
    bool processorPasses = true;
    bool directXFound = true;
    uint32_t directXVersion = 0;
    uint32_t platform = 0;  // 1 Windows 95 or 98, 2 Windows NT, 0 unknown
    int32_t bitsPerPixel = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// Message-box button sets and the answers of ShowGameMessageBox.
enum GameBoxButtons : int32_t {
    kBoxOk = 0,
    kBoxOkCancel = 1,
    kBoxRetryCancel = 2,
    kBoxYesNo = 3,
    kBoxYesNoCancel = 4,
    kBoxAbortRetryIgnore = 5
};
enum GameBoxAnswer : int32_t {
    kAnswerAbort = 1,
    kAnswerCancel = 2,
    kAnswerIgnore = 3,
    kAnswerNo = 4,
    kAnswerOk = 5,
    kAnswerRetry = 6,
    kAnswerYes = 7
};

// A modal message box of the game; returns the button pressed (GameBoxAnswer).
int32_t ShowGameMessageBox(const char* text, const char* caption, int32_t buttons);
void ShowErrorBox(const char* text, const char* caption);
// The box the window manager's MessageBox shows: the game's drawn box in the game's colour.
cIJXWin* MakeGameMessageBox(const cQLString& text, const cQLString& caption, int32_t buttons);
// The base colour of the game's message boxes (also used by the simulation's dialogs).
uint16_t GetMessageBoxColor();

class cTovisApp : public cJXApp, public cITovisApp, public Commander, public cIJXCloseRequestHandler {
public:
    explicit cTovisApp(const char* exeName);
    ~cTovisApp() override;

    // Framework hooks.
    bool Init() override;
    bool OnTick(uint32_t) override { return false; }
    bool Shutdown() override;
    void AddAppServices() override;
    int PreTranslateMessage(MSG* msg) override;
    // The start-up step, run before the framework starts its services.
    bool PreStartUp() override { return SetupScreenAndResources(); }
    bool Exit() override;

    bool SetupScreenAndResources();
    virtual bool CreateMainWindows();
    virtual void DeleteWindows();
    virtual void SetDisplayMode();
    virtual void ApplyCommandLine();
    virtual void EnableLanguages();
    // The string table of a language in the data folder; empty for an unknown language.
    cQLString LanguageTextsPath(uint32_t language) const;
    virtual void SetupUILook();
    virtual void ReleaseCursors();
    virtual void ApplyRadioSetting();
    // Asks first when `ask`; returns whether the game quits.
    virtual bool Quit(bool ask);
    // Closing the main window: with a house open, the questions of Quit(true). Without a house, or
    // asked again while a message box is up (those questions among them), the program ends at once
    // unsaved, the box ending as if cancelled.
    void OnCloseRequest() override;

    // The neighbourhood, modally: the player picks a house there (or leaves, or quits). Returns the
    // window's modal result. A headless run that no script points at picks kFirstHouseNumber by itself.
    virtual int32_t RunNeighborhoodWindow();
    // Whether the neighbourhood picks by itself: nobody is there to pick.
    static bool NeighborhoodPicksBySelf();
    // What a pick in the neighbourhood does: the house loaded, its view on the household (unless the
    // house keeps its own view), its objects' live-mode trees run, live mode. False when it cannot load.
    bool EnterHouse(int32_t houseNumber);
    bool LoadHouse(int32_t houseNumber);
    // Whether the neighbourhood has a lot of that number: its house file is in the neighbourhood's
    // folder. A number without one (the keys 5 to 9 of the sample) is no house to enter.
    bool HasHouse(int32_t houseNumber) const;
    // True when the house was saved. False when there is no house to save, when the player declined
    // to overwrite another house, or when the save failed (after its error box).
    bool SaveHouse(int32_t houseNumber);
    bool AskSaveGame();
    void StartLiveMode();
    void ToggleRadio();
    // Writes the current station's code into the settings record, for the next start.
    void SaveRadioSetting();

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // cITovisApp.
    cIJXCheatCodeManager* GetCheatCodes() override { return &mCheatCodes; }
    cQLRadio* GetRadio() override { return mRadio; }
    cJXClock* GetClock() override { return &mClock; }
    AppSettingsRecord* GetSettings() override { return mSettings.get(); }
    cQLString GetIniName() override { return cQLString("Tovis.ini"); }

    // The system check. Returns 0 to go on, otherwise the exit code the process ends with.
    int32_t CheckSystemRequirements(uint32_t width, uint32_t height);
    // The lines of the failed checks after "Cannot start game because:" (empty when all pass), the
    // question included.
    static cQLString SystemCheckFailures(const SystemFacts& facts, uint32_t width, uint32_t height);
    static SystemFacts GatherSystemFacts();
    // Reads "%ux%u" over the given size; parts that do not parse keep their value.
    static void ParseScreenSize(const char* text, uint32_t* width, uint32_t* height);
    // The text of the start-up box that lists the files that could not be loaded, from `first` on.
    static std::string LoadProblemsText(const std::vector<std::string>& problems, size_t first);
    // The problems reported from `first` on that no box has answered yet: a house that failed to load
    // said so in its own box, and what its attempt reported belongs to that attempt alone.
    std::vector<std::string> UnansweredLoadProblems(size_t first) const;
    // The data folder that the ini value names: the program folder when it is empty, and always ending
    // with a separator, since file names are appended to it directly.
    static cQLString DataFolderFromIniValue(const cQLString& programFolder, const cQLString& value);
    // The drive and folder of the executable's path, from its version information.
    static cQLString ProgramFolderOfExecutable();
    // Reads "Tovis.ini" beside the program. False (after the fatal box) when the key is missing, its value
    // is too long, or (but in an install run) it names no data folder.
    bool ReadDataDirectory(cQLString& folder);
    // Why `folder`, which the ini file's Data value names, is no data folder (missing, unreachable, not a
    // folder, without a resource list), naming the ini file, the key and the value (`writtenValue`, in the
    // ini file's own bytes); empty when it is one.
    static std::string NoDataFolderText(const std::string& iniPath, const std::string& writtenValue,
                                        const std::string& folder);
    // The longest data folder the ini may name: every file the game opens is looked for below it, so a
    // megabyte of path would make each open crawl, and no system opens a path this long anyway.
    static constexpr size_t kLongestDataFolderValue = 4096;
    // Registers every table that "resources.ini" of the data folder read at the start-up lists up to the
    // first gap; returns how many.
    int32_t RegisterResources();

    cJXResMgr* GetResMgr() const { return mResMgr.get(); }
    CPState* GetPanelState() const { return mPanelState.get(); }
    cXRDTovisView* GetGameView() const { return mGameView; }
    cWinCPanel* GetControlPanel() const { return mControlPanel; }
    const cQLString& GetProgramFolder() const { return mProgramFolder; }
    const cQLString& GetDataFolder() const { return mDataFolder; }
    uint32_t GetScreenWidth() const { return mScreenWidth; }
    uint32_t GetScreenHeight() const { return mScreenHeight; }
    int32_t GetHouseNumber() const { return mHouseNumber; }
    bool IsChanged() const { return mChanged; }
    bool IsInitialising() const { return mInitialising; }
    // What the last SetupUILook could not load: one line per font, bitmap or sound, naming it and why.
    const std::vector<cQLString>& GetLookErrors() const { return mLookErrors; }
    // The debug text of the last resource registration.
    const cQLString& GetRegistrationText() const { return mRegistrationText; }

    // "1 April 1997 8:12 AM": the simulator's date and time from its globals.
    static cQLString GameTimeText(const cSimulator& simulator);
    // The plot's objects, ticks run and objects stopped by a behaviour error, then a line per person
    // (with its low motives' shares from `lows`, when given).
    static cQLString PlotText(const cSimulator& simulator, const MotiveLowTally* lows = nullptr);
    // What an input script's wait looks in: "game time " and the game time, then the plot as above;
    // empty without a house.
    static std::string ScriptStateText();
    // The house by number, name and file: 2 "Sample House" (./House02.iff).
    static std::string HouseText(const House& house);
    // One line of the summary: the person's id and name, what it did, its sixteen motives and, from
    // `lows`, the share of the run each scored motive spent low: person 12 "Ada": 1 meals, ...; low 0 ...
    static cQLString PersonText(cXObject& person, const MotiveLowTally* lows = nullptr);
    // The current language's English name and the enabled ones: "French; enabled: English French".
    static cQLString LanguageText();
    // "Finally done registering" text for a registration that took `milliseconds`.
    static cQLString RegistrationDoneText(uint32_t milliseconds);

protected:
    // Writes the house and its family through the neighbourhood: empty when both were saved, else what
    // the player is told (the file or folder at fault, why, and what was and was not saved).
    virtual std::string WriteHouse(int32_t houseNumber);
    // Ends the process after a fatal start-up check; it does not come back.
    [[noreturn]] virtual void EndProcess(int32_t exitCode);
    void SetHouseNumber(int32_t houseNumber) { mHouseNumber = houseNumber; }
    void SetChanged(bool changed) { mChanged = changed; }

private:
    void MarkAllChanged(bool refresh);
    // Tells the player, after a house save, when the neighbourhood's file will refuse its own save.
    void TellNeighborhoodUnsaved();
    // Registers a look font with the control manager, or gives it back when it cannot be.
    void RegisterLookFont(uint32_t id, cJXFont* font);
    static cQLString LookBitmapError(int32_t resourceId, bool listed);
    void NoteLookError(const cQLString& text);
    void ShowLoadProblems(size_t problemsBefore);
    // Takes the application back from the main window's close requests, when it is the one installed.
    void ForgetCloseRequests();

    cIJXWin* mMainWindow = nullptr;
    cXRDTovisView* mGameView = nullptr;
    cWinCPanel* mControlPanel = nullptr;
    // The game world object: made with the main game view, which starts it, and kept until shut-down.
    std::unique_ptr<GameShell> mGameShell;
    cJXCheatCodeManager mCheatCodes;
    cJXClock mClock;
    // Reference counted: the application holds one reference from construction to destruction.
    cQLRadio* mRadio;
    cQLString mProgramFolder;
    cQLString mDataFolder;
    std::unique_ptr<AppSettingsRecord> mSettings;
    std::unique_ptr<cJXResMgr> mResMgr;
    std::unique_ptr<CPState> mPanelState;
    // How long each person's motives stayed low while the game stepped, for the summary.
    MotiveLowTally mMotiveLows;
    int32_t mHouseNumber = -1;

public:
    // The sample household's house: the one a neighbourhood with nobody to pick enters.
    static constexpr int32_t kFirstHouseNumber = 2;

private:
    bool mLoading = false;
    // The reported problems of each house load that failed, as [first, end) of the problem list.
    std::vector<std::pair<size_t, size_t>> mFailedLoadProblems;
    bool mInitialising = false;
    bool mChanged = false;
    uint32_t mScreenWidth = kGameScreenWidth;
    uint32_t mScreenHeight = kGameScreenHeight;
    cQLString mRegistrationText;
    // What SetupUILook could not load, each line also written to the debug stream.
    std::vector<cQLString> mLookErrors;
};
