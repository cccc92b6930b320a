// The main view's mouse: one state machine decides on every mouse event between working the world
// through the current tool, scrolling in the border (or dragging the view with Tab held) and the pies.
#include <algorithm>

#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "game/panels/CPState.h"
#include "game/panels/PeopleRoster.h"
#include "game/shell/GameCursors.h"
#include "game/shell/GameShell.h"
#include "game/view/cScrollingHandButton.h"
#include "game/view/cXRDTovisView.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "resfile/timing/FrameClock.h"
#include "resfile/toolbox/MacRect.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"

namespace {

// The edges of the border, as the depth table holds them.
enum Edge { kTop, kRight, kBottom, kLeft };

// Side in pixels of the square hand window. ShowHand adds it to the left and top to get the right
// and bottom.
constexpr int32_t kHandSize = 64;
// A corner counts this many border widths along both edges.
constexpr int32_t kCornerReach = 4;

// Where the pointer sits in each hand picture, by direction 1 to 9.
constexpr struct {
    // ShowHand subtracts the entry from the pointer to place the picture, so direction 4 at
    // pointer (100, 100) puts its corner at (42, 47). Entry 0 only fills the place of kHandNone,
    // so that a direction indexes the table directly.
    int32_t x, y;
} kHandPoints[10] = {{0, 0}, {39, 0}, {53, 5}, {63, 24}, {58, 53}, {39, 64}, {5, 53}, {0, 24}, {10, 5}, {30, 40}};

// The people pie's items; the view pie's index i is item 2i.
enum PieChoice : int32_t {
    // The even values are the actions both pies share and the odd ones belong to the people pie
    // alone. ShowPieMenu's doubling and the order of the pies' items both rest on this numbering.
    kPieZoomOut = 0,
    kPiePeople = 1,
    kPieRotateRight = 2,
    kPieNextPerson = 3,
    kPieZoomIn = 4,
    kPiePreviousPerson = 5,
    kPieRotateLeft = 6,
    kPieMode = 7,
};

constexpr uint32_t kPieFill[3] = {187, 187, 187};

// Indexed by the item chosen in the mode pie, so its order must match the order in which that
// pie's items were added.
constexpr int32_t kModeByModePieItem[4] = {CPState::kModeLive, CPState::kModeBuild, CPState::kModeBuy,
                                           CPState::kModeOptions};

// Null while there is no shell or the shell has no house view; callers test for it before use.
HouseViewer* ShellHouseViewer() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouseViewer() : nullptr;
}

// GetKeyState reports a held key in the high bit. The low bit is the toggle state and must not
// count as down.
bool KeyIsDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The hand's direction for a point in the border: a corner when within reach of both its edges, else
// the edge the pointer is deepest in.
int32_t HandDirection(int32_t x, int32_t y, int32_t width, int32_t height, int32_t border, const int32_t depths[4]) {
    // With a border of 32 the reach is 128, so in an 800 by 600 view the pointer at (100, 5) gives
    // corner 8, not the top edge, though it is only in the top border. The corners are therefore
    // tested before the edges.
    const int32_t reach = kCornerReach * border;
    const bool nearTop = y < reach;
    const bool nearBottom = y >= height - reach;
    const bool nearLeft = x < reach;
    const bool nearRight = x >= width - reach;
    if (nearTop && nearRight)
        return 2;
    if (nearBottom && nearRight)
        return 4;
    if (nearBottom && nearLeft)
        return 6;
    if (nearTop && nearLeft)
        return 8;
    // Past the corner tests the pointer is normally in one border only. The caller must have found
    // it in the border: with four zero depths this would pick the top.
    const int32_t deepest = static_cast<int32_t>(std::max_element(depths, depths + 4) - depths);
    constexpr int32_t kEdgeDirections[4] = {1, 3, 5, 7};
    return kEdgeDirections[deepest];
}

// The scroll origin's move per render step for a direction, before the speed and the Tab sign.
void HandScrollStep(int32_t direction, const int32_t depths[4], int32_t& dx, int32_t& dy) {
    // A positive step moves the scroll origin right or down, which brings the left or top part of
    // the house into view. Deeper in the border means a larger step.
    const int32_t top = depths[kTop];
    const int32_t right = depths[kRight];
    const int32_t bottom = depths[kBottom];
    const int32_t left = depths[kLeft];
    dx = 0;
    dy = 0;
    switch (direction) {
        case 1:
            dy = top;
            break;
        case 2:
            // Corners use the larger of their two depths on both axes, so the move is an even
            // diagonal even when the pointer is in only one of the borders: right 20 and top 5
            // give dx -20 and dy 20.
            dx = -std::max(right, top);
            dy = -dx;
            break;
        case 3:
            dx = -right;
            break;
        case 4:
            dx = -std::max(right, bottom);
            dy = dx;
            break;
        case 5:
            dy = -bottom;
            break;
        case 6:
            dx = std::max(left, bottom);
            dy = -dx;
            break;
        case 7:
            dx = left;
            break;
        case 8:
            dx = std::max(left, top);
            dy = dx;
            break;
        default:
            break;
    }
}

}  // namespace

// ---- buttons

bool cXRDTovisView::LeftButtonDown(int32_t x, int32_t y, uint32_t flags) {
    // Must come before TrackMouse, which may begin a new smooth scroll for this very press.
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->EndSmoothScroll();
    // The state machine reads the button fields, not the event's flags, so the field has to be set
    // before tracking.
    mLeftDown = 1;
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    TrackMouse(x, y, flags);
    return true;
}

bool cXRDTovisView::LeftButtonUp(int32_t x, int32_t y, uint32_t flags) {
    mLeftDown = 0;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    // A release that leaves the state as it was keeps the smooth scroll running: with the right
    // button still down, letting go of the left one stays in kMouseEdgeScroll.
    const int32_t before = mMouseState;
    TrackMouse(x, y, flags);
    if (mMouseState != before) {
        if (HouseViewer* viewer = ShellHouseViewer())
            viewer->EndSmoothScroll();
    }
    return true;
}

bool cXRDTovisView::RightButtonDown(int32_t x, int32_t y, uint32_t flags) {
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->EndSmoothScroll();
    mRightDown = 1;
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    // May run a whole pie menu before it returns, and mRightDown is then read afresh from the
    // keyboard state.
    TrackMouse(x, y, flags);
    return false;
}

bool cXRDTovisView::RightButtonUp(int32_t x, int32_t y, uint32_t flags) {
    mRightDown = 0;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    const int32_t before = mMouseState;
    TrackMouse(x, y, flags);
    if (mMouseState != before) {
        if (HouseViewer* viewer = ShellHouseViewer())
            viewer->EndSmoothScroll();
    }
    return true;
}

void cXRDTovisView::HandKeyDown() {
    // Set even without a house view, so the key's state is right once there is one.
    mHandKey = 1;
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr)
        return;
    viewer->BeginSmoothScroll();
    // A key has no position of its own, so the last mouse point is used again. The pointer delta
    // is then zero and the view does not jump when the hand appears.
    TrackMouse(mLastX, mLastY, 0);
}

void cXRDTovisView::HandKeyUp() {
    mHandKey = 0;
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr)
        return;
    viewer->EndSmoothScroll();
    TrackMouse(mLastX, mLastY, 0);
}

// ---- the state machine

bool cXRDTovisView::TrackMouse(int32_t x, int32_t y, uint32_t flags) {
    HouseViewer* viewer = ShellHouseViewer();
    // Each event starts with no border scroll and only ShowHand sets one again, so leaving the
    // border or releasing the button stops the scroll.
    mScrollStepX = 0;
    mScrollStepY = 0;
    if (viewer == nullptr) {
        mLastX = x;
        mLastY = y;
        return true;
    }
    const JXRect viewport = viewer->GetViewportRect();
    const int32_t width = viewport.right - viewport.left;
    const int32_t height = viewport.bottom - viewport.top;
    // Taken from the raw point: after the clamping below, a captured pointer beyond the view would
    // look as if it were inside.
    const bool inside = x >= 0 && x < width && y >= 0 && y < height;
    // Captured, the pointer may be beyond the view: it counts as at the nearest edge.
    x = std::clamp(x, 0, std::max(0, width - 1));
    // The inner max keeps the upper bound from falling below the lower one in an empty view, which
    // std::clamp does not allow.
    y = std::clamp(y, 0, std::max(0, height - 1));
    int32_t depths[4] = {0, 0, 0, 0};
    // Depth runs from 1 at the border's inner line to mBorder at the view's edge. With a border of
    // 32, y 31 gives 1 and y 0 gives 32; in a view 800 wide, x 768 gives a right depth of 1 and x
    // 799 gives 32.
    depths[kTop] = std::max(0, mBorder - y);
    depths[kLeft] = std::max(0, mBorder - x);
    depths[kRight] = std::max(0, x - (width - mBorder) + 1);
    depths[kBottom] = std::max(0, y - (height - mBorder) + 1);
    const bool inBorder = depths[kTop] != 0 || depths[kRight] != 0 || depths[kBottom] != 0 || depths[kLeft] != 0;

    uint16_t modifiers = 0;
    if ((flags & kJXModShift) != 0)
        modifiers |= ToolEvent::kShift;
    if ((flags & kJXModControl) != 0)
        modifiers |= ToolEvent::kControl;
    const ToolEvent event = ToolEvent::At(x, y, modifiers);
    const bool tab = mHandKey != 0;

    auto hover = [&](bool dragging) {
        viewer->ShowCursorObject(true);
        HideHand();
        viewer->TrackMouse(event, dragging);
    };
    auto border = [&] { ShowHand(x, y, inBorder, mLeftDown != 0 || mRightDown != 0, depths); };
    // A pie or a tool that runs the mouse itself can take the release, so LeftButtonUp or
    // RightButtonUp may not have cleared the fields. They are read from the keyboard state
    // instead.
    auto readButtons = [this] {
        mLeftDown = KeyIsDown(VK_LBUTTON) ? 1 : 0;
        mRightDown = KeyIsDown(VK_RBUTTON) ? 1 : 0;
    };

    // Every path either ends or moves on to a state it cannot come back from without an end, so the
    // bound only guards against a mistake.
    for (int32_t pass = 0; pass < 16; ++pass) {
        // Read again on each pass, because readButtons may have changed the fields in the one
        // before.
        const bool left = mLeftDown != 0;
        const bool right = mRightDown != 0;
        const bool anyButton = left || right;
        bool again = false;
        switch (mMouseState) {
            case kMouseOutside:
                // A button held on the way in keeps the state here until it is released, so a
                // press begun elsewhere does not reach the tool.
                if (!inside || anyButton) {
                    if (tab) {
                        border();
                    } else {
                        viewer->ShowCursorObject(false);
                        SetCursor(kGameCursorArrow, true);
                        HideHand();
                    }
                } else {
                    mMouseState = kMouseDeciding;
                    again = true;
                }
                break;
            case kMouseDeciding:
                if (!inside) {
                    mMouseState = kMouseOutside;
                    again = true;
                } else if (inBorder && right) {
                    viewer->ShowCursorObject(false);
                    SetCursor(kGameCursorArrow, true);
                    HideHand();
                    ShowPieMenu(x, y, flags);
                    readButtons();
                    // Going to kMouseOutside rather than back to kMouseDeciding keeps a right
                    // button that is still held from opening the pie again at once.
                    mMouseState = kMouseOutside;
                    again = true;
                } else if (inBorder && !left) {
                    border();
                } else if (inBorder) {
                    mMouseState = kMouseEdgeScroll;
                    again = true;
                } else {
                    mMouseState = kMouseOverWorld;
                    again = true;
                }
                break;
            case kMouseEdgeScroll:
                // The state lasts while a button is held, even when the pointer leaves the border.
                // ShowHand then picks the drag hand, so the border scroll turns into dragging the
                // view without Tab.
                if (anyButton) {
                    border();
                } else {
                    mMouseState = kMouseDeciding;
                    again = true;
                }
                break;
            case kMouseOverWorld:
                if (!inside) {
                    mMouseState = kMouseOutside;
                    again = true;
                } else if (inBorder) {
                    mMouseState = kMouseDeciding;
                    again = true;
                } else if (left) {
                    viewer->ToolMouseDown(event);
                    // The tool may have run the mouse itself and taken the release.
                    readButtons();
                    // When the tool has already taken the release, the state stays kMouseOverWorld
                    // and the passes end, so no ToolMouseUp follows. Otherwise the next pass
                    // handles the same point as a drag.
                    if (mLeftDown != 0)
                        mMouseState = kMouseDragging;
                    else
                        break;
                    again = true;
                } else if (right) {
                    viewer->ShowCursorObject(false);
                    SetCursor(kGameCursorArrow, true);
                    HideHand();
                    ShowPieMenu(x, y, flags);
                    readButtons();
                    mMouseState = kMouseOutside;
                    again = true;
                } else if (tab) {
                    border();
                } else {
                    hover(false);
                }
                break;
            case kMouseDragging:
                // In the border or with Tab held, the view moves and the tool is not tracked; its
                // drag resumes when the pointer is back over the world. The tool gets its
                // ToolMouseUp only once both buttons are up.
                if (anyButton && (inBorder || tab)) {
                    border();
                } else if (anyButton) {
                    hover(true);
                } else {
                    viewer->ToolMouseUp(event);
                    mMouseState = kMouseOverWorld;
                    again = true;
                }
                break;
            default:
                mMouseState = kMouseOutside;
                again = true;
                break;
        }
        if (!again)
            break;
    }
    if (mMouseState == kMouseEdgeScroll && mLeftDown != 0)
        viewer->BeginSmoothScroll();
    // Stored after the passes, since ShowHand measures a drag from the previous point. The clamped
    // point is kept, so movement beyond the edge adds nothing to a drag.
    mLastX = x;
    mLastY = y;
    return true;
}

void cXRDTovisView::ShowHand(int32_t x, int32_t y, bool inBorder, bool anyButton, const int32_t depths[4]) {
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr || mHand == nullptr)
        return;
    viewer->ShowCursorObject(false);
    SetCursor(kGameCursorArrow, true);
    // mHandDirection also tells whether the hand is a child of the view: it is added on the change
    // from kHandNone and removed by HideHand.
    if (mHandDirection == kHandNone)
        AddChild(mHand);
    const JXRect viewport = viewer->GetViewportRect();
    int32_t direction = kHandDrag;
    if (inBorder) {
        direction =
            HandDirection(x, y, viewport.right - viewport.left, viewport.bottom - viewport.top, mBorder, depths);
    } else {
        viewer->BeginSmoothScroll();
    }
    const bool tab = mHandKey != 0;
    // Direction 1 takes image 8 and direction 9 takes image 16, the last of the array.
    mHand->SetBitmapFrames(mImages[kFirstHandImage + direction - 1].get(), 2);
    // Under Tab only the dragging hand shows as held; in the border it does not, though the view
    // scrolls there too.
    const bool held = tab ? direction == kHandDrag : anyButton;
    mHand->SetVisualState(held ? cJXWinPushBtn::kUp : cJXWinPushBtn::kDisabled);
    // For direction 3 at (799, 300) the hand spans 736 to 800 across, flush with the right edge of
    // an 800 wide view.
    const int32_t left = x - kHandPoints[direction].x;
    const int32_t top = y - kHandPoints[direction].y;
    mHand->SetRectCoords(left, top, left + kHandSize, top + kHandSize);
    mHand->Invalidate();
    mHandDirection = direction;
    // Without a button or Tab the hand only shows the way, and the steps stay at the zero
    // TrackMouse gave them.
    if (!anyButton && !tab)
        return;
    if (direction == kHandDrag) {
        int32_t originX = 0;
        int32_t originY = 0;
        viewer->GetScrollOrigin(originX, originY);
        // The origin moves by the pointer's own movement: from (200, 150) to (210, 145) adds 10
        // and -5.
        viewer->SetScrollOrigin(originX + x - mLastX, originY + y - mLastY);
        return;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    HandScrollStep(direction, depths, dx, dy);
    // Tab turns the border scroll round, so the view moves the opposite way to a scroll with the
    // button held.
    const int32_t sign = tab ? -1 : 1;
    mScrollStepX = kBorderScrollSpeed * dx * sign;
    mScrollStepY = kBorderScrollSpeed * dy * sign;
    // The scroll runs from the frame the button was pressed in.
    mScrollPace.Begin(gFrameClock.GetTime());
}

void cXRDTovisView::HideHand() {
    if (mHandDirection == kHandNone)
        return;
    if (mHand != nullptr && IsChild(mHand))
        RemoveChild(mHand);
    mHandDirection = kHandNone;
}

void cXRDTovisView::SetToolCursor(int32_t cursorId) {
    SetCursor(cursorId, true);
}

// ---- the pies

void cXRDTovisView::ShowPieMenu(int32_t x, int32_t y, uint32_t flags) {
    const bool people = (flags & kJXModControl) != 0;
    cJXPieMenu* pie = people ? mPeoplePie : mViewPie;
    if (pie == nullptr)
        return;
    // The pie opens at global coordinates, while DoPieChoice needs the point in the view, so x and
    // y are left unchanged.
    int32_t globalX = x;
    int32_t globalY = y;
    LocalToGlobal(&globalX, &globalY);
    int32_t index = pie->Popup(globalX, globalY, false);
    // View item 1 becomes 2, kPieRotateRight. A negative result means no choice and must stay
    // negative.
    if (!people && index >= 0)
        index *= 2;
    DoPieChoice(index, x, y);
}

int32_t cXRDTovisView::TrackPieAtCursor(cJXPieMenu& pie) {
    int32_t x = 0;
    int32_t y = 0;
    if (gWinMgr != nullptr)
        gWinMgr->GetCursorPoint(&x, &y);
    return pie.Popup(x, y, !KeyIsDown(VK_RBUTTON));
}

void cXRDTovisView::CenterOnTileAt(int32_t x, int32_t y) {
    HouseViewer* viewer = ShellHouseViewer();
    if (viewer == nullptr)
        return;
    WorldPoint point;
    viewer->ScreenToWorld(point, x, y, false);
    // A tile is 16 world units wide, so h 80 falls in tile 5. The view is centred on that tile's
    // middle, not on the exact point.
    const CTilePt tile(point.h / 16, point.v / 16);
    const WorldPoint centre = TileCenterToWorld(tile);
    // CenterOn takes v before h, the reverse of the CTilePt constructor above.
    viewer->CenterOn(centre.v, centre.h, true, true);
}

void cXRDTovisView::DoPieChoice(int32_t index, int32_t x, int32_t y) {
    CPState* state = mPanelState;
    if (state == nullptr || index < 0)
        return;
    auto selectPerson = [state](int32_t person) {
        // Live mode is set first, so choosing a person from a pie also leaves build, buy or
        // options mode.
        state->SetMode(CPState::kModeLive, false);
        state->SelectRosterPerson(person);
        state->MarkChanged(CPState::kChangeRosterPerson);
    };
    switch (index) {
        case kPieZoomOut:
            // Centring comes before the zoom, while the point still matches the view the pie was
            // opened on. It happens even when the zoom is at its limit.
            CenterOnTileAt(x, y);
            if (state->CanZoomOut())
                state->SetZoom(state->GetZoom() - 1);
            state->MarkChanged(CPState::kChangeZoom);
            break;
        case kPieZoomIn:
            CenterOnTileAt(x, y);
            if (state->CanZoomIn())
                state->SetZoom(state->GetZoom() + 1);
            state->MarkChanged(CPState::kChangeZoom);
            break;
        // "Rotate Right" turns the view as Shift+Right does (one step up) and "Rotate Left" as Shift+Left
        // (one step down), so that right and left mean one turn each wherever the player meets them; the
        // pie's own table of actions has the two the other way round.
        case kPieRotateRight:
            CenterOnTileAt(x, y);
            state->RotateUp();
            break;
        case kPieRotateLeft:
            CenterOnTileAt(x, y);
            state->RotateDown();
            break;
        case kPieNextPerson:
            selectPerson((state->GetRosterPerson() + 1) % kRosterSize);
            break;
        case kPiePreviousPerson:
            // Adding kRosterSize first keeps the remainder from going negative: from person 0 it
            // wraps to the last one.
            selectPerson((state->GetRosterPerson() + kRosterSize - 1) % kRosterSize);
            break;
        case kPiePeople: {
            auto* roster = new cJXPieMenu();
            roster->SetUserValue(MakeColor(kPieFill[0], kPieFill[1], kPieFill[2]));
            for (int32_t i = 0; i < kRosterSize; ++i)
                roster->AddItem(cQLString(RosterPersonName(i)), nullptr);
            roster->SetOwner(this);
            const int32_t chosen = TrackPieAtCursor(*roster);
            // The roster pie is made for this one choice and removed here, through the window
            // manager when there is one. The result is already in chosen, so nothing below needs
            // the pie.
            if (gWinMgr != nullptr)
                gWinMgr->DestroyWindow(roster);
            else
                delete roster;
            if (chosen >= 0)
                selectPerson(chosen);
            break;
        }
        case kPieMode: {
            if (mModePie == nullptr)
                break;
            const int32_t chosen = TrackPieAtCursor(*mModePie);
            // The upper bound keeps the index within the four entries of kModeByModePieItem; a
            // negative result changes nothing.
            if (chosen >= 0 && chosen < 4) {
                state->SetMode(kModeByModePieItem[chosen], false);
                state->MarkChanged(CPState::kChangeMode);
            }
            break;
        }
        default:
            break;
    }
}
