// The framework as every subsystem reaches it: services by interface id, the application, the
// report slots and the quit request.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXApp;
class cIJXDebugStream;
class cIJXException;
class cIJXMemoryException;
class cQLFailedAssertion;
class cQLLanguageManager;
class cIJXMessageQueueManager;
class cJXMessageServer;
class cIJXFileSystem;
class cIJXFontSys;
class cJXSndSys;
class cJXWinMgrW95;
class cIJXPlugInManager;
class cIJXGraphicSystem;
class cQLCmdLine;

class cIJXFrameWork : public cIJXUnknown {
public:
    // Walks the service list in ascending id; the first service that answers the interface id gives
    // the result, with its reference.
    virtual bool GetSystemService(uint32_t interfaceId, void** out) = 0;
    // As GetSystemService, without keeping the reference: the pointer is not owned.
    virtual bool FindSystemService(uint32_t interfaceId, void** out) = 0;
    virtual cIJXApp* GetApp() = 0;
    virtual void DebugBreak(uint32_t, uint32_t) = 0;
    virtual void* GetDebugWindowStream() = 0;
    virtual cIJXDebugStream* GetDebugStream() = 0;
    virtual void SetAuxValue(uint32_t value) = 0;
    virtual cQLLanguageManager* GetLanguageManager() = 0;
    virtual cIJXMessageQueueManager* GetMessageQueueManager() = 0;
    virtual cJXMessageServer* GetMessageServer() = 0;
    virtual cIJXFileSystem* GetFileSystem() = 0;
    virtual void* GetAuxSystem() = 0;
    virtual cIJXFontSys* GetFontSystem() = 0;
    virtual cJXSndSys* GetSoundSystem() = 0;
    virtual cJXWinMgrW95* GetWindowManager() = 0;
    virtual cIJXPlugInManager* GetPlugInManager() = 0;
    virtual cIJXGraphicSystem* GetGraphicSystem() = 0;
    virtual void ReportException(cIJXException* exception) = 0;
    virtual void ReportMemoryException(cIJXMemoryException* exception) = 0;
    virtual void ReportFailedAssertion(cQLFailedAssertion* assertion) = 0;
    virtual void ReportUnknownException() = 0;
    virtual bool NotifyServices(uint32_t code, uint32_t stopOnFailure, uint32_t reverse) = 0;
    virtual void Quit(int32_t exitCode) = 0;
    virtual void FatalExit(int32_t exitCode) = 0;
    // The process's command line, as installed by the framework main.
    virtual cQLCmdLine& GetCmdLine() = 0;
    // One pass of the idle loop (modal loops run it while they wait); returns the frame-update result.
    virtual bool IdleTick() = 0;

protected:
    ~cIJXFrameWork() = default;
};

// The framework object while it exists, null before and after. The framework object registers itself
// here when it is constructed and withdraws when destroyed, so every layer below the framework's own
// assembly reaches it through its interface without knowing the Win32 form.
cIJXFrameWork* GetFrameWorkInterface();
void SetFrameWorkInterface(cIJXFrameWork* frameWork);
