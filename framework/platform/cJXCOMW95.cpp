/*
 * Carries out the host's library operations with Windows DLLs taken from the plug-in folder.
 * LoadModule is the one way in: it checks the path, loads the file and calls JXDllInitializeCOM
 * before anything else is asked of the library. Registration loads a library, lists its classes
 * and normally unloads it again; the first request for one of its objects brings it back. The
 * loaded flag, not the handle, tells whether a library can be called.
 */
#include "framework/platform/cJXCOMW95.h"

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cJXPlugInManager.h"
#include "host/Files.h"
#include "host/Handles.h"
#include "host/ShownName.h"
#include "host/Windows.h"

namespace {

void Report(const cQLString& text) {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    if (cIJXDebugStream* stream = frameWork != nullptr ? frameWork->GetDebugStream() : nullptr; stream != nullptr)
        stream->WriteText(text.GetCString());
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// True when a component of the path is "..".
bool StepsUp(const cQLString& path) {
    // The bound includes the size itself, so an empty last component after a separator is compared
    // too. Only a whole component counts: "a\..\b" steps up, "a..b" does not.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Null when the library lacks the export, which callers must test. The module must be loaded, and
// Function has to match the export's real signature, as the cast checks nothing.
template <typename Function>
Function Export(const ComponentModule& module, const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(module.handle, name));
}

}  // namespace

cQLString cJXCOMW95::LibraryFileInPlugInFolder(const cQLString& path) {
    const cQLString folder = cJXPlugInManager::GetPlugInFilesFolder();
    // With no plug-in folder known, every library is refused.
    if (folder.empty() || path.empty() || StepsUp(path))
        return cQLString();
    const cQLString file = IsAbsolutePath(path.GetCString()) ? path : JoinPath(folder.GetCString(), path.GetCString());
    // Both as the file layer spells them on disk, so case and separators do not matter.
    std::string realFolder = host::ResolvePath(folder.GetCString());
    // Without the closing separator, a folder "/plugins" would also match "/plugins2/a.dll".
    if (realFolder.empty() || realFolder.back() != '/')
        realFolder += '/';
    const std::string realFile = host::ResolvePath(file.GetCString());
    // An absolute path has to pass this too; the size test turns away the folder itself.
    if (realFile.size() <= realFolder.size() || realFile.compare(0, realFolder.size(), realFolder) != 0)
        return cQLString();
    return file;
}

bool cJXCOMW95::LoadModule(ComponentModule& module) {
    cQLLock lock(GetCriticalSection());
    // Has to come before LoadLibraryA, which already runs the library's own entry code.
    const cQLString file = LibraryFileInPlugInFolder(module.path);
    if (file.empty()) {
        Report(cQLString().Sprintf("Component library \"%s\" refused: it is not inside the plug-in folder\n",
                                   host::ShownName(module.path.GetCString()).c_str()));
        return false;
    }
    HMODULE handle = LoadLibraryA(file.GetCString());
    if (handle == nullptr) {
        Report(cQLString().Sprintf("Component library \"%s\" failed to load (error %lu): %s\n",
                                   host::ShownName(module.path.GetCString()).c_str(),
                                   static_cast<unsigned long>(GetLastError() & 0xFFFF), host::GetLastLibraryError()));
        return false;
    }
    // Set before the start call because Export reads the handle, and so that a refused start can
    // be undone by UnloadModule.
    module.loaded = true;
    module.handle = handle;
    auto initialize = Export<JXDllInitializeCOMFunction>(module, kJXDllInitializeCOM);
    if (initialize == nullptr || !initialize(this, module.path.GetCString())) {
        Report(cQLString().Sprintf(
            "Component library \"%s\" did not start: %s\n", module.path.GetCString(),
            initialize == nullptr ? "it exports no JXDllInitializeCOM" : "JXDllInitializeCOM refused"));
        UnloadModule(module);
        return false;
    }
    return true;
}

// Call it only for a loaded module: the flag is not tested here, and the old handle value stays
// behind after the library is freed.
void cJXCOMW95::UnloadModule(ComponentModule& module) {
    cQLLock lock(GetCriticalSection());
    FreeLibrary(module.handle);
    module.loaded = false;
}

bool cJXCOMW95::CanUnloadModule(ComponentModule& module) {
    cQLLock lock(GetCriticalSection());
    if (!module.loaded)
        return true;
    auto canUnload = Export<JXDllCanUnloadNowFunction>(module, kJXDllCanUnloadNow);
    // A library without the export has no say and counts as free to go.
    return canUnload == nullptr || canUnload();
}

void cJXCOMW95::RegisterModuleClasses(ComponentModule& module) {
    cQLLock lock(GetCriticalSection());
    if (!LoadModule(module))
        return;
    auto enumerate = Export<JXDllEnumClassObjectsFunction>(module, kJXDllEnumClassObjects);
    // A library without the export stays loaded.
    if (enumerate == nullptr)
        return;
    // RegisterClassCallback stores this pointer with each class, so it must be set before the
    // enumeration starts.
    mCurrentModule = &module;
    enumerate(RegisterClassCallback, this);
    mCurrentModule = nullptr;
    // The class entries outlive the unloading and lead back to this module when an object is
    // wanted.
    UnloadModule(module);
}

bool cJXCOMW95::GetClassObjectFromModule(ComponentModule& module, uint32_t classId, uint32_t interfaceId, void** out) {
    cQLLock lock(GetCriticalSection());
    // Loads on demand and leaves the library loaded afterwards, since the object handed out runs
    // its code; FreeUnusedModules can release it later.
    if (!module.loaded && !LoadModule(module))
        return false;
    auto getClassObject = Export<JXDllGetClassObjectFunction>(module, kJXDllGetClassObject);
    return getClassObject != nullptr && getClassObject(classId, interfaceId, out);
}
