#include "host/src/headless/HeadlessBackend.h"

#include "host/src/Cp1252.h"
#include "host/src/EndSignals.h"
#include "host/src/MessageQueue.h"
#include "host/src/RunCounters.h"
#include "host/src/headless/ManualClock.h"
#include "host/src/headless/ScriptedJoysticks.h"
#include "host/src/headless/ScriptedMessageBoxes.h"

namespace host::detail {

HeadlessBackend& HeadlessBackend::Instance() {
    static HeadlessBackend backend;
    return backend;
}

void HeadlessBackend::WaitForMessages(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        // The manual clock cannot run to infinity: only another thread or a signal can end this wait, so
        // it is a real one, as it would be on Windows, looking at the end request now and then.
        auto& queue = MessageQueue::Instance();
        for (PostQuitOnEndSignal(); !queue.HasMessages(); PostQuitOnEndSignal())
            queue.WaitForMessageFor(kEndSignalLook);
        return;
    }
    // No input can arrive from a window system, so the whole time-out passes at once.
    ManualClock::Instance().Advance(milliseconds);
}

void HeadlessBackend::IdlePass() {
    ManualClock::Instance().Step();
}

double HeadlessBackend::NowMs() const {
    return ManualClock::Instance().Ms();
}

int64_t HeadlessBackend::NowMicroseconds() const {
    return ManualClock::Instance().Microseconds();
}

void HeadlessBackend::Sleep(DWORD milliseconds) {
    ManualClock::Instance().Advance(milliseconds);
}

int HeadlessBackend::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    // No one sees a box without a window: its text goes to the terminal and the run's summary.
    Report(Cp1252ToUtf8(caption) + ": " + Cp1252ToUtf8(text));
    return ScriptedMessageBoxes::Instance().Answer(text, caption, type);
}

bool HeadlessBackend::JoystickCaps(UINT id, JOYCAPSA* caps) {
    return ScriptedJoysticks::Instance().Caps(id, caps);
}

bool HeadlessBackend::JoystickPosition(UINT id, JOYINFOEX* info) {
    return ScriptedJoysticks::Instance().Position(id, info);
}

}  // namespace host::detail
