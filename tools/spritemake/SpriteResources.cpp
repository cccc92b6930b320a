/*
 * Turns sample sprites into the binary resources the game loads, and works out which frames an
 * object needs. DrawGroupFrames reads an object's draw groups into a list of frames with views,
 * ObjectSprites renders that list into sprites, and SpriteFileResources packs sprites behind the
 * palette they refer to. The two halves meet in SampleSprite, whose colour and depth frames run in
 * parallel by index. Failure is reported through a bool and a message, and stops the packing at
 * the first sprite that cannot be encoded.
 */
#include "tools/spritemake/SpriteResources.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "resfile/base/TypeCode.h"
#include "sim/object/DrawGroup.h"
#include "sim/world/HouseView.h"
#include "tools/shellmake/GamePalette.h"
#include "view/palette/Palette.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/SpriteSet.h"

namespace {

// Appends the value's raw bytes in the machine's own byte order. The type is spelled out at the
// calls because its size fixes the field's width in the resource.
template <typename T>
void Put(std::vector<uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Copies the bytes out instead of casting a pointer, so the offset needs no alignment. There is no
// bounds check here: the caller must know that sizeof(T) bytes exist from that offset on.
template <typename T>
T Get(const std::vector<uint8_t>& bytes, size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// The bounds are narrowed to 16 bits, so a frame's edges must lie within -32768..32767. The
// image's width serves as the row stride, which means the pixels must be packed with no padding
// between rows.
bool EncodeImage(const SpriteImage& image, std::vector<uint8_t>& frame) {
    const MacRect bounds{static_cast<int16_t>(image.top), static_cast<int16_t>(image.left),
                         static_cast<int16_t>(image.bottom), static_cast<int16_t>(image.right)};
    return EncodeSpriteFrame(bounds, image.pixels.data(), image.Width(), frame);
}

}  // namespace

bool SpriteResource(const SampleSprite& sprite, AsmResource& resource, std::string& error) {
    const bool depth = !sprite.depthFrames.empty();
    // One list holds all colour frames and then all depth frames, so depth frame i is found at the
    // number of colour frames plus i. The pointers look into the caller's sprite and are used only
    // during this call.
    std::vector<const SpriteImage*> images;
    for (const SpriteImage& image : sprite.frames) {
        images.push_back(&image);
    }
    for (const SpriteImage& image : sprite.depthFrames) {
        images.push_back(&image);
    }
    std::vector<uint8_t>& bytes = resource.bytes;
    bytes.clear();
    Put<int32_t>(bytes, depth ? kSpriteVersionPaletteDepth : kSpriteVersionPalette);
    Put<int32_t>(bytes, static_cast<int32_t>(images.size()));
    Put<int32_t>(bytes, kSamplePaletteId);
    // Space for the offsets is reserved before any frame is written, because a frame's place is
    // known only once those before it are encoded. With two colour and two depth frames the header
    // takes 12 bytes and the table 16, so the first frame starts at 28.
    const size_t table = bytes.size();
    bytes.resize(table + 4 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        std::vector<uint8_t> frame;
        if (!EncodeImage(*images[i], frame)) {
            // The number counts through both kinds: in a sprite of two colour frames, "frame 2" is
            // the first depth frame. The resource is left with partly written bytes and should not
            // be used.
            error = "sprite " + std::to_string(sprite.id) + " frame " + std::to_string(i) + " cannot be encoded";
            return false;
        }
        // Offsets count from the start of the resource, not from the end of the table.
        const auto offset = static_cast<int32_t>(bytes.size());
        std::memcpy(bytes.data() + table + 4 * i, &offset, 4);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    resource.type = kSpriteResType;
    resource.id = sprite.id;
    resource.name = sprite.name;
    resource.converted = true;
    return true;
}

AsmResource GamePaletteResource() {
    AsmResource resource;
    resource.type = kPaletteResType;
    resource.id = kSamplePaletteId;
    resource.name = "Game palette";
    // The header is zero-filled up to where the colours start, and only its count field is then
    // set. The colours follow as three bytes each, so the palette must yield exactly as many as
    // the count says.
    resource.bytes.assign(kPALTColorsOffset, 0);
    const int32_t count = Palette::kEntryCount;
    std::memcpy(resource.bytes.data() + kPALTCountOffset, &count, 4);
    for (const PaletteColor& colour : MakeGamePalette()) {
        resource.bytes.insert(resource.bytes.end(), {colour.red, colour.green, colour.blue});
    }
    return resource;
}

// Appends to what the list already holds. After a failure the palette and the sprites before the
// bad one remain in it.
bool SpriteFileResources(const std::vector<SampleSprite>& sprites, std::vector<AsmResource>& resources,
                         std::string& error) {
    resources.push_back(GamePaletteResource());
    for (const SampleSprite& sprite : sprites) {
        AsmResource resource;
        if (!SpriteResource(sprite, resource, error)) {
            return false;
        }
        resources.push_back(resource);
    }
    return true;
}

std::vector<DrawnFrame> DrawGroupFrames(const std::vector<AsmResource>& resources) {
    std::vector<DrawnFrame> frames;
    for (const AsmResource& resource : resources) {
        const std::vector<uint8_t>& b = resource.bytes;
        // The size test comes first so that reading the version stays within the bytes.
        if (resource.type != DrawGroup::kDrawGroupResType || b.size() < kDrawGroupHeaderSize ||
            Get<int16_t>(b, 0) != DrawGroup::kCurrentVersion) {
            continue;
        }
        const int16_t groups = Get<int16_t>(b, 2);
        size_t at = kDrawGroupHeaderSize;
        for (int16_t g = 0; g < groups && at + kDrawGroupGroupHeaderSize <= b.size(); ++g) {
            const int16_t entries = Get<int16_t>(b, at);
            const uint8_t directions = b[at + 2];
            const uint8_t zoom = b[at + 3];
            at += kDrawGroupGroupHeaderSize;
            // A negative count is caught before the cast, which would turn it into a huge size.
            // The break leaves only this resource; the walk goes on with the next one.
            if (entries < 0 || at + kDrawGroupEntrySize * static_cast<size_t>(entries) > b.size()) {
                break;
            }
            // Finds the lowest set bit of the mask, or 8 when none is set. A mask of 0x30 gives
            // direction 4, and halving it gives rotation 2.
            int32_t direction = 0;
            while (direction < 8 && (directions & (1 << direction)) == 0) {
                ++direction;
            }
            // The offset advances in the loop header, so entries skipped by continue are still
            // stepped over and the next group is read from the right place.
            for (int16_t e = 0; e < entries; ++e, at += kDrawGroupEntrySize) {
                if (Get<int16_t>(b, at) != DrawGroupEntry::kSprite || direction == 8 || zoom < HouseView::kMinZoom ||
                    zoom > HouseView::kMaxZoom) {
                    continue;
                }
                const DrawnFrame drawn{Get<int16_t>(b, at + 2), Get<int16_t>(b, at + 4),
                                       SpriteView{zoom, direction / 2}};
                // A frame drawn by several groups keeps the view of the first, since a stored
                // frame can hold only one picture.
                const bool named = std::any_of(frames.begin(), frames.end(), [&](const DrawnFrame& f) {
                    return f.spriteId == drawn.spriteId && f.frame == drawn.frame;
                });
                if (!named && drawn.frame >= 0) {
                    frames.push_back(drawn);
                }
            }
        }
    }
    return frames;
}

std::vector<SampleSprite> ObjectSprites(const std::string& object, const std::vector<DrawnFrame>& frames) {
    // The map gathers frames of the same sprite wherever they stand in the list, and hands the
    // sprites back in ascending id order.
    std::map<int32_t, SampleSprite> sprites;
    for (const DrawnFrame& drawn : frames) {
        const std::vector<Shape> model = ObjectModelOnLot(object, drawn.spriteId);
        if (model.empty()) {
            continue;
        }
        SampleSprite& sprite = sprites[drawn.spriteId];
        sprite.id = static_cast<int16_t>(drawn.spriteId);
        sprite.name = object;
        // Grows to fit the highest frame seen and never shrinks: frame 3 alone makes four places,
        // of which 0 to 2 stay empty. Frame numbers must not be negative, which DrawGroupFrames
        // sees to.
        const size_t count = std::max(sprite.frames.size(), static_cast<size_t>(drawn.frame) + 1);
        sprite.frames.resize(count);
        sprite.depthFrames.resize(count);
        // A hidden wall hanging still gets its place in both lists, as an empty frame, so that the
        // frame numbers used by the draw groups keep their meaning.
        const RenderedFrame frame = HungOnWallSeenFromBehind(object, drawn.spriteId, drawn.view)
                                        ? RenderedFrame{}
                                        : RenderShapes(model, drawn.view);
        sprite.frames[static_cast<size_t>(drawn.frame)] = ColourImage(frame);
        sprite.depthFrames[static_cast<size_t>(drawn.frame)] = DepthImage(frame, drawn.view.zoom);
    }
    std::vector<SampleSprite> list;
    for (auto& [id, sprite] : sprites) {
        list.push_back(std::move(sprite));
    }
    return list;
}
