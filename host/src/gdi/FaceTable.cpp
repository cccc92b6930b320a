#include "host/src/gdi/FaceTable.h"

#include <array>

#include "host/src/TextCase.h"

namespace host::detail {

namespace {

enum class Family { Sans, Serif, Mono };

struct FaceEntry {
    const char* name;
    Family family;
};

// Proportional sans-serif faces (Arial, MS Sans Serif, Comic Sans MS, ...) are DejaVu Sans, the
// serif faces DejaVu Serif and the fixed-pitch faces DejaVu Sans Mono. Wingdings has no symbol font
// to stand for it and shows letters.
constexpr std::array kFaces = {
    FaceEntry{"times new roman", Family::Serif}, FaceEntry{"times", Family::Serif},
    FaceEntry{"georgia", Family::Serif},         FaceEntry{"ms serif", Family::Serif},
    FaceEntry{"courier new", Family::Mono},      FaceEntry{"courier", Family::Mono},
    FaceEntry{"lucida console", Family::Mono},   FaceEntry{"fixedsys", Family::Mono},
    FaceEntry{"terminal", Family::Mono},
};

const char* const kFiles[3][4] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"},
    {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"},
};

}  // namespace

std::string DejaVuFileFor(std::string_view faceName, bool bold, bool italic) {
    Family family = Family::Sans;
    const std::string lowered = LowerAscii(std::string(faceName));
    for (const FaceEntry& entry : kFaces) {
        if (lowered == entry.name) {
            family = entry.family;
            break;
        }
    }
    return kFiles[static_cast<int>(family)][(bold ? 1 : 0) + (italic ? 2 : 0)];
}

}  // namespace host::detail
