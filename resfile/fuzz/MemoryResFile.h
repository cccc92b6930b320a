// A resource file held in memory, for the fuzz targets: every request hands out a new handle with a
// copy of the resource's bytes, run through the swap unless the resource is marked converted, as a
// read from a file would be. Handles never released are disposed with the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resfile/files/iResFile.h"

// Answers the resource-file interface from a vector that Add fills. Requests by id, by name and by
// index differ only in the test they pass to HandOut, which copies the first match into a handle
// and lists that handle with the resource's index. Questions about a handle go through Find, which
// searches that list, so they work only between the hand-out and the release. Both leave their
// outcome in the shared error, to be read with GetError before the next call replaces it.
class MemoryResFile : public iResFile {
public:
    struct Resource {
        uint32_t type;
        int16_t id;
        std::string name;  // at most 255 characters
        std::vector<uint8_t> bytes;
        bool converted;
    };

    // Releasing takes a handle off the list, so what remains here is still owned by the file. A
    // handle disposed without a release would be disposed a second time.
    ~MemoryResFile() override {
        for (const HandedOut& h : handedOut_) {
            DisposeHandle(h.handle);
        }
    }

    // Type and id are not checked for duplicates: GetResource finds the one added first. The name
    // is cut so that its length fits the length byte of a Pascal string.
    void Add(uint32_t type, int16_t id, const std::string& name, const uint8_t* data, size_t size, bool converted) {
        resources_.push_back({type, id, name.substr(0, 255), std::vector<uint8_t>(data, data + size), converted});
    }

    OSErr OpenPath(ConstPStr) override { return SetError(kResErrUnsupported); }
    OSErr Create(ConstPStr) override { return SetError(kResErrUnsupported); }
    OSErr Close() override { return SetError(0); }
    void Update() override { SetError(0); }
    // Writable, so that loaded object definitions are upgraded as in an object file.
    int16_t IsWritable() override { return 1; }
    // The buffer needs up to 256 bytes: the length, then at most 255 characters, with no
    // terminating zero.
    OSErr GetName(PStr path) override {
        path[0] = static_cast<uint8_t>(std::min<size_t>(fileName.size(), 255));
        std::memcpy(path + 1, fileName.data(), path[0]);
        return SetError(0);
    }

    std::string fileName;  // what GetName answers
    int16_t IsOpen() override { return 1; }

    int16_t CountTypes() override { return static_cast<int16_t>(Types().size()); }
    // Indexes start at 1; 0, a negative index or one past the count answers type 0 and leaves the
    // error as it was.
    uint32_t GetIndType(int16_t index) override {
        const std::vector<uint32_t> types = Types();
        return index >= 1 && index <= static_cast<int32_t>(types.size()) ? types[static_cast<size_t>(index - 1)] : 0;
    }
    int16_t CountResources(uint32_t type) override {
        return static_cast<int16_t>(
            std::count_if(resources_.begin(), resources_.end(), [&](const Resource& r) { return r.type == type; }));
    }

    MacHandle* GetResource(uint32_t type, int16_t id, SwapProc swap) override {
        return HandOut([&](const Resource& r) { return r.type == type && r.id == id; }, swap);
    }
    MacHandle* GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) override {
        const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
        return HandOut([&](const Resource& r) { return r.type == type && r.name == wanted; }, swap);
    }
    MacHandle* GetIndResource(uint32_t type, int16_t index, SwapProc swap) override {
        // Counts matches of the type only, from 1: with types A, B, A, index 2 of A stops at the
        // third resource. Captured by reference, so copies of the test share one count.
        int16_t seen = 0;
        return HandOut([&](const Resource& r) { return r.type == type && ++seen == index; }, swap);
    }

    void GetResourceName(MacHandle* handle, PStr name) override {
        PStrClear(name);
        if (const Resource* r = Find(handle)) {
            name[0] = static_cast<uint8_t>(r->name.size());
            std::memcpy(name + 1, r->name.data(), r->name.size());
        }
    }
    uint32_t GetResourceType(MacHandle* handle) override {
        const Resource* r = Find(handle);
        return r != nullptr ? r->type : 0;
    }
    void GetResourceID(MacHandle* handle, int16_t* id) override {
        // An unknown handle answers 0, which may also be a real id; only the error tells them
        // apart.
        const Resource* r = Find(handle);
        *id = r != nullptr ? r->id : 0;
    }
    void GetResourceAttrs(MacHandle* handle, int16_t* attrs) override {
        *attrs = 0;
        // Called only for the error it sets.
        Find(handle);
    }
    void UniqueName(uint32_t, PStr) override { SetError(kResErrUnsupported); }
    int16_t UniqueID(uint32_t) override {
        SetError(kResErrUnsupported);
        return 0;
    }
    void ReleaseResource(MacHandle* handle) override {
        const auto it =
            std::find_if(handedOut_.begin(), handedOut_.end(), [&](const HandedOut& h) { return h.handle == handle; });
        if (it == handedOut_.end()) {
            SetError(kResErrUnknownHandle);
            return;
        }
        // The handle itself is not disposed: from here on it belongs to the caller, as
        // FreeResource expects.
        handedOut_.erase(it);
        SetError(0);
    }
    void LoadResource(MacHandle*) override { SetError(0); }
    // Answers the mark given to Add, not whether a swap ran on this handle's copy.
    int16_t IsResourceConverted(MacHandle* handle) override {
        const Resource* r = Find(handle);
        return r != nullptr && r->converted ? 1 : 0;
    }
    // Read-only: whoever adds a resource keeps its handle.
    void SetResourceID(MacHandle*, int16_t) override { SetError(kResErrReadOnly); }
    void AddResource(MacHandle*, uint32_t, int16_t, ConstPStr, int16_t) override { SetError(kResErrReadOnly); }
    void WriteResource(MacHandle*) override { SetError(kResErrReadOnly); }
    void RemoveResource(MacHandle*) override { SetError(kResErrReadOnly); }
    void SetResInfo(MacHandle*, int16_t, ConstPStr) override { SetError(kResErrReadOnly); }

private:
    struct HandedOut {
        MacHandle* handle;
        // An index into resources_, not a pointer, because a later Add may move the elements.
        size_t resource;
    };

    // Types in order of first appearance, rebuilt on each call.
    std::vector<uint32_t> Types() const {
        std::vector<uint32_t> types;
        for (const Resource& r : resources_) {
            if (std::find(types.begin(), types.end(), r.type) == types.end()) {
                types.push_back(r.type);
            }
        }
        return types;
    }

    template <typename Match>
    MacHandle* HandOut(Match match, SwapProc swap) {
        const auto it = std::find_if(resources_.begin(), resources_.end(), match);
        if (it == resources_.end()) {
            SetError(kResErrNotFound);
            return nullptr;
        }
        MacHandle* handle = NewHandle(static_cast<int32_t>(it->bytes.size()));
        if (handle == nullptr) {
            SetError(kResErrNoMemory);
            return nullptr;
        }
        std::copy(it->bytes.begin(), it->bytes.end(), HLock(handle));
        // The swap works on the handle's copy, so the stored bytes keep their order for the next
        // request.
        if (swap != nullptr && !it->converted) {
            swap(HLock(handle), GetHandleSize(handle));
        }
        HUnlock(handle);
        handedOut_.push_back({handle, static_cast<size_t>(it - resources_.begin())});
        SetError(0);
        return handle;
    }

    const Resource* Find(MacHandle* handle) {
        for (const HandedOut& h : handedOut_) {
            if (h.handle == handle) {
                SetError(0);
                return &resources_[h.resource];
            }
        }
        SetError(kResErrUnknownHandle);
        return nullptr;
    }

    std::vector<Resource> resources_;
    std::vector<HandedOut> handedOut_;
};
