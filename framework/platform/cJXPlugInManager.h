// The plug-in manager: walks the plug-ins (the application's ini file, then every "*.ini" below the
// plug-in folder's "PlugIn\" folder) and, when it starts, creates the services and game-command
// factories they list by class id through the component host. Entries registered by code take part in
// every section walk. It never enters the framework's service list by itself: plug-ins run only when an
// application adds the manager to its own.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/core/cJXSystemService.h"
#include "framework/core/cJXSystemServiceList.h"
#include "framework/core/cQLString.h"
#include "framework/platform/cJXPlugIn.h"

class cIJXPlugInManager : public cIJXUnknown {
public:
    // The plug-in is a temporary, destroyed after the call: the callback must not keep it.
    using PlugInCallback = void (*)(cIJXPlugIn* plugIn, void* userData);
    using SectionCallback = void (*)(cIJXPlugIn* plugIn, const char* key, const char* value, void* userData);
    using ValueCallback = void (*)(cIJXPlugIn* plugIn, const char* value, void* userData);

    // True when at least one "*.ini" file was found in the plug-in folder.
    virtual bool EnumPlugIns(PlugInCallback callback, void* userData) = 0;
    // The registered entries of the section, then the section's keys in every enabled plug-in; true
    // when the callback was called at least once.
    virtual bool EnumSection(const char* section, SectionCallback callback, void* userData) = 0;
    // The first registered entry with the key, else every plug-in (enabled or not) that has it; true
    // when found.
    virtual bool FindValue(const char* section, const char* key, ValueCallback callback, void* userData) = 0;
    virtual bool AddEntry(const char* section, const char* key, const char* value) = 0;

protected:
    ~cIJXPlugInManager() = default;
};

constexpr int32_t kPlugInManagerServiceId = 5000000;
// Below the folder that "Tovis.ini" names under [Directories] PlugIn.
constexpr char kPlugInFolderName[] = "PlugIn\\";
constexpr char kPlugInPattern[] = "*.ini";
constexpr char kAppServicesSection[] = "AppServices";
constexpr char kGameCommandFactoriesSection[] = "GameCommandFactories";

class cJXPlugInManager : public cJXSystemService, public cIJXPlugInManager {
public:
    cJXPlugInManager() : cJXSystemService(kPlugInManagerServiceId) {}
    ~cJXPlugInManager() override;
    cJXPlugInManager(const cJXPlugInManager&) = delete;
    cJXPlugInManager& operator=(const cJXPlugInManager&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    // The manager's own count, apart from the module's live count: a member of the framework object,
    // never deleted by Release.
    uint32_t AddRef() override { return ++mOwnRefCount; }
    uint32_t Release() override { return mOwnRefCount > 0 ? --mOwnRefCount : 0; }
    // Creates the listed services (into the installed service list) and factories (into the
    // application's factory). Without a started component host there is nothing to create them with.
    bool Init() override;
    // The created services stay alive: the list that is shutting down may still have to stop them.
    // ReleaseCreatedServices lets them go once the list is done.
    bool Shutdown() override { return true; }

    bool EnumPlugIns(PlugInCallback callback, void* userData) override;
    bool EnumSection(const char* section, SectionCallback callback, void* userData) override;
    bool FindValue(const char* section, const char* key, ValueCallback callback, void* userData) override;
    bool AddEntry(const char* section, const char* key, const char* value) override;

    // The folder the plug-in files lie in (below the one that "Tovis.ini" names); empty without a file
    // system.
    static cQLString GetPlugInFilesFolder();
    // The framework's service list, which receives the created services; installed by the framework.
    void SetServiceList(cJXSystemServiceList* list) { mServiceList = list; }
    // Takes the created services out of the service list and releases them, in order of creation.
    void ReleaseCreatedServices();
    size_t GetCreatedServiceCount() const { return mCreatedServices.size(); }

private:
    static void AppServicesCallback(cIJXPlugIn* plugIn, const char* key, const char* value, void* userData);
    static void GameCommandFactoriesCallback(cIJXPlugIn* plugIn, const char* key, const char* value, void* userData);

    // Sections by name, byte-wise; equal sections keep the order of adding.
    std::multimap<cQLString, std::pair<cQLString, cQLString>> mEntries;
    std::vector<cIJXSystemService*> mCreatedServices;
    cJXSystemServiceList* mServiceList = nullptr;
    uint32_t mOwnRefCount = 0;
};
