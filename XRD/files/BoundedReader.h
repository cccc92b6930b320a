// Little-endian reading from a stream whose remaining length is known, so that a count read from a
// file can be checked against the bytes that are really there before anything is allocated for it.
#pragma once

#include <cstdint>
#include <istream>

// The bytes from the stream's position to its end; false when the stream cannot tell.
bool StreamBytesLeft(std::istream& in, uint64_t* left);

class BoundedReader {
public:
    BoundedReader(std::istream& in, uint64_t left) : in_(in), left_(left) {}

    uint64_t Left() const { return left_; }
    // False, reading nothing, when fewer than `count` bytes are left.
    bool Bytes(void* out, uint64_t count);
    bool Word(uint32_t* word);
    bool Half(uint16_t* half);
    bool Float(float* value);

private:
    std::istream& in_;
    uint64_t left_;
};
