#include "editor/browsers/OpenResourceViewer.h"

#include "editor/browsers/HexResourceEditor.h"
#include "editor/browsers/ResFileRecord.h"
#include "editor/browsers/StringResourceEditor.h"
#include "resfile/base/TypeCode.h"

void OpenResourceViewer(const ResFileRecord& record, uint32_t type, int16_t id) {
    if (type == TypeCode("STR#") || type == kCStringSetResType)
        StringResourceEditor::Show(record.file, type, id);
    else
        HexResourceEditor::Show(record.file, type, id);
}
