// Private-profile (ini) files: the Windows functions that read and write named sections of
// "key=value" lines.
//
// Sections and keys are compared without regard to ASCII case; keys and values are trimmed of
// blanks and tabs; a value enclosed in a pair of the same quote (" or ') loses them when read as one
// value; lines starting with ';' are comments; the first of two equal sections or keys wins. A
// missing file reads as empty. Writes rewrite only the line they change and keep every other line
// (comments, blank lines, line endings) as it was.
//
// Windows looks for a bare file name in its own folder; here the name goes through host::ResolvePath
// like every other path (relative to the working folder). The last file read is kept only while its
// size and times show it unchanged, so edits made by other programs are seen at once (Windows caches
// them), and a caller that asks again with a larger buffer does not read the file again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Win32Types.h"

// With section and key: copies the value, or `defaultValue` (null reads as "") when the key is
// missing, and returns its length. A value cut to the buffer returns size - 1.
// With a null key: the section's key names, each NUL-terminated, the list ended by an extra NUL.
// With a null section: the file's section names, the same way. A cut list ends in two NULs and
// returns size - 2. A missing section or file gives the default instead of a list.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName);
// The value read as a number: optional sign, decimal, or hexadecimal after "0x"; reading stops at
// the first other character. `defaultValue` when the key is missing or empty.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName);
// Sets key=value in the section, adding the section at the end of the file and the key at the end of
// the section when missing, and creating the file when needed. A null value deletes the key; a null
// key deletes the whole section. FALSE (GetLastError set) when the file cannot be read or written.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

namespace host {

// The lines of the ini file that every look-up passes over, one sentence each in file order: a section
// or a key that repeats an earlier one ("line 5: a second key Data in [Directories] is ignored; the
// first wins"). Empty for a missing file.
std::vector<std::string> IgnoredProfileLines(const char* fileName);
// The value of `key` in `section` as written in the file, in its own bytes (its quotes stripped, as a read
// strips them), so that a message can show it as written (host::ShownSystemName) and not as the code page's
// letters; nothing when the key is missing.
std::optional<std::string> ProfileValueAsWritten(const char* section, const char* key, const char* fileName);

}  // namespace host
