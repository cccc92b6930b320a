/*
 * Keeps the pixels that drawings of a buffer left, so that an equal drawing can be answered from
 * memory. A drawing is redirected into a scratch surface, the drawn box is moved out of it into an
 * entry, and that entry is put into the target through a depth test. The scratch depth holds
 * kNoFragment everywhere between uses, so a redirected drawing must be followed by TakeInto or
 * Clear. Entries are found by hash and then by the whole key, and room is made by last use.
 */
#include "host/src/d3d/DrawnPixelCache.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Starts at 1, which leaves 0 free for DrawingKey to mean no texture. Relaxed order is enough for
// these four, as each stands alone and orders no other memory.
std::atomic<uint64_t> generations{1};
std::atomic<bool> reuse{true};
std::atomic<uint64_t> putBacks{0};
std::atomic<uint64_t> keeps{0};

bool IsEmpty(const D3DRECT& r) {
    return r.x1 >= r.x2 || r.y1 >= r.y2;
}

}  // namespace

uint64_t NextD3DGeneration() {
    return generations.fetch_add(1, std::memory_order_relaxed);
}

void SetDrawnPixelReuse(bool on) {
    reuse.store(on, std::memory_order_relaxed);
}

bool IsDrawnPixelReuseOn() {
    return reuse.load(std::memory_order_relaxed);
}

uint64_t DrawnPixelPutBacks() {
    return putBacks.load(std::memory_order_relaxed);
}

void CountPutBack() {
    putBacks.fetch_add(1, std::memory_order_relaxed);
}

uint64_t DrawnPixelKeeps() {
    return keeps.load(std::memory_order_relaxed);
}

uint64_t DrawnPixelCache::Hash(const std::vector<uint8_t>& key) {
    // Four independent lanes of eight bytes, multiplied and folded: the key is compared in full on a
    // match anyway.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // The size goes into the first lane because the tail is padded with zeros: keys that differ
    // only in zeros at the end still start differently. A key of 70 bytes takes two rounds of 32
    // and one padded tail of 6.
    uint64_t lanes[4] = {key.size(), 1, 2, 3};
    size_t i = 0;
    for (; i + 32 <= key.size(); i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t word;
            std::memcpy(&word, key.data() + i + 8 * k, 8);
            lanes[k] = (lanes[k] ^ word) * kMultiplier;
            lanes[k] ^= lanes[k] >> 29;
        }
    }
    uint64_t hash = lanes[0];
    for (int k = 1; k < 4; ++k)
        hash = (hash ^ lanes[k]) * kMultiplier;
    for (; i < key.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, key.data() + i, std::min<size_t>(8, key.size() - i));
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    return hash ^ (hash >> 32);
}

const DrawnPixels* DrawnPixelCache::Find(const std::vector<uint8_t>& key, uint64_t hash) {
    const auto [from, to] = byHash_.equal_range(hash);
    for (auto it = from; it != to; ++it) {
        DrawnPixels& entry = entries_[it->second];
        if (entry.key == key) {
            // Marks the entry as recently used for DropOlderHalf. The pointer given back leads
            // into entries_, so it holds only until the next Keep.
            entry.lastUse = ++clock_;
            return &entry;
        }
    }
    return nullptr;
}

bool DrawnPixelCache::WorthKeeping(uint64_t bufferGeneration, uint64_t hash) {
    // Generations are never handed out again, so the notes of buffers gone are let go now and then.
    if (recentDrawings_.size() >= kMaxEntries)
        recentDrawings_.clear();
    const auto [at, first] = recentDrawings_.try_emplace(bufferGeneration);
    RecentDrawings& recent = at->second;
    if (!first && std::find(recent.hashes.begin(), recent.hashes.end(), hash) != recent.hashes.end())
        return true;
    // The four hashes form a ring, so a fifth different drawing overwrites the oldest. Drawings A,
    // B, B answer true, false, true: A is the buffer's first, B is new and only noted, then B is
    // known.
    recent.hashes[recent.next] = hash;
    recent.next = (recent.next + 1) % recent.hashes.size();
    return first;
}

void DrawnPixelCache::Keep(DrawnPixels pixels) {
    if (pixels.Bytes() > kMaxBytes / 4)
        return;
    keeps.fetch_add(1, std::memory_order_relaxed);
    if (entries_.size() >= kMaxEntries || bytes_ + pixels.Bytes() > kMaxBytes)
        DropOlderHalf();
    // Half the entries need not be half the bytes; if the newer half is still too big, everything
    // goes.
    if (bytes_ + pixels.Bytes() > kMaxBytes) {
        entries_.clear();
        byHash_.clear();
        bytes_ = 0;
    }
    pixels.lastUse = ++clock_;
    bytes_ += pixels.Bytes();
    byHash_.emplace(pixels.hash, entries_.size());
    entries_.push_back(std::move(pixels));
}

void DrawnPixelCache::DropOlderHalf() {
    std::vector<uint64_t> uses;
    uses.reserve(entries_.size());
    for (const DrawnPixels& entry : entries_)
        uses.push_back(entry.lastUse);
    // Last uses 5, 9, 2, 7 have 7 at the middle index 2 once ordered, so 7 and 9 stay. The cache
    // must not be empty here; Keep sees to that, since a drawing of at most a quarter overflows
    // only a cache that holds something.
    const auto middle = uses.begin() + static_cast<ptrdiff_t>(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const uint64_t newest = *middle;
    std::erase_if(entries_, [newest](const DrawnPixels& entry) { return entry.lastUse < newest; });
    bytes_ = 0;
    // Erasing moved the entries, so the indices in byHash_ are rebuilt.
    byHash_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        bytes_ += entries_[i].Bytes();
        byHash_.emplace(entries_[i].hash, i);
    }
}

D3DRasterTarget DrawnPixelScratch::Redirect(const D3DRasterTarget& target, D3DRECT* extent) {
    // The surface only grows, and then starts afresh with nothing drawn. The bounds stay the
    // target's, so both use the same coordinates.
    if (width < target.right || height < target.bottom) {
        width = std::max(width, target.right);
        height = std::max(height, target.bottom);
        colour.assign(static_cast<size_t>(width) * height, 0);
        depth.assign(static_cast<size_t>(width) * height, kNoFragment);
    }
    D3DRasterTarget redirected = target;
    redirected.colour = colour.data();
    redirected.colourPitch = width;
    redirected.depth = depth.data();
    redirected.depthPitch = width;
    redirected.extent = extent;
    return redirected;
}

void DrawnPixelScratch::TakeInto(const D3DRECT& extent, DrawnPixels& pixels) {
    if (IsEmpty(extent)) {
        pixels.width = pixels.height = 0;
        return;
    }
    pixels.left = extent.x1;
    pixels.top = extent.y1;
    pixels.width = extent.x2 - extent.x1;
    pixels.height = extent.y2 - extent.y1;
    const size_t size = static_cast<size_t>(pixels.width) * pixels.height;
    pixels.colour.resize(size);
    pixels.depth.resize(size);
    for (int y = 0; y < pixels.height; ++y) {
        const size_t from = static_cast<size_t>(pixels.top + y) * width + pixels.left;
        const size_t to = static_cast<size_t>(y) * pixels.width;
        std::memcpy(&pixels.colour[to], &colour[from], pixels.width * sizeof(uint16_t));
        std::memcpy(&pixels.depth[to], &depth[from], pixels.width * sizeof(uint16_t));
    }
    Clear(extent);
}

void DrawnPixelScratch::Clear(const D3DRECT& extent) {
    if (IsEmpty(extent))
        return;
    for (int y = extent.y1; y < extent.y2; ++y) {
        uint16_t* row = &depth[static_cast<size_t>(y) * width];
        std::fill(row + extent.x1, row + extent.x2, kNoFragment);
    }
}

void PutBackPixels(const DrawnPixels& pixels, const D3DRasterTarget& target) {
    // The bounds start inside out: with left 10 and width 4 minX is 14 and maxX 9, so if no pixel
    // passes, the extent is left alone. Columns 1 and 2 passing give 11 and 12, stored as 11..13
    // with the end outside.
    int minX = pixels.left + pixels.width, maxX = pixels.left - 1;
    int minY = pixels.top + pixels.height, maxY = pixels.top - 1;
    for (int y = 0; y < pixels.height; ++y) {
        const uint16_t* colour = &pixels.colour[static_cast<size_t>(y) * pixels.width];
        const uint16_t* depth = &pixels.depth[static_cast<size_t>(y) * pixels.width];
        const ptrdiff_t row = pixels.top + y;
        uint16_t* targetColour = target.colour + row * target.colourPitch + pixels.left;
        uint16_t* targetDepth = target.depth + row * target.depthPitch + pixels.left;
        int first = -1, last = -1;
        for (int x = 0; x < pixels.width; ++x) {
            const uint16_t d = depth[x];
            if (d == kNoFragment || d > targetDepth[x])
                continue;
            targetDepth[x] = d;
            targetColour[x] = colour[x];
            first = first < 0 ? x : first;
            last = x;
        }
        if (first >= 0) {
            minX = std::min(minX, pixels.left + first);
            maxX = std::max(maxX, pixels.left + last);
            minY = std::min(minY, static_cast<int>(row));
            maxY = static_cast<int>(row);
        }
    }
    if (target.extent == nullptr || maxX < minX)
        return;
    D3DRECT& e = *target.extent;
    // An empty extent is replaced, not joined, or its corner, such as 0, 0, would be pulled into
    // the box.
    if (IsEmpty(e)) {
        e = D3DRECT{minX, minY, maxX + 1, maxY + 1};
    } else {
        e.x1 = std::min(e.x1, minX);
        e.y1 = std::min(e.y1, minY);
        e.x2 = std::max(e.x2, maxX + 1);
        e.y2 = std::max(e.y2, maxY + 1);
    }
}
