// Object drawing: the draw group's sprites for the view's rotation and zoom, held objects at their
// slots, headlines, label boxes for missing art, and the static and dynamic layers of the house view.
#include "sim/object/cXObject.h"

#include "sim/object/DrawGroup.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/world/HouseView.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int16_t kTypeUnseen = 11;  // a type drawn without label boxes for missing art
constexpr int32_t kMinDynamicDuration = 1000;
// Flags word bits handed to the sprite drawing as its options 2 and 3.
constexpr int32_t kFlagOption2 = 0x01;
constexpr int32_t kFlagOption3 = 0x08;
// A headline's animation steps are three frames, one step per four draws.
constexpr int32_t kHeadlineStepFrames = 3;
constexpr int32_t kDrawsPerHeadlineStep = 4;

}  // namespace

DrawRect cXObject::Draw(ObjectDrawContext& context) {
    DrawRect result = screenRect_;
    if (drawLayer_ == 1) {
        lastDrawn_ = context.now;
    }
    const int16_t type = GetDefinitionField(ObjectDefinitionData::kType);
    const int16_t baseGraphic = GetDefinitionField(ObjectDefinitionData::kBaseGraphic);
    bool heldDrawn = false;
    const auto labelBox = [&](ConstPStr text, int32_t raise) {
        if (context.surface != nullptr) {
            result = RectUnion(
                result, OffsetRectByOrigin(
                            context, context.surface->DrawLabelBox(context.position.screenX, context.position.screenY,
                                                                   context.zoom, text, raise)));
        }
    };
    uint8_t name[256];
    if (data_[kDataHidden] == 0 && baseGraphic != 0 && definition_ != nullptr && context.surface != nullptr) {
        // Cut down with its wall (a door, or an object hung on a wall; the house view sets the cut flag for
        // the draw), it draws its cut-down look: the draw group as many graphics past its own as it has
        // graphics. A door with no look of its own there draws nothing above the cut wall.
        const int16_t cut = doorCut_ != 0 ? GetDefinitionField(ObjectDefinitionData::kNumGraphics) : 0;
        const int16_t groupId = static_cast<int16_t>(baseGraphic + data_[kDataGraphic] + cut);
        DrawGroupCache& cache = definition_->drawGroups;
        const DrawGroupCache::Found found = cache.Get(definition_->GetObjectFile(), groupId);
        if (found.state == DrawGroupCache::State::kMissing) {
            if (type != ObjectDefinitionData::kTypeDoor && type != kTypeUnseen) {
                cache.ReportOnce(definition_->GetObjectFile(), groupId, "is missing");
                GetName(name);
                labelBox(name, 0);
            }
        } else if (found.state == DrawGroupCache::State::kWrongVersion) {
            GetName(name);
            labelBox(name, 0);
        } else {
            const DrawGroup groups(found.handle);
            const uint8_t* group = groups.FindGroup((data_[kDataFacing] + context.rotation) & 7, context.zoom);
            if (group == nullptr) {
                if (type != ObjectDefinitionData::kTypePerson && type != kTypeUnseen) {
                    cache.ReportOnce(definition_->GetObjectFile(), groupId,
                                     "has no picture for direction " +
                                         std::to_string((data_[kDataFacing] + context.rotation) & 7) + " at zoom " +
                                         std::to_string(context.zoom) + " (the first found)",
                                     "direction");
                    GetName(name);
                    labelBox(name, 0);
                }
            }
            SpriteSet* sprites = definition_->spriteSet;
            for (int32_t i = 0; i < DrawGroup::GetEntryCount(group); ++i) {
                const DrawGroupEntry entry = DrawGroup::GetEntry(group, i);
                if (entry.kind == DrawGroupEntry::kSprite) {
                    if (entry.b >= 0 && entry.b < context.surface->GetFrameCount(sprites, entry.a)) {
                        const uint8_t keep2 = context.option2;
                        const uint8_t keep3 = context.option3;
                        context.option2 = (flags_ & kFlagOption2) != 0 ? 1 : 0;
                        context.option3 = (flags_ & kFlagOption3) != 0 ? 1 : 0;
                        const DrawRect drawn = context.surface->DrawSprite(
                            sprites, entry.a, entry.b, context.position.screenX + entry.x,
                            context.position.screenY + entry.y -
                                context.surface->GetFrameVerticalOffset(sprites, entry.a, entry.b),
                            entry.c, context, false);
                        context.option2 = keep2;
                        context.option3 = keep3;
                        result = RectUnion(result, OffsetRectByOrigin(context, drawn));
                    } else {
                        cache.ReportOnce(definition_->GetObjectFile(), groupId,
                                         "names frame " + std::to_string(entry.b) + " of sprite " +
                                             std::to_string(entry.a) + ", which it does not have (the first found)",
                                         "frame");
                        char digits[8];
                        std::snprintf(digits, sizeof digits, "%d", entry.a);
                        uint8_t text[256];
                        CopyCStrToPStr255(digits, text);
                        labelBox(text, 1);
                    }
                } else if (entry.kind == DrawGroupEntry::kHeldObject) {
                    heldDrawn = true;
                    // The entry takes the place of the slots' own drawing: a slot the object lacks would
                    // leave whatever it holds undrawn without a word.
                    if (entry.a < 0 || entry.a >= GetContainerSlotCount()) {
                        cache.ReportOnce(definition_->GetObjectFile(), groupId,
                                         "names container slot " + std::to_string(entry.a) +
                                             ", which the object does not have (the first found; it has " +
                                             std::to_string(GetContainerSlotCount()) + ")",
                                         "slot", "nothing is drawn in its place");
                    }
                    if (GetSlotObject(entry.a) != nullptr) {
                        result = RectUnion(result, DrawHeldObject(context, entry.a, &entry));
                    }
                }
            }
        }
    }
    if (!heldDrawn && type != ObjectDefinitionData::kTypePerson) {
        for (int16_t slot = 0; slot < GetContainerSlotCount(); ++slot) {
            result = RectUnion(result, DrawHeldObject(context, slot, nullptr));
        }
        for (int16_t slot = 0; slot < GetHeadlineSlotCount(); ++slot) {
            const HeadlineSlot& headline = headlineSlots_[static_cast<size_t>(slot)];
            if (headline.headline != 0 && headline.priority == 0) {
                result = RectUnion(result, DrawHeadline(context, slot));
            }
        }
    }
    if (context.overlay != nullptr) {
        result = RectUnion(result,
                           OffsetRectByOrigin(context, context.overlay(context, this, context.position.screenX,
                                                                       context.position.screenY, context.overlayData)));
    }
    if (!result.IsEmpty()) {
        SetScreenRect(result);
    }
    return result;
}

DrawRect cXObject::DrawHeldObject(ObjectDrawContext& context, int16_t slot, const DrawGroupEntry* entry) {
    cXObject* held = GetSlotObject(slot);
    const ContainerSlot* place = GetContainerSlot(slot);
    if (held == nullptr || held == this || place == nullptr) {
        return DrawRect{};
    }
    const ObjectDrawPosition kept = context.position;
    int32_t a = 0;
    int32_t b = 0;
    float fa = 0.0f;
    float fb = 0.0f;
    bool whole = true;
    int32_t r = 0;
    if (entry != nullptr) {
        a = entry->x / 256;
        b = entry->y / 256;
        r = (-context.rotation) & 7;
        context.position.height += static_cast<float>(entry->b / 256);
    } else {
        fa = place->x;
        fb = place->y;
        whole = false;
        // A slot is a place on the container, so it turns with the container alone: the point is a world
        // point, which the projection turns with the view. Adding the view's rotation here as well moved
        // a plate off its counter, onto whatever stood there mirrored, once the view was turned.
        r = (-data_[kDataFacing]) & 7;
        context.position.height += place->z;
    }
    // A sum with a float offset is truncated toward zero.
    const auto add = [whole](int32_t base, int32_t i, float f, int32_t sign) {
        return whole ? base + sign * i : static_cast<int32_t>(static_cast<float>(base) + static_cast<float>(sign) * f);
    };
    ObjectDrawPosition& p = context.position;
    switch (r) {
        case 0:
            p.h = add(p.h, a, fa, 1);
            p.v = add(p.v, b, fb, 1);
            break;
        case 2:
            p.v = add(p.v, a, fa, 1);
            p.h = add(p.h, b, fb, -1);
            break;
        case 4:
            p.h = add(p.h, a, fa, -1);
            p.v = add(p.v, b, fb, -1);
            break;
        case 6:
            p.h = add(p.h, b, fb, 1);
            p.v = add(p.v, a, fa, -1);
            break;
        default:
            break;  // odd turns do not move it
    }
    if (context.surface != nullptr) {
        context.surface->Project(context);
    }
    const DrawRect keptRect = held->screenRect_;
    held->ClearScreenBounds();
    DrawRect result = held->Draw(context);
    if (result.IsEmpty()) {
        held->screenRect_ = keptRect;
    }
    context.position = kept;
    return result;
}

DrawRect cXObject::DrawHeadline(ObjectDrawContext& context, int16_t slot) {
    if (slot < 0 || slot >= GetHeadlineSlotCount() || context.surface == nullptr) {
        return DrawRect{};
    }
    HeadlineSlot& headline = headlineSlots_[static_cast<size_t>(slot)];
    if (headline.headline == 0 || headline.source == nullptr) {
        return DrawRect{};
    }
    const int32_t n = context.surface->GetFrameCount(headline.source, headline.headline);
    if (n <= 0) {
        return DrawRect{};
    }
    const int32_t frame = (kHeadlineStepFrames * (headline.animation / kDrawsPerHeadlineStep + 1) - context.zoom) % n;
    const int32_t x = context.position.screenX - (8 << context.zoom) / 2;
    const int32_t y = context.position.screenY + (4 << context.zoom) -
                      context.surface->GetFrameVerticalOffset(headline.source, headline.headline, frame) -
                      static_cast<int32_t>(static_cast<float>(2 << context.zoom) * headline.z);
    const uint8_t keep = context.option1;
    context.option1 = 1;
    DrawRect drawn = context.surface->DrawSprite(headline.source, headline.headline, frame, x, y, 0, context, true);
    context.option1 = keep;
    // A sprite of fewer than three frames has no whole step: it still advances one step at a time.
    const int32_t period = kDrawsPerHeadlineStep * std::max(1, n / kHeadlineStepFrames);
    headline.animation = static_cast<int16_t>((headline.animation + 1) % period);
    return drawn.IsEmpty() ? drawn : OffsetRectByOrigin(context, drawn);
}

void cXObject::SetDrawLayer(int32_t layer, bool noRecurse) {
    if (layer != drawLayer_) {
        GetHouseView().InvalidateScreenRect(screenRect_);
        drawLayer_ = layer;
    }
    if (layer == 1) {
        lastDrawn_ = INT_MAX;
        dynamicSince_ = GetHouseView().GetFrameTime();
    }
    if (noRecurse) {
        return;
    }
    ContainmentIterator walk(this);
    walk.Next();
    for (cXObject* held = walk.Next(); held != nullptr; held = walk.Next()) {
        held->SetDrawLayer(layer, true);
    }
}

void cXObject::MarkDynamic(bool noClimb) {
    cXObject* outermost = this;
    if (!noClimb && module_ != nullptr) {
        // Bounded by the number of objects: a container chain cannot be longer.
        for (int32_t steps = module_->GetObjectCount(); steps > 0; --steps) {
            cXObject* container = outermost->GetContainer();
            if (container == nullptr || container == outermost) {
                break;
            }
            outermost = container;
        }
    }
    outermost->SetDrawLayer(1, noClimb);
}

int32_t cXObject::GetDynamicDuration() const {
    int32_t duration = kMinDynamicDuration;
    for (int16_t i = 0; i < GetContainerSlotCount(); ++i) {
        const cXObject* held = GetSlotObject(i);
        if (held != nullptr && held != this) {
            duration = std::max(duration, held->GetDynamicDuration());
        }
    }
    return duration;
}

void cXObject::SetScreenRect(const DrawRect& rect) {
    screenRect_ = rect;
    screenRect_.left = rect.left & ~3;
    screenRect_.right = (rect.right + 3) & ~3;
}
