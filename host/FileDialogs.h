// The system's open-file and save-file dialogs. The headless back end answers them from a script
// (host/HeadlessFileDialogs.h).
// Stand-in: the SDL back end answers them from --open-file PATH and --save-file PATH, and cancels when
// the option is missing; a file chooser drawn by the game replaces it.
#pragma once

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
    HWND hwndOwner;
    const char* lpstrFilter;  // may be null
    char* lpstrFile;          // in: the initial name; out: the chosen path, NUL-terminated
    DWORD nMaxFile;           // size of lpstrFile in bytes
    const char* lpstrTitle;   // may be null
    DWORD Flags;
};

// TRUE when a path was chosen. A path that does not fit in nMaxFile - 1 characters is not cut: the
// dialog returns FALSE and CommDlgExtendedError gives FNERR_BUFFERTOOSMALL. With OFN_FILEMUSTEXIST
// (open) or OFN_PATHMUSTEXIST a path naming nothing is not accepted (FALSE, as if cancelled).
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
DWORD CommDlgExtendedError();
