/*
 * Turns command-line options and stored settings into a running DirectDraw display and then draws
 * frames on it. Init lists the drivers, picks one, then makes the process-wide DirectDraw object,
 * the main window and the screen buffer in that order, since later steps use what earlier ones
 * made. Update draws and presents one frame per call, and Shutdown takes the parts down again.
 * gJXGraphicSettings carries the requests into Init, while mState and mFullScreen steer what
 * SetFullScreen tears down and rebuilds.
 */
#include "framework/gfx/cJXGraphicSystemW95.h"

#include <cstdio>
#include <cstring>

#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cQLCmdLine.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/JXPixelBlend.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXDirectDrawResult.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/platform/LapStopwatch.h"
#include "host/Display.h"
#include "host/MessageBox.h"

namespace {

// Sent to every service around a full-screen switch.
constexpr uint32_t kNotifyFullScreenSwitching = 0x35BC0001;
constexpr uint32_t kNotifyFullScreenSwitched = 0x35BC0002;

// A zero GUID stands for the primary driver; the callers turn it into the null pointer that
// DirectDrawCreate expects for that driver.
bool IsZeroGuid(const GUID& guid) {
    for (uint8_t byte : guid.bytes) {
        if (byte != 0)
            return false;
    }
    return true;
}

// The colour of the empty screen (the desktop behind the windows): a dark slate blue.
constexpr uint32_t kDesktopRed = 0x20;
constexpr uint32_t kDesktopGreen = 0x30;
constexpr uint32_t kDesktopBlue = 0x50;

// Has the signature of a restore callback: user is the screen buffer that Init registers along
// with it. Init also calls it directly to paint the first picture.
void PaintDesktop(void* user, uint32_t) {
    auto* screen = static_cast<cJXScreenBuffer*>(user);
    screen->FillAll(screen->MakeColor(kDesktopRed, kDesktopGreen, kDesktopBlue), nullptr);
}

}  // namespace

void cJXGraphicSystemW95::SetOptionA(uint8_t value) {
    gJXGraphicSettings.optionA = value;
}

// Shutdown leaves mState at kShuttingDown, so an explicit Shutdown followed by destruction
// releases things once. After a failed Init, a filled driver list alone is enough to need the
// clean-up.
cJXGraphicSystemW95::~cJXGraphicSystemW95() {
    // A system that was never started (or failed early) made nothing, and the process-wide DirectDraw
    // object may then belong to someone else: only what this system made is let go.
    if (mState != kShuttingDown && (mDirectDraw != nullptr || !mDrivers.empty()))
        Shutdown();
}

// Runs before the drivers are listed, because the size and driver requests stored here decide what
// Init picks. Without a framework the settings stay as they were.
void cJXGraphicSystemW95::ReadOptions() {
    if (GetFrameWorkInterface() == nullptr)
        return;
    const cQLCmdLine cmdLine = GetFrameWorkInterface()->GetCmdLine();
    cQLString value;
    if (cmdLine.GetOptionByLetter('r', value, false)) {
        unsigned width = 0;
        unsigned height = 0;
        // Both numbers must be read and be non-zero: "800x600" is taken, while "800" yields one
        // number and leaves the stored mode alone. The colour depth is not touched.
        if (std::sscanf(value.GetCString(), "%ux%u", &width, &height) == 2 && width != 0 && height != 0) {
            gJXGraphicSettings.displayMode.width = width;
            gJXGraphicSettings.displayMode.height = height;
        }
    }
    if (cmdLine.GetOptionByLetter('v', value, false) && std::strcmp(value.GetCString(), "SysRAM") == 0)
        gJXGraphicSettings.systemMemorySurfaces = true;
    if (cmdLine.GetOptionByLetter('f', value, false))
        mFullScreen = true;
    // Read after 'f', so the window wins when both options are given. Init can still go full
    // screen if the desktop does not suit the requested mode.
    if (cmdLine.GetOptionByLetter('w', value, false))
        mFullScreen = false;
    if (cmdLine.GetOptionByLetter('d', value, false)) {
        // strncpy writes 31 characters at most and adds no terminator to a longer text, so the
        // field is cleared first to leave a zero behind it.
        std::memset(gJXGraphicSettings.requestedDriver, 0, sizeof gJXGraphicSettings.requestedDriver);
        std::strncpy(gJXGraphicSettings.requestedDriver, value.GetCString(), 31);
    }
}

// Works in two passes: the callback fills mDrivers through the context pointer, then a DirectDraw
// object is made for each entry so that EnumerateModes can question it. If one creation fails, the
// objects already made stay in the list for ReleaseDrivers.
bool cJXGraphicSystemW95::EnumerateDrivers() {
    auto callback = [](const GUID* guid, const char* description, const char* name, void* context) {
        auto* drivers = static_cast<std::list<JXDisplayDriver>*>(context);
        JXDisplayDriver driver;
        // The primary driver is reported with a null GUID; its entry keeps the all-zero default.
        if (guid != nullptr)
            driver.guid = *guid;
        driver.description = description != nullptr ? description : "";
        driver.name = name != nullptr ? name : "";
        drivers->push_back(driver);
        return true;
    };
    if (!JXDirectDrawOK(DirectDrawEnumerateA(callback, &mDrivers)))
        return false;
    for (JXDisplayDriver& driver : mDrivers) {
        if (!JXDirectDrawOK(
                DirectDrawCreate(IsZeroGuid(driver.guid) ? nullptr : &driver.guid, &driver.directDraw, nullptr)))
            return false;
    }
    return true;
}

// Needs the objects made by EnumerateDrivers. The modes land in the driver's own list, which
// ChooseDriver later copies along with the driver.
bool cJXGraphicSystemW95::EnumerateModes() {
    auto callback = [](const DDSURFACEDESC& mode, void* context) {
        static_cast<std::vector<JXDisplayMode>*>(context)->push_back(
            {mode.dwWidth, mode.dwHeight, mode.ddpfPixelFormat.dwRGBBitCount});
        return true;
    };
    for (JXDisplayDriver& driver : mDrivers) {
        if (!JXDirectDrawOK(driver.directDraw->EnumDisplayModes(callback, &driver.modes)))
            return false;
    }
    return true;
}

// The list must not be empty, which Init checks first. The request is read in two ways, as 16 raw
// GUID bytes or as text found anywhere in a description, with case counting. The first match wins;
// with no match the first driver in the list is used.
void cJXGraphicSystemW95::ChooseDriver() {
    const char* requested = gJXGraphicSettings.requestedDriver;
    const JXDisplayDriver* chosen = &mDrivers.front();
    for (const JXDisplayDriver& driver : mDrivers) {
        const bool guidMatches = std::memcmp(driver.guid.bytes, requested, 16) == 0;
        // The length is bounded because SetRequestedDriver copies raw bytes, which need not
        // contain a terminating zero.
        const std::string text(requested, strnlen(requested, sizeof gJXGraphicSettings.requestedDriver));
        if (guidMatches || (!text.empty() && driver.description.find(text) != std::string::npos)) {
            chosen = &driver;
            break;
        }
    }
    mChosenDriver = *chosen;
    mChosenDriver.directDraw = nullptr;  // the list keeps the driver's own object
}

// Makes a second object for the chosen driver, apart from the one in the list. It is published
// through SetDirectDraw only after its capabilities were read; if that fails it is released here
// and nothing points to it.
bool cJXGraphicSystemW95::CreateDirectDraw() {
    IDirectDraw* directDraw = nullptr;
    if (!JXDirectDrawOK(
            DirectDrawCreate(IsZeroGuid(mChosenDriver.guid) ? nullptr : &mChosenDriver.guid, &directDraw, nullptr)))
        return false;
    mSecondaryDriver = !IsZeroGuid(mChosenDriver.guid);
    gJXSecondaryDriver = mSecondaryDriver;
    DDCAPS* caps = GetDirectDrawCaps();
    *caps = DDCAPS{};
    if (!JXDirectDrawOK(directDraw->GetCaps(caps, nullptr))) {
        directDraw->Release();
        return false;
    }
    SetDirectDraw(directDraw);
    mDirectDraw = directDraw;
    // Drivers other than the primary one start with the framework's own cursor. Init may still
    // turn the system cursor off for the primary driver.
    mSystemCursor = IsZeroGuid(mChosenDriver.guid);
    return true;
}

// All three values must match exactly: 800x600 at 16 bits is not satisfied by 800x600 at 32.
bool cJXGraphicSystemW95::IsModeAvailable(const JXDisplayMode& mode) const {
    for (const JXDisplayMode& m : mChosenDriver.modes) {
        if (m.width == mode.width && m.height == mode.height && m.bitsPerPixel == mode.bitsPerPixel)
            return true;
    }
    return false;
}

bool cJXGraphicSystemW95::Init() {
    cJXGraphicSystem::Init();
    JXColorFormat colorFormat;
    // Taken from the screen buffer before it is created and handed back to it in CreateScreen
    // below.
    mScreenBuffer.GetColorFormat(&colorFormat);
    ReadOptions();
    if (!EnumerateDrivers() || mDrivers.empty() || !EnumerateModes())
        return false;
    ChooseDriver();
    if (!CreateDirectDraw())
        return false;
    if (GetFrameWorkInterface() != nullptr) {
        cQLString value;
        // The option letter is the first character of the word, so "cursor:bmp" arrives as the
        // letter 'c' with the value "ursor:bmp".
        if (GetFrameWorkInterface()->GetCmdLine().GetOptionByLetter('c', value, false) &&
            std::strcmp(value.GetCString(), "ursor:bmp") == 0)
            mSystemCursor = false;  // the framework draws its own cursors over the frame
    }
    const JXDisplayMode requested = gJXGraphicSettings.displayMode;
    GetDesktopMode(&mDesktopMode);
    mWindowMode = JXDisplayMode{requested.width, requested.height, requested.bitsPerPixel};
    // Full screen is also forced when a window could not show the requested mode: a 16-bit request
    // on a 32-bit desktop, or 1024x768 on an 800x600 desktop. If the driver does not offer the
    // mode, the check below falls back to a window.
    bool wantFullScreen = mFullScreen || !IsPrimaryDriver() || mDesktopMode.bitsPerPixel != requested.bitsPerPixel ||
                          mDesktopMode.width < requested.width || mDesktopMode.height < requested.height;
    mScreenRect = JXRect{0, 0, static_cast<LONG>(requested.width), static_cast<LONG>(requested.height)};
    if (wantFullScreen && !IsModeAvailable(requested))
        wantFullScreen = false;
    // The wish now lives in wantFullScreen. SetFullScreen returns at once when the flag already
    // has the wanted value, so leaving it true would skip the mode switch.
    mFullScreen = false;
    // The window has to exist before the cooperative level is set, as DirectDraw ties that level
    // to gMainWindowHandle.
    if (!mMainWindow.Create(static_cast<int>(requested.width), static_cast<int>(requested.height)))
        return false;
    SetCooperativeLevel(false);
    if (wantFullScreen)
        SetFullScreen(true);
    const JXDepthFormat depth{16};
    if (!mScreenBuffer.CreateScreen(static_cast<int32_t>(requested.width), static_cast<int32_t>(requested.height),
                                    gJXGraphicSettings.flipChain, colorFormat, nullptr, depth,
                                    gJXGraphicSettings.pageCount, gJXGraphicSettings.screenDepthSurfaces,
                                    gJXGraphicSettings.videoMemoryReserve))
        return false;
    // In a window the real client area may differ from the requested size, so the screen rectangle
    // is taken from Windows.
    if (!mFullScreen) {
        RECT client{};
        GetClientRect(gMainWindowHandle, &client);
        mScreenBuffer.SetScreenRect(JXRect{0, 0, client.right - client.left, client.bottom - client.top});
    }
    // The display's 16-bit layout is known now: line blending uses the routine chosen for it.
    SelectPixelBlendRoutine();
    mScreenBuffer.SetRestoreCallback(PaintDesktop, &mScreenBuffer, 0);
    PaintDesktop(&mScreenBuffer, 0);
    mMainWindow.Show();  // shows the Win32 window too; the window tree draws only while its root is visible
    mState = kRunning;
    return true;
}

bool cJXGraphicSystemW95::SetCooperativeLevel(bool exclusive) {
    IDirectDraw* directDraw = GetDirectDraw();
    if (directDraw == nullptr)
        return false;
    return JXDirectDrawOK(directDraw->SetCooperativeLevel(
        gMainWindowHandle, exclusive ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN : DDSCL_NORMAL));
}

// The order matters: services are told, the old surfaces go, the cooperative level and mode
// change, and then the surfaces are rebuilt for the new mode. The critical section is held
// throughout. A call that asks for the current state does nothing.
void cJXGraphicSystemW95::SetFullScreen(bool on) {
    if (on == mFullScreen)
        return;
    cQLLock lock(GetCriticalSection());
    if (GetFrameWorkInterface() != nullptr)
        GetFrameWorkInterface()->NotifyServices(kNotifyFullScreenSwitching, 0, 0);
    if (mState != kConstructed)
        mScreenBuffer.DestroySurfaces();
    // Comes before the mode change because DirectDraw lets only an exclusive-level owner set a
    // display mode.
    SetCooperativeLevel(on);
    IDirectDraw* directDraw = GetDirectDraw();
    JXColorFormat format;
    mScreenBuffer.GetColorFormat(&format);
    // A missing DirectDraw object counts as a failed switch. A format with no bit count falls back
    // to 16, so a screen rectangle of 0,0,800,600 then asks for 800x600 at 16 bits.
    const HRESULT result = directDraw == nullptr ? DDERR_GENERIC
                           : on ? directDraw->SetDisplayMode(static_cast<DWORD>(mScreenRect.right - mScreenRect.left),
                                                             static_cast<DWORD>(mScreenRect.bottom - mScreenRect.top),
                                                             static_cast<DWORD>(format.bits != 0 ? format.bits : 16))
                                : directDraw->RestoreDisplayMode();
    if (!JXDirectDrawOK(result))
        return;
    // Changed only once the mode switch has succeeded, so the flag tells the mode actually in
    // force.
    mFullScreen = on;
    // During Shutdown the screen buffer is destroyed right afterwards, so new surfaces would be
    // wasted.
    if (mState != kShuttingDown) {
        mScreenBuffer.SelectMemory();
        mScreenBuffer.CreateSurfaces();
    }
    if (GetFrameWorkInterface() != nullptr)
        GetFrameWorkInterface()->NotifyServices(kNotifyFullScreenSwitched, 0, 0);
}

// While suspended, nothing is drawn or presented, but the stopwatch still runs. With lost surfaces
// the drawing is skipped and only the present is made. Every path returns true.
bool cJXGraphicSystemW95::Update() {
    if (mSuspendCount != 0) {
        gLapStopwatch.ComputeLapTimes();
        return true;
    }
    if (mScreenBuffer.CheckSurfaces()) {
        if (gWinMgr != nullptr)
            gWinMgr->Update();
        gLapStopwatch.RecordLap();
        // The overlay follows the last mouse move the main window saw.
        int32_t mouseX = 0;
        int32_t mouseY = 0;
        mMainWindow.GetLastMousePosition(&mouseX, &mouseY);
        // Compared with the last position seen, so a place set through SetOverlayPosition holds
        // until the mouse really moves.
        if (mouseX != mSeenMouseX || mouseY != mSeenMouseY) {
            mSeenMouseX = mouseX;
            mSeenMouseY = mouseY;
            SetOverlayPosition(mouseX, mouseY);
        }
        // Drawn after the window manager's update so that it lies on top. Source and target have
        // the same size, so nothing is scaled: a 32x32 overlay at 100,50 fills 100,50 to 132,82.
        if (mOverlay != nullptr && mScreenBuffer.LockColor(kJXLockBlit)) {
            mScreenBuffer.Blit(mOverlay, JXRect{0, 0, mOverlayWidth, mOverlayHeight},
                               JXRect{mOverlayX, mOverlayY, mOverlayX + mOverlayWidth, mOverlayY + mOverlayHeight},
                               nullptr);
            mScreenBuffer.UnlockColor(kJXLockBlit);
        }
    }
    // The frame's period closes here (its closing stamp included).
    gLapStopwatch.ComputeLapTimes();
    // Also when the surface was lost: the present restores it.
    mScreenBuffer.Present();
    host::PresentFrame();
    gLapStopwatch.ComputeLapTimes();
    return true;
}

bool cJXGraphicSystemW95::Shutdown() {
    cQLLock lock(GetCriticalSection());
    // Set before SetFullScreen is called, which would otherwise build new surfaces on leaving full
    // screen.
    mState = kShuttingDown;
    mMainWindow.Destroy();
    SetFullScreen(false);
    mScreenBuffer.Destroy();
    if (mDirectDraw != nullptr) {
        // The shared pointer is cleared only if it still refers to this system's object; another
        // owner's object is left in place.
        if (GetDirectDraw() == mDirectDraw)
            SetDirectDraw(nullptr);
        mDirectDraw->Release();
        mDirectDraw = nullptr;
    }
    ReleaseDrivers();
    return true;
}

// Entries may have no object if EnumerateDrivers stopped halfway, hence the null test.
void cJXGraphicSystemW95::ReleaseDrivers() {
    for (JXDisplayDriver& driver : mDrivers) {
        if (driver.directDraw != nullptr)
            driver.directDraw->Release();
        driver.directDraw = nullptr;
    }
    mDrivers.clear();
}

// Yields null instead of throwing when memory runs out, so callers have to test the result.
cIJXBuffer* cJXGraphicSystemW95::CreateBuffer() {
    return new (std::nothrow) cJXBuffer();
}

void cJXGraphicSystemW95::GetColorFormat(JXColorFormat* format) {
    mScreenBuffer.GetColorFormat(format);
}

void cJXGraphicSystemW95::GetDesktopMode(JXDisplayMode* mode) {
    const host::DesktopMode desktop = host::GetDesktopMode();
    *mode = JXDisplayMode{static_cast<uint32_t>(desktop.width), static_cast<uint32_t>(desktop.height),
                          static_cast<uint32_t>(desktop.bitsPerPixel)};
}

// Reports the requested mode from the settings, which in a window is not the mode the desktop runs
// in.
void cJXGraphicSystemW95::GetDisplayMode(JXDisplayMode* mode) {
    *mode = gJXGraphicSettings.displayMode;
}

bool cJXGraphicSystemW95::IsPalettized() {
    JXColorFormat format;
    GetColorFormat(&format);
    return format.code == kJXColor4Bit || format.code == kJXColor8Bit;
}

// The pointer is kept without taking a reference here, so the buffer must stay alive until another
// one or null is set. Its size is read once; a buffer resized later has to be set again. Null
// stops the drawing.
void cJXGraphicSystemW95::SetOverlay(cIJXBuffer* overlay) {
    mOverlay = overlay;
    if (overlay != nullptr) {
        mOverlayWidth = overlay->GetWidth();
        mOverlayHeight = overlay->GetHeight();
    }
}

void cJXGraphicSystemW95::SetOverlayPosition(int32_t x, int32_t y) {
    mOverlayX = x;
    mOverlayY = y;
}

// In full screen the surface that GDI draws on is flipped to the front, or the box could stay
// hidden behind a DirectDraw page. Suspending keeps Update from drawing while the box is open, and
// the resume must balance it.
int32_t cJXGraphicSystemW95::MessageBox(const cIJXString& text, const cIJXString& caption) {
    if (mFullScreen)
        mScreenBuffer.FlipToGDISurface();
    SuspendDrawing();
    const int answer = MessageBoxA(nullptr, text.GetCString(), caption.GetCString(), MB_OK);
    ResumeDrawing();
    return answer;
}

// kind is 0 for textures, 1 for depth buffers and 2 for plain off-screen surfaces. Zero also
// stands for a bad kind, a missing DirectDraw object or a failed query.
uint32_t cJXGraphicSystemW95::GetVideoMemory(int32_t kind, bool free) {
    static constexpr DWORD kCaps[] = {DDSCAPS_TEXTURE, DDSCAPS_ZBUFFER, DDSCAPS_OFFSCREENPLAIN};
    if (kind < 0 || kind > 2 || GetDirectDraw() == nullptr)
        return 0;
    DDSCAPS caps{kCaps[kind]};
    DWORD total = 0;
    DWORD available = 0;
    if (!JXDirectDrawOK(GetDirectDraw()->GetAvailableVidMem(&caps, &total, &available)))
        return 0;
    return free ? available : total;
}

// The version holds the major number in its second byte and the minor in its lowest: 0x501 gives 5
// and 1.
bool cJXGraphicSystemW95::GetDirectXVersionNumbers(uint32_t* major, uint32_t* minor) {
    uint32_t version = 0;
    uint32_t platform = 0;
    if (!GetDirectXVersion(&version, &platform))
        return false;
    *major = (version >> 8) & 0xFF;
    *minor = version & 0xFF;
    return true;
}

uint16_t cJXGraphicSystemW95::MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
    return mScreenBuffer.MakeColor(red, green, blue);
}

bool cJXGraphicSystemW95::MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) {
    return mScreenBuffer.MakeColorTo(pixel, red, green, blue);
}

bool cJXGraphicSystemW95::SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) {
    return mScreenBuffer.SplitColor(pixel, red, green, blue);
}

// Only stores the request. Init reads it, after the 'r' option may have replaced the width and
// height, so a call after Init switches nothing by itself.
void cJXGraphicSystemW95::SetDisplayMode(const JXDisplayMode& mode) {
    gJXGraphicSettings.displayMode = mode;
}

void cJXGraphicSystemW95::SetOptionB(uint8_t value) {
    gJXGraphicSettings.optionB = value;
}

void cJXGraphicSystemW95::SetVideoMemoryReserve(uint32_t bytes) {
    gJXGraphicSettings.videoMemoryReserve = bytes;
}

// Copies the whole field whatever the text length, so the caller must supply the full array. It
// may hold a raw GUID or text; ChooseDriver tries both.
void cJXGraphicSystemW95::SetRequestedDriver(const char driver[32]) {
    std::memcpy(gJXGraphicSettings.requestedDriver, driver, sizeof gJXGraphicSettings.requestedDriver);
}

// Polls without sleeping and returns at once if the blank has already begun. A failed query or a
// missing object ends the wait too.
void cJXGraphicSystemW95::WaitForVerticalBlank() {
    IDirectDraw* directDraw = GetDirectDraw();
    BOOL inBlank = FALSE;
    while (directDraw != nullptr && directDraw->GetVerticalBlankStatus(&inBlank) == DD_OK && !inBlank) {
    }
}

bool cJXGraphicSystemW95::ConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode) {
    return mScreenBuffer.ConvertPixel(pixel, fromCode, toCode);
}

// Also true before ChooseDriver has run, as the GUID starts out as zero.
bool cJXGraphicSystemW95::IsPrimaryDriver() {
    return IsZeroGuid(mChosenDriver.guid);
}

bool GetDirectXVersion(uint32_t* version, uint32_t* platform) {
    // The display library is part of the host: always there, at the newest level the game knows,
    // on a platform of the NT family.
    *version = 0x501;
    *platform = 2;
    return true;
}
