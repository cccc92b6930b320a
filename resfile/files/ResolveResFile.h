// A read-only resource file whose resources are separate files in one or more folders, so that they
// can be edited as plain files: type T, id n and name N live in "#n#N.TTT" (T's first three
// characters), found through the search path and the file-type registry.
#pragma once

#include "resfile/files/iResFile.h"
#include "resfile/paths/LocatedFile.h"
#include "resfile/paths/SearchPath.h"

#include <cstdint>
#include <list>
#include <memory>

class ResolveResFile : public iResFile {
public:
    // Not found is the registry's code, unlike the -98 of the other kinds.
    static constexpr OSErr kNotFound = 5;

    ResolveResFile();
    ~ResolveResFile() override;

    // The path may hold several ';'-separated folders; -47 unless every one can be listed.
    [[nodiscard]] OSErr OpenPath(ConstPStr path) override;
    [[nodiscard]] OSErr Create(ConstPStr path) override;
    // Drops the folder list; resources already handed out stay valid until released (the destructor
    // disposes those never released).
    [[nodiscard]] OSErr Close() override;
    void Update() override;
    int16_t IsWritable() override;
    [[nodiscard]] OSErr GetName(PStr path) override;
    int16_t IsOpen() override;
    int16_t CountTypes() override;
    uint32_t GetIndType(int16_t index) override;
    int16_t CountResources(uint32_t type) override;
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
    int16_t IsResourceConverted(MacHandle* handle) override;
    void SetResourceID(MacHandle* handle, int16_t id) override;
    void AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) override;
    void WriteResource(MacHandle* handle) override;
    void RemoveResource(MacHandle* handle) override;
    void SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) override;
    int16_t IsResourceLoaded(uint32_t type, int16_t id) override;
    int16_t IsIndResourceLoaded(uint32_t type, int16_t index) override;

    bool OwnsResource(MacHandle* handle) const;
    int32_t CachedCount() const { return static_cast<int32_t>(cache_.size()); }

private:
    struct Cached {
        std::unique_ptr<LocatedFile> file;  // its stream is closed once the data is read
        MacHandle* handle;
    };

    bool RequireOpen();
    MacHandle* Load(std::unique_ptr<LocatedFile> file, int32_t findResult, SwapProc swap);
    Cached* FindCached(MacHandle* handle);

    std::unique_ptr<SearchPath> folders_;
    std::list<Cached> cache_;  // newest first
};
