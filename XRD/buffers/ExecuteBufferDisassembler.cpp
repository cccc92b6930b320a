/*
 * Turns an execute buffer into readable text: a banner, a line for each vertex, then the
 * instructions in storage order. The device buffer stays locked while it is read, and Reader
 * supplies both the bounds test and the raw reads. For each instruction WriteHeader names the
 * opcode, ElementBytes gives the bytes an element needs, and WriteElement prints an element once
 * those bytes are known to lie inside the buffer. An opcode added to WriteElement needs its size
 * in ElementBytes too, or its elements are not printed.
 */
#include "XRD/buffers/ExecuteBufferDisassembler.h"

#include <cstring>
#include <iomanip>
#include <string>

#include "XRD/algebra/AlgebraText.h"

namespace {

// Indexed by state - 1, since light states start at 1. WriteElement accepts states up to
// D3DLIGHTSTATE_LAST, so the table must hold a name for each of them, in numeric order.
const char* const kLightStateNames[] = {"D3DLIGHTSTATE_MATERIAL",  "D3DLIGHTSTATE_AMBIENT",  "D3DLIGHTSTATE_COLORMODEL",
                                        "D3DLIGHTSTATE_FOGMODE",   "D3DLIGHTSTATE_FOGSTART", "D3DLIGHTSTATE_FOGEND",
                                        "D3DLIGHTSTATE_FOGDENSITY"};

// Render states 1 to 39.
const char* const kRenderStateNames[] = {"D3DRENDERSTATE_TEXTUREHANDLE",
                                         "D3DRENDERSTATE_ANTIALIAS",
                                         "D3DRENDERSTATE_TEXTUREADDRESS",
                                         "D3DRENDERSTATE_TEXTUREPERSPECTIVE",
                                         "D3DRENDERSTATE_WRAPU",
                                         "D3DRENDERSTATE_WRAPV",
                                         "D3DRENDERSTATE_ZENABLE",
                                         "D3DRENDERSTATE_FILLMODE",
                                         "D3DRENDERSTATE_SHADEMODE",
                                         "D3DRENDERSTATE_LINEPATTERN",
                                         "D3DRENDERSTATE_MONOENABLE",
                                         "D3DRENDERSTATE_ROP2",
                                         "D3DRENDERSTATE_PLANEMASK",
                                         "D3DRENDERSTATE_ZWRITEENABLE",
                                         "D3DRENDERSTATE_ALPHATESTENABLE",
                                         "D3DRENDERSTATE_LASTPIXEL",
                                         "D3DRENDERSTATE_TEXTUREMAG",
                                         "D3DRENDERSTATE_TEXTUREMIN",
                                         "D3DRENDERSTATE_SRCBLEND",
                                         "D3DRENDERSTATE_DESTBLEND",
                                         "D3DRENDERSTATE_TEXTUREMAPBLEND",
                                         "D3DRENDERSTATE_CULLMODE",
                                         "D3DRENDERSTATE_ZFUNC",
                                         "D3DRENDERSTATE_ALPHAREF",
                                         "D3DRENDERSTATE_ALPHAFUNC",
                                         "D3DRENDERSTATE_DITHERENABLE",
                                         "D3DRENDERSTATE_ALPHABLENDENABLE",
                                         "D3DRENDERSTATE_FOGENABLE",
                                         "D3DRENDERSTATE_SPECULARENABLE",
                                         "D3DRENDERSTATE_ZVISIBLE",
                                         "D3DRENDERSTATE_SUBPIXEL",
                                         "D3DRENDERSTATE_SUBPIXELX",
                                         "D3DRENDERSTATE_STIPPLEDALPHA",
                                         "D3DRENDERSTATE_FOGCOLOR",
                                         "D3DRENDERSTATE_FOGTABLEMODE",
                                         "D3DRENDERSTATE_FOGTABLESTART",
                                         "D3DRENDERSTATE_FOGTABLEEND",
                                         "D3DRENDERSTATE_FOGTABLEDENSITY",
                                         "D3DRENDERSTATE_STIPPLEENABLE"};
// The lookup uses state - 1 and is bounded by D3DRENDERSTATE_STIPPLEENABLE, so a missing name
// would let it read past the table. The check catches a wrong number of names, but not two names
// in the wrong order.
static_assert(std::size(kRenderStateNames) == D3DRENDERSTATE_STIPPLEENABLE);

// Clip bits 0-5 are the planes, 6-11 the user planes; the intersection repeats them 12 bits up.
const char* const kClipNames[] = {"LEFT", "RIGHT", "TOP",  "BOTTOM", "FRONT", "BACK",
                                  "GEN0", "GEN1",  "GEN2", "GEN3",   "GEN4",  "GEN5"};

// A view of the locked bytes, which it does not own; it is valid only until the buffer is
// unlocked. At() does not check its range, so a successful Has() for the same bytes must come
// first.
struct Reader {
    const uint8_t* bytes;
    size_t size;
    // Comparing with size - at avoids the sum at + count, which could wrap. The first test keeps
    // the subtraction from going below zero: with size 100, at 96 and count 4 pass, while at 96
    // and count 8 fail.
    bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    template <typename T>
    T At(size_t at) const {
        T value;
        // Copying rather than casting the pointer lets a record be read from an offset that does
        // not suit its alignment.
        std::memcpy(&value, bytes + at, sizeof(T));
        return value;
    }
};

// Puts the separator only between names, so callers can add flags in sequence without knowing
// whether one came before.
void JoinedName(std::string& text, const std::string& name) {
    if (!text.empty())
        text += " | ";
    text += name;
}

std::string StatusText(uint32_t status) {
    // The default consists of several status bits, so it is tested first and as a whole; otherwise
    // it would be spelled out as its separate parts.
    if ((status & D3DSTATUS_DEFAULT) == D3DSTATUS_DEFAULT)
        return "D3DSTATUS_DEFAULT";
    std::string text;
    if ((status & D3DSTATUS_CLIPUNIONALL) == D3DSTATUS_CLIPUNIONALL) {
        JoinedName(text, "D3DSTATUS_CLIPUNIONALL");
    } else {
        // Reached only when some union bit is clear, so each set bit gets its own name: 0x3 gives
        // D3DSTATUS_CLIPUNIONLEFT | D3DSTATUS_CLIPUNIONRIGHT.
        for (int bit = 0; bit < 12; ++bit) {
            if ((status & (1u << bit)) != 0)
                JoinedName(text, std::string("D3DSTATUS_CLIPUNION") + kClipNames[bit]);
        }
    }
    if ((status & D3DSTATUS_CLIPINTERSECTIONALL) == D3DSTATUS_CLIPINTERSECTIONALL) {
        JoinedName(text, "D3DSTATUS_CLIPINTERSECTIONALL");
    } else {
        for (int bit = 0; bit < 12; ++bit) {
            // The same twelve names serve the intersection, shifted by 12: 0x1000 is bit 0 here
            // and gives D3DSTATUS_CLIPINTERSECTIONLEFT.
            if ((status & (1u << (bit + 12))) != 0) {
                JoinedName(text, std::string("D3DSTATUS_CLIPINTERSECTION") + kClipNames[bit]);
            }
        }
    }
    if ((status & D3DSTATUS_ZNOTVISIBLE) != 0)
        JoinedName(text, "D3DSTATUS_ZNOTVISIBLE");
    return text;
}

std::string TriangleFlagsText(uint16_t flags) {
    std::string text;
    // The low five bits are one number, not separate flags, so they are compared for equality. A
    // value that is not START, ODD or EVEN is printed as the STARTFLAT length. For example, 0x0305
    // has 5 here and edge bits 0x300, which gives D3DTRIFLAG_STARTFLAT(5) | D3DTRIFLAG_EDGEENABLE1
    // | D3DTRIFLAG_EDGEENABLE2.
    const uint16_t start = flags & 0x1F;
    if (start == D3DTRIFLAG_START)
        text = "D3DTRIFLAG_START";
    else if (start == D3DTRIFLAG_ODD)
        text = "D3DTRIFLAG_ODD";
    else if (start == D3DTRIFLAG_EVEN)
        text = "D3DTRIFLAG_EVEN";
    else
        text = "D3DTRIFLAG_STARTFLAT(" + std::to_string(start) + ")";
    // All three edge bits together have a name of their own; the loop lists them singly only when
    // at least one is missing.
    if ((flags & D3DTRIFLAG_EDGEENABLETRIANGLE) == D3DTRIFLAG_EDGEENABLETRIANGLE) {
        JoinedName(text, "D3DTRIFLAG_EDGEENABLETRIANGLE");
    } else {
        for (int edge = 0; edge < 3; ++edge) {
            if ((flags & (0x100 << edge)) != 0)
                JoinedName(text, "D3DTRIFLAG_EDGEENABLE" + std::to_string(edge + 1));
        }
    }
    return text;
}

std::string ProcessFlagsText(uint32_t flags) {
    std::string text;
    const uint32_t op = flags & D3DPROCESSVERTICES_OPMASK;
    // TRANSFORMLIGHT is the operation value 0, so no bit test could find it; it has to be matched
    // by equality before the bits are examined. Flags of 0x0A hold operation 2 and bit 8, and give
    // D3DPROCESSVERTICES_COPY | D3DPROCESSVERTICES_UPDATEEXTENTS.
    if (op == D3DPROCESSVERTICES_TRANSFORMLIGHT) {
        text = "D3DPROCESSVERTICES_TRANSFORMLIGHT";
    } else if (op == D3DPROCESSVERTICES_OPMASK) {
        text = "D3DPROCESSVERTICES_OPMASK";
    } else {
        if ((op & D3DPROCESSVERTICES_TRANSFORM) != 0)
            JoinedName(text, "D3DPROCESSVERTICES_TRANSFORM");
        if ((op & D3DPROCESSVERTICES_COPY) != 0)
            JoinedName(text, "D3DPROCESSVERTICES_COPY");
        if ((op & 4) != 0)
            JoinedName(text, "D3DPROCESSVERTICES_0x04[UNKNOWN]");
    }
    if ((flags & D3DPROCESSVERTICES_UPDATEEXTENTS) != 0)
        JoinedName(text, "D3DPROCESSVERTICES_UPDATEEXTENTS");
    if ((flags & D3DPROCESSVERTICES_NOCOLOR) != 0)
        JoinedName(text, "D3DPROCESSVERTICES_NOCOLOR");
    return text;
}

// A state's argument does not say whether it is an integer or a float, so the same 32 bits are
// shown both ways: 0x3F800000 prints as 1065353216 and as 1.
void WriteValue(std::ostream& out, uint32_t value) {
    float asFloat;
    std::memcpy(&asFloat, &value, sizeof(asFloat));
    out << "\t\t\tValue (int)   =\t" << static_cast<int32_t>(value) << "\n";
    out << "\t\t\tValue (float) =\t" << asFloat << "\n";
}

// One element of an instruction at `at`; the caller has checked its bytes are there.
void WriteElement(std::ostream& out, const Reader& r, uint8_t opcode, size_t at) {
    switch (opcode) {
        case D3DOP_TRIANGLE: {
            const auto t = r.At<D3DTRIANGLE>(at);
            out << std::setw(5) << at << "\t\t" << std::setw(4) << t.v1 << "\t" << std::setw(4) << t.v2 << "\t"
                << std::setw(4) << t.v3 << "\twFlags:\t" << TriangleFlagsText(t.wFlags) << "\n";
            break;
        }
        case D3DOP_MATRIXMULTIPLY: {
            // The destination handle is stored last but printed first, as the left side of the
            // assignment.
            const uint32_t first = r.At<uint32_t>(at), second = r.At<uint32_t>(at + 4), dest = r.At<uint32_t>(at + 8);
            out << "\t\tMatrix(" << dest << ") = Matrix(" << first << ")*Matrix(" << second << ")\n";
            break;
        }
        case D3DOP_STATETRANSFORM: {
            const auto s = r.At<D3DSTATE>(at);
            out << "\t\t\tdtstTransformStateType =\t";
            if (s.dwState == D3DTRANSFORMSTATE_WORLD)
                out << "D3DTRANSFORMSTATE_WORLD\n";
            else if (s.dwState == D3DTRANSFORMSTATE_VIEW)
                out << "D3DTRANSFORMSTATE_VIEW\n";
            else if (s.dwState == D3DTRANSFORMSTATE_PROJECTION)
                out << "D3DTRANSFORMSTATE_PROJECTION\n";
            else
                out << "***UNKNOWN TRANSFORM STATE***\n";
            out << "\t\t\tMatrix Handle =\t\t\t" << s.dwArg << "\n";
            break;
        }
        case D3DOP_STATELIGHT: {
            const auto s = r.At<D3DSTATE>(at);
            out << "\t\t\tdlstLightStateType =\t";
            if (s.dwState >= 1 && s.dwState <= D3DLIGHTSTATE_LAST)
                out << kLightStateNames[s.dwState - 1] << "\n";
            else
                out << "***UNKNOWN LIGHT STATE***\n";
            WriteValue(out, s.dwArg);
            break;
        }
        case D3DOP_STATERENDER: {
            const auto s = r.At<D3DSTATE>(at);
            out << "\t\t\tdrstRenderStateType =\t";
            if (s.dwState >= 1 && s.dwState <= D3DRENDERSTATE_STIPPLEENABLE) {
                out << kRenderStateNames[s.dwState - 1] << "\n";
            } else if (s.dwState >= D3DRENDERSTATE_STIPPLEPATTERN00 && s.dwState <= D3DRENDERSTATE_STIPPLEPATTERN31) {
                // The width applies to the next value only, but the fill character stays set on
                // the stream, so it is put back to a space for the columns that follow. Pattern 5
                // prints as 05.
                out << "D3DRENDERSTATE_STIPPLEPATTERN" << std::setw(2) << std::setfill('0')
                    << s.dwState - D3DRENDERSTATE_STIPPLEPATTERN00 << std::setfill(' ') << "\n";
            } else {
                out << "***UNKNOWN RENDER STATE***\n";
            }
            WriteValue(out, s.dwArg);
            break;
        }
        case D3DOP_PROCESSVERTICES: {
            const auto p = r.At<D3DPROCESSVERTICES>(at);
            out << "\t\t\tdwFlags=\t\t" << ProcessFlagsText(p.dwFlags) << "\n";
            out << "\t\t\twStart =\t\t" << p.wStart << "\n";
            out << "\t\t\twDest =\t\t\t" << p.wDest << "\n";
            out << "\t\t\tdwCount =\t\t" << p.dwCount << "\n";
            out << "\t\t\tdwReserved =\t" << p.dwReserved << "\n";
            break;
        }
        case D3DOP_BRANCHFORWARD: {
            // Mask and value use the same bit layout as a status word, so StatusText names both.
            // The offset is only printed: the disassembly does not follow the branch and goes on
            // with the next instruction.
            out << "\t\t\tdwMask =\t" << StatusText(r.At<uint32_t>(at)) << "\n";
            out << "\t\t\tdwValue =\t" << StatusText(r.At<uint32_t>(at + 4)) << "\n";
            out << "\t\t\tbNegate =\t" << r.At<uint32_t>(at + 8) << "\n";
            out << "\t\t\tdwOffset =\t" << r.At<uint32_t>(at + 12) << "\n";
            break;
        }
        case D3DOP_SETSTATUS: {
            const auto s = r.At<D3DSTATUS>(at);
            out << "\t\t\tdwFlags =\t";
            // The flags are compared as a whole, so a combination without a name here is printed
            // as a number.
            if (s.dwFlags == D3DSETSTATUS_ALL)
                out << "D3DSETSTATUS_ALL\n";
            else if (s.dwFlags == D3DSETSTATUS_STATUS)
                out << "D3DSETSTATUS_STATUS\n";
            else if (s.dwFlags == D3DSETSTATUS_EXTENTS)
                out << "D3DSETSTATUS_EXTENTS\n";
            else
                out << s.dwFlags << "\n";
            out << "\t\t\tdwStatus =\t" << StatusText(s.dwStatus) << "\n";
            out << "\t\t\t<" << s.drExtent.x1 << "," << s.drExtent.y1 << ">-<" << s.drExtent.x2 << "," << s.drExtent.y2
                << ">\n";
            break;
        }
        default:
            break;
    }
}

// The bytes one element of each opcode reads.
size_t ElementBytes(uint8_t opcode) {
    // These sizes must cover everything WriteElement reads for the same opcode, because they are
    // what the caller checks against the buffer. The matrix multiply reads three 32-bit words,
    // hence 12, and the forward branch four, hence 16.
    switch (opcode) {
        case D3DOP_TRIANGLE:
            return sizeof(D3DTRIANGLE);
        case D3DOP_MATRIXMULTIPLY:
            return 12;
        case D3DOP_STATETRANSFORM:
        case D3DOP_STATELIGHT:
        case D3DOP_STATERENDER:
            return sizeof(D3DSTATE);
        case D3DOP_PROCESSVERTICES:
            return sizeof(D3DPROCESSVERTICES);
        case D3DOP_BRANCHFORWARD:
            return 16;
        case D3DOP_SETSTATUS:
            return sizeof(D3DSTATUS);
        default:
            // Zero tells the caller to print the header alone, as for points, lines, spans and
            // unknown opcodes.
            return 0;
    }
}

void WriteHeader(std::ostream& out, const D3DINSTRUCTION& h) {
    switch (h.bOpcode) {
        case D3DOP_POINT:
            out << "\tD3DOP_POINT\n";
            break;
        case D3DOP_LINE:
            out << "\tD3DOP_LINE\n";
            break;
        case D3DOP_MATRIXLOAD:
            out << "\tD3DOP_MATRIXLOAD\n";
            break;
        case D3DOP_TEXTURELOAD:
            out << "\tD3DOP_TEXTURELOAD\n";
            break;
        case D3DOP_EXIT:
            out << "\tD3DOP_EXIT\n";
            break;
        case D3DOP_SPAN:
            out << "\tD3DOP_SPAN\n";
            break;
        case D3DOP_TRIANGLE:
            // A triangle instruction without triangles is the padding that OpNop produces, so it
            // is labelled as such.
            if (h.wCount == 0)
                out << "\tD3DOP_NOP (used to 8-byte align triangle data)\n";
            else
                out << "\tD3DOP_TRIANGLE (" << h.wCount << " triangles to follow)\n";
            break;
        case D3DOP_MATRIXMULTIPLY:
            out << "\tD3DOP_MATRIXMULTIPLY (" << h.wCount << " multiplies to follow)\n";
            break;
        case D3DOP_STATETRANSFORM:
            out << "\tD3DOP_STATETRANSFORM (" << h.wCount << " states to follow)\n";
            break;
        case D3DOP_STATELIGHT:
            out << "\tD3DOP_STATELIGHT (" << h.wCount << " states to follow)\n";
            break;
        case D3DOP_STATERENDER:
            out << "\tD3DOP_STATERENDER (" << h.wCount << " states to follow)\n";
            break;
        case D3DOP_PROCESSVERTICES:
            out << "\tD3DOP_PROCESSVERTICES (" << h.wCount << " to follow)\n";
            break;
        case D3DOP_BRANCHFORWARD:
            out << "\tD3DOP_BRANCHFORWARD\n";
            break;
        case D3DOP_SETSTATUS:
            out << "\tD3DOP_SETSTATUS\n";
            break;
        default:
            // Without the cast the 8-bit opcode would be written as a character instead of a
            // number.
            out << "\t***UNKNOWN OPCODE (" << static_cast<int>(h.bOpcode) << ")\n";
            break;
    }
}

}  // namespace

void DisassembleExecuteBuffer(IDirect3DExecuteBuffer* buffer, std::ostream& out) {
    if (buffer == nullptr)
        return;
    out << "D3D ExecuteBuffer Disassembler\n";
    out << "==============================\n\n";
    D3DEXECUTEDATA data;
    buffer->GetExecuteData(&data);
    D3DEXECUTEBUFFERDESC desc;
    // A failed lock leaves only the banner in the output, and there is nothing to unlock.
    if (buffer->Lock(&desc) != D3D_OK)
        return;
    const Reader r{static_cast<const uint8_t*>(desc.lpData), desc.dwBufferSize};

    for (uint32_t i = 0; i < data.dwVertexCount; ++i) {
        const size_t at = data.dwVertexOffset + size_t{i} * sizeof(D3DVERTEX);
        // Ends the vertex listing at the first record that does not fit; the instructions are
        // still listed afterwards.
        if (!r.Has(at, sizeof(D3DVERTEX)))
            break;
        const auto v = r.At<D3DVERTEX>(at);
        out << std::setw(5) << at << "\t" << i << "\t" << Vector3{v.x, v.y, v.z} << "\t" << Vector3{v.nx, v.ny, v.nz}
            << "\t" << Vector2{v.tu, v.tv} << "\n";
    }

    // The walk stops where the buffer ends, whatever the instructions claim.
    const size_t end = std::min<size_t>(size_t{data.dwInstructionOffset} + data.dwInstructionLength, r.size);
    size_t at = data.dwInstructionOffset;
    // The second test keeps a header cut off by the end of the buffer from being read. The loop
    // always ends, because each pass moves on by at least the header's size.
    while (at < end && r.Has(at, sizeof(D3DINSTRUCTION))) {
        const auto h = r.At<D3DINSTRUCTION>(at);
        out << std::setw(5) << at;
        WriteHeader(out, h);
        const size_t body = at + sizeof(D3DINSTRUCTION);
        const size_t needed = ElementBytes(h.bOpcode);
        // An element declared smaller than its record would make the reads run into the next
        // element, so only the header of such an instruction is printed.
        if (needed > 0 && h.bSize >= needed) {
            for (uint32_t i = 0; i < h.wCount; ++i) {
                // The stride is the size the header declares, not the size of the known record, so
                // larger elements are still stepped over correctly. A triangle header at 64 with
                // size 8 and count 3 has its elements at 68, 76 and 84.
                const size_t element = body + size_t{i} * h.bSize;
                if (!r.Has(element, needed))
                    break;
                WriteElement(out, r, h.bOpcode, element);
            }
        }
        // Skips the whole declared body even if its elements were not printed, which is how the
        // walk gets past unknown opcodes. In the example above the next header is at 92.
        at = body + size_t{h.bSize} * h.wCount;
    }
    // Both loops leave by break rather than return, so a successful lock is matched by this
    // unlock.
    buffer->Unlock();
}
