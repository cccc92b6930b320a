// The message loop's calls: every input reaches the program through these.
#include "host/Messages.h"

#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/InputState.h"
#include "host/src/KeyCharacters.h"
#include "host/src/MessageQueue.h"
#include "host/src/WindowRegistry.h"

using host::detail::ActiveBackend;
using host::detail::MessageQueue;
using host::detail::WindowRegistry;

namespace {

// Returned when the wait is asked for in a form we do not offer.
constexpr DWORD kWaitFailed = 0xFFFFFFFF;

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (msg == nullptr) {
        return FALSE;
    }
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
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && !WindowRegistry::Instance().IsLive(hwnd)) {
        return FALSE;
    }
    MessageQueue::Instance().Post(MSG{hwnd, message, wParam, lParam, timeGetTime()});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    MessageQueue::Instance().PostQuit(exitCode);
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto window = WindowRegistry::Instance().Find(hwnd);
    if (!window || window->proc == nullptr) {
        return 0;
    }
    return window->proc(hwnd, message, wParam, lParam);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask) {
    if (count != 0) {
        return kWaitFailed;
    }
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
