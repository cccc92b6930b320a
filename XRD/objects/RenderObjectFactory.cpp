/*
 * Keeps a table of shared render objects and finds them by name or id. A lookup that misses turns
 * to CreateByName or CreateById, which a subclass can override. Meshes enter through LoadMesh and
 * Register. Ownership follows one pattern: the table holds one reference per entry, and whoever
 * receives an object through an out pointer holds another and must release it.
 */
#include "XRD/objects/RenderObjectFactory.h"

#include <new>

#include "XRD/objects/RenderMesh.h"

RenderObjectFactory::RenderObjectFactory(Device3D* device) : mDevice(device) {
    mRegistrations.reserve(kMaxRegistrations);
}

RenderObjectFactory::~RenderObjectFactory() {
    for (Registration& registration : mRegistrations) {
        registration.object->Release();
    }
}

XRDResult RenderObjectFactory::CreateById(int32_t, RenderObject**) {
    return XRD_ERR_NOT_IMPLEMENTED;
}

XRDResult RenderObjectFactory::CreateByName(const char*, RenderObject**) {
    return XRD_ERR_NOT_IMPLEMENTED;
}

XRDResult RenderObjectFactory::Register(RenderObject* object, const char* name, int32_t id) {
    if (object == nullptr) {
        return XRD_ERR_NULL_POINTER;
    }
    if (mRegistrations.size() >= kMaxRegistrations) {
        return XRD_ERR_CANNOT_REGISTER_REF;
    }
    object->AddRef();
    // Duplicates are not refused; lookups run from the front, so the earlier entry wins.
    mRegistrations.push_back(Registration{id, name != nullptr ? name : "", object});
    return XRD_OK;
}

XRDResult RenderObjectFactory::GetByName(const char* name, RenderObject** out) {
    const std::string wanted = name != nullptr ? name : "";
    for (Registration& registration : mRegistrations) {
        // An empty name matches no entry, so objects registered without a name are reached by id
        // only.
        if (!wanted.empty() && registration.name == wanted) {
            registration.object->AddRef();
            *out = registration.object;
            return XRD_OK;
        }
    }
    // What CreateByName makes is passed on without being registered, unlike in GetById.
    return CreateByName(name, out);
}

XRDResult RenderObjectFactory::GetById(int32_t id, RenderObject** out) {
    for (Registration& registration : mRegistrations) {
        if (id != kNoId && registration.id == id) {
            registration.object->AddRef();
            *out = registration.object;
            return XRD_OK;
        }
    }
    RenderObject* created = nullptr;
    XRDResult result = CreateById(id, &created);
    if (result != XRD_OK) {
        return result;
    }
    // Registering makes the next request for this id find the same object. The table adds its own
    // reference, so a new object with one ends with two, and the caller gets the first.
    result = Register(created, nullptr, id);
    if (result != XRD_OK) {
        // The table refused the object, so the creator's reference is dropped rather than leaked.
        created->Release();
        return result;
    }
    *out = created;
    return XRD_OK;
}

// Takes over the reference the lookup gave and drops it at the end, so a ref that keeps its target
// must hold its own. A failed lookup returns without touching the ref; a failed SetTarget clears
// it.
XRDResult RenderObjectFactory::Bind(RenderRefBase* ref, XRDResult found, RenderObject* object) {
    if (found != XRD_OK) {
        return found;
    }
    XRDResult result = ref->SetTarget(object);
    if (result != XRD_OK) {
        ref->SetTarget(nullptr);
    }
    object->Release();
    return result;
}

XRDResult RenderObjectFactory::BindByName(RenderRefBase* ref, const char* name) {
    RenderObject* object = nullptr;
    XRDResult found = GetByName(name, &object);
    return Bind(ref, found, object);
}

XRDResult RenderObjectFactory::BindById(RenderRefBase* ref, int32_t id) {
    RenderObject* object = nullptr;
    XRDResult found = GetById(id, &object);
    return Bind(ref, found, object);
}

XRDResult RenderObjectFactory::LoadMesh(const char* fileName, RenderMesh** out) {
    RenderMesh* mesh = new (std::nothrow) RenderMesh(mDevice);
    if (mesh == nullptr) {
        return XRD_ERR_OUT_OF_MEMORY;
    }
    std::string name = fileName != nullptr ? fileName : "";
    // Looks only at the fourth character from the end: "ship.abc" becomes "ship", while
    // "ship.mesh" has 'm' there and stays whole.
    if (name.size() >= 4 && name[name.size() - 4] == '.') {
        name.resize(name.size() - 4);
    }
    const XRDResult result = mesh->Load(name);
    if (result != XRD_OK) {
        // Drops the only reference, which deletes the mesh; `out` is left unwritten.
        mesh->Release();
        return result;
    }
    *out = mesh;
    return XRD_OK;
}

XRDResult RenderObjectFactory::RegisterMesh(const char* fileName, const char* name, int32_t id, RenderMesh** out) {
    RenderMesh* mesh = nullptr;
    XRDResult result = LoadMesh(fileName, &mesh);
    if (result != XRD_OK) {
        return result;
    }
    result = Register(mesh, name, id);
    if (result != XRD_OK || out == nullptr) {
        // After a good Register the mesh has two references, and dropping this one leaves the
        // table's. After a refused one it was the last, so the mesh is deleted.
        mesh->Release();
        return result;
    }
    *out = mesh;
    return XRD_OK;
}

XRDResult RenderObjectFactory::RegisterMeshByName(const char* fileName, const char* name, RenderMesh** out) {
    return RegisterMesh(fileName, name, kNoId, out);
}

// An id of kNoId would leave an entry that neither lookup matches.
XRDResult RenderObjectFactory::RegisterMeshById(const char* fileName, int32_t id, RenderMesh** out) {
    return RegisterMesh(fileName, nullptr, id, out);
}
