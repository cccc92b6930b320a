// The main game view's keys, as tables of rows: a character or a virtual key with the modifiers it needs,
// the action it runs and whether the key then counts as handled. The view looks a key up and runs its
// row; a key feature adds a row here and leaves the view's dispatch as it is.
//
// The order a key goes through:
//   characters: the view's own zoom and redraw keys (OwnCharacters), then the current tool, then the
//               characters table (Characters), then the base window's character handling;
//   key downs:  the table (KeyDowns), then the current tool, then the base window's key handling;
//   key ups:    the table (KeyUps), then the current tool, whose answer replaces the table's; a key not
//               handled goes to the base window's key handling.
// For characters and key downs the first row found ends the lookup: a key it counts as handled stops
// there, and one it does not (its action has run) goes on to the base window alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

class cXRDTovisView;

// A row's action, run on the view with the key's code (the character or the virtual key).
using ViewKeyAction = void (*)(cXRDTovisView& view, uint32_t code);

// When a row applies besides its key and modifiers.
enum class ViewKeyWhen : uint8_t {
    kAlways,
    kWithHouseView,  // only while the game world has a house view
};

struct ViewKeyRow {
    uint32_t code;          // a character, or a virtual key (VK_...)
    uint32_t modifierMask;  // the modifier bits the row looks at (kJXMod...); 0 takes any modifiers
    uint32_t modifiers;     // the values those bits must have
    ViewKeyWhen when;
    ViewKeyAction action;  // null: the key is taken and nothing runs
    bool handled;          // false: after the action the key goes on to the base window
};

// The tables, in the order above.
namespace ViewKeys {
std::span<const ViewKeyRow> OwnCharacters();
std::span<const ViewKeyRow> Characters();
std::span<const ViewKeyRow> KeyDowns();
std::span<const ViewKeyRow> KeyUps();
}  // namespace ViewKeys

// The first row of the table for the code and the modifiers held; rows that need a house view count only
// when `hasHouseView`. Null when no row has the key.
const ViewKeyRow* FindViewKey(std::span<const ViewKeyRow> table, uint32_t code, uint32_t modifiers, bool hasHouseView);

// Looks the key up and runs its row's action on the view. Empty when no row has the key; otherwise whether
// the row counts the key as handled.
std::optional<bool> RunViewKey(std::span<const ViewKeyRow> table, cXRDTovisView& view, uint32_t code,
                               uint32_t modifiers, bool hasHouseView);
