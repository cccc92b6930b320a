// The ids of the editor's dialog templates and of their controls.
#pragma once

#include <cstdint>

// Dialog ids form one number space: FindDialogTemplate returns the first template whose id
// matches, so a new dialog needs a number that no other dialog has. Control ids only have to
// differ within their own dialog, and many numbers below are used again by several dialogs.
constexpr uint32_t kDialogAbout = 100;
constexpr uint32_t kDialogGetString = 129;
constexpr uint32_t kDialogAreYouSure = 130;
constexpr uint32_t kDialogAlert = 131;
constexpr uint32_t kDialogAlert3 = 132;
constexpr uint32_t kDialogSaveAsText = 154;

// Controls. OK and Cancel carry the dialog results IDOK and IDCANCEL as their ids.
constexpr uint32_t kControlOk = 1;
constexpr uint32_t kControlCancel = 2;
// Continues after OK (1) and Cancel (2) for the right-hand button of the alert with three buttons,
// so each of its buttons has its own number.
constexpr uint32_t kControlThird = 3;
// Many controls of one dialog carry this id, so it cannot be used to find a particular one.
constexpr uint32_t kControlStatic = 0xFFFF;  // a text nobody reads
constexpr uint32_t kControlStringEdit = 1015;
// The text of the yes/no question and of both alerts. The same number, 1032, also names
// kControlSaveTreesAsText, kControlAnimationTitle and the command kCmdPrintTree.
constexpr uint32_t kControlMessage = 1032;
constexpr uint32_t kControlSaveFileName = 1039;
// Shares 1046 with the object browser's kControlFilterLeads, which belongs to another dialog.
constexpr uint32_t kControlPrivateOnly = 1046;
constexpr uint32_t kControlPrintNodeText = 1047;
constexpr uint32_t kControlPrompt = 1135;

// The resource browser, its hex and string viewers, and the reference window.
constexpr uint32_t kDialogReference = 135;
constexpr uint32_t kDialogResEdit = 9048;
constexpr uint32_t kDialogHexResource = 9049;
constexpr uint32_t kDialogStringResource = 9050;
// 1016 is also the scope list of the behaviour-file window and of the tree editor.
constexpr uint32_t kControlReferenceChoice = 1016;
// Used by both the hex and the string viewer; 1019 is also kControlEditTree and
// kControlPracticeWeight.
constexpr uint32_t kControlResourceText = 1019;
// Used by both the resource browser and the reference window; the primitive dialogs use 1049 again
// as kControlPrimDefaults.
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
// This id and those for the tree table, definition, name and sounds also serve as commands: the
// object browser's accelerators yield them for Alt+B, T, D, N and S. A key press and a button thus
// share one number.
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
// 1029 names a file field in the new-object dialog, the definition editor and the behaviour-file
// window, but the Stop button in the animation browser.
constexpr uint32_t kControlNewObjectFile = 1029;
constexpr uint32_t kControlNewObjectMode = 1031;
constexpr uint32_t kControlNewObjectName = 1053;

// The object-definition editor (its "ID:" field is the browser's kControlDefinitionIndex).
constexpr uint32_t kDialogEditObjectDefinition = 1124;
constexpr uint32_t kControlDefinitionFolder = 1123;
constexpr uint32_t kControlDefinitionFile = 1029;
constexpr uint32_t kControlDefinitionObject = 1120;
constexpr uint32_t kControlFieldFilter = 1098;
constexpr uint32_t kControlFieldList = 1096;
constexpr uint32_t kControlFieldValue = 1043;

// The behaviour-file window and its context dialog.
constexpr uint32_t kDialogEditBehavior = 101;
constexpr uint32_t kDialogEditContext = 148;
// From here to kControlEditTreeContext the tree editor reuses several numbers with other meanings:
// 1020 is Delete here and kControlCutNodes there, 1021 is Rename here and kControlAddComment
// there. Code that handles an id has to know which dialog sent it.
constexpr uint32_t kControlTreeScopeList = 1016;
constexpr uint32_t kControlSemiGlobalFile = 1017;
constexpr uint32_t kControlNewTree = 1018;
constexpr uint32_t kControlEditTree = 1019;
constexpr uint32_t kControlDeleteTree = 1020;
constexpr uint32_t kControlRenameTree = 1021;
constexpr uint32_t kControlChangeTreeId = 1022;
constexpr uint32_t kControlEditTreeParams = 1023;
constexpr uint32_t kControlTreeList = 1024;
constexpr uint32_t kControlAlphabetical = 1025;
constexpr uint32_t kControlShowNumbers = 1026;
constexpr uint32_t kControlTreeTypeName = 1028;
constexpr uint32_t kControlBehaviorFileName = 1029;
constexpr uint32_t kControlTreeIdField = 1030;
constexpr uint32_t kControlEditTreeContext = 1031;
constexpr uint32_t kControlSaveTreesAsText = 1032;
constexpr uint32_t kControlPrintAllTrees = 1164;
constexpr uint32_t kControlExecutingObject = 1143;
constexpr uint32_t kControlStackObject = 1144;
// The inspectors of the running game: objects, relationships, simulation globals, terrain.
constexpr uint32_t kDialogObjectInspector = 200;
constexpr uint32_t kDialogTerrainTweak = 201;
constexpr uint32_t kDialogRelationships = 209;
constexpr uint32_t kDialogSimGlobals = 210;
// The inspectors count their controls from 2000, each on its own: 2000 is also
// kControlTerrainColors, 2006 is both a filter and kControlTerrainDump, and 2022 is both Delete
// and kControlTerrainOverlay.
constexpr uint32_t kControlInspectorObjects = 2000;
constexpr uint32_t kControlInspectorSort = 2005;
constexpr uint32_t kControlInspectorFilter = 2006;
constexpr uint32_t kControlInspectorDelete = 2022;
constexpr uint32_t kControlInspectorTrace = 2023;
constexpr uint32_t kControlInspectorRelationships = 2024;
// The same number as kControlGlobalsUpdate in the simulation globals dialog.
constexpr uint32_t kControlInspectorCleanUp = 2039;
constexpr uint32_t kControlRelOthers = 2037;
constexpr uint32_t kControlRelValues = 2038;
// Skips 2039, which follows kControlRelValues but is used by two of the other inspectors.
constexpr uint32_t kControlRelUpdate = 2040;
constexpr uint32_t kControlGlobalsList = 2034;
constexpr uint32_t kControlGlobalsUpdate = 2039;
constexpr uint32_t kControlTerrainColors = 2000;
constexpr uint32_t kControlTerrainApply = 2001;
constexpr uint32_t kControlTerrainRed = 2002;
constexpr uint32_t kControlTerrainGreen = 2003;
constexpr uint32_t kControlTerrainBlue = 2004;
constexpr uint32_t kControlTerrainDump = 2006;
constexpr uint32_t kControlTerrainLatitude = 2008;
constexpr uint32_t kControlTerrainLongitude = 2009;
constexpr uint32_t kControlTerrainBladeGrass = 2010;
constexpr uint32_t kControlTerrainSpriteGrass = 2011;
constexpr uint32_t kControlTerrainShadeMin = 2012;
constexpr uint32_t kControlTerrainZeroDensity = 2013;
constexpr uint32_t kControlTerrainHighDensity = 2014;
constexpr uint32_t kControlTerrainMaxBlades = 2015;
constexpr uint32_t kControlTerrainShadeMax = 2016;
constexpr uint32_t kControlTerrainInverted = 2018;
constexpr uint32_t kControlTerrainSeed = 2019;
constexpr uint32_t kControlTerrainReseed = 2020;
constexpr uint32_t kControlTerrainSmallScale = 2021;
constexpr uint32_t kControlTerrainOverlay = 2022;
// The tree editor (138) and the parameters dialog of a tree call (9047).
constexpr uint32_t kDialogEditTree = 138;
// Lies between the object browser's 9046 and the resource browser's 9048, so the numbers next to
// it are taken.
constexpr uint32_t kDialogEditParameters = 9047;
constexpr uint32_t kControlTreeType = 1028;
constexpr uint32_t kControlNodeText = 1057;
constexpr uint32_t kControlCreateNode = 1105;
constexpr uint32_t kControlTreeScope = 1016;
constexpr uint32_t kControlTreeChoice = 1024;
constexpr uint32_t kControlCutNodes = 1020;
constexpr uint32_t kControlCopyNodes = 1023;
constexpr uint32_t kControlPasteNodes = 1106;
constexpr uint32_t kControlUndoTree = 1061;
constexpr uint32_t kControlAddComment = 1021;
constexpr uint32_t kControlDeleteComment = 1022;
constexpr uint32_t kControlDiagramFrame = 1063;
// The four argument ids are not consecutive: argument 1 is 1047, one below argument 0, and
// arguments 2 and 3 are 1133 and 1134. Adding an index to this id gives a wrong control, as 1048 +
// 1 is 1049; a loop over the arguments needs a list of the four names.
constexpr uint32_t kControlArgument0 = 1048;
constexpr uint32_t kControlArgument1 = 1047;
constexpr uint32_t kControlArgument2 = 1133;
constexpr uint32_t kControlArgument3 = 1134;
// The animation browser.
constexpr uint32_t kDialogAnimationBrowser = 156;
constexpr uint32_t kControlAnimationTitle = 1032;
constexpr uint32_t kControlSkeletonList = 1013;
constexpr uint32_t kControlSuitList = 1012;
constexpr uint32_t kControlSkillList = 1011;
constexpr uint32_t kControlPracticeList = 1033;
constexpr uint32_t kControlPracticeSkill = 1015;
constexpr uint32_t kControlPracticeFrames = 1025;
constexpr uint32_t kControlSkillDistance = 1026;
constexpr uint32_t kControlPracticeDuration = 1027;
constexpr uint32_t kControlPracticeRate = 1037;
constexpr uint32_t kControlPracticePriority = 1024;
// A spinner's id has no fixed distance from its field's: priority is 1024 with 1023, scale 1017
// with 1020, weight 1019 with 1022, fade time 1035 with 1036. The pairs have to be named one by
// one.
constexpr uint32_t kControlPrioritySpin = 1023;
constexpr uint32_t kControlPracticeScale = 1017;
constexpr uint32_t kControlScaleSpin = 1020;
constexpr uint32_t kControlPracticeWeight = 1019;
constexpr uint32_t kControlWeightSpin = 1022;
constexpr uint32_t kControlPracticeRepeat = 1028;
constexpr uint32_t kControlPracticeFadeTime = 1035;
constexpr uint32_t kControlFadeTimeSpin = 1036;
// The four practice buttons are not in numeric order either (1029, 1018, 1031, 1034), so a range
// check cannot pick them out.
constexpr uint32_t kControlStopPractice = 1029;
constexpr uint32_t kControlRewindPractice = 1018;
constexpr uint32_t kControlFadeInPractice = 1031;
constexpr uint32_t kControlFadeOutPractice = 1034;
// The print dialog and the print setup dialog (the printer writes PNG pages): output file, resolution.
constexpr uint32_t kDialogPrint = 1538;
constexpr uint32_t kDialogPrintSetup = 1539;
// The print controls run on across the dialogs, 1152 to 1155, so unlike most groups above they do
// not overlap.
constexpr uint32_t kControlPrintOutput = 1152;
constexpr uint32_t kControlPrintResolution = 1153;
constexpr uint32_t kDialogPrintPreview = 1540;
constexpr uint32_t kControlPreviewPage = 1154;
constexpr uint32_t kControlPreviewPrint = 1155;
// The primitive dialogs of opcodes 0 to 15 (template 9001 + opcode; none for 3) and their controls.
constexpr uint32_t kDialogPrimIdle = 9001;
constexpr uint32_t kDialogPrimSearch = 9002;
constexpr uint32_t kDialogPrimExpression = 9003;
// Opcode 4 gives 9001 + 4 = 9005, and opcode 15 gives 9016, the last of the run. Code that
// computes the id from an opcode has to expect no template for 9004.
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
// Most primitive control ids are shared by several of these dialogs, so changing one touches each
// dialog that uses it.
constexpr uint32_t kControlPrimDefaults = 1049;
constexpr uint32_t kControlPrimDefaultsAlt = 1140;  // Find Functional Object's and a few later ones'
constexpr uint32_t kControlPrimStackVar = 1045;     // Idle, Delta Move, Distance To: a number
constexpr uint32_t kControlPrimSpin = 1068;         // Idle: the spinner of the number
constexpr uint32_t kControlPrimSearchCall = 1170;
constexpr uint32_t kControlPrimLhsOwner = 1071;  // also Update's second list
constexpr uint32_t kControlPrimOperator = 1072;
constexpr uint32_t kControlPrimRhsOwner = 1073;
// The left side's data id is 1074 and the right side's is 1082, while the owners are 1071 and
// 1073, so one side's ids cannot be derived from the other's.
constexpr uint32_t kControlPrimLhsData = 1074;
constexpr uint32_t kControlPrimLhsList = 1075;
constexpr uint32_t kControlPrimRhsList = 1076;
constexpr uint32_t kControlPrimFlagList = 1080;
constexpr uint32_t kControlPrimRhsData = 1082;
constexpr uint32_t kControlPrimUpdateObject = 1104;
// Here the pairs are interleaved: the owner's id is the data id plus 2, 1088 with 1090 for the
// result and 1089 with 1091 for the range.
constexpr uint32_t kControlPrimResultData = 1088;  // Random, Direction To
constexpr uint32_t kControlPrimRangeData = 1089;
constexpr uint32_t kControlPrimResultOwner = 1090;  // Random, Direction To
constexpr uint32_t kControlPrimRangeOwner = 1091;
constexpr uint32_t kControlPrimAnimation = 1092;
// The owner and data ids are 1097 and 1111, without the distance of 2 that the result and range
// pairs have.
constexpr uint32_t kControlPrimBreakOwner = 1097;
constexpr uint32_t kControlPrimBreakData = 1111;
constexpr uint32_t kControlPrimPushStackVar = 1131;
constexpr uint32_t kControlPrimPushInteraction = 1132;
constexpr uint32_t kControlPrimFunction = 1142;
