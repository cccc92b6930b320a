// The fonts controls take from the framework's font system and give back themselves.
#pragma once

#include <cstdint>

class cIJXFontSys;
class cJXFont;

// The face of the interface's fonts, and the size of the text of the list box, the combo box, the line
// input and the pie menu.
constexpr int32_t kJXControlFontFace = 1;
constexpr int32_t kJXControlFontSize = 15;
// The fixed-width face ("Courier New") of the font system's predefined faces, for dumps.
constexpr int32_t kJXFixedFontFace = 2;

// The framework's font system; null while there is none.
cIJXFontSys* ControlFontSystem();
// A font of the font system in colour 0; null without one.
cJXFont* TakeControlFont(int32_t face, int32_t size, uint32_t style);
// A font the control took (owned) goes back and is forgotten; a borrowed one stays. Owned is cleared.
void GiveBackControlFont(cJXFont** font, bool* owned);
