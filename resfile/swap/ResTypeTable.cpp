#include "resfile/swap/ResTypeTable.h"

#include "resfile/base/TypeCode.h"
#include "resfile/menus/MenuResource.h"
#include "resfile/swap/BehaviorSwap.h"
#include "resfile/swap/DrawGroupSwap.h"
#include "resfile/swap/ObjectDefinition.h"
#include "resfile/swap/ReferenceListSwap.h"
#include "resfile/swap/StringSetSwap.h"
#include "resfile/swap/TemplateSwap.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "resfile/swap/TreeTableSwap.h"
#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/PictDecoder.h"

// Rows whose swap function is null here either need none or get theirs with the subsystem that owns
// the layout (sprites); that subsystem passes it when loading.
const ResTypeInfo kResTypeTable[25] = {
    {"kStringSetResType", TypeCode("STR#"), StringSetSwapProc, "String Set"},
    {"kCStringSetResType", kCStringSetResType, nullptr, "C String Set"},
    {"kBehaviorResType", TypeCode("BHAV"), SwapBehavior, "Behavior Tree"},
    {"kPosResType", TypeCode("POSI"), SwapTreePositions, "Tree Position"},
    {"kTreeTableResType", TypeCode("TTAB"), SwapTreeTable, "Tree Table"},
    {"kRefResType", TypeCode("REF#"), SwapReferenceList, "Reference"},
    {"kConstSetResType", TypeCode("kNST"), nullptr, "Constant Set"},
    {"kPictureResType", kPictureResType, SwapPicture, "QuickDraw Picture"},
    {"'SPR#'", TypeCode("SPR#"), nullptr, "Sprite"},
    {"kPatternResType", TypeCode("PATT"), nullptr, "Pattern"},
    {"DrawGroup::kDrawGroupResType", TypeCode("DGRP"), DrawGroupSwapProc, "Draw Group"},
    {"kObjdResType", TypeCode("OBJD"), ObjdSwapProc, "Object Definition"},
    {"kGlobResType", TypeCode("GLOB"), nullptr, "Globals"},
    {"'Rcon'", TypeCode("Rcon"), nullptr, "Recon Builder"},
    {"kPersResType", TypeCode("pers"), nullptr, "Personality"},
    {"kXPersonType", TypeCode("PERS"), nullptr, "Person"},
    {"kXMultiTileType", TypeCode("XMTO"), nullptr, "Multi Tile Object"},
    {"kXMouseType", TypeCode("CURS"), nullptr, "Mouse Cursor"},
    {"kXDoorType", TypeCode("DOOR"), nullptr, "Door"},
    {"kIgnoreType", TypeCode("NULL"), nullptr, "Ignore Me"},
    {"kWaveFileStringType", TypeCode("FWAV"), nullptr, "Wave File String"},
    {"'TMPL'", TypeCode("TMPL"), SwapTemplate, "Template"},
    {"'MENU'", kMenuResType, MenuSwapProc, "Menu"},
    {"'MBAR'", kMenuBarResType, MenuBarSwapProc, "Menu Bar"},
    {nullptr, 0, nullptr, nullptr},
};
