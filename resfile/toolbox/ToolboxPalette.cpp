/*
 * Keeps a pointer to the installed palette, which must outlive its use here.
 */
#include "resfile/toolbox/ToolboxPalette.h"

namespace {
const ToolboxPalette* gGamePalette = nullptr;
}  // namespace

const ToolboxPalette* GetGamePalette() {
    return gGamePalette;
}

void SetGamePalette(const ToolboxPalette* palette) {
    gGamePalette = palette;
}
