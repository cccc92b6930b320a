// A game-drawn window: a node of the window tree under the root (the main window). Windows are not
// windows of the operating system; only the root owns one.
#pragma once

#include <cstdint>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cIJXMessageTarget.h"

class cIJXBuffer;
class cJXWinMgrW95;
class cQLString;

// Window flags.
constexpr uint32_t kJXWinVisible = 1;
// The flags are combined with | into one 32-bit word and tested by mask, so each must be a single
// bit of its own.
constexpr uint32_t kJXWinEnabled = 2;
constexpr uint32_t kJXWinMovable = 4;
constexpr uint32_t kJXWinDragging = 8;
constexpr uint32_t kJXWinRaisable = 16;
constexpr uint32_t kJXWinTakesMouse = 32;  // every modal window: presses are not passed to the parent
// The bit 64 has no name in this list. Before giving a new flag a value, check that no other
// constant here uses it, since two flags on one bit could not be told apart.
constexpr uint32_t kJXWinCreated = 128;
constexpr uint32_t kJXWinWantsOwnBuffer = 256;
constexpr uint32_t kJXWinKeyedBuffer = 512;
constexpr uint32_t kJXWinPixelHitTest = 1024;
// Adds up to 1 + 2 + 4 + 16 = 23. The other flags are not part of it and have to be added on top,
// for example 23 | 256 = 279 for a default window that also wants its own buffer.
constexpr uint32_t kJXWinDefaultFlags = kJXWinVisible | kJXWinEnabled | kJXWinMovable | kJXWinRaisable;

// Code that holds a window through this interface works in two coordinate frames: mouse events
// enter RouteInputEvent in root coordinates and leave it in local ones, while GlobalToLocal,
// LocalToGlobal and MapPointTo convert single points. Know which frame a point is in before
// passing it on, as both are plain integers and the compiler cannot tell them apart.
class cIJXWin : public cIJXUnknown {
public:
    virtual cJXWinMgrW95* GetWinMgr() = 0;
    virtual bool Create() = 0;
    virtual bool Destroy() = 0;
    virtual cIJXWin* GetParent() = 0;
    virtual bool SetParent(cIJXWin* parent) = 0;
    virtual bool AddChild(cIJXWin* child) = 0;
    virtual bool RemoveChild(cIJXWin* child) = 0;
    virtual bool QueueDestroy(cIJXWin* window) = 0;
    virtual bool DestroyChild(cIJXWin* child) = 0;
    virtual bool DestroyAllChildren() = 0;
    virtual bool HasChildWithID(uint32_t id) = 0;
    virtual bool IsChild(cIJXWin* window) = 0;
    virtual bool BringToFront() = 0;
    virtual bool BringChildToFrontByID(uint32_t id) = 0;
    virtual bool BringChildToFront(cIJXWin* child) = 0;
    virtual bool SendChildToBack(cIJXWin* child) = 0;
    virtual bool IsDescendantOf(cIJXWin* window) = 0;
    virtual bool IsAncestorOf(cIJXWin* window) = 0;
    virtual int32_t GetChildCount() = 0;
    virtual cIJXWin* FindChildByID(uint32_t id) = 0;
    virtual cIJXWin* FindWindowByID(uint32_t id) = 0;
    virtual cIJXWin* WindowFromPoint(int32_t x, int32_t y) = 0;
    virtual cIJXWin* ChildWindowFromPoint(int32_t x, int32_t y) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual int32_t GetLeft() = 0;
    virtual int32_t GetTop() = 0;
    virtual int32_t GetRight() = 0;
    virtual int32_t GetBottom() = 0;
    // A write through this pointer runs none of the setters below. Use GetRect, which fills a
    // rectangle of the caller's, when the values are to be changed for a calculation only.
    virtual JXRect* GetRectPtr() = 0;
    virtual JXPoint* GetBottomRightPtr() = 0;
    virtual void GetRect(JXRect* rect) = 0;
    virtual JXPoint* GetTopLeftPtr() = 0;
    virtual void GetBounds(JXRect* rect) = 0;
    virtual JXRect* GetGlobalRectPtr() = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual void SetRect(const JXRect& rect) = 0;
    virtual void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void MoveBy(int32_t dx, int32_t dy) = 0;
    // The rectangle is handed over through a pointer to non-const, so a caller that still needs
    // the original values must keep a copy.
    virtual bool FitRectInside(JXRect* rect, int32_t margin) = 0;
    // Both coordinates are converted where they lie, so a second call on the same variables would
    // convert them twice.
    virtual void GlobalToLocal(int32_t* x, int32_t* y) = 0;
    virtual void LocalToGlobal(int32_t* x, int32_t* y) = 0;
    // Unlike the two conversions above, this one has a result; test it before using the point.
    virtual bool MapPointTo(cIJXWin* other, int32_t* x, int32_t* y) = 0;
    virtual bool HitTestGlobal(int32_t x, int32_t y) = 0;
    virtual uint32_t GetID() = 0;
    virtual void SetID(uint32_t id) = 0;
    virtual bool TestFlag(uint32_t mask) = 0;
    virtual uint32_t SetFlag(uint32_t mask, bool on) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsEnabled() = 0;
    virtual const cQLString& GetCaption() = 0;
    virtual void SetCaption(const cQLString& caption) = 0;
    virtual void ClearCaption() = 0;
    virtual uint32_t GetHotKey() = 0;
    virtual void SetHotKey(uint32_t hotKey) = 0;
    // The modifiers are the kJXMod bits of key events, so shift together with control is 1 | 2 =
    // 3.
    virtual bool MatchesHotKey(uint32_t key, uint32_t modifiers) = 0;
    virtual uint32_t MakeHotKey(uint32_t key, uint32_t modifiers) = 0;
    virtual cIJXWin* FindChildByHotKey(uint32_t key, uint32_t modifiers) = 0;
    virtual void ApplyCursor() = 0;
    // Mouse events with x, y in root coordinates; the point is made local in place.
    virtual bool RouteInputEvent(JXMessage* event) = 0;
    // The window names its cursor by the cursor manager's id (0, the default, unless set), so that a
    // cursor replaced under an id is never applied after it is gone.
    virtual void SetCursor(int32_t cursorId, bool applyNow) = 0;
    virtual bool Paint() = 0;
    virtual cIJXBuffer* GetDrawBuffer() = 0;
    virtual void InvalidateWithAncestors() = 0;
    // The value has 32 bits, so a pointer does not fit in it in a 64-bit build; keep an index or
    // an id here instead.
    virtual void SetUserValue(uint32_t value) = 0;
    virtual uint32_t GetUserValue() = 0;
    virtual uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) = 0;
    virtual void UpdateGlobalRect() = 0;
    virtual cIJXBuffer* GetOwnBuffer() = 0;
    virtual void Invalidate() = 0;
    virtual bool Draw(bool force) = 0;
    virtual bool UseOwnBuffer(bool on) = 0;
    virtual void UpdateDrawBuffer() = 0;
    virtual void UpdateDrawBuffers() = 0;
    virtual void UpdateDrawRect() = 0;
    virtual void UpdateDrawRects() = 0;

    // The message-target view of the same window.
    virtual cIJXMessageTarget* GetMessageTarget() = 0;

protected:
    // Protected, so that a delete through a cIJXWin* does not compile outside the class and those
    // derived from it.
    ~cIJXWin() = default;
};
