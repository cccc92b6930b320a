// ASCII case folding for names the window system compares without regard to case. Never the C
// library's locale: its tables change with the language.
#pragma once

#include <string>

namespace host::detail {

inline std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace host::detail
