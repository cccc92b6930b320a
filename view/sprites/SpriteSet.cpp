/*
 * Loads the sprites of a resource file into checked copies of their frames and turns draw requests
 * into jobs for the blitters. Palettes are read before the sprites, which look theirs up by id. A
 * draw logs itself, finds its frames, raises full brightness if asked, fills a job with bounds and
 * colour table, clips it to the shared blit target and hands it to a loop chosen by its depth
 * data. It returns the unclipped bounds even when nothing is visible, and an inverted rectangle
 * when a frame is missing. Sets load at construction or at the first lookup.
 */
#include "view/sprites/SpriteSet.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "resfile/files/ResFile.h"
#include "resfile/swap/ByteSwap.h"
#include "sim/world/TileLightMap.h"
#include "sim/world/TileWalls.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/lighting/LightShading.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/Decompressor.h"
#include "view/sprites/ShellSpriteIds.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/sprites/SpriteRowCodes.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

// Head of the list of live sets, newest first. The constructors push onto it and the destructor
// unlinks, without any locking.
SpriteSet* gFirstSet = nullptr;

// Version and frame count, four bytes each. The longer header adds a four-byte palette id, and the
// frame offset table follows whichever header applies.
constexpr size_t kHeaderBytes = 8;
constexpr size_t kPaletteHeaderBytes = 12;
constexpr float kFullBrightness = 1.0f;

bool HasDepthFrames(int32_t version) {
    return version == kSpriteVersionDepth || version == kSpriteVersionPaletteDepth;
}

bool HasPaletteField(int32_t version) {
    return version >= kSpriteVersionPalette;
}

// Copied byte by byte because a field may lie at an address that is not aligned for a 32-bit read.
int32_t Native32(const uint8_t* p) {
    int32_t value = 0;
    std::memcpy(&value, p, 4);
    return value;
}

// The steps of the swap both ways: `before` reads each count and offset before it is swapped (the
// stored order), else after (to native order).
void SwapSprite(void* data, int32_t size, bool toNative) {
    // The version and count must be there before anything is swapped; shorter data is left
    // untouched.
    if (data == nullptr || size < static_cast<int32_t>(kHeaderBytes)) {
        return;
    }
    auto* bytes = static_cast<uint8_t*>(data);
    // Gives the native value in either direction: after the swap when going to native order,
    // before it when going back. The count and offsets below therefore steer the walk in both
    // cases.
    auto swapped = [&](uint8_t* field) {
        const int32_t before = Native32(field);
        ByteSwap32(field);
        return toNative ? Native32(field) : before;
    };
    const int32_t version = swapped(bytes);
    int32_t count = swapped(bytes + 4);
    size_t at = kHeaderBytes;
    if (HasPaletteField(version)) {
        if (size < static_cast<int32_t>(kPaletteHeaderBytes)) {
            return;
        }
        ByteSwap32(bytes + 8);
        at = kPaletteHeaderBytes;
    }
    // Only the low 16 bits count frames, as in LoadEntry.
    count &= 0xFFFF;
    // Stops at the end of the data as well as at the count, so a count larger than the table swaps
    // only whole entries that are there.
    for (int32_t i = 0; i < count && at + 4 <= static_cast<size_t>(size); ++i, at += 4) {
        const int32_t offset = swapped(bytes + at);
        // Only the four 16-bit bounds of a frame depend on byte order; its stream is read as
        // bytes. An offset that leaves no room for the bounds is passed over here and refused
        // later by CopyFrame.
        if (offset >= 0 && static_cast<int64_t>(offset) + 8 <= size) {
            for (int32_t k = 0; k < 4; ++k) {
                ByteSwap16(bytes + offset + 2 * k);
            }
        }
    }
}

// Left and top are the largest integers and right and bottom the smallest, so uniting it with
// another rectangle by minimum and maximum gives that other rectangle back.
RECT EmptyRect() {
    return RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}

RECT ToRect(const SpriteScreenRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

// Frame bounds are relative to the draw point: a frame from -8 to 8 across, drawn at x 100, covers
// columns 92 to 107, with right at 108.
SpriteScreenRect Placed(const SpriteFrame& frame, int32_t x, int32_t y) {
    return SpriteScreenRect{frame.bounds.top + y, frame.bounds.left + x, frame.bounds.bottom + y,
                            frame.bounds.right + x};
}

// Reads the header in place, so the vector must hold at least a whole SpriteFrame, which CopyFrame
// ensures for loaded frames. The reference ends when the vector changes.
const SpriteFrame& FrameOf(const std::vector<uint8_t>& bytes) {
    return *reinterpret_cast<const SpriteFrame*>(bytes.data());
}

// Needs the same minimum length as FrameOf: the subtraction is unsigned and would wrap for a
// shorter vector.
size_t StreamBytes(const std::vector<uint8_t>& bytes) {
    return bytes.size() - sizeof(SpriteFrame);
}

// Copies a frame from [from, to) of the resource; null when it holds a frame whose stream fits its
// bounds, else why not.
const char* CopyFrame(const uint8_t* data, int64_t from, int64_t to, int64_t size, int64_t tableEnd,
                      std::vector<uint8_t>& frame) {
    // A frame may not start inside the header or the offset table. Offsets that run backwards give
    // a negative length and fail the last test.
    if (from < tableEnd || to > size || to - from < static_cast<int64_t>(sizeof(SpriteFrame))) {
        return "lies outside the sprite";
    }
    frame.assign(data + from, data + to);
    const SpriteFrame& f = FrameOf(frame);
    // A width or height of 0 passes. Wider rows than kMaxSpriteRowBytes are refused because the
    // loops take none longer.
    if (f.Width() < 0 || f.Height() < 0 || f.Width() > kMaxSpriteRowBytes) {
        return "has bounds no frame can have";
    }
    // The stream is checked against the bounds once, at load; the draws pass the same stream on
    // without checking it again.
    return RLEDecompressor::Validate(f.Stream(), StreamBytes(frame), f.Width(), f.Height())
               ? nullptr
               : "has rows that do not fit its bounds";
}

// Records a draw for the test hook.
void Record(const SpriteSet* set, SpriteDrawKind kind, const ViewDrawContext& context, int32_t spriteId,
            int32_t secondId, int32_t frame, int32_t x, int32_t y, int32_t flags, const CTilePt& tile = CTilePt(),
            int32_t depthOffset = 0, int32_t sideCode = 0, const TileLightCell& lightCell = TileLightCell{}) {
    // The flag is tested here because Add does not look at it.
    if (!SpriteDrawLog::IsRecording()) {
        return;
    }
    SpriteDrawRecord record;
    record.set = set;
    record.kind = kind;
    record.spriteId = spriteId;
    record.secondId = secondId;
    record.frame = frame;
    record.x = x;
    record.y = y;
    record.flags = flags;
    record.tile = tile;
    record.depthOffset = depthOffset;
    record.sideCode = sideCode;
    record.lightCell = lightCell;
    record.light = context.shade;
    // The flags are tested besides the context because draws record themselves before
    // FullBrightnessScope raises the context's flag.
    record.fullBrightness = context.fullBrightness != 0 || (flags & kSpriteFlagFullBrightness) != 0;
    record.placementV = context.placement.v;
    record.placementH = context.placement.h;
    record.placementLevel = context.placement.level;
    // Copied now, as the clip rectangle is shared and may be narrowed again before the log is
    // read.
    record.clip = SpriteClipRect();
    SpriteDrawLog::Add(record);
}

// Holds the context's full-brightness flag at 1 for a draw with flag 4 and puts it back after.
class FullBrightnessScope {
public:
    // The old value is saved even when the flag is not set, but only an active scope writes to the
    // context, at both ends. It must be made before StartJob, which picks the colour table from
    // the context's flag.
    FullBrightnessScope(ViewDrawContext& context, int32_t flags)
        : context_(context), saved_(context.fullBrightness), active_((flags & kSpriteFlagFullBrightness) != 0) {
        if (active_) {
            context_.fullBrightness = 1;
        }
    }
    ~FullBrightnessScope() {
        if (active_) {
            context_.fullBrightness = saved_;
        }
    }
    // A copy would put the saved value back a second time, at the end of its own life.
    FullBrightnessScope(const FullBrightnessScope&) = delete;
    FullBrightnessScope& operator=(const FullBrightnessScope&) = delete;

private:
    ViewDrawContext& context_;
    uint8_t saved_;
    bool active_;
};

// The colours a sprite is drawn with: highlighted, dimmed, at full brightness or at the context's shade.
const uint16_t* ColourTable(PalWrap& palette, const ViewDrawContext& context) {
    // Highlighting wins over everything else, so a highlighted sprite ignores dimming, full
    // brightness and shade.
    if (context.highlight != 0) {
        return palette.GetHighlightTable();
    }
    // Dimming comes before full brightness: a sprite with both set is drawn at the dimming value,
    // and the shade counts only when neither is set.
    const float brightness = context.dimmed != 0           ? LightTweakValue(kDeHiliteValue)
                             : context.fullBrightness != 0 ? kFullBrightness
                                                           : context.shade;
    return palette.GetShadedTable(brightness);
}

// Lighting takes no notice of highlight or dimming; those reach the loops only through the job's
// colour table.
SpriteLighting LightingFor(const PalWrap& palette, const ViewDrawContext& context) {
    const LightingTables& tables = GetLightingTables();
    SpriteLighting lighting;
    // The palette's entries are read in place as groups of four bytes from entry 0, so the palette
    // must outlive the lighting.
    lighting.rgba = reinterpret_cast<const uint8_t(*)[4]>(&palette.GetEntry(0));
    lighting.scale = tables.scale;
    lighting.red = tables.red;
    lighting.green = tables.green;
    lighting.blue = tables.blue;
    // The shade is held to 0 to 1 and rounded to a byte: 0.5 gives 127.5 + 0.5, so 128, and a
    // shade of 1.7 gives 255, the same as full brightness.
    lighting.ambient =
        context.fullBrightness != 0 ? 255 : static_cast<int32_t>(std::clamp(context.shade, 0.0f, 1.0f) * 255.0f + 0.5f);
    return lighting;
}

// The rows of up to two lights, read alongside a wall piece or a floor tile.
class LightRows {
public:
    // A wall piece: for each usable light of its tile, its column image read from the image's lead
    // rows above the piece's first row (rows above the image give no light).
    static void ForWall(LightRows& rows, const TileLightCell& cell, int32_t sideCode) {
        // Room for two lights, which is also the most that Add keeps.
        WallLight lights[2];
        const int32_t found = ChooseWallLights(cell, sideCode, lights);
        for (int32_t i = 0; i < found; ++i) {
            const WallColumn column =
                ShadingTableManager::Get().GetWallColumn(lights[i].column, lights[i].row, sideCode == kWallSideYMinus);
            // The lead goes in negated as the first row: with a lead of 3 the source starts at row
            // -3, and the piece's fourth row reads the image's row 0.
            rows.Add(column.image, column.rows, column.width, -column.lead, column.width);
        }
    }
    // A floor tile: for each light in reach, the falloff rows from where the light's offset puts the
    // tile, a tile wide.
    static void ForFloor(LightRows& rows, const TileLightCell& cell, int32_t zoom) {
        FloorLight lights[2];
        const int32_t found = ChooseFloorLights(cell, lights);
        for (int32_t i = 0; i < found; ++i) {
            const FalloffRow row = ShadingTableManager::Get().GetFalloffRow(lights[i].dx, lights[i].dy);
            // A tile is 16 << zoom bytes wide, 64 at zoom 2. The smaller value is passed so that
            // the loops are never told to read beyond the end of a falloff row.
            rows.Add(row.row, row.rows, row.rowLength, 0, std::min(16 << zoom, row.rowLength));
        }
    }

    // Points into this object, which must therefore live until the blit has returned.
    const SpriteLightRows* Rows() const { return lights_; }
    int32_t Count() const { return count_; }

private:
    void Add(const uint8_t* table, int32_t rowCount, int32_t stride, int32_t firstRow, int32_t width) {
        // A missing table uses up no slot, so a second light may become the first and the rows
        // stay packed from index 0.
        if (table != nullptr && count_ < 2) {
            // Built in place, so the address taken on the next line stays good for as long as this
            // object lives.
            rows_[count_].emplace(table, rowCount, stride, firstRow);
            lights_[count_] = SpriteLightRows{&*rows_[count_], width};
            ++count_;
        }
    }

    // lights_ holds pointers to these, so a copied LightRows would still point into its source.
    // That is why ForWall and ForFloor fill an object the caller owns.
    std::optional<ArrayDecompressor> rows_[2];
    SpriteLightRows lights_[2];
    int32_t count_ = 0;
};

}  // namespace

// Handed to GetIndResource by LoadEntry, which then reads every field in native order.
void SwapSpriteResource(void* data, int32_t size) {
    SwapSprite(data, size, true);
}

// Expects data in native order, since the count and offsets are read before their bytes are
// turned.
void UnswapSpriteResource(void* data, int32_t size) {
    SwapSprite(data, size, false);
}

void SwapPatternResource(void* data, int32_t size) {
    constexpr int32_t kHeader = 16;
    if (data == nullptr || size < kHeader) {
        return;
    }
    // The header is four 32-bit words, and the first two are offsets, each to a pair of 32-bit
    // values.
    auto* bytes = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < 4; ++i) {
        ByteSwap32(bytes + 4 * i);
    }
    // Both offsets are read after the header is in native order and before either pair is swapped.
    // An offset that leaves no room for its eight bytes is skipped.
    for (const int32_t at : {Native32(bytes), Native32(bytes + 4)}) {
        if (at >= 0 && static_cast<int64_t>(at) + 8 <= size) {
            ByteSwap32(bytes + at);
            ByteSwap32(bytes + at + 4);
        }
    }
}

// An entry owns one reference to its palette, whether it came from the set's list or is the
// default palette.
SpriteEntry::~SpriteEntry() {
    if (palette != nullptr) {
        palette->Release();
    }
}

SpriteEntry::SpriteEntry(SpriteEntry&& other) noexcept
    : version(other.version),
      frameCount(other.frameCount),
      resourceId(other.resourceId),
      valid(other.valid),
      palette(other.palette),
      pixelFrames(std::move(other.pixelFrames)),
      depthFrames(std::move(other.depthFrames)) {
    // The reference moves along with the pointer. Left in place, it would be released by both
    // destructors.
    other.palette = nullptr;
}

SpriteEntry& SpriteEntry::operator=(SpriteEntry&& other) noexcept {
    // Without this test, assigning an entry to itself would release the palette it goes on using
    // and then null the pointer.
    if (this != &other) {
        if (palette != nullptr) {
            palette->Release();
        }
        version = other.version;
        frameCount = other.frameCount;
        resourceId = other.resourceId;
        valid = other.valid;
        palette = other.palette;
        pixelFrames = std::move(other.pixelFrames);
        depthFrames = std::move(other.depthFrames);
        other.palette = nullptr;
    }
    return *this;
}

// The path is a Pascal string, with its length in the first byte; a null path becomes an empty
// name. The set owns the file it makes here, so borrowed_ is false and the destructor deletes it.
SpriteSet::SpriteSet(ConstPStr path, bool loadNow) : next_(gFirstSet), borrowed_(false) {
    gFirstSet = this;
    auto* file = new ResFile();
    const std::string name = path != nullptr ? std::string(reinterpret_cast<const char*>(path + 1), path[0]) : "";
    // A file that does not open loads no sprites; whoever needs them asks IsOpen and says why.
    static_cast<void>(file->Open(name.c_str(), 0));
    file_ = file;
    if (loadNow) {
        Load();
    }
}

// With loadNow false the sprites are read at the first lookup, so the file must still be usable
// then.
SpriteSet::SpriteSet(iResFile* file, bool loadNow) : next_(gFirstSet), file_(file) {
    gFirstSet = this;
    if (loadNow) {
        Load();
    }
}

SpriteSet::~SpriteSet() {
    // The entries go first, so that they give back their palette references before the list is
    // cleared at the end.
    entries_.clear();
    if (!borrowed_) {
        delete file_;
    }
    // Walks the links themselves and not the sets, so the head and a set further down are unlinked
    // by the same assignment.
    for (SpriteSet** link = &gFirstSet; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    palettes_.Clear();
}

SpriteSet* SpriteSet::FirstSet() {
    return gFirstSet;
}

void SpriteSet::LoadPalettes() {
    const int16_t count = file_->CountResources(kPaletteResType);
    // Resource indexes start at 1.
    for (int16_t index = 1; index <= count; ++index) {
        MacHandle* handle = file_->GetIndResource(kPaletteResType, index, nullptr);
        if (handle == nullptr) {
            continue;
        }
        int16_t id = 0;
        file_->GetResourceID(handle, &id);
        // A set reloads while its file has no sprites: palettes it holds already stay as they are.
        if (PalWrap* listed = palettes_.Find(id)) {
            // Find hands out a counted reference. Only its presence matters here, so the reference
            // is given straight back.
            listed->Release();
        } else if (palettes_.GetCount() < PaletteList::kMaxPalettes) {
            // Palettes past kMaxPalettes are not read at all; a sprite that names one falls back
            // to the default palette in LoadEntry.
            auto* palette = new PalWrap();
            std::string error;
            // A damaged palette is still listed with whatever it holds, and only the first damage
            // is described. Load leaves that text alone when it runs again, as listed palettes are
            // not read a second time.
            if (!palette->SetFromPALT(HLock(handle), static_cast<size_t>(GetHandleSize(handle)), &error) &&
                paletteDamage_.empty()) {
                paletteDamage_ = "palette " + std::to_string(id) + " is damaged (" + error + ")";
            }
            palettes_.Add(palette, id);
        }
        (void)file_->FreeResource(handle);  // the palette has its own copy
    }
}

void SpriteSet::Load() {
    // loaded_ stays false here, so each later lookup tries again.
    if (file_ == nullptr || file_->IsOpen() == 0) {
        return;
    }
    LoadPalettes();
    // Reset so that a reload counts its own damage and does not add to the earlier count.
    damaged_ = 0;
    firstDamage_.clear();
    // A negative count is taken as no sprites.
    const int16_t count = std::max<int16_t>(file_->CountResources(kSpriteResType), 0);
    // With an unchanged count the entries are refilled in place. Either way a load replaces the
    // frames, so pointers from FindEntry or GetFrame must not be kept across one.
    if (count != GetEntryCount()) {
        entries_.clear();
        entries_.resize(static_cast<size_t>(count));
    }
    for (int16_t i = 0; i < count; ++i) {
        // Entry 0 holds resource index 1.
        LoadEntry(entries_[static_cast<size_t>(i)], static_cast<int16_t>(i + 1));
    }
    // A file without sprites leaves the set unloaded, and the next lookup reads it again.
    loaded_ = count > 0;
    if (damaged_ > 0 || !paletteDamage_.empty()) {
        // Whatever those sprites draw is missing: the player hears which file and why, once a run.
        static std::set<std::string> said;
        // GetName fills a Pascal string and returns 0 when it succeeds.
        uint8_t name[256] = {0};
        const std::string path = file_->GetName(name) == 0 ? std::string(reinterpret_cast<char*>(name + 1), name[0])
                                                           : std::string("(unnamed)");
        // The name may be relative: the file is known by the folder it was opened from too.
        char folder[1024] = {0};
        // When the folder does not fit, the call returns the size it needs, which is at least the
        // buffer's. The folder is then left out of the key and the name stands alone.
        const DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
        // The set of keys is shared by all sprite sets, and insert reports true only the first
        // time, so a second set on the same file stays quiet.
        if (said.insert((length > 0 && length < sizeof folder ? std::string(folder) : std::string()) + "|" + path)
                .second) {
            std::string text;
            if (damaged_ > 0) {
                text = GetDamageText() + "; those are not drawn";
            }
            if (!paletteDamage_.empty()) {
                text += (text.empty() ? "" : "; ") + paletteDamage_ +
                        ": the sprites that use it are drawn with the colours it holds and black for the rest";
            }
            ReportLoadProblem("sprites \"" + host::ShownName(path) + "\": " + text);
        }
    }
}

void SpriteSet::LoadEntry(SpriteEntry& entry, int16_t index) {
    // Assigning a fresh entry releases the palette and drops the frames of an earlier load before
    // anything can fail.
    entry = SpriteEntry{};
    std::string damage;
    MacHandle* handle = file_->GetIndResource(kSpriteResType, index, SwapSpriteResource);
    if (handle == nullptr) {
        NoteDamage("the sprite at index " + std::to_string(index) + " cannot be read from the file");
        return;
    }
    // Read before any check, so that a damaged sprite keeps its id and HoldsDamaged can find it.
    file_->GetResourceID(handle, &entry.resourceId);
    const uint8_t* data = HLock(handle);
    const int64_t size = GetHandleSize(handle);
    if (size < static_cast<int64_t>(kHeaderBytes)) {
        damage = "it is shorter than its header";
    } else {
        entry.version = Native32(data);
        // The low 16 bits are read as a signed number: a stored count of 0x8000 or more turns
        // negative and is refused below.
        const int32_t stored = static_cast<int16_t>(Native32(data + 4) & 0xFFFF);
        const bool depth = HasDepthFrames(entry.version);
        // Depth versions store the pixel frames first and then as many depth frames. A stored
        // count of 12 means 6 frames, with pixels at table entries 0 to 5 and depths at 6 to 11.
        const int32_t frames = std::max(0, depth ? stored / 2 : stored);
        entry.frameCount = static_cast<int16_t>(frames);
        const int64_t table = HasPaletteField(entry.version) ? kPaletteHeaderBytes : kHeaderBytes;
        // The first byte a frame may use: with a palette field and 12 stored frames that is 12 +
        // 48, so offset 60.
        const int64_t tableEnd = table + 4 * static_cast<int64_t>(stored);
        bool good = stored >= 0 && tableEnd <= size;
        if (!good) {
            damage = "its table of " + std::to_string(stored) + " frames does not fit in it";
        }
        // A damaged header could read as another version and draw its depth frames as pictures, or pair
        // a frame with the next one's depth: the sprite would be drawn where nothing should show. (A
        // version below 500 is an older sprite without frames; a wiped one reads as version 0.)
        if (good && entry.version > kSpriteVersionPaletteDepth) {
            damage = "its version " + std::to_string(entry.version) + " is none a sprite has (500 to 503)";
            good = false;
        } else if (good && depth && stored % 2 != 0) {
            damage = "its frame count of " + std::to_string(stored) +
                     " is odd, though each frame comes with its depth frame";
            good = false;
        }
        // A palette the file does not hold leaves the default one and no depth frames.
        bool keepDepth = depth;
        // A negative palette id is not looked up: the sprite takes the default palette and keeps
        // its depth frames.
        if (good && HasPaletteField(entry.version) && Native32(data + 8) >= 0) {
            // The reference Find counts passes to the entry, which releases it.
            entry.palette = palettes_.Find(Native32(data + 8));
            keepDepth = depth && entry.palette != nullptr;
        }
        if (good && entry.palette == nullptr && GetGameColors().GetDefaultPalette() != nullptr) {
            entry.palette = GetGameColors().GetDefaultPalette();
            // The default palette comes without a reference of its own for the entry, and the
            // entry will release one.
            entry.palette->AddRef();
        }
        // A frame ends where the next one starts, and the last at the end of the resource. Offsets
        // 60 and 200 in 300 bytes give the frames 60 to 200 and 200 to 300.
        auto offset = [&](int32_t i) { return i < stored ? Native32(data + table + 4 * i) : size; };
        try {
            entry.pixelFrames.resize(good ? static_cast<size_t>(frames) : 0);
            for (int32_t k = 0; good && k < frames; ++k) {
                // The first bad frame ends the loop, and with it the whole sprite is refused.
                if (const char* why = CopyFrame(data, offset(k), offset(k + 1), size, tableEnd,
                                                entry.pixelFrames[static_cast<size_t>(k)])) {
                    damage = "frame " + std::to_string(k) + " " + why;
                    good = false;
                }
            }
            // Left empty when the depth frames are not kept, which is how DrawSprite knows there
            // are none. Otherwise it has one for each pixel frame, so one index serves both.
            entry.depthFrames.resize(good && keepDepth ? static_cast<size_t>(frames) : 0);
            for (int32_t k = 0; good && keepDepth && k < frames; ++k) {
                const std::vector<uint8_t>& pixels = entry.pixelFrames[static_cast<size_t>(k)];
                std::vector<uint8_t>& frame = entry.depthFrames[static_cast<size_t>(k)];
                // A depth frame answers its pixel frame place for place: the same bounds.
                if (const char* why =
                        CopyFrame(data, offset(frames + k), offset(frames + k + 1), size, tableEnd, frame)) {
                    damage = "depth frame " + std::to_string(k) + " " + why;
                    good = false;
                } else if (std::memcmp(frame.data(), pixels.data(), sizeof(MacRect)) != 0) {
                    damage = "depth frame " + std::to_string(k) + " has other bounds than its frame";
                    good = false;
                }
            }
        } catch (const std::bad_alloc&) {
            // Copying the frames can run out of memory as well as resizing the lists; either costs
            // only this sprite and the load goes on.
            damage = "its frames are too large to hold";
            good = false;
        }
        entry.valid = good;
        // A sprite is kept whole or not at all: frames already copied before the bad one are
        // dropped too.
        if (!good) {
            entry.pixelFrames.clear();
            entry.depthFrames.clear();
            entry.frameCount = 0;
        }
    }
    if (!damage.empty()) {
        NoteDamage("sprite " + std::to_string(entry.resourceId) + ": " + damage);
    }
    (void)file_->FreeResource(handle);  // the entry keeps its own copy of the frames
}

void SpriteSet::NoteDamage(const std::string& text) {
    // Every damaged sprite is counted, but only the first is described.
    if (damaged_++ == 0) {
        firstDamage_ = text;
    }
}

// An empty text means either that nothing is damaged or that the file is not open, so a caller
// must ask IsOpen to tell them apart. A damaged file reads like "3 of its 120 sprites cannot be
// drawn (sprite 405: it is shorter than its header)".
std::string SpriteSet::GetDamageText() const {
    if (file_ == nullptr || file_->IsOpen() == 0) {
        return std::string();
    }
    if (entries_.empty()) {
        return "it holds no sprites";
    }
    if (damaged_ == 0) {
        return std::string();
    }
    return std::to_string(damaged_) + " of its " + std::to_string(entries_.size()) + " sprites cannot be drawn (" +
           firstDamage_ + ")";
}

// Returns the first valid entry with the id. Damaged entries are passed over, so to the draws a
// damaged sprite is a missing one. The pointer leads into entries_ and lasts only until the next
// load.
const SpriteEntry* SpriteSet::FindEntry(int16_t id) {
    if (!loaded_) {
        Load();
    }
    for (const SpriteEntry& entry : entries_) {
        if (entry.valid && entry.resourceId == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Does not load the set by itself: before the first load it answers false for every id.
bool SpriteSet::HoldsDamaged(int16_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const SpriteEntry& entry) { return !entry.valid && entry.resourceId == id; });
}

std::vector<int16_t> SpriteSet::FramelessIds() {
    if (!loaded_) {
        Load();
    }
    std::vector<int16_t> ids;
    for (const SpriteEntry& entry : entries_) {
        // Damaged sprites are left out; these entries were read without complaint but have nothing
        // to draw.
        if (entry.valid && (entry.version < kSpriteVersion || entry.frameCount == 0)) {
            ids.push_back(entry.resourceId);
        }
    }
    return ids;
}

int32_t SpriteSet::GetFrameCount(int16_t id) {
    const SpriteEntry* entry = FindEntry(id);
    // Versions below kSpriteVersion count as having no frames, so FindFrame refuses every index
    // for them.
    return entry != nullptr && entry->version >= kSpriteVersion ? entry->frameCount : 0;
}

// Sets `bytes` only when it returns an entry; on null the caller's pointer is unchanged.
const SpriteEntry* SpriteSet::FindFrame(int16_t id, int32_t frame, const std::vector<uint8_t>** bytes) {
    const SpriteEntry* entry = FindEntry(id);
    // Frame indexes come from object resources: one past the sprite's frames counts as missing.
    if (entry == nullptr || frame < 0 || frame >= GetFrameCount(id)) {
        return nullptr;
    }
    *bytes = &entry->pixelFrames[static_cast<size_t>(frame)];
    return entry;
}

// Never null: a missing sprite or frame gives the set's empty frame, so callers can read the
// bounds without a test.
const SpriteFrame* SpriteSet::GetFrame(int16_t id, int32_t frame) {
    const std::vector<uint8_t>* bytes = nullptr;
    return FindFrame(id, frame, &bytes) != nullptr ? &FrameOf(*bytes) : &emptyFrame_;
}

// Fills everything but the depth stream and the clip amounts. The rectangle is set even when there
// is no palette and the answer is false, because the draws return it all the same.
bool SpriteSet::StartJob(const SpriteEntry& entry, const std::vector<uint8_t>& frame, int32_t x, int32_t y,
                         int32_t flags, ViewDrawContext& context, SpriteBlitJob& job) {
    PalWrap* palette = entry.palette != nullptr ? entry.palette : GetGameColors().GetDefaultPalette();
    job.colourStream = FrameOf(frame).Stream();
    job.colourBytes = StreamBytes(frame);
    job.rect = Placed(FrameOf(frame), x, y);
    job.version = entry.version;
    job.x = x;
    job.y = y;
    job.flags = static_cast<uint16_t>(flags);
    job.colourTable = palette != nullptr ? ColourTable(*palette, context) : nullptr;
    return palette != nullptr;
}

bool SpriteSet::StartPairJob(const SpriteEntry& entry, const std::vector<uint8_t>& colours,
                             const std::vector<uint8_t>& coverage, int32_t x, int32_t y, int32_t flags,
                             ViewDrawContext& context, SpriteBlitJob& job) {
    const bool drawable = StartJob(entry, colours, x, y, flags, context, job);
    // Replaces the rectangle StartJob took from the colour frame: the coverage frame decides what
    // area is drawn and clipped.
    job.rect = Placed(FrameOf(coverage), x, y);
    // Only the size of the colour frame is used, not its position. With the coverage at left 100
    // and bottom 120, a colour frame of 64 by 80 lies from column 100 to 164 and row 40 to 120.
    job.secondRect = SpriteScreenRect{job.rect.bottom - FrameOf(colours).Height(), job.rect.left, job.rect.bottom,
                                      job.rect.left + FrameOf(colours).Width()};
    job.depthStream = FrameOf(coverage).Stream();
    job.depthBytes = StreamBytes(coverage);
    return drawable;
}

RECT SpriteSet::DrawSprite(int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags, ViewDrawContext& context,
                           uint8_t depthForced) {
    // Recorded before the lookup, so a draw of a missing sprite is logged as well.
    Record(this, SpriteDrawKind::kSprite, context, id, 0, frame, x, y, flags);
    const std::vector<uint8_t>* pixels = nullptr;
    const SpriteEntry* entry = FindFrame(id, frame, &pixels);
    if (entry == nullptr) {
        return EmptyRect();
    }
    const FullBrightnessScope brightness(context, flags);
    const std::vector<uint8_t>* depth =
        entry->depthFrames.empty() ? nullptr : &entry->depthFrames[static_cast<size_t>(frame)];
    SpriteBlitJob job;
    const bool colours = StartJob(*entry, *pixels, x, y, flags, context, job);
    // Depth is used when the caller forces it or the sprite has depth frames.
    job.depthWanted = depthForced != 0 || depth != nullptr ? 1 : 0;
    const RECT drawn = ToRect(job.rect);
    if (!colours || !ClipSpriteBlitJob(job, GetSpriteBlitTarget())) {
        return drawn;
    }
    const bool mirrored = (flags & kSpriteFlagMirrored) != 0;
    // Without depth only colour is written. A depth frame gives each pixel its own depth, and
    // depth forced on a sprite without such frames goes in flat, one value for each row.
    if (job.depthWanted == 0) {
        mirrored ? cStandardBlitter16::Get().BlitMirrored(job, context) : cStandardBlitter16::Get().Blit(job, context);
    } else if (depth != nullptr && HasDepthFrames(entry->version)) {
        job.depthStream = FrameOf(*depth).Stream();
        job.depthBytes = StreamBytes(*depth);
        BlitDepthFrame(job, context, mirrored);
    } else {
        mirrored ? cStandardZBlitter16::Get().BlitMirrored(job, context)
                 : cStandardZBlitter16::Get().Blit(job, context);
    }
    return drawn;
}

RECT SpriteSet::DrawSpriteAtTile(const CTilePt& tile, int16_t id, int32_t frame, int32_t x, int32_t y, int32_t flags,
                                 ViewDrawContext& context) {
    Record(this, SpriteDrawKind::kAtTile, context, id, 0, frame, x, y, flags, tile);
    const std::vector<uint8_t>* pixels = nullptr;
    const SpriteEntry* entry = FindFrame(id, frame, &pixels);
    if (entry == nullptr) {
        return EmptyRect();
    }
    const FullBrightnessScope brightness(context, flags);
    SpriteBlitJob job;
    const bool colours = StartJob(*entry, *pixels, x, y, flags, context, job);
    const RECT drawn = ToRect(job.rect);
    // Without a depth lookup nothing is drawn here, unlike in DrawSprite, since the tile's depth
    // comes from it.
    if (!colours || context.depthLookup == nullptr || !ClipSpriteBlitJob(job, GetSpriteBlitTarget())) {
        return drawn;
    }
    // The tile's depth at the first visible row, stepped down the rows along the row table.
    const ZBufferLookup& lookup = *context.depthLookup;
    const int32_t zoom = context.zoom;
    const int32_t top = job.rect.top;
    // The first row that will really be drawn; BlitTile steps its depth from there.
    const int32_t first = top + job.clipTop;
    // With the top at row 100, 10 rows clipped and zoom 2, the first visible row is 110. The last
    // two terms are then the row depth of 95, which is 110 - 16 + 1, less that of 110.
    int32_t base = lookup.TileDepth(context, tile, false) + lookup.GetLevelDepthStep(zoom) * context.placement.level +
                   lookup.RowDepth(zoom, first - (4 << zoom) + 1) - lookup.RowDepth(zoom, first);
    // Brings the clipped rows back in: in the example the depth of row 110 cancels out and the row
    // depth of 95 less that of 100 remains. Where the table steps evenly, row 110 gets the depth
    // it would have unclipped.
    if (job.clipTop > 0) {
        base += lookup.RowDepth(zoom, first) - lookup.RowDepth(zoom, top);
    }
    // Capped at the largest value a depth pixel can hold. The job has no depth stream, so the
    // colour stream is its own coverage, and no lights are passed.
    BlitTile(job, context, std::min(base, 0xFFFF), first, SpriteLighting{}, nullptr, 0);
    return drawn;
}

RECT SpriteSet::DrawSpriteWithDepthSprite(int16_t colourId, int16_t depthId, int32_t frame, int32_t x, int32_t y,
                                          int32_t flags, ViewDrawContext& context) {
    Record(this, SpriteDrawKind::kWithDepthSprite, context, colourId, depthId, frame, x, y, flags);
    const std::vector<uint8_t>* colours = nullptr;
    const std::vector<uint8_t>* depths = nullptr;
    const SpriteEntry* colourEntry = FindFrame(colourId, frame, &colours);
    // Both sprites must have a frame with this index. Only the colour sprite's entry is kept, as
    // its palette colours the draw.
    if (colourEntry == nullptr || FindFrame(depthId, frame, &depths) == nullptr) {
        return EmptyRect();
    }
    const FullBrightnessScope brightness(context, flags);
    SpriteBlitJob job;
    const bool drawable = StartPairJob(*colourEntry, *colours, *depths, x, y, flags, context, job);
    const RECT drawn = ToRect(job.rect);
    const ZBufferLookup* lookup = context.depthLookup;
    // The tables are asked for before the wall table is read below. Clipping comes last, once
    // everything else the draw needs is known to be there.
    if (!drawable || lookup == nullptr || !lookup->HasTables(context.zoom) ||
        !ClipSpriteBlitJob(job, GetSpriteBlitTarget())) {
        return drawn;
    }
    // The pieces read the wall table from 16 << zoom bytes in, 64 at zoom 2, and the size passed
    // on shrinks by as much.
    const int32_t entry = 16 << context.zoom;
    BlitDepthSprite(job, context, lookup->GetWallTable(context.zoom) + entry,
                    lookup->GetWallTableSize(context.zoom) - entry);
    return drawn;
}

RECT SpriteSet::DrawLitWallSprite(int16_t maskId, int16_t colourId, int32_t frame, int32_t x, int32_t y, int32_t flags,
                                  ViewDrawContext& context, int32_t depthOffset, int32_t sideCode,
                                  const TileLightCell& lightCell) {
    Record(this, SpriteDrawKind::kLitWall, context, maskId, colourId, frame, x, y, flags, CTilePt(), depthOffset,
           sideCode, lightCell);
    const std::vector<uint8_t>* mask = nullptr;
    const std::vector<uint8_t>* colours = nullptr;
    // The wallpaper gives the colours and palette, the mask the shape and the returned bounds;
    // without either nothing is drawn.
    const SpriteEntry* colourEntry = FindFrame(colourId, frame, &colours);
    if (colourEntry == nullptr || FindFrame(maskId, frame, &mask) == nullptr) {
        return EmptyRect();
    }
    const FullBrightnessScope brightness(context, flags);
    SpriteBlitJob job;
    const bool drawable = StartPairJob(*colourEntry, *colours, *mask, x, y, flags, context, job);
    job.depthOffset = depthOffset;
    const RECT drawn = ToRect(job.rect);
    const ZBufferLookup* lookup = context.depthLookup;
    if (!drawable || lookup == nullptr || !lookup->HasTables(context.zoom) ||
        !ClipSpriteBlitJob(job, GetSpriteBlitTarget())) {
        return drawn;
    }
    // Faces that take no light stand flat; the others read the tent across the tile.
    const bool flat = sideCode == kWallDiagonal16 || sideCode == kWallDiagonal32;
    const uint8_t* wall = ZBufferLookup::GetFlatWallTable();
    int32_t wallCount = ZBufferLookup::kFlatWallTableSize;
    if (!flat) {
        // A negative offset counts as 0. At zoom 1 an offset of 10 starts at 32 + 10, so byte 42.
        const int32_t start = (16 << context.zoom) + std::max(depthOffset, 0);
        // The pointer stops at the table's end when the start lies beyond it, while the count
        // below falls to zero or less to show that no bytes remain.
        wall = lookup->GetWallTable(context.zoom) + std::min(start, lookup->GetWallTableSize(context.zoom));
        wallCount = lookup->GetWallTableSize(context.zoom) - start;
    }
    // Cannot be null here: StartPairJob answers false when neither palette exists, and the draw
    // has then returned already.
    PalWrap* palette = colourEntry->palette != nullptr ? colourEntry->palette : GetGameColors().GetDefaultPalette();
    // Must stay alive through BlitWall, which reads the light rows through pointers into it.
    LightRows lights;
    LightRows::ForWall(lights, lightCell, sideCode);
    BlitWall(job, context, wall, wallCount, LightingFor(*palette, context), lights.Rows(), lights.Count());
    return drawn;
}

RECT SpriteSet::DrawLitFloorTile(const CTilePt& tile, int16_t patternId, int32_t frame, int32_t x, int32_t y,
                                 int32_t flags, ViewDrawContext& context, const TileLightCell& lightCell) {
    // The mask depends on the zoom alone, so the log shows which tile mask went with the pattern.
    Record(this, SpriteDrawKind::kLitFloor, context, patternId, FloorTileMaskSpriteId(context.zoom), frame, x, y, flags,
           tile, 0, 0, lightCell);
    const std::vector<uint8_t>* mask = nullptr;
    const std::vector<uint8_t>* colours = nullptr;
    const SpriteEntry* colourEntry = FindFrame(patternId, frame, &colours);
    // The mask is asked for the same frame index as the pattern, so it must have that frame too.
    if (colourEntry == nullptr ||
        FindFrame(static_cast<int16_t>(FloorTileMaskSpriteId(context.zoom)), frame, &mask) == nullptr) {
        return EmptyRect();
    }
    const FullBrightnessScope brightness(context, flags);
    SpriteBlitJob job;
    const bool drawable = StartPairJob(*colourEntry, *colours, *mask, x, y, flags, context, job);
    const RECT drawn = ToRect(job.rect);
    const ZBufferLookup* lookup = context.depthLookup;
    // Floors do not use the wall table, so a depth lookup is enough and HasTables is not asked.
    if (!drawable || lookup == nullptr || !ClipSpriteBlitJob(job, GetSpriteBlitTarget())) {
        return drawn;
    }
    // Rows step down from the tile's top row, whether or not it is clipped away.
    const int32_t base = std::clamp(lookup->TileDepth(context, tile, true), 0, 0xFFFF) +
                         lookup->GetLevelDepthStep(context.zoom) * (context.placement.level - 1);
    PalWrap* palette = colourEntry->palette != nullptr ? colourEntry->palette : GetGameColors().GetDefaultPalette();
    LightRows lights;
    LightRows::ForFloor(lights, lightCell, context.zoom);
    // The base counts levels from 1, so a floor on level 1 adds no level step. The first row
    // passed is the rectangle's top, not the first visible row as in DrawSpriteAtTile, so clipping
    // does not change a row's depth.
    BlitTile(job, context, base, job.rect.top, LightingFor(*palette, context), lights.Rows(), lights.Count());
    return drawn;
}

namespace {

// The bytes a frame's stream stands for: its row records, 2 for the end code and a row's width for
// every empty row.
int32_t CompressedSize(const std::vector<uint8_t>& frame) {
    const SpriteFrame& f = FrameOf(frame);
    const uint8_t* p = f.Stream();
    const uint8_t* const end = p + StreamBytes(frame);
    int32_t size = 0;
    // Every code has at least an operation and a count byte; a single byte left over is ignored.
    while (end - p >= 2) {
        if (p[0] == kSpriteEmptyRows) {
            // Three empty rows of a frame 64 wide add 192, though they take two bytes in the
            // stream.
            size += p[1] * f.Width();
            p += 2;
        } else if (p[0] == kSpriteRowStart) {
            size_t header = 0;
            // All four bytes must match. A short record of length 2 followed by an end code
            // differs only in the byte after the end code.
            const bool isLong = end - p >= kSpriteLongRowHeaderBytes && p[1] == kSpriteLongRowCount &&
                                p[2] == kSpriteFrameEnd && p[3] == kSpriteLongRowMark;
            // The long length is big-endian: the bytes 1 and 44 give 300.
            const size_t length = isLong ? (static_cast<size_t>(p[4]) << 8 | p[5]) : p[1];
            header = isLong ? kSpriteLongRowHeaderBytes : kSpriteShortRowHeaderBytes;
            // A length below its own header would let the walk stand still or fall behind, and one
            // beyond the data would carry it past the end.
            if (length < header || length > static_cast<size_t>(end - p)) {
                break;
            }
            size += static_cast<int32_t>(length);
            // The length is counted from the record's first byte, header included, so this lands
            // on the next code.
            p += length;
        } else {
            // The end code adds its two bytes and stops the walk; any code that cannot start a row
            // is treated the same way.
            size += 2;
            break;
        }
    }
    return size;
}

// The attribute lets the compiler check the arguments against the format, counting from the string
// as the first parameter.
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(std::string& out, const char* format, ...) {
    // One call adds at most 255 characters; vsnprintf cuts longer text and still ends it with a
    // zero.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    out += line;
}

void DumpFrame(std::string& out, const std::vector<uint8_t>& frame, const char* label, int32_t index, bool withPixels) {
    const SpriteFrame& f = FrameOf(frame);
    const int32_t uncompressed = f.Width() * f.Height();
    const int32_t compressed = CompressedSize(frame);
    AppendFormat(out, "Uncompressed size = %d\n", uncompressed);
    AppendFormat(out, "Compressed size = %d\n", compressed);
    // A 64 by 64 frame stored in 1024 bytes gives 75 percent. A stream larger than its pixels
    // gives a negative figure, and a frame without area is shown as 0 to avoid the division.
    AppendFormat(out, "Compression = %lf%%\n",
                 uncompressed > 0 ? 100.0 * (1.0 - static_cast<double>(compressed) / uncompressed) : 0.0);
    if (!withPixels) {
        return;
    }
    AppendFormat(out, "%s for shape %d\n", label, index);
    RLEDecompressor rows(f.Stream(), StreamBytes(frame), f.Width(), f.Height());
    // At least one byte, so that a frame of width 0 still has a buffer to pass.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(f.Width(), 1)));
    for (int32_t y = 0; y < f.Height(); ++y) {
        // Cleared for each row, so that no value of the row before shows in a place the codes
        // leave uncovered.
        std::fill(buffer.begin(), buffer.end(), kSpriteUncovered);
        const uint8_t* row = nullptr;
        rows.DecodeRow(buffer.data(), row);
        for (int32_t x = 0; x < f.Width(); ++x) {
            // Both forms take three characters, which keeps the columns in line.
            if (row[x] == kSpriteUncovered) {
                out += " []";
            } else {
                AppendFormat(out, "%3x", row[x]);
            }
        }
        out += "\n";
    }
}

}  // namespace

// Returns false only when the output cannot be created or written whole. Damaged sprites are
// listed with 0 shapes.
bool SpriteSet::DumpSprites(const char* path, bool withPixels) {
    if (!loaded_) {
        Load();
    }
    uint8_t name[256] = {};
    if (file_ != nullptr && file_->GetName(name) != 0) {
        // A failed call may have left something in the buffer; a length of 0 makes the name empty.
        name[0] = 0;
    }
    const std::string fileName(reinterpret_cast<const char*>(name + 1), name[0]);
    std::string out;
    for (const SpriteEntry& entry : entries_) {
        AppendFormat(out, "----------------------------\nSprite: id = %d\n", entry.resourceId);
        AppendFormat(out, "Filename = %s\n", fileName.c_str());
        AppendFormat(out, "Shapes = %d\n", entry.frameCount);
        for (size_t k = 0; k < entry.pixelFrames.size(); ++k) {
            DumpFrame(out, entry.pixelFrames[k], "PIXEL DATA", static_cast<int32_t>(k), withPixels);
            // Each depth frame follows its pixel frame; sprites without kept depth frames fail
            // this test throughout.
            if (k < entry.depthFrames.size()) {
                DumpFrame(out, entry.depthFrames[k], "Z DATA", static_cast<int32_t>(k), withPixels);
            }
        }
    }
    // An existing file at the path is replaced, and it is not shared while open.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    // A write that ends early counts as failure even when the call itself succeeds.
    const bool ok =
        WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) != 0 && written == out.size();
    CloseHandle(file);
    return ok;
}
