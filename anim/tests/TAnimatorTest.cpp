#include "anim/TAnimator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/save/ReconStream.h"

namespace {

// Little-endian bytes, built without the stream.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& Int(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    Bytes& F32(float value) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        data.insert(data.end(), raw, raw + 4);
        return *this;
    }
};

void Read(TAnimator& animator, std::vector<uint8_t> data, uint32_t version) {
    ReconStream reader(data.data(), static_cast<int32_t>(data.size()), ReconStream::kRead, 0);
    animator.Reconstitute(reader, version);
    reader.ExpectEnd();
}

TEST(TAnimatorTest, TheRecordRoundTripsInEveryModeAndVersion) {
    for (const uint32_t version : {19u, 13u, 12u}) {
        SCOPED_TRACE(version);
        TAnimator saved;
        saved.h = 12.5f;
        saved.v = -3.0f;
        saved.direction = 1.75f;
        saved.routeIndex = 1;
        saved.route = {WorldPoint{.v = 20, .h = 10}, WorldPoint{.v = 40, .h = 30}};
        saved.eventCount = 2;
        saved.animating = 1;

        ReconStream counter;
        saved.Reconstitute(counter, version);
        std::vector<uint8_t> data(static_cast<size_t>(counter.position));
        ReconStream writer(data.data(), counter.position, ReconStream::kWrite, 0);
        saved.Reconstitute(writer, version);
        EXPECT_EQ(writer.position, counter.position);

        Bytes expected;
        expected.F32(12.5f).F32(-3.0f).F32(1.75f).Int(1, 2).Int(2, 2).Int(10, 4).Int(20, 4).Int(30, 4).Int(40, 4);
        if (version >= 13) {
            expected.Int(2, 4).Int(1, 4);
        }
        EXPECT_EQ(data, expected.data);

        TAnimator loaded;
        Read(loaded, data, version);
        EXPECT_EQ(loaded.h, 12.5f);
        EXPECT_EQ(loaded.direction, 1.75f);
        ASSERT_EQ(loaded.route.size(), 2u);
        EXPECT_EQ(loaded.route[1].h, 30);
        EXPECT_EQ(loaded.route[1].v, 40);
        EXPECT_EQ(loaded.IsWalking(), 1);
        EXPECT_EQ(loaded.eventCount, version >= 13 ? 2 : 0);
    }
}

TEST(TAnimatorTest, ARecordWithoutARouteIsNotWalking) {
    Bytes record;
    record.F32(1).F32(2).F32(0).Int(0xFFFF, 2).Int(0, 2).Int(0, 4).Int(0, 4);
    TAnimator loaded;
    loaded.walking = true;
    Read(loaded, record.data, 19);
    EXPECT_EQ(loaded.IsWalking(), 0);
    EXPECT_TRUE(loaded.route.empty());
}

TEST(TAnimatorTest, ImpossibleRoutesAndShortRecordsAreRefused) {
    struct Case {
        const char* name;
        uint32_t routeIndex;
        uint32_t count;
        int points;
        bool events;
    };
    const Case cases[] = {
        {"negative count", 0xFFFF, 0xFFFF, 0, true}, {"count beyond the record", 0, 3, 2, true},
        {"oversized count", 0, 0x7FFF, 0, true},     {"index below -1", 0xFFFE, 1, 1, true},
        {"events missing", 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes record;
        record.F32(1).F32(2).F32(0).Int(c.routeIndex, 2).Int(c.count, 2);
        for (int i = 0; i < c.points; ++i) {
            record.Int(5, 4).Int(6, 4);
        }
        if (c.events) {
            record.Int(0, 4).Int(0, 4);
        }
        TAnimator loaded;
        EXPECT_THROW(Read(loaded, record.data, 19), ReconError);
    }
}

}  // namespace
