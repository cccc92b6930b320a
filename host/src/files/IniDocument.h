// One ini file as lines: read, looked up and edited without disturbing the lines it does not touch.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::files {

class IniDocument {
public:
    // A missing or unreadable file is an empty document; `exists` tells which.
    static IniDocument Load(const std::string& path);
    // Writes the whole document back; false with errno set on failure.
    bool Save(const std::string& path) const;

    bool Exists() const { return exists_; }
    // The value of the first matching key in the first matching section, trimmed, quotes kept.
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // Key names of the first matching section, each once, in file order; nullopt when no section.
    std::optional<std::vector<std::string>> Keys(const std::string& section) const;
    // Section names, each once, in file order.
    std::vector<std::string> Sections() const;

    // Edits; each returns true when the document changed.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& section, const std::string& key);
    bool DeleteSection(const std::string& section);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;  // without its line ending
        std::string end;   // "\r\n", "\n" or "" (last line without one)
        Kind kind = Kind::Other;
        std::string name;   // section name or key, trimmed
        std::string value;  // key lines: the value, trimmed
    };

    static Line Classify(std::string text, std::string end);
    // Index of the first header of `section`, or lines_.size().
    size_t FindSection(const std::string& section) const;
    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, const std::string& key) const;
    std::string LineEnd() const;

    std::vector<Line> lines_;
    bool exists_ = false;
};

}  // namespace host::files
