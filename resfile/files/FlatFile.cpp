#include "resfile/files/FlatFile.h"

#include "host/Files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

FlatFile* gFirstFlatFile = nullptr;
uint32_t gSerialCounter = 0;
uint64_t gBornCounter = 0;

// The open objects by path: an open asks only those of its own path, not every object there is.
std::unordered_map<std::string, std::vector<FlatFile*>>& OpenByPath() {
    static auto* index = new std::unordered_map<std::string, std::vector<FlatFile*>>;  // files may close at exit
    return *index;
}

// One read or write of `*count` bytes through `move`; a short one answers `shortError` with the bytes
// moved in `*count`.
template <typename Move>
OSErr Transfer(bool open, int32_t* count, OSErr shortError, Move move) {
    if (!open) {
        return kResErrNotOpen;
    }
    if (*count <= 0) {
        return 0;
    }
    DWORD done = 0;
    if (move(static_cast<DWORD>(*count), &done) == FALSE || done != static_cast<DWORD>(*count)) {
        *count = static_cast<int32_t>(done);
        return shortError;
    }
    return 0;
}

std::string CString(ConstPStr path) {
    return std::string(reinterpret_cast<const char*>(path + 1), path[0]);
}

HANDLE OpenExisting(const std::string& name, DWORD access) {
    return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

FlatFile::FlatFile()
    : next_(gFirstFlatFile), prev_(nullptr), born_(++gBornCounter), serial_(0), flags_(0), file_(INVALID_HANDLE_VALUE) {
    path_[0] = 0;
    if (gFirstFlatFile != nullptr) {
        gFirstFlatFile->prev_ = this;
    }
    gFirstFlatFile = this;
}

FlatFile::~FlatFile() {
    if (IsOpen() != 0) {
        (void)FlatFile::Close();  // a destructor has no one to tell
    }
    (prev_ != nullptr ? prev_->next_ : gFirstFlatFile) = next_;
    if (next_ != nullptr) {
        next_->prev_ = prev_;
    }
}

OSErr FlatFile::OpenPath(ConstPStr path) {
    return OpenFlat(path, false);
}

OSErr FlatFile::OpenFlat(ConstPStr path, bool readOnly) {
    if (IsOpen() != 0) {
        return kResErrAlreadyOpen;
    }
    auto sharers = OpenByPath().find(PStrKeyNoCase(path));
    if (sharers != OpenByPath().end() && !sharers->second.empty()) {
        const FlatFile* other =
            *std::max_element(sharers->second.begin(), sharers->second.end(),
                              [](const FlatFile* a, const FlatFile* b) { return a->born_ < b->born_; });
        file_ = other->file_;
        serial_ = other->serial_;
        flags_ = readOnly ? 0 : other->flags_;
        PStrCopy(path, path_);
        IndexOpen(true);
        return 0;
    }
    if (path[0] == 0) {
        return kResErrIO;
    }
    const std::string name = CString(path);
    // A file marked read-only is opened for reading even by a user whom the system would let write.
    const DWORD attributes = GetFileAttributesA(name.c_str());
    // A missing file is not tried twice (for writing, then for reading): chained files look for
    // every extension of a name, and most of them are not there.
    if (attributes == INVALID_FILE_ATTRIBUTES &&
        (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)) {
        return kResErrIO;
    }
    const bool markedReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    uint16_t flags = kReadWrite;
    HANDLE file = readOnly || markedReadOnly ? INVALID_HANDLE_VALUE : OpenExisting(name, GENERIC_READ | GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        flags = 0;
        file = OpenExisting(name, GENERIC_READ);
    }
    if (file == INVALID_HANDLE_VALUE) {
        return kResErrIO;
    }
    file_ = file;
    flags_ = flags;
    serial_ = ++gSerialCounter;
    PStrCopy(path, path_);
    IndexOpen(true);
    return 0;
}

OSErr FlatFile::Create(ConstPStr path) {
    if (IsOpen() != 0) {
        return kResErrAlreadyOpen;
    }
    if (path[0] == 0) {
        return kResErrCannotCreate;
    }
    const std::string name = CString(path);
    // CREATE_NEW tests for the file and makes it in one step, so no other creator can slip between.
    HANDLE created = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        // A folder of that name is refused before the exclusive create, and takes the name all the same.
        const bool taken =
            GetLastError() == ERROR_FILE_EXISTS || GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
        return taken ? kResErrExists : kResErrCannotCreate;
    }
    CloseHandle(created);
    return 0;
}

OSErr FlatFile::Close() {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    OSErr result = 0;
    if (!IsStreamShared() && CloseHandle(file_) == FALSE) {
        result = kResErrIO;
    }
    IndexOpen(false);
    file_ = INVALID_HANDLE_VALUE;
    serial_ = 0;
    flags_ = 0;
    ForgetReadOnlyMark();
    path_[0] = 0;
    return result;
}

bool FlatFile::IsReadWrite() const {
    if ((flags_ & kReadWrite) == 0) {
        return false;
    }
    if (readOnlyMark_ == kMarkUnknown) {
        const DWORD attributes = GetFileAttributesA(CString(path_).c_str());
        // A file removed or renamed by another program is written through its open handle as before.
        readOnlyMark_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0
                            ? kMarkReadOnly
                            : kMarkNone;
    }
    return readOnlyMark_ == kMarkNone;
}

// Sharers always have one path, and all open objects of a path share one file.
bool FlatFile::IsStreamShared() const {
    if (serial_ == 0) {
        return false;
    }
    auto sharers = OpenByPath().find(PStrKeyNoCase(path_));
    return sharers != OpenByPath().end() && sharers->second.size() > 1;
}

void FlatFile::IndexOpen(bool open) {
    auto& index = OpenByPath();
    std::string key = PStrKeyNoCase(path_);
    if (open) {
        index[std::move(key)].push_back(this);
        return;
    }
    auto sharers = index.find(key);
    if (sharers != index.end()) {
        std::erase(sharers->second, this);
        if (sharers->second.empty()) {
            index.erase(sharers);
        }
    }
}

std::vector<FlatFile*> FlatFile::OpenFilesWithPath(ConstPStr path) {
    auto sharers = OpenByPath().find(PStrKeyNoCase(path));
    return sharers != OpenByPath().end() ? sharers->second : std::vector<FlatFile*>();
}

OSErr FlatFile::Read(void* buffer, int32_t* count) {
    return Transfer(IsOpen() != 0, count, kResErrShortRead,
                    [&](DWORD wanted, DWORD* done) { return ReadFile(file_, buffer, wanted, done, nullptr); });
}

OSErr FlatFile::Write(const void* buffer, int32_t* count) {
    const OSErr error = Transfer(IsOpen() != 0, count, kResErrShortWrite, [&](DWORD wanted, DWORD* done) {
        return WriteFile(file_, buffer, wanted, done, nullptr);
    });
    if (error != 0)
        ForgetReadOnlyMark();
    return error;
}

OSErr FlatFile::ReadAt(int32_t offset, void* buffer, int32_t* count) {
    if (IsOpen() != 0 && offset < 0) {
        return kResErrIO;
    }
    OVERLAPPED at{0, 0, static_cast<DWORD>(offset), 0, nullptr};
    return Transfer(IsOpen() != 0, count, kResErrShortRead,
                    [&](DWORD wanted, DWORD* done) { return ReadFile(file_, buffer, wanted, done, &at); });
}

OSErr FlatFile::WriteAt(int32_t offset, const void* buffer, int32_t* count) {
    if (IsOpen() != 0 && offset < 0) {
        return kResErrIO;
    }
    OVERLAPPED at{0, 0, static_cast<DWORD>(offset), 0, nullptr};
    const OSErr error = Transfer(IsOpen() != 0, count, kResErrShortWrite, [&](DWORD wanted, DWORD* done) {
        return WriteFile(file_, buffer, wanted, done, &at);
    });
    if (error != 0)
        ForgetReadOnlyMark();
    return error;
}

OSErr FlatFile::SetFPos(int32_t position) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (position < 0 || SetFilePointer(file_, position, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return kResErrIO;
    }
    return 0;
}

// Measured by moving to the end, which is where the position is left.
OSErr FlatFile::GetEOF(int32_t* length) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    LONG high = 0;
    const DWORD end = SetFilePointer(file_, 0, &high, FILE_END);
    if (end == INVALID_SET_FILE_POINTER || high != 0 || end > static_cast<DWORD>(INT32_MAX)) {
        return kResErrIO;
    }
    *length = static_cast<int32_t>(end);
    return 0;
}

OSErr FlatFile::GetLength(int32_t* length) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    DWORD high = 0;
    const DWORD size = GetFileSize(file_, &high);
    // A failure answers INVALID_FILE_SIZE, which is past what fits anyway.
    if (high != 0 || size > static_cast<DWORD>(INT32_MAX)) {
        return kResErrIO;
    }
    *length = static_cast<int32_t>(size);
    return 0;
}

OSErr FlatFile::SetEOF(int32_t length) {
    if (IsOpen() == 0) {
        return kResErrNotOpen;
    }
    if (length < 0 || SetFilePointer(file_, length, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        SetEndOfFile(file_) == FALSE) {
        return kResErrIO;
    }
    return 0;
}

OSErr FlatFile::ReadByte(uint8_t* value) {
    int32_t count = 1;
    return Read(value, &count);
}

OSErr FlatFile::Flush() {
    return IsOpen() != 0 ? 0 : kResErrNotOpen;
}

int16_t FlatFile::IsSameOpenFile(const FlatFile& other) const {
    return IsOpen() != 0 && other.IsOpen() != 0 && serial_ == other.serial_ ? 1 : 0;
}

OSErr FlatFile::GetName(PStr path) const {
    PStrCopy(path_, path);
    return 0;
}

int32_t FlatFile::CountFlatFiles() {
    int32_t count = 0;
    for (FlatFile* file = gFirstFlatFile; file != nullptr; file = file->next_) {
        ++count;
    }
    return count;
}
