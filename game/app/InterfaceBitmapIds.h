// Resource ids of the interface's bitmaps: those of the interface look, which the game loads by these
// ids, and those the sample interface tables give the sample bitmaps. Also read by the resource-table
// scripts of the data folder (the content build copies this header to "h\"), which take only its Sint32
// declarations.
#pragma once

#include "framework/gfx/BitmapResourceType.h"

// The sample interface bitmaps.
const Sint32 kUIBitmapBase = 20000;
const Sint32 kBmpButtonFace = 20001;
const Sint32 kBmpButtonFacePressed = 20002;
const Sint32 kBmpDialogFrame = 20003;
const Sint32 kBmpCheckBox = 20004;
const Sint32 kBmpBackground = 20005;
const Sint32 kBmpDefaultButton = 20006;
const Sint32 kBmpSplash = 20007;
const Sint32 kBmpDesktopTile = 20008;

// The interface look's bitmaps.
const Sint32 kBmpLookPushButton = 17;
const Sint32 kBmpLookCheckBox = 18;
const Sint32 kBmpLookSliderH = 19;
const Sint32 kBmpLookSliderV = 20;
const Sint32 kBmpLookScrollBar = 21;
const Sint32 kBmpLookDialogFrame = 22;
const Sint32 kBmpLookSpinner = 23;
const Sint32 kBmpLookCombo = 24;
const Sint32 kBmpLookListFrame = 26;
const Sint32 kBmpLookListRow = 27;
const Sint32 kBmpLookPieCentre = 28;
const Sint32 kBmpLookPieRing = 29;

// The main view's icons: zoom and rotate (4 frames each), the four modes (6 frames each).
const Sint32 kBmpViewZoomIn = 820;
const Sint32 kBmpViewZoomOut = 821;
const Sint32 kBmpViewRotateLeft = 822;
const Sint32 kBmpViewRotateRight = 823;
const Sint32 kBmpModeArchitecture = 39;
const Sint32 kBmpModeShopping = 40;
const Sint32 kBmpModePeople = 41;
const Sint32 kBmpModeOptions = 42;
// The scrolling hand, 2 frames of 64 x 64 each: pointing up, then clockwise round to up-left (803 to 810),
// and the hand that drags the view (811).
const Sint32 kBmpHandFirst = 803;
const Sint32 kBmpHandDrag = 811;
