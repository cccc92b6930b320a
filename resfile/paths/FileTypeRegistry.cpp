/*
 * Maps file types to extension codes and uses that map to list or open files over a search path.
 * Scan feeds matching names to a catalog, whose entries OpenCatalogEntry can open later; FindFile
 * and FindFileByNumber share Find, which goes through codes and folders until OpenFile succeeds.
 * OpenFile leaves the opening to OpenStream, which sets stream, size and path, and then fills in
 * type, name and number itself. Types and their codes have to be registered before a search, since
 * an unregistered type is searched as an extension of its own.
 */
#include "resfile/paths/FileTypeRegistry.h"

#include "host/Files.h"

#include <cctype>
#include <new>

FileTypeRegistry& GetFileTypeRegistry() {
    static FileTypeRegistry registry;
    return registry;
}

int32_t FileTypeRegistry::RegisterType(FourCC type) {
    if (IsRegistered(type)) {
        return kFileTypeAlreadyRegistered;
    }
    // The lookup inserts an empty list; until AddExtension fills it, scans and searches for this
    // type find nothing.
    types_[type];
    return 0;
}

int32_t FileTypeRegistry::AddExtension(FourCC type, FourCC code) {
    auto found = types_.find(type);
    if (found == types_.end()) {
        return kFileTypeNotRegistered;
    }
    found->second.push_back(code);
    return 0;
}

bool FileTypeRegistry::IsRegistered(FourCC type) const {
    return types_.contains(type);
}

const std::vector<FourCC>& FileTypeRegistry::GetExtensions(FourCC type) {
    // A type inserted by this lookup counts as registered from then on, so it no longer stands for
    // its own extension.
    return types_[type];
}

int32_t FileTypeRegistry::Scan(FileCatalog& catalog, const SearchPath& path, FourCC type) {
    catalog.SetType(type);
    auto found = types_.find(type);
    if (found == types_.end()) {
        return ScanCode(catalog, path, type);
    }
    // Codes are used directly as extensions here, whereas Find looks each one up again as a type.
    for (const FourCC& code : found->second) {
        if (int32_t error = ScanCode(catalog, path, code); error != 0) {
            return error;
        }
    }
    return 0;
}

int32_t FileTypeRegistry::ScanCode(FileCatalog& catalog, const SearchPath& path, FourCC code) {
    catalog.SetSearchPath(path);
    for (const std::string* d = path.Begin(); d != path.End(); ++d) {
        // The folder is joined as it stands, so it has to end with a separator: "art\" and the
        // code "BHA" give "art\*.BHA".
        std::string pattern = *d + "*";
        code.AppendExtension(pattern);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            // A folder that cannot be listed or holds no match does not end the scan.
            continue;
        }
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                // The code is stored rather than the scanned type, so that OpenCatalogEntry can
                // rebuild the right extension. The result is dropped because a duplicate of an
                // earlier folder's file just stays out.
                catalog.AddEntry(*d, found.cFileName, code);
            }
        } while (FindNextFileA(search, &found) != 0);
        FindClose(search);
    }
    return 0;
}

int32_t FileTypeRegistry::FindFile(LocatedFile& file, const SearchPath& path, FourCC type, const std::string& name) {
    return Find(file, path, type, &name, kNoFileNumber);
}

int32_t FileTypeRegistry::FindFileByNumber(LocatedFile& file, const SearchPath& path, FourCC type, uint32_t number) {
    return Find(file, path, type, nullptr, number);
}

int32_t FileTypeRegistry::Find(LocatedFile& file, const SearchPath& path, FourCC type, const std::string* name,
                               uint32_t number) {
    if (auto found = types_.find(type); found != types_.end()) {
        // A copy, so that nothing the search does can pull the list away underneath it.
        const std::vector<FourCC> codes = found->second;
        // The order of codes outranks that of folders: a file with the first code in the last
        // folder is found before one with the second code in the first folder.
        for (const FourCC& code : codes) {
            // A type listed among its own codes is searched as a plain code rather than again.
            const int32_t result =
                code == type ? FindInDirectories(file, path, code, name, number) : Find(file, path, code, name, number);
            if (result == 0) {
                return 0;
            }
        }
        return kFileNotFound;
    }
    return FindInDirectories(file, path, type, name, number);
}

int32_t FileTypeRegistry::FindInDirectories(LocatedFile& file, const SearchPath& path, FourCC code,
                                            const std::string* name, uint32_t number) {
    for (const std::string* d = path.Begin(); d != path.End(); ++d) {
        // Any failure to open, not just a missing file, moves the search on to the next folder.
        if (OpenFile(file, code, *d, name, name != nullptr ? kNoFileNumber : number) == 0) {
            return 0;
        }
    }
    return kFileNotFound;
}

int32_t FileTypeRegistry::OpenCatalogEntry(LocatedFile& file, const FileCatalog::Iterator& position) {
    const FileCatalogEntry& entry = *position;
    const std::string& name = entry.GetName();
    return OpenFile(file, entry.GetType(), entry.GetDirectory(), &name, entry.GetNumber());
}

bool FileTypeRegistry::FirstMatch(const std::string& pattern, std::string* name) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool matched = false;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            *name = found.cFileName;
            matched = true;
        }
    } while (!matched && FindNextFileA(search, &found) != 0);
    FindClose(search);
    return matched;
}

int32_t FileTypeRegistry::OpenFile(LocatedFile& file, FourCC type, const std::string& directory,
                                   const std::string* name, uint32_t number) {
    std::string extension;
    type.AppendExtension(extension);
    if (name != nullptr) {
        std::string path = directory;
        // The exact path is tried first: "chair" with number 12 gives "#12#chair.BHA", without a
        // number "chair.BHA".
        if (number != kNoFileNumber) {
            path += '#';
            path += std::to_string(number);
            path += '#';
        }
        path += *name + extension;
        if (OpenStream(file, path) == 0) {
            file.SetType(type);
            file.SetName(*name);
            file.SetNumber(number);
            return 0;
        }
        // Any number in front of the name.
        std::string match;
        if (!FirstMatch(directory + "#*#" + *name + extension, &match)) {
            return kFileNotFound;
        }
        if (int32_t error = OpenStream(file, directory + match); error != 0) {
            return error;
        }
        file.SetType(type);
        file.SetName(*name);
        // The number is read from the matched file, as it may differ from the one asked for: a
        // request for 12 can end at "#15#chair.BHA".
        file.SetNumber(ParseFileNumber(match));
        return 0;
    }
    std::string match;
    std::string pattern = directory;
    pattern += '#';
    pattern += std::to_string(number);
    pattern += "#*";
    pattern += extension;
    if (!FirstMatch(pattern, &match)) {
        return kFileNotFound;
    }
    if (int32_t error = OpenStream(file, directory + match); error != 0) {
        return error;
    }
    // A match "#12#Chair.BHA" is stored as "Chair", in the case the file system reports.
    std::string stripped = match;
    StripFileNumber(stripped);
    file.SetType(type);
    file.SetName(stripped);
    file.SetNumber(number);
    return 0;
}

int32_t FileTypeRegistry::OpenStream(LocatedFile& file, const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // With nothrow a failed allocation gives null, which can be returned as a result code instead
    // of an exception.
    auto stream = std::unique_ptr<std::ifstream>(new (std::nothrow) std::ifstream);
    if (stream == nullptr) {
        return kFileNoMemory;
    }
    // A folder, FIFO or device of that name is no file to read (a FIFO would block the open).
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        host::NotAFileReason(path.c_str()).empty()) {
        stream->open(host::ResolvePath(path.c_str()), textMode_ ? std::ios::in : std::ios::in | std::ios::binary);
    }
    // Also reached when the open was skipped above. Resetting the file closes its previous stream,
    // so a failed attempt does not leave an earlier file looking like the result.
    if (!stream->is_open()) {
        file.SetStream(nullptr);
        file.SetSize(0);
        file.SetPath(std::string());
        return kFileNotFound;
    }
    // The length is the position at the end; seeking back lets the caller read from the first
    // byte.
    stream->seekg(0, std::ios::end);
    const std::streamoff length = stream->tellg();
    stream->seekg(0, std::ios::beg);
    // tellg gives -1 on failure, and the size is kept in a signed 32-bit field, so longer files
    // are refused.
    if (length < 0 || length > INT32_MAX) {
        file.SetStream(nullptr);
        file.SetSize(0);
        return kFileNotFound;
    }
    file.SetStream(std::move(stream));
    file.SetSize(static_cast<int32_t>(length));
    file.SetPath(path);
    return 0;
}

uint32_t FileTypeRegistry::ParseFileNumber(const std::string& fileName) {
    if (fileName.empty() || fileName[0] != '#') {
        return kNoFileNumber;
    }
    const size_t second = fileName.find('#', 1);
    // The position of the second '#' is one more than the digit count: 1 means "##", and 11 allows
    // ten digits, whose largest value cannot overflow the 64-bit sum.
    if (second == std::string::npos || second == 1 || second > 11) {
        return kNoFileNumber;
    }
    uint64_t value = 0;
    for (size_t i = 1; i < second; ++i) {
        if (std::isdigit(static_cast<unsigned char>(fileName[i])) == 0) {
            return kNoFileNumber;
        }
        value = value * 10 + static_cast<uint64_t>(fileName[i] - '0');
    }
    // kNoFileNumber is reserved as the mark for no number, so 2147483647 is the largest number a
    // file can carry.
    return value >= kNoFileNumber ? kNoFileNumber : static_cast<uint32_t>(value);
}

void FileTypeRegistry::StripFileNumber(std::string& fileName) {
    // Unlike in ParseFileNumber, the first '#' may stand anywhere and the text between the two
    // need not be digits. With fewer than two, only the cut at '.' is made.
    const size_t first = fileName.find('#');
    const size_t second = first == std::string::npos ? std::string::npos : fileName.find('#', first + 1);
    std::string name = second == std::string::npos ? fileName : fileName.substr(second + 1);
    fileName = name.substr(0, name.find('.'));
}
