/*
 * Sets up the house view's surfaces, sprites and lights, draws its frames, converts tiles to
 * screen positions and answers commands. Init has to run before Update can draw. What changes the
 * picture adds rectangles to the shared damage list, and Update works through them in a fixed
 * order: scrolling, static picture, dynamic objects, people, overlays, hand-off. Zoom, rotation
 * and scroll origin are shared by nearly all of it; the tile sizes, camera and depth tables are
 * derived from them and have to be refreshed when they change.
 */
#include "view/house/HouseViewer.h"
#include "view/house/HouseViewTimers.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/lights/LightSet.h"
#include "XRD/lights/UsableLights.h"
#include "XRD/viewport/Viewport3D.h"
#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "resfile/files/ResFile.h"
#include "resfile/paths/ShownPath.h"
#include "sim/house/House.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CTilePt.h"
#include "sim/world/Room.h"
#include "sim/world/RoomManager.h"
#include "sim/world/RoomViewProjection.h"
#include "sim/world/TurnedFloors.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/drawing/ViewObjectSurface.h"
#include "view/drawing/WallPainter.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewRecord.h"
#include "view/house/HouseViewTexts.h"
#include "view/lighting/AmbientFile.h"
#include "view/lighting/LightingRig.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/people/AnimationBrowserPreview.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/sprites/DepthIndexTable.h"
#include "view/sprites/ShellSpriteFile.h"
#include "view/sprites/SpriteSet.h"
#include "view/sprites/ZBufferLookup.h"
#include "view/tools/UndoManager.h"

namespace {

// One device for all house views, kept without taking a reference. Init reads it, so it has to be
// set before; while it is null a view gets no device and no surfaces.
Device3D* gGameDevice = nullptr;

// The corner height of a tile (byte 1 of its altitude cell is its top corner in the view).
int32_t TopCornerHeight(const cRotatableWorld* world, int32_t x, int32_t y) {
    // Without a world, or outside the inner tiles, the ground counts as flat, so callers need no
    // bounds check of their own.
    if (world == nullptr || !IsInnerTile(x, y)) {
        return 0;
    }
    // A cell of 0x00000500 gives a height of 5.
    return static_cast<int32_t>((world->GetAltitudeAtXY(x, y) >> 8) & 0xFF);
}

}  // namespace

// What the rooms read of the view to find their part of the screen.
class HouseViewer::RoomProjection : public RoomViewProjection {
public:
    explicit RoomProjection(const HouseViewer& viewer) : viewer_(viewer) {}

    int GetRotation() const override { return viewer_.GetRotation(); }
    void GetTileScreenPoint(const CTilePt& viewTile, int32_t* x, int32_t* y) const override {
        viewer_.WorldToScreen(*x, *y, viewTile.x, viewTile.y);
    }
    ScreenRect GetTileScreenRect(const CTilePt& viewTile) const override {
        // The MacRect ends one past its last pixel and the result ends on it: left 10 and right 42
        // become 10 and 41.
        MacRect rect;
        viewer_.GetTileScreenRect(rect, viewTile);
        return ScreenRect{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    }
    int32_t GetHalfTileWidth() const override { return viewer_.GetHalfTileWidth(); }
    int32_t GetTileHeight() const override { return viewer_.GetTileHeight(); }
    void GetScrollOrigin(int32_t* x, int32_t* y) const override { viewer_.GetScrollOrigin(*x, *y); }

private:
    const HouseViewer& viewer_;
};

HouseViewer* HouseViewer::GetCurrent() {
    // The first house view in the viewer list is taken; viewers of other types are passed over,
    // and without a house view the answer is null.
    for (XViewer* view = XViewer::GetFirst(); view != nullptr; view = view->GetNextViewer()) {
        if (auto* house = dynamic_cast<HouseViewer*>(view))
            return house;
    }
    return nullptr;
}

void HouseViewer::SetGameDevice(Device3D* device) {
    gGameDevice = device;
}

Device3D* HouseViewer::GetGameDevice() {
    return gGameDevice;
}

HouseViewer::HouseViewer()
    : projection_(std::make_unique<RoomProjection>(*this)),
      camera_(std::make_unique<cAnimDeviceSub>()),
      depthLookup_(std::make_unique<ZBufferLookup>(*this)),
      texts_(std::make_unique<HouseViewTexts>()) {
    // The house is not known until Init, which reads the rotation again from the house's own
    // world.
    if (gCurrentWorld != nullptr) {
        rotation_ = gCurrentWorld->GetRotation();
    }
    ComputeTileSizes();
}

HouseViewer::~HouseViewer() {
    // The damage lists' merge cost (sDamageSetupParam) is the process's: a smooth scroll gives it back.
    EndSmoothScroll();
    // The buffers are unlocked while their surfaces still exist.
    UnlockBuffers();
    ReleaseSurfaces();
    if (lightingRig_ != nullptr) {
        lightingRig_->Release();
        lightingRig_ = nullptr;
    }
    // The game world deletes the house before its view, so the house is not reached from here: the
    // world being played still is, and it is cleared when its house is destroyed.
    RoomManager* rooms = gCurrentWorld != nullptr ? gCurrentWorld->GetRoomManager() : nullptr;
    // Another view may have put its own projection in place since; only this view's is taken out,
    // because it dies with the view and the rooms would keep a dangling pointer.
    if (rooms != nullptr && rooms->GetViewProjection() == projection_.get()) {
        rooms->SetViewProjection(nullptr);
    }
    if (&GetHouseView() == this) {
        SetHouseView(nullptr);
    }
}

cRotatableWorld* HouseViewer::GetWorld() const {
    // Null before Init and in a geometry-only view, which has no house. The room and wall manager
    // getters pass the null on, so their callers have to check.
    return house_ != nullptr ? house_->GetWorld() : nullptr;
}

RoomManager* HouseViewer::GetRoomManager() const {
    cRotatableWorld* world = GetWorld();
    return world != nullptr ? world->GetRoomManager() : nullptr;
}

WallManager* HouseViewer::GetWallManager() const {
    cRotatableWorld* world = GetWorld();
    return world != nullptr ? world->GetWallManager() : nullptr;
}

// The order matters: the surfaces need the device and the viewport, and the first scroll origin
// needs the viewport's size and the cleared depth tables.
void HouseViewer::Init(const MacRect& viewRect, House* house) {
    house_ = house;
    viewRect_ = viewRect;
    RegisterHouseViewTimers();
    // The camera gets the view's size with its corner moved to 0, 0; a MacRect lists top, left,
    // bottom, right.
    const MacRect local{0, 0, static_cast<int16_t>(viewRect.bottom - viewRect.top),
                        static_cast<int16_t>(viewRect.right - viewRect.left)};
    device_ = gGameDevice != nullptr ? gGameDevice->GetAnimDevice() : nullptr;
    camera_->Attach(local, gGameDevice);
    viewport_ = camera_->GetViewport();
    CreateSurfaces();
    if (!geometryOnly_) {
        wallsSprites_ = OpenShellSprites(GetShellPaths().ShellPath(-1, kShellWalls), "what they draw is missing");
        floorsSprites_ =
            OpenShellSprites(GetShellPaths().ShellPath(-1, kShellFloors), "what they draw is missing", FloorSpriteUse);
    }
    if (cRotatableWorld* world = GetWorld()) {
        rotation_ = world->GetRotation();
    }
    if (RoomManager* rooms = GetRoomManager()) {
        rooms->SetViewProjection(projection_.get());
    }
    // The depth tables hold the camera's far plane, which the view's size moves.
    depthLookup_->Clear();
    // Zero makes UpdateCamera, reached through SetScrollOrigin below, see a changed zoom and build
    // the depth index table again, even if this view had built it before.
    depthIndexZoom_ = 0;
    places_ = ViewPlaces{};
    // The origin is clamped to the scroll bounds and rounded, so it need not end up at exactly
    // these values.
    SetScrollOrigin(0, -100);
    MatchLightTablesToZoom();
    DamageAll();
    // Without its font or buffer the view only goes without texts.
    (void)texts_->SetUp();
    if (!geometryOnly_)
        SetUpLightingRig();
    RebuildDiagonalHeights();
}

void HouseViewer::InitGeometry(const MacRect& viewRect) {
    // Set before Init, which then skips the sprite files and the lighting rig; with a null house
    // the steps that need a world or rooms fall away too.
    geometryOnly_ = true;
    Init(viewRect, nullptr);
}

// Index 0 of each pair is the device's own render surface and depth surface, index 1 the
// background made here, which holds the static picture between frames.
void HouseViewer::CreateSurfaces() {
    if (device_ == nullptr || device_->GetRenderSurface() == nullptr || device_->GetDirectDraw() == nullptr) {
        return;
    }
    colourSurfaces_[0] = device_->GetRenderSurface();
    // The device keeps its own reference; this one is given back in ReleaseSurfaces.
    colourSurfaces_[0]->AddRef();
    depthSurfaces_[0] = device_->GetDepthSurface();
    if (depthSurfaces_[0] != nullptr) {
        depthSurfaces_[0]->AddRef();
    }
    const JXRect viewport = GetViewportRect();
    DDSURFACEDESC colour;
    colour.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    colour.dwWidth = static_cast<DWORD>(viewport.right);
    colour.dwHeight = static_cast<DWORD>(viewport.bottom);
    colour.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (device_->GetDirectDraw()->CreateSurface(&colour, &colourSurfaces_[1], nullptr) != DD_OK) {
        // Null marks the surface as missing for the test below and for ReleaseSurfaces.
        colourSurfaces_[1] = nullptr;
    }
    DDSURFACEDESC depth;
    depth.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    depth.dwWidth = colour.dwWidth;
    depth.dwHeight = colour.dwHeight;
    depth.dwZBufferBitDepth = 16;
    depth.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
    depth.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    if (device_->GetDirectDraw()->CreateSurface(&depth, &depthSurfaces_[1], nullptr) != DD_OK) {
        depthSurfaces_[1] = nullptr;
    }
    // The viewport gets the background only as a complete pair; with either surface missing,
    // neither is attached.
    if (viewport_ != nullptr && colourSurfaces_[1] != nullptr && depthSurfaces_[1] != nullptr) {
        viewport_->SetBackground(colourSurfaces_[1]);
        viewport_->SetBackgroundDepth(depthSurfaces_[1]);
        damage_ = XRDDamageList(viewport);
        damage_.Merge();
    }
}

void HouseViewer::ReleaseSurfaces() {
    // Taken by reference so that the array entry itself becomes null, which makes a second call do
    // nothing.
    for (IDirectDrawSurface*& surface : colourSurfaces_) {
        if (surface != nullptr) {
            surface->Release();
            surface = nullptr;
        }
    }
    for (IDirectDrawSurface*& surface : depthSurfaces_) {
        if (surface != nullptr) {
            surface->Release();
            surface = nullptr;
        }
    }
}

void HouseViewer::SetUpLightingRig() {
    const std::string lights = GetShellPaths().ShellPath(kShellLights, -1);
    if (!lights.empty()) {
        LightSet::SetSearchPath(lights + ";" + LightSet::GetSearchPath());
    }
    LightSet set;
    // On this path lightingRig_ stays null, which the destructor checks before releasing it.
    if (set.Load(kStandardLightSet) != XRD_OK) {
        // Without the rig the people are drawn unlit (black): the player must hear which file and why.
        ReportLoadProblem(set.GetErrorText() + "; the people are drawn without their lights");
        return;
    }
    // A record the scene cannot use is left out, and said, instead of darkening or failing the whole set.
    std::vector<std::string> faults;
    const LightSet usable = UsableLights(set, &faults);
    for (const std::string& fault : faults)
        ReportLoadProblem("light set \"" + ShownPath(set.GetFilePath()) + "\": " + fault);
    lightingRig_ = new LightingRig(usable, viewport_);
    // The view holds its own reference, given back in the destructor.
    lightingRig_->AddRef();
    const AmbientReading ambient = ReadAmbientFile(lights + kAmbientFileName);
    if (!ambient.error.empty()) {
        ReportAmbientError(ambient.error);
    }
    // The colour is set even after a reported error, so the rig takes whatever the reading
    // answered.
    lightingRig_->SetFileAmbient(ambient.colour);
}

// Tiles with the same x + y lie on one screen row, as in TileToScreen, so each entry holds the
// highest corner along that row. The largest index is 2 * kLotTiles - 2, which fits. The rows
// depend on how the lot is turned, so SetRotation calls this again.
void HouseViewer::RebuildDiagonalHeights() {
    diagonalHeights_.assign(2 * kLotTiles, 0);
    for (int32_t y = 0; y < kLotTiles; ++y) {
        for (int32_t x = 0; x < kLotTiles; ++x) {
            uint8_t& highest = diagonalHeights_[static_cast<size_t>(x + y)];
            const uint32_t cell = GetWorld() != nullptr && IsInnerTile(x, y) ? GetWorld()->GetAltitudeAtXY(x, y) : 0;
            for (int corner = 0; corner < 4; ++corner) {
                // All four corner bytes are compared: a cell of 0x02050301 raises its row to at
                // least 5.
                highest = std::max<uint8_t>(highest, static_cast<uint8_t>(cell >> (8 * corner)));
            }
        }
    }
}

JXRect HouseViewer::GetViewportRect() const {
    if (viewport_ != nullptr) {
        return viewport_->GetRect();
    }
    // Without a viewport the camera's size serves, so the scroll bounds and clipping still work.
    return JXRect{0, 0, camera_->GetViewportWidth(), camera_->GetViewportHeight()};
}

void HouseViewer::DamageAll() {
    damage_.Add(GetViewportRect());
    // The whole picture is drawn anew, so moving the old one first would be wasted. A change of
    // origin that belongs to a full redraw therefore has to come before this call, or it leaves a
    // scroll pending.
    scrollPending_ = false;
}

bool HouseViewer::IsAllDamaged() const {
    const JXRect all = GetViewportRect();
    for (const JXRect& r : damage_.Rects()) {
        // One rectangle has to cover the viewport by itself; several that cover it only together
        // do not count.
        if (r.left <= all.left && r.top <= all.top && r.right >= all.right && r.bottom >= all.bottom) {
            return true;
        }
    }
    return false;
}

void HouseViewer::InvalidateTile(const CTilePt& tile) {
    if (!IsInnerTile(tile.x, tile.y)) {
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    TileToScreen(x, y, tile);
    // The ground height is scaled with the zoom: a height of 3 at zoom 2 lifts the tile by 3 << 3,
    // or 24 pixels.
    y -= GetTopCornerHeight(tile.x, tile.y) << (zoom_ + 1);
    // The margin grows with the zoom. At zoom 2 it is 6 and a tile is 64 wide, so a tile at x 100
    // damages columns 29 to 171 before clipping.
    const int32_t m = 3 << (zoom_ - 1);
    JXRect r{x - m - tileWidth_ - 1, y - GetLevelHeight() - tileHeight_, x + tileWidth_ + m + 1, y + tileHeight_ + 1};
    ClipRectToRect(&r, GetViewportRect());
    damage_.Add(r);
}

// The rectangle is relative to the scroll origin, so it stays valid while the view scrolls; adding
// the origin gives its present place in the viewport.
void HouseViewer::InvalidateScreenRect(const DrawRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    DamageScreenRect(JXRect{rect.left + originX_, rect.top + originY_, rect.right + originX_, rect.bottom + originY_});
}

// Unlike InvalidateScreenRect, this takes a rectangle that already includes the scroll origin;
// adding it twice would damage the wrong place.
void HouseViewer::DamageScreenRect(const JXRect& rect) {
    JXRect r = rect;
    ClipRectToRect(&r, GetViewportRect());
    damage_.Add(r);
}

void HouseViewer::InvalidateViewRect(const MacRect& rect) {
    // An empty or inverted rectangle is dropped before the origin is added.
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        return;
    }
    JXRect r{rect.left + originX_, rect.top + originY_, rect.right + originX_, rect.bottom + originY_};
    ClipRectToRect(&r, GetViewportRect());
    damage_.Add(r);
}

void HouseViewer::UpdateCamera() {
    if (!camera_->IsReady()) {
        return;
    }
    camera_->UpdateCamera(zoom_, originX_, originY_, rotation_);
    // The depth tables are built from the camera, so it has to be moved first.
    depthLookup_->Build(*camera_, zoom_);
    // The depth frames' offsets follow the camera's far plane, which moves with the zoom.
    if (depthIndexZoom_ != zoom_) {
        depthIndexZoom_ = zoom_;
        BuildDepthIndexTable(camera_->GetFarDistance());
    }
}

void HouseViewer::Update(bool flag) {
    (void)flag;
    const int32_t width = viewRect_.right - viewRect_.left;
    const int32_t height = viewRect_.bottom - viewRect_.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    HouseViewTiming timing(kTimerUpdateWorld);
    // This comes before HandleScrolling, which clears the overlay's moved flag; afterwards nothing
    // would be marked.
    MarkOverlayDamage();
    ++frames_;
    frameClock_.Update();
    texts_->MarkFrame(frameClock_.GetTime());
    // The list has to be current before HandleScrolling, because a fast scroll damages the place
    // of each object in it.
    RebuildDynamicList();
    // Room changes only raise this flag, so several commands between two frames cost one recut.
    if (roomsRecomputed_) {
        roomsRecomputed_ = false;
        RecutRooms();
    }
    // Scrolling adds the exposed strips to the damage, so it has to run before the static redraw,
    // which fills them.
    HandleScrolling();
    {
        HouseViewTiming staticTiming(kTimerStaticRedraw);
        StaticRedraw();
    }
    {
        // The static picture is complete at this point; the dynamic objects and then the people
        // are drawn over it, and the overlays last.
        HouseViewTiming clearTiming(kTimerViewportClear);
        ViewportClear();
    }
    {
        HouseViewTiming dynamicTiming(kTimerDynamicRedraw);
        DynamicRedraw();
    }
    {
        HouseViewTiming peopleTiming(kTimerPolyRender);
        PeoplePass();
    }
    DrawOverlays();
    HandOffDamage();
}

// Each zoom step doubles the sizes: zoom 2 gives a tile 64 wide and 32 high, with halves of 32 and
// 16. They are stored, so a direct write to zoom_ needs this call before the next conversion.
void HouseViewer::ComputeTileSizes() {
    tileWidth_ = 16 << zoom_;
    halfTileWidth_ = 8 << zoom_;
    tileHeight_ = 8 << zoom_;
    halfTileHeight_ = 4 << zoom_;
}

int32_t HouseViewer::GetLevelHeight() const {
    return ZBufferLookup::LevelHeight(zoom_);
}

int32_t HouseViewer::GetPostRaise() const {
    return ZBufferLookup::LevelCompanion(zoom_);
}

int32_t HouseViewer::GetTopCornerHeight(int32_t tileX, int32_t tileY) const {
    return TopCornerHeight(GetWorld(), tileX, tileY);
}

void HouseViewer::MatchLightTablesToZoom() const {
    // Lit walls and floors read images as wide as the zoom's tiles.
    ShadingTableManager& tables = ShadingTableManager::Get();
    // The tables are shared rather than this view's own; they are rebuilt only if they exist and
    // were made for another zoom.
    if (tables.IsBuilt() && tables.GetZoom() != zoom_) {
        tables.Rebuild(zoom_);
    }
}

void HouseViewer::SetViewLevel(int32_t level) {
    if (level != viewLevel_) {
        viewLevel_ = level;
        DamageAll();
    }
}

void HouseViewer::ApplyWalls() {
    // A cutaway takes precedence: the rooms decide which walls stand, and the wall mode counts
    // only without one.
    if (cutawayMode_ != 0) {
        RecutRooms();
        return;
    }
    if (WallManager* walls = GetWallManager()) {
        walls->SetWallsUp(wallMode_ == 0);
    }
}

void HouseViewer::GetViewCentreInWorld(int32_t& v, int32_t& h) const {
    GetViewCentre(v, h);
    // The centre comes out in turned coordinates, so the rest of the full turn is applied:
    // rotation 1 needs 3 more quarter turns, and the mask makes rotation 0 need none. TakePlace
    // turns the point forward again.
    RotateTileCoords(&h, &v, (4 - rotation_) & 3, kLotTiles * kWorldUnitsPerTile);
}

void HouseViewer::TileToScreen(int32_t& x, int32_t& y, const CTilePt& tile) const {
    // At zoom 2 with the origin at 0, 0, tile (5, 3) lands at x = 2 * 32 = 64 and y = 8 * 16 =
    // 128.
    x = (tile.x - tile.y) * halfTileWidth_ + originX_;
    y = originY_ + (tile.x + tile.y) * halfTileHeight_;
    // Levels 0 and 1 both lie on the ground, and level 2 is the first to be raised. The height of
    // the terrain is not included here.
    if (tile.level != 0) {
        y -= (tile.level - 1) * GetLevelHeight();
    }
}

void HouseViewer::WorldToScreen(int32_t& x, int32_t& y, int32_t tileX, int32_t tileY) const {
    TileToScreen(x, y, CTilePt(tileX, tileY, 0));
    // The terrain lift that TileToScreen leaves out is added here, always for the ground level.
    y -= TopCornerHeight(GetWorld(), tileX, tileY) << (zoom_ + 1);
}

void HouseViewer::GetTileScreenRect(MacRect& rect, const CTilePt& tile) const {
    int32_t x = 0;
    int32_t y = 0;
    TileToScreen(x, y, tile);
    y -= TopCornerHeight(GetWorld(), tile.x, tile.y) << (zoom_ + 1);
    // The edges lie half a tile to each side, moved one pixel left: at zoom 2 an x of 64 gives 31
    // to 95, which is 64 wide.
    rect.left = static_cast<int16_t>(x - halfTileWidth_ - 1);
    rect.top = static_cast<int16_t>(y - GetLevelHeight());
    rect.right = static_cast<int16_t>(x + halfTileWidth_ - 1);
    rect.bottom = static_cast<int16_t>(y + tileHeight_);
}

// The bounds are relative to the tile's top point. Side 1 covers the left half of the tile, 2 the
// right half, 16 its full width and 32 a strip two pixels wide. The sides are single values, not a
// mask: 3 falls through to the small default rectangle.
void HouseViewer::GetWallPieceBounds(MacRect& rect, int32_t side) const {
    const int32_t w = halfTileWidth_;
    const int32_t t = halfTileHeight_;
    const int32_t tile = tileHeight_;
    const int32_t level = GetLevelHeight();
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = 1;
    int32_t bottom = 1;
    switch (side) {
        case 1:
            left = -w - 1, top = 1 - level, right = -1, bottom = tile + 1;
            break;
        case 2:
            left = -1, top = -level, right = w - 1, bottom = tile;
            break;
        case 16:
            left = -w - 1, top = t - level, right = w - 1, bottom = t;
            break;
        case 32:
            left = -1, top = -level, right = 1, bottom = tile;
            break;
        default:
            break;
    }
    // The top gets a margin that grows with the zoom, 4 pixels at zoom 2.
    top -= 1 << zoom_;
    rect = MacRect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
                   static_cast<int16_t>(right)};
}

// The answer is 1 for a command the view has dealt with and 0 for one it leaves to others.
int16_t HouseViewer::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdViewLookChanged:
            DamageAll();
            RebuildDiagonalHeights();
            return 1;
        case kCmdWorldChanged:
            RebuildDiagonalHeights();
            return 1;
        // These are answered without doing anything.
        case kCmdViewQuiet139:
        case kCmdResetSimulator:
        case kCmdMinutePassed:
        case kCmdShowString:
            return 1;
        case kCmdHouseSaved:
            // The file is set only while a house is being saved or loaded; without one there is
            // nowhere to write the record.
            if (iResFile* file = House::GetFileInTransit()) {
                House::ReportTransitError(
                    SaveReconToResFile(*this, ReconStream::kSaveVersion, file, HouseViewRecord::kResourceId));
            }
            return 1;
        case kCmdHouseLoaded:
            if (iResFile* file = House::GetFileInTransit()) {
                std::string damage;
                try {
                    // A house without the view's record keeps the view where it is.
                    recordDamage_.clear();
                    restoredRecord_ = LoadReconFromResFile(*this, file, HouseViewRecord::kResourceId, nullptr) == 0;
                    // Reconstitute reports damage through recordDamage_ without throwing, while a
                    // stream error arrives as an exception; both end in the same report below.
                    damage = recordDamage_;
                } catch (const ReconError& error) {
                    damage = error.what();
                }
                // A damaged view record costs only the view's place, as a house saved without one: the
                // house itself is loaded, and the player hears why the view is not where it was.
                if (!damage.empty()) {
                    restoredRecord_ = false;
                    // The name is a length byte followed by up to 255 characters, so the text
                    // starts at name + 1 and an untouched buffer reads as an empty name.
                    uint8_t name[256];
                    name[0] = 0;
                    (void)file->GetName(name);  // a file without a name is named by its record alone
                    ReportLoadProblem("house \"" +
                                      host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0])) +
                                      "\": its view record ('HOUS' " + std::to_string(HouseViewRecord::kResourceId) +
                                      ") is damaged: " + damage + "; the view starts as for a house saved without it");
                }
            }
            return 1;
        case kCmdViewToggle:
            // Mode 0 becomes 1, and a mode other than 0 goes back to 0.
            SetWallMode(wallMode_ == 0 ? 1 : 0);
            DamageAll();
            return 1;
        case kCmdViewToggle + 1:
        case kCmdViewToggle + 2:
        case kCmdViewToggle + 3:
        case kCmdViewToggle + 4:
            // The four codes after kCmdViewToggle flip flags 0 to 3: kCmdViewToggle + 3 flips flag
            // 2.
            labelFlags_[code - kCmdViewToggle - 1] ^= 1;
            DamageAll();
            return 1;
        case kCmdSelectionChanged:
        case kCmdSelectedPersonRoom:
            // The cutaway is worked out again with the same two rooms; without one, a new
            // selection changes nothing here.
            if (cutawayMode_ != 0) {
                StartRoomCutaway(cutawayFirstRoom_, cutawaySecondRoom_);
            }
            return 1;
        case kCmdRedrawView:
        case kCmdMenu132Item26:
            DamageAll();
            return 1;
        case kCmdUndo:
            // With no manager or an empty list the command still counts as handled.
            if (UndoManager* undo = UndoManager::GetCurrent(); undo != nullptr && undo->GetUndoCount() > 0) {
                undo->Undo();
            }
            return 1;
        case kCmdRedo:
            if (UndoManager* undo = UndoManager::GetCurrent(); undo != nullptr && undo->GetRedoCount() > 0) {
                undo->Redo();
            }
            return 1;
        case kCmdRoomsChanged:
            // The recut waits for the next Update, so a burst of these commands is handled once.
            roomsRecomputed_ = true;
            return 1;
        case kCmdRoomDirty:
            if (RoomManager* rooms = GetRoomManager()) {
                if (Room* room = rooms->GetRoom(static_cast<int16_t>(argument))) {
                    room->InvalidateTiles();
                }
            }
            return 1;
        case kCmdRestoreView:
            ApplyRestoredView();
            return 1;
        case kCmdObjectDeleting:
            // Tools may delete a cursor the view still shows (the wall cursors): the view lets go of it
            // first, and leaves the command to the others.
            ForgetCursorObject(static_cast<int16_t>(argument));
            return 0;
        default:
            return 0;
    }
}

void HouseViewer::ApplyRestoredView() {
    DamageAll();
    // Reconstitute wrote zoom_ directly. SetZoom calls HoldPlace before it refreshes the tile
    // sizes, and HoldPlace may already compute with them.
    ComputeTileSizes();
    // The loaded origin is saved first, because SetZoom can move the view: HoldPlace finishes a
    // running smooth scroll at its target.
    const int32_t x = originX_;
    const int32_t y = originY_;
    // Zoom and rotation already hold the loaded values, so without the forced flag both calls
    // could return early and skip the camera, the rooms and the walls.
    SetZoom(zoom_, true);
    SetScrollOrigin(x, y);
    // This comes after the origin is set, so that its own full damage also clears the scroll left
    // pending by that step.
    SetRotation(rotation_, true);
    RebuildDynamicList();
}

uint32_t HouseViewer::TypeTag() const {
    return HouseViewRecord::kTypeTag;
}

void HouseViewer::Reconstitute(ReconStream& stream, uint32_t version) {
    // One path serves saving and loading: the record is filled from the view and transferred, and
    // only when reading do its values go back into the view.
    HouseViewRecord record;
    record.wallMode = wallMode_ != 0;
    record.cutawayMode = cutawayMode_ != 0;
    record.zoom = zoom_;
    record.originX = originX_;
    record.originY = originY_;
    record.rotation = rotation_;
    record.Transfer(stream, version);
    if (!stream.IsReading()) {
        return;
    }
    // A damaged record changes nothing of the view; the load names it.
    if (!record.damage.empty()) {
        // DoCommand reads this text after the load and reports it; the view's members are still
        // untouched here.
        recordDamage_ = record.damage;
        return;
    }
    wallMode_ = record.wallMode ? 1 : 0;
    cutawayMode_ = record.cutawayMode ? 1 : 0;
    // Zoom and origin take effect when the view is restored after the load; the places of the zooms and
    // turns made on the house before are no longer this view's.
    places_ = ViewPlaces{};
    zoom_ = record.zoom;
    originX_ = record.originX;
    originY_ = record.originY;
    // Earlier records carry no rotation, so the view keeps the one it has. Otherwise the world is
    // turned at once, so that it agrees with the view before the restore command comes.
    if (version >= HouseViewRecord::kFirstVersionWithRotation) {
        rotation_ = record.rotation;
        if (cRotatableWorld* world = GetWorld()) {
            world->SetRotation(rotation_, true);
        }
    }
}
