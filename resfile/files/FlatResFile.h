// A read-only resource file over a Mac resource-fork image kept as one flat file.
#pragma once

#include "resfile/files/FlatFile.h"
#include "resfile/files/FlatResMap.h"
#include "resfile/files/iResFile.h"

#include <cstdint>

// Joins the resource interface to the file layer. OpenPath, Create, Close, GetName and IsOpen
// exist in FlatFile too, so the code names FlatFile:: when it means the file; a plain call lands
// in this class.
class FlatResFile : public iResFile, public FlatFile {
public:
    FlatResFile();
    ~FlatResFile() override;

    [[nodiscard]] OSErr OpenPath(ConstPStr path) override;
    [[nodiscard]] OSErr Create(ConstPStr path) override;
    [[nodiscard]] OSErr Close() override;
    void Update() override;
    int16_t IsWritable() override;
    [[nodiscard]] OSErr GetName(PStr path) override;
    // Needs both an open file and a map.
    int16_t IsOpen() override;
    int16_t CountTypes() override;
    uint32_t GetIndType(int16_t index) override;
    int16_t CountResources(uint32_t type) override;
    // The handle belongs to the shared map: callers must not dispose it unless they release it
    // first. Null comes with an error set.
    MacHandle* GetResource(uint32_t type, int16_t id, SwapProc swap) override;
    MacHandle* GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) override;
    MacHandle* GetIndResource(uint32_t type, int16_t index, SwapProc swap) override;
    void GetResourceName(MacHandle* handle, PStr name) override;
    uint32_t GetResourceType(MacHandle* handle) override;
    void GetResourceID(MacHandle* handle, int16_t* id) override;
    void GetResourceAttrs(MacHandle* handle, int16_t* attrs) override;
    void UniqueName(uint32_t type, PStr name) override;
    int16_t UniqueID(uint32_t type) override;
    void ReleaseResource(MacHandle* handle) override;
    void LoadResource(MacHandle* handle) override;
    // Answers 0 for any handle.
    int16_t IsResourceConverted(MacHandle* handle) override;
    void SetResourceID(MacHandle* handle, int16_t id) override;
    void AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) override;
    void WriteResource(MacHandle* handle) override;
    void RemoveResource(MacHandle* handle) override;
    void SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) override;
    int16_t IsResourceLoaded(uint32_t type, int16_t id) override;
    int16_t IsIndResourceLoaded(uint32_t type, int16_t index) override;

    // The stored map's limits: offsets and lengths must stay below this.
    static constexpr int32_t kMapLimit = 0x600000;

private:
    // False when no map is held; call it before any helper below that takes an entry or a type.
    bool Begin();
    [[nodiscard]] OSErr ReadMap();
    void ReleaseMap();
    // The reference entries of a type: first entry number and count; false when the type is absent.
    bool FindType(uint32_t type, int32_t* first, int32_t* count) const;
    // Does not check `entry`, which must come from FindType or FindHandle.
    const uint8_t* Ref(int32_t entry) const;
    // Searches the loaded slots one by one; -1 when the handle is not among them.
    int32_t FindHandle(MacHandle* handle) const;
    void EntryName(int32_t entry, PStr name) const;
    MacHandle* Load(int32_t entry, SwapProc swap);

    // Null while closed; otherwise holds one count in the map's useCount.
    FlatResMap* map_;
};
