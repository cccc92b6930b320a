/*
 * Implements the basic window: a node of a tree that is placed relative to its parent, paints into
 * a buffer and answers input. mChildren runs from front to back, so hit tests walk it forwards and
 * Draw walks it backwards. A window draws into its own buffer or the nearest ancestor's, and the
 * cached rectangles and buffer pointers have to be rebuilt whenever a position or buffer changes.
 * Mouse events go down through RouteInputEvent, become local in TakeInputEvent and reach a handler
 * through DoMessage. Handlers may add or delete windows, so gWinMgr is asked whether a window is
 * still live.
 */
#include "framework/gfx/cJXWin.h"

#include <algorithm>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/WindowRedraw.h"
#include "framework/gfx/XRDDamageList.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXScreenBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"

const cQLString gJXEmptyCaption;

namespace {

// The graphic system packs the colour in the display's format. Without one, 0xF81F is magenta in
// 5-6-5: 31 << 11 for red, 0 for green, 31 for blue.
uint16_t MagentaKey() {
    if (GetFrameWorkInterface() != nullptr && GetFrameWorkInterface()->GetGraphicSystem() != nullptr)
        return GetFrameWorkInterface()->GetGraphicSystem()->MakeColor(255, 0, 255);
    return 0xF81F;
}

cIJXGraphicSystem* GraphicSystem() {
    return GetFrameWorkInterface() != nullptr ? GetFrameWorkInterface()->GetGraphicSystem() : nullptr;
}

// Unchecked cast: the handlers below pass events to the parent through it, so each parent has to
// be a cJXWin.
cJXWin* AsWin(cIJXWin* window) {
    return static_cast<cJXWin*>(window);
}

// Lock kinds of the drawing buffer: blitting, and reading pixels.
constexpr uint32_t kLockBlit = 0x10;
constexpr uint32_t kLockRead = 0x80;

}  // namespace

uint16_t cJXWin::TransparentColor() {
    uint32_t color = 0;
    if (GetWinCtrlMgr()->FindColor(kLookColorTransparent, &color))
        return static_cast<uint16_t>(color);
    return MagentaKey();
}

cJXWin::cJXWin() {
    if (gWinMgr != nullptr)
        gWinMgr->RegisterWindow(this);
}

// Children go first, while this window is still registered. By now derived parts are gone, so
// virtual calls on this window reach only the versions of this class; the parent is touched only
// if the manager still knows it as live.
cJXWin::~cJXWin() {
    ForgetDrawState(this);
    DestroyAllChildren();
    // A window deleted while still in its parent's list (its last reference released) leaves it.
    if (mParent != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(mParent))
        mParent->RemoveChild(this);
    if (gWinMgr != nullptr) {
        gWinMgr->UnregisterWindow(this);
        gWinMgr->ForgetWindow(this);
    }
    if (mOwnBuffer != nullptr) {
        if (mOwnBuffer->CheckSurfaces())
            mOwnBuffer->Destroy();
        delete mOwnBuffer;
        mOwnBuffer = nullptr;
    }
}

// On success the caller owns one reference and has to Release it; for an unknown id, out is left
// as it was.
bool cJXWin::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXUnknown && id != kIID_cIJXWin)
        return false;
    *out = static_cast<cIJXWin*>(this);
    AddRef();
    return true;
}

uint32_t cJXWin::AddRef() {
    return static_cast<uint32_t>(++mRefCount);
}

uint32_t cJXWin::Release() {
    if (--mRefCount <= 0) {
        mRefCount = 0;
        delete this;
        return 0;
    }
    return static_cast<uint32_t>(mRefCount);
}

cJXWinMgrW95* cJXWin::GetWinMgr() {
    return gWinMgr;
}

bool cJXWin::Create() {
    SetFlag(kJXWinCreated, true);
    UpdateDrawBuffers();
    return true;
}

// Hides the window and frees its buffer, but keeps the object, its children and its place in the
// parent.
bool cJXWin::Destroy() {
    Hide();
    UseOwnBuffer(false);
    SetFlag(kJXWinCreated, false);
    return true;
}

// The owner follows the parent as long as the two are the same: moving from A to B sets both to B,
// while an owner set apart from the parent stays.
bool cJXWin::SetParent(cIJXWin* parent) {
    if (mOwner == nullptr || mOwner == mParent)
        mOwner = parent;
    mParent = parent;
    return true;
}

bool cJXWin::SetBusy() {
    // No lock: a nested walk of the same window clears it early, and nothing checks the answer.
    if (mBusy)
        return false;
    mBusy = true;
    return true;
}

bool cJXWin::StillChild(cIJXWin* child) {
    return std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end() && gWinMgr != nullptr &&
           gWinMgr->IsLiveWindow(child);
}

// A new child goes to the front of the list, which puts it on top; one already listed keeps its
// place. This does not take it out of a former parent's list, so that has to be done before.
bool cJXWin::AddChild(cIJXWin* child) {
    if (child == nullptr)
        return false;
    // The parent is set first because Create searches the ancestors for a buffer to draw into.
    child->SetParent(this);
    const bool created = child->Create();
    if (!created) {
        child->SetParent(nullptr);
        return false;
    }
    SetBusy();
    if (std::find(mChildren.begin(), mChildren.end(), child) == mChildren.end())
        mChildren.insert(mChildren.begin(), child);
    ClearBusy();
    BlitAllWindowsAgain();
    // The first child of a focused window takes the focus over.
    if (gWinMgr != nullptr && gWinMgr->GetFocusWindow() == this && mChildren.size() == 1)
        gWinMgr->SetFocusWindow(child);
    child->UpdateGlobalRect();
    return created;
}

// Only unlinks: the child is neither destroyed nor released. Capture and focus are moved off it
// after it has left the list, and its parent link is cut last.
bool cJXWin::RemoveChild(cIJXWin* child) {
    if (child == nullptr)
        return false;
    SetBusy();
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        ClearBusy();
        return false;
    }
    mChildren.erase(it);
    ClearBusy();
    BlitAllWindowsAgain();
    if (gWinMgr != nullptr) {
        if (gWinMgr->GetCaptureWindow() == child)
            gWinMgr->ReleaseCaptureWindow(child);
        if (gWinMgr->GetFocusWindow() == child)
            gWinMgr->SetFocusWindow(this);
    }
    child->SetParent(nullptr);
    return true;
}

bool cJXWin::QueueDestroy(cIJXWin* window) {
    return gWinMgr != nullptr && gWinMgr->DestroyWindow(window);
}

bool cJXWin::DestroyChild(cIJXWin* child) {
    const bool removed = RemoveChild(child);
    const bool destroyed = child != nullptr && child->Destroy();
    if (gWinMgr != nullptr)
        gWinMgr->DestroyWindow(child);
    return removed && destroyed;
}

bool cJXWin::DestroyAllChildren() {
    bool ok = true;
    while (!mChildren.empty()) {
        cIJXWin* front = mChildren.front();
        bool done = gWinMgr != nullptr && gWinMgr->DestroyWindow(front);
        // The child stays listed when the manager only queued its destruction, or when it could not
        // reach it through this window (this window is already being deleted). Either way it leaves
        // the list here, so that the loop ends; unless queued it is then destroyed on its own.
        if (!mChildren.empty() && mChildren.front() == front) {
            if (gWinMgr == nullptr || !gWinMgr->IsLiveWindow(front)) {
                mChildren.erase(mChildren.begin());  // a stale entry: never touch a window that is gone
            } else {
                RemoveChild(front);
                if (!gWinMgr->IsQueuedForDestroy(front))
                    done = gWinMgr->DestroyWindow(front);
            }
        }
        if (!done)
            ok = false;
    }
    return ok;
}

bool cJXWin::HasChildWithID(uint32_t id) {
    return FindChildByID(id) != nullptr;
}

bool cJXWin::IsChild(cIJXWin* window) {
    if (gWinMgr == nullptr || !gWinMgr->IsLiveWindow(window))
        return false;
    return std::find(mChildren.begin(), mChildren.end(), window) != mChildren.end();
}

bool cJXWin::BringToFront() {
    return mParent != nullptr && mParent->BringChildToFront(this);
}

bool cJXWin::BringChildToFrontByID(uint32_t id) {
    return BringChildToFront(FindChildByID(id));
}

// Raises the branch from the root down: each ancestor is brought forward among its siblings, if it
// is raisable, before the child. That happens even when the child itself is not raisable and the
// answer is false.
bool cJXWin::BringChildToFront(cIJXWin* child) {
    if (child == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(child))
        return false;
    if (mParent != nullptr)
        mParent->BringChildToFront(this);
    if (!child->TestFlag(kJXWinRaisable))
        return false;
    SetBusy();
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), child), mChildren.end());
    mChildren.insert(mChildren.begin(), child);
    ClearBusy();
    BlitAllWindowsAgain();
    return true;
}

bool cJXWin::SendChildToBack(cIJXWin* child) {
    SetBusy();
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), child), mChildren.end());
    mChildren.push_back(child);
    ClearBusy();
    BlitAllWindowsAgain();
    return true;
}

bool cJXWin::IsDescendantOf(cIJXWin* window) {
    for (cIJXWin* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (ancestor == window)
            return true;
    }
    return false;
}

bool cJXWin::IsAncestorOf(cIJXWin* window) {
    for (cIJXWin* child : mChildren) {
        if (child == window || child->IsAncestorOf(window))
            return true;
    }
    return false;
}

cIJXWin* cJXWin::FindChildByID(uint32_t id) {
    for (cIJXWin* child : mChildren) {
        if (child->GetID() == id)
            return child;
    }
    return nullptr;
}

// Searches the whole subtree, children before the window itself, so when a window and one of its
// descendants share an id, the descendant is found. FindChildByID looks at direct children only.
cIJXWin* cJXWin::FindWindowByID(uint32_t id) {
    for (cIJXWin* child : mChildren) {
        if (cIJXWin* found = child->FindWindowByID(id))
            return found;
    }
    return mId == id ? this : nullptr;
}

cIJXWin* cJXWin::WindowFromPoint(int32_t x, int32_t y) {
    return gWinMgr != nullptr ? gWinMgr->WindowFromPoint(x, y) : nullptr;
}

// Finds the frontmost, deepest window under a point in global coordinates. Children are asked
// before this window's own rectangle, so one that sticks out of its parent is still found.
// Disabled windows count, unlike in RouteInputEvent.
cIJXWin* cJXWin::ChildWindowFromPoint(int32_t x, int32_t y) {
    SetBusy();
    for (cIJXWin* child : mChildren) {
        if (!child->IsVisible())
            continue;
        if (cIJXWin* found = child->ChildWindowFromPoint(x, y)) {
            ClearBusy();
            return found;
        }
    }
    ClearBusy();
    return HitTestGlobal(x, y) ? this : nullptr;
}

void cJXWin::SetWidth(int32_t width) {
    SetRectCoords(mRect.left, mRect.top, mRect.left + width, mRect.bottom);
}

void cJXWin::SetHeight(int32_t height) {
    SetRectCoords(mRect.left, mRect.top, mRect.right, mRect.top + height);
}

void cJXWin::SetSize(int32_t width, int32_t height) {
    SetRectCoords(mRect.left, mRect.top, mRect.left + width, mRect.top + height);
}

void cJXWin::SetRect(const JXRect& rect) {
    SetRectCoords(rect.left, rect.top, rect.right, rect.bottom);
}

// The other setters of position and size end here. The size is compared before mRect changes, and
// the buffer is remade only for a new size, since a pure move can keep its contents. The
// rectangles come last, as they depend on both mRect and the buffer.
void cJXWin::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const bool sizeChanged = right - left != GetWidth() || bottom - top != GetHeight();
    mRect = JXRect{left, top, right, bottom};
    BlitAllWindowsAgain();
    if (mOwnBuffer != nullptr && sizeChanged)
        UseOwnBuffer(true);
    UpdateDrawRects();
    UpdateGlobalRect();
}

void cJXWin::MoveTo(int32_t x, int32_t y) {
    SetRectCoords(x, y, x + GetWidth(), y + GetHeight());
}

void cJXWin::MoveBy(int32_t dx, int32_t dy) {
    SetRectCoords(mRect.left + dx, mRect.top + dy, mRect.right + dx, mRect.bottom + dy);
}

// r is in this window's coordinates and m is the margin kept on a side that was crossed. In a
// window 640 wide with m = 4, 600 to 700 moves to 536 to 636 with its width kept, while -20 to 80
// becomes 4 to 80, as only that edge moves. The answer tells whether the result fits with one
// margin; 0 to 700 gives false.
bool cJXWin::FitRectInside(JXRect* r, int32_t m) {
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    if (r->left < 0)
        r->left = m;
    if (r->top < 0)
        r->top = m;
    if (r->right > w) {
        r->left += w - m - r->right;
        r->right = w - m;
    }
    if (r->bottom > h) {
        r->top += h - m - r->bottom;
        r->bottom = h - m;
    }
    return m + r->right - r->left <= w && m + r->bottom - r->top <= h;
}

void cJXWin::GlobalToLocal(int32_t* x, int32_t* y) {
    int32_t originX = 0;
    int32_t originY = 0;
    LocalToGlobal(&originX, &originY);
    *x -= originX;
    *y -= originY;
}

void cJXWin::LocalToGlobal(int32_t* x, int32_t* y) {
    if (mParent == nullptr)
        return;
    *x += mRect.left;
    *y += mRect.top;
    // The root sits at 0, 0: only ancestors that have a parent themselves add their position.
    for (cIJXWin* ancestor = mParent; ancestor != nullptr && ancestor->GetParent() != nullptr;
         ancestor = ancestor->GetParent()) {
        *x += ancestor->GetLeft();
        *y += ancestor->GetTop();
    }
}

bool cJXWin::MapPointTo(cIJXWin* other, int32_t* x, int32_t* y) {
    if (other == nullptr)
        return false;
    LocalToGlobal(x, y);
    other->GlobalToLocal(x, y);
    return true;
}

// mOwnBuffer must not be null; both callers test it. x and y are local. A buffer that cannot be
// locked counts as a miss.
bool cJXWin::PixelHit(int32_t x, int32_t y) {
    const uint16_t transparent = TransparentColor();
    if (!mOwnBuffer->LockColor(kLockRead))
        return false;
    const uint16_t pixel = mOwnBuffer->GetPixel(x, y);
    mOwnBuffer->UnlockColor(kLockRead);
    return pixel != transparent;
}

// Right and bottom edges are outside, so windows side by side never both claim a point. The pixel
// test needs an own buffer; without one the rectangle alone decides.
bool cJXWin::HitTestGlobal(int32_t x, int32_t y) {
    const bool inside =
        x >= mGlobalRect.left && x < mGlobalRect.right && y >= mGlobalRect.top && y < mGlobalRect.bottom;
    if (!inside || !TestFlag(kJXWinPixelHitTest))
        return inside;
    GlobalToLocal(&x, &y);
    return mOwnBuffer != nullptr ? PixelHit(x, y) : inside;
}

bool cJXWin::HitTestLocal(int32_t x, int32_t y) {
    const bool inside = x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight();
    if (inside && TestFlag(kJXWinPixelHitTest) && mOwnBuffer != nullptr)
        return PixelHit(x, y);
    return inside;
}

// Side effects run only when the mask is exactly one of the three flags tested here; a combined
// mask, such as visible and enabled together, changes the bits and nothing else. Hiding a window
// that wants its own buffer frees that buffer, and showing the window makes it again. The answer
// is the new set of flags.
uint32_t cJXWin::SetFlag(uint32_t mask, bool on) {
    const uint32_t before = mFlags;
    if (on)
        mFlags |= mask;
    else
        mFlags &= ~mask;
    // A control drawn greyed while disabled shows the change.
    if (mask == kJXWinEnabled && mFlags != before)
        Invalidate();
    if (mask == kJXWinVisible) {
        BlitAllWindowsAgain();
        if (TestFlag(kJXWinWantsOwnBuffer))
            UseOwnBuffer(on);
        InvalidateWithAncestors();
    } else if (mask == kJXWinWantsOwnBuffer) {
        if (!on)
            UseOwnBuffer(false);
        else if (IsVisible())
            UseOwnBuffer(true);
    }
    return mFlags;
}

void cJXWin::SetCaption(const cQLString& caption) {
    mCaption = caption;
}

void cJXWin::ClearCaption() {
    SetCaption(gJXEmptyCaption);
}

// Key in the low half, modifiers in the high half: key 0x41 with modifiers 2 gives 0x20041. Key
// bits above the low 16 are dropped so that they cannot run into the modifiers.
uint32_t cJXWin::MakeHotKey(uint32_t key, uint32_t modifiers) {
    return (key & 0xFFFF) | (modifiers << 16);
}

bool cJXWin::MatchesHotKey(uint32_t key, uint32_t modifiers) {
    return MakeHotKey(key, modifiers) == mHotKey;
}

cIJXWin* cJXWin::FindChildByHotKey(uint32_t key, uint32_t modifiers) {
    for (cIJXWin* child : mChildren) {
        if (child->MatchesHotKey(key, modifiers))
            return child;
    }
    return nullptr;
}

void cJXWin::ApplyCursor() {
    cQLCursorManager* cursors = gWinMgr != nullptr ? gWinMgr->GetCursorManager() : nullptr;
    if (cursors == nullptr)
        return;
    // Looked up each time: the game replaces cursors under their ids while windows exist.
    cQLCursor* cursor = cursors->GetCursor(mCursorId);
    if (cursor == nullptr && mCursorId != 0)
        cursor = cursors->GetCursor(0);
    if (cursor != nullptr)
        cursor->Apply();
}

void cJXWin::SetCursor(int32_t cursorId, bool applyNow) {
    mCursorId = cursorId;
    if (applyNow)
        ApplyCursor();
}

// Coordinates are still global here. The frontmost visible and enabled child under the point gets
// the event for good: if it answers false, no sibling behind it is tried. A disabled child is
// passed over, so the event can land on what lies behind it.
bool cJXWin::RouteInputEvent(JXMessage* event) {
    const int32_t x = JXMessageX(*event);
    const int32_t y = JXMessageY(*event);
    SetBusy();
    for (cIJXWin* child : mChildren) {
        if (child->IsVisible() && child->IsEnabled() && child->HitTestGlobal(x, y)) {
            ClearBusy();
            return child->RouteInputEvent(event);
        }
    }
    ClearBusy();
    return TakeInputEvent(event);
}

// The last stop of a routed mouse event. A button press raises and focuses the window before its
// handler runs. The event itself is rewritten to local coordinates, so UpdateMouseOver is called
// before that, and callers cannot use the event as a global position afterwards.
bool cJXWin::TakeInputEvent(JXMessage* event) {
    const int32_t x = JXMessageX(*event);
    const int32_t y = JXMessageY(*event);
    if (!IsVisible() || !IsEnabled())
        return false;
    if (gWinMgr != nullptr) {
        if (event->type == kJXEventMouseDownL || event->type == kJXEventMouseDownR) {
            BringToFront();
            gWinMgr->SetFocusWindow(this);
        }
        gWinMgr->UpdateMouseOver(this, *event);
    }
    int32_t localX = x;
    int32_t localY = y;
    GlobalToLocal(&localX, &localY);
    event->param1 = static_cast<uint32_t>(localX);
    event->param2 = static_cast<uint32_t>(localY);
    if (event->type == kJXEventMouseMove)
        ApplyCursor();
    return DoMessage(*event);
}

void cJXWin::InvalidateWithAncestors() {
    Invalidate();
    InvalidateAncestors();
}

// What a changed window covered or left bare belongs to its ancestors, so they repaint as well.
void cJXWin::InvalidateAncestors() {
    for (cIJXWin* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->GetParent())
        ancestor->Invalidate();
}

uint16_t cJXWin::MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
    if (mDrawBuffer != nullptr)
        return mDrawBuffer->MakeColor(red, green, blue);
    cIJXGraphicSystem* graphics = GraphicSystem();
    return graphics != nullptr ? graphics->MakeColor(red, green, blue) : 0;
}

// Adds the position of every ancestor, the root included, while LocalToGlobal leaves the root out;
// the two agree only as long as the root sits at 0, 0. Children are redone too, since their
// rectangles depend on this window's position.
void cJXWin::UpdateGlobalRect() {
    mGlobalRect = mRect;
    for (cIJXWin* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->GetParent()) {
        mGlobalRect.left += ancestor->GetLeft();
        mGlobalRect.right += ancestor->GetLeft();
        mGlobalRect.top += ancestor->GetTop();
        mGlobalRect.bottom += ancestor->GetTop();
    }
    SetBusy();
    for (cIJXWin* child : mChildren)
        child->UpdateGlobalRect();
    ClearBusy();
}

namespace {

bool IsEmptyRect(const JXRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// The smallest rectangle around both. Empty ones are left out, or {0, 0, 0, 0} joined with {100,
// 100, 200, 200} would stretch to {0, 0, 200, 200}.
JXRect UnionRect(const JXRect& a, const JXRect& b) {
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    return JXRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
}

}  // namespace

// Draws the subtree in three steps: paint this window if dirty, draw the children over it, then
// copy an own buffer into the parent's drawing buffer. Force means something was drawn under the
// window: without an own buffer it has to repaint, with one its pixels are still good and only the
// copy is repeated. drawnArea tells the parent what changed, so that siblings lying above are
// drawn again. The answer is false for a hidden window, or when a Paint, a child's Draw or the
// Blit answered false.
bool cJXWin::Draw(bool force) {
    WindowDrawState& state = DrawStateOf(this);
    state.drawnArea = JXRect{0, 0, 0, 0};
    if (!IsVisible()) {
        state.blitLayout = 0;
        return false;
    }
    // For a window with its own buffer: the parent drew under it during this pass.
    const bool drawnUnder = force;
    if (mOwnBuffer != nullptr)
        force = false;
    if (force)
        mDirty = true;
    uint64_t& drawCount = WindowDrawCount();
    const uint64_t drawnBefore = drawCount;
    bool ok = true;
    // What this window's paint covered and what this pass wrote into its drawing buffer so far, in
    // screen coordinates; a paint of the whole window covers every child.
    JXRect painted{0, 0, 0, 0};
    JXRect drawn{0, 0, 0, 0};
    bool paintedAll = false;
    if (mDirty) {
        // Cleared before Paint, so an Invalidate made while painting is kept for the next pass.
        mDirty = false;
        // The default is a paint of the whole window; the values are read back after Paint, which
        // may have narrowed them.
        state.paintedArea = JXRect{0, 0, GetWidth(), GetHeight()};
        state.paintedAll = true;
        ++drawCount;
        if (!Paint())
            ok = false;
        // The paint may have added windows: the state is looked up again.
        const WindowDrawState& now = DrawStateOf(this);
        paintedAll = now.paintedAll;
        const JXRect& a = now.paintedArea;
        // From window to screen coordinates: {10, 10, 50, 20} in a window at 100, 200 becomes
        // {110, 210, 150, 220}.
        painted = paintedAll ? mGlobalRect
                             : JXRect{a.left + mGlobalRect.left, a.top + mGlobalRect.top, a.right + mGlobalRect.left,
                                      a.bottom + mGlobalRect.top};
        drawn = painted;
    }
    // Back to front: the front child is drawn last, on top. A handler run by a paint may change the
    // list, so the walk goes over a copy and skips windows that have left it.
    SetBusy();
    const std::vector<cIJXWin*> children = ChildSnapshot();
    ClearBusy();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!StillChild(*it))
            continue;
        // A child is drawn again where anything was drawn under it in this pass, by this window or by a
        // sibling below it: one drawing into this buffer repaints, one with a buffer of its own is put
        // back. A sibling below (a list that changes every frame) would otherwise show through it.
        const JXRect& rect = *(*it)->GetGlobalRectPtr();
        const bool under = paintedAll || RectsOverlap(rect, drawn);
        if (!(*it)->Draw(under))
            ok = false;
        const auto* child = dynamic_cast<const cJXWin*>(*it);
        drawn = UnionRect(drawn, child != nullptr ? DrawStateOf(child).drawnArea : *(*it)->GetGlobalRectPtr());
    }
    WindowDrawState& after = DrawStateOf(this);
    if (mOwnBuffer == nullptr) {
        after.drawnArea = drawn;
        return ok;
    }
    // The buffer goes on the parent's only where it changed, or whole when something was drawn under
    // it or the windows were laid out anew: a frame that touched nothing here copies nothing.
    const bool whole = drawnUnder || after.blitLayout != WindowLayout();
    JXRect part = mGlobalRect;
    if (!whole) {
        ClipRectToRect(&drawn, mGlobalRect);
        part = drawCount != drawnBefore ? drawn : JXRect{0, 0, 0, 0};
    }
    if (mParent == nullptr) {
        // A root's buffer goes out by the root's own means, which copy only this part.
        after.drawnArea = part;
        after.blitLayout = WindowLayout();
        return ok;
    }
    if (!IsEmptyRect(part)) {
        cIJXBuffer* target = mParent->GetDrawBuffer();
        if (target != nullptr && target->LockColor(kLockBlit)) {
            // The part is given in screen coordinates, so its offset within the window is added to
            // both rectangles. For a window at 100, 50 and a part {110, 60, 130, 70}, the source
            // is {10, 10, 30, 20}, and the target starts 10 to the right of and 10 below the
            // corner of mBlitRect.
            const int32_t dx = part.left - mGlobalRect.left;
            const int32_t dy = part.top - mGlobalRect.top;
            const int32_t width = part.right - part.left;
            const int32_t height = part.bottom - part.top;
            const JXRect from{mDrawRect.left + dx, mDrawRect.top + dy, mDrawRect.left + dx + width,
                              mDrawRect.top + dy + height};
            const JXRect to{mBlitRect.left + dx, mBlitRect.top + dy, mBlitRect.left + dx + width,
                            mBlitRect.top + dy + height};
            if (!target->Blit(mOwnBuffer, from, to, nullptr))
                ok = false;
            target->UnlockColor(kLockBlit);
            ++drawCount;
            after.blitLayout = WindowLayout();
            after.drawnArea = part;
            cIJXGraphicSystem* graphics = GraphicSystem();
            cJXScreenBuffer* screen = graphics != nullptr ? graphics->GetScreenBuffer() : nullptr;
            // Damage is reported only for copies straight into the screen buffer. A copy into
            // another window's buffer reaches the screen when that one is copied in turn.
            if (screen != nullptr && target == static_cast<cIJXBuffer*>(screen) && screen->GetAnimDevice() != nullptr &&
                !mNoDamage)
                screen->AddScreenDamage(to);
        }
    }
    return ok;
}

// Makes, resizes or frees the window's buffer, then brings the subtree into line. A buffer of the
// right size is kept and the call ends early, with no repaint. Children that want own buffers lose
// theirs along with this window, and get them back if they are visible.
bool cJXWin::UseOwnBuffer(bool on) {
    bool result = true;
    if (on) {
        cIJXGraphicSystem* graphics = GraphicSystem();
        if (mOwnBuffer == nullptr && graphics != nullptr)
            mOwnBuffer = graphics->CreateBuffer();
        if (mOwnBuffer == nullptr) {
            result = false;
        } else {
            const bool surfaces = mOwnBuffer->CheckSurfaces();
            if (surfaces && mOwnBuffer->GetWidth() == GetWidth() && mOwnBuffer->GetHeight() == GetHeight())
                return true;
            if (surfaces)
                mOwnBuffer->Destroy();
            // A window without area keeps the buffer object but no surfaces; the next change of
            // size comes back here and can run Init on it.
            if (GetWidth() == 0 || GetHeight() == 0 || graphics == nullptr) {
                result = false;
            } else {
                JXColorFormat format;
                graphics->GetColorFormat(&format);
                if (mOwnBuffer->Init(GetWidth(), GetHeight(), format, nullptr, JXDepthFormat{}, 0, false)) {
                    if (TestFlag(kJXWinKeyedBuffer))
                        mOwnBuffer->SetColorKey(TransparentColor());
                } else {
                    delete mOwnBuffer;
                    mOwnBuffer = nullptr;
                    result = false;
                }
            }
        }
    } else if (mOwnBuffer != nullptr) {
        if (mOwnBuffer->CheckSurfaces())
            mOwnBuffer->Destroy();
        delete mOwnBuffer;
        mOwnBuffer = nullptr;
    }
    BlitAllWindowsAgain();
    SetBusy();
    const std::vector<cIJXWin*> children = ChildSnapshot();
    ClearBusy();
    for (cIJXWin* child : children) {
        if (!child->TestFlag(kJXWinWantsOwnBuffer))
            continue;
        if (!on)
            child->UseOwnBuffer(false);
        else if (child->IsVisible())
            child->UseOwnBuffer(true);
    }
    // Windows below may still point at a buffer deleted above, so the pointers are looked up again
    // before anything is drawn.
    UpdateDrawBuffers();
    InvalidateWithAncestors();
    return result;
}

void cJXWin::UpdateDrawBuffer() {
    mDrawBuffer = mOwnBuffer;
    for (cIJXWin* ancestor = mParent; mDrawBuffer == nullptr && ancestor != nullptr; ancestor = ancestor->GetParent())
        mDrawBuffer = ancestor->GetOwnBuffer();
    UpdateDrawRects();
}

void cJXWin::UpdateDrawBuffers() {
    UpdateDrawBuffer();
    for (cIJXWin* child : mChildren)
        child->UpdateDrawBuffers();
}

// With an own buffer the window draws at 0, 0, and mBlitRect is where that buffer lands in the
// next buffered ancestor: at left 10 in an unbuffered parent at left 100, inside a buffered
// grandparent, it lands at 110, and the grandparent's own position is not added. Without a buffer
// mDrawRect gets that same sum, 110, as the window paints straight into the grandparent's buffer.
// If no ancestor has one, mDrawRect stays mRect.
void cJXWin::UpdateDrawRect() {
    if (mOwnBuffer != nullptr) {
        mDrawRect = JXRect{0, 0, GetWidth(), GetHeight()};
        mBlitRect = mRect;
        for (cIJXWin* ancestor = mParent; ancestor != nullptr && ancestor->GetOwnBuffer() == nullptr;
             ancestor = ancestor->GetParent()) {
            mBlitRect.left += ancestor->GetLeft();
            mBlitRect.right += ancestor->GetLeft();
            mBlitRect.top += ancestor->GetTop();
            mBlitRect.bottom += ancestor->GetTop();
        }
        return;
    }
    mDrawRect = mRect;
    int32_t dx = 0;
    int32_t dy = 0;
    for (cIJXWin* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (ancestor->GetOwnBuffer() != nullptr) {
            mDrawRect = JXRect{mRect.left + dx, mRect.top + dy, mRect.right + dx, mRect.bottom + dy};
            return;
        }
        dx += ancestor->GetLeft();
        dy += ancestor->GetTop();
    }
}

void cJXWin::UpdateDrawRects() {
    UpdateDrawRect();
    for (cIJXWin* child : mChildren)
        child->UpdateDrawRects();
}

// For mouse events x and y are local when they come through TakeInputEvent. False means that the
// handler declined or that the type is not known here.
bool cJXWin::DoMessage(const JXMessage& message) {
    const int32_t x = JXMessageX(message);
    const int32_t y = JXMessageY(message);
    switch (message.type) {
        case kJXEventDestroy:
            return QueueDestroy(reinterpret_cast<cIJXWin*>(static_cast<uintptr_t>(message.param1)));
        case kJXEventNotify:
            return OnNotify(message.param1, message.param2);
        case kJXEventChar:
            return OnChar(message.param1 & 0xFF);
        case kJXEventKeyDown:
            return OnKeyDown(message.param1, message.param2);
        case kJXEventKeyUp:
            return OnKeyUp(message.param1, message.param2);
        case kJXEventMouseDownL:
            return OnMouseDownL(x, y, message.param3);
        case kJXEventMouseDownR:
            return OnMouseDownR(x, y, message.param3);
        case kJXEventMouseUpL:
            return OnMouseUpL(x, y, message.param3);
        case kJXEventMouseUpR:
            return OnMouseUpR(x, y, message.param3);
        case kJXEventMouseMove:
            return OnMouseMove(x, y, message.param3);
        case kJXEventFocusLost:
            return OnFocusLost(reinterpret_cast<cIJXWin*>(static_cast<uintptr_t>(message.param1)));
        case kJXEventFocusGained:
            return OnFocusGained(reinterpret_cast<cIJXWin*>(static_cast<uintptr_t>(message.param1)));
        case kJXEventMouseEnter:
            return OnMouseEnter(x, y, message.param3);
        case kJXEventMouseLeave:
            return OnMouseLeave(x, y, message.param3);
        case kJXEventMouseWheel:
            return OnWheel(JXMessageWheelDelta(message), message.param3 & 0xFFFF);
        default:
            return false;
    }
}

void cJXWin::SetSizeFromPoint(const JXPoint& size) {
    SetSize(size.x, size.y);
}

// r is in the parent's coordinates, like mRect. A 101 wide window in a 640 wide rectangle at 0
// gets left (640 - 101) / 2 = 269; one 800 wide gets -80 and hangs over both sides alike.
void cJXWin::CenterInRect(const JXRect& r) {
    const int32_t left = r.left + (r.right - r.left - GetWidth()) / 2;
    const int32_t top = r.top + (r.bottom - r.top - GetHeight()) / 2;
    SetRectCoords(left, top, left + GetWidth(), top + GetHeight());
}

void cJXWin::Center(const JXRect* rect) {
    if (rect != nullptr)
        CenterInRect(*rect);
}

bool cJXWin::ContainsPoint(int32_t x, int32_t y) {
    return mRect.left <= x && x < mRect.right && mRect.top <= y && y < mRect.bottom;
}

bool cJXWin::HasChildAt(int32_t x, int32_t y) {
    return ChildWindowFromPoint(x, y) != nullptr;
}

void cJXWin::SetDragOrigin(int32_t x, int32_t y) {
    mDragX = x;
    mDragY = y;
}

void cJXWin::GetDragOrigin(int32_t* x, int32_t* y) {
    *x = mDragX;
    *y = mDragY;
}

// By default keys climb from parent to parent until a window handles them; at the root the answer
// is false.
bool cJXWin::OnChar(uint32_t character) {
    return mParent != nullptr && AsWin(mParent)->OnChar(character);
}

bool cJXWin::OnKeyDown(uint32_t key, uint32_t modifiers) {
    return mParent != nullptr && AsWin(mParent)->OnKeyDown(key, modifiers);
}

bool cJXWin::OnKeyUp(uint32_t key, uint32_t modifiers) {
    return mParent != nullptr && AsWin(mParent)->OnKeyUp(key, modifiers);
}

// Each step up adds this window's position, because the parent expects its own coordinates: 5, 5
// in a window at 20, 30 becomes 25, 35.
bool cJXWin::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    return mParent != nullptr && AsWin(mParent)->OnMouseDownL(x + mRect.left, y + mRect.top, flags);
}

bool cJXWin::OnMouseDownR(int32_t x, int32_t y, uint32_t flags) {
    return mParent != nullptr && AsWin(mParent)->OnMouseDownR(x + mRect.left, y + mRect.top, flags);
}

bool cJXWin::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    return mParent != nullptr && AsWin(mParent)->OnMouseUpL(x + mRect.left, y + mRect.top, flags);
}

bool cJXWin::OnMouseUpR(int32_t x, int32_t y, uint32_t flags) {
    return mParent != nullptr && AsWin(mParent)->OnMouseUpR(x + mRect.left, y + mRect.top, flags);
}

bool cJXWin::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    return mParent != nullptr && AsWin(mParent)->OnMouseMove(x + mRect.left, y + mRect.top, flags);
}

// Enter, leave and wheel stop at this window, unlike clicks and moves, which climb to the parent.
bool cJXWin::OnMouseEnter(int32_t, int32_t, uint32_t) {
    return false;
}

bool cJXWin::OnMouseLeave(int32_t, int32_t, uint32_t) {
    return false;
}

bool cJXWin::OnWheel(int32_t, uint32_t) {
    return false;
}

bool cJXWin::OnNotify(uintptr_t param1, uintptr_t param2) {
    return mParent != nullptr && AsWin(mParent)->OnNotify(param1, param2);
}

bool cJXWin::OnFocusGained(cIJXWin*) {
    return true;
}

bool cJXWin::OnFocusLost(cIJXWin*) {
    return true;
}

// Goes through DestroyChild, which calls Destroy on the child itself before the manager gets it,
// while DestroyAllChildren turns to the manager directly. A child still first in the list
// afterwards is unlinked here, or the loop would not end.
bool cJXWin::RemoveAllChildren() {
    bool ok = true;
    while (!mChildren.empty()) {
        cIJXWin* front = mChildren.front();
        if (!DestroyChild(front))
            ok = false;
        if (!mChildren.empty() && mChildren.front() == front)
            RemoveChild(front);
    }
    return ok;
}

// In this window's coordinates, hidden children included. The search starts from 0, so the answer
// is never negative, and it is 0, 0 without children.
void cJXWin::GetChildrenExtent(int32_t* right, int32_t* bottom) {
    *right = 0;
    *bottom = 0;
    for (cIJXWin* child : mChildren) {
        *right = std::max(*right, child->GetRight());
        *bottom = std::max(*bottom, child->GetBottom());
    }
}

// Compares pointers only, so it can be called for a window that is being deleted.
void cJXWin::ForgetLinksTo(cIJXWin* window) {
    if (mOwner == window)
        mOwner = nullptr;
    if (mParent == window)
        mParent = nullptr;
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), window), mChildren.end());
}
