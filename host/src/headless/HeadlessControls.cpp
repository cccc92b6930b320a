// The headless controls that tests and scripted runs use.
#include "host/Display.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/Time.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/MessageQueue.h"
#include "host/src/RunCounters.h"
#include "host/src/WindowRegistry.h"
#include "host/src/headless/ManualClock.h"
#include "host/src/headless/ScriptedMessageBoxes.h"

namespace host::headless {

void ScriptMessageBoxAnswers(std::deque<int> answers) {
    detail::ScriptedMessageBoxes::Instance().Script(std::move(answers));
}

const std::vector<RecordedMessageBox>& MessageBoxes() {
    return detail::ScriptedMessageBoxes::Instance().Records();
}

void ClearMessageBoxes() {
    detail::ScriptedMessageBoxes::Instance().ClearRecords();
}

double ClockMs() {
    return detail::ManualClock::Instance().Ms();
}

void AdvanceClock(double milliseconds) {
    detail::ManualClock::Instance().Advance(milliseconds);
}

void SetClockStep(double milliseconds) {
    detail::ManualClock::Instance().SetStep(milliseconds);
}

void QueueInput(const MSG& msg) {
    MSG stamped = msg;
    if (stamped.time == 0) {
        stamped.time = timeGetTime();
    }
    detail::MessageQueue::Instance().Post(stamped);
}

void Reset() {
    detail::ResetDisplay();
    detail::ActiveBackend().ForgetWindows();
    detail::WindowRegistry::Instance().Clear();
    detail::MessageQueue::Instance().Clear();
    detail::ScriptedMessageBoxes::Instance().Reset();
    detail::ResetRunCounters();
    detail::ManualClock::Instance().Reset(CurrentOptions().clockStepMs);
}

}  // namespace host::headless
