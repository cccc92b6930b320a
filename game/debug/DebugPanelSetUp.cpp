#include "game/debug/DebugPanelSetUp.h"

#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "game/shell/GameShell.h"
#include "view/house/HouseViewer.h"

namespace DebugPanels {

void SetUp(cJXWin& panel, const JXRect& rect) {
    panel.SetRect(rect);
    // The framework draws every window into a buffer of its own from start-up on.
    panel.UseOwnBuffer(true);
    panel.SetFlag(kJXWinRaisable, false);
    panel.SetFlag(kJXWinMovable, true);
    // The dialog answers presses itself only with this flag; without it a drag would go to the view.
    panel.SetFlag(kJXWinTakesMouse, true);
    panel.SetUserValue(panel.MakeColor(kFill[0], kFill[1], kFill[2]));
}

void TearDown(cJXWin& panel) {
    panel.SetFlag(kJXWinVisible, false);
    panel.UseOwnBuffer(false);
}

bool PostEndModal(cIJXWin& panel, int32_t result) {
    return gWinMgr != nullptr &&
           gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(&panel), static_cast<LPARAM>(result));
}

void RestoreUnder(cIJXWin& panel) {
    GameShell* shell = GameShell::GetInstance();
    HouseViewer* viewer = shell != nullptr ? shell->GetHouseViewer() : nullptr;
    if (viewer != nullptr)
        viewer->DamageScreenRect(*panel.GetGlobalRectPtr());
}

void RestoreIfMoved(const JXRect& before, const JXRect& after) {
    if (after.left == before.left && after.top == before.top)
        return;
    GameShell* shell = GameShell::GetInstance();
    if (HouseViewer* viewer = shell != nullptr ? shell->GetHouseViewer() : nullptr)
        viewer->DamageScreenRect(before);
}

bool IsOnChild(cIJXWin* child, int32_t x, int32_t y) {
    if (child == nullptr)
        return false;
    JXRect r;
    child->GetRect(&r);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace DebugPanels
