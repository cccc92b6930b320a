// The platform-neutral part of the graphic system: the service identity, the lifecycle state, the
// screen rectangle, the drawing-suspend count and the count of open framework message boxes.
#pragma once

#include <cstdint>

#include "framework/core/cJXSystemService.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cIJXGraphicSystem.h"

constexpr int32_t kGraphicSystemServiceId = 1000000;

class cIJXFrameWork;

class cJXGraphicSystem : public cIJXGraphicSystem, public cJXSystemService {
public:
    enum State : int32_t { kRunning = 0, kConstructed = 1, kShuttingDown = 2 };

    cJXGraphicSystem();
    ~cJXGraphicSystem() override = default;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    // Only remembers the framework object.
    bool Init() override;

    bool IsFullScreen() override { return mFullScreen; }
    void GetScreenRect(JXRect* rect) override { *rect = mScreenRect; }

    virtual int32_t SuspendDrawing();
    virtual int32_t ResumeDrawing();
    int32_t GetSuspendCount() const { return mSuspendCount; }
    State GetState() const { return mState; }

    // Around every framework message box: drawing stops while one is up.
    int32_t BeginMessageBox();
    int32_t EndMessageBox();
    int32_t GetOpenMessageBoxCount() const { return mOpenMessageBoxes; }

protected:
    // A full-screen display lets the desktop show a box.
    virtual void ShowDesktop() {}

    State mState = kConstructed;
    cIJXBuffer* mOverlay = nullptr;
    int32_t mOverlayWidth = 0;
    int32_t mOverlayHeight = 0;
    JXRect mScreenRect{0, 0, 0, 0};
    int32_t mSuspendCount = 0;
    cIJXFrameWork* mFrameWork = nullptr;
    bool mFullScreen = false;
    JXDisplayMode mWindowMode;
    JXDisplayMode mDesktopMode;
    bool mSystemCursor = true;

private:
    int32_t mOpenMessageBoxes = 0;
};
