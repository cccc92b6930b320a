/*
 * Copies the label up to the first tab, dropping an ampersand that has a label character after it;
 * one at the end or before the tab stays.
 */
#include "framework/gfx/controls/MenuItemText.h"

MenuItemText SplitMenuItemText(const char* text, int32_t length) {
    MenuItemText shown;
    int32_t i = 0;
    for (; i < length && text[i] != '\0' && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < length && text[i + 1] != '\0' && text[i + 1] != '\t') {
            ++i;
            // "A&&&B" gives "A&B" with position 2 underlined.
            if (text[i] != '&' && shown.underlined < 0)
                shown.underlined = static_cast<int32_t>(shown.label.size());
        }
        shown.label += text[i];
    }
    if (i < length && text[i] == '\t')
        for (++i; i < length && text[i] != '\0'; ++i)
            shown.shortcut += text[i];
    return shown;
}
