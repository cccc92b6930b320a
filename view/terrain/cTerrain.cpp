/*
 * Sets up seven interchangeable ground renderers and a grid overlay, then passes each tile to the
 * current renderer and, where the tile has no floor, to the overlay as well. Commands enter
 * through DoCommand, which flips a flag or hands on to ChooseRenderer or Tune, then broadcasts the
 * menu marks and a view change. A changed world or a newly chosen renderer just sets
 * rebuildPending_; the work waits for Refresh, which therefore has to run before the next round of
 * DrawTile. Tuning rebuilds at once instead.
 */
#include "view/terrain/cTerrain.h"

#include <algorithm>
#include <cstdlib>

#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cRotatableWorld.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/GouraudSwatch.h"
#include "view/terrain/Swatch.h"

namespace {

// Both limits are inclusive: kFirstTile and kLastTile themselves lie on the lot.
bool OutsideLot(int32_t x, int32_t y) {
    return x < kFirstTile || y < kFirstTile || x > kLastTile || y > kLastTile;
}

}  // namespace

// A renderer's place in the array is also its menu command's distance from kCmdTerrainRenderer, so
// the order here can't change alone. Tune also casts slots 5 and 6 to their concrete types.
cTerrain::cTerrain(cRotatableWorld* world, iResFile* objectFile) {
    renderers_[0] = std::make_unique<cSmoothSwatch>(objectFile, &slopeShades_);
    renderers_[1] = std::make_unique<cSwatch>(objectFile, &slopeShades_);
    renderers_[2] = std::make_unique<cLineSparse>();
    renderers_[3] = std::make_unique<cLineDense>();
    renderers_[4] = std::make_unique<cTileRender>();
    renderers_[5] = std::make_unique<cGouraudSwatch>();
    auto colour = std::make_unique<cColorSwatch>();
    colour->SetTerrain(this);
    renderers_[6] = std::move(colour);
    for (auto& renderer : renderers_)
        renderer->SetWorld(world);
    // A missing or malformed table leaves it empty (Problem() says why); only the 8-bit swatches read it,
    // and only from their Init on.
    (void)slopeShades_.Load(objectFile);
    overlay_ = std::make_unique<cOverlayRenderer>();
    overlay_->SetWorld(world);
    // Init returns 0 on failure. The overlay is then dropped, which is why its later uses test for
    // null.
    if (overlay_->Init() == 0)
        overlay_.reset();
    // The colour swatch is preferred; failing that, the first renderer in index order whose Init
    // succeeds. If none does, current_ keeps its initial 0.
    if (renderers_[kColorSwatch]->Init() != 0) {
        current_ = kColorSwatch;
    } else {
        for (int16_t i = 0; i < kRendererCount; ++i) {
            if (i != kColorSwatch && renderers_[static_cast<size_t>(i)]->Init() != 0) {
                current_ = i;
                break;
            }
        }
    }
    UpdateMenuChecks();
}

// The current renderer shuts down before the shade table is released, since the two 8-bit swatches
// hold a pointer to it.
cTerrain::~cTerrain() {
    GetCurrentRenderer()->Shutdown();
    if (overlay_ != nullptr)
        overlay_->Shutdown();
    slopeShades_.Release();
}

void cTerrain::DrawTile(ViewDrawContext& placement, int32_t x, int32_t y, int32_t sx, int32_t sy, uint32_t corners,
                        int32_t zoom) {
    cTerrainRenderer* renderer = GetCurrentRenderer();
    cRotatableWorld* world = renderer->GetWorld();
    const bool overlay =
        overlay_ != nullptr && overlayEnabled_ != 0 && world != nullptr && world->GetFloorAt(CTilePt(x, y, 1)) == 0;
    // Preparation comes before the early returns below, so it also happens for tiles that end up
    // hidden, off the lot or outside the clip.
    renderer->PrepareTile(placement, x, y, corners);
    if (overlay)
        overlay_->PrepareTile(placement, x, y, corners);
    const int32_t c0 = Corner(corners, 0), c1 = Corner(corners, 1), c2 = Corner(corners, 2), c3 = Corner(corners, 3);
    // With c3 above c1 + 4 the bottom corner lies higher on screen than the top one, so the tile
    // is folded away from the viewer. One unit of that is tolerated: c1 = 0, c3 = 5 is still
    // drawn, c3 = 6 is not.
    if (drawingEnabled_ == 0 || OutsideLot(x, y) || c3 > c1 + 5)
        return;
    const int32_t s = zoom + 1;
    // Screen rows of the top, right, left and bottom corners; a corner unit is 1 << s pixels. Flat
    // ground at height 0 and zoom 0 gives sy, sy + 4, sy + 4 and sy + 8, with 8 pixels to either
    // side of sx.
    const int32_t ys[4] = {sy - (c1 << s), sy - ((c2 - 2) << s), sy - ((c0 - 2) << s), sy - ((c3 - 4) << s)};
    MacRect rect{static_cast<int16_t>(*std::min_element(ys, ys + 4)), static_cast<int16_t>(sx - (8 << zoom)),
                 static_cast<int16_t>(*std::max_element(ys, ys + 4)), static_cast<int16_t>(sx + (8 << zoom))};
    renderer->ExtendBounds(x, y, zoom, rect);
    if (overlay) {
        // The overlay extends a copy, and the union is kept, so one clip test serves both
        // renderers.
        MacRect more = rect;
        overlay_->ExtendBounds(x, y, zoom, more);
        rect.top = std::min(rect.top, more.top);
        rect.left = std::min(rect.left, more.left);
        rect.bottom = std::max(rect.bottom, more.bottom);
        rect.right = std::max(rect.right, more.right);
    }
    const MacRect& clip = SpriteClipRect();
    if (rect.bottom <= clip.top || rect.left >= clip.right || rect.right <= clip.left || rect.top >= clip.bottom)
        return;
    const bool clipped =
        rect.top < clip.top || rect.bottom > clip.bottom || rect.right > clip.right || rect.left < clip.left;
    // Compares the corners along the tile's four edges; a difference of 5 still counts as flat.
    if (flatTilesOnly_ != 0 &&
        (std::abs(c1 - c0) > 5 || std::abs(c1 - c2) > 5 || std::abs(c3 - c0) > 5 || std::abs(c3 - c2) > 5))
        return;
    const int32_t left = sx - (8 << zoom);
    // The row of the left and right corners at height 0: 2 << s equals 4 << zoom.
    const int32_t centreY = sy + (4 << zoom);
    // Ground first, so that the overlay's dots land on top of it.
    for (cTerrainRenderer* r : {renderer, overlay ? overlay_.get() : nullptr}) {
        if (r == nullptr)
            continue;
        if (clipped)
            r->DrawTileClipped(left, centreY, corners, zoom);
        else
            r->DrawTile(left, centreY, corners, zoom);
    }
}

// Several changes between two calls cost a single rebuild.
void cTerrain::Refresh() {
    if (rebuildPending_ == 0)
        return;
    GetCurrentRenderer()->Rebuild();
    if (overlay_ != nullptr)
        overlay_->Rebuild();
    rebuildPending_ = 0;
}

void cTerrain::SetOverlayEnabled(bool on) {
    if (IsOverlayEnabled() == on)
        return;
    overlayEnabled_ = on ? 1 : 0;
    UpdateMenuChecks();
    Broadcast(kCmdViewLookChanged, 0);
}

void cTerrain::UpdateMenuChecks() {
    // The renderer items are cleared before the current one is marked; the other way round would
    // wipe the new mark.
    for (int32_t code = kCmdTerrainRenderer; code < kCmdTerrainRenderer + kRendererCount; ++code)
        Broadcast(kCmdMenuUncheck, code);
    Broadcast(kCmdMenuCheck, kCmdTerrainRenderer + current_);
    Broadcast(drawingEnabled_ != 0 ? kCmdMenuCheck : kCmdMenuUncheck, kCmdToggleTerrainDrawing);
    Broadcast(overlayEnabled_ != 0 ? kCmdMenuCheck : kCmdMenuUncheck, kCmdToggleTerrainOverlay);
    Broadcast(flatTilesOnly_ != 0 ? kCmdMenuCheck : kCmdMenuUncheck, kCmdToggleFlatTilesOnly);
}

void cTerrain::ChooseRenderer(int32_t index) {
    // Choosing the current renderer again forces a rebuild.
    if (index == current_) {
        rebuildPending_ = 1;
        return;
    }
    // The flat swatch stays where it is.
    if (index == 1)
        return;
    cTerrainRenderer* chosen = renderers_[static_cast<size_t>(index)].get();
    // The new renderer must start before the old one is shut down, so a failed Init leaves the
    // current one working.
    if (chosen->Init() == 0)
        return;
    GetCurrentRenderer()->Shutdown();
    current_ = static_cast<int16_t>(index);
    rebuildPending_ = 1;
}

// The colour swatch also takes the gouraud steps, so whenever colour is set, gouraud is too.
void cTerrain::Tune(int16_t code) {
    auto* gouraud = current_ == kGouraudSwatch || current_ == kColorSwatch
                        ? static_cast<cGouraudSwatch*>(GetCurrentRenderer())
                        : nullptr;
    auto* colour = current_ == kColorSwatch ? static_cast<cColorSwatch*>(GetCurrentRenderer()) : nullptr;
    bool rebuild = true;
    switch (code) {
        case kCmdGroundTuningDot:
        case kCmdGroundTuningComma:
        case kCmdGroundTuningSlash:
        case kCmdGroundDither1Up:
        case kCmdGroundDither1Down:
        case kCmdGroundDither3Up:
        case kCmdGroundDither3Down:
        case kCmdGroundJitterUp:
        case kCmdGroundJitterDown:
        case kCmdGroundCycleShades:
            if (gouraud == nullptr)
                return;
            // Dot, comma and slash are matched first because the <= tests after them rely on the
            // numeric order of the dither and jitter codes. What falls through to the last branch
            // is kCmdGroundCycleShades.
            if (code == kCmdGroundTuningDot)
                gouraud->StepLatitude();
            else if (code == kCmdGroundTuningComma)
                gouraud->StepLongitude();
            else if (code == kCmdGroundTuningSlash)
                gouraud->StepRampPosition();
            else if (code <= kCmdGroundDither1Down)
                gouraud->StepDitherOffset1(code == kCmdGroundDither1Up ? 1 : -1);
            else if (code <= kCmdGroundDither3Down)
                gouraud->StepDitherOffset3(code == kCmdGroundDither3Up ? 1 : -1);
            else if (code <= kCmdGroundJitterDown)
                gouraud->StepJitterEnvelope(code == kCmdGroundJitterUp ? 1 : -1);
            else
                gouraud->CycleNumShades();
            break;
        default:
            if (colour == nullptr)
                return;
            // Stepping the colour count and writing the parameters return without calling Rebuild
            // here.
            if (code == kCmdGroundColorsUp || code == kCmdGroundColorsDown) {
                colour->StepNumColors(code == kCmdGroundColorsUp ? 1 : -1);
                return;
            }
            if (code == kCmdGroundWriteParams) {
                colour->WriteColorTable();
                colour->WriteParams();
                return;
            }
            if (code == kCmdGroundBrownBackground)
                colour->ToggleBrownBackground();
            else
                colour->ToggleBladeGrass();
            // Just the brown background and blade grass codes get this far, and the grass toggle
            // skips the rebuild.
            rebuild = code != kCmdGroundBladeGrass;
            break;
    }
    if (rebuild)
        gouraud->Rebuild();
}

// Returns 1 for a command handled here and 0 for one that isn't. A handled command counts as such
// even when it had no effect, such as a tuning key the current renderer doesn't take.
int16_t cTerrain::DoCommand(int16_t code, int32_t argument) {
    (void)argument;
    // Only marks the rebuild: no menu state changes, and no view change is broadcast from here.
    if (code == kCmdWorldChanged) {
        rebuildPending_ = 1;
        return 1;
    }
    if (code >= kCmdTerrainRenderer && code < kCmdTerrainRenderer + kRendererCount) {
        ChooseRenderer(code - kCmdTerrainRenderer);
    } else if (code == kCmdToggleTerrainDrawing) {
        drawingEnabled_ = drawingEnabled_ != 0 ? 0 : 1;
    } else if (code == kCmdToggleTerrainOverlay) {
        overlayEnabled_ = overlayEnabled_ != 0 ? 0 : 1;
    } else if (code == kCmdToggleFlatTilesOnly) {
        flatTilesOnly_ = flatTilesOnly_ != 0 ? 0 : 1;
    } else if (code == kCmdPartOfDayChanged) {
        if (current_ == kColorSwatch && simulator_ != nullptr)
            static_cast<cGouraudSwatch*>(GetCurrentRenderer())->SetLatitudeForDayPart(simulator_->GetDayPeriod());
    } else if (code == kCmdGroundTuningDot || code == kCmdGroundTuningComma || code == kCmdGroundTuningSlash ||
               (code >= kCmdGroundDither1Up && code <= kCmdGroundBladeGrass)) {
        Tune(code);
    } else {
        return 0;
    }
    // Runs even if ChooseRenderer refused the switch, so the mark stays on the renderer really in
    // use.
    UpdateMenuChecks();
    Broadcast(kCmdViewLookChanged, 0);
    return 1;
}
