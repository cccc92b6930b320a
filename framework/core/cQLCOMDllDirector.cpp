/*
 * Serves objects by class id and keeps the module's live count. A request walks the flat list of
 * children before the own class map, so a child hides an own class of the same id. InitializeCOM
 * stores the host first because ConnectFrameWork asks that host for the framework.
 */
#include "framework/core/cQLCOMDllDirector.h"

#include "framework/core/InterfaceIds.h"

bool cQLCOMDllDirector::InitializeCOM(cIJXCOM* com, const char* modulePath) {
    SetCOM(com);
    SetModulePath(cQLString(modulePath));
    return ConnectFrameWork();
}

bool cQLCOMDllDirector::ConnectFrameWork() {
    if (mCOM == nullptr)
        return false;
    void* frameWork = nullptr;
    const bool connected = mCOM->GetClassObject(kFrameWorkClassId, kIID_cIJXFrameWork, &frameWork);
    // A failed request leaves the earlier framework pointer in place.
    if (connected)
        mFrameWork = static_cast<cIJXFrameWork*>(frameWork);
    return connected;
}

bool cQLCOMDllDirector::GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) {
    for (cQLCOMDllDirector* child : mChildren) {
        if (child->GetClassObject(classId, interfaceId, out))
            return true;
    }
    auto found = mClasses.find(classId);
    if (found == mClasses.end())
        return false;
    cIJXUnknown* object = found->second.create();
    if (object == nullptr)
        return false;
    if (object->QueryInterface(interfaceId, out))
        return true;
    // Nobody holds the new object: one reference taken and given back deletes it.
    object->AddRef();
    object->Release();
    return false;
}

void cQLCOMDllDirector::EnumClassObjects(JXDllClassCallback callback, void* userData) {
    for (cQLCOMDllDirector* child : mChildren)
        child->EnumClassObjects(callback, userData);
    for (const auto& [classId, entry] : mClasses)
        callback(classId, entry.version, userData);
}

uint32_t cQLCOMDllDirector::IncrementLiveCount() {
    return ++mLiveCount;
}

uint32_t cQLCOMDllDirector::DecrementLiveCount() {
    uint32_t count = mLiveCount.load();
    // A failed exchange reloads `count`, so the test runs again on the fresh value. The count
    // stops at 0 instead of wrapping to 4294967295.
    while (count > 0 && !mLiveCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? count - 1 : 0;
}

uint32_t cQLCOMDllDirector::GetLiveCount() const {
    return mLiveCount.load();
}

bool cQLCOMDllDirector::CanUnloadNow() {
    for (cQLCOMDllDirector* child : mChildren) {
        if (!child->CanUnloadNow())
            return false;
    }
    return GetLiveCount() == 0;
}

void cQLCOMDllDirector::AddChild(cQLCOMDllDirector* child) {
    // Grandchildren move up into this list, ahead of the child; clearing the child's list then
    // keeps them from being asked twice.
    for (cQLCOMDllDirector* grandChild : child->mChildren)
        AddChild(grandChild);
    child->mChildren.clear();
    // The child gets the host and path as they are now; a later SetCOM here does not reach it.
    child->InitializeCOM(mCOM, mModulePath.GetCString());
    mChildren.push_back(child);
}

void cQLCOMDllDirector::AddClass(uint32_t classId, CreateFunction create, uint32_t version) {
    // Adding an id again replaces its entry.
    mClasses[classId] = ClassEntry{version, create};
}

cQLCOMDllDirector& GetCOMDllDirector() {
    static cQLCOMDllDirector director;
    return director;
}

cIJXCOM* GetModuleCOM() {
    return GetCOMDllDirector().GetCOM();
}
