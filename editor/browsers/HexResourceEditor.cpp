/*
 * Fetches one resource of a file by type and id and gives the base text viewer a title and a hex
 * dump of it. Both are made afresh at each call, and a failed lookup or lock comes back as a
 * message in place of the dump.
 */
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
    // The dump is a copy, so the handle can be unlocked before the text is returned.
    HUnlock(handle);
    return text;
}

// The file must not be null, which Title checks before calling. A resource that is not found is
// labelled with its type and id alone.
std::string HexResourceEditor::ResourceLabel(iResFile* file, uint32_t type, int16_t id) {
    std::string label;
    // High byte first: 0x42484156 gives B, H, A, V.
    for (int shift = 24; shift >= 0; shift -= 8)
        label += static_cast<char>((type >> shift) & 0xFF);
    label += " #" + std::to_string(id);
    const LookedAtResource resource = LookedAtResource::ById(file, type, id, nullptr);
    if (resource.Get() != nullptr) {
        uint8_t name[256] = {0};
        file->GetResourceName(resource.Get(), name);
        label += " \"" + std::string(reinterpret_cast<const char*>(name + 1), name[0]) + "\"";
    }
    // Clears whatever error the lookup or the name query left on the file, so that making a label
    // does not look like a failure later.
    file->SetError(0);
    return label;
}

std::string HexResourceEditor::Title() const {
    const std::string label = GetFile() != nullptr ? ResourceLabel(GetFile(), GetType(), GetId()) : std::string();
    return "Hex Resource Editor: " + label + InFileName();
}

std::string HexResourceEditor::Text() const {
    return DumpText(GetFile(), GetType(), GetId());
}
