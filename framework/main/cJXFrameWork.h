// The platform-neutral framework object: the service list, the application, the command line and
// the services every platform has. The Win32 form (cJXFrameWorkW95) adds the rest.
#pragma once

#include <memory>

#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cJXMessageQueueManager.h"
#include "framework/core/cJXMessageServer.h"
#include "framework/core/cJXSystemServiceList.h"
#include "framework/core/cQLCmdLine.h"
#include "framework/core/cQLUnknown.h"
#include "framework/platform/cJXPlugInManager.h"
#include "framework/platform/cQLLanguageManager.h"

class cJXApp;
class cIJXCOM;

class cJXFrameWork : public cIJXFrameWork, public cQLUnknown {
public:
    cJXFrameWork();
    ~cJXFrameWork() override;
    cJXFrameWork(const cJXFrameWork&) = delete;
    cJXFrameWork& operator=(const cJXFrameWork&) = delete;

    // 101 gives the framework, 1 its cQLUnknown part.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    // Never deletes the framework: DeleteFrameWork does.
    uint32_t Release() override { return RemoveRef(); }

    bool GetSystemService(uint32_t interfaceId, void** out) override;
    bool FindSystemService(uint32_t interfaceId, void** out) override;
    cIJXApp* GetApp() override;
    [[noreturn]] void DebugBreak(uint32_t, uint32_t) override;
    void* GetDebugWindowStream() override { return nullptr; }
    void SetAuxValue(uint32_t value) override { mAuxValue = value; }
    cQLLanguageManager* GetLanguageManager() override { return &mLanguageManager; }
    cIJXMessageQueueManager* GetMessageQueueManager() override { return &mMessageQueueManager; }
    cJXMessageServer* GetMessageServer() override { return &mMessageServer; }
    void* GetAuxSystem() override { return mAuxSystem; }
    cJXSndSys* GetSoundSystem() override { return mSoundSystem.get(); }
    cIJXPlugInManager* GetPlugInManager() override { return &mPlugInManager; }
    bool NotifyServices(uint32_t code, uint32_t stopOnFailure, uint32_t reverse) override;
    // Only asks to quit with the code; the Win32 form ends the process.
    void FatalExit(int32_t exitCode) override { Quit(exitCode); }

    // Copies the command line and sets install mode when an argument is exactly "-Install".
    void InstallCmdLine(const cQLCmdLine& cmdLine);
    bool IsInstallMode() const { return mInstallMode; }
    virtual bool StartUp();
    // Shuts every service down; throws cQLException when a service fails to stop.
    virtual void ShutDown();
    cQLCmdLine& GetCmdLine() override { return mCmdLine; }
    cJXSystemServiceList& GetServiceList() { return mServiceList; }
    // One pass of the idle loop; returns the graphic system's frame-update result.
    bool IdleTick() override;
    virtual cIJXCOM* GetCOM() = 0;
    virtual void MessageLoop() = 0;

    // The application object behind GetApp; set by RunFramework.
    cJXApp* GetAppObject() const { return mApp; }
    void SetAppObject(cJXApp* app) { mApp = app; }

protected:
    cJXApp* mApp = nullptr;
    cJXSystemServiceList mServiceList;
    bool mInstallMode = false;
    cJXMessageQueueManager mMessageQueueManager;
    cJXMessageServer mMessageServer;
    cQLCmdLine mCmdLine;
    uint32_t mAuxValue = 0;
    void* mAuxSystem = nullptr;
    // Its Release never deletes it: the framework alone does.
    std::unique_ptr<cJXSndSys> mSoundSystem;
    cQLLanguageManager mLanguageManager;
    cJXPlugInManager mPlugInManager;
};
