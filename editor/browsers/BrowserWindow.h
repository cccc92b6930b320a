// What the resource browser and its viewers share: a modeless, resizable dialog that places itself
// beside the frame, closes on the close box and on the editor's close-all broadcast, and deletes itself
// when its window is gone. A subclass calls Open at the end of its constructor, or its maker right after
// it (when the window asks the subclass what to show).
#pragma once

#include <cstdint>

#include "editor/base/CDialog.h"
#include "editor/base/FriendlyWindow.h"
#include "framework/gfx/JXGraphicTypes.h"

class BrowserWindow : public CDialog, public FriendlyWindow {
public:
    BrowserWindow(uint32_t templateId, int32_t kind);
    ~BrowserWindow() override;

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The client area's size.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // Moves control `id` to `rect` in client coordinates.
    void PlaceControl(uint32_t id, const JXRect& rect);
    // Control `id`'s rectangle in client coordinates.
    JXRect ControlRect(uint32_t id) const;
    // Live windows of this kind of dialog.
    static int32_t CountOpen(int32_t kind);

protected:
    // Makes the window, places it (placement kind 1) and shows it; false when it could not be made
    // (the caller then deletes the object).
    bool Open();
    void PostNcDestroy() override;
};
