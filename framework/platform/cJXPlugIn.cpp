/*
 * Presents one ini file as a plug-in, answering questions about its "Admin" section and handing
 * out the keys of other sections. The name and company name are read once at construction, while
 * the version, the enabled state and section values are asked of mIniFile on each call. An object
 * made without a file has an empty file name, which the version and section readers test before
 * they touch mIniFile. ReadClassIdKey stands apart and turns a key's text into a class id.
 */
#include "framework/platform/cJXPlugIn.h"

#include <cctype>
#include <cstdlib>

#include "framework/core/InterfaceIds.h"

namespace {

// The leading decimal number of a text (after blanks and a sign); 0 without digits.
int32_t LeadingInteger(const cQLString& text) {
    return static_cast<int32_t>(std::strtol(text.GetCString(), nullptr, 10));
}

}  // namespace

// Being always enabled lets IsEnabled answer without asking the ini file, which has no name here.
cJXPlugIn::cJXPlugIn() : mAlwaysEnabled(true) {}

cJXPlugIn::cJXPlugIn(const cQLString& path, bool alwaysEnabled) : mAlwaysEnabled(alwaysEnabled), mIniFile(path) {
    mIniFile.GetValue(kPlugInAdminSection, kPlugInNameKey, mName);
    mIniFile.GetValue(kPlugInAdminSection, kPlugInCompanyNameKey, mCompanyName);
}

bool cJXPlugIn::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXPlugIn)
        return Answer(out, static_cast<cIJXPlugIn*>(this));
    return cQLUnknown::QueryInterface(id, out);
}

bool cJXPlugIn::GetName(cIJXString& out) {
    out.FromChars(mName.data(), mName.GetLength());
    return true;
}

bool cJXPlugIn::GetCompanyName(cIJXString& out) {
    out.FromChars(mCompanyName.data(), mCompanyName.GetLength());
    return true;
}

int32_t cJXPlugIn::GetVersion(uint32_t n) {
    if (n == 0)
        return 0;
    cQLString version;
    if (mIniFile.GetFileName().empty())
        return 0;
    mIniFile.GetValue(kPlugInAdminSection, kPlugInVersionKey, version);
    // Each split takes off one number; the n-th split leaves the n-th number (counted from 0) in front.
    cQLString current;
    // With "4.7.2" and n = 2, the first split leaves "7.2" and the second leaves "2", so the
    // result is 2. With n = 1 the rest is "7.2", and LeadingInteger stops at the dot and gives 7.
    for (uint32_t i = 1; i <= n; ++i) {
        current = version.SplitToken(".");
        if (i == n)
            current = version;
    }
    return LeadingInteger(current);
}

bool cJXPlugIn::IsEnabled() {
    // This comes before the file is read, so "0" written by SetEnabled does not disable an always
    // enabled plug-in.
    if (mAlwaysEnabled)
        return true;
    cQLString enabled;
    mIniFile.GetValue(kPlugInAdminSection, kPlugInEnabledKey, enabled);
    enabled.ToLower();
    return enabled == "on" || enabled == "1";
}

bool cJXPlugIn::SetEnabled(bool enabled) {
    mIniFile.SetValue(kPlugInAdminSection, kPlugInEnabledKey, enabled ? "1" : "0");
    return true;
}

namespace {
struct SectionWalk {
    cIJXPlugIn::KeyCallback callback;
    void* userData;
};
void ReportKey(const cQLString& key, const cQLString& value, cQLIniFile::UserData userData) {
    auto* walk = reinterpret_cast<SectionWalk*>(userData);
    // The callback's bool result is dropped, so returning false does not end the walk.
    walk->callback(key.GetCString(), value.GetCString(), walk->userData);
}
}  // namespace

bool cJXPlugIn::EnumSection(const char* section, KeyCallback callback, void* userData) {
    if (mIniFile.GetFileName().empty())
        return false;
    SectionWalk walk{callback, userData};
    return mIniFile.GetKeys(section, ReportKey, reinterpret_cast<cQLIniFile::UserData>(&walk));
}

bool cJXPlugIn::ReadValue(const char* section, const char* key, cIJXString& out) {
    cQLString value;
    const bool found = !mIniFile.GetFileName().empty() && mIniFile.GetValue(section, key, value);
    out.FromChars(value.data(), value.GetLength());
    return found;
}

uint32_t ReadClassIdKey(const char* key) {
    // The prefix must be the very first characters: " 0x10" is read in base 10 and stops at the x,
    // giving 0. An empty key is fine, as key[1] is looked at only after a '0'.
    const bool hex = key[0] == '0' && key[1] == 'x';
    const char* digits = hex ? key + 2 : key;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    bool negative = false;
    if (*digits == '+' || *digits == '-')
        negative = *digits++ == '-';
    const uint32_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (;; ++digits) {
        const int c = std::tolower(static_cast<unsigned char>(*digits));
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            break;
        value = value * base + digit;
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot overflow 64 bits. This return also skips the minus sign.
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    // As the C library's unsigned reading: a minus sign negates in 32 bits.
    const auto result = static_cast<uint32_t>(value);
    // "-1" gives 0xFFFFFFFF, and so does "0x-1", since the sign is read after the prefix.
    return negative ? 0u - result : result;
}
