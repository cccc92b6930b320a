// The house view's screen mapping: world points to the screen over the terrain, and screen points back
// to tiles and world points, by the depth under the point or by the terrain's geometry, and to the object
// there: the person whose figure is drawn at the point, else the object on the tile.
#include <cmath>
#include <cstdlib>

#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/person/cXPerson.h"
#include "host/DepthValues.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/world/CTilePt.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cRotatableWorld.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

// The walk down the screen passes each diagonal once and the refinement moves one tile a step: neither
// can take more steps than the lot has diagonals.
constexpr int32_t kStepLimit = 2 * kLotTiles + 2;

// How many pixels from a person's figure the point that the depth under a click gives may lie and still be
// on the figure: the depth is stored in steps and read back at the pixel's corner, so the point lies a
// little off the surface drawn, by about a pixel's width in the scene, wider the farther the zoom.
constexpr float kOnFigurePixels = 1.25f;

// The scene point drawn at a screen point of the view, by the depth there; false where the point lies
// outside the view or nothing is drawn.
bool DrawnScenePoint(IDirectDrawSurface* depth, const JXRect& viewport, const cAnimDeviceSub& camera, int32_t h,
                     int32_t v, float scene[3]) {
    if (depth == nullptr || h < viewport.left || h >= viewport.right || v < viewport.top || v >= viewport.bottom ||
        h >= depth->Width() || v >= depth->Height()) {
        return false;
    }
    DDSURFACEDESC desc;
    if (depth->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        return false;
    }
    const uint16_t z = depth->Row(v)[h];
    depth->Unlock(nullptr);
    if (z == kEmptyDepth) {
        return false;
    }
    const float screen[3] = {static_cast<float>(h), static_cast<float>(v), static_cast<float>(z)};
    camera.ScreenToScene(screen, scene);
    return true;
}

// The id of the person whose figure, as drawn, holds the scene point or lies within `reach` scene units of
// it (the nearest of those); 0 when none.
int16_t PersonDrawnAt(const House* house, const float scene[3], float reach) {
    ObjectModule* module = house != nullptr ? house->GetObjectModule() : nullptr;
    if (module == nullptr) {
        return 0;
    }
    const Vector3 point{scene[0], scene[1], scene[2]};
    int16_t found = 0;
    float nearest = reach;
    for (cXObject* object : module->GetPeople()) {
        auto* person = dynamic_cast<cXPerson*>(object);
        const Character3D* figure = person != nullptr ? person->Animator().character.get() : nullptr;
        // Only those the people's pass draws: a person off the inner lot keeps its last pose undrawn.
        const WorldPoint& at = object->GetPosition();
        if (figure == nullptr || !IsInnerTile(at.h >> 4, at.v >> 4)) {
            continue;
        }
        const float distance = figure->DistanceFromFigure(point);
        if (distance <= nearest) {
            nearest = distance;
            found = object->GetId();
        }
    }
    return found;
}

}  // namespace

void HouseViewer::WorldPointToScreen(int32_t& outH, int32_t& outV, int32_t v, int32_t h) const {
    const int32_t x = h >> 4;
    const int32_t y = v >> 4;
    const int32_t fh = h & 15;
    const int32_t fv = v & 15;
    WorldToScreen(outH, outV, x, y);
    int32_t c[4] = {0, 0, 0, 0};
    if (GetWorld() != nullptr && IsInnerTile(x, y)) {
        const uint32_t cell = GetWorld()->GetAltitudeAtXY(x, y);
        for (int i = 0; i < 4; ++i) {
            c[i] = static_cast<int32_t>((cell >> (8 * i)) & 0xFF);
        }
    }
    const int32_t s = zoom_ + 1;
    const int32_t w = halfTileWidth_;
    if (fh == fv) {
        outV += fh * ((c[1] - c[3] + 4) << s) / kWorldUnitsPerTile;
    } else if (fh > fv) {
        const int32_t a = ((c[1] - c[2] + 2) << s) * fh / kWorldUnitsPerTile;
        const int32_t b = ((c[1] - c[3] + 4) << s) * fh / kWorldUnitsPerTile;
        outV += (b - a) * fv / fh + a;
        const int32_t u = w * fh / kWorldUnitsPerTile;
        outH += u - u * fv / fh;
    } else {
        const int32_t a = ((c[1] - c[0] + 2) << s) * fv / kWorldUnitsPerTile;
        const int32_t b = ((c[1] - c[3] + 4) << s) * fv / kWorldUnitsPerTile;
        outV += (b - a) * fh / fv + a;
        const int32_t u = -(w * fv / kWorldUnitsPerTile);
        outH += u - u * fh / fv;
    }
}

void HouseViewer::ScreenToTile(int32_t h, int32_t v, int32_t& tileX, int32_t& tileY) const {
    const int32_t dx = h - originX_;
    const int32_t dy = v - originY_;
    const int32_t s = zoom_ + 3;
    int32_t x = (dy + dx / 2) >> s;
    int32_t y = (dy - dx / 2) >> s;
    int32_t steps = 0;
    int32_t ph = 0;
    int32_t pv = 0;
    WorldToScreen(ph, pv, x, y);
    int32_t k = ph >= h ? 1 : 0;
    // Onto the lot first, alternating the coordinate that grows: at most twice the distance.
    const int32_t raiseLimit = 2 * (std::abs(x) + std::abs(y)) + 2;
    while ((x < 0 || y < 0) && steps < raiseLimit) {
        ((k & 1) != 0 ? y : x) += 1;
        ++k;
        ++steps;
    }
    // Down the screen: the last tile whose top corner lies above the point.
    int32_t bestX = x;
    int32_t bestY = y;
    const int32_t walkLimit = steps + 2 * kStepLimit;
    while (x < kLotTiles && y < kLotTiles && steps < walkLimit) {
        int32_t& grown = (k & 1) != 0 ? y : x;
        ++grown;
        ++k;
        ++steps;
        if (grown >= kLotTiles) {
            break;
        }
        WorldToScreen(ph, pv, x, y);
        if (pv < v) {
            bestX = x;
            bestY = y;
        }
    }
    // Back across the tile's upper edges until the point lies below both.
    for (int32_t refine = 0; refine < kStepLimit; ++refine, ++steps) {
        WorldToScreen(ph, pv, bestX, bestY);
        int32_t qh = 0;
        int32_t qv = 0;
        if (h < ph) {
            WorldToScreen(qh, qv, bestX, bestY + 1);
            const int64_t toPoint = (static_cast<int64_t>(pv - v) << 16) / (ph - h);
            const int64_t toCorner = (static_cast<int64_t>(pv - qv) << 16) / (ph - qh);
            if (toPoint > toCorner) {
                --bestX;
                continue;
            }
        } else if (h > ph) {
            WorldToScreen(qh, qv, bestX + 1, bestY);
            const int64_t toCorner = (static_cast<int64_t>(pv - qv) << 16) / (ph - qh);
            const int64_t toPoint = (static_cast<int64_t>(pv - v) << 16) / (ph - h);
            if (toCorner > toPoint) {
                --bestY;
                continue;
            }
        }
        break;
    }
    screenToTileSteps_ = steps;
    tileX = bestX;
    tileY = bestY;
}

void HouseViewer::ScreenToWorld(WorldPoint& out, int32_t h, int32_t v, bool geometricOnly) const {
    float scene[3] = {0.0f, 0.0f, 0.0f};
    if (!geometricOnly && DrawnScenePoint(depthSurfaces_[0], GetViewportRect(), *camera_, h, v, scene)) {
        // Scene x runs along tile y and scene z along tile x, three units to a tile.
        int32_t pickV = static_cast<int32_t>(SceneToWorldUnits(scene[0]));
        int32_t pickH = static_cast<int32_t>(SceneToWorldUnits(scene[2]));
        if (IsInnerTile(pickH >> 4, pickV >> 4)) {
            RotateTileCoords(&pickH, &pickV, rotation_, kLotTiles * kWorldUnitsPerTile);
            out.v = pickV;
            out.h = pickH;
            return;
        }
    }
    int32_t x = 0;
    int32_t y = 0;
    ScreenToTile(h, v, x, y);
    out.v = y * kWorldUnitsPerTile;
    out.h = x * kWorldUnitsPerTile;
    if (!IsInnerTile(x, y)) {
        return;
    }
    int32_t c[4] = {0, 0, 0, 0};
    if (GetWorld() != nullptr) {
        const uint32_t cell = GetWorld()->GetAltitudeAtXY(x, y);
        for (int i = 0; i < 4; ++i) {
            c[i] = static_cast<int32_t>((cell >> (8 * i)) & 0xFF);
        }
    }
    const int32_t s = zoom_ + 1;
    const double w = halfTileWidth_;
    int32_t ph = 0;
    int32_t pv = 0;
    WorldToScreen(ph, pv, x, y);
    const double bh = ph;
    const double bv = pv + ((c[1] - c[3] + 4) << s);
    const bool left = h < ph;
    const double sh = left ? ph - w : ph + w;
    const double sv = pv + ((c[1] - (left ? c[0] : c[2]) + 2) << s);
    const double m1 = (pv - sv) / (ph - sh);
    const double m2 = (bv - sv) / (bh - sh);
    double x1 = h;
    double x2 = h;
    if (m1 != m2) {
        // Through the point with one slope, through the side corner with the other.
        x1 = (sv - v + m2 * h - m1 * sh) / (m2 - m1);
        x2 = (sv - v + m1 * h - m2 * sh) / (m1 - m2);
    }
    // X1 lies on the edge through the top corner, X2 on the edge through the bottom corner; each
    // fraction is the distance along its edge from the corner the edge starts at.
    int32_t fv = 0;
    int32_t fh = 0;
    if (left) {
        fv = static_cast<int32_t>((ph - x1) / w * kWorldUnitsPerTile);
        fh = static_cast<int32_t>((x2 - sh) / w * kWorldUnitsPerTile);
    } else {
        fv = static_cast<int32_t>((sh - x2) / w * kWorldUnitsPerTile);
        fh = static_cast<int32_t>((x1 - ph) / w * kWorldUnitsPerTile);
    }
    out.v = (out.v & ~15) | (fv & 15);
    out.h = (out.h & ~15) | (fh & 15);
}

int32_t HouseViewer::ObjectAtPoint(int32_t h, int32_t v) const {
    // A person is picked by the figure drawn under the point: someone seated or in bed is held by the seat
    // or the bed, whose tile the objects layer gives, and a figure reaches over the tiles around its own.
    float scene[3] = {0.0f, 0.0f, 0.0f};
    if (DrawnScenePoint(depthSurfaces_[0], GetViewportRect(), *camera_, h, v, scene)) {
        // A tile's width on the screen spans its diagonal in the scene.
        const float scenePerPixel = kSceneUnitsPerTile * std::sqrt(2.0f) / static_cast<float>(2 * halfTileWidth_);
        if (const int16_t person = PersonDrawnAt(house_, scene, kOnFigurePixels * scenePerPixel); person != 0) {
            return person;
        }
    }
    WorldPoint point;
    ScreenToWorld(point, h, v, false);
    const int32_t x = point.h >> 4;
    const int32_t y = point.v >> 4;
    if (!IsInnerTile(x, y) || GetWorld() == nullptr) {
        return 0;
    }
    return GetWorld()->GetObjectIdAt(CTilePt(x, y, 0));
}
