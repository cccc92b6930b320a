// Files and directories: the Win32 file functions the game calls, over POSIX files.
//
// Paths are the game's paths: `\` or `/` separators, any letter case, and an optional drive letter
// ("C:\...") mapped to a configured root. Every component that exists is found without regard to
// case (through a cached directory listing), so "tovis.ini" opens "Tovis.ini". Components that do not
// exist keep the case they were given, which is the case a newly created file or folder gets.
#pragma once

#include <cstdint>
#include <string>

#include "host/Handles.h"

constexpr DWORD MAX_PATH = 260;

// Access (CreateFileA's desiredAccess).
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

// Sharing. Linux does not lock files against other openers; the bits are accepted and not enforced.
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

// Creation modes.
constexpr DWORD CREATE_NEW = 1;         // fails (ERROR_FILE_EXISTS) when the file exists
constexpr DWORD CREATE_ALWAYS = 2;      // creates or truncates; ERROR_ALREADY_EXISTS when it existed
constexpr DWORD OPEN_EXISTING = 3;      // fails (ERROR_FILE_NOT_FOUND) when it does not exist
constexpr DWORD OPEN_ALWAYS = 4;        // opens or creates; ERROR_ALREADY_EXISTS when it existed
constexpr DWORD TRUNCATE_EXISTING = 5;  // fails when missing; needs GENERIC_WRITE; truncates to 0

// Attributes.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// SetFilePointer origins and failure values.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;  // 100 ns units since 1601-01-01
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];  // always empty: there are no short names
};

// The place in the file of a ReadFile or WriteFile that passes one. Only Offset and OffsetHigh are
// read: files are never opened for asynchronous transfers here, so hEvent must be null and the call
// is done when it returns.
struct OVERLAPPED {
    uintptr_t Internal;
    uintptr_t InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};

// Security attributes are ignored; overlapped (asynchronous) I/O is not offered. A template file, an
// open file with read access, gives a file that the call creates its permission bits (on Windows, its
// attributes); it is ignored when an existing file is opened. Returns INVALID_HANDLE_VALUE on
// failure, with GetLastError set (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_FILE_EXISTS,
// ERROR_ACCESS_DENIED, ERROR_INVALID_PARAMETER, ERROR_INVALID_HANDLE for a template that is no file).
// A path that is not a regular file (a folder, a FIFO, a device) fails at once with ERROR_ACCESS_DENIED
// (host::NotAFileReason says why): nothing the game opens may block it.
HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Without `overlapped`, the transfer starts at the file position and moves it; reading at the end of
// the file succeeds with 0 bytes read. With `overlapped`, it starts at the offset given there, and a
// read that starts at or past the end fails with ERROR_HANDLE_EOF. Windows then moves the file
// position behind the bytes; here the position stays where it was (one call, not two), which callers
// that give offsets have no use for.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped);
// Moves the position; returns the new position's low 32 bits (and the high ones through
// distanceHigh when given), or INVALID_SET_FILE_POINTER with GetLastError set (ERROR_NEGATIVE_SEEK
// for a position before the start). Without distanceHigh the distance is a signed 32-bit value.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// Low 32 bits of the size; the high ones through sizeHigh when given.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// Cuts or extends the file at the current position.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);

BOOL DeleteFileA(const char* fileName);
// Never replaces an existing target (ERROR_ALREADY_EXISTS), whatever the letter case of its name.
// Moves folders as well as files.
BOOL MoveFileA(const char* existingName, const char* newName);
// MoveFileExA's flags. Only replacing is offered.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
// Without flags, MoveFileA. With MOVEFILE_REPLACE_EXISTING an existing target file is replaced in
// one step, so that it is never missing in between; a target that is a folder or read-only, or a
// folder as the source of a replace, fails with ERROR_ACCESS_DENIED. Other flags fail with
// ERROR_INVALID_PARAMETER. A move to another file system fails: it would not be one step.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags);
// Copies contents (and permissions); with failIfExists an existing target fails with
// ERROR_FILE_EXISTS.
BOOL CopyFileA(const char* existingName, const char* newName, BOOL failIfExists);
// INVALID_FILE_ATTRIBUTES when the path does not exist. A file without write permission is
// FILE_ATTRIBUTE_READONLY; a name starting with '.' is FILE_ATTRIBUTE_HIDDEN; an ordinary file
// with no other attribute is FILE_ATTRIBUTE_NORMAL.
DWORD GetFileAttributesA(const char* fileName);
// The folder the process runs in, terminated, and its length; when it does not fit, the size the buffer
// needs (terminator included) and the buffer is left alone. Windows writes `\` separators; we write the
// system's own, as the path is shown to the person at the terminal.
DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer);
// Creates one folder (the parent must exist); ERROR_ALREADY_EXISTS when the name is taken.
BOOL CreateDirectoryA(const char* pathName, SECURITY_ATTRIBUTES* security);
BOOL RemoveDirectoryA(const char* pathName);

// Directory search with the Windows wildcard rules: `*` any run, `?` one character, letters
// compared without regard to case, and a pattern ending in ".*" also matches names without a dot
// (so "*.*" matches every name). "." and ".." are reported as on Windows when the pattern matches
// them. Symbolic links are never reported, so walks cannot loop. The pattern is only allowed in the
// last component. Returns INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches
// (ERROR_PATH_NOT_FOUND when the folder is missing); FindNextFileA fails with ERROR_NO_MORE_FILES at
// the end. Names come in a stable order (sorted), which Windows does not promise but tests like.
HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData);
BOOL FindNextFileA(HANDLE findFile, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE findFile);

// The drives, as the game's paths name them: "C:\" always (an unconfigured drive letter reaches the
// whole Linux file system from "/"), and every other letter given a root with host::SetDriveRoot, in
// letter order. GetLogicalDriveStringsA writes each root ("C:\") with its NUL and one more NUL at the
// end, and returns the characters written without that last NUL; when the buffer is too small it
// writes nothing and returns the size needed, the last NUL included.
DWORD GetLogicalDriveStringsA(DWORD bufferLength, char* buffer);
constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;
// A drive whose root is an existing folder is fixed: Linux mounts are not told apart. Any other root
// path, or a root that does not exist, has no root directory.
UINT GetDriveTypeA(const char* rootPathName);

namespace host {

// The real Linux path of a game path: separators made '/', a drive letter replaced by its root, and
// every existing component spelled as it is on disk. Missing components keep the given spelling, so
// the result is also the path to create. Code that opens files with C stdio calls this first.
std::string ResolvePath(const char* gamePath);
// Maps a drive letter to a folder ("C" -> "/home/me/tovis"). A drive without a root maps to "/".
void SetDriveRoot(char driveLetter, const std::string& root);
// The cached directory listings are dropped when the host itself creates, renames or deletes
// entries; a name missed in a cached folder is looked for again only when the folder has changed
// since it was listed. Code that changes folders behind the host's back (std::filesystem in tools,
// fopen of a new file) calls this so that the next lookup sees the change whatever it was.
void ForgetDirectoryListings();

// Why the game path cannot be opened as a file: "is a folder", "is a FIFO", "is a device" or "is a
// socket"; empty for a regular file or a path that does not exist. Opening a FIFO or a device would
// block or never end, so code that opens files with C++ streams or C stdio asks this first
// (CreateFileA refuses such paths itself, with ERROR_ACCESS_DENIED).
std::string NotAFileReason(const char* gamePath);

// What tells one state of a file from another, so that what was read from it can be kept until it
// changes. A version read while the file may still be changing within the file times' resolution is
// not keepable: whatever was read with it must be read again next time.
struct FileVersion {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified[2] = {};
    int64_t changed[2] = {};
    bool keepable = false;
};
// The version of the file at the game path; false when there is nothing there to read it from.
bool ReadFileVersion(const char* gamePath, FileVersion* version);
// Whether what was read at `then` still holds at `now`: `then` was keepable and nothing changed since.
bool SameFileVersion(const FileVersion& then, const FileVersion& now);

// Windows wildcard match of one name (the rules of FindFirstFileA), exposed for the tests.
bool MatchesWildcard(const char* pattern, const char* name);

}  // namespace host
