// The 3D library's list of dirty screen rectangles. Added rectangles are widened to 4-pixel columns;
// the list keeps itself small by merging overlapping rectangles into disjoint ones, trading the area
// copied in vain against the number of blits (each blit costs sDamageSetupParam pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/gfx/JXGraphicTypes.h"
#include "resfile/base/CQTSizedQueue.h"

// Clips `rect` in place; a rectangle wholly outside ends up empty on the bounds' edge.
void ClipRectToRect(JXRect* rect, const JXRect& bounds);
// Strict: rectangles that only touch do not overlap.
bool RectsOverlap(const JXRect& a, const JXRect& b);

class XRDDamageList {
public:
    // The merge cost of one rectangle, in pixels. The lighting tweaks show and set it; the house view
    // sets it to 0 while it rebuilds its own dirty rectangles.
    static float sDamageSetupParam;

    XRDDamageList();
    explicit XRDDamageList(const JXRect& rect);

    // Makes the rectangles an element-by-element copy of the other's; the merged flag and the add count
    // stay as they were (the callers copy them alongside).
    void AssignRects(const XRDDamageList& other);

    // False for an empty rectangle or one inside a rectangle already listed. Every ninth append since
    // the last merge merges the list.
    bool Add(const JXRect& rect);
    // True when any rectangle was appended.
    bool AddList(const XRDDamageList& other);
    // Makes the rectangles disjoint, except that a rectangle containing an earlier one is kept beside it.
    void Merge();
    // Clips to `bound`, drops what becomes empty, then merges.
    void ClipTo(const JXRect& bound);
    // Clips to `bound` widened to 4-pixel columns, dropping the rectangles outside it. True when any
    // rectangle changed.
    bool RoundedClipTo(const JXRect& bound);
    void Offset(int32_t dx, int32_t dy);
    // Removes the first rectangle equal to `rect`, keeping the order of the others.
    void Erase(const JXRect& rect);
    void Clear();
    // Whether any rectangle overlaps `rect` (strictly, as RectsOverlap), or any of `other`'s.
    bool Overlaps(const JXRect& rect) const;
    bool Overlaps(const XRDDamageList& other) const;
    // The union of all rectangles; an empty list gives (INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN).
    JXRect GetBounds() const;

    const std::vector<JXRect>& Rects() const { return mRects; }
    bool IsEmpty() const { return mRects.empty(); }
    bool IsMerged() const { return mMerged; }
    int32_t GetAddsSinceMerge() const { return mAddCount; }

private:
    enum class Outcome { kGoOn, kErased, kRestart };
    Outcome Resolve(size_t i, size_t j);
    Outcome ResolveOneCorner(size_t i, size_t j, int corners);
    Outcome ResolveNoCorner(size_t i, size_t j);
    // Puts `piece` in place j, or erases place j when the piece is empty.
    Outcome Replace(size_t j, const JXRect& piece, Outcome whenKept);
    void SetAt(size_t n, const JXRect& rect);
    void EraseAt(size_t n);
    void Append(const JXRect& rect);
    void EraseEmpty();

    // When each rectangle was last written, and when its scan against every later rectangle last
    // ended without a change to it. A pair neither of which was written since the earlier one's scan
    // ended is known to merge to nothing, so a restarted scan passes over it.
    struct Marks {
        uint64_t written = 0;
        uint64_t scanned = 0;
    };

    std::vector<JXRect> mRects;
    std::vector<Marks> mMarks;
    uint64_t mClock = 0;
    bool mMayHoldEmpty = false;
    bool mMerged = false;
    int32_t mAddCount = 0;
};

// The ring of three damage lists kept per device and per viewport: once full, the oldest list is at
// the read index, the previous frame's after it and the newest after that.
using XRDDamageRing = CQTSizedQueue<XRDDamageList, 3>;

// Age 2: the oldest list; any other age: the previous frame's.
XRDDamageList& DamageListByAge(XRDDamageRing& ring, int32_t age);
// The list that new damage goes to.
XRDDamageList& NewestDamageList(XRDDamageRing& ring);
