#include "game/app/RegisterResources.h"

#include "framework/platform/QLUtility.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cQLIniFile.h"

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
        manager->RegisterTableFile(JoinPath(dataFolder.GetCString(), script.GetCString()), base, errors);
        ++registered;
    }
    return registered;
}
