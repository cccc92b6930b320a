// Scripts of timed input (--input FILE): mouse and keys as the window system delivers them to the
// program's main window, its close request, and screenshots of presented frames, each at a number of
// presented frames. The host plays a script in either back end, through the same message queue as the
// user's own input.
//
// One event a line; blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order
// mark at the start of the file:
//   FRAME move X Y [shift] [ctrl]
//   FRAME press|release|click X Y [left|right|middle] [shift] [ctrl]
//   FRAME wheel X Y N [shift] [ctrl]
//   FRAME key NAME [shift] [ctrl] [alt]
//   FRAME keydown|keyup NAME [shift] [ctrl] [alt]
//   FRAME type TEXT
//   FRAME close
//   FRAME screenshot PATH
//   FRAME window editor|game
//   FRAME wait TEXT
// FRAME counts the frames presented before the event is delivered and never decreases from one line to
// the next. `window` sends the events that follow to the editor's desktop or back to the game's main
// window (the game's at first); a screenshot takes the window the events go to (the editor's desktop as
// last drawn, while it is open). X and Y are client coordinates of the window the events go to. NAME is one printable
// character or one of the key names below. TEXT is the rest of the line (UTF-8 in the file, Windows-1252 in the game).
// A line is at most kMaxInputScriptLine bytes long, comments too: typing is one message a character, so a
// longer line would hold the run up for minutes.
// Moves on consecutive lines that are delivered together reach the window as the last of them alone, as
// the window system keeps one pointer position until it is read.
// `key` presses and releases a key at once; `keydown` holds it down until its `keyup` (the modifiers
// go down before the key and up after it). A `keydown` of a key the script already holds comes as the
// window system's auto-repeat of it.
// The modifiers a mouse line names are down while it is delivered. While a button the script pressed is
// held they stay down into the next mouse line, as a hand keeps Shift down through a drag: each line of a
// drag names the modifiers held during it (those it does not name go up before it), and they go up after
// the release of the last button.
// `wait` holds the events after it until a line of the game's state (ScriptState below) has TEXT in it,
// each '*' in TEXT standing for any run of characters; their frames then count from the frame where it
// held, so they come as many frames later as it held them up. It looks once a presented frame, and says
// on standard error what line it found. A script that gives orders in a real window, whose clock runs
// the household at its own pace, waits so for a person to be where the next click expects them.
// A wheel turns N notches (a whole number, not 0) with the pointer at X Y: positive away from the user,
// which scrolls up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Win32Types.h"

namespace host {

constexpr size_t kMaxInputScriptLine = 4096;

enum class InputAction {
    Move,
    Press,
    Release,
    Click,
    Wheel,
    Key,
    KeyDown,
    KeyUp,
    Type,
    Close,
    Screenshot,
    Window,
    Wait
};
enum class MouseButton { Left, Right, Middle };

struct InputEvent {
    uint64_t frame = 0;  // the frames presented before it is delivered
    InputAction action = InputAction::Move;
    int x = 0;  // the client point of a mouse event
    int y = 0;
    MouseButton button = MouseButton::Left;
    int notches = 0;  // wheel: positive away from the user
    // The modifier keys held for this event; a character that needs Shift on the keyboard sets shift.
    bool shift = false;
    bool control = false;
    bool alt = false;
    UINT virtualKey = 0;  // key
    std::string text;     // type: Windows-1252 characters; screenshot: the file's path; wait: the TEXT
    bool editor = false;  // window: the events that follow go to the editor's desktop
    int line = 0;         // its line in the script
};

// The names of the keys that are not a printable character: Left Right Up Down Enter Escape Tab Space
// Backspace Delete Home End PageUp PageDown F1 ... F12. A name is written as it stands here.
// The virtual key of a key name, or 0 when there is no such name.
UINT VirtualKeyForName(const std::string& name);

// Parses a script's text; `name` stands for the file in messages. Screenshot paths stay as written.
// False on the first bad line, with `error` "NAME:LINE: what is wrong".
bool ParseInputScript(const std::string& text, const std::string& name, std::vector<InputEvent>* events,
                      std::string* error);
// Reads and parses a whole script file; relative screenshot paths are made absolute against the
// working folder of this moment, so that the game may change folders on its way. False with `error`
// "FILE: what is wrong" when the file cannot be read, or as ParseInputScript.
bool ReadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error);

// Whether the script the host plays (when one runs) moves or presses the pointer before the first
// frame: a script that starts by pointing at the program's first window, rather than at what follows it.
bool ScriptPointsBeforeFirstFrame();

// The game's state as lines of text (the game time, then a line for each person as the end report
// gives it), which a `wait` line looks in; the game installs it. Until then, and with none, no wait holds.
using ScriptState = std::string (*)();
void SetScriptState(ScriptState state);
// Whether a line of `state` has `text` in it, each '*' of `text` standing for any run of characters; the
// first such line goes to `line` when it is given.
bool StateHasText(std::string_view state, std::string_view text, std::string* line = nullptr);

}  // namespace host
