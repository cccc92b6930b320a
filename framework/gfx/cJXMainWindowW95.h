// The root of the window tree and the only window backed by the operating system's window. It paints
// into the screen buffer, and its window procedure turns the window system's messages (and the
// framework events posted as messages) into framework input events for the window manager.
#pragma once

#include "framework/gfx/cJXMainWindow.h"
#include "host/Windows.h"

constexpr const char* kMainWindowClassName = "Vantor";

class cIJXCloseRequestHandler;
class cJXScreenBuffer;

class cJXMainWindowW95 : public cJXMainWindow {
public:
    // Style flags of the windowed style.
    static constexpr int32_t kStyleCaption = 2;
    static constexpr int32_t kStyleBorder = 4;
    static constexpr int32_t kStyleSystemMenu = 8;
    static constexpr int32_t kStyleMinimizeBox = 16;
    static constexpr int32_t kStyleMaximizeBox = 32;
    static constexpr int32_t kStyleDefault = 27;

    cJXMainWindowW95() = default;
    ~cJXMainWindowW95() override;

    // A member of the graphic system: never deleted by Release.
    uint32_t Release() override;
    // Makes the root the focus window and creates the Win32 window, hidden, at the graphic system's
    // screen rectangle.
    bool Create() override;
    // The same with a size of its own, for a caller that has no screen rectangle yet.
    bool Create(int width, int height);
    bool Destroy() override;
    uint32_t SetFlag(uint32_t mask, bool on) override;
    void SetCaption(const cQLString& caption) override;
    void SetCaption(const char* caption) { SetCaption(cQLString(caption != nullptr ? caption : "")); }
    void Center(const JXRect* rect) override;
    // The own buffer is the screen buffer, which the graphic system owns: it is never remade here.
    bool UseOwnBuffer(bool on) override;

    virtual bool QueryOne() { return true; }
    virtual bool QueryTwo() { return true; }
    virtual int32_t GetStyleFlags() { return mStyleFlags; }
    virtual void UpdateScreenRect();
    virtual bool SetWindowedStyle();
    virtual bool SetFullScreenStyle();
    // The whole tree paints into the given buffer.
    virtual void SetScreenBuffer(cJXScreenBuffer* buffer);
    virtual void SuspendDrawing() { mDrawingSuspended = true; }
    virtual void ResumeDrawing() { mDrawingSuspended = false; }
    virtual bool DrawUnlessSuspended();

    // The body of the window procedure.
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // From the start of the framework's shut-down every message goes straight to DefWindowProcA.
    void SetPassThrough(bool on) { mPassThrough = on; }
    bool IsPassThrough() const { return mPassThrough; }
    // Who answers a request to close the window (not owned); null: the request quits at once.
    void SetCloseRequestHandler(cIJXCloseRequestHandler* handler) { mCloseRequestHandler = handler; }
    cIJXCloseRequestHandler* GetCloseRequestHandler() const { return mCloseRequestHandler; }
    bool IsDrawingSuspended() const { return mDrawingSuspended; }
    // Where the last mouse move was, in client coordinates (the overlay cursor is drawn there).
    void GetLastMousePosition(int32_t* x, int32_t* y) const {
        *x = mLastMouseX;
        *y = mLastMouseY;
    }
    // The Win32 style the style flags give (full screen overrides them).
    DWORD ComputeWin32Style() const;

private:
    bool CreateWin32Window();
    cJXScreenBuffer* ScreenBuffer();

    void* mPalette = nullptr;  // no palette in the 16-bit display modes
    int32_t mStyleFlags = 0;
    char* mTitle = nullptr;
    bool mDrawingSuspended = false;
    int32_t mLastMouseX = 0;
    int32_t mLastMouseY = 0;
    bool mPassThrough = false;
    cJXScreenBuffer* mScreenBuffer = nullptr;
    cIJXCloseRequestHandler* mCloseRequestHandler = nullptr;
};

// The Win32 window handle of the main window, null while it does not exist.
extern HWND gMainWindowHandle;

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Fills a framework input event from a window message; false (type 0) for messages that carry none.
bool TranslateInputMessage(cJXMainWindowW95* mainWindow, JXMessage* event, UINT message, WPARAM wParam, LPARAM lParam);
// The same for a host window whose client area is `width` x `height`.
bool TranslateInputMessageIn(int32_t width, int32_t height, JXMessage* event, UINT message, WPARAM wParam,
                             LPARAM lParam);
