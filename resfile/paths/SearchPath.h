// A short list of directories searched in order, parsed from text such as "Meshes; ../Meshes".
#pragma once

#include "resfile/paths/FourCC.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SearchPath {
public:
    static constexpr int32_t kMaxDirectories = 12;

    SearchPath() = default;
    // Components are separated by ';' (white space after a ';' is skipped). A leading ';' stands for
    // the current directory. Components past the twelfth are ignored.
    explicit SearchPath(const std::string& text);

    const std::string* Begin() const { return directories_.data(); }
    const std::string* End() const { return directories_.data() + count_; }
    int32_t Count() const { return count_; }
    const std::string& operator[](int32_t index) const { return directories_[static_cast<size_t>(index)]; }

    // Every directory can be listed.
    bool IsValid() const;
    // Appends the distinct extensions of the plain files of every directory, in the order met; 5 when
    // nothing was added, else 0.
    int32_t ListExtensions(std::vector<FourCC>& extensions) const;

    // '\' made '/', "./" in front unless the directory is rooted, and a closing '/'.
    static std::string Normalize(const std::string& directory);
    // The 1 to 3 characters after a '.' standing fourth, third or second from the end; "" otherwise.
    static std::string ExtensionOf(const std::string& fileName);

private:
    void Add(const std::string& directory);

    int32_t count_ = 0;
    std::array<std::string, kMaxDirectories> directories_;
};
