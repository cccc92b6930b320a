// Diagnostic text of capability bit sets: one "+name" or "-name" per known bit.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct CapsName {
    uint32_t mask;
    const char* name;
};

// prefix, label, a blank, then " +name" when every bit of the mask is set in `value`, " -name"
// otherwise; a newline and the prefix after every five items (the label counts as the first line's
// first item); a final newline when the last line holds items.
std::string FlagLine(const char* prefix, const char* label, uint32_t value, std::span<const CapsName> names);
// The name whose mask equals `value`, and a newline; "<UNDEFINED>\n" when none does.
std::string ValueLine(const char* label, uint32_t value, std::span<const CapsName> names);

// The name tables of the device description and primitive capability dumps.
extern const CapsName kDescriptionFlagNames[11];
extern const CapsName kColorModelNames[2];
extern const CapsName kDeviceCapsNames[10];
extern const CapsName kTransformCapsNames[1];
extern const CapsName kLightingCapsNames[4];
extern const CapsName kLightingModelNames[2];
extern const CapsName kBitDepthNames[7];
extern const CapsName kMiscCapsNames[7];
extern const CapsName kRasterCapsNames[10];
extern const CapsName kCompareCapsNames[8];
extern const CapsName kBlendCapsNames[13];
extern const CapsName kShadeCapsNames[21];
extern const CapsName kTextureCapsNames[6];
extern const CapsName kTextureFilterCapsNames[6];
extern const CapsName kTextureBlendCapsNames[7];
extern const CapsName kTextureAddressCapsNames[3];
