// The ids of the editor's dialog templates and of their controls.
#pragma once

#include <cstdint>

constexpr uint32_t kDialogAbout = 100;
constexpr uint32_t kDialogGetString = 129;
constexpr uint32_t kDialogAreYouSure = 130;
constexpr uint32_t kDialogAlert = 131;
constexpr uint32_t kDialogAlert3 = 132;
constexpr uint32_t kDialogSaveAsText = 154;

// Controls. OK and Cancel carry the dialog results IDOK and IDCANCEL as their ids.
constexpr uint32_t kControlOk = 1;
constexpr uint32_t kControlCancel = 2;
constexpr uint32_t kControlThird = 3;
constexpr uint32_t kControlStatic = 0xFFFF;  // a text nobody reads
constexpr uint32_t kControlStringEdit = 1015;
constexpr uint32_t kControlMessage = 1032;
constexpr uint32_t kControlSaveFileName = 1039;
constexpr uint32_t kControlPrivateOnly = 1046;
constexpr uint32_t kControlPrintNodeText = 1047;
constexpr uint32_t kControlPrompt = 1135;

// The resource browser, its hex and string viewers, and the reference window.
constexpr uint32_t kDialogReference = 135;
constexpr uint32_t kDialogResEdit = 9048;
constexpr uint32_t kDialogHexResource = 9049;
constexpr uint32_t kDialogStringResource = 9050;
constexpr uint32_t kControlReferenceChoice = 1016;
constexpr uint32_t kControlResourceText = 1019;
constexpr uint32_t kControlBrowserList = 1049;
constexpr uint32_t kControlResourceTree = 1137;
constexpr uint32_t kControlResFileLine = 1139;

// About Orvex: the name and version, what the editor is, the credits.
constexpr uint32_t kControlAboutVersion = 1301;
constexpr uint32_t kControlAboutPurpose = 1302;
constexpr uint32_t kControlAboutCredits = 1303;
