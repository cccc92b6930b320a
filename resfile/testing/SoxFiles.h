// Helpers of the tests that check wave files against sox and Python: files as bytes, commands and
// what they print, and the chunks of a RIFF form.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace soxfiles {

using Bytes = std::vector<uint8_t>;

inline const char kSox[] = "/usr/bin/sox";

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void RunCommand(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

// What a command prints, its last line break dropped.
inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

inline uint32_t Little32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Where the chunk of that id starts in the form, or 0.
inline size_t FindChunk(const Bytes& b, const char* id) {
    for (size_t at = 12; at + 8 <= b.size();) {
        if (std::memcmp(b.data() + at, id, 4) == 0)
            return at;
        const uint32_t size = Little32(b, at + 4);
        at += 8 + size + (size & 1);
    }
    return 0;
}

// A LIST chunk of INFO with one comment.
inline Bytes InfoList(const std::string& comment) {
    Bytes text(comment.begin(), comment.end());
    text.push_back(0);
    if (text.size() % 2 != 0)
        text.push_back(0);
    Bytes out = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T'};
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(text.size() >> (8 * i)));
    out.insert(out.end(), text.begin(), text.end());
    const uint32_t size = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
    return out;
}

}  // namespace soxfiles

namespace soxfiles {

// Inserts a chunk at `at` (or at the end for npos) and fixes the RIFF form's size.
inline void InsertChunk(Bytes& file, size_t at, const Bytes& chunk) {
    file.insert(at == std::string::npos ? file.end() : file.begin() + static_cast<long>(at), chunk.begin(),
                chunk.end());
    const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
}

}  // namespace soxfiles
