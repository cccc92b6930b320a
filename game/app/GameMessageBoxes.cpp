// The game's message boxes: drawn by the framework in the game's colour, with the interface's error
// sound when the game asks.
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/cTovisApp.h"
#include "sim/object/MessageBoxColor.h"

// Run's result is handed back as the answer; the sound is started before Run is entered.
int32_t ShowGameMessageBox(const char* text, const char* caption, int32_t buttons) {
    auto* box = new cJXWinMsgBox(text, caption, static_cast<uint32_t>(buttons));
    box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
    PlayLookSound(kLookSoundError);
    return cJXWinMsgBox::Run(box);
}

// Returns the box coloured but neither run nor sounded, leaving both to the caller. Init installs
// this as the window manager's message box factory and Shutdown takes it out again.
cIJXWin* MakeGameMessageBox(const cQLString& text, const cQLString& caption, int32_t buttons) {
    auto* box = new cJXWinMsgBox(text.GetCString(), caption.GetCString(), static_cast<uint32_t>(buttons));
    box->SetBaseColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
    return box;
}

// The answer is dropped, since a lone OK button offers no choice.
void ShowErrorBox(const char* text, const char* caption) {
    ShowGameMessageBox(text, caption, kBoxOk);
}

// Needs gFrameWork and its graphic system to exist already.
uint16_t GetMessageBoxColor() {
    return gFrameWork->GetGraphicSystem()->MakeColor(kMessageBoxRed, kMessageBoxGreen, kMessageBoxBlue);
}
