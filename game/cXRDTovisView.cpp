#include "game/cXRDTovisView.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "XRD/Device3D.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXBufferDepthSurfaceW95DX.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/CPState.h"
#include "game/GameShell.h"
#include "game/cTovisApp.h"
#include "host/VirtualKeys.h"
#include "resfile/FrameClock.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"
#include "view/HouseViewer.h"

namespace {

constexpr int16_t kForcedSpeed = 4;
constexpr int32_t kArrowScroll = 10;
constexpr int16_t kGlobalWallsDebug = 11;

// The icon images by resource id: zoom in, zoom out, rotate left, rotate right; architecture,
// shopping, people, options; then the nine hand images.
constexpr int32_t kImageIds[cXRDTovisView::kImageCount] = {820, 821, 822, 823, 39,  40,  41,  42, 803,
                                                           804, 805, 806, 807, 808, 809, 810, 811};

cSimulator* ShellSimulator() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetSimulator() : nullptr;
}

HouseViewer* ShellHouseViewer() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouseViewer() : nullptr;
}

}  // namespace

cXRDTovisView::cXRDTovisView(cTovisApp* app, CPState* panelState)
    : cJXWinGenDlg(kFramePlain), mApp(app), mPanelState(panelState) {}

cXRDTovisView::~cXRDTovisView() = default;

bool cXRDTovisView::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    cJXGraphicSystemW95& graphics = gFrameWork->GetGraphicSystemObject();
    if (graphics.IsFullScreen())
        UseOwnBuffer(true);
    if (!cJXWinGenDlg::Create())
        return false;
    SetUserValue(MakeColor(31, 80, 31));
    cJXWinGenDlg::Create();
    JXColorFormat format;
    graphics.GetColorFormat(&format);
    for (int32_t i = 0; i < kImageCount; ++i) {
        cJXBMP* image = nullptr;
        if (LoadBMPResource(kImageIds[i], &image, format.code) && image != nullptr) {
            // The zoom and rotate icons and the hand take the interface's transparent colour.
            if (i < 4 || i >= 8)
                image->SetColorKey(cJXWin::TransparentColor());
            mImages[i].reset(image);
        }
    }
    // Stand-in: the images are loaded and nothing uses them; the view's mouse handling with its icon
    // buttons, scrolling hand and three pie menus replaces it.
    if (gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(this);
    return AttachRenderer();
}

namespace {
bool IsZeroGuid(const GUID& guid) {
    const GUID zero{};
    return std::memcmp(&guid, &zero, sizeof guid) == 0;
}

// The DirectDraw surface under a drawing buffer, null when there is none.
IDirectDrawSurface* ColorSurfaceOf(cIJXBuffer* buffer) {
    auto* drawing = dynamic_cast<cJXBuffer*>(buffer);
    cJXBufferColorSurfaceW95DX* color = drawing != nullptr ? drawing->GetColorSurface() : nullptr;
    return color != nullptr ? color->GetSurface() : nullptr;
}
}  // namespace

bool cXRDTovisView::AttachRenderer() {
    GameShell* shell = GameShell::GetInstance();
    if (shell == nullptr)
        return false;
    cJXGraphicSystemW95& graphics = gFrameWork->GetGraphicSystemObject();
    cJXScreenBuffer* screen = graphics.GetScreenBuffer();
    const bool fullScreen = graphics.IsFullScreen();
    // In full screen the view draws into its own buffer; in a window straight into the screen's.
    cIJXBuffer* renderBuffer = fullScreen && GetOwnBuffer() != nullptr ? GetOwnBuffer() : screen;
    cJXBufferColorSurfaceW95DX* front = screen->GetFrontSurface();
    cJXBufferDepthSurfaceW95DX* depth = screen->GetDepthSurface();
    const JXDisplayDriver* driver = graphics.GetDirectDrawObjects();
    const GUID* device = IsZeroGuid(driver->guid) ? nullptr : &driver->guid;
    const int32_t ok = shell->StartUp(gModuleHandle, gFrameWork->GetSoundSystem(), gMainWindowHandle, GetDirectDraw(),
                                      front != nullptr ? front->GetSurface() : nullptr, ColorSurfaceOf(renderBuffer),
                                      depth != nullptr ? depth->GetSurface() : nullptr, renderBuffer->GetWidth(),
                                      renderBuffer->GetHeight(), 16, fullScreen, false, device);
    if (ok == 0)
        return false;
    screen->AttachAnimDevice(shell->GetDevice3D());
    return true;
}

void cXRDTovisView::DetachRenderer() {
    if (GameShell::GetInstance() != nullptr)
        gFrameWork->GetGraphicSystemObject().GetScreenBuffer()->AttachAnimDevice(nullptr);
}

bool cXRDTovisView::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    DestroyChildren();
    SetFlag(kJXWinVisible, false);
    if (gFrameWork->GetGraphicSystemObject().IsFullScreen())
        UseOwnBuffer(false);
    const bool ok = cJXWinGenDlg::Destroy();
    SetFlag(kJXWinCreated, false);
    return ok;
}

void cXRDTovisView::DestroyChildren() {
    DetachRenderer();
    for (std::unique_ptr<cJXBMP>& image : mImages)
        image.reset();
    // Stand-in: nothing more to close; the profiling lists and the in-game behaviour editor are emptied
    // and closed here.
}

// ---- the game tick

bool cXRDTovisView::Paint() {
    if (mPanelState != nullptr)
        mPanelState->Update(false);
    GameShell* shell = GameShell::GetInstance();
    const bool timing = shell != nullptr && !mStepping && !mRendering;
    if (timing) {
        shell->GetOverheadTimer().Stop();
        shell->GetTopLevelTimer().Start();
    }
    if (!mStepping) {
        mStepping = true;
        SimulationStep();
        mStepping = false;
    }
    if (!mRendering) {
        mRendering = true;
        RenderStep();
        mRendering = false;
    }
    if (timing) {
        shell->GetTopLevelTimer().Stop();
        shell->GetOverheadTimer().Start();
    }
    // Drawn again on the window manager's next pass: the tick runs once per frame.
    Invalidate();
    return true;
}

void cXRDTovisView::SimulationStep() {
    gFrameClock.Update();
    GameShell* shell = GameShell::GetInstance();
    if (shell == nullptr)
        return;
    shell->PushFrameMark(gFrameClock.GetTime());
    if (mPanelState == nullptr || mPanelState->GetMode() != CPState::kModeLive || mPanelState->IsPaused())
        return;
    cSimulator* simulator = shell->GetSimulator();
    if (simulator == nullptr)
        return;
    ObjectModule* objects = simulator->GetObjectModule();
    if (objects != nullptr && objects->AnyActivePerson())
        shell->RestoreSpeed();
    else
        shell->ForceSpeed(kForcedSpeed);
    // A stopped simulator is not stepped and announces no step.
    if (simulator->GetSpeed() == 0)
        return;
    StepAccumulator& stepper = shell->GetStepper();
    stepper.AddTime(gFrameClock.GetTime());
    bool stepped = false;
    while (stepper.TakeStep() == 1) {
        if (!stepped)
            shell->GetAllPeopleTimer().Start();
        stepped = true;
        shell->GetOneStepTimer().Start();
        simulator->Tick(nullptr);
        shell->GetOneStepTimer().Stop();
    }
    if (stepped)
        shell->GetAllPeopleTimer().Stop();
    Commander::Broadcast(kCmdSimulationStepped, 0);
}

void cXRDTovisView::RenderStep() {
    // The house view redraws and presents only what changed over its viewport; the strip below it, where
    // the control panel goes, is filled with the view's own colour once.
    HouseViewer* shown = ShellHouseViewer();
    JXRect strip = GetDrawRect();
    if (shown != nullptr)
        strip.top = std::min(strip.bottom, strip.top + shown->GetViewportRect().bottom);
    cIJXBuffer* buffer = GetDrawBuffer();
    if (!mStripFilled && buffer != nullptr && buffer->LockColor(kJXLockBlit)) {
        buffer->FillRect(GetUserValue(), strip, nullptr);
        buffer->UnlockColor(kJXLockBlit);
        if (gFrameWork != nullptr)
            gFrameWork->GetGraphicSystemObject().GetScreenBuffer()->AddScreenDamage(strip);
        mStripFilled = true;
    }
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr)
        return;
    RestoreUnderClosedWindows(*viewer);
    if (mScrollStepX != 0 || mScrollStepY != 0) {
        int32_t x = 0;
        int32_t y = 0;
        viewer->GetScrollOrigin(x, y);
        viewer->SetScrollOrigin(x + mScrollStepX, y + mScrollStepY);
    }
    GameShell* shell = GameShell::GetInstance();
    shell->GetDisplayTimer().Start();
    viewer->Update();
    shell->GetDisplayTimer().Stop();
    // Stand-in: no profiling texts; the profiling display refreshes them here.
}

void cXRDTovisView::RestoreUnderClosedWindows(HouseViewer& viewer) {
    // Windows drawn over the view leave their pixels in the view's surface: where one was last frame and
    // is no more (closed, moved or hidden), the house view redraws.
    std::vector<JXRect> shown;
    if (gWinMgr != nullptr) {
        if (auto* root = dynamic_cast<cJXWin*>(gWinMgr->GetRoot())) {
            for (cIJXWin* window : root->GetChildren()) {
                if (window == this || !window->IsVisible())
                    continue;
                shown.push_back(*window->GetGlobalRectPtr());
            }
        }
    }
    for (const JXRect& was : mWindowsOver) {
        const bool still = std::any_of(shown.begin(), shown.end(), [&](const JXRect& r) {
            return r.left == was.left && r.top == was.top && r.right == was.right && r.bottom == was.bottom;
        });
        if (!still) {
            viewer.DamageScreenRect(was);
            mStripFilled = false;
        }
    }
    mWindowsOver = std::move(shown);
}

// ---- keys

void cXRDTovisView::MarkChanged(uint32_t bits) {
    if (mPanelState != nullptr)
        mPanelState->MarkChanged(bits);
}

bool cXRDTovisView::CharTyped(uint32_t character) {
    switch (character) {
        case '+':
        case '=':
            if (mPanelState != nullptr && mPanelState->GetZoom() < 3) {
                mPanelState->SetZoom(mPanelState->GetZoom() + 1);
                MarkChanged(CPState::kChangeZoom);
            }
            return true;
        case '-':
        case '_':
            if (mPanelState != nullptr && mPanelState->GetZoom() > 1) {
                mPanelState->SetZoom(mPanelState->GetZoom() - 1);
                MarkChanged(CPState::kChangeZoom);
            }
            return true;
        case '@':
            return true;
        case 'R':
            if (HouseViewer* viewer = ShellHouseViewer())
                viewer->DamageAll();
            return true;
        default:
            break;
    }
    // Stand-in: no tool sees the key; the current build tool's key handling gets the next chance here.

    cSimulator* simulator = ShellSimulator();
    bool handled = true;
    switch (character) {
        case '0':
            if (mPanelState != nullptr) {
                mPanelState->SetPaused(true);
                MarkChanged(CPState::kChangeSpeed);
            }
            handled = false;
            break;
        case '1':
        case '2':
        case '3':
        case '4':
            if (mPanelState != nullptr && mPanelState->GetMode() == CPState::kModeLive) {
                mPanelState->SetSpeed(static_cast<int32_t>(character - '0'));
                mPanelState->SetPaused(false);
                MarkChanged(CPState::kChangeSpeed);
            }
            handled = false;
            break;
        case 'D':
        case 'd':
        case 'L':
        case 'l':
        case 'T':
        case 't':
        case '`':
        case '~':
            // Stand-in: the keys are taken so they reach nothing else; the debug panel, the lighting
            // tweaker, the profiling display and the person markers replace it.
            break;
        case 'M':
            if (simulator != nullptr)
                simulator->SetFunds(simulator->GetFunds() >= 101 ? simulator->GetFunds() - 100 : 0);
            break;
        case 'm':
            if (simulator != nullptr)
                simulator->SetFunds(simulator->GetFunds() + 1000);
            break;
        case 'Q':
        case 'q':
            if (mApp != nullptr)
                mApp->Quit(true);
            break;
        case 'r':
            if (mApp != nullptr)
                mApp->ToggleRadio();
            break;
        case 'W':
        case 'w':
            if (simulator != nullptr)
                simulator->SetGlobal(kGlobalWallsDebug, character == 'W' ? 1 : 0);
            handled = false;
            break;
        case 'e':
            // Stand-in: does nothing; opening the behaviour editor inside the game replaces it.
            handled = false;
            break;
        case 'g':
            Commander::Broadcast(kCmdGrowGrass, 0);
            break;
        default:
            handled = false;
            break;
    }
    return handled || cJXWinGenDlg::OnChar(character);
}

bool cXRDTovisView::KeyDown(uint32_t key, uint32_t modifiers) {
    ++mKeyRepeat;
    if (key == VK_TAB) {
        // Stand-in: the key is only noted; the scrolling hand of the view's mouse handling follows it.
        mHandKey = 1;
        return true;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        HouseViewer* viewer = ShellHouseViewer();
        if (viewer != nullptr) {
            if ((modifiers & kJXModShift) != 0) {
                if (mPanelState != nullptr && key == VK_LEFT)
                    mPanelState->RotateDown();
                else if (mPanelState != nullptr && key == VK_RIGHT)
                    mPanelState->RotateUp();
            } else {
                int32_t x = 0;
                int32_t y = 0;
                viewer->GetScrollOrigin(x, y);
                if (key == VK_LEFT)
                    x += kArrowScroll;
                else if (key == VK_RIGHT)
                    x -= kArrowScroll;
                else if (key == VK_UP)
                    y += kArrowScroll;
                else
                    y -= kArrowScroll;
                viewer->SetScrollOrigin(x, y);
            }
            return true;
        }
    }
    // Stand-in: other keys go straight to the window; the current build tool's key handling takes them
    // first.
    return cJXWinGenDlg::OnKeyDown(key, modifiers);
}

bool cXRDTovisView::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->TrackMouse(ToolEvent::At(x, y), (flags & kJXModLeftButton) != 0);
    return true;
}

bool cXRDTovisView::KeyUp(uint32_t key, uint32_t modifiers) {
    mKeyRepeat = 0;
    bool handled = false;
    if (key == VK_TAB) {
        mHandKey = 0;
        handled = true;
    }
    // Stand-in: the view answers alone; the current build tool's answer replaces the view's.
    return handled || cJXWinGenDlg::OnKeyUp(key, modifiers);
}
