/*
 * Builds readable text from Direct3D capability records and sends text to the debug stream.
 * DeviceDescriptionDump walks a device description, using its flag word to decide which fields to
 * print, and calls PrimitiveCapsDump for the nested line and triangle records. Both get their
 * capability lines from FlagLine and the shared name tables, and both only return a string. Output
 * is a separate step, WriteDebugOutput, so the text can be built without writing anything.
 */
#include "XRD/diagnostics/DeviceDescriptionDump.h"

#include "XRD/diagnostics/CapsDump.h"
#include "framework/platform/DebugStringStream.h"

std::string PrimitiveCapsDump(const char* title, const D3DPRIMCAPS& caps) {
    // Passed as the prefix, so wrapped continuation lines are indented too, while the title and
    // the stipple line stay at the margin.
    const char* tab = "\t";
    // A std::string can't be built from a null pointer, hence the placeholder. The size is printed
    // as the record reports it and isn't compared with the structure's own size.
    std::string text = std::string(title != nullptr ? title : "...") + " (size: " + std::to_string(caps.dwSize) + ")\n";
    text += FlagLine(tab, "Misc:", caps.dwMiscCaps, kMiscCapsNames);
    text += FlagLine(tab, "Raster:", caps.dwRasterCaps, kRasterCapsNames);
    text += FlagLine(tab, "ZCmp:", caps.dwZCmpCaps, kCompareCapsNames);
    text += FlagLine(tab, "SrcBlend:", caps.dwSrcBlendCaps, kBlendCapsNames);
    text += FlagLine(tab, "DestBlend:", caps.dwDestBlendCaps, kBlendCapsNames);
    text += FlagLine(tab, "AlphaCmp:", caps.dwAlphaCmpCaps, kCompareCapsNames);
    text += FlagLine(tab, "Shade:", caps.dwShadeCaps, kShadeCapsNames);
    text += FlagLine(tab, "Texture:", caps.dwTextureCaps, kTextureCapsNames);
    text += FlagLine(tab, "TextureFilter:", caps.dwTextureFilterCaps, kTextureFilterCapsNames);
    text += FlagLine(tab, "TextureBlend:", caps.dwTextureBlendCaps, kTextureBlendCapsNames);
    text += FlagLine(tab, "TextureAddress:", caps.dwTextureAddressCaps, kTextureAddressCapsNames);
    text += "Stipple Width/Height: " + std::to_string(caps.dwStippleWidth) + "/" +
            std::to_string(caps.dwStippleHeight) + "\n";
    return text;
}

std::string DeviceDescriptionDump(const char* title, const D3DDEVICEDESC& desc) {
    const uint32_t valid = desc.dwFlags;
    // Each field is read only after its flag is tested, because a driver need not fill in a field
    // it doesn't flag.
    auto has = [valid](uint32_t flag) { return (valid & flag) != 0; };
    std::string text = std::string(title != nullptr ? title : "---") + " (size: " + std::to_string(desc.dwSize) + ")\n";
    // The flag word itself is printed first, so a reader can see which of the later fields to
    // expect, including the triangle set, which leaves no line when it is missing.
    text += FlagLine("", "Flags:", valid, kDescriptionFlagNames);
    // The clipping field is a yes or no.
    text += has(D3DDD_BCLIPPING) ? std::string("Clipping: ") + (desc.bClipping != 0 ? "yes" : "no") + "\n"
                                 : "BClipping not valid\n";
    // One branch is a std::string and the other a literal; the conditional converts the literal,
    // so both give a string to append.
    text += has(D3DDD_COLORMODEL) ? ValueLine("ColorModel:", desc.dcmColorModel, kColorModelNames)
                                  : "ColorModel not valid\n";
    text += has(D3DDD_DEVCAPS) ? FlagLine("", "DevCaps:", desc.dwDevCaps, kDeviceCapsNames) : "DevCaps not valid\n";
    // One flag covers both lighting fields, so they are printed or refused together. The model is
    // treated as a bit set and may show both rgb and mono with a plus.
    if (has(D3DDD_LIGHTINGCAPS)) {
        text += FlagLine("", "Lighting Caps:", desc.dlcLightingCaps.dwCaps, kLightingCapsNames);
        text += FlagLine("", "Lighting Model:", desc.dlcLightingCaps.dwLightingModel, kLightingModelNames);
    } else {
        text += "Lighting Caps not valid\n";
    }
    // The nested dump brings its own title, size and indented lines. It does no validity test of
    // its own, so the flag has to be tested here.
    text += has(D3DDD_LINECAPS) ? PrimitiveCapsDump("LineCaps:", desc.dpcLineCaps) : "LineCaps not valid\n";
    text += has(D3DDD_MAXBUFFERSIZE) ? "Max Buffer Size: " + std::to_string(desc.dwMaxBufferSize) + "\n"
                                     : "Max Buffer Size not valid\n";
    text += has(D3DDD_MAXVERTEXCOUNT) ? "Max Vertex Count: " + std::to_string(desc.dwMaxVertexCount) + "\n"
                                      : "MaxVertextCount not valid\n";
    text += has(D3DDD_TRANSFORMCAPS)
                ? FlagLine("", "Transform Caps:", desc.dtcTransformCaps.dwCaps, kTransformCapsNames)
                : "TransformCaps not valid\n";
    // Triangle capabilities that are not valid are passed over without a line.
    if (has(D3DDD_TRICAPS))
        text += PrimitiveCapsDump("TriCaps:", desc.dpcTriCaps);
    // Both depth sets are written whatever the flag word says; the renderdepth and bufferdepth
    // marks in the Flags line tell whether the device declared them.
    text += FlagLine("", "RenderBitDefs:", desc.dwDeviceRenderBitDepth, kBitDepthNames);
    text += FlagLine("", "ZBufferBitDefs:", desc.dwDeviceZBufferBitDepth, kBitDepthNames);
    return text;
}

void WriteDebugOutput(const std::string& text) {
    // The stream lives only for this call, and the explicit Flush hands the text on before it goes
    // out of scope.
    DebugStringStream out;
    out << text;
    out.Flush();
}
