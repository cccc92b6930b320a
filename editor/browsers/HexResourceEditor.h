// The hex viewer of one resource: its bytes as a hex dump in the fixed-width face.
#pragma once

#include <cstdint>
#include <string>

#include "editor/browsers/ResourceTextViewer.h"

class HexResourceEditor : public ResourceTextViewer {
public:
    // Opens a new viewer; null when its window could not be made.
    static HexResourceEditor* Show(iResFile* file, uint32_t type, int16_t id);
    // The text the viewer shows for that resource.
    static std::string DumpText(iResFile* file, uint32_t type, int16_t id);
    // Its type, id and name: BHAV #4096 "Main".
    static std::string ResourceLabel(iResFile* file, uint32_t type, int16_t id);

protected:
    HexResourceEditor(iResFile* file, uint32_t type, int16_t id);
    std::string Title() const override;
    std::string Text() const override;
};
