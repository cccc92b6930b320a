// The pixels a buffer drew, kept so that the same buffer executed again with the same transforms,
// lights, material, states, textures and target puts them back without transforming or rasterising
// anything (the people's meshes stand still most frames). Only buffers whose every triangle tests and
// writes depth are kept: the test passes on less or equal, so each pixel ends as the nearest of its
// fragments (the last of equals) wherever that is not behind what lay there, and that holds whatever
// lay there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/src/d3d/TriangleRasteriser.h"

// A number never handed out before: buffers and textures take a new one whenever their contents change.
uint64_t NextD3DGeneration();

// Whether devices keep drawn pixels (on unless turned off, as the tests do to compare with drawing).
void SetDrawnPixelReuse(bool on);
bool IsDrawnPixelReuseOn();
// How many drawings were put back from kept pixels, and how many were kept, since the program started.
uint64_t DrawnPixelPutBacks();
void CountPutBack();
uint64_t DrawnPixelKeeps();

// A depth no kept fragment has: the pixel was not drawn.
constexpr uint16_t kNoFragment = 0xFFFF;

struct DrawnPixels {
    std::vector<uint8_t> key;
    uint64_t hash = 0;
    // The box of the drawn pixels and, row by row inside it, their colour and depth.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint16_t> colour;
    std::vector<uint16_t> depth;
    // What the drawing added to the device's statistics.
    uint32_t trianglesDrawn = 0;
    uint32_t verticesProcessed = 0;
    uint64_t lastUse = 0;

    size_t Bytes() const { return key.size() + (colour.size() + depth.size()) * sizeof(uint16_t); }
};

class DrawnPixelCache {
public:
    static uint64_t Hash(const std::vector<uint8_t>& key);
    // The pixels kept under exactly this key, or null.
    const DrawnPixels* Find(const std::vector<uint8_t>& key, uint64_t hash);
    // A full cache first lets go of the less recently used half.
    void Keep(DrawnPixels pixels);
    size_t Size() const { return entries_.size(); }
    // Notes a drawing of the buffer of this generation: true when it is the buffer's first or the same
    // as one of its last few (a mesh shared by two people is drawn twice a frame). A buffer drawn
    // differently every time (a person moving) is drawn straight into its target rather than aside,
    // copied and kept to no use.
    bool WorthKeeping(uint64_t bufferGeneration, uint64_t hash);

private:
    static constexpr size_t kMaxEntries = 1024;
    static constexpr size_t kMaxBytes = size_t{32} << 20;
    void DropOlderHalf();
    std::vector<DrawnPixels> entries_;
    // Entries by hash (equal hashes of different keys are rare: one of them is found).
    std::unordered_multimap<uint64_t, size_t> byHash_;
    // The hashes of each buffer's last few different drawings, by the buffer's generation.
    struct RecentDrawings {
        std::array<uint64_t, 4> hashes{};
        size_t next = 0;
    };
    std::unordered_map<uint64_t, RecentDrawings> recentDrawings_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
};

// A device's private drawing surface, as large as its target: the pixels of a buffer to be kept are
// drawn here first, on a depth of kNoFragment everywhere, which is given back after each use.
struct DrawnPixelScratch {
    std::vector<uint16_t> colour;
    std::vector<uint16_t> depth;
    int width = 0, height = 0;

    // The target's drawing redirected here (nothing of the target's memory is touched).
    D3DRasterTarget Redirect(const D3DRasterTarget& target, D3DRECT* extent);
    // The pixels inside the extent moved out into `pixels`, and the depth there cleared again.
    void TakeInto(const D3DRECT& extent, DrawnPixels& pixels);
    // Only the depth inside the extent cleared (a drawing that is not kept).
    void Clear(const D3DRECT& extent);
};

// Writes the kept pixels not behind the target's depth (less or equal passes) with their depth, and
// grows the target's extent by them, as drawing the buffer again would.
void PutBackPixels(const DrawnPixels& pixels, const D3DRasterTarget& target);
