/*
 * Fills the browser's tree from one file, type by type and then resource by resource, both counted
 * from 1. The item data set here is what the browser later reads back to learn which resource was
 * chosen.
 */
#include "editor/browsers/ResourceTreeItems.h"

#include <cstdio>

#include "editor/base/LookedAtResource.h"
#include "framework/gfx/controls/cJXTreeListWindow.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/BehaviorSwap.h"
#include "resfile/swap/StringSetSwap.h"

namespace {

// Null means that no swap procedure is passed for the type.
SwapProc SwapFor(uint32_t type) {
    if (type == TypeCode("BHAV"))
        return SwapBehavior;
    if (type == TypeCode("STR#"))
        return StringSetSwapProc;
    return nullptr;
}

}  // namespace

void AddResourceItems(cJXTreeListWindow& tree, iResFile* file) {
    const int16_t types = file->CountTypes();
    for (int16_t t = 1; t <= types; ++t) {
        const uint32_t type = file->GetIndType(t);
        const int16_t count = file->CountResources(type);
        char text[600];
        // The type's four bytes are printed from the highest down: 0x53545223 with three resources
        // reads "STR# [3]".
        std::snprintf(text, sizeof text, "%c%c%c%c [%d]", static_cast<char>(type >> 24), static_cast<char>(type >> 16),
                      static_cast<char>(type >> 8), static_cast<char>(type), count);
        const int32_t root = tree.InsertItem(text, static_cast<intptr_t>(type), cJXTreeListWindow::kNone);
        for (int16_t index = 1; index <= count; ++index) {
            // Only looked at: a resource the game holds stays loaded, untouched.
            const LookedAtResource resource = LookedAtResource::ByIndex(file, type, index, SwapFor(type));
            MacHandle* handle = resource.Get();
            // Skipped resources still count in the root's number, so a root can have fewer
            // children than it states.
            if (handle == nullptr)
                continue;
            uint8_t name[256] = {0};
            file->GetResourceName(handle, name);
            int16_t id = 0;
            file->GetResourceID(handle, &id);
            // The name is a Pascal string: name[0] is its length and the characters start at name
            // + 1, so the precision limits what is printed.
            std::snprintf(text, sizeof text, "#%d: \"%.*s\" size %d", id, name[0],
                          reinterpret_cast<const char*>(name + 1), GetHandleSize(handle));
            tree.InsertItem(text, id, root);
        }
    }
}
