// Shared pieces of the host tests: a fresh headless state per test and a window that records what
// its procedure receives.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/Headless.h"
#include "host/Windows.h"

// A message as a test expects it: its number and parameters, printed in hexadecimal when it differs.
struct Out {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Out&) const = default;
};

inline void PrintTo(const Out& out, std::ostream* os) {
    *os << std::hex << "{0x" << out.message << ", 0x" << out.wParam << ", 0x" << out.lParam << "}";
}

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& ReceivedMessages() {
    static std::vector<Received> received;
    return received;
}

// What the test window answers to WM_CREATE.
inline LRESULT& CreateAnswer() {
    static LRESULT answer = 0;
    return answer;
}

// A copy of the last WM_CREATE's structure (it is only valid during the call).
inline CREATESTRUCTA& LastCreate() {
    static CREATESTRUCTA create{};
    return create;
}

// Records every message; posts WM_QUIT on WM_DESTROY as the game's main window does.
inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ReceivedMessages().push_back({hwnd, message, wParam, lParam});
    switch (message) {
        case WM_CREATE:
            LastCreate() = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
            return CreateAnswer();
        case WM_DESTROY:
            PostQuitMessage(7);
            return 0;
        case WM_USER:
            return static_cast<LRESULT>(wParam * 2);
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        ReceivedMessages().clear();
        CreateAnswer() = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordingProc;
        wc.lpszClassName = "TestWindow";
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void TearDown() override { host::headless::Reset(); }

    static HWND MakeWindow(const char* title = "Test") {
        return CreateWindowExA(0, "TestWindow", title, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }

    // Takes every queued message (stopping at WM_QUIT).
    static std::vector<MSG> Drain() {
        std::vector<MSG> messages;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            messages.push_back(msg);
            if (msg.message == WM_QUIT) {
                break;
            }
        }
        return messages;
    }
};
