/*
 * Links object drawing to the house view's sprite drawing. MakeContext builds the object's context
 * with this surface in it; drawing code then calls back here, and each call that needs the
 * placement first copies the context's position and options into the one view context all calls
 * share. With a key set, sprites are drawn and also recorded, while label boxes are only noted.
 */
#include "view/drawing/ViewObjectSurface.h"

#include "view/drawing/DrawingKeyBytes.h"
#include "view/drawing/LabelBox.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteSet.h"

ViewObjectSurface::ViewObjectSurface(const HouseViewer& viewer) : view_(viewer) {}

int32_t ViewObjectSurface::GetFrameCount(const SpriteSet* set, int16_t id) {
    // The sets load lazily, so a lookup may fill them: they are shared but never drawn from const.
    return set != nullptr ? const_cast<SpriteSet*>(set)->GetFrameCount(id) : 0;
}

int32_t ViewObjectSurface::GetFrameVerticalOffset(const SpriteSet*, int16_t, int32_t) {
    return 0;
}

namespace {

// Every object drawn in the view gets the debug labels the view's label flags ask for.
DrawRect DrawLabelsOverlay(ObjectDrawContext& context, cXObject* object, int32_t x, int32_t y, void* data) {
    // The data pointer must be the HouseViewer that MakeContext put there; without it or a surface
    // nothing is drawn and the rectangle is empty.
    if (context.surface == nullptr || data == nullptr)
        return DrawRect{};
    return static_cast<const HouseViewer*>(data)->DrawObjectLabels(*context.surface, object, x, y);
}

ObjectDrawPosition PositionOf(const SpritePlacement& placement) {
    return ObjectDrawPosition{placement.v,     placement.h,       placement.height,
                              placement.level, placement.screenX, placement.screenY};
}

}  // namespace

// Copies one way only. Rotation, zoom, origin, shade and the dimmed flag are not taken from the
// object's context and stay as the view context has them.
void ViewObjectSurface::Sync(const ObjectDrawContext& context) {
    const ObjectDrawPosition& p = context.position;
    view_.placement.v = p.v;
    view_.placement.h = p.h;
    view_.placement.height = p.height;
    view_.placement.level = p.level;
    view_.placement.screenX = p.screenX;
    view_.placement.screenY = p.screenY;
    view_.fullBrightness = context.option1;
    view_.highlight = context.option2;
    view_.option3 = context.option3;
}

DrawRect ViewObjectSurface::DrawSprite(const SpriteSet* set, int16_t id, int32_t frame, int32_t x, int32_t y,
                                       int32_t flags, ObjectDrawContext& context, bool /*last*/) {
    if (set == nullptr) {
        return DrawRect{};
    }
    // Must come before the key is written, because the key reads the placement and options from
    // the view context.
    Sync(context);
    if (key_ != nullptr) {
        // Values are appended one at a time rather than as a struct, so padding bytes cannot make
        // equal drawings compare as different.
        const auto put = [this](const auto& value) { AppendKeyBytes(*key_, value); };
        const SpritePlacement& p = view_.placement;
        // The set goes in as its address, so the key tells which set was used, not what it holds.
        put(set);
        for (const int32_t value : {static_cast<int32_t>(id), frame, x, y, flags, p.v, p.h, p.level, p.screenX,
                                    p.screenY, view_.rotationEighths, view_.zoom, view_.originX, view_.originY})
            put(value);
        put(p.height);
        put(view_.shade);
        for (const uint8_t value : {view_.fullBrightness, view_.highlight, view_.option3, view_.dimmed})
            put(value);
    }
    const RECT drawn = const_cast<SpriteSet*>(set)->DrawSprite(id, frame, x, y, flags, view_);
    return DrawRect{drawn.left, drawn.top, drawn.right, drawn.bottom};
}

void ViewObjectSurface::Project(ObjectDrawContext& context) {
    Sync(context);
    // Only the screen point is handed back. A level of 0 becomes 1 in the view's placement, while
    // the object's context keeps its 0.
    view_.placement.Project(view_);
    context.position.screenX = view_.placement.screenX;
    context.position.screenY = view_.placement.screenY;
}

bool ViewObjectSurface::PlaceAtScene(ObjectDrawContext& context, const float scene[3]) {
    Sync(context);
    view_.placement.SetWorldPosition(view_, scene);
    // Here the whole position goes back, since the scene point replaces the object's world point
    // and height too. Off the lot, the screen point is the one the context came with.
    context.position = PositionOf(view_.placement);
    return true;
}

DrawRect ViewObjectSurface::DrawLabelBox(int32_t x, int32_t y, int32_t zoom, ConstPStr text, int32_t raise) {
    // The key has no record of label text, so the flag tells the caller that this key does not
    // describe the whole drawing. The box is not drawn and its rectangle is empty.
    if (key_ != nullptr) {
        labelled_ = true;
        return DrawRect{};
    }
    // The leading :: picks the free function; without it the method would call itself.
    return ::DrawLabelBox(x, y, zoom, text, raise);
}

ObjectDrawContext ViewObjectSurface::MakeContext(const WorldPoint& point, int32_t level, int32_t now) {
    // Placing comes first because the position copied below is read from the placement.
    view_.placement.SetTilePosition(view_, point, level);
    ObjectDrawContext context;
    context.position = PositionOf(view_.placement);
    context.rotation = view_.rotationEighths;
    context.zoom = view_.zoom;
    context.originX = view_.originX;
    context.originY = view_.originY;
    context.now = now;
    // The context points back to this surface and must not be used after it is gone.
    context.surface = this;
    context.overlay = DrawLabelsOverlay;
    // The overlay data is a plain void pointer, so const is cast away here; DrawLabelsOverlay puts
    // it back.
    context.overlayData = const_cast<HouseViewer*>(view_.viewer);
    return context;
}
