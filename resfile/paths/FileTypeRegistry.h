// The process-wide registry of file types: a type may stand for several codes (several extensions),
// and files of a type are scanned, found by name or found by number over a search path. Results are
// small codes: 0 success, 1 already registered, 2 not registered, 3 duplicate entry, 5 not found or
// cannot open, 6 out of memory.
#pragma once

#include "resfile/paths/FileCatalog.h"
#include "resfile/paths/FourCC.h"
#include "resfile/paths/LocatedFile.h"
#include "resfile/paths/SearchPath.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int32_t kFileTypeAlreadyRegistered = 1;
constexpr int32_t kFileTypeNotRegistered = 2;
constexpr int32_t kFileDuplicateEntry = 3;
constexpr int32_t kFileNotFound = 5;
constexpr int32_t kFileNoMemory = 6;

class FileTypeRegistry {
public:
    int32_t RegisterType(FourCC type);
    [[nodiscard]] int32_t AddExtension(FourCC type, FourCC code);
    bool IsRegistered(FourCC type) const;
    // An unknown type gets an empty entry.
    const std::vector<FourCC>& GetExtensions(FourCC type);
    // Forgets every type (for tests).
    void Clear() { types_.clear(); }

    [[nodiscard]] int32_t Scan(FileCatalog& catalog, const SearchPath& path, FourCC type);
    [[nodiscard]] int32_t FindFile(LocatedFile& file, const SearchPath& path, FourCC type, const std::string& name);
    [[nodiscard]] int32_t FindFileByNumber(LocatedFile& file, const SearchPath& path, FourCC type, uint32_t number);
    [[nodiscard]] int32_t OpenCatalogEntry(LocatedFile& file, const FileCatalog::Iterator& position);
    // name null: the file of that number, whatever its name.
    [[nodiscard]] int32_t OpenFile(LocatedFile& file, FourCC type, const std::string& directory,
                                   const std::string* name, uint32_t number);
    [[nodiscard]] int32_t OpenStream(LocatedFile& file, const std::string& path);

    // The number between the first two '#' of a name starting with '#'; kNoFileNumber otherwise (also
    // without a second '#' or with more than 10 digits).
    static uint32_t ParseFileNumber(const std::string& fileName);
    // Keeps the part between the second '#' and the following '.'.
    static void StripFileNumber(std::string& fileName);

    bool GetTextMode() const { return textMode_; }
    void SetTextMode(bool textMode) { textMode_ = textMode; }

private:
    [[nodiscard]] int32_t Find(LocatedFile& file, const SearchPath& path, FourCC type, const std::string* name,
                               uint32_t number);
    [[nodiscard]] int32_t FindInDirectories(LocatedFile& file, const SearchPath& path, FourCC code,
                                            const std::string* name, uint32_t number);
    [[nodiscard]] int32_t ScanCode(FileCatalog& catalog, const SearchPath& path, FourCC code);
    // The first name in the directory matching the pattern; false when none.
    static bool FirstMatch(const std::string& pattern, std::string* name);

    std::map<FourCC, std::vector<FourCC>> types_;
    bool textMode_ = false;
};

FileTypeRegistry& GetFileTypeRegistry();
