// The terrain tweaker over the colour-swatch ground: its parameters shown and read back, a typed colour
// kept when the colour list opens, Apply (the renderer takes the values and the view hears 129), Dump's
// two files, Reseed, and a ground drawn by another renderer (empty fields, Apply and Dump do nothing).
#include "editor/live/CTerrainTweakDialog.h"

#include <filesystem>

#include "editor/app/COrvexApp.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/LiveObjectFixture.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "host/Time.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/cRotatableWorld.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/terrain/GouraudSwatch.h"

namespace {

// Drives the tweaker dialog through its item texts, notifications and commands, against a terrain
// that the fixture builds and hangs on the game. The tests open the dialog with the editor's own
// menu command and find it again in the commander chain. Values go from the swatch into the
// dialog's fields, and come back through ReadParams or Apply. The swatch is reached through
// GetCurrentColorSwatch, which gives null once the terrain uses the Gouraud renderer. The listener
// declared here counts the look-changed command that Apply sends; no call registers it, so being
// constructed as a Commander puts it in the command's reach.
class CountingListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t) override {
        heard += code == kCmdViewLookChanged ? 1 : 0;
        return 0;
    }
    int32_t heard = 0;
};

// The screen's pixel format the ground renderers build their tables for.
class Colours : public GameColors {
public:
    Colours() { SetGameColors(this); }
    // Clears the global instead of restoring an earlier one, so two of these must not overlap.
    ~Colours() override { SetGameColors(nullptr); }
    // A copy's destructor would clear the global while the original still stands, so copying is
    // ruled out.
    Colours(const Colours&) = delete;
    Colours& operator=(const Colours&) = delete;
    int32_t GetPixelFormat() const override { return kPixelFormat565; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }
};

class TerrainTweakDialogTest : public InspectorTest {
protected:
    // The base set-up comes first. The game then gets a plain pointer, and the fixture keeps
    // ownership of the terrain.
    void SetUp() override {
        InspectorTest::SetUp();
        terrain = std::make_unique<cTerrain>(&ground);
        game.terrain = terrain.get();
    }
    // The reverse order of SetUp: the base is torn down while game.terrain still points at a
    // living terrain, and the terrain is freed afterwards.
    void TearDown() override {
        InspectorTest::TearDown();
        terrain.reset();
    }
    // Opens the dialog by its menu command, then walks the whole commander chain and keeps the
    // last tweaker that has a window. The result is null if there is none, so callers assert on it
    // before use.
    CTerrainTweakDialog* OpenFromMenu() {
        EXPECT_TRUE(gEditorApp->OnCommand(kCmdShowTerrainTweaker));
        CTerrainTweakDialog* found = nullptr;
        for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
            if (auto* dialog = dynamic_cast<CTerrainTweakDialog*>(c);
                dialog != nullptr && dialog->GetWindow() != nullptr)
                found = dialog;
        }
        return found;
    }
    // Joins the texts as they stand, without parsing them, so three empty fields give ",,".
    static std::string Rgb(CTerrainTweakDialog& dialog) {
        return dialog.GetDlgItemText(kControlTerrainRed) + "," + dialog.GetDlgItemText(kControlTerrainGreen) + "," +
               dialog.GetDlgItemText(kControlTerrainBlue);
    }

    // Members are built in this order and destroyed in reverse, so the pixel format is installed
    // before the ground exists and outlives it.
    Colours colours;
    cRotatableWorld ground{64};
    std::unique_ptr<cTerrain> terrain;
};

TEST_F(TerrainTweakDialogTest, TheParametersAreShownAndReadBack) {
    cColorSwatch* swatch = GetCurrentColorSwatch();
    ASSERT_NE(swatch, nullptr);
    SwatchParams params{};
    // Starting from the swatch's own values keeps the fields not set below meaningful for the
    // comparison at the end.
    swatch->GetParams(params);
    params.lightGreen = 0x102030;
    // Angles are shown in units of pi: pi / 2 appears as 0.500000 and -pi as -1.000000.
    params.latitude = 3.1415927f / 2;
    params.longitude = -3.1415927f;
    params.shadeDispMin = 7;
    params.grassRandSeed = -12345;
    params.enableSpriteGrass = 1;
    params.drawSmallGrass = 0;
    swatch->SetParams(params);

    CTerrainTweakDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), "Terrain Tweak");
    EXPECT_EQ(dialog->GetItemText(kControlTerrainColors, dialog->GetSelectedItem(kControlTerrainColors)),
              "Light Green");
    EXPECT_EQ(Rgb(*dialog), "16,32,48");
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainLatitude), "0.500000");
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainLongitude), "-1.000000");
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainShadeMin), "7");
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainSeed), "-12345");
    EXPECT_TRUE(dialog->IsDlgButtonChecked(kControlTerrainSpriteGrass));
    EXPECT_FALSE(dialog->IsDlgButtonChecked(kControlTerrainSmallScale));

    SwatchParams back{};
    // The target starts zeroed, so values that match must have come from the dialog. Dark brown is
    // not the colour on show, which proves that the colours outside the three fields are read back
    // too.
    dialog->ReadParams(back);
    EXPECT_EQ(back.lightGreen, params.lightGreen);
    EXPECT_EQ(back.darkBrown, params.darkBrown);
    // The text holds six decimals of a multiple of pi, so rounding can cost about 0.0000005 * pi,
    // or 0.0000016, which is well inside the tolerance.
    EXPECT_NEAR(back.latitude, params.latitude, 1e-5);
    EXPECT_NEAR(back.longitude, params.longitude, 1e-5);
    EXPECT_EQ(back.shadeDispMin, 7);
    EXPECT_EQ(back.grassRandSeed, -12345);
    EXPECT_EQ(back.maxGrassBladesPerTile, params.maxGrassBladesPerTile);
    EXPECT_EQ(back.enableSpriteGrass, 1);
    EXPECT_EQ(back.enableBladeGrass, params.enableBladeGrass);
    EXPECT_EQ(back.drawSmallGrass, 0);
    EXPECT_EQ(back.overlayEnabled, params.overlayEnabled);
}

TEST_F(TerrainTweakDialogTest, ATypedColourIsKeptWhenTheListOpensAndApplyRedrawsTheGround) {
    CTerrainTweakDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    cColorSwatch* swatch = GetCurrentColorSwatch();
    const uint32_t darkGreen = swatch->fDarkGreen;
    dialog->SetDlgItemText(kControlTerrainRed, "1");
    dialog->SetDlgItemText(kControlTerrainGreen, "2");
    dialog->SetDlgItemText(kControlTerrainBlue, "300");  // not range-checked: spills into green
    // Opening the list keeps the typed colour; choosing Dark Green shows its own.
    dialog->OnControlNotify(kControlTerrainColors, kJXNotifyComboOpening);
    // 300 is 256 + 44, so its high bit joins the green byte: 2 becomes 3, blue keeps 44, and the
    // colour is 0x01032C.
    EXPECT_EQ(dialog->GetColor(CTerrainTweakDialog::kLightGreen), (1 << 16) | (2 << 8) | 300);
    // The new item is selected before the notification is sent, so the handler finds Dark Green as
    // the current choice.
    dialog->SelectItem(kControlTerrainColors, CTerrainTweakDialog::kDarkGreen);
    dialog->OnControlNotify(kControlTerrainColors, kJXNotifyComboChoice);
    EXPECT_EQ(Rgb(*dialog), std::to_string((darkGreen >> 16) & 255) + "," + std::to_string((darkGreen >> 8) & 255) +
                                "," + std::to_string(darkGreen & 255));
    // A new dark green typed and applied without touching the list.
    dialog->SetDlgItemText(kControlTerrainGreen, "99");
    dialog->SetDlgItemText(kControlTerrainSeed, "4242");
    // Created after the dialog is open, so the count covers just the Apply command.
    CountingListener view;
    dialog->OnCommand(kControlTerrainApply);
    EXPECT_EQ(view.heard, 1);
    // The list now stands on Dark Green, yet the light green typed earlier is applied as well:
    // Apply takes the colours the dialog keeps, not just the one on show.
    EXPECT_EQ(swatch->fLightGreen, static_cast<uint32_t>((1 << 16) | (2 << 8) | 300));
    EXPECT_EQ((swatch->fDarkGreen >> 8) & 255, 99u);
    EXPECT_EQ(swatch->fGrassRandSeed, 4242);
}

TEST_F(TerrainTweakDialogTest, DumpWritesBothFilesAndReseedFromZeroGivesTSquaredPlusOne) {
    CTerrainTweakDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    TempFolder folder;
    // The dump uses names relative to the working directory. That directory belongs to the whole
    // process, so it is switched for this one command and put back at once.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    dialog->OnCommand(kControlTerrainDump);
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "AdvSwatchParams.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "AdvSwatchColorTable"));

    dialog->SetDlgItemText(kControlTerrainSeed, "0");
    const uint32_t t = GetTickCount();
    dialog->OnCommand(kControlTerrainReseed);
    // The product wraps at 32 bits and is shown as signed: a tick count of 50000 gives 2500000001,
    // which reads -1794967295.
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainSeed), std::to_string(static_cast<int32_t>(t * t + 1)));
}

TEST_F(TerrainTweakDialogTest, AnotherGroundRendererLeavesTheFieldsEmptyAndTheButtonsIdle) {
    // A renderer is picked by adding its index to the base command, and 1 reports that the terrain
    // took it.
    ASSERT_EQ(terrain->DoCommand(kCmdTerrainRenderer + cTerrain::kGouraudSwatch, 0), 1);
    EXPECT_EQ(GetCurrentColorSwatch(), nullptr);
    CTerrainTweakDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rgb(*dialog), ",,");
    EXPECT_EQ(dialog->GetDlgItemText(kControlTerrainLatitude), "");
    CountingListener view;
    // A fresh folder, so finding it empty afterwards proves that Dump wrote nothing.
    TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    dialog->OnCommand(kControlTerrainApply);
    dialog->OnCommand(kControlTerrainDump);
    std::filesystem::current_path(before);
    EXPECT_EQ(view.heard, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
