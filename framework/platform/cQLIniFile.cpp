#include "framework/platform/cQLIniFile.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/Profile.h"

namespace {

// First buffer sizes; a value or list cut to the buffer is asked for again with twice the room, so a
// long one takes a few tries rather than one per kilobyte (the host keeps the file it has just read).
constexpr DWORD kFirstValueSize = 1024;
constexpr DWORD kFirstListSize = 2048;

// Calls `read(buffer, size)` with ever more room until its count is not that of a cut answer (size
// less `cut`); returns the last count, the answer left in `buffer`.
template <typename Read>
DWORD ReadWhole(DWORD firstSize, DWORD cut, std::unique_ptr<char[]>& buffer, Read read) {
    DWORD count = 0;
    for (DWORD size = firstSize; size != 0; size = size <= 0x7FFFFFFFu ? size * 2 : 0) {
        // Each try is written whole: the last one's room goes before the next one's is taken.
        buffer.reset();
        buffer = std::make_unique_for_overwrite<char[]>(size);
        count = read(buffer.get(), size);
        if (count != size - cut)
            break;
    }
    return count;
}

// The names of a NUL-separated list ended by an empty name.
std::vector<cQLString> SplitList(const cQLString& list) {
    std::vector<cQLString> names;
    const char* text = list.data();
    const char* end = text + list.size();
    while (text < end && *text != '\0') {
        const size_t length = std::strlen(text);
        names.emplace_back(std::string(text, length));
        text += length + 1;
    }
    return names;
}

}  // namespace

bool cQLIniFile::SetValue(const cQLString& section, const cQLString& key, const cQLString& value) {
    if (section.empty() || key.empty())
        return false;
    const char* text = value.empty() ? nullptr : value.GetCString();
    return WritePrivateProfileStringA(section.GetCString(), key.GetCString(), text, mFileName.GetCString()) != FALSE;
}

bool cQLIniFile::GetValue(const cQLString& section, const cQLString& key, cQLString& value) {
    std::unique_ptr<char[]> buffer;
    const DWORD count = ReadWhole(kFirstValueSize, 1, buffer, [&](char* room, DWORD size) {
        return GetPrivateProfileStringA(section.GetCString(), key.GetCString(), kNotFound, room, size,
                                        mFileName.GetCString());
    });
    if (std::strcmp(buffer.get(), kNotFound) == 0) {
        value.clear();
        return false;
    }
    value.assign(buffer.get(), count);
    return true;
}

std::optional<std::string> cQLIniFile::GetValueAsWritten(const cQLString& section, const cQLString& key) const {
    return host::ProfileValueAsWritten(section.GetCString(), key.GetCString(), mFileName.GetCString());
}

std::vector<std::string> cQLIniFile::GetIgnoredLines() const {
    return host::IgnoredProfileLines(mFileName.GetCString());
}

bool cQLIniFile::ReadList(const char* section, cQLString& list) {
    std::unique_ptr<char[]> buffer;
    const DWORD count = ReadWhole(kFirstListSize, 2, buffer, [&](char* room, DWORD size) {
        return GetPrivateProfileStringA(section, nullptr, kNoEntries, room, size, mFileName.GetCString());
    });
    if (count == 0 || std::strcmp(buffer.get(), kNoEntries) == 0)
        return false;
    list.assign(buffer.get(), count);
    return true;
}

// Every value is read before any callback runs: a callback that reads another ini file would make
// the host read this one again for the next key, so a long file would be read once per key.
bool cQLIniFile::ReadSection(const cQLString& section, std::vector<std::pair<cQLString, cQLString>>& entries) {
    cQLString list;
    if (!ReadList(section.GetCString(), list))
        return false;
    for (cQLString& key : SplitList(list)) {
        cQLString value;
        if (GetValue(section, key, value))
            entries.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

bool cQLIniFile::GetKeys(const cQLString& section, KeyCallback callback, UserData userData) {
    std::vector<std::pair<cQLString, cQLString>> entries;
    if (!ReadSection(section, entries))
        return false;
    for (const auto& [key, value] : entries)
        callback(key, value, userData);
    return true;
}

bool cQLIniFile::GetSections(SectionCallback callback, UserData userData) {
    cQLString list;
    if (!ReadList(nullptr, list))
        return false;
    struct Section {
        cQLString name;
        bool hasKeys;
        std::vector<std::pair<cQLString, cQLString>> entries;
    };
    std::vector<Section> sections;
    for (cQLString& name : SplitList(list)) {
        Section section{std::move(name), false, {}};
        section.hasKeys = ReadSection(section.name, section.entries);
        sections.push_back(std::move(section));
    }
    for (const Section& section : sections) {
        if (!section.hasKeys) {
            callback(section.name, cQLString(), cQLString(), userData);
            continue;
        }
        for (const auto& [key, value] : section.entries)
            callback(section.name, key, value, userData);
    }
    return true;
}
