// The component director of this module (the program, or one component library): the classes the
// module offers by class id, the live references on its objects (so that it can tell whether it may be
// unloaded), and the link to the host that loaded it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/core/cIJXCOM.h"
#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"

class cIJXFrameWork;

class cQLCOMDllDirector {
public:
    // Makes a new object of a class.
    using CreateFunction = cIJXUnknown* (*)();

    cQLCOMDllDirector() = default;
    cQLCOMDllDirector(const cQLCOMDllDirector&) = delete;
    cQLCOMDllDirector& operator=(const cQLCOMDllDirector&) = delete;
    virtual ~cQLCOMDllDirector() = default;

    // Keeps the host and the path, then connects to the host's framework.
    virtual bool InitializeCOM(cIJXCOM* com, const char* modulePath);
    // The children first, then the own classes.
    virtual bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out);
    virtual void EnumClassObjects(JXDllClassCallback callback, void* userData);
    virtual cIJXFrameWork* GetFrameWork() { return mFrameWork; }
    virtual uint32_t IncrementLiveCount();
    // -1 when above 0.
    virtual uint32_t DecrementLiveCount();
    virtual uint32_t GetLiveCount() const;
    virtual void GetModulePath(cQLString& out) const { out = mModulePath; }
    virtual void SetModulePath(const cQLString& path) { mModulePath = path; }
    // False while a child or this module has live references.
    virtual bool CanUnloadNow();
    // Takes over the child's own children too, and connects it to this module's host.
    virtual void AddChild(cQLCOMDllDirector* child);
    // The framework through class id 1000 of the host; false without a host.
    virtual bool ConnectFrameWork();
    virtual void SetCOM(cIJXCOM* com) { mCOM = com; }
    virtual cIJXCOM* GetCOM() { return mCOM; }

    void AddClass(uint32_t classId, CreateFunction create, uint32_t version);

private:
    struct ClassEntry {
        uint32_t version;
        CreateFunction create;
    };

    std::vector<cQLCOMDllDirector*> mChildren;
    std::map<uint32_t, ClassEntry> mClasses;
    // Objects are counted from any thread (timer callbacks release references too).
    std::atomic<uint32_t> mLiveCount{0};
    cIJXCOM* mCOM = nullptr;
    cQLString mModulePath;
    cIJXFrameWork* mFrameWork = nullptr;
};

// The module's one director, constructed on first use and destroyed when the module ends.
cQLCOMDllDirector& GetCOMDllDirector();
// The host that loaded this module (for the program: the framework's component host once it has
// started); null before.
cIJXCOM* GetModuleCOM();
