// libFuzzer target: the input lays out two folders of resource files ("#id#name.TYP") and the folder
// resource file reads everything it can find in them through their search path. The input is a list
// of entries: a head byte (bits 0-4: name length - 1; bit 5: the second folder; bit 6: a folder
// rather than a file), the name, a length byte and the file's bytes. Names keep to characters that
// make no path: any other byte stands for one of them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/ResolveResFile.h"

namespace {

constexpr int kMaxEntries = 8;
const char kNameCharacters[] = "#.0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ _-~*?";

std::string SafeName(const uint8_t* bytes, size_t length) {
    std::string name;
    for (size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(bytes[i]);
        const bool safe = c != '\0' && std::strchr(kNameCharacters, c) != nullptr;
        name += safe ? c : kNameCharacters[bytes[i] % (sizeof kNameCharacters - 1)];
    }
    return name;
}

// One scratch folder per process, so that parallel runs never share it; gone when the process ends.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("folder-fuzz-" + std::to_string(std::random_device{}()));
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

void LayOut(const uint8_t* data, size_t size, const std::filesystem::path folders[2]) {
    size_t at = 0;
    for (int entry = 0; entry < kMaxEntries && at < size; ++entry) {
        const uint8_t head = data[at++];
        const size_t nameLength = std::min<size_t>((head & 0x1F) + 1, size - at);
        const std::string name = SafeName(data + at, nameLength);
        at += nameLength;
        const size_t length = at < size ? std::min<size_t>(data[at], size - at - 1) : 0;
        const uint8_t* bytes = at < size ? data + at + 1 : data;
        at += at < size ? length + 1 : 0;
        if (name.empty() || name == "." || name == "..") {
            continue;
        }
        const std::filesystem::path path = folders[(head >> 5) & 1] / name;
        std::error_code error;
        if ((head & 0x40) != 0) {
            std::filesystem::create_directory(path, error);
            continue;
        }
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes, 1, length, out);
            std::fclose(out);
        }
    }
}

void ReadResource(ResolveResFile& file, MacHandle* handle, uint32_t type) {
    uint8_t name[256];
    file.GetResourceName(handle, name);
    int16_t id = 0;
    file.GetResourceID(handle, &id);
    file.GetResourceType(handle);
    volatile uint8_t sum = 0;
    for (int32_t i = 0; i < GetHandleSize(handle); ++i) {
        sum = static_cast<uint8_t>(sum + HLock(handle)[i]);
    }
    // Found again by name and by number: the second time from what the file keeps.
    file.GetNamedResource(type, name, nullptr);
    file.GetResource(type, id, nullptr);
    uint8_t text[256];
    file.GetIndString(text, id, 1);
    StringSet set;
    (void)set.Load(&file, id);  // a set that cannot be read is fine; only crashes count
}

void ReadEverything(ResolveResFile& file) {
    uint8_t path[256];
    (void)file.GetName(path);
    const int16_t types = file.CountTypes();
    for (int32_t t = 0; t <= types + 1; ++t) {
        const uint32_t type = file.GetIndType(static_cast<int16_t>(t));
        const int16_t count = file.CountResources(type);
        for (int32_t i = 0; i <= count + 1 && i < kMaxEntries * 2; ++i) {
            MacHandle* handle = file.GetIndResource(type, static_cast<int16_t>(i), nullptr);
            if (handle == nullptr) {
                continue;
            }
            ReadResource(file, handle, type);
            if ((i & 1) != 0) {
                (void)file.FreeResource(handle);
            }
        }
    }
    // The types the game asks for by their codes, whose files carry three characters of them.
    for (const uint32_t type : {TypeCode("STR#"), kCStringSetResType, TypeCode("BHAV")}) {
        for (int16_t id : {0, 1, 128, 129}) {
            if (MacHandle* handle = file.GetResource(type, id, nullptr)) {
                ReadResource(file, handle, type);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    const std::filesystem::path folders[2] = {scratch.path / "a", scratch.path / "B"};
    std::error_code error;
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::remove_all(folder, error);
        std::filesystem::create_directories(folder, error);
    }
    LayOut(data, size, folders);
    {
        ResolveResFile file;
        const std::string searchPath = folders[0].string() + ";" + folders[1].string();
        uint8_t path[256];
        PStrClear(path);
        PStrAppendCStr(searchPath.c_str(), path, 256);
        if (file.OpenPath(path) == 0) {
            ReadEverything(file);
            (void)file.Close();
        }
    }
    // The next input lays out folders of the same names: nothing of this one may be remembered.
    host::ForgetDirectoryListings();
    return 0;
}
