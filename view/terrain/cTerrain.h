// The ground of the lot: a family of renderers of which one is current, drawing tile by tile into the
// house view's static layer, and a dotted grid over the tiles that have no floor. It answers the menu
// commands that choose the renderer and switch the grid and the drawing, and the ground tuning keys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "sim/tree/Commander.h"
#include "view/terrain/SlopeShadeTable.h"
#include "view/terrain/cTerrainRenderer.h"

class cRotatableWorld;
class iResFile;
class cSimulator;

// The ground renderers' tuning commands from the debug menus and the editor's terrain dialog.
enum GroundTuningCommand : int16_t {
    kCmdGroundDither1Up = 10000,
    kCmdGroundDither1Down = 10001,
    kCmdGroundDither3Up = 10002,
    kCmdGroundDither3Down = 10003,
    kCmdGroundJitterUp = 10004,
    kCmdGroundJitterDown = 10005,
    kCmdGroundColorsUp = 10006,
    kCmdGroundColorsDown = 10007,
    kCmdGroundWriteParams = 10008,
    kCmdGroundCycleShades = 10009,
    kCmdGroundBrownBackground = 10010,
    kCmdGroundBladeGrass = 10011,
};

class cTerrain : public Commander {
public:
    static constexpr int32_t kRendererCount = 7;
    static constexpr int32_t kColorSwatch = 6;
    static constexpr int32_t kGouraudSwatch = 5;

    // The slope shades come from the object file's 'LGHT' 128 when it has a sound one.
    explicit cTerrain(cRotatableWorld* world = nullptr, iResFile* objectFile = nullptr);
    ~cTerrain() override;

    cTerrainRenderer* GetCurrentRenderer() const { return renderers_[static_cast<size_t>(current_)].get(); }
    int32_t GetCurrentIndex() const { return current_; }
    cTerrainRenderer* GetRenderer(int32_t index) const { return renderers_[static_cast<size_t>(index)].get(); }
    bool HasOverlay() const { return overlay_ != nullptr; }

    // One tile of the first floor pass: (x, y) the view tile, (sx, sy) its top corner on flat ground.
    void DrawTile(ViewDrawContext& placement, int32_t x, int32_t y, int32_t sx, int32_t sy, uint32_t corners,
                  int32_t zoom);
    // Carries out a pending rebuild.
    void Refresh();
    void SetOverlayEnabled(bool on);
    bool IsOverlayEnabled() const { return overlayEnabled_ != 0; }
    void UpdateMenuChecks();
    int16_t DoCommand(int16_t code, int32_t argument) override;

    bool IsRebuildPending() const { return rebuildPending_ != 0; }
    const SlopeShadeTable& GetSlopeShadeTable() const { return slopeShades_; }
    // The simulator whose part of the day the grass light follows; none leaves the light as it is.
    void SetSimulator(const cSimulator* simulator) { simulator_ = simulator; }

private:
    void ChooseRenderer(int32_t index);
    void Tune(int16_t code);

    std::array<std::unique_ptr<cTerrainRenderer>, kRendererCount> renderers_;
    std::unique_ptr<cTerrainRenderer> overlay_;
    int16_t current_ = 0;
    uint8_t overlayEnabled_ = 1;
    uint8_t drawingEnabled_ = 1;
    uint8_t rebuildPending_ = 0;
    uint8_t flatTilesOnly_ = 0;
    SlopeShadeTable slopeShades_;
    const cSimulator* simulator_ = nullptr;
};
