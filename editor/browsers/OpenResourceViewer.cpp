/*
 * Picks a viewer by resource type, through one test that opening and re-pointing share, so a
 * viewer is reused only for the kind of resource it would have been opened for.
 */
#include "editor/browsers/OpenResourceViewer.h"

#include "editor/browsers/HexResourceEditor.h"
#include "editor/browsers/ResFileRecord.h"
#include "editor/browsers/StringResourceEditor.h"
#include "resfile/base/TypeCode.h"

namespace {

bool ShowsAsStrings(uint32_t type) {
    return type == TypeCode("STR#") || type == kCStringSetResType;
}

}  // namespace

ResourceTextViewer* OpenResourceViewer(const ResFileRecord& record, uint32_t type, int16_t id) {
    if (ShowsAsStrings(type))
        return StringResourceEditor::Show(record.file, type, id);
    return HexResourceEditor::Show(record.file, type, id);
}

bool PointResourceViewer(ResourceTextViewer* viewer, const ResFileRecord& record, uint32_t type, int16_t id) {
    // Both sides must agree: a string set (true) in a hex viewer (false) is refused, and so is a
    // null viewer.
    if (viewer == nullptr || ShowsAsStrings(type) != (dynamic_cast<StringResourceEditor*>(viewer) != nullptr))
        return false;
    viewer->ShowResource(record.file, type, id);
    return true;
}
