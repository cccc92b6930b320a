// The files of one type found over a search path. A file may carry a number in front of its name
// ("#12#Chair.BHA"), by which it can be found without knowing the name.
#pragma once

#include "resfile/paths/FourCC.h"
#include "resfile/paths/SearchPath.h"

#include <cstdint>
#include <string>
#include <vector>

// The number of a file whose name has no number in front.
constexpr uint32_t kNoFileNumber = 0x80000000;

class FileCatalogEntry {
public:
    FileCatalogEntry() = default;
    // The name is lowered and cut at its first '.'; a leading "#number#" becomes the number.
    FileCatalogEntry(const std::string& directory, const std::string& fileName, FourCC type);

    // Equal names (exactly) and numbers.
    bool operator==(const FileCatalogEntry& other) const;
    // By number when this entry has one, else by name.
    bool operator<(const FileCatalogEntry& other) const;

    const std::string& GetDirectory() const { return directory_; }
    const std::string& GetName() const { return name_; }
    FourCC GetType() const { return type_; }
    uint32_t GetNumber() const { return number_; }
    // "#number#name", or the name alone.
    std::string GetFullName() const;

private:
    std::string directory_;
    std::string name_;
    FourCC type_;
    uint32_t number_ = kNoFileNumber;
};

class FileCatalog {
public:
    class Iterator {
    public:
        Iterator() = default;
        Iterator(const FileCatalog* catalog, int32_t index) : catalog_(catalog), index_(index) {}
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }
        const FileCatalogEntry& operator*() const { return catalog_->entries_[static_cast<size_t>(index_)]; }
        const FileCatalogEntry* operator->() const { return &**this; }
        int32_t Index() const { return index_; }

    private:
        const FileCatalog* catalog_ = nullptr;
        int32_t index_ = -1;  // -1: detached
    };

    // 3 when an equal entry is present (nothing added), else 0.
    int32_t AddEntry(const std::string& directory, const std::string& fileName, FourCC type);

    void SetSearchPath(const SearchPath& path) { searchPath_ = path; }
    const SearchPath& GetSearchPath() const { return searchPath_; }
    void SetType(FourCC type) { type_ = type; }
    FourCC GetType() const { return type_; }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    Iterator Begin() const { return Iterator(this, 0); }
    Iterator End() const { return Iterator(this, Count()); }

private:
    SearchPath searchPath_;
    FourCC type_;
    std::vector<FileCatalogEntry> entries_;
};
