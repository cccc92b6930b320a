#include "host/src/InputPlayer.h"

#include <iostream>

#include "host/EditorDesktop.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "host/SystemText.h"
#include "host/TerminalText.h"
#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/InputMessages.h"
#include "host/src/InputState.h"
#include "host/src/KeyCharacters.h"

namespace host::detail {

namespace {

ScriptState& ScriptStateNow() {
    static ScriptState state = nullptr;
    return state;
}

void Post(const MSG& msg) {
    PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

struct ButtonMessages {
    WPARAM flag;
    UINT down;
    UINT up;
};

ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return {MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP};
        case MouseButton::Middle:
            return {MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP};
        default:
            return {MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP};
    }
}

// The character of a key-down where the window system sends it as text of its own (the SDL back end):
// TranslateMessage then makes only the control characters, so the script gives the others itself, as
// the window system would after the key-down. Elsewhere TranslateMessage makes them all.
void PostTextOfKey(HWND window, UINT virtualKey, const InputEvent& held) {
    // Alt combinations never come as text: their characters are made from the key-downs.
    if (!ActiveBackend().SendsText() || (held.alt && !held.control)) {
        return;
    }
    const KeyModifiers modifiers{held.shift, held.control, InputState::Instance().IsToggled(VK_CAPITAL)};
    const int character = CharacterForKey(virtualKey, modifiers);
    if (character != 0 && CharacterForKey(virtualKey, modifiers, false) == 0) {
        PostMessageA(window, WM_CHAR, static_cast<WPARAM>(character), 1);
    }
}

// The MK_ flags of the modifier keys an event holds.
WPARAM ModifierFlags(const InputEvent& event) {
    return (event.shift ? MK_SHIFT : 0) | (event.control ? MK_CONTROL : 0);
}

}  // namespace

InputPlayer& InputPlayer::Instance() {
    static InputPlayer player;
    return player;
}

void InputPlayer::Load(std::vector<InputEvent> events) {
    events_ = std::move(events);
    next_ = 0;
    buttons_ = 0;
    held_.clear();
    dragModifiers_ = InputEvent{};
    toEditor_ = false;
    delay_ = 0;
    lookedAt_ = 0;
}

void InputPlayer::Play(uint64_t framesPresented, HWND window, int width, int height, const FrameBuffer* presented) {
    while (next_ < events_.size() && Due(events_[next_], framesPresented)) {
        const InputEvent& event = events_[next_];
        if (event.action == InputAction::Wait) {
            if (!WaitHeld(event, framesPresented))
                return;
        } else if (IsReplacedMove(next_, framesPresented)) {
            // The window system keeps one pointer position until it is read: of moves that arrive
            // together only the last reaches the window, so a flood of them costs one hit test.
        } else if (event.action == InputAction::Screenshot) {
            Screenshot(event, presented);
        } else if (event.action == InputAction::Window) {
            toEditor_ = event.editor;
            buttons_ = 0;
            held_.clear();
            // The modifiers a drag held stay noted: the next mouse line lets go of those it does not name.
        } else if (toEditor_) {
            // Events for the editor's desktop wait until it is open, as the game's wait for its window.
            const FrameBuffer* desktop = EditorDesktopFrameBuffer();
            if (desktop == nullptr) {
                return;
            }
            Deliver(event, EditorDesktopWindow(), desktop->width, desktop->height);
        } else if (window == nullptr) {
            return;
        } else {
            Deliver(event, window, width, height);
        }
        ++next_;
    }
}

bool InputPlayer::IsReplacedMove(size_t index, uint64_t framesPresented) const {
    if (events_[index].action != InputAction::Move || index + 1 >= events_.size())
        return false;
    const InputEvent& after = events_[index + 1];
    return after.action == InputAction::Move && Due(after, framesPresented);
}

bool InputPlayer::WaitHeld(const InputEvent& event, uint64_t framesPresented) {
    if (lookedAt_ == framesPresented + 1 || ScriptStateNow() == nullptr)
        return false;
    lookedAt_ = framesPresented + 1;
    std::string line;
    if (!StateHasText(ScriptStateNow()(), event.text, &line))
        return false;
    const uint64_t held = framesPresented - event.frame - delay_;
    delay_ += held;
    lookedAt_ = 0;  // a wait right after this one looks at once
    std::cerr << TerminalText("tovis: line " + std::to_string(event.line) + " of the input script waited " +
                              std::to_string(held) + " frames for \"" + line + "\"\n");
    return true;
}

void InputPlayer::Screenshot(const InputEvent& event, const FrameBuffer* presented) {
    // Where the events go is what is taken: the editor's desktop while it is open.
    if (toEditor_ && EditorDesktopFrameBuffer() != nullptr)
        presented = EditorDesktopFrameBuffer();
    if (presented == nullptr) {
        ReportProblem("no frame was presented for the screenshot \"" + ShownSystemName(event.text) + "\" of line " +
                      std::to_string(event.line) + " of the input script");
    } else if (!WritePng(presented, event.text)) {
        ReportProblem("cannot write the screenshot \"" + ShownSystemName(event.text) + "\" of line " +
                      std::to_string(event.line) + " of the input script");
    }
}

void InputPlayer::Deliver(const InputEvent& event, HWND window, int width, int height) {
    const LPARAM point = ClientPointParam(event.x, event.y, width, height);
    switch (event.action) {
        case InputAction::Move:
            MouseModifiersBefore(window, event);
            PostMessageA(window, WM_MOUSEMOVE, buttons_ | ModifierFlags(event), point);
            MouseModifiersAfter(window, event);
            break;
        case InputAction::Press:
        case InputAction::Release:
        case InputAction::Click:
            MouseModifiersBefore(window, event);
            if (event.action != InputAction::Release) {
                Mouse(event, true, window, point);
            }
            if (event.action != InputAction::Press) {
                Mouse(event, false, window, point);
            }
            MouseModifiersAfter(window, event);
            break;
        case InputAction::Wheel: {
            MouseModifiersBefore(window, event);
            const auto client = static_cast<uintptr_t>(point);
            Post(WheelMessage(window, static_cast<int16_t>(LOWORD(client)), static_cast<int16_t>(HIWORD(client)),
                              event.notches * WHEEL_DELTA, buttons_ | ModifierFlags(event)));
            MouseModifiersAfter(window, event);
            break;
        }
        case InputAction::Key:
            Key(window, event.virtualKey, event);
            break;
        case InputAction::KeyDown:
            HoldKey(window, event, true);
            break;
        case InputAction::KeyUp:
            HoldKey(window, event, false);
            break;
        case InputAction::Type:
            for (const char c : event.text) {
                const auto character = static_cast<uint8_t>(c);
                InputEvent typed;
                if (KeyForCharacter(character, &typed.virtualKey, &typed.shift)) {
                    Key(window, typed.virtualKey, typed);
                } else {
                    // A character no key of the keyboard gives comes as text alone, as from an input method.
                    PostMessageA(window, WM_CHAR, character, 1);
                }
            }
            break;
        case InputAction::Close:
            PostMessageA(window, WM_CLOSE, 0, 0);
            break;
        case InputAction::Screenshot:
        case InputAction::Window:
        case InputAction::Wait:
            break;
    }
}

void InputPlayer::Mouse(const InputEvent& event, bool down, HWND window, LPARAM point) {
    const ButtonMessages button = MessagesOf(event.button);
    buttons_ = down ? buttons_ | button.flag : buttons_ & ~button.flag;
    // In a window the user's own buttons and modifiers are not among the script's flags: each source
    // reports what it holds itself, where Windows would report the state of the one mouse and keyboard.
    PostMessageA(window, down ? button.down : button.up, buttons_ | ModifierFlags(event), point);
}

// Before a mouse line: the modifiers a drag held that the line does not name go up, and those it names
// that are not down yet go down.
void InputPlayer::MouseModifiersBefore(HWND window, const InputEvent& event) {
    InputEvent up;
    up.shift = dragModifiers_.shift && !event.shift;
    up.control = dragModifiers_.control && !event.control;
    Modifiers(window, up, false);
    InputEvent down;
    down.shift = event.shift && !dragModifiers_.shift;
    down.control = event.control && !dragModifiers_.control;
    Modifiers(window, down, true);
}

// After a mouse line: while a button is held its modifiers stay down into the next line, else they go up.
void InputPlayer::MouseModifiersAfter(HWND window, const InputEvent& event) {
    dragModifiers_ = InputEvent{};
    if (buttons_ != 0) {
        dragModifiers_.shift = event.shift;
        dragModifiers_.control = event.control;
    } else {
        Modifiers(window, event, false);
    }
}

void InputPlayer::Key(HWND window, UINT virtualKey, const InputEvent& held) {
    Modifiers(window, held, true);
    const HeldModifiers modifiers{held.alt, held.control};
    Post(KeyMessage(window, virtualKey, true, modifiers));
    PostTextOfKey(window, virtualKey, held);
    Post(KeyMessage(window, virtualKey, false, modifiers));
    Modifiers(window, held, false);
}

// A held key: its modifiers go down before it and up after it. A key-down of a key the script holds
// already is the auto-repeat of it, as the window system sends while a key stays down.
void InputPlayer::HoldKey(HWND window, const InputEvent& event, bool down) {
    const HeldModifiers modifiers{event.alt, event.control};
    const UINT key = event.virtualKey;
    if (down) {
        const bool repeat = held_.count(key) != 0;
        if (!repeat)
            Modifiers(window, event, true);
        held_.insert(key);
        Post(KeyMessage(window, key, true, modifiers, repeat));
        PostTextOfKey(window, key, event);
        return;
    }
    held_.erase(key);
    Post(KeyMessage(window, key, false, modifiers));
    Modifiers(window, event, false);
}

// The modifier keys go down before the event, Shift first, and up after it in the opposite order, so
// that code reading the key state while the event is handled sees them held.
void InputPlayer::Modifiers(HWND window, const InputEvent& event, bool down) {
    if (down) {
        if (event.shift) {
            Post(KeyMessage(window, VK_SHIFT, true, HeldModifiers{}));
        }
        if (event.control) {
            Post(KeyMessage(window, VK_CONTROL, true, HeldModifiers{false, true}));
        }
        if (event.alt) {
            Post(KeyMessage(window, VK_MENU, true, HeldModifiers{true, event.control}));
        }
        return;
    }
    if (event.alt) {
        Post(KeyMessage(window, VK_MENU, false, HeldModifiers{false, event.control}));
    }
    if (event.control) {
        Post(KeyMessage(window, VK_CONTROL, false, HeldModifiers{}));
    }
    if (event.shift) {
        Post(KeyMessage(window, VK_SHIFT, false, HeldModifiers{}));
    }
}

}  // namespace host::detail

namespace host {

void SetScriptState(ScriptState state) {
    detail::ScriptStateNow() = state;
}

bool ScriptPointsBeforeFirstFrame() {
    for (const InputEvent& event : detail::InputPlayer::Instance().Events()) {
        if (event.frame != 0)
            return false;
        switch (event.action) {
            case InputAction::Move:
            case InputAction::Press:
            case InputAction::Release:
            case InputAction::Click:
            case InputAction::Wheel:
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace host
