// Interface ids and class ids of the framework (plain 32-bit numbers).
#pragma once

#include <cstdint>

// Interface ids.
constexpr uint32_t kIID_cIJXUnknown = 1;
constexpr uint32_t kIID_cIJXFrameWork = 101;
constexpr uint32_t kIID_cIJXApp = 102;
constexpr uint32_t kIID_cIJXException = 103;
constexpr uint32_t kIID_cIJXString = 105;
constexpr uint32_t kIID_cIJXMemoryException = 107;
constexpr uint32_t kIID_cIJXSystemService = 108;
constexpr uint32_t kIID_cIJXDebugStream = 109;
constexpr uint32_t kIID_cIJXClock = 112;
constexpr uint32_t kIID_cIJXGameCommand = 0x006856F7;
constexpr uint32_t kIID_cIJXFontSys = 0x00673960;
constexpr uint32_t kIID_cIJXGraphicSystem = 0x0073283C;
constexpr uint32_t kIID_cIJXPlugInManager = 0x01211F66;
constexpr uint32_t kIID_cIJXLanguageUtility = 0x1054B7D5;
constexpr uint32_t kIID_cIJXSndSys = 0x106077D2;
constexpr uint32_t kIID_cIJXSnd = 0x206077D2;
constexpr uint32_t kIID_cIJXSnd3D = 0x306077D2;
constexpr uint32_t kIID_cIJXSnd3DListener = 0x406077D2;
constexpr uint32_t kIID_cIJXRadio = 0xE0510260;
constexpr uint32_t kIID_cIJXRadioStation = 0x4056574B;
constexpr uint32_t kIID_cIJXGameCommandFactory = 0x20685AA3;
constexpr uint32_t kIID_cIJXMessageQueueManager = 0xB1085722;
constexpr uint32_t kIID_cIJXMessageServer = 0xC1085722;
constexpr uint32_t kIID_cIJXFile = 0xE0203645;
constexpr uint32_t kIID_cIJXFileSystem = 0xE0203660;
constexpr uint32_t kIID_cIJXPlugIn = 0xE06B51BA;
constexpr uint32_t kIID_cIJXWin = 0x8800;
// The button interface, answered under the id of the button's class.
constexpr uint32_t kIID_cIJXWinPushBtn = 0x8802;
constexpr uint32_t kIID_cIJXWinTogglePushBtn = 0x8804;  // toggle and hold buttons
constexpr uint32_t kIID_cIJXWinNicePushBtn = 0x8805;
constexpr uint32_t kIID_cIJXWinGenDlg = 0x20FEDAA6;
constexpr uint32_t kIID_cIJXPieMenu = 0x3833332C;
constexpr uint32_t kIID_cIJXGraph = 0x4133A34B;
// The line, bar and scatter graph interfaces, all answered under this one id.
constexpr uint32_t kIID_cIJXDataGraph = 0xA133A364;
constexpr uint32_t kIID_cIJXCheatCodeManager = 0xA1085722;

// Class ids asked of the component host.
constexpr uint32_t kFrameWorkClassId = 1000;
constexpr uint32_t kCLSID_DebugStream = 0xC07320D3;
constexpr uint32_t kCLSID_FileSystem = 0x2073215D;
constexpr uint32_t kCLSID_GraphicSystem = 0x20732180;
constexpr uint32_t kCLSID_FontSystem = 0x20673960;
