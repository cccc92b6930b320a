// The editor's alerts and questions on length-prefixed strings, each run modally without a parent.
#pragma once

#include <cstdint>

// The message in the one-button alert. Also the toolbox's ShowAlert once installed (InstallEditorAlert).
void ShowEditorAlert(const uint8_t* message);
// 1 for the first button; 0 for the second, Escape or the close box.
int16_t AskAreYouSure(const uint8_t* message, const uint8_t* first, const uint8_t* second);
// 1, 2 or 3 for the button pressed (Escape and the close box: 2).
int16_t ShowAlert3(const uint8_t* message, const uint8_t* first, const uint8_t* second, const uint8_t* third);
// Makes the toolbox's ShowAlert show the editor's alert.
void InstallEditorAlert();
