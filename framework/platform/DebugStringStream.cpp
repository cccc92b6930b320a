/*
 * Builds up a text from chained insertions and hands it to the framework's debug stream in a
 * single write.
 */
#include "framework/platform/DebugStringStream.h"

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"

#include <cstdio>

DebugStringStream& DebugStringStream::operator<<(const char* text) {
    // Appending a null pointer to a std::string is undefined, so null adds nothing.
    if (text != nullptr) {
        text_ += text;
    }
    return *this;
}

DebugStringStream& DebugStringStream::operator<<(const std::string& text) {
    text_ += text;
    return *this;
}

DebugStringStream& DebugStringStream::operator<<(int32_t value) {
    text_ += std::to_string(value);
    return *this;
}

DebugStringStream& DebugStringStream::operator<<(double value) {
    // %g writes at most six significant digits, so even "-1.79769e+308" fits.
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    text_ += buffer;
    return *this;
}

void DebugStringStream::Flush() {
    if (GetFrameWorkInterface() != nullptr) {
        if (cIJXDebugStream* stream = GetFrameWorkInterface()->GetDebugStream()) {
            stream->WriteText(text_.c_str());
        }
    }
    // Cleared even when no stream took the text.
    text_.clear();
}
