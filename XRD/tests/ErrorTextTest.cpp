#include <gtest/gtest.h>

#include <string>

#include "XRD/diagnostics/CapsDump.h"
#include "XRD/diagnostics/ErrorText.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "host/Direct3D.h"

namespace {

TEST(ErrorTextTest, OwnPassedOnAndUnknownCodes) {
    struct Case {
        XRDResult code;
        const char* text;
    };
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
    for (const Case& c : cases)
        EXPECT_STREQ(ErrorText(c.code), c.text) << std::hex << c.code;
}

TEST(ErrorTextTest, ZCmpFlagLineBreaksAfterFiveItems) {
    EXPECT_EQ(FlagLine("\t", "ZCmp:", 0x3, kCompareCapsNames),
              "\tZCmp:  +never +less -equal -less_eq\n\t -greater -not_equal -greater_eq -always\n");
    // Nine items with the label: the second line is full too and no empty line follows it.
    EXPECT_EQ(FlagLine("", "Misc:", 0x41, kMiscCapsNames),
              "Misc:  +maskplanes -mask_z -line_pat_rep -conformant\n -cullnone -cullcw +cullccw\n");
    EXPECT_EQ(FlagLine(">", "Address:", 0x7, std::span(kTextureAddressCapsNames).first(3)),
              ">Address:  +wrap +mirror +clamp\n");
    // A mask counts only when all its bits are set.
    const CapsName both[] = {{0x3, "both"}};
    EXPECT_EQ(FlagLine("", "X:", 0x1, both), "X:  -both\n");
}

TEST(ErrorTextTest, ValueLineNamesTheValueOrSaysUndefined) {
    EXPECT_EQ(ValueLine("ColorModel:", 2, kColorModelNames), "ColorModel: rgb\n");
    EXPECT_EQ(ValueLine("ColorModel:", 3, kColorModelNames), "ColorModel: <UNDEFINED>\n");
}

TEST(ErrorTextTest, DebugStreamEmptiesOnFlush) {
    DebugStringStream& stream = XRDDebugStream();
    stream << "Device lost: " << ErrorText(DDERR_SURFACELOST);
    EXPECT_EQ(&stream, &XRDDebugStream());
    EXPECT_NE(stream.GetText().find("Device lost"), std::string::npos);
    stream.Flush();
    EXPECT_TRUE(stream.GetText().empty());
}

}  // namespace
