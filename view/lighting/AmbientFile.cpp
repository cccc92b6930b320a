/*
 * Reads three whitespace-separated integers into one packed colour, handing any error text back
 * with it so that the caller can choose to show it through ReportAmbientError.
 */
#include "view/lighting/AmbientFile.h"

#include <fstream>

#include "host/Files.h"
#include "host/MessageBox.h"

namespace {

uint32_t Colour(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

}  // namespace

AmbientReading ReadAmbientFile(const std::string& path) {
    AmbientReading reading;
    // Set first, so that each error return below still carries a usable grey: 180 in all channels
    // gives 0xFFB4B4B4.
    reading.colour = Colour(kDefaultAmbientLevel, kDefaultAmbientLevel, kDefaultAmbientLevel);
    if (const std::string kind = host::NotAFileReason(path.c_str()); !kind.empty()) {
        reading.error = path + " " + kind + ", not an ambient light file";
        return reading;
    }
    std::ifstream in(path);
    if (!in) {
        reading.error = "Could not open " + path;
        return reading;
    }
    long long values[3] = {0, 0, 0};
    for (long long& value : values) {
        if (!(in >> value)) {
            reading.error = "Could not read three colour values from " + path;
            return reading;
        }
    }
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        // Unsigned: a negative value is as large as any.
        const auto value = static_cast<uint32_t>(values[i]);
        // Both 300 and -1 end as 255. Without the cap a large value would spill into the
        // neighbouring channel's bits in Colour.
        channels[i] = value >= 256 ? 255 : value;
    }
    reading.colour = Colour(channels[0], channels[1], channels[2]);
    return reading;
}

void ReportAmbientError(const std::string& message) {
    (void)MessageBoxA(nullptr, message.c_str(), "Development Error", 0);
}
