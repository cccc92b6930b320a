/*
 * Turns the host's OPENFILENAMEA dialogs into requests for the chooser drawn in the game's window
 * tree. Installing hands the host one adapter object; for a dialog it picks the root window to
 * draw over, copies the fields into a Request and runs FileChooser::Choose until the user is done.
 * An empty string answers both a cancelled dialog and one with no created root to draw over.
 */
#include "framework/gfx/controls/DrawnFileChooser.h"

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/FileChooser.h"
#include "host/FileDialogs.h"

namespace {

class DrawnChooser final : public host::IFileChooser {
public:
    std::string ChooseFile(bool save, const OPENFILENAMEA& dialog) override {
        if (gWinMgr == nullptr)
            return std::string();
        HWND owner = dialog.hwndOwner;
        if (owner == nullptr && gWinMgr->GetFocusWindow() != nullptr)
            owner = gWinMgr->HostWindowOf(gWinMgr->GetFocusWindow());
        cIJXWin* root = owner != nullptr ? gWinMgr->GetHostRoot(owner) : gWinMgr->GetRoot();
        if (root == nullptr || !root->TestFlag(kJXWinCreated))
            return std::string();
        FileChooser::Request request;
        request.save = save;
        request.title = dialog.lpstrTitle != nullptr ? dialog.lpstrTitle : "";
        if (dialog.lpstrFilter != nullptr) {
            // The list ends at its first empty entry.
            const char* at = dialog.lpstrFilter;
            while (*at != '\0') {
                const std::string entry(at);
                request.filter += entry;
                request.filter += '\0';
                at += entry.size() + 1;
            }
        }
        request.initialName = dialog.lpstrFile != nullptr ? dialog.lpstrFile : "";
        request.flags = dialog.Flags;
        // The asker's buffer holds the path and its ending NUL.
        request.maxPath = dialog.nMaxFile > 0 ? dialog.nMaxFile - 1 : 0;
        return FileChooser::Choose(root, request);
    }
};

DrawnChooser& Chooser() {
    static DrawnChooser chooser;
    return chooser;
}

}  // namespace

void InstallDrawnFileChooser() {
    host::InstallFileChooser(&Chooser());
}

void RemoveDrawnFileChooser() {
    host::InstallFileChooser(nullptr);
}
