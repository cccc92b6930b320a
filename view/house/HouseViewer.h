// The isometric view of the lot being played: scroll origin, zoom, rotation and shown floor, the wall
// and room-cutaway modes, and the tile geometry that walls, rooms and objects are placed with.
// Drawing goes through the sprite sets. Every frame only what changed is redrawn: the static layer
// (ground, floors, walls, settled objects) into the view's own background surfaces inside the damaged
// rectangles, then the dynamic objects into the device's render surfaces over a copy of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/gfx/XRDDamageList.h"
#include "host/DirectDraw.h"
#include "resfile/timing/FrameClock.h"
#include "resfile/toolbox/MacRect.h"
#include "sim/save/ReconObject.h"
#include "sim/tree/Commander.h"
#include "sim/world/CTilePt.h"
#include "sim/world/HouseView.h"
#include "sim/world/TileBitMask.h"
#include "view/geometry/SmoothScroller.h"
#include "view/house/CensoredDepths.h"
#include "view/house/XViewer.h"

class AnimDevice;
class Device3D;
class House;
class HouseViewTexts;
class LightingRig;
class ObjectDrawSurface;
class Viewport3D;
class ViewDrawContext;
class cXObject;
class cXPerson;
class RoomManager;
class WallManager;
class SpriteSet;
class ZBufferLookup;
class cAnimDeviceSub;
class cRotatableWorld;
class cTerrain;

class HouseViewer : public XViewer, public Commander, public ReconObject {
public:
    static constexpr int32_t kNoRoom = 253;  // room ids from here on name no room

    HouseViewer();
    ~HouseViewer() override;
    HouseViewer(const HouseViewer&) = delete;
    HouseViewer& operator=(const HouseViewer&) = delete;

    // The most recently constructed view still alive; null when there is none.
    static HouseViewer* GetCurrent();

    // The 3D device the views draw for (its animation device presents); the game installs it before
    // the view starts.
    static void SetGameDevice(Device3D* device);
    static Device3D* GetGameDevice();

    // Start-up: stores the house and the view rectangle, attaches the people's viewport, makes the
    // background surfaces, opens the walls and floors sprite sets, scrolls to the initial origin, and
    // sets up the text buffer, the lighting rig and the diagonal heights.
    void Init(const MacRect& viewRect, House* house);
    // Init without the art: no walls or floors sprite sets and no lighting rig, for a tool that needs
    // only the view's geometry and depth tables (and is about to make the art itself).
    void InitGeometry(const MacRect& viewRect);
    // The per-frame update: static redraw inside the damage, restore of last frame's dynamic areas,
    // dynamic objects, people, and the hand-off of the damage to the viewport and the device. The flag
    // has no effect.
    void Update(bool flag = false) override;

    int16_t DoCommand(int16_t code, int32_t argument) override;
    // The view's saved state: modes, zoom, origin and, from version 9, the rotation.
    // Whether the last house loaded brought the view's record (its zoom, rotation, origin and modes).
    bool HasRestoredRecord() const { return restoredRecord_; }
    void ForgetRestoredRecord() { restoredRecord_ = false; }
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override;

    // Zoom 1, 2 or 3 (3 is closest); out-of-range values are clamped. Tile sizes follow the zoom, and the
    // ground point at the middle stays there as for a turn.
    void SetZoom(int32_t zoom, bool forced = false);
    int32_t GetZoom() const { return zoom_; }
    // Quarter turns 0-3 of the world; turns the world (and its walls) with the view, keeping the ground
    // point at its middle there. Until the view is scrolled, a rotation and zoom it comes back to take the
    // very origin they had, so that it shows the same picture.
    void SetRotation(int32_t rotation, bool forced = false);
    int32_t GetRotation() const override { return rotation_; }
    // Floor shown: 1-3, or 0 for all floors.
    void SetViewLevel(int32_t level);
    int32_t GetViewLevel() const { return viewLevel_; }

    // Wall mode 0 or 1; the walls are shown up while it is set. Switching it stops a room cutaway.
    void SetWallMode(uint8_t mode);
    bool GetWallMode() const { return wallMode_ != 0; }
    // Room cutaway on or off; never on together with the wall mode.
    void SetCutawayMode(bool on);
    bool GetCutawayMode() const { return cutawayMode_ != 0; }
    // Cuts down the walls around two rooms (ids of 253 and up name none); nothing unless cutaway mode
    // is on.
    void StartRoomCutaway(int32_t firstRoom, int32_t secondRoom);
    void StopRoomCutaway();
    // Cuts away again around the stored rooms (after the rooms were recomputed); only in cutaway mode.
    void RecutRooms();
    // A mouse move over the view: without a button, in cutaway mode, the walls are cut around the rooms
    // under the point (both rooms of a wall face under it); off the lot the cutaway stops.
    bool TrackMouse(const ToolEvent& event, bool buttonDown);
    // The room of the tile under a screen point and the first other room found straight below it on the
    // screen (the first again when there is none); false when the point is off the lot's inner tiles.
    bool FindRoomsUnderPoint(int32_t h, int32_t v, int32_t& firstRoom, int32_t& secondRoom) const;
    // Whether a door drawn in a floor pass stands cut down: in the wall mode on the shown floor, or in
    // cutaway mode when the tiles on both sides of its wall are cut.
    bool IsDoorCut(const cXObject& object, int32_t level) const;
    // Whether an object hung on a wall falls with it: one that is not a door but has a cut-down picture
    // (the draw group one graphic past its own, as a door's) hangs on the wall behind it, at the back of
    // its tile, and is drawn cut down in the wall mode on the shown floor, or in cutaway mode when that
    // wall's piece is drawn low: fallen (its tile or the tile behind is cut), or capped as the end of a
    // standing run beside a fallen piece. Otherwise it would float above its fallen wall.
    bool IsHungObjectCut(const cXObject& object, int32_t level) const;
    // The door rule and the hung-object rule together: what a floor pass draws cut down.
    bool IsDrawnCutDown(const cXObject& object, int32_t level) const {
        return IsDoorCut(object, level) || IsHungObjectCut(object, level);
    }
    // After the walls of the shown world were rebuilt: up in wall mode, cut away around the stored
    // rooms in cutaway mode, else down.
    bool ShowWalls(WallManager& walls) override;
    bool IsCutawayActive() const { return cutawayActive_ != 0; }
    int32_t GetCutawayFirstRoom() const { return cutawayFirstRoom_; }
    int32_t GetCutawaySecondRoom() const { return cutawaySecondRoom_; }
    const TileBitMask& GetCutawayMask() const { return cutawayMask_; }

    // The screen position of the top corner of tile (0, 0) on flat ground.
    void GetScrollOrigin(int32_t& x, int32_t& y) const {
        x = originX_;
        y = originY_;
    }
    // Clamped into the scroll bounds of the zoom, x rounded to a multiple of 4. Once the view runs, the
    // movement is gathered for the next update, which moves the picture, and every damage list moves
    // with it.
    void SetScrollOrigin(int32_t x, int32_t y);
    // Brings a world point (view orientation, sixteenths of a tile) to the centre of the view: at once
    // when immediate, else by the smooth scroller (over its fixed time when animated).
    void CenterOn(int32_t v, int32_t h, bool animate, bool immediate);
    // Scrolls smoothly to a world point (view orientation).
    void ScrollTo(int32_t v, int32_t h) override;
    // The same in the world's own orientation (how objects record their positions).
    void GetViewCentreInWorld(int32_t& v, int32_t& h) const override;
    void CenterOnWorldPoint(int32_t v, int32_t h) override;
    void ScrollToWorldPoint(int32_t v, int32_t h) override;
    // While smooth scrolling the static layer is drawn straight into the render pair, the picture is
    // moved on the screen by the device, and the damage lists merge at no cost (sDamageSetupParam 0).
    void BeginSmoothScroll();
    void EndSmoothScroll();
    bool IsSmoothScrolling() const { return smoothScrolling_; }
    SmoothScroller& GetSmoothScroller() { return smoothScroller_; }
    // Whether the last update moved the picture instead of redrawing it.
    bool HasFastScrolled() const { return fastScrolled_; }
    // The screen rectangle that something drawn over the view covers (the scrolling hand); the view
    // redraws under it, and where the scrolled picture took its image.
    void SetOverlayRect(const MacRect& rect);

    // The screen point of a view tile's top corner on flat ground (floors above the first raised by
    // the level height).
    void TileToScreen(int32_t& x, int32_t& y, const CTilePt& tile) const;
    // The same raised by the terrain height of the tile's top corner; tiles outside 1..62 are flat.
    void WorldToScreen(int32_t& x, int32_t& y, int32_t tileX, int32_t tileY) const;
    // The screen rectangle of a view tile including its altitude.
    void GetTileScreenRect(MacRect& rect, const CTilePt& tile) const;
    // The rectangle, relative to a tile's top corner, that a wall piece on side 1, 2, 16 or 32 of the
    // tile may cover.
    void GetWallPieceBounds(MacRect& rect, int32_t side) const;

    int32_t GetTileWidth() const { return tileWidth_; }
    int32_t GetHalfTileWidth() const { return halfTileWidth_; }
    int32_t GetTileHeight() const { return tileHeight_; }
    int32_t GetHalfTileHeight() const { return halfTileHeight_; }
    // Floor-to-floor rise on the screen: 55, 110 or 220 pixels.
    int32_t GetLevelHeight() const;
    // The rise by which post sprites are placed above their joint: 6, 12 or 23 pixels.
    int32_t GetPostRaise() const;
    // The terrain height of a view tile's top corner; tiles outside 1..62 are flat.
    int32_t GetTopCornerHeight(int32_t tileX, int32_t tileY) const;

    const MacRect& GetViewRect() const { return viewRect_; }
    House* GetHouse() const { return house_; }
    cRotatableWorld* GetWorld() const;
    // The ground drawn under the first floor; none leaves the bare ground colour.
    void SetTerrain(cTerrain* terrain) { terrain_ = terrain; }
    cTerrain* GetTerrain() const { return terrain_; }
    RoomManager* GetRoomManager() const;
    WallManager* GetWallManager() const;
    SpriteSet* GetWallsSpriteSet() const { return wallsSprites_.get(); }
    SpriteSet* GetFloorsSpriteSet() const { return floorsSprites_.get(); }
    // The people's camera over the view and the sprite depth tables built from it.
    const cAnimDeviceSub& GetCamera() const { return *camera_; }
    const ZBufferLookup& GetDepthLookup() const { return *depthLookup_; }

    // The world point (view orientation) under a screen point of the view. With `geometricOnly` clear
    // the depth under the point is tried first; otherwise, and when nothing is drawn there, the terrain.
    void ScreenToWorld(WorldPoint& out, int32_t h, int32_t v, bool geometricOnly) const override;
    // The view tile whose terrain lies under a screen point; may lie outside the lot.
    void ScreenToTile(int32_t h, int32_t v, int32_t& tileX, int32_t& tileY) const;
    // The screen point (h, v) of a world point (view orientation) on the terrain.
    void WorldPointToScreen(int32_t& h, int32_t& screenV, int32_t v, int32_t worldH) const;
    // The object under a screen point of the view: the person whose figure is drawn there (seated, lying or
    // standing, wherever the figure reaches), else the object id the objects layer holds at the tile under
    // the point; 0 off the inner lot.
    int32_t ObjectAtPoint(int32_t h, int32_t v) const override;
    // How many tiles the last ScreenToTile walked and refined (bounded by the lot's size).
    int32_t GetLastScreenToTileSteps() const { return screenToTileSteps_; }

    // Marks the whole view for redrawing.
    void DamageAll() override;
    // A tool's coming and going changes nothing in this view.
    void ToolActivated(cTool*) override {}
    void ToolDeactivated(cTool*) override {}
    // A tile's area, with room for what stands on it and a floor above.
    void InvalidateTile(const CTilePt& tile) override;
    // A rectangle an object drew, relative to the scroll origin as objects keep them.
    void InvalidateScreenRect(const DrawRect& rect) override;
    // A rectangle in render-surface pixels.
    void DamageScreenRect(const JXRect& rect);
    // A rectangle relative to the scroll origin.
    void InvalidateViewRect(const MacRect& rect);
    // Milliseconds of the frame clock, advanced by each update.
    int32_t GetFrameTime() const override { return static_cast<int32_t>(frameClock_.GetTime()); }
    bool IsAllDamaged() const;
    int32_t GetFrameCount() const { return frames_; }
    const XRDDamageList& GetDamageList() const { return damage_; }
    // The viewport's rectangle in render-surface pixels.
    JXRect GetViewportRect() const;
    Viewport3D* GetViewport() const { return viewport_; }
    AnimDevice* GetDevice() const { return device_; }
    LightingRig* GetLightingRig() const override { return lightingRig_; }
    // The view's own copy of the static picture.
    IDirectDrawSurface* GetBackgroundSurface() const { return colourSurfaces_[1]; }
    IDirectDrawSurface* GetBackgroundDepthSurface() const { return depthSurfaces_[1]; }
    const std::vector<cXObject*>& GetDynamicObjects() const { return dynamicObjects_; }
    // The highest terrain corner along each tile diagonal x + y; empty before Init.
    const std::vector<uint8_t>& GetDiagonalHeights() const { return diagonalHeights_; }
    // Whether the view has the font and the scratch buffer its texts are drawn with.
    bool HasTextBuffer() const;
    // The frames-per-second text near the viewport's bottom right corner.
    void SetShowFrameRate(bool show) { showFrameRate_ = show ? 1 : 0; }
    bool GetShowFrameRate() const { return showFrameRate_ != 0; }
    // The debug labels the label flags ask for over an object at a screen point, drawn through the
    // surface; their bounds, empty when none was drawn.
    DrawRect DrawObjectLabels(ObjectDrawSurface& surface, cXObject* object, int32_t x, int32_t y) const;
    bool GetLabelFlag(int32_t which) const { return labelFlags_[which] != 0; }
    // The damage-display flags: while one is on, the rectangles it names are outlined in the picture.
    enum DamageDisplay : int32_t {
        kShowRefreshDamage = 0,   // the static rectangles redrawn, in green
        kShowPreviousDamage = 1,  // the rectangles restored from the static picture, in red
        kShowCurrentDamage = 2,   // the rectangles of the frame being built, in blue
    };
    static constexpr int32_t kDamageDisplayCount = 3;
    void SetDamageDisplay(DamageDisplay which, bool on) { damageDisplay_[which] = on ? 1 : 0; }
    bool GetDamageDisplay(DamageDisplay which) const { return damageDisplay_[which] != 0; }
    // A text centred on a screen point of the view, over this frame's picture; nothing when the point is
    // outside the viewport or the view has no texts.
    void DrawViewText(int32_t x, int32_t y, const char* text);
    // Stores the object that follows the cursor while placing, and whether it shows; the next update
    // draws it.
    void SetCursorObject(cXObject* object) override { cursorObject_ = object; }
    void ShowCursorObject(bool show) { cursorObjectShown_ = show ? 1 : 0; }
    cXObject* GetCursorObject() const { return cursorObject_; }
    bool IsCursorObjectShown() const { return cursorObjectShown_ != 0; }
    // The damage lists of the frame recorded n frames before: 2 when the device flips, else 1.
    int32_t GetDamageAge() const;
    // How many frames kept last frame's people instead of drawing them again.
    int32_t GetFramesPeopleKept() const { return framesPeopleKept_; }
    // How many dynamic objects were kept as last frame drew them instead of drawn again.
    int32_t GetObjectsKept() const { return objectsKept_; }
    // Whether the last update kept the object as drawn before (false for one that was not dynamic).
    bool WasObjectKept(const cXObject* object) const;

private:
    class RoomProjection;

    // The redraw passes.
    void RebuildDynamicList();
    // Every object's screen rectangle is dropped: it was drawn at another zoom or rotation, so it no
    // longer tells which damaged rectangles the object reaches, and the next static redraw draws it whole.
    void ForgetObjectScreenRects();
    void StaticRedraw();
    void ViewportClear();
    void DynamicRedraw();
    // Outlines a viewport damage list, clipped to the viewport, in the render picture.
    void OutlineViewportDamage(const XRDDamageList& list, uint32_t rgb);
    // The people rendered in 3D through the viewport, with the editor's animation preview.
    void PeoplePass();
    // One person drawn by its animation controller, lit by the rig placed at it with the context's shade.
    void DrawPerson(cXObject* object, const ViewDrawContext& context);
    // Calls `each` with every person the people's pass draws, in drawing order, and its context's shade.
    template <typename Each>
    void ForEachDrawnPerson(ViewDrawContext& context, Each each);
    // What the people would be drawn with now: each person's pose, place, suits and lights (the rig is
    // placed at each in turn, as drawing does), the camera and the viewport.
    std::vector<uint8_t> PeopleDrawKey();
    // Whether this frame may keep last frame's people as they stand: drawn with the same key, nothing
    // restored or drawn over where they lie, on a windowed device that is not smooth scrolling.
    bool MayKeepPeople(const std::vector<uint8_t>& key);
    // A dynamic object drawn over kept people: the people's places are restored, the dynamic objects
    // drawn so far (the first `drawnSoFar`) drawn there again, and the people drawn after all.
    void DropKeptPeople(size_t drawnSoFar);
    // Whether this frame's dynamic objects may be kept at all: windowed, not smooth scrolling, no
    // damage shown, no preview.
    bool MayKeepObjects() const;
    // What a dynamic object would draw now (each sprite, its frame, place, flags and the context it is
    // drawn with) and where, found by drawing it with no target; false when it would draw a label box,
    // which no key tells of.
    bool ObjectDrawKey(cXObject* object, std::vector<uint8_t>& key, JXRect& place);
    // Chooses the dynamic objects this frame keeps: drawn with last frame's key, and nothing restored
    // or drawn anew where they lie. The places of last frame's others go to the restore list.
    void ChooseKeptObjects();
    struct ObjectDrawing;
    // Adds last frame's places of the objects this frame does not keep to `restore`; `before` holds
    // each dynamic object's last drawing, if any.
    void AddRestoredPlaces(XRDDamageList& restore, const std::vector<const ObjectDrawing*>& before) const;
    // Draws every dynamic object again from now on: last frame's places go to the restore list.
    void ForgetKeptObjects();
    void HandOffDamage();
    // Over the people: the pie menu's head shade and the cursor object, then the texts.
    void DrawOverlays();
    // The mosaic over every person whose animator asks to be covered.
    void CensorPeople();
    // `object` as a person whose animator asks to be covered (its person data word 30 set); null for any
    // other object.
    static cXPerson* CensoredPerson(cXObject* object);
    void ShadePieMenuHead();
    void DrawCursorObject();
    void DrawToolTexts();
    void DrawFrameRate();
    // The people's targets and route points while their debug markers are on.
    void DrawPersonMarkers();
    // Whether the object is a part of the cursor object's group, which the overlays draw.
    bool IsCursorPart(const cXObject* object) const;
    // Lets go of the cursor object when the object of that id is one of its group.
    void ForgetCursorObject(int16_t id);
    // Locks a surface pair (0 the device's, 1 the view's own) and publishes it as the blit target.
    bool LockBuffers(int32_t pair);
    void UnlockBuffers();
    // The floor passes of the static layer inside the clip, by the view level.
    void DrawFloorPasses(const MacRect& clip);
    // One floor's tiles inside the clip, diagonal by diagonal.
    void DrawFloorPass(int32_t level, const MacRect& clip);
    void DrawTileRun(int32_t level, int32_t startX, int32_t startY, int32_t count, int32_t x, int32_t y);
    // A tile's floor at its screen point; a tile split by a diagonal wall shows each half's own floor.
    void DrawFloorTile(const CTilePt& tile, uint8_t floor, int32_t x, int32_t y, int32_t level);
    // Draws one object as the passes do; the rectangle it drew on the screen.
    DrawRect DrawObject(cXObject* object, int32_t level);
    // The floor an object is drawn on (its level, 1 for 0), or 0 when that floor is not shown or the
    // object stands outside its floor's rooms.
    int32_t ShownLevelOf(const cXObject& object) const;
    // The light level a view tile is shaded with: its room's, or 0.5 outside any room.
    float GetTileLight(int32_t tileX, int32_t tileY) const;
    void RebuildDiagonalHeights();
    void CreateSurfaces();
    void ReleaseSurfaces();
    void SetUpLightingRig();
    void ApplyRestoredView();

    void ComputeTileSizes();
    // Scrolling: the overlay's damage at the start of an update, the smooth scroller's step and the
    // gathered movement (the picture moved, or everything redrawn) before the static redraw.
    void MarkOverlayDamage();
    void HandleScrolling();
    void FastScroll();
    void OffsetAllDamage(int32_t dx, int32_t dy);
    // Rebuilds the light shading tables, once built, for another zoom.
    void MatchLightTablesToZoom() const;
    // Before a zoom or a turn: the origin now is the place of the rotation and zoom, and unless the view
    // is at a place it already had, the ground point at its middle is found afresh.
    void HoldPlace();
    // After it: the origin the rotation and zoom had, or the one that centres the ground point.
    void TakePlace();
    // The world point (sixteenths of a tile, view orientation) on the terrain at the middle of the viewport.
    void GetViewCentre(int32_t& v, int32_t& h) const;
    // The walls as the modes require: up, down, or cut away with the stored rooms.
    void ApplyWalls();
    // The camera follows origin, zoom and rotation; the zoom's depth tables are built on first need.
    void UpdateCamera();

    int32_t originX_ = 0;
    int32_t originY_ = 0;
    // The view's places since it was last moved otherwise than by a zoom or a turn: the ground point at
    // its middle then (world orientation, sixteenths of a tile), and the origin it has had at each
    // rotation and zoom since.
    struct ViewPlaces {
        struct Origin {
            int32_t x;
            int32_t y;
            bool operator==(const Origin&) const = default;
        };
        int32_t centreV = 0;
        int32_t centreH = 0;
        std::array<std::optional<Origin>, 4 * (kMaxZoom + 1)> origins;

        std::optional<Origin>& At(int32_t rotation, int32_t zoom) {
            return origins[static_cast<size_t>((rotation & 3) * (kMaxZoom + 1) + std::clamp(zoom, 0, kMaxZoom))];
        }
    };
    ViewPlaces places_;
    int32_t zoom_ = 1;
    int32_t viewLevel_ = 1;
    House* house_ = nullptr;
    MacRect viewRect_{0, 0, 0, 0};
    int32_t rotation_ = 0;
    uint8_t wallMode_ = 0;
    uint8_t cutawayMode_ = 0;
    int32_t tileWidth_ = 32;
    int32_t halfTileWidth_ = 16;
    int32_t tileHeight_ = 16;
    int32_t halfTileHeight_ = 8;
    std::unique_ptr<SpriteSet> wallsSprites_;
    std::unique_ptr<SpriteSet> floorsSprites_;
    uint8_t cutawayActive_ = 0;
    int32_t cutawayFirstRoom_ = kNoRoom;
    int32_t cutawaySecondRoom_ = kNoRoom;
    TileBitMask cutawayMask_;
    int32_t frames_ = 0;
    AnimDevice* device_ = nullptr;
    Viewport3D* viewport_ = nullptr;
    // Index 0: the device's render pair (referenced); index 1: the view's own background pair.
    IDirectDrawSurface* colourSurfaces_[2] = {nullptr, nullptr};
    IDirectDrawSurface* depthSurfaces_[2] = {nullptr, nullptr};
    bool buffersLocked_ = false;
    int32_t lockedPair_ = 0;
    XRDDamageList damage_;
    bool ready_ = false;
    std::vector<cXObject*> dynamicObjects_;
    std::vector<uint8_t> diagonalHeights_;
    cXObject* cursorObject_ = nullptr;
    uint8_t cursorObjectShown_ = 1;
    uint8_t labelFlags_[4] = {0, 0, 0, 0};
    bool roomsRecomputed_ = false;
    bool restoredRecord_ = false;
    // What was wrong with the view record just read, when it was damaged.
    std::string recordDamage_;
    uint8_t showFrameRate_ = 0;
    uint8_t damageDisplay_[kDamageDisplayCount] = {0, 0, 0};
    LightingRig* lightingRig_ = nullptr;
    bool geometryOnly_ = false;
    mutable int32_t screenToTileSteps_ = 0;
    // The people's pass as it last ran: the key they were drawn with and where they drew. While known,
    // those rectangles are kept out of the viewport's and the device's restore lists, so that a frame
    // whose people are the same restores nothing under them and draws none of them.
    std::vector<uint8_t> peopleKey_;
    XRDDamageList peopleDrawn_;
    // What of each censored person the last people's pass showed, for the mosaic drawn over them.
    std::vector<CensoredShowing> censoredShowings_;
    bool peopleDrawnKnown_ = false;
    // This frame keeps last frame's people.
    bool keepingPeople_ = false;
    // How many frames kept their people (the tests read it).
    int32_t framesPeopleKept_ = 0;
    // The dynamic objects as last drawn: each one's key and place. While known, those places are kept
    // out of the device's restore list (they are shown with the frame that drew them), so that an
    // object drawn the same way with nothing restored or drawn under or over it costs nothing.
    struct ObjectDrawing {
        cXObject* object = nullptr;
        std::vector<uint8_t> key;
        JXRect place{0, 0, 0, 0};
    };
    std::vector<ObjectDrawing> objectsDrawn_;
    bool objectsDrawnKnown_ = false;
    // This frame's drawings of dynamicObjects_, index for index, and which of them are kept.
    std::vector<ObjectDrawing> objectsNow_;
    std::vector<uint8_t> objectKept_;
    bool keyingObjects_ = false;
    int32_t objectsKept_ = 0;
    FrameClock frameClock_;
    std::unique_ptr<RoomProjection> projection_;
    std::unique_ptr<cAnimDeviceSub> camera_;
    std::unique_ptr<ZBufferLookup> depthLookup_;
    cTerrain* terrain_ = nullptr;
    int32_t depthIndexZoom_ = 0;
    std::unique_ptr<HouseViewTexts> texts_;
    // Scrolling state.
    bool scrollPending_ = false;
    int32_t scrollDeltaX_ = 0;
    int32_t scrollDeltaY_ = 0;
    bool fastScrolled_ = false;
    bool smoothScrolling_ = false;
    SmoothScroller smoothScroller_;
    bool smoothScrollEnding_ = false;
    float savedDamageSetupParam_ = 0.0f;
    JXRect overlayAbsolute_{0, 0, 0, 0};
    MacRect overlayRelative_{0, 0, 0, 0};
    bool overlayMoved_ = false;
};
