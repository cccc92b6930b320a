// A colour and a depth buffer installed as the sprites' blit target, the whole buffer the clip, while it
// lives; the target and clip in force before come back after.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DepthValues.h"
#include "view/sprites/SpriteBlitters.h"

class BlitTargetFixture {
public:
    static constexpr uint16_t kBackground = 0x1234;

    BlitTargetFixture(int32_t width, int32_t height)
        : colour(static_cast<size_t>(width * height), kBackground),
          depth(static_cast<size_t>(width * height), kEmptyDepth) {
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        saved_ = target;
        savedClip_ = SpriteClipRect();
        target.colour = colour.data();
        target.colourPitch = width * 2;
        target.depth = depth.data();
        target.depthPitch = width * 2;
        target.width = width;
        target.height = height;
        SpriteClipRect() = MacRect{0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
    }
    ~BlitTargetFixture() {
        GetSpriteBlitTarget() = saved_;
        SpriteClipRect() = savedClip_;
    }
    BlitTargetFixture(const BlitTargetFixture&) = delete;
    BlitTargetFixture& operator=(const BlitTargetFixture&) = delete;

    std::vector<uint16_t> colour;
    std::vector<uint16_t> depth;

private:
    SpriteBlitTarget saved_;
    MacRect savedClip_{};
};
