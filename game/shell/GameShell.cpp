#include "game/shell/GameShell.h"

#include <cstring>
#include <string>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/diagnostics/ErrorText.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/person/cXPerson.h"
#include "editor/windows/CTraceDialog.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "framework/platform/QLUtility.h"
#include "framework/sound/cJXSndSys.h"
#include "game/panels/PeopleRoster.h"
#include "game/shell/SoundEffectPool.h"
#include "game/tools/ToolSet.h"
#include "host/FileDialogs.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "host/Time.h"
#include "resfile/files/ResFile.h"
#include "resfile/paths/PathFunctions.h"
#include "resfile/timing/ProfileTimers.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/house/Random.h"
#include "sim/house/ResFileProblem.h"
#include "sim/house/cSimulator.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/palette/PalWrap.h"
#include "view/palette/PaletteForToolbox.h"
#include "view/sprites/ShellSpriteFile.h"
#include "view/sprites/SpriteSet.h"
#include "view/sprites/SpriteSetCache.h"
#include "view/terrain/cTerrain.h"

SpriteSet* gSpriteSet = nullptr;
GameShell* GameShell::instance_ = nullptr;

const char* const GameShell::kTimerLabels[5] = {" Overhead", "TopLevel Time", "  All Tovis", "  One Tovis",
                                                "  Display Update"};

namespace {

// The executable's string table entries 1-5: where a scenario shell is looked for. There are no
// string resources in a Linux executable, so the table lives here.
const char* const kShellSearchStrings[] = {".\\ZRPScen\\shell", "..\\ZRPScen\\shell", ".\\Game\\XApp\\Shell",
                                           "..\\TovisContent\\Game\\XApp\\Shell",
                                           "..\\..\\TovisContent\\Game\\XApp\\Shell"};

// Where the shell is looked for first, from the folder the game runs in (its data folder).
constexpr const char* kShellFileName = "resrc/App";

// The sprites of the game's own sprite file that it draws the people's marks with.
const std::vector<NeededShellSprites> kGameShellSprites = {
    {kSelectionMarkerSprite, 1, "the selection marker"},
    {kGlobalHeadlineSprites + kBalloonKindHeadlines, kBalloonKinds, "the balloons"},
    {kGlobalHeadlineSprites + kBalloonIconHeadlines, kBalloonIcons, "the balloons' icons"},
};

// The shell that did not open, why, and the folder it was looked for from: a game started from
// another folder finds nothing.
std::string ShellNotFoundText(const std::string& searched) {
    const ResFileProblem problem = ChainProblem(searched, ResFile::kKinds);
    char folder[1024] = {};
    if (GetCurrentDirectoryA(sizeof folder, folder) >= sizeof folder) {
        folder[0] = '\0';
    }
    return "Could not open the scenario shell \"" + host::ShownName(problem.file) + "\" (" + problem.reason +
           ") from the folder:\n\"" + host::ShownName(folder) +
           "\".\nThe game runs from its data folder, which holds \"" + kShellFileName + "\".";
}

void ToPString(const std::string& text, PStr out) {
    const size_t n = text.size() > 255 ? 255 : text.size();
    out[0] = static_cast<uint8_t>(n);
    std::memcpy(out + 1, text.data(), n);
}

std::string FromPString(ConstPStr text) {
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// The first line of a text file, without its line end; false when the file cannot be read.
bool ReadFirstLine(const char* path, std::string& line) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    char buffer[256];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, buffer, 255, &read, nullptr);
    CloseHandle(file);
    if (!ok) {
        return false;
    }
    line.assign(buffer, read);
    // A path never holds a line end: take the line without it rather than ask the file layer to open
    // a name ending in one.
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) {
        line.resize(end);
    }
    return true;
}

bool IsOpen(const std::unique_ptr<ResFile>& file) {
    return file != nullptr && file->IsOpen() != 0;
}

void DebugText(const std::string& text) {
    if (cIJXDebugStream* stream = gFrameWork != nullptr ? gFrameWork->GetDebugStream() : nullptr) {
        stream->WriteText(text.c_str());
    }
}

}  // namespace

int32_t PixelFormatCode(uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
    if (bitsPerPixel != 16) {
        return kPixelFormatUnknown;
    }
    for (int32_t format = kPixelFormat555; format <= kPixelFormat655; ++format) {
        const PixelFormatMasks masks = GetPixelFormatMasks(format);
        if (masks.red == redMask && masks.green == greenMask && masks.blue == blueMask) {
            return format;
        }
    }
    return kPixelFormatUnknown;
}

int16_t SpeedChangedCommand(int32_t speed) {
    return speed >= 0 && speed <= 4 ? static_cast<int16_t>(kCmdSpeedChanged + speed) : 0;
}

GameShell::GameShell() {
    shellFolder_[0] = 0;
    stepper_.SetStepLength(kStartStepLength);
    stepper_.SetMaxSteps(0);
    if (gFrameWork != nullptr) {
        frameWork_ = gFrameWork;
        graphicSystem_ = gFrameWork->GetGraphicSystem();
        winMgr_ = gFrameWork->GetWindowManager();
        soundSystem_ = gFrameWork->GetSoundSystem();
        fontSystem_ = gFrameWork->GetFontSystem();
    }
}

GameShell::~GameShell() {
    ShutDown();
    for (CycleStopwatch* timer : Timers())
        UnregisterProfileTimer(timer);
    if (instance_ == this) {
        SetInstance(nullptr);
    }
}

void GameShell::SetInstance(GameShell* shell) {
    instance_ = shell;
    SetShellPaths(shell);
}

std::string GameShell::GetShellFolderText() const {
    return FromPString(shellFolder_);
}

bool GameShell::MakeShellPath(ConstPStr folder, ConstPStr file, PStr out) const {
    std::string path = FromPString(shellFolder_);
    if (folder != nullptr && folder[0] != 0) {
        uint8_t dosFolder[256];
        PStrCopy(folder, dosFolder);
        if (MacPathToDosPath(dosFolder) != 0) {
            // The folder's DOS form does not fit; its colon form would name another place.
            out[0] = 0;
            return false;
        }
        path += FromPString(dosFolder);
    }
    path += FromPString(file);
    if (path.size() > 255) {
        out[0] = 0;
        return false;
    }
    ToPString(path, out);
    return true;
}

std::string GameShell::ShellPathText(const char* folder, const char* file) const {
    uint8_t folderText[256];
    uint8_t fileText[256];
    uint8_t out[256];
    ToPString(folder != nullptr ? folder : "", folderText);
    ToPString(file != nullptr ? file : "", fileText);
    return MakeShellPath(folderText, fileText, out) ? FromPString(out) : std::string();
}

std::string GameShell::ShellPath(int16_t folderIndex, int16_t fileIndex) const {
    return ShellPathText(ShellNameCString(folderIndex), ShellNameCString(fileIndex));
}

std::string GameShell::ShellFile(const char* file) const {
    return ShellPathText(nullptr, file);
}

bool GameShell::FindShellFile() {
    if (shellFile_ == nullptr) {
        return false;  // start-up makes the shell file first
    }
    std::string working;
    shellFolder_[0] = 0;
    if (!IsOpen(shellFile_)) {
        for (const char* entry : kShellSearchStrings) {
            working = entry;
            if (!working.empty() && shellFile_->Open(working.c_str(), 0) == 0 && IsOpen(shellFile_)) {
                break;
            }
        }
        if (!IsOpen(shellFile_)) {
            working.clear();
        }
    }
    // A path named in "./scen.txt" wins over one found before.
    std::string line;
    if (GetFileAttributesA("./scen.txt") != INVALID_FILE_ATTRIBUTES && ReadFirstLine("./scen.txt", line)) {
        if (!line.empty()) {
            shellSearched_ = line;
            // The named file replaces the one found before; IsOpen below tells whether it opened.
            if (IsOpen(shellFile_)) {
                (void)shellFile_->Close();
            }
            working = line;
            (void)shellFile_->Open(working.c_str(), 0);
        }
    }
    if (!IsOpen(shellFile_)) {
        char chosen[256] = {};
        OPENFILENAMEA dialog{};
        dialog.lStructSize = sizeof(dialog);
        dialog.hwndOwner = nullptr;
        dialog.lpstrFile = chosen;
        dialog.nMaxFile = sizeof(chosen);
        dialog.lpstrTitle = "Where is ZRPScen/Shell.mdf?";
        dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        if (GetOpenFileNameA(&dialog)) {
            working = chosen;
            (void)shellFile_->Open(working.c_str(), 0);  // IsOpen below tells
        } else if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
            // StartUp adds this to its message, which would otherwise blame the file searched before.
            startUpError_ = PathTooLongText(FileDialogNeededSize(dialog), sizeof chosen - 1, "the game");
        }
    }
    std::string directory;
    SplitPathDirectory(working, directory);
    ToPString(directory, shellFolder_);
    return IsOpen(shellFile_);
}

int32_t GameShell::StartUp(HINSTANCE instance, cJXSndSys* soundSystem, HWND mainWindow, IDirectDraw* directDraw,
                           IDirectDrawSurface* front, IDirectDrawSurface* render, IDirectDrawSurface* zBuffer,
                           int32_t width, int32_t height, int32_t bitsPerPixel, bool fullScreen,
                           bool renderIntoBackBuffer, const GUID* device) {
    moduleInstance_ = instance;
    startUpError_.clear();
    shellSearched_ = kShellFileName;
    shellFile_ = std::make_unique<ResFile>();
    (void)shellFile_->Open(kShellFileName, 0);  // FindShellFile searches further unless it opened
    Log("ShellFile");

    const bool found = FindShellFile();
    Log("FindShellFile");
    if (!found) {
        startUpError_ = ShellNotFoundText(shellSearched_) + (startUpError_.empty() ? "" : "\n" + startUpError_);
        return 0;
    }

    palette_ = new PalWrap();
    std::string paletteError;
    if (!palette_->SetFromBMPData(ShellPath(-1, kShellPalette).c_str(), true, &paletteError)) {
        // The palette's entries are then black: the game's drawn colours are wrong, and the player hears why.
        ReportLoadProblem(paletteError + "; the game's colours are wrong");
    }
    palette_->AddRef();
    SetGameColors(this);
    toolboxPalette_ = std::make_unique<PaletteForToolbox>(*palette_);
    SetGamePalette(toolboxPalette_.get());
    Log("Palette");

    // The device that presents the frame from the render surface also stands for the 3D device.
    animDevice_ = std::make_unique<AnimDevice>();
    device3D_ = std::make_unique<Device3D>();
    XRDResult attached =
        animDevice_->AttachToDirectDraw(mainWindow, directDraw, front, render, zBuffer, width, height, bitsPerPixel,
                                        fullScreen, renderIntoBackBuffer, device, 1, kGameMaterialRampSize);
    if (attached == XRD_OK)
        attached = device3D_->AttachToAnimDevice(animDevice_.get());
    if (attached != XRD_OK)
        DebugText(std::string("The 3D device could not be attached: ") + ErrorText(attached) + "\n");
    HouseViewer::SetGameDevice(device3D_.get());
    Log("AnimDevice");

    // The animation device's render surface (the caller's when the device could not attach).
    IDirectDrawSurface* target = animDevice_->GetRenderSurface() != nullptr ? animDevice_->GetRenderSurface() : render;
    if (target != nullptr) {
        DDPIXELFORMAT format;
        if (target->GetPixelFormat(&format) == DD_OK && format.dwRGBBitCount == 16) {
            pixelFormat_ = PixelFormatCode(16, format.dwRBitMask, format.dwGBitMask, format.dwBBitMask);
            // The palette's shaded tables are coloured through the lighting tables.
            BuildLightingTables();
            palette_->BuildColorTables();
        }
    }
    Log("PixelFormat");

    objectFile_ = std::make_unique<ResFile>();
    // Nothing reads it during start-up; a file that does not open stays closed and answers nothing.
    (void)objectFile_->Open(ShellPath(-1, kShellBehavior).c_str(), 0);
    Log("ObjectFile");

    neighborhood_ = std::make_unique<Neighborhood>();
    // A neighbourhood file that cannot be read stays closed, keeps its error and is never written back.
    (void)neighborhood_->Open(ShellPathText(ShellNameCString(kShellNeighborhood), "Neighborhood.iff").c_str());
    gCurrentNeighborhood = neighborhood_.get();
    Log("Neighborhood");

    // The simulation's traces open in the behaviour editor; object definitions share the view's sprite sets.
    SetTraceWindows(&GetTraceDialogs());
    SetObjectSpriteSets(&SpriteSetCache::ForObjectDefinitions());
    cXPerson::InstallMaker();
    house_ = std::make_unique<House>();
    house_->Create();
    gCurrentWorld = house_->GetWorld();
    gCurrentObjectModule = house_->GetObjectModule();
    gCurrentSimulator = house_->GetSimulator();
    simulator_ = house_->GetSimulator();
    Log("House");

    toolSet_ = std::make_unique<ToolSet>(house_.get(), ShellPath(-1, kShellTools));
    Log("ToolSet");

    soundPool_ = std::make_unique<SoundEffectPool>(soundSystem, static_cast<int16_t>(kSoundChannels),
                                                   ShellPath(-1, kShellSounds).c_str());
    soundPool_->SetOwnsSoundSystem(mainWindow != nullptr);
    SoundEffectPool::SetGamePool(soundPool_.get());
    SetObjectSounds(soundPool_.get());
    Log("SoundPool");

    // The game's own sprites (the selection marker, debug marks) from the shell's "sprites" file.
    spriteSet_ = OpenShellSprites(ShellPath(-1, kShellSprites), kGameShellSprites);
    gSpriteSet = spriteSet_.get();
    // The same file holds the global headlines (the balloons among them) that people and objects show.
    cXObject::SetGlobalHeadlineSet(gSpriteSet);
    cXPerson::SetMarkerSprites(gSpriteSet);
    Log("SpriteSet");

    houseViewer_ = std::make_unique<HouseViewer>();
    const MacRect viewRect{0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
    houseViewer_->Init(viewRect, house_.get());
    SetHouseView(houseViewer_.get());
    Log("HouseViewer");

    for (int32_t i = Palette::kSystemColorCount; i < Palette::kEntryCount - Palette::kSystemColorCount; ++i) {
        palette_->AddEntryFlags(i, Palette::kNoCollapseFlag);
    }
    Log("NoCollapse");

    if (bitsPerPixel != 16) {
        startUpError_ =
            "The screen is drawn with " + std::to_string(bitsPerPixel) + " bits per pixel; the game draws with 16.";
        return 0;
    }

    terrain_ = std::make_unique<cTerrain>(houseViewer_->GetWorld(), objectFile_.get());
    houseViewer_->SetTerrain(terrain_.get());
    terrain_->SetSimulator(simulator_);
    Log("Terrain");

    texturePath_ = ShellPath(-1, kShellTextures);
    animDevice_->SetTextureSearchPath(texturePath_);
    Log("TexturePath");

    animationFolder_ = ShellPath(-1, kShellAnimations);
    InitAnimationSystem(device3D_.get(), animationFolder_.c_str());
    Log("AnimationSystem");

    Commander::Broadcast(kCmdTracerMenus, 0);
    Log("Broadcast136");

    // Sixtieths of a second, as the Mac tick counter counts.
    SetRandomSeed(static_cast<uint32_t>(static_cast<uint64_t>(timeGetTime()) * 60 / 1000));
    Log("RandomSeed");

    for (size_t i = 0; i < std::size(kTimerLabels); ++i) {
        if (!IsProfileTimerRegistered(Timers()[i]))
            RegisterProfileTimer(kTimerLabels[i], Timers()[i]);
    }
    overheadTimer_.Start();
    Log("ProfileTimers");

    stepper_.SetStepLength(kPlayStepLength);
    stepper_.SetMaxSteps(kPlayMaxSteps);
    Log("Stepper");

    Commander::Broadcast(kCmdViewLookChanged, 0);
    Log("Broadcast129");
    return 1;
}

void GameShell::ShutDown() {
    if (neighborhood_ != nullptr && neighborhood_->IsOpen()) {
        // A save that fails says why in the debug output; the file keeps what it held.
        (void)neighborhood_->Save(saveVersion_);
        Log("SaveNeighborhood");
    }
    if (houseViewer_ != nullptr)
        houseViewer_->SetTerrain(nullptr);
    DeleteStep(terrain_, "Terrain");
    gSpriteSet = nullptr;
    cXObject::SetGlobalHeadlineSet(nullptr);
    cXPerson::SetMarkerSprites(nullptr);
    DeleteStep(spriteSet_, "SpriteSet");
    if (soundPool_ != nullptr) {
        if (SoundEffectPool::GetGamePool() == soundPool_.get()) {
            SoundEffectPool::SetGamePool(nullptr);
        }
        if (&GetObjectSounds() == soundPool_.get()) {
            SetObjectSounds(nullptr);
        }
        soundPool_.reset();
        Log("SoundPool");
    }
    DeleteStep(toolSet_, "ToolSet");
    if (house_ != nullptr) {
        house_->Destroy();
        house_.reset();
        simulator_ = nullptr;
        Log("House");
    }
    if (&GetTraceWindows() == &GetTraceDialogs()) {
        SetTraceWindows(nullptr);
    }
    if (&GetObjectSpriteSets() == &SpriteSetCache::ForObjectDefinitions()) {
        SetObjectSpriteSets(nullptr);
    }
    if (gCurrentNeighborhood == neighborhood_.get()) {
        gCurrentNeighborhood = nullptr;
    }
    DeleteStep(neighborhood_, "Neighborhood");
    ReleaseRosterImages();
    DeleteStep(objectFile_, "ObjectFile");
    if (houseViewer_ != nullptr && &GetHouseView() == houseViewer_.get()) {
        SetHouseView(nullptr);
    }
    DeleteStep(houseViewer_, "HouseViewer");
    if (IsAnimationSystemStarted()) {
        ShutDownAnimationSystem();
        Log("AnimationSystem");
    }
    if (animDevice_ != nullptr) {
        if (HouseViewer::GetGameDevice() == device3D_.get()) {
            HouseViewer::SetGameDevice(nullptr);
        }
        device3D_.reset();
        animDevice_.reset();
        Log("AnimDevice");
    }
    if (&GetGameColors() == this) {
        SetGameColors(nullptr);
    }
    if (toolboxPalette_ != nullptr && GetGamePalette() == toolboxPalette_.get()) {
        SetGamePalette(nullptr);
    }
    toolboxPalette_.reset();
    if (palette_ != nullptr) {
        palette_->Clear();
        palette_->Release();
        palette_ = nullptr;
        Log("Palette");
    }
    DeleteStep(shellFile_, "ShellFile");
    moduleInstance_ = nullptr;
}

void GameShell::SetSpeed(int32_t speed) {
    if (speed == 0) {
        if (simulator_ != nullptr) {
            simulator_->SetSpeed(0);
        }
        return;
    }
    if (speed < 1 || speed > 4) {
        return;
    }
    if (simulator_ != nullptr) {
        simulator_->SetSpeed(static_cast<int16_t>(speed));
    }
    stepper_.SetStepLength(kTickLengthMsBySpeed[speed]);
}

void GameShell::ForceSpeed(int32_t speed) {
    if (IsSpeedForced()) {
        return;
    }
    stepper_.Reset(0);
    savedSpeed_ = simulator_ != nullptr ? simulator_->GetSpeed() : 0;
    SetSpeed(speed);
    Commander::Broadcast(SpeedChangedCommand(speed), 0);
}

void GameShell::RestoreSpeed() {
    if (!IsSpeedForced()) {
        return;
    }
    stepper_.Reset(0);
    SetSpeed(savedSpeed_);
    Commander::Broadcast(SpeedChangedCommand(savedSpeed_), 0);
    savedSpeed_ = -1;
}
