// The full-screen window the game is played in, a generic dialog filled with its own colour. It starts the game world
// object (GameShell, which the application owns) once the renderer's surfaces are known, and its draw is the game tick:
// every time the window manager draws it, it refreshes the panel state, advances the simulation by whole fixed steps,
// redraws the house view and marks itself dirty again, so the game runs as fast as frames are drawn.
// Its keys run the rows of the view's key table (game/input/ViewKeyTable.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gfx/controls/cJXWinGenDlg.h"

class CPState;
class HouseViewer;
class cDebugPanel;
class cLightingTweeker;
class cJXBMP;
class cTovisApp;

class cXRDTovisView : public cJXWinGenDlg {
public:
    static constexpr int32_t kImageCount = 17;

    cXRDTovisView(cTovisApp* app, CPState* panelState);
    ~cXRDTovisView() override;

    bool Create() override;
    bool Destroy() override;
    // The game tick.
    bool Paint() override;

    bool OnChar(uint32_t character) override { return CharTyped(character); }
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override { return KeyDown(key, modifiers); }
    bool OnKeyUp(uint32_t key, uint32_t modifiers) override { return KeyUp(key, modifiers); }
    // Stand-in: a mouse move goes straight to the house view (its room cutaway follows the mouse); the
    // view's hover, edge-scroll and drag state machine, beside the key table in game/input, replaces it.
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    // Starts the published GameShell with the graphic system's surfaces; false when there is none or it
    // does not start.
    bool AttachRenderer();
    void DetachRenderer();
    void SimulationStep();
    void RenderStep();
    bool CharTyped(uint32_t character);
    bool KeyDown(uint32_t key, uint32_t modifiers);
    bool KeyUp(uint32_t key, uint32_t modifiers);
    void DestroyChildren();

    bool IsHandKeyDown() const { return mHandKey != 0; }
    void SetHandKeyDown(bool down) { mHandKey = down ? 1 : 0; }
    int32_t GetKeyRepeat() const { return mKeyRepeat; }
    cTovisApp* GetApp() const { return mApp; }
    CPState* GetPanelState() const { return mPanelState; }

    // The debug panel ('D') and the lighting tweaker ('L'), each shown while the view holds it: a toggle
    // adds a new one as a child or removes the one shown (cXRDTovisViewDebugPanels.cpp).
    void ToggleDebugPanel();
    void ToggleLightingTweeker();
    void CloseDebugPanel();
    void CloseLightingTweeker();
    cDebugPanel* GetDebugPanel() const { return mDebugPanel; }
    cLightingTweeker* GetLightingTweeker() const { return mLightingTweeker; }

private:
    bool HasHouseView() const;
    void RestoreUnderClosedWindows(HouseViewer& viewer);

    cTovisApp* mApp;
    int32_t mMouseState = 3;
    int32_t mHandDirection = 0;
    int32_t mLeftDown = 0;
    int32_t mRightDown = 0;
    int32_t mHandKey = 0;
    int32_t mLastX = 0;
    int32_t mLastY = 0;
    bool mStepping = false;
    bool mRendering = false;
    bool mStripFilled = false;
    // Where other windows stood over the view last frame.
    std::vector<JXRect> mWindowsOver;
    CPState* mPanelState;
    // Icon images 820-823, 39-42 and the hand images 803-811, for the icon buttons, pie menus and the
    // scrolling hand.
    std::unique_ptr<cJXBMP> mImages[kImageCount];
    int32_t mKeyRepeat = 0;
    int32_t mBorder = 32;
    int32_t mScrollStepX = 0;
    int32_t mScrollStepY = 0;
    cDebugPanel* mDebugPanel = nullptr;
    cLightingTweeker* mLightingTweeker = nullptr;
};
