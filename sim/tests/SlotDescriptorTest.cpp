/*
 * Checks how slot records are read, written and sorted, at two levels. The lower tests push a
 * vector of descriptors through a stream at a chosen version and compare fields, sizes and
 * defaults, or feed it bytes laid out by hand. The upper tests store the same records as a
 * resource in a temporary file and load them back as container, routing and headline lists. One
 * sample record supplies the values at both levels, so a change to it shifts expectations in
 * several tests.
 */
#include "sim/object/SlotDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/SlotResource.h"
#include "sim/save/ReconRecord.h"
#include "sim/tests/ReconFixtures.h"

namespace {

// Builds the sample record. Its values differ from the defaults checked further down (target slot
// -1, nearest and best proximity 1, distance weight 3.0), so a field that is dropped on the way
// shows up. z is a whole number because version 0 stores it as a 16-bit integer, where a fraction
// could not survive.
SlotDescriptor Routing() {
    SlotDescriptor d;
    d.kind = 3;
    d.x = 1.5f;
    d.y = -2.0f;
    d.z = 7.0f;
    d.capacity = 20;
    d.spare = 21;
    d.standWeight = 4;
    d.sitWeight = 5;
    d.secondStandWeight = 6;
    d.flags = 0x1FF;
    d.targetSlot = 2;
    d.minProximity = 2;
    d.maxProximity = 9;
    d.bestProximity = 3;
    d.distanceWeight = 1.25f;
    return d;
}

TEST(SlotDescriptorTest, EveryVersionRoundTripsTheFieldsItHolds) {
    for (uint32_t version = 0; version <= 19; ++version) {
        SCOPED_TRACE(version);
        ReconVector<SlotDescriptor> saved;
        saved.push_back(Routing());
        saved.push_back(Routing());
        // Gives the two records different kinds, so reading one record's kind into both would be
        // noticed.
        saved[1].kind = 0;
        std::vector<uint8_t> data = WriteThreeModes([&](ReconStream& s) { saved.Reconstitute(s, version); });
        // The stream is a 4-byte count followed by records of one fixed size per version, with
        // nothing between or after them.
        ASSERT_EQ(static_cast<int32_t>(data.size()), 4 + 2 * SlotDescriptor::RecordSize(version));

        // Starts with five elements and a stale weight. Loading has to shrink the vector to the
        // stored two and reset fields the version lacks: below version 3 the 99 must become 0.
        ReconVector<SlotDescriptor> loaded(5);
        loaded[0].standWeight = 99;
        ReadFixture(data, [&](ReconStream& s) { loaded.Reconstitute(s, version); });
        ASSERT_EQ(loaded.size(), 2u);
        const SlotDescriptor& d = loaded[0];
        // A default-built record gives the expected value for each field that a version is too old
        // to hold.
        const SlotDescriptor fresh;
        EXPECT_EQ(d.kind, 3);
        EXPECT_EQ(loaded[1].kind, 0);
        EXPECT_EQ(d.x, 1.5f);
        EXPECT_EQ(d.z, 7.0f);
        EXPECT_EQ(d.standWeight, version >= 3 ? 4 : 0);
        EXPECT_EQ(d.flags, version >= 3 ? 0x1FF : 0);
        EXPECT_EQ(d.targetSlot, version >= 4 ? 2 : fresh.targetSlot);
        EXPECT_EQ(d.maxProximity, version >= 5 ? 9 : fresh.maxProximity);
        EXPECT_EQ(d.spare, version >= 5 ? 21 : fresh.spare);
        EXPECT_EQ(d.distanceWeight, version >= 7 ? 1.25f : fresh.distanceWeight);
    }
}

TEST(SlotDescriptorTest, OldLayoutsReadFromHandBuiltBytes) {
    // Version 0: x, y, z as a whole number, kind.
    FixtureBytes v0;
    // Count 1, then a 12-byte record: two 4-byte floats and two 16-bit integers. The 5 has to
    // arrive as 5.0 in z.
    v0.S32(1).F32(2.0f).F32(3.0f).S16(5).S16(1);
    ReconVector<SlotDescriptor> old;
    ReadFixture(v0.bytes, [&](ReconStream& s) { old.Reconstitute(s, 0); });
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].x, 2.0f);
    EXPECT_EQ(old[0].y, 3.0f);
    EXPECT_EQ(old[0].z, 5.0f);
    EXPECT_EQ(old[0].kind, 1);
    EXPECT_EQ(old[0].standWeight, 0);

    // Version 3, big-endian: one routing slot; later fields keep their defaults.
    FixtureBytes v3;
    v3.big = true;
    // By version 3 the kind comes first and z is a float. The record takes 30 bytes: 2 for kind,
    // 12 for the position and 16 for the three weights and the flags.
    v3.S32(1).S16(3).F32(0.5f).F32(0.25f).F32(0.0f).S32(10).S32(11).S32(12).S32(0x102);
    ReconVector<SlotDescriptor> routing;
    ReadFixture(
        v3.bytes, [&](ReconStream& s) { routing.Reconstitute(s, 3); }, 1);
    ASSERT_EQ(routing.size(), 1u);
    EXPECT_EQ(routing[0].kind, 3);
    EXPECT_EQ(routing[0].y, 0.25f);
    EXPECT_EQ(routing[0].secondStandWeight, 12);
    EXPECT_EQ(routing[0].flags, 0x102);
    EXPECT_EQ(routing[0].targetSlot, -1);
    EXPECT_EQ(routing[0].minProximity, 1);
    EXPECT_EQ(routing[0].bestProximity, 1);
    EXPECT_EQ(routing[0].distanceWeight, 3.0f);
}

TEST(SlotDescriptorTest, CountsBeyondTheRecordAreRefused) {
    // One 14-byte record follows the count, so 2 asks for 28 bytes. 0x80000000 has the top bit of
    // the 32-bit count set and is negative if read as signed, so a check for "too large" alone
    // could let it through.
    for (const int64_t count : {int64_t{2}, int64_t{0x80000000}, int64_t{100000}}) {
        SCOPED_TRACE(count);
        FixtureBytes bytes;
        bytes.S32(count).S32(1).F32(2.0f).F32(3.0f).S16(0);  // room for one version-1 record
        ReconVector<SlotDescriptor> slots;
        EXPECT_THROW(ReadFixture(bytes.bytes, [&](ReconStream& s) { slots.Reconstitute(s, 1); }), ReconError);
    }
}

struct PName {
    // A Pascal string: one length byte and up to 255 characters.
    uint8_t bytes[256];
    explicit PName(const std::string& text) { CopyCStrToPStr255(text.c_str(), bytes); }
};

// An empty object file made and opened in a folder of its own.
struct ObjectFile {
    ObjectFile() {
        const std::string path = folder.File("object.iff");
        IFFResFile maker;
        EXPECT_EQ(maker.Create(PName(path).bytes), 0);
        EXPECT_EQ(file.Open(path.c_str(), 0), 0);
    }
    // Members are destroyed in reverse order, so the open file goes before the folder that holds
    // it. Swapping the two would remove the folder first.
    TempFolder folder;
    IFFResFile file;
};

TEST(SlotResourceTest, SlotsAreNumberedByTheirPlaceInTheResource) {
    ObjectFile object;
    IFFResFile& file = object.file;
    ReconVector<SlotDescriptor> saved;
    // Places count from 1 over all records, whichever list they go to. Here the 3s become routing
    // slots 1 and 5, the 0 container 2 and the 1 headline 4. Kind 7 enters none of the lists but
    // still uses up place 3.
    for (const int16_t kind : {3, 0, 7, 1, 3}) {
        SlotDescriptor d = Routing();
        d.kind = kind;
        saved.push_back(d);
    }
    ASSERT_EQ(SaveReconToResFile(saved, 19, &file, 128), 0);

    std::vector<ContainerSlot> containers;
    std::vector<RoutingSlot> routing(1);  // slots are appended
    std::vector<HeadlineSlot> headlines;
    SlotResource slots(&file, 128);
    ASSERT_TRUE(slots.Load(128, &containers, &routing, &headlines));
    ASSERT_EQ(routing.size(), 3u);
    EXPECT_EQ(routing[1].index, 1);
    EXPECT_EQ(routing[2].index, 5);
    EXPECT_EQ(routing[2].maxProximity, 9);
    EXPECT_EQ(routing[2].distanceWeight, 1.25f);
    EXPECT_EQ(routing[2].runtime, 0);
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_EQ(containers[0].index, 2);
    EXPECT_EQ(containers[0].capacity, 20);
    EXPECT_EQ(containers[0].contained, 0);
    ASSERT_EQ(headlines.size(), 1u);
    EXPECT_EQ(headlines[0].index, 4);

    // A missing resource leaves the lists alone and is not a failure; the names come from 'STR#' 128.
    EXPECT_TRUE(slots.Load(129, &containers, nullptr, nullptr));
    EXPECT_EQ(containers.size(), 1u);
    std::string name = "stale";
    slots.GetSlotName(1, name);
    EXPECT_EQ(name, "");
}

// A resource that is refused says why, as the rest of a sentence; one that loads or is missing says
// nothing. Each stands as a file stores it, converted or not.
TEST(SlotResourceTest, SaysWhatIsWrongWithSlotsThatDoNotRead) {
    ObjectFile object;
    IFFResFile& file = object.file;
    ReconVector<SlotDescriptor> whole;
    whole.push_back(Routing());
    ASSERT_EQ(SaveReconToResFile(whole, 19, &file, 128), 0);
    std::vector<uint8_t> garbage(40);
    // A fixed sequence, 11, 48, 85 and so on, keeps each run the same. None of the 40 bytes is 0,
    // so the zeroed check cannot claim this case.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    const struct {
        int16_t id;
        std::vector<uint8_t> bytes;  // none: as saved above, or missing
        // Passed to AddResource. Cases 130 and 131 differ only here and in the id, and must report
        // the same fault.
        int16_t converted;
        bool loads;
        const char* fault;
    } cases[] = {
        {128, {}, 1, true, ""},
        {129, {}, 1, true, ""},
        {130, std::vector<uint8_t>(248, 0), 1, false, "are zeroed (their 248 bytes are all 0)"},
        {131, std::vector<uint8_t>(248, 0), 0, false, "are zeroed (their 248 bytes are all 0)"},
        {132, garbage, 1, false, "cannot be read"},
    };
    for (const auto& c : cases) {
        if (!c.bytes.empty()) {
            MacHandle* handle = NewHandle(static_cast<int32_t>(c.bytes.size()));
            std::copy(c.bytes.begin(), c.bytes.end(), handle->data);
            file.AddResource(handle, TypeCode("SLOT"), c.id, PName("").bytes, c.converted);
            file.WriteResource(handle);
            ASSERT_EQ(file.FreeResource(handle), 0);
        }
        // A new reader for each case, so a fault left by an earlier one cannot be mistaken for
        // this one's.
        SlotResource slots(&file, c.id);
        std::vector<RoutingSlot> routing;
        EXPECT_EQ(slots.Load(c.id, nullptr, &routing, nullptr), c.loads) << c.id;
        EXPECT_EQ(slots.GetFault(), c.fault) << c.id;
    }
}

}  // namespace
