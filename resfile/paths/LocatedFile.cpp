/*
 * Builds a located file that takes over the given stream; its path stays empty.
 */
#include "resfile/paths/LocatedFile.h"

LocatedFile::LocatedFile(FourCC type, std::unique_ptr<std::ifstream> stream, int32_t size, const std::string& name,
                         uint32_t number)
    : stream_(std::move(stream)), type_(type), name_(name), number_(number), size_(size) {}
