/*
 * One cursor walks the data: it passes each named text and its NUL in turn, then requires zeros up
 * to the end. The first fault met returns at once as a sentence fragment. `names` must not be
 * empty, since its front and back are used in the reasons.
 */
#include "resfile/base/NulEndedTexts.h"

#include "framework/platform/CodePageTables.h"

namespace {

std::string HexByte(uint8_t byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

}  // namespace

std::string NulEndedTextsDamage(const uint8_t* data, int32_t size, const std::vector<const char*>& names,
                                size_t least) {
    if (size <= 0 || data == nullptr)
        return "it is empty (0 bytes), without even the end of its " + std::string(names.front());
    int32_t at = 0;
    for (size_t text = 0; text < names.size(); ++text) {
        if (at == size) {
            // Data may stop cleanly between texts once `least` are read. With two names and
            // `least` 1, the bytes 61 00 are whole; with `least` 2 they end before the second.
            if (text >= least)
                return {};
            return "its " + std::to_string(size) + " bytes end before its " + names[text];
        }
        for (; at < size && data[at] != 0; ++at) {
            if (!IsPrintableGameChar(data[at]))
                return "byte " + std::to_string(at) + ", in its " + names[text] + ", is " + HexByte(data[at]) +
                       ", not a character of text";
        }
        // The loop above stopped at the end of the data, not at a NUL.
        if (at == size)
            return "its " + std::string(names[text]) + " has no end within its " + std::to_string(size) +
                   " bytes: it is cut";
        ++at;  // the NUL
    }
    for (; at < size; ++at) {
        if (data[at] != 0)
            return "byte " + std::to_string(at) + ", after its " + names.back() + ", is " + HexByte(data[at]) +
                   " where only 0 may follow";
    }
    return {};
}
