// The one object that owns a running game's parts: the scenario shell and object files, the
// neighbourhood and the house, the tools, the sound pool, the palette, the sprite set, the house view,
// the terrain and the presentation device. It also keeps the simulation's fixed-step clock and the
// speed control, and tells every other subsystem where the scenario's files lie. While it runs, the
// simulation reaches the layers above through what it installs: its sound pool, the editor's trace
// windows, the view's sprite-set cache and its house view; the view's colour tables read its pixel
// format and default palette through it. The application owns it. The ring it derives
// from holds the frame marks of the last 1000 game ticks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/DirectDraw.h"
#include "resfile/base/CQTSizedQueue.h"
#include "resfile/base/PString.h"
#include "resfile/timing/CycleStopwatch.h"
#include "resfile/timing/StepAccumulator.h"
#include "sim/house/PlayPacing.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/save/ReconStream.h"
#include "view/palette/GameColors.h"

class AnimDevice;
class Device3D;
class House;
class HouseViewer;
class Neighborhood;
class PalWrap;
class PaletteForToolbox;
class ResFile;
class SoundEffectPool;
class SpriteSet;
class ToolSet;
class cIJXFontSys;
class cIJXFrameWork;
class cIJXGraphicSystem;
class cJXSndSys;
class cJXWinMgrW95;
class cSimulator;
class cTerrain;
class cXRDTovisView;

// The sprite set every object view draws from; published by the game world at start-up.
extern SpriteSet* gSpriteSet;

// Pixel-format code 1-4 of a 16-bit surface's masks; 0 for any other layout or depth.
int32_t PixelFormatCode(uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
// Speed 0-4 to the command announcing it (kCmdSpeedChanged + speed); 0 for any other speed.
int16_t SpeedChangedCommand(int32_t speed);

class GameShell : public CQTSizedQueue<unsigned long, 1000>, public ShellPaths, public GameColors {
public:
    static constexpr int32_t kSoundChannels = 8;
    static constexpr uint32_t kStartStepLength = 100;
    static constexpr uint32_t kPlayStepLength = 42;
    static constexpr int32_t kPlayMaxSteps = kMostTicksPerFrame;

    GameShell();
    ~GameShell() override;
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // 1 when the game's parts were built, 0 when no shell file was found or the render surface is
    // not 16 bits per pixel (GetStartUpError says which). The arguments after the sound system
    // describe the renderer.
    int32_t StartUp(HINSTANCE instance, cJXSndSys* soundSystem, HWND mainWindow, IDirectDraw* directDraw,
                    IDirectDrawSurface* front, IDirectDrawSurface* render, IDirectDrawSurface* zBuffer, int32_t width,
                    int32_t height, int32_t bitsPerPixel, bool fullScreen, bool renderIntoBackBuffer,
                    const GUID* device);
    // Tears down what exists, in order; safe after a failed start-up and when called twice.
    void ShutDown();

    // Locates and opens the scenario shell file; whether it is open.
    bool FindShellFile();
    // Why the last StartUp returned 0, for the player: the shell file and the folder searched, or the
    // render surface's depth. Empty after a start-up that succeeded.
    const std::string& GetStartUpError() const { return startUpError_; }
    // shell folder + folder (made a DOS path) + file. False, with `out` empty, when the result would
    // not fit in 255 characters: a shortened path would name another file.
    bool MakeShellPath(ConstPStr folder, ConstPStr file, PStr out) const;
    // The same from shell-name indexes, as text (empty when the path does not fit).
    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override;
    std::string ShellFile(const char* file) const override;

    // 0 pauses (the step length stays); 1-4 set speed and step length 84, 42, 10, 1 ms.
    void SetSpeed(int32_t speed);
    void ForceSpeed(int32_t speed);
    void RestoreSpeed();
    bool IsSpeedForced() const { return savedSpeed_ != -1; }
    int32_t GetSavedSpeed() const { return savedSpeed_; }

    // One mark per game tick, before the simulation steps.
    void PushFrameMark(unsigned long mark) { Push(mark); }

    static GameShell* GetInstance() { return instance_; }
    // The published game world object is also where the house finds the shell's files.
    static void SetInstance(GameShell* shell);

    // The steps StartUp and ShutDown took, by name, in order.
    const std::vector<std::string>& GetSequence() const { return sequence_; }
    void ClearSequence() { sequence_.clear(); }

    CycleStopwatch& GetOverheadTimer() { return overheadTimer_; }
    CycleStopwatch& GetTopLevelTimer() { return topLevelTimer_; }
    CycleStopwatch& GetAllPeopleTimer() { return allPeopleTimer_; }
    CycleStopwatch& GetOneStepTimer() { return oneStepTimer_; }
    CycleStopwatch& GetDisplayTimer() { return displayTimer_; }
    // Labels of the five timers in registration order.
    static const char* const kTimerLabels[5];
    // The five stopwatches in the order of their labels.
    std::array<CycleStopwatch*, 5> Timers() {
        return {&overheadTimer_, &topLevelTimer_, &allPeopleTimer_, &oneStepTimer_, &displayTimer_};
    }

    ConstPStr GetShellFolder() const { return shellFolder_; }
    std::string GetShellFolderText() const;
    House* GetHouse() const { return house_.get(); }
    HouseViewer* GetHouseViewer() const { return houseViewer_.get(); }
    ResFile* GetShellFile() const { return shellFile_.get(); }
    ResFile* GetObjectFile() const { return objectFile_.get(); }
    SoundEffectPool* GetSoundPool() const { return soundPool_.get(); }
    PalWrap* GetPalette() const { return palette_; }
    PalWrap* GetDefaultPalette() const override { return palette_; }
    ToolSet* GetToolSet() const { return toolSet_.get(); }
    cSimulator* GetSimulator() const { return simulator_; }
    cTerrain* GetTerrain() const { return terrain_.get(); }
    Neighborhood* GetNeighborhood() const { return neighborhood_.get(); }
    AnimDevice* GetAnimDevice() const { return animDevice_.get(); }
    Device3D* GetDevice3D() const { return device3D_.get(); }
    int32_t GetPixelFormat() const override { return pixelFormat_; }
    StepAccumulator& GetStepper() { return stepper_; }
    int32_t GetSaveVersion() const { return saveVersion_; }
    const std::string& GetTexturePath() const { return texturePath_; }
    const std::string& GetAnimationFolder() const { return animationFolder_; }
    cXRDTovisView* GetGameView() const { return gameView_; }
    void SetGameView(cXRDTovisView* view) { gameView_ = view; }

private:
    static GameShell* instance_;

    void Log(const char* step) { sequence_.emplace_back(step); }
    // One step of the shut-down: deletes the part when it was ever made and logs it.
    template <typename T>
    void DeleteStep(std::unique_ptr<T>& part, const char* step) {
        if (part != nullptr) {
            part.reset();
            Log(step);
        }
    }
    // shell folder + the named entries; empty when the path does not fit.
    std::string ShellPathText(const char* folder, const char* file) const;

    CycleStopwatch overheadTimer_;
    CycleStopwatch topLevelTimer_;
    CycleStopwatch allPeopleTimer_;
    CycleStopwatch oneStepTimer_;
    CycleStopwatch displayTimer_;
    uint8_t shellFolder_[256];
    HINSTANCE moduleInstance_ = nullptr;
    std::unique_ptr<House> house_;
    std::unique_ptr<HouseViewer> houseViewer_;
    std::unique_ptr<ResFile> shellFile_;
    std::unique_ptr<ResFile> objectFile_;
    std::unique_ptr<SoundEffectPool> soundPool_;
    PalWrap* palette_ = nullptr;
    // The palette as the toolbox layer's offscreen bitmaps and pictures see it.
    std::unique_ptr<PaletteForToolbox> toolboxPalette_;
    std::unique_ptr<ToolSet> toolSet_;
    cSimulator* simulator_ = nullptr;
    std::unique_ptr<cTerrain> terrain_;
    std::unique_ptr<Neighborhood> neighborhood_;
    std::unique_ptr<AnimDevice> animDevice_;
    // Bound to the animation device; goes first.
    std::unique_ptr<Device3D> device3D_;
    // Published as gSpriteSet while it exists.
    std::unique_ptr<SpriteSet> spriteSet_;
    int32_t pixelFormat_ = 0;
    StepAccumulator stepper_;
    int32_t saveVersion_ = ReconStream::kSaveVersion;
    int32_t savedSpeed_ = -1;
    cXRDTovisView* gameView_ = nullptr;
    cIJXFrameWork* frameWork_ = nullptr;
    cIJXGraphicSystem* graphicSystem_ = nullptr;
    cJXWinMgrW95* winMgr_ = nullptr;
    cJXSndSys* soundSystem_ = nullptr;
    cIJXFontSys* fontSystem_ = nullptr;

    std::string texturePath_;
    std::string animationFolder_;
    std::vector<std::string> sequence_;
    // The path FindShellFile tried last of those the player can put right: "resrc/App" or the one
    // "./scen.txt" names.
    std::string shellSearched_;
    std::string startUpError_;
};
