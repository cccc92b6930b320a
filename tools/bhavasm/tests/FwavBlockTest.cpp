// Sound names: the fwav block writes an object's 'FWAV' resources, the wave file names the sound pool
// looks up by id.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "tools/bhavasm/AsmIff.h"
#include "tools/bhavasm/BehaviorAssembler.h"
#include "tools/bhavasm/BehaviorDisassembler.h"

namespace {

// Written just as the disassembler writes it, because the round trip below compares the whole
// text.
const char* const kSounds = R"(fwav 128 "Tick"
  "tick.wav"
end

fwav 129 "Strike the hour"
  "chime.wav"
end
)";

TEST(FwavBlock, WritesTheNameNulTerminatedWithoutAFolder) {
    const AsmResult r = AssembleBehaviorText(kSounds, "sounds");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.resources.size(), 2u);
    EXPECT_EQ(r.resources[0].type, TypeCode("FWAV"));
    EXPECT_EQ(r.resources[0].id, 128);
    EXPECT_EQ(r.resources[0].name, "Tick");
    // The explicit length keeps the closing NUL in the comparison: 8 characters and 1 make 9, and
    // "chime.wav" makes 10.
    EXPECT_EQ(std::string(r.resources[0].bytes.begin(), r.resources[0].bytes.end()), std::string("tick.wav\0", 9));
    EXPECT_EQ(r.resources[1].id, 129);
    EXPECT_EQ(std::string(r.resources[1].bytes.begin(), r.resources[1].bytes.end()), std::string("chime.wav\0", 10));
}

// Reads the same file twice: through ReadAsmIff back to text, then straight through IFFResFile to
// look at the stored bytes.
TEST(FwavBlock, SurvivesAnIffRoundTripAndReadsAsTheGameReadsIt) {
    const AsmResult assembled = AssembleBehaviorText(kSounds, "sounds");
    ASSERT_EQ(assembled.error, "");
    TempFolder folder;
    const std::string path = folder.File("Sounds.iff");
    std::string error;
    ASSERT_TRUE(WriteAsmIff(path, assembled.resources, error)) << error;

    std::vector<AsmResource> read;
    ASSERT_TRUE(ReadAsmIff(path, read, error)) << error;
    EXPECT_EQ(DisassembleResources(read), kSounds);

    IFFResFile file;
    // Open, FreeResource and Close are each expected to return 0 here.
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    EXPECT_EQ(file.CountResources(TypeCode("FWAV")), 2);
    MacHandle* handle = file.GetResource(TypeCode("FWAV"), 129, nullptr);
    ASSERT_NE(handle, nullptr);
    // Comparing as a C string relies on the NUL that the block writes after the name.
    EXPECT_STREQ(reinterpret_cast<const char*>(handle->data), "chime.wav");
    // The handle is given back before the file it came from is closed.
    EXPECT_EQ(file.FreeResource(handle), 0);
    EXPECT_EQ(file.Close(), 0);
}

// Each case must fail with the same message, so the text in "why" is what tells them apart when
// one breaks.
TEST(FwavBlock, RefusesWhatThePoolCouldNotPlay) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"fwav 1 \"x\"\n  \"Sounds/tick.wav\"\nend\n", "a folder in the name"},
        {"fwav 1 \"x\"\n  \"Sounds\\\\tick.wav\"\nend\n", "a DOS folder in the name"},
        {"fwav 1 \"x\"\n  \"\"\nend\n", "an empty name"},
        {"fwav 1 \"x\"\n  \"a.wav\"\n  \"b.wav\"\nend\n", "two names"},
        {"fwav 1 \"x\"\nend\n", "no name"},
    };
    for (const auto& c : cases) {
        const AsmResult r = AssembleBehaviorText(c.text, "bad");
        EXPECT_NE(r.error.find("fwav holds one wave file name"), std::string::npos) << c.why << ": " << r.error;
        EXPECT_TRUE(r.resources.empty()) << c.why;
    }
}

TEST(FwavBlock, NamesTheTextCannotSayComeOutRaw) {
    // One resource for each reason that an fwav block cannot say the bytes: a folder in the name,
    // no closing NUL, and a second name after the first.
    AsmResource folderName{TypeCode("FWAV"), 5, "With folder", true, {'a', '/', 'b', 0}};
    AsmResource unterminated{TypeCode("FWAV"), 6, "No end", true, {'a', 'b'}};
    AsmResource twoNames{TypeCode("FWAV"), 7, "Two", true, {'a', 0, 'b', 0}};
    const std::string text = DisassembleResources({folderName, unterminated, twoNames});
    // The lower-case keyword must be absent; a raw block names the type as "FWAV", which this
    // search does not match.
    EXPECT_EQ(text.find("fwav"), std::string::npos) << text;
    // The raw form must still carry the exact bytes, so nothing is lost by leaving out the named
    // block.
    const AsmResult back = AssembleBehaviorText(text, "raw");
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.resources.size(), 3u);
    EXPECT_EQ(back.resources[0].bytes, folderName.bytes);
    EXPECT_EQ(back.resources[1].bytes, unterminated.bytes);
    EXPECT_EQ(back.resources[2].bytes, twoNames.bytes);
}

}  // namespace
