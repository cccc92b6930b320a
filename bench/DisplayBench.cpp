// The display's drawing at the game's screen size (800 x 600 at 16 bits): a plain blit and a fill
// against memcpy and memset of the same bytes (goal: at least half their bandwidth), a keyed blit
// (goal: a quarter), and a whole frame presented headless.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBuffer.h"
#include "host/DirectDraw.h"
#include "host/Display.h"
#include "host/Windows.h"

namespace {

// Measures cJXBuffer blits and fills beside memcpy and memset of equal size, and a surface blit
// followed by host::PresentFrame. The buffer benchmarks share one lazily built Scene, so the
// source's colour key carries over from one to the next and each blit benchmark sets the key state
// it needs. The frame benchmark uses the scene only for the process-wide DirectDraw object and
// makes its own window and surfaces. Bytes per second are worked out alike everywhere, so the
// figures can be compared directly.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 2;

// The process-wide DirectDraw object and two screen-sized buffers with a picture in the source.
struct Scene {
    std::unique_ptr<cJXBuffer> source = std::make_unique<cJXBuffer>();
    std::unique_ptr<cJXBuffer> target = std::make_unique<cJXBuffer>();

    Scene() {
        // An object that is already installed is kept; a new one is made only when the process has
        // none.
        if (GetDirectDraw() == nullptr) {
            IDirectDraw* directDraw = nullptr;
            DirectDrawCreate(nullptr, &directDraw, nullptr);
            SetDirectDraw(directDraw);
        }
        source->Init(kWidth, kHeight, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false);
        target->Init(kWidth, kHeight, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false);
        // The pixels are written between this lock and the matching unlock, which take the same
        // flag.
        source->LockColor(kJXLockPixels);
        for (int y = 0; y < kHeight; ++y) {
            // Blocks of 16 x 16 pixels whose column and row numbers add up to a multiple of 3 get
            // the key colour: x = 16, y = 32 gives 1 + 2 = 3, so 0xF81F. The other pixels reach at
            // most 799 * 7 + 599 = 6192, well below 0xF81F, so none of them matches the key by
            // accident.
            for (int x = 0; x < kWidth; ++x)
                source->PutPixel(x, y, ((x / 16 + y / 16) % 3 == 0) ? 0xF81F : static_cast<uint32_t>(x * 7 + y));
        }
        source->UnlockColor(kJXLockPixels);
    }
};

Scene& TheScene() {
    // Built on the first call and kept until the process ends, so its set-up falls outside the
    // timed loops.
    static Scene scene;
    return scene;
}

void BM_Blit800x600(benchmark::State& state) {
    Scene& scene = TheScene();
    // Makes this the unkeyed case, whatever ran before on the shared source.
    scene.source->ClearColorKey();
    const JXRect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        scene.target->Blit(scene.source.get(), all, all, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Blit800x600);

void BM_KeyedBlit800x600(benchmark::State& state) {
    Scene& scene = TheScene();
    // The same colour as the marked blocks in the scene's picture, so about a third of the source
    // is transparent.
    scene.source->SetColorKey(0xF81F);
    const JXRect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        scene.target->Blit(scene.source.get(), all, all, nullptr);
        benchmark::ClobberMemory();
    }
    // Leaves the shared source without a key for whichever benchmark follows.
    scene.source->ClearColorKey();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_KeyedBlit800x600);

void BM_Memcpy800x600(benchmark::State& state) {
    // Filled with a nonzero value so that the pages are really written before the timing starts.
    std::vector<uint16_t> from(kBytes / 2, 0x1234);
    std::vector<uint16_t> to(kBytes / 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Memcpy800x600);

void BM_Fill800x600(benchmark::State& state) {
    Scene& scene = TheScene();
    uint32_t colour = 0;
    for (auto _ : state) {
        // The colour changes each round and is cut to 16 bits: after 0xFFFF comes 0 again.
        scene.target->FillAll(++colour & 0xFFFF, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Fill800x600);

void BM_Memset800x600(benchmark::State& state) {
    std::vector<uint16_t> to(kBytes / 2);
    int value = 0;
    for (auto _ : state) {
        // memset repeats a single byte, so the value is cut to 8 bits.
        std::memset(to.data(), ++value & 0xFF, kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Memset800x600);

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A whole frame as the graphic system presents it: the screen-sized buffer blitted into the
// window's primary surface, then the present (headless: no upload).
void BM_PresentFrameHeadless(benchmark::State& state) {
    // Called for its side effect: GetDirectDraw() is used below and must not be null.
    TheScene();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = "DisplayBench";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "DisplayBench", "", 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    GetDirectDraw()->SetCooperativeLevel(window, DDSCL_NORMAL);
    DDSURFACEDESC desc;
    // The primary surface is described by its caps alone, while the offscreen one below must state
    // its width and height.
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* primary = nullptr;
    if (GetDirectDraw()->CreateSurface(&desc, &primary, nullptr) != DD_OK) {
        state.SkipWithError("no primary surface");
        return;
    }
    const RECT all{0, 0, kWidth, kHeight};
    DDSURFACEDESC offscreen;
    offscreen.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    offscreen.dwWidth = kWidth;
    offscreen.dwHeight = kHeight;
    offscreen.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* back = nullptr;
    GetDirectDraw()->CreateSurface(&offscreen, &back, nullptr);
    for (auto _ : state) {
        // Source and target rectangles are the same size, so nothing is scaled.
        primary->Blt(&all, back, &all, DDBLT_WAIT, nullptr);
        host::PresentFrame();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
    back->Release();
    primary->Release();
    DestroyWindow(window);
}
BENCHMARK(BM_PresentFrameHeadless);

}  // namespace
