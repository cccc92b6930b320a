// Whole numbers written on the command line and in input scripts: digits only, with no spaces, no
// suffix and no '+'; a minus sign only where negative numbers are allowed.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace host::detail {

// False when the text is not all digits or does not fit.
inline bool ParseWholeNumber(std::string_view text, int64_t* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc{} && end == text.data() + text.size();
}

// A whole number with an optional leading minus sign.
inline bool ParseSignedNumber(std::string_view text, int64_t* value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!ParseWholeNumber(negative ? text.substr(1) : text, value)) {
        return false;
    }
    if (negative) {
        *value = -*value;
    }
    return true;
}

}  // namespace host::detail
