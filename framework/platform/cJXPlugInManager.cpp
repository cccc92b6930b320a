/*
 * Walks the plug-ins and turns the class ids they list into running services and game-command
 * factories. Init drives it: EnumSection reports entries registered by code first, then passes
 * through EnumPlugIns to the enabled plug-ins, and a static callback creates one object for each
 * key. State travels through these plain function callbacks as a userData pointer to a struct on
 * the caller's stack or to the manager itself. Created services are remembered until
 * ReleaseCreatedServices, whereas factories are handed to the application and not tracked here.
 */
#include "framework/platform/cJXPlugInManager.h"

#include <list>

#include "framework/core/cIJXApp.h"
#include "framework/core/cIJXCOM.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cIJXGameCommandFactory.h"
#include "framework/core/cQLCOMDllDirector.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cJXFileSystem.h"
#include "framework/platform/cQLFileFinder.h"

cJXPlugInManager::~cJXPlugInManager() {
    // Does nothing if the services were already released. Otherwise the installed service list
    // must still exist at this point, because each service is removed from it.
    ReleaseCreatedServices();
}

bool cJXPlugInManager::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXPlugInManager)
        return Answer(out, static_cast<cIJXPlugInManager*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

namespace {
cIJXFileSystem* FileSystem() {
    // Either step can be missing, so callers must be ready for null.
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFileSystem() : nullptr;
}
}  // namespace

cQLString cJXPlugInManager::GetPlugInFilesFolder() {
    cIJXFileSystem* fileSystem = FileSystem();
    return fileSystem != nullptr ? JoinPath(fileSystem->GetPlugInFolder(), kPlugInFolderName) : cQLString();
}

bool cJXPlugInManager::EnumPlugIns(PlugInCallback callback, void* userData) {
    cIJXFileSystem* fileSystem = FileSystem();
    if (fileSystem == nullptr)
        return false;
    const cQLString folder = GetPlugInFilesFolder();
    {
        // The application's ini file comes first and is passed as always enabled, so it needs no
        // "Enabled" key. The block destroys this plug-in before the file plug-ins are made.
        cJXPlugIn application(fileSystem->GetAppIniPath(), true);
        callback(&application, userData);
    }
    // The host lists every folder's names in one order, without regard to case, so the walk is the same
    // on every machine.
    cQLFileFinder finder;
    finder.SetPattern(kPlugInPattern, false);
    std::list<cQLString> paths;
    finder.FindRecursive(folder, paths, true);
    for (const cQLString& path : paths) {
        // Passed as not always enabled: a file without an "Enabled" key is still reported here,
        // but WalkEnabledPlugIn leaves it out.
        cJXPlugIn plugIn(path, false);
        callback(&plugIn, userData);
    }
    // Counts files only. With no file found the result is false although the callback has already
    // run for the application's ini file, so EnumSection and FindValue keep their own flags
    // instead of using it.
    return !paths.empty();
}

namespace {

// Carries one EnumSection call through both callback layers. WalkEnabledPlugIn sets plugIn before
// walking its keys, so ReportPlugInKey can tell the outer callback which plug-in a key belongs to.
struct SectionWalk {
    const char* section;
    cIJXPlugInManager::SectionCallback callback;
    void* userData;
    cIJXPlugIn* plugIn = nullptr;
    bool called = false;
};

bool ReportPlugInKey(const char* key, const char* value, void* userData) {
    auto* walk = static_cast<SectionWalk*>(userData);
    walk->called = true;
    walk->callback(walk->plugIn, key, value, walk->userData);
    return true;
}

void WalkEnabledPlugIn(cIJXPlugIn* plugIn, void* userData) {
    auto* walk = static_cast<SectionWalk*>(userData);
    if (!plugIn->IsEnabled())
        return;
    walk->plugIn = plugIn;
    plugIn->EnumSection(walk->section, ReportPlugInKey, walk);
}

struct ValueSearch {
    const char* section;
    const char* key;
    cIJXPlugInManager::ValueCallback callback;
    void* userData;
    bool found = false;
};

// Has no way to stop the walk, so the callback runs once for each plug-in that has the key; one
// that simply stores the value ends up with the last. The value text is a local string and lives
// only until the callback returns.
void SearchPlugIn(cIJXPlugIn* plugIn, void* userData) {
    auto* search = static_cast<ValueSearch*>(userData);
    cQLString value;
    if (!plugIn->ReadValue(search->section, search->key, value))
        return;
    search->found = true;
    search->callback(plugIn, value.GetCString(), search->userData);
}

}  // namespace

bool cJXPlugInManager::EnumSection(const char* section, SectionCallback callback, void* userData) {
    SectionWalk walk{section, callback, userData};
    auto [first, last] = mEntries.equal_range(cQLString(section));
    for (auto entry = first; entry != last; ++entry) {
        // A plug-in without a file stands in for the source, so the callback gets a valid pointer
        // here too. It has no name and counts as enabled.
        cJXPlugIn codeEntry;
        walk.called = true;
        callback(&codeEntry, entry->second.first.GetCString(), entry->second.second.GetCString(), userData);
    }
    EnumPlugIns(WalkEnabledPlugIn, &walk);
    return walk.called;
}

bool cJXPlugInManager::FindValue(const char* section, const char* key, ValueCallback callback, void* userData) {
    auto [first, last] = mEntries.equal_range(cQLString(section));
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second.first == key) {
            cJXPlugIn codeEntry;
            callback(&codeEntry, entry->second.second.GetCString(), userData);
            // An entry registered by code hides the key in all plug-in files, and later entries
            // with the same key are not reported.
            return true;
        }
    }
    ValueSearch search{section, key, callback, userData};
    EnumPlugIns(SearchPlugIn, &search);
    return search.found;
}

bool cJXPlugInManager::AddEntry(const char* section, const char* key, const char* value) {
    // Duplicates are kept: EnumSection reports them all, while FindValue takes the earliest.
    mEntries.emplace(cQLString(section), std::make_pair(cQLString(key), cQLString(value)));
    return true;
}

void cJXPlugInManager::AppServicesCallback(cIJXPlugIn*, const char* key, const char*, void* userData) {
    auto* manager = static_cast<cJXPlugInManager*>(userData);
    cIJXCOM* host = GetModuleCOM();
    void* found = nullptr;
    // The key is the class id and its value is ignored. A class the host cannot supply is skipped,
    // and the walk goes on with the next key.
    if (host == nullptr || !host->GetClassObject(ReadClassIdKey(key), kIID_cIJXSystemService, &found))
        return;
    auto* service = static_cast<cIJXSystemService*>(found);
    // The reference obtained from the host is kept here and given back in ReleaseCreatedServices.
    // This happens even without a service list, so the service is still released.
    manager->mCreatedServices.push_back(service);
    if (manager->mServiceList != nullptr)
        manager->mServiceList->Add(service);
}

void cJXPlugInManager::GameCommandFactoriesCallback(cIJXPlugIn*, const char* key, const char*, void*) {
    cIJXCOM* host = GetModuleCOM();
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    cIJXApp* app = frameWork != nullptr ? frameWork->GetApp() : nullptr;
    void* found = nullptr;
    // The application is checked before the host is asked, so no factory reference is obtained
    // that nobody could take over.
    if (host == nullptr || app == nullptr ||
        !host->GetClassObject(ReadClassIdKey(key), kIID_cIJXGameCommandFactory, &found))
        return;
    // The application's factory takes over the reference the host gave.
    app->GetGameCommandFactory()->AddFactory(static_cast<cIJXGameCommandFactory*>(found));
}

bool cJXPlugInManager::Init() {
    // Held through both walks, so the services and factories are created under this lock. Services
    // come first, then factories.
    cQLLock lock(GetCriticalSection());
    EnumSection(kAppServicesSection, AppServicesCallback, this);
    EnumSection(kGameCommandFactoriesSection, GameCommandFactoriesCallback, this);
    return true;
}

void cJXPlugInManager::ReleaseCreatedServices() {
    std::vector<cIJXSystemService*> services;
    // Emptying the member before any service is touched means a second call, such as the one from
    // the destructor, finds nothing left to release.
    services.swap(mCreatedServices);
    for (cIJXSystemService* service : services) {
        // Removal comes before Release, since that may drop the last reference and the list would
        // then hold a pointer to a destroyed service.
        if (mServiceList != nullptr)
            mServiceList->Remove(service);
        service->Release();
    }
}
