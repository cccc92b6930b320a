// The text of a debug dump, collected piece by piece in a growable buffer and sent to the debug output
// in one go, so that a dump's lines are not interleaved with other output.
#pragma once

#include <cstdint>
#include <string>

class DebugStringStream {
public:
    DebugStringStream& operator<<(const char* text);
    DebugStringStream& operator<<(const std::string& text);
    DebugStringStream& operator<<(int32_t value);
    DebugStringStream& operator<<(double value);

    // The text collected since the last flush.
    const std::string& GetText() const { return text_; }
    // Sends the collected text to the debug output (the framework's debug stream, when there is one) and
    // starts again empty.
    void Flush();

private:
    std::string text_;
};
