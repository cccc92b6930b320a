// The framework object of the Windows program: the spine of the process. One instance, kept in
// gFrameWork, created by the framework main; every subsystem reaches the services through it.
#pragma once

#include "framework/core/JXProcessState.h"
#include "framework/gfx/cJXFontSys.h"
#include "framework/gfx/cJXGraphicSystemW95.h"
#include "framework/main/cJXFrameWork.h"
#include "framework/platform/cJXCOMW95.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "framework/platform/cJXFileSystem.h"
#include "host/Windows.h"

class cJXFrameWorkW95 : public cJXFrameWork {
public:
    cJXFrameWorkW95();
    ~cJXFrameWorkW95() override;

    cIJXDebugStream* GetDebugStream() override;
    cIJXFileSystem* GetFileSystem() override;
    cIJXFontSys* GetFontSystem() override;
    cJXWinMgrW95* GetWindowManager() override;
    cIJXGraphicSystem* GetGraphicSystem() override;
    void ReportException(cIJXException* exception) override;
    void ReportMemoryException(cIJXMemoryException* exception) override;
    void ReportFailedAssertion(cQLFailedAssertion* assertion) override;
    void ReportUnknownException() override;
    void Quit(int32_t exitCode) override;
    // Dumps the debug stream to "Debug Output.txt", leaves exclusive display mode and ends the process.
    [[noreturn]] void FatalExit(int32_t exitCode) override;
    bool StartUp() override;
    void ShutDown() override;
    cIJXCOM* GetCOM() override { return &mCOM; }
    void MessageLoop() override;

    // The embedded services, for the framework's own start-up and shut-down.
    cJXDebugStreamW95& GetDebugStreamObject() { return mDebugStream; }
    cJXFileSystem& GetFileSystemObject() { return mFileSystem; }
    cJXGraphicSystemW95& GetGraphicSystemObject() { return mGraphicSystem; }
    cJXFontSys& GetFontSystemObject() { return mFontSystem; }

private:
    // Shows a framework message box between the graphic system's box brackets; OK quits with -1.
    void ShowReportBox(const char* text, const char* caption, UINT type);
    template <typename Interface>
    Interface* GetServiceFromHost(Interface*& cache, uint32_t classId, uint32_t interfaceId, Interface* embedded);

    cJXDebugStreamW95 mDebugStream;
    cJXFileSystem mFileSystem;
    cJXGraphicSystemW95 mGraphicSystem;
    cJXCOMW95 mCOM;
    cJXFontSys mFontSystem;

    cIJXDebugStream* mDebugStreamCache = nullptr;
    cIJXFileSystem* mFileSystemCache = nullptr;
    cIJXGraphicSystem* mGraphicSystemCache = nullptr;
    cIJXFontSys* mFontSystemCache = nullptr;
};

// The framework while it exists.
extern cJXFrameWorkW95* gFrameWork;
// Set by the game's static initialisers before the framework main runs.
extern cJXApp* (*gAppFactoryHook)();
extern void (*gAppDestroyHook)(cJXApp* app);
// The wParam of the WM_QUIT that ended the loop.
extern int32_t gExitCode;
extern uint32_t gIdlePassCount;
extern uint32_t gServiceTickCount;

cJXFrameWorkW95* CreateFrameWork();
void DeleteFrameWork(cJXFrameWorkW95* frameWork);
