// The game's message boxes: drawn by the framework in the game's colour, with the interface's error
// sound when the game asks.
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/cTovisApp.h"

namespace {

// The game's message boxes' colour.
constexpr uint8_t kBoxRed = 213;
constexpr uint8_t kBoxGreen = 201;
constexpr uint8_t kBoxBlue = 179;

}  // namespace

int32_t ShowGameMessageBox(const char* text, const char* caption, int32_t buttons) {
    auto* box = new cJXWinMsgBox(text, caption, static_cast<uint32_t>(buttons));
    box->SetBaseColor(kBoxRed, kBoxGreen, kBoxBlue);
    PlayLookSound(kLookSoundError);
    return cJXWinMsgBox::Run(box);
}

cIJXWin* MakeGameMessageBox(const cQLString& text, const cQLString& caption, int32_t buttons) {
    auto* box = new cJXWinMsgBox(text.GetCString(), caption.GetCString(), static_cast<uint32_t>(buttons));
    box->SetBaseColor(kBoxRed, kBoxGreen, kBoxBlue);
    return box;
}

void ShowErrorBox(const char* text, const char* caption) {
    ShowGameMessageBox(text, caption, kBoxOk);
}

uint16_t GetMessageBoxColor() {
    return gFrameWork->GetGraphicSystem()->MakeColor(kBoxRed, kBoxGreen, kBoxBlue);
}
