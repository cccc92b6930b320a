/*
 * Carries the colour-swatch renderer's parameters to the dialog's edits and back. OnInitDialog
 * fills the controls once from the renderer; Apply reads the renderer's parameters, lays the edits
 * over them and hands the result back. The three RGB edits show just one of the four colours, and
 * mColors holds them all, so the edits have to be copied into mColors before another colour is
 * shown or the parameters are read. The renderer is looked up again for each command, and without
 * a colour swatch Apply and Dump do nothing.
 */
#include "editor/live/CTerrainTweakDialog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/app/EditorGameHost.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/WindowKinds.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "host/Time.h"
#include "resfile/base/MathConstants.h"
#include "view/terrain/GouraudSwatch.h"
#include "view/terrain/cTerrain.h"

namespace {

// In the order of ColorSlot: the index of a list item is used directly as the index into mColors.
const char* const kColorNames[] = {"Light Green", "Dark Green", "Light Brown", "Dark Brown"};

std::string Integer(int32_t value) {
    return std::to_string(value);
}

// Shows an angle as a multiple of pi, so 0.785398 radians reads "0.250000". ReadParams multiplies
// by the same constant to get the radians back.
std::string Angle(float radians) {
    char text[32];
    std::snprintf(text, sizeof text, "%5f", static_cast<double>(radians) / kPiEightFigures);
    return text;
}

}  // namespace

// The host, its terrain and a renderer of the right type are each checked, as dynamic_cast gives
// null for another kind of renderer. Callers here use the pointer within one command and do not
// store it.
cColorSwatch* GetCurrentColorSwatch() {
    IEditorGameHost* game = GetEditorGameHost();
    cTerrain* terrain = game != nullptr ? game->GetTerrain() : nullptr;
    return terrain != nullptr ? dynamic_cast<cColorSwatch*>(terrain->GetCurrentRenderer()) : nullptr;
}

bool RgbEdits::Exist() const {
    return mDialog->GetDlgItem(mRed) != nullptr && mDialog->GetDlgItem(mGreen) != nullptr &&
           mDialog->GetDlgItem(mBlue) != nullptr;
}

void RgbEdits::Set(int32_t colour) {
    if (!Exist() || colour == Get())
        return;
    // Splits 0xRRGGBB by shifting and masking: 0x4080C0 gives 64, 128 and 192.
    mDialog->SetDlgItemText(mRed, Integer((colour >> 16) & 255));
    mDialog->SetDlgItemText(mGreen, Integer((colour >> 8) & 255));
    mDialog->SetDlgItemText(mBlue, Integer(colour & 255));
}

int32_t RgbEdits::Get() const {
    if (!Exist())
        return 0;
    // atoi turns empty or non-numeric text into 0. The cast to unsigned keeps the left shifts
    // below well defined for negative or large numbers.
    const auto channel = [this](uint32_t id) {
        return static_cast<uint32_t>(std::atoi(mDialog->GetDlgItemText(id).c_str()));
    };
    return static_cast<int32_t>((channel(mRed) << 16) | (channel(mGreen) << 8) | channel(mBlue));
}

CTerrainTweakDialog* CTerrainTweakDialog::Open() {
    return Opened(new CTerrainTweakDialog());
}

// mRgb gets the dialog before its window is made. That works because RgbEdits stores only the
// pointer and the ids, and looks the controls up at each use.
CTerrainTweakDialog::CTerrainTweakDialog()
    : LiveObjectWindow(kDialogTerrainTweak, kKindTerrainTweak),
      mRgb(this, kControlTerrainRed, kControlTerrainGreen, kControlTerrainBlue) {}

bool CTerrainTweakDialog::OnInitDialog() {
    for (const char* name : kColorNames)
        AddItem(kControlTerrainColors, name);
    // Must come before ShowParams, which fills the RGB edits from the selected colour and leaves
    // them alone when nothing is selected.
    SelectItem(kControlTerrainColors, kLightGreen);
    if (cColorSwatch* swatch = GetCurrentColorSwatch()) {
        SwatchParams params{};
        swatch->GetParams(params);
        ShowParams(params);
    }
    return true;
}

// Takes over all four colours but shows just the selected one; the others wait in mColors until
// they are chosen in the list.
void CTerrainTweakDialog::ShowParams(const SwatchParams& params) {
    mColors = {static_cast<int32_t>(params.lightGreen), static_cast<int32_t>(params.darkGreen),
               static_cast<int32_t>(params.lightBrown), static_cast<int32_t>(params.darkBrown)};
    const int32_t slot = GetSelectedItem(kControlTerrainColors);
    if (slot >= 0 && slot < kColorSlots)
        mRgb.Set(mColors[static_cast<size_t>(slot)]);
    SetDlgItemText(kControlTerrainLatitude, Angle(params.latitude));
    SetDlgItemText(kControlTerrainLongitude, Angle(params.longitude));
    CheckDlgButton(kControlTerrainSpriteGrass, params.enableSpriteGrass != 0);
    CheckDlgButton(kControlTerrainBladeGrass, params.enableBladeGrass != 0);
    CheckDlgButton(kControlTerrainOverlay, params.overlayEnabled != 0);
    CheckDlgButton(kControlTerrainInverted, params.shadeDispInvertible != 0);
    CheckDlgButton(kControlTerrainSmallScale, params.drawSmallGrass != 0);
    SetDlgItemText(kControlTerrainShadeMin, Integer(params.shadeDispMin));
    SetDlgItemText(kControlTerrainShadeMax, Integer(params.shadeDispMax));
    SetDlgItemText(kControlTerrainZeroDensity, Integer(params.grassZeroDensityValue));
    SetDlgItemText(kControlTerrainHighDensity, Integer(params.grassHighDensityValue));
    SetDlgItemText(kControlTerrainMaxBlades, Integer(params.maxGrassBladesPerTile));
    SetDlgItemText(kControlTerrainSeed, Integer(params.grassRandSeed));
}

// Overwrites only the fields that have a control here and leaves the rest of `params` as the
// caller passed it, which is why Apply fills the structure from the renderer first.
void CTerrainTweakDialog::ReadParams(SwatchParams& params) {
    // Numbers typed for the selected colour may exist only in the edits so far. Without this copy,
    // Apply would send the colour's earlier value.
    const int32_t slot = GetSelectedItem(kControlTerrainColors);
    if (slot >= 0 && slot < kColorSlots)
        mColors[static_cast<size_t>(slot)] = mRgb.Get();
    params.lightGreen = static_cast<uint32_t>(mColors[kLightGreen]);
    params.darkGreen = static_cast<uint32_t>(mColors[kDarkGreen]);
    params.lightBrown = static_cast<uint32_t>(mColors[kLightBrown]);
    params.darkBrown = static_cast<uint32_t>(mColors[kDarkBrown]);
    // The reverse of Angle: "0.25" becomes 0.785398 radians, and text without a number becomes 0.
    params.latitude = static_cast<float>(std::atof(GetDlgItemText(kControlTerrainLatitude).c_str()) * kPiEightFigures);
    params.longitude =
        static_cast<float>(std::atof(GetDlgItemText(kControlTerrainLongitude).c_str()) * kPiEightFigures);
    const auto flag = [this](uint32_t id) { return static_cast<uint8_t>(IsDlgButtonChecked(id) ? 1 : 0); };
    params.enableSpriteGrass = flag(kControlTerrainSpriteGrass);
    params.enableBladeGrass = flag(kControlTerrainBladeGrass);
    params.overlayEnabled = flag(kControlTerrainOverlay);
    params.shadeDispInvertible = flag(kControlTerrainInverted);
    params.drawSmallGrass = flag(kControlTerrainSmallScale);
    // Text without a leading number reads as 0, and no range is checked before the values go to
    // the renderer.
    const auto integer = [this](uint32_t id) { return static_cast<int32_t>(std::atoi(GetDlgItemText(id).c_str())); };
    params.shadeDispMin = integer(kControlTerrainShadeMin);
    params.shadeDispMax = integer(kControlTerrainShadeMax);
    params.grassZeroDensityValue = integer(kControlTerrainZeroDensity);
    params.grassHighDensityValue = integer(kControlTerrainHighDensity);
    params.maxGrassBladesPerTile = integer(kControlTerrainMaxBlades);
    params.grassRandSeed = integer(kControlTerrainSeed);
}

bool CTerrainTweakDialog::OnCommand(uint32_t id) {
    switch (id) {
        case kControlTerrainApply:
            if (cColorSwatch* swatch = GetCurrentColorSwatch()) {
                SwatchParams params{};
                swatch->GetParams(params);
                ReadParams(params);
                swatch->SetParams(params);
            }
            return true;
        case kControlTerrainDump:
            // Writes what the renderer holds, so edits that were not applied yet are not in the
            // dump.
            if (cColorSwatch* swatch = GetCurrentColorSwatch()) {
                swatch->WriteColorTable();
                swatch->WriteParams();
            }
            return true;
        case kControlTerrainReseed: {
            // Mixes the tick count into the seed with wrapping unsigned arithmetic: seed 5 at tick
            // 1000 gives 5 ^ 1000001 = 1000004. A square is 0 or 1 modulo 4, so t * t + 1 cannot
            // wrap to 0 and the seed does change. Only the edit is rewritten; the renderer gets
            // the new seed with the next Apply.
            const uint32_t t = GetTickCount();
            const uint32_t seed = static_cast<uint32_t>(std::atoi(GetDlgItemText(kControlTerrainSeed).c_str()));
            SetDlgItemText(kControlTerrainSeed, Integer(static_cast<int32_t>(seed ^ (t * t + 1))));
            return true;
        }
        default:
            return LiveObjectWindow::OnCommand(id);
    }
}

// Relies on the list still reporting the old colour when it opens and the new one after a choice.
// With Dark Green selected, red set to 10 and Light Brown then chosen, slot 1 keeps the 10 and the
// edits show slot 2.
void CTerrainTweakDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id != kControlTerrainColors)
        return;
    const int32_t slot = GetSelectedItem(kControlTerrainColors);
    if (slot < 0 || slot >= kColorSlots)
        return;
    // Opening the list keeps what the edits show in the colour chosen so far; a new choice shows its own.
    if (code == kJXNotifyComboOpening)
        mColors[static_cast<size_t>(slot)] = mRgb.Get();
    else if (code == kJXNotifyComboChoice)
        mRgb.Set(mColors[static_cast<size_t>(slot)]);
}
