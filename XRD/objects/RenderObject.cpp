/*
 * Holds what all render objects share: reference counting, the placement transform, screen
 * rectangle arithmetic and the clip test. RenderWithTransform pushes the object's transform and
 * calls the subclass's Render, which can then call ClipTest with the world transform already in
 * place. ClipTestBox does the arithmetic from plain matrices, and its code decides between
 * culling, clipping and drawing freely.
 */
#include "XRD/objects/RenderObject.h"

#include <algorithm>
#include <cmath>

#include "XRD/viewport/Viewport3D.h"

bool IsScreenRectEmpty(const JXRect& rect) {
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

void UniteScreenRect(JXRect* into, const JXRect& rect) {
    // Skipped because an empty rectangle still has coordinates: uniting {0, 0, 5, 5} with {50, 0,
    // 50, 9} would stretch it to {0, 0, 50, 9}.
    if (IsScreenRectEmpty(rect)) {
        return;
    }
    if (IsScreenRectEmpty(*into)) {
        *into = rect;
        return;
    }
    into->left = std::min(into->left, rect.left);
    into->top = std::min(into->top, rect.top);
    into->right = std::max(into->right, rect.right);
    into->bottom = std::max(into->bottom, rect.bottom);
}

uint32_t ClipTestBox(const BoundingBox& box, const Transform3D& world, const Transform3D& view,
                     const Transform3D& projection) {
    // Starts with every "all beyond" bit set; a corner clears the bits of planes it is not beyond,
    // and they never return. With corners at x -2 and 0.5 the code keeps kClipLeft but loses
    // kClipAllLeft, so the box crosses; with all of them at -2 both bits stay and it is culled.
    uint32_t code = kClipAllBeyond;
    for (int32_t i = 0; i < 8; ++i) {
        Vector4 p(box.Corner(i));
        TransformPoint4(&p, p, world);
        TransformPoint4(&p, p, view);
        TransformPoint4(&p, p, projection);
        if (p.w > 0.0f) {
            p /= p.w;
            code = p.x < -1.0f ? code | kClipLeft : code & ~kClipAllLeft;
            code = p.x > 1.0f ? code | kClipRight : code & ~kClipAllRight;
            code = p.y > 1.0f ? code | kClipTop : code & ~kClipAllTop;
            code = p.y < -1.0f ? code | kClipBottom : code & ~kClipAllBottom;
            code = p.z < 0.0f ? code | kClipNear : code & ~kClipAllNear;
            code = p.z > 1.0f ? code | kClipFar : code & ~kClipAllFar;
        } else {
            // Behind the eye: the point is mirrored, so only the sides it surely lies within count.
            if (std::fabs(p.w) > 1e-6f) {
                // Dividing by the positive -w keeps the signs of x and y; a w near zero is left
                // undivided.
                p /= -p.w;
            }
            // kClipAllNear is not cleared, so a box wholly behind the eye is culled.
            code |= kClipNear;
            code &= ~kClipAllFar;
            if (p.x >= -1.0f) {
                code &= ~kClipAllLeft;
            }
            if (p.x <= 1.0f) {
                code &= ~kClipAllRight;
            }
            if (p.y <= 1.0f) {
                code &= ~kClipAllTop;
            }
            if (p.y >= -1.0f) {
                code &= ~kClipAllBottom;
            }
        }
    }
    return code;
}

void RenderObject::Release() {
    if (--mRefCount == 0) {
        // The count starts at 1 for the creator. It is a plain integer, so references must not
        // change on several threads at once.
        delete this;
    }
}

void RenderObject::SetTransform(const Transform3D& transform) {
    mTransform = transform;
    mTransformChanged = true;
}

XRDResult RenderObject::RenderWithTransform(Viewport3D* viewport, int32_t mode) {
    XRDResult result = viewport->PushWorldTransform(mTransform);
    if (result != XRD_OK) {
        return result;
    }
    XRDResult rendered = Render(viewport, mode);
    // Popped even when Render failed, so the viewport's stack stays balanced; the render error
    // takes precedence.
    XRDResult popped = viewport->PopWorldTransform();
    return rendered != XRD_OK ? rendered : popped;
}

uint32_t RenderObject::ClipTest(Viewport3D* viewport, const BoundingBox& box) {
    return ClipTestBox(box, viewport->GetWorldTransform(), viewport->GetViewTransform(),
                       viewport->GetProjectionTransform());
}
