// One ini file, read and written through the host's private-profile functions: single values of any
// length, and walks over the keys of a section or over every section with a callback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/cQLString.h"

class cQLIniFile {
public:
    // User data handed through to the callbacks. Pointer-sized so that a caller can pass an object.
    using UserData = uintptr_t;
    using KeyCallback = void (*)(const cQLString& key, const cQLString& value, UserData userData);
    using SectionCallback = void (*)(const cQLString& section, const cQLString& key, const cQLString& value,
                                     UserData userData);

    // What a missing value and a missing key or section list read as.
    static constexpr char kNotFound[] = "NOT FOUND";
    static constexpr char kNoEntries[] = "NO ENTRIES";

    cQLIniFile() = default;
    explicit cQLIniFile(const cQLString& fileName) : mFileName(fileName) {}
    virtual ~cQLIniFile() = default;

    virtual void SetFileName(const cQLString& fileName) { mFileName = fileName; }
    virtual cQLString GetFileName() { return mFileName; }
    // An empty value deletes the key. False when the section or key is empty, or the write fails.
    virtual bool SetValue(const cQLString& section, const cQLString& key, const cQLString& value);
    // False, with `value` emptied, when the key is missing (or its stored value is "NOT FOUND").
    virtual bool GetValue(const cQLString& section, const cQLString& key, cQLString& value);
    // The value in the file's own bytes, as written (for a message that shows it); nothing when the key is
    // missing.
    std::optional<std::string> GetValueAsWritten(const cQLString& section, const cQLString& key) const;
    // Calls back with every key of the section and its value; false when the section has no keys.
    virtual bool GetKeys(const cQLString& section, KeyCallback callback, UserData userData);
    // Calls back with every key of every section; a section without keys is reported once with an
    // empty key and value. False when the file has no sections.
    virtual bool GetSections(SectionCallback callback, UserData userData);
    // The lines every look-up passes over (a section or key repeating an earlier one: the first wins),
    // one sentence each, starting "line N: "; empty for a missing file.
    std::vector<std::string> GetIgnoredLines() const;

private:
    // A NUL-separated list (section names when `section` is null, else the section's keys).
    bool ReadList(const char* section, cQLString& list);
    // The section's keys with their values, in file order; false when it has no keys.
    bool ReadSection(const cQLString& section, std::vector<std::pair<cQLString, cQLString>>& entries);

    cQLString mFileName;
};
