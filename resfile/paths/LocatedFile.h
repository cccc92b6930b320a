// A file found through the file-type registry, with its stream open for reading.
#pragma once

#include "resfile/paths/FileCatalog.h"
#include "resfile/paths/FourCC.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class LocatedFile {
public:
    LocatedFile() = default;
    LocatedFile(FourCC type, std::unique_ptr<std::ifstream> stream, int32_t size, const std::string& name,
                uint32_t number);

    std::ifstream* GetStream() const { return stream_.get(); }
    // Replacing the stream closes the previous one; null just closes it.
    void SetStream(std::unique_ptr<std::ifstream> stream) { stream_ = std::move(stream); }
    FourCC GetType() const { return type_; }
    void SetType(FourCC type) { type_ = type; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    uint32_t GetNumber() const { return number_; }
    void SetNumber(uint32_t number) { number_ = number; }
    int32_t GetSize() const { return size_; }
    void SetSize(int32_t size) { size_ = size; }
    // The path the stream was opened from, as it was asked for (a folder of the search path and the
    // file's name); empty before a file is found.
    const std::string& GetPath() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }

private:
    std::unique_ptr<std::ifstream> stream_;
    FourCC type_;
    std::string name_;
    std::string path_;
    uint32_t number_ = kNoFileNumber;
    int32_t size_ = 0;
};
