// The game's windows: who creates a panel or a window, who destroys it, and when it goes. Every panel and
// window of the game follows them, as the framework's windows and window manager make them
// (framework/gfx/cJXWin.h, framework/gfx/cJXWinMgrW95.h).
//
// Creating. The owner makes the window with new and gives it its rectangle, then adds it to its parent
// with AddChild, which runs the window's Create: there it loads what it draws and adds its own children.
// When Create fails AddChild answers false, and the window is in no tree but is still the owner's to
// destroy. A window starts with no reference: the tree and its owner's pointer keep it, not a count.
//
// Who owns what. The main windows (the game view, and the control panel and the splash window as they
// come) are created by cTovisApp::CreateMainWindows and destroyed by cTovisApp::DeleteWindows
// (MainWindows.cpp), the one place that knows their order: the game world object (GameShell) first, then
// each window after the window it goes into. A window's own children (the view's pie menus and icon
// buttons, a panel's controls) are created in its Create and destroyed in its Destroy (the game view's
// DestroyChildren). A panel that subscribes to the panel state (CPState::Subscribe) in its Create
// unsubscribes in its Destroy. At shut-down the windows go first (cTovisApp::Shutdown), then the game
// world object, then the panel state with the application.
//
// Destroying. The owner takes the window out of its parent and hands it to the window manager
// (QueueWindowDestroy below), and forgets its pointer at once: the window may be gone when the call
// returns. The manager destroys it at once, or, while the manager is in use (between its AddRef and its
// last Release), keeps it in its queue until then. Destroying runs the window's Destroy (hidden, its own
// buffer dropped, no longer created) and deletes it; its destructor destroys the children it still holds
// and takes it out of the manager, so that messages still queued for it are dropped and the other windows
// forget it.
//
// References. AddRef and Release count those that hold a window beyond the tree (QueryInterface adds
// one). A window destroyed while held dies at once (out of the tree and the manager, its children
// destroyed) and is deleted at its last Release. Release is not a way to close a window: a window that
// nobody added a reference to is deleted by Release at once, without its Destroy. Release only what you
// added a reference to.
#pragma once

#include "framework/gfx/cIJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"

// Takes the window out of the parent when it is the parent's child, hands it to the window manager to be
// destroyed, and clears the pointer. Nothing when the pointer is null.
template <typename Window>
void QueueWindowDestroy(cIJXWin* parent, Window*& window) {
    if (window == nullptr)
        return;
    if (parent != nullptr && parent->IsChild(window))
        parent->RemoveChild(window);
    if (gWinMgr != nullptr)
        gWinMgr->DestroyWindow(window);
    window = nullptr;
}
