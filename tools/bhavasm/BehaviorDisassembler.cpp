/*
 * Turns a list of resources into assembly text, one block per resource, with a hex dump for any
 * that has no exact readable form. The entry point sorts the list, picks a writer by resource type
 * and gives it a fresh stream. A writer reads the bytes at fixed offsets and returns false when it
 * meets a size, count or reserved value its syntax has no place for. Whatever it wrote is then
 * dropped and the raw writer takes over. A writer must refuse rather than lose a byte, because the
 * text has to assemble back to the same bytes.
 */
#include "tools/bhavasm/BehaviorDisassembler.h"

#include "resfile/base/TypeCode.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/tree/OperandLayouts.h"
#include "sim/tree/PrimitiveNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Copies through memcpy because values can sit at unaligned offsets, such as the floats at byte 2
// of a slot record. It reads in the machine's byte order and checks no bounds, so callers test the
// size first.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Nine significant digits are enough to get the same finite float back when the text is parsed:
// 0.1f gives 0.100000001, while 1.0f stays 1.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

// The digit count is a minimum, padded with zeros: 5 with 8 digits gives 0x00000005, and with 0
// digits gives 0x5.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%0*X", digits, value);
    return text;
}

// Sets the order of blocks in the output. A type outside the table ranks 8, behind the listed
// ones, and the sort then falls back to the numeric type code.
int TypeRank(uint32_t type) {
    const uint32_t order[] = {TypeCode("GLOB"), TypeCode("OBJD"), TypeCode("STR#"), kCStringSetResType,
                              TypeCode("BHAV"), TypeCode("TTAB"), TypeCode("SLOT"), TypeCode("DGRP")};
    // The bound repeats the length of the table, so a type added above needs this 8 and the
    // returned 8 raised together.
    for (int i = 0; i < 8; ++i) {
        if (order[i] == type) {
            return i;
        }
    }
    return 8;
}

// Gives the shared start of a block's first line. It adds no newline, so that a writer can append
// its own options.
std::string Header(const char* kind, const AsmResource& r) {
    return std::string(kind) + " " + std::to_string(r.id) + " " + QuoteAsmString(r.name);
}

// A branch byte is a node number unless it is one of three negative exits: 0xFF reads as -1 and
// prints false, while 4 prints 4. The caller has already refused anything below -3.
std::string Target(int8_t target) {
    switch (target) {
        case -1:
            return "false";
        case -2:
            return "true";
        case -3:
            return "undefined";
        default:
            return std::to_string(target);
    }
}

// Reads a header in one of two forms, then nodes of 12 bytes each: opcode word, two branch bytes,
// eight operand bytes. The nodes are gathered in a separate stream, so nothing reaches the output
// until the last one has passed.
bool Behavior(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    if (b.size() < 2) {
        return false;
    }
    const auto first = At<int16_t>(b, 0);
    // A first word of 0 or more is itself the node count, with the nodes starting at byte 2. A
    // negative one is a marker opening a 12-byte header whose count is at byte 2.
    const bool oldForm = first >= 0;
    size_t nodesAt = 2;
    int16_t count = first;
    std::string options;
    if (!oldForm) {
        // The text has no option for bytes 5 to 11 of the header, so any value but zero there
        // sends the resource to the raw form.
        if (b.size() < 12 || At<uint8_t>(b, 5) != 0 || At<int16_t>(b, 6) != 0 || At<int32_t>(b, 8) != 0) {
            return false;
        }
        count = At<int16_t>(b, 2);
        nodesAt = 12;
        if (At<uint8_t>(b, 4) != 0) {
            options += " type " + std::to_string(At<uint8_t>(b, 4));
        }
        // This marker is the one left unsaid; any other has to be spelled out to survive the round
        // trip. The type byte above is treated the same way, with 0 left unsaid.
        if (first != -32768) {
            options += " marker " + std::to_string(first);
        }
    } else {
        options = " form old";
    }
    // The nodes must fill the rest exactly: three of them need 2 + 36 = 38 bytes in the old form
    // and 12 + 36 = 48 in the other. The loop below relies on this and tests no bounds itself.
    if (count < 0 || b.size() != nodesAt + 12 * static_cast<size_t>(count)) {
        return false;
    }
    std::ostringstream body;
    for (int16_t n = 0; n < count; ++n) {
        const size_t at = nodesAt + 12 * static_cast<size_t>(n);
        const auto opcode = At<int16_t>(b, at);
        const auto yes = At<int8_t>(b, at + 2);
        const auto no = At<int8_t>(b, at + 3);
        if (opcode < 0 || yes < -3 || no < -3) {
            return false;
        }
        OperandBytes operands;
        std::copy(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 12, operands.begin());
        body << "  " << n << ": ";
        // Opcodes from 256 up are written as calls by number. Below that a primitive goes by its
        // quoted name, or by number when the name table gives an empty string.
        if (opcode >= 256) {
            body << "call " << opcode;
        } else if (PrimitiveName(opcode)[0] != '\0') {
            body << QuoteAsmString(PrimitiveName(opcode));
        } else {
            body << "prim " << opcode;
        }
        std::vector<NamedOperand> named;
        // A primitive without named operands leaves eight zero bytes unsaid, whereas a call prints
        // them as (0 0 0 0).
        const bool zero = std::all_of(operands.begin(), operands.end(), [](uint8_t v) { return v == 0; });
        // Tested before the named form, so eight 0xFF bytes print as default even for a primitive
        // that has a layout.
        if (std::all_of(operands.begin(), operands.end(), [](uint8_t v) { return v == 0xFF; })) {
            body << " default";
        } else if (opcode < 256 && DecodeNamedOperands(opcode, operands, named)) {
            for (const NamedOperand& field : named) {
                body << " " << field.key << "=" << field.value;
            }
        } else if (!(zero && opcode < 256)) {
            body << " (";
            // The fallback for operands with no named form: four signed words, so a pair of 0xFF
            // bytes prints as -1.
            for (int w = 0; w < 4; ++w) {
                int16_t word;
                std::memcpy(&word, operands.data() + 2 * w, 2);
                body << (w == 0 ? "" : " ") << word;
            }
            body << ")";
        }
        body << " -> " << Target(yes) << " " << Target(no) << "\n";
    }
    out << Header("bhav", r) << options << "\n" << body.str() << "end\n";
    return true;
}

// The header is an entry count and a word that must be 2. Entries vary in length, 12 bytes plus 2
// for each value, so an entry with three values takes 18 and the offset is carried from one to the
// next.
bool TreeTable(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    if (b.size() < 4 || At<int16_t>(b, 2) != 2 || At<int16_t>(b, 0) < 0) {
        return false;
    }
    std::ostringstream body;
    size_t at = 4;
    for (int16_t e = 0; e < At<int16_t>(b, 0); ++e) {
        if (at + 12 > b.size()) {
            return false;
        }
        const auto n = At<int16_t>(b, at + 4);
        // The count is tested for a negative value before it is widened to size_t, where it would
        // turn into a huge number. The word at byte 6 has no place in the text and must be 0.
        if (n < 0 || at + 12 + 2 * static_cast<size_t>(n) > b.size() || At<int16_t>(b, at + 6) != 0) {
            return false;
        }
        body << "  entry action " << At<int16_t>(b, at) << " check " << At<int16_t>(b, at + 2) << " weight "
             << FloatText(At<float>(b, at + 8)) << " values";
        for (int16_t v = 0; v < n; ++v) {
            body << " " << At<int16_t>(b, at + 12 + 2 * static_cast<size_t>(v));
        }
        body << "\n";
        at += 12 + 2 * static_cast<size_t>(n);
    }
    // Bytes left over after the last entry would vanish from the text, so they make the whole
    // table raw.
    if (at != b.size()) {
        return false;
    }
    out << Header("ttab", r) << "\n" << body.str() << "end\n";
    return true;
}

// Walks the field table and prints only values that differ from their default, which keeps a
// mostly empty definition short. The one check is the total size, since each remaining value can
// be written either by label or by offset.
bool Definition(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    if (b.size() != static_cast<size_t>(ObjectDefinitionData::kSize)) {
        return false;
    }
    out << Header("objd", r) << "\n";
    for (int32_t f = 0; f < ObjectDefinitionData::kFieldCount; ++f) {
        const ObjectDefinitionField& field = ObjectDefinitionData::kFields[f];
        const auto offset = static_cast<size_t>(field.offset);
        if (field.width == 4) {
            const auto value = At<uint32_t>(b, offset);
            // The version has 136 as its default instead of 0, so 136 is left out and a version of
            // 0 is printed.
            if (field.offset == ObjectDefinitionData::kVersion) {
                if (value != 136) {
                    out << "  " << QuoteAsmString(field.label) << " " << static_cast<int32_t>(value) << "\n";
                }
            } else if (value != 0) {
                out << "  " << QuoteAsmString(field.label) << " " << Hex(value, 8) << "\n";
            }
        } else if (At<int16_t>(b, offset) != 0) {
            out << "  " << QuoteAsmString(field.label) << " " << At<int16_t>(b, offset) << "\n";
        }
    }
    // Words past the named fields have no label and are written with their byte offset, again only
    // when they are not 0.
    for (size_t offset = ObjectDefinitionData::kFirstUnnamedOffset; offset < b.size(); offset += 2) {
        if (At<int16_t>(b, offset) != 0) {
            out << "  word " << offset << " " << At<int16_t>(b, offset) << "\n";
        }
    }
    out << "end\n";
    return true;
}

// A 16-byte header holds a zero, the version, the SLOT code and the record count; fixed-size
// records follow. The version goes on the block's first line because it decides both the record
// size and the fields.
bool Slots(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    if (!r.converted || b.size() < 16 || At<uint32_t>(b, 0) != 0 || At<uint32_t>(b, 8) != TypeCode("SLOT")) {
        return false;
    }
    const auto version = At<uint32_t>(b, 4);
    // Indexed by version. Versions 5 and 6 share one size and print the same fields, so only the
    // version number tells them apart.
    static const size_t kRecordSize[] = {12, 14, 16, 30, 34, 54, 54, 58};
    // Must come before the table lookup below, which has entries for versions 0 to 7 only.
    if (version > 7) {
        return false;
    }
    const auto count = At<uint32_t>(b, 12);
    const size_t size = kRecordSize[version];
    // Two records of version 7 need 16 + 2 * 58 = 132 bytes; any other length is refused, so the
    // record reads below stay inside the data.
    if (b.size() != 16 + size * count) {
        return false;
    }
    std::ostringstream body;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 16 + size * i;
        body << "  record";
        // From version 3 the kind comes first and later versions add to the end: 30 bytes, then 4
        // for the target, 20 for the five distances and counts, and 4 for the weight.
        if (version >= 3) {
            body << " kind=" << At<int16_t>(b, at) << " x=" << FloatText(At<float>(b, at + 2))
                 << " y=" << FloatText(At<float>(b, at + 6)) << " z=" << FloatText(At<float>(b, at + 10))
                 << " stand=" << At<int32_t>(b, at + 14) << " sit=" << At<int32_t>(b, at + 18)
                 << " stand2=" << At<int32_t>(b, at + 22) << " flags=" << Hex(At<uint32_t>(b, at + 26), 0);
            if (version >= 4) {
                body << " target=" << At<int32_t>(b, at + 30);
            }
            if (version >= 5) {
                body << " min=" << At<int32_t>(b, at + 34) << " max=" << At<int32_t>(b, at + 38)
                     << " best=" << At<int32_t>(b, at + 42) << " capacity=" << At<int32_t>(b, at + 46)
                     << " spare=" << At<int32_t>(b, at + 50);
            }
            if (version >= 7) {
                body << " weight=" << FloatText(At<float>(b, at + 54));
            }
        } else {
            // Before version 3 the kind follows the position. Version 0 stores z as a word at byte
            // 8, which puts the kind at 10; versions 1 and 2 store it as a float, which moves the
            // kind to 12.
            const size_t kindAt = version == 0 ? 10 : 12;
            if (version == 2 && At<int16_t>(b, at + 14) != 0) {
                return false;
            }
            body << " kind=" << At<int16_t>(b, at + kindAt) << " x=" << FloatText(At<float>(b, at))
                 << " y=" << FloatText(At<float>(b, at + 4))
                 << " z=" << (version == 0 ? std::to_string(At<int16_t>(b, at + 8)) : FloatText(At<float>(b, at + 8)));
        }
        body << "\n";
    }
    out << Header("slot", r) << " version " << version << "\n" << body.str() << "end\n";
    return true;
}

// The first word must be 20000 and the second is the group count. Each group is a 4-byte head
// followed by 12 bytes per entry, so a group of two takes 28 bytes.
bool DrawGroups(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    if (!r.converted || b.size() < 4 || At<int16_t>(b, 0) != 20000 || At<int16_t>(b, 2) < 0) {
        return false;
    }
    std::ostringstream body;
    size_t at = 4;
    for (int16_t g = 0; g < At<int16_t>(b, 2); ++g) {
        if (at + 4 > b.size()) {
            return false;
        }
        const auto n = At<int16_t>(b, at);
        if (n < 0 || at + 4 + 12 * static_cast<size_t>(n) > b.size()) {
            return false;
        }
        // The zoom byte is widened to int because a stream would print a uint8_t as a character.
        body << "  group dirs=" << Hex(At<uint8_t>(b, at + 2), 2) << " zoom=" << int{At<uint8_t>(b, at + 3)} << "\n";
        at += 4;
        for (int16_t e = 0; e < n; ++e, at += 12) {
            const auto kind = At<int16_t>(b, at);
            // Both forms print the same words of the entry. Kind -3 has readable keys and leaves
            // the kind itself out; any other kind has to be given as a number.
            if (kind == -3) {
                body << "    sprite id=" << At<int16_t>(b, at + 2) << " frame=" << At<int16_t>(b, at + 4)
                     << " flags=" << At<int16_t>(b, at + 6);
            } else {
                body << "    entry kind=" << kind << " a=" << At<int16_t>(b, at + 2) << " b=" << At<int16_t>(b, at + 4)
                     << " c=" << At<int16_t>(b, at + 6);
            }
            body << " x=" << At<int16_t>(b, at + 8) << " y=" << At<int16_t>(b, at + 10) << "\n";
        }
    }
    if (at != b.size()) {
        return false;
    }
    out << Header("dgrp", r) << "\n" << body.str() << "end\n";
    return true;
}

// Handles five string resources that differ only in how the texts are packed. Each branch unpacks
// into the same list and picks the keyword, and the shared end prints one quoted text per line.
bool Strings(const AsmResource& r, std::ostream& out) {
    const std::vector<uint8_t>& b = r.bytes;
    std::vector<std::string> strings;
    const char* kind = "str#";
    if (r.type == kCStringSetResType) {
        kind = "cst";
        std::string rebuilt;
        size_t at = 0;
        // Every text stands between its own pair of carets, with nothing between pairs: ^a^^b^
        // gives a and b, and ^^ gives one empty text.
        while (at < b.size()) {
            if (b[at] != '^') {
                return false;
            }
            const auto close = std::find(b.begin() + static_cast<long>(at) + 1, b.end(), '^');
            if (close == b.end()) {
                return false;
            }
            strings.emplace_back(b.begin() + static_cast<long>(at) + 1, close);
            at = static_cast<size_t>(close - b.begin()) + 1;
        }
    } else if (r.type == TypeCode("GLOB")) {
        kind = "glob";
        // One length byte, then exactly that many characters. The empty test has to come first
        // because b[0] is read next.
        if (b.empty() || b.size() != 1u + b[0]) {
            return false;
        }
        strings.emplace_back(b.begin() + 1, b.end());
    } else if (r.type == TypeCode("CATS")) {
        kind = "cats";
        // One or two texts, each ending in its NUL, and nothing after them.
        size_t at = 0;
        // Stopping at two texts leaves the offset short of the end when a third follows, and the
        // size test after the loop then refuses it.
        while (at < b.size() && strings.size() < 2) {
            const auto end = std::find(b.begin() + static_cast<long>(at), b.end(), 0);
            if (end == b.end()) {
                return false;
            }
            strings.emplace_back(b.begin() + static_cast<long>(at), end);
            at = static_cast<size_t>(end - b.begin()) + 1;
        }
        if (!r.converted || strings.empty() || at != b.size()) {
            return false;
        }
    } else if (r.type == TypeCode("FWAV")) {
        kind = "fwav";
        // Exactly one NUL, at the end, after a name the assembler accepts.
        const std::string name(b.begin(), std::find(b.begin(), b.end(), 0));
        // With no NUL in the data the name spans all the bytes, so its size plus one cannot match;
        // an early NUL makes the sum too small.
        if (!r.converted || b.size() < 2 || name.size() + 1 != b.size() ||
            name.find_first_of("/\\:") != std::string::npos) {
            return false;
        }
        strings.push_back(name);
    } else {
        // What remains is a word of -1, a count and that many texts, each ending in a NUL.
        if (!r.converted || b.size() < 4 || At<int16_t>(b, 0) != -1 || At<int16_t>(b, 2) < 0) {
            return false;
        }
        size_t at = 4;
        for (int16_t i = 0; i < At<int16_t>(b, 2); ++i) {
            const auto end = std::find(b.begin() + static_cast<long>(at), b.end(), 0);
            if (end == b.end()) {
                return false;
            }
            strings.emplace_back(b.begin() + static_cast<long>(at), end);
            at = static_cast<size_t>(end - b.begin()) + 1;
        }
        if (at != b.size()) {
            return false;
        }
    }
    out << Header(kind, r) << "\n";
    for (const std::string& s : strings) {
        out << "  " << QuoteAsmString(s) << "\n";
    }
    out << "end\n";
    return true;
}

// The positions form the editor writes only, every byte accounted for; anything else is raw.
bool Positions(const AsmResource& r, std::ostream& out) {
    // Layout: a 24-byte header, the boxes with their comments, then a marked block of fixed-size
    // notes.
    const std::vector<uint8_t>& b = r.bytes;
    if (b.size() < 24 || At<uint32_t>(b, 0) != kTreePositionsVersionContext) {
        return false;
    }
    const auto records = At<int32_t>(b, 4);
    const auto nodes = At<int32_t>(b, 8);
    const auto ends = At<int32_t>(b, 12);
    if (nodes < 0 || ends < 0 || nodes + ends != records) {
        return false;
    }
    std::ostringstream body;
    size_t at = 24;
    for (int32_t i = 0; i < records; ++i) {
        // The fixed 14 bytes are tested first, since the comment length at byte 13 can be read
        // only if they are there. A comment of five characters makes a record of 19 bytes.
        if (at + 14 > b.size() || at + 14 + b[at + 13] > b.size()) {
            return false;
        }
        const uint8_t kind = b[at + 12];
        // Node boxes come first and the true and false ends after them: with two nodes, records 0
        // and 1 must be kind 0 and later ones kind 1 or 2.
        if (kind > 2 || (i < nodes) != (kind == 0)) {
            return false;
        }
        body << "  box kind="
             << (kind == 0   ? "node"
                 : kind == 1 ? "true"
                             : "false")
             << " left=" << At<int16_t>(b, at) << " top=" << At<int16_t>(b, at + 2)
             << " right=" << At<int16_t>(b, at + 4) << " bottom=" << At<int16_t>(b, at + 6)
             << " column=" << At<int16_t>(b, at + 8);
        // 0xFF stands for no link and is left out, so a missing key means 0xFF, not 0.
        for (const auto& [key, value] : {std::pair<const char*, uint8_t>{"yes", b[at + 10]}, {"no", b[at + 11]}}) {
            if (value != 0xFF) {
                body << " " << key << "=" << static_cast<int>(value);
            }
        }
        const std::string comment(reinterpret_cast<const char*>(b.data() + at + 14), b[at + 13]);
        body << (comment.empty() ? "" : " " + QuoteAsmString(comment)) << "\n";
        at += 14 + b[at + 13];
    }
    if (at + 4 > b.size() || At<uint16_t>(b, at) != kTreeCommentBlockMarker || At<int16_t>(b, at + 2) < 0) {
        return false;
    }
    const auto notes = At<int16_t>(b, at + 2);
    at += 4;
    for (int16_t i = 0; i < notes; ++i) {
        if (at + kTreeCommentRecordSize > b.size()) {
            return false;
        }
        const uint8_t length = b[at + 8];
        // Only text and zeros: another byte could not be written again from the text.
        for (size_t k = at + 9 + length; k < at + kTreeCommentRecordSize; ++k) {
            if (b[k] != 0) {
                return false;
            }
        }
        // Notes keep top before left and bottom before right, the reverse of the boxes above.
        body << "  note top=" << At<int16_t>(b, at) << " left=" << At<int16_t>(b, at + 2)
             << " bottom=" << At<int16_t>(b, at + 4) << " right=" << At<int16_t>(b, at + 6);
        const std::string text(reinterpret_cast<const char*>(b.data() + at + 9), length);
        body << (text.empty() ? "" : " " + QuoteAsmString(text)) << "\n";
        at += kTreeCommentRecordSize;
    }
    if (at != b.size()) {
        return false;
    }
    out << Header("posi", r) << " view " << At<int32_t>(b, 16) << " " << At<int32_t>(b, 20) << "\n"
        << body.str() << "end\n";
    return true;
}

// Can write any resource, so it never refuses. The type is spelled as four characters, highest
// byte first, and a resource that is not converted carries that word on the first line.
void Raw(const AsmResource& r, std::ostream& out) {
    std::string type;
    for (int shift = 24; shift >= 0; shift -= 8) {
        type += static_cast<char>((r.type >> shift) & 0xFF);
    }
    out << "raw " << QuoteAsmString(type) << " " << r.id << " " << QuoteAsmString(r.name)
        << (r.converted ? "" : " unconverted") << "\n";
    for (size_t i = 0; i < r.bytes.size(); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%02X", r.bytes[i]);
        // Sixteen bytes go on a line, and the last byte closes its line too: 20 bytes give lines
        // of 16 and 4, and no bytes give none.
        out << (i % 16 == 0 ? "  " : " ") << hex << (i % 16 == 15 || i + 1 == r.bytes.size() ? "\n" : "");
    }
    out << "end\n";
}

}  // namespace

std::string QuoteAsmString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the cast a plain char may be negative, and 0xE9 would be printed sign-extended
        // instead of as \xE9.
        const auto u = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Takes the list by value because it sorts it. Equal type and id keep their given order, so the
// same input gives the same text.
std::string DisassembleResources(std::vector<AsmResource> resources) {
    std::stable_sort(resources.begin(), resources.end(), [](const AsmResource& a, const AsmResource& b) {
        const int ra = TypeRank(a.type);
        const int rb = TypeRank(b.type);
        if (ra != rb) {
            return ra < rb;
        }
        if (a.type != b.type) {
            return a.type < b.type;
        }
        return a.id < b.id;
    });
    std::ostringstream out;
    bool first = true;
    for (const AsmResource& r : resources) {
        if (!first) {
            out << "\n";
        }
        first = false;
        bool done = false;
        std::ostringstream block;
        // These types are read as numbers at fixed offsets, so an unconverted resource skips the
        // writer and goes raw. The writers called without this test look at the flag themselves
        // where they need it.
        if (r.converted && r.type == TypeCode("BHAV")) {
            done = Behavior(r, block);
        } else if (r.converted && r.type == TypeCode("TTAB")) {
            done = TreeTable(r, block);
        } else if (r.converted && r.type == TypeCode("OBJD")) {
            done = Definition(r, block);
        } else if (r.type == TypeCode("SLOT")) {
            done = Slots(r, block);
        } else if (r.type == TypeCode("DGRP")) {
            done = DrawGroups(r, block);
        } else if (r.converted && r.type == TypeCode("POSI")) {
            done = Positions(r, block);
        } else if (r.type == TypeCode("STR#") || r.type == kCStringSetResType || r.type == TypeCode("GLOB") ||
                   r.type == TypeCode("FWAV") || r.type == TypeCode("CATS")) {
            done = Strings(r, block);
        }
        if (done) {
            out << block.str();
        } else {
            Raw(r, out);
        }
    }
    return out.str();
}
