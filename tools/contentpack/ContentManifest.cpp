/*
 * Reads a line-based manifest into a list of files with their resources, and turns resource
 * contents into bytes. The parser has two states: outside a resource a line starts a file or a
 * resource, inside one it is a quoted string, until end closes it. The first error stops the
 * reading and is kept in manifest.error. The byte builders after it work on plain string lists and
 * write 16-bit numbers high byte first; MenuBarResourceBytes counts on the digit check the parser
 * makes.
 */
#include "tools/contentpack/ContentManifest.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "resfile/base/TypeCode.h"

namespace {

// Splits at any whitespace, so a blank line gives no words and the \r of a CRLF line ending
// disappears.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A quoted string with \xHH, \" and \\ escapes; false when malformed.
bool Unquote(const std::string& line, std::string* out) {
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t\r");
    // last == first is a lone quote, which would otherwise serve as both the opening and the
    // closing one.
    if (first == std::string::npos || line[first] != '"' || last == first || line[last] != '"') {
        return false;
    }
    out->clear();
    // Runs strictly between the outer quotes. A bare quote inside is kept as a letter, since the
    // closing quote is simply the last one on the line.
    for (size_t i = first + 1; i < last; ++i) {
        if (line[i] != '\\') {
            out->push_back(line[i]);
            continue;
        }
        // The backslash stands right before the closing quote and has nothing to escape.
        if (i + 1 >= last) {
            return false;
        }
        const char next = line[++i];
        if (next == 'x') {
            // i stands on the x here. With one digit, as in "\x4", i + 2 equals last and the
            // second digit read is the closing quote, which HexDigit rejects; the bound stops
            // reads beyond that.
            if (i + 2 >= last + 1 || HexDigit(line[i + 1]) < 0 || HexDigit(line[i + 2]) < 0) {
                return false;
            }
            // \xE9 gives 14 * 16 + 9 = 233, stored as one raw byte, whatever the encoding of the
            // text around it.
            out->push_back(static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2])));
            i += 2;
        } else if (next == '"' || next == '\\') {
            out->push_back(next);
        } else {
            return false;
        }
    }
    return true;
}

// A resource id: a whole number that fits 16 bits.
bool ParseId(const std::string& word, int16_t* id) {
    size_t used = 0;
    long value = 0;
    // std::stol throws both for a word without a number and for one too large for long; either is
    // just a bad id here.
    try {
        value = std::stol(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    // std::stol stops at the first character it cannot use: for "12x" used is 2 and the word has
    // 3, so it is refused. The range test must come before the cast, which would cut the value.
    if (used != word.size() || value < INT16_MIN || value > INT16_MAX)
        return false;
    *id = static_cast<int16_t>(value);
    return true;
}

}  // namespace

// On failure the files read so far stay in the result, so a caller has to look at error before
// using them.
ContentManifest ParseContentManifest(const std::string& text, const std::string& sourceName) {
    ContentManifest manifest;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Points into manifest.files. That holds because nothing is added to files or resources until
    // end has set it back to null; a push in between could move the element away.
    ContentResource* open = nullptr;  // the resource whose lines are being read
    auto fail = [&](const std::string& message) {
        manifest.error = sourceName + ":" + std::to_string(number) + ": " + message;
    };
    // A manifest cut short after an iff line would build a resource file with nothing in it.
    int iffLine = 0;
    // Looks at files.back(), so it must run before the next file is added. It sets number back to
    // the iff line, so that the message points there and not at the line where the lack was
    // noticed. An iffLine of 0 means no iff file is waiting for this check.
    auto iffEnds = [&]() {
        if (iffLine != 0 && manifest.files.back().resources.empty()) {
            number = iffLine;
            fail("iff " + manifest.files.back().path + " lists no resources");
        }
        iffLine = 0;
    };
    while (manifest.error.empty() && std::getline(in, line)) {
        ++number;
        const std::vector<std::string> words = Words(line);
        // Comes before the test for blank and # lines, so inside a resource those are errors, not
        // skipped. The string end itself can still be given, in quotes.
        if (open != nullptr) {
            if (words.size() == 1 && words[0] == "end") {
                open = nullptr;
                continue;
            }
            std::string value;
            if (!Unquote(line, &value)) {
                fail("expected a quoted string or end");
                break;
            }
            // One to five digits: this keeps std::stoi in MenuBarResourceBytes from throwing.
            if (open->kind == ContentResource::Kind::kMenuBar &&
                (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 5)) {
                fail("an mbar line is a menu id");
                break;
            }
            open->strings.push_back(value);
            continue;
        }
        // The empty test must come first, as a blank line has no words[0].
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        const std::string& verb = words[0];
        if (verb == "iff" && words.size() == 2) {
            iffEnds();
            // The iff file before this one may just have failed its check; stopping here keeps its
            // error.
            if (!manifest.error.empty())
                break;
            manifest.files.push_back({ContentFile::Kind::kIff, words[1], {}});
            iffLine = number;
            continue;
        }
        // file PATH: text lines; file PATH str# marker|classic: a string set stored big-endian.
        const bool stringFile =
            words.size() == 4 && words[2] == "str#" && (words[3] == "marker" || words[3] == "classic");
        if (verb == "file" && (words.size() == 2 || stringFile)) {
            iffEnds();
            if (!manifest.error.empty())
                break;
            ContentResource::Kind kind = ContentResource::Kind::kText;
            if (stringFile) {
                kind = words[3] == "marker" ? ContentResource::Kind::kStringSetMarker
                                            : ContentResource::Kind::kStringSetClassic;
            }
            // A plain file is a single resource without id or name, opened at once: the lines up
            // to end are its content.
            manifest.files.push_back({ContentFile::Kind::kPlain, words[1], {{kind, 0, 0, "", {}}}});
            open = &manifest.files.back().resources.back();
            continue;
        }
        // A plain file ends the iff file before it, so further resources need a new iff line.
        if (manifest.files.empty() || manifest.files.back().kind != ContentFile::Kind::kIff) {
            fail("a resource needs an iff line before it");
            break;
        }
        // str# ID marker|classic NAME... / cst ID NAME... / text TYPE ID NAME...
        ContentResource resource{ContentResource::Kind::kText, 0, 0, "", {}};
        // Each form below sets the word holding the id and the index where the name starts; the
        // name may be left out.
        size_t nameAt = 0;
        std::string idWord;
        if (verb == "str#" && words.size() >= 3 && (words[2] == "marker" || words[2] == "classic")) {
            resource.kind = words[2] == "marker" ? ContentResource::Kind::kStringSetMarker
                                                 : ContentResource::Kind::kStringSetClassic;
            idWord = words[1];
            nameAt = 3;
        } else if (verb == "cst" && words.size() >= 2) {
            resource.kind = ContentResource::Kind::kCaretText;
            idWord = words[1];
            nameAt = 2;
        } else if ((verb == "menu" || verb == "mbar") && words.size() >= 2) {
            resource.kind = verb == "menu" ? ContentResource::Kind::kMenu : ContentResource::Kind::kMenuBar;
            idWord = words[1];
            nameAt = 2;
        } else if (verb == "text" && words.size() >= 3 && words[1].size() == 4) {
            // Packs the four characters with the first in the top byte: TEXT becomes 0x54455854.
            // Going through uint8_t keeps a character past 0x7F from spreading its sign into the
            // higher bytes.
            resource.type = (static_cast<uint32_t>(static_cast<uint8_t>(words[1][0])) << 24) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(words[1][1])) << 16) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(words[1][2])) << 8) |
                            static_cast<uint8_t>(words[1][3]);
            idWord = words[2];
            nameAt = 3;
        } else {
            fail("unknown line: " + line);
            break;
        }
        if (!ParseId(idWord, &resource.id)) {
            fail("the id \"" + idWord + "\" is not a whole number from -32768 to 32767");
            break;
        }
        // Rejoins the words with one space each, so a run of spaces in a name shrinks to one.
        for (size_t i = nameAt; i < words.size(); ++i) {
            resource.name += (i > nameAt ? " " : "") + words[i];
        }
        manifest.files.back().resources.push_back(resource);
        // Taken after the push, because the strings must go to the stored copy and not to the
        // local resource.
        open = &manifest.files.back().resources.back();
    }
    if (manifest.error.empty() && open != nullptr) {
        fail("missing end");
    }
    // The last iff file has no line after it to trigger the check, so it is made here.
    if (manifest.error.empty())
        iffEnds();
    // Names no line, since no single line is at fault.
    if (manifest.error.empty() && manifest.files.empty())
        manifest.error = sourceName + ": it lists no files";
    return manifest;
}

// A 16-bit count, then each string behind a length byte: {"Hi"} gives 00 01 02 48 69.
std::vector<uint8_t> ClassicStringSetBytes(const std::vector<std::string>& strings) {
    std::vector<uint8_t> b{static_cast<uint8_t>(strings.size() >> 8), static_cast<uint8_t>(strings.size())};
    for (const std::string& s : strings) {
        b.push_back(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    return b;
}

// FF FF, a 16-bit count, then each string with a zero byte after it: {"Hi"} gives FF FF 00 01 48
// 69 00.
std::vector<uint8_t> MarkerStringSetBigEndianBytes(const std::vector<std::string>& strings) {
    std::vector<uint8_t> b{0xFF, 0xFF, static_cast<uint8_t>(strings.size() >> 8), static_cast<uint8_t>(strings.size())};
    for (const std::string& s : strings) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    return b;
}

// Newlines go between lines, not after the last. {"a", "b"} gives 61 0A 62; a final newline takes
// an empty last string.
std::vector<uint8_t> TextBytes(const std::vector<std::string>& lines) {
    std::vector<uint8_t> b;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            b.push_back('\n');
        }
        b.insert(b.end(), lines[i].begin(), lines[i].end());
    }
    return b;
}

std::vector<uint8_t> MenuResourceBytes(int16_t id, const std::string& title, const std::vector<std::string>& items) {
    // Id, width, height, procedure id, then every item enabled.
    std::vector<uint8_t> b{static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8),
                           static_cast<uint8_t>(id),
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0xFF,
                           0xFF,
                           0xFF,
                           0xFF};
    // Cut to 255 bytes, the most that the length byte before it can tell.
    const std::string shortTitle = title.substr(0, 255);
    b.push_back(static_cast<uint8_t>(shortTitle.size()));
    b.insert(b.end(), shortTitle.begin(), shortTitle.end());
    for (const std::string& item : items) {
        // An item starting with \x1B carries a further byte, and its text begins at the third.
        // "\x1B\x81" followed by More gives 04, the letters of More, then 00 1B 81 00: the 1B
        // takes the place of the key equivalent, the byte after it that of the mark.
        const bool hierarchical = item.size() >= 2 && item[0] == '\x1B';
        const std::string text = (hierarchical ? item.substr(2) : item).substr(0, 255);
        if (text.empty()) {
            continue;  // a zero length would end the items
        }
        b.push_back(static_cast<uint8_t>(text.size()));
        b.insert(b.end(), text.begin(), text.end());
        // Icon, key equivalent, mark character, style.
        b.insert(b.end(), {0, static_cast<uint8_t>(hierarchical ? 0x1B : 0),
                           static_cast<uint8_t>(hierarchical ? item[1] : 0), 0});
    }
    // The zero length that ends the items; it is written for a menu without items too.
    b.push_back(0);
    return b;
}

// A 16-bit count, then each menu id in two bytes: {"128", "129"} gives 00 02 00 80 00 81. The
// strings must be decimal numbers, as std::stoi throws on anything it cannot read.
std::vector<uint8_t> MenuBarResourceBytes(const std::vector<std::string>& ids) {
    std::vector<uint8_t> b{static_cast<uint8_t>(ids.size() >> 8), static_cast<uint8_t>(ids.size())};
    for (const std::string& text : ids) {
        const auto id = static_cast<uint16_t>(std::stoi(text));
        b.insert(b.end(), {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)});
    }
    return b;
}
