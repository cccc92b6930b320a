// The editor's command ids (menus, accelerators, toolbar).
#pragma once

#include <cstdint>

constexpr uint32_t kCmdFileNew = 57600;
constexpr uint32_t kCmdFileOpen = 57601;
constexpr uint32_t kCmdFileSave = 57603;
constexpr uint32_t kCmdFileSaveAs = 57604;
constexpr uint32_t kCmdFilePrintSetup = 57606;
constexpr uint32_t kCmdFilePrint = 57607;
constexpr uint32_t kCmdFilePrintDirect = 57608;
constexpr uint32_t kCmdFilePrintPreview = 57609;
constexpr uint32_t kCmdFileMru = 57616;
constexpr uint32_t kCmdAppAbout = 57664;
constexpr uint32_t kCmdAppExit = 57665;
constexpr uint32_t kCmdHelpIndex = 57667;
constexpr uint32_t kCmdHelpFinder = 57668;
constexpr uint32_t kCmdHelp = 57669;
constexpr uint32_t kCmdContextHelp = 57670;
constexpr uint32_t kCmdDefaultHelp = 57671;
constexpr uint32_t kCmdEditCopy = 57634;
constexpr uint32_t kCmdEditCut = 57635;
constexpr uint32_t kCmdEditPaste = 57637;
constexpr uint32_t kCmdEditUndo = 57643;
constexpr uint32_t kCmdNextPane = 57680;
constexpr uint32_t kCmdPrevPane = 57681;
constexpr uint32_t kCmdViewToolbar = 59392;
constexpr uint32_t kCmdViewStatusBar = 59393;
constexpr uint32_t kCmdNewObjectBrowser = 32772;
constexpr uint32_t kCmdNewReferenceWindow = 32773;
constexpr uint32_t kCmdNewResEditWindow = 34000;
constexpr uint32_t kCmdSaveAllBehaviors = 34036;
// The in-game menu "&Tovis".
constexpr uint32_t kCmdShowModuleInspector = 40001;
constexpr uint32_t kCmdShowTerrainTweaker = 40002;
constexpr uint32_t kCmdBreak = 40003;
constexpr uint32_t kCmdShowAnimationInspector = 40006;
constexpr uint32_t kCmdSimGlobalsDialog = 40007;
constexpr uint32_t kCmdSetHouseName = 40008;
// The Window menu's items for open editor windows: this plus the window's serial number.
constexpr uint32_t kCmdWindowListBase = 33000;

// Menus, accelerators and toolbar resources.
constexpr uint32_t kMenuMainFrame = 128;
constexpr uint32_t kMenuInGame = 130;
constexpr uint32_t kAcceleratorsMainFrame = 128;
constexpr uint32_t kAcceleratorsObjectBrowser = 9046;
constexpr uint32_t kToolbarMainFrame = 128;
constexpr uint32_t kBitmapSplash = 106;
