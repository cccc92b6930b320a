#include "host/EndSignals.h"

#include <signal.h>

#include <csignal>

#include "host/Messages.h"
#include "host/src/BackendImpl.h"
#include "host/src/EndSignals.h"

namespace {

// Written by the handler (on whichever thread the signal lands), read by the main thread.
volatile std::sig_atomic_t gEndSignal = 0;
// Main thread only.
bool gQuitPosted = false;

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A process ended by signal N reports 128 + N, as the shell counts it.
constexpr int kSignalExitBase = 128;

// Async-signal-safe only: a flag, and for a second request the signal's own default action.
extern "C" void OnEndSignal(int signal) {
    if (gEndSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gEndSignal = signal;
}

}  // namespace

namespace host {

void EndOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes of the game's files carry on: the request is answered between frames.
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals)
        sigaction(signal, &action, nullptr);
}

namespace detail {

void PostQuitOnEndSignal() {
    const int signal = gEndSignal;
    if (signal == 0 || gQuitPosted || !IsMainThread())
        return;
    gQuitPosted = true;
    PostQuitMessage(kSignalExitBase + signal);
}

}  // namespace detail

}  // namespace host
