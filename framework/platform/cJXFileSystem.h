// Where the program lives: its folder, name and extension from the running module's path, the
// application ini file beside it (named after the program), and the data and plug-in folders that
// file names in its "Directories" section.
#pragma once

#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLString.h"

class cIJXFileSystem : public cIJXUnknown {
public:
    virtual const char* GetAppName() = 0;
    virtual const char* GetAppExtension() = 0;
    virtual const char* GetAppFolder() = 0;
    virtual const char* GetDataFolder() = 0;
    virtual const char* GetPlugInFolder() = 0;
    virtual const char* GetAppIniPath() = 0;

protected:
    ~cIJXFileSystem() = default;
};

constexpr int32_t kFileSystemServiceId = 2000000;

class cJXFileSystem : public cJXSystemService, public cIJXFileSystem {
public:
    cJXFileSystem() : cJXSystemService(kFileSystemServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The drive letter and its colon, or empty (always empty on Linux paths).
    virtual const char* GetAppDrive();

    const char* GetAppName() override;
    const char* GetAppExtension() override;
    const char* GetAppFolder() override;
    // Read once from the ini file's "Directories" section ("Data", "PlugIn"), used exactly as written
    // (join names to them with JoinPath); the program folder when the key is missing or empty.
    const char* GetDataFolder() override;
    const char* GetPlugInFolder() override;
    // The program folder, the program name and ".ini".
    const char* GetAppIniPath() override;

private:
    void SplitModulePath();
    // The ini file's "Directories" entry `key`, or the program folder.
    void ReadFolder(const char* key, cQLString& folder);

    bool mDataFolderRead = false;
    bool mPlugInFolderRead = false;
    bool mModulePathSplit = false;
    bool mIniPathBuilt = false;
    cQLString mDataFolder;
    cQLString mPlugInFolder;
    cQLString mDrive;
    cQLString mFolder;
    cQLString mName;
    cQLString mExtension;
    cQLString mIniPath;
};
