// The ids of the build and buy tools, as `cTool::GetToolId` answers them and the panels select them.
#pragma once

#include <cstdint>

enum ToolId : int16_t {
    kToolCenter = 0,
    kToolAvgUpDirt = 1,
    kToolAvgDownDirt = 2,
    kToolRaiseDirt = 3,
    kToolWall = 4,
    kToolWallpaper = 5,
    kToolQuery = 6,
    kToolObject = 7,
    kToolGround = 8,
    kToolAffectObject = 9,
    kToolLowerDirt = 12,
    kToolLevelDirt = 13,
    kToolFloor = 14,
    kToolWindow = 15,
    kToolPicker = 16,
    kToolDoor = 17,
};
