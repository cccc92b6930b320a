/*
 * Keeps a set of dirty rectangles and rewrites overlapping ones so that little area is covered
 * twice. Add widens and appends; Merge walks the pairs i < j and hands each overlapping pair to
 * Resolve, which cuts B into pieces around A and picks the cheapest way to join or keep them.
 * mRects and mMarks run in parallel, and SetAt, EraseAt, Append and EraseEmpty keep them in step.
 * The stamps from mClock let a restarted scan pass over pairs already settled.
 */
#include "framework/gfx/XRDDamageList.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

// The larger this is, the more needless area a merge accepts to save a rectangle. At 10000, two
// disjoint rectangles compared with their bounds are joined when the bounds add fewer than 10000
// pixels.
float XRDDamageList::sDamageSetupParam = 10000.0f;

namespace {

bool Empty(const JXRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

double Area(const JXRect& r) {
    // Besides giving inverted rectangles no area, this keeps kNoBounds away from the subtraction
    // below, where INT32_MIN - INT32_MAX would overflow.
    if (Empty(r))
        return 0.0;
    return static_cast<double>(r.right - r.left) * static_cast<double>(r.bottom - r.top);
}

// The bounds of nothing: any rectangle extends them to itself.
constexpr JXRect kNoBounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

void Extend(JXRect* bounds, const JXRect& r) {
    bounds->left = std::min(bounds->left, r.left);
    bounds->top = std::min(bounds->top, r.top);
    bounds->right = std::max(bounds->right, r.right);
    bounds->bottom = std::max(bounds->bottom, r.bottom);
}

// The bounding rectangle of the non-empty pieces.
JXRect Union(std::initializer_list<JXRect> pieces) {
    JXRect out = kNoBounds;
    for (const JXRect& r : pieces) {
        if (!Empty(r))
            Extend(&out, r);
    }
    return out;
}

// Sum of the areas plus the setup cost of every rectangle, empty ones included.
double Cost(std::initializer_list<JXRect> set) {
    double cost = 0.0;
    for (const JXRect& r : set)
        cost += Area(r) + XRDDamageList::sDamageSetupParam;
    return cost;
}

// Index of the cheapest cost, the earlier on equal costs.
size_t Cheapest(std::initializer_list<double> costs) {
    // An index is a place in the argument list, so the case labels of each switch on the result
    // must follow the order of its costs.
    size_t best = 0;
    size_t n = 0;
    double least = 0.0;
    for (double c : costs) {
        if (n == 0 || c < least) {
            least = c;
            best = n;
        }
        ++n;
    }
    return best;
}

bool Same(const JXRect& a, const JXRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Closed on all four sides, unlike RectsOverlap: a corner lying exactly on A's edge counts as
// inside.
bool Inside(const JXRect& a, int32_t x, int32_t y) {
    return a.left <= x && x <= a.right && a.top <= y && y <= a.bottom;
}

bool Contains(const JXRect& outer, const JXRect& inner) {
    return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
           outer.bottom >= inner.bottom;
}

// Corner bits of B inside A: 8 top-left, 4 top-right, 2 bottom-left, 1 bottom-right.
int CornersInside(const JXRect& a, const JXRect& b) {
    return (Inside(a, b.left, b.top) ? 8 : 0) | (Inside(a, b.right, b.top) ? 4 : 0) |
           (Inside(a, b.left, b.bottom) ? 2 : 0) | (Inside(a, b.right, b.bottom) ? 1 : 0);
}

}  // namespace

// Each edge is clamped to both ends of the bounds, so a rectangle outside collapses instead of
// inverting: 0..5 clipped to 10..20 becomes 10..10.
void ClipRectToRect(JXRect* r, const JXRect& bounds) {
    r->left = std::min(std::max(r->left, bounds.left), bounds.right);
    r->top = std::min(std::max(r->top, bounds.top), bounds.bottom);
    r->right = std::max(std::min(r->right, bounds.right), bounds.left);
    r->bottom = std::max(std::min(r->bottom, bounds.bottom), bounds.top);
}

// An empty rectangle can still pass: zero width at x = 5 against 0..10 gives 5 < 10 and 0 < 5.
// Merge therefore drops empty rectangles before it asks.
bool RectsOverlap(const JXRect& a, const JXRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

XRDDamageList::XRDDamageList() {
    mRects.reserve(1024);
    mMarks.reserve(1024);
}

// Goes through Add, so the rectangle is widened, and an empty one leaves the list empty.
XRDDamageList::XRDDamageList(const JXRect& rect) : XRDDamageList() {
    Add(rect);
}

void XRDDamageList::AssignRects(const XRDDamageList& other) {
    if (&other == this)
        return;
    mRects = other.mRects;
    // The copies are new to this list: each is written now, and none has been scanned yet.
    mMarks.assign(mRects.size(), Marks{});
    for (Marks& marks : mMarks)
        marks.written = ++mClock;
    // The other list's flag is not consulted, so empty rectangles are assumed possible; at worst
    // this costs one needless sweep.
    mMayHoldEmpty = true;
}

bool XRDDamageList::Add(const JXRect& rect) {
    if (Empty(rect))
        return false;
    JXRect wide = rect;
    // Clearing the low two bits rounds down, for negative values too, and adding 3 first rounds
    // up: columns 5..13 become 4..16, and -3 becomes -4.
    wide.left &= ~3;
    wide.right = (wide.right + 3) & ~3;
    // Compares with one listed rectangle at a time; an area covered only by several together is
    // still appended. A rejected rectangle leaves the merged flag and the add count alone.
    for (const JXRect& r : mRects) {
        if (Contains(r, wide))
            return false;
    }
    mMerged = false;
    Append(wide);
    if (++mAddCount > 8) {
        Merge();
        mAddCount = 0;
    }
    return true;
}

bool XRDDamageList::AddList(const XRDDamageList& other) {
    if (&other == this) {
        // Add grows the vector that the loop below iterates over, so adding a list to itself needs
        // a copy.
        const XRDDamageList copy(other);
        return AddList(copy);
    }
    bool any = false;
    for (const JXRect& r : other.mRects)
        any = Add(r) || any;
    return any;
}

void XRDDamageList::ClipTo(const JXRect& bound) {
    for (size_t n = 0; n < mRects.size(); ++n) {
        JXRect r = mRects[n];
        ClipRectToRect(&r, bound);
        // SetAt stamps the place as written, which makes Merge compare it again, so unchanged
        // rectangles are left unstamped.
        if (!Same(r, mRects[n]))
            SetAt(n, r);
    }
    EraseEmpty();
    // The merged flag is not cleared here: clipping only shrinks rectangles, so a list already
    // merged stays disjoint and this call returns at once.
    Merge();
}

bool XRDDamageList::RoundedClipTo(const JXRect& bound) {
    JXRect wide = bound;
    wide.left &= ~3;
    wide.right = (wide.right + 3) & ~3;
    bool changed = false;
    for (size_t i = 0; i < mRects.size();) {
        if (!RectsOverlap(mRects[i], wide)) {
            EraseAt(i);
            changed = true;
            // The next rectangle has moved into place i, so i does not advance.
            continue;
        }
        JXRect r = mRects[i];
        ClipRectToRect(&r, wide);
        if (!Same(r, mRects[i])) {
            SetAt(i, r);
            changed = true;
        }
        ++i;
    }
    mMerged = false;
    return changed;
}

void XRDDamageList::Offset(int32_t dx, int32_t dy) {
    // The marks need no new stamps, since a shift shared by all rectangles leaves every pair's
    // relation unchanged.
    for (JXRect& r : mRects)
        r = JXRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    mMerged = false;
}

// The match is against stored edges: a rectangle added with columns 5..13 is held as 4..16 and is
// not found under its original form.
void XRDDamageList::Erase(const JXRect& rect) {
    for (size_t n = 0; n < mRects.size(); ++n) {
        if (Same(mRects[n], rect)) {
            EraseAt(n);
            return;
        }
    }
}

// mClock keeps its value, so later stamps still rise.
void XRDDamageList::Clear() {
    mRects.clear();
    mMarks.clear();
    mMerged = false;
    mAddCount = 0;
}

// Unlike Union, this takes empty rectangles into the bounds as well.
JXRect XRDDamageList::GetBounds() const {
    JXRect out = kNoBounds;
    for (const JXRect& r : mRects)
        Extend(&out, r);
    return out;
}

// Each place i is scanned against all later ones. When Resolve changes place i it answers
// kRestart, and the walk begins again at 0, because the new rectangle may overlap ones already
// passed. The add count is left to Add.
void XRDDamageList::Merge() {
    if (mMerged)
        return;
    bool restart = true;
    while (restart && mRects.size() >= 2) {
        restart = false;
        for (size_t i = 0; i + 1 < mRects.size() && !restart;) {
            if (Empty(mRects[i])) {
                EraseAt(i);
                continue;
            }
            // A copy, because Append may move the marks while the scan runs. It stays valid, since
            // every change to place i ends the scan.
            const Marks a = mMarks[i];
            const bool aScanned = a.scanned > a.written;
            for (size_t j = i + 1; j < mRects.size();) {
                // Three disjoint rectangles written at 1, 2 and 3 leave the first one scanned at
                // 4. If a fourth is then written at 6, the next merge passes over 2 and 3, both
                // below 4, and compares the first only with the fourth.
                if (aScanned && mMarks[j].written < a.scanned) {
                    ++j;
                    continue;
                }
                if (Empty(mRects[j])) {
                    EraseAt(j);
                    continue;
                }
                if (!RectsOverlap(mRects[i], mRects[j])) {
                    ++j;
                    continue;
                }
                const Outcome outcome = Resolve(i, j);
                if (outcome == Outcome::kRestart) {
                    restart = true;
                    break;
                }
                // After kErased the next rectangle already sits in place j. Pieces appended by
                // Resolve are reached later in this same loop, as the size is read afresh each
                // time.
                if (outcome == Outcome::kGoOn)
                    ++j;
            }
            EraseEmpty();
            if (!restart) {
                // Stamped only after a complete scan, and later than every write so far, pieces
                // added during the scan included.
                mMarks[i].scanned = ++mClock;
                ++i;
            }
        }
    }
    mMerged = true;
}

void XRDDamageList::SetAt(size_t n, const JXRect& rect) {
    mRects[n] = rect;
    mMarks[n].written = ++mClock;
    mMayHoldEmpty = mMayHoldEmpty || Empty(rect);
}

void XRDDamageList::EraseAt(size_t n) {
    mRects.erase(mRects.begin() + static_cast<std::ptrdiff_t>(n));
    mMarks.erase(mMarks.begin() + static_cast<std::ptrdiff_t>(n));
}

void XRDDamageList::Append(const JXRect& rect) {
    mRects.push_back(rect);
    // Stamps start at 1, so a scan mark of 0 reads as never scanned.
    mMarks.push_back(Marks{++mClock, 0});
    mMayHoldEmpty = mMayHoldEmpty || Empty(rect);
}

void XRDDamageList::EraseEmpty() {
    if (!mMayHoldEmpty)
        return;
    mMayHoldEmpty = false;
    // Compacts in place and keeps the order; kept never passes n, so nothing is overwritten before
    // it is read.
    size_t kept = 0;
    for (size_t n = 0; n < mRects.size(); ++n) {
        if (!Empty(mRects[n])) {
            mRects[kept] = mRects[n];
            mMarks[kept] = mMarks[n];
            ++kept;
        }
    }
    mRects.resize(kept);
    mMarks.resize(kept);
}

XRDDamageList::Outcome XRDDamageList::Replace(size_t j, const JXRect& piece, Outcome whenKept) {
    if (Empty(piece)) {
        EraseAt(j);
        // kRestart must survive the erasure because place i has changed; otherwise kErased tells
        // Merge not to advance j.
        return whenKept == Outcome::kRestart ? Outcome::kRestart : Outcome::kErased;
    }
    SetAt(j, piece);
    return whenKept;
}

XRDDamageList::Outcome XRDDamageList::Resolve(size_t i, size_t j) {
    const JXRect a = mRects[i];
    JXRect b = mRects[j];
    const int corners = CornersInside(a, b);
    switch (corners) {
        // Two opposite corners inside A put all of B inside it, so B adds nothing and goes.
        case 6:
        case 7:
        case 9:
        case 11:
        case 13:
        case 14:
        case 15:
            EraseAt(j);
            return Outcome::kErased;
        case 3:
        case 5:
        case 10:
        case 12: {
            // B sticks out on one side only, so cutting it at A's edge leaves a single piece: 3 is
            // above, 5 left, 10 right and 12 below.
            if (corners == 3)
                b.bottom = a.top;
            else if (corners == 5)
                b.right = a.left;
            else if (corners == 10)
                b.left = a.right;
            else
                b.top = a.bottom;
            const JXRect both = Union({a, b});
            // With A 0,0,100,100 and B cut to 0,100,100,200, two rectangles cost 40000 and their
            // bounds 30000, so they join. On equal costs they stay apart.
            if (Cost({a, b}) > Cost({both})) {
                SetAt(i, both);
                EraseAt(j);
                return Outcome::kRestart;
            }
            return Replace(j, b, Outcome::kGoOn);
        }
        case 1:
        case 2:
        case 4:
        case 8:
            return ResolveOneCorner(i, j, corners);
        case 0:
            return ResolveNoCorner(i, j);
        default:
            return Outcome::kGoOn;
    }
}

// B covers one corner of A, and its L-shaped rest can be cut as Q with S or as P with R. For each
// cut the candidates join A with both pieces, with either one, or with neither.
XRDDamageList::Outcome XRDDamageList::ResolveOneCorner(size_t i, size_t j, int corners) {
    const JXRect a = mRects[i];
    const JXRect b = mRects[j];
    // P and S: the strip beside A (full height, and limited to A's rows); Q and R: the strip above or
    // below A (full width, and limited to A's columns).
    const bool left = corners == 1 || corners == 4;   // B sticks out on A's left
    const bool above = corners == 1 || corners == 2;  // B sticks out above A
    const JXRect p = left ? JXRect{b.left, b.top, a.left, b.bottom} : JXRect{a.right, b.top, b.right, b.bottom};
    const JXRect q = above ? JXRect{b.left, b.top, b.right, a.top} : JXRect{b.left, a.bottom, b.right, b.bottom};
    const JXRect r = JXRect{left ? a.left : b.left, q.top, left ? b.right : a.right, q.bottom};
    const JXRect s = JXRect{p.left, above ? a.top : b.top, p.right, above ? b.bottom : a.bottom};

    const JXRect aq = Union({a, q});
    const JXRect as = Union({a, s});
    const JXRect ap = Union({a, p});
    const JXRect ar = Union({a, r});
    const JXRect aqs = Union({a, q, s});
    const JXRect apr = Union({a, p, r});
    // With A 0,0,100,100 and B 50,50,150,150 the costs are 45000, 32500, 40000, 47500 and the same
    // four again. Case 1 wins as the earlier of the equals, leaving 0,0,150,150. At a setup cost
    // of 0, case 3 would win with 17500.
    switch (Cheapest({Cost({aq, s}), Cost({aqs}), Cost({as, q}), Cost({a, q, s}), Cost({ap, r}), Cost({apr}),
                      Cost({ar, p}), Cost({a, p, r})})) {
        case 0:
            SetAt(i, aq);
            return Replace(j, s, Outcome::kRestart);
        case 1:
            SetAt(i, aqs);
            EraseAt(j);
            return Outcome::kRestart;
        case 2:
            SetAt(i, as);
            return Replace(j, q, Outcome::kRestart);
        case 3:
            // Appending leaves index j valid for Replace, and A is unchanged, so the scan can go
            // on.
            Append(s);
            return Replace(j, q, Outcome::kGoOn);
        case 4:
            SetAt(i, ap);
            return Replace(j, r, Outcome::kRestart);
        case 5:
            SetAt(i, apr);
            EraseAt(j);
            return Outcome::kRestart;
        case 6:
            SetAt(i, ar);
            return Replace(j, p, Outcome::kRestart);
        default:
            Append(r);
            return Replace(j, p, Outcome::kGoOn);
    }
}

XRDDamageList::Outcome XRDDamageList::ResolveNoCorner(size_t i, size_t j) {
    const JXRect a = mRects[i];
    const JXRect b = mRects[j];
    const bool spansVertically = b.top <= a.top && b.bottom >= a.bottom;
    const bool spansHorizontally = b.left <= a.left && b.right >= a.right;
    // Tells which edges of B cross A: 8 left, 4 right, 2 top, 1 bottom. An edge counts only if B
    // spans A fully in the other direction.
    const int edges = (b.left >= a.left && b.left <= a.right && spansVertically ? 8 : 0) |
                      (b.right >= a.left && b.right <= a.right && spansVertically ? 4 : 0) |
                      (b.top >= a.top && b.top <= a.bottom && spansHorizontally ? 2 : 0) |
                      (b.bottom >= a.top && b.bottom <= a.bottom && spansHorizontally ? 1 : 0);
    JXRect first{};
    JXRect u{};
    JXRect w{};
    bool three = true;
    switch (edges) {
        // B is an upright bar through A, leaving a piece above and one below; case 3 is the same
        // lying flat, with pieces left and right.
        case 12:
            first = JXRect{b.left, b.top, b.right, a.top};
            u = JXRect{b.left, a.bottom, b.right, b.bottom};
            three = false;
            break;
        case 3:
            first = JXRect{b.left, b.top, a.left, b.bottom};
            u = JXRect{a.right, b.top, b.right, b.bottom};
            three = false;
            break;
        // B covers A's left part (4) or right part (8) and overhangs it above and below. The side
        // piece is limited to A's rows, so the full-width pieces u and w do not overlap it.
        case 4:
        case 8:
            first = edges == 4 ? JXRect{b.left, a.top, a.left, a.bottom} : JXRect{a.right, a.top, b.right, a.bottom};
            u = JXRect{b.left, b.top, b.right, a.top};
            w = JXRect{b.left, a.bottom, b.right, b.bottom};
            break;
        // The same turned by a quarter: B covers A's top (1) or bottom (2), and u and w take the
        // full height beside it.
        case 1:
        case 2:
            first = edges == 1 ? JXRect{a.left, b.top, a.right, a.top} : JXRect{a.left, a.bottom, a.right, b.bottom};
            u = JXRect{b.left, b.top, a.left, b.bottom};
            w = JXRect{a.right, b.top, b.right, b.bottom};
            break;
        default:
            // A lies inside B (or the pair has no form this knows): the pair stays as it is.
            return Outcome::kGoOn;
    }

    const JXRect af = Union({a, first});
    const JXRect afu = Union({a, first, u});
    if (!three) {
        // Pieces join A only in the order first, u. With A 0,0,300,100 and B 100,-100,200,200 the
        // costs are 100000, 90000 and 80000, so all three stay separate.
        switch (Cheapest({Cost({afu}), Cost({af, u}), Cost({a, first, u})})) {
            case 0:
                SetAt(i, afu);
                EraseAt(j);
                return Outcome::kRestart;
            case 1:
                SetAt(i, af);
                return Replace(j, u, Outcome::kRestart);
            default:
                Append(u);
                return Replace(j, first, Outcome::kGoOn);
        }
    }
    const JXRect afuw = Union({a, first, u, w});
    // Again cumulative: A takes all three pieces, first and u, first alone, or none. Other
    // groupings are not tried.
    switch (Cheapest({Cost({afuw}), Cost({afu, w}), Cost({af, u, w}), Cost({a, first, u, w})})) {
        case 0:
            SetAt(i, afuw);
            EraseAt(j);
            return Outcome::kRestart;
        case 1:
            SetAt(i, afu);
            return Replace(j, w, Outcome::kRestart);
        case 2:
            SetAt(i, af);
            Append(w);
            return Replace(j, u, Outcome::kRestart);
        default:
            Append(u);
            Append(w);
            return Replace(j, first, Outcome::kGoOn);
    }
}

XRDDamageList& DamageListByAge(XRDDamageRing& ring, int32_t age) {
    // The two numberings run opposite ways: age 2 becomes argument 0, and any other age, 0 as well
    // as 1, becomes 1.
    return ring.GetByAge(age == 2 ? 0 : 1);
}

XRDDamageList& NewestDamageList(XRDDamageRing& ring) {
    return ring.GetByAge(2);
}

bool XRDDamageList::Overlaps(const JXRect& rect) const {
    for (const JXRect& r : mRects) {
        if (RectsOverlap(r, rect))
            return true;
    }
    return false;
}

bool XRDDamageList::Overlaps(const XRDDamageList& other) const {
    // Stops at the first overlapping pair; if either list is empty the answer is false.
    for (const JXRect& r : other.mRects) {
        if (Overlaps(r))
            return true;
    }
    return false;
}
