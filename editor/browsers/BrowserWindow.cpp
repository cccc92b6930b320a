/*
 * Runs a resizable template dialog from Open to its own deletion, and converts control places
 * between window and client coordinates. Open creates the window, places it beside the frame and
 * calls OnSize. The close-all broadcast destroys the window, and PostNcDestroy then deletes the
 * object.
 */
#include "editor/browsers/BrowserWindow.h"

#include "framework/gfx/controls/cJXPlainDialog.h"
#include "sim/tree/CommandCodes.h"

namespace {

constexpr int16_t kPlaceRightOfFrame = 1;

}  // namespace

BrowserWindow::BrowserWindow(uint32_t templateId, int32_t kind) : CDialog(templateId) {
    SetKind(kind);
}

BrowserWindow::~BrowserWindow() = default;

bool BrowserWindow::Open() {
    if (!Create())
        return false;
    GetWindow()->SetResizable(true);
    Place(kPlaceRightOfFrame, GetWindow());
    OnSize();
    return true;
}

int16_t BrowserWindow::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdCloseEditorWindows) {
        // PostNcDestroy deletes the object once the window is gone, so no member is touched after
        // this call.
        DestroyWindow();
        return 1;
    }
    return FriendlyWindow::DoCommand(code, argument);
}

void BrowserWindow::PostNcDestroy() {
    delete this;
}

int32_t BrowserWindow::ClientWidth() const {
    return GetWindow() != nullptr ? GetWindow()->GetWidth() - 2 * cJXPlainDialog::kBorder : 0;
}

int32_t BrowserWindow::ClientHeight() const {
    // ClientTop takes in all that lies above the client area, so only the bottom border comes off
    // besides.
    return GetWindow() != nullptr ? GetWindow()->GetHeight() - cJXPlainDialog::ClientTop() - cJXPlainDialog::kBorder
                                  : 0;
}

void BrowserWindow::PlaceControl(uint32_t id, const JXRect& rect) {
    // Both corners shift by the client origin, so the size stays as given; ControlRect takes the
    // same shift off again.
    if (cIJXWin* control = GetDlgItem(id))
        control->SetRect(JXRect{rect.left + cJXPlainDialog::ClientLeft(), rect.top + cJXPlainDialog::ClientTop(),
                                rect.right + cJXPlainDialog::ClientLeft(), rect.bottom + cJXPlainDialog::ClientTop()});
}

JXRect BrowserWindow::ControlRect(uint32_t id) const {
    JXRect rect{0, 0, 0, 0};
    if (cIJXWin* control = GetDlgItem(id)) {
        control->GetRect(&rect);
        rect = JXRect{rect.left - cJXPlainDialog::ClientLeft(), rect.top - cJXPlainDialog::ClientTop(),
                      rect.right - cJXPlainDialog::ClientLeft(), rect.bottom - cJXPlainDialog::ClientTop()};
    }
    return rect;
}

int32_t BrowserWindow::CountOpen(int32_t kind) {
    int32_t count = 0;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        auto* window = dynamic_cast<BrowserWindow*>(c);
        // The cast keeps out commanders of this kind that are not browser windows, and the last
        // test those without a window.
        if (c->GetKind() == kind && window != nullptr && window->GetWindow() != nullptr)
            ++count;
    }
    return count;
}
