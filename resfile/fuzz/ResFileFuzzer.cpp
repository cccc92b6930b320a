// libFuzzer target: every input is opened as an IFF resource file and as a resource-fork image, and
// everything readable is read. An input whose first byte is odd also gets a change and a close, so
// that allocation, the name table and compaction see the file too.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "resfile/base/TypeCode.h"
#include "resfile/files/FlatResFile.h"
#include "resfile/files/IFFResFile.h"

namespace {

// One scratch file per process, so that parallel runs never share it.
std::string ScratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("resfile-fuzz-" + std::to_string(std::random_device{}()) + ".bin"))
            .string();
    return path;
}

void WordSwap(void* data, int32_t size) {
    auto* b = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i + 1 < size; i += 2) {
        const uint8_t t = b[i];
        b[i] = b[i + 1];
        b[i + 1] = t;
    }
}

void ReadEverything(iResFile& file) {
    const int16_t types = file.CountTypes();
    for (int16_t t = 0; t <= types + 1; ++t) {
        const uint32_t type = file.GetIndType(t);
        const int16_t count = file.CountResources(type);
        for (int16_t i = 0; i <= count + 1 && i < 64; ++i) {
            MacHandle* h = file.GetIndResource(type, i, (i & 1) != 0 ? WordSwap : nullptr);
            if (h == nullptr) {
                continue;
            }
            uint8_t name[256];
            file.GetResourceName(h, name);
            int16_t id = 0;
            file.GetResourceID(h, &id);
            file.GetResourceType(h);
            file.IsResourceConverted(h);
            if (name[0] != 0) {
                file.GetNamedResource(type, name, nullptr);
            }
            file.GetResource(type, id, nullptr);
            uint8_t text[256];
            file.GetIndString(text, id, 1);
            if ((i & 2) != 0) {
                (void)file.FreeResource(h);  // any answer will do for a damaged file; only crashes count
            }
        }
        uint8_t unique[256] = {1, 'A'};
        file.UniqueName(type, unique);
        file.UniqueID(type);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        IFFResFile file;
        if (file.Open(path.c_str(), 0) == 0) {
            ReadEverything(file);
            if (size > 0 && (data[0] & 1) != 0) {
                MacHandle* added = NewHandle(static_cast<int32_t>(size % 97));
                const uint8_t name[] = {3, 'f', 'u', 'z'};
                file.AddResource(added, TypeCode("FUZZ"), static_cast<int16_t>(size), name, 0);
                if (file.GetError() != 0) {
                    DisposeHandle(added);
                }
                if (MacHandle* first = file.GetIndResource(file.GetIndType(1), 1, nullptr)) {
                    file.SetResInfo(first, 77, name);
                    file.RemoveResource(first);
                }
                file.Update();
            }
            (void)file.Close();
        }
    }
    {
        FlatResFile file;
        if (file.Open(path.c_str(), 0) == 0) {
            ReadEverything(file);
            (void)file.Close();
        }
    }
    std::remove(path.c_str());
    return 0;
}
