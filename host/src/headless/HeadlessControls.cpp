// The headless controls that tests and scripted runs use.
#include "host/Display.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/CursorRegistry.h"
#include "host/src/DisplayState.h"
#include "host/src/EditorDesktopState.h"
#include "host/src/InputMessages.h"
#include "host/src/InputPlayer.h"
#include "host/src/InputState.h"
#include "host/src/MainThreadCalls.h"
#include "host/src/MessageQueue.h"
#include "host/src/RunCounters.h"
#include "host/src/ThreadQueues.h"
#include "host/src/ThreadWindows.h"
#include "host/src/WindowRegistry.h"
#include "host/src/headless/ManualClock.h"
#include "host/src/headless/ScriptedJoysticks.h"
#include "host/src/headless/ScriptedMessageBoxes.h"

namespace host::headless {

void ScriptMessageBoxAnswers(std::deque<int> answers) {
    detail::ScriptedMessageBoxes::Instance().Script(std::move(answers));
}

// This is a reference, so copy the list to keep it past ClearMessageBoxes or Reset.
const std::vector<RecordedMessageBox>& MessageBoxes() {
    return detail::ScriptedMessageBoxes::Instance().Records();
}

void ClearMessageBoxes() {
    detail::ScriptedMessageBoxes::Instance().ClearRecords();
}

double ClockMs() {
    return detail::ManualClock::Instance().Ms();
}

// Moves the same clock that the headless back end's Sleep and timed waits move, so the program
// sees time pass without a real delay.
void AdvanceClock(double milliseconds) {
    detail::ManualClock::Instance().Advance(milliseconds);
}

// The step is what each idle pass of the headless back end adds to the clock. Reset puts back the
// one from the options.
void SetClockStep(double milliseconds) {
    detail::ManualClock::Instance().SetStep(milliseconds);
}

void QueueInput(const MSG& msg) {
    MSG stamped = msg;
    // Zero means not stamped yet; the helpers below pass 0 and leave the time to this line. A
    // caller's own nonzero time is kept.
    if (stamped.time == 0) {
        stamped.time = timeGetTime();
    }
    detail::MessageQueue::Instance().Post(stamped);
}

void QueueMouseMove(HWND window, int x, int y, WPARAM buttons) {
    QueueInput(MSG{window, WM_MOUSEMOVE, buttons, detail::PackPoint(x, y), 0});
}

void QueueClick(HWND window, int x, int y, bool right) {
    const WPARAM button = right ? MK_RBUTTON : MK_LBUTTON;
    QueueInput(MSG{window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, button, detail::PackPoint(x, y), 0});
    // The release carries no button flag, since the button is no longer held by then.
    QueueInput(MSG{window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, detail::PackPoint(x, y), 0});
}

void QueueMouseWheel(HWND window, int x, int y, int notches, WPARAM buttons) {
    // A negative count turns the wheel the other way.
    QueueInput(detail::WheelMessage(window, x, y, notches * detail::WHEEL_DELTA, buttons));
}

void QueueKeyPress(HWND window, UINT virtualKey, bool alt) {
    // Alt is only marked as held in both messages; no press or release of the Alt key itself is
    // queued.
    const detail::HeldModifiers held{alt, false};
    QueueInput(detail::KeyMessage(window, virtualKey, true, held));
    QueueInput(detail::KeyMessage(window, virtualKey, false, held));
}

void PlugJoystick(UINT id, const JOYCAPSA& caps) {
    detail::ScriptedJoysticks::Instance().Plug(id, caps);
}

bool SetJoystickReading(UINT id, const JOYINFOEX& reading) {
    return detail::ScriptedJoysticks::Instance().SetReading(id, reading);
}

void UnplugJoystick(UINT id) {
    detail::ScriptedJoysticks::Instance().Unplug(id);
}

// Brings the host's shared state back to its start, so that one test does not see what another
// left. The options must be set before the call, as the clock step and the input to play are read
// from them.
void Reset() {
    detail::ResetDisplay();
    detail::ResetEditorDesktop();
    detail::ScriptedJoysticks::Instance().Reset();
    detail::ActiveBackend().ForgetWindows();
    detail::ResetThreadWindows();
    detail::ResetMainThreadCalls();
    detail::ResetThreadQueues();
    detail::WindowRegistry::Instance().Clear();
    detail::MessageQueue::Instance().Clear();
    detail::InputState::Instance().Reset();
    detail::ScriptedMessageBoxes::Instance().Reset();
    detail::CursorRegistry::Instance().Reset();
    detail::ResetRunCounters();
    detail::ManualClock::Instance().Reset(CurrentOptions().clockStepMs);
    // Loading comes last, after the queue, the input state and the clock have been cleared, so
    // nothing from an earlier run mixes with the new input.
    detail::InputPlayer::Instance().Load(CurrentOptions().input);
}

}  // namespace host::headless
