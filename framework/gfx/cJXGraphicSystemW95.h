// The graphic system: a system service (id 1000000) whose Init opens the display in the main window
// and whose frame update draws the window tree and presents one frame per idle pass.
#pragma once

#include "framework/core/cJXSystemService.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXGraphicSystem.h"
#include "framework/gfx/cJXMainWindowW95.h"

constexpr int32_t kGraphicSystemServiceId = 1000000;

class cJXGraphicSystemW95 : public cIJXGraphicSystem, public cJXSystemService, public cJXGraphicSystem {
public:
    cJXGraphicSystemW95() : cJXSystemService(kGraphicSystemServiceId) {}
    ~cJXGraphicSystemW95() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }

    // Opens the display: the main window and its framebuffer.
    bool Init() override;
    bool Shutdown() override;

    bool Update() override;
    cJXMainWindowW95* GetMainWindow() override { return &mMainWindow; }
    // Exclusive full screen (true) or normal (false).
    bool SetCooperativeLevel(bool exclusive);

    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;

private:
    cJXMainWindowW95 mMainWindow;
    bool mDisplayOpen = false;
};
