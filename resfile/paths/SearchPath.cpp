/*
 * Turns a ';'-separated text into directory prefixes that a file name or wildcard can be appended
 * to directly. A prefix ends in '/', except the empty one of a leading ';', which leaves the name
 * bare. The prefixes fill a fixed array in the order of the text, and the validity check and the
 * extension listing both walk it, searching each entry for "*.*".
 */
#include "resfile/paths/SearchPath.h"

#include "host/Files.h"

#include <cctype>

SearchPath::SearchPath(const std::string& text) {
    size_t pos = 0;
    if (!text.empty() && text[0] == ';') {
        // The current directory, searched as the bare file names.
        Add(std::string());
        pos = 1;
    }
    while (pos < text.size()) {
        const size_t end = text.find(';', pos);
        // "Meshes; ../Meshes" gives "./Meshes/" and "./../Meshes/". An empty component between two
        // ';' becomes "./", while a ';' at the very end adds nothing.
        Add(Normalize(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos)));
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) != 0) {
            ++pos;
        }
    }
}

void SearchPath::Add(const std::string& directory) {
    // More components than slots would overrun the list; the extras are not searched.
    if (count_ < kMaxDirectories) {
        directories_[static_cast<size_t>(count_++)] = directory;
    }
}

std::string SearchPath::Normalize(const std::string& directory) {
    std::string d = directory;
    for (char& c : d) {
        if (c == '\\') {
            c = '/';
        }
    }
    // The bounds test lets this be asked of short strings, and the cast keeps negative char values
    // away from isalpha, for which they are undefined.
    const auto letter = [&](size_t i) { return i < d.size() && std::isalpha(static_cast<unsigned char>(d[i])) != 0; };
    const bool drive = letter(0) && d.size() > 2 && d[1] == ':' && d[2] == '/';
    const bool share = d.size() > 2 && d[0] == '/' && d[1] == '/' && letter(2);
    // Host paths are rooted by a single '/' as well; only relative directories get "./".
    const bool rooted = !d.empty() && d[0] == '/' && !(d.size() > 1 && d[1] == '/');
    if (!drive && !share && !rooted) {
        d.insert(0, "./");
    }
    // back() needs a non-empty string: an empty directory has become "./" just above.
    if (d.back() != '/') {
        d.push_back('/');
    }
    return d;
}

// One directory that cannot be searched fails the whole path; a path without directories passes.
bool SearchPath::IsValid() const {
    for (const std::string* d = Begin(); d != End(); ++d) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((*d + "*.*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return false;
        }
        FindClose(search);
    }
    return true;
}

std::string SearchPath::ExtensionOf(const std::string& fileName) {
    const size_t n = fileName.size();
    // The dot farthest from the end wins: "a.b.c" gives "b.c". "adult.msb" gives "msb", and
    // "a.jpeg" gives "" because its dot stands fifth from the end.
    for (size_t back = 4; back >= 2; --back) {
        if (n >= back && fileName[n - back] == '.') {
            return fileName.substr(n - back + 1);
        }
    }
    return std::string();
}

int32_t SearchPath::ListExtensions(std::vector<FourCC>& extensions) const {
    bool added = false;
    for (const std::string* d = Begin(); d != End(); ++d) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((*d + "*.*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                // In a do-while loop, continue goes to the FindNextFileA test, so the search still
                // advances.
                continue;
            }
            const std::string extension = ExtensionOf(found.cFileName);
            if (extension.empty()) {
                continue;
            }
            const FourCC code(extension.c_str());
            bool known = false;
            // Codes the caller already had in the list count as known too, so a result of 5 can
            // also mean that nothing new was met.
            for (const FourCC& e : extensions) {
                known = known || e == code;
            }
            if (!known) {
                extensions.push_back(code);
                added = true;
            }
        } while (FindNextFileA(search, &found) != 0);
        FindClose(search);
    }
    return added ? 0 : 5;
}
