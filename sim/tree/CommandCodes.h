// The codes of the Commander broadcast: one protocol for every subsystem, so every code has its one name
// here. "id" arguments are object ids; codes without a note take 0.
#pragma once

#include <cstdint>

enum CommandCode : int16_t {
    kCmdViewLookChanged = 129,  // palette, lighting or zoom
    kCmdWorldChanged = 130,     // world or view changed; the rooms' screen bounds follow
    kCmdObjectDeleting = 131,   // id: about to be deleted
    kCmdObjectDeleted = 132,    // id
    kCmdTraceObjectRan = 134,   // id: a traced object ran; its trace state changed
    kCmdTraceObject = 135,      // id: open or refresh its trace (a tree error, "Break")
    kCmdTracerMenus = 136,      // set up the tracer's menu items; sent once the game world is built
    kCmdCloseAllTraces = 138,
    kCmdViewQuiet139 = 139,  // answered by the house view without effect
    kCmdComputeRooms = 140,
    kCmdHouseSaved = 141,   // resource file: the house was saved into it
    kCmdHouseLoaded = 142,  // resource file: the house was loaded from it
    kCmdRedrawView = 228,
    kCmdUndo = 234,
    kCmdRedo = 235,
    kCmdRestoreView = 244,      // after a load: the view applies its restored zoom, origin and rotation
    kCmdTreeSaved = 5003,       // tree id: the editor wrote the tree into its file
    kCmdTreeIdChanged = 5009,   // old id in the low 16 bits, new id in the high 16 bits
    kCmdTreeRenamed = 5010,     // tree id: its name changed
    kCmdTreeTableSaved = 5023,  // tree-table id: the editor wrote the table into its file

    // Menu item states; the argument is the item's command code.
    kCmdMenuDisable = 143,
    kCmdMenuEnable = 144,
    kCmdMenuRemove = 145,
    kCmdMenuCheck = 147,
    kCmdMenuUncheck = 148,

    // Terrain edits of the build tools.
    kCmdFlattenTerrain = 184,
    kCmdRaiseHills = 185,
    kCmdFillGround4 = 186,
    kCmdFillGround0 = 187,
    kCmdRandomizeGround = 188,

    kCmdSpeedChanged = 189,  // 189-193: the simulation speed became 0-4 (the code is 189 + speed)

    kCmdTracerMenuItem = 201,  // accepted and ignored
    kCmdCloseAllTracesItem = 202,
    kCmdTraceSimulationObjects = 203,  // trace every global simulation object
    kCmdResetSimulator = 207,          // clock, globals and funds

    kCmdFundsChanged = 216,      // the new amount
    kCmdMinutePassed = 217,      // also sent when the clock is set
    kCmdDayPassed = 218,         // the object module ages every object
    kCmdPartOfDayChanged = 219,  // after kCmdGrowGrass; every room is recomputed
    kCmdAddFunds = 220,          // amount; negative pays
    kCmdObjectCreated = 223,     // id
    kCmdSelectionChanged = 225,  // person id: the selected family member
    kCmdFamilyChanged = 230,     // who belongs to the family may have changed
    kCmdShowString = 233,        // id of the object whose string shows (cXObject::GetShownString)
    kCmdUndoState = 236,         // the undo stack changed
    kCmdRedoState = 237,         // the redo stack changed
    kCmdSimulationStepped = 238,
    kCmdRoomsChanged = 239,        // the rooms were recomputed
    kCmdRoomDirty = 240,           // room id: its contents changed, so it is recomputed
    kCmdObjectUpdated = 241,       // id: its room must be refreshed ("Update")
    kCmdTraceWindowClosing = 242,  // id: its trace window has closed
    kCmdCloseTrace = 243,          // id
    // Room id: the selected person entered another room. Sent by the person (cXPerson) when the
    // selected one crosses into another room; the house view listens and, with its room cutaway on,
    // cuts away again around its stored rooms.
    kCmdSelectedPersonRoom = 245,
    // The world grows the grass. The simulator sends it first when the part of the day changes (then
    // kCmdPartOfDayChanged); the game view's 'g' key sends it alone.
    kCmdGrowGrass = 246,
    kCmdZoomChanged = 247,   // the house view's zoom
    kCmdSaveAndLeave = 248,  // save the house and return to the neighbourhood; a tick that asked ends with it

    // Menu commands that the menu command table ties to menu items. Those whose meaning belongs to
    // the menus of later subsystems are named by the menu item that carries them.
    kCmdTerrainRenderer = 149,  // 149-155: choose the terrain renderer (code - 149)
    kCmdMenu134Item43 = 181,    // the last code of menu 134's run from kCmdTerrainRenderer
    kCmdToggleTerrainDrawing = 182,
    kCmdToggleTerrainOverlay = 183,
    kCmdViewToggle = 194,  // 194-198: the view toggles
    kCmdMenu130Item6 = 199,
    kCmdMenu135Item3 = 200,
    kCmdMenu130Item7 = 205,
    kCmdMenu135Item2 = 206,
    kCmdMenu129Item5 = 208,
    kCmdMenu129Item2 = 209,
    kCmdMenu129Item3 = 210,
    kCmdMenu128Item1 = 212,
    kCmdMenu130Item8 = 215,
    kCmdMenu130Item9 = 222,
    kCmdMenu130Item11 = 224,
    kCmdMenu132Item1 = 227,
    kCmdToggleWholePlotFamily = 229,  // every person on the plot counts as a family member, or not
    kCmdMenu134Item25 = 231,
    kCmdToggleFlatTilesOnly = 800,
    kCmdMenu256Item1 = 1000,
    kCmdMenu256Item2 = 1001,
    kCmdMenu256Item3 = 1002,
    kCmdFamilyDebug = 1003,  // on the selected family member; no effect
    kCmdMenu132Item20 = 1004,
    kCmdMenu132Item21 = 1005,
    kCmdMenu132Item22 = 1006,
    kCmdMenu132Item25 = 1009,
    kCmdGroundTuningDot = 1010,  // tuning keys of the ground renderer: '.', ',' and '/'
    kCmdGroundTuningComma = 1011,
    kCmdGroundTuningSlash = 1013,
    kCmdMenu132Item26 = 1014,

    kCmdFirstPickerMode = 1007,  // toggles the first picker flag
    kCmdSecondPickerMode = 1008,
    kCmdDumpRoomStatistics = 1012,
    kCmdDefinitionSaved = 4001,     // the definition's sorted index
    kCmdCloseEditorWindows = 4003,  // the behaviour editor's windows close (the editor is stopping)
};
