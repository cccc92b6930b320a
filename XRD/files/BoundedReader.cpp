/*
 * Each typed read goes through Bytes, which checks the count of bytes left and lowers it after a
 * successful read. StreamBytesLeft measures such a count by seeking to the end and back.
 */
#include "XRD/files/BoundedReader.h"

#include <cstring>

#include "XRD/files/LittleEndianWords.h"

bool StreamBytesLeft(std::istream& in, uint64_t* left) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1) || !in.seekg(0, std::ios::end)) {
        return false;
    }
    const std::istream::pos_type end = in.tellg();
    // The position is put back before success is answered, so that reading goes on from where it
    // was.
    if (end == std::istream::pos_type(-1) || !in.seekg(start) || end < start) {
        return false;
    }
    *left = static_cast<uint64_t>(end - start);
    return true;
}

bool BoundedReader::Bytes(void* out, uint64_t count) {
    if (count > left_ || !in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count))) {
        return false;
    }
    left_ -= count;
    return true;
}

bool BoundedReader::Word(uint32_t* word) {
    uint8_t b[4];
    if (!Bytes(b, 4)) {
        return false;
    }
    *word = LittleEndianWord(b);
    return true;
}

bool BoundedReader::Half(uint16_t* half) {
    uint8_t b[2];
    if (!Bytes(b, 2)) {
        return false;
    }
    *half = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

// Keeps the word's bit pattern: the bytes 00 00 80 3F give 1.0.
bool BoundedReader::Float(float* value) {
    uint32_t word = 0;
    if (!Word(&word)) {
        return false;
    }
    std::memcpy(value, &word, sizeof word);
    return true;
}
