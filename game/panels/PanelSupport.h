// What the game's panels share: they never move or come to the front on a click, ask for their own
// drawing buffer when the graphic system draws full screen, load their bitmaps by resource id (a missing
// one is named in the load-problems report and stands in as a plain block, so that the panel still
// comes up), take their fonts from the framework's font system, and end a modal run of themselves.
#pragma once

#include <cstdint>

#include "game/panels/MainWindows.h"

class cIJXWin;
class cJXBMP;
class cJXFont;
class cJXWin;

namespace panels {

// Own buffer when the graphic system draws full screen; the raisable and movable flags cleared.
void PreparePanel(cJXWin& panel);
// Gives back what PreparePanel asked for.
void ReleasePanelBuffer(cJXWin& panel);
// The panel bitmap of that id, owned by the caller. When it cannot be loaded the problem is reported
// and a grey block of the size the content draws it in (or 1 x 1) comes back instead; null only without
// a graphic system. With `keyed` magenta is transparent.
cJXBMP* LoadPanelBitmap(int32_t id, bool keyed);
// A font of the framework's font system; null without one. Give it back with ReleasePanelFont.
cJXFont* GetPanelFont(int32_t face, int32_t size, bool bold, uint8_t red, uint8_t green, uint8_t blue);
void ReleasePanelFont(cJXFont*& font);
// Ends a modal run of the window with the result.
bool EndPanelModal(cIJXWin* window, int32_t result);
// Attaches the child to the parent or takes it out, each only when needed.
void SetAttached(cIJXWin* parent, cIJXWin* child, bool attached);

// Out of the parent (when in it) and destroyed, through the window manager when there is one; the
// pointer is cleared. Attached or not, a panel's child goes this way.
template <typename Window>
void Discard(cIJXWin* parent, Window*& window) {
    if (window == nullptr)
        return;
    if (gWinMgr != nullptr) {
        QueueWindowDestroy(parent, window);
        return;
    }
    if (parent != nullptr && parent->IsChild(window))
        parent->RemoveChild(window);
    window->Destroy();
    delete window;
    window = nullptr;
}

}  // namespace panels
