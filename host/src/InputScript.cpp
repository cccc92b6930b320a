// The reader of input scripts.
#include "host/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "host/Files.h"
#include "host/VirtualKeys.h"
#include "host/src/Cp1252.h"
#include "host/src/KeyCharacters.h"
#include "host/src/NumberText.h"

namespace host {

namespace {

// A key's name in a script and its virtual key. VirtualKeyForName compares the whole name with its
// case, so "left" or "ESC" finds nothing.
struct KeyName {
    const char* name;
    UINT virtualKey;
};

constexpr KeyName kKeyNames[] = {
    {"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},        {"Down", VK_DOWN},      {"Enter", VK_RETURN},
    {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},     {"Space", VK_SPACE},  {"Backspace", VK_BACK}, {"Delete", VK_DELETE},
    {"Home", VK_HOME},     {"End", VK_END},     {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT},
};

// The largest number of function keys a name may give (F1 ... F12).
constexpr int kFunctionKeys = 12;

// The most notches one wheel line turns (each notch is 120 of a signed 16-bit distance).
constexpr int64_t kMostNotches = 273;

// The carriage return counts as a blank, so in a file with CR LF line ends the last word of a line
// comes out without it. The line feed is not among them because ParseInputScript cuts the lines at
// it.
constexpr const char* kBlanks = " \t\r";

// UTF-8's byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits off the next word (up to a blank); `rest` keeps what follows it, starting at the blank.
std::string NextWord(std::string_view* rest) {
    // From " move 10 20" this takes "move" and leaves " 10 20". When nothing but blanks is left,
    // the word comes back empty, which is how the callers see the end of the line.
    const size_t start = rest->find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        *rest = {};
        return {};
    }
    const size_t end = rest->find_first_of(kBlanks, start);
    std::string word(rest->substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    *rest = end == std::string_view::npos ? std::string_view{} : rest->substr(end);
    return word;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Parses one line that is neither blank nor a comment; an empty answer means the event is good.
class LineParser {
public:
    // Keeps the view and the pointer as they are given, so the line's text and the event must
    // outlive the parser. Parsing uses up `rest_`, so each line takes a new parser.
    LineParser(std::string_view line, InputEvent* event) : rest_(line), event_(event) {}

    // Takes the words from the front of `rest_`, the verb deciding which helpers read what
    // follows. The event is filled along the way and may be half set when an error comes back, so
    // the caller must drop it then. The message has no file or line; ParseInputScript puts them in
    // front.
    std::string Parse(uint64_t previousFrame) {
        const std::string frame = NextWord(&rest_);
        int64_t number = 0;
        if (!detail::ParseWholeNumber(frame, &number)) {
            return "a line starts with the frame number (a whole number, 0 or more), not " + Quoted(frame);
        }
        event_->frame = static_cast<uint64_t>(number);
        // An equal frame passes, so several events can share a frame and keep the order of their
        // lines. Refusing a smaller one keeps the list sorted by frame.
        if (event_->frame < previousFrame) {
            return "frame " + frame + " comes before frame " + std::to_string(previousFrame) + " of an earlier line";
        }
        const std::string verb = NextWord(&rest_);
        if (verb.empty()) {
            return "an event must follow the frame number";
        }
        if (verb == "move") {
            event_->action = InputAction::Move;
            // The point must be read before the modifiers, as each helper takes whatever word
            // comes next.
            std::string error = Point(verb);
            return error.empty() ? Modifiers(verb, true) : error;
        }
        if (verb == "press" || verb == "release" || verb == "click") {
            event_->action = verb == "press"     ? InputAction::Press
                             : verb == "release" ? InputAction::Release
                                                 : InputAction::Click;
            std::string error = Point(verb);
            return error.empty() ? Modifiers(verb, true) : error;
        }
        if (verb == "wheel") {
            event_->action = InputAction::Wheel;
            std::string error = Point(verb);
            // The notches stand between the point and the modifiers, as in "5 wheel 100 200 -2
            // ctrl".
            if (error.empty()) {
                error = Notches();
            }
            return error.empty() ? Modifiers(verb, true) : error;
        }
        if (verb == "key" || verb == "keydown" || verb == "keyup") {
            event_->action = verb == "key"       ? InputAction::Key
                             : verb == "keydown" ? InputAction::KeyDown
                                                 : InputAction::KeyUp;
            std::string error = Key(verb);
            return error.empty() ? Modifiers(verb, false) : error;
        }
        if (verb == "type") {
            event_->action = InputAction::Type;
            return Text();
        }
        if (verb == "close") {
            event_->action = InputAction::Close;
            return Nothing(verb);
        }
        if (verb == "screenshot") {
            event_->action = InputAction::Screenshot;
            return Screenshot();
        }
        if (verb == "window") {
            event_->action = InputAction::Window;
            const std::string which = NextWord(&rest_);
            if (which != "editor" && which != "game") {
                return "window names the window the events go to (editor or game), not " + Quoted(which);
            }
            event_->editor = which == "editor";
            return Nothing(verb);
        }
        if (verb == "wait") {
            event_->action = InputAction::Wait;
            return Wait();
        }
        return "unknown event " + Quoted(verb) +
               " (move, press, release, click, wheel, key, keydown, keyup, type, close, screenshot, window or wait)";
    }

private:
    // Reads X, then Y, into the event. The range is that of a signed 16-bit number because a mouse
    // message packs both into the halves of its lParam. Negative values are good: they lie left of
    // or above the client area.
    std::string Point(const std::string& verb) {
        for (const char* axis : {"X", "Y"}) {
            const std::string word = NextWord(&rest_);
            int64_t value = 0;
            if (word.empty()) {
                return verb + " needs X and Y";
            }
            if (!detail::ParseSignedNumber(word, &value) || value < -32768 || value > 32767) {
                return std::string(axis) + " is a whole number from -32768 to 32767, not " + Quoted(word);
            }
            (axis[0] == 'X' ? event_->x : event_->y) = static_cast<int>(value);
        }
        return {};
    }

    // The notches a wheel turns: a distance of 120 a notch must fit the message's 16 bits.
    std::string Notches() {
        const std::string word = NextWord(&rest_);
        int64_t value = 0;
        if (word.empty()) {
            return "wheel needs the notches it turns after X and Y";
        }
        // At 120 a notch, 273 notches make 32760, which still fits below 32767; 274 would make
        // 32880 and come out negative in 16 bits.
        if (!detail::ParseSignedNumber(word, &value) || value == 0 || value < -kMostNotches || value > kMostNotches) {
            return "the notches a wheel turns are a whole number from -" + std::to_string(kMostNotches) + " to " +
                   std::to_string(kMostNotches) + ", not 0 and not " + Quoted(word);
        }
        event_->notches = static_cast<int>(value);
        return {};
    }

    // Ends the verbs that take no further words: anything left but blanks is an error, and the
    // first such word is named.
    std::string Nothing(const std::string& verb) {
        const std::string word = NextWord(&rest_);
        return word.empty() ? std::string() : "unexpected " + Quoted(word) + " after " + verb;
    }

    // A single printable character is looked up by the character it types, a longer name by
    // VirtualKeyForName. So "a" gives the key 'A' without shift, "A" the same key with shift, and
    // "?" gives VK_OEM_2 with shift.
    std::string Key(const std::string& verb) {
        const std::string name = NextWord(&rest_);
        if (name.empty()) {
            return verb + " needs the name of a key";
        }
        const auto character = static_cast<unsigned char>(name[0]);
        bool shift = false;
        // The bounds keep out control characters, for which KeyForCharacter would also find keys,
        // such as 8 for Backspace; those keys must be written by name.
        if (name.size() == 1 && character > ' ' && character < 0x7F &&
            detail::KeyForCharacter(character, &event_->virtualKey, &shift)) {
            event_->shift = shift;
            return {};
        }
        event_->virtualKey = VirtualKeyForName(name);
        // 0 is VirtualKeyForName's answer for a name it does not know.
        if (event_->virtualKey == 0) {
            return "unknown key " + Quoted(name) +
                   " (a printable character, or Left Right Up Down Enter Escape Tab Space Backspace Delete Home End "
                   "PageUp PageDown F1 to F12)";
        }
        return {};
    }

    // The modifiers after a mouse event's point (a button too, but for a move or the wheel) or after a key.
    std::string Modifiers(const std::string& verb, bool mouse) {
        // Only press, release and click take a button word; without one the event keeps the button
        // it was created with.
        const bool buttons = mouse && event_->action != InputAction::Move && event_->action != InputAction::Wheel;
        bool buttonGiven = false;
        // Kept apart from the event's own shift, which Key may have set already for a shifted
        // character. So "key A shift" is accepted, while "key a shift shift" is refused as a
        // repeat.
        bool shiftGiven = false;
        for (std::string word = NextWord(&rest_); !word.empty(); word = NextWord(&rest_)) {
            // Points to the flag that tells whether this kind of word was seen before. For ctrl
            // and alt the event's field is itself that flag; the three buttons share one, so "left
            // right" is refused just as "left left" is.
            bool* given = nullptr;
            if (buttons && (word == "left" || word == "right" || word == "middle")) {
                given = &buttonGiven;
                event_->button = word == "left"    ? MouseButton::Left
                                 : word == "right" ? MouseButton::Right
                                                   : MouseButton::Middle;
            } else if (word == "shift") {
                given = &shiftGiven;
                event_->shift = true;
            } else if (word == "ctrl") {
                given = &event_->control;
            } else if (!mouse && word == "alt") {
                given = &event_->alt;
            } else {
                return "unknown modifier " + Quoted(word) + " for " + verb +
                       (buttons ? " (left, right, middle, shift or ctrl)"
                        : mouse ? " (shift or ctrl)"
                                : " (shift, ctrl or alt)");
            }
            if (*given) {
                return (given == &buttonGiven ? "a second button " : "a second ") + Quoted(word) + " for " + verb;
            }
            *given = true;
        }
        return {};
    }

    // The rest of the line after the one blank that follows "type", as typed characters.
    std::string Text() {
        // Only one blank is dropped and the others are typed: after "type", two blanks and "hi"
        // give " hi". The empty case is kept apart because substr(1) of an empty view throws.
        std::string_view text = rest_.empty() ? rest_ : rest_.substr(1);
        // Takes off the carriage return of a CR LF line end; blanks at the end stay, as they are
        // part of the text.
        while (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (text.empty()) {
            return "type needs the text to type";
        }
        event_->text = detail::Utf8ToCp1252(text);
        // Converting back and comparing shows whether anything was lost, so a character without a
        // place in the code page is refused here and not typed as something else.
        if (detail::Cp1252ToUtf8(event_->text) != text) {
            return "the text to type is not UTF-8 of characters that Windows-1252 has";
        }
        return {};
    }

    // The rest of the line, without the blanks around it.
    std::string Screenshot() {
        // The name may hold blanks: of " a b.png", start is 1 and end is 7, which gives the 7
        // characters "a b.png". If there is no start there is no end either, so one test covers
        // both.
        const size_t start = rest_.find_first_not_of(kBlanks);
        const size_t end = rest_.find_last_not_of(kBlanks);
        if (start == std::string_view::npos) {
            return "screenshot needs the name of the file to write";
        }
        // Frames are counted as they are presented, so at 0 there is no picture yet to write.
        if (event_->frame == 0) {
            return "a screenshot shows a presented frame: its frame is 1 or more";
        }
        event_->text = std::string(rest_.substr(start, end + 1 - start));
        return {};
    }

    // The text to wait for: the rest of the line, without the blanks around it.
    std::string Wait() {
        const size_t start = rest_.find_first_not_of(kBlanks);
        // A star stands for any run of characters in StateHasText, so a lone star would be found
        // in the first line of whatever state there is and would wait for nothing.
        if (start == std::string_view::npos || rest_.find_first_not_of("* \t\r", start) == std::string_view::npos) {
            return "wait needs the text to wait for";
        }
        const size_t end = rest_.find_last_not_of(kBlanks);
        event_->text = std::string(rest_.substr(start, end + 1 - start));
        return {};
    }

    // What is left of the line; every helper reads from its front.
    std::string_view rest_;
    InputEvent* event_;
};

}  // namespace

// Looks in the table first, then tries F1 to F12, and answers 0 for all other names. Single
// characters are not handled here: LineParser's Key looks those up before it calls this.
UINT VirtualKeyForName(const std::string& name) {
    for (const KeyName& key : kKeyNames) {
        if (name == key.name) {
            return key.virtualKey;
        }
    }
    int64_t number = 0;
    // "F5" gives the number 5 and so VK_F1 + 4. The test of name[1] refuses a leading zero such as
    // "F05", and the size test leaves a bare "F" out.
    if (name.size() > 1 && name[0] == 'F' && detail::ParseWholeNumber(std::string_view(name).substr(1), &number) &&
        name[1] != '0' && number >= 1 && number <= kFunctionKeys) {
        return VK_F1 + static_cast<UINT>(number - 1);
    }
    return 0;
}

// Looks for a line that holds the pieces of `text` between its stars, in order and without
// overlap; a match never spans two lines. The first such line is stored in `foundLine`, which may
// be null and is left alone when nothing is found. An empty state holds nothing.
bool StateHasText(std::string_view state, std::string_view text, std::string* foundLine) {
    while (!state.empty()) {
        const size_t end = state.find('\n');
        // Kept whole for `foundLine`, since `line` is cut down as the pieces are found.
        const std::string_view whole = state.substr(0, end);
        std::string_view line = whole;
        state.remove_prefix(end == std::string_view::npos ? state.size() : end + 1);
        // Each piece between the stars found in turn, after the one before it.
        bool found = true;
        std::string_view pieces = text;
        while (found && !pieces.empty()) {
            // A star at the start, or two in a row, gives an empty piece, which is found at once
            // and uses up nothing.
            const size_t star = pieces.find('*');
            const std::string_view piece = pieces.substr(0, star);
            pieces.remove_prefix(star == std::string_view::npos ? pieces.size() : star + 1);
            // Taking the first place a piece occurs leaves the most text for the later ones, so no
            // other place need be tried. With "hp*5" and the line "hp: 35 of 50", "hp" leaves ":
            // 35 of 50", where "5" is found; "5*hp" fails, as " of 50" has no "hp".
            const size_t at = line.find(piece);
            found = at != std::string_view::npos;
            if (found)
                line.remove_prefix(at + piece.size());
        }
        if (found) {
            if (foundLine != nullptr)
                *foundLine = std::string(whole);
            return true;
        }
    }
    return false;
}

// Replaces what `events` held and stops at the first bad line. On failure the list is empty, so a
// script is never half taken, and `error` reads name:line: problem. An empty text is a good script
// without events.
bool ParseInputScript(const std::string& text, const std::string& name, std::vector<InputEvent>* events,
                      std::string* error) {
    events->clear();
    std::string_view rest(text);
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not part of the first line.
    if (rest.starts_with(kByteOrderMark)) {
        rest.remove_prefix(kByteOrderMark.size());
    }
    // One pass over the text, each line seen in place; the events are counted first so that the list
    // is made once.
    events->reserve(static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
    // Starting at 0 lets the first event have any frame.
    uint64_t previousFrame = 0;
    // Blank lines and comments are counted too, so the number is the one an editor shows.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Tested before comments are skipped, so an overlong comment is refused as well.
        if (line.size() > kMaxInputScriptLine) {
            *error = name + ":" + std::to_string(number) + ": the line is " + std::to_string(line.size()) +
                     " bytes long, more than the " + std::to_string(kMaxInputScriptLine) + " a line may have";
            events->clear();
            return false;
        }
        const size_t start = line.find_first_not_of(kBlanks);
        // A '#' starts a comment only as the first character after the blanks; further on it is
        // ordinary text, as in "5 type #1".
        if (start == std::string_view::npos || line[start] == '#') {
            continue;
        }
        InputEvent event;
        event.line = number;
        const std::string problem = LineParser(line, &event).Parse(previousFrame);
        if (!problem.empty()) {
            *error = name + ":" + std::to_string(number) + ": " + problem;
            events->clear();
            return false;
        }
        previousFrame = event.frame;
        events->push_back(std::move(event));
    }
    return true;
}

// Reads the file and parses it, with its path as the name in messages. Unlike ParseInputScript
// alone, it also turns the names of the screenshots into full paths.
bool ReadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error) {
    events->clear();
    // Asked before opening, because on some systems a directory can be opened as a stream and
    // fails only when it is read.
    if (const std::string kind = host::NotAFileReason(path.c_str()); !kind.empty()) {
        *error = path + ": " + kind + ", not a script";
        return false;
    }
    // Binary mode leaves the line ends as they are, so the size found below is the number of bytes
    // read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    // Read in one piece at its size (the file is a regular one): a file of many megabytes is read at once
    // and then refused by its long line.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        // The file may have become shorter since it was measured; only the bytes that came in are
        // kept.
        text.resize(static_cast<size_t>(in.gcount()));
        // A short read sets the fail and end bits though nothing is wrong. Clearing them leaves
        // the bad bit, which the test below takes as a true read error.
        in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    }
    if (in.bad()) {
        *error = path + ": cannot be read";
        return false;
    }
    if (!ParseInputScript(text, path, events, error)) {
        return false;
    }
    // Relative names are fixed against the working directory of this moment, so a later change of
    // directory does not move the screenshots.
    for (InputEvent& event : *events) {
        if (event.action == InputAction::Screenshot) {
            event.text = std::filesystem::absolute(event.text).lexically_normal().string();
        }
    }
    return true;
}

}  // namespace host
