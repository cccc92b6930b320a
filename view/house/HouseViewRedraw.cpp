// The house view's redraw passes: the static layer into the background pair inside the damage, the
// restore of last frame's dynamic areas into the render pair, the dynamic objects, and the hand-off of
// the damage to the viewport and the device.
#include <algorithm>
#include <climits>
#include <cmath>

#include "XRD/device/AnimDevice.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DepthValues.h"
#include "resfile/timing/CycleStopwatch.h"
#include "sim/house/House.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/drawing/ViewObjectSurface.h"
#include "view/drawing/WallPainter.h"
#include "view/geometry/LotTiles.h"
#include "view/geometry/RectConversions.h"
#include "view/house/HouseViewTimers.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/people/AnimationBrowserPreview.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteSet.h"
#include "view/terrain/cTerrain.h"

namespace {

// The colour of the bare ground before the terrain draws over it.
constexpr uint32_t kGroundColour = 76u << 16 | 130u << 8 | 35u;

// Fills a rectangle of 16-bit values, the odd last column included and nothing at or past the right
// edge.
void FillRect16(uint16_t* base, int32_t pitchBytes, const JXRect& r, uint16_t value) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint16_t* row =
            reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(base) + static_cast<ptrdiff_t>(y) * pitchBytes);
        std::fill(row + r.left, row + r.right, value);
    }
}

// The colours of the damage-display outlines.
constexpr uint32_t kRefreshOutline = 0x00FF00;
constexpr uint32_t kPreviousOutline = 0xFF0000;
constexpr uint32_t kCurrentOutline = 0x0000FF;

// A one-pixel frame along the rectangle's inner edge.
void OutlineRect16(uint16_t* base, int32_t pitchBytes, const JXRect& r, uint16_t value) {
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    FillRect16(base, pitchBytes, JXRect{r.left, r.top, r.right, r.top + 1}, value);
    FillRect16(base, pitchBytes, JXRect{r.left, r.bottom - 1, r.right, r.bottom}, value);
    FillRect16(base, pitchBytes, JXRect{r.left, r.top, r.left + 1, r.bottom}, value);
    FillRect16(base, pitchBytes, JXRect{r.right - 1, r.top, r.right, r.bottom}, value);
}

// The rectangle inside a surface's bounds.
JXRect InsideSurface(JXRect r, const IDirectDrawSurface& surface) {
    ClipRectToRect(&r, JXRect{0, 0, surface.Width(), surface.Height()});
    return r;
}

// An object's rectangle (kept relative to the scroll origin) in render-surface pixels.
JXRect OnScreen(const DrawRect& r, int32_t originX, int32_t originY) {
    return JXRect{r.left + originX, r.top + originY, r.right + originX, r.bottom + originY};
}

// Back to front in the view's orientation: by diagonal, then left to right, keeping the module's order
// among equals.
void SortBackToFront(std::vector<cXObject*>& objects, int32_t rotation) {
    struct Standing {
        cXObject* object;
        int32_t sum;
        int32_t difference;
    };
    std::vector<Standing> standing;
    standing.reserve(objects.size());
    for (cXObject* object : objects) {
        int x = object->GetPosition().h >> 4;
        int y = object->GetPosition().v >> 4;
        RotateTileCoords(&x, &y, rotation, kLotTiles);
        standing.push_back(Standing{object, x + y, x - y});
    }
    std::stable_sort(standing.begin(), standing.end(), [](const Standing& a, const Standing& b) {
        return a.sum != b.sum ? a.sum < b.sum : a.difference < b.difference;
    });
    for (size_t i = 0; i < standing.size(); ++i)
        objects[i] = standing[i].object;
}

// A floor's or a room's byte of a level at a view tile: each floor reads its own layers, and a level the
// house has nothing on reads 0 everywhere.
uint8_t LevelByte(cRotatableWorld& world, const CTilePt& view, bool room) {
    if (view.level <= 1 || view.level > cFixedWorld::kLevels)
        return room ? world.GetRoomAt(view) : world.GetFloorAt(view);
    const CTilePt w = world.ViewToWorld(view);
    if (!world.IsInGrid(w.x, w.y))
        return 0;
    Array2D& layer = room ? world.Rooms(view.level) : world.Floors(view.level);
    return *layer.Cell(w.x, w.y);
}

}  // namespace

int32_t HouseViewer::GetDamageAge() const {
    return device_ != nullptr && device_->IsPageFlipping() ? 2 : 1;
}

bool HouseViewer::LockBuffers(int32_t pair) {
    SpriteBlitTarget& target = GetSpriteBlitTarget();
    target.colour = nullptr;
    target.colourPitch = 0;
    target.depth = nullptr;
    target.depthPitch = 0;
    target.width = 0;
    target.height = 0;
    IDirectDrawSurface* colour = colourSurfaces_[pair];
    IDirectDrawSurface* depth = depthSurfaces_[pair];
    if (colour == nullptr || depth == nullptr)
        return false;
    DDSURFACEDESC colourDesc;
    if (colour->Lock(nullptr, &colourDesc, DDLOCK_WAIT, nullptr) != DD_OK)
        return false;
    DDSURFACEDESC depthDesc;
    if (depth->Lock(nullptr, &depthDesc, DDLOCK_WAIT, nullptr) != DD_OK) {
        colour->Unlock(nullptr);
        return false;
    }
    target.colour = static_cast<uint16_t*>(colourDesc.lpSurface);
    target.colourPitch = colourDesc.lPitch;
    target.depth = static_cast<uint16_t*>(depthDesc.lpSurface);
    target.depthPitch = depthDesc.lPitch;
    // Both surfaces of a pair are drawn together: the smaller bounds them.
    target.width = std::min(colour->Width(), depth->Width());
    target.height = std::min(colour->Height(), depth->Height());
    buffersLocked_ = true;
    lockedPair_ = pair;
    return true;
}

void HouseViewer::UnlockBuffers() {
    if (!buffersLocked_)
        return;
    colourSurfaces_[lockedPair_]->Unlock(nullptr);
    depthSurfaces_[lockedPair_]->Unlock(nullptr);
    buffersLocked_ = false;
    SpriteBlitTarget& target = GetSpriteBlitTarget();
    target.colour = nullptr;
    target.depth = nullptr;
}

void HouseViewer::RebuildDynamicList() {
    dynamicObjects_.clear();
    ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr;
    if (module == nullptr)
        return;
    const int32_t now = GetFrameTime();
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        if (!object->IsPlaced() || object->GetData(kDataContainerId) != 0 || object->GetDrawLayer() != 1)
            continue;
        // An object stays dynamic for its duration, and until it has been drawn once.
        if (object->GetDynamicDuration() >= now - object->GetDynamicSince() || object->GetScreenRect().IsEmpty() ||
            object->GetLastDrawn() == INT_MAX) {
            dynamicObjects_.push_back(object);
        } else {
            object->SetDrawLayer(0, false);
        }
    }
    SortBackToFront(dynamicObjects_, rotation_);
}

void HouseViewer::ForgetObjectScreenRects() {
    ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr;
    if (module == nullptr)
        return;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext())
        object->ClearScreenBounds();
}

float HouseViewer::GetTileLight(int32_t tileX, int32_t tileY) const {
    const cRotatableWorld* world = GetWorld();
    RoomManager* rooms = GetRoomManager();
    if (world == nullptr || rooms == nullptr)
        return 0.5f;
    const CTilePt view(tileX, tileY);
    const int32_t id = world->GetRoomAt(view);
    Room* room = nullptr;
    if (id == kNoRoom) {
        // Split by a diagonal wall: the side of the first room tells which half this is.
        Room* first = nullptr;
        Room* second = nullptr;
        int32_t side = 0;
        int32_t secondSide = 0;
        if (rooms->GetTileRooms(world->ViewToWorld(view), &first, &second, &side, &secondSide)) {
            const bool slash = (world->GetViewTileWalls(view).flags & 0x10) != 0;
            const bool takeFirst = side == 0 || side == 2 || (side == 3 && slash) || (side == 1 && !slash);
            room = takeFirst ? first : second;
        }
    } else if (id < kNoRoom) {
        room = rooms->GetRoom(static_cast<int16_t>(id));
    }
    return room != nullptr ? room->GetLightingLevel() : 0.5f;
}

int32_t HouseViewer::ShownLevelOf(const cXObject& object) const {
    const int32_t level = std::max<int32_t>(object.GetData(kDataLevel), 1);
    const int32_t shown = viewLevel_ == 0 ? cFixedWorld::kLevels : viewLevel_;
    if (level > shown)
        return 0;
    if (level > 1) {
        // Above the ground an object stands only in a room of its floor.
        cRotatableWorld* world = GetWorld();
        const WorldPoint& position = object.GetPosition();
        const int32_t x = position.h >> 4;
        const int32_t y = position.v >> 4;
        if (world == nullptr || !world->IsInGrid(x, y) || *world->Rooms(level).Cell(x, y) == 0)
            return 0;
    }
    return level;
}

DrawRect HouseViewer::DrawObject(cXObject* object, int32_t level) {
    const WorldPoint& position = object->GetPosition();
    CTilePt tile(position.h >> 4, position.v >> 4, 0);
    if (!IsInnerTile(tile.x, tile.y))
        return DrawRect{};
    tile = tile.Rotate(rotation_);
    ViewObjectSurface surface(*this);
    surface.GetViewContext().shade = GetTileLight(tile.x, tile.y);
    ObjectDrawContext context = surface.MakeContext(position, level, GetFrameTime());
    object->ClearScreenBounds();
    // A door, or an object hung on a wall, stands cut down by the rule of the walls around it, for this
    // draw only.
    const int16_t keptCut = object->GetDoorCut();
    if (IsDrawnCutDown(*object, level))
        object->SetDoorCut(1);
    const DrawRect drawn = object->Draw(context);
    object->SetDoorCut(keptCut);
    return drawn;
}

void HouseViewer::DrawTileRun(int32_t level, int32_t startX, int32_t startY, int32_t count, int32_t x, int32_t y) {
    cRotatableWorld* world = GetWorld();
    SpriteSet* floors = floorsSprites_.get();
    for (int32_t i = 0; i < count; ++i, x += tileWidth_) {
        const CTilePt tile(startX + i, startY - i, level);
        if (level == 1 && terrain_ != nullptr) {
            ViewDrawContext ground(*this);
            // Counted only inside the static redraw, which runs the stopwatch.
            CycleStopwatch& terrainTime = GetHouseViewTimer(kTimerTerrainRedraw);
            const bool timed = terrainTime.IsRunning();
            if (timed)
                terrainTime.Resume();
            terrain_->DrawTile(ground, tile.x, tile.y, x, y, world->GetAltitude(tile), zoom_);
            if (timed)
                terrainTime.Pause();
        }
        const uint8_t floor = LevelByte(*world, tile, false);
        if (floor == 0 || floors == nullptr)
            continue;
        if (level > 1 && LevelByte(*world, tile, true) == 0)
            continue;
        DrawFloorTile(tile, floor, x, y, level);
    }
}

void HouseViewer::DrawFloorPass(int32_t level, const MacRect& clip) {
    if (GetWorld() == nullptr)
        return;
    const int32_t size = kLotTiles;
    for (int32_t diagonal = 0; diagonal < 2 * size - 1; ++diagonal) {
        int32_t startX = diagonal < size ? 0 : diagonal - size + 1;
        int32_t startY = diagonal < size ? diagonal : size - 1;
        int32_t count = diagonal < size ? diagonal + 1 : 2 * size - 1 - diagonal;
        int32_t x = 0;
        int32_t y = 0;
        TileToScreen(x, y, CTilePt(startX, startY, level));
        const int32_t highest = diagonalHeights_.empty() ? 0 : diagonalHeights_[static_cast<size_t>(diagonal)];
        if (y + tileHeight_ < clip.top || y - (highest << (zoom_ + 1)) - GetLevelHeight() >= clip.bottom)
            continue;
        // Whole tiles left of the clip are passed over.
        const int32_t skip = (clip.left - x - halfTileWidth_) / tileWidth_;
        if (skip > 0) {
            const int32_t steps = std::min(skip, count);
            startX += steps;
            startY -= steps;
            count -= steps;
            x += steps * tileWidth_;
        }
        const int32_t over = x - halfTileWidth_ + count * tileWidth_ - clip.right;
        if (over > 0)
            count = std::max(0, count - over / tileWidth_);
        if (count > 0)
            DrawTileRun(level, startX, startY, count, x, y);
    }
}

void HouseViewer::DrawFloorPasses(const MacRect& clip) {
    const uint8_t savedWallMode = wallMode_;
    const int32_t last = viewLevel_ == 0 ? 3 : viewLevel_;
    for (int32_t level = 1; level <= last; ++level) {
        if (viewLevel_ == 0 || level != viewLevel_)
            wallMode_ = 0;
        DrawFloorPass(level, clip);
        wallMode_ = savedWallMode;
    }
}

void HouseViewer::StaticRedraw() {
    // While smooth scrolling the screen is kept up straight from the render pair.
    const int32_t pair = smoothScrolling_ ? 0 : 1;
    if (damage_.IsEmpty() || colourSurfaces_[pair] == nullptr || depthSurfaces_[pair] == nullptr)
        return;
    damage_.ClipTo(GetViewportRect());
    if (damage_.IsEmpty() || !LockBuffers(pair))
        return;
    if (terrain_ != nullptr)
        terrain_->Refresh();
    SpriteBlitTarget& target = GetSpriteBlitTarget();
    MacRect& clip = SpriteClipRect();
    const MacRect savedClip = clip;
    const float outdoors = GetTileLight(0, 0);
    const auto level = static_cast<uint8_t>(std::clamp(std::lround(outdoors * 255.0f), 0L, 255L));
    const uint16_t ground = LightColour(kGroundColour, level);
    std::vector<cXObject*> settled;
    if (ObjectModule* module = house_ != nullptr ? house_->GetObjectModule() : nullptr) {
        for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object->IsPlaced() && object->GetData(kDataContainerId) == 0 && object->GetDrawLayer() == 0)
                settled.push_back(object);
        }
    }
    SortBackToFront(settled, rotation_);
    // The terrain is timed tile by tile, over the whole redraw.
    CycleStopwatch& terrainTime = GetHouseViewTimer(kTimerTerrainRedraw);
    terrainTime.Start();
    terrainTime.Pause();
    for (const JXRect& rect : damage_.Rects()) {
        HouseViewTiming rowTiming(kTimerStaticRow);
        const JXRect inside = InsideSurface(rect, *colourSurfaces_[pair]);
        {
            HouseViewTiming clearTiming(kTimerClearToBlue);
            FillRect16(target.colour, target.colourPitch, inside, ground);
            FillRect16(target.depth, target.depthPitch, inside, kEmptyDepth);
        }
        clip = ToMacRect(inside);
        {
            HouseViewTiming floorsTiming(kTimerFloorsRedraw);
            DrawFloorPasses(clip);
        }
        if (WallManager* walls = GetWallManager()) {
            HouseViewTiming wallsTiming(kTimerWallsRedraw);
            WallPainter(*this).Draw(*walls, clip);
        }
        HouseViewTiming objectsTiming(kTimerStaticObjectRedraw);
        for (cXObject* object : settled) {
            // The object's last rectangle tells whether this rectangle can hold any of it.
            const DrawRect& bounds = object->GetScreenRect();
            if (!bounds.IsEmpty() && !RectsOverlap(OnScreen(bounds, originX_, originY_), inside))
                continue;
            // Each object stands on its own floor, and only the floors shown are drawn.
            const int32_t level = ShownLevelOf(*object);
            if (level == 0)
                continue;
            const DrawRect drawn = DrawObject(object, level);
            object->SetScreenRect(drawn);
        }
        if (GetDamageDisplay(kShowRefreshDamage))
            OutlineRect16(target.colour, target.colourPitch, inside, ConvertRGBToPixel(kRefreshOutline));
    }
    terrainTime.Stop();
    clip = savedClip;
    UnlockBuffers();
    if (smoothScrolling_)
        return;
    if (viewport_ != nullptr)
        viewport_->GetDamageList(GetDamageAge()).AddList(damage_);
    if (device_ != nullptr)
        device_->GetDamageList(GetDamageAge()).AddList(damage_);
}

void HouseViewer::ViewportClear() {
    keepingPeople_ = false;
    keyingObjects_ = false;
    if (smoothScrolling_ || viewport_ == nullptr || device_ == nullptr) {
        ForgetKeptObjects();
        return;
    }
    // The viewport's and the device's damage of the frame shown n frames ago gets the static picture
    // and its depth back, where last frame's people and dynamic objects were drawn and where the static
    // layer changed. Last frame's people are restored only when they are drawn again.
    std::vector<uint8_t> key = PeopleDrawKey();
    keepingPeople_ = MayKeepPeople(key);
    if (!keepingPeople_)
        peopleKey_ = std::move(key);
    const int32_t age = GetDamageAge();
    if (!keepingPeople_ && peopleDrawnKnown_)
        viewport_->GetDamageList(age).AddList(peopleDrawn_);
    ChooseKeptObjects();
    if (viewport_->PrepareScene(true) != XRD_OK)
        return;
    // Shown with this frame (the present shows this age's list), and not restored again unless drawn
    // over again.
    device_->GetDamageList(age).AddList(viewport_->GetDamageList(age));
    if (GetDamageDisplay(kShowPreviousDamage))
        OutlineViewportDamage(viewport_->GetDamageList(age), kPreviousOutline);
}

void HouseViewer::OutlineViewportDamage(const XRDDamageList& list, uint32_t rgb) {
    if (!LockBuffers(0))
        return;
    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    const JXRect viewport = GetViewportRect();
    for (JXRect r : list.Rects()) {
        ClipRectToRect(&r, viewport);
        OutlineRect16(target.colour, target.colourPitch, InsideSurface(r, *colourSurfaces_[0]), ConvertRGBToPixel(rgb));
    }
    UnlockBuffers();
}

void HouseViewer::DynamicRedraw() {
    const bool outline = GetDamageDisplay(kShowCurrentDamage);
    if ((dynamicObjects_.empty() && !outline) || !LockBuffers(0)) {
        // Nothing drawn: last frame's places were restored with the objects given up.
        if (keyingObjects_) {
            objectsDrawn_.clear();
            objectsDrawnKnown_ = true;
        }
        return;
    }
    MacRect& clip = SpriteClipRect();
    const MacRect savedClip = clip;
    const JXRect viewport = GetViewportRect();
    clip = ToMacRect(viewport);
    // Chosen by this frame's viewport clear for this list; a list rebuilt since keeps nothing.
    const bool keyed = keyingObjects_ && objectKept_.size() == dynamicObjects_.size();
    for (cXObject*& object : dynamicObjects_) {
        // The cursor object is drawn once, over the people, and not at all while hidden.
        if (IsCursorPart(object))
            continue;
        const size_t index = static_cast<size_t>(&object - dynamicObjects_.data());
        if (keyed && objectKept_[index] != 0) {
            ++objectsKept_;
            continue;
        }
        const int32_t level = ShownLevelOf(*object);
        const DrawRect drawn = level != 0 ? DrawObject(object, level) : DrawRect{};
        object->SetScreenRect(drawn);
        if (drawn.IsEmpty())
            continue;
        JXRect r = OnScreen(drawn, originX_, originY_);
        ClipRectToRect(&r, viewport);
        if (keyed) {
            // Shown with this frame; restored only by a frame that does not keep the object.
            device_->GetDamageList(GetDamageAge()).Add(r);
            objectsNow_[index].place = r;
        } else if (device_ != nullptr) {
            device_->AddDamageRect(r);
        }
        if (keepingPeople_ && peopleDrawn_.Overlaps(r))
            DropKeptPeople(index + 1);
    }
    clip = savedClip;
    UnlockBuffers();
    if (keyed) {
        objectsDrawn_.clear();
        for (size_t i = 0; i < dynamicObjects_.size(); ++i) {
            if (!IsCursorPart(dynamicObjects_[i]))
                objectsDrawn_.push_back(std::move(objectsNow_[i]));
        }
        objectsDrawnKnown_ = true;
    }
    if (outline && viewport_ != nullptr)
        OutlineViewportDamage(viewport_->GetCurrentDamageList(), kCurrentOutline);
}

void HouseViewer::DropKeptPeople(size_t drawnSoFar) {
    keepingPeople_ = false;
    (void)viewport_->RestoreBackground(peopleDrawn_, true);
    device_->GetDamageList(GetDamageAge()).AddList(peopleDrawn_);
    // The dynamic objects drawn so far, and those kept as last drawn (which the dynamic redraw passes
    // over), are drawn again where the people's places were restored, each place clipped so that
    // nothing is drawn there twice.
    const bool keyed = keyingObjects_ && objectKept_.size() == dynamicObjects_.size();
    MacRect& clip = SpriteClipRect();
    const MacRect savedClip = clip;
    for (const JXRect& place : peopleDrawn_.Rects()) {
        clip = ToMacRect(place);
        for (size_t i = 0; i < dynamicObjects_.size(); ++i) {
            cXObject* object = dynamicObjects_[i];
            if (IsCursorPart(object) || (i >= drawnSoFar && !(keyed && objectKept_[i] != 0)))
                continue;
            const DrawRect kept = object->GetScreenRect();
            const int32_t level = ShownLevelOf(*object);
            if (level != 0 && !kept.IsEmpty() && RectsOverlap(OnScreen(kept, originX_, originY_), place))
                (void)DrawObject(object, level);
            object->SetScreenRect(kept);
        }
    }
    clip = savedClip;
}

void HouseViewer::HandOffDamage() {
    if (smoothScrolling_) {
        // What this frame redrew is exactly what the screen must take beside the moved picture.
        const int32_t age = GetDamageAge();
        if (viewport_ != nullptr) {
            viewport_->GetDamageList(age).AssignRects(damage_);
            viewport_->GetCurrentDamageList().Clear();
        }
        if (device_ != nullptr) {
            device_->GetDamageList(age).AssignRects(damage_);
            device_->GetCurrentDamageList().Clear();
        }
    } else if (viewport_ != nullptr) {
        viewport_->RollDamageLists();
    }
    damage_.Clear();
}
