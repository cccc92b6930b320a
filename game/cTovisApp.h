// The game's application object.
#pragma once

#include <memory>

#include "framework/core/cJXApp.h"
#include "framework/platform/cJXResMgr.h"

class cTovisApp : public cJXApp {
public:
    explicit cTovisApp(const char* exeName) : cJXApp(exeName) {}
    ~cTovisApp() override;

    // Adds the game's own services (the radio and the game clock) to the application's list.
    void AddAppServices() override;
    // Before the framework starts its services: the resource manager and its tables from the data folder.
    bool PreStartUp() override;
    // Builds the game's windows and world.
    bool Init() override;
    // Tears the game down.
    bool Shutdown() override;

    // The manager that the start-up made (null in install mode and before start-up).
    cJXResMgr* GetResMgr() const { return mResMgr.get(); }

private:
    std::unique_ptr<cJXResMgr> mResMgr;
};
