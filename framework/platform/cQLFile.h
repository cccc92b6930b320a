// The framework's file: a thin object over a host file handle. Objects made with the default
// constructor are kept in one process-wide list of live files, so that the program can close
// whatever is still open when it ends (CloseAllFiles).
#pragma once

#include <string>
#include "framework/core/cQLString.h"
#include "framework/platform/cIJXFile.h"

#include "host/Files.h"

// True when the file exists and can be opened for reading.
bool FileCanBeOpened(const cIJXString& path);
// Why the file cannot be opened for reading, as the end of a sentence naming it ("is a folder, not a
// file", "is missing or cannot be read"); empty when it can.
std::string FileOpenProblem(const cIJXString& path);

class cQLFile : public cIJXFile {
public:
    // Enters the list of live files (newest first).
    cQLFile();
    // Not entered in the list.
    explicit cQLFile(const cQLString& path);
    cQLFile(const cQLFile&) = delete;
    cQLFile& operator=(const cQLFile&) = delete;
    // Closes the handle when open and leaves the list.
    virtual ~cQLFile();

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    // Deletes the object when the count reaches 0.
    uint32_t Release() override;

    bool Open(uint32_t access, uint32_t mode, uint32_t share) override;
    bool IsOpen() override { return mOpen; }
    bool Close() override;
    uint32_t GetPosition() override;
    uint32_t GetSize() override;
    bool SetSize(uint32_t size) override;
    uint32_t SeekToBegin() override { return Seek(0, 0); }
    uint32_t SeekToEnd() override { return Seek(0, 2); }
    uint32_t SeekRelative(int32_t distance) override { return Seek(distance, 1); }
    uint32_t SeekTo(uint32_t position) override { return Seek(static_cast<int32_t>(position), 0); }
    uint32_t Seek(int32_t distance, uint32_t origin) override;
    bool ReadExact(void* buffer, uint32_t count) override;
    bool Read(void* buffer, uint32_t& count) override;
    bool WriteExact(const void* buffer, uint32_t count) override;
    bool Write(const void* buffer, uint32_t& count) override;
    bool Flush() override;
    bool Delete() override;
    bool Rename(const cIJXString& newPath) override;
    bool Exists() override;
    bool CopyFromFile(cIJXFile& source, bool failIfExists) override;
    bool CopyFromPath(const cIJXString& sourcePath, bool failIfExists) override;
    cIJXString& GetPath() override { return mPath; }
    void GetPathInto(cIJXString& out) override;
    const char* GetPathCString() override { return mPath.GetCString(); }
    void SetPath(const char* path) override;
    void SetPath(const cIJXString& path) override;

    // Closes the handle of every file in the list, newest first. The objects stay alive: they may be
    // members or on the stack, and their owners still destroy them.
    static void CloseEveryListedFile();
    // The newest listed file, or null (for the tests of the list).
    static cQLFile* FirstListedFile() { return sListHead; }
    cQLFile* NextListedFile() const { return mNext; }

private:
    static cQLFile* sListHead;

    cQLString mPath;
    bool mOpen = false;
    HANDLE mHandle = INVALID_HANDLE_VALUE;
    int32_t mRefCount = 0;
    cQLFile* mNext = nullptr;
};
