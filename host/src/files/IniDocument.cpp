#include "host/src/files/IniDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "host/src/files/PathResolver.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

namespace host::files {

IniDocument IniDocument::Load(const std::string& path) {
    IniDocument document;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return document;
    }
    document.exists_ = true;
    std::string bytes;
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    document.lines_.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) {
            document.lines_.push_back(Classify(bytes.substr(start), ""));
            break;
        }
        size_t textEnd = newline > start && bytes[newline - 1] == '\r' ? newline - 1 : newline;
        document.lines_.push_back(
            Classify(bytes.substr(start, textEnd - start), bytes.substr(textEnd, newline + 1 - textEnd)));
        start = newline + 1;
    }
    return document;
}

bool IniDocument::Save(const std::string& path) const {
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0) {
        return false;  // errno from the close, which flushed the data
    }
    errno = writeError;
    return written;
}

IniDocument::Line IniDocument::Classify(std::string text, std::string end) {
    Line line;
    // A byte-order mark written by an editor does not belong to the first section's name.
    std::string body = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    std::string trimmed = Trim(body);
    if (!trimmed.empty() && trimmed[0] == '[') {
        size_t close = trimmed.find_last_of(']');
        line.kind = Kind::Section;
        line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!trimmed.empty() && trimmed[0] != ';') {
        size_t equals = trimmed.find('=');
        if (equals != std::string::npos) {
            line.kind = Kind::Key;
            line.name = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        }
    }
    line.text = std::move(text);
    line.end = std::move(end);
    return line;
}

size_t IniDocument::FindSection(const std::string& section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && EqualNoCase(lines_[i].name, section)) {
            return i;
        }
    }
    return lines_.size();
}

size_t IniDocument::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) {
        ++i;
    }
    return i;
}

size_t IniDocument::FindKey(size_t header, const std::string& key) const {
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && EqualNoCase(lines_[i].name, key)) {
            return i;
        }
    }
    return lines_.size();
}

std::optional<std::string> IniDocument::Value(const std::string& section, const std::string& key) const {
    const size_t header = FindSection(section);
    if (header == lines_.size()) {
        return std::nullopt;
    }
    const size_t line = FindKey(header, key);
    if (line == lines_.size()) {
        return std::nullopt;
    }
    return lines_[line].value;
}

std::optional<std::vector<std::string>> IniDocument::Keys(const std::string& section) const {
    const size_t header = FindSection(section);
    if (header == lines_.size()) {
        return std::nullopt;
    }
    std::vector<std::string> keys;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && !lines_[i].name.empty() && FindKey(header, lines_[i].name) == i) {
            keys.push_back(lines_[i].name);
        }
    }
    return keys;
}

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> sections;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && !lines_[i].name.empty() && FindSection(lines_[i].name) == i) {
            sections.push_back(lines_[i].name);
        }
    }
    return sections;
}

std::string IniDocument::LineEnd() const {
    // New lines follow the file's own style; a new file gets the Windows one.
    for (const Line& line : lines_) {
        if (!line.end.empty()) {
            return line.end;
        }
    }
    return "\r\n";
}

bool IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    const std::string end = LineEnd();
    size_t header = FindSection(section);
    if (header == lines_.size()) {
        if (!lines_.empty() && lines_.back().end.empty()) {
            lines_.back().end = end;
        }
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) {
            lines_.push_back(Classify("", end));
        }
        lines_.push_back(Classify("[" + section + "]", end));
        lines_.push_back(Classify(key + "=" + value, end));
        return true;
    }
    const size_t line = FindKey(header, key);
    if (line != lines_.size()) {
        if (lines_[line].value == value) {
            return false;
        }
        lines_[line] = Classify(lines_[line].name + "=" + value, lines_[line].end);
        return true;
    }
    // After the section's last non-blank line, so that the blank line before the next section stays.
    size_t insert = SectionEnd(header);
    while (insert > header + 1 && Trim(lines_[insert - 1].text).empty()) {
        --insert;
    }
    if (lines_[insert - 1].end.empty()) {
        lines_[insert - 1].end = end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), Classify(key + "=" + value, end));
    return true;
}

bool IniDocument::DeleteKey(const std::string& section, const std::string& key) {
    const size_t header = FindSection(section);
    if (header == lines_.size()) {
        return false;
    }
    const size_t line = FindKey(header, key);
    if (line == lines_.size()) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
}

bool IniDocument::DeleteSection(const std::string& section) {
    bool changed = false;
    for (size_t header = FindSection(section); header != lines_.size(); header = FindSection(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
        changed = true;
    }
    return changed;
}

}  // namespace host::files
