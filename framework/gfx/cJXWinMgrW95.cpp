#include "framework/gfx/cJXWinMgrW95.h"

#include <algorithm>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/cJXPopupMenu.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/platform/LapStopwatch.h"
#include "framework/sound/cJXSndSys.h"
#include "host/PlainWindows.h"

cJXWinMgrW95* gWinMgr = nullptr;

namespace {

constexpr size_t kInitialLiveWindows = 100;
constexpr int32_t kSoundVolumeUnchanged = 1024;

// Guards FlushDestroyQueue against re-entry from a destructor that releases the use count.
int gFlushDepth = 0;

// A message that finishes what the user began with a press: the key's or the button's release, the
// key's character.
bool FinishesAnAct(UINT message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP || message == WM_CHAR || message == WM_SYSCHAR ||
           message == WM_LBUTTONUP || message == WM_RBUTTONUP;
}

uintptr_t WindowParam(cIJXWin* window) {
    return reinterpret_cast<uintptr_t>(window);
}

bool IsWithin(cIJXWin* window, cIJXWin* ancestor) {
    return window != nullptr && (window == ancestor || window->IsDescendantOf(ancestor));
}

// The wheel goes to the window under the pointer; a window that does not scroll hands it on to its
// parent, in the parent's coordinates. While `capture` holds the mouse (an open drop-down) the wheel
// goes to it wherever the pointer is, unless the pointer is over one of its own children; while `modal`
// runs, only over it.
bool DispatchWheel(cIJXWin* root, JXMessage* event, cIJXWin* capture, cIJXWin* modal) {
    const int32_t x = JXMessageX(*event);
    const int32_t y = JXMessageY(*event);
    cIJXWin* target = root != nullptr ? root->ChildWindowFromPoint(x, y) : nullptr;
    if (capture != nullptr && !IsWithin(target, capture))
        target = capture;
    else if (capture == nullptr && modal != nullptr &&
             (!IsWithin(target, modal) || !modal->IsEnabled() || !modal->IsVisible()))
        return false;
    for (; target != nullptr; target = target->GetParent()) {
        // A disabled control does not scroll; the window that holds it may.
        if (!target->IsEnabled())
            continue;
        int32_t localX = x;
        int32_t localY = y;
        target->GlobalToLocal(&localX, &localY);
        JXMessage local = *event;
        local.param1 = static_cast<uint16_t>(static_cast<int16_t>(localX));
        local.param2 = static_cast<uint16_t>(static_cast<int16_t>(localY));
        if (target->GetMessageTarget()->DoMessage(local))
            return true;
    }
    return false;
}

}  // namespace

UINT JXMessageNumberForEvent(uint32_t type) {
    switch (type) {
        case 1:
            return kJXMsgDestroy;
        case 2:
            return kJXMsgEvent2;
        case 3:
            return kJXMsgNotify;
        case 5:
            return WM_KEYDOWN;
        case 6:
            return WM_KEYUP;
        case 7:
            return WM_LBUTTONDOWN;
        case 8:
            return WM_RBUTTONDOWN;
        case 9:
            return WM_LBUTTONUP;
        case 10:
            return WM_RBUTTONUP;
        case 11:
            return WM_MOUSEMOVE;
        case 12:
            return kJXMsgEndModal;
        case 13:
            return kJXMsgEvent13;
        case 14:
            return kJXMsgEvent14;
        case 15:
            return kJXMsgEvent15;
        case 19:
            return kJXMsgEvent19;
        default:
            return WM_NULL;
    }
}

cJXWinMgrW95::cJXWinMgrW95() {
    mLive.reserve(kInitialLiveWindows);
    gWinMgr = this;
    gKeyboard = &mKeyboard;
}

cJXWinMgrW95::~cJXWinMgrW95() {
    delete mCursorManager;
    mCursorManager = nullptr;
    ResetState();
    if (gWinMgr == this)
        gWinMgr = nullptr;
    if (gKeyboard == &mKeyboard)
        gKeyboard = nullptr;
}

void cJXWinMgrW95::ResetState() {
    mCapture = nullptr;
    mFocus = nullptr;
    mModal = nullptr;
    mModalRuns.clear();
    mModalEnds.clear();
    mDispatching = nullptr;
    mHandedOn.clear();
    mReleaseUnheard = 0;
    mRoot = nullptr;
    mMouseOver = nullptr;
    mUseCount = 0;
    mLive.clear();
    mDestroyQueue.clear();
    mPosted.clear();
    mTimerTargets.clear();
    mHostRoots.clear();
    mGameFocus = nullptr;
    mKeyboard.Reset();
}

bool cJXWinMgrW95::Init() {
    mFrameWork = GetFrameWorkInterface();
    if (mCursorManager == nullptr)
        mCursorManager = new cQLCursorManager();
    mCursorManager->Init();
    return true;
}

bool cJXWinMgrW95::Shutdown() {
    if (mCursorManager != nullptr) {
        mCursorManager->Shutdown();
        delete mCursorManager;
        mCursorManager = nullptr;
    }
    return true;
}

bool cJXWinMgrW95::RegisterWindow(cIJXWin* window) {
    return mLive.insert(window).second;
}

bool cJXWinMgrW95::UnregisterWindow(cIJXWin* window) {
    if (mLive.erase(window) == 0)
        return false;
    // Nothing the manager keeps may point at a window that is going away: its queued messages and
    // destroy requests are dropped, and the pointers and other windows' links to it are cleared.
    mPosted.erase(std::remove_if(mPosted.begin(), mPosted.end(),
                                 [window](const PostedMessage& posted) { return posted.target == window; }),
                  mPosted.end());
    mDestroyQueue.erase(std::remove(mDestroyQueue.begin(), mDestroyQueue.end(), window), mDestroyQueue.end());
    if (mMouseOver == window)
        mMouseOver = nullptr;
    if (mModal == window)
        mModal = nullptr;
    if (mRoot == window)
        mRoot = nullptr;
    if (mCapture == window)
        mCapture = nullptr;
    if (mFocus == window)
        mFocus = nullptr;
    std::erase_if(mTimerTargets, [window](const auto& entry) { return entry.second == window; });
    std::erase_if(mHostRoots, [window](const HostRoot& entry) { return entry.root == window; });
    for (HostRoot& entry : mHostRoots) {
        if (entry.focus == window)
            entry.focus = nullptr;
    }
    if (mGameFocus == window)
        mGameFocus = nullptr;
    for (cIJXWin* other : mLive)
        static_cast<cJXWin*>(other)->ForgetLinksTo(window);
    return true;
}

cIJXWin* cJXWinMgrW95::ForgetWindow(cIJXWin* window) {
    if (window != nullptr && window == mCapture)
        ReleaseCaptureWindow(window);
    if (window != nullptr && window == mFocus)
        return SetFocusWindow(nullptr);
    return mFocus;
}

bool cJXWinMgrW95::DestroyWindow(cIJXWin* window) {
    if (mUseCount <= 0)
        return DestroyWindowNow(window);
    if (IsQueuedForDestroy(window))
        return true;
    mDestroyQueue.push_back(window);
    return true;
}

cIJXWin* cJXWinMgrW95::FocusHeirOf(cIJXWin* window) {
    if (mFocus == nullptr || (mFocus != window && !window->IsAncestorOf(mFocus)))
        return nullptr;
    cIJXWin* parent = window->GetParent();
    if (!IsLiveWindow(parent) || !parent->IsVisible())
        return nullptr;
    // The children run from the front: those after the window lie below it.
    const std::vector<cIJXWin*> siblings = static_cast<cJXWin*>(parent)->GetChildren();
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it != siblings.end()) {
        for (++it; it != siblings.end(); ++it) {
            if (IsLiveWindow(*it) && (*it)->IsVisible() && (*it)->IsEnabled())
                return *it;
        }
    }
    return parent;
}

bool cJXWinMgrW95::DestroyWindowNow(cIJXWin* window) {
    if (!IsLiveWindow(window))
        return false;
    // The keyboard goes to the window below one that closes while it (or a window inside it) had the
    // focus, or to its parent, rather than to no window at all: the player's keys would otherwise do
    // nothing until a click somewhere.
    cIJXWin* heir = FocusHeirOf(window);
    const bool destroyed = DestroyForgottenWindow(window);
    if (mFocus == nullptr && heir != nullptr && IsLiveWindow(heir) && heir->IsVisible())
        SetFocusWindow(heir);
    return destroyed;
}

bool cJXWinMgrW95::DestroyForgottenWindow(cIJXWin* window) {
    ForgetWindow(window);
    if (cIJXWin* parent = window->GetParent()) {
        if (!IsLiveWindow(parent))
            return false;
        return parent->DestroyChild(window);
    }
    window->Destroy();
    if (static_cast<cJXWin*>(window)->GetRefCount() > 0) {
        // Others still hold references: deleting it now would leave them dangling. The window dies
        // instead (its children destroyed, out of the live set, forgotten by the manager and the other
        // windows, so messages to it are dropped) and is deleted when its last reference goes.
        window->DestroyAllChildren();
        UnregisterWindow(window);
        return true;
    }
    // Nobody holds it: the destructor destroys the children and unregisters the window.
    window->AddRef();
    window->Release();
    return true;
}

bool cJXWinMgrW95::FlushDestroyQueue() {
    if (gFlushDepth > 0)
        return false;
    ++gFlushDepth;
    if (mUseCount <= 0) {
        // One at a time from the front: destroying a window drops queued descendants from the queue.
        while (!mDestroyQueue.empty()) {
            cIJXWin* window = mDestroyQueue.front();
            mDestroyQueue.erase(mDestroyQueue.begin());
            DestroyWindowNow(window);
        }
    }
    --gFlushDepth;
    return true;
}

bool cJXWinMgrW95::IsQueuedForDestroy(cIJXWin* window) {
    for (cIJXWin* w = window; w != nullptr; w = w->GetParent()) {
        if (std::find(mDestroyQueue.begin(), mDestroyQueue.end(), w) != mDestroyQueue.end())
            return true;
    }
    return false;
}

int32_t cJXWinMgrW95::AddRef() {
    return ++mUseCount;
}

int32_t cJXWinMgrW95::Release() {
    if (mUseCount <= 0) {
        mUseCount = 0;
        return 0;
    }
    if (--mUseCount == 0)
        FlushDestroyQueue();
    return mUseCount;
}

bool cJXWinMgrW95::IsLiveWindow(cIJXWin* window) {
    return window != nullptr && mLive.count(window) != 0;
}

cIJXWin* cJXWinMgrW95::WindowFromPoint(int32_t x, int32_t y) {
    return mRoot != nullptr ? mRoot->ChildWindowFromPoint(x, y) : nullptr;
}

void cJXWinMgrW95::Update() {
    if (!mHandedOn.empty())
        DeliverHandedOnKeys();
    DeliverPostedMessages();
    gLapStopwatch.RecordLap();
    if (mRoot != nullptr) {
        if (auto* main = dynamic_cast<cJXMainWindowW95*>(mRoot))
            main->DrawUnlessSuspended();
        else
            mRoot->Draw(false);
    }
    UpdateHostRoots();
}

void cJXWinMgrW95::UpdateHostRoots() {
    // A root's drawing may add or remove host roots: the walk goes over a copy.
    std::vector<cIJXWin*> roots;
    for (const HostRoot& entry : mHostRoots)
        roots.push_back(entry.root);
    for (cIJXWin* root : roots) {
        if (IsLiveWindow(root))
            root->Draw(false);
    }
}

cIJXWin* cJXWinMgrW95::TopOf(cIJXWin* window) {
    while (window != nullptr && window->GetParent() != nullptr)
        window = window->GetParent();
    return window;
}

cJXWinMgrW95::HostRoot* cJXWinMgrW95::FindHostRoot(HWND host) {
    for (HostRoot& entry : mHostRoots) {
        if (entry.host == host)
            return &entry;
    }
    return nullptr;
}

cJXWinMgrW95::HostRoot* cJXWinMgrW95::HostRootOf(cIJXWin* window) {
    cIJXWin* top = TopOf(window);
    if (top == nullptr)
        return nullptr;
    for (HostRoot& entry : mHostRoots) {
        if (entry.root == top)
            return &entry;
    }
    return nullptr;
}

bool cJXWinMgrW95::AddHostRoot(HWND host, cIJXWin* root) {
    if (host == nullptr || root == nullptr || host == gMainWindowHandle || FindHostRoot(host) != nullptr ||
        !IsLiveWindow(root))
        return false;
    mHostRoots.push_back(HostRoot{host, root, nullptr});
    return true;
}

bool cJXWinMgrW95::RemoveHostRoot(HWND host) {
    return std::erase_if(mHostRoots, [host](const HostRoot& entry) { return entry.host == host; }) != 0;
}

cIJXWin* cJXWinMgrW95::GetHostRoot(HWND host) {
    if (host != nullptr && host == gMainWindowHandle)
        return mRoot;
    HostRoot* entry = FindHostRoot(host);
    return entry != nullptr ? entry->root : nullptr;
}

HWND cJXWinMgrW95::HostWindowOf(cIJXWin* window) {
    HostRoot* entry = HostRootOf(window);
    return entry != nullptr ? entry->host : nullptr;
}

bool cJXWinMgrW95::DropsUnheardRelease(const JXMessage& event) {
    if (mReleaseUnheard == 0)
        return false;
    if (event.type == kJXEventMouseDownL || event.type == kJXEventMouseDownR) {
        // A new press: the release kept from the closed modal window was lost.
        mReleaseUnheard = 0;
        return false;
    }
    if (event.type != mReleaseUnheard)
        return false;
    mReleaseUnheard = 0;
    return true;
}

bool cJXWinMgrW95::DispatchHostInputEvent(HWND host, JXMessage* event) {
    HostRoot* entry = FindHostRoot(host);
    if (entry == nullptr)
        return host == gMainWindowHandle && DispatchInputEvent(event);
    if (DropsUnheardRelease(*event))
        return true;
    switch (event->type) {
        case kJXEventChar:
        case kJXEventKeyDown:
        case kJXEventKeyUp: {
            cIJXWin* target = HostRootOf(mFocus) == entry ? mFocus : entry->focus;
            return IsLiveWindow(target) && target->GetMessageTarget()->DoMessage(*event);
        }
        case kJXEventMouseDownL:
        case kJXEventMouseDownR:
        case kJXEventMouseUpL:
        case kJXEventMouseUpR:
        case kJXEventMouseMove:
        case kJXEventMouseWheel:
            return DispatchMouseIn(entry->root, event);
        default:
            return false;
    }
}

void cJXWinMgrW95::SuspendRootDrawing() {
    if (auto* main = dynamic_cast<cJXMainWindowW95*>(mRoot))
        main->SuspendDrawing();
}

void cJXWinMgrW95::ResumeRootDrawing() {
    if (auto* main = dynamic_cast<cJXMainWindowW95*>(mRoot))
        main->ResumeDrawing();
}

bool cJXWinMgrW95::DispatchInputEvent(JXMessage* event) {
    if (!mHandedOn.empty())
        DeliverHandedOnKeys();
    const JXMessage* outer = mDispatching;
    mDispatching = event;
    const bool taken = DispatchInputEventNow(event);
    mDispatching = outer;
    return taken;
}

bool cJXWinMgrW95::DispatchInputEventNow(JXMessage* event) {
    switch (event->type) {
        case kJXEventChar:
        case kJXEventKeyDown:
        case kJXEventKeyUp: {
            // While the focus is in another host window's tree, or in none, the game's keys go to the
            // game's window that had it last.
            cIJXWin* target = mFocus != nullptr && HostRootOf(mFocus) == nullptr ? mFocus : mGameFocus;
            if (target != mFocus && !IsLiveWindow(target))
                return false;
            return target != nullptr && target->GetMessageTarget()->DoMessage(*event);
        }
        case kJXEventMouseDownL:
        case kJXEventMouseDownR:
        case kJXEventMouseUpL:
        case kJXEventMouseUpR:
            if (DropsUnheardRelease(*event))
                return true;
            break;
        case kJXEventMouseMove:
        case kJXEventMouseWheel:
            break;
        default:
            return false;
    }
    return DispatchMouseIn(mRoot, event);
}

bool cJXWinMgrW95::DispatchMouseIn(cIJXWin* root, JXMessage* event) {
    // Capture and modal windows hold the mouse only in their own host window.
    HostRoot* tree = HostRootOf(root);
    const int32_t x = JXMessageX(*event);
    const int32_t y = JXMessageY(*event);
    if (event->type == kJXEventMouseWheel)
        return DispatchWheel(root, event, mCapture != nullptr && HostRootOf(mCapture) == tree ? mCapture : nullptr,
                             mModal != nullptr && HostRootOf(mModal) == tree ? mModal : nullptr);
    if (mCapture != nullptr && HostRootOf(mCapture) == tree) {
        cIJXWin* capture = mCapture;
        int32_t localX = x;
        int32_t localY = y;
        capture->GlobalToLocal(&localX, &localY);
        event->param1 = static_cast<uint32_t>(localX);
        event->param2 = static_cast<uint32_t>(localY);
        if (event->type == kJXEventMouseMove)
            capture->ApplyCursor();
        if (event->type == kJXEventMouseDownL || event->type == kJXEventMouseDownR) {
            capture->BringToFront();
            SetFocusWindow(capture);
        }
        return capture->GetMessageTarget()->DoMessage(*event);
    }
    if (mModal != nullptr && HostRootOf(mModal) == tree) {
        if (mModal->HitTestGlobal(x, y) && mModal->IsEnabled() && mModal->IsVisible())
            return mModal->RouteInputEvent(event);
        return false;
    }
    return root != nullptr && root->RouteInputEvent(event);
}

int32_t cJXWinMgrW95::FlushQueuedEvents(uint32_t type) {
    const UINT number = JXMessageNumberForEvent(type);
    // A type that no message carries has nothing queued; a filter of 0 to 0 would take every message.
    if (number == WM_NULL)
        return 0;
    int32_t count = 0;
    while (PeekMessageA(&mScratch, gMainWindowHandle, number, number, PM_REMOVE))
        ++count;
    return count;
}

bool cJXWinMgrW95::PostEvent(uint32_t type, WPARAM wParam, LPARAM lParam) {
    return PostMessageA(gMainWindowHandle, JXMessageNumberForEvent(type), wParam, lParam) != FALSE;
}

void cJXWinMgrW95::EndModalByKey(cIJXWin* window, int32_t result) {
    if (std::find(mModalRuns.begin(), mModalRuns.end(), window) != mModalRuns.end())
        mModalEnds.push_back(ModalEnd{window, result, false});
    else
        PostEvent(kJXEventEndModal, WindowParam(window), static_cast<LPARAM>(result));
}

void cJXWinMgrW95::EndModalHandingOnKey(cIJXWin* window, int32_t result) {
    if (std::find(mModalRuns.begin(), mModalRuns.end(), window) == mModalRuns.end())
        return;
    mModalEnds.push_back(ModalEnd{window, result, true});
    if (mDispatching != nullptr && (mDispatching->type == kJXEventKeyDown || mDispatching->type == kJXEventChar))
        mHandedOn.push_back(*mDispatching);
}

void cJXWinMgrW95::DeliverHandedOnKeys() {
    // Taken first: a key handed on may open another modal window that hands one on.
    std::vector<JXMessage> keys;
    keys.swap(mHandedOn);
    for (JXMessage& key : keys)
        DispatchInputEvent(&key);
}

bool cJXWinMgrW95::PostPointEvent(uint32_t type, int32_t x, int32_t y, WPARAM wParam) {
    return PostEvent(type, wParam, static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x)));
}

bool cJXWinMgrW95::PostEventValue(uint32_t type, WPARAM wParam, LPARAM lParam) {
    return PostEvent(type, wParam, lParam);
}

bool cJXWinMgrW95::SendWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2,
                                  uintptr_t param3) {
    return SendWinMessageRecord(target, JXMessage{type, param1, param2, param3});
}

bool cJXWinMgrW95::SendWinMessageRecord(cIJXWin* target, const JXMessage& message) {
    if (!IsLiveWindow(target))
        return false;
    return target->GetMessageTarget()->DoMessage(message);
}

int32_t cJXWinMgrW95::PostWinMessage(cIJXWin* target, uint32_t type, uintptr_t param1, uintptr_t param2,
                                     uintptr_t param3) {
    return PostWinMessageRecord(target, JXMessage{type, param1, param2, param3});
}

int32_t cJXWinMgrW95::PostWinMessageRecord(cIJXWin* target, const JXMessage& message) {
    mPosted.push_back(PostedMessage{target, message});
    return static_cast<int32_t>(mPosted.size());
}

int32_t cJXWinMgrW95::DeliverPostedMessages() {
    // Messages posted while delivering are delivered in the same call.
    while (!mPosted.empty()) {
        const PostedMessage posted = mPosted.front();
        mPosted.pop_front();
        if (IsLiveWindow(posted.target))
            posted.target->GetMessageTarget()->DoMessage(posted.message);
    }
    return 0;
}

uint32_t cJXWinMgrW95::RegisterTimerTarget(cIJXWin* window) {
    const uint32_t cookie = mNextTimerCookie++;
    if (mNextTimerCookie == 0)
        mNextTimerCookie = 1;
    mTimerTargets[cookie] = window;
    return cookie;
}

void cJXWinMgrW95::UnregisterTimerTarget(uint32_t cookie) {
    mTimerTargets.erase(cookie);
}

bool cJXWinMgrW95::PostTimerEvent(uint32_t cookie) {
    return PostMessageA(gMainWindowHandle, kJXMsgTimer, cookie, 0) != FALSE;
}

bool cJXWinMgrW95::DeliverTimerEvent(uint32_t cookie) {
    const auto it = mTimerTargets.find(cookie);
    if (it == mTimerTargets.end())
        return false;
    return SendWinMessage(it->second, kJXEventTimer, cookie, 0, 0);
}

bool cJXWinMgrW95::SetCaptureWindow(cIJXWin* window) {
    if (mCapture != nullptr)
        return false;
    mCapture = window;
    return true;
}

bool cJXWinMgrW95::ReleaseCaptureWindow(cIJXWin* window) {
    if (window != mCapture)
        return false;
    mCapture = nullptr;
    return true;
}

void cJXWinMgrW95::GetCursorPoint(int32_t* x, int32_t* y) {
    POINT point{0, 0};
    GetCursorPos(&point);
    ScreenToClient(gMainWindowHandle, &point);
    *x = point.x;
    *y = point.y;
}

void cJXWinMgrW95::GetCursorPointIn(cIJXWin* window, int32_t* x, int32_t* y) {
    GetCursorPoint(x, y);
    window->GlobalToLocal(x, y);
}

bool cJXWinMgrW95::UpdateMouseOver(cIJXWin* window, const JXMessage& event) {
    if (window == mMouseOver)
        return false;
    const int32_t x = JXMessageX(event);
    const int32_t y = JXMessageY(event);
    if (IsLiveWindow(mMouseOver)) {
        JXMessage leave{kJXEventMouseLeave, 0, 0, event.param3};
        int32_t localX = x;
        int32_t localY = y;
        mMouseOver->GlobalToLocal(&localX, &localY);
        leave.param1 = static_cast<uint32_t>(localX);
        leave.param2 = static_cast<uint32_t>(localY);
        mMouseOver->GetMessageTarget()->DoMessage(leave);
    }
    if (window != nullptr) {
        JXMessage enter{kJXEventMouseEnter, 0, 0, event.param3};
        int32_t localX = x;
        int32_t localY = y;
        window->GlobalToLocal(&localX, &localY);
        enter.param1 = static_cast<uint32_t>(localX);
        enter.param2 = static_cast<uint32_t>(localY);
        window->GetMessageTarget()->DoMessage(enter);
    }
    mMouseOver = window;
    return true;
}

cIJXWin* cJXWinMgrW95::SetFocusWindow(cIJXWin* window) {
    cIJXWin* old = mFocus;
    SendWinMessage(old, kJXEventFocusLost, WindowParam(window), 0, 0);
    mFocus = window;
    if (window != nullptr) {
        if (HostRoot* entry = HostRootOf(window))
            entry->focus = window;
        else
            mGameFocus = window;
        SendWinMessage(window, kJXEventFocusGained, WindowParam(old), 0, 0);
    }
    return mFocus;
}

cIJXFrameWork* cJXWinMgrW95::LiveFrameWork() const {
    // The framework object kept by Init, while it still exists (it is deleted at shut-down, and a
    // process may run the framework more than once).
    return mFrameWork != nullptr && mFrameWork == GetFrameWorkInterface() ? mFrameWork : nullptr;
}

void cJXWinMgrW95::RunIdleStep() {
    if (cIJXFrameWork* frameWork = LiveFrameWork())
        frameWork->IdleTick();
    else
        Update();
}

int32_t cJXWinMgrW95::RunModal(cIJXWin* parent, cIJXWin* window) {
    int32_t result = -1;
    cIJXWin* oldFocus = mFocus;
    cIJXWin* oldModal = mModal;
    if (parent == nullptr)
        parent = mRoot;
    if (parent == nullptr || !parent->AddChild(window))
        return -1;
    cIJXWin* oldCapture = mCapture;
    if (oldCapture != nullptr && oldCapture != window)
        ReleaseCaptureWindow(oldCapture);
    mModal = window;
    mFocus = window;
    window->SetFlag(kJXWinTakesMouse, true);
    // The modal window waits for the user: the host window it shows in comes in front of the program's
    // other one, so that a box the game opens is not hidden behind the editor's desktop, nor a dialog of
    // the editor behind the game.
    const HWND host = HostWindowOf(parent);
    BringWindowToTop(host != nullptr ? host : gMainWindowHandle);

    mModalRuns.push_back(window);
    // The release still to come of a button pressed during the run, as its event type (0: none).
    uint32_t heldRelease = 0;
    MSG msg;
    for (;;) {
        // Once the window asked to end, the rest of the act that ended it (a key's release and its
        // character, a button's release) is still its own; what comes next belongs to the windows under it.
        const auto asked = std::find_if(mModalEnds.begin(), mModalEnds.end(),
                                        [window](const ModalEnd& end) { return end.window == window; });
        if (asked != mModalEnds.end() &&
            (asked->atOnce || !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) || !FinishesAnAct(msg.message))) {
            result = asked->result;
            mModalEnds.erase(asked);
            break;
        }
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            RunIdleStep();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The outer loop must end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            result = 0;
            break;
        }
        if (msg.message == kJXMsgEndModal) {
            if (msg.wParam == WindowParam(window)) {
                result = static_cast<int32_t>(msg.lParam);
                // A press in the run that ended it (a click outside a drop-down, a double click that
                // takes a file) keeps its release: the window under the pointer has not seen the press.
                mReleaseUnheard = heldRelease;
                break;
            }
            continue;  // the end of another modal window, not running at this level
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)
            heldRelease = msg.message == WM_LBUTTONDOWN ? kJXEventMouseUpL : kJXEventMouseUpR;
        else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP)
            heldRelease = 0;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    mModalRuns.erase(std::find(mModalRuns.begin(), mModalRuns.end(), window));
    // An end asked of this window by the message that ended its run in another way is spent.
    std::erase_if(mModalEnds, [window](const ModalEnd& end) { return end.window == window; });

    if (IsLiveWindow(parent))
        parent->RemoveChild(window);
    mModal = IsLiveWindow(oldModal) ? oldModal : nullptr;
    if (IsLiveWindow(oldFocus))
        SetFocusWindow(oldFocus);
    else
        SetFocusWindow(mModal);
    if (IsLiveWindow(oldCapture))
        SetCaptureWindow(oldCapture);
    return result;
}

int32_t cJXWinMgrW95::MessageBox(const cQLString& text, const cQLString& caption, int32_t buttons, bool playSound,
                                 uint32_t soundId) {
    cIJXWin* box =
        mMessageBoxFactory != nullptr ? mMessageBoxFactory(cQLString(text), cQLString(caption), buttons) : nullptr;
    if (box == nullptr)
        return -1;
    if (playSound) {
        if (soundId == 0)
            soundId = GetWinCtrlMgr()->GetSound(kLookSoundError);
        cIJXFrameWork* frameWork = LiveFrameWork();
        if (frameWork != nullptr && frameWork->GetSoundSystem() != nullptr)
            frameWork->GetSoundSystem()->PlaySound(soundId, kSoundVolumeUnchanged, false);
    }
    const int32_t result = RunModal(nullptr, box);
    DestroyWindow(box);
    return result;
}

namespace {
// Constructs the window manager before the framework main runs (with the tracker of the host's pop-up
// menus, which draws in its windows); destroyed at process exit.
struct InstallWindowManager {
    InstallWindowManager() {
        static cJXWinMgrW95 manager;
        InstallPopupMenuTracker();
    }
} gInstallWindowManager;
}  // namespace
