/*
 * Looks up a system error number in a fixed table and hands its sentence to the caller, either in
 * the caller's buffer or in a newly allocated block. A failure returns 0 and leaves its reason as
 * the last error. Allocated blocks come from malloc and go back through LocalFree, so the two must
 * stay on the same allocator.
 */
#include "host/SystemErrors.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/Memory.h"

namespace {

// The text has no line end; FormatMessageA adds it.
struct ErrorText {
    DWORD code;
    const char* text;
};

// The numbers this host reports, in the system's words.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough storage is available to process this command."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_NEGATIVE_SEEK, "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_NOT_LOCKED, "The segment is already unlocked."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_MORE_DATA, "More data is available."},
};

}  // namespace

DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD, char* buffer, DWORD size, void*) {
    // Texts from a caller's own string or module are not supported, so a non-null source is
    // refused even when the system flag is set.
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || source != nullptr || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* found = nullptr;
    for (const ErrorText& entry : kTexts) {
        if (entry.code == messageId)
            found = entry.text;
    }
    if (found == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    // System messages on Windows end in a carriage return and line feed. "Access is denied." has
    // 17 characters and so returns 19; the terminator is copied but not counted.
    const std::string text = std::string(found) + "\r\n";
    // With this flag `buffer` is really the address of a char pointer, which receives the new
    // block. The caller owns the block, and `size` plays no part.
    if ((flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        auto* made = static_cast<char*>(std::malloc(text.size() + 1));
        if (made == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(made, text.c_str(), text.size() + 1);
        *reinterpret_cast<char**>(buffer) = made;
        return static_cast<DWORD>(text.size());
    }
    // The text is not cut to fit: "Access is denied." needs a size of at least 20, and with less
    // the buffer is left untouched.
    if (text.size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// Null is allowed, as free ignores it; the null result means success, as on Windows.
HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
