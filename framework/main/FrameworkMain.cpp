#include "framework/main/FrameworkMain.h"

#include "framework/core/cJXApp.h"
#include "framework/core/cQLErrorSystem.h"
#include "framework/core/cQLException.h"
#include "framework/core/cQLMemoryException.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/MessageBox.h"

namespace {
// The framework's report slots are gone with the framework (it could not be made): the reason is still
// shown, in the same box.
void ReportWithoutFrameWork(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}
}  // namespace

int32_t FrameworkMain(const cQLCmdLine& cmdLine) {
    try {
        RunFramework(cmdLine);
        return gExitCode;
    } catch (cQLMemoryException& e) {
        if (gFrameWork != nullptr)
            gFrameWork->ReportMemoryException(&e);
        else
            ReportWithoutFrameWork(e.GetMessage(), "Memory Exception Encountered");
    } catch (cQLFailedAssertion& e) {
        if (gFrameWork != nullptr)
            gFrameWork->ReportFailedAssertion(&e);
        else
            ReportWithoutFrameWork(e.GetMessage(), "Assertion Failed In Application ");
    } catch (cQLException& e) {
        if (gFrameWork != nullptr)
            gFrameWork->ReportException(&e);
        else
            ReportWithoutFrameWork(e.GetMessage(), "Exception Encountered");
    } catch (...) {
        if (gFrameWork != nullptr)
            gFrameWork->ReportUnknownException();
        else
            ReportWithoutFrameWork("??? Unknown Exception", "Exception Encountered");
    }
    // The framework is neither shut down nor deleted on this path.
    return -1;
}

void RunFramework(const cQLCmdLine& cmdLine) {
    gFrameWork = CreateFrameWork();
    if (gFrameWork == nullptr)
        throw cQLMemoryException("CreateFrameWork");
    gFrameWork->InstallCmdLine(cmdLine);

    // Without an application there is nothing to start: report it instead of running an empty loop.
    cJXApp* app = gAppFactoryHook != nullptr ? gAppFactoryHook() : nullptr;
    if (app == nullptr)
        throw cQLException("No application to start");
    app->AddRef();
    gFrameWork->SetAppObject(app);

    app->AddAppServices();
    app->BeforeStartUp();
    app->PreStartUp();
    gFrameWork->StartUp();
    app->PostStartUp();

    if (gFrameWork->IsInstallMode()) {
        gFrameWork->GetServiceList().InstallAll();
        ShutDownFramework();
        return;
    }
    if (app->StopBeforeLoop())
        return;

    gFrameWork->MessageLoop();
    app->Exit();
    app->Release();
    ShutDownFramework();
}

void ShutDownFramework() {
    if (gFrameWork == nullptr)
        return;
    gFrameWork->ShutDown();
    if (gAppDestroyHook != nullptr)
        gAppDestroyHook(gFrameWork->GetAppObject());
    DeleteFrameWork(gFrameWork);
    gFrameWork = nullptr;
}
