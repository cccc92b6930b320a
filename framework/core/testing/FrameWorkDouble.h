// A framework object for the tests of the layers below the framework's assembly: it registers
// itself as the process's framework while it lives, hands out the services a test gives it, and
// records what is reported to it instead of showing message boxes.
#pragma once

#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cIJXMemoryException.h"
#include "framework/core/cQLCmdLine.h"

#include <string>
#include <vector>

class FrameWorkDouble : public cIJXFrameWork {
public:
    FrameWorkDouble() { SetFrameWorkInterface(this); }
    ~FrameWorkDouble() {
        if (GetFrameWorkInterface() == this)
            SetFrameWorkInterface(nullptr);
    }
    FrameWorkDouble(const FrameWorkDouble&) = delete;
    FrameWorkDouble& operator=(const FrameWorkDouble&) = delete;

    bool QueryInterface(uint32_t, void** out) override {
        *out = nullptr;
        return false;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    bool GetSystemService(uint32_t, void** out) override {
        *out = nullptr;
        return false;
    }
    bool FindSystemService(uint32_t interfaceId, void** out) override { return GetSystemService(interfaceId, out); }
    cIJXApp* GetApp() override { return nullptr; }
    void DebugBreak(uint32_t, uint32_t) override {}
    void* GetDebugWindowStream() override { return nullptr; }
    cIJXDebugStream* GetDebugStream() override { return debugStream; }
    void SetAuxValue(uint32_t) override {}
    cQLLanguageManager* GetLanguageManager() override { return nullptr; }
    cIJXMessageQueueManager* GetMessageQueueManager() override { return nullptr; }
    cJXMessageServer* GetMessageServer() override { return nullptr; }
    cIJXFileSystem* GetFileSystem() override { return nullptr; }
    void* GetAuxSystem() override { return nullptr; }
    cIJXFontSys* GetFontSystem() override { return fontSystem; }
    cJXSndSys* GetSoundSystem() override { return soundSystem; }
    cJXWinMgrW95* GetWindowManager() override { return nullptr; }
    cIJXPlugInManager* GetPlugInManager() override { return nullptr; }
    cIJXGraphicSystem* GetGraphicSystem() override { return graphicSystem; }
    void ReportException(cIJXException*) override { reports.emplace_back("exception"); }
    void ReportMemoryException(cIJXMemoryException* exception) override {
        reports.emplace_back(exception->GetMessage());
    }
    void ReportFailedAssertion(cQLFailedAssertion*) override { reports.emplace_back("assertion"); }
    void ReportUnknownException() override { reports.emplace_back("unknown"); }
    bool NotifyServices(uint32_t, uint32_t, uint32_t) override { return true; }
    void Quit(int32_t exitCode) override { quitCode = exitCode; }
    void FatalExit(int32_t exitCode) override { quitCode = exitCode; }
    cQLCmdLine& GetCmdLine() override { return cmdLine; }
    bool IdleTick() override { return true; }

    // What the test hands out; null unless set.
    cIJXDebugStream* debugStream = nullptr;
    cIJXFontSys* fontSystem = nullptr;
    cJXSndSys* soundSystem = nullptr;
    cIJXGraphicSystem* graphicSystem = nullptr;
    cQLCmdLine cmdLine;
    // The texts of the reports, in order (a memory exception's own message).
    std::vector<std::string> reports;
    int32_t quitCode = 0;
};
