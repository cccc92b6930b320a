// The window manager as windows and the game see it.
#pragma once

#include <cstdint>

#include "framework/gfx/cIJXMessageTarget.h"
#include "host/Win32Types.h"

class cIJXWin;
class cQLCursorManager;
class cQLKeyboard;
class cQLString;

// Unlike cIJXWin, this interface has no base class, so it offers no reference counting: a holder
// of the pointer cannot keep the manager alive and must stop using it before the manager goes.
class cIJXWinMgr {
public:
    virtual cIJXWin* GetRoot() = 0;
    virtual void SetRoot(cIJXWin* window) = 0;
    virtual bool RegisterWindow(cIJXWin* window) = 0;
    virtual bool UnregisterWindow(cIJXWin* window) = 0;
    virtual cIJXWin* ForgetWindow(cIJXWin* window) = 0;
    virtual bool DestroyWindow(cIJXWin* window) = 0;
    virtual bool IsLiveWindow(cIJXWin* window) = 0;
    virtual cIJXWin* WindowFromPoint(int32_t x, int32_t y) = 0;
    virtual void Update() = 0;
    virtual void SuspendRootDrawing() = 0;
    virtual void ResumeRootDrawing() = 0;
    // The event is passed through a pointer to non-const, and windows make its point local in
    // place. Copy the message first if the root coordinates are needed afterwards.
    virtual bool DispatchInputEvent(JXMessage* event) = 0;
    virtual int32_t FlushQueuedEvents(uint32_t type) = 0;
    virtual bool PostEvent(uint32_t type, WPARAM wParam, LPARAM lParam) = 0;
    // Mouse events carry each coordinate in 16 signed bits, so only points from -32768 to 32767
    // survive the trip through a message.
    virtual bool PostPointEvent(uint32_t type, int32_t x, int32_t y, WPARAM wParam) = 0;
    virtual bool PostEventValue(uint32_t type, WPARAM wParam, LPARAM lParam) = 0;
    // The parameters are as wide as a pointer, so an address can travel in them without being cut
    // in a 64-bit build.
    virtual bool SendWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2,
                                uintptr_t param3) = 0;
    virtual bool SendWinMessageRecord(cIJXWin* target, const JXMessage& message) = 0;
    virtual int32_t PostWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2,
                                   uintptr_t param3) = 0;
    virtual int32_t PostWinMessageRecord(cIJXWin* target, const JXMessage& message) = 0;
    virtual int32_t DeliverPostedMessages() = 0;
    virtual cIJXWin* GetCaptureWindow() = 0;
    virtual bool SetCaptureWindow(cIJXWin* window) = 0;
    virtual bool ReleaseCaptureWindow(cIJXWin* window) = 0;
    virtual cQLCursorManager* GetCursorManager() = 0;
    virtual void GetCursorPoint(int32_t* x, int32_t* y) = 0;
    virtual void GetCursorPointIn(cIJXWin* window, int32_t* x, int32_t* y) = 0;
    virtual bool UpdateMouseOver(cIJXWin* window, const JXMessage& event) = 0;
    virtual cIJXWin* GetFocusWindow() = 0;
    virtual cIJXWin* SetFocusWindow(cIJXWin* window) = 0;
    virtual cQLKeyboard* GetKeyboard() = 0;
    virtual int32_t RunModal(cIJXWin* parent, cIJXWin* window) = 0;
    virtual int32_t MessageBox(const cQLString& text, const cQLString& caption, int32_t buttons, bool playSound,
                               uint32_t soundId) = 0;

protected:
    // Protected and not virtual: the manager can only be deleted through its concrete type.
    ~cIJXWinMgr() = default;
};
