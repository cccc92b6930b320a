/*
 * Packs up to four characters into one number and unpacks them as text or as a file extension.
 * Both constructors align to the left, so the text "BHA" and the number 0x424841 give the same
 * value, 0x42484100.
 */
#include "resfile/paths/FourCC.h"

FourCC::FourCC(uint32_t number) : value_(number) {
    if (number == 0) {
        return;
    }
    if (number <= 0xFF) {
        value_ = number << 24;
    } else if (number <= 0xFFFF) {
        value_ = number << 16;
    } else if (number <= 0xFFFFFF) {
        value_ = number << 8;
    }
}

FourCC::FourCC(const char* text) : value_(0) {
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        value_ |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (24 - 8 * i);
    }
}

std::string FourCC::ToString4() const {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Missing characters come out as 0 bytes, so the text is always four long.
        text.push_back(static_cast<char>(value_ >> (24 - 8 * i)));
    }
    return text;
}

std::string FourCC::ToString3() const {
    return ToString4().substr(0, 3);
}

void FourCC::AppendExtension(std::string& text) const {
    if (value_ == kAnyType) {
        text += ".*";
        return;
    }
    text.push_back('.');
    for (int i = 0; i < 3; ++i) {
        const char c = static_cast<char>(value_ >> (24 - 8 * i));
        if (c == '\0') {
            break;
        }
        text.push_back(c);
    }
}
