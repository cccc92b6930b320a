// The buy catalogue: which definitions it offers, the texts of 'CATS' resources (bounded by the
// resource's data), the bitmaps with the application's fallbacks, and the sort masks.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/cJXResMgr.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/BuyCatalog.h"
#include "sim/object/CatalogBitmapIds.h"
#include "sim/object/CatalogStrings.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

// One resource to be written by WriteFile: its type code, id, name and raw data. An empty vector
// makes a resource of 0 bytes, which the damage cases need.
struct Resource {
    uint32_t type;
    int16_t id;
    std::string name;
    std::vector<uint8_t> bytes;
};

// Writes the value least significant byte first over bytes that are already there; the vector is
// not grown, so offset + width must lie within it. With the default width, 600 at offset 36
// becomes 0x58 at 36 and 0x02 at 37. A negative value keeps its two's complement pattern: -1 gives
// 0xFF in both bytes.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t value, int width = 2) {
    for (int i = 0; i < width; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A definition of type 4 with the given words (offset 28, the GUID, is 32-bit).
Resource Definition(int16_t id, const std::string& name, std::map<int32_t, int32_t> words) {
    // A whole definition is 160 bytes long with version 136 in its first four. Whatever the caller
    // does not name stays 0.
    std::vector<uint8_t> bytes(160, 0);
    PutWord(bytes, 0, 136, 4);
    PutWord(bytes, 18, 4);
    // The caller's words go in last, so they can replace the defaults above. The GUID needs four
    // bytes: 0x54560001 would lose its upper half in a 16-bit word.
    for (const auto& [offset, value] : words) {
        PutWord(bytes, static_cast<size_t>(offset), value, offset == 28 ? 4 : 2);
    }
    return {TypeCode("OBJD"), id, name, bytes};
}

// The text is a std::string, not a C string, because the data holds zero bytes between and after
// the two texts. Callers pass an explicit length to keep them.
Resource Strings(int16_t id, const std::string& text) {
    return {TypeCode("CATS"), id, "", std::vector<uint8_t>(text.begin(), text.end())};
}

// A 24-bit BMP of one colour.
std::vector<uint8_t> SolidBMP(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    // BMP rows are padded to a multiple of 4 bytes. For a width of 2, (6 + 3) & ~3 gives 8, so a 2
    // by 2 bitmap has 54 + 16 = 70 bytes, and half of it is the 35 bytes quoted in the expected
    // reports.
    const int32_t row = (width * 3 + 3) & ~3;
    std::vector<uint8_t> out(kBMPFileHeaderSize + kBMPInfoHeaderSize + static_cast<size_t>(row * height), 0);
    out[0] = 'B';
    out[1] = 'M';
    // The header fields are, in order, the file size, the offset of the pixels, the size of the
    // info header, width, height, planes, bits per pixel and the size of the pixel data. Those
    // left at 0 include the compression, which means uncompressed.
    PutWord(out, 2, static_cast<int32_t>(out.size()), 4);
    PutWord(out, 10, kBMPFileHeaderSize + kBMPInfoHeaderSize, 4);
    PutWord(out, kBMPFileHeaderSize, kBMPInfoHeaderSize, 4);
    PutWord(out, 18, width, 4);
    PutWord(out, 22, height, 4);
    PutWord(out, 26, 1);
    PutWord(out, 28, 24);
    PutWord(out, 34, row * height, 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // 54 is the two header sizes added together, the same start as written at offset 10. A
            // pixel is stored blue, green, red.
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            out[at] = b;
            out[at + 1] = g;
            out[at + 2] = r;
        }
    }
    return out;
}

// Creates a resource file holding the given resources, in their order. It returns void because the
// ASSERT macros need that; a failed one leaves this function but not the test that called it.
void WriteFile(const std::filesystem::path& path, const std::vector<Resource>& resources) {
    host::ForgetDirectoryListings();
    uint8_t name[256];
    // The file interface takes Pascal strings, whose length byte limits a path to 255 characters.
    CopyCStrToPStr255(path.string().c_str(), name);
    IFFResFile file;
    ASSERT_EQ(file.Create(name), 0);
    ASSERT_EQ(file.OpenPath(name), 0);
    for (const Resource& r : resources) {
        MacHandle* handle = NewHandle(static_cast<int32_t>(r.bytes.size()));
        // memcpy must not be given the null pointer that an empty vector's data() may return, even
        // for 0 bytes.
        if (!r.bytes.empty()) {
            std::memcpy(handle->data, r.bytes.data(), r.bytes.size());
        }
        uint8_t resourceName[256];
        CopyCStrToPStr255(r.name.c_str(), resourceName);
        // AddResource's result is checked through GetError. The handle is written out while the
        // file still has it, and freed afterwards.
        file.AddResource(handle, r.type, r.id, resourceName, 1);
        ASSERT_EQ(file.GetError(), 0);
        file.WriteResource(handle);
        EXPECT_EQ(file.FreeResource(handle), 0);
    }
    ASSERT_EQ(file.Close(), 0);
}

std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// The name as the catalogue shows it, which may differ from the definition's own name. The buffer
// has room for the length byte and 255 characters, the longest Pascal string.
std::string NameOf(const BuyCatalogEntry* entry) {
    uint8_t out[256];
    entry->GetName(out);
    return Text(out);
}

std::string DescriptionOf(const BuyCatalogEntry* entry) {
    uint8_t out[256];
    entry->GetDescription(out);
    return Text(out);
}

// The first pixel of a bitmap, to tell the object's own from the application's.
uint32_t FirstPixel(cJXBMP* bitmap) {
    // The pixel may be read just between the lock and the unlock. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value.
    EXPECT_TRUE(bitmap->LockColor(kJXLockPixels));
    const uint32_t pixel = bitmap->GetPixel(0, 0);
    bitmap->UnlockColor(kJXLockPixels);
    return pixel;
}

// Gives each test its own object and global folders, a resource manager with the application's
// fallback bitmaps, and an empty catalogue. A test writes its object files, calls Scan to load the
// definitions and build the catalogue, and then looks entries up by name. Red is the colour of an
// object's own bitmap and green and blue those of the fallbacks, so one pixel tells where a bitmap
// came from.
class BuyCatalogTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        std::filesystem::create_directories(objects());
        std::filesystem::create_directories(global());
        WriteFile(global() / "Global.iff", {});
        // The application's fallback bitmaps: the icon green, the picture blue.
        const std::filesystem::path base = folder.Path();
        // Green() is called twice and makes two vectors. Both live until the end of the statement,
        // so the pointer from the first is still valid while write runs, and their sizes are
        // equal.
        std::ofstream(base / "icon.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(Green().data()), static_cast<std::streamsize>(Green().size()));
        std::ofstream(base / "picture.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(Blue().data()), static_cast<std::streamsize>(Blue().size()));
        std::filesystem::create_directories(base / "h");
        // The table below names its type by the constant, so a header defining that constant is
        // written with the value this program was built with. The two ids go into the table as
        // plain numbers.
        std::ofstream(base / "h" / "CatalogIds.h") << "const Sint32 kResTypeBitmap = " << kResTypeBitmap << ";\n";
        std::ofstream(base / "Catalog.rt")
            << "{INCLUDE, \"CatalogIds.h\"}\n"
            << "{RESOURCE, kResTypeBitmap, " << kBmpCatalogIcon << ", \"icon.bmp\", \"Default icon\"}\n"
            << "{RESOURCE, kResTypeBitmap, " << kBmpCatalogPicture << ", \"picture.bmp\", \"Default picture\"}\n";
        // Each line the manager could not take from the table fails the test here, rather than
        // showing up later as a missing bitmap.
        std::vector<cQLString> errors;
        manager.RegisterTableFile(cQLString((base / "Catalog.rt").string().c_str()),
                                  cQLString((base.string() + "/").c_str()), &errors);
        for (const cQLString& e : errors)
            ADD_FAILURE() << e.GetCString();
        SetAppResMgr(&manager);
    }
    void TearDown() override {
        // The application's pointer is cleared first, because the manager it points to is a member
        // of this fixture and is about to be destroyed. The definitions are unloaded while the
        // folder they came from still exists, and the base class is taken down last.
        SetAppResMgr(nullptr);
        UnloadObjectDefinitions();
        host::ForgetDirectoryListings();
        GfxTest::TearDown();
    }
    static std::vector<uint8_t> Green() { return SolidBMP(2, 2, 0, 255, 0); }
    static std::vector<uint8_t> Blue() { return SolidBMP(2, 2, 0, 0, 255); }
    static std::vector<uint8_t> Red() { return SolidBMP(2, 2, 255, 0, 0); }

    std::filesystem::path objects() const { return folder.Path() / "Objects"; }
    std::filesystem::path global() const { return folder.Path() / "Global"; }
    // The directory listings are forgotten before the scan, so files the test has just written are
    // found. The catalogue is built after the scan because it is made from the loaded definitions.
    void Scan() {
        host::ForgetDirectoryListings();
        ASSERT_GT(ScanObjectFolders((objects().string() + "/").c_str(), (global().string() + "/").c_str(), false), 0);
        catalog.Build();
    }
    // Finds an entry by its definition's name, not by the name shown, so that tests can compare
    // the two. The first match wins. Tests call it again after a Build instead of keeping the old
    // pointer.
    BuyCatalogEntry* Entry(const std::string& name) {
        for (int32_t i = 0; i < catalog.GetCount(); ++i) {
            if (Text(catalog.GetEntry(i)->GetDefinition()->GetName()) == name) {
                return catalog.GetEntry(i);
            }
        }
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }

    // The folder comes first, so it is destroyed after the manager and the catalogue that were
    // filled from it.
    TempFolder folder;
    cJXResMgr manager;
    BuyCatalog catalog;
};

TEST_F(BuyCatalogTest, OffersEveryDefinitionButTheOtherPartsOfAGroupInNameOrder) {
    // Word 20 is the master id, word 22 the sub index.
    WriteFile(objects() / "Sofa.iff",
              {Definition(128, "Sofa", {{20, 1}, {22, -1}}), Definition(129, "Sofa left", {{20, 1}, {22, 0}}),
               Definition(130, "Sofa right", {{20, 1}, {22, 1}})});
    // The lamp also has sub index 0, but its master id is 0, so it belongs to no group and is
    // offered. It is written after the sofa and must still be listed before it.
    WriteFile(objects() / "Lamp.iff", {Definition(128, "Lamp", {})});
    Scan();
    ASSERT_EQ(catalog.GetCount(), 2);
    EXPECT_EQ(Text(catalog.GetEntry(0)->GetDefinition()->GetName()), "Lamp");
    EXPECT_EQ(Text(catalog.GetEntry(1)->GetDefinition()->GetName()), "Sofa");
    // Building again starts afresh.
    catalog.Build();
    EXPECT_EQ(catalog.GetCount(), 2);
}

TEST_F(BuyCatalogTest, TextsComeFromTheStringsResourceWithTheDefinitionsNamesAsFallback) {
    // Word 82 is the catalog strings id.
    WriteFile(objects() / "Objects.iff",
              {Definition(128, "Both", {{82, 200}}), Strings(200, std::string("A fine thing.\0Fine Thing\0", 26)),
               Definition(129, "DescriptionOnly", {{82, 201}}), Strings(201, std::string("Only this.\0", 11)),
               Definition(130, "Nothing", {{82, 202}}), Definition(131, "", {{82, 203}})});
    Scan();
    EXPECT_EQ(NameOf(Entry("Both")), "Fine Thing");
    EXPECT_EQ(DescriptionOf(Entry("Both")), "A fine thing.");
    EXPECT_EQ(NameOf(Entry("DescriptionOnly")), "DescriptionOnly");
    EXPECT_EQ(DescriptionOf(Entry("DescriptionOnly")), "Only this.");
    EXPECT_EQ(NameOf(Entry("Nothing")), "Nothing");
    EXPECT_EQ(DescriptionOf(Entry("Nothing")), "Sorry, no description.");
    // Without either name the object file's name stands.
    EXPECT_EQ(NameOf(Entry("")), "Objects");
}

TEST_F(BuyCatalogTest, StringsWithoutTheirNulEndWithTheData) {
    struct Case {
        std::string bytes;
        std::string description;
        std::string name;
    };
    // Each case ends the data at another place: before anything, inside the description, right
    // after its 0, inside the name. The last has 300 characters and must be cut to 255, the most a
    // Pascal string can hold.
    const std::vector<Case> cases = {
        {"", "", ""},
        {"No end", "No end", ""},
        {std::string("Desc\0", 5), "Desc", ""},
        {std::string("Desc\0Name", 9), "Desc", "Name"},
        {std::string("\0Name\0", 6), "", "Name"},
        {std::string(300, 'x'), std::string(255, 'x'), ""},
    };
    for (const Case& c : cases) {
        // A copy of exactly the bytes, so that the sanitizer sees any read past them.
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        // The buffers are left unset on purpose: the parser has to write both, even when it is
        // given a null pointer and a length of 0.
        uint8_t description[256];
        uint8_t name[256];
        ParseCatalogStrings(bytes.empty() ? nullptr : bytes.data(), static_cast<int32_t>(bytes.size()), description,
                            name);
        EXPECT_EQ(Text(description), c.description) << c.bytes.size();
        EXPECT_EQ(Text(name), c.name) << c.bytes.size();
    }
}

TEST_F(BuyCatalogTest, BitmapsComeFromTheObjectFileElseFromTheApplication) {
    // The icon's id is the catalog strings id (82), the picture's the word at 108.
    WriteFile(objects() / "Own.iff", {Definition(128, "Own", {{82, 300}, {108, 301}}),
                                      {kBMPResType, 300, "", Red()},
                                      {kBMPResType, 301, "", Red()}});
    WriteFile(objects() / "Bare.iff", {Definition(128, "Bare", {{82, 300}, {108, 301}})});
    Scan();
    BuyCatalogEntry* own = Entry("Own");
    BuyCatalogEntry* bare = Entry("Bare");
    ASSERT_NE(own->GetIcon(), nullptr);
    ASSERT_NE(own->GetPicture(), nullptr);
    ASSERT_NE(bare->GetIcon(), nullptr);
    ASSERT_NE(bare->GetPicture(), nullptr);
    // Pixels are compared with one another and not with a constant, since the value depends on the
    // bitmap's colour format.
    const uint32_t red = FirstPixel(own->GetIcon());
    EXPECT_EQ(FirstPixel(own->GetPicture()), red);
    // The application's catalogue icon and picture, as loaded by id.
    cJXBMP* raw = nullptr;
    // LoadBMPResource hands over a raw pointer. The unique_ptr must take the icon before raw is
    // used again for the picture.
    ASSERT_TRUE(LoadBMPResource(kBmpCatalogIcon, &raw, kJXColor565));
    std::unique_ptr<cJXBMP> icon(raw);
    ASSERT_TRUE(LoadBMPResource(kBmpCatalogPicture, &raw, kJXColor565));
    std::unique_ptr<cJXBMP> picture(raw);
    EXPECT_EQ(FirstPixel(bare->GetIcon()), FirstPixel(icon.get()));
    EXPECT_EQ(FirstPixel(bare->GetPicture()), FirstPixel(picture.get()));
    // Without these two checks the test would also pass if the bitmaps were all alike or the icon
    // and the picture were exchanged.
    EXPECT_NE(FirstPixel(bare->GetIcon()), red);
    EXPECT_NE(FirstPixel(bare->GetIcon()), FirstPixel(bare->GetPicture()));
    // Loaded once and kept.
    EXPECT_EQ(own->GetIcon(), own->GetIcon());
    EXPECT_EQ(bare->GetPicture(), bare->GetPicture());

    // Without the application's bitmaps there is nothing to show.
    SetAppResMgr(nullptr);
    catalog.Build();
    EXPECT_EQ(Entry("Bare")->GetIcon(), nullptr);
}

// A picture of the object's own that cannot be read gives way to the default one and is said, naming
// the object file, once, when it loads; a picture the object does not have says nothing.
TEST_F(BuyCatalogTest, AnOwnPictureThatCannotBeReadIsSaidAndTheDefaultShown) {
    std::vector<uint8_t> cut = Red();
    // Cutting the 70 bytes in half leaves a whole header but a file without all its pixels, which
    // must count as damaged.
    cut.resize(cut.size() / 2);
    WriteFile(objects() / "Cut.iff", {Definition(128, "Cut", {{82, 300}, {108, 301}}), {kBMPResType, 300, "", cut}});
    // Counted before the scan, because the damage is reported while the definition loads and not
    // when the icon is asked for.
    const size_t before = host::ReportedProblems().size();
    Scan();
    ASSERT_NE(Entry("Cut")->GetIcon(), nullptr);
    ASSERT_NE(Entry("Cut")->GetPicture(), nullptr);  // 301 is not there: the default, unsaid
    // A new catalogue must show the default icon again without adding a second report.
    catalog.Build();
    ASSERT_NE(Entry("Cut")->GetIcon(), nullptr);
    const std::vector<std::string> problems = host::ReportedProblems();
    ASSERT_EQ(problems.size(), before + 1);
    // The match starts at "Objects/", since the path before it is that of the temporary folder.
    EXPECT_NE(problems.back().find("Objects/Cut\": its catalogue icon ('BMP_' 300) is damaged (its 35 bytes are no "
                                   "whole uncompressed 8- or 24-bit BMP); the buy catalogue shows the default icon"),
              std::string::npos)
        << problems.back();
}

// What an object shows and plays, damaged in any way (wiped in place, every byte 0; random bytes; emptied;
// cut), is said once when its definition loads, naming the file, the resource and what is lost; opening
// the catalogue says no more, and no damaged text is shown. Whole resources that are all 0 because they
// are empty say nothing. A definition cut short of its version's size is said, and loads.
TEST_F(BuyCatalogTest, WhatAnObjectShowsAndPlaysDamagedIsSaidOnceWhenItLoads) {
    const auto zeros = [](size_t size) { return std::vector<uint8_t>(size, 0); };
    const auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    std::vector<uint8_t> cutPicture = Red();
    cutPicture.resize(cutPicture.size() / 2);
    // The common end of several expected messages: with the texts damaged, the name falls back to
    // the definition's and there is no description.
    const std::string texts = "\" with no description";
    // Each row puts one resource beside a definition and gives the report expected. Byte numbers
    // in the messages count from 0: in "Tick" followed by 0 and k, byte 5 is the k, 0x6B. Zeroed
    // data is judged by its length: 2 zero bytes are two empty texts and say nothing, 8 are texts
    // that were wiped. In the same way 1 zero byte is an empty sound name and 4 are not, and 2 are
    // an empty string set and 10 are not.
    const struct {
        // Serves as the file's name and as the definition's, so the fallback name can be checked
        // against it.
        const char* file;
        Resource resource;
        // Empty when the resource is whole and nothing may be reported.
        std::string said;  // after "object file \"…/Objects/<file>\": "
        // Rows that leave this out get a definition of full size; one row sets 80 to cut it short.
        size_t definitionSize = 160;
    } cases[] = {
        {"Texts",
         {TypeCode("CATS"), 300, "", zeros(8)},
         "its catalogue texts ('CATS' 300) are zeroed (their 8 bytes are all 0); the buy catalogue shows it as "
         "\"Texts\" with no description"},
        {"RandomTexts",
         {TypeCode("CATS"), 300, "", bytes(std::string("Ab\x1B\x9B\0\xFFq\0", 8))},
         "its catalogue texts ('CATS' 300) are damaged (byte 2, in its description, is 0x1B, not a character of "
         "text); the buy catalogue shows it as \"RandomTexts" +
             texts},
        {"EmptiedTexts",
         {TypeCode("CATS"), 300, "", {}},
         "its catalogue texts ('CATS' 300) are damaged (it is empty (0 bytes), without even the end of its "
         "description); the buy catalogue shows it as \"EmptiedTexts" +
             texts},
        {"CutTexts",
         {TypeCode("CATS"), 300, "", bytes("A fine th")},
         "its catalogue texts ('CATS' 300) are damaged (its description has no end within its 9 bytes: it is "
         "cut); the buy catalogue shows it as \"CutTexts" +
             texts},
        {"CutName",
         {TypeCode("CATS"), 300, "", bytes(std::string("Fine.\0Fin", 9))},
         "its catalogue texts ('CATS' 300) are damaged (its name has no end within its 9 bytes: it is cut); the "
         "buy catalogue shows it as \"CutName" +
             texts},
        {"Icon",
         {kBMPResType, 300, "", zeros(64)},
         "its catalogue icon ('BMP_' 300) is zeroed (its 64 bytes are all 0); the buy catalogue shows the default "
         "icon"},
        {"Picture",
         {kBMPResType, 301, "", zeros(64)},
         "its catalogue picture ('BMP_' 301) is zeroed (its 64 bytes are all 0); the buy catalogue shows the default "
         "picture"},
        {"RandomPicture",
         {kBMPResType, 301, "", bytes("BM\x13\x9B\xFF random")},
         "its catalogue picture ('BMP_' 301) is damaged (its 12 bytes are no whole uncompressed 8- or 24-bit BMP); "
         "the buy catalogue shows the default picture"},
        {"EmptiedPicture",
         {kBMPResType, 301, "", {}},
         "its catalogue picture ('BMP_' 301) is damaged (it is empty, 0 bytes); the buy catalogue shows the "
         "default picture"},
        {"CutPicture",
         {kBMPResType, 301, "", cutPicture},
         "its catalogue picture ('BMP_' 301) is damaged (its 35 bytes are no whole uncompressed 8- or 24-bit BMP); "
         "the buy catalogue shows the default picture"},
        {"Sound",
         {TypeCode("FWAV"), 5, "", zeros(4)},
         "its sound name ('FWAV' 5) is zeroed (its 4 bytes are all 0); sound 5 is not played"},
        {"RandomSound",
         {TypeCode("FWAV"), 5, "", bytes(std::string("t\x9B\x01\0\xEE", 5))},
         "its sound name ('FWAV' 5) is damaged (byte 2, in its name, is 0x01, not a character of text); "
         "sound 5 is not played"},
        {"EmptiedSound",
         {TypeCode("FWAV"), 5, "", {}},
         "its sound name ('FWAV' 5) is damaged (it is empty (0 bytes), without even the end of its name); sound 5 "
         "is not played"},
        {"CutSound",
         {TypeCode("FWAV"), 5, "", bytes("Ti")},
         "its sound name ('FWAV' 5) is damaged (its name has no end within its 2 bytes: it is cut); sound 5 is not "
         "played"},
        {"TrailedSound",
         {TypeCode("FWAV"), 5, "", bytes(std::string("Tick\0k", 6))},
         "its sound name ('FWAV' 5) is damaged (byte 5, after its name, is 0x6B where only 0 may follow); sound 5 "
         "is not played"},
        {"List",
         {TypeCode("STR#"), 200, "", zeros(10)},
         "string set 200 is damaged (its 10 bytes are all 0, so it holds no strings); the texts it lacks are not "
         "shown"},
        {"ShortDefinition",
         {TypeCode("STR#"), 200, "", zeros(2)},
         "object definition 128 \"ShortDefinition\" of \"",
         80},
        {"EmptyTexts", {TypeCode("CATS"), 300, "", zeros(2)}, ""},
        {"EmptySoundName", {TypeCode("FWAV"), 5, "", zeros(1)}, ""},
        {"EmptyList", {TypeCode("STR#"), 200, "", zeros(2)}, ""},
    };
    for (const auto& c : cases) {
        // The folder is emptied for each case, so the reports can come from a single object file.
        std::filesystem::remove_all(objects());
        std::filesystem::create_directories(objects());
        // Each definition names texts and icon 300 and picture 301, although a case supplies one
        // resource at most for them. The absent ones are no damage and must add no report.
        Resource definition = Definition(128, c.file, {{82, 300}, {108, 301}});
        // Shrinking to 80 bytes cuts off the words at 80, 82 and 108, so the short definition
        // reads them as 0 and falls back to the default texts and bitmaps.
        definition.bytes.resize(c.definitionSize);
        WriteFile(objects() / (std::string(c.file) + ".iff"), {definition, c.resource});
        const size_t before = host::ReportedProblems().size();
        // The previous case's definitions are unloaded so that this scan loads afresh. The count
        // is taken before it, since loading is when damage is reported.
        UnloadObjectDefinitions();
        Scan();
        ASSERT_NE(Entry(c.file), nullptr);
        // Even with damaged texts the entry has a name, the definition's own.
        EXPECT_EQ(NameOf(Entry(c.file)), c.file);
        // No damaged text shows as one.
        EXPECT_TRUE(DescriptionOf(Entry(c.file)).empty() || DescriptionOf(Entry(c.file)) == "Sorry, no description.")
            << c.file << ": " << DescriptionOf(Entry(c.file));
        EXPECT_NE(Entry(c.file)->GetIcon(), nullptr);
        EXPECT_NE(Entry(c.file)->GetPicture(), nullptr);
        // Opening the catalogue again must not repeat the report; the problems are read after this
        // for that reason.
        catalog.Build();
        const std::vector<std::string> problems = host::ReportedProblems();
        if (c.said.empty()) {
            EXPECT_EQ(problems.size(), before) << c.file << ": " << problems.back();
            continue;
        }
        // Exactly one more: neither silence nor a second message for the same damage.
        ASSERT_EQ(problems.size(), before + 1) << c.file;
        // The message about a short definition names the definition before the file, so it does
        // not start as the others do and is checked in two pieces.
        if (c.definitionSize < 160) {
            EXPECT_NE(problems.back().find(c.said), std::string::npos) << problems.back();
            EXPECT_NE(problems.back().find("Objects/ShortDefinition\" is damaged: it is 80 bytes long, shorter than "
                                           "the 160 of its version 136; its 10 named fields from \"function sort\" "
                                           "(byte 80) on read as 0, so the trees, catalogue texts, pictures and "
                                           "sorting they name are not run or shown"),
                      std::string::npos)
                << problems.back();
            continue;
        }
        // The report gives the file without its .iff ending. Joining the path and the text in one
        // search makes sure the damage is told of the right file.
        const std::string file = "Objects/" + std::string(c.file) + "\": ";
        EXPECT_NE(problems.back().find(file + c.said), std::string::npos) << problems.back();
    }
}

TEST_F(BuyCatalogTest, PriceGuidAndSortMasksComeFromTheDefinition) {
    // 28 GUID, 36 price, 78 room sort, 80 function sort.
    WriteFile(objects() / "Fridge.iff", {Definition(128, "Fridge", {{28, 0x54560001}, {36, 600}, {78, 4}, {80, 1}})});
    Scan();
    BuyCatalogEntry* fridge = Entry("Fridge");
    // A GUID written or read as a 16-bit word would come back as 1.
    EXPECT_EQ(fridge->GetGUID(), 0x54560001u);
    EXPECT_EQ(fridge->GetPrice(), 600);
    struct Case {
        int16_t mask;
        bool room;
        bool function;
    };
    // A mask matches when it shares a bit with the definition's word, which is 4 for rooms and 1
    // for functions. Mask 5 has both bits and matches both, 2 has neither, 0 matches nothing, and
    // -1, with all bits set, matches both.
    for (const Case& c : {Case{0, false, false}, Case{4, true, false}, Case{1, false, true}, Case{5, true, true},
                          Case{-1, true, true}, Case{2, false, false}}) {
        EXPECT_EQ(fridge->MatchesRoomSort(c.mask), c.room) << c.mask;
        EXPECT_EQ(fridge->MatchesFunctionSort(c.mask), c.function) << c.mask;
    }
}

}  // namespace
