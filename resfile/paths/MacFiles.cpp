/*
 * Bridges length-prefixed paths and memory handles to the host's file functions. Both dialogs go
 * through one helper, where opening and saving differ by one flag and by the call made. Writing a
 * handle is separate from them and takes an ordinary zero-terminated path.
 */
#include "resfile/paths/MacFiles.h"

#include "host/FileDialogs.h"
#include "host/Files.h"

#include <cstring>
#include <string>

namespace {

int16_t ShowDialog(bool save, PStr path, ConstPStr title) {
    // Cleared before the dialog opens, so a cancelled choice leaves an empty path.
    PStrClear(path);
    char name[256] = {};
    const std::string caption(reinterpret_cast<const char*>(title + 1), title[0]);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof(name);
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags = OFN_LONGNAMES | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!save) {
        dialog.Flags |= OFN_FILEMUSTEXIST;
    }
    if ((save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)) == FALSE) {
        return 0;
    }
    const size_t length = std::strlen(name);
    if (length > 255) {
        return 0;
    }
    path[0] = static_cast<uint8_t>(length);
    std::memcpy(path + 1, name, length);
    return 1;
}

}  // namespace

int16_t MacGetFileDialog(PStr path, ConstPStr title) {
    return ShowDialog(false, path, title);
}

int16_t MacSaveFileDialog(PStr path, ConstPStr title) {
    return ShowDialog(true, path, title);
}

int16_t WriteHandleToFile(MacHandle* handle, const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return -1;
    }
    const auto size = static_cast<DWORD>(GetHandleSize(handle));
    DWORD written = 0;
    // A size of 0 skips the write and leaves `written` at 0, so an empty handle still counts as
    // completely written.
    const bool wrote = size == 0 || WriteFile(file, HLock(handle), size, &written, nullptr) != FALSE;
    HUnlock(handle);
    // Closed before the result is worked out, so the file is released after a failed write too,
    // and a failing close gives -1.
    const bool closed = CloseHandle(file) != FALSE;
    return wrote && written == size && closed ? 0 : -1;
}
