// libFuzzer target: the input is a BMP image. It is parsed and every part the parser points at is
// read, then it is loaded into drawing buffers of each colour layout from memory, from a disk file
// (directly and through a resource stream) and from a resource file's 'BMP_' resource.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/platform/cJXResStream.h"
#include "framework/platform/cQLFile.h"
#include "host/DirectDraw.h"
#include "host/testing/ScratchFile.h"
#include "resfile/fuzz/MemoryResFile.h"

namespace {

void ReadParts(const uint8_t* data, size_t size) {
    JXBMPInfo info;
    if (!ParseBMP(data, size, &info)) {
        return;
    }
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < 4 * info.paletteCount; ++i) {
        sum = static_cast<uint8_t>(sum + info.palette[i]);
    }
    for (uint64_t i = 0; i < uint64_t{info.rowLength} * static_cast<uint64_t>(info.height); ++i) {
        sum = static_cast<uint8_t>(sum + info.pixels[i]);
    }
}

void LoadFromDisk(const std::filesystem::path& path, bool preferVideo) {
    delete NewBMPFromFile(cQLString(path.string()), preferVideo);
    // As the resource manager hands it out: the stream owns the file.
    auto* file = new cQLFile(cQLString(path.string()));
    if (!file->Open(1, 2, 1)) {
        delete file;
        return;
    }
    cJXResStream stream(file, 0);
    stream.SetSize(static_cast<int32_t>(file->GetSize()));
    delete CreateBMPFromStream(&stream, preferVideo, kJXColorDisplay);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The headless display, whose surfaces hold buffers placed in video memory.
    gJXGraphicSettings = JXGraphicSettings{};
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) == DD_OK) {
        SetDirectDraw(directDraw);
        directDraw->GetCaps(GetDirectDrawCaps(), nullptr);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("bmp-fuzz", ".bmp");
    ReadParts(data, size);
    const bool preferVideo = (size & 1) != 0;
    for (const int32_t code : {kJXColorDisplay, kJXColor565, kJXColor8Bit, kJXColor4Bit}) {
        cJXBMP bmp;
        bmp.LoadFromMemory(data, size, preferVideo, code);
    }
    if (scratch.Write(data, size))
        LoadFromDisk(scratch.path, preferVideo);
    MemoryResFile file;
    file.Add(kBMPResType, 128, "", data, size, false);
    delete CreateBMPFromResFile(&file, 128, preferVideo, kJXColor565);
    return 0;
}
