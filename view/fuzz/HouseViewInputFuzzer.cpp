// libFuzzer target: the house view's outside inputs. The input is read as an "ambient.txt" file, as
// the terrain's slope shades 'LGHT' 128, as a ground swatch 'PICT' and as the view's saved record of either
// version; a record that cannot be read must say so, and what is read must lie in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing/ScratchFile.h"
#include "resfile/base/MacHandle.h"
#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/PictDecoder.h"
#include "resfile/toolbox/ToolboxPalette.h"
#include "sim/save/ReconStream.h"
#include "sim/world/HouseView.h"
#include "view/house/HouseViewRecord.h"
#include "view/lighting/AmbientFile.h"
#include "view/terrain/SlopeShadeTable.h"
#include "view/terrain/Swatch.h"

namespace {

// Palette index i is the grey (i, i, i).
class GreyPalette : public ToolboxPalette {
public:
    ToolboxColor GetColor(int32_t index) const override {
        const auto grey = static_cast<uint8_t>(index);
        return ToolboxColor{grey, grey, grey};
    }
    uint8_t FindNearestColor(uint8_t red, uint8_t, uint8_t) const override { return red; }
};

// A swatch read from the input as a picture: a loaded one answers every pattern from inside itself.
void ReadSwatch(const uint8_t* data, size_t size) {
    static GreyPalette palette;
    SetGamePalette(&palette);
    MacHandle* handle = NewHandle(static_cast<int32_t>(size));
    if (handle == nullptr)
        return;
    std::copy(data, data + size, static_cast<uint8_t*>(handle->data));
    SwapPicture(handle->data, static_cast<int32_t>(size));
    {
        MacPicture picture(handle);
        MacRect frame;
        picture.GetFrame(&frame);
        // The offscreen takes the picture's frame as it stands (up to 32767 a side): frames larger than any
        // swatch are left out so that one input does not ask for a gigabyte; inverted ones are the swatch's
        // to refuse.
        const int32_t width = frame.right - frame.left;
        const int32_t height = frame.bottom - frame.top;
        cSwatch swatch(nullptr, nullptr);
        if (width <= 1024 && height <= 1024 && swatch.LoadSwatchFromPicture(picture, 8, 27)) {
            for (int32_t shade = -5; shade < 40; ++shade)
                (void)swatch.GetPattern(7, shade, 1);
        }
    }
    DisposeHandle(handle);
    SetGamePalette(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("ambient-fuzz", ".txt");
    scratch.Write(data, size);
    const AmbientReading reading = ReadAmbientFile(scratch.path.string());
    if ((reading.colour >> 24) != 0xFF)
        std::abort();

    ReadSwatch(data, size);

    // Any table read whole answers every lookup from inside itself; a refused one says why.
    SlopeShadeTable shades;
    if (shades.LoadBytes(data, size, "fuzz")) {
        for (int32_t i = -300; i <= 300; i += 7)
            (void)shades.Lookup(i, -i);
    } else if (shades.Problem().empty()) {
        std::abort();
    }

    for (const uint32_t version : {8u, ReconStream::kSaveVersion}) {
        std::vector<uint8_t> bytes(data, data + size);
        ReconStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), ReconStream::kRead, 0);
        HouseViewRecord record;
        try {
            record.Transfer(stream, version);
        } catch (const ReconError&) {
            continue;
        }
        if (record.zoom < HouseView::kMinZoom || record.zoom > HouseView::kMaxZoom || record.rotation < 0 ||
            record.rotation > 3 || (record.wallMode && record.cutawayMode))
            std::abort();
    }
    return 0;
}
