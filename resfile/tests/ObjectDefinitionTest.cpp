/*
 * Checks the byte swap of object definitions and their upgrade to version 136 in a handle. The
 * swap tests work on plain byte arrays. The upgrade tests put filled definitions into a resource
 * file on disk, because an upgrade needs a writable file as well as the handle. Filler bytes of 7
 * show which fields an upgrade wrote and which it left. The last part closes the file and opens it
 * again read-only, where the same call must change nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "resfile/swap/ObjectDefinition.h"

namespace {

// Copying the bytes reads the value in the host's order and works at an address that is not
// aligned.
int32_t Get32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int16_t Get16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Only the version, in the first four bytes, has a meaning; an untouched 32-bit field reads
// 0x07070707 and a 16-bit one 0x0707.
MacHandle* Definition(int32_t version, int32_t size = 84) {
    MacHandle* h = NewHandle(size);
    std::memset(h->data, 7, static_cast<size_t>(size));
    std::memcpy(h->data, &version, 4);
    return h;
}

}  // namespace

TEST(ObjdSwapProc, SwapsTheFieldsOfTheLayout) {
    // Six bytes more than the 84 of the layout. Each byte holds its own offset, so a swapped field
    // reads as its offsets in ascending order: the 16-bit field at 26 becomes 0x1A1B.
    std::vector<uint8_t> data(90);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i);
    }
    ObjdSwapProc(data.data(), static_cast<int32_t>(data.size()));
    EXPECT_EQ(static_cast<uint32_t>(Get32(&data[0])), 0x00010203u);
    EXPECT_EQ(static_cast<uint16_t>(Get16(&data[4])), 0x0405u);
    EXPECT_EQ(static_cast<uint16_t>(Get16(&data[26])), 0x1A1Bu);
    EXPECT_EQ(static_cast<uint32_t>(Get32(&data[28])), 0x1C1D1E1Fu);
    EXPECT_EQ(static_cast<uint16_t>(Get16(&data[82])), 0x5253u);
    EXPECT_EQ(data[84], 84);  // past the layout: untouched
}

TEST(ObjdSwapProc, ShortResourceIsNotOverrun) {
    // The sanitizer catches a write past the 30 bytes.
    std::vector<uint8_t> data(30, 0);
    // The field at 28 needs bytes 28 to 31 and only two of them exist. The 1 followed by 0 would
    // show even a swap of just these two.
    data[28] = 1;
    ObjdSwapProc(data.data(), 30);
    EXPECT_EQ(data[28], 1);  // the 32-bit field at 28 is incomplete: left alone
}

TEST(UpgradeObjectDefinition, VersionsAndReadOnlyFile) {
    TempFolder folder;
    const std::string path = folder.File("objects.iff");
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 1), 0);
    const uint8_t name[] = {1, 'A'};

    struct Case {
        int32_t version;
        int32_t at28;
        int16_t at20;
    };
    // Version 134 gets 66 at offset 28, 133 also gets 0 at offset 20, and 135 keeps the filler in
    // both. All of them grow from 84 to 160 bytes.
    const Case cases[] = {{134, 66, 0x0707}, {133, 66, 0}, {135, 0x07070707, 0x0707}};
    int16_t id = 200;
    for (const Case& c : cases) {
        MacHandle* h = Definition(c.version);
        file.AddResource(h, TypeCode("OBJD"), id++, name, 1);
        ASSERT_EQ(file.GetError(), 0);
        EXPECT_EQ(UpgradeObjectDefinition(&file, h), 1) << c.version;
        EXPECT_EQ(GetHandleSize(h), 160);
        EXPECT_EQ(Get32(h->data), 136);
        EXPECT_EQ(Get32(h->data + 28), c.at28) << c.version;
        EXPECT_EQ(Get16(h->data + 20), c.at20) << c.version;
        // A second call finds version 136 and reports no change, so repeating the upgrade is
        // harmless.
        EXPECT_EQ(UpgradeObjectDefinition(&file, h), 0);
    }

    // A version no upgrade knows is left as it is; a longer definition keeps its bytes past the layout.
    const struct {
        int32_t version;
        int32_t size;
        uint8_t changed;
        int32_t sizeAfter;
        int32_t versionAfter;
    } others[] = {{137, 200, 0, 200, 137},
                  {0, 160, 0, 160, 0},
                  {-1, 84, 0, 84, -1},
                  {0x7fff, 160, 0, 160, 0x7fff},
                  {0x12345678, 160, 0, 160, 0x12345678},
                  {134, 200, 1, 200, 136}};
    for (const auto& c : others) {
        MacHandle* h = Definition(c.version, c.size);
        file.AddResource(h, TypeCode("OBJD"), id++, name, 1);
        EXPECT_EQ(UpgradeObjectDefinition(&file, h), c.changed) << c.version;
        EXPECT_EQ(GetHandleSize(h), c.sizeAfter) << c.version;
        EXPECT_EQ(Get32(h->data), c.versionAfter) << c.version;
        // The last byte is still filler: a handle of 200 bytes is neither cut to 160 nor cleared
        // behind the layout.
        EXPECT_EQ(h->data[c.sizeAfter - 1], 7) << c.version;
    }
    // Closed here because the same path is opened again below.
    ASSERT_EQ(file.Close(), 0);

    // A file opened read-only leaves the resource as it is.
    MacHandle* probe = nullptr;
    {
        IFFResFile writer;
        ASSERT_EQ(writer.Open(path.c_str(), 0), 0);
        probe = Definition(134);
        writer.AddResource(probe, TypeCode("OBJD"), 300, name, 1);
        ASSERT_EQ(writer.Close(), 0);
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    IFFResFile reader;
    ASSERT_EQ(reader.Open(path.c_str(), 0), 0);
    // Fatal, because the checks below mean nothing if the process may write in spite of the
    // permissions.
    ASSERT_EQ(reader.IsWritable(), 0);
    MacHandle* h = reader.GetResource(TypeCode("OBJD"), 300, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(UpgradeObjectDefinition(&reader, h), 0);
    EXPECT_EQ(GetHandleSize(h), 84);
    EXPECT_EQ(Get32(h->data), 134);
    EXPECT_EQ(reader.Close(), 0);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
