// A list of render objects drawn under the group's own transform and culled as a whole against the
// view volume by the box of its children.
#pragma once

#include <cstddef>
#include <vector>

#include "XRD/objects/RenderObject.h"

class RenderGroup : public RenderObject {
public:
    explicit RenderGroup(size_t capacityHint = 0);

    // The group holds one reference to each child.
    XRDResult Add(RenderObject* child);
    // XRD_ERR_LIGHT_NOT_FOUND (the library's "not found") when `child` is not a child.
    XRDResult Remove(RenderObject* child);
    // Rebuilds the box from every child's box under its transform.
    void UpdateBounds();

    XRDResult Render(Viewport3D* viewport, int32_t mode) override;
    BoundingBox GetBounds() override { return mBounds; }
    bool IsChanged() override;

    const std::vector<RenderObject*>& GetChildren() const { return mChildren; }

protected:
    ~RenderGroup() override;

private:
    std::vector<RenderObject*> mChildren;
    BoundingBox mBounds;
};
