// The house view's scrolling, zoom and rotation: the scroll origin within its bounds, centring at once
// or smoothly, moving the drawn picture for scrolls smaller than the viewport (only the exposed strips
// are redrawn), and the tables and broadcasts that follow a zoom or a quarter turn.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "XRD/device/AnimDevice.h"
#include "XRD/viewport/Viewport3D.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CTilePt.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TurnedFloors.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/ExposedStrips.h"
#include "view/geometry/LotTiles.h"
#include "view/geometry/RectConversions.h"
#include "view/house/HouseViewTimers.h"
#include "view/house/HouseViewer.h"

namespace {

JXRect Moved(JXRect r, int32_t dx, int32_t dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

}  // namespace

void HouseViewer::GetViewCentre(int32_t& v, int32_t& h) const {
    const JXRect viewport = GetViewportRect();
    WorldPoint centre;
    ScreenToWorld(centre, (viewport.right - viewport.left) / 2, (viewport.bottom - viewport.top) / 2, true);
    v = centre.v;
    h = centre.h;
}

void HouseViewer::SetScrollOrigin(int32_t x, int32_t y) {
    const JXRect viewport = GetViewportRect();
    const int32_t span = tileWidth_ * (kLotTiles - 2) / 2;
    const int32_t minX = viewport.right + halfTileWidth_ - span - tileWidth_;
    const int32_t maxX = tileWidth_ + span;
    const int32_t minY = viewport.bottom - 2 * tileHeight_ - tileHeight_ * (kLotTiles - 2);
    const int32_t maxY = 64 << (zoom_ + 1);
    x = std::max(minX, std::min(x, maxX));
    y = std::max(minY, std::min(y, maxY));
    x = (x + 1) & ~3;
    if (ready_) {
        const int32_t dx = x - originX_;
        const int32_t dy = y - originY_;
        if (scrollPending_) {
            scrollDeltaX_ += dx;
            scrollDeltaY_ += dy;
        } else {
            scrollPending_ = true;
            scrollDeltaX_ = dx;
            scrollDeltaY_ = dy;
        }
        OffsetAllDamage(dx, dy);
    }
    originX_ = x;
    originY_ = y;
    UpdateCamera();
}

void HouseViewer::OffsetAllDamage(int32_t dx, int32_t dy) {
    damage_.Offset(dx, dy);
    peopleDrawn_.Offset(dx, dy);
    // The viewport and the device keep the same lists.
    auto offset = [dx, dy](auto* lists) {
        if (lists == nullptr)
            return;
        lists->GetDamageList(1).Offset(dx, dy);
        lists->GetDamageList(2).Offset(dx, dy);
        if (!lists->GetCurrentDamageList().IsEmpty())
            lists->GetCurrentDamageList().Offset(dx, dy);
    };
    offset(viewport_);
    offset(device_);
}

void HouseViewer::CenterOn(int32_t v, int32_t h, bool animate, bool immediate) {
    if (!IsWorldPointOnLot(v, h))
        return;
    const JXRect viewport = GetViewportRect();
    int32_t pointH = 0;
    int32_t pointV = 0;
    WorldPointToScreen(pointH, pointV, v, h);
    const int32_t x = (viewport.right - viewport.left) / 2 - pointH + originX_;
    const int32_t y = (viewport.bottom - viewport.top) / 2 - pointV + originY_;
    if (immediate) {
        EndSmoothScroll();
        SetScrollOrigin(x, y);
        return;
    }
    smoothScroller_.Start(originX_, x, originY_, y, animate, static_cast<uint32_t>(GetFrameTime()));
    smoothScrollEnding_ = true;
    BeginSmoothScroll();
}

void HouseViewer::ScrollTo(int32_t v, int32_t h) {
    CenterOn(v, h, true, false);
}

void HouseViewer::CenterOnWorldPoint(int32_t v, int32_t h) {
    RotateTileCoords(&h, &v, rotation_, kLotTiles * kWorldUnitsPerTile);
    CenterOn(v, h, false, true);
}

void HouseViewer::ScrollToWorldPoint(int32_t v, int32_t h) {
    RotateTileCoords(&h, &v, rotation_, kLotTiles * kWorldUnitsPerTile);
    ScrollTo(v, h);
}

void HouseViewer::BeginSmoothScroll() {
    if (smoothScrolling_)
        return;
    smoothScrolling_ = true;
    savedDamageSetupParam_ = XRDDamageList::sDamageSetupParam;
    XRDDamageList::sDamageSetupParam = 0.0f;
}

void HouseViewer::EndSmoothScroll() {
    if (!smoothScrolling_)
        return;
    smoothScrolling_ = false;
    smoothScroller_.Stop();
    smoothScrollEnding_ = false;
    // The render pair was only partly kept up while the screen was moved: it is drawn again whole.
    if (fastScrolled_) {
        DamageAll();
        fastScrolled_ = false;
    }
    XRDDamageList::sDamageSetupParam = savedDamageSetupParam_;
}

void HouseViewer::SetOverlayRect(const MacRect& rect) {
    // Where it stands on the screen, and where the picture under it goes as the view scrolls.
    overlayAbsolute_ = ToJXRect(rect);
    overlayRelative_ = ToMacRect(Moved(overlayAbsolute_, -originX_, -originY_));
    overlayMoved_ = true;
}

void HouseViewer::MarkOverlayDamage() {
    if (smoothScrolling_ || !overlayMoved_ || viewport_ == nullptr)
        return;
    viewport_->MarkDamaged(Moved(ToJXRect(overlayRelative_), originX_, originY_));
}

void HouseViewer::HandleScrolling() {
    if (smoothScroller_.IsActive()) {
        const auto now = static_cast<uint32_t>(GetFrameTime());
        const int32_t x = smoothScroller_.CurrentX(now);
        const int32_t y = smoothScroller_.CurrentY(now);
        SetScrollOrigin(x, y);
    } else if (smoothScrollEnding_) {
        EndSmoothScroll();
    }
    ready_ = true;
    const JXRect viewport = GetViewportRect();
    if (scrollPending_) {
        if (std::abs(scrollDeltaX_) < viewport.right - viewport.left &&
            std::abs(scrollDeltaY_) < viewport.bottom - viewport.top) {
            HouseViewTiming timing(kTimerFastScroll);
            FastScroll();
        } else {
            DamageAll();
            fastScrolled_ = smoothScrolling_;
        }
        scrollPending_ = false;
    } else if (fastScrolled_ && !smoothScrolling_) {
        DamageAll();
        fastScrolled_ = false;
    }
    overlayMoved_ = false;
}

void HouseViewer::FastScroll() {
    const int32_t dx = scrollDeltaX_;
    const int32_t dy = scrollDeltaY_;
    const JXRect viewport = GetViewportRect();
    JXRect source = Moved(viewport, -dx, -dy);
    ClipRectToRect(&source, viewport);
    const JXRect destination = Moved(source, dx, dy);
    const bool picture = source.right > source.left && source.bottom > source.top;
    if (smoothScrolling_) {
        if (device_ != nullptr && picture)
            device_->SetScrollBlit(source, destination);
    } else if (picture) {
        for (IDirectDrawSurface* surface : {colourSurfaces_[1], depthSurfaces_[1]}) {
            if (surface != nullptr)
                surface->Blt(&destination, surface, &source, DDBLT_WAIT, nullptr);
        }
    }
    fastScrolled_ = true;
    JXRect a;
    JXRect b;
    ComputeExposedRects(viewport, dx, dy, a, b);
    damage_.Add(a);
    damage_.Add(b);
    if (!smoothScrolling_) {
        // The whole render picture is copied again from the moved background.
        if (viewport_ != nullptr)
            viewport_->GetDamageList(GetDamageAge()).Add(viewport);
        if (device_ != nullptr)
            device_->GetDamageList(GetDamageAge()).Add(viewport);
        return;
    }
    // The screen moved under the dynamic objects: they are drawn again over a fresh static picture.
    const int32_t margin = 4 << zoom_;
    for (cXObject* object : dynamicObjects_) {
        const DrawRect& r = object->GetScreenRect();
        if (r.IsEmpty())
            continue;
        DamageScreenRect(JXRect{r.left - margin + originX_, r.top - margin + originY_, r.right + margin + originX_,
                                r.bottom + margin + originY_});
    }
    // The screen moved the picture of what stands over the view along with the rest.
    if (overlayMoved_) {
        DamageScreenRect(overlayAbsolute_);
        DamageScreenRect(Moved(ToJXRect(overlayRelative_), originX_, originY_));
        overlayMoved_ = false;
    }
}

void HouseViewer::HoldPlace() {
    // A zoom or turn during an animated scroll (a person picked and scrolled to, then '+' at once) keeps
    // where the scroll was going: the point mid-way would depend on how much time the frames took.
    if (smoothScroller_.IsActive()) {
        const uint32_t end = smoothScroller_.GetEndTime();
        const int32_t x = smoothScroller_.CurrentX(end);
        const int32_t y = smoothScroller_.CurrentY(end);
        EndSmoothScroll();
        SetScrollOrigin(x, y);
    }
    // The middle's ground point is found in sixteenths of a tile and the origin's x is rounded to 4
    // pixels: centring on it again does not give back the origin it was found from, so a zoom or a turn
    // there and back would leave the picture a pixel or more off (and the ground's dither, which follows
    // the screen rows, changed). The point is therefore found once, before the first zoom or turn from
    // where the view was put, and each rotation and zoom keeps its origin until the view is moved.
    const ViewPlaces::Origin origin{originX_, originY_};
    if (places_.At(rotation_, zoom_) == origin)
        return;
    places_ = ViewPlaces{};
    GetViewCentreInWorld(places_.centreV, places_.centreH);
    places_.At(rotation_, zoom_) = origin;
}

void HouseViewer::TakePlace() {
    std::optional<ViewPlaces::Origin>& kept = places_.At(rotation_, zoom_);
    if (kept.has_value()) {
        EndSmoothScroll();
        SetScrollOrigin(kept->x, kept->y);
        return;
    }
    int32_t v = places_.centreV;
    int32_t h = places_.centreH;
    RotateTileCoords(&h, &v, rotation_, kLotTiles * kWorldUnitsPerTile);
    CenterOn(v, h, false, true);
    int32_t shownV = 0;
    int32_t shownH = 0;
    GetViewCentre(shownV, shownH);
    if ((shownV >> 4) != (v >> 4) || (shownH >> 4) != (h >> 4)) {
        // The origin's rounding took the middle over the edge of the tile the player looked at: the point
        // is taken that far inside its tile, so that the same tile stays in the middle.
        constexpr int32_t kInside = 4;
        v = (v & ~15) | std::clamp(v & 15, kInside, 15 - kInside);
        h = (h & ~15) | std::clamp(h & 15, kInside, 15 - kInside);
        CenterOn(v, h, false, true);
    }
    kept = ViewPlaces::Origin{originX_, originY_};
}

void HouseViewer::SetZoom(int32_t zoom, bool forced) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_ && !forced)
        return;
    HoldPlace();
    zoom_ = zoom;
    ComputeTileSizes();
    // The static redraw passes over a settled object whose last rectangle misses the damage: one kept
    // from the old zoom would hide the object for good.
    ForgetObjectScreenRects();
    // The camera, the sprites' depth tables and their depth index follow the zoom.
    UpdateCamera();
    TakePlace();
    DamageAll();
    if (RoomManager* rooms = GetRoomManager())
        rooms->ComputeAllViewBounds();
    ApplyWalls();
    MatchLightTablesToZoom();
    Broadcast(kCmdZoomChanged, zoom_);
}

void HouseViewer::SetRotation(int32_t rotation, bool forced) {
    rotation &= 3;
    cRotatableWorld* world = GetWorld();
    const int32_t current = world != nullptr ? world->GetRotation() : rotation_;
    if (current == rotation && !forced)
        return;
    HoldPlace();
    const int32_t previous = rotation_;
    rotation_ = rotation;
    // As for a zoom: the objects' rectangles from the old rotation would hide them from the static redraw.
    ForgetObjectScreenRects();
    if (world != nullptr) {
        world->SetRotation(rotation, false);
        // Floors 10 and 11 are mirror images of each other: a quarter turn swaps them.
        if (!forced && ((rotation - previous) & 1) != 0)
            SwapTurnedFloors(*world);
    }
    TakePlace();
    DamageAll();
    Broadcast(kCmdWorldChanged, 0);
    UpdateCamera();
    if (RoomManager* rooms = GetRoomManager())
        rooms->ComputeAllViewBounds();
    ApplyWalls();
    RebuildDiagonalHeights();
}
