// A wrapper around one member: a flat resource image when the path opens as one, else a folder file.
// Every operation is the member's; the wrapper's own error is not kept, so ask Member() for it.
#pragma once

#include "resfile/files/iResFile.h"

// The kind that serves a path is decided in OpenPath; the other overrides pass their arguments on
// unchanged and hold no state of their own.
class MultiResFile : public iResFile {
public:
    MultiResFile();
    ~MultiResFile() override;

    // The pointer is borrowed: the wrapper deletes the member itself, and OpenPath may replace it.
    // The outcome of void calls such as AddResource is found in this object's error.
    iResFile* Member() const { return member_; }

    // Gives 0 as soon as the flat try works, else the result of the folder try: a path that fails
    // both ways ends with the folder kind's -47.
    [[nodiscard]] OSErr OpenPath(ConstPStr path) override;
    [[nodiscard]] OSErr Create(ConstPStr path) override;
    // The member survives closing, and so does its kind.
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

private:
    // Owned; set by the constructor, replaced in OpenPath and deleted by the destructor.
    iResFile* member_;
};
