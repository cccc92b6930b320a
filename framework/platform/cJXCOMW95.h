// The component host over the system's library loader. A library is accepted only inside the plug-in
// folder ("PlugIn\" below the folder that "Tovis.ini" names): a relative path is taken from there, an
// absolute one must lie below it, and no path may step up with "..". Refusals and load failures are
// written to the debug stream.
#pragma once

#include "framework/platform/cJXCOM.h"

class cJXCOMW95 : public cJXCOM {
public:
    void RegisterModuleClasses(ComponentModule& module) override;
    bool GetClassObjectFromModule(ComponentModule& module, uint32_t classId, uint32_t interfaceId, void** out) override;
    bool LoadModule(ComponentModule& module) override;
    void UnloadModule(ComponentModule& module) override;
    bool CanUnloadModule(ComponentModule& module) override;

    // The file a library path names, or empty when the path leaves the plug-in folder.
    static cQLString LibraryFileInPlugInFolder(const cQLString& path);
};
