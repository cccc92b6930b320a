// The Win32 file functions over POSIX file descriptors.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/FileWriteHook.h"
#include "host/Files.h"
#include "host/NewFiles.h"
#include "host/StdioFiles.h"
#include "host/SystemText.h"
#include "host/UnreachablePath.h"
#include "host/src/files/FileStamp.h"
#include "host/src/files/PathResolver.h"

namespace {

using host::files::FailFromErrno;

// Owns the descriptor, which stays open until the object is destroyed. The requested access is
// kept beside it because the descriptor alone can't tell: a request for neither reading nor
// writing is opened O_RDONLY, yet CanRead must still be false.
class FileObject : public host::KernelObject {
public:
    FileObject(int fd, DWORD access) : fd_(fd), access_(access) {}
    ~FileObject() override { close(fd_); }

    int Fd() const { return fd_; }
    bool CanRead() const { return (access_ & GENERIC_READ) != 0; }
    bool CanWrite() const { return (access_ & GENERIC_WRITE) != 0; }

private:
    int fd_;
    DWORD access_;
};

// Sets the last error itself when the handle is not an open file, so callers only have to return
// their own failure value.
FileObject* LookUpFile(HANDLE handle) {
    FileObject* file = host::LookUpHandleAs<FileObject>(handle);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone, and `info` then
// describes the link itself.
bool Exists(const std::string& path, struct stat* info = nullptr) {
    struct stat local;
    return lstat(path.c_str(), info != nullptr ? info : &local) == 0;
}

// Follows symbolic links, so a link to a folder counts as a folder. A failed stat gives false, the
// same answer as for a file.
bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Empty for a regular file.
const char* KindProblem(mode_t mode) {
    if (S_ISREG(mode)) {
        return "";
    }
    if (S_ISDIR(mode)) {
        // OpenStdioFile compares against this exact text to choose its errno, so both must change
        // together.
        return "is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket";
    }
    return "is a device";
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// OffsetHigh 1 with Offset 16 gives 4294967312.
off_t OffsetOf(const OVERLAPPED& overlapped) {
    return static_cast<off_t>((static_cast<uint64_t>(overlapped.OffsetHigh) << 32) | overlapped.Offset);
}

// Windows tells a missing folder on the way (ERROR_PATH_NOT_FOUND) from a missing file.
BOOL FailMissingOr(const std::string& path, bool creating = false) {
    // Reads the errno of the call that has just failed, so nothing that may change errno can come
    // between that call and this function.
    if (errno == ENOENT) {
        const size_t slash = path.find_last_of('/');
        // The slash is kept in the folder's name, so "/a.txt" checks "/" and not an empty path.
        // For "a/b/c.txt" the folder checked is "a/b/". A path without a slash lies in the current
        // folder, which is taken to exist.
        const bool parentThere = slash == std::string::npos || IsDirectory(path.substr(0, slash + 1));
        SetLastError(parentThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return FailFromErrno(creating);
}

// Copies the contents of one open file to another; false with errno set on failure.
bool CopyContents(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        // write may take fewer bytes than it was offered. If 65536 were read and 40000 went out,
        // the next round writes the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                return false;
            }
            done += put;
        }
    }
}

// Copies a regular file with its permissions and modification time, as CopyFileA does.
BOOL CopyRegularFile(const std::string& from, const std::string& to, bool failIfExists) {
    int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return FailFromErrno();
    }
    struct stat info;
    // Opening a folder read-only succeeds on POSIX, so it has to be refused here, before the
    // target is created or truncated.
    if (fstat(source, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(source);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat targetInfo;
    // Compares device and inode instead of names, so a link or another spelling that leads to the
    // same file is caught too. When the target does not exist, stat fails and the copy goes on.
    if (stat(to.c_str(), &targetInfo) == 0 && targetInfo.st_dev == info.st_dev && targetInfo.st_ino == info.st_ino) {
        // Truncating the target would wipe the source; Windows refuses the copy as well.
        close(source);
        SetLastError(failIfExists ? ERROR_FILE_EXISTS : ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    // With O_EXCL the kernel checks for an existing target and creates the new one in a single
    // step, so no other process can slip a file in between.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    // The mask keeps the permission bits and drops the file type. The mode applies only if this
    // call creates the target, and the umask still narrows it.
    int target = open(to.c_str(), flags, info.st_mode & 07777);
    if (target < 0) {
        // close may overwrite errno, so the reason for the failed open is put aside and restored
        // for FailFromErrno.
        int error = errno;
        close(source);
        errno = error;
        return FailFromErrno(true);
    }
    // The target may be a new name from here on, so the listings are dropped even if copying its
    // contents fails afterwards.
    host::ForgetDirectoryListings();
    bool copied = CopyContents(source, target);
    // Saved at once because futimens and close below can change errno. The value matters only when
    // `copied` is false.
    int error = errno;
    if (copied) {
        // futimens expects the access time first, then the modification time. They are set after
        // the last write, which would otherwise move the modification time to now. The copy still
        // counts as done if the times can't be set.
        struct timespec times[2] = {info.st_atim, info.st_mtim};
        futimens(target, times);
    }
    close(source);
    // close can report a write error that was held back until now, so it decides the result too.
    // It runs in either case, but an earlier copy error keeps precedence over its own.
    if (close(target) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        errno = error;
        return FailFromErrno();
    }
    return TRUE;
}

// MoveFileA, and MoveFileExA when `replace` lets an existing target file go.
BOOL Move(const char* existingName, const char* newName, bool replace) {
    const std::string from = host::ResolvePath(existingName);
    std::string to = host::ResolvePath(newName);
    struct stat fromInfo;
    struct stat toInfo;
    // Looks at the entry itself and not at what a link points to, matching rename, which moves the
    // link.
    if (!Exists(from, &fromInfo)) {
        return FailMissingOr(from);
    }
    if (Exists(to, &toInfo)) {
        const bool sameEntry = fromInfo.st_dev == toInfo.st_dev && fromInfo.st_ino == toInfo.st_ino;
        if (sameEntry) {
            // The same entry under another letter case: a rename that only changes the case, which
            // Windows allows. The new name keeps the spelling it was given.
            std::string spelled = newName;
            for (char& c : spelled) {
                c = c == '\\' ? '/' : c;
            }
            const size_t slash = spelled.find_last_of('/');
            const std::string leaf = slash == std::string::npos ? spelled : spelled.substr(slash + 1);
            const size_t toSlash = to.find_last_of('/');
            // Joins the resolved folder to the last part of the name as the caller spelled it.
            // With `to` as "/g/Save/hero.dat" and newName as "Save\HERO.DAT", the result is
            // "/g/Save/HERO.DAT".
            to = (toSlash == std::string::npos ? std::string() : to.substr(0, toSlash + 1)) + leaf;
            // The spelling is the same as well, so there is nothing to rename and the move counts
            // as done.
            if (to == from) {
                return TRUE;
            }
        } else if (!replace) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        } else if (S_ISDIR(fromInfo.st_mode) || S_ISDIR(toInfo.st_mode) || (toInfo.st_mode & S_IWUSR) == 0) {
            // POSIX would replace an empty folder or a file without write permission; Windows does not.
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (replace) {
        // rename swaps the target for the source in one step: anyone opening the target gets the
        // old file or the new one, never neither.
        if (rename(from.c_str(), to.c_str()) != 0) {
            return FailFromErrno(true);
        }
        host::ForgetDirectoryListings();
        return TRUE;
    }
    // RENAME_NOREPLACE closes the gap between the check above and the move.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // The target appeared after the check above; the caller gets the same error as if it had
        // been there from the start.
        if (errno == EEXIST) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // A folder is left out because CopyRegularFile handles a single file; its move fails with
        // the error made from EXDEV. Passing true for failIfExists keeps the promise not to
        // replace a target.
        if (errno == EXDEV && !S_ISDIR(fromInfo.st_mode)) {
            // Another file system: Windows moves a file across volumes by copying it.
            if (!CopyRegularFile(from, to, true)) {
                return FALSE;
            }
            // The source goes only after the copy has succeeded, so a failed copy leaves it in
            // place.
            unlink(from.c_str());
            host::ForgetDirectoryListings();
            return TRUE;
        }
        return FailFromErrno(true);
    }
    host::ForgetDirectoryListings();
    return TRUE;
}

}  // namespace

// Turns the request into open flags, refuses whatever is not a regular file, and hands the
// descriptor to a FileObject behind the returned handle. Each failure sets the last error and
// returns INVALID_HANDLE_VALUE, not null.
HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
    if (fileName == nullptr || fileName[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int flags = O_CLOEXEC;
    const bool read = (desiredAccess & GENERIC_READ) != 0;
    const bool write = (desiredAccess & GENERIC_WRITE) != 0;
    // A request with neither access bit still needs a mode for open and gets O_RDONLY; ReadFile
    // and WriteFile refuse such a handle later through CanRead and CanWrite.
    flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (creationDisposition) {
        case CREATE_NEW:
            flags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            flags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            flags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            // POSIX leaves O_TRUNC together with O_RDONLY undefined, so write access is required
            // before the flag is set.
            if (!write) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return INVALID_HANDLE_VALUE;
            }
            flags |= O_TRUNC;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
    }
    const std::string path = host::ResolvePath(fileName);
    if (IsDirectory(path)) {
        // Opening a folder needs backup semantics on Windows, which the game never asks for.
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The usual mode for a new file, which the umask narrows. It has no effect on a file that
    // already exists.
    mode_t mode = 0666;
    if (templateFile != nullptr) {
        FileObject* model = LookUpFile(templateFile);
        struct stat info;
        // The template only lends its permission bits, but its handle must have been opened for
        // reading, as Windows demands.
        if (model == nullptr || !model->CanRead() || fstat(model->Fd(), &info) != 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return INVALID_HANDLE_VALUE;
        }
        mode = info.st_mode & 07777;
    }
    // Must be asked before open, since with O_CREAT the file is there afterwards in either case.
    // The answer decides on the permission fix, the dropped listings and the last error below.
    const bool existed = Exists(path);
    // Opened without blocking, so that a FIFO or a device is refused below instead of waiting for ever.
    int fd = open(path.c_str(), flags | O_NONBLOCK, mode);
    if (fd < 0) {
        if (errno == ENXIO) {
            SetLastError(ERROR_ACCESS_DENIED);  // a FIFO without a reader
            return INVALID_HANDLE_VALUE;
        }
        FailMissingOr(path, (flags & O_CREAT) != 0);
        return INVALID_HANDLE_VALUE;
    }
    struct stat opened;
    // Checks the descriptor and not the path, so the answer concerns the very file that was opened
    // even if the name has changed hands since.
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The flag was needed only for the open itself. Clearing it gives later reads and writes the
    // ordinary blocking mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!existed) {
        // The template's bits exactly: the process's umask would narrow them (a copy of a file
        // that others may read would not be readable to them).
        if (templateFile != nullptr) {
            fchmod(fd, mode);
        }
        host::ForgetDirectoryListings();
    }
    // CREATE_ALWAYS and OPEN_ALWAYS tell whether the file was there; the other modes succeed
    // with the last error cleared, as Windows does.
    const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    // From here the FileObject owns the descriptor and closes it; no code in this function may
    // close it after this point.
    return host::MakeHandle(new FileObject(fd, desiredAccess));
}

// With an OVERLAPPED the offset comes from the structure and pread leaves the file pointer alone;
// without one, read starts at the pointer and moves it. In both cases the work is finished when
// the function returns.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    FileObject* object = LookUpFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    // An event would ask for completion to be signalled later. The read here is synchronous, so
    // such a request is refused.
    if (overlapped != nullptr && overlapped->hEvent != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->CanRead()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const off_t at = overlapped != nullptr ? OffsetOf(*overlapped) : 0;
    DWORD done = 0;
    auto* bytes = static_cast<char*>(buffer);
    // Keeps reading until the request is filled or the file ends. Asking for 100 bytes with 30
    // left gets 30, then 0, and ends with TRUE and a count of 30.
    while (done < bytesToRead) {
        ssize_t got = overlapped != nullptr ? pread(object->Fd(), bytes + done, bytesToRead - done, at + done)
                                            : read(object->Fd(), bytes + done, bytesToRead - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FailFromErrno();
        }
        if (got == 0) {
            break;
        }
        done += static_cast<DWORD>(got);
    }
    // At the end of the file an overlapped read fails with ERROR_HANDLE_EOF, while a plain one
    // succeeds with a count of 0. A request for no bytes is not taken as the end of the file.
    if (overlapped != nullptr && done == 0 && bytesToRead > 0) {
        SetLastError(ERROR_HANDLE_EOF);
        return FALSE;
    }
    if (bytesRead != nullptr) {
        *bytesRead = done;
    }
    return TRUE;
}

namespace {
// One hook for the whole process; null means that none is set.
FileWriteHook gFileWriteHook = nullptr;

// Called before an open file's contents or length change, and before a move that may replace its
// target.
void BeforeFileWrite() {
    if (gFileWriteHook != nullptr) {
        gFileWriteHook();
    }
}
}  // namespace

// Replaces the hook that was set before; passing null turns it off.
void SetFileWriteHook(FileWriteHook hook) {
    gFileWriteHook = hook;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped) {
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    FileObject* object = LookUpFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    if (overlapped != nullptr && overlapped->hEvent != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Runs after the request has passed its checks and before the first byte changes, so a refused
    // write does not reach the hook. A write of zero bytes does.
    BeforeFileWrite();
    const off_t at = overlapped != nullptr ? OffsetOf(*overlapped) : 0;
    DWORD done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    // A short write is continued from where it stopped, at `at + done` for an overlapped write and
    // at the file pointer otherwise.
    while (done < bytesToWrite) {
        ssize_t put = overlapped != nullptr ? pwrite(object->Fd(), bytes + done, bytesToWrite - done, at + done)
                                            : write(object->Fd(), bytes + done, bytesToWrite - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // Earlier rounds may already have written something, so the caller is told how much. If
        // 4096 of 10000 bytes went out before the disk filled up, the count is 4096 and the result
        // FALSE.
        if (put < 0) {
            if (bytesWritten != nullptr) {
                *bytesWritten = done;
            }
            return FailFromErrno();
        }
        done += static_cast<DWORD>(put);
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = done;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    FileObject* object = LookUpFile(file);
    if (object == nullptr) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value, so -10 moves back by ten bytes.
    int64_t offset = distance;
    if (distanceHigh != nullptr) {
        // With a high part the low half is unsigned and the sign lies in the high half. Going
        // through uint32_t keeps a low half with its top bit set from spreading ones over the high
        // half. High -1 and low -10 join to -10 again.
        offset = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                      static_cast<uint32_t>(distance));
    }
    off_t base = 0;
    if (moveMethod == FILE_CURRENT) {
        base = lseek(object->Fd(), 0, SEEK_CUR);
    } else if (moveMethod == FILE_END) {
        struct stat info;
        // The size comes from fstat, so the pointer has not moved yet if a later check fails. A
        // failed fstat gives -1, which the test below turns into an error.
        base = fstat(object->Fd(), &info) == 0 ? info.st_size : -1;
    } else if (moveMethod != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        FailFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    const int64_t target = static_cast<int64_t>(base) + offset;
    // Tested before lseek, which would refuse a negative position with a plain EINVAL; Windows has
    // its own code for this case. The pointer stays where it was.
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // A position past the end is allowed and does not change the file's size by itself.
    if (lseek(object->Fd(), static_cast<off_t>(target), SEEK_SET) < 0) {
        FailFromErrno();
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    }
    // Returns the low 32 bits only. Position 4294967306 comes back as 10, with 1 in the high part
    // if the caller passed a place for it.
    return static_cast<DWORD>(static_cast<uint64_t>(target));
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
    FileObject* object = LookUpFile(file);
    struct stat info;
    // For a bad handle LookUpFile has already set the last error, so errno is translated only when
    // fstat was the call that failed.
    if (object == nullptr || fstat(object->Fd(), &info) != 0) {
        if (object != nullptr) {
            FailFromErrno();
        }
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (sizeHigh != nullptr) {
        *sizeHigh = static_cast<DWORD>(size >> 32);
    }
    // The low half of the size: a file of 4294967301 bytes gives 5 here and 1 in sizeHigh.
    return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE file) {
    FileObject* object = LookUpFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    if (!object->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The current file pointer becomes the new end. Before the old end the file is cut; past it,
    // ftruncate extends the file with zero bytes. Callers therefore place the pointer with
    // SetFilePointer first.
    off_t position = lseek(object->Fd(), 0, SEEK_CUR);
    BeforeFileWrite();
    if (position < 0 || ftruncate(object->Fd(), position) != 0) {
        return FailFromErrno();
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    FileObject* object = LookUpFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    // Windows also wants write access for a flush, so a read-only handle is refused instead of
    // being flushed for nothing.
    if (!object->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Data only: the metadata a full fsync adds is not what callers flush for.
    if (fdatasync(object->Fd()) != 0) {
        return FailFromErrno();
    }
    return TRUE;
}

BOOL DeleteFileA(const char* fileName) {
    const std::string path = host::ResolvePath(fileName);
    // Follows links, so a symbolic link to a folder is refused like the folder itself, although
    // unlink could remove the link.
    if (IsDirectory(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) {
        return FailMissingOr(path);
    }
    // A cached listing would still hold the deleted name.
    host::ForgetDirectoryListings();
    return TRUE;
}

BOOL MoveFileA(const char* existingName, const char* newName) {
    return Move(existingName, newName, false);
}

BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags) {
    // Flags other than MOVEFILE_REPLACE_EXISTING are refused outright, so a caller is not left
    // believing that an unsupported one took effect.
    if ((flags & ~MOVEFILE_REPLACE_EXISTING) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An existing target may lose its contents, which counts as a write. The hook runs before Move
    // checks anything, so it is also called for a move that then fails.
    if ((flags & MOVEFILE_REPLACE_EXISTING) != 0) {
        BeforeFileWrite();
    }
    return Move(existingName, newName, (flags & MOVEFILE_REPLACE_EXISTING) != 0);
}

BOOL CopyFileA(const char* existingName, const char* newName, BOOL failIfExists) {
    return CopyRegularFile(host::ResolvePath(existingName), host::ResolvePath(newName), failIfExists != FALSE);
}

// The result has two meanings. If the path fits, it is the length without the null; otherwise it
// is the size needed with it. A path of 12 characters returns 13 for a buffer of 12, and 12 for a
// buffer of 13.
DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer) {
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) {
        FailFromErrno();
        return 0;
    }
    // Converted before it is measured, because the length that counts is that of the text the
    // caller receives.
    const std::string path = host::GameText(folder);
    const size_t length = path.size();
    if (buffer == nullptr || length >= bufferLength) {
        return static_cast<DWORD>(length + 1);
    }
    std::memcpy(buffer, path.c_str(), length + 1);
    return static_cast<DWORD>(length);
}

DWORD GetFileAttributesA(const char* fileName) {
    bool knownMissing = false;
    const std::string path = host::files::ResolvePathNotingMissing(fileName, knownMissing);
    // A name missing from its folder's current listing needs no system call: a scan that tries
    // several extensions of every file asks about many names that are not there.
    if (knownMissing) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) {
        FailFromErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    // Looks at the owner's write bit alone, not at whether this process could write;
    // FolderTakesNewFiles adds that second test.
    if ((info.st_mode & S_IWUSR) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // Starting at the second-last character skips a trailing slash. "/g/.cache/" gives the leaf
    // ".cache/", which is hidden. Because the leaf can keep its slash, "./" and "../" are excluded
    // below along with "." and "..".
    const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!leaf.empty() && leaf[0] == '.' && leaf != "." && leaf != ".." && leaf != "./" && leaf != "../") {
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it stands in when no other attribute was
    // set.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

BOOL CreateDirectoryA(const char* pathName, SECURITY_ATTRIBUTES* security) {
    const std::string path = host::ResolvePath(pathName);
    if (mkdir(path.c_str(), 0777) != 0) {
        // mkdir gives EEXIST whether a folder or a file holds the name, and both become
        // ERROR_ALREADY_EXISTS.
        if (errno == EEXIST) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        return FailFromErrno(true);
    }
    host::ForgetDirectoryListings();
    return TRUE;
}

BOOL RemoveDirectoryA(const char* pathName) {
    const std::string path = host::ResolvePath(pathName);
    // rmdir removes only an empty folder; one that still holds entries fails and stays.
    if (rmdir(path.c_str()) != 0) {
        return FailFromErrno();
    }
    host::ForgetDirectoryListings();
    return TRUE;
}

namespace host {

// An empty result means that the path can be reached. The other texts are worded to follow the
// path's name in a message.
std::string UnreachablePathReason(const char* gamePath) {
    struct stat info;
    if (gamePath != nullptr && stat(ResolvePath(gamePath).c_str(), &info) == 0) {
        return {};
    }
    // The errno left by the failed stat picks the reason. A null path made no such call, so ENOENT
    // stands in for it and the answer is "is missing".
    switch (gamePath == nullptr ? ENOENT : errno) {
        case ELOOP:
            return "leads round a loop of symbolic links";
        case ENAMETOOLONG:
            return "is too long a path to open";
        case EACCES:
        case EPERM:
            return "cannot be reached (permission denied)";
        case ENOTDIR:
            return "lies below a file, not a folder";
        default:
            return "is missing";
    }
}

// Finds out why a folder's entries can't be opened, checking the folder first and then the length
// of the joined path. PATH_MAX counts the closing null: with a limit of 4096, a folder of 4000
// characters, a slash and an entry of 95 are refused, while an entry of 94 still fits.
std::string UnlistableFolderReason(const char* gameFolder, const char* entry) {
    if (gameFolder == nullptr)
        return UnreachablePathReason(nullptr);
    std::string bare = gameFolder;
    // Trailing separators are dropped because the length check adds one of its own. The last
    // remaining character is kept, so a lone root does not become an empty path.
    while (bare.size() > 1 && (bare.back() == '\\' || bare.back() == '/'))
        bare.pop_back();
    if (std::string why = UnreachablePathReason(bare.c_str()); !why.empty())
        return why;
    // The folder opens, but what is looked for in it is named by a path longer than the system takes: it
    // would be missed, as if the folder did not hold it.
    if (ResolvePath(bare.c_str()).size() + 1 + std::strlen(entry) >= PATH_MAX)
        return "is too long a path for the files in it to be opened";
    return {};
}

// A null or unreachable path gives an empty answer just as a regular file does;
// UnreachablePathReason tells those cases apart.
std::string NotAFileReason(const char* gamePath) {
    struct stat info;
    if (gamePath == nullptr || stat(ResolvePath(gamePath).c_str(), &info) != 0) {
        return {};
    }
    return KindProblem(info.st_mode);
}

// Asks what already occupies a name. Unlike NotAFileReason it also notices a symbolic link whose
// target is gone, which stat alone would report as a missing file.
std::string InTheWayReason(const char* gamePath) {
    if (gamePath == nullptr)
        return {};
    const std::string path = ResolvePath(gamePath);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return {};
    // For a link this stat overwrites `info` with the target's data, so KindProblem judges what
    // the link leads to. A link to a folder answers "is a folder".
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0)
        return "is a symbolic link to nothing";
    return KindProblem(info.st_mode);
}

bool FolderTakesNewFiles(const char* gameFolder) {
    const DWORD attributes = GetFileAttributesA(gameFolder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return true;  // no folder: whatever tries to write there says what is missing
    // Both tests are needed: the attribute reflects the owner's write bit, while access asks about
    // this process. For root, access succeeds even on a folder without that bit.
    return (attributes & FILE_ATTRIBUTE_READONLY) == 0 && access(ResolvePath(gameFolder).c_str(), W_OK) == 0;
}

std::FILE* OpenStdioFile(const char* gamePath, const char* mode) {
    if (gamePath == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    // Checked before fopen, which can open a folder for reading and would wait on a FIFO for its
    // other end. A missing file gives an empty reason, so modes that create one still get through.
    const std::string reason = NotAFileReason(gamePath);
    if (!reason.empty()) {
        errno = reason == "is a folder" ? EISDIR : EINVAL;
        return nullptr;
    }
    std::FILE* file = std::fopen(ResolvePath(gamePath).c_str(), mode);
    // Only a plain read leaves the listings alone. Modes starting with another letter may create
    // the file, and any mode with "+" is treated the same way to be simple, though "r+" creates
    // nothing.
    if (mode[0] != 'r' || std::strchr(mode, '+') != nullptr) {
        ForgetDirectoryListings();
    }
    return file;
}

// On failure `version` is left as it was, so the caller must look at the result before using it.
bool ReadFileVersion(const char* gamePath, FileVersion* version) {
    files::FileStamp stamp;
    if (gamePath == nullptr || version == nullptr || !files::ReadStamp(ResolvePath(gamePath), stamp)) {
        return false;
    }
    *version = FileVersion{static_cast<uint64_t>(stamp.device),
                           static_cast<uint64_t>(stamp.inode),
                           static_cast<int64_t>(stamp.size),
                           {stamp.modified.tv_sec, stamp.modified.tv_nsec},
                           {stamp.changed.tv_sec, stamp.changed.tv_nsec},
                           stamp.settled};
    return true;
}

// Only the earlier version has to be keepable. One without that mark matches nothing, not even
// itself, so the caller treats the file as changed. The change time is compared as well because a
// program can set the modification time back after rewriting a file.
bool SameFileVersion(const FileVersion& then, const FileVersion& now) {
    return then.keepable && then.device == now.device && then.inode == now.inode && then.size == now.size &&
           then.modified[0] == now.modified[0] && then.modified[1] == now.modified[1] &&
           then.changed[0] == now.changed[0] && then.changed[1] == now.changed[1];
}

}  // namespace host
