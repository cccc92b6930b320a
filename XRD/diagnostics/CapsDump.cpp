/*
 * Turns capability words into lines of text with the help of tables that pair a mask with a name.
 * FlagLine tests a value against each entry of a table and wraps the result, while ValueLine looks
 * for the single entry equal to the value. Both take a table as a span, so its length comes from
 * the array bound, and names are printed in table order. Nothing is kept between calls. The header
 * gives the tables external linkage, which const arrays at namespace scope would otherwise not
 * have.
 */
#include "XRD/diagnostics/CapsDump.h"

std::string FlagLine(const char* prefix, const char* label, uint32_t value, std::span<const CapsName> names) {
    std::string line = std::string(prefix) + label + " ";
    // Starts at 1 because the label takes the first place, so the first line holds four names and
    // later lines five. The 11 description flags come out as 4, 5 and 2.
    int items = 1;
    for (const CapsName& entry : names) {
        // The whole mask must be present, not just a part of it: a mask of 0x3 against a value of
        // 0x1 would give a minus. An entry with mask 0 would show a plus for every value.
        line += (value & entry.mask) == entry.mask ? " +" : " -";
        line += entry.name;
        if (++items == 5) {
            // The prefix is written right after the break, so the next line is already led by it
            // before it is known whether another name follows.
            line += "\n";
            line += prefix;
            items = 0;
        }
    }
    // A count of 0 means the loop has just broken the line, so a second newline would leave a
    // blank one. The four lighting names end this way: label plus four makes five. An empty table
    // leaves the count at 1 and still gets its newline.
    if (items != 0)
        line += "\n";
    return line;
}

std::string ValueLine(const char* label, uint32_t value, std::span<const CapsName> names) {
    // Compares for equality, not bit by bit, so a combination has no name: colour model 3 gives
    // "<UNDEFINED>" although 1 and 2 are both listed. The first equal entry wins.
    for (const CapsName& entry : names) {
        if (entry.mask == value)
            return std::string(label) + " " + entry.name + "\n";
    }
    return std::string(label) + " <UNDEFINED>\n";
}

// The bound is repeated in the header and the two must agree. A bound larger than the list would
// fill the rest with zero masks and null names, which FlagLine would then try to append.
const CapsName kDescriptionFlagNames[11] = {
    {0x1, "colormodel"},    {0x2, "devcaps"},       {0x4, "transformcaps"}, {0x8, "lightingcaps"},
    {0x10, "bclipping"},    {0x20, "linecaps"},     {0x40, "tricaps"},      {0x80, "renderdepth"},
    {0x100, "bufferdepth"}, {0x200, "maxbuffsize"}, {0x400, "maxvxcount"},
};
// Read through ValueLine as a single choice. The numbering is the reverse of the lighting model's,
// where 1 is rgb and 2 is mono, so the two tables can't be merged.
const CapsName kColorModelNames[2] = {{1, "mono"}, {2, "rgb"}};
const CapsName kDeviceCapsNames[10] = {
    {0x1, "floattlvertex"},      {0x2, "sortincreasingz"},   {0x4, "sortdescreasingz"}, {0x8, "sortexact"},
    {0x10, "executesystemmem"},  {0x20, "executevideomem"},  {0x40, "tlvxsystemmem"},   {0x80, "tlvxvideomem"},
    {0x100, "texturesystemmem"}, {0x200, "texturevideomem"},
};
const CapsName kTransformCapsNames[1] = {{0x1, "transform clip"}};
const CapsName kLightingCapsNames[4] = {{0x1, "point"}, {0x2, "spot"}, {0x4, "directional"}, {0x8, "parallel point"}};
const CapsName kLightingModelNames[2] = {{0x1, "rgb"}, {0x2, "mono"}};
// Masks fall while depths rise, so the text reads from 1 bit up to 32. A value of 0x500 marks 16
// bit (0x400) and 32 bit (0x100) with a plus and the other five with a minus.
const CapsName kBitDepthNames[7] = {{0x4000, "1 bit"}, {0x2000, "2 bit"}, {0x1000, "4 bit"}, {0x800, "8 bit"},
                                    {0x400, "16 bit"}, {0x200, "24 bit"}, {0x100, "32 bit"}};
const CapsName kMiscCapsNames[7] = {{0x1, "maskplanes"}, {0x2, "mask_z"},  {0x4, "line_pat_rep"}, {0x8, "conformant"},
                                    {0x10, "cullnone"},  {0x20, "cullcw"}, {0x40, "cullccw"}};
const CapsName kRasterCapsNames[10] = {
    {0x1, "dither"},    {0x2, "rop2"},       {0x4, "xor"},        {0x8, "pat"},        {0x10, "ztest"},
    {0x20, "subpixel"}, {0x40, "subpixelx"}, {0x80, "fogvertex"}, {0x100, "fogtable"}, {0x200, "stipple"}};
// Serves both the depth and the alpha comparison sets, so a change here shows in both lines.
const CapsName kCompareCapsNames[8] = {{0x1, "never"},    {0x2, "less"},       {0x4, "equal"},       {0x8, "less_eq"},
                                       {0x10, "greater"}, {0x20, "not_equal"}, {0x40, "greater_eq"}, {0x80, "always"}};
// Serves both the source and the destination blend sets. Its 13 names wrap as 4, 5 and 4.
const CapsName kBlendCapsNames[13] = {{0x1, "zero"},
                                      {0x2, "one"},
                                      {0x4, "srccolor"},
                                      {0x8, "invsrccolor"},
                                      {0x10, "srcalpha"},
                                      {0x20, "invsrcalpha"},
                                      {0x40, "destalpha"},
                                      {0x80, "invdestalpha"},
                                      {0x100, "destcolor"},
                                      {0x200, "invdestcolor"},
                                      {0x400, "srcalphasat"},
                                      {0x800, "bothsrcalpha"},
                                      {0x1000, "bothinvsrcalpha"}};
// The longest table: 21 names wrap as 4, 5, 5, 5 and 2, five lines in all.
const CapsName kShadeCapsNames[21] = {{0x1, "colorflatmono"},        {0x2, "colorflatrgb"},
                                      {0x4, "colorgouraudmono"},     {0x8, "colorgouraudrgb"},
                                      {0x10, "colorphongmono"},      {0x20, "colorphongrgb"},
                                      {0x40, "specflatmono"},        {0x80, "specflatrgb"},
                                      {0x100, "specgouraudmono"},    {0x200, "specgouraudrgb"},
                                      {0x400, "specphongmono"},      {0x800, "specphongrgb"},
                                      {0x1000, "alphaflatblend"},    {0x2000, "alphaflatstippled"},
                                      {0x4000, "alphagouraudblend"}, {0x8000, "alphagouraudstippled"},
                                      {0x10000, "alphaphongblend"},  {0x20000, "alphaphongstippled"},
                                      {0x40000, "fogflat"},          {0x80000, "foggouraud"},
                                      {0x100000, "fogphong"}};
const CapsName kTextureCapsNames[6] = {{0x1, "perspective"},  {0x2, "pow2"},    {0x4, "alpha"},
                                       {0x8, "transparency"}, {0x10, "border"}, {0x20, "squareonly"}};
const CapsName kTextureFilterCapsNames[6] = {{0x1, "nearest"},           {0x2, "linear"},
                                             {0x4, "mipnearest"},        {0x8, "miplinear"},
                                             {0x10, "linearmipnearest"}, {0x20, "linearmiplinear"}};
const CapsName kTextureBlendCapsNames[7] = {{0x1, "decal"},         {0x2, "modulate"},   {0x4, "decalalpha"},
                                            {0x8, "modulatealpha"}, {0x10, "decalmask"}, {0x20, "modulatemask"},
                                            {0x40, "copy"}};
const CapsName kTextureAddressCapsNames[3] = {{0x1, "wrap"}, {0x2, "mirror"}, {0x4, "clamp"}};
