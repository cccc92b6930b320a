// The world views: every view registers itself in one process-wide list, newest first, so that the
// simulation and the tools reach all views at once (redraw a tile, scroll to a point, the current tool
// changed). A view also turns mouse events over it into calls of the current tool, with the world point
// under the cursor and, when the tool wants it, the object there.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "view/tools/ToolEvent.h"

class cTool;
class LightingRig;

class XViewer : public HouseView {
public:
    // Registered at once; a destroyed view leaves the list.
    XViewer();
    ~XViewer() override;
    XViewer(const XViewer&) = delete;
    XViewer& operator=(const XViewer&) = delete;

    // At the head of the list, unless it is in it already.
    void Register();
    void Unregister();
    bool IsRegistered() const;
    // The most recently registered view, and the next older one.
    static XViewer* GetFirst();
    XViewer* GetNextViewer() const { return next_; }

    // The world point (view orientation) under a screen point of the view.
    virtual void ScreenToWorld(WorldPoint& out, int32_t h, int32_t v, bool geometricOnly) const = 0;
    // The object id under a screen point, 0 for none.
    virtual int32_t ObjectAtPoint(int32_t h, int32_t v) const = 0;
    virtual void ToolActivated(cTool* tool) = 0;
    virtual void ToolDeactivated(cTool* tool) = 0;
    virtual LightingRig* GetLightingRig() const { return nullptr; }
    virtual void Update(bool flag) = 0;
    // Scroll smoothly to a world point (view orientation).
    virtual void ScrollTo(int32_t v, int32_t h) = 0;
    virtual void DamageAll() = 0;

    // A press: the tool's MouseDown, then a drag at the same point. False without a current tool.
    bool ToolMouseDown(const ToolEvent& event);
    // A move: with the button down the tool's MouseDrag, unless the point is the one it last accepted and
    // it does not want every move; without, its MouseMove. False when nothing was delivered.
    bool ToolMouseMove(const ToolEvent& event, bool buttonDown);
    // A release: the tool's MouseUp, then its pending cost is paid with the cash sound.
    void ToolMouseUp(const ToolEvent& event);

private:
    // The world point and object the current tool receives for an event.
    void Locate(const cTool& tool, const ToolEvent& event, WorldPoint& point, int16_t& object) const;

    XViewer* next_ = nullptr;
};

// Every view, newest first.
void RedrawAllViewers(int32_t flag);
void InvalidateTileInViewers(const CTilePt& tile);
void ScrollViewersTo(int32_t v, int32_t h);
void DamageAllViewers();
