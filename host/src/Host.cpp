// Start-up and the choice of back end.
#include "host/Host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "host/HeadlessSound.h"
#include "host/TerminalText.h"
#include "host/ThreadWindows.h"
#include "host/Time.h"
#include "host/src/BackendImpl.h"
#include "host/src/EditorDesktopState.h"
#include "host/src/InputPlayer.h"
#include "host/src/MessageQueue.h"
#include "host/src/RunCounters.h"
#include "host/src/ThreadWindows.h"
#include "host/src/headless/HeadlessBackend.h"
#include "host/src/headless/ManualClock.h"
#include "host/src/sdl/SdlBackend.h"

namespace host {

namespace {

struct HostState {
    Options options;
    // Owns the back end that active points to; empty in a headless run.
    std::unique_ptr<detail::BackendImpl> started;
    // Read from any thread (message time stamps); null means headless.
    std::atomic<detail::BackendImpl*> active{nullptr};
    // The default id means no Start yet, and IsMainThread then says true on every thread.
    std::atomic<std::thread::id> mainThread{};
};

HostState& State() {
    static HostState state;
    return state;
}

}  // namespace

namespace detail {

BackendImpl& ActiveBackend() {
    BackendImpl* active = State().active.load();
    return active != nullptr ? *active : HeadlessBackend::Instance();
}

bool IsMainThread() {
    const std::thread::id main = State().mainThread.load();
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

}  // namespace detail

Backend Start(const Options& options) {
    // The previous run ends first, while its options are still in place, so its screenshots and
    // sound go to its own files.
    Stop();
    auto& state = State();
    state.options = options;
    state.mainThread = std::this_thread::get_id();
    detail::ResetRunCounters();
    detail::MessageQueue::Instance().Clear();
    detail::ManualClock::Instance().Reset(options.clockStepMs);
    if (!options.headless) {
        // Without a display this is null and the run goes on headless, silently.
        state.started = detail::CreateSdlBackend();
    }
    // Null here, by choice or for want of a display, makes ActiveBackend fall back to the headless
    // one.
    state.active = state.started.get();
    detail::InputPlayer::Instance().Load(options.input);
    host::sound::Reset();
    if (!options.audioOutPath.empty()) {
        host::sound::RecordMix(true);
    }
    // Tells what was really started, which can be Headless although the options did not ask for
    // it.
    return Current();
}

// Writes what the run was asked to leave behind, then takes the back end down. Each output path
// and the script are cleared once dealt with, so a second call, such as the one in the next Start,
// does not write or report them again.
void Stop() {
    auto& state = State();
    const std::string& shot = state.options.screenshotPath;
    const auto cannotWrite = [](const std::string& path) {
        WriteTerminalText(stderr, "tovis: cannot write the screenshot \"" + path + "\"\n");
    };
    if (!shot.empty() && !WriteLastFramePng(shot))
        cannotWrite(shot);
    if (!shot.empty() && !detail::WriteEditorDesktopScreenshot(shot))
        cannotWrite(EditorScreenshotPath(shot));
    if (!shot.empty() && !detail::WriteThreadWindowScreenshot(shot))
        cannotWrite(ThreadWindowScreenshotPath(shot));
    // shot refers to this string, so it is cleared only after all three pictures have used it.
    state.options.screenshotPath.clear();
    if (!state.options.audioOutPath.empty()) {
        if (!host::sound::WriteWaveFile(state.options.audioOutPath, host::sound::MixFormat(),
                                        host::sound::MixedBytes())) {
            WriteTerminalText(stderr, "tovis: cannot write the sound file \"" + state.options.audioOutPath + "\"\n");
        }
        host::sound::RecordMix(false);
        state.options.audioOutPath.clear();
    }
    auto& player = detail::InputPlayer::Instance();
    // Next is asked for only while events remain.
    if (player.Remaining() > 0) {
        std::cerr << TerminalText("tovis: the run ended after " + std::to_string(FramesPresented()) +
                                  " frames, before line " + std::to_string(player.Next().line) + " of " +
                                  (state.options.inputPath.empty() ? "the input script" : state.options.inputPath) +
                                  " (frame " + std::to_string(player.Next().frame) +
                                  "): it and the lines after it were not played\n");
    }
    player.Load({});
    // The display closes while its back end is still active; active then turns null before the
    // object is destroyed, so later ActiveBackend calls get the headless one.
    CloseDisplay();
    state.active = nullptr;
    state.started.reset();
}

Backend Current() {
    return detail::ActiveBackend().Kind();
}

bool IsHeadless() {
    return Current() == Backend::Headless;
}

const Options& CurrentOptions() {
    return State().options;
}

RunSummary Summary() {
    RunSummary summary;
    summary.framesPresented = FramesPresented();
    summary.idlePasses = detail::IdlePasses();
    summary.elapsedMs = timeGetTime();
    summary.messageBoxesShown = detail::MessageBoxesShown();
    summary.reports = detail::Reports();
    return summary;
}

bool OutputGoesWithErrors() {
    // The same device and inode mean that both streams end in one file, pipe or terminal, as after
    // 2>&1. A closed stream makes fstat fail and the answer false.
    struct stat output {};
    struct stat errors {};
    return fstat(STDOUT_FILENO, &output) == 0 && fstat(STDERR_FILENO, &errors) == 0 && output.st_dev == errors.st_dev &&
           output.st_ino == errors.st_ino;
}

}  // namespace host
