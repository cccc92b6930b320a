// A chain opened from one base path: the path is tried with each extension of a table of (kind,
// extension) pairs, as the kind of file the extension names, and every file that opens becomes a
// member. The chain creates and owns its members.
#pragma once

#include "resfile/files/ChainResFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct SeqResKind {
    static constexpr uint32_t kIFF = 1;
    static constexpr uint32_t kFlat = 2;
    static constexpr uint32_t kFolder = 3;

    uint32_t kind;  // 0 ends a table
    const char* extension;
};

class SeqResFile : public ChainResFile {
public:
    static constexpr int32_t kMaxKinds = 8;

    SeqResFile();
    ~SeqResFile() override;

    // Copies a table ended by a pair of kind 0 (at most eight pairs are kept).
    void SetKinds(const SeqResKind* table);

    // 0 when at least one member opened, else the error of the last attempt; -1 for a path without a
    // file name.
    [[nodiscard]] OSErr OpenPath(ConstPStr path) override;
    // Creates a file of every kind that can create one (a path with an extension is used as is).
    [[nodiscard]] OSErr Create(ConstPStr path) override;
    [[nodiscard]] OSErr Close() override;
    [[nodiscard]] OSErr GetName(PStr path) override;

    // The lowered extension of a path: from the last '.' after the last separator; "" without one.
    static std::string CurrentExtension(const std::string& path);
    // The path with the extension appended unless it already ends in it (ignoring case).
    static std::string ApplyExtension(const std::string& path, const std::string& extension);

private:
    struct Kind {
        uint32_t kind;
        std::string extension;
    };

    static iResFile* MakeMember(uint32_t kind);
    void DeleteMembers();

    std::vector<Kind> kinds_;
    uint8_t basePath_[256];
};
