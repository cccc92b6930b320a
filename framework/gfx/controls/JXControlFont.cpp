/*
 * Takes fonts for controls from the framework's font system and gives back those a control owns.
 * Without a framework or font system, asking for a font gives null.
 */
#include "framework/gfx/controls/JXControlFont.h"

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXFontSys.h"

cIJXFontSys* ControlFontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

cJXFont* TakeControlFont(int32_t face, int32_t size, uint32_t style) {
    cIJXFontSys* fonts = ControlFontSystem();
    return fonts != nullptr ? fonts->GetFont(face, size, style, 0) : nullptr;
}

void GiveBackControlFont(cJXFont** font, bool* owned) {
    if (*owned) {
        // With no font system left the release is skipped.
        if (*font != nullptr && ControlFontSystem() != nullptr)
            ControlFontSystem()->ReleaseFont(*font);
        *font = nullptr;
    }
    *owned = false;
}
