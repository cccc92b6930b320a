// Everything the 3D library draws: a reference-counted object with a placement transform, a
// bounding box in its own space and the screen rectangle it covered when last rendered.
#pragma once

#include <cstdint>

#include "XRD/algebra/Transform3D.h"
#include "XRD/diagnostics/XRDResult.h"
#include "XRD/objects/BoundingBox.h"
#include "framework/gfx/JXGraphicTypes.h"

class Viewport3D;

// How much of an object the caller already knows to be inside the view volume.
enum RenderMode : int32_t {
    kRenderTestBounds = 0,
    kRenderWhollyInside = 1,
    kRenderCrossesView = 2,
};

// ClipTest's code: the low six bits name the planes some corner crosses; kClipAllBeyond's bits name
// the planes every corner lies beyond (any of them set: nothing can be seen).
enum ClipFlags : uint32_t {
    kClipLeft = 0x1,
    kClipRight = 0x2,
    kClipTop = 0x4,
    kClipBottom = 0x8,
    kClipNear = 0x10,
    kClipFar = 0x20,
    kClipAllLeft = 0x1000,
    kClipAllRight = 0x2000,
    kClipAllTop = 0x4000,
    kClipAllBottom = 0x8000,
    kClipAllNear = 0x10000,
    kClipAllFar = 0x20000,
    kClipAllBeyond = 0x3F000,
};

// The rectangle of nothing: any union with it gives the other rectangle.
constexpr JXRect kEmptyScreenRect{0x7FFFFFFF, 0x7FFFFFFF, static_cast<LONG>(0x80000000), static_cast<LONG>(0x80000000)};
bool IsScreenRectEmpty(const JXRect& rect);
void UniteScreenRect(JXRect* into, const JXRect& rect);

// The clip code of a box carried through world, view and projection (in that order).
uint32_t ClipTestBox(const BoundingBox& box, const Transform3D& world, const Transform3D& view,
                     const Transform3D& projection);

class RenderObject {
public:
    RenderObject() = default;
    RenderObject(const RenderObject&) = delete;
    RenderObject& operator=(const RenderObject&) = delete;

    // Draws into the viewport and updates the screen rectangle.
    virtual XRDResult Render(Viewport3D* viewport, int32_t mode) = 0;
    virtual BoundingBox GetBounds() = 0;
    // Whether the object changed since it was last bounded.
    virtual bool IsChanged() = 0;

    void AddRef() { ++mRefCount; }
    // The last release deletes the object.
    void Release();
    int32_t GetRefCount() const { return mRefCount; }

    void SetTransform(const Transform3D& transform);
    const Transform3D& GetTransform() const { return mTransform; }
    bool IsTransformChanged() const { return mTransformChanged; }
    void ClearTransformChanged() { mTransformChanged = false; }

    // Renders under the object's transform pushed on the viewport's world transform.
    XRDResult RenderWithTransform(Viewport3D* viewport, int32_t mode);
    // The clip code of `box` under the viewport's world, view and projection transforms.
    static uint32_t ClipTest(Viewport3D* viewport, const BoundingBox& box);

    const JXRect& GetScreenRect() const { return mScreenRect; }

protected:
    virtual ~RenderObject() = default;

    JXRect mScreenRect = kEmptyScreenRect;
    bool mChanged = true;
    bool mTransformChanged = true;
    Transform3D mTransform;

private:
    int32_t mRefCount = 1;
};

// A render object that stands for another; what it may refer to is the subclass's choice.
class RenderRefBase : public RenderObject {
public:
    virtual XRDResult SetTarget(RenderObject* object) = 0;
};
