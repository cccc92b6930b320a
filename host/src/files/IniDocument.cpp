/*
 * Splits an ini file into lines that remember their exact text and ending, and keeps an index from
 * folded section and key names to line numbers. Load classifies each line and builds the index;
 * the look-ups go through FindSection and FindKey, where the first of several equal names wins.
 * Edits change the line list and then call Reindex, because the index holds positions that an
 * insertion or removal shifts. Save joins the lines again, so a line no edit replaced goes back
 * byte for byte.
 */
#include "host/src/files/IniDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "host/Files.h"
#include "host/SystemText.h"
#include "host/src/files/PathResolver.h"

namespace {

// '\n' is not listed because Load has already split the text at it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the same bytes even when it is empty; Classify relies on that to work
// out where a value starts.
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

// A section or key name as it is looked up: the game's text of it (the file is UTF-8, and a name an
// older program wrote in the code page matches too), without regard to case.
std::string Folded(const std::string& name) {
    std::string folded = host::GameText(name);
    for (char& c : folded) {
        // Only A to Z are folded, so accented letters must match exactly.
        c = host::files::FoldCase(c);
    }
    return folded;
}

}  // namespace

namespace host::files {

// The early returns leave `exists_` false and `stamp` untouched.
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
    // Cut down to what was really read, in case the file shrank after its stamp was taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    // Every line shares these bytes, which live until the last line using them is gone.
    const auto source = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view all = *source;
    size_t start = 0;
    while (start < all.size()) {
        size_t newline = all.find('\n', start);
        // The last line has no line ending. A file that does end in a newline gets no extra empty
        // line, as the loop stops at the end of the text.
        if (newline == std::string::npos) {
            document.lines_.push_back(Classify(source, start, all.size() - start, ""));
            break;
        }
        // For "a=1\r\n" the newline is at 4 and textEnd is 3, so the text is "a=1" and the ending
        // "\r\n". The check against `start` keeps an empty line from looking at the byte before
        // it.
        size_t textEnd = newline > start && all[newline - 1] == '\r' ? newline - 1 : newline;
        document.lines_.push_back(
            Classify(source, start, textEnd - start, std::string(all.substr(textEnd, newline + 1 - textEnd))));
        start = newline + 1;
    }
    document.Reindex();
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
    // Kept because fclose may change errno, and the caller should see why the write failed.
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
        // The last bracket closes the name: "[a]b]" is named "a]b", and text after it is dropped.
        // Without one, "[Video" is still the section "Video".
        size_t close = trimmed.find_last_of(']');
        line.kind = Kind::Section;
        line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!trimmed.empty() && trimmed[0] != ';') {
        // The first '=' splits the line, so "path=a=b" has the key "path" and the value "a=b". A
        // line without one stays Kind::Other, which look-ups pass over and Save still writes.
        size_t equals = trimmed.find('=');
        if (equals != std::string::npos) {
            line.kind = Kind::Key;
            line.name = Trim(trimmed.substr(0, equals));
            const std::string_view value = Trim(trimmed.substr(equals + 1));
            // Both views lie in the same bytes, so their distance is the offset within the text: "
            // Width = 640" gives valueBegin 10 and valueLength 3.
            line.valueBegin = static_cast<size_t>(value.data() - text.data());
            line.valueLength = value.size();
        }
    }
    return line;
}

// The length is taken before `text` is moved away. Going through Classify gives an edited line the
// same kind, name and value span as one read from a file.
IniDocument::Line IniDocument::Made(std::string text, std::string end) {
    const size_t length = text.size();
    return Classify(std::make_shared<const std::string>(std::move(text)), 0, length, std::move(end));
}

std::string_view IniDocument::Text(const Line& line) {
    return std::string_view(*line.source).substr(line.begin, line.length);
}

// With the lines "[A]", "x=1", "[B]", "[a]", "x=2", section A spans 0 to 2 and B 2 to 3. The later
// "[a]" only ends B, and its key is not indexed.
void IniDocument::Reindex() {
    sections_.clear();
    // Points into `sections_`; adding entries to an unordered_map does not move the existing ones,
    // so it stays valid as the map grows.
    SectionIndex* current = nullptr;  // the section being indexed, or null when it is a later duplicate
    size_t header = lines_.size();
    auto close = [&](size_t end) {
        if (current != nullptr) {
            current->end = end;
        }
    };
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            close(i);
            header = i;
            auto [entry, added] = sections_.try_emplace(Folded(line.name));
            current = added ? &entry->second : nullptr;
            if (current != nullptr) {
                current->header = header;
            }
        } else if (line.kind == Kind::Key && current != nullptr) {
            // try_emplace leaves an existing entry alone, so the first line of a key stays. Keys
            // before the first header have no section and are not indexed.
            current->keys.try_emplace(Folded(line.name), i);
        }
    }
    close(lines_.size());
}

const IniDocument::SectionIndex* IniDocument::FindSection(const std::string& section) const {
    const auto found = sections_.find(Folded(section));
    return found == sections_.end() ? nullptr : &found->second;
}

size_t IniDocument::FindKey(const SectionIndex& index, const std::string& key) const {
    const auto found = index.keys.find(Folded(key));
    return found == index.keys.end() ? lines_.size() : found->second;
}

// The view looks into the line's shared bytes; copy the value before editing the document, as an
// edit can release them.
std::optional<std::string_view> IniDocument::Value(const std::string& section, const std::string& key) const {
    const SectionIndex* index = FindSection(section);
    if (index == nullptr) {
        return std::nullopt;
    }
    const size_t line = FindKey(*index, key);
    if (line == lines_.size()) {
        return std::nullopt;
    }
    return ValueOf(lines_[line]);
}

std::optional<std::vector<std::string>> IniDocument::Keys(const std::string& section) const {
    const SectionIndex* index = FindSection(section);
    if (index == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> keys;
    for (size_t i = index->header + 1; i < index->end; ++i) {
        // A key counts only on the line the index holds for it, which drops repeats: "Width=1" and
        // "WIDTH=2" give just "Width", spelled as in the file.
        if (lines_[i].kind == Kind::Key && !lines_[i].name.empty() && FindKey(*index, lines_[i].name) == i) {
            keys.push_back(lines_[i].name);
        }
    }
    return keys;
}

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> sections;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && !lines_[i].name.empty()) {
            const SectionIndex* index = FindSection(lines_[i].name);
            if (index != nullptr && index->header == i) {
                sections.push_back(lines_[i].name);
            }
        }
    }
    return sections;
}

std::vector<std::string> IniDocument::Ignored() const {
    std::vector<std::string> ignored;
    const SectionIndex* current = nullptr;  // null before the first section and in a later duplicate
    std::string currentName;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const std::string at = "line " + std::to_string(i + 1) + ": a second ";
        if (line.kind == Kind::Section) {
            current = FindSection(line.name);
            currentName = line.name;
            if (current != nullptr && current->header != i) {
                ignored.push_back(at + "section [" + line.name + "] is ignored; the first wins");
                // The keys of a repeated section are not reported one by one; the sentence about
                // the section covers them.
                current = nullptr;
            }
        } else if (line.kind == Kind::Key && current != nullptr && FindKey(*current, line.name) != i) {
            ignored.push_back(at + "key " + line.name + " in [" + currentName + "] is ignored; the first wins");
        }
    }
    return ignored;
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

// Adds a new section at the end, replaces the line of an existing key, or inserts a key into an
// existing section.
bool IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    const std::string end = LineEnd();
    const SectionIndex* index = FindSection(section);
    if (index == nullptr) {
        // Without an ending on the old last line, Save would run the new header into it.
        if (!lines_.empty() && lines_.back().end.empty()) {
            lines_.back().end = end;
        }
        // Puts one blank line before the new section unless the file already ends in one.
        if (!lines_.empty() && !Trim(Text(lines_.back())).empty()) {
            lines_.push_back(Made("", end));
        }
        lines_.push_back(Made("[" + section + "]", end));
        lines_.push_back(Made(key + "=" + value, end));
        Reindex();
        return true;
    }
    const size_t line = FindKey(*index, key);
    if (line != lines_.size()) {
        // An equal value changes nothing, so the caller can tell that there is nothing to save.
        if (ValueOf(lines_[line]) == value) {
            return false;
        }
        // The key keeps the file's spelling and the line its ending, but spaces around them go: "
        // Width = 640" set to 800 becomes "Width=800".
        lines_[line] = Made(lines_[line].name + "=" + value, lines_[line].end);
        return true;  // the same key on the same line: the index holds
    }
    // After the section's last non-blank line, so that the blank line before the next section stays.
    const size_t header = index->header;
    // With "[A]", "x=1", "", "[B]" the end is 3 and the loop steps back to 2, just after "x=1". A
    // section of blank lines only takes the key right below its header.
    size_t insert = index->end;
    while (insert > header + 1 && Trim(Text(lines_[insert - 1])).empty()) {
        --insert;
    }
    if (lines_[insert - 1].end.empty()) {
        lines_[insert - 1].end = end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), Made(key + "=" + value, end));
    Reindex();
    return true;
}

// Removes only the first line of the key. If the section repeats it, the next one is indexed from
// then on, so "x=1", "x=2" then reads as 2.
bool IniDocument::DeleteKey(const std::string& section, const std::string& key) {
    const SectionIndex* index = FindSection(section);
    if (index == nullptr) {
        return false;
    }
    const size_t line = FindKey(*index, key);
    if (line == lines_.size()) {
        return false;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
    Reindex();
    return true;
}

bool IniDocument::DeleteSection(const std::string& section) {
    // Every section of that name goes, each with its lines, in one pass.
    const std::string name = Folded(section);
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    bool inside = false;
    for (Line& line : lines_) {
        if (line.kind == Kind::Section) {
            // Decided anew at each header, so comments and blank lines up to the next header go
            // with their section, and lines before the first header stay.
            inside = Folded(line.name) == name;
        }
        if (!inside) {
            kept.push_back(std::move(line));
        }
    }
    // Compared before `lines_` is replaced: moving the elements out left its size as it was.
    const bool changed = kept.size() != lines_.size();
    lines_ = std::move(kept);
    Reindex();
    return changed;
}

}  // namespace host::files
