// The base of every game-drawn window: its place in the tree, its rectangles, flags, caption, hot key
// and cursor, its optional own drawing buffer, the per-frame draw and the routing of input events.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXWin.h"

class cJXWin : public cIJXWin, public cIJXMessageTarget {
public:
    cJXWin();
    virtual ~cJXWin();
    cJXWin(const cJXWin&) = delete;
    cJXWin& operator=(const cJXWin&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    cJXWinMgrW95* GetWinMgr() override;
    bool Create() override;
    bool Destroy() override;
    cIJXWin* GetParent() override { return mParent; }
    bool SetParent(cIJXWin* parent) override;
    bool AddChild(cIJXWin* child) override;
    bool RemoveChild(cIJXWin* child) override;
    bool QueueDestroy(cIJXWin* window) override;
    bool DestroyChild(cIJXWin* child) override;
    bool DestroyAllChildren() override;
    bool HasChildWithID(uint32_t id) override;
    bool IsChild(cIJXWin* window) override;
    bool BringToFront() override;
    bool BringChildToFrontByID(uint32_t id) override;
    bool BringChildToFront(cIJXWin* child) override;
    bool SendChildToBack(cIJXWin* child) override;
    bool IsDescendantOf(cIJXWin* window) override;
    bool IsAncestorOf(cIJXWin* window) override;
    int32_t GetChildCount() override { return static_cast<int32_t>(mChildren.size()); }
    cIJXWin* FindChildByID(uint32_t id) override;
    cIJXWin* FindWindowByID(uint32_t id) override;
    cIJXWin* WindowFromPoint(int32_t x, int32_t y) override;
    cIJXWin* ChildWindowFromPoint(int32_t x, int32_t y) override;
    int32_t GetWidth() override { return mRect.right - mRect.left; }
    int32_t GetHeight() override { return mRect.bottom - mRect.top; }
    int32_t GetLeft() override { return mRect.left; }
    int32_t GetTop() override { return mRect.top; }
    int32_t GetRight() override { return mRect.right; }
    int32_t GetBottom() override { return mRect.bottom; }
    JXRect* GetRectPtr() override { return &mRect; }
    JXPoint* GetBottomRightPtr() override { return reinterpret_cast<JXPoint*>(&mRect.right); }
    void GetRect(JXRect* rect) override { *rect = mRect; }
    JXPoint* GetTopLeftPtr() override { return reinterpret_cast<JXPoint*>(&mRect.left); }
    void GetBounds(JXRect* rect) override { *rect = mRect; }
    JXRect* GetGlobalRectPtr() override { return &mGlobalRect; }
    void SetWidth(int32_t width) override;
    void SetHeight(int32_t height) override;
    void SetSize(int32_t width, int32_t height) override;
    void SetRect(const JXRect& rect) override;
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void MoveTo(int32_t x, int32_t y) override;
    void MoveBy(int32_t dx, int32_t dy) override;
    bool FitRectInside(JXRect* rect, int32_t margin) override;
    void GlobalToLocal(int32_t* x, int32_t* y) override;
    void LocalToGlobal(int32_t* x, int32_t* y) override;
    bool MapPointTo(cIJXWin* other, int32_t* x, int32_t* y) override;
    bool HitTestGlobal(int32_t x, int32_t y) override;
    uint32_t GetID() override { return mId; }
    void SetID(uint32_t id) override { mId = id; }
    bool TestFlag(uint32_t mask) override { return (mFlags & mask) != 0; }
    uint32_t SetFlag(uint32_t mask, bool on) override;
    void Show() override { SetFlag(kJXWinVisible, true); }
    void Hide() override { SetFlag(kJXWinVisible, false); }
    bool IsVisible() override { return TestFlag(kJXWinVisible); }
    bool IsEnabled() override { return TestFlag(kJXWinEnabled); }
    const cQLString& GetCaption() override { return mCaption; }
    void SetCaption(const cQLString& caption) override;
    void ClearCaption() override;
    uint32_t GetHotKey() override { return mHotKey; }
    void SetHotKey(uint32_t hotKey) override { mHotKey = hotKey; }
    bool MatchesHotKey(uint32_t key, uint32_t modifiers) override;
    uint32_t MakeHotKey(uint32_t key, uint32_t modifiers) override;
    cIJXWin* FindChildByHotKey(uint32_t key, uint32_t modifiers) override;
    void ApplyCursor() override;
    bool RouteInputEvent(JXMessage* event) override;
    void SetCursor(int32_t cursorId, bool applyNow) override;
    bool Paint() override { return true; }
    cIJXBuffer* GetDrawBuffer() override { return mDrawBuffer; }
    void InvalidateWithAncestors() override;
    void SetUserValue(uint32_t value) override { mUserValue = value; }
    uint32_t GetUserValue() override { return mUserValue; }
    uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) override;
    void UpdateGlobalRect() override;
    cIJXBuffer* GetOwnBuffer() override { return mOwnBuffer; }
    void Invalidate() override { mDirty = true; }
    bool Draw(bool force) override;
    bool UseOwnBuffer(bool on) override;
    void UpdateDrawBuffer() override;
    void UpdateDrawBuffers() override;
    void UpdateDrawRect() override;
    void UpdateDrawRects() override;
    cIJXMessageTarget* GetMessageTarget() override { return this; }

    bool DoMessage(const JXMessage& message) override;

    virtual void SetSizeFromPoint(const JXPoint& size);
    virtual void CenterInRect(const JXRect& rect);
    virtual void Center(const JXRect* rect);
    virtual bool HitTestLocal(int32_t x, int32_t y);
    virtual bool ContainsPoint(int32_t x, int32_t y);
    virtual bool HasChildAt(int32_t x, int32_t y);
    virtual void SetDragOrigin(int32_t x, int32_t y);
    virtual void GetDragOrigin(int32_t* x, int32_t* y);
    virtual bool IsCreated() { return TestFlag(kJXWinCreated); }
    virtual void SetCreated(bool on) { SetFlag(kJXWinCreated, on); }
    virtual bool OnChar(uint32_t character);
    virtual bool OnKeyDown(uint32_t key, uint32_t modifiers);
    virtual bool OnKeyUp(uint32_t key, uint32_t modifiers);
    virtual bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseUpR(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseMove(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseEnter(int32_t x, int32_t y, uint32_t flags);
    virtual bool OnMouseLeave(int32_t x, int32_t y, uint32_t flags);
    // The mouse wheel turned over the window by `delta` (JXMessageWheelDelta) with the mouse flags; false
    // (a window that does not scroll) hands it on to the parent.
    virtual bool OnWheel(int32_t delta, uint32_t flags);
    virtual bool OnNotify(uintptr_t param1, uintptr_t param2);
    virtual bool OnFocusGained(cIJXWin* window);
    virtual bool OnFocusLost(cIJXWin* window);
    virtual void InvalidateAncestors();

    bool RemoveAllChildren();
    void GetChildrenExtent(int32_t* right, int32_t* bottom);

    bool IsDirty() const { return mDirty; }
    int32_t GetRefCount() const { return mRefCount; }
    cIJXWin* GetOwner() const { return mOwner; }
    void SetOwner(cIJXWin* owner) { mOwner = owner; }
    int32_t GetCursorId() const { return mCursorId; }
    void SetNoDamage(bool on) { mNoDamage = on; }
    const JXRect& GetDrawRect() const { return mDrawRect; }
    const JXRect& GetBlitRect() const { return mBlitRect; }
    // The children, front (topmost) first.
    const std::vector<cIJXWin*>& GetChildren() const { return mChildren; }

    // Drops every link this window holds to `window` (as parent or owner), for a window about to be
    // deleted.
    void ForgetLinksTo(cIJXWin* window);

    // The windows' transparent colour: the interface look's colour 0, looked up each time; until the
    // look registers one, keyed bitmaps' magenta serves.
    static uint16_t TransparentColor();

protected:
    // The input event at a global point inside this window taken by this window itself, whatever child
    // lies under the point: a press brings it to the front and gives it the keys.
    bool TakeInputEvent(JXMessage* event);
    // The pixel test of HitTestGlobal and HitTestLocal at a local point.
    bool PixelHit(int32_t x, int32_t y);
    bool SetBusy();
    void ClearBusy() { mBusy = false; }
    // The children still in the list and live, for walks that call out (a handler may change the list).
    std::vector<cIJXWin*> ChildSnapshot() const { return mChildren; }
    bool StillChild(cIJXWin* child);

    int32_t mRefCount = 0;
    uint32_t mId = 0;
    JXRect mGlobalRect{0, 0, 0, 0};
    JXRect mDrawRect{0, 0, 0, 0};
    uint32_t mHotKey = 0;
    int32_t mDragX = 0;
    int32_t mDragY = 0;
    std::vector<cIJXWin*> mChildren;  // front (topmost) first; plain pointers, no references
    bool mBusy = false;
    cIJXWin* mParent = nullptr;
    cIJXWin* mOwner = nullptr;
    cQLString mCaption;
    cIJXBuffer* mOwnBuffer = nullptr;
    cIJXBuffer* mDrawBuffer = nullptr;
    bool mDirty = true;
    uint32_t mUserValue = 0;
    int32_t mCursorId = 0;
    bool mNoDamage = false;
    JXRect mRect{0, 0, 0, 0};
    JXRect mBlitRect{0, 0, 0, 0};
    uint32_t mFlags = kJXWinDefaultFlags;
};

// The process-wide empty caption.
extern const cQLString gJXEmptyCaption;
