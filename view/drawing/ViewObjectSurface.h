// What object drawing draws through in the house view: its sprites by the sprite sets into the view's
// colour and depth buffers, its position projected by the view's placement, label boxes in the label
// font. Wraps the view's draw context for one pass.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/object/ObjectDrawContext.h"
#include "view/drawing/ViewDrawContext.h"

class HouseViewer;

class ViewObjectSurface : public ObjectDrawSurface {
public:
    explicit ViewObjectSurface(const HouseViewer& viewer);

    int32_t GetFrameCount(const SpriteSet* set, int16_t id) override;
    // The frames carry their placement in their bounds, which the sprite drawing applies.
    int32_t GetFrameVerticalOffset(const SpriteSet* set, int16_t id, int32_t frame) override;
    DrawRect DrawSprite(const SpriteSet* set, int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags,
                        ObjectDrawContext& context, bool last) override;
    void Project(ObjectDrawContext& context) override;
    bool PlaceAtScene(ObjectDrawContext& context, const float scene[3]) override;
    DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t zoom, ConstPStr text, int32_t raise) override;

    // An object context for a point of the plot (world orientation): rotation, zoom, origin and clock
    // from the view, the position projected.
    ObjectDrawContext MakeContext(const WorldPoint& point, int32_t level, int32_t now);
    ViewDrawContext& GetViewContext() { return view_; }
    // While set, every sprite drawn appends to `key` what it is drawn with (sprite, frame, place, flags
    // and the context), and a label box marks the drawing as one no key tells of.
    void SetKey(std::vector<uint8_t>* key) {
        key_ = key;
        labelled_ = false;
    }
    bool DrewLabel() const { return labelled_; }

private:
    // The object context's position and options, handed to the view's context.
    void Sync(const ObjectDrawContext& context);

    ViewDrawContext view_;
    std::vector<uint8_t>* key_ = nullptr;
    bool labelled_ = false;
};
