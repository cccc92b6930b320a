// The graphic system: a system service (id 1000000) that chooses the display driver, decides between
// full screen and a window, creates the main window and the screen buffer, and runs one frame per
// idle pass (the window manager's update, the overlay, the present).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "framework/gfx/cJXGraphicSystem.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXScreenBuffer.h"
#include "host/DirectDraw.h"

struct JXDisplayDriver {
    GUID guid{};  // all zero for the primary display driver
    IDirectDraw* directDraw = nullptr;
    std::string description;
    std::string name;
    std::vector<JXDisplayMode> modes;
};

class cJXGraphicSystemW95 : public cJXGraphicSystem {
public:
    cJXGraphicSystemW95() = default;
    ~cJXGraphicSystemW95() override;

    bool Init() override;
    bool Shutdown() override;

    bool Update() override;
    cIJXBuffer* CreateBuffer() override;
    cJXMainWindowW95* GetMainWindow() override { return &mMainWindow; }
    void GetColorFormat(JXColorFormat* format) override;
    void GetDesktopMode(JXDisplayMode* mode) override;
    void GetDisplayMode(JXDisplayMode* mode) override;
    bool IsPalettized() override;
    cJXScreenBuffer* GetScreenBuffer() override { return &mScreenBuffer; }
    void SetOverlay(cIJXBuffer* overlay) override;
    int32_t MessageBox(const cIJXString& text, const cIJXString& caption) override;
    uint32_t GetFreeVideoMemory(int32_t kind) override { return GetVideoMemory(kind, true); }
    uint32_t GetTotalVideoMemory(int32_t kind) override { return GetVideoMemory(kind, false); }
    uint32_t GetVideoMemory(int32_t kind, bool free) override;
    bool GetDirectXVersionNumbers(uint32_t* major, uint32_t* minor) override;
    bool UsesSystemCursor() override { return mSystemCursor; }
    uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) override;
    bool MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) override;
    bool SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) override;

    virtual void SetDisplayMode(const JXDisplayMode& mode);
    // Two settings bytes nothing reads.
    virtual void SetOptionA(uint8_t value);
    virtual void SetOptionB(uint8_t value);
    virtual void SetVideoMemoryReserve(uint32_t bytes);
    virtual void SetRequestedDriver(const char driver[32]);
    // Switches the display mode and rebuilds the screen's surfaces around it.
    virtual void SetFullScreen(bool on);
    virtual void WaitForVerticalBlank();
    virtual bool ConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode);
    virtual bool IsInVideoMemory() { return mScreenBuffer.IsInVideoMemory(); }
    virtual bool IsPrimaryDriver();

    // Exclusive full screen (true) or normal (false).
    bool SetCooperativeLevel(bool exclusive);
    const JXDisplayDriver* GetDirectDrawObjects() const { return &mChosenDriver; }
    // Where the overlay (the bitmap cursor) is drawn: the last mouse position.
    void SetOverlayPosition(int32_t x, int32_t y);
    const std::list<JXDisplayDriver>& GetDrivers() const { return mDrivers; }

private:
    void ReadOptions();
    bool EnumerateDrivers();
    bool EnumerateModes();
    void ChooseDriver();
    bool CreateDirectDraw();
    bool IsModeAvailable(const JXDisplayMode& mode) const;
    void ReleaseDrivers();

    std::list<JXDisplayDriver> mDrivers;
    JXDisplayDriver mChosenDriver;
    cJXScreenBuffer mScreenBuffer;
    cJXMainWindowW95 mMainWindow;
    IDirectDraw* mDirectDraw = nullptr;  // the process-wide object this system created, released at shut-down
    bool mSecondaryDriver = false;
    int32_t mOverlayX = 0;
    int32_t mOverlayY = 0;
    int32_t mSeenMouseX = 0;
    int32_t mSeenMouseY = 0;
};

// Whether the display library can be had, with its version (0x501: 5.1 or later) and platform code.
bool GetDirectXVersion(uint32_t* version, uint32_t* platform);
