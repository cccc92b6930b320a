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

// The object browser and the new-object dialog.
constexpr uint32_t kDialogObjectBrowser = 9046;
constexpr uint32_t kDialogNewObject = 136;
constexpr uint32_t kControlObjectList = 1000;
constexpr uint32_t kControlEditBehavior = 1001;
constexpr uint32_t kControlEditTreeTable = 1002;
constexpr uint32_t kControlEditDefinition = 1003;
constexpr uint32_t kControlEditName = 1004;
constexpr uint32_t kControlNewObjectInstance = 1005;
constexpr uint32_t kControlSounds = 1006;
constexpr uint32_t kControlFolder = 1007;
constexpr uint32_t kControlObjectFile = 1008;
constexpr uint32_t kControlWriteState = 1009;
constexpr uint32_t kControlDefinitionIndex = 1010;
constexpr uint32_t kControlObjectName = 1055;
constexpr uint32_t kControlFilterLeads = 1046;
constexpr uint32_t kControlFilterPeople = 1167;
constexpr uint32_t kControlFilterEnabled = 1168;
constexpr uint32_t kControlNewObjectFile = 1029;
constexpr uint32_t kControlNewObjectMode = 1031;
constexpr uint32_t kControlNewObjectName = 1053;

// The primitive dialogs of opcodes 0 to 15 (template 9001 + opcode; none for 3) and their controls.
constexpr uint32_t kDialogPrimIdle = 9001;
constexpr uint32_t kDialogPrimSearch = 9002;
constexpr uint32_t kDialogPrimExpression = 9003;
constexpr uint32_t kDialogPrimGrab = 9005;
constexpr uint32_t kDialogPrimDrop = 9006;
constexpr uint32_t kDialogPrimStartSearch = 9007;
constexpr uint32_t kDialogPrimUpdate = 9008;
constexpr uint32_t kDialogPrimRandom = 9009;
constexpr uint32_t kDialogPrimDeltaMove = 9010;
constexpr uint32_t kDialogPrimAnimate = 9011;
constexpr uint32_t kDialogPrimDistanceTo = 9012;
constexpr uint32_t kDialogPrimDirectionTo = 9013;
constexpr uint32_t kDialogPrimPushAction = 9014;
constexpr uint32_t kDialogPrimFindFunctional = 9015;
constexpr uint32_t kDialogPrimBreak = 9016;
constexpr uint32_t kControlPrimDefaults = 1049;
constexpr uint32_t kControlPrimDefaultsAlt = 1140;  // Find Functional Object's and a few later ones'
constexpr uint32_t kControlPrimStackVar = 1045;     // Idle, Delta Move, Distance To: a number
constexpr uint32_t kControlPrimSpin = 1068;         // Idle: the spinner of the number
constexpr uint32_t kControlPrimSearchCall = 1170;
constexpr uint32_t kControlPrimLhsOwner = 1071;  // also Update's second list
constexpr uint32_t kControlPrimOperator = 1072;
constexpr uint32_t kControlPrimRhsOwner = 1073;
constexpr uint32_t kControlPrimLhsData = 1074;
constexpr uint32_t kControlPrimLhsList = 1075;
constexpr uint32_t kControlPrimRhsList = 1076;
constexpr uint32_t kControlPrimFlagList = 1080;
constexpr uint32_t kControlPrimRhsData = 1082;
constexpr uint32_t kControlPrimUpdateObject = 1104;
constexpr uint32_t kControlPrimResultData = 1088;  // Random, Direction To
constexpr uint32_t kControlPrimRangeData = 1089;
constexpr uint32_t kControlPrimResultOwner = 1090;  // Random, Direction To
constexpr uint32_t kControlPrimRangeOwner = 1091;
constexpr uint32_t kControlPrimAnimation = 1092;
constexpr uint32_t kControlPrimBreakOwner = 1097;
constexpr uint32_t kControlPrimBreakData = 1111;
constexpr uint32_t kControlPrimPushStackVar = 1131;
constexpr uint32_t kControlPrimPushInteraction = 1132;
constexpr uint32_t kControlPrimFunction = 1142;
