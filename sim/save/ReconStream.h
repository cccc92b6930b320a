// The save stream: one object describes its saved state once, as a sequence of transfers, and the same
// sequence counts, writes and reads the record. Every transfer is bounded; a read that would run past the
// record (or a count that could not fit in what is left) throws ReconError, which stops the restore.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A save record that cannot be read (short, inflated, or holding impossible values).
class ReconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReconStream {
public:
    enum Mode : int16_t { kRead = 0, kWrite = 1, kCount = 2 };

    // The version every record is written with.
    static constexpr uint32_t kSaveVersion = 19;

    // A fresh counting stream.
    ReconStream() = default;
    ReconStream(uint8_t* buffer, int32_t size, int16_t mode, int16_t swap)
        : buffer(buffer), size(size), mode(mode), swap(swap) {}

    bool IsReading() const { return mode == kRead; }
    bool IsWriting() const { return mode == kWrite; }
    bool IsCounting() const { return mode == kCount; }
    int32_t Remaining() const { return size - position; }

    void TransferBytes(void* p, int32_t n);
    void TransferShorts(int16_t* p, int32_t n);
    void TransferShorts(uint16_t* p, int32_t n) { TransferShorts(reinterpret_cast<int16_t*>(p), n); }
    void TransferLongs(int32_t* p, int32_t n);
    void TransferLongs(uint32_t* p, int32_t n) { TransferLongs(reinterpret_cast<int32_t*>(p), n); }
    void TransferInts(int32_t* p, int32_t n) { TransferLongs(p, n); }
    void TransferFloats(float* p, int32_t n);
    // A length byte and up to 255 characters, then a pad to an even offset.
    void TransferPString(uint8_t* p);
    // The characters and a NUL, then a pad to an even offset.
    void TransferString(std::string& s);

    // A 32-bit element count that sizes an allocation: on reading it must not be negative, must not exceed
    // `limit`, and `count` elements of `bytesPerElement` bytes must fit in what is left of the record.
    void TransferCount(int32_t& count, int32_t bytesPerElement, int32_t limit = INT32_MAX);
    // On reading, throws ReconError when the record still holds unread bytes.
    void ExpectEnd() const;
    // Moves past the rest of the record (a record whose tail this build does not read).
    void SkipToEnd();

    uint8_t* buffer = nullptr;
    int32_t size = 0;
    int32_t position = 0;
    int16_t mode = kCount;
    int16_t swap = 0;

private:
    // Throws ReconError unless `bytes` more bytes fit (read and write modes).
    void Require(int64_t bytes, const char* what) const;
    void PadToEven();
};
