// The debug labels over objects: each object's name and id, and the tree its behaviour is in, as the
// label flags ask. They are drawn as each object is drawn, through the overlay hook of the object's
// draw context.
#include <cstdio>

#include "resfile/base/PString.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/cXObject.h"
#include "sim/tree/TreeSim.h"
#include "view/house/HouseViewer.h"

namespace {

// The label flags, by what they show.
constexpr int32_t kNamesOnObjects = 1;
constexpr int32_t kNamesOnPeople = 2;
constexpr int32_t kTreeNames = 3;
// How far each label's top is raised.
constexpr int32_t kNameRaise = 4;
constexpr int32_t kTreeRaise = 2;

}  // namespace

DrawRect HouseViewer::DrawObjectLabels(ObjectDrawSurface& surface, cXObject* object, int32_t x, int32_t y) const {
    DrawRect drawn;
    if (object == nullptr || (labelFlags_[0] | labelFlags_[1] | labelFlags_[2] | labelFlags_[3]) == 0)
        return drawn;
    const bool person = object->IsPerson();
    if (GetLabelFlag(kNamesOnObjects) || (GetLabelFlag(kNamesOnPeople) && person)) {
        uint8_t name[256];
        object->GetName(name);
        char id[16];
        std::snprintf(id, sizeof id, " %d", object->GetId());
        PStrAppendCStr(id, name, 255);
        drawn = RectUnion(drawn, surface.DrawLabelBox(x, y, zoom_, name, kNameRaise));
    }
    if (GetLabelFlag(kTreeNames) && (GetLabelFlag(kNamesOnObjects) || person)) {
        if (const TreeStackFrame* entry = object->FindSourceEntryFrame()) {
            uint8_t tree[256];
            entry->GetTreeName(tree);
            drawn = RectUnion(drawn, surface.DrawLabelBox(x, y, zoom_, tree, kTreeRaise));
        }
    }
    return drawn;
}
