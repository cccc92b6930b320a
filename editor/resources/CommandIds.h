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

// The tree-table editor's accelerators: Alt keys for its buttons.
constexpr uint32_t kAcceleratorsTreeTable = 153;

// The tracer's pop-up menu 208 on a stack row, and its pictures of the current node and a breakpoint.
constexpr uint32_t kMenuTracerStack = 208;
constexpr uint32_t kCmdTraceEditTree = 40004;
constexpr uint32_t kCmdTraceEditStackVariables = 40005;
constexpr uint32_t kBitmapTraceCurrentNode = 203;
constexpr uint32_t kBitmapTraceBreakpoint = 204;

// The tree editor's menu 150 and accelerators 151. Cut, Copy and Paste are the frame's Edit commands.
constexpr uint32_t kMenuTreeEditor = 150;
constexpr uint32_t kAcceleratorsTreeEditor = 151;
constexpr uint32_t kCmdPrintTree = 1032;
constexpr uint32_t kCmdTreeSelectAll = 34002;
constexpr uint32_t kCmdTreeSelectNone = 34003;
constexpr uint32_t kCmdTreeSelectTrue = 34004;
constexpr uint32_t kCmdTreeSelectFalse = 34005;
constexpr uint32_t kCmdTreeSelectFirst = 34010;
constexpr uint32_t kCmdTreeCalledTree = 34011;
constexpr uint32_t kCmdTreeNodeParameters = 34012;
constexpr uint32_t kCmdTreeDelete = 34016;
constexpr uint32_t kCmdTreeComment = 34017;
constexpr uint32_t kCmdTreeFirstCaller = 34018;
constexpr uint32_t kCmdTreeNextCaller = 34019;
constexpr uint32_t kCmdTreeSelectNext = 34020;
constexpr uint32_t kCmdTreeSelectPrevious = 34021;
constexpr uint32_t kCmdTreePush = 34022;
constexpr uint32_t kCmdTreePop = 34023;
constexpr uint32_t kCmdTreeSelectAbove = 34024;
constexpr uint32_t kCmdTreeSelectBelow = 34025;
constexpr uint32_t kCmdTreeMoveLeft = 34026;
constexpr uint32_t kCmdTreeMoveRight = 34027;
constexpr uint32_t kCmdTreeMoveUp = 34028;
constexpr uint32_t kCmdTreeMoveDown = 34029;
constexpr uint32_t kCmdTreePageLeft = 34030;
constexpr uint32_t kCmdTreePageRight = 34031;
constexpr uint32_t kCmdTreePageUp = 34032;
constexpr uint32_t kCmdTreePageDown = 34033;
constexpr uint32_t kCmdTreeSelectChildren = 34034;
constexpr uint32_t kCmdTreeAutoSize = 34035;
// The navigation stack's entries: this plus the entry's index.
constexpr uint32_t kCmdTreeStackBase = 32000;
