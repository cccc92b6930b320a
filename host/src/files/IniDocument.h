// One ini file as lines: read, looked up and edited without disturbing the lines it does not touch.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/src/files/FileStamp.h"

namespace host::files {

class IniDocument {
public:
    // A missing or unreadable file is an empty document; `exists` tells which. `stamp`, when given,
    // receives the stamp of the file as it was read.
    static IniDocument Load(const std::string& path, FileStamp* stamp = nullptr);
    // Writes the whole document back; false with errno set on failure.
    bool Save(const std::string& path) const;

    bool Exists() const { return exists_; }
    // The value of the first matching key in the first matching section, trimmed, quotes kept;
    // nullopt when there is none. Valid while the document lives.
    std::optional<std::string_view> Value(const std::string& section, const std::string& key) const;
    // Key names of the first matching section, each once, in file order; nullopt when no section.
    std::optional<std::vector<std::string>> Keys(const std::string& section) const;
    // Section names, each once, in file order.
    std::vector<std::string> Sections() const;
    // What the look-ups pass over, in file order, one sentence each: a section that repeats an earlier
    // one ("line 7: a second section [Directories] is ignored; the first wins") and a key that repeats
    // an earlier one of its section.
    std::vector<std::string> Ignored() const;

    // Edits; each returns true when the document changed.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);

private:
    enum class Kind { Other, Section, Key };
    // A line's text is a span of shared bytes: the file as read, or the text an edit made, so that a
    // long value is held once and never copied line by line.
    struct Line {
        std::shared_ptr<const std::string> source;
        size_t begin = 0;  // the text within `source`, without its line ending
        size_t length = 0;
        std::string end;  // "\r\n", "\n" or "" (last line without one)
        Kind kind = Kind::Other;
        std::string name;       // section name or key, trimmed
        size_t valueBegin = 0;  // key lines: the value, trimmed, within the text
        size_t valueLength = 0;
    };

    // A line over `length` bytes of `source` from `begin`, its kind and name read from its text.
    static Line Classify(std::shared_ptr<const std::string> source, size_t begin, size_t length, std::string end);
    // A line an edit made.
    static Line Made(std::string text, std::string end);
    static std::string_view Text(const Line& line);
    static std::string_view ValueOf(const Line& line) { return Text(line).substr(line.valueBegin, line.valueLength); }
    // The first header of a section name and the first line of each key in that section, so that a
    // look-up costs the same however many keys the file has.
    struct SectionIndex {
        size_t header = 0;
        size_t end = 0;  // one past the section's last line
        std::unordered_map<std::string, size_t> keys;
    };

    // Builds the index again from the lines; after every edit that changed them.
    void Reindex();
    // The index of the first section named `section`, or nullptr.
    const SectionIndex* FindSection(const std::string& section) const;
    // The first line of `key` in that section, or lines_.size().
    size_t FindKey(const SectionIndex& index, const std::string& key) const;
    std::string LineEnd() const;

    std::vector<Line> lines_;
    std::unordered_map<std::string, SectionIndex> sections_;  // by case-folded name
    bool exists_ = false;
};

}  // namespace host::files
