// The full-screen window the game is played in, a generic dialog filled with its own colour. It starts the game world
// object (GameShell, which the application owns) once the renderer's surfaces are known, and its draw is the game tick:
// every time the window manager draws it, it refreshes the panel state, advances the simulation by whole fixed steps,
// redraws the house view and marks itself dirty again, so the game runs as fast as frames are drawn.
// Its keys run the rows of the view's key table (game/input/ViewKeyTable.h). Its mouse works the world
// through the current tool, scrolls in a border around the house view (with a hand showing the way, or
// dragging the view while Tab is held) and opens the pie menus of view commands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/view/HeldArrows.h"
#include "game/view/ScrollPace.h"
#include "view/tools/ToolCursor.h"

class CPState;
class HouseViewer;
class cDebugPanel;
class cLightingTweeker;
class cJXBMP;
class cJXPieMenu;
class cJXWinBtn;
class cScrollingHandButton;
class cTovisApp;

class cXRDTovisView : public cJXWinGenDlg, public ToolCursorTarget {
public:
    static constexpr int32_t kImageCount = 17;
    static constexpr int32_t kIconButtonCount = 8;
    // The first of the nine hand images.
    static constexpr int32_t kFirstHandImage = 8;

    // The mouse states.
    enum MouseState : int32_t {
        kMouseOutside = 0,     // outside the view, or a button was held when the pointer came in
        kMouseDeciding = 1,    // inside, idle
        kMouseEdgeScroll = 2,  // the left button held in the border
        kMouseOverWorld = 3,   // over the world, no button
        kMouseDragging = 4,    // the left button held over the world
    };
    // Hand directions 1 to 8 go clockwise from the top border; 9 is the hand dragging the view.
    static constexpr int32_t kHandNone = 0;
    static constexpr int32_t kHandDrag = 9;

    cXRDTovisView(cTovisApp* app, CPState* panelState);
    ~cXRDTovisView() override;

    bool Create() override;
    bool Destroy() override;
    // The game tick.
    bool Paint() override;
    // The house view is not drawn while this is off: a benchmark times the simulation alone.
    static void SetDrawingHouse(bool drawing);

    bool OnChar(uint32_t character) override { return CharTyped(character); }
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override { return KeyDown(key, modifiers); }
    bool OnKeyUp(uint32_t key, uint32_t modifiers) override { return KeyUp(key, modifiers); }
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override { return TrackMouse(x, y, flags); }
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override { return LeftButtonDown(x, y, flags); }
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override { return LeftButtonUp(x, y, flags); }
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags) override { return RightButtonDown(x, y, flags); }
    bool OnMouseUpR(int32_t x, int32_t y, uint32_t flags) override { return RightButtonUp(x, y, flags); }

    bool LeftButtonDown(int32_t x, int32_t y, uint32_t flags);
    bool LeftButtonUp(int32_t x, int32_t y, uint32_t flags);
    bool RightButtonDown(int32_t x, int32_t y, uint32_t flags);
    bool RightButtonUp(int32_t x, int32_t y, uint32_t flags);
    // The mouse state machine, run on every mouse event and by the Tab key (x, y in the view).
    bool TrackMouse(int32_t x, int32_t y, uint32_t flags);
    void SetToolCursor(int32_t cursorId) override;
    void HideHand();
    // Runs the view pie (the people pie with Ctrl) at the point and acts on the choice.
    void ShowPieMenu(int32_t x, int32_t y, uint32_t flags);
    // What a pie item does (the view pie's items counted as the people pie's), for the point the pie was
    // opened at; -1 does nothing.
    void DoPieChoice(int32_t index, int32_t x, int32_t y);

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

    // An arrow key goes down (a tap moves the view at once; held, the view goes on moving) or up.
    void ArrowDown(uint32_t key);
    void ArrowUp(uint32_t key);
    const HeldArrows& GetHeldArrows() const { return mHeldArrows; }

    bool IsHandKeyDown() const { return mHandKey != 0; }
    // Tab: the hand drags the view while it is held.
    void HandKeyDown();
    void HandKeyUp();
    int32_t GetMouseState() const { return mMouseState; }
    int32_t GetHandDirection() const { return mHandDirection; }
    int32_t GetScrollStepX() const { return mScrollStepX; }
    int32_t GetScrollStepY() const { return mScrollStepY; }
    int32_t GetBorder() const { return mBorder; }
    cScrollingHandButton* GetHand() const { return mHand; }
    cJXPieMenu* GetViewPie() const { return mViewPie; }
    cJXPieMenu* GetPeoplePie() const { return mPeoplePie; }
    cJXPieMenu* GetModePie() const { return mModePie; }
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
    void CreateIconButtons();
    void CreatePieMenus();
    // The border step of the mouse: the hand shown in the direction of the border the pointer is in.
    void ShowHand(int32_t x, int32_t y, bool inBorder, bool anyButton, const int32_t depths[4]);
    // Centres the house view on the tile under a view point.
    void CenterOnTileAt(int32_t x, int32_t y);
    // Tracks a pie at the cursor (the roster and mode pies), told whether the right button is up.
    int32_t TrackPieAtCursor(cJXPieMenu& pie);
    void RestoreUnderClosedWindows(HouseViewer& viewer);
    // This frame's move of the border and the held arrows.
    void ScrollThisFrame(HouseViewer& viewer);

    cTovisApp* mApp;
    int32_t mMouseState = kMouseOverWorld;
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
    // Zoom in, zoom out, rotate left, rotate right, architecture, shopping, people, options.
    cJXWinBtn* mIconButtons[kIconButtonCount] = {};
    cScrollingHandButton* mHand = nullptr;
    cJXPieMenu* mViewPie = nullptr;
    cJXPieMenu* mPeoplePie = nullptr;
    cJXPieMenu* mModePie = nullptr;
    int32_t mKeyRepeat = 0;
    int32_t mBorder = 32;
    // Pixels per ScrollPace::kStepMs of real time (not per frame): the pace turns them into each frame's move.
    int32_t mScrollStepX = 0;
    int32_t mScrollStepY = 0;
    ScrollPace mScrollPace;
    HeldArrows mHeldArrows;
    cDebugPanel* mDebugPanel = nullptr;
    cLightingTweeker* mLightingTweeker = nullptr;
};
