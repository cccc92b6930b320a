// A binary file with Mac-style error codes, shared between all objects that open the same path.
// The resource files that keep their data in one ordinary file read and write through it.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResErrors.h"

#include "host/Handles.h"

#include <cstdint>
#include <vector>

class FlatFile {
public:
    FlatFile();
    virtual ~FlatFile();

    FlatFile(const FlatFile&) = delete;
    FlatFile& operator=(const FlatFile&) = delete;

    // Opens read-write when possible, else read-only; shares the open file of another object that
    // has the same path open.
    [[nodiscard]] virtual OSErr OpenPath(ConstPStr path);
    // OpenPath, or with `readOnly` for reading only even when the file could be written.
    [[nodiscard]] OSErr OpenFlat(ConstPStr path, bool readOnly);
    [[nodiscard]] virtual OSErr Close();
    // Creates the file empty; -43 when it exists, -42 when it cannot be made.
    [[nodiscard]] OSErr Create(ConstPStr path);

    [[nodiscard]] OSErr Read(void* buffer, int32_t* count);
    [[nodiscard]] OSErr Write(const void* buffer, int32_t* count);
    [[nodiscard]] OSErr SetFPos(int32_t position);
    [[nodiscard]] OSErr GetEOF(int32_t* length);
    // The same length, leaving the position alone.
    [[nodiscard]] OSErr GetLength(int32_t* length);
    [[nodiscard]] OSErr SetEOF(int32_t length);
    [[nodiscard]] OSErr ReadByte(uint8_t* value);
    // Reads and writes at an offset, leaving the position alone. A read cut short by the end of the
    // file answers -48 with the bytes read in `count`.
    [[nodiscard]] OSErr ReadAt(int32_t offset, void* buffer, int32_t* count);
    [[nodiscard]] OSErr WriteAt(int32_t offset, const void* buffer, int32_t* count);
    // Writes reach the operating system at once; this only checks that the file is open.
    [[nodiscard]] OSErr Flush();
    int16_t IsOpen() const { return serial_ != 0 ? 1 : 0; }
    int16_t IsSameOpenFile(const FlatFile& other) const;
    OSErr GetName(PStr path) const;
    // Opened for writing, and not marked read-only on disk since: a file made read-only while it is
    // open takes no more writes, as the user who marked it expects and as a fresh open would not. The
    // mark is looked up on disk once per write batch (the first ask after ForgetReadOnlyMark, or after a
    // write failed) and kept until then: a path lookup at every chunk written costs more than the write.
    bool IsReadWrite() const;
    // The next IsReadWrite looks at the disk again: a save or a batch of writes begins or ends.
    void ForgetReadOnlyMark() const { readOnlyMark_ = kMarkUnknown; }
    uint32_t Serial() const { return serial_; }
    // Another object shares this object's open file.
    bool IsStreamShared() const;
    static int32_t CountFlatFiles();
    // The objects that have `path` open (compared without regard to case).
    static std::vector<FlatFile*> OpenFilesWithPath(ConstPStr path);

protected:
    // The open file, for a call that needs the file itself (a template for a copy of it).
    HANDLE NativeHandle() const { return file_; }

private:
    static constexpr uint16_t kReadWrite = 1;
    enum : int8_t { kMarkUnknown = -1, kMarkNone = 0, kMarkReadOnly = 1 };

    // Enters or leaves the index of open files by path.
    void IndexOpen(bool open);

    FlatFile* next_;
    FlatFile* prev_;  // so that leaving the list does not walk it
    uint64_t born_;   // newer objects are asked first, as the list is ordered
    uint8_t path_[256];
    uint32_t serial_;
    uint16_t flags_;
    HANDLE file_;
    // What IsReadWrite last found on disk (kMarkUnknown: look again).
    mutable int8_t readOnlyMark_ = kMarkUnknown;
};
