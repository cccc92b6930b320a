// What an object is drawn with: where it stands (the position block the house view projects), the
// view's rotation, zoom, option bytes and origin, the frame clock, the overlay hook, and the surface
// that draws sprites and label boxes into the view's buffers. The house view fills one for each pass;
// tests hand in their own surface.
#pragma once

#include "resfile/base/PString.h"
#include "sim/world/DrawRect.h"

#include <cstdint>

class ObjectDrawContext;
class SpriteSet;
class cXObject;

// What object drawing asks of the view's sprite drawing.
class ObjectDrawSurface {
public:
    virtual ~ObjectDrawSurface() = default;

    // 0 for a missing set or sprite.
    virtual int32_t GetFrameCount(const SpriteSet* set, int16_t id) = 0;
    // Taken off the y at which object sprites and headlines are drawn.
    virtual int32_t GetFrameVerticalOffset(const SpriteSet* set, int16_t id, int32_t frame) = 0;
    // One frame at a screen point with the context's options; the dirty rectangle, empty when nothing
    // was drawn. `last` is set for headlines.
    virtual DrawRect DrawSprite(const SpriteSet* set, int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags,
                                ObjectDrawContext& context, bool last) = 0;
    // Sets the context's screen point from its world point, height and level.
    virtual void Project(ObjectDrawContext& context) = 0;
    // A label for missing art: `text` in a filled box centred on x, its top raised by `raise` steps.
    virtual DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t zoom, ConstPStr text, int32_t raise) = 0;
    // Sets the context's world point, height and screen point from a scene position (three units to a
    // tile, y up), as the people's figures stand; false when the surface cannot place one.
    virtual bool PlaceAtScene(ObjectDrawContext& /*context*/, const float /*scene*/[3]) { return false; }
};

struct ObjectDrawPosition {
    int32_t v = 0;  // sixteenths of a tile
    int32_t h = 0;
    float height = 0.0f;
    int32_t level = 1;
    int32_t screenX = 0;
    int32_t screenY = 0;
};

class ObjectDrawContext {
public:
    // Called after each object with its screen point; its rectangle joins the object's.
    using OverlayHook = DrawRect (*)(ObjectDrawContext& context, cXObject* object, int32_t x, int32_t y, void* data);

    ObjectDrawPosition position;
    int32_t rotation = 0;  // eighths of a turn
    int32_t zoom = 1;      // the view's zoom: tiles are 16 << zoom pixels wide
    uint8_t option1 = 0;   // full brightness
    uint8_t option2 = 0;   // read by the sprite drawing
    uint8_t option3 = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t now = 0;  // the view's frame clock, milliseconds
    OverlayHook overlay = nullptr;
    void* overlayData = nullptr;
    ObjectDrawSurface* surface = nullptr;
};

// The rectangle moved by minus the context's origin (rectangles collected for invalidation).
inline DrawRect OffsetRectByOrigin(const ObjectDrawContext& context, DrawRect rect) {
    if (rect.IsEmpty()) {
        return rect;
    }
    rect.left -= context.originX;
    rect.right -= context.originX;
    rect.top -= context.originY;
    rect.bottom -= context.originY;
    return rect;
}
