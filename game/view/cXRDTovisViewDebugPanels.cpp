// The main game view's debug panels: shown and removed by their keys, and closed by the panels
// themselves (Escape, the debug text's click) through the same removal.
#include "framework/gfx/cJXWinMgrW95.h"
#include "game/debug/DebugPanelSetUp.h"
#include "game/debug/cDebugPanel.h"
#include "game/debug/cLightingTweeker.h"
#include "game/view/cXRDTovisView.h"

namespace {

// Adds the panel as the view's child with the keys' focus; the panel when it was created, else null
// (the failed one is destroyed).
template <class Panel>
Panel* OpenPanel(cXRDTovisView& view, Panel* panel) {
    if (!view.AddChild(panel)) {
        view.QueueDestroy(panel);
        return nullptr;
    }
    // Escape is the panel's: the view's own keys still reach the view through the panel.
    if (gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(panel);
    return panel;
}

// Removes the panel through the window manager and gives the keys back to the view.
void ClosePanel(cXRDTovisView& view, cIJXWin* panel) {
    DebugPanels::RestoreUnder(*panel);
    cIJXWin* focus = gWinMgr != nullptr ? gWinMgr->GetFocusWindow() : nullptr;
    const bool focused = focus != nullptr && (focus == panel || focus->IsDescendantOf(panel));
    view.QueueDestroy(panel);
    if (focused)
        gWinMgr->SetFocusWindow(&view);
}

}  // namespace

void cXRDTovisView::ToggleDebugPanel() {
    if (mDebugPanel != nullptr) {
        CloseDebugPanel();
        return;
    }
    auto* panel = new cDebugPanel();
    panel->SetClose([this] { CloseDebugPanel(); });
    mDebugPanel = OpenPanel(*this, panel);
}

void cXRDTovisView::ToggleLightingTweeker() {
    if (mLightingTweeker != nullptr) {
        CloseLightingTweeker();
        return;
    }
    auto* tweaker = new cLightingTweeker();
    tweaker->SetClose([this] { CloseLightingTweeker(); });
    mLightingTweeker = OpenPanel(*this, tweaker);
}

void cXRDTovisView::CloseDebugPanel() {
    if (mDebugPanel == nullptr)
        return;
    cIJXWin* panel = mDebugPanel;
    mDebugPanel = nullptr;
    ClosePanel(*this, panel);
    // A panel may reach below the house into the strip, which is filled once: fill it again.
    mStripFilled = false;
}

void cXRDTovisView::CloseLightingTweeker() {
    if (mLightingTweeker == nullptr)
        return;
    cIJXWin* tweaker = mLightingTweeker;
    mLightingTweeker = nullptr;
    ClosePanel(*this, tweaker);
    // A panel may reach below the house into the strip, which is filled once: fill it again.
    mStripFilled = false;
}
