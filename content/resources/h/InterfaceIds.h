// Resource ids and types of the interface. Read by the resource-table scripts (INCLUDE): only the
// "const Sint32 NAME = VALUE;" declarations count.
#ifndef INTERFACE_IDS_H
#define INTERFACE_IDS_H

// Resource types.
const Sint32 kResTypeBitmap = 37;

// Interface bitmaps.
const Sint32 kUIBitmapBase = 20000;
const Sint32 kBmpButtonFace = 20001;
const Sint32 kBmpButtonFacePressed = 20002;
const Sint32 kBmpDialogFrame = 20003;
const Sint32 kBmpCheckBox = 20004;
const Sint32 kBmpBackground = 20005;
const Sint32 kBmpDefaultButton = 20006;
const Sint32 kBmpSplash = 20007;
const Sint32 kBmpDesktopTile = 20008;

// The buy catalogue's icon and picture for objects without their own.
const Sint32 kBmpCatalogIcon = 598;
const Sint32 kBmpCatalogPicture = 2019;

// The interface look's bitmaps, by the resource ids the game loads them under.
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

#endif
