/*
 * Keeps a singly linked list of views, threaded through next_ from gFirstViewer, and walks it to
 * pass redraws, damage, scrolls and tool changes to each view. Mouse events go the other way: a
 * view reads gCurrentTool, has Locate turn the screen point into a world point and object, and
 * calls the tool. The drag path also reads gToolDragLast, both to scroll the views and to drop
 * repeated points.
 */
#include "view/house/XViewer.h"

#include "view/tools/cTool.h"

namespace {

XViewer* gFirstViewer = nullptr;

}  // namespace

XViewer::XViewer() {
    Register();
}

XViewer::~XViewer() {
    Unregister();
}

XViewer* XViewer::GetFirst() {
    return gFirstViewer;
}

bool XViewer::IsRegistered() const {
    for (const XViewer* view = gFirstViewer; view != nullptr; view = view->next_) {
        if (view == this)
            return true;
    }
    return false;
}

void XViewer::Register() {
    // Linking a view twice could close the list on itself: a head registered again would get
    // itself as next_, and a walk would never end.
    if (IsRegistered())
        return;
    next_ = gFirstViewer;
    gFirstViewer = this;
}

void XViewer::Unregister() {
    // link addresses the pointer that leads to a view, be it gFirstViewer or some next_, so
    // removing the head needs no case of its own.
    for (XViewer** link = &gFirstViewer; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    next_ = nullptr;
}

void RedrawAllViewers(int32_t flag) {
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer())
        view->Update(flag != 0);
}

void InvalidateTileInViewers(const CTilePt& tile) {
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer())
        view->InvalidateTile(tile);
}

void ScrollViewersTo(int32_t v, int32_t h) {
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer())
        view->ScrollTo(v, h);
}

void DamageAllViewers() {
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer())
        view->DamageAll();
}

void SetCurrentTool(cTool* tool) {
    // Kept because the views hear of the change only after gCurrentTool holds the new tool. Either
    // tool may be null in the two calls they get.
    cTool* old = gCurrentTool;
    if (old != nullptr)
        old->Deactivate();
    gCurrentTool = tool;
    if (tool != nullptr)
        tool->Activate();
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer()) {
        view->ToolDeactivated(old);
        view->ToolActivated(tool);
    }
}

void XViewer::Locate(const cTool& tool, const ToolEvent& event, WorldPoint& point, int16_t& object) const {
    ScreenToWorld(point, event.H(), event.V(), true);
    object = tool.WantsObjectUnderCursor() != 0 ? static_cast<int16_t>(ObjectAtPoint(event.H(), event.V())) : 0;
}

bool XViewer::ToolMouseDown(const ToolEvent& event) {
    cTool* tool = gCurrentTool;
    if (tool == nullptr)
        return false;
    WorldPoint point;
    int16_t object = 0;
    Locate(*tool, event, point, object);
    tool->MouseDown(point.v, point.h, object, event);
    // This reads gCurrentTool again, and a drag dropped as a repeat still counts as a handled
    // press.
    ToolMouseMove(event, true);
    return true;
}

bool XViewer::ToolMouseMove(const ToolEvent& event, bool buttonDown) {
    cTool* tool = gCurrentTool;
    if (tool == nullptr)
        return false;
    const WorldPoint last = gToolDragLast;
    // The scroll is requested before Locate, so the event's world point is taken from the view
    // after that call.
    if (buttonDown && tool->CentersViewOnDrag() != 0)
        ScrollViewersTo(last.v, last.h);
    WorldPoint point;
    int16_t object = 0;
    Locate(*tool, event, point, object);
    if (!buttonDown) {
        tool->MouseMove(point.v, point.h, object, event);
        return true;
    }
    // A drag that stays on the point the tool last accepted (one sixteenth of a tile) is not news.
    if (tool->WantsEveryMove() == 0 && point.v == last.v && point.h == last.h)
        return false;
    tool->MouseDrag(point.v, point.h, object, event);
    return true;
}

void XViewer::ToolMouseUp(const ToolEvent& event) {
    cTool* tool = gCurrentTool;
    if ((event.modifiers & ToolEvent::kNoRelease) != 0 || tool == nullptr)
        return;
    WorldPoint point;
    int16_t object = 0;
    Locate(*tool, event, point, object);
    tool->MouseUp(point.v, point.h, object, event);
    // Asked after MouseUp, so a cost that the release itself adds is paid too.
    if (tool->GetPendingCost() != 0) {
        tool->PlayCashSound();
        tool->CommitCost();
    }
}
