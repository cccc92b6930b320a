/*
 * Turns file names into catalog entries and gathers them without duplicates. The constructor
 * splits a name into a number and a lowered base name, and AddEntry compares just those two, so
 * the directory added first keeps a file that later ones repeat.
 */
#include "resfile/paths/FileCatalog.h"

#include "resfile/paths/FileTypeRegistry.h"

#include <cctype>

FileCatalogEntry::FileCatalogEntry(const std::string& directory, const std::string& fileName, FourCC type)
    : directory_(directory), type_(type) {
    number_ = FileTypeRegistry::ParseFileNumber(fileName);
    std::string name = fileName;
    if (number_ != kNoFileNumber) {
        // For "#12#Chair.BHA" the second '#' is at 3, so "Chair.BHA" remains; with a malformed
        // number the '#' signs stay in the name.
        name = fileName.substr(fileName.find('#', 1) + 1);
    }
    name = name.substr(0, name.find('.'));
    for (char& c : name) {
        // tolower is undefined for negative values, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    name_ = std::move(name);
}

bool FileCatalogEntry::operator==(const FileCatalogEntry& other) const {
    return name_ == other.name_ && number_ == other.number_;
}

bool FileCatalogEntry::operator<(const FileCatalogEntry& other) const {
    if (number_ != kNoFileNumber) {
        return number_ < other.number_;
    }
    return name_ < other.name_;
}

std::string FileCatalogEntry::GetFullName() const {
    if (number_ == kNoFileNumber) {
        return name_;
    }
    // Built by appending: gcc 12 misreports "#" + std::to_string(...) as an overlapping copy.
    std::string full(1, '#');
    full += std::to_string(number_);
    full += '#';
    full += name_;
    return full;
}

int32_t FileCatalog::AddEntry(const std::string& directory, const std::string& fileName, FourCC type) {
    FileCatalogEntry entry(directory, fileName, type);
    for (const FileCatalogEntry& e : entries_) {
        if (e == entry) {
            return 3;
        }
    }
    entries_.push_back(std::move(entry));
    return 0;
}
