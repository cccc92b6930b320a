// An ordered list of strings kept as one resource, addressed by list id and 1-based index. 'STR#'
// resources hold the list in binary (a classic layout of length-prefixed strings, or a marker layout of
// NUL-terminated ones); 'CST' resources hold plain text with each string between two carets.
#pragma once

#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"

#include <cstdint>
#include <string>
#include <vector>

class StringSet {
public:
    // The resource type of the binary layouts.
    static constexpr uint32_t kStringSetType = TypeCode("STR#");

    StringSet();
    // Reads the 'STR#' resource with this id (no 'CST' attempt).
    StringSet(iResFile* file, int16_t id);
    ~StringSet();

    StringSet(const StringSet&) = default;
    StringSet& operator=(const StringSet&) = default;

    // 'STR#' first, then 'CST'; 0 or the error of the second attempt.
    [[nodiscard]] OSErr Load(iResFile* file, int16_t id);
    [[nodiscard]] OSErr LoadType(iResFile* file, int16_t id, uint32_t type);
    // Writes the set as a 'STR#' in the marker layout, native order, marked converted.
    [[nodiscard]] OSErr Write(iResFile* file, int16_t id);

    void GetName(PStr name) const;
    void SetName(ConstPStr name);
    int16_t GetID() const { return id_; }
    uint32_t GetLoadedType() const { return loadedType_; }
    int16_t Count() const { return static_cast<int16_t>(strings_.size()); }
    // Why the last 'STR#' loaded does not hold what it says (its count past the strings that fit, a
    // string running past its end, every byte 0); empty when it is whole. The strings that fit are kept all the same.
    const std::string& GetDamage() const { return damage_; }

    // Cut to size - 1 characters and always terminated; an index outside 1..count gives "".
    void GetCString(int16_t index, char* buffer, int32_t size) const;
    void GetPString(int16_t index, PStr out) const;
    // The stored string; null outside 1..count.
    const char* GetStringPtr(int16_t index) const;

    // Replaces string index (1..count); count + 1 appends; other indexes are ignored.
    void SetString(int16_t index, const char* chars, int32_t length);
    void SetCString(int16_t index, const char* text);
    void SetPString(int16_t index, ConstPStr text);
    // The index is clamped into 1..count + 1.
    void InsertString(int16_t index, const char* chars, int32_t length);
    void InsertPString(int16_t index, ConstPStr text);
    void DeleteString(int16_t index);
    void FreeStrings();

private:
    void ReadStringList(const uint8_t* data, int32_t size);
    void ReadCaretText(const uint8_t* data, int32_t size);
    bool InRange(int16_t index) const { return index >= 1 && index <= Count(); }

    iResFile* file_;
    uint8_t name_[256];
    int16_t id_;
    uint32_t loadedType_;
    std::vector<std::string> strings_;
    std::string damage_;
};
