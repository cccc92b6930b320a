// The interface ids of the controls beyond the buttons and the pie menu.
#pragma once

#include <cstdint>

constexpr uint32_t kIID_cIJXWinDlg = 0xC12E57E2;
constexpr uint32_t kIID_cIJXWinText = 0x212CDC1F;
constexpr uint32_t kIID_cIJXWinBMP = 0xC12CEA13;
constexpr uint32_t kIID_cIJXWinSlider = 0x21325207;
constexpr uint32_t kIID_cIJXWinScrollbar = 0x61325A2D;
constexpr uint32_t kIID_cIJXListBoxWindow = 0x4132242B;
constexpr uint32_t kIID_cIJXLineInputWindow = 0x21335C59;
constexpr uint32_t kIID_cIJXSpinnerWindow = 0x612CE0C3;
constexpr uint32_t kIID_cIJXWinCombo = 0x412CE496;
constexpr uint32_t kIID_cIJXWinPie = 0x972FF493;
