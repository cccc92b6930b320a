// The base of the window-pattern tool: a wall tool working on the walls layer directly. Its wall cursor
// object stays unset, so moving the mouse shows nothing.
#pragma once

#include "view/tools/cTool.h"

class cXObject;

class cOldWallTool : public cTool {
public:
    cXObject* GetWallCursor() const { return mWallCursor; }

private:
    cXObject* mWallCursor = nullptr;
};
