#include "framework/platform/cQLIniFile.h"

#include <cstring>
#include <vector>

#include "host/Profile.h"

namespace {

constexpr DWORD kValueStep = 1024;
constexpr DWORD kListStep = 2048;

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

struct SectionWalk {
    const cQLString* section;
    cQLIniFile::SectionCallback callback;
    cQLIniFile::UserData userData;
};

void ReportSectionKey(const cQLString& key, const cQLString& value, cQLIniFile::UserData userData) {
    const auto* walk = reinterpret_cast<const SectionWalk*>(userData);
    walk->callback(*walk->section, key, value, walk->userData);
}

}  // namespace

bool cQLIniFile::SetValue(const cQLString& section, const cQLString& key, const cQLString& value) {
    if (section.empty() || key.empty())
        return false;
    const char* text = value.empty() ? nullptr : value.GetCString();
    return WritePrivateProfileStringA(section.GetCString(), key.GetCString(), text, mFileName.GetCString()) != FALSE;
}

bool cQLIniFile::GetValue(const cQLString& section, const cQLString& key, cQLString& value) {
    std::vector<char> buffer(kValueStep);
    DWORD count = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        count = GetPrivateProfileStringA(section.GetCString(), key.GetCString(), kNotFound, buffer.data(), size,
                                         mFileName.GetCString());
        if (count != size - 1)
            break;
        buffer.resize(buffer.size() + kValueStep);
    }
    if (std::strcmp(buffer.data(), kNotFound) == 0) {
        value.clear();
        return false;
    }
    value.AssignN(buffer.data(), count);
    return true;
}

bool cQLIniFile::ReadList(const char* section, cQLString& list) {
    std::vector<char> buffer(kListStep);
    DWORD count = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        count = GetPrivateProfileStringA(section, nullptr, kNoEntries, buffer.data(), size, mFileName.GetCString());
        if (count != size - 2)
            break;
        buffer.resize(buffer.size() + kListStep);
    }
    if (count == 0 || std::strcmp(buffer.data(), kNoEntries) == 0)
        return false;
    list.assign(buffer.data(), count);
    return true;
}

bool cQLIniFile::GetKeys(const cQLString& section, KeyCallback callback, UserData userData) {
    cQLString list;
    if (!ReadList(section.GetCString(), list))
        return false;
    for (const cQLString& key : SplitList(list)) {
        cQLString value;
        if (GetValue(section, key, value))
            callback(key, value, userData);
    }
    return true;
}

bool cQLIniFile::GetSections(SectionCallback callback, UserData userData) {
    cQLString list;
    if (!ReadList(nullptr, list))
        return false;
    for (const cQLString& section : SplitList(list)) {
        SectionWalk walk{&section, callback, userData};
        if (!GetKeys(section, ReportSectionKey, reinterpret_cast<UserData>(&walk)))
            callback(section, cQLString(), cQLString(), userData);
    }
    return true;
}
