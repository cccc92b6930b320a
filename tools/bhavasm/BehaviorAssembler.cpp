// The behaviour assembly text. One resource per block; a block starts with a header line and ends with
// "end". '#' starts a comment (outside quotes); strings are in double quotes with \" \\ and \xHH escapes.
//
//   bhav ID "name" [type N] [form old] [marker N]     a behaviour tree, one node per line:
//     INDEX: OPCODE [OPERANDS] -> TRUE FALSE
//       OPCODE   "Primitive Name" | prim N | call TREE-ID
//       OPERANDS default | (w0 w1 w2 w3) raw signed words | key=value ... by name, for primitives whose
//                layout is known (sources as source:index, e.g. lhs=data:0 op=+= rhs=literal:1);
//                nothing means all zero
//       TRUE/FALSE  a node index, true, false or undefined
//   ttab ID "name"                                     a tree table (written as version 2):
//     entry action A check C [weight W] values V0 V1 ...
//   objd ID "name"                                     an object definition (version 136 unless given):
//     "field label" VALUE   (the labels of the definition's field table)  |  word OFFSET VALUE
//   slot ID "name" [version N]                         routing slots (version 7 unless given):
//     record kind=K x=X y=Y z=Z capacity= spare= stand= sit= stand2= flags= target= min= max= best= weight=
//   dgrp ID "name"                                     draw groups:
//     group dirs=MASK zoom=Z, then its entries:  sprite id= frame= flags= x= y=  |  entry kind= a= b= c= x= y=
//   str# ID "name" / cst ID "name"                     string sets: one quoted string per line
//   glob ID "name"                                     the semi-global file's name: one quoted string
//   fwav ID "name"                                     a wave file's name (no folder): one quoted string
//   cats ID "name"                                     the buy catalogue's texts: the description, then
//                                                      (optionally) the name, one quoted string each
//   posi ID "name" [view V0 V1]                        a tree's positions (the form the editor writes):
//     box kind=node|true|false left= top= right= bottom= column= [yes=N no=N] ["comment"]  per box, nodes first
//     note top= left= bottom= right= ["text"]         the free comments, in the order written
//   raw "TYPE" ID "name" [unconverted]                 any resource: hexadecimal bytes
#include "tools/bhavasm/BehaviorAssembler.h"

#include "resfile/base/TypeCode.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/tree/OperandLayouts.h"
#include "sim/tree/PrimitiveNames.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace {

// One word of a source line. The quoted flag keeps string content apart from syntax: a quoted
// "end" is text in a string set, while a bare end closes the block, and Number refuses a quoted
// token even when it holds digits.
struct Token {
    std::string text;
    bool quoted = false;
};

// Thrown by the parsing code for input it refuses. It carries only the message;
// AssembleBehaviorText adds the source name and line. It does not derive from std::exception, so a
// handler for that type would not catch it.
class Failure {
public:
    explicit Failure(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Splits one line into words, single parentheses and quoted strings, scanning left to right with i
// always at the next unread character. A blank or comment-only line gives an empty list, which
// Next uses to skip it. The line `0: prim 2 (1 0 0 0) -> 1 false` gives twelve tokens, as each
// parenthesis stands alone even without spaces around it.
std::vector<Token> Tokenize(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A hash counts as a comment only where a token would begin. Inside a bare word it is
            // an ordinary character, which is what lets the block keyword str# come through whole.
            break;
        } else if (c == '(' || c == ')') {
            tokens.push_back({std::string(1, c), false});
            ++i;
        } else if (c == '"') {
            Token token{"", true};
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[i + 1];
                    // The escape needs two more characters after the x. For \x41 the two digits
                    // are read as base 16, one byte of value 65 is appended, and i moves on by
                    // four to pass the backslash, the x and both digits.
                    if (e == 'x' && i + 3 < line.size()) {
                        token.text += static_cast<char>(std::strtol(line.substr(i + 2, 2).c_str(), nullptr, 16));
                        i += 4;
                        continue;
                    }
                    // Any other escaped character stands for itself, so an escaped quote enters
                    // the text without ending the string.
                    token.text += e;
                    i += 2;
                    continue;
                }
                token.text += line[i++];
            }
            // The loop above ends either on the closing quote or at the end of the line. A string
            // therefore cannot run over to the next line.
            if (i >= line.size()) {
                throw Failure("unterminated string");
            }
            ++i;
            tokens.push_back(token);
        } else {
            size_t end = i;
            // A bare word also ends at a parenthesis or a quote, so these start a token of their
            // own even when nothing separates them from the word.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '(' && line[end] != ')' && line[end] != '"') {
                ++end;
            }
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return tokens;
}

// Reads a whole token as an integer and checks it against an inclusive range. Base 0 means 0x10 is
// 16 and a leading zero means octal, so 010 is 8. Input too large for strtoll comes back as its
// extreme value, which the range check then refuses for the ranges used here.
int32_t Number(const Token& token, int64_t low, int64_t high) {
    char* end = nullptr;
    const long long value = std::strtoll(token.text.c_str(), &end, 0);
    if (token.quoted || token.text.empty() || *end != '\0') {
        throw Failure("\"" + token.text + "\" is not a number");
    }
    if (value < low || value > high) {
        throw Failure(token.text + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    // Some callers allow values up to 4294967295. Those above 2147483647 wrap to the negative
    // number with the same 32 bits, so 4294967295 becomes -1, and the callers store just the bit
    // pattern.
    return static_cast<int32_t>(value);
}

// The end pointer must reach the end of the text, so 1.5x is refused as a whole instead of being
// read as 1.5. Empty text needs its own test because strtof would stop at once on the terminator.
float Float(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0') {
        throw Failure("\"" + text + "\" is not a number");
    }
    return value;
}

// Appends the value's bytes in the machine's own order, without padding between fields. That
// matches AsmResource's converted flag, which stays true for all but unconverted raw blocks. The
// explicit type argument at each call fixes the field width, so changing it moves every field
// after it.
template <typename T>
void Put(std::vector<uint8_t>& bytes, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Overwrites bytes that already exist and never grows the vector. The caller must have made sure
// that offset plus the size of T lies within it.
template <typename T>
void PutAt(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// key=value tokens of a line, from token `first` on.
std::map<std::string, std::string> KeyValues(const std::vector<Token>& tokens, size_t first,
                                             const std::vector<std::string>& allowed) {
    std::map<std::string, std::string> out;
    for (size_t i = first; i < tokens.size(); ++i) {
        // The split is at the first equals sign, so a later one belongs to the value. An empty
        // value passes here and is refused only when Number or Float reads it.
        const size_t eq = tokens[i].text.find('=');
        if (tokens[i].quoted || eq == std::string::npos) {
            throw Failure("expected key=value, found \"" + tokens[i].text + "\"");
        }
        const std::string key = tokens[i].text.substr(0, eq);
        bool known = false;
        for (const std::string& name : allowed) {
            known = known || name == key;
        }
        if (!known) {
            throw Failure("unknown key \"" + key + "\"");
        }
        // A key given twice keeps its last value.
        out[key] = tokens[i].text.substr(eq + 1);
    }
    return out;
}

// The range applies only to a value that was written. The fallback is returned unchecked, so it
// may lie outside the range, and a key that is present but malformed throws instead of falling
// back.
int32_t ValueOr(const std::map<std::string, std::string>& values, const std::string& key, int32_t fallback, int64_t low,
                int64_t high) {
    const auto it = values.find(key);
    return it == values.end() ? fallback : Number(Token{it->second, false}, low, high);
}

float FloatOr(const std::map<std::string, std::string>& values, const std::string& key, float fallback) {
    const auto it = values.find(key);
    return it == values.end() ? fallback : Float(it->second);
}

// Turns a node's exit into one signed byte. Indices are held to 0..127 so that they can't collide
// with the negative codes for the three named exits: true is -2, false is -1 and undefined is -3.
int8_t Target(const Token& token) {
    if (token.text == "true") {
        return -2;
    }
    if (token.text == "false") {
        return -1;
    }
    if (token.text == "undefined") {
        return -3;
    }
    return static_cast<int8_t>(Number(token, 0, 127));
}

// A line-driven parser. Run reads a header and hands the block to the method for its kind, which
// pulls lines through NextInBlock until "end". All of them share one cursor, line_, and one token
// buffer, tokens_, which each new line overwrites.
class Assembler {
public:
    explicit Assembler(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        // getline drops the line feed but leaves a carriage return from CRLF text; Tokenize then
        // skips it as white space.
        while (std::getline(in, line)) {
            lines_.push_back(line);
        }
    }

    std::vector<AsmResource> Run() {
        std::vector<AsmResource> out;
        while (Next()) {
            // This refers to the shared buffer, which the block methods refill. The kind, id, name
            // and options must therefore be copied out before any of those methods runs.
            const std::vector<Token>& t = tokens_;
            const std::string kind = t[0].text;
            AsmResource resource;
            // Index of the ID token. In `bhav 4096 "main"` it is 1; a raw header has its type in
            // between, so the index moves to 2. The name follows the ID, and the options start two
            // tokens after it.
            size_t at = 1;
            if (kind == "raw") {
                if (t.size() < 2 || !t[1].quoted || t[1].text.size() != 4) {
                    throw Failure("raw needs a quoted four-character type");
                }
                // The first character goes into the top byte, so "BHAV" gives 0x42484156. Going
                // through uint8_t first keeps characters above 0x7F from being sign-extended over
                // the other bytes.
                resource.type = (static_cast<uint32_t>(static_cast<uint8_t>(t[1].text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(t[1].text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(t[1].text[2])) << 8) |
                                static_cast<uint8_t>(t[1].text[3]);
                at = 2;
            }
            if (t.size() < at + 2 || !t[at + 1].quoted) {
                throw Failure("expected: " + kind + " ID \"name\"");
            }
            resource.id = static_cast<int16_t>(Number(t[at], -32768, 32767));
            resource.name = t[at + 1].text;
            const std::vector<Token> options(t.begin() + static_cast<long>(at) + 2, t.end());
            if (kind == "bhav") {
                Behavior(resource, options);
            } else if (kind == "ttab") {
                TreeTable(resource);
            } else if (kind == "objd") {
                Definition(resource);
            } else if (kind == "slot") {
                Slots(resource, options);
            } else if (kind == "dgrp") {
                DrawGroups(resource);
            } else if (kind == "posi") {
                Positions(resource, options);
            } else if (kind == "str#" || kind == "cst" || kind == "glob" || kind == "fwav" || kind == "cats") {
                Strings(resource, kind);
            } else if (kind == "raw") {
                Raw(resource, options);
            } else {
                throw Failure("unknown block \"" + kind + "\"");
            }
            out.push_back(std::move(resource));
        }
        return out;
    }

    // The cursor has already moved past the line being parsed, so this zero-based index of the
    // next line is also the one-based number of the current one.
    size_t LineNumber() const { return line_; }

private:
    // The next non-empty line's tokens; false at the end of the text.
    bool Next() {
        while (line_ < lines_.size()) {
            // The cursor advances before Tokenize runs. If Tokenize throws, for instance on an
            // unterminated string, the reported number is still that of the offending line.
            tokens_ = Tokenize(lines_[line_++]);
            if (!tokens_.empty()) {
                return true;
            }
        }
        return false;
    }

    // The next line of a block; false at its "end".
    bool NextInBlock() {
        // Only the end of the whole text is noticed here. If a block in the middle lacks its
        // "end", the next header is handed to that block's method as if it were content.
        if (!Next()) {
            throw Failure("missing \"end\"");
        }
        return !(tokens_.size() == 1 && !tokens_[0].quoted && tokens_[0].text == "end");
    }

    // Builds a tree from its header options and node lines. The nodes go to a buffer of their own
    // because the header in front of them holds their count, known only after the last line.
    void Behavior(AsmResource& resource, const std::vector<Token>& options) {
        resource.type = TypeCode("BHAV");
        bool oldForm = false;
        int32_t treeType = 0;
        int32_t marker = -32768;
        // Options come as pairs of name and value, in any order; a repeated one takes the later
        // value.
        for (size_t i = 0; i < options.size(); i += 2) {
            if (i + 1 >= options.size()) {
                throw Failure("option \"" + options[i].text + "\" needs a value");
            }
            if (options[i].text == "type") {
                treeType = Number(options[i + 1], 0, 255);
            } else if (options[i].text == "form" &&
                       (options[i + 1].text == "old" || options[i + 1].text == "current")) {
                oldForm = options[i + 1].text == "old";
            } else if (options[i].text == "marker") {
                // The marker must be negative. The old form starts with the node count instead, so
                // the sign of the first word tells the two layouts apart for counts up to 32767.
                marker = Number(options[i + 1], -32768, -1);
            } else {
                throw Failure("unknown option \"" + options[i].text + "\"");
            }
        }
        std::vector<uint8_t> nodes;
        int16_t count = 0;
        while (NextInBlock()) {
            Node(nodes, count);
            ++count;
        }
        std::vector<uint8_t>& bytes = resource.bytes;
        // The old form's header is just the two-byte count, and a type or marker given with it is
        // not written. The current form's header takes twelve bytes: marker, count, type byte and
        // seven zero bytes.
        if (oldForm) {
            Put<int16_t>(bytes, count);
        } else {
            Put<int16_t>(bytes, static_cast<int16_t>(marker));
            Put<int16_t>(bytes, count);
            Put<uint8_t>(bytes, static_cast<uint8_t>(treeType));
            Put<uint8_t>(bytes, 0);
            Put<int16_t>(bytes, 0);
            Put<int32_t>(bytes, 0);
        }
        bytes.insert(bytes.end(), nodes.begin(), nodes.end());
    }

    // Parses one node line with i as a cursor: label, opcode, any operands, then the arrow and two
    // exits. Nothing is appended until the whole line has been checked.
    void Node(std::vector<uint8_t>& nodes, int16_t index) {
        const std::vector<Token>& t = tokens_;
        // Labels must run 0, 1, 2 and so on without gaps. They aren't stored, so the label has to
        // equal the node's position for the exits of other nodes to mean what the text says.
        if (t[0].text != std::to_string(index) + ":") {
            throw Failure("expected node " + std::to_string(index) + ":");
        }
        size_t i = 1;
        // Checks that n tokens remain from the cursor on. It captures i by reference, so each call
        // measures from the current position.
        auto need = [&](size_t n) {
            if (t.size() < i + n) {
                throw Failure("incomplete node");
            }
        };
        need(1);
        int16_t opcode = 0;
        bool call = false;
        if (t[i].quoted) {
            opcode = PrimitiveByName(t[i].text);
            if (opcode < 0) {
                throw Failure("unknown primitive \"" + t[i].text + "\"");
            }
            ++i;
        } else if (t[i].text == "prim" || t[i].text == "call") {
            call = t[i].text == "call";
            need(2);
            // The two ranges don't overlap: 0..255 is a primitive and 256 upwards a tree. The
            // stored opcode alone therefore shows which of them was written.
            opcode = static_cast<int16_t>(call ? Number(t[i + 1], 256, 32767) : Number(t[i + 1], 0, 255));
            i += 2;
        } else {
            throw Failure("expected a primitive name, prim N or call ID");
        }
        // The braces zero the bytes, which gives a node without operands its all-zero block.
        OperandBytes operands{};
        std::vector<NamedOperand> named;
        while (i < t.size() && t[i].text != "->") {
            if (t[i].text == "default" && !t[i].quoted) {
                operands.fill(0xFF);
                ++i;
            } else if (t[i].text == "(") {
                // Six tokens: the opening parenthesis, four words and the closing one.
                need(6);
                for (int w = 0; w < 4; ++w) {
                    // The range covers both signed and unsigned spelling of a word. 65535 and -1
                    // both end up as the bits 0xFFFF.
                    const auto word = static_cast<int16_t>(Number(t[i + 1 + static_cast<size_t>(w)], -32768, 65535));
                    std::memcpy(operands.data() + 2 * w, &word, 2);
                }
                if (t[i + 5].text != ")") {
                    throw Failure("raw operands are four words in parentheses");
                }
                i += 6;
            } else {
                const size_t eq = t[i].text.find('=');
                if (t[i].quoted || eq == std::string::npos) {
                    throw Failure("unexpected \"" + t[i].text + "\"");
                }
                named.push_back({t[i].text.substr(0, eq), t[i].text.substr(eq + 1)});
                ++i;
            }
        }
        // Named operands are encoded together once the loop is done, so EncodeNamedOperands sees
        // the full list and whatever default or raw words have already put into the bytes. A call
        // is refused first, before the encoder is tried with a tree id.
        if (!named.empty()) {
            std::string error;
            if (call || !EncodeNamedOperands(opcode, named, operands, error)) {
                throw Failure(call ? "a call's operands are raw words" : error);
            }
        }
        // The cursor should now be on the arrow with exactly two tokens behind it. For `0: prim 2
        // -> 1 false` there are six tokens and i is 3, so 3 + 3 fits. If the arrow is missing, i
        // equals the token count and the test fails, which also protects the two reads below.
        if (i + 3 != t.size()) {
            throw Failure("expected -> TRUE FALSE at the end of the node");
        }
        Put<int16_t>(nodes, opcode);
        Put<int8_t>(nodes, Target(t[i + 1]));
        Put<int8_t>(nodes, Target(t[i + 2]));
        nodes.insert(nodes.end(), operands.begin(), operands.end());
    }

    // Builds the table from its entry lines. Entries are collected apart from the result because
    // their count goes in front of them.
    void TreeTable(AsmResource& resource) {
        resource.type = TypeCode("TTAB");
        std::vector<uint8_t> entries;
        int16_t count = 0;
        while (NextInBlock()) {
            const std::vector<Token>& t = tokens_;
            if (t[0].text != "entry") {
                throw Failure("expected entry");
            }
            int32_t action = 0;
            int32_t check = 0;
            float weight = 0.02F;
            std::vector<int16_t> values;
            size_t i = 1;
            while (i < t.size()) {
                const std::string& key = t[i].text;
                if (key == "values") {
                    // values takes every remaining token as a number, so it has to be the last
                    // field of the line; an action or weight after it would be refused as not a
                    // number.
                    for (++i; i < t.size(); ++i) {
                        values.push_back(static_cast<int16_t>(Number(t[i], -32768, 32767)));
                    }
                    break;
                }
                if (i + 1 >= t.size()) {
                    throw Failure("\"" + key + "\" needs a value");
                }
                if (key == "action") {
                    action = Number(t[i + 1], -32768, 32767);
                } else if (key == "check") {
                    check = Number(t[i + 1], -32768, 32767);
                } else if (key == "weight") {
                    weight = Float(t[i + 1].text);
                } else {
                    throw Failure("unknown entry field \"" + key + "\"");
                }
                i += 2;
            }
            // Each entry has a fixed part of twelve bytes: action, check, number of values, a zero
            // word and the weight as a float. Its values follow at two bytes each, so an entry
            // with values 10 20 takes sixteen bytes. The stored number is what shows where the
            // next entry starts.
            Put<int16_t>(entries, static_cast<int16_t>(action));
            Put<int16_t>(entries, static_cast<int16_t>(check));
            Put<int16_t>(entries, static_cast<int16_t>(values.size()));
            Put<int16_t>(entries, 0);
            Put<float>(entries, weight);
            for (int16_t v : values) {
                Put<int16_t>(entries, v);
            }
            ++count;
        }
        Put<int16_t>(resource.bytes, count);
        Put<int16_t>(resource.bytes, 2);
        resource.bytes.insert(resource.bytes.end(), entries.begin(), entries.end());
    }

    // Unlike the other blocks, this one starts from a zeroed image of the full size and patches
    // it. Fields not mentioned stay zero, and a later line overwrites an earlier one at the same
    // offset.
    void Definition(AsmResource& resource) {
        resource.type = TypeCode("OBJD");
        std::vector<uint8_t>& bytes = resource.bytes;
        bytes.assign(ObjectDefinitionData::kSize, 0);
        // Written before the lines are read, so that a line of the block can replace this default
        // version.
        PutAt<int32_t>(bytes, 0, 136);
        while (NextInBlock()) {
            const std::vector<Token>& t = tokens_;
            int32_t offset = -1;
            int32_t width = 2;
            size_t valueAt = 1;
            if (t[0].quoted) {
                // The search doesn't stop at a match, so if two fields shared a label, the later
                // one in the table would be used.
                for (int32_t f = 0; f < ObjectDefinitionData::kFieldCount; ++f) {
                    if (t[0].text == ObjectDefinitionData::kFields[f].label) {
                        offset = ObjectDefinitionData::kFields[f].offset;
                        width = ObjectDefinitionData::kFields[f].width;
                    }
                }
                if (offset < 0) {
                    throw Failure("unknown field \"" + t[0].text + "\"");
                }
            } else if (t[0].text == "word" && t.size() == 3) {
                // The upper limit leaves room for both bytes of the word, since PutAt does not
                // check the size itself.
                offset = Number(t[1], 0, ObjectDefinitionData::kSize - 2);
                if (offset % 2 != 0) {
                    throw Failure("word offsets are even");
                }
                valueAt = 2;
            } else {
                throw Failure("expected \"field label\" VALUE or word OFFSET VALUE");
            }
            // The value is token 1 after a label and token 2 after `word OFFSET`. Nothing may
            // follow it, and this test also ensures that it is there at all.
            if (t.size() != valueAt + 1) {
                throw Failure("one value per line");
            }
            // Both widths accept signed and unsigned spelling and keep only the bits. Any width
            // other than 4 is written as a 16-bit word.
            if (width == 4) {
                PutAt<uint32_t>(bytes, static_cast<size_t>(offset),
                                static_cast<uint32_t>(Number(t[valueAt], -2147483648LL, 4294967295LL)));
            } else {
                PutAt<int16_t>(bytes, static_cast<size_t>(offset),
                               static_cast<int16_t>(Number(t[valueAt], -32768, 65535)));
            }
        }
    }

    // The trailing quoted text of a line (empty without one); the tokens before it are left.
    static std::string TrailingText(std::vector<Token>* tokens) {
        // A single token is left in place even when quoted, because the caller still needs a first
        // token to tell the kind of line.
        if (tokens->size() < 2 || !tokens->back().quoted) {
            return std::string();
        }
        std::string text = tokens->back().text;
        tokens->pop_back();
        // Both callers' records store the length in a single byte, which can't express more than
        // 255.
        if (text.size() > 255) {
            throw Failure("a text of more than 255 characters");
        }
        return text;
    }

    // Collects boxes and notes in separate buffers, so the two kinds of line may be mixed in the
    // text while the result keeps them as two runs, with the counts in front of each.
    void Positions(AsmResource& resource, const std::vector<Token>& options) {
        resource.type = TypeCode("POSI");
        int32_t view[2] = {0, 0};
        if (options.size() == 3 && options[0].text == "view") {
            view[0] = Number(options[1], -2147483648LL, 2147483647LL);
            view[1] = Number(options[2], -2147483648LL, 2147483647LL);
        } else if (!options.empty()) {
            throw Failure("expected view V0 V1");
        }
        static const std::vector<std::string> boxKeys = {"kind",   "left",   "top", "right",
                                                         "bottom", "column", "yes", "no"};
        static const std::vector<std::string> noteKeys = {"top", "left", "bottom", "right"};
        std::vector<uint8_t> boxes;
        std::vector<uint8_t> notes;
        int32_t nodes = 0;
        int32_t ends = 0;
        int16_t noteCount = 0;
        auto i16 = [](const std::map<std::string, std::string>& v, const char* key) {
            return static_cast<int16_t>(ValueOr(v, key, 0, -32768, 32767));
        };
        while (NextInBlock()) {
            std::vector<Token> line = tokens_;
            const std::string text = TrailingText(&line);
            if (line[0].text == "box") {
                const auto v = KeyValues(line, 1, boxKeys);
                const auto kind = v.count("kind") != 0 ? v.at("kind") : std::string();
                // 0xFF stands for an unknown or missing kind and is refused just below, so it
                // never reaches the output.
                const uint8_t kindByte = kind == "node" ? 0 : kind == "true" ? 1 : kind == "false" ? 2 : 0xFF;
                if (kindByte == 0xFF) {
                    throw Failure("a box's kind is node, true or false");
                }
                // The header gives only how many node boxes and how many end boxes there are, so
                // the node boxes have to form the first run.
                if (kindByte == 0 ? ends > 0 : false) {
                    throw Failure("node boxes come before end boxes");
                }
                (kindByte == 0 ? nodes : ends) += 1;
                // The order of this list is the order in the record, whatever order the keys had
                // in the text. Notes use a different order, top before left, so the two lists
                // can't be shared.
                for (const char* key : {"left", "top", "right", "bottom", "column"}) {
                    Put<int16_t>(boxes, i16(v, key));
                }
                // A missing yes or no is stored as 0xFF. The fixed part of a box is fourteen
                // bytes, five words and four single bytes, followed by the text without padding or
                // terminator.
                Put<uint8_t>(boxes, static_cast<uint8_t>(ValueOr(v, "yes", 0xFF, 0, 255)));
                Put<uint8_t>(boxes, static_cast<uint8_t>(ValueOr(v, "no", 0xFF, 0, 255)));
                Put<uint8_t>(boxes, kindByte);
                Put<uint8_t>(boxes, static_cast<uint8_t>(text.size()));
                boxes.insert(boxes.end(), text.begin(), text.end());
            } else if (line[0].text == "note") {
                const auto v = KeyValues(line, 1, noteKeys);
                for (const char* key : {"top", "left", "bottom", "right"}) {
                    Put<int16_t>(notes, i16(v, key));
                }
                // A note has a fixed size: four words take eight bytes, and the rest holds a
                // length byte, the text and zeros. The longest text needs 256 bytes here, so
                // kTreeCommentRecordSize must be at least 264 for the copy to fit.
                std::vector<uint8_t> pstr(kTreeCommentRecordSize - 8, 0);
                pstr[0] = static_cast<uint8_t>(text.size());
                std::memcpy(pstr.data() + 1, text.data(), text.size());
                notes.insert(notes.end(), pstr.begin(), pstr.end());
                ++noteCount;
            } else {
                throw Failure("expected box or note");
            }
        }
        std::vector<uint8_t>& bytes = resource.bytes;
        Put<uint32_t>(bytes, kTreePositionsVersionContext);
        // Total, node boxes, then end boxes: two nodes and one true box give 3, 2, 1.
        Put<int32_t>(bytes, nodes + ends);
        Put<int32_t>(bytes, nodes);
        Put<int32_t>(bytes, ends);
        Put<int32_t>(bytes, view[0]);
        Put<int32_t>(bytes, view[1]);
        bytes.insert(bytes.end(), boxes.begin(), boxes.end());
        Put<uint16_t>(bytes, kTreeCommentBlockMarker);
        Put<int16_t>(bytes, noteCount);
        bytes.insert(bytes.end(), notes.begin(), notes.end());
    }

    // Writes routing slots in the layout of the chosen version. Later versions mostly add fields
    // at the end of the record, while those below 3 order the fields differently.
    void Slots(AsmResource& resource, const std::vector<Token>& options) {
        resource.type = TypeCode("SLOT");
        int32_t version = 7;
        if (options.size() == 2 && options[0].text == "version") {
            version = Number(options[1], 0, 7);
        } else if (!options.empty()) {
            throw Failure("expected version N");
        }
        static const std::vector<std::string> keys = {"kind",   "x",     "y",   "z",      "capacity",
                                                      "spare",  "stand", "sit", "stand2", "flags",
                                                      "target", "min",   "max", "best",   "weight"};
        std::vector<uint8_t> records;
        uint32_t count = 0;
        while (NextInBlock()) {
            if (tokens_[0].text != "record") {
                throw Failure("expected record");
            }
            const auto v = KeyValues(tokens_, 1, keys);
            const auto kind = static_cast<int16_t>(ValueOr(v, "kind", -1, -32768, 32767));
            const float x = FloatOr(v, "x", 0);
            const float y = FloatOr(v, "y", 0);
            const float z = FloatOr(v, "z", 0);
            // Allows a 32-bit value such as flags to be written unsigned: 0x80000000 passes and
            // keeps its bits.
            auto i32 = [&](const char* key, int32_t fallback) {
                return ValueOr(v, key, fallback, -2147483648LL, 4294967295LL);
            };
            // From version 3 on a record starts with 30 bytes. Version 4 adds target for 34,
            // version 5 adds five numbers for 54, version 6 is the same as 5, and version 7 adds
            // weight for 58.
            if (version >= 3) {
                Put<int16_t>(records, kind);
                Put<float>(records, x);
                Put<float>(records, y);
                Put<float>(records, z);
                Put<int32_t>(records, i32("stand", 0));
                Put<int32_t>(records, i32("sit", 0));
                Put<int32_t>(records, i32("stand2", 0));
                Put<int32_t>(records, i32("flags", 0));
                if (version >= 4) {
                    Put<int32_t>(records, i32("target", -1));
                }
                if (version >= 5) {
                    Put<int32_t>(records, i32("min", 1));
                    Put<int32_t>(records, i32("max", 1));
                    Put<int32_t>(records, i32("best", 1));
                    Put<int32_t>(records, i32("capacity", 0));
                    Put<int32_t>(records, i32("spare", 0));
                }
                if (version >= 7) {
                    Put<float>(records, FloatOr(v, "weight", 3.0F));
                }
            } else {
                // The early layouts put the kind after the position. Records take 12 bytes in
                // version 0, 14 in version 1 and 16 in version 2, which ends in an extra zero
                // word.
                Put<float>(records, x);
                Put<float>(records, y);
                if (version == 0) {
                    // Version 0 holds z as a whole number, so the fraction is cut off: 2.7 becomes
                    // 2.
                    Put<int16_t>(records, static_cast<int16_t>(z));
                } else {
                    Put<float>(records, z);
                }
                Put<int16_t>(records, kind);
                if (version == 2) {
                    Put<int16_t>(records, 0);
                }
            }
            ++count;
        }
        // A saved record: the 12-byte header (swap flag 0, version, type tag), then the count and records.
        std::vector<uint8_t>& bytes = resource.bytes;
        Put<uint32_t>(bytes, 0);
        Put<uint32_t>(bytes, static_cast<uint32_t>(version));
        Put<uint32_t>(bytes, TypeCode("SLOT"));
        Put<uint32_t>(bytes, count);
        bytes.insert(bytes.end(), records.begin(), records.end());
    }

    // Each group begins with the number of its entries, unknown until the next group or the end of
    // the block. A zero is written first and closeGroup fills in the real number later.
    void DrawGroups(AsmResource& resource) {
        resource.type = TypeCode("DGRP");
        std::vector<uint8_t> groups;
        int16_t groupCount = 0;
        // An offset and not a pointer, because the buffer may move as it grows.
        size_t countAt = 0;
        int16_t entries = 0;
        static const std::vector<std::string> groupKeys = {"dirs", "zoom"};
        static const std::vector<std::string> spriteKeys = {"id", "frame", "flags", "x", "y"};
        static const std::vector<std::string> entryKeys = {"kind", "a", "b", "c", "x", "y"};
        auto closeGroup = [&] {
            if (groupCount > 0) {
                PutAt<int16_t>(groups, countAt, entries);
            }
        };
        while (NextInBlock()) {
            const std::string& what = tokens_[0].text;
            if (what == "group") {
                // The previous group has to be closed before countAt and entries are reset. With
                // two sprites in the first group, 2 goes to offset 0 and the new group's count
                // lies at 4 + 2 * 12 = 28.
                closeGroup();
                const auto v = KeyValues(tokens_, 1, groupKeys);
                countAt = groups.size();
                entries = 0;
                Put<int16_t>(groups, 0);
                Put<uint8_t>(groups, static_cast<uint8_t>(ValueOr(v, "dirs", 0xFF, 0, 255)));
                Put<uint8_t>(groups, static_cast<uint8_t>(ValueOr(v, "zoom", 0, 0, 255)));
                ++groupCount;
                continue;
            }
            if (groupCount == 0) {
                throw Failure("an entry before the first group");
            }
            int16_t kind = -3;
            std::map<std::string, std::string> v;
            if (what == "sprite") {
                v = KeyValues(tokens_, 1, spriteKeys);
                // A sprite is an entry of kind -3 whose id, frame and flags take the places of a,
                // b and c. Renaming them here lets both spellings share the writing code below,
                // and each entry takes twelve bytes.
                v["a"] = v.count("id") != 0 ? v["id"] : "0";
                v["b"] = v.count("frame") != 0 ? v["frame"] : "0";
                v["c"] = v.count("flags") != 0 ? v["flags"] : "0";
            } else if (what == "entry") {
                v = KeyValues(tokens_, 1, entryKeys);
                kind = static_cast<int16_t>(ValueOr(v, "kind", 0, -32768, 32767));
            } else {
                throw Failure("expected group, sprite or entry");
            }
            Put<int16_t>(groups, kind);
            Put<int16_t>(groups, static_cast<int16_t>(ValueOr(v, "a", 0, -32768, 65535)));
            Put<int16_t>(groups, static_cast<int16_t>(ValueOr(v, "b", 0, -32768, 65535)));
            Put<int16_t>(groups, static_cast<int16_t>(ValueOr(v, "c", 0, -32768, 65535)));
            Put<int16_t>(groups, static_cast<int16_t>(ValueOr(v, "x", 0, -32768, 32767)));
            Put<int16_t>(groups, static_cast<int16_t>(ValueOr(v, "y", 0, -32768, 32767)));
            ++entries;
        }
        // No further group line follows the last group, so its count is filled in here. With no
        // groups at all the call does nothing.
        closeGroup();
        Put<int16_t>(resource.bytes, 20000);
        Put<int16_t>(resource.bytes, groupCount);
        resource.bytes.insert(resource.bytes.end(), groups.begin(), groups.end());
    }

    // Reads the whole block first and only then picks the layout, as the kinds differ in how they
    // mark where a text ends: a length byte, a NUL or a pair of carets.
    void Strings(AsmResource& resource, const std::string& kind) {
        std::vector<std::string> strings;
        while (NextInBlock()) {
            if (tokens_.size() != 1 || !tokens_[0].quoted) {
                throw Failure("one quoted string per line");
            }
            strings.push_back(tokens_[0].text);
        }
        std::vector<uint8_t>& bytes = resource.bytes;
        if (kind == "glob") {
            if (strings.size() != 1 || strings[0].size() > 255) {
                throw Failure("glob holds one file name");
            }
            resource.type = TypeCode("GLOB");
            // A length byte and then the characters, without a terminator: "abc" becomes 3, 'a',
            // 'b', 'c'. The limit of 255 above comes from that byte.
            bytes.push_back(static_cast<uint8_t>(strings[0].size()));
            bytes.insert(bytes.end(), strings[0].begin(), strings[0].end());
        } else if (kind == "fwav") {
            // The sound pool prefixes its folder and needs the whole path within 255 characters.
            if (strings.size() != 1 || strings[0].empty() || strings[0].size() > 255 ||
                strings[0].find_first_of("/\\:") != std::string::npos || strings[0].find('\0') != std::string::npos) {
                throw Failure("fwav holds one wave file name without a folder");
            }
            resource.type = TypeCode("FWAV");
            bytes.insert(bytes.end(), strings[0].begin(), strings[0].end());
            bytes.push_back(0);
        } else if (kind == "cats") {
            // Description, then name, each ending in its NUL; a NUL inside would cut the text short.
            if (strings.empty() || strings.size() > 2) {
                throw Failure("cats holds a description and perhaps a name");
            }
            resource.type = TypeCode("CATS");
            for (const std::string& s : strings) {
                if (s.find('\0') != std::string::npos) {
                    throw Failure("a catalogue text holds no NUL");
                }
                bytes.insert(bytes.end(), s.begin(), s.end());
                bytes.push_back(0);
            }
        } else if (kind == "cst") {
            resource.type = kCStringSetResType;
            for (const std::string& s : strings) {
                bytes.push_back('^');
                bytes.insert(bytes.end(), s.begin(), s.end());
                bytes.push_back('^');
            }
        } else {
            // The marker layout the game writes: marker -1, count, then NUL-terminated strings.
            resource.type = TypeCode("STR#");
            Put<int16_t>(bytes, -1);
            // The strings "a" and "bc" give the words -1 and 2, then a, NUL, b, c, NUL. An empty
            // string is still counted and adds a lone NUL.
            Put<int16_t>(bytes, static_cast<int16_t>(strings.size()));
            for (const std::string& s : strings) {
                bytes.insert(bytes.end(), s.begin(), s.end());
                bytes.push_back(0);
            }
        }
    }

    // Takes the bytes exactly as written, over as many lines as needed. The option only clears the
    // converted flag; nothing is swapped here, so the author of the text must supply the byte
    // order that the flag claims.
    void Raw(AsmResource& resource, const std::vector<Token>& options) {
        if (options.size() == 1 && options[0].text == "unconverted") {
            resource.converted = false;
        } else if (!options.empty()) {
            throw Failure("expected unconverted or nothing");
        }
        while (NextInBlock()) {
            for (const Token& token : tokens_) {
                if (token.quoted || token.text.size() != 2) {
                    throw Failure("raw bytes are two hexadecimal digits each");
                }
                char* end = nullptr;
                const long value = std::strtol(token.text.c_str(), &end, 16);
                // strtol stops at the first character that is no digit, so for 1g the end pointer
                // rests on g and the token is refused.
                if (*end != '\0') {
                    throw Failure("\"" + token.text + "\" is not a hexadecimal byte");
                }
                resource.bytes.push_back(static_cast<uint8_t>(value));
            }
        }
    }

    std::vector<std::string> lines_;
    // Index of the next line to read; it only moves forward.
    size_t line_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

// Assembles the whole text or nothing. The first failure ends the run, and the result then has no
// resources and an error such as `trees.txt:12: missing "end"`. Text without any block gives an
// empty list and no error.
AsmResult AssembleBehaviorText(const std::string& text, const std::string& sourceName) {
    AsmResult result;
    // Declared outside the try block so that its line number can still be read in the handler.
    Assembler assembler(text);
    try {
        result.resources = assembler.Run();
    } catch (const Failure& failure) {
        result.resources.clear();
        result.error = sourceName + ":" + std::to_string(assembler.LineNumber()) + ": " + failure.Message();
    }
    return result;
}
