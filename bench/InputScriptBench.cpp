// Input scripts (--input FILE) of n events: reading them grows with n as finding the script's lines
// does, the limit it runs against; n moves at one frame reach the window as one move, delivered in
// about the time of one move (the script's loading is not timed), so what the game does per move is done
// once; n typed characters post their key messages in time growing with n, as posting the same messages
// straight does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/Display.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/Messages.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// n lines of moves, clicks, keys and typed words in turn, a few to a frame.
std::string MixedScript(int64_t lines) {
    std::string script = "# a long script\n";
    for (int64_t i = 0; i < lines; ++i) {
        const std::string frame = std::to_string(i / 4);
        switch (i % 4) {
            case 0:
                script += frame + " move " + std::to_string(i % 640) + " " + std::to_string(i % 480) + "\n";
                break;
            case 1:
                script += frame + " click 10 20 right shift\n";
                break;
            case 2:
                script += frame + " key Enter ctrl\n";
                break;
            default:
                script += frame + " type words to type\n";
                break;
        }
    }
    return script;
}

void BM_InputScriptParse(benchmark::State& state) {
    const std::string script = MixedScript(state.range(0));
    std::vector<host::InputEvent> events;
    std::string error;
    for (auto _ : state) {
        if (!host::ParseInputScript(script, "bench.input", &events, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(events.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_InputScriptParse)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

// The limit: finding the same script's lines and their first word, as any reader of it must.
void BM_InputScriptParseLinesBaseline(benchmark::State& state) {
    const std::string script = MixedScript(state.range(0));
    for (auto _ : state) {
        size_t words = 0;
        for (size_t at = 0; at < script.size();) {
            size_t end = script.find('\n', at);
            if (end == std::string::npos)
                end = script.size();
            words += script.find(' ', at) < end ? 1 : 0;
            at = end + 1;
        }
        benchmark::DoNotOptimize(words);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_InputScriptParseLinesBaseline)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A main window on the headless host; its class is registered again after each reset of the host.
HWND BenchWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "InputScriptBench";
    (void)RegisterClassA(&wc);  // refused when still registered, which serves as well
    return CreateWindowExA(0, "InputScriptBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Plays the events on a headless host: with the script loaded and the main window's display open
// (untimed), presents one frame, which delivers every event of frame 1, and takes (and translates) every
// message queued. Returns the number of messages taken, or -1 when the host could not be set up.
int64_t PlayOneFrame(const std::vector<host::InputEvent>& events, benchmark::State& state) {
    state.PauseTiming();
    host::Options options;
    options.headless = true;
    options.input = events;
    host::Start(options);
    host::headless::Reset();
    const HWND window = BenchWindow();
    const bool ready = window != nullptr && host::OpenDisplay(window, kWidth, kHeight) != nullptr;
    state.ResumeTiming();
    if (!ready)
        return -1;
    host::PresentFrame();
    int64_t taken = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        ++taken;
    }
    state.PauseTiming();
    DestroyWindow(window);
    host::headless::Reset();
    state.ResumeTiming();
    return taken;
}

std::vector<host::InputEvent> ParsedOrEmpty(const std::string& script, benchmark::State& state) {
    std::vector<host::InputEvent> events;
    std::string error;
    if (!host::ParseInputScript(script, "bench.input", &events, &error))
        state.SkipWithError(error.c_str());
    return events;
}

// n moves at frame 1: one move reaches the window.
void BM_InputScriptMovesAtOneFrame(benchmark::State& state) {
    std::string script;
    for (int64_t i = 0; i < state.range(0); ++i)
        script += "1 move " + std::to_string(i % kWidth) + " " + std::to_string(i % kHeight) + "\n";
    const std::vector<host::InputEvent> events = ParsedOrEmpty(script, state);
    int64_t taken = 0;
    for (auto _ : state) {
        taken = PlayOneFrame(events, state);
        if (taken < 0) {
            state.SkipWithError("no headless window");
            break;
        }
    }
    state.counters["messages"] = static_cast<double>(taken);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InputScriptMovesAtOneFrame)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The limit: one move at frame 1.
void BM_InputScriptMovesAtOneFrameOneMoveBaseline(benchmark::State& state) {
    const std::vector<host::InputEvent> events = ParsedOrEmpty("1 move 320 240\n", state);
    int64_t taken = 0;
    for (auto _ : state) {
        taken = PlayOneFrame(events, state);
        if (taken < 0) {
            state.SkipWithError("no headless window");
            break;
        }
    }
    state.counters["messages"] = static_cast<double>(taken);
}
BENCHMARK(BM_InputScriptMovesAtOneFrameOneMoveBaseline)->Unit(benchmark::kMillisecond);

// n characters typed at frame 1: a key-down, its character and a key-up each.
void BM_InputScriptTypeAtOneFrame(benchmark::State& state) {
    const std::string script = "1 type " + std::string(static_cast<size_t>(state.range(0)), 'x') + "\n";
    const std::vector<host::InputEvent> events = ParsedOrEmpty(script, state);
    int64_t taken = 0;
    for (auto _ : state) {
        taken = PlayOneFrame(events, state);
        if (taken < 0) {
            state.SkipWithError("no headless window");
            break;
        }
    }
    state.counters["messages"] = static_cast<double>(taken);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InputScriptTypeAtOneFrame)
    ->RangeMultiplier(8)
    ->Range(1024, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The limit: the same key messages posted straight to the window and taken.
void BM_InputScriptTypeAtOneFramePostBaseline(benchmark::State& state) {
    const int64_t characters = state.range(0);
    int64_t taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::Options options;
        options.headless = true;
        host::Start(options);
        host::headless::Reset();
        const HWND window = BenchWindow();
        state.ResumeTiming();
        if (window == nullptr) {
            state.SkipWithError("no headless window");
            break;
        }
        for (int64_t i = 0; i < characters; ++i) {
            PostMessageA(window, WM_KEYDOWN, 'X', 1);
            PostMessageA(window, WM_KEYUP, 'X', static_cast<LPARAM>(0xC0000001));
        }
        taken = 0;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            ++taken;
        }
        state.PauseTiming();
        DestroyWindow(window);
        host::headless::Reset();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(taken);
    state.SetComplexityN(characters);
}
BENCHMARK(BM_InputScriptTypeAtOneFramePostBaseline)
    ->RangeMultiplier(8)
    ->Range(1024, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
