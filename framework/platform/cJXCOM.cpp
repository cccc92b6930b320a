/*
 * Keeps two tables, libraries by path and classes by id, and answers object requests from them.
 * Init has the plug-in manager name the libraries; each new path enters mModules, and
 * RegisterModuleClasses then reports its classes through RegisterClassCallback into mClasses.
 * Class entries point into mModules, whose map nodes do not move, so a library entry must not be
 * erased while a class refers to it.
 */
#include "framework/platform/cJXCOM.h"

#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cJXApp.h"
#include "framework/core/cQLCOMDllDirector.h"
#include "framework/platform/RandomGenerator.h"
#include "framework/platform/cJXFileSystem.h"
#include "framework/platform/cJXPlugInManager.h"
#include "framework/platform/cQLDate.h"
#include "framework/platform/cQLDateTime.h"
#include "host/Timers.h"

bool cJXCOM::GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) {
    cQLLock lock(GetCriticalSection());
    // A library's registration comes before the framework's own class and the program's classes.
    // If that library fails to deliver, the request fails without trying the others.
    auto found = mClasses.find(classId);
    if (found != mClasses.end())
        return GetClassObjectFromModule(*found->second.module, classId, interfaceId, out);
    if (classId == kFrameWorkClassId) {
        cIJXFrameWork* frameWork = GetFrameWorkInterface();
        return frameWork != nullptr && frameWork->QueryInterface(interfaceId, out);
    }
    return GetCOMDllDirector().GetClassObject(classId, interfaceId, out);
}

void cJXCOM::FreeUnusedModules() {
    // Only the code is unloaded; the path and class entries stay, so the classes can still be
    // looked up.
    for (auto& [path, module] : mModules) {
        if (module.loaded && CanUnloadModule(module))
            UnloadModule(module);
    }
}

void cJXCOM::UnloadAllModules() {
    // Unlike FreeUnusedModules, this does not ask whether a library can go, so no object made from
    // one may still be in use.
    for (auto& [path, module] : mModules) {
        if (module.loaded)
            UnloadModule(module);
    }
}

bool cJXCOM::NewClassID(uint32_t* out) {
    if (out == nullptr)
        return false;
    // Seconds since 07:05:00 local time on 2 February 1997.
    const cQLDate today;
    const cQLDate epoch = cQLDate::ConstructFromMDY(2, 2, 1997);
    const int64_t seconds = (static_cast<int64_t>(today.GetDayNumber()) - epoch.GetDayNumber()) * kSecondsPerDay -
                            cQLDateTime::ConstructFromTime(7, 5, 0).GetSeconds() +
                            cQLDateTime::ConstructNow().GetSeconds();
    // One day and one hour after the start, seconds is 90000, or 0x15F90; a random draw of 5 makes
    // the id 0xA0015F90. The 29 bits of seconds wrap after about 17 years.
    RandomGenerator random(RandomGenerator::kSeedFromClock);
    // The seconds keep to their own bits: unmasked, they would run into the random bits above them.
    *out = (static_cast<uint32_t>(seconds) & kClassIdSecondsMask) | (random.RandomBelow(8) << kClassIdRandomShift);
    return true;
}

namespace {
void RegisterModuleCallback(cIJXPlugIn*, const char* key, const char*, void* userData) {
    auto* host = static_cast<cJXCOM*>(userData);
    host->RegisterModule(cQLString(key));
}
}  // namespace

bool cJXCOM::RegisterModules() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    cIJXPlugInManager* plugIns = frameWork != nullptr ? frameWork->GetPlugInManager() : nullptr;
    // Having no plug-in manager is no failure: Init goes on without libraries.
    if (plugIns != nullptr)
        plugIns->EnumSection(kComponentSection, RegisterModuleCallback, this);
    return true;
}

void cJXCOM::RegisterModule(const cQLString& path) {
    // The entry is stored before its classes are read because they keep its address. A path named
    // again leaves the first entry alone and is not read twice.
    auto [entry, added] = mModules.emplace(path, ComponentModule{false, path, nullptr});
    if (added)
        RegisterModuleClasses(entry->second);
}

void cJXCOM::RegisterClassCallback(uint32_t classId, uint32_t version, void* userData) {
    auto* host = static_cast<cJXCOM*>(userData);
    auto found = host->mClasses.find(classId);
    // emplace never replaces an entry, so a lower version has to be erased first. With version 3
    // recorded, an offer of 4 takes its place, while 2 or another 3 changes nothing.
    if (found != host->mClasses.end() && found->second.version < version)
        host->mClasses.erase(found);
    host->mClasses.emplace(classId, ClassRegistration{version, host->mCurrentModule});
}

const ComponentModule* cJXCOM::FindClassModule(uint32_t classId) {
    cQLLock lock(GetCriticalSection());
    auto found = mClasses.find(classId);
    return found != mClasses.end() ? found->second.module : nullptr;
}

const ComponentModule* cJXCOM::FindModule(const cQLString& path) {
    cQLLock lock(GetCriticalSection());
    auto found = mModules.find(path);
    return found != mModules.end() ? &found->second : nullptr;
}

bool cJXCOM::Init() {
    cQLLock lock(GetCriticalSection());
    // A repeated call neither registers again nor notifies the application twice.
    if (IsServiceRunning())
        return true;
    if (!RegisterModules())
        return false;
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    cIJXFileSystem* fileSystem = frameWork != nullptr ? frameWork->GetFileSystem() : nullptr;
    // Stays empty without a file system, and is passed on like that.
    cQLString programPath;
    if (fileSystem != nullptr)
        programPath.Assign(fileSystem->GetAppName()).Append(fileSystem->GetAppExtension());
    if (!GetCOMDllDirector().InitializeCOM(this, programPath.GetCString()))
        return false;
    // Comes last, so the application hears of the components only once registration and the
    // director's connection have succeeded.
    if (auto* app = frameWork != nullptr ? dynamic_cast<cJXApp*>(frameWork->GetApp()) : nullptr; app != nullptr)
        app->OnComponentsReady();
    return true;
}

bool cJXCOM::Shutdown() {
    cQLLock lock(GetCriticalSection());
    // Only the libraries that say they can go: services made from a library are released after the
    // list has stopped them all, and their code must still be there then.
    if (IsServiceRunning())
        FreeUnusedModules();
    return true;
}
