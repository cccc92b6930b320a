// A file of its own for each fuzzing process, for the targets that read their input from disk: parallel
// runs never share one, and it is removed when the process ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

struct ScratchFile {
    // e.g. ("bmp-fuzz", ".bmp")
    ScratchFile(const std::string& stem, const std::string& extension)
        : path(std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(std::random_device{}()) + extension)) {}
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents; false when it cannot be written.
    bool Write(const uint8_t* data, size_t size) const {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr)
            return false;
        const bool written = std::fwrite(data, 1, size, out) == size;
        return std::fclose(out) == 0 && written;
    }

    std::filesystem::path path;
};
