/*
 * Binds the main view's keys to small functions through four constant tables and provides the
 * lookup that runs them. RunViewKey takes the first row that fits the key, calls its function with
 * the view and the key's code, and returns the row's answer on whether the key is used up. The
 * functions reach the panel state and the application through the view, and the simulator and
 * house viewer through the shell, and do nothing when one of these is null. The zoom, speed and
 * rotation keys only change the panel state and mark the change; CPState passes it on at its next
 * Update.
 */
#include "game/input/ViewKeyTable.h"

#include "editor/app/EditorInGame.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "game/app/cTovisApp.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/view/cXRDTovisView.h"
#include "host/VirtualKeys.h"
#include "resfile/timing/ProfileTimers.h"
#include "sim/house/cSimulator.h"
#include "sim/person/PersonMarkers.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr int16_t kGlobalWallsDebug = 11;

constexpr bool kHandled = true;
constexpr bool kPassedOn = false;

cSimulator* ShellSimulator() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetSimulator() : nullptr;
}

HouseViewer* ShellHouseViewer() {
    GameShell* shell = GameShell::GetInstance();
    return shell != nullptr ? shell->GetHouseViewer() : nullptr;
}

// ---- the actions

void OpenEditor(cXRDTovisView&, uint32_t) {
    StartEditorInGame();
}

// Zoom goes from 1 to 3. At the end of the range nothing is marked, so the key causes no needless
// update.
void ZoomIn(cXRDTovisView& view, uint32_t) {
    CPState* state = view.GetPanelState();
    if (state != nullptr && state->GetZoom() < 3) {
        state->SetZoom(state->GetZoom() + 1);
        state->MarkChanged(CPState::kChangeZoom);
    }
}

void ZoomOut(cXRDTovisView& view, uint32_t) {
    CPState* state = view.GetPanelState();
    if (state != nullptr && state->GetZoom() > 1) {
        state->SetZoom(state->GetZoom() - 1);
        state->MarkChanged(CPState::kChangeZoom);
    }
}

void RedrawAll(cXRDTovisView&, uint32_t) {
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->DamageAll();
}

// Only the flag changes; the chosen speed stays in the state. There is no test of the mode here
// because CPState::ApplySpeed itself acts in live mode alone.
void Pause(cXRDTovisView& view, uint32_t) {
    if (CPState* state = view.GetPanelState()) {
        state->SetPaused(true);
        state->MarkChanged(CPState::kChangeSpeed);
    }
}

// '1' to '4': the speed of that number, in live mode only.
void ChooseSpeed(cXRDTovisView& view, uint32_t character) {
    CPState* state = view.GetPanelState();
    if (state != nullptr && state->GetMode() == CPState::kModeLive) {
        // The digit's distance from '0' is the speed, so '3' gives 3. This holds only for digit
        // characters, so a row for another character needs an action of its own.
        state->SetSpeed(static_cast<int32_t>(character - '0'));
        state->SetPaused(false);
        state->MarkChanged(CPState::kChangeSpeed);
    }
}

void SpendFunds(cXRDTovisView&, uint32_t) {
    // Funds of 250 become 150 and 101 become 1, while 100 or less become 0, so the key cannot push
    // the funds below zero.
    if (cSimulator* simulator = ShellSimulator())
        simulator->SetFunds(simulator->GetFunds() >= 101 ? simulator->GetFunds() - 100 : 0);
}

void AddFunds(cXRDTovisView&, uint32_t) {
    if (cSimulator* simulator = ShellSimulator())
        simulator->SetFunds(simulator->GetFunds() + 1000);
}

void Quit(cXRDTovisView& view, uint32_t) {
    if (cTovisApp* app = view.GetApp())
        app->Quit(true);
}

void ToggleRadio(cXRDTovisView& view, uint32_t) {
    if (cTovisApp* app = view.GetApp())
        app->ToggleRadio();
}

// 'W' turns the walls' debug global on, 'w' off.
void WallsDebug(cXRDTovisView&, uint32_t character) {
    // Any character but 'W' writes 0, so a further row with this action would switch the global
    // off.
    if (cSimulator* simulator = ShellSimulator())
        simulator->SetGlobal(kGlobalWallsDebug, character == 'W' ? 1 : 0);
}

void ToggleDebugPanel(cXRDTovisView& view, uint32_t) {
    view.ToggleDebugPanel();
}

void ToggleLightingTweeker(cXRDTovisView& view, uint32_t) {
    view.ToggleLightingTweeker();
}

void GrowGrass(cXRDTovisView&, uint32_t) {
    Commander::Broadcast(kCmdGrowGrass, 0);
}

void HoldHand(cXRDTovisView& view, uint32_t) {
    view.HandKeyDown();
}

void DropHand(cXRDTovisView& view, uint32_t) {
    view.HandKeyUp();
}

// 'T' and 't': the profiling texts under the house view's frame rate, on or off.
void ProfileDisplay(cXRDTovisView&, uint32_t) {
    // The frame rate is set from the returned state and not flipped by itself, so the two cannot
    // drift apart when a press finds no house viewer.
    const bool on = ToggleProfileDisplay();
    if (HouseViewer* viewer = ShellHouseViewer())
        viewer->SetShowFrameRate(on);
}

// '`' the people's targets, '~' their route points, marked in the house view.
void PersonTargetMarkers(cXRDTovisView&, uint32_t) {
    gShowPersonTargets = !gShowPersonTargets;
}

void PersonRouteMarkers(cXRDTovisView&, uint32_t) {
    gShowPersonRoutePoints = !gShowPersonRoutePoints;
}

// The arrows scroll while they are held (game/view/HeldArrows.h).
void ArrowUp(cXRDTovisView& view, uint32_t key) {
    view.ArrowUp(key);
}

// Escape closes the buy catalogue's item card (nothing when none is open); the item stays chosen.
void CloseCatalogCard(cXRDTovisView& view, uint32_t) {
    if (CPState* state = view.GetPanelState())
        state->HidePickInfo();
}

void RotateDown(cXRDTovisView& view, uint32_t) {
    if (CPState* state = view.GetPanelState())
        state->RotateDown();
}

void RotateUp(cXRDTovisView& view, uint32_t) {
    if (CPState* state = view.GetPanelState())
        state->RotateUp();
}

void ArrowDown(cXRDTovisView& view, uint32_t key) {
    view.ArrowDown(key);
}

// ---- the rows

constexpr ViewKeyRow Character(uint32_t character, ViewKeyAction action, bool handled) {
    // With a mask of 0 the modifier test compares 0 with 0 and passes whatever is held. Shift
    // shows in the character itself, which is why 'D' and 'd' need a row each.
    return ViewKeyRow{character, 0, 0, ViewKeyWhen::kAlways, action, handled};
}

// Same row as for a character, but the code is a virtual key. The two number ranges overlap
// (VK_LEFT has the value of '%'), so the two kinds must not share a table.
constexpr ViewKeyRow Key(uint32_t key, ViewKeyAction action, bool handled) {
    return ViewKeyRow{key, 0, 0, ViewKeyWhen::kAlways, action, handled};
}

// A key of the house view, with Shift held or not.
constexpr ViewKeyRow ViewKey(uint32_t key, bool shift, ViewKeyAction action) {
    // Only the Shift bit is compared; Ctrl or Alt held as well makes no difference to the match.
    return ViewKeyRow{key, kJXModShift, shift ? kJXModShift : 0, ViewKeyWhen::kWithHouseView, action, kHandled};
}

// '@' has no action but counts as handled, so it is swallowed here before the tool or the later
// table sees it. 'R' redraws, while 'r' is left to the radio row in the other table.
constexpr ViewKeyRow kOwnCharacters[] = {
    Character('+', ZoomIn, kHandled),  Character('=', ZoomIn, kHandled),  Character('-', ZoomOut, kHandled),
    Character('_', ZoomOut, kHandled), Character('@', nullptr, kHandled), Character('R', RedrawAll, kHandled),
};

// Case matters in some pairs: 'M' takes funds and 'm' adds them, 'W' and 'w' set opposite values,
// and 'e' and 'g' have no capital row.
constexpr ViewKeyRow kCharacters[] = {
    Character('0', Pause, kPassedOn),
    Character('1', ChooseSpeed, kPassedOn),
    Character('2', ChooseSpeed, kPassedOn),
    Character('3', ChooseSpeed, kPassedOn),
    Character('4', ChooseSpeed, kPassedOn),
    Character('D', ToggleDebugPanel, kHandled),
    Character('d', ToggleDebugPanel, kHandled),
    Character('L', ToggleLightingTweeker, kHandled),
    Character('l', ToggleLightingTweeker, kHandled),
    Character('T', ProfileDisplay, kHandled),
    Character('t', ProfileDisplay, kHandled),
    Character('`', PersonTargetMarkers, kHandled),
    Character('~', PersonRouteMarkers, kHandled),
    Character('M', SpendFunds, kHandled),
    Character('m', AddFunds, kHandled),
    Character('Q', Quit, kHandled),
    Character('q', Quit, kHandled),
    Character('r', ToggleRadio, kHandled),
    Character('W', WallsDebug, kPassedOn),
    Character('w', WallsDebug, kPassedOn),
    Character('e', OpenEditor, kPassedOn),
    Character('g', GrowGrass, kHandled),
};

// An arrow has one row with Shift and one without, and at most one of them fits a given press.
// Shift with Up or Down is taken and does nothing, so it does not scroll. Without a house view no
// arrow row applies and the key goes on.
constexpr ViewKeyRow kKeyDowns[] = {
    Key(VK_ESCAPE, CloseCatalogCard, kPassedOn),
    Key(VK_TAB, HoldHand, kHandled),
    ViewKey(VK_LEFT, true, RotateDown),
    ViewKey(VK_RIGHT, true, RotateUp),
    ViewKey(VK_UP, true, nullptr),
    ViewKey(VK_DOWN, true, nullptr),
    ViewKey(VK_LEFT, false, ArrowDown),
    ViewKey(VK_RIGHT, false, ArrowDown),
    ViewKey(VK_UP, false, ArrowDown),
    ViewKey(VK_DOWN, false, ArrowDown),
};

// The arrow rows ask for neither a Shift state nor a house view, unlike their key-down rows. A
// release thus reaches the view even when Shift was pressed or the house view went away while the
// arrow was held.
constexpr ViewKeyRow kKeyUps[] = {
    Key(VK_TAB, DropHand, kHandled), Key(VK_LEFT, ArrowUp, kPassedOn), Key(VK_RIGHT, ArrowUp, kPassedOn),
    Key(VK_UP, ArrowUp, kPassedOn),  Key(VK_DOWN, ArrowUp, kPassedOn),
};

}  // namespace

namespace ViewKeys {
// The spans point at constant arrays that live as long as the program, so callers may keep them
// and the row pointers taken from them.
std::span<const ViewKeyRow> OwnCharacters() {
    return kOwnCharacters;
}
std::span<const ViewKeyRow> Characters() {
    return kCharacters;
}
std::span<const ViewKeyRow> KeyDowns() {
    return kKeyDowns;
}
std::span<const ViewKeyRow> KeyUps() {
    return kKeyUps;
}
}  // namespace ViewKeys

const ViewKeyRow* FindViewKey(std::span<const ViewKeyRow> table, uint32_t code, uint32_t modifiers, bool hasHouseView) {
    for (const ViewKeyRow& row : table) {
        // For Left with Shift held, the masked bits equal Shift and the rotation row fits; without
        // Shift they are 0, that row is passed over and the scrolling row further down fits.
        if (row.code != code || (modifiers & row.modifierMask) != row.modifiers)
            continue;
        // The search goes on after such a row, so a later row for the same key can still serve
        // when there is no house view.
        if (row.when == ViewKeyWhen::kWithHouseView && !hasHouseView)
            continue;
        return &row;
    }
    return nullptr;
}

std::optional<bool> RunViewKey(std::span<const ViewKeyRow> table, cXRDTovisView& view, uint32_t code,
                               uint32_t modifiers, bool hasHouseView) {
    const ViewKeyRow* row = FindViewKey(table, code, modifiers, hasHouseView);
    if (row == nullptr)
        return std::nullopt;
    // A row without an action still returns its answer below, which is how a key is blocked.
    if (row->action != nullptr)
        row->action(view, code);
    return row->handled;
}
