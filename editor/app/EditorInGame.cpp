#include "editor/app/EditorInGame.h"

#include <algorithm>
#include <cstdint>

#include "host/EditorDesktop.h"
#include "host/Messages.h"
#include "host/Windows.h"

namespace {

constexpr char kDesktopClassName[] = "TovisEditorDesktop";
constexpr char kDesktopTitle[] = "Tovis Editor";
// The desktop's background, the editor's plain grey (RGB 565 of 192, 192, 192).
constexpr uint16_t kDesktopGrey = 0xC618;

LRESULT DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The user closed the editor's window: the editor stops, the game plays on.
        StopEditorInGame();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void PaintDesktop(const host::FrameBuffer& frame) {
    auto* base = reinterpret_cast<uint8_t*>(frame.pixels);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(base + static_cast<size_t>(y) * frame.pitchBytes);
        std::fill_n(row, frame.width, kDesktopGrey);
    }
    host::AddEditorDesktopDamage(RECT{0, 0, frame.width, frame.height});
}

}  // namespace

bool StartEditorInGame() {
    if (IsEditorInGameRunning()) {
        return true;
    }
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kDesktopClassName, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DesktopProc;
        wc.lpszClassName = kDesktopClassName;
        if (RegisterClassA(&wc) == 0) {
            return false;
        }
    }
    HWND window =
        CreateWindowExA(0, kDesktopClassName, kDesktopTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        host::kEditorDesktopWidth, host::kEditorDesktopHeight, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return false;
    }
    host::FrameBuffer* frame = host::OpenEditorDesktop(window, host::kEditorDesktopWidth, host::kEditorDesktopHeight);
    if (frame == nullptr) {
        DestroyWindow(window);
        return false;
    }
    // Stand-in: the splash and the editor's frame window drawn on the desktop replace the bare grey.
    PaintDesktop(*frame);
    return true;
}

void StopEditorInGame() {
    // The host's desktop is the one record of the editor running, so that a host reset forgets both.
    if (HWND window = host::EditorDesktopWindow()) {
        // Destroying the window closes its desktop with it.
        DestroyWindow(window);
    }
}

bool IsEditorInGameRunning() {
    return host::EditorDesktopWindow() != nullptr;
}
