// The root of the editor's desktop, the second top-level host window beside the game's: the editor's
// windows are its children. It draws into a buffer of its own and copies it into the desktop's
// framebuffer after each frame's drawing; its host window's input messages reach its tree only.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"
#include "host/Win32Types.h"

class cJXDesktopRoot : public cJXWin {
public:
    cJXDesktopRoot() = default;
    ~cJXDesktopRoot() override;

    // Takes the size of the open desktop of `host`, makes its buffer and becomes the root of that host
    // window in the window manager. False when the desktop is not open.
    bool Attach(HWND host);
    HWND GetHostWindow() const { return mHost; }
    // The desktop was opened again at another size.
    void FollowDesktopSize();

    bool Paint() override;
    bool Draw(bool force) override;
    // A window leaving the desktop uncovers what lay under it: the desktop is drawn again.
    bool RemoveChild(cIJXWin* child) override;
    bool DestroyChild(cIJXWin* child) override;

    // The input messages of the desktop's host window (mouse, keys, characters); false for others.
    bool HandleHostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CopyToDesktop();

    HWND mHost = nullptr;
    // The framebuffer the last copy filled: another one (the desktop opened anew) is filled whole.
    const uint16_t* mCopiedPixels = nullptr;
    JXPoint mCopiedSize{0, 0};
};
