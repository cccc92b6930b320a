// The application's interface look: the control manager's colours, fonts, button images and interface
// sounds, and the game's cursors, with a line for everything that could not be loaded.
#include "framework/gfx/controls/JXControlFont.h"
#include "game/app/InterfaceBitmapIds.h"
#include "game/app/cTovisApp.h"

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "framework/platform/QLUtility.h"
#include "framework/platform/cQLFile.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "game/shell/GameCursors.h"
#include "host/ShownName.h"

namespace {

// The window look: control colours by id (id 3 is not set).
struct LookColor {
    int32_t id;
    uint8_t red, green, blue;
};
constexpr LookColor kLookColors[] = {{0, 255, 0, 255},  {1, 189, 188, 188}, {2, 255, 255, 255},  {4, 0, 0, 0},
                                     {5, 128, 0, 0},    {6, 0, 128, 0},     {7, 128, 128, 64},   {8, 0, 0, 128},
                                     {9, 128, 0, 128},  {10, 0, 128, 128},  {11, 128, 128, 128}, {12, 192, 192, 192},
                                     {13, 255, 0, 0},   {14, 0, 255, 0},    {15, 255, 255, 0},   {16, 0, 0, 255},
                                     {17, 0, 255, 255}, {18, 255, 255, 255}};

// The look's images: resource id, control slot, and how the image is keyed.
enum LookKey { kNotKeyed, kKeyedSlot, kKeyMagenta, kKeyColorZero };
struct LookBitmap {
    int32_t resourceId;
    uint32_t slot;
    LookKey key;
};
constexpr LookBitmap kLookBitmaps[] = {{kBmpLookPushButton, kLookBitmapPushButton, kKeyedSlot},
                                       {kBmpLookCheckBox, kLookBitmapCheckBox, kNotKeyed},
                                       {kBmpLookSliderH, kLookBitmapSliderH, kNotKeyed},
                                       {kBmpLookSliderV, kLookBitmapSliderV, kNotKeyed},
                                       {kBmpLookScrollBar, kLookBitmapScrollBar, kNotKeyed},
                                       {kBmpLookDialogFrame, kLookBitmapDialogFrame, kNotKeyed},
                                       {kBmpLookSpinner, kLookBitmapSpinner, kKeyMagenta},
                                       {kBmpLookCombo, kLookBitmapCombo, kNotKeyed},
                                       {kBmpLookListFrame, kLookBitmapListBoxB, kNotKeyed},
                                       {kBmpLookListRow, kLookBitmapListBoxA, kNotKeyed},
                                       {kBmpLookPieCentre, kLookBitmapPieCentre, kKeyColorZero},
                                       {kBmpLookPieRing, kLookBitmapPieCentreAlt, kKeyColorZero}};

// The interface sounds, in the folder "Res\Sound\Shared\Sys\" of the data folder.
struct LookSound {
    const char* file;
    uint32_t slot;
};
constexpr LookSound kLookSounds[] = {
    {"BtnDown.WAV", kLookSoundButtonDown}, {"BtnUp.WAV", kLookSoundButtonUp}, {"Error.WAV", kLookSoundError}};

// The cursor files, in the folder "res\\ui\\shared\\cursors\\" of the data folder; the first four ids
// replace what the cursor manager holds under them.
struct LookCursor {
    int32_t id;
    const char* file;
};
constexpr LookCursor kLookCursors[] = {{kGameCursorArrow, "arrow.cur"},        {kGameCursorEdit, "edit.cur"},
                                       {kGameCursorNoDrop, "nodrop.cur"},      {kGameCursorHelp, "help.cur"},
                                       {kGameCursorHand, "hand.cur"},          {kGameCursorFinger, "finger.cur"},
                                       {kGameCursorDelete, "TovisDelete.cur"}, {kGameCursorLevel, "TovisLevel.cur"},
                                       {kGameCursorLower, "TovisLower.cur"},   {kGameCursorMove, "TovisMove.cur"},
                                       {kGameCursorPlace, "TovisPlace.cur"},   {kGameCursorRaise, "TovisRaise.cur"},
                                       {kGameCursorRotate, "TovisRotate.cur"}, {kGameCursorWater1, "TovisWater1.cur"},
                                       {kGameCursorWater2, "TovisWater2.cur"}, {kGameCursorWater3, "TovisWater3.cur"},
                                       {kGameCursorWater4, "TovisWater4.cur"}, {kGameCursorGrab, "TovisHand.cur"}};
constexpr int32_t kReplacedCursors[] = {kGameCursorArrow, kGameCursorEdit, kGameCursorNoDrop, kGameCursorHelp};

// The size of every look font (their face is the interface's, kJXControlFontFace).
constexpr int32_t kLookFontSize = 17;
constexpr uint32_t kLookCaptionStyle = 17;

}  // namespace

void cTovisApp::SetupUILook() {
    mLookErrors.clear();
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
    static_assert(sizeof kLookColors / sizeof kLookColors[0] == 18);
    for (const LookColor& color : kLookColors)
        look->SetColor(static_cast<uint32_t>(color.id), graphics->MakeColor(color.red, color.green, color.blue));

    // Fonts 0 to 2 are one font: each id holds its own reference.
    cIJXFontSys* fonts = gFrameWork->GetFontSystem();
    const uint32_t ink = graphics->MakeColor(73, 57, 31);
    for (uint32_t id = 0; id < 3; ++id)
        RegisterLookFont(id, fonts->GetFont(kJXControlFontFace, kLookFontSize, 0, ink));
    RegisterLookFont(kLookFontCaption, fonts->GetFont(kJXControlFontFace, kLookFontSize, kLookCaptionStyle,
                                                      graphics->MakeColor(255, 255, 255)));

    for (const LookBitmap& entry : kLookBitmaps) {
        cJXBMP* image = nullptr;
        const bool listed = LoadBMPResource(entry.resourceId, &image, kJXColor565);
        if (image == nullptr) {
            NoteLookError(LookBitmapError(entry.resourceId, listed));
            continue;
        }
        if (entry.key == kKeyMagenta)
            image->SetColorKey(graphics->MakeColor(255, 0, 255));
        else if (entry.key == kKeyColorZero)
            image->SetColorKey(look->GetColor(kLookColorTransparent));
        if (!look->SetBitmap(entry.slot, image, entry.key == kKeyedSlot || entry.key == kKeyMagenta))
            delete image;  // the controls already hold the earlier one
    }

    cJXSndSys* sound = gFrameWork->GetSoundSystem();
    const cQLString folder = JoinPath(mDataFolder.GetCString(), "Res\\Sound\\Shared\\Sys\\");
    for (const LookSound& entry : kLookSounds) {
        const cQLString path = JoinPath(folder.GetCString(), entry.file);
        if (!FileCanBeOpened(path)) {
            cQLString text;
            text.Sprintf("Interface sound \"%s\" cannot be opened: missing or unreadable.",
                         host::ShownName(path.GetCString()).c_str());
            NoteLookError(text);
            continue;
        }
        if (sound == nullptr)
            continue;
        // The sound system keeps it by key; the look releases it through the key at its shut-down.
        cJXSnd* loaded = sound->CreateSound(&path, kSourceLoadWhole);
        if (sound->AddSound(loaded))
            look->SetSound(entry.slot, loaded->GetKey());
        else
            loaded->Release();
    }

    cQLCursorManager* cursors = gWinMgr != nullptr ? gWinMgr->GetCursorManager() : nullptr;
    if (cursors == nullptr)
        return;
    for (int32_t id : kReplacedCursors)
        cursors->RemoveCursor(id, true);
    const cQLString cursorFolder = JoinPath(mDataFolder.GetCString(), "res\\ui\\shared\\cursors\\");
    for (const LookCursor& entry : kLookCursors) {
        // A cursor that does not load is still registered: it shows no pointer.
        auto* cursor = new cQLCursor(JoinPath(cursorFolder.GetCString(), entry.file));
        if (cursor->GetLoadError().GetLength() != 0) {
            cQLString text;
            text.Sprintf("Interface cursor %d: %s", static_cast<int>(entry.id), cursor->GetLoadError().GetCString());
            NoteLookError(text);
        }
        if (!cursors->AddCursor(cursor, entry.id))
            delete cursor;
    }
}

void cTovisApp::RegisterLookFont(uint32_t id, cJXFont* font) {
    if (font == nullptr) {
        cQLString text;
        text.Sprintf("Interface font %u cannot be made.", static_cast<unsigned>(id));
        NoteLookError(text);
        return;
    }
    if (!GetWinCtrlMgr()->SetFont(id, font))
        gFrameWork->GetFontSystem()->ReleaseFont(font);
}

cQLString cTovisApp::LookBitmapError(int32_t resourceId, bool listed) {
    return cQLString(BMPResourceProblem("Interface bitmap", resourceId, listed).c_str());
}

void cTovisApp::NoteLookError(const cQLString& text) {
    mLookErrors.push_back(text);
    // A button without its picture or a control without its sound is what the player would miss.
    ReportLoadProblem(text.GetCString());
}

void cTovisApp::ReleaseCursors() {
    if (gWinMgr != nullptr && gWinMgr->GetCursorManager() != nullptr)
        gWinMgr->GetCursorManager()->RemoveAllCursors(true);
}
