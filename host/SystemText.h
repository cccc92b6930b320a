// Text at the system's edge. Inside the program every string is Windows-1252; the system speaks UTF-8:
// file names and paths on disk, the command line, the ini file, standard output and error. The host
// converts at that edge, so that a name typed as "dätä" is the UTF-8 name every other program shows.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The program's text as the system takes it: UTF-8.
std::string SystemText(std::string_view gameText);
// The system's text as the program takes it. Each well-formed UTF-8 character becomes its Windows-1252
// byte ('?' for one the code page lacks); a byte that starts no well-formed sequence is kept as it is,
// the Windows-1252 character of that number. So a name an older program wrote in the code page itself
// ("d\xE4t\xE4.zrp" on disk) reads as the name it was meant to be, and the file layer opens it again
// under that name (host/Files.h).
std::string GameText(std::string_view systemText);

}  // namespace host
