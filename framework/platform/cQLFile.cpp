/*
 * Joins a path to a host file handle that exists only between Open and Close. Reading, writing,
 * seeking and resizing act on that handle, while deletion, renaming and copying act on the path.
 * Default-constructed objects are also chained through mNext from one static head, which the
 * destructor and CloseEveryListedFile walk.
 */
#include "framework/platform/cQLFile.h"

#include "framework/core/InterfaceIds.h"

cQLFile* cQLFile::sListHead = nullptr;

// Opens only an existing file, so the test never creates one, and shares reading and writing so
// that another open handle need not make it fail.
bool FileCanBeOpened(const cIJXString& path) {
    // The length the 32-bit structure has on Windows; the host ignores security attributes.
    SECURITY_ATTRIBUTES security{12, nullptr, FALSE};
    HANDLE handle = CreateFileA(path.GetCString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

std::string FileOpenProblem(const cIJXString& path) {
    if (FileCanBeOpened(path))
        return std::string();
    const std::string kind = host::NotAFileReason(path.GetCString());
    return kind.empty() ? "is missing or cannot be read" : kind + ", not a file";
}

cQLFile::cQLFile() : mNext(sListHead) {
    sListHead = this;
}

cQLFile::cQLFile(const cQLString& path) : mPath(path) {}

// The walk keeps the address of the link rather than the object, so the head and a middle object
// are removed by the same assignment. An object that never entered the list is not found, and
// nothing changes.
cQLFile::~cQLFile() {
    if (mOpen)
        Close();
    for (cQLFile** link = &sListHead; *link != nullptr; link = &(*link)->mNext) {
        if (*link == this) {
            *link = mNext;
            break;
        }
    }
}

void cQLFile::CloseEveryListedFile() {
    // Close leaves mNext alone, so the walk can go on from a file it has just closed.
    for (cQLFile* file = sListHead; file != nullptr; file = file->mNext) {
        if (file->mOpen)
            file->Close();
    }
}

// The caller gets a counted reference and owes one Release. For an unknown id `out` is left
// untouched.
bool cQLFile::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXFile && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXFile*>(this);
    AddRef();
    return true;
}

uint32_t cQLFile::AddRef() {
    return static_cast<uint32_t>(++mRefCount);
}

uint32_t cQLFile::Release() {
    // Kept in a local because the member no longer exists after the delete.
    const int32_t count = --mRefCount;
    if (count == 0)
        delete this;
    return static_cast<uint32_t>(count);
}

bool cQLFile::Open(uint32_t access, uint32_t mode, uint32_t share) {
    // An open file keeps its handle; the new access, mode and share are ignored.
    if (mOpen)
        return true;
    // The mode is an index here: 0 makes a new file and fails if one exists, 2 opens only an
    // existing one, 5 and above are refused.
    static constexpr DWORD kModes[] = {CREATE_NEW, CREATE_ALWAYS, OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING};
    if (mode >= sizeof kModes / sizeof kModes[0])
        return false;
    DWORD desired = 0;
    // Bit 1 reads and bit 2 writes, so 3 asks for both; `share` uses the same bits.
    if (access & 1)
        desired |= GENERIC_READ;
    if (access & 2)
        desired |= GENERIC_WRITE;
    DWORD shareMode = 0;
    if (share & 1)
        shareMode |= FILE_SHARE_READ;
    if (share & 2)
        shareMode |= FILE_SHARE_WRITE;
    mHandle = CreateFileA(mPath.GetCString(), desired, shareMode, nullptr, kModes[mode], 0, nullptr);
    if (mHandle == INVALID_HANDLE_VALUE)
        return false;
    mOpen = true;
    return true;
}

bool cQLFile::Close() {
    if (!mOpen)
        return false;
    CloseHandle(mHandle);
    mHandle = INVALID_HANDLE_VALUE;
    mOpen = false;
    return true;
}

uint32_t cQLFile::GetPosition() {
    if (!mOpen)
        return 0;
    // Moving by 0 from the current place reports the position without changing it.
    return SetFilePointer(mHandle, 0, nullptr, FILE_CURRENT);
}

uint32_t cQLFile::GetSize() {
    if (!mOpen)
        return 0;
    return GetFileSize(mHandle, nullptr);
}

bool cQLFile::SetSize(uint32_t size) {
    // The distance's high half keeps sizes from 2 GB to 4 GB from reading as negative.
    LONG high = 0;
    // A low half of 0xFFFFFFFF is both a valid position and the failure value, so the last error
    // decides; clearing it keeps an older error from counting.
    SetLastError(ERROR_SUCCESS);
    if (SetFilePointer(mHandle, static_cast<LONG>(size), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != ERROR_SUCCESS)
        return false;
    // The file is cut or extended at the pointer, which therefore stays at the new end.
    return SetEndOfFile(mHandle) != FALSE;
}

uint32_t cQLFile::Seek(int32_t distance, uint32_t origin) {
    if (origin > 2)
        return GetPosition();
    return SetFilePointer(mHandle, distance, nullptr, origin);
}

bool cQLFile::ReadExact(void* buffer, uint32_t count) {
    DWORD read = 0;
    // A read that meets the end of the file succeeds with fewer bytes, hence the comparison.
    return ReadFile(mHandle, buffer, count, &read, nullptr) && read == count;
}

// `count` goes in as the bytes wanted and comes back as the bytes read; at the end of the file
// that is true with 0.
bool cQLFile::Read(void* buffer, uint32_t& count) {
    DWORD read = 0;
    const bool result = ReadFile(mHandle, buffer, count, &read, nullptr) != FALSE;
    count = read;
    return result;
}

bool cQLFile::WriteExact(const void* buffer, uint32_t count) {
    DWORD written = 0;
    return WriteFile(mHandle, buffer, count, &written, nullptr) && written == count;
}

bool cQLFile::Write(const void* buffer, uint32_t& count) {
    DWORD written = 0;
    const bool result = WriteFile(mHandle, buffer, count, &written, nullptr) != FALSE;
    count = written;
    return result;
}

bool cQLFile::Flush() {
    return FlushFileBuffers(mHandle) != FALSE;
}

bool cQLFile::Delete() {
    if (mOpen)
        Close();
    return DeleteFileA(mPath.GetCString()) != FALSE;
}

bool cQLFile::Rename(const cIJXString& newPath) {
    // Closed first because Open never shares deletion, so on Windows the object's own handle would
    // block the move. It stays closed if the move fails.
    if (mOpen)
        Close();
    const bool moved = MoveFileA(mPath.GetCString(), newPath.GetCString()) != FALSE;
    // Only a file that really moved is at the new path; on failure the object still names the file.
    if (moved)
        mPath.FromChars(newPath.GetData(), newPath.GetLength());
    return moved;
}

bool cQLFile::Exists() {
    return FileCanBeOpened(mPath);
}

bool cQLFile::CopyFromFile(cIJXFile& source, bool failIfExists) {
    if (mOpen)
        Close();
    return CopyFileA(source.GetPathCString(), mPath.GetCString(), failIfExists) != FALSE;
}

bool cQLFile::CopyFromPath(const cIJXString& sourcePath, bool failIfExists) {
    return CopyFileA(sourcePath.GetCString(), mPath.GetCString(), failIfExists) != FALSE;
}

void cQLFile::GetPathInto(cIJXString& out) {
    out.FromChars(mPath.GetData(), mPath.GetLength());
}

void cQLFile::SetPath(const char* path) {
    mPath.Assign(path);
}

void cQLFile::SetPath(const cIJXString& path) {
    mPath.FromChars(path.GetData(), path.GetLength());
}
