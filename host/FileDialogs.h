// The open-file and save-file dialogs. A dialog is answered, in this order, by --open-file PATH or
// --save-file PATH when given (scripted runs, in either back end); by the next answer a test scripted
// (headless, host/HeadlessFileDialogs.h); by the file chooser that the game draws in the window that
// asked, which a higher layer installs at start-up; and is cancelled when none of these is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/Win32Types.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_LONGNAMES = 0x00200000;

// CommDlgExtendedError after a dialog returned FALSE: 0 when the user cancelled.
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// The fields the game fills; the others of the system's structure are not offered.
struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;           // the window that asks; null: the one holding the keyboard
    const char* lpstrFilter;  // may be null
    char* lpstrFile;          // in: the initial name; out: the chosen path, NUL-terminated
    DWORD nMaxFile;           // size of lpstrFile in bytes
    const char* lpstrTitle;   // may be null
    DWORD Flags;
};

// TRUE when a path was chosen. A path that does not fit in nMaxFile - 1 characters is not cut: the
// dialog returns FALSE, CommDlgExtendedError gives FNERR_BUFFERTOOSMALL and the first two bytes of
// lpstrFile the size it needs (with its NUL; low byte first). With OFN_FILEMUSTEXIST
// (open) or OFN_PATHMUSTEXIST a path naming nothing is not accepted (FALSE, as if cancelled).
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
DWORD CommDlgExtendedError();
// The size in bytes a path needs that did not fit, read from lpstrFile after FNERR_BUFFERTOOSMALL.
inline size_t FileDialogNeededSize(const OPENFILENAMEA& dialog) {
    if (dialog.lpstrFile == nullptr || dialog.nMaxFile < 2)
        return 0;
    return static_cast<uint8_t>(dialog.lpstrFile[0]) | static_cast<size_t>(static_cast<uint8_t>(dialog.lpstrFile[1]))
                                                           << 8;
}

namespace host {

// The chooser the user answers a dialog in, drawn by a layer above this one.
class IFileChooser {
public:
    // The path chosen, "" when the user cancelled or no window could show the chooser.
    virtual std::string ChooseFile(bool save, const OPENFILENAMEA& dialog) = 0;

protected:
    ~IFileChooser() = default;
};

// Null: no chooser (dialogs not otherwise answered are cancelled).
void InstallFileChooser(IFileChooser* chooser);

}  // namespace host
