// The interface of every resource file: resources addressed by a four-character type and a 16-bit
// id, optionally named, handed out as handles that the file keeps until they are released.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResErrors.h"
#include "resfile/swap/ByteSwap.h"

#include <cstdint>
#include <string>

class iResFile {
public:
    iResFile();
    virtual ~iResFile();

    iResFile(const iResFile&) = delete;
    iResFile& operator=(const iResFile&) = delete;

    // Flags bit 0: create the file when it cannot be opened. A name longer than 255 characters fails
    // with -50 rather than opening (or creating) a file at a shortened path.
    [[nodiscard]] virtual OSErr Open(const char* name, uint16_t flags);
    [[nodiscard]] virtual OSErr OpenPath(ConstPStr path) = 0;
    [[nodiscard]] virtual OSErr Create(ConstPStr path) = 0;
    [[nodiscard]] virtual OSErr Close() = 0;
    virtual void Update() = 0;
    virtual int16_t IsWritable() = 0;
    [[nodiscard]] virtual OSErr GetName(PStr path) = 0;
    virtual int16_t IsOpen() = 0;
    virtual int16_t CountTypes() = 0;
    virtual uint32_t GetIndType(int16_t index) = 0;
    virtual int16_t CountResources(uint32_t type) = 0;
    virtual MacHandle* GetResource(uint32_t type, int16_t id, SwapProc swap) = 0;
    virtual MacHandle* GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) = 0;
    virtual MacHandle* GetIndResource(uint32_t type, int16_t index, SwapProc swap) = 0;
    virtual void GetResourceName(MacHandle* handle, PStr name) = 0;
    virtual uint32_t GetResourceType(MacHandle* handle) = 0;
    virtual void GetResourceID(MacHandle* handle, int16_t* id) = 0;
    virtual void GetResourceAttrs(MacHandle* handle, int16_t* attrs) = 0;
    virtual void UniqueName(uint32_t type, PStr name) = 0;
    virtual int16_t UniqueID(uint32_t type) = 0;
    // Either lets go of the handle (no error) or keeps it (an error): FreeResource disposes of it only
    // in the first case, so a kind must not fail once it has let go.
    virtual void ReleaseResource(MacHandle* handle) = 0;
    virtual void LoadResource(MacHandle* handle) = 0;
    virtual int16_t IsResourceConverted(MacHandle* handle) = 0;
    virtual void SetResourceID(MacHandle* handle, int16_t id) = 0;
    virtual void AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) = 0;
    virtual void WriteResource(MacHandle* handle) = 0;
    virtual void RemoveResource(MacHandle* handle) = 0;
    virtual void SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) = 0;
    virtual void GetIndString(PStr out, int16_t listId, int16_t index);
    // Whether the resource is loaded now (1), stored but not loaded (0) or not in the file (-1), found
    // without loading it. A reader that only looks at resources gives back what it loaded itself and
    // never a handle someone else holds. A kind that cannot tell answers 1: nothing is given back.
    virtual int16_t IsResourceLoaded(uint32_t type, int16_t id);
    virtual int16_t IsIndResourceLoaded(uint32_t type, int16_t index);

    OSErr GetError() const { return error_; }
    OSErr SetError(OSErr error) { return error_ = error; }
    // Release, then dispose: the usual way to give a resource back.
    [[nodiscard]] OSErr FreeResource(MacHandle* handle);
    int16_t IsSameFile(iResFile* other);
    int16_t IsOnlyOpener();
    static iResFile* FindOpenFile(ConstPStr path);
    // The process-wide list of resource-file objects, newest first.
    static iResFile* FirstFile();
    iResFile* NextFile() const { return next_; }

protected:
    // How the name GetName answers is kept, so that IsOnlyOpener asks only files of its own name; a
    // kind that calls neither is asked every time. NameFromFlatFile: the name is the path of the
    // FlatFile this object also is, and it is open only while that is. NameIndexed: the name is
    // `name` (empty: none) until the next call.
    void NameFromFlatFile();
    void NameIndexed(ConstPStr name);

private:
    enum class NameSource : uint8_t { kAsk, kFlatFile, kIndexed };

    void Unindex();

    iResFile* next_;
    iResFile* prev_;  // so that leaving the list does not walk it
    OSErr error_;
    NameSource nameSource_;
    std::string nameKey_;  // kIndexed only
};
