// swatchmake SOURCE.iff TARGET.iff: TARGET is SOURCE with the terrain's swatch pictures added,
// 'PICT' 146 (five ground types) and 'PICT' 148 (eight), stored big-endian as QuickDraw keeps them,
// and the slope shades 'LGHT' 128 that pick their shades.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "resfile/files/IFFResFile.h"
#include "resfile/toolbox/MacPicture.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"
#include "tools/swatchmake/Swatches.h"

namespace {

// False, with the reason on standard error, when the resource cannot be added.
bool AddBytes(IFFResFile& file, uint32_t type, int16_t id, const char* name, const std::vector<uint8_t>& bytes) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    if (handle == nullptr) {
        std::cerr << "swatchmake: no memory for resource " << id << "\n";
        return false;
    }
    std::memcpy(HLock(handle), bytes.data(), bytes.size());
    // A Pascal string is a length byte and at most 255 characters, hence 256 bytes.
    uint8_t title[256];
    CopyCStrToPStr(name, title, sizeof title);
    file.AddResource(handle, type, id, title, 0);
    // AddResource's outcome is read through GetError, straight after the call.
    if (file.GetError() != 0) {
        std::cerr << "swatchmake: cannot add resource " << id << " (error " << file.GetError() << ")\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: swatchmake SOURCE.iff TARGET.iff   adds the terrain's swatch pictures\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path target = argv[2];
    // The work goes into a temporary file beside the target; a return before Commit leaves
    // whatever stood at the target as it was.
    tools::OutputFile output(target);
    if (!output.Ready()) {
        std::cerr << "swatchmake: " << output.Error() << "\n";
        return 1;
    }
    std::error_code error;
    // The resources are added to a copy, so SOURCE is not edited in place. The error_code form
    // reports a failed copy without throwing.
    std::filesystem::copy_file(source, output.TemporaryPath(), std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        std::cerr << "swatchmake: cannot read " << tools::ShownPath(source) << ": " << error.message() << "\n";
        return 1;
    }
    IFFResFile file;
    if (file.Open(output.TemporaryGamePath().c_str(), 0) != 0) {
        std::cerr << "swatchmake: " << tools::ShownPath(source) << " is not an IFF resource file\n";
        return 1;
    }
    // The && chain stops at the first failure, so later resources are not even built; AddBytes has
    // by then said why.
    const bool added =
        AddBytes(file, kPictureResType, kSmoothSwatchPicture, "Smooth Swatch", SwatchPicture(kSmoothSwatchRows)) &&
        AddBytes(file, kPictureResType, kColorSwatchPicture, "Color Swatch", SwatchPicture(kColorSwatchRows)) &&
        AddBytes(file, TypeCode("LGHT"), kSlopeShadeTable, "Slope Shades", SlopeShadeBytes());
    // Closed even after a failed addition, and before Commit, since Close can still report an
    // error that must keep the copy from replacing the target.
    const OSErr closed = file.Close();
    if (!added || closed != 0) {
        // A failed addition has already been reported by AddBytes, so just the close error needs a
        // message here.
        if (closed != 0)
            std::cerr << "swatchmake: cannot write " << tools::ShownPath(target) << " (error " << closed << ")\n";
        return 1;
    }
    if (!output.Commit()) {
        std::cerr << "swatchmake: " << output.Error() << "\n";
        return 1;
    }
    return 0;
}
