#include "editor/browsers/HexResourceEditor.h"

#include "editor/base/LookedAtResource.h"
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
    if (file == nullptr)
        return "Could not get resource!";
    // Only looked at: a resource the game holds stays loaded, untouched.
    const LookedAtResource resource = LookedAtResource::ById(file, type, id, nullptr);
    MacHandle* handle = resource.Get();
    if (handle == nullptr)
        return "Could not get resource!";
    const uint8_t* data = HLock(handle);
    if (data == nullptr)
        return "Could not lock handle!";
    std::string text = HexDumpText(data, GetHandleSize(handle));
    HUnlock(handle);
    return text;
}

std::string HexResourceEditor::Text() const {
    return DumpText(GetFile(), GetType(), GetId());
}
