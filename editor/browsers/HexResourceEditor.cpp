#include "editor/browsers/HexResourceEditor.h"

#include "editor/base/WindowKinds.h"
#include "editor/browsers/HexDumpText.h"
#include "editor/resources/DialogIds.h"
#include "resfile/base/MacHandle.h"
#include "resfile/files/iResFile.h"

HexResourceEditor* HexResourceEditor::Show(iResFile* file, uint32_t type, int16_t id) {
    return OpenViewer(new HexResourceEditor(file, type, id));
}

HexResourceEditor::HexResourceEditor(iResFile* file, uint32_t type, int16_t id)
    : ResourceTextViewer(kDialogHexResource, kKindHexResource, file, type, id, true) {}

std::string HexResourceEditor::DumpText(iResFile* file, uint32_t type, int16_t id) {
    MacHandle* handle = file != nullptr ? file->GetResource(type, id, nullptr) : nullptr;
    if (handle == nullptr)
        return "Could not get resource!";
    const uint8_t* data = HLock(handle);
    if (data == nullptr) {
        (void)file->FreeResource(handle);
        return "Could not lock handle!";
    }
    std::string text = HexDumpText(data, GetHandleSize(handle));
    HUnlock(handle);
    (void)file->FreeResource(handle);
    return text;
}

std::string HexResourceEditor::Text() const {
    return DumpText(GetFile(), GetType(), GetId());
}
