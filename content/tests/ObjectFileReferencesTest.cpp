// The object file's constant list and the template of its tuning resource, read from the built file as
// the reference window and the template reader read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/ContentFolder.h"
#include "editor/browsers/TemplateFieldReader.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/ResFile.h"
#include "resfile/swap/ReferenceListSwap.h"

namespace {

// Builds a Pascal string: a length byte, then the characters, so "behavior" becomes 8 and its
// eight letters. The length must fit one byte, so text may hold at most 255 characters.
std::basic_string<uint8_t> PName(const std::string& text) {
    std::basic_string<uint8_t> p(1, static_cast<uint8_t>(text.size()));
    p.append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return p;
}

TEST(ObjectFileReferences, TheObjectFileNamesItsConstantsAndDescribesItsTuning) {
    ContentFolder inData;
    ResFile file;
    ASSERT_EQ(file.OpenPath(PName("behavior").c_str()), 0);

    MacHandle* list = file.GetResource(TypeCode("REF#"), 128, SwapReferenceList);
    ASSERT_NE(list, nullptr);
    std::vector<ReferenceEntry> entries;
    // The list stays locked while the reader works from a raw pointer into it; the checks below
    // use only the entries it filled.
    ASSERT_TRUE(ReadReferenceList(HLock(list), GetHandleSize(list), &entries));
    HUnlock(list);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "kMaxMotive");
    EXPECT_EQ(entries[0].value, 100);
    EXPECT_EQ(entries[1].value, -100);

    MacHandle* tmpl = FindTemplate(&file, TypeCode("TUNE"));
    ASSERT_NE(tmpl, nullptr);
    MacHandle* tuning = file.GetResource(TypeCode("TUNE"), 128, nullptr);
    ASSERT_NE(tuning, nullptr);
    // The tuning was fetched with no swap function, unlike the list above, so the reader is told
    // whether its bytes were converted.
    TemplateFieldReader reader(tmpl, tuning, file.IsResourceConverted(tuning));
    struct Expected {
        const char* name;
        int32_t value;
    };
    const Expected fields[] = {{"Walk speed", 12}, {"Flags", 3}, {"Idle limit", -5000}};
    for (int32_t n = 0; n < 3; ++n) {
        uint8_t name[256] = {0};
        int32_t value = 0;
        ASSERT_EQ(reader.GetField(n, name, &value), 1) << n;
        // The name comes back as a Pascal string: name[0] is the length and the text starts at
        // name + 1.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), fields[n].name);
        EXPECT_EQ(value, fields[n].value) << fields[n].name;
    }
    uint8_t name[256];
    int32_t value = 0;
    // Fields count from 0, so 3 is one past the last, and the reader answers 0 instead of 1.
    EXPECT_EQ(reader.GetField(3, name, &value), 0);
    for (MacHandle* handle : {list, tmpl, tuning})
        EXPECT_EQ(file.FreeResource(handle), 0);
}

}  // namespace
