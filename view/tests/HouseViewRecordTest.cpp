// The view's 'HOUS' record: written and read back through the save stream, older records without the
// rotation, and values out of range from a saved file.
#include <gtest/gtest.h>

#include <vector>

#include "sim/save/ReconStream.h"
#include "view/house/HouseViewRecord.h"

namespace {

// The record's bytes as written with `version`.
std::vector<uint8_t> Write(HouseViewRecord record, uint32_t version) {
    // The first pass runs over a default stream with no buffer, only to learn from its position
    // how many bytes this version takes; the second pass then writes into a vector of exactly that
    // size.
    ReconStream counter;
    record.Transfer(counter, version);
    std::vector<uint8_t> bytes(static_cast<size_t>(counter.position));
    ReconStream writer(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kWrite, 0);
    record.Transfer(writer, version);
    return bytes;
}

// Fields the given version doesn't carry keep the values they have in `into`, so a caller can see
// what an older record leaves alone. Bytes left over after the transfer fail at ExpectEnd.
HouseViewRecord Read(std::vector<uint8_t> bytes, uint32_t version, HouseViewRecord into = {}) {
    ReconStream reader(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
    into.Transfer(reader, version);
    reader.ExpectEnd();
    return into;
}

TEST(HouseViewRecordTest, TheViewsStateComesBackAsItWasSaved) {
    HouseViewRecord saved;
    saved.cutawayMode = true;
    saved.zoom = 3;
    saved.originX = -1200;
    saved.originY = 340;
    saved.rotation = 2;
    const std::vector<uint8_t> bytes = Write(saved, ReconStream::kSaveVersion);
    // Four bytes of modes, three longs for the zoom and the origin, and a two-byte rotation: 4 +
    // 12 + 2.
    EXPECT_EQ(bytes.size(), 18u);
    const HouseViewRecord back = Read(bytes, ReconStream::kSaveVersion);
    EXPECT_FALSE(back.wallMode);
    EXPECT_TRUE(back.cutawayMode);
    EXPECT_EQ(back.zoom, 3);
    EXPECT_EQ(back.originX, -1200);
    EXPECT_EQ(back.originY, 340);
    EXPECT_EQ(back.rotation, 2);
    EXPECT_EQ(back.damage, "");
}

TEST(HouseViewRecordTest, RecordsBeforeVersionNineLeaveTheRotation) {
    HouseViewRecord saved;
    saved.rotation = 3;
    const std::vector<uint8_t> bytes = Write(saved, 8);
    // The same layout without the two-byte rotation at its end.
    EXPECT_EQ(bytes.size(), 16u);
    HouseViewRecord current;
    current.rotation = 1;
    // The view's own 1 stays; the saved 3 never reached the bytes.
    EXPECT_EQ(Read(bytes, 8, current).rotation, 1);
}

struct OutOfRange {
    int32_t modes;
    int32_t zoom;
    int16_t rotation;
    bool wallMode;
    bool cutawayMode;
    int32_t zoomRead;
    int32_t rotationRead;
    const char* damage;  // what the record is said to have wrong
};

TEST(HouseViewRecordTest, ValuesOutOfRangeFromAFileAreMadeSafe) {
    // A zoom outside 1 to 3 reads as 1 and isn't clamped to the nearer end: 4 gives 1, not 3. A
    // rotation wraps to its low two bits: 5 gives 1, -1 gives 3. Only the first fault is told, in
    // the order modes, zoom, rotation, so the third row names just its modes word.
    const OutOfRange cases[] = {
        {0x101, 2, 1, true, false, 2, 1, ""},  // both modes: the wall mode wins
        {0x001, 0, 5, false, true, 1, 1, "its zoom 0 is outside 1 to 3"},
        {0x200, 4, -1, true, false, 1, 3, "its modes word 512 is none the view writes"},
        {0x000, -7, 4, false, false, 1, 0, "its zoom -7 is outside 1 to 3"},
        {0x100, 3, 4, true, false, 3, 0, "its rotation 4 is outside 0 to 3"},
    };
    for (const OutOfRange& c : cases) {
        HouseViewRecord raw;
        std::vector<uint8_t> bytes = Write(raw, ReconStream::kSaveVersion);
        // The raw values go straight over a valid record's bytes, in the record's field order, so
        // the reader meets them just as a file would hold them.
        ReconStream writer(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kWrite, 0);
        int32_t modes = c.modes;
        int32_t place[3] = {c.zoom, 10, 20};
        int16_t rotation = c.rotation;
        writer.TransferLongs(&modes, 1);
        writer.TransferLongs(place, 3);
        writer.TransferShorts(&rotation, 1);
        const HouseViewRecord back = Read(bytes, ReconStream::kSaveVersion);
        EXPECT_EQ(back.wallMode, c.wallMode) << c.modes;
        EXPECT_EQ(back.cutawayMode, c.cutawayMode) << c.modes;
        EXPECT_EQ(back.zoom, c.zoomRead) << c.zoom;
        EXPECT_EQ(back.rotation, c.rotationRead) << c.rotation;
        EXPECT_EQ(back.damage, c.damage) << c.modes;
    }
}

TEST(HouseViewRecordTest, AShortRecordIsRefused) {
    std::vector<uint8_t> bytes = Write(HouseViewRecord{}, ReconStream::kSaveVersion);
    // Ten bytes hold the modes and the zoom but end halfway through originX.
    bytes.resize(10);
    EXPECT_THROW(Read(bytes, ReconStream::kSaveVersion), ReconError);
}

}  // namespace
