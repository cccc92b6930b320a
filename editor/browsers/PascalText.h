// A length-prefixed string as the browsers show it; empty for none.
#pragma once

#include <string>

#include "resfile/base/PString.h"

inline std::string PascalText(ConstPStr text) {
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}
