// The message loop's calls: every input reaches the program through these.
#include "host/Messages.h"

#include "host/ThreadMessages.h"
#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/EndSignals.h"
#include "host/src/InputState.h"
#include "host/src/KeyCharacters.h"
#include "host/src/MainThreadCalls.h"
#include "host/src/MessageQueue.h"
#include "host/src/ThreadQueues.h"
#include "host/src/WindowRegistry.h"

using host::detail::ActiveBackend;
using host::detail::MessageQueue;
using host::detail::WindowRegistry;

namespace {

// Returned when the wait is asked for in a form we do not offer.
constexpr DWORD kWaitFailed = 0xFFFFFFFF;

// Handles the messages other threads sent to the calling thread's windows.
void HandleSentMessages(MessageQueue& queue) {
    while (auto sent = queue.TakeSent()) {
        const LRESULT result = DispatchMessageA(&sent->msg);
        {
            std::lock_guard lock(host::detail::CrossThreadLock());
            sent->result = result;
            sent->done = true;
        }
        host::detail::CrossThreadChanged().notify_all();
    }
}

// A thread's own queue: no window-system events, no idle passes of the main loop.
BOOL PeekThreadMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto& queue = host::detail::CurrentQueue();
    HandleSentMessages(queue);
    return queue.Take(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) {
        return FALSE;
    }
    if (!host::detail::IsMainThread()) {
        return PeekThreadMessage(msg, hwnd, filterMin, filterMax, removeFlags);
    }
    host::detail::ServeMainThreadCalls();
    host::detail::PostQuitOnEndSignal();
    auto& backend = ActiveBackend();
    backend.PumpEvents();
    host::detail::PlayInputScript();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (MessageQueue::Instance().Take(msg, hwnd, filterMin, filterMax, remove)) {
        if (remove) {
            host::detail::InputState::Instance().NoteTaken(*msg);
        }
        return TRUE;
    }
    // Nothing waiting: this is one idle pass of the main loop, which drives the headless clock.
    host::detail::CountIdlePass();
    backend.IdlePass();
    return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (msg == nullptr) {
        return -1;
    }
    if (host::detail::IsMainThread()) {
        while (PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE) == FALSE) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        }
        return msg->message != WM_QUIT ? TRUE : FALSE;
    }
    auto& queue = host::detail::CurrentQueue();
    for (;;) {
        HandleSentMessages(queue);
        if (queue.Take(msg, hwnd, filterMin, filterMax, true)) {
            return msg->message != WM_QUIT ? TRUE : FALSE;
        }
        queue.WaitForWork();
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    // The key state is that of the key-down being handled (it was taken from the queue last).
    const auto& input = host::detail::InputState::Instance();
    host::detail::KeyModifiers modifiers;
    modifiers.shift = input.IsDown(VK_SHIFT);
    modifiers.control = input.IsDown(VK_CONTROL) && msg->message == WM_KEYDOWN;
    modifiers.capsLock = input.IsToggled(VK_CAPITAL);
    // Alt combinations never come as text from the window system, so their characters are always made.
    const bool printable = msg->message == WM_SYSKEYDOWN || !ActiveBackend().SendsText();
    const int character = host::detail::CharacterForKey(static_cast<UINT>(msg->wParam), modifiers, printable);
    if (character == 0) {
        return FALSE;
    }
    // The character comes next, before any later input, as on Windows.
    const UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    MessageQueue::Instance().PostFront(MSG{msg->hwnd, message, static_cast<WPARAM>(character), msg->lParam, msg->time});
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg != nullptr && msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, timeGetTime());
        return 0;
    }
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg{hwnd, message, wParam, lParam, timeGetTime()};
    if (hwnd == nullptr) {
        MessageQueue::Instance().Post(msg);
        return TRUE;
    }
    const auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window) {
        return FALSE;
    }
    const auto queue = host::detail::QueueOfThread(window->ownerThread);
    if (queue == nullptr) {
        return FALSE;
    }
    queue->Post(msg);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    if (host::detail::HasOwnQueue()) {
        host::detail::CurrentQueue().PostQuit(exitCode);
        return;
    }
    MessageQueue::Instance().PostQuit(exitCode);
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window || window->proc == nullptr) {
        return 0;
    }
    if (window->ownerThread == 0 || window->ownerThread == host::detail::OwnerIdOfCurrentThread()) {
        return window->proc(hwnd, message, wParam, lParam);
    }
    const auto queue = host::detail::QueueOfThread(window->ownerThread);
    if (queue == nullptr) {
        return 0;
    }
    auto sent = std::make_shared<host::detail::SentMessage>();
    sent->msg = MSG{hwnd, message, wParam, lParam, timeGetTime()};
    queue->PostSent(sent);
    host::detail::WaitServingMainThreadCalls([&] { return sent->done; });
    std::lock_guard lock(host::detail::CrossThreadLock());
    return sent->result;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask) {
    if (count != 0) {
        return kWaitFailed;
    }
    host::detail::ServeMainThreadCalls();
    host::detail::PostQuitOnEndSignal();
    auto& backend = ActiveBackend();
    auto& queue = MessageQueue::Instance();
    backend.PumpEvents();
    host::detail::PlayInputScript();
    if (!queue.HasMessages()) {
        backend.WaitForMessages(milliseconds);
    }
    // Windows answers only for input that arrived since the last look; we answer for any message
    // waiting, which loops that peek until empty cannot tell apart.
    return queue.HasMessages() ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
