/*
 * Keeps one draw record per window, plus a draw counter and a layout number shared by all windows.
 */
#include "framework/gfx/WindowRedraw.h"

#include <unordered_map>

namespace {

std::unordered_map<const cJXWin*, WindowDrawState>& States() {
    static std::unordered_map<const cJXWin*, WindowDrawState> states;
    return states;
}

uint64_t drawCount = 0;
// Starts at 1, so a fresh record's blitLayout of 0 does not match it.
uint64_t layout = 1;

}  // namespace

WindowDrawState& DrawStateOf(const cJXWin* window) {
    // The first request for a window creates its default record.
    return States()[window];
}

void ForgetDrawState(const cJXWin* window) {
    States().erase(window);
}

uint64_t& WindowDrawCount() {
    return drawCount;
}

uint64_t WindowLayout() {
    return layout;
}

void BlitAllWindowsAgain() {
    ++layout;
}

void SetPaintedArea(const cJXWin* window, const JXRect& local) {
    WindowDrawState& state = DrawStateOf(window);
    state.paintedArea = local;
    state.paintedAll = false;
}
