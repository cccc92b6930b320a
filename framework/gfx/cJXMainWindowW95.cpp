/*
 * Wraps the program's main Win32 window as the root of the window tree and turns its messages into
 * the tree's events. Create makes the window, stores the object's address in its user data and
 * ties the tree to the screen buffer; MainWindowProc then finds the object there and hands
 * messages to HandleWindowMessage. Input passes through TranslateInputMessageIn to gWinMgr, while
 * moves and size changes update the screen buffer's rectangle. gMainWindowHandle is shared with
 * the graphic system, and many methods test it for null before touching the window.
 */
#include "framework/gfx/cJXMainWindowW95.h"

#include <algorithm>
#include <cstring>

#include "framework/core/JXProcessState.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/JXWheelPoint.h"
#include "framework/gfx/cIJXCloseRequestHandler.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXScreenBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLKeyboard.h"
#include "host/Display.h"
#include "host/Gdi.h"
#include "host/VirtualKeys.h"
#include "resfile/menus/CustomDrawMenu.h"

// Set once CreateWindowExA has succeeded and cleared by Destroy before the window goes, so a
// non-null value means there is a window to work on.
HWND gMainWindowHandle = nullptr;

namespace {

constexpr UINT kClassStyle = 0x23;  // CS_OWNDC | CS_HREDRAW | CS_VREDRAW
constexpr int kWindowBytes = 4;
constexpr DWORD kWsCaptionSysMenu = WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWsPopupWindowDialog = WS_POPUPWINDOW | WS_VISIBLE | WS_DLGFRAME;

// Null while there is no framework, so callers have to test the result.
cIJXGraphicSystem* GraphicSystem() {
    return GetFrameWorkInterface() != nullptr ? GetFrameWorkInterface()->GetGraphicSystem() : nullptr;
}

bool IsFullScreen() {
    cIJXGraphicSystem* graphics = GraphicSystem();
    return graphics != nullptr && graphics->IsFullScreen();
}

// GetKeyState sets the top bit of its signed 16-bit result while a key is down, hence the tests
// for a negative value. Used for key events, whose messages carry no modifier flags for these keys
// and buttons.
uint32_t KeyModifierMask() {
    uint32_t mask = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        mask |= kJXModShift;
    if (GetKeyState(VK_CONTROL) < 0)
        mask |= kJXModControl;
    if (GetKeyState(VK_LBUTTON) < 0)
        mask |= kJXModLeftButton;
    if (GetKeyState(VK_RBUTTON) < 0)
        mask |= kJXModRightButton;
    return mask;
}

// TranslateInputMessageIn relies on this exact list: its default mouse case takes whatever it does
// not name to be the right button's release.
bool IsMouseMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MOUSEWHEEL;
}

}  // namespace

// Destroy frees the title of a created window; the delete below covers a title set without one,
// and deleting null does no harm.
cJXMainWindowW95::~cJXMainWindowW95() {
    if (IsCreated())
        Destroy();
    // The screen buffer belongs to the graphic system.
    mOwnBuffer = nullptr;
    mDrawBuffer = nullptr;
    delete[] mTitle;
    mTitle = nullptr;
}

// Counts down, stopping at zero, but does not delete: the graphic system holds this window as a
// plain member, so its lifetime is not governed by the count.
uint32_t cJXMainWindowW95::Release() {
    if (mRefCount > 0)
        --mRefCount;
    return static_cast<uint32_t>(mRefCount);
}

// The windowed styles leave out WS_VISIBLE, so such a window stays hidden until SetFlag shows it.
// The system menu flag brings the caption with it, because Windows shows that menu only in a title
// bar.
DWORD cJXMainWindowW95::ComputeWin32Style() const {
    if (IsFullScreen())
        return WS_POPUP | WS_VISIBLE;
    DWORD style = (mStyleFlags & kStyleBorder) != 0 ? WS_BORDER : WS_POPUP;
    if ((mStyleFlags & kStyleCaption) != 0)
        style |= WS_CAPTION;
    if ((mStyleFlags & kStyleSystemMenu) != 0)
        style |= kWsCaptionSysMenu;
    if ((mStyleFlags & kStyleMinimizeBox) != 0)
        style |= WS_MINIMIZEBOX;
    if ((mStyleFlags & kStyleMaximizeBox) != 0)
        style |= WS_MAXIMIZEBOX;
    return style;
}

bool cJXMainWindowW95::CreateWin32Window() {
    HINSTANCE instance = gModuleHandle;
    WNDCLASSA existing{};
    // The class outlives a destroyed window, and registering the same name twice would fail, so a
    // second creation reuses it.
    if (!GetClassInfoA(instance, kMainWindowClassName, &existing)) {
        WNDCLASSA wc{};
        wc.style = kClassStyle;
        wc.lpfnWndProc = MainWindowProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = kWindowBytes;
        wc.hInstance = instance;
        wc.lpszClassName = kMainWindowClassName;
        if (RegisterClassA(&wc) == 0)
            return false;
    }
    const DWORD style = ComputeWin32Style();
    // Grows the wanted client size to the outer window size. With 4-pixel borders and a 20-pixel
    // caption, 800x600 becomes -4,-24 to 804,604, so the window is made 808x628. The negative
    // corner does not matter in a window, since Center moves it.
    RECT frame{0, 0, GetWidth(), GetHeight()};
    if (!AdjustWindowRect(&frame, style, FALSE))
        return false;
    HWND window =
        CreateWindowExA(0, kMainWindowClassName, mTitle, style, frame.left, frame.top, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return false;
    gMainWindowHandle = window;
    // Messages sent during CreateWindowExA find no object and get default handling. From here on
    // they reach HandleWindowMessage, including the move message that Center causes.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
    Center(nullptr);
    return true;
}

// On a window already created, only the base class's Create runs. Otherwise the window becomes
// focus and root of the tree, the Win32 window is made, and the tree is given the screen buffer to
// draw into.
bool cJXMainWindowW95::Create() {
    if (IsCreated()) {
        cJXWin::Create();
        return true;
    }
    mStyleFlags = kStyleDefault;
    if (cIJXGraphicSystem* graphics = GraphicSystem()) {
        JXRect screen{0, 0, 0, 0};
        graphics->GetScreenRect(&screen);
        // An empty screen rectangle means the graphic system has no size yet; the size given
        // earlier is kept then.
        if (screen.right > screen.left && screen.bottom > screen.top)
            mRect = screen;
    }
    delete[] mTitle;
    mTitle = nullptr;
    Hide();
    if (gWinMgr != nullptr) {
        gWinMgr->SetFocusWindow(this);
        gWinMgr->SetRoot(this);
    }
    const bool made = CreateWin32Window();
    // The 16-bit display modes use no palette, so none is built or realised.
    if (made) {
        // The window class has CS_OWNDC, so these settings stay with the window's own device
        // context after ReleaseDC.
        HDC dc = GetDC(gMainWindowHandle);
        SetMapMode(dc, MM_TEXT);
        SetBkMode(dc, TRANSPARENT);
        ReleaseDC(gMainWindowHandle, dc);
    }
    cJXWin::Create();
    if (!made) {
        // Destroy returns at once for a window not marked as created, so the mark is set first to
        // let it undo the partial set-up.
        SetCreated(true);
        Destroy();
        return false;
    }
    UpdateGlobalRect();
    // Centring's move message may already have looked the screen buffer up; the tree still has to
    // paint into it.
    if (mScreenBuffer == nullptr || mOwnBuffer != mScreenBuffer) {
        if (cIJXGraphicSystem* graphics = GraphicSystem())
            SetScreenBuffer(graphics->GetScreenBuffer());
    }
    return true;
}

// The size counts only before creation, and the graphic system's screen rectangle replaces it when
// that is not empty.
bool cJXMainWindowW95::Create(int width, int height) {
    if (!IsCreated())
        mRect = JXRect{0, 0, width, height};
    return Create();
}

bool cJXMainWindowW95::Destroy() {
    if (!IsCreated())
        return true;
    Hide();
    mPalette = nullptr;
    if (gMainWindowHandle != nullptr) {
        HWND window = gMainWindowHandle;
        // The object is detached before DestroyWindow. WM_DESTROY then finds no object and gets
        // default handling; otherwise HandleWindowMessage would ask the framework to quit.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        gMainWindowHandle = nullptr;
        DestroyWindow(window);
    }
    delete[] mTitle;
    mTitle = nullptr;
    cJXWin::SetCaption(gJXEmptyCaption);
    SetCreated(false);
    return true;
}

// Keeps the Win32 window in step with the tree's visible flag. This happens only when the mask is
// exactly that flag; a mask combining it with others changes the tree alone.
uint32_t cJXMainWindowW95::SetFlag(uint32_t mask, bool on) {
    if (mask == kJXWinVisible && gMainWindowHandle != nullptr) {
        ShowWindow(gMainWindowHandle, on ? SW_SHOWNORMAL : SW_HIDE);
        if (on)
            SetFocus(gMainWindowHandle);
    }
    return cJXWin::SetFlag(mask, on);
}

void cJXMainWindowW95::SetCaption(const cQLString& caption) {
    cJXWin::SetCaption(caption);
    delete[] mTitle;
    mTitle = nullptr;
    // An empty caption leaves the window's title as it is.
    if (caption.GetLength() == 0)
        return;
    // The extra zeroed byte ends the text: a caption of 4 characters takes 5 bytes, of which 4 are
    // copied.
    mTitle = new char[caption.GetLength() + 1]();
    std::memcpy(mTitle, caption.GetCString(), caption.GetLength());
    if (gMainWindowHandle != nullptr)
        SetWindowTextA(gMainWindowHandle, mTitle);
}

// The rectangle passed in is ignored; the window is centred in the work area, which leaves out the
// taskbar. Does nothing in full screen or without a window.
void cJXMainWindowW95::Center(const JXRect*) {
    if (IsFullScreen() || gMainWindowHandle == nullptr)
        return;
    RECT work{};
    RECT window{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0) || !GetWindowRect(gMainWindowHandle, &window))
        return;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // For a 1024x740 work area and an 808x628 window this gives 108,56.
    int left = work.left + (work.right - work.left - width) / 2;
    int top = work.top + (work.bottom - work.top - height) / 2;
    MoveWindow(gMainWindowHandle, left, top, width, height, IsVisible() ? TRUE : FALSE);
    // A window larger than the work area keeps its client area on screen.
    POINT client{0, 0};
    ClientToScreen(gMainWindowHandle, &client);
    if (client.x < 0 || client.y < 0) {
        // Moves right or down by just the part that is cut off. A 1300-wide window with 4-pixel
        // borders in a 1280-wide area starts at -10 with its client area at -6; adding 6 puts the
        // window at -4 and the client area at 0.
        left -= std::min(client.x, 0);
        top -= std::min(client.y, 0);
        MoveWindow(gMainWindowHandle, left, top, width, height, IsVisible() ? TRUE : FALSE);
    }
}

// When the window already draws straight into the screen buffer, the argument has no effect: the
// buffers are refreshed, the window is redrawn, and the result tells whether the surfaces are
// usable.
bool cJXMainWindowW95::UseOwnBuffer(bool on) {
    if (mScreenBuffer == nullptr || mOwnBuffer != mScreenBuffer)
        return cJXWin::UseOwnBuffer(on);
    UpdateDrawBuffers();
    InvalidateWithAncestors();
    return mScreenBuffer->CheckSurfaces();
}

void cJXMainWindowW95::UpdateScreenRect() {
    JXRect rect = mRect;
    // The display's primary surface is the window's client area, not the whole screen, so the corners
    // stay in client coordinates wherever the window stands (converted, they would push the picture
    // off the primary once the window is centred).
    if (!IsFullScreen() && gMainWindowHandle != nullptr)
        rect = JXRect{0, 0, GetWidth(), GetHeight()};
    if (cJXScreenBuffer* screen = ScreenBuffer())
        screen->SetScreenRect(rect);
}

// Another style means another frame thickness, so the outer size is worked out again to keep the
// client area at the window's width and height. Center then replaces the provisional position.
bool cJXMainWindowW95::SetWindowedStyle() {
    if (gMainWindowHandle != nullptr) {
        SetWindowLongPtrA(gMainWindowHandle, GWL_STYLE, static_cast<intptr_t>(kWsPopupWindowDialog));
        // The window is made without a menu or an extended style.
        RECT frame{0, 0, GetWidth(), GetHeight()};
        AdjustWindowRectEx(&frame, kWsPopupWindowDialog, FALSE, 0);
        SetWindowPos(gMainWindowHandle, nullptr, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    Center(nullptr);
    return true;
}

bool cJXMainWindowW95::SetFullScreenStyle() {
    mStyleFlags = 0;
    if (gMainWindowHandle != nullptr) {
        SetWindowLongPtrA(gMainWindowHandle, GWL_STYLE, static_cast<intptr_t>(WS_POPUP | WS_VISIBLE));
        // Windows keeps using the old frame after a style change until SWP_FRAMECHANGED is passed.
        // The zeros are ignored because of the no-move and no-size flags.
        SetWindowPos(gMainWindowHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    return true;
}

// Sets all three pointers to the same buffer. Create and UseOwnBuffer recognise a window that
// draws straight to the screen by mOwnBuffer being equal to mScreenBuffer.
void cJXMainWindowW95::SetScreenBuffer(cJXScreenBuffer* buffer) {
    mScreenBuffer = buffer;
    mOwnBuffer = buffer;
    mDrawBuffer = buffer;
    UpdateDrawBuffers();
    Invalidate();
}

bool cJXMainWindowW95::DrawUnlessSuspended() {
    if (mDrawingSuspended)
        return false;
    return Draw(false);
}

// Looks the buffer up on first use and fills in mScreenBuffer alone. The tree does not draw into
// it until SetScreenBuffer sets the other two pointers, which is why Create compares them.
cJXScreenBuffer* cJXMainWindowW95::ScreenBuffer() {
    if (mScreenBuffer == nullptr) {
        if (cIJXGraphicSystem* graphics = GraphicSystem())
            mScreenBuffer = graphics->GetScreenBuffer();
    }
    return mScreenBuffer;
}

// In pass-through mode Windows handles everything and not even the keyboard state is updated.
// Otherwise a message is answered here, turned into an event for gWinMgr, or left to the default
// procedure.
LRESULT cJXMainWindowW95::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (mPassThrough)
        return DefWindowProcA(window, message, wParam, lParam);
    // The keyboard follows every key message, system keys included.
    if (gKeyboard != nullptr) {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            gKeyboard->KeyDown(static_cast<uint32_t>(wParam));
        else if (message == WM_KEYUP || message == WM_SYSKEYUP)
            gKeyboard->KeyUp(static_cast<uint32_t>(wParam));
    }
    JXMessage event;
    // Captures by reference, so a case may change lParam before calling it, as the wheel case
    // does.
    auto dispatch = [&] {
        TranslateInputMessage(this, &event, message, wParam, lParam);
        if (gWinMgr != nullptr)
            gWinMgr->DispatchInputEvent(&event);
        return 0;
    };
    switch (message) {
        case WM_DESTROY:
            if (GetFrameWorkInterface() != nullptr)
                GetFrameWorkInterface()->Quit(0);
            return 0;
        case WM_MOVE:
        case WM_SIZE:
            UpdateScreenRect();
            return 0;
        case WM_PAINT: {
            // The host repaints the window from the last frame itself; a presenting device still learns
            // which part must be shown again.
            PAINTSTRUCT paint{};
            BeginPaint(window, &paint);
            if (cJXScreenBuffer* screen = ScreenBuffer(); screen != nullptr && screen->GetAnimDevice() != nullptr)
                screen->AddScreenDamage(
                    JXRect{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom});
            EndPaint(window, &paint);
            return 0;
        }
        case WM_CLOSE:
            // Deliberately not ignored: closing the program's window (its close button, the session
            // ending) ends the game through the framework's normal shut-down, after the questions of
            // the installed handler (the game's: quit? save?), or at once without one.
            if (mCloseRequestHandler != nullptr)
                mCloseRequestHandler->OnCloseRequest();
            else if (GetFrameWorkInterface() != nullptr)
                GetFrameWorkInterface()->Quit(0);
            return 0;
        case WM_ACTIVATEAPP:
            gApplicationActive = wParam != 0 ? 1 : 0;
            return 0;
        case WM_SETCURSOR:
            // A non-zero answer tells Windows that the cursor has been dealt with, so it does not
            // put the class cursor back.
            return 1;
        // Menu items the program draws (the pop-up menus send these to the main window).
        case WM_MEASUREITEM:
            return HandleMenuMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
        case WM_DRAWITEM:
            return HandleMenuDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of wParam itself, so they are masked off before
            // comparing: 0xF142 still counts as SC_SCREENSAVE, 0xF140. Answering 0 keeps the
            // screen saver and the monitor's power saving from starting.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)
                return 0;
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_MOUSEMOVE:
            TranslateInputMessage(this, &event, message, wParam, lParam);
            // The clamped client position is kept even without a window manager; the graphic
            // system's Update places the overlay by it.
            mLastMouseX = JXMessageX(event);
            mLastMouseY = JXMessageY(event);
            if (gWinMgr != nullptr)
                gWinMgr->DispatchInputEvent(&event);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // With the mouse captured, moves and the button's release still arrive when the
            // pointer leaves the window, so a drag gets its end.
            SetCapture(window);
            return dispatch();
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            ReleaseCapture();
            return dispatch();
        case WM_MOUSEWHEEL:
            // Windows gives the wheel's position in screen coordinates, unlike the other mouse
            // messages, so it is converted before the translation clamps it to the client area.
            lParam = WheelPointInClient(window, lParam);
            return dispatch();
        case kJXMsgTimer:
            if (gWinMgr != nullptr)
                gWinMgr->DeliverTimerEvent(static_cast<uint32_t>(wParam));
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case kJXMsgNotify:
        case kJXMsgDestroy:
        case kJXMsgEvent2:
        case kJXMsgEndModal:
        case kJXMsgEvent13:
        case kJXMsgEvent14:
        case kJXMsgEvent15:
        case kJXMsgEvent19:
            return dispatch();
        default:
            // System keys end up here after gKeyboard has noted them, so Windows still acts on
            // combinations such as Alt+F4.
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Without a window the size counts as 0x0, and the clamping then turns every mouse position into
// 0,0.
bool TranslateInputMessage(cJXMainWindowW95* mainWindow, JXMessage* event, UINT message, WPARAM wParam, LPARAM lParam) {
    return TranslateInputMessageIn(mainWindow != nullptr ? mainWindow->GetWidth() : 0,
                                   mainWindow != nullptr ? mainWindow->GetHeight() : 0, event, message, wParam, lParam);
}

// Fills in only the fields that the message has a value for, so the others keep what the caller
// put there. An unknown message sets type 0 and returns false.
bool TranslateInputMessageIn(int32_t width, int32_t height, JXMessage* event, UINT message, WPARAM wParam,
                             LPARAM lParam) {
    const uintptr_t w = wParam;
    const auto l = static_cast<uintptr_t>(lParam);
    if (IsMouseMessage(message)) {
        switch (message) {
            case WM_MOUSEMOVE:
                event->type = kJXEventMouseMove;
                break;
            case WM_LBUTTONDOWN:
                event->type = kJXEventMouseDownL;
                break;
            case WM_LBUTTONUP:
                event->type = kJXEventMouseUpL;
                break;
            case WM_RBUTTONDOWN:
                event->type = kJXEventMouseDownR;
                break;
            case WM_MOUSEWHEEL:
                event->type = kJXEventMouseWheel;
                break;
            default:
                event->type = kJXEventMouseUpR;
                break;
        }
        // Read as signed 16-bit values, since a captured mouse can lie left of or above the
        // window: 0xFFF6 is -10 and is clamped to 0. On an 800-wide window, 805 becomes 799.
        int32_t x = static_cast<int16_t>(l & 0xFFFF);
        int32_t y = static_cast<int16_t>((l >> 16) & 0xFFFF);
        // The high half is left for the wheel: one notch towards the user is -120, which puts
        // 0xFF88 there.
        uint32_t flags = 0;
        if ((wParam & MK_LBUTTON) != 0)
            flags |= kJXModLeftButton;
        if ((wParam & MK_RBUTTON) != 0)
            flags |= kJXModRightButton;
        if ((wParam & MK_SHIFT) != 0)
            flags |= kJXModShift;
        if ((wParam & MK_CONTROL) != 0)
            flags |= kJXModControl;
        // The wParam of a mouse message has no bit for Alt, so the key's state is asked for
        // separately.
        if (GetKeyState(VK_MENU) < 0)
            flags |= kJXModAlt;
        // A mouse held outside the captured window reports the nearest edge.
        x = std::max(0, std::min(x, width - 1));
        y = std::max(0, std::min(y, height - 1));
        event->param1 = static_cast<uint32_t>(x);
        event->param2 = static_cast<uint32_t>(y);
        event->param3 = flags;
        // The wheel's distance rides in the high word of wParam and of the event's flags alike.
        if (message == WM_MOUSEWHEEL)
            event->param3 |= static_cast<uint32_t>(HIWORD(w)) << 16;
        return true;
    }
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            event->type = message == WM_KEYDOWN ? kJXEventKeyDown : kJXEventKeyUp;
            event->param1 = w;
            event->param2 = KeyModifierMask();
            return true;
        case WM_CHAR:
            event->type = kJXEventChar;
            event->param1 = w;
            return true;
        case kJXMsgNotify:
        case kJXMsgDestroy:
        case kJXMsgEvent2:
        case kJXMsgEndModal:
            event->type = message == kJXMsgNotify    ? kJXEventNotify
                          : message == kJXMsgDestroy ? kJXEventDestroy
                          : message == kJXMsgEvent2  ? 2u
                                                     : kJXEventEndModal;
            // The framework's own messages carry both parameters over unchanged; their meaning
            // depends on the event type.
            event->param1 = w;
            event->param2 = l;
            return true;
        case kJXMsgEvent13:
            event->type = 13;
            event->param1 = w;
            return true;
        case kJXMsgEvent14:
            event->type = 14;
            return true;
        case kJXMsgEvent15:
            event->type = 15;
            event->param1 = w;
            return true;
        default:
            event->type = 0;
            return false;
    }
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* mainWindow = reinterpret_cast<cJXMainWindowW95*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // True while the window is being created and again once Destroy has detached the object;
    // Windows handles the messages then.
    if (mainWindow == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return mainWindow->HandleWindowMessage(window, message, wParam, lParam);
}
