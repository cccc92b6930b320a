// The save stream: one object describes its saved state once, as a sequence of transfers, and the same
// sequence counts, writes and reads the record. Every transfer is bounded; a read that would run past the
// record (or a count that could not fit in what is left) throws ReconError, which stops the restore.
#pragma once

#include <cstdint>
#include <cstring>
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
    // Inline, with the byte order turned only for a swapped record: objects make many transfers of a
    // few values each.
    void TransferShorts(int16_t* p, int32_t n) { TransferWords<uint16_t>(p, n, "16-bit values"); }
    void TransferShorts(uint16_t* p, int32_t n) { TransferWords<uint16_t>(p, n, "16-bit values"); }
    void TransferLongs(int32_t* p, int32_t n) { TransferWords<uint32_t>(p, n, "32-bit values"); }
    void TransferLongs(uint32_t* p, int32_t n) { TransferWords<uint32_t>(p, n, "32-bit values"); }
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
    // Throws ReconError unless `bytes` more bytes fit (read and write modes). Inline: every transfer
    // asks, and the answer is nearly always yes.
    void Require(int64_t bytes, const char* what) const {
        if (bytes < 0 || (mode == kCount ? position + bytes > INT32_MAX : position < 0 || position + bytes > size)) {
            Refuse(bytes, what);
        }
    }
    [[noreturn]] void Refuse(int64_t bytes, const char* what) const;
    void PadToEven();

    static uint16_t Turn(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
    static uint32_t Turn(uint32_t v) {
        return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
    }

    // `n` values of `Word` between memory and the record.
    template <typename Word>
    void TransferWords(void* p, int32_t n, const char* what) {
        const size_t bytes = static_cast<size_t>(n) * sizeof(Word);
        Require(static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(Word)), what);
        if (mode != kCount && n > 0) {
            uint8_t* record = buffer + position;
            std::memcpy(mode == kRead ? p : record, mode == kRead ? record : p, bytes);
            if (swap != 0) {
                auto* turned = static_cast<uint8_t*>(mode == kRead ? p : record);
                for (int32_t i = 0; i < n; ++i) {
                    Word v;
                    std::memcpy(&v, turned + i * sizeof(Word), sizeof(Word));
                    v = Turn(v);
                    std::memcpy(turned + i * sizeof(Word), &v, sizeof(Word));
                }
            }
        }
        position += static_cast<int32_t>(bytes);
    }
};
