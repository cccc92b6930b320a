// The editor's main window: 640 x 150 at the desktop's top left, with the menu bar, toolbar and status
// bar; File > Save All Behaviors writes the listing of every object file, and the Window menu lists the
// open editor windows.
#pragma once

#include <string>

#include "editor/base/CFrameWnd.h"
#include "editor/base/FriendlyWindow.h"

class COrvexView;

class CMainFrame : public CFrameWnd, public FriendlyWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    static constexpr JXRect kFrameRect{0, 0, 640, 150};

    // Makes the window and its view, and shows the splash.
    bool Create(COrvexView* view);
    bool OnCommand(uint32_t id) override;
    // The Window menu lists the open editor windows anew each time a pop-up opens.
    void OnInitMenu() override;
    // A listed window's prompt is its caption.
    std::string GetMessageString(uint32_t id) const override;

    // Asks for the listing's file and options and writes it; false when cancelled or not written.
    bool SaveAllBehaviors();
    // Writes the listing of every object file to `path` (a game path); false, naming the path in an
    // alert, when the file cannot be made.
    static bool WriteAllBehaviors(const std::string& path, bool privateOnly, bool useNames);
};
