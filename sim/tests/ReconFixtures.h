// Save-record test helpers: hand-built byte fixtures (independent of the stream) and a three-pass run of
// one object through a record.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "resfile/base/MacHandle.h"
#include "sim/save/ReconStream.h"

// Little- or big-endian bytes written one value at a time.
struct FixtureBytes {
    std::vector<uint8_t> bytes;
    bool big = false;

    FixtureBytes& U8(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    FixtureBytes& S16(int32_t value) { return Int(static_cast<uint32_t>(value), 2); }
    FixtureBytes& S32(int64_t value) { return Int(static_cast<uint32_t>(value), 4); }
    // Floats are always stored in the writer's own (little-endian) order.
    FixtureBytes& F32(float value) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
        return *this;
    }
    FixtureBytes& Int(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = big ? 8 * (width - 1 - i) : 8 * i;
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }
};

// A record handle: header (marker, zeros, version, tag in the fixture's byte order) and the data.
inline MacHandle* MakeRecordHandle(const std::vector<uint8_t>& data, uint32_t version, uint32_t tag, bool big) {
    FixtureBytes header;
    header.big = big;
    header.U8(0).U8(0).U8(0).U8(0).Int(version, 4).Int(tag, 4);
    MacHandle* handle = NewHandle(static_cast<int32_t>(header.bytes.size() + data.size()));
    std::memcpy(handle->data, header.bytes.data(), header.bytes.size());
    if (!data.empty()) {
        std::memcpy(handle->data + header.bytes.size(), data.data(), data.size());
    }
    return handle;
}

// Reads `data` into `object` with a read stream over exactly those bytes and checks that all were used.
template <typename Fn>
void ReadFixture(std::vector<uint8_t> data, Fn&& transfer, int16_t swap = 0) {
    ReconStream reader(data.data(), static_cast<int32_t>(data.size()), ReconStream::kRead, swap);
    transfer(reader);
    reader.ExpectEnd();
}

// Counts, then writes; checks the count pass measured exactly what the write pass wrote.
template <typename Fn>
std::vector<uint8_t> WriteThreeModes(Fn&& transfer) {
    ReconStream counter;
    transfer(counter);
    std::vector<uint8_t> data(static_cast<size_t>(counter.position), 0xA3);
    ReconStream writer(data.data(), counter.position, ReconStream::kWrite, 0);
    transfer(writer);
    EXPECT_EQ(writer.position, counter.position) << "count and write passes differ";
    return data;
}
