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
    kCmdComputeRooms = 140,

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
    kCmdShowString = 233,        // id of the object whose string shows (cXObject::GetShownString)
    kCmdUndoState = 236,         // the undo stack changed
    kCmdRedoState = 237,         // the redo stack changed
    kCmdSimulationStepped = 238,
    kCmdRoomsChanged = 239,        // the rooms were recomputed
    kCmdRoomDirty = 240,           // room id: its contents changed, so it is recomputed
    kCmdObjectUpdated = 241,       // id: its room must be refreshed ("Update")
    kCmdTraceWindowClosing = 242,  // id: its trace window has closed
    kCmdCloseTrace = 243,          // id
    // The world grows the grass. The simulator sends it first when the part of the day changes (then
    // kCmdPartOfDayChanged); the game view's 'g' key sends it alone.
    kCmdGrowGrass = 246,
    kCmdZoomChanged = 247,   // the house view's zoom
    kCmdSaveAndLeave = 248,  // save the house and return to the neighbourhood; a tick that asked ends with it

    kCmdFirstPickerMode = 1007,  // toggles the first picker flag
    kCmdSecondPickerMode = 1008,
    kCmdDumpRoomStatistics = 1012,
    kCmdDefinitionSaved = 4001,  // the definition's sorted index
};
