// Dynamic objects kept from frame to frame: an object drawn with the same key as last frame (the same
// sprites, frames, places, flags and context) with nothing restored or drawn anew where it lies keeps
// its pixels, and is neither restored nor drawn again.
#include "XRD/device/AnimDevice.h"
#include "XRD/viewport/Viewport3D.h"
#include "sim/object/cXObject.h"
#include "view/drawing/ViewObjectSurface.h"
#include "view/geometry/LotTiles.h"
#include "view/house/HouseViewer.h"
#include "view/people/AnimationBrowserPreview.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteDrawLog.h"

bool HouseViewer::WasObjectKept(const cXObject* object) const {
    for (size_t i = 0; i < dynamicObjects_.size() && i < objectKept_.size(); ++i) {
        if (dynamicObjects_[i] == object)
            return keyingObjects_ && objectKept_[i] != 0;
    }
    return false;
}

bool HouseViewer::MayKeepObjects() const {
    if (viewport_ == nullptr || device_ == nullptr || smoothScrolling_ || GetDamageAge() != 1 ||
        HasAnimationBrowserPreview())
        return false;
    for (int32_t which = 0; which < kDamageDisplayCount; ++which) {
        if (damageDisplay_[which] != 0)
            return false;
    }
    return true;
}

bool HouseViewer::ObjectDrawKey(cXObject* object, std::vector<uint8_t>& key, JXRect& place) {
    const WorldPoint& position = object->GetPosition();
    CTilePt tile(position.h >> 4, position.v >> 4, 0);
    key.clear();
    place = JXRect{0, 0, 0, 0};
    const int32_t level = ShownLevelOf(*object);
    if (!IsInnerTile(tile.x, tile.y) || level == 0)
        return true;
    tile = tile.Rotate(rotation_);
    // With no target nothing is drawn, but every sprite gives its place.
    ViewObjectSurface surface(*this);
    surface.SetKey(&key);
    surface.GetViewContext().shade = GetTileLight(tile.x, tile.y);
    ObjectDrawContext context = surface.MakeContext(position, level, GetFrameTime());
    const DrawRect kept = object->GetScreenRect();
    object->ClearScreenBounds();
    const int16_t keptCut = object->GetDoorCut();
    if (IsDrawnCutDown(*object, level))
        object->SetDoorCut(1);
    const DrawRect drawn = object->Draw(context);
    object->SetDoorCut(keptCut);
    object->SetScreenRect(kept);
    if (!drawn.IsEmpty()) {
        place = JXRect{drawn.left + originX_, drawn.top + originY_, drawn.right + originX_, drawn.bottom + originY_};
        ClipRectToRect(&place, GetViewportRect());
    }
    return !surface.DrewLabel();
}

void HouseViewer::ForgetKeptObjects() {
    // Last frame's places go back to the static picture, as the device's list would have had them.
    if (objectsDrawnKnown_ && viewport_ != nullptr) {
        for (const ObjectDrawing& drawn : objectsDrawn_)
            viewport_->GetDamageList(GetDamageAge()).Add(drawn.place);
    }
    objectsDrawn_.clear();
    objectsDrawnKnown_ = false;
}

void HouseViewer::ChooseKeptObjects() {
    const size_t count = dynamicObjects_.size();
    objectsNow_.assign(count, ObjectDrawing{});
    objectKept_.assign(count, 0);
    const int32_t age = GetDamageAge();
    XRDDamageList& restore = viewport_->GetDamageList(age);
    keyingObjects_ = MayKeepObjects() && !buffersLocked_;
    if (!keyingObjects_) {
        ForgetKeptObjects();
        return;
    }
    bool keyed = true;
    {
        // Nothing is drawn and nothing logged: only the keys and places are wanted.
        const bool logging = SpriteDrawLog::IsRecording();
        SpriteDrawLog::SetRecording(false);
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        const SpriteBlitTarget kept = target;
        target.colour = nullptr;
        target.depth = nullptr;
        for (size_t i = 0; i < count; ++i) {
            cXObject* object = dynamicObjects_[i];
            objectsNow_[i].object = object;
            if (!IsCursorPart(object))
                keyed = ObjectDrawKey(object, objectsNow_[i].key, objectsNow_[i].place) && keyed;
        }
        target = kept;
        SpriteDrawLog::SetRecording(logging);
    }
    // Last frame's drawing of each object now dynamic, if it had one.
    std::vector<const ObjectDrawing*> before(count, nullptr);
    if (objectsDrawnKnown_ && keyed) {
        for (const ObjectDrawing& drawn : objectsDrawn_) {
            for (size_t i = 0; i < count; ++i) {
                if (dynamicObjects_[i] == drawn.object && before[i] == nullptr)
                    before[i] = &drawn;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            const ObjectDrawing* was = before[i];
            objectKept_[i] = was != nullptr && !IsCursorPart(dynamicObjects_[i]) && was->key == objectsNow_[i].key &&
                                     was->place.left == objectsNow_[i].place.left &&
                                     was->place.top == objectsNow_[i].place.top &&
                                     was->place.right == objectsNow_[i].place.right &&
                                     was->place.bottom == objectsNow_[i].place.bottom
                                 ? 1
                                 : 0;
        }
    }
    // What this frame restores or draws anew: nothing kept may lie under it. Each object given up adds
    // its places, which may give up others.
    XRDDamageList touched;
    touched.AddList(restore);
    touched.AddList(device_->GetDamageList(age));
    touched.AddList(viewport_->GetCurrentDamageList());
    const auto giveUpOverlapping = [&](const XRDDamageList& under) {
        bool changed = false;
        for (size_t i = 0; i < count; ++i) {
            if (objectKept_[i] != 0 && under.Overlaps(objectsNow_[i].place)) {
                objectKept_[i] = 0;
                changed = true;
            }
        }
        return changed;
    };
    for (bool changed = true; changed;) {
        XRDDamageList all = touched;
        for (size_t i = 0; i < count; ++i) {
            if (objectKept_[i] != 0)
                continue;
            all.Add(objectsNow_[i].place);
            if (before[i] != nullptr)
                all.Add(before[i]->place);
        }
        changed = giveUpOverlapping(all);
        if (changed)
            continue;
        // The restore merges its rectangles, and a merged one may reach over a kept object that no
        // rectangle added touched: the list is made here as the scene's preparation will make it.
        XRDDamageList restored = restore;
        AddRestoredPlaces(restored, before);
        restored.AddList(device_->GetDamageList(age));
        restored.ClipTo(viewport_->GetRect());
        changed = giveUpOverlapping(restored);
    }
    AddRestoredPlaces(restore, before);
}

void HouseViewer::AddRestoredPlaces(XRDDamageList& restore, const std::vector<const ObjectDrawing*>& before) const {
    // Last frame's places of objects not kept (or no longer dynamic) are restored.
    if (!objectsDrawnKnown_)
        return;
    for (const ObjectDrawing& drawn : objectsDrawn_) {
        bool kept = false;
        for (size_t i = 0; i < before.size(); ++i)
            kept = kept || (before[i] == &drawn && objectKept_[i] != 0);
        if (!kept)
            restore.Add(drawn.place);
    }
}
