#include "framework/gfx/XRDDamageList.h"

#include <algorithm>

float gXRDDamageMergeTolerance = 10000.0f;

namespace {

bool Empty(const JXRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

int64_t Area(const JXRect& r) {
    return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

bool Overlap(const JXRect& a, const JXRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

JXRect Union(const JXRect& a, const JXRect& b) {
    return JXRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
}

}  // namespace

void ClipRectToRect(JXRect* r, const JXRect& bounds) {
    r->left = std::min(std::max(r->left, bounds.left), bounds.right);
    r->top = std::min(std::max(r->top, bounds.top), bounds.bottom);
    r->right = std::max(std::min(r->right, bounds.right), bounds.left);
    r->bottom = std::max(std::min(r->bottom, bounds.bottom), bounds.top);
}

XRDDamageList::XRDDamageList() {
    mRects.reserve(1024);
}

XRDDamageList::XRDDamageList(const JXRect& rect) : XRDDamageList() {
    Add(rect);
}

bool XRDDamageList::Add(const JXRect& rect) {
    if (Empty(rect))
        return false;
    JXRect wide = rect;
    wide.left &= ~3;
    wide.right = (wide.right + 3) & ~3;
    for (const JXRect& r : mRects) {
        if (r.left <= wide.left && r.top <= wide.top && r.right >= wide.right && r.bottom >= wide.bottom)
            return false;
    }
    mMerged = false;
    mRects.push_back(wide);
    if (++mAddCount > 8) {
        Merge();
        mAddCount = 0;
    }
    return true;
}

void XRDDamageList::AddList(const XRDDamageList& other) {
    for (const JXRect& r : other.mRects)
        Add(r);
}

void XRDDamageList::ClipTo(const JXRect& bounds) {
    for (JXRect& r : mRects)
        ClipRectToRect(&r, bounds);
    mRects.erase(std::remove_if(mRects.begin(), mRects.end(), Empty), mRects.end());
    Merge();
}

void XRDDamageList::Merge() {
    bool combined = true;
    while (combined) {
        combined = false;
        for (size_t i = 0; i < mRects.size() && !combined; ++i) {
            for (size_t j = i + 1; j < mRects.size(); ++j) {
                const JXRect both = Union(mRects[i], mRects[j]);
                const int64_t waste = Area(both) - Area(mRects[i]) - Area(mRects[j]);
                if (Overlap(mRects[i], mRects[j]) || static_cast<float>(waste) <= gXRDDamageMergeTolerance) {
                    mRects[i] = both;
                    mRects.erase(mRects.begin() + static_cast<std::ptrdiff_t>(j));
                    combined = true;
                    break;
                }
            }
        }
    }
    mMerged = true;
}

void XRDDamageList::Offset(int32_t dx, int32_t dy) {
    for (JXRect& r : mRects)
        r = JXRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void XRDDamageList::Clear() {
    mRects.clear();
    mMerged = false;
    mAddCount = 0;
}
