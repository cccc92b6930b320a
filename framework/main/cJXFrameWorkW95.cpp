/*
 * Gives the framework its Win32 side: it picks the service implementations, shows reports, pumps
 * messages and ends the process. Each service getter settles its choice on the first call and
 * keeps it in a cache that the destructor empties. Quit only posts WM_QUIT, whose code MessageLoop
 * stores in gExitCode, while FatalExit ends the process on the spot. Reports arrive from the catch
 * blocks of FrameworkMain and through gQLReportExceptionHook, and meet in ShowReportBox.
 */
#include "framework/main/cJXFrameWorkW95.h"

#include <cstdlib>

#include "framework/core/cJXApp.h"
#include "framework/core/cQLErrorSystem.h"
#include "framework/core/cQLException.h"
#include "framework/core/cQLMemoryException.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/sound/cJXSndSys.h"
#include "host/Host.h"
#include "host/MessageBox.h"

cJXFrameWorkW95* gFrameWork = nullptr;
cJXApp* (*gAppFactoryHook)() = nullptr;
void (*gAppDestroyHook)(cJXApp* app) = nullptr;
// Stays 0 when a run ends without entering the loop, as in install mode.
int32_t gExitCode = 0;

namespace {
constexpr const char* kDebugOutputFile = "Debug Output.txt";

// The constructor installs this hook before gFrameWork is assigned, so a call in between does
// nothing.
void ReportCheckedFailure(cIJXException* exception) {
    if (gFrameWork != nullptr)
        gFrameWork->ReportException(exception);
}
}  // namespace

cJXFrameWorkW95::cJXFrameWorkW95() {
    gModuleHandle = GetModuleHandleA(nullptr);
    gQLReportExceptionHook = ReportCheckedFailure;
}

cJXFrameWorkW95::~cJXFrameWorkW95() {
    // A cache may hold null (never asked for), the embedded object (a member that goes with the
    // framework) or a component's object. Only the last carries a reference to give back. This
    // runs in the destructor body, while mCOM still exists.
    auto releaseForeign = [](auto*& cache, auto* embedded) {
        if (cache != nullptr && cache != embedded)
            cache->Release();
        cache = nullptr;
    };
    releaseForeign(mDebugStreamCache, static_cast<cIJXDebugStream*>(&mDebugStream));
    releaseForeign(mFileSystemCache, static_cast<cIJXFileSystem*>(&mFileSystem));
    releaseForeign(mGraphicSystemCache, static_cast<cIJXGraphicSystem*>(&mGraphicSystem));
    releaseForeign(mFontSystemCache, static_cast<cIJXFontSys*>(&mFontSystem));
    if (gQLReportExceptionHook == ReportCheckedFailure)
        gQLReportExceptionHook = nullptr;
}

// A service asked of the component host first; the embedded one when no component provides it.
template <typename Interface>
Interface* cJXFrameWorkW95::GetServiceFromHost(Interface*& cache, uint32_t classId, uint32_t interfaceId,
                                               Interface* embedded) {
    if (cache == nullptr) {
        void* found = nullptr;
        // A refusal by the host is remembered as well: the embedded object fills the cache and the
        // host is not asked again.
        cache = mCOM.GetClassObject(classId, interfaceId, &found) ? static_cast<Interface*>(found) : embedded;
    }
    return cache;
}

cIJXDebugStream* cJXFrameWorkW95::GetDebugStream() {
    // The interface is named explicitly because the cache and the embedded object would deduce two
    // different types.
    return GetServiceFromHost<cIJXDebugStream>(mDebugStreamCache, kCLSID_DebugStream, kIID_cIJXDebugStream,
                                               &mDebugStream);
}

cIJXFileSystem* cJXFrameWorkW95::GetFileSystem() {
    return GetServiceFromHost<cIJXFileSystem>(mFileSystemCache, kCLSID_FileSystem, kIID_cIJXFileSystem, &mFileSystem);
}

cIJXGraphicSystem* cJXFrameWorkW95::GetGraphicSystem() {
    return GetServiceFromHost<cIJXGraphicSystem>(mGraphicSystemCache, kCLSID_GraphicSystem, kIID_cIJXGraphicSystem,
                                                 &mGraphicSystem);
}

cIJXFontSys* cJXFrameWorkW95::GetFontSystem() {
    return GetServiceFromHost<cIJXFontSys>(mFontSystemCache, kCLSID_FontSystem, kIID_cIJXFontSys, &mFontSystem);
}

// May be null, and the framework does not own it: StartUp and ShutDown test the same global before
// using it.
cJXWinMgrW95* cJXFrameWorkW95::GetWindowManager() {
    return gWinMgr;
}

void cJXFrameWorkW95::ShowReportBox(const char* text, const char* caption, UINT type) {
    // Also into the debug stream, so that "Debug Output.txt" and --log keep what the box said. A
    // headless box writes itself on standard error, so --log does not echo it a second time.
    const cQLString line = cQLString(caption).Append(": ").Append(text).Append("\n");
    if (host::IsHeadless())
        mDebugStream.KeepText(line.GetCString());
    else
        mDebugStream.WriteText(line.GetCString());
    mGraphicSystem.BeginMessageBox();
    int answer = MessageBoxA(nullptr, text, caption, type);
    mGraphicSystem.EndMessageBox();
    // A box with only an OK button returns IDOK even when it is closed with Escape, so exception
    // reports lead to quitting. Only Cancel in the assertion box lets the program go on.
    if (answer == IDOK)
        Quit(-1);
}

void cJXFrameWorkW95::ReportException(cIJXException* exception) {
    cQLString text;
    text.Sprintf("%s : File %s, Line %d", exception->GetMessage(), exception->GetFileName(),
                 static_cast<int>(exception->GetLine()));
    ShowReportBox(text.GetCString(), "Exception Encountered", MB_OK | MB_ICONWARNING);
}

void cJXFrameWorkW95::ReportMemoryException(cIJXMemoryException* exception) {
    ShowReportBox(exception->GetMessage(), "Memory Exception Encountered", MB_OK | MB_ICONWARNING);
}

void cJXFrameWorkW95::ReportFailedAssertion(cQLFailedAssertion* assertion) {
    cQLString text;
    text.Sprintf("%s(%d):\n   QL_ASSERT( %s )\n", assertion->GetFileName(), static_cast<int>(assertion->GetLine()),
                 assertion->GetMessage());
    text.Append("Click OK to abort the program,\n");
    text.Append("or Cancel to continue at your own risk\n");
    cQLString caption("Assertion Failed In Application ");
    // The name comes from the embedded file system, so building the caption does not ask the
    // component host for one.
    caption.Append(mFileSystem.GetAppName());
    caption.Append(mFileSystem.GetAppExtension());
    ShowReportBox(text.GetCString(), caption.GetCString(), MB_OKCANCEL | MB_ICONWARNING);
}

void cJXFrameWorkW95::ReportUnknownException() {
    ShowReportBox("??? Unknown Exception", "Exception Encountered", MB_OK | MB_ICONWARNING);
}

// Returns to the caller at once; the program ends when MessageLoop takes the posted WM_QUIT from
// the queue.
void cJXFrameWorkW95::Quit(int32_t exitCode) {
    PostQuitMessage(exitCode);
}

void cJXFrameWorkW95::FatalExit(int32_t exitCode) {
    mDebugStream.DumpToFile(cQLString(kDebugOutputFile));
    mGraphicSystem.SetCooperativeLevel(false);
    // std::exit does not unwind the stack, so the rest of RunFramework, ShutDownFramework
    // included, is not run.
    std::exit(exitCode);
}

bool cJXFrameWorkW95::StartUp() {
    // The font service joins under the same condition as sound and graphics in the base class. It
    // has to be added before the base StartUp, which starts the whole list.
    if (!mInstallMode && !mApp->StopBeforeLoop()) {
        if (auto* fontService = dynamic_cast<cIJXSystemService*>(GetFontSystem()))
            mServiceList.Add(fontService);
    }
    if (gWinMgr != nullptr)
        gWinMgr->Init();
    if (mInstallMode)
        mDebugStream.Hide();
    return cJXFrameWork::StartUp();
}

void cJXFrameWorkW95::ShutDown() {
    mGraphicSystem.GetMainWindow()->SetPassThrough(true);
    cJXFrameWork::ShutDown();
    // The cursors go while the host that shows them is still there.
    if (gWinMgr != nullptr)
        gWinMgr->Shutdown();
}

void cJXFrameWorkW95::MessageLoop() {
    cJXApp* app = mApp;
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Tested before the application sees the message, so PreTranslateMessage cannot
            // swallow the quit.
            if (msg.message == WM_QUIT) {
                gExitCode = static_cast<int32_t>(msg.wParam);
                return;
            }
            // A nonzero answer means the application has used the message up: it is neither
            // translated nor dispatched.
            if (app != nullptr && app->PreTranslateMessage(&msg) != 0)
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            // Runs only when the queue is empty, so waiting messages go before frame updates and
            // service ticks.
            IdleTick();
        }
    }
}

// Gives null when memory runs out, which RunFramework turns into a cQLMemoryException. Exceptions
// thrown by the constructor itself still pass through.
cJXFrameWorkW95* CreateFrameWork() {
    return new (std::nothrow) cJXFrameWorkW95();
}

// Release never deletes the framework, so its life ends here. Deleting through the cQLRefCount
// base needs that base's destructor to be virtual; a null pointer does nothing.
void DeleteFrameWork(cJXFrameWorkW95* frameWork) {
    delete static_cast<cQLRefCount*>(frameWork);
}
