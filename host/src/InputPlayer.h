// Plays the run's input script (--input FILE) in either back end. On each pass of the main loop and on
// each presented frame it puts every event whose frame has been reached into the message queue, beside
// the window system's own input, addressed to the main window as the window system would address it
// (consecutive moves due together as the last of them alone); and it writes the screenshots of the
// frames as they are presented.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/Display.h"
#include "host/InputScript.h"
#include "host/Messages.h"

namespace host::detail {

class InputPlayer {
public:
    static InputPlayer& Instance();

    // Starts a script from its first event, with no button held.
    void Load(std::vector<InputEvent> events);
    // Delivers the events up to `framesPresented` frames to `window`, the main window, whose client area
    // is width x height; input waits while there is no main window. `presented` is the frame just
    // presented, which screenshots write; null between frames.
    void Play(uint64_t framesPresented, HWND window, int width, int height, const FrameBuffer* presented);
    // The events not delivered yet.
    size_t Remaining() const { return events_.size() - next_; }
    // The first of them (only while Remaining() is not 0).
    const InputEvent& Next() const { return events_[next_]; }
    // Every event of the script, delivered or not.
    const std::vector<InputEvent>& Events() const { return events_; }

private:
    // Whether the event is due after `framesPresented` frames, put off by the waits before it.
    bool Due(const InputEvent& event, uint64_t framesPresented) const {
        return event.frame + delay_ <= framesPresented;
    }
    // Whether the game's state holds the text of the wait `event` after `framesPresented` frames (looked at
    // once a frame); when it does, the events after it are put off by as long as it held them.
    bool WaitHeld(const InputEvent& event, uint64_t framesPresented);
    // Whether the event at `index` is a move that the next event, a move due as well, replaces.
    bool IsReplacedMove(size_t index, uint64_t framesPresented) const;
    void Deliver(const InputEvent& event, HWND window, int width, int height);
    void Screenshot(const InputEvent& event, const FrameBuffer* presented);
    void Mouse(const InputEvent& event, bool down, HWND window, LPARAM point);
    void Key(HWND window, UINT virtualKey, const InputEvent& held);
    void HoldKey(HWND window, const InputEvent& event, bool down);
    void Modifiers(HWND window, const InputEvent& event, bool down);
    void MouseModifiersBefore(HWND window, const InputEvent& event);
    void MouseModifiersAfter(HWND window, const InputEvent& event);

    std::vector<InputEvent> events_;
    size_t next_ = 0;
    WPARAM buttons_ = 0;        // MK_ flags of the buttons the script holds
    std::set<UINT> held_;       // the keys the script holds down
    InputEvent dragModifiers_;  // shift and control: the modifiers a drag of the script holds down
    bool toEditor_ = false;     // the events go to the editor's desktop
    uint64_t delay_ = 0;        // the frames the waits so far held the script up
    uint64_t lookedAt_ = 0;     // the frame at which a wait last looked in vain, plus one
};

}  // namespace host::detail
