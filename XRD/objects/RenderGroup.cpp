/*
 * Draws a list of children as one unit and keeps a box around them for culling. Add grows the box
 * and UpdateBounds rebuilds it from nothing; both clear the group's changed flag, which IsChanged
 * raises again from the children. Render tests the box first, then sends the children through
 * RenderWithTransform, which pushes each child's transform before calling its Render.
 */
#include "XRD/objects/RenderGroup.h"

#include <algorithm>

#include "XRD/viewport/Viewport3D.h"

RenderGroup::RenderGroup(size_t capacityHint) {
    if (capacityHint != 0) {
        mChildren.reserve(capacityHint);
    }
}

RenderGroup::~RenderGroup() {
    for (RenderObject* child : mChildren) {
        child->Release();
    }
}

XRDResult RenderGroup::Add(RenderObject* child) {
    child->AddRef();
    mChildren.push_back(child);
    mBounds.ExtendByTransformedBox(child->GetBounds(), child->GetTransform());
    mChanged = false;
    child->ClearTransformChanged();
    return XRD_OK;
}

XRDResult RenderGroup::Remove(RenderObject* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return XRD_ERR_LIGHT_NOT_FOUND;
    }
    // The entry goes before the reference, since Release may delete the child. The box keeps its
    // size until UpdateBounds.
    mChildren.erase(it);
    child->Release();
    return XRD_OK;
}

// A nested group answers GetBounds with its stored box, so inner groups must be updated before
// outer ones.
void RenderGroup::UpdateBounds() {
    mBounds.MakeEmpty();
    for (RenderObject* child : mChildren) {
        mBounds.ExtendByTransformedBox(child->GetBounds(), child->GetTransform());
        child->ClearTransformChanged();
    }
    mChanged = false;
}

bool RenderGroup::IsChanged() {
    if (!mChanged) {
        for (RenderObject* child : mChildren) {
            if (child->IsChanged() || child->IsTransformChanged()) {
                mChanged = true;
                break;
            }
        }
    }
    return mChanged;
}

XRDResult RenderGroup::Render(Viewport3D* viewport, int32_t mode) {
    mScreenRect = kEmptyScreenRect;
    int32_t childMode = kRenderWhollyInside;
    if (mode == kRenderTestBounds || mode == kRenderCrossesView) {
        uint32_t code = ClipTest(viewport, mBounds);
        if ((code & kClipAllBeyond) != 0) {
            return XRD_OK;
        }
        // Code 0 means no corner is outside, so the children can skip their own tests; with 0x2
        // some corner is past the right side and each child has to be tested itself.
        childMode = code == 0 ? kRenderWhollyInside : kRenderCrossesView;
    }
    // The children's rectangles are marked once, as the group's, rather than one by one.
    bool wasMarking = viewport->IsTrackingExtents();
    viewport->SetTrackExtents(false);
    for (RenderObject* child : mChildren) {
        XRDResult result = child->RenderWithTransform(viewport, childMode);
        if (result != XRD_OK) {
            // Tracking is restored on failure too; mScreenRect then covers the children drawn
            // before the failing one and is not marked.
            viewport->SetTrackExtents(wasMarking);
            return result;
        }
        UniteScreenRect(&mScreenRect, child->GetScreenRect());
    }
    viewport->SetTrackExtents(wasMarking);
    if (!IsScreenRectEmpty(mScreenRect)) {
        viewport->MarkDamaged(mScreenRect);
    }
    return XRD_OK;
}
