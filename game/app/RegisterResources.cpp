#include "game/app/RegisterResources.h"

#include <string>

#include "framework/platform/LoadProblem.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cQLFile.h"
#include "framework/platform/cQLIniFile.h"
#include "host/Files.h"
#include "host/ThreadWindows.h"

int RegisterResources(cJXResMgr* manager, const cQLString& dataFolder, std::vector<cQLString>* errors) {
    cQLIniFile list(JoinPath(dataFolder.GetCString(), "resources.ini"));
    // Base directories end with a separator: locations and header paths are appended to them.
    const cQLString base = JoinPath(dataFolder.GetCString(), "");
    int registered = 0;
    for (long key = 1;; ++key) {
        cQLString name;
        name.Sprintf("%ld", key);
        cQLString script;
        if (!list.GetValue(cQLString("RTs"), name, script) || script.GetLength() == 0)
            break;
        const cQLString table = JoinPath(dataFolder.GetCString(), script.GetCString());
        std::vector<cQLString> found;
        // The manager takes a script it cannot read as an empty one; the player hears why.
        if (!FileCanBeOpened(table)) {
            const std::string kind = host::NotAFileReason(table.GetCString());
            found.emplace_back(kind.empty() ? "the script is missing or cannot be read"
                                            : ("the script's path " + kind + ", not a file").c_str());
        }
        manager->RegisterTableFile(table, base, &found);
        // What the table fails to register shows later only as missing pictures and texts: say it now.
        for (const cQLString& error : found)
            ReportLoadProblem("resource table \"" + std::string(table.GetCString()) + "\": " + error.GetCString());
        if (errors != nullptr)
            errors->insert(errors->end(), found.begin(), found.end());
        ++registered;
        // Registering takes a while: the splash window, made for its thread here, shows meanwhile.
        host::ServeOtherThreads();
    }
    return registered;
}
