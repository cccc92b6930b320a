/*
 * Tests saving one object as a record, a 12-byte header followed by its data, in a memory handle
 * and in a resource file. Sample's Reconstitute does both the saving and the loading, so the order
 * of its transfers is the byte layout that the tests check by offset. Records built by hand in
 * big-endian order cover the swapped path. The last test covers references to definitions and
 * behaviours, which are stored as a GUID and looked up again in the registry.
 */
#include "sim/save/ReconRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/save/ReconObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/ReconFixtures.h"
#include "sim/tree/Behavior.h"

namespace {

// Uses every transfer; `late` exists only from version 10 on.
class Sample : public ReconObject {
public:
    // Runs for saving and loading alike, so a changed order or width changes the record format.
    // The version test has to match the record being read: a version 9 record has no bytes for
    // late, and asking for them would run past its end.
    void Reconstitute(ReconStream& s, uint32_t version) override {
        s.TransferShorts(&word, 1);
        s.TransferLongs(&number, 1);
        s.TransferFloats(&real, 1);
        s.TransferPString(name);
        s.TransferBytes(raw, 3);
        s.TransferString(text);
        if (version >= 10) {
            s.TransferInts(&late, 1);
        }
    }
    // The tag goes into the record header and is also the resource type under which the record is
    // filed.
    uint32_t TypeTag() const override { return TypeCode("SAMP"); }

    // -300 is 0xFED4, stored as D4 FE, so a wrong byte order shows up.
    int16_t word = -300;
    int32_t number = 0x0A0B0C0D;
    float real = -2.25f;
    // A Pascal string: the length byte 3, then the letters.
    uint8_t name[256] = {3, 'a', 'b', 'c'};
    uint8_t raw[3] = {1, 2, 3};
    std::string text = "house";
    int32_t late = 77;
};

// Overrides nothing, so it shows the base class defaults: no data and the tag Rcon.
class Empty : public ReconObject {};

// 2 + 4 + 4 + (1 + 3) + 3 + (5 + 1) + pad + 4
constexpr int32_t kSampleSize19 = 28;

TEST(ReconRecordTest, AnEmptyRecordIsTheHeaderAlone) {
    Empty empty;
    MacHandle* handle = SerializeReconToHandle(empty, ReconStream::kSaveVersion);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetHandleSize(handle), 12);
    uint32_t version = 0;
    uint32_t tag = 0;
    std::memcpy(&version, handle->data + 4, 4);
    std::memcpy(&tag, handle->data + 8, 4);
    EXPECT_EQ(version, 19u);
    EXPECT_EQ(tag, TypeCode("Rcon"));
    // The marker byte is 0 for a record in native order; ReconHeaderSwapProc sets it to 1 on a
    // big-endian one.
    EXPECT_EQ(handle->data[0], 0);
    DisposeHandle(handle);
}

TEST(ReconRecordTest, RecordsRoundTripAtEachVersionWithTheLayoutGiven) {
    for (const uint32_t version : {19u, 9u}) {
        SCOPED_TRACE(version);
        Sample saved;
        MacHandle* handle = SerializeReconToHandle(saved, version);
        ASSERT_NE(handle, nullptr);
        // The text starts at data offset 17 and ends at 23, so one pad byte brings late to the
        // even offset 24. That makes 12 + 28 = 40 bytes for version 19 and 36 for version 9, which
        // lacks late.
        ASSERT_EQ(GetHandleSize(handle), 12 + kSampleSize19 - (version >= 10 ? 0 : 4));
        // Little-endian fields at their offsets.
        EXPECT_EQ(handle->data[12], 0xD4);
        EXPECT_EQ(handle->data[13], 0xFE);
        EXPECT_EQ(handle->data[14], 0x0D);
        EXPECT_EQ(handle->data[17], 0x0A);
        EXPECT_EQ(handle->data[22], 3);
        // The name ends at the even offset 14, so the three raw bytes follow it without a pad.
        EXPECT_EQ(0, std::memcmp(handle->data + 12 + 11, "abc\1\2\3", 6));
        // Six bytes are compared, so the terminating NUL is checked too.
        EXPECT_EQ(0, std::memcmp(handle->data + 12 + 17, "house", 6));

        Sample loaded;
        // Sample's defaults equal the saved values, so they are cleared first; otherwise a load
        // that did nothing would pass.
        loaded.word = 0;
        loaded.number = 0;
        loaded.real = 0;
        loaded.name[0] = 0;
        loaded.text.clear();
        loaded.late = -1;
        uint32_t readVersion = 0;
        RestoreReconFromHandle(loaded, handle, &readVersion);
        EXPECT_EQ(readVersion, version);
        EXPECT_EQ(loaded.word, -300);
        EXPECT_EQ(loaded.number, 0x0A0B0C0D);
        EXPECT_EQ(loaded.real, -2.25f);
        EXPECT_EQ(0, std::memcmp(loaded.name, saved.name, 4));
        EXPECT_EQ(loaded.text, "house");
        // Version 9 has no late, so the -1 set before loading must survive.
        EXPECT_EQ(loaded.late, version >= 10 ? 77 : -1);
        DisposeHandle(handle);
    }
}

TEST(ReconRecordTest, ShortAndInflatedRecordsAreRefused) {
    Sample saved;
    MacHandle* whole = SerializeReconToHandle(saved, 19);
    ASSERT_NE(whole, nullptr);
    const int32_t size = GetHandleSize(whole);
    // Tries every length from 0 to two bytes too long except the right one, so the cut falls
    // within the header, within each field and past the end.
    for (int32_t length = 0; length <= size + 2; ++length) {
        if (length == size) {
            continue;
        }
        SCOPED_TRACE(length);
        MacHandle* cut = NewHandle(length);
        // Copies no more than the whole record holds, since the last two lengths are larger than
        // it.
        std::memcpy(cut->data, whole->data, static_cast<size_t>(std::min(length, size)));
        Sample loaded;
        EXPECT_THROW(RestoreReconFromHandle(loaded, cut, nullptr), ReconError);
        DisposeHandle(cut);
    }
    DisposeHandle(whole);
}

TEST(ReconRecordTest, ABigEndianRecordReadsTheSameIntegersAndStoredFloats) {
    FixtureBytes data;
    data.big = true;
    // The text "hi" and its NUL end at data offset 18, which is even, so no pad byte stands before
    // the last integer. F32 writes little-endian bytes even in a big-endian fixture.
    data.S16(-300).S32(0x0A0B0C0D).F32(-2.25f).U8(1).U8('z').U8(9).U8(8).U8(7);
    data.U8('h').U8('i').U8(0).S32(5);
    MacHandle* handle = MakeRecordHandle(data.bytes, 12, TypeCode("SAMP"), true);
    // Converts the header and sets the marker to 1. The restore then swaps the integers in the
    // data as it reads them and leaves the floats as stored.
    ReconHeaderSwapProc(handle->data, GetHandleSize(handle));
    EXPECT_EQ(handle->data[0], 1);
    Sample loaded;
    uint32_t version = 0;
    RestoreReconFromHandle(loaded, handle, &version);
    EXPECT_EQ(version, 12u);
    EXPECT_EQ(loaded.word, -300);
    EXPECT_EQ(loaded.number, 0x0A0B0C0D);
    EXPECT_EQ(loaded.real, -2.25f);
    EXPECT_EQ(loaded.name[1], 'z');
    EXPECT_EQ(loaded.raw[2], 7);
    EXPECT_EQ(loaded.text, "hi");
    EXPECT_EQ(loaded.late, 5);
    DisposeHandle(handle);
}

TEST(ReconRecordTest, RecordsGoThroughAResourceFile) {
    TempFolder folder;
    const std::string path = folder.File("records.iff");
    {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(PName(path).bytes), 0);
    }
    {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        Sample saved;
        saved.number = 42;
        saved.text = "kept";
        ASSERT_EQ(SaveReconToResFile(saved, 19, &file, 3), 0);
        // A record from a big-endian machine, not marked converted.
        FixtureBytes big;
        big.big = true;
        // The six zero bytes are an empty name's length byte and its pad, the three raw bytes, and
        // the NUL of an empty text. They end at offset 16, so the last integer needs no pad.
        big.S16(1).S32(0x01020304).F32(0.5f).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).S32(-9);
        MacHandle* foreign = MakeRecordHandle(big.bytes, 19, TypeCode("SAMP"), true);
        file.AddResource(foreign, TypeCode("SAMP"), 4, PName("").bytes, 0);
        file.WriteResource(foreign);
        // The file gives up the handle here and the test disposes of it afterwards; the order
        // matters, as the file must not hold a disposed handle.
        file.ReleaseResource(foreign);
        DisposeHandle(foreign);
        // Closed and opened again below, so the loads depend on what reached the disk.
        ASSERT_EQ(file.Close(), 0);
    }
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    Sample loaded;
    uint32_t version = 0;
    ASSERT_EQ(LoadReconFromResFile(loaded, &file, 3, &version), 0);
    EXPECT_EQ(version, 19u);
    EXPECT_EQ(loaded.number, 42);
    EXPECT_EQ(loaded.text, "kept");

    Sample foreign;
    // No swap is called by hand here: loading from a file converts a big-endian record itself.
    ASSERT_EQ(LoadReconFromResFile(foreign, &file, 4, nullptr), 0);
    EXPECT_EQ(foreign.word, 1);
    EXPECT_EQ(foreign.number, 0x01020304);
    EXPECT_EQ(foreign.real, 0.5f);
    EXPECT_EQ(foreign.late, -9);

    Sample untouched;
    // A missing id is reported by the return value, not by an exception, and the object keeps its
    // values.
    EXPECT_EQ(LoadReconFromResFile(untouched, &file, 9, nullptr), kResErrNotFound);
    EXPECT_EQ(untouched.number, 0x0A0B0C0D);
}

// A chunk of the record's size lies free before it: saving the record again at its size must not move
// it there, and at another size it goes wherever first fit puts it.
TEST(ReconRecordTest, ARecordOfTheSameSizeIsRewrittenWhereItLies) {
    TempFolder folder;
    const std::string path = folder.File("records.iff");
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 1), 0);
    Sample saved;
    saved.text = "four";
    // 40 bytes, enough room for any record saved in this test. It is written first and removed
    // once ids 3 and 4 are stored, which leaves a gap ahead of them.
    MacHandle* spare = NewHandle(12 + kSampleSize19);
    file.AddResource(spare, TypeCode("GLOB"), 1, nullptr, 1);
    file.WriteResource(spare);
    ASSERT_EQ(SaveReconToResFile(saved, 19, &file, 3), 0);
    ASSERT_EQ(SaveReconToResFile(saved, 19, &file, 4), 0);
    file.RemoveResource(spare);
    // offsetOf3 looks the chunk up through the path and not through the open file object, so
    // changes have to be written out before it is called.
    file.Update();
    auto offsetOf3 = [&] {
        for (const ChunkAt& chunk : Chunks(path)) {
            if (chunk.type == TypeCode("SAMP") && chunk.id == 3) {
                return chunk.offset;
            }
        }
        return -1;
    };
    // "four" and "FOUR" both give 38-byte records, 12 + 26 with no pad after the text, so the
    // second is rewritten in place. "longer" gives 12 + 28 = 40 bytes, a different size, and has
    // to move.
    const struct {
        const char* text;
        bool stays;
    } cases[] = {{"FOUR", true}, {"longer", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int32_t before = offsetOf3();
        saved.text = c.text;
        ASSERT_EQ(SaveReconToResFile(saved, 19, &file, 3), 0);
        file.Update();
        EXPECT_EQ(offsetOf3() == before, c.stays);
        Sample loaded;
        ASSERT_EQ(LoadReconFromResFile(loaded, &file, 3, nullptr), 0);
        EXPECT_EQ(loaded.text, c.text);
    }
    EXPECT_EQ(file.Close(), 0);
}

// One object file whose only definition has `guid`, and an empty global file.
void WriteDefinitionFolders(const TempFolder& folder, uint32_t guid) {
    std::filesystem::create_directories(folder.Path() / "Objects");
    std::filesystem::create_directories(folder.Path() / "Global");
    for (const std::string name : {"Global/Global.iff", "Objects/Thing.iff"}) {
        IFFResFile file;
        const PName path(folder.File(name));
        ASSERT_EQ(file.Create(path.bytes), 0);
        ASSERT_EQ(file.OpenPath(path.bytes), 0);
        if (name == "Objects/Thing.iff") {
            FixtureBytes objd;  // version 136; the GUID at offset 28
            objd.S32(136);
            // Zeros fill the gap up to offset 28, so the GUID appended next takes bytes 28 to 31;
            // the second resize fills the rest up to 160.
            objd.bytes.resize(28, 0);
            objd.S32(guid);
            objd.bytes.resize(160, 0);
            MacHandle* handle = NewHandle(160);
            std::memcpy(handle->data, objd.bytes.data(), 160);
            file.AddResource(handle, TypeCode("OBJD"), 128, PName("Thing").bytes, 1);
            file.WriteResource(handle);
            EXPECT_EQ(file.FreeResource(handle), 0);
        }
        ASSERT_EQ(file.Close(), 0);
    }
}

TEST(ReconRecordTest, DefinitionsAreSavedByGuidAndTheRetiredGuidIsReplaced) {
    TempFolder folder;
    WriteDefinitionFolders(folder, 0x6719F693);
    host::ForgetDirectoryListings();
    // The result 1 matches the single definition written above; the global file holds none.
    ASSERT_EQ(ScanObjectFolders(folder.File("Objects/").c_str(), folder.File("Global/").c_str(), false), 1);
    ObjectDefinition* thing = ObjectDefinitionRegistry::FindByGUID(0x6719F693);
    ASSERT_NE(thing, nullptr);

    // 0x6F147206 is the retired GUID and resolves to the definition that has 0x6719F693. A GUID
    // that nobody has gives null.
    const struct {
        uint32_t stored;
        ObjectDefinition* expected;
    } cases[] = {{0x6719F693, thing}, {0x6F147206, thing}, {0x12345678, nullptr}};
    for (const auto& c : cases) {
        FixtureBytes bytes;
        bytes.S32(c.stored);
        // Starts as the opposite of what is expected, null or thing, so a transfer that leaves the
        // pointer alone fails in every case.
        ObjectDefinition* read = thing;
        if (c.expected == thing) {
            read = nullptr;
        }
        ReadFixture(bytes.bytes, [&](ReconStream& s) { TransferDefinitionGUID(read, s, 19); });
        EXPECT_EQ(read, c.expected);
    }

    FixtureBytes guid;
    guid.S32(0x6719F693);
    EXPECT_EQ(WriteThreeModes([&](ReconStream& s) { TransferDefinitionGUID(thing, s, 19); }), guid.bytes);

    // A behaviour no definition owns is saved as 0 and restores as none.
    Behavior* stray = nullptr;
    FixtureBytes zero;
    zero.S32(0);
    EXPECT_EQ(WriteThreeModes([&](ReconStream& s) { TransferBehaviorGUID(stray, s, 19); }), zero.bytes);
    // The check runs only if the definition has a behaviour. Such a behaviour is stored as its
    // definition's GUID, the same four bytes as the definition itself, and reads back as the same
    // pointer.
    if (Behavior* owned = thing->GetBehavior()) {
        std::vector<uint8_t> written = WriteThreeModes([&](ReconStream& s) { TransferBehaviorGUID(owned, s, 19); });
        EXPECT_EQ(written, guid.bytes);
        Behavior* read = nullptr;
        ReadFixture(written, [&](ReconStream& s) { TransferBehaviorGUID(read, s, 19); });
        EXPECT_EQ(read, owned);
    }
    // The registry is reached through static calls and is not tied to this test, so its
    // definitions are unloaded here; thing must not be used afterwards.
    UnloadObjectDefinitions();
    host::ForgetDirectoryListings();
}

}  // namespace
