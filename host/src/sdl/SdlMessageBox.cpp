/*
 * Shows a Windows-style message box through SDL: the type picks the buttons and icon, the texts
 * are converted to UTF-8, and the answer comes back as the Windows button id. An empty result
 * means SDL failed to show the box, which differs from a user closing it.
 */
#include "host/src/sdl/SdlMessageBox.h"

#include <vector>

#include "host/MessageBox.h"
#include "host/src/Cp1252.h"
#include "host/src/MessageBoxButtons.h"

namespace host::detail {

namespace {

// Types with the question or information icon, or with none, share SDL's information look.
Uint32 IconFlags(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

std::optional<int> ShowSdlMessageBox(SDL_Window* parent, const std::string& text, const std::string& caption,
                                     UINT type) {
    const auto buttons = ButtonsForType(type);
    bool hasCancel = false;
    for (const auto& button : buttons) {
        hasCancel = hasCancel || button.id == IDCANCEL;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) {
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        // Escape means Cancel; a box with a single button takes it for that button, as Windows does.
        if (buttons[i].id == IDCANCEL || (buttons.size() == 1)) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        data.push_back({flags, buttons[i].id, buttons[i].label});
    }
    // Kept in named variables because the box data holds only pointers into them, which must stay
    // valid until SDL_ShowMessageBox returns.
    const std::string textUtf8 = Cp1252ToUtf8(text);
    const std::string captionUtf8 = Cp1252ToUtf8(caption);
    SDL_MessageBoxData box{};
    // The direction flag keeps the buttons in the order of the list, the first one leftmost.
    box.flags = IconFlags(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parent;
    box.title = captionUtf8.c_str();
    box.message = textUtf8.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    // SDL also reports -1 when the box is closed without a button.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        return std::nullopt;
    }
    if (chosen < 0) {
        // Closed without a button: Cancel where there is one, else the only sensible answer.
        return hasCancel ? IDCANCEL : buttons.front().id;
    }
    return chosen;
}

}  // namespace host::detail
