// The terrain tweaker: the colour-swatch ground renderer's four colours, light direction and grass
// parameters, edited while the game runs. Apply hands them to the renderer, which redraws the ground;
// Dump writes its colour table and parameters to their files.
#pragma once

#include <array>
#include <cstdint>

#include "editor/live/LiveObjectWindow.h"

class cColorSwatch;
class CDialog;
struct SwatchParams;

// The renderer the game's terrain draws with now when it is the colour swatch; null otherwise.
cColorSwatch* GetCurrentColorSwatch();

// The R, G and B edits of one colour (0xRRGGBB). Values are not range-checked: one above 255 spills into
// the next channel.
class RgbEdits {
public:
    RgbEdits(CDialog* dialog, uint32_t red, uint32_t green, uint32_t blue)
        : mDialog(dialog), mRed(red), mGreen(green), mBlue(blue) {}
    // Writes the three channels, only when the colour differs from what the edits hold.
    void Set(int32_t colour);
    // (r << 16) | (g << 8) | b from the edits; 0 unless all three exist.
    int32_t Get() const;

private:
    bool Exist() const;

    CDialog* mDialog;
    uint32_t mRed;
    uint32_t mGreen;
    uint32_t mBlue;
};

class CTerrainTweakDialog : public LiveObjectWindow {
public:
    enum ColorSlot : int32_t { kLightGreen, kDarkGreen, kLightBrown, kDarkBrown, kColorSlots };

    // Command 40002: a new modeless tweaker; null when it could not be made.
    static CTerrainTweakDialog* Open();

    void ShowParams(const SwatchParams& params);
    void ReadParams(SwatchParams& params);

    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnControlNotify(uint32_t id, uint32_t code) override;

    int32_t GetColor(int32_t slot) const { return mColors.at(static_cast<size_t>(slot)); }

private:
    CTerrainTweakDialog();

    std::array<int32_t, kColorSlots> mColors{};
    RgbEdits mRgb;
};
