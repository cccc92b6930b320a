/*
 * Checks how typed fields are read out of resource data by walking a template, a run of entries
 * that each hold a name and a type code. Python builds the stored big-endian bytes, which the
 * tests copy into handles and pass through SwapTemplate before any walk, so that type codes
 * compare equal to TypeCode values. Fields are then read through TemplateFieldReader, which joins
 * template and data, or located through TemplateSpan, which needs the template alone. The last
 * test leaves the swap to FindTemplate.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/browsers/TemplateFieldReader.h"
#include "host/testing/CommandOutput.h"
#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/swap/TemplateSwap.h"

namespace {

// Template entries as stored: the name's length byte and characters, then the big-endian type code.
std::string Entry(const std::string& name, const std::string& type) {
    // The result is Python source, not the bytes themselves: Entry("a", "DWRD") evaluates to a
    // length byte of 1, "a" and four type bytes, six in all. Nothing is escaped, so a name must
    // not contain a quote or backslash.
    return "bytes([" + std::to_string(name.size()) + "]) + b'" + name + "' + struct.pack('>I', int.from_bytes(b'" +
           type + "', 'big'))";
}

// The caller owns the new handle and must dispose of it.
MacHandle* HandleOf(const std::vector<uint8_t>& bytes) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), handle->data);
    return handle;
}

// Every fixture of these tests, made by Python's struct in one run.
const std::vector<uint8_t>& Fixture(const std::string& name) {
    // With '>' Python adds no padding, so in "abc data" 70000 starts right after the two bytes of
    // 7. "cut code" is two six-byte entries less one byte, leaving three of the last four type
    // bytes; "cut name" claims 200 characters and has two.
    static const std::vector<std::pair<std::string, std::string>> expressions = {
        {"abc", Entry("a", "DWRD") + " + " + Entry("b", "CASE") + " + " + Entry("c", "ULNG")},
        {"abc data", "struct.pack('>hI', 7, 70000)"},
        {"DWRD", Entry("w", "DWRD")},
        {"UWRD", Entry("w", "UWRD")},
        {"a long", Entry("a", "DWRD") + " + " + Entry("long", "DLNG")},
        {"cut code", "(" + Entry("a", "DWRD") + " + " + Entry("b", "DWRD") + ")[:-1]"},
        {"cut name", Entry("a", "DWRD") + " + bytes([200]) + b'xy'"},
        {"x", Entry("x", "DWRD")},
        {"y", Entry("y", "ULNG")},
        // FF FE as signed and unsigned, big- and little-endian.
        {"FF FE read",
         "' '.join(str(int.from_bytes(b'\\xff\\xfe', o, signed=s)) for s in (True, False) "
         "for o in ('big', 'little')).encode()"},
    };
    // Built on the first call only, so Python runs once however many fixtures are asked for.
    // Results are matched to names by index, so the list must keep the order of the table.
    static const std::map<std::string, std::vector<uint8_t>> made = [] {
        std::vector<std::string> list;
        for (const auto& e : expressions)
            list.push_back(e.second);
        const std::vector<std::vector<uint8_t>> blobs = PythonBytesList(list);
        std::map<std::string, std::vector<uint8_t>> byName;
        for (size_t i = 0; i < expressions.size(); ++i)
            byName[expressions[i].first] = blobs[i];
        return byName;
    }();
    // An unknown name throws here instead of passing for an empty fixture.
    return made.at(name);
}

// A stored template made a handle in the machine's order, as loading with its swap leaves it.
MacHandle* SwappedTemplate(const std::string& name) {
    MacHandle* handle = HandleOf(Fixture(name));
    // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
    EXPECT_GT(GetHandleSize(handle), 0) << name;
    SwapTemplate(handle->data, GetHandleSize(handle));
    return handle;
}

struct Field {
    int32_t found;
    std::string name;
    int32_t value;
};

Field Read(TemplateFieldReader& reader, int32_t n) {
    // A Pascal string: the length is in byte 0 and the text starts at byte 1. The value starts as
    // 12345 so that a test can tell when a failed read left it untouched.
    uint8_t name[256] = {0};
    int32_t value = 12345;
    const int32_t found = reader.GetField(n, name, &value);
    return {found, std::string(reinterpret_cast<const char*>(name + 1), name[0]), value};
}

TEST(TemplateFieldReader, CaseEntriesTakeNoRoomAndFieldsEndWithTheTemplate) {
    MacHandle* tmpl = SwappedTemplate("abc");
    MacHandle* data = HandleOf(Fixture("abc data"));
    TemplateFieldReader reader(tmpl, data, 0);
    const Field a = Read(reader, 0);
    const Field c = Read(reader, 1);
    EXPECT_EQ(a.found, 1);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.value, 7);
    EXPECT_EQ(c.found, 1);
    EXPECT_EQ(c.name, "c");
    EXPECT_EQ(c.value, 70000);
    EXPECT_EQ(Read(reader, 2).found, 0);
    EXPECT_EQ(Read(reader, -1).found, 0);

    TemplateSpan span{tmpl->data, GetHandleSize(tmpl)};
    TemplateField field;
    // The span counts the CASE entry, so "c" is field 2 here but field 1 for the reader. Its
    // offset is 2: two bytes for "a" and none for "b".
    ASSERT_EQ(span.FindField(2, &field), 1);
    EXPECT_EQ(field.offset, 2);
    EXPECT_EQ(field.size, 4);
    EXPECT_EQ(field.type, TypeCode("ULNG"));
    EXPECT_EQ(span.FindField(3, &field), 0);
    DisposeHandle(data);
    DisposeHandle(tmpl);
}

TEST(TemplateFieldReader, ValuesAreReadWithTheirSignAndOrderAndTheDataStaysAsItWas) {
    // The bytes FF FE, as Python reads them in each order and sign.
    const std::vector<uint8_t>& python = Fixture("FF FE read");
    const std::string expected(python.begin(), python.end());
    // Confirms that the table below agrees with Python: signed big, signed little, unsigned big,
    // unsigned little.
    ASSERT_EQ(expected, "-2 -257 65534 65279");
    struct Case {
        const char* type;
        int32_t native;
        int32_t value;
    };
    // Native 0 reads the data as big-endian and native 1 in the machine's order, here
    // little-endian: FF FE is then 0xFEFF, which is 65279 unsigned and -257 signed.
    const Case cases[] = {{"DWRD", 0, -2}, {"DWRD", 1, -257}, {"UWRD", 0, 65534}, {"UWRD", 1, 65279}};
    for (const Case& c : cases) {
        MacHandle* tmpl = SwappedTemplate(c.type);
        MacHandle* data = HandleOf({0xFF, 0xFE});
        TemplateFieldReader reader(tmpl, data, c.native);
        EXPECT_EQ(Read(reader, 0).value, c.value) << c.type << " native " << c.native;
        EXPECT_EQ(data->data[0], 0xFF);
        EXPECT_EQ(data->data[1], 0xFE);
        DisposeHandle(data);
        DisposeHandle(tmpl);
    }
}

TEST(TemplateFieldReader, AFieldPastTheDataOrATruncatedTemplateGivesNothing) {
    MacHandle* tmpl = SwappedTemplate("a long");
    // "a" takes bytes 0 and 1, and "long" needs bytes 2 to 5, but the data ends at byte 4, one
    // short.
    MacHandle* data = HandleOf({0, 1, 2, 3, 4});
    TemplateFieldReader reader(tmpl, data, 0);
    EXPECT_EQ(Read(reader, 0).found, 1);
    const Field past = Read(reader, 1);
    EXPECT_EQ(past.found, 0);
    EXPECT_EQ(past.value, 12345);
    DisposeHandle(data);
    DisposeHandle(tmpl);

    // A template cut inside its second entry's type code, and one whose name length runs past its end:
    // the swap leaves the bytes past the data alone and the walk finds only whole entries.
    for (const char* cut : {"cut code", "cut name"}) {
        std::vector<uint8_t> bytes = Fixture(cut);
        ASSERT_FALSE(bytes.empty()) << cut;
        // A guard byte just past the size given to the swap; it changes if the swap follows a cut
        // entry beyond the end.
        bytes.push_back(0x5A);
        SwapTemplate(bytes.data(), static_cast<int32_t>(bytes.size() - 1));
        EXPECT_EQ(bytes.back(), 0x5A) << cut;
        TemplateSpan span{bytes.data(), static_cast<int32_t>(bytes.size() - 1)};
        TemplateField field;
        EXPECT_EQ(span.FindField(0, &field), 1) << cut;
        EXPECT_EQ(field.type, TypeCode("DWRD")) << cut;
        EXPECT_EQ(span.FindField(1, &field), 0) << cut;
    }
}

TEST(TemplateFieldReader, FindTemplateTakesTheLastTemplateNamedForTheType) {
    // The two templates differ in type, DWRD against ULNG, so the type read at the end also tells
    // which one was loaded.
    const std::vector<uint8_t>& one = Fixture("x");
    const std::vector<uint8_t>& two = Fixture("y");
    MemoryResFile file;
    EXPECT_EQ(FindTemplate(&file, TypeCode("TUNE")), nullptr);
    file.Add(TypeCode("TMPL"), 128, "TUN", one.data(), one.size(), false);
    EXPECT_EQ(FindTemplate(&file, TypeCode("TUNE")), nullptr);  // names shorter than four characters
    file.Add(TypeCode("TMPL"), 129, "TUNE first", one.data(), one.size(), false);
    file.Add(TypeCode("TMPL"), 130, "TUNE", two.data(), two.size(), false);
    file.Add(TypeCode("TMPL"), 131, "OTHR", one.data(), one.size(), false);
    MacHandle* found = FindTemplate(&file, TypeCode("TUNE"));
    ASSERT_NE(found, nullptr);
    // No template added above has the ID 0, so a lookup that fills in nothing cannot pass.
    int16_t id = 0;
    file.GetResourceID(found, &id);
    EXPECT_EQ(id, 130);
    // Loaded with its swap: the type code is in the machine's order.
    TemplateSpan span{found->data, GetHandleSize(found)};
    TemplateField field;
    ASSERT_EQ(span.FindField(0, &field), 1);
    EXPECT_EQ(field.type, TypeCode("ULNG"));
}

}  // namespace
