// The window manager: the window tree's shared state (root, live windows, focus, capture, modal and
// mouse-over windows), the framework messages posted for the next frame, deferred destruction, the
// keyboard state and the cursor manager. It routes input to windows, runs modal loops and carries
// framework events as messages of the main window. There is exactly one, constructed before the
// framework starts and destroyed at process exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/gfx/cIJXWinMgr.h"
#include "framework/gfx/cQLKeyboard.h"
#include "host/Messages.h"

class cIJXFrameWork;

// Windows messages that carry framework events to the main window.
constexpr UINT kJXMsgNotify = WM_USER + 0x100;    // 0x500, event 3
constexpr UINT kJXMsgDestroy = WM_USER + 0x200;   // 0x600, event 1
constexpr UINT kJXMsgEvent2 = WM_USER + 0x201;    // 0x601
constexpr UINT kJXMsgEndModal = WM_USER + 0x300;  // 0x700, event 12
constexpr UINT kJXMsgEvent13 = WM_USER + 0x400;   // 0x800
constexpr UINT kJXMsgEvent14 = WM_USER + 0x401;   // 0x801
constexpr UINT kJXMsgEvent15 = WM_USER + 0x402;   // 0x802
constexpr UINT kJXMsgEvent19 = WM_USER + 0x500;   // 0x900
constexpr UINT kJXMsgTimer = WM_USER + 0x600;     // 0xA00, a window timer's cookie from the timer thread

// The Windows message that carries a framework event type; 0 for types that have none.
UINT JXMessageNumberForEvent(uint32_t type);

class cJXWinMgrW95 : public cIJXWinMgr {
public:
    // Makes the box a MessageBox shows (the framework's message-box window); null when it cannot.
    using MessageBoxFactory = cIJXWin* (*)(const cQLString& text, const cQLString& caption, int32_t buttons);

    cJXWinMgrW95();
    virtual ~cJXWinMgrW95();
    cJXWinMgrW95(const cJXWinMgrW95&) = delete;
    cJXWinMgrW95& operator=(const cJXWinMgrW95&) = delete;

    cIJXWin* GetRoot() override { return mRoot; }
    void SetRoot(cIJXWin* window) override { mRoot = window; }
    bool RegisterWindow(cIJXWin* window) override;
    bool UnregisterWindow(cIJXWin* window) override;
    cIJXWin* ForgetWindow(cIJXWin* window) override;
    bool DestroyWindow(cIJXWin* window) override;
    bool IsLiveWindow(cIJXWin* window) override;
    cIJXWin* WindowFromPoint(int32_t x, int32_t y) override;
    void Update() override;
    void SuspendRootDrawing() override;
    void ResumeRootDrawing() override;
    bool DispatchInputEvent(JXMessage* event) override;
    int32_t FlushQueuedEvents(uint32_t type) override;
    bool PostEvent(uint32_t type, WPARAM wParam, LPARAM lParam) override;
    // Ends the modal run of `window` with `result` as soon as the key that asks is over (its release and
    // character still go to it), unlike a posted end, which input queued before it would reach first:
    // a key pressed next reaches the windows under it.
    void EndModalByKey(cIJXWin* window, int32_t result);
    // Ends the modal run of `window` with `result` at once and hands the key event being dispatched to
    // the windows under it once the run is over, as if the key had come after it: its release and its
    // character, still to come, go there too. For a key the modal window does not answer itself.
    void EndModalHandingOnKey(cIJXWin* window, int32_t result);
    bool PostPointEvent(uint32_t type, int32_t x, int32_t y, WPARAM wParam) override;
    bool PostEventValue(uint32_t type, WPARAM wParam, LPARAM lParam) override;
    bool SendWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2, uintptr_t param3) override;
    bool SendWinMessageRecord(cIJXWin* target, const JXMessage& message) override;
    int32_t PostWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2,
                           uintptr_t param3) override;
    int32_t PostWinMessageRecord(cIJXWin* target, const JXMessage& message) override;
    int32_t DeliverPostedMessages() override;
    cIJXWin* GetCaptureWindow() override { return mCapture; }
    bool SetCaptureWindow(cIJXWin* window) override;
    bool ReleaseCaptureWindow(cIJXWin* window) override;
    cQLCursorManager* GetCursorManager() override { return mCursorManager; }
    void GetCursorPoint(int32_t* x, int32_t* y) override;
    void GetCursorPointIn(cIJXWin* window, int32_t* x, int32_t* y) override;
    bool UpdateMouseOver(cIJXWin* window, const JXMessage& event) override;
    cIJXWin* GetFocusWindow() override { return mFocus; }
    cIJXWin* SetFocusWindow(cIJXWin* window) override;
    cQLKeyboard* GetKeyboard() override { return &mKeyboard; }
    int32_t RunModal(cIJXWin* parent, cIJXWin* window) override;
    int32_t MessageBox(const cQLString& text, const cQLString& caption, int32_t buttons, bool playSound,
                       uint32_t soundId) override;

    // Keeps the framework and makes the cursor manager; called by the framework's start-up.
    virtual bool Init();
    virtual bool Shutdown();
    virtual bool QueryTwo(uint32_t, uint32_t) { return false; }
    virtual bool DestroyWindowNow(cIJXWin* window);
    virtual bool FlushDestroyQueue();
    virtual bool IsQueuedForDestroy(cIJXWin* window);
    virtual int32_t AddRef();
    virtual int32_t Release();

    cIJXFrameWork* GetFrameWork() const { return mFrameWork; }
    cIJXWin* GetModalWindow() const { return mModal; }
    cIJXWin* GetMouseOverWindow() const { return mMouseOver; }
    int32_t GetUseCount() const { return mUseCount; }
    size_t GetPostedCount() const { return mPosted.size(); }
    size_t GetDestroyQueueCount() const { return mDestroyQueue.size(); }

    // What MessageBox needs of parts built on the window system: the box itself. A box with play sound
    // and sound id 0 plays the interface look's sound 0.
    void SetMessageBoxFactory(MessageBoxFactory factory) { mMessageBoxFactory = factory; }

    // Window timers whose callbacks run on the timer thread. A window registers for a cookie; its
    // callback posts the cookie through the host's queue (safe from any thread, touching nothing the
    // main thread owns), and the main thread hands the window the event {kJXEventTimer, cookie} as long
    // as the registration stands. Unregistering (or the window's end) drops a cookie still in flight.
    uint32_t RegisterTimerTarget(cIJXWin* window);
    void UnregisterTimerTarget(uint32_t cookie);
    static bool PostTimerEvent(uint32_t cookie);
    bool DeliverTimerEvent(uint32_t cookie);

    // A root per top-level host window: the game's window has GetRoot; another host window (the
    // editor's desktop) adds its own root here. Its input goes to its own tree: keys to the focus
    // window of that tree (the last one focused there), the mouse through its root, with capture and
    // modal windows acting only inside the tree that holds them.
    bool AddHostRoot(HWND host, cIJXWin* root);
    bool RemoveHostRoot(HWND host);
    // The root of a host window; the game's root for the game's window, null for an unknown one.
    cIJXWin* GetHostRoot(HWND host);
    // The host window whose tree holds the window: null for the game's tree and for windows in none.
    HWND HostWindowOf(cIJXWin* window);
    // Routes an input event of the host window `host` (the game's window: DispatchInputEvent).
    bool DispatchHostInputEvent(HWND host, JXMessage* event);
    // Draws the roots of the other host windows (Update draws them after the game's).
    void UpdateHostRoots();

    // Forgets every window pointer, queued message and destroy request without touching the windows
    // (a fresh state for tests; the windows must be gone).
    void ResetState();

private:
    struct PostedMessage {
        cIJXWin* target;
        JXMessage message;
    };

    // The modal loop's idle step: the framework's idle tick (services, frame, present), or without a
    // framework one frame of the window tree.
    void RunIdleStep();
    cIJXFrameWork* LiveFrameWork() const;

    MSG mScratch{};
    cIJXWin* mCapture = nullptr;
    cIJXWin* mFocus = nullptr;
    cIJXWin* mModal = nullptr;
    // The windows whose modal runs are going on, innermost last, and the ends asked of them by a key and
    // not yet taken; `atOnce` when the run ends before the rest of the key (which goes on beneath).
    struct ModalEnd {
        cIJXWin* window;
        int32_t result;
        bool atOnce;
    };
    std::vector<cIJXWin*> mModalRuns;
    std::vector<ModalEnd> mModalEnds;
    // The input event DispatchInputEvent is handling, and the key events handed on by modal windows that
    // ended on them, delivered before the next input event or frame.
    const JXMessage* mDispatching = nullptr;
    std::vector<JXMessage> mHandedOn;
    // The release (kJXEventMouseUpL or R) of a press that ended a modal run, which no window takes.
    uint32_t mReleaseUnheard = 0;
    // Whether `event` is that release, which goes nowhere; a press forgets it.
    bool DropsUnheardRelease(const JXMessage& event);
    void DeliverHandedOnKeys();
    cIJXWin* mRoot = nullptr;
    int32_t mUseCount = 0;
    std::unordered_set<cIJXWin*> mLive;
    std::vector<cIJXWin*> mDestroyQueue;
    cIJXFrameWork* mFrameWork = nullptr;
    cQLKeyboard mKeyboard;
    std::deque<PostedMessage> mPosted;
    cQLCursorManager* mCursorManager = nullptr;
    cIJXWin* mMouseOver = nullptr;
    MessageBoxFactory mMessageBoxFactory = nullptr;
    std::unordered_map<uint32_t, cIJXWin*> mTimerTargets;
    struct HostRoot {
        HWND host;
        cIJXWin* root;
        cIJXWin* focus;  // the window of this tree that last had the focus
    };
    std::vector<HostRoot> mHostRoots;
    // The window of the game's tree that last had the focus, for keys of the game's window while the
    // focus is in another host window's tree.
    cIJXWin* mGameFocus = nullptr;
    // The window that takes the focus when `window` goes while the focus is in it: the first shown and
    // enabled window below it among its siblings, else its parent; null when the focus is elsewhere.
    cIJXWin* FocusHeirOf(cIJXWin* window);
    // DestroyWindowNow without handing the focus on.
    bool DestroyForgottenWindow(cIJXWin* window);
    // The top of the window's tree (itself when it has no parent).
    static cIJXWin* TopOf(cIJXWin* window);
    HostRoot* FindHostRoot(HWND host);
    HostRoot* HostRootOf(cIJXWin* window);
    bool DispatchMouseIn(cIJXWin* root, JXMessage* event);
    // DispatchInputEvent's routing, once the keys handed on are delivered.
    bool DispatchInputEventNow(JXMessage* event);
    uint32_t mNextTimerCookie = 1;
};

// The process-wide window manager.
extern cJXWinMgrW95* gWinMgr;
