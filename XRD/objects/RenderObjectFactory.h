// Hands out render objects by name or number, each registered once and shared by reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XRD/objects/RenderObject.h"

class Device3D;
class RenderMesh;
class RenderRefBase;

class RenderObjectFactory {
public:
    // The table's size; a registration beyond it is refused.
    static constexpr size_t kMaxRegistrations = 512;
    static constexpr int32_t kNoId = -1;

    explicit RenderObjectFactory(Device3D* device);
    // Releases every registered object.
    virtual ~RenderObjectFactory();
    RenderObjectFactory(const RenderObjectFactory&) = delete;
    RenderObjectFactory& operator=(const RenderObjectFactory&) = delete;

    // Makes an object the table lacks; this factory makes none (XRD_ERR_NOT_IMPLEMENTED).
    virtual XRDResult CreateById(int32_t id, RenderObject** out);
    virtual XRDResult CreateByName(const char* name, RenderObject** out);

    // The factory keeps one reference. A full table answers XRD_ERR_CANNOT_REGISTER_REF.
    XRDResult Register(RenderObject* object, const char* name, int32_t id);
    // The first registration of that name or id, with one reference more for the caller.
    XRDResult GetByName(const char* name, RenderObject** out);
    XRDResult GetById(int32_t id, RenderObject** out);
    // Points the reference at the registered object; a failure leaves it unbound.
    XRDResult BindByName(RenderRefBase* ref, const char* name);
    XRDResult BindById(RenderRefBase* ref, int32_t id);

    // A new mesh of the device read from the file (a three-letter extension is dropped, so the mesh
    // search path decides between text and binary); out gets it with one reference.
    XRDResult LoadMesh(const char* fileName, RenderMesh** out);
    // LoadMesh, then registered under the name (id kNoId) or the id (no name); out, when given, gets
    // the caller's reference, else only the factory keeps one.
    XRDResult RegisterMeshByName(const char* fileName, const char* name, RenderMesh** out);
    XRDResult RegisterMeshById(const char* fileName, int32_t id, RenderMesh** out);

    Device3D* GetDevice() const { return mDevice; }
    size_t GetCount() const { return mRegistrations.size(); }

private:
    struct Registration {
        int32_t id;
        std::string name;
        RenderObject* object;
    };

    XRDResult Bind(RenderRefBase* ref, XRDResult found, RenderObject* object);
    XRDResult RegisterMesh(const char* fileName, const char* name, int32_t id, RenderMesh** out);

    Device3D* mDevice;
    std::vector<Registration> mRegistrations;
};
