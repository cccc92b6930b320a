// The framework's file interface: a file on disk addressed by its path, read and written as raw
// bytes through an explicit open.
#pragma once

#include <cstdint>

#include "framework/core/cIJXString.h"
#include "framework/core/cIJXUnknown.h"

class cIJXFile : public cIJXUnknown {
public:
    // Access bits: 1 read, 2 write. Share bits: 1 others may read, 2 others may write.
    // Modes: 0 create new, 1 create always, 2 open existing, 3 open always, 4 truncate existing.
    virtual bool Open(uint32_t access, uint32_t mode, uint32_t share) = 0;
    virtual bool IsOpen() = 0;
    virtual bool Close() = 0;
    virtual uint32_t GetPosition() = 0;
    virtual uint32_t GetSize() = 0;
    virtual bool SetSize(uint32_t size) = 0;
    virtual uint32_t SeekToBegin() = 0;
    virtual uint32_t SeekToEnd() = 0;
    virtual uint32_t SeekRelative(int32_t distance) = 0;
    virtual uint32_t SeekTo(uint32_t position) = 0;
    // Origin 0 start, 1 current, 2 end. Returns the new position, 0xFFFFFFFF when the move fails.
    virtual uint32_t Seek(int32_t distance, uint32_t origin) = 0;
    virtual bool ReadExact(void* buffer, uint32_t count) = 0;
    virtual bool Read(void* buffer, uint32_t& count) = 0;
    virtual bool WriteExact(const void* buffer, uint32_t count) = 0;
    virtual bool Write(const void* buffer, uint32_t& count) = 0;
    virtual bool Flush() = 0;
    virtual bool Delete() = 0;
    virtual bool Rename(const cIJXString& newPath) = 0;
    virtual bool Exists() = 0;
    virtual bool CopyFromFile(cIJXFile& source, bool failIfExists) = 0;
    virtual bool CopyFromPath(const cIJXString& sourcePath, bool failIfExists) = 0;
    virtual cIJXString& GetPath() = 0;
    virtual void GetPathInto(cIJXString& out) = 0;
    virtual const char* GetPathCString() = 0;
    virtual void SetPath(const char* path) = 0;
    virtual void SetPath(const cIJXString& path) = 0;

protected:
    ~cIJXFile() = default;
};
