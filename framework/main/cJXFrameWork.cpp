/*
 * Keeps the services in one list and carries them through their life: StartUp collects and starts
 * them, IdleTick ticks them, the lookups search them by interface id, and ShutDown stops them.
 * InstallCmdLine and SetAppObject must come before StartUp, because install mode decides which
 * services join the list and the application is asked for its own services there.
 */
#include "framework/main/cJXFrameWork.h"
#include "framework/core/JXProcessState.h"

#include "framework/core/cIJXCOM.h"
#include "framework/core/cJXApp.h"
#include "framework/core/cQLException.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/platform/LapStopwatch.h"
#include "framework/platform/RandomGenerator.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "framework/platform/cJXFileSystem.h"
#include "framework/sound/cJXSndSys.h"
#include "host/Messages.h"
#include "host/RunReport.h"

// Advances on each idle pass, the tick count below on one pass in four. Wrapping at 2^32 keeps
// that rhythm, since 2^32 is a multiple of 4.
uint32_t gIdlePassCount = 0;
uint32_t gServiceTickCount = 0;

cJXFrameWork::cJXFrameWork() {
    mSoundSystem.reset(new (std::nothrow) cJXSndSys());
    SetFrameWorkInterface(this);
    mPlugInManager.SetServiceList(&mServiceList);
}

cJXFrameWork::~cJXFrameWork() {
    // Clears the global only while it still points here, so another framework registered since
    // then stays in place.
    if (GetFrameWorkInterface() == this)
        SetFrameWorkInterface(nullptr);
}

bool cJXFrameWork::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXFrameWork)
        return Answer(out, static_cast<cIJXFrameWork*>(this));
    // The route through cQLUnknown settles which base's cIJXUnknown part is handed out.
    if (id == kIID_cIJXUnknown)
        return Answer(out, static_cast<cIJXUnknown*>(static_cast<cQLUnknown*>(this)));
    return false;
}

// The first service in list order that answers the id wins; out is written only on success.
bool cJXFrameWork::GetSystemService(uint32_t interfaceId, void** out) {
    for (const auto& [id, service] : mServiceList.Entries()) {
        void* found = nullptr;
        if (service->QueryInterface(interfaceId, &found)) {
            *out = found;
            return true;
        }
    }
    return false;
}

// Gives the reference back at once, so the caller gets a borrowed pointer and must not release it.
bool cJXFrameWork::FindSystemService(uint32_t interfaceId, void** out) {
    void* found = nullptr;
    if (!GetSystemService(interfaceId, &found))
        return false;
    static_cast<cIJXUnknown*>(found)->Release();
    *out = found;
    return true;
}

cIJXApp* cJXFrameWork::GetApp() {
    return mApp;
}

void cJXFrameWork::DebugBreak(uint32_t, uint32_t) {
    throw cQLException("No debugging in Release mode");
}

// Only the value 1 switches a flag on: a 2 counts as false.
bool cJXFrameWork::NotifyServices(uint32_t code, uint32_t stopOnFailure, uint32_t reverse) {
    return mServiceList.NotifyAll(code, stopOnFailure == 1, reverse == 1);
}

void cJXFrameWork::InstallCmdLine(const cQLCmdLine& cmdLine) {
    if (&cmdLine != &mCmdLine)
        mCmdLine = cmdLine;
    // FindArgument gives -1 when the argument is absent. Nothing here resets the flag, so a later
    // command line without it leaves install mode on.
    if (mCmdLine.FindArgument(cQLString("-Install")) != -1)
        mInstallMode = true;
}

namespace {
// The service part of an object reached through another of its interfaces (null when it has none).
template <typename Interface>
cIJXSystemService* ServicePartOf(Interface* object) {
    return dynamic_cast<cIJXSystemService*>(object);
}
}  // namespace

bool cJXFrameWork::StartUp() {
    cIJXSystemService* fileSystem = ServicePartOf(GetFileSystem());
    cIJXSystemService* queueManager = &mMessageQueueManager;
    cIJXSystemService* graphicSystem = ServicePartOf(GetGraphicSystem());

    if (fileSystem != nullptr)
        mServiceList.Add(fileSystem);
    // In install mode the file system is the only service this method adds; the application's own
    // list stays out too.
    if (!mInstallMode) {
        mServiceList.Add(queueManager);
        mServiceList.Add(mApp);
        mServiceList.AddList(*mApp->GetServiceList());
        if (!mApp->StopBeforeLoop()) {
            // A sound system that could not be allocated is left out: the game runs silent.
            if (mSoundSystem != nullptr)
                mServiceList.Add(mSoundSystem.get());
            if (graphicSystem != nullptr)
                mServiceList.Add(graphicSystem);
        }
    }
    // Both steps precede InitAll, so services start with the random generator seeded and the
    // language manager initialised.
    SeedGlobalRandom();
    mLanguageManager.Init();
    if (!mServiceList.InitAll()) {
        // The fatal exit ends the process at once: the reason is said first.
        constexpr const char* kReason = "The framework's services could not be started.";
        if (cIJXDebugStream* stream = GetDebugStream(); stream != nullptr)
            stream->WriteText(cQLString(kReason).Append("\n").GetCString());
        host::ReportProblem(kReason);
        FatalExit(-1);
    }
    // InitAll reports success even when a service fails to start: the program then runs without it.
    for (const auto& [id, service] : mServiceList.Entries()) {
        if (!service->IsServiceRunning()) {
            if (cIJXDebugStream* stream = GetDebugStream(); stream != nullptr)
                stream->WriteText(
                    cQLString().Sprintf("Service %ld failed to start\n", static_cast<long>(id)).GetCString());
        }
    }
    return true;
}

void cJXFrameWork::ShutDown() {
    if (!mServiceList.ShutdownAll())
        throw cQLException("Error shutting down available services");
    // Only now that the list has stopped them all may the services made for plug-ins go.
    mPlugInManager.ReleaseCreatedServices();
    if (cIJXCOM* com = GetCOM(); com != nullptr)
        com->FreeUnusedModules();
    // The list was given a bare pointer to this object, so it may be destroyed only after
    // ShutdownAll.
    mSoundSystem.reset();
}

bool cJXFrameWork::IdleTick() {
    // While the program is inactive a pass waits up to 100 ms, or less when input arrives, so the
    // loop does not spin.
    if (gApplicationActive == 0)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    gLapStopwatch.RecordLap();
    uint32_t pass = gIdlePassCount++;
    // Passes 0, 4 and 8 tick the services with the counts 0, 1 and 2.
    if (pass % 4 == 0)
        mServiceList.TickAll(gServiceTickCount++);
    gLapStopwatch.RecordLap();
    return GetGraphicSystem()->Update();
}
