/*
 * Runs a pop-up menu whose items lie round a centre; the first eight are picked by the pointer's
 * direction, further ones by their boxes. Popup calls Layout to place the items, keeps the window
 * inside the root and blocks in a modal run until it gets an index or -1. Meanwhile the mouse
 * handlers go through Follow, which asks ItemFromPoint for the item and hands a change to Select;
 * Select tells the owner and, on a commit, posts the end of the run. mRunning, mArmed and the two
 * move flags decide whether a release chooses.
 */
#include "framework/gfx/controls/cJXPieMenu.h"

#include <algorithm>
#include <cmath>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "resfile/base/MathConstants.h"

namespace {

// Free pixels between the outermost contents and the window's edge, used by Layout.
constexpr int32_t kBorder = 4;

// Where the item box of size w x h goes for each direction, relative to the pie centre.
JXPoint DirectionOrigin(int32_t direction, int32_t w, int32_t h) {
    // Directions run clockwise from 0, straight up, in steps of 45 degrees, with y growing
    // downwards. The edge or corner facing the centre keeps its distance whatever the box size: a
    // 60 x 20 box in direction 0 starts at (-30, -60), so its bottom edge is 40 above the centre.
    switch (direction) {
        case 0:
            return JXPoint{-(w / 2), -40 - h};
        case 1:
            return JXPoint{20, -20 - h};
        case 2:
            return JXPoint{40, -(h / 2)};
        case 3:
            return JXPoint{20, 20};
        case 4:
            return JXPoint{-(w / 2), 40};
        case 5:
            return JXPoint{-20 - w, 20};
        case 6:
            return JXPoint{-40 - w, -(h / 2)};
        default:
            return JXPoint{-20 - w, -20 - h};
    }
}

// Null while there is no framework, so callers test it before use.
cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

}  // namespace

cJXPieMenu::~cJXPieMenu() {
    Destroy();
    mItems.clear();
}

bool cJXPieMenu::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXPieMenu) {
        *out = static_cast<cIJXPieMenu*>(this);
        // The caller gets a reference of its own and has to release it.
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXPieMenu::RemoveAllItems() {
    mItems.clear();
    // The old index would point at an item that is gone.
    mSelection = -1;
}

// The order of adding matters: an item's index decides its direction in Layout and is what Popup
// returns.
bool cJXPieMenu::AddItem(const cQLString& label, cIJXWin* window) {
    Item item;
    item.label = label;
    item.window = window;
    mItems.push_back(item);
    return true;
}

// An index out of range is ignored. Hit testing follows the new state at once, while a button's
// disabled look comes with the next PlaceItemWindows.
void cJXPieMenu::SetItemEnabled(int32_t index, bool on) {
    if (index >= 0 && index < GetItemCount())
        mItems[static_cast<size_t>(index)].enabled = on ? 1 : 0;
}

// The menu takes the picture over and deletes it when it is replaced or in Destroy. Setting the
// same picture again must not delete it, hence the comparison.
void cJXPieMenu::SetCentrePicture(cIJXBuffer* picture) {
    if (mCentreOwned && mCentrePicture != picture)
        delete mCentrePicture;
    mCentrePicture = picture;
    mCentreOwned = true;
}

// The font stays the caller's: only one the menu fetched itself is given back to the font system.
void cJXPieMenu::SetFont(cJXFont* font) {
    if (mFontOwned && mFont != nullptr && mFont != font && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mFont);
    mFont = font;
    mFontOwned = false;
}

void cJXPieMenu::MakeFont(int32_t face, int32_t size, uint32_t style) {
    // Gives back an owned font first; otherwise the assignment below would lose it.
    SetFont(nullptr);
    if (FontSystem() != nullptr)
        mFont = FontSystem()->GetFont(face, size, style, 0);
    mFontOwned = true;
}

bool cJXPieMenu::Create() {
    if (IsCreated())
        return cJXWin::Create();
    // Create fills in only what has not been set, so fonts, colours and a picture given beforehand
    // are kept.
    if (mFont == nullptr && FontSystem() != nullptr) {
        mFont = FontSystem()->GetFont(kJXControlFontFace, kJXControlFontSize, 0, 0);
        mFontOwned = true;
    }
    if (mHighlightColor == 0)
        mHighlightColor = MakeColor(255, 255, 0);
    // The user value is the box colour behind unselected text items in Paint; 0 counts as not set.
    if (GetUserValue() == 0)
        SetUserValue(MakeColor(118, 118, 118));
    if (mCentrePicture == nullptr) {
        mCentrePicture = GetWinCtrlMgr()->GetBitmap(kLookBitmapPieCentre);
        // This picture belongs to the control manager, so Destroy must not delete it.
        mCentreOwned = false;
    }
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    return cJXWin::Create();
}

bool cJXPieMenu::Destroy() {
    if (!IsCreated())
        return true;
    if (mCentreOwned)
        delete mCentrePicture;
    // Clearing the pointers and ownership flags prevents a second release and lets a later Create
    // fetch the defaults again.
    mCentrePicture = nullptr;
    mCentreOwned = false;
    if (mFontOwned && mFont != nullptr && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mFont);
    mFont = nullptr;
    mFontOwned = false;
    return cJXWin::Destroy();
}

// Works in two passes: boxes are first placed relative to the pie centre while their common bounds
// grow, then everything is shifted into window coordinates. Popup needs the resulting size and
// origin before it can position the window.
bool cJXPieMenu::Layout() {
    Create();
    const int32_t pictureWidth = mCentrePicture != nullptr ? mCentrePicture->GetWidth() : 0;
    const int32_t pictureHeight = mCentrePicture != nullptr ? mCentrePicture->GetHeight() : 0;
    mCentreBox = Box{-(pictureWidth / 2), -(pictureHeight / 2), pictureWidth, pictureHeight};
    // Worked out only while it is 0, so a radius set before is kept. A 50 x 40 picture gives 25.
    if (mInnerRadius == 0)
        mInnerRadius = mCentrePicture == nullptr ? 8 : std::max(1, std::max(pictureWidth, pictureHeight) / 2);
    const auto margin = static_cast<int32_t>(mMargin);
    JXRect bounds{mCentreBox.x - margin, mCentreBox.y - margin, mCentreBox.x + pictureWidth + margin,
                  mCentreBox.y + pictureHeight + margin};
    const int32_t count = GetItemCount();
    // Rounded up to 1, 2, 4 or 8 so that the directions are evenly spread: three items use four
    // directions and leave the last one empty.
    mDirectionCount = count == 0 ? 1 : count <= 2 ? 2 : count <= 4 ? 4 : 8;
    for (int32_t i = 0; i < count; ++i) {
        Item& item = mItems[static_cast<size_t>(i)];
        if (item.window != nullptr) {
            item.width = item.window->GetWidth();
            item.height = item.window->GetHeight();
        } else if (mFont != nullptr) {
            JXRect size{};
            mFont->GetStringRect(&size, item.label);
            item.width = size.right - size.left;
            item.height = size.bottom - size.top;
        }
        if (i < mDirectionCount) {
            // With four directions the step is 2, so from start direction 0 the items 0 to 3 take
            // directions 0, 2, 4 and 6.
            const int32_t step = mDirectionCount == 1 ? 0 : (8 / mDirectionCount) * i;
            const int32_t direction = (step + mStartDirection) & 7;
            const JXPoint origin = DirectionOrigin(direction, item.width, item.height);
            item.x = origin.x;
            item.y = origin.y;
            // Here the angle is counted anticlockwise from the right, unlike mLastAngle: direction
            // 0 gives pi/2, and direction 7 gives -5pi/4, which becomes 3pi/4.
            item.angle = static_cast<float>(2 - direction) * kPiFloat / 4.0f;
            if (item.angle < 0.0f)
                item.angle += 2.0f * kPiFloat;
        } else {
            // Further items stack above the top item and below the bottom one, in turn.
            const int32_t k = i - 8;
            const bool above = k % 2 == 0;
            // Only reached with more than eight items. From start direction 0, item 8 goes above
            // item 0, item 9 below item 4, item 10 above item 8 and item 11 below item 9. The
            // reference has a lower index, so it is already placed.
            const int32_t reference = k == 0 ? (mStartDirection & 7) : k == 1 ? ((mStartDirection - 4) & 7) : i - 2;
            const Item& ref = mItems[static_cast<size_t>(reference)];
            item.x = -(item.width / 2);
            item.y = above ? ref.y - item.height : ref.y + ref.height;
            item.angle = above ? 3.0f * kPiFloat : kPiFloat;
        }
        bounds.left = std::min(bounds.left, item.x);
        bounds.top = std::min(bounds.top, item.y);
        bounds.right = std::max(bounds.right, item.x + item.width);
        bounds.bottom = std::max(bounds.bottom, item.y + item.height);
    }
    // The origin is the pie centre in window coordinates. With bounds from -100 to 100 it is 104
    // and the width is 208, which leaves kBorder free on both sides.
    mOriginX = kBorder - bounds.left;
    mOriginY = kBorder - bounds.top;
    mLayoutWidth = bounds.right - bounds.left + 2 * kBorder;
    mLayoutHeight = bounds.bottom - bounds.top + 2 * kBorder;
    mCentreBox.x += mOriginX;
    mCentreBox.y += mOriginY;
    for (Item& item : mItems) {
        item.x += mOriginX;
        item.y += mOriginY;
    }
    InvalidateWithAncestors();
    return true;
}

// Takes a point local to the window and returns an enabled item or -1. Also leaves the distance
// from the centre in mLastDistance, which Follow and OnRelease read afterwards, so they must call
// this first.
int32_t cJXPieMenu::ItemFromPoint(int32_t x, int32_t y) {
    const int32_t count = GetItemCount();
    if (count == 0)
        return -1;
    // mCentreX is in root coordinates, so the window's position is added to the local point.
    const auto dx = static_cast<float>(x + GetLeft() - mCentreX);
    const auto dy = static_cast<float>(y + GetTop() - mCentreY);
    mLastDistance = std::sqrt(dx * dx + dy * dy);
    if (mLastDistance <= static_cast<float>(mInnerRadius)) {
        mLastAngle = 0.0f;
        return -1;
    }
    // Zero is straight up and the angle grows clockwise: a point to the right gives pi/2, one to
    // the left -pi/2.
    mLastAngle = std::atan2(dx, -dy);
    // An outer radius of 0 means no limit.
    if (mOuterRadius != 0 && mLastDistance > static_cast<float>(mOuterRadius))
        return -1;
    // Stacked items are tested before the directions, because they lie within the sector of
    // another item.
    for (int32_t i = 8; i < count; ++i) {
        const Item& item = mItems[static_cast<size_t>(i)];
        if (item.enabled != 0 && x >= item.x && x < item.x + item.width && y >= item.y && y < item.y + item.height)
            return i;
    }
    const auto directions = static_cast<float>(mDirectionCount);
    // Turns the angle into a sector number; the 0.5 centres each sector on its direction. With
    // eight directions from 0, pointing right gives 2.5, so sector 2; pointing left gives -1.5,
    // which wraps to 6.5, so sector 6.
    float f =
        (mLastAngle - static_cast<float>(mStartDirection) * kPiFloat / 4.0f) * directions / (2.0f * kPiFloat) + 0.5f;
    while (f < 0.0f)
        f += directions;
    while (f >= directions)
        f -= directions;
    const auto sector = static_cast<int32_t>(f);
    // A direction may have no item, as the fourth one does with three items.
    if (sector >= count || mItems[static_cast<size_t>(sector)].enabled == 0)
        return -1;
    return sector;
}

// Calls the owner directly and returns its answer, which OnKeyDown uses to see whether a key was
// taken. Without a live owner the answer is false.
bool cJXPieMenu::NotifyOwner(uint32_t code, uintptr_t parameter) {
    cIJXWin* owner = GetOwner();
    if (owner == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(owner))
        return false;
    return owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, code, parameter, 0});
}

// Sets the selection and tells the owner, even if it is unchanged. -1 means none; any other index
// is clamped, so with five items 9 becomes 4. With commit the owner then hears chosen or
// cancelled, and the modal run is asked to end with the index.
bool cJXPieMenu::Select(int32_t index, bool commit) {
    if (index != -1)
        index = GetItemCount() == 0 ? -1 : std::clamp(index, 0, GetItemCount() - 1);
    mSelection = index;
    const auto self = reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this));
    NotifyOwner(kJXNotifyPieSelection, self);
    if (!commit) {
        InvalidateWithAncestors();
        return true;
    }
    NotifyOwner(mSelection == -1 ? kJXNotifyPieCancelled : kJXNotifyPieChosen, self);
    if (gWinMgr != nullptr)
        gWinMgr->PostEvent(kJXEventEndModal, static_cast<WPARAM>(self), static_cast<LPARAM>(mSelection));
    // Keeps a later release from committing again before the run has ended.
    mRunning = 0;
    return true;
}

void cJXPieMenu::SetItemLook(int32_t index, int32_t state) {
    if (index < 0 || index >= GetItemCount())
        return;
    // Only push buttons have a look to change; text items show the selection through their box
    // colour in Paint.
    if (auto* button = dynamic_cast<cJXWinPushBtn*>(mItems[static_cast<size_t>(index)].window))
        button->SetVisualState(state);
}

bool cJXPieMenu::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    Follow(x, y, true);
    return true;
}

// Brings the selection in line with the pointer. `moved` is true only for a real mouse move, so
// that OnRelease can tell an item the pointer was moved onto from one it merely happened to be
// over.
void cJXPieMenu::Follow(int32_t x, int32_t y, bool moved) {
    const int32_t item = ItemFromPoint(x, y);
    if (item != mSelection) {
        // Once set, this stays set for the whole run, while mReachedByMove describes just the
        // latest change.
        mMovedOff = mMovedOff || moved;
        mReachedByMove = moved && item != -1;
        SetItemLook(mSelection, cJXWinPushBtn::kUp);
        if (item == -1) {
            PlayLookSound(kLookSoundButtonUp);
        } else {
            SetItemLook(item, cJXWinPushBtn::kOwnerPressed);
            PlayLookSound(kLookSoundButtonDown);
        }
        Select(item, false);
    }
    // Beyond the outer radius ItemFromPoint has already returned -1, so leaving the circle cancels
    // the menu without a click.
    if (mCancelOutside != 0 && mOuterRadius != 0 && mSelection == -1 &&
        mLastDistance > static_cast<float>(mOuterRadius))
        Select(-1, true);
}

// The release of the press that opened the menu chooses only an item the pointer was moved onto: a
// menu kept inside the screen opens away from the pointer, and a quick click's release, reported where
// the press was, would otherwise land on an item (the view pie at the scroll border). Without such a
// move the menu stays open for a later click; released in the centre it does too.
bool cJXPieMenu::OnRelease(int32_t x, int32_t y, uint32_t) {
    Follow(x, y, false);
    // Follow may just have cancelled the menu, in which case nothing more is committed.
    if (mRunning != 0) {
        const bool openingPress = mArmed == 0;
        if (openingPress &&
            (!mMovedOff || mLastDistance <= static_cast<float>(mInnerRadius) || (mSelection != -1 && !mReachedByMove)))
            mArmed = 1;
        else
            Select(mSelection, true);
    }
    return true;
}

bool cJXPieMenu::OnPress(int32_t x, int32_t y, uint32_t flags) {
    // An armed menu set to select on press chooses here, without waiting for the release.
    // Otherwise a press just updates the highlight.
    if (mArmed != 0 && mSelectOnPress != 0)
        return OnRelease(x, y, flags);
    Follow(x, y, false);
    return true;
}

// Escape closes the menu; a key its owner answers (the people pie's Space) is the owner's; Shift, Ctrl
// and Alt wait for the key they go with. Any other key is the game's: the menu closes without a choice
// and the key goes on to the windows under it, so that a pie left open by a quick click does not
// swallow the speed, mode or view keys.
bool cJXPieMenu::OnKeyDown(uint32_t key, uint32_t) {
    if (key == VK_ESCAPE) {
        NotifyOwner(kJXNotifyPieCancelled, VK_ESCAPE);
        if (gWinMgr != nullptr)
            gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)), -1);
        return true;
    }
    // The owner is asked first, so it hears of Shift, Ctrl and Alt as well.
    if (NotifyOwner(kJXNotifyPieKey, key) || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return true;
    if (mRunning == 0 || gWinMgr == nullptr)
        return false;
    // The parameter is the key here, whereas Select passes the menu window with the same notice.
    NotifyOwner(kJXNotifyPieCancelled, key);
    mRunning = 0;
    gWinMgr->EndModalHandingOnKey(this, -1);
    return true;
}

bool cJXPieMenu::OnChar(uint32_t character) {
    NotifyOwner(kJXNotifyPieChar, character);
    return cJXWin::OnChar(character);
}

// Item windows are children of the root, not of the menu, so their positions are the layout
// positions plus the menu's own. Layout and mWindowX/mWindowY must therefore be set before this
// runs.
void cJXPieMenu::PlaceItemWindows(bool add) {
    cIJXWin* root = gWinMgr != nullptr ? gWinMgr->GetRoot() : nullptr;
    for (Item& item : mItems) {
        if (item.window == nullptr)
            continue;
        item.window->MoveTo(item.x + mWindowX, item.y + mWindowY);
        if (auto* button = dynamic_cast<cJXWinPushBtn*>(item.window))
            button->SetVisualState(item.enabled != 0 ? cJXWinPushBtn::kUp : cJXWinPushBtn::kDisabled);
        if (root == nullptr)
            continue;
        if (add)
            root->AddChild(item.window);
        else
            root->RemoveChild(item.window);
    }
}

// Opens the menu centred on a root point and returns the chosen index, or -1 for none or when
// there is no root. Pass `armed` as true when no button press is waiting for its release, so that
// the first release already chooses.
int32_t cJXPieMenu::Popup(int32_t x, int32_t y, bool armed) {
    cIJXWin* root = gWinMgr != nullptr ? gWinMgr->GetRoot() : nullptr;
    if (root == nullptr)
        return -1;
    mCentreX = x;
    mCentreY = y;
    mRunning = 1;
    mArmed = armed ? 1 : 0;
    // Any earlier holder has to let go of the mouse, or the menu would not get the moves and the
    // release.
    if (cIJXWin* capture = gWinMgr->GetCaptureWindow())
        gWinMgr->ReleaseCaptureWindow(capture);
    gWinMgr->SetCaptureWindow(this);
    Layout();
    SetFlag(kJXWinWantsOwnBuffer, true);
    SetFlag(kJXWinKeyedBuffer, true);
    SetFlag(kJXWinVisible, true);

    // Kept inside the root; the centre, and the pointer with it, move as far as the window did.
    int32_t left = mCentreX - mOriginX;
    int32_t top = mCentreY - mOriginY;
    const int32_t wantedLeft = left;
    const int32_t wantedTop = top;
    if (left < 0)
        left = 0;
    else if (left + mLayoutWidth >= root->GetWidth())
        left = root->GetWidth() - mLayoutWidth;
    if (top < 0)
        top = 0;
    else if (top + mLayoutHeight >= root->GetHeight())
        top = root->GetHeight() - mLayoutHeight;
    if (left != wantedLeft || top != wantedTop) {
        mCentreX += left - wantedLeft;
        mCentreY += top - wantedTop;
        // The pointer has to follow the centre, or the menu would open with a direction already
        // chosen. In a root 800 wide, a menu 208 wide wanted at 650 goes to 592, and centre and
        // pointer both move 58 to the left.
        POINT point{mCentreX, mCentreY};
        ClientToScreen(gMainWindowHandle, &point);
        SetCursorPos(point.x, point.y);
    }
    mWindowX = left;
    mWindowY = top;
    SetRectCoords(left, top, left + mLayoutWidth, top + mLayoutHeight);
    PlaceItemWindows(true);

    // Reset before Follow, which compares against mSelection and sets the move flags.
    mSelection = -1;
    mMovedOff = false;
    mReachedByMove = false;
    PlayLookSound(kLookSoundButtonDown);
    // The menu joins the tree only in the modal run: its local point is taken from its position.
    int32_t localX = 0;
    int32_t localY = 0;
    gWinMgr->GetCursorPoint(&localX, &localY);
    // Highlights what lies under the pointer at once, but not as a move, so the opening release
    // does not choose it.
    Follow(localX - left, localY - top, false);
    // Blocks here; the handlers above run inside this call.
    const int32_t result = gWinMgr->RunModal(root, this);

    gWinMgr->ReleaseCaptureWindow(this);
    PlaceItemWindows(false);
    PlayLookSound(kLookSoundButtonUp);
    return result;
}

bool cJXPieMenu::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    if (buffer->LockColor(kJXLockFill)) {
        // Popup asks for a keyed buffer, so the whole area is first filled with magenta, and the
        // picture, boxes and labels are drawn over it.
        buffer->FillRect(MakeColor(255, 0, 255), draw, &draw);
        buffer->UnlockColor(kJXLockFill);
    }
    if (!buffer->LockColor(kJXLockBlit))
        return true;
    if (mCentrePicture != nullptr) {
        const int32_t left = draw.left + mCentreBox.x;
        const int32_t top = draw.top + mCentreBox.y;
        buffer->Blit(mCentrePicture, *mCentrePicture->GetBoundsRef(),
                     JXRect{left, top, left + mCentreBox.width, top + mCentreBox.height}, nullptr);
    }
    buffer->UnlockColor(kJXLockBlit);
    // Every text item stands on a box: the highlight colour for the selection, the menu's own colour
    // for the rest, so that a label reads over whatever the menu is shown on (the people menu opens over
    // the house, darkened round the head).
    if (buffer->LockColor(kJXLockFill)) {
        for (int32_t i = 0; i < GetItemCount(); ++i) {
            const Item& item = mItems[static_cast<size_t>(i)];
            // An item with a window draws itself, as a child of the root.
            if (item.window != nullptr)
                continue;
            const int32_t left = draw.left + item.x;
            const int32_t top = draw.top + item.y;
            // The box reaches 2 pixels past the text on every side.
            buffer->FillRect(i == mSelection ? mHighlightColor : GetUserValue(),
                             JXRect{left - 2, top - 2, left + item.width + 2, top + item.height + 2}, nullptr);
        }
        buffer->UnlockColor(kJXLockFill);
    }
    for (const Item& item : mItems) {
        if (item.window == nullptr && mFont != nullptr)
            mFont->DrawText(buffer, draw.left + item.x, draw.top + item.y, item.label.GetCString(),
                            static_cast<int32_t>(item.label.GetLength()));
    }
    // Drawn again every frame while shown (the people menu animates a head in it).
    Invalidate();
    return true;
}
