// A four-character file-type code, first character in the most significant byte. File types name
// their files' extensions with the first three characters.
#pragma once

#include <cstdint>
#include <string>

class FourCC {
public:
    // "****": files of any type.
    static constexpr uint32_t kAnyType = 0x2A2A2A2A;

    FourCC() : value_(0) {}
    // Left-aligned: a code of fewer than four characters in the low bytes moves to the high ones, so
    // the three-character 0x00435354 becomes 0x43535400.
    explicit FourCC(uint32_t number);
    // The first up to four characters; missing ones are 0.
    explicit FourCC(const char* text);

    uint32_t GetValue() const { return value_; }
    std::string ToString4() const;
    std::string ToString3() const;
    // ".*" for any type, else '.' and the code's characters up to the third (stopping at a 0).
    void AppendExtension(std::string& text) const;

    auto operator<=>(const FourCC&) const = default;

private:
    uint32_t value_;
};
