/*
 * Works out on demand where the program lives and which folders its ini file names. The parts
 * build on each other: the module path is split first, the ini path is made from the folder and
 * name, and the data and plug-in folders are looked up in that ini file. A flag for each stage
 * makes its work run once, on the first getter that needs it. The getters return pointers into
 * member strings that are not assigned again after that.
 */
#include "framework/platform/cJXFileSystem.h"

#include <string>

#include "framework/platform/ModuleFileName.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cQLIniFile.h"
#include "host/Windows.h"

bool cJXFileSystem::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXFileSystem)
        return Answer(out, static_cast<cIJXFileSystem*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

// Splits the module path as the run-time library's splitter does: drive, directory (up to the last
// separator of either kind), name, extension (from the last dot of the file name).
void cJXFileSystem::SplitModulePath() {
    // For example "C:\Games\App.exe" gives drive "C:", folder "C:\Games\", name "App" and
    // extension ".exe". The folder keeps its drive and closing separator, and the extension keeps
    // its dot.
    const std::string path = ModuleFileName(GetModuleHandleA(nullptr));
    std::string drive;
    if (path.size() >= 2 && path[1] == ':')
        drive = path.substr(0, 2);
    std::string rest = path.substr(drive.size());
    size_t slash = rest.find_last_of("/\\");
    std::string directory = slash == std::string::npos ? "" : rest.substr(0, slash + 1);
    std::string file = rest.substr(directory.size());
    size_t dot = file.find_last_of('.');
    mDrive.Assign(drive.c_str());
    mFolder.Assign((drive + directory).c_str());
    // Without a dot `dot` is npos, so substr takes the whole file name; the extension needs its
    // own test because substr(npos) would throw.
    mName.Assign(file.substr(0, dot).c_str());
    mExtension.Assign(dot == std::string::npos ? "" : file.substr(dot).c_str());
    mModulePathSplit = true;
}

const char* cJXFileSystem::GetAppDrive() {
    if (!mModulePathSplit)
        SplitModulePath();
    return mDrive.GetCString();
}

const char* cJXFileSystem::GetAppName() {
    if (!mModulePathSplit)
        SplitModulePath();
    return mName.GetCString();
}

const char* cJXFileSystem::GetAppExtension() {
    if (!mModulePathSplit)
        SplitModulePath();
    return mExtension.GetCString();
}

const char* cJXFileSystem::GetAppFolder() {
    if (!mModulePathSplit)
        SplitModulePath();
    return mFolder.GetCString();
}

const char* cJXFileSystem::GetAppIniPath() {
    if (!mIniPathBuilt) {
        cQLString fileName(GetAppName());
        fileName.Append(".ini");
        mIniPath = JoinPath(GetAppFolder(), fileName.GetCString());
        mIniPathBuilt = true;
    }
    return mIniPath.GetCString();
}

void cJXFileSystem::ReadFolder(const char* key, cQLString& folder) {
    cQLIniFile ini{cQLString(GetAppIniPath())};
    ini.GetValue("Directories", key, folder);
    // The result of GetValue is not looked at: the member passed in starts empty, so a missing key
    // and an empty one both end here with the program folder.
    if (folder.empty())
        folder.Assign(GetAppFolder());
    else
        folder = FolderBesideIni(GetAppFolder(), folder.GetCString());
}

const char* cJXFileSystem::GetDataFolder() {
    if (!mDataFolderRead) {
        ReadFolder("Data", mDataFolder);
        mDataFolderRead = true;
    }
    return mDataFolder.GetCString();
}

const char* cJXFileSystem::GetPlugInFolder() {
    if (!mPlugInFolderRead) {
        ReadFolder("PlugIn", mPlugInFolder);
        mPlugInFolderRead = true;
    }
    return mPlugInFolder.GetCString();
}
