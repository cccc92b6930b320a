/*
 * Gives each window of another thread a 32-bit bitmap to paint into, and passes its opening,
 * pictures and closing to the back end on the main thread. A paint converts the bitmap to a 565
 * picture, which is presented and also kept as the last one for screenshots. One lock guards the
 * bitmaps and that picture; it is released before RunOnMainThread, so the main thread can take it
 * while serving the call.
 */
#include "host/src/ThreadWindows.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "host/ThreadWindows.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/MainThreadCalls.h"
#include "host/src/ThreadQueues.h"
#include "host/src/gdi/GdiBitmap.h"

namespace host::detail {

namespace {

using Picture = std::shared_ptr<const headless::WindowPicture>;

struct State {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<GdiBitmap>> surfaces;
    // The last picture painted into any such window, kept after it has gone.
    Picture last;
};

// Made on first use and not destroyed, so a thread that outlives main still finds it.
State& Windows() {
    static auto* state = new State();
    return *state;
}

// Drops the low bits of each channel: white gives 0xFFFF, and RGB(8, 4, 8) gives 0x0800 | 0x0020 |
// 0x0001 = 0x0821.
uint16_t Rgb565(COLORREF color) {
    return static_cast<uint16_t>(((GetRValue(color) >> 3) << 11) | ((GetGValue(color) >> 2) << 5) |
                                 (GetBValue(color) >> 3));
}

}  // namespace

void ThreadWindowCreated(HWND hwnd, const RECT& rect, bool visible) {
    // An empty or reversed rectangle still gets a bitmap of at least 1 by 1.
    std::shared_ptr<GdiBitmap> surface(GdiBitmap::Create(std::max(1L, static_cast<long>(rect.right - rect.left)),
                                                         std::max(1L, static_cast<long>(rect.bottom - rect.top)), 32,
                                                         false, nullptr, 0));
    {
        auto& state = Windows();
        std::lock_guard lock(state.mutex);
        // Stored before the back end opens the window, so a lookup made during the opening finds
        // the surface.
        state.surfaces[hwnd] = surface;
    }
    RunOnMainThread([hwnd, rect, visible] { ActiveBackend().OpenThreadWindow(hwnd, rect, visible); });
}

// The caller shares ownership, so a bitmap in use survives ThreadWindowDestroyed; null means the
// window has no surface.
std::shared_ptr<GdiBitmap> ThreadWindowSurface(HWND hwnd) {
    auto& state = Windows();
    std::lock_guard lock(state.mutex);
    const auto found = state.surfaces.find(hwnd);
    return found != state.surfaces.end() ? found->second : nullptr;
}

void ThreadWindowPainted(HWND hwnd) {
    const std::shared_ptr<GdiBitmap> surface = ThreadWindowSurface(hwnd);
    if (surface == nullptr)
        return;
    auto picture = std::make_shared<headless::WindowPicture>();
    picture->width = surface->Width();
    picture->height = surface->Height();
    picture->pixels.reserve(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    // Rows go from y = 0 on with no padding, which is why the pitch passed on is width * 2.
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            picture->pixels.push_back(Rgb565(surface->Get(x, y)));
    }
    {
        auto& state = Windows();
        std::lock_guard lock(state.mutex);
        state.last = picture;
    }
    // The lambda holds its own reference, so the pixels live through the call even if another
    // paint replaces `state.last`. The const_cast is there because FrameBuffer takes a plain
    // pointer.
    RunOnMainThread([hwnd, picture] {
        const FrameBuffer frame{const_cast<uint16_t*>(picture->pixels.data()), picture->width, picture->height,
                                picture->width * 2};
        ActiveBackend().PresentThreadWindow(hwnd, frame);
    });
}

void ThreadWindowDestroyed(HWND hwnd) {
    {
        auto& state = Windows();
        std::lock_guard lock(state.mutex);
        // Only the surface goes; `state.last` stays, so a screenshot can still be written after
        // the window has closed.
        state.surfaces.erase(hwnd);
    }
    RunOnMainThread([hwnd] { ActiveBackend().CloseThreadWindow(hwnd); });
}

bool WriteThreadWindowScreenshot(const std::string& gamePath) {
    Picture last;
    {
        auto& state = Windows();
        std::lock_guard lock(state.mutex);
        // Taken out of the state, so a second call does not write the same picture again, and the
        // file is written without holding the lock.
        last = std::move(state.last);
        state.last = nullptr;
    }
    // Having no picture is not a failure: nothing is written and the result is true.
    if (last == nullptr)
        return true;
    const FrameBuffer frame{const_cast<uint16_t*>(last->pixels.data()), last->width, last->height, last->width * 2};
    return WritePng(&frame, ThreadWindowScreenshotPath(gamePath));
}

void ResetThreadWindows() {
    auto& state = Windows();
    std::lock_guard lock(state.mutex);
    state.surfaces.clear();
    state.last = nullptr;
}

}  // namespace host::detail

namespace host {

void ServeOtherThreads() {
    detail::ServeMainThreadCalls();
    detail::ActiveBackend().PumpEvents();
}

std::string ThreadWindowScreenshotPath(const std::string& path) {
    return detail::PathWithSuffix(path, "-splash");
}

namespace headless {

WindowPicture LastThreadWindowPicture() {
    auto& state = detail::Windows();
    std::lock_guard lock(state.mutex);
    // Copied under the lock, so the caller's picture is its own. It is empty when nothing was
    // painted since the last reset or screenshot.
    return state.last != nullptr ? *state.last : WindowPicture{};
}

void WaitForIdleThreads() {
    detail::WaitForIdleThreads();
}

}  // namespace headless

}  // namespace host
