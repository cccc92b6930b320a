/*
 * Copies one set of render states into another field by field, with a single flag noting whether
 * anything differed, so that assigning equal states does not force a rebuild.
 */
#include "XRD/viewport/RenderState.h"

namespace {

template <typename T>
void Take(T& field, const T& value, bool& changed) {
    if (field != value) {
        field = value;
        changed = true;
    }
}

}  // namespace

void RenderState::Assign(const RenderState& other) {
    bool changed = false;
    Take(depthTest, other.depthTest, changed);
    Take(perspectiveCorrection, other.perspectiveCorrection, changed);
    Take(shadeMode, other.shadeMode, changed);
    Take(textureFilter, other.textureFilter, changed);
    Take(textureBlend, other.textureBlend, changed);
    Take(fillMode, other.fillMode, changed);
    Take(dither, other.dither, changed);
    Take(specular, other.specular, changed);
    Take(antialias, other.antialias, changed);
    Take(fog, other.fog, changed);
    Take(fogColour, other.fogColour, changed);
    Take(fogMode, other.fogMode, changed);
    Take(fogStart, other.fogStart, changed);
    Take(fogEnd, other.fogEnd, changed);
    // dirty is not taken from the other state, and an equal copy leaves a 1 that is already
    // pending.
    if (changed)
        dirty = 1;
}
