// A binary file with Mac-style error codes, shared between all objects that open the same path.
// The resource files that keep their data in one ordinary file read and write through it.
#pragma once

#include "resfile/MacHandle.h"
#include "resfile/PString.h"
#include "resfile/ResErrors.h"

#include <cstdint>
#include <cstdio>
#include <string>

class FlatFile {
public:
    FlatFile();
    virtual ~FlatFile();

    FlatFile(const FlatFile&) = delete;
    FlatFile& operator=(const FlatFile&) = delete;

    // Opens read-write when possible, else read-only; shares the stream of another object that has
    // the same path open.
    virtual OSErr OpenPath(ConstPStr path);
    virtual OSErr Close();
    // Creates the file empty; -43 when it exists, -42 when it cannot be made.
    OSErr Create(ConstPStr path);

    OSErr Read(void* buffer, int32_t* count);
    OSErr Write(const void* buffer, int32_t* count);
    OSErr SetFPos(int32_t position);
    OSErr GetEOF(int32_t* length);
    OSErr SetEOF(int32_t length);
    OSErr ReadByte(uint8_t* value);
    // Hands buffered writes to the operating system.
    OSErr Flush();
    int16_t IsOpen() const { return serial_ != 0 ? 1 : 0; }
    int16_t IsSameOpenFile(const FlatFile& other) const;
    OSErr GetName(PStr path) const;
    bool IsReadWrite() const { return (flags_ & kReadWrite) != 0; }
    uint32_t Serial() const { return serial_; }
    // Another object shares this object's stream.
    bool IsStreamShared() const;
    static int32_t CountFlatFiles();
    // The real path of a length-prefixed game path; empty when it is not a usable path.
    static std::string RealPath(ConstPStr path);

private:
    static constexpr uint16_t kReadWrite = 1;

    FlatFile* next_;
    uint8_t path_[256];
    uint32_t serial_;
    uint16_t flags_;
    std::FILE* stream_;
};
