/*
 * Pins the exact texts the diagnostic helpers produce: the sentence or name for an error code,
 * wrapped lines of capability flags, the line for a named value, and the text gathered in the
 * debug stream. ErrorText is checked twice, first with hand-picked codes and then with two tables
 * that are walked for duplicate codes and absent texts. The debug stream is one object returned by
 * both calls made here, so its test empties it before it ends; the other tests leave nothing
 * behind.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "XRD/diagnostics/CapsDump.h"
#include "XRD/diagnostics/ErrorText.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "host/Direct3D.h"

namespace {

// A number lying between listed ones must still reach the fallback: 0x9B0B001E has a text, while
// 0x9B0B001C, two below it, has none. A lookup that accepted a whole range of codes would fail
// here.
TEST(ErrorTextTest, OwnPassedOnAndUnknownCodes) {
    struct Case {
        XRDResult code;
        const char* text;
    };
    // Codes written as numbers pin the value itself, so renumbering a constant fails this test
    // even when its name and its text stay together.
    const Case cases[] = {
        {0, "No error."},
        {static_cast<XRDResult>(0x9B0B0001), "Out of memory"},
        {static_cast<XRDResult>(0x9B0B000F), "XRD_ERR_BAD_PARAMETER"},
        {static_cast<XRDResult>(0x9B0B001E),
         "XRD_ERR_NO_SUCH_DEVICE: No device for this width, height, bitdepth combo"},
        {static_cast<XRDResult>(0x9B0C0001), "BodyPart ID not found, or unknown"},
        {static_cast<XRDResult>(0x887601C2),
         "Access to this surface is being refused because the surface memory is gone. The DirectDrawSurface object "
         "representing this surface should have Restore called on it."},
        {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the function are incorrect."},
        {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough memory to perform the operation."},
        {DDERR_NOBLTHW, "No blitter hardware present."},
        {D3DERR_EXECUTE_FAILED, "D3DERR_EXECUTE_FAILED"},
        {D3DERR_EXECUTE_LOCKED, "D3DERR_EXECUTE_LOCKED"},
        // Own codes it does not know, and strangers.
        {static_cast<XRDResult>(0x9B0B001C), "Unrecognized error value."},
        {static_cast<XRDResult>(0x9B0B0020), "Unrecognized error value."},
        {static_cast<XRDResult>(0x9B0D0017), "Unrecognized error value."},
        {static_cast<XRDResult>(0x12345678), "Unrecognized error value."},
    };
    // EXPECT_STREQ compares characters; comparing the two pointers would say nothing about the
    // text. The code is printed in hex because that is how the table spells it.
    for (const Case& c : cases)
        EXPECT_STREQ(ErrorText(c.code), c.text) << std::hex << c.code;
}

// Every display-layer code that may be passed on is named: DirectDraw's each by a sentence of its own
// (two codes share the memory sentence), Direct3D's and the retained mode's by their names.
TEST(ErrorTextTest, EveryPassedOnCodeHasItsText) {
    // The 90 codes here are expected to give 89 different sentences. A code added to this table
    // also changes the total checked near the end of the test.
    const HRESULT directDraw[] = {
        DDERR_SURFACELOST,
        DDERR_NOBLTHW,
        DDERR_INVALIDPARAMS,
        DDERR_UNSUPPORTED,
        DDERR_GENERIC,
        DDERR_OUTOFMEMORY,
        DDERR_OUTOFVIDEOMEMORY,
        DDERR_ALREADYINITIALIZED,
        DDERR_CANNOTATTACHSURFACE,
        DDERR_CANNOTDETACHSURFACE,
        DDERR_CURRENTLYNOTAVAIL,
        DDERR_EXCEPTION,
        DDERR_HEIGHTALIGN,
        DDERR_INCOMPATIBLEPRIMARY,
        DDERR_INVALIDCAPS,
        DDERR_INVALIDCLIPLIST,
        DDERR_INVALIDMODE,
        DDERR_INVALIDOBJECT,
        DDERR_INVALIDPIXELFORMAT,
        DDERR_INVALIDRECT,
        DDERR_LOCKEDSURFACES,
        DDERR_NO3D,
        DDERR_NOALPHAHW,
        DDERR_NOCLIPLIST,
        DDERR_NOCOLORCONVHW,
        DDERR_NOCOOPERATIVELEVELSET,
        DDERR_NOCOLORKEY,
        DDERR_NOCOLORKEYHW,
        DDERR_NOEXCLUSIVEMODE,
        DDERR_NOFLIPHW,
        DDERR_NOGDI,
        DDERR_NOMIRRORHW,
        DDERR_NOTFOUND,
        DDERR_NOOVERLAYHW,
        DDERR_NORASTEROPHW,
        DDERR_NOROTATIONHW,
        DDERR_NOSTRETCHHW,
        DDERR_NOT4BITCOLOR,
        DDERR_NOT4BITCOLORINDEX,
        DDERR_NOT8BITCOLOR,
        DDERR_NOTEXTUREHW,
        DDERR_NOVSYNCHW,
        DDERR_NOZBUFFERHW,
        DDERR_NOZOVERLAYHW,
        DDERR_OUTOFCAPS,
        DDERR_OVERLAYCANTCLIP,
        DDERR_OVERLAYCOLORKEYONLYONEACTIVE,
        DDERR_PALETTEBUSY,
        DDERR_COLORKEYNOTSET,
        DDERR_SURFACEALREADYATTACHED,
        DDERR_SURFACEALREADYDEPENDENT,
        DDERR_SURFACEBUSY,
        DDERR_SURFACEISOBSCURED,
        DDERR_SURFACENOTATTACHED,
        DDERR_TOOBIGHEIGHT,
        DDERR_TOOBIGSIZE,
        DDERR_TOOBIGWIDTH,
        DDERR_UNSUPPORTEDFORMAT,
        DDERR_UNSUPPORTEDMASK,
        DDERR_VERTICALBLANKINPROGRESS,
        DDERR_WASSTILLDRAWING,
        DDERR_XALIGN,
        DDERR_INVALIDDIRECTDRAWGUID,
        DDERR_DIRECTDRAWALREADYCREATED,
        DDERR_NODIRECTDRAWHW,
        DDERR_PRIMARYSURFACEALREADYEXISTS,
        DDERR_NOEMULATION,
        DDERR_REGIONTOOSMALL,
        DDERR_CLIPPERISUSINGHWND,
        DDERR_NOCLIPPERATTACHED,
        DDERR_NOHWND,
        DDERR_HWNDSUBCLASSED,
        DDERR_HWNDALREADYSET,
        DDERR_NOPALETTEATTACHED,
        DDERR_NOPALETTEHW,
        DDERR_BLTFASTCANTCLIP,
        DDERR_NODDROPSHW,
        DDERR_OVERLAYNOTVISIBLE,
        DDERR_NOOVERLAYDEST,
        DDERR_INVALIDPOSITION,
        DDERR_NOTAOVERLAYSURFACE,
        DDERR_EXCLUSIVEMODEALREADYSET,
        DDERR_NOTFLIPPABLE,
        DDERR_CANTDUPLICATE,
        DDERR_NOTLOCKED,
        DDERR_CANTCREATEDC,
        DDERR_NODC,
        DDERR_WRONGMODE,
        DDERR_IMPLICITLYCREATED,
        DDERR_NOTPALETTIZED,
    };
    // Filled by both loops, so a code in the second table that equals one in the first is caught
    // too, not just a repeat within one table.
    std::set<HRESULT> codes;
    std::set<std::string> sentences;
    for (const HRESULT code : directDraw) {
        // The second member of insert's result is false when the value was there already, which is
        // how a repeated code shows up.
        EXPECT_TRUE(codes.insert(code).second) << std::hex << code << " twice";
        const std::string text = ErrorText(code);
        // Both checks are needed: the fallback text ends in a full stop as well, so the check of
        // the last character alone would let an unknown code through.
        EXPECT_NE(text, "Unrecognized error value.") << std::hex << code;
        EXPECT_EQ(text.back(), '.') << text;
        sentences.insert(text);
    }
    // One less than the number of codes, for the one shared sentence. A second pair with equal
    // texts would bring the count down to 88 and fail.
    EXPECT_EQ(sentences.size(), std::size(directDraw) - 1);
// The # operator takes the argument as it is spelled, before macro expansion. The entry therefore
// holds the constant's value beside its identifier, even where the constant is itself a macro.
#define NAMED(code) \
    { code, #code }
    const struct {
        HRESULT code;
        const char* name;
    } named[] = {
        NAMED(D3DERR_BADMAJORVERSION),
        NAMED(D3DERR_BADMINORVERSION),
        NAMED(D3DERR_EXECUTE_CREATE_FAILED),
        NAMED(D3DERR_EXECUTE_DESTROY_FAILED),
        NAMED(D3DERR_EXECUTE_LOCK_FAILED),
        NAMED(D3DERR_EXECUTE_UNLOCK_FAILED),
        NAMED(D3DERR_EXECUTE_LOCKED),
        NAMED(D3DERR_EXECUTE_NOT_LOCKED),
        NAMED(D3DERR_EXECUTE_FAILED),
        NAMED(D3DERR_EXECUTE_CLIPPED_FAILED),
        NAMED(D3DERR_TEXTURE_NO_SUPPORT),
        NAMED(D3DERR_TEXTURE_CREATE_FAILED),
        NAMED(D3DERR_TEXTURE_DESTROY_FAILED),
        NAMED(D3DERR_TEXTURE_LOCK_FAILED),
        NAMED(D3DERR_TEXTURE_UNLOCK_FAILED),
        NAMED(D3DERR_TEXTURE_LOAD_FAILED),
        NAMED(D3DERR_TEXTURE_NOT_LOCKED),
        NAMED(D3DERR_MATRIX_CREATE_FAILED),
        NAMED(D3DERR_MATRIX_DESTROY_FAILED),
        NAMED(D3DERR_MATRIX_SETDATA_FAILED),
        NAMED(D3DERR_SETVIEWPORTDATA_FAILED),
        NAMED(D3DERR_MATERIAL_CREATE_FAILED),
        NAMED(D3DERR_MATERIAL_DESTROY_FAILED),
        NAMED(D3DERR_MATERIAL_SETDATA_FAILED),
        NAMED(D3DERR_LIGHT_SET_FAILED),
        NAMED(D3DERR_TEXTURE_LOCKED),
        NAMED(D3DRMERR_BADOBJECT),
        NAMED(D3DRMERR_BADTYPE),
        NAMED(D3DRMERR_BADALLOC),
        NAMED(D3DRMERR_FACEUSED),
        NAMED(D3DRMERR_NOTFOUND),
        NAMED(D3DRMERR_NOTDONEYET),
        NAMED(D3DRMERR_BADFILE),
        NAMED(D3DRMERR_BADDEVICE),
        NAMED(D3DRMERR_BADVALUE),
        NAMED(D3DRMERR_BADMAJORVERSION),
        NAMED(D3DRMERR_BADMINORVERSION),
        NAMED(D3DRMERR_UNABLETOEXECUTE),
        NAMED(D3DRMERR_FILENOTFOUND),
    };
#undef NAMED
    for (const auto& entry : named) {
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.name << " shares its code";
        // Two texts differ from the identifier: one lacks the second underscore and one is a full
        // sentence. Anything that searches logs for the constant's name will miss these two.
        const std::string expected = entry.code == D3DERR_TEXTURE_LOCKED   ? "D3DERR_TEXTURELOCKED"
                                     : entry.code == D3DRMERR_FILENOTFOUND ? "The file was not found."
                                                                           : entry.name;
        // With a std::string on one side this compares contents, so it does not matter where
        // ErrorText keeps its characters.
        EXPECT_EQ(ErrorText(entry.code), expected);
    }
    // 90 from the first table and 39 from the second. The total guards the tables themselves:
    // dropping an entry by accident would otherwise pass unnoticed.
    EXPECT_EQ(codes.size(), 129u);
    // Two DirectDraw codes stay unnamed.
    EXPECT_STREQ(ErrorText(DDERR_NODIRECTDRAWSUPPORT), "Unrecognized error value.");
    EXPECT_STREQ(ErrorText(DDERR_CANTLOCKSURFACE), "Unrecognized error value.");
}

// The label counts as the first of five items, so four flags share its line and the fifth flag
// opens the next. That line repeats the indent and adds one blank. For 0x3 the two lowest bits are
// set, hence a plus before never and less and a minus before the other six.
TEST(ErrorTextTest, ZCmpFlagLineBreaksAfterFiveItems) {
    EXPECT_EQ(FlagLine("\t", "ZCmp:", 0x3, kCompareCapsNames),
              "\tZCmp:  +never +less -equal -less_eq\n\t -greater -not_equal -greater_eq -always\n");
    // Nine items with the label: the second line is full too and no empty line follows it.
    EXPECT_EQ(FlagLine("", "Misc:", 0x41, kMiscCapsNames),
              "Misc:  +maskplanes -mask_z -line_pat_rep -conformant\n -cullnone -cullcw +cullccw\n");
    // The span keeps just the first three names, so the output ends on the label's line: label and
    // flags make four items, one short of a break.
    EXPECT_EQ(FlagLine(">", "Address:", 0x7, std::span(kTextureAddressCapsNames).first(3)),
              ">Address:  +wrap +mirror +clamp\n");
    // A mask counts only when all its bits are set.
    const CapsName both[] = {{0x3, "both"}};
    // 0x1 shares a bit with the mask 0x3, so a test for a nonzero overlap would print a plus. The
    // minus shows that the masked value is compared with the whole mask.
    EXPECT_EQ(FlagLine("", "X:", 0x1, both), "X:  -both\n");
}

// A value is matched as a whole and not bit by bit: 3 contains the bit of 2, the value named rgb,
// and is still undefined.
TEST(ErrorTextTest, ValueLineNamesTheValueOrSaysUndefined) {
    EXPECT_EQ(ValueLine("ColorModel:", 2, kColorModelNames), "ColorModel: rgb\n");
    EXPECT_EQ(ValueLine("ColorModel:", 3, kColorModelNames), "ColorModel: <UNDEFINED>\n");
}

// Text stays in the stream across calls until Flush. The test looks for its words with find
// because a shared stream may already hold text from earlier code in the same process.
TEST(ErrorTextTest, DebugStreamEmptiesOnFlush) {
    DebugStringStream& stream = XRDDebugStream();
    stream << "Device lost: " << ErrorText(DDERR_SURFACELOST);
    EXPECT_EQ(&stream, &XRDDebugStream());
    EXPECT_NE(stream.GetText().find("Device lost"), std::string::npos);
    // Flush comes after the text has been inspected, since the text is gone afterwards. It also
    // keeps this test's words out of later output.
    stream.Flush();
    EXPECT_TRUE(stream.GetText().empty());
}

}  // namespace
