/*
 * Moves raw bytes, floats and text between an object's memory and a save record, with one call
 * serving reading, writing and counting. Each transfer checks its length first, copies unless
 * counting, then advances the shared position, so a counting pass yields the size that the write
 * pass must fill. Failed checks throw ReconError before the position moves past the bad item.
 */
#include "sim/save/ReconStream.h"

#include <cstring>
#include <string>

// A negative length is reported first in every mode; after that, a counting stream can only have
// failed by passing INT32_MAX.
void ReconStream::Refuse(int64_t bytes, const char* what) const {
    if (bytes < 0) {
        throw ReconError(std::string("save record: negative length for ") + what);
    }
    if (mode == kCount) {
        throw ReconError(std::string("save record: too large at ") + what);
    }
    throw ReconError(std::string("save record is short: ") + what + " needs " + std::to_string(bytes) +
                     " bytes at offset " + std::to_string(position) + " of " + std::to_string(size));
}

void ReconStream::TransferBytes(void* p, int32_t n) {
    Require(n, "bytes");
    if (mode == kRead) {
        std::memcpy(p, buffer + position, static_cast<size_t>(n));
    } else if (mode == kWrite) {
        std::memcpy(buffer + position, p, static_cast<size_t>(n));
    }
    position += n;
}

void ReconStream::TransferFloats(float* p, int32_t n) {
    // Floats pass as they are, also in a swapped record.
    Require(int64_t{n} * 4, "floats");
    if (mode == kRead) {
        std::memcpy(p, buffer + position, static_cast<size_t>(n) * 4);
    } else if (mode == kWrite) {
        std::memcpy(buffer + position, p, static_cast<size_t>(n) * 4);
    }
    // Cannot overflow: the 64-bit check above has already bounded the product.
    position += n * 4;
}

void ReconStream::PadToEven() {
    // Adds 1 at an odd offset, with no bounds check, so a read may end one past an odd-sized
    // record.
    position += position & 1;
}

void ReconStream::TransferPString(uint8_t* p) {
    Require(1, "string length");
    // Counting takes the length from memory too, so p must hold a valid string in that pass. From
    // an even offset, length 4 takes 5 bytes and a pad.
    const int32_t length = mode == kRead ? buffer[position] : p[0];
    Require(1 + int64_t{length}, "string");
    if (mode == kRead) {
        std::memcpy(p, buffer + position, static_cast<size_t>(length) + 1);
    } else if (mode == kWrite) {
        std::memcpy(buffer + position, p, static_cast<size_t>(length) + 1);
    }
    position += 1 + length;
    PadToEven();
}

void ReconStream::TransferString(std::string& s) {
    int64_t stored = static_cast<int64_t>(s.size()) + 1;
    if (mode == kRead) {
        // Guarantees a positive remainder; a negative one would become a huge search length in
        // memchr.
        Require(1, "text");
        const void* end = std::memchr(buffer + position, 0, static_cast<size_t>(size - position));
        if (end == nullptr) {
            throw ReconError("save record: text at offset " + std::to_string(position) + " has no terminating NUL");
        }
        stored = static_cast<const uint8_t*>(end) - (buffer + position) + 1;
        s.assign(reinterpret_cast<const char*>(buffer + position), static_cast<size_t>(stored - 1));
    } else {
        // Reading stops at the first NUL, so an embedded one would leave the rest of the text to
        // be taken for the next field.
        if (s.find('\0') != std::string::npos) {
            throw ReconError("save record: text holds a NUL");
        }
        Require(stored, "text");
        if (mode == kWrite) {
            std::memcpy(buffer + position, s.c_str(), static_cast<size_t>(stored));
        }
    }
    position += static_cast<int32_t>(stored);
    PadToEven();
}

void ReconStream::TransferCount(int32_t& count, int32_t bytesPerElement, int32_t limit) {
    TransferLongs(&count, 1);
    if (count < 0 || count > limit) {
        throw ReconError("save record: count " + std::to_string(count) + " at offset " + std::to_string(position - 4) +
                         " is out of range 0.." + std::to_string(limit));
    }
    // Checked before the caller allocates: 3 elements of 8 bytes with 20 left are refused, since
    // 24 exceeds 20.
    if (mode == kRead && int64_t{count} * bytesPerElement > Remaining()) {
        throw ReconError("save record: count " + std::to_string(count) + " at offset " + std::to_string(position - 4) +
                         " promises more than the " + std::to_string(Remaining()) + " bytes left");
    }
}

void ReconStream::ExpectEnd() const {
    if (mode == kRead && position != size) {
        // Reached when the final pad stepped beyond the record.
        if (position > size) {
            throw ReconError("save record is short: it ends at " + std::to_string(size) + ", reading stopped at " +
                             std::to_string(position));
        }
        throw ReconError("save record has " + std::to_string(size - position) + " unread bytes after offset " +
                         std::to_string(position));
    }
}

void ReconStream::SkipToEnd() {
    // A position already past the end stays put, so ExpectEnd still reports it.
    if (mode == kRead && position < size) {
        position = size;
    }
}
