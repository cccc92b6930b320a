// The base of the program's application object. The application is a system service (id -2000000,
// so it starts after every framework service and stops before them), brings a service list of its
// own, and offers the framework hooks that it calls at fixed points of start-up, the loop and exit.
#pragma once

#include "framework/core/cIJXApp.h"
#include "framework/core/cJXSystemService.h"
#include "framework/core/cJXSystemServiceList.h"
#include "framework/core/cQLGameCommandFactory.h"
#include "framework/core/cQLString.h"
#include "host/Messages.h"

constexpr int32_t kAppServiceId = -2000000;

class cJXApp : public cJXSystemService, public cIJXApp {
public:
    explicit cJXApp(const char* exeName);
    ~cJXApp() override;
    cJXApp(const cJXApp&) = delete;
    cJXApp& operator=(const cJXApp&) = delete;

    // Service part. 102 gives the cIJXApp part; other ids go to the service.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Only lowers the count: the application is deleted by the framework's destroy hook.
    uint32_t Release() override { return RemoveRef(); }

    // True: the framework starts no display service and returns before the message loop.
    virtual bool StopBeforeLoop() { return false; }
    virtual cJXSystemServiceList* GetServiceList() { return &mServiceList; }
    // The application adds its own services to its list here.
    virtual void AddAppServices() {}
    virtual void OnComponentsReady() {}
    virtual void BeforeStartUp() {}
    // Non-zero when the application consumed the message.
    virtual int PreTranslateMessage(MSG* msg) { return 0; }

    // cIJXApp part.
    bool AddSystemService(cIJXSystemService* service) override { return mServiceList.Add(service); }
    const char* GetExeName() override { return mExeName.GetCString(); }
    bool PreStartUp() override { return true; }
    bool PostStartUp() override { return true; }
    bool Exit() override { return true; }
    bool PostExit() override { return true; }
    cIJXFrameWork* GetFrameWork() override;
    cIJXGameCommandFactory* GetGameCommandFactory() override { return &mDefaultFactory; }

    // The application's factory: it handles nothing itself and only passes commands to its chain.
    class cDefaultGameCommandFactory : public cQLGameCommandFactory {
    public:
        bool HandleCommand(uint32_t, uint32_t, uint32_t) override { return false; }
    };

private:
    cJXSystemServiceList mServiceList;
    cQLString mExeName;
    cDefaultGameCommandFactory mDefaultFactory;
};
