#include "game/view/cXRDTovisView.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "XRD/device/Device3D.h"
#include "editor/app/EditorInGame.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/WindowRedraw.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXBufferDepthSurfaceW95DX.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "game/app/InterfaceBitmapIds.h"
#include "game/input/ViewKeyTable.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/view/cScrollingHandButton.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "resfile/timing/FrameClock.h"
#include "resfile/timing/ProfileTimers.h"
#include "sim/house/PlayPacing.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/tree/CommandCodes.h"
#include "view/house/HouseViewer.h"
#include "view/tools/cTool.h"

namespace {

// The icon images by resource id: zoom in, zoom out, rotate left, rotate right; architecture,
// shopping, people, options; then the nine hand images.
constexpr int32_t kImageIds[cXRDTovisView::kImageCount] = {
    kBmpViewZoomIn,    kBmpViewZoomOut,   kBmpViewRotateLeft, kBmpViewRotateRight, kBmpModeArchitecture,
    kBmpModeShopping,  kBmpModePeople,    kBmpModeOptions,    kBmpHandFirst,       kBmpHandFirst + 1,
    kBmpHandFirst + 2, kBmpHandFirst + 3, kBmpHandFirst + 4,  kBmpHandFirst + 5,   kBmpHandFirst + 6,
    kBmpHandFirst + 7, kBmpHandDrag};
// The icon buttons' places in the list above and the images'.
enum IconButton : int32_t {
    kIconZoomIn,
    kIconZoomOut,
    kIconRotateLeft,
    kIconRotateRight,
    kIconArchitecture,
    kIconShopping,
    kIconPeople,
    kIconOptions,
};
// The zoom and rotate icons take four frames, the mode icons six.
constexpr int32_t kFirstModeIcon = kIconArchitecture;
// The pies' fill colour.
constexpr uint32_t kPieFill[3] = {187, 187, 187};

HouseViewer* ShellHouseViewer() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouseViewer() : nullptr;
}

}  // namespace

cXRDTovisView::cXRDTovisView(cTovisApp* app, CPState* panelState)
    : cJXWinGenDlg(kFramePlain), mApp(app), mPanelState(panelState), mHeldArrows(kBorderScrollSpeed * mBorder) {}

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
        const bool listed = LoadBMPResource(kImageIds[i], &image, format.code);
        if (listed && image != nullptr) {
            // The zoom and rotate icons and the hand take the interface's transparent colour.
            if (i < kFirstModeIcon || i >= kFirstHandImage)
                image->SetColorKey(cJXWin::TransparentColor());
            mImages[i].reset(image);
        } else {
            // The button or the hand is drawn without its picture: the player hears which and why.
            ReportLoadProblem(BMPResourceProblem("View bitmap", kImageIds[i], listed));
        }
    }
    CreateIconButtons();
    CreatePieMenus();
    ToolCursorTarget::Install(this);
    if (gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(this);
    return AttachRenderer();
}

void cXRDTovisView::CreateIconButtons() {
    for (int32_t i = 0; i < kIconButtonCount; ++i) {
        cJXWinBtn* button = nullptr;
        if (i < kFirstModeIcon) {
            auto* push = new cJXWinPushBtn();
            push->SetBitmapFrames(mImages[i].get(), 4);
            button = push;
        } else {
            button = new cJXWinTogglePushBtn();
            button->SetBitmap(mImages[i].get());
        }
        // The pies place them on the screen while they are open.
        mIconButtons[i] = button;
    }
    mHand = new cScrollingHandButton();
}

void cXRDTovisView::CreatePieMenus() {
    struct PieItem {
        const char* text;
        int32_t icon;  // -1: none
    };
    static constexpr PieItem kViewItems[] = {{"Zoom Out", kIconZoomOut},
                                             {"Rotate Right", kIconRotateRight},
                                             {"Zoom In", kIconZoomIn},
                                             {"Rotate Left", kIconRotateLeft}};
    static constexpr PieItem kPeopleItems[] = {
        {"Zoom Out", kIconZoomOut}, {"People...", -1},       {"Rotate Right", kIconRotateRight}, {"Next Person", -1},
        {"Zoom In", kIconZoomIn},   {"Previous Person", -1}, {"Rotate Left", kIconRotateLeft},   {"Mode...", -1}};
    static constexpr PieItem kModeItems[] = {{"People", kIconPeople},
                                             {"Architecture", kIconArchitecture},
                                             {"Shopping", kIconShopping},
                                             {"Options", kIconOptions}};
    auto make = [this](std::span<const PieItem> items) {
        // The centre is the look's pie centre, which the pie takes itself when it first lays out (set
        // here, the pie would own the look's picture).
        auto* pie = new cJXPieMenu();
        pie->SetUserValue(MakeColor(kPieFill[0], kPieFill[1], kPieFill[2]));
        for (const PieItem& item : items)
            pie->AddItem(cQLString(item.text), item.icon >= 0 ? mIconButtons[item.icon] : nullptr);
        pie->SetOwner(this);
        return pie;
    };
    mViewPie = make(kViewItems);
    mPeoplePie = make(kPeopleItems);
    mModePie = make(kModeItems);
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
    HideHand();
    ToolCursorTarget::Uninstall(this);
    auto dispose = [this](cIJXWin* window) {
        if (window == nullptr)
            return;
        if (IsChild(window))
            RemoveChild(window);
        if (gWinMgr != nullptr)
            gWinMgr->DestroyWindow(window);
        else
            delete dynamic_cast<cJXWin*>(window);
    };
    for (cJXPieMenu** pie : {&mModePie, &mPeoplePie, &mViewPie}) {
        dispose(*pie);
        *pie = nullptr;
    }
    for (cJXWinBtn*& button : mIconButtons) {
        dispose(button);
        button = nullptr;
    }
    dispose(mHand);
    mHand = nullptr;
    // The hand images, then the icons.
    for (int32_t i = kImageCount - 1; i >= 0; --i)
        mImages[i].reset();
    ClearProfileTimers();
    StopEditorInGame();
}

// ---- the game tick

namespace {
bool drawingHouse = true;
}  // namespace

void cXRDTovisView::SetDrawingHouse(bool drawing) {
    drawingHouse = drawing;
}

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
    // The picture changes only inside the house's viewport, unless the strip below it was filled
    // again: the panels outside keep their pixels on the screen.
    const bool stripFilled = mStripFilled;
    JXRect painted{0, 0, 0, 0};
    if (!mRendering && drawingHouse) {
        mRendering = true;
        RenderStep();
        mRendering = false;
        if (const HouseViewer* viewer = ShellHouseViewer()) {
            const JXRect viewport = viewer->GetViewportRect();
            painted = JXRect{viewport.left - mGlobalRect.left, viewport.top - mGlobalRect.top,
                             viewport.right - mGlobalRect.left, viewport.bottom - mGlobalRect.top};
        }
    }
    if (stripFilled && mStripFilled)
        SetPaintedArea(this, painted);
    if (timing) {
        shell->GetTopLevelTimer().Stop();
        shell->GetOverheadTimer().Start();
    }
    // An open pie shows icon buttons on the root beside the view: the view draws its picture anew every
    // frame, so they are drawn again over it.
    for (cJXWinBtn* button : mIconButtons) {
        if (button != nullptr && button->GetParent() != nullptr)
            button->Invalidate();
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
        shell->ForceSpeed(kSpeedWhileAllAsleep);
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
    ScrollThisFrame(*viewer);
    GameShell* shell = GameShell::GetInstance();
    shell->GetDisplayTimer().Start();
    viewer->Update();
    shell->GetDisplayTimer().Stop();
    // Only the profile display reads the texts (a frame after they are made): off, they are not made.
    if (IsProfileDisplayOn())
        UpdateProfileTimerTexts();
}

void cXRDTovisView::ScrollThisFrame(HouseViewer& viewer) {
    const uint32_t now = gFrameClock.GetTime();
    // An arrow whose key-up went elsewhere (another window had the keys, the program lost the focus) is
    // held no more.
    for (const uint32_t key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        if (mHeldArrows.IsHeld(key) && GetKeyState(static_cast<int>(key)) >= 0)
            mHeldArrows.Release(key);
    }
    int32_t dx = 0;
    int32_t dy = 0;
    mScrollPace.Advance(mScrollStepX, mScrollStepY, now, dx, dy);
    int32_t arrowX = 0;
    int32_t arrowY = 0;
    mHeldArrows.Advance(now, arrowX, arrowY);
    dx += arrowX;
    dy += arrowY;
    if (dx == 0 && dy == 0)
        return;
    int32_t x = 0;
    int32_t y = 0;
    viewer.GetScrollOrigin(x, y);
    viewer.SetScrollOrigin(x + dx, y + dy);
}

void cXRDTovisView::ArrowDown(uint32_t key) {
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr)
        return;
    int32_t dx = 0;
    int32_t dy = 0;
    mHeldArrows.Press(key, gFrameClock.GetTime(), dx, dy);
    if (dx == 0 && dy == 0)
        return;
    int32_t x = 0;
    int32_t y = 0;
    viewer->GetScrollOrigin(x, y);
    viewer->SetScrollOrigin(x + dx, y + dy);
}

void cXRDTovisView::ArrowUp(uint32_t key) {
    mHeldArrows.Release(key);
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->EndSmoothScroll();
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

bool cXRDTovisView::HasHouseView() const {
    return ShellHouseViewer() != nullptr;
}

bool cXRDTovisView::CharTyped(uint32_t character) {
    std::optional<bool> handled = RunViewKey(ViewKeys::OwnCharacters(), *this, character, 0, HasHouseView());
    // The tool hears the key repeat count where other keys carry their modifiers.
    if (!handled && gCurrentTool != nullptr && gCurrentTool->CharTyped(character, mKeyRepeat))
        handled = true;
    if (!handled)
        handled = RunViewKey(ViewKeys::Characters(), *this, character, 0, HasHouseView());
    return handled.value_or(false) || cJXWinGenDlg::OnChar(character);
}

bool cXRDTovisView::KeyDown(uint32_t key, uint32_t modifiers) {
    ++mKeyRepeat;
    std::optional<bool> handled = RunViewKey(ViewKeys::KeyDowns(), *this, key, modifiers, HasHouseView());
    if (!handled && gCurrentTool != nullptr && gCurrentTool->KeyDown(key, modifiers))
        handled = true;
    return handled.value_or(false) || cJXWinGenDlg::OnKeyDown(key, modifiers);
}

bool cXRDTovisView::KeyUp(uint32_t key, uint32_t modifiers) {
    mKeyRepeat = 0;
    bool handled = RunViewKey(ViewKeys::KeyUps(), *this, key, modifiers, HasHouseView()).value_or(false);
    // The current tool's answer replaces the view's.
    if (gCurrentTool != nullptr)
        handled = gCurrentTool->KeyUp(key, modifiers);
    return handled || cJXWinGenDlg::OnKeyUp(key, modifiers);
}
