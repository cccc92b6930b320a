/*
 * Hands out the renderer at the current index, or null when that index has none; selecting ignores
 * indices outside the list.
 */
#include "view/cTerrain.h"

cTerrain::cTerrain() = default;

cTerrain::~cTerrain() = default;

cTerrainRenderer* cTerrain::GetCurrentRenderer() const {
    return current_ >= 0 && current_ < GetRendererCount() ? renderers_[static_cast<size_t>(current_)].get() : nullptr;
}

void cTerrain::SelectRenderer(int32_t index) {
    if (index >= 0 && index < GetRendererCount()) {
        current_ = index;
    }
}
