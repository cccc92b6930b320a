#include "framework/gfx/cJXGraphicSystemW95.h"

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/platform/LapStopwatch.h"
#include "host/Display.h"

namespace {
// The colour of an empty frame (RGB 565): a dark slate blue.
constexpr uint16_t kClearColour = (4 << 11) | (12 << 5) | 10;
}  // namespace

cJXGraphicSystemW95::~cJXGraphicSystemW95() {
    Shutdown();
}

bool cJXGraphicSystemW95::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXGraphicSystem)
        return Answer(out, static_cast<cIJXGraphicSystem*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

bool cJXGraphicSystemW95::Init() {
    cQLLock lock(GetCriticalSection());
    if (!mMainWindow.Create(kDefaultWidth, kDefaultHeight))
        return false;
    mDisplayOpen = host::OpenDisplay(gMainWindowHandle, kDefaultWidth, kDefaultHeight) != nullptr;
    if (mDisplayOpen)
        ShowWindow(gMainWindowHandle, SW_SHOW);
    return mDisplayOpen;
}

bool cJXGraphicSystemW95::Shutdown() {
    cQLLock lock(GetCriticalSection());
    if (mDisplayOpen)
        host::CloseDisplay();
    mDisplayOpen = false;
    mMainWindow.Destroy();
    return true;
}

bool cJXGraphicSystemW95::Update() {
    bool ok = gWinMgr == nullptr || gWinMgr->Update();
    if (host::FrameBuffer* frame = host::CurrentFrameBuffer(); mDisplayOpen && frame != nullptr) {
        for (int y = 0; y < frame->height; ++y) {
            uint16_t* row =
                reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(frame->pixels) + y * frame->pitchBytes);
            for (int x = 0; x < frame->width; ++x)
                row[x] = kClearColour;
        }
        host::PresentFrame();
    }
    gLapStopwatch.RecordLap();
    return ok;
}

bool cJXGraphicSystemW95::SetCooperativeLevel(bool exclusive) {
    mFullScreen = exclusive;
    return true;
}
