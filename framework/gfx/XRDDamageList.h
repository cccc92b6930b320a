// A list of dirty rectangles, 4-pixel aligned horizontally, merged into disjoint rectangles after at
// most eight unmerged additions.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/gfx/JXGraphicTypes.h"

// The merge tolerance: two rectangles are also combined when their bounds waste no more than this
// many pixels over their own areas.
extern float gXRDDamageMergeTolerance;

// Clips `rect` in place; a rectangle wholly outside ends up empty on the bounds' edge.
void ClipRectToRect(JXRect* rect, const JXRect& bounds);

class XRDDamageList {
public:
    XRDDamageList();
    explicit XRDDamageList(const JXRect& rect);

    // False for an empty rectangle or one inside a rectangle already listed.
    bool Add(const JXRect& rect);
    void AddList(const XRDDamageList& other);
    void ClipTo(const JXRect& bounds);
    void Merge();
    void Offset(int32_t dx, int32_t dy);
    void Clear();

    const std::vector<JXRect>& Rects() const { return mRects; }
    bool IsEmpty() const { return mRects.empty(); }
    bool IsMerged() const { return mMerged; }

private:
    std::vector<JXRect> mRects;
    bool mMerged = false;
    int32_t mAddCount = 0;
};
