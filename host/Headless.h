// Controls of the headless back end, for tests and scripted runs: message-box answers and records,
// the manual clock, and queued input. Deterministic: the same script gives the same run.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/Joystick.h"
#include "host/Messages.h"

namespace host::headless {

struct RecordedMessageBox {
    std::string caption;
    std::string text;
    UINT type;
    int answer;
};

// Answers for the next boxes, in order; when the script is empty a box is answered with the first
// button of its type (IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO, ...).
void ScriptMessageBoxAnswers(std::deque<int> answers);
const std::vector<RecordedMessageBox>& MessageBoxes();
void ClearMessageBoxes();

// The manual clock in milliseconds (fractional steps accumulate exactly).
double ClockMs();
void AdvanceClock(double milliseconds);
void SetClockStep(double milliseconds);

// Puts a message into the input queue as if it came from the window system.
void QueueInput(const MSG& msg);
// Input helpers built on QueueInput, as the window system would report them to `window` (client
// coordinates). The mouse's wParam carries the buttons held, as MK_ flags.
void QueueMouseMove(HWND window, int x, int y, WPARAM buttons = 0);
// Button down then up at one point; `right` for the right button.
void QueueClick(HWND window, int x, int y, bool right = false);
// The wheel turned `notches` notches (positive away from the user) with the pointer at (x, y).
void QueueMouseWheel(HWND window, int x, int y, int notches, WPARAM buttons = 0);
// Key-down then key-up of a virtual key (a system key when `alt`, as F10 and Alt itself always are).
void QueueKeyPress(HWND window, UINT virtualKey, bool alt = false);

// A scripted joystick, seen through joyGetDevCapsA and joyGetPosEx: plugged in with its axis ranges, read
// as the last reading set (all zero at first), and gone again when unplugged. None are plugged at first.
void PlugJoystick(UINT id, const JOYCAPSA& caps);
// False when no joystick of that id is plugged in.
bool SetJoystickReading(UINT id, const JOYINFOEX& reading);
void UnplugJoystick(UINT id);

// Forgets every window, message, box, joystick and frame, and resets the clock: a fresh process state for tests.
// The input script of the host's options starts again from its first event.
void Reset();

}  // namespace host::headless
