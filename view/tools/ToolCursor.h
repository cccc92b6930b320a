// The pointer the current tool shows. The window the game is played in installs itself here at start-up,
// so that the tools, which sit below it, can change the cursor over the world.
#pragma once

#include <cstdint>

class ToolCursorTarget {
public:
    // The cursor registered under `cursorId` becomes the pointer over the world.
    virtual void SetToolCursor(int32_t cursorId) = 0;

    // Null uninstalls; only the installed target can uninstall itself.
    static void Install(ToolCursorTarget* target);
    static void Uninstall(ToolCursorTarget* target);
    static ToolCursorTarget* Current();

protected:
    ~ToolCursorTarget() = default;
};

// Gives the installed target the cursor; nothing when none is installed.
void SetToolCursor(int32_t cursorId);
