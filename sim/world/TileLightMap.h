// Per-tile light positions for the house view's lighting: up to two lights per tile, as offsets from
// the tile. The world owns the map; the house view fills and reads it, rooms clear their tiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"

struct TileLightCell {
    static constexpr int8_t kNoLight = 127;

    int8_t light1[2] = {kNoLight, kNoLight};  // dx, dy; 127 in dx means no light
    int8_t light2[2] = {kNoLight, kNoLight};
    uint8_t unused = 0;

    // Turns both light offsets by 1-3 view quarter turns (any other count turns nothing); a missing
    // light stays missing.
    void Rotate(int turns);
    // Keeps the two nearest lights: a third replaces the first slot it is nearer than.
    void AddLight(int dx, int dy);
    int CountLights() const { return (light1[0] != kNoLight ? 1 : 0) + (light2[0] != kNoLight ? 1 : 0); }
};

static_assert(sizeof(TileLightCell) == 5, "five bytes per tile");

class TileLightMap {
public:
    static constexpr int kSide = 64;

    // Every cell without lights.
    TileLightMap();

    // Cells are indexed x + 64 * y.
    TileLightCell& At(int x, int y) { return mCells[static_cast<std::size_t>(x + kSide * y)]; }
    const TileLightCell& At(int x, int y) const { return mCells[static_cast<std::size_t>(x + kSide * y)]; }
    void Clear(int x, int y) { At(x, y) = TileLightCell{}; }
    // Enters a lamp on the tile into the cells of the playable tiles around it (tile = light + (dx, dy));
    // returns the reach in tiles.
    int AddLightSource(const CTilePt& tile);

    // The farthest a lamp shines, in 3D units (three to a tile).
    static constexpr float kLightSourceMax = 12.0f;

private:
    std::vector<TileLightCell> mCells;
};
