#include "host/src/files/IniDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "host/Files.h"
#include "host/src/files/PathResolver.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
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

IniDocument IniDocument::Load(const std::string& path, FileStamp* stamp) {
    IniDocument document;
    // A FIFO or a device would block the start or never end; like a missing file, it holds no settings.
    if (!host::NotAFileReason(path.c_str()).empty()) {
        return document;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return document;
    }
    document.exists_ = true;
    // The stamp before the bytes: a change made while they are read shows as a changed stamp.
    FileStamp read;
    const bool stamped = ReadStamp(fileno(file), read);
    if (stamp != nullptr) {
        *stamp = stamped ? read : FileStamp{};
    }
    // Read straight into place at the size the file has, then whatever it has grown by since.
    std::string bytes(stamped && read.size > 0 ? static_cast<size_t>(read.size) : 0, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    const auto source = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view all = *source;
    size_t start = 0;
    while (start < all.size()) {
        size_t newline = all.find('\n', start);
        if (newline == std::string::npos) {
            document.lines_.push_back(Classify(source, start, all.size() - start, ""));
            break;
        }
        size_t textEnd = newline > start && all[newline - 1] == '\r' ? newline - 1 : newline;
        document.lines_.push_back(
            Classify(source, start, textEnd - start, std::string(all.substr(textEnd, newline + 1 - textEnd))));
        start = newline + 1;
    }
    return document;
}

bool IniDocument::Save(const std::string& path) const {
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += Text(line);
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

IniDocument::Line IniDocument::Classify(std::shared_ptr<const std::string> source, size_t begin, size_t length,
                                        std::string end) {
    Line line;
    line.source = std::move(source);
    line.begin = begin;
    line.length = length;
    line.end = std::move(end);
    const std::string_view text = Text(line);
    // A byte-order mark written by an editor does not belong to the first section's name.
    const std::string_view body = text.substr(text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
    const std::string_view trimmed = Trim(body);
    if (!trimmed.empty() && trimmed[0] == '[') {
        size_t close = trimmed.find_last_of(']');
        line.kind = Kind::Section;
        line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!trimmed.empty() && trimmed[0] != ';') {
        size_t equals = trimmed.find('=');
        if (equals != std::string::npos) {
            line.kind = Kind::Key;
            line.name = Trim(trimmed.substr(0, equals));
            const std::string_view value = Trim(trimmed.substr(equals + 1));
            line.valueBegin = static_cast<size_t>(value.data() - text.data());
            line.valueLength = value.size();
        }
    }
    return line;
}

IniDocument::Line IniDocument::Made(std::string text, std::string end) {
    const size_t length = text.size();
    return Classify(std::make_shared<const std::string>(std::move(text)), 0, length, std::move(end));
}

std::string_view IniDocument::Text(const Line& line) {
    return std::string_view(*line.source).substr(line.begin, line.length);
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

std::optional<std::string_view> IniDocument::Value(const std::string& section, const std::string& key) const {
    const size_t header = FindSection(section);
    if (header == lines_.size()) {
        return std::nullopt;
    }
    const size_t line = FindKey(header, key);
    if (line == lines_.size()) {
        return std::nullopt;
    }
    return ValueOf(lines_[line]);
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
        if (!lines_.empty() && !Trim(Text(lines_.back())).empty()) {
            lines_.push_back(Made("", end));
        }
        lines_.push_back(Made("[" + section + "]", end));
        lines_.push_back(Made(key + "=" + value, end));
        return true;
    }
    const size_t line = FindKey(header, key);
    if (line != lines_.size()) {
        if (ValueOf(lines_[line]) == value) {
            return false;
        }
        lines_[line] = Made(lines_[line].name + "=" + value, lines_[line].end);
        return true;
    }
    // After the section's last non-blank line, so that the blank line before the next section stays.
    size_t insert = SectionEnd(header);
    while (insert > header + 1 && Trim(Text(lines_[insert - 1])).empty()) {
        --insert;
    }
    if (lines_[insert - 1].end.empty()) {
        lines_[insert - 1].end = end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), Made(key + "=" + value, end));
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
