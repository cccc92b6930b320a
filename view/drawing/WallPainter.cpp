#include "view/drawing/WallPainter.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/CornerMasks.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/WallTile.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteSet.h"

namespace {

// The height of a view tile's top corner (byte 1 of its altitude cell).
int32_t WallCornerHeight(const cFixedWorld& world, int32_t rotation, const CTilePt& view) {
    if (const auto* rotatable = dynamic_cast<const cRotatableWorld*>(&world)) {
        return static_cast<int32_t>((rotatable->GetAltitude(view) >> 8) & 0xFF);
    }
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    if (!world.IsInGrid(w.x, w.y)) {
        return 0;
    }
    return static_cast<int32_t>((RotateAltitudeCell(world.GetCornerHeights(w.x, w.y), rotation) >> 8) & 0xFF);
}

// The light cell of a view tile.
TileLightCell WallLightCell(const cFixedWorld& world, int32_t rotation, const CTilePt& view) {
    if (const auto* rotatable = dynamic_cast<const cRotatableWorld*>(&world)) {
        return rotatable->GetTileLightCell(view);
    }
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    if (w.x < 0 || w.y < 0 || w.x >= TileLightMap::kSide || w.y >= TileLightMap::kSide) {
        return TileLightCell{};
    }
    TileLightCell cell = world.LightMap().At(w.x, w.y);
    cell.Rotate(rotation);
    return cell;
}

// A room's light level; 1.0 without a room.
float WallRoomLight(const Room* room) {
    return room != nullptr ? room->GetLightingLevel() : 1.0f;
}

// Places the context's depth position at the centre of a view tile, turned back to the world.
void PlaceAtTileCentre(ViewDrawContext& context, const CTilePt& view, int32_t rotation, int32_t level) {
    const CTilePt w = view.Rotate((4 - rotation) & 3);
    context.placement.SetTilePosition(context, TileCenterToWorld(w), level);
}

// Both rectangles overlap (bottom and right lie outside).
bool RectsMeet(const MacRect& a, const MacRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A wall piece rectangle of the view placed at a screen point.
MacRect PlacedWallPiece(const HouseViewer& viewer, int32_t side, int32_t x, int32_t y) {
    MacRect rect;
    viewer.GetWallPieceBounds(rect, side);
    rect.left = static_cast<int16_t>(rect.left + x);
    rect.right = static_cast<int16_t>(rect.right + x);
    rect.top = static_cast<int16_t>(rect.top + y);
    rect.bottom = static_cast<int16_t>(rect.bottom + y);
    return rect;
}

// The piece rectangle grown to the pixels the mask sprite's frame puts down when drawn at its top left:
// the frames reach a little past the rectangle, and a piece skipped there would leave a stale strip.
MacRect WallPieceReach(SpriteSet& sprites, const MacRect& rect, int32_t maskId, int32_t frame) {
    const SpriteFrame* placed = sprites.GetFrame(static_cast<int16_t>(maskId), frame);
    if (placed == nullptr || placed->Width() <= 0 || placed->Height() <= 0) {
        return rect;
    }
    MacRect reach = rect;
    reach.left = static_cast<int16_t>(std::min<int32_t>(rect.left, rect.left + placed->bounds.left));
    reach.top = static_cast<int16_t>(std::min<int32_t>(rect.top, rect.top + placed->bounds.top));
    reach.right = static_cast<int16_t>(std::max<int32_t>(rect.right, rect.left + placed->bounds.right));
    reach.bottom = static_cast<int16_t>(std::max<int32_t>(rect.bottom, rect.top + placed->bounds.bottom));
    return reach;
}

// While it lives, the sprite clip is narrowed to the strip beside a corner at screen x `sx` that shows the
// end face of a wall: for side 2 the strip that ends at sx, for side 1 the one that begins at sx - 1; any
// other side leaves the clip as it is.
class CapStripClip {
public:
    CapStripClip(int32_t sx, int32_t side, int32_t zoom) : clip_(SpriteClipRect()), saved_(clip_) {
        if (side != kWallSideXMinus && side != kWallSideYMinus) {
            return;
        }
        const int32_t width = 3 << (zoom - 1);
        const int32_t left = side == kWallSideYMinus ? sx - width : sx - 1;
        clip_.left = static_cast<int16_t>(std::max<int32_t>(saved_.left, left));
        clip_.right = static_cast<int16_t>(std::min<int32_t>(saved_.right, left + width));
    }
    ~CapStripClip() { clip_ = saved_; }
    CapStripClip(const CapStripClip&) = delete;
    CapStripClip& operator=(const CapStripClip&) = delete;
    const MacRect& Clip() const { return clip_; }

private:
    MacRect& clip_;
    const MacRect saved_;
};

}  // namespace

WallPainter::WallPainter(const HouseViewer& viewer) : viewer_(viewer), sprites_(viewer.GetWallsSpriteSet()) {}

void WallPainter::Draw(const WallManager& walls, const MacRect& clip) const {
    // Runs meeting at a corner overlap there at the same depth, where the later one shows. The list's
    // order follows how the runs were last built, which a turn of the view changes, so they are drawn
    // in the order of their starts: the picture is then the same however the view came to be there.
    std::vector<const Wall*> runs(walls.GetWalls().begin(), walls.GetWalls().end());
    std::stable_sort(runs.begin(), runs.end(), [](const Wall* a, const Wall* b) {
        const CTilePt p = a->GetStart();
        const CTilePt q = b->GetStart();
        return std::tuple(p.level, p.y, p.x, a->GetDirection()) < std::tuple(q.level, q.y, q.x, b->GetDirection());
    });
    for (const Wall* wall : runs) {
        Draw(walls, *wall, clip);
    }
    for (const WallTile* corner : walls.GetCorners()) {
        Draw(walls, *corner, clip);
    }
}

void WallPainter::Draw(const WallManager& walls, const Wall& wall, const MacRect& clip) const {
    const int32_t count = wall.GetSegmentCount();
    const int32_t direction = wall.GetDirection();
    if (sprites_ == nullptr || count == 0 || direction == 8) {
        return;
    }
    const HouseViewer& viewer = viewer_;
    SpriteSet& sprites = *sprites_;
    const cFixedWorld& world = walls.GetWorld();
    RoomManager* rooms = walls.GetRoomManager();
    const int32_t rotation = wall.GetRotation();
    const int32_t frontSide = wall.GetFrontSide();
    const CTilePt start = wall.GetStart();
    const CTilePt step = kTileDirections[direction];
    const int32_t z = viewer.GetZoom();
    const int32_t tileWidth = viewer.GetTileWidth();
    const int32_t tileHeight = viewer.GetTileHeight();
    const float frontLight = WallRoomLight(wall.GetRoom(frontSide));
    const float outdoorLight = WallRoomLight(rooms != nullptr ? rooms->GetRoom(0) : nullptr);
    const int32_t side = DirectionSide(direction);
    const int32_t sideIndex = side == 1 ? 0 : side == 2 ? 1 : side == 16 ? 2 : 3;
    // The corner bits back and forward along the run.
    uint8_t back = 16;
    uint8_t forward = 64;
    switch (side) {
        case kWallSideXMinus:
            back = 1, forward = 4;
            break;
        case kWallSideYMinus:
            back = 2, forward = 8;
            break;
        case kWallDiagonal16:
            back = 32, forward = 128;
            break;
        default:
            break;
    }
    const int32_t raise = WallCornerHeight(world, rotation, SegmentTile(start, direction)) << (z + 1);
    ViewDrawContext context(viewer);
    CTilePt p = start;
    for (int32_t i = 0; i < count; ++i, p = p.Offset(step)) {
        const CTilePt b = SegmentTile(p, direction);
        const WallSegment& segment = wall.GetSegment(i);
        const uint8_t up = segment.flags & kSegmentUp;
        const uint8_t marks = segment.flags & kSegmentCapMarks;
        const uint8_t frontPaper = segment.wallpaper[frontSide];
        int32_t sx = 0;
        int32_t sy = 0;
        viewer.TileToScreen(sx, sy, b);
        PlaceAtTileCentre(context, b, rotation, start.level);
        if (i > 0) {
            const WallSegment& previous = wall.GetSegment(i - 1);
            uint8_t mask = back | forward;
            bool extraCap = false;
            if (up != 0 && (side == kWallSideXMinus || side == kWallSideYMinus)) {
                if (segment.pattern == 3) {
                    mask = back;
                    extraCap = previous.pattern != 3;
                }
                // Two pattern-3 pieces in a row leave no joint between them.
                if (previous.pattern == 3) {
                    mask = static_cast<uint8_t>(mask & ~back);
                    extraCap = extraCap || segment.pattern != 3;
                }
            }
            if (marks != 0) {
                mask = static_cast<uint8_t>(mask & ~forward);
            }
            if ((previous.flags & kSegmentCapMarks) != 0) {
                mask = static_cast<uint8_t>(mask & ~back);
            }
            const bool capHidesPost = (direction == 1 && (marks & kSegmentCap4) != 0) ||
                                      ((direction == 3 || direction == 6) && (marks & kSegmentCap2) != 0);
            const bool post = up != 0 && !capHidesPost;
            if (mask != 0) {
                const int32_t frame = kCornerSpriteIndex[mask] - 1;
                const int32_t x = sx - 1 - tileWidth / 2 - (side == kWallDiagonal16 ? tileWidth / 2 : 0);
                const int32_t y = sy - raise - (side != kWallDiagonal16 ? tileHeight / 2 : 0);
                context.shade = frontLight;
                if (post) {
                    sprites.DrawSpriteWithDepthSprite(WallPostSpriteId(z), WallPostDepthSpriteId(z), frame, x,
                                                      y - viewer.GetPostRaise(), 0, context);
                } else {
                    sprites.DrawSpriteAtTile(b, WallJointSpriteId(z), frame, x, y, 0, context);
                }
                if (extraCap && (mask == 1 || mask == 8 || mask == 2 || mask == 4)) {
                    const bool yCap = mask == 1 || mask == 8;
                    const CTilePt capTile = b.Offset(yCap ? CTilePt(-1, 0) : CTilePt(0, -1));
                    const int32_t capSide = yCap ? kWallSideYMinus : kWallSideXMinus;
                    int32_t cx = 0;
                    int32_t cy = 0;
                    viewer.TileToScreen(cx, cy, capTile);
                    const MacRect rect = PlacedWallPiece(viewer, capSide, cx, cy - raise);
                    // Only the strip beside the joint shows the cap.
                    const CapStripClip strip(sx, capSide, z);
                    if (RectsMeet(rect, strip.Clip())) {
                        sprites.DrawLitWallSprite(WallMaskSpriteId(z, 1, 1), WallpaperSpriteId(z, frontPaper),
                                                  capSide == kWallSideXMinus ? 0 : 1, rect.left, rect.top, 0, context,
                                                  capSide == kWallSideYMinus ? tileWidth / 2 : 0, capSide,
                                                  WallLightCell(world, rotation, capTile));
                    }
                }
            }
        }
        // Diagonals of side 32 show only their end against a lone (-x, -y) corner.
        if (side == kWallDiagonal32 &&
            !(i == count - 1 && wall.GetEndCorner() != nullptr && wall.GetEndCorner()->GetCornerMask() == 16)) {
            continue;
        }
        const MacRect rect = side == kWallDiagonal32
                                 ? PlacedWallPiece(viewer, side, sx - (2 << (z - 1)), sy - raise + tileHeight)
                                 : PlacedWallPiece(viewer, side, sx, sy - raise);
        const bool mark2 = (marks & kSegmentCap2) != 0;
        const int32_t pattern = (up != 0 && segment.pattern == 4) ? 1 : segment.pattern;
        const int32_t maskId = marks != 0 ? WallMaskSpriteId(z, mark2 ? kWallCapMark2Pattern : kWallCapPattern, 0)
                                          : WallMaskSpriteId(z, pattern, up);
        if (!RectsMeet(WallPieceReach(sprites, rect, maskId, sideIndex), clip)) {
            continue;
        }
        const int32_t depthOffset = side == kWallSideYMinus ? tileWidth / 2 : 0;
        const TileLightCell cell = WallLightCell(world, rotation, b);
        auto draw = [&](int32_t wallSprite, int32_t paperSprite, float light) {
            context.shade = light;
            sprites.DrawLitWallSprite(wallSprite, paperSprite, sideIndex, rect.left, rect.top, 0, context, depthOffset,
                                      side, cell);
        };
        if (marks != 0) {
            draw(maskId, WallpaperSpriteId(z, frontPaper), frontLight);
            if (mark2) {
                draw(WallMaskSpriteId(z, kWallCapMark2OutdoorPattern, 0), WallpaperSpriteId(z, kCapMark2OutdoorPaper),
                     outdoorLight);
            } else {
                draw(WallMaskSpriteId(z, kWallCapOutdoorPattern, 0), WallpaperSpriteId(z, kCapOutdoorPaper),
                     outdoorLight);
            }
        } else {
            draw(maskId, WallpaperSpriteId(z, frontPaper), frontLight);
            if ((segment.flags & kSegmentTwoPass) != 0) {
                draw(WallMaskSpriteId(z, segment.pattern, up), WallpaperSpriteId(z, kSecondPassPaper), frontLight);
            }
        }
    }
}

void WallPainter::Draw(const WallManager& walls, const WallTile& corner, const MacRect& clip) const {
    if (sprites_ == nullptr) {
        return;
    }
    const HouseViewer& viewer = viewer_;
    SpriteSet& sprites = *sprites_;
    const cFixedWorld& world = walls.GetWorld();
    const CTilePt point = corner.GetPoint();
    const int32_t rotation = corner.GetRotation();
    const int32_t z = viewer.GetZoom();
    const int32_t raise = WallCornerHeight(world, rotation, point) << (z + 1);
    int32_t sx = 0;
    int32_t sy = 0;
    viewer.TileToScreen(sx, sy, point);
    // Posts and joints stand where the runs put their joints.
    const int32_t x = sx - 1 - viewer.GetTileWidth() / 2;
    const int32_t y = sy - raise - viewer.GetTileHeight() / 2;
    ViewDrawContext context(viewer);
    PlaceAtTileCentre(context, point, rotation, point.level);
    context.shade = 1.0f;
    const uint8_t posts = static_cast<uint8_t>(corner.GetPostMask() & ~corner.GetHiddenMask());
    if (posts != 0) {
        sprites.DrawSpriteWithDepthSprite(WallPostSpriteId(z), WallPostDepthSpriteId(z), kCornerSpriteIndex[posts] - 1,
                                          x, y - viewer.GetPostRaise(), 0, context);
    }
    const uint8_t joints = static_cast<uint8_t>(corner.GetJointMask() & ~corner.GetHiddenMask());
    if (joints != 0) {
        sprites.DrawSpriteAtTile(point, WallJointSpriteId(z), kCornerSpriteIndex[joints] - 1, x, y, 0, context);
    }
    const WallTileCap* cap = corner.HasJointCap()  ? &corner.GetJointCap()
                             : corner.HasPostCap() ? &corner.GetPostCap()
                                                   : nullptr;
    if (cap == nullptr || corner.GetLink(cap->link) == nullptr) {
        return;
    }
    Wall& run = *corner.GetLink(cap->link);
    const WallSegment& end = run.EndSegmentAt(&corner);
    // A capped end segment is drawn cut down under its cap, so its end face is cut down with it: a
    // standing run of that one segment (a new wall whose far end lies outside the cut room's reach)
    // would otherwise show a lone full-height face beside a low piece.
    const int32_t c = corner.HasPostCap() && (end.flags & kSegmentCapMarks) == 0 ? 1 : 0;
    const CTilePt capTile = point.Offset(cap->offset);
    int32_t cx = 0;
    int32_t cy = 0;
    viewer.TileToScreen(cx, cy, capTile);
    const MacRect rect = PlacedWallPiece(viewer, cap->sideCode, cx, cy - raise);
    const int32_t sideIndex = cap->sideCode == 1 ? 0 : cap->sideCode == 2 ? 1 : cap->sideCode == 16 ? 2 : 3;
    const int32_t maskId = WallMaskSpriteId(z, end.pattern != kWallEndPattern ? 1 : kWallEndPattern, c);
    if (!RectsMeet(WallPieceReach(sprites, rect, maskId, sideIndex), clip)) {
        return;
    }
    context.shade = WallRoomLight(run.GetRoom(run.GetFrontSide()));
    // The cap is the end face of the wall: only the strip beside the corner shows it. Drawn whole, the
    // piece would stand as one more wall beyond the end (a straight wall with an L or an extra tile).
    const CapStripClip strip(sx, cap->sideCode, z);
    if (RectsMeet(rect, strip.Clip())) {
        sprites.DrawLitWallSprite(maskId, WallpaperSpriteId(z, end.wallpaper[run.GetFrontSide()]), sideIndex, rect.left,
                                  rect.top, 0, context, cap->sideCode == 2 ? viewer.GetTileWidth() / 2 : 0,
                                  cap->sideCode, WallLightCell(world, rotation, point));
    }
}
