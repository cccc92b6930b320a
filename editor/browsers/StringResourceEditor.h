// The string viewer of one string set ('STR#' or 'CST'): its id, count and name, then each string
// numbered.
#pragma once

#include <cstdint>
#include <string>

#include "editor/browsers/ResourceTextViewer.h"

class StringResourceEditor : public ResourceTextViewer {
public:
    // Opens a new viewer; null when its window could not be made.
    static StringResourceEditor* Show(iResFile* file, uint32_t type, int16_t id);
    // The title and the text the viewer shows for that set.
    static std::string DumpTitle(iResFile* file, uint32_t type, int16_t id);
    static std::string DumpText(iResFile* file, uint32_t type, int16_t id);

protected:
    StringResourceEditor(iResFile* file, uint32_t type, int16_t id);
    std::string Title() const override;
    std::string Text() const override;
};
