/*
 * Turns the object under the mouse into a list of interactions and a click into a queued one.
 * Hovering passes through Highlight, which has BuildEntries fill mEntries; a click repeats the
 * hover, shows a copy of those entries in a menu and hands the chosen one to GiveOrder or
 * RequestInteraction. mMode decides where the entries come from, which menu shows them and how the
 * choice is queued. Outside the reflexive mode nothing is offered until Activate has found a
 * person, so MouseMove calls it again while mPerson is 0.
 */
#include "game/tools/cObjPickerTool.h"

#include <cstring>

#include "anim/person/PieMenuHead.h"
#include "anim/person/cXPerson.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "game/panels/cWinPeople.h"
#include "game/shell/GameShell.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "resfile/menus/MenuWrap.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/cRotatableWorld.h"

// SetParameter(0) derives the mode from these two, so setting the tool anew does not drop a debug
// mode. The first alone gives kDebugMode, both give kDebugNoTargetMode, and the second alone has
// no effect.
bool cObjPickerTool::sFirstDebug = false;
bool cObjPickerTool::sSecondDebug = false;

namespace {

Family* CurrentFamily() {
    GameShell* shell = GameShell::GetInstance();
    House* house = shell != nullptr ? shell->GetHouse() : nullptr;
    return house != nullptr ? house->GetFamily() : nullptr;
}

cRotatableWorld* CurrentWorld() {
    GameShell* shell = GameShell::GetInstance();
    House* house = shell != nullptr ? shell->GetHouse() : nullptr;
    return house != nullptr ? house->GetWorld() : nullptr;
}

// Answers 0 when the shell, house, family or selection is missing; mPerson uses the same 0 for
// "nobody".
int16_t SelectedMemberId() {
    Family* family = CurrentFamily();
    cXObject* member = family != nullptr ? family->GetSelectedMember() : nullptr;
    return member != nullptr ? member->GetId() : 0;
}

}  // namespace

ObjectModule* cObjPickerTool::Module() {
    GameShell* shell = GameShell::GetInstance();
    House* house = shell != nullptr ? shell->GetHouse() : nullptr;
    return house != nullptr ? house->GetObjectModule() : nullptr;
}

// Changes the mode only: the person and the entries stay as they are until the next Activate or
// change of highlight.
void cObjPickerTool::SetParameter(int32_t parameter) {
    if (parameter != 0)
        mMode = kReflexiveMode;
    else if (sFirstDebug)
        mMode = sSecondDebug ? kDebugNoTargetMode : kDebugMode;
    else
        mMode = kPersonMode;
}

void cObjPickerTool::Activate() {
    cTool::Activate();
    mHeadlineTest = false;
    // The reflexive mode needs no family member, since the clicked object itself becomes the actor
    // in OfferOnce.
    if (mMode == kReflexiveMode) {
        mPerson = 0;
        return;
    }
    Family* family = CurrentFamily();
    // With nobody selected, the family is asked to select its next member, so that the tool has an
    // actor where one can be had.
    if (family != nullptr && family->GetSelectedMember() == nullptr)
        family->SelectNextMember();
    mPerson = SelectedMemberId();
}

// Takes the flags off the lit object and resets mHighlighted to 0, so that the next hover builds
// its entries afresh.
void cObjPickerTool::Deactivate() {
    Highlight(0);
}

void cObjPickerTool::Highlight(int16_t object) {
    // While the mouse stays on one object its entries are kept, not rebuilt. A caller that needs
    // fresh ones must go through Deactivate first.
    if (object == mHighlighted)
        return;
    ObjectModule* module = Module();
    // Both bits are cleared because the previous object may carry either one, depending on whether
    // it had entries.
    if (cXObject* previous = module != nullptr ? module->GetObject(mHighlighted) : nullptr)
        previous->SetFlags(previous->GetFlags() & ~(kPickerOfferFlag | kPickerNoOfferFlag));
    // The entries must be built before the flag is set, as an empty list selects the "no offer"
    // bit.
    BuildEntries(object);
    if (cXObject* next = module != nullptr ? module->GetObject(object) : nullptr)
        next->SetFlags(next->GetFlags() | (mEntries.empty() ? kPickerNoOfferFlag : kPickerOfferFlag));
    mHighlighted = object;
}

// Refills mEntries for one object. An unknown object leaves the list empty, which the callers read
// as nothing to offer.
void cObjPickerTool::BuildEntries(int16_t objectId) {
    mEntries.clear();
    ObjectModule* module = Module();
    cXObject* object = module != nullptr ? module->GetObject(objectId) : nullptr;
    if (object == nullptr)
        return;
    if (mMode == kDebugMode || mMode == kDebugNoTargetMode) {
        ObjectDefinition* definition = object->GetDefinition();
        const AnimationNameTable* names = definition != nullptr ? definition->animationNames.get() : nullptr;
        // Only kDebugNoTargetMode takes a person's own name table. RawName must choose the same
        // way, because the entries hold indices into the table picked here.
        if (mMode != kDebugMode && object->IsPerson() && definition->personAnimationNames != nullptr)
            names = definition->personAnimationNames.get();
        if (names == nullptr)
            return;
        // Index 0 is passed over and unnamed slots are left out, while the true index is kept:
        // with a count of 4 and no name at 2, the entries hold interactions 1 and 3.
        for (int32_t i = 1; i < names->GetCount(); ++i) {
            if (names->GetName(static_cast<int16_t>(i)) != nullptr)
                mEntries.push_back(Entry{objectId, 0, static_cast<int16_t>(i), 0, 0, 0});
        }
        return;
    }
    // The module needs no null test here, since the object found above came from it.
    cXObject* person = module->GetObject(mPerson);
    if (person == nullptr)
        return;
    const std::vector<OfferedInteraction> offered =
        mMode == kReflexiveMode ? OfferedInteractions(person, objectId, object->GetReflexiveTreeTable())
                                : PieInteractions(person, object);
    for (const OfferedInteraction& each : offered)
        mEntries.push_back(Entry{objectId, each.actionTree, each.interaction, 0, static_cast<int16_t>(each.value), 0});
}

void cObjPickerTool::MouseMove(int32_t, int32_t, int16_t object, const ToolEvent&) {
    // The tool may have been activated before there was a family member to select, so the search
    // is repeated on each move; while it fails, nothing is lit.
    if (mPerson == 0 && mMode != kReflexiveMode) {
        Activate();
        if (mPerson == 0)
            object = 0;
    }
    // In the person mode ClickedObject may replace the object under the mouse, and the highlight
    // and the entries then belong to its answer. The other modes keep the object as given.
    if (mMode == kPersonMode && object != 0) {
        ObjectModule* module = Module();
        const cXObject* clicked = ClickedObject(module != nullptr ? module->GetObject(object) : nullptr);
        object = clicked != nullptr ? clicked->GetId() : 0;
    }
    Highlight(object);
}

void cObjPickerTool::MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    // Each new offer starts with Deactivate because Highlight ignores an unchanged object;
    // resetting it to 0 makes the next pass rebuild the entries. Activate then reads the selected
    // person again.
    while (!OfferOnce(v, h, object, event)) {
        Deactivate();
        Activate();
    }
}

bool cObjPickerTool::OfferOnce(int32_t v, int32_t h, int16_t object, const ToolEvent& event) {
    // A click may come without a move before it, so the hover is repeated to bring mHighlighted
    // and mEntries to the clicked spot.
    MouseMove(v, h, object, event);
    if (mPerson == 0 && mMode != kReflexiveMode)
        return true;
    int16_t target = mHighlighted;
    int16_t actor = mPerson;
    if (mMode == kReflexiveMode)
        actor = target;
    // The actor stands in as target here, which keeps the target from being 0 and so avoids making
    // a floor object.
    if (mMode == kDebugNoTargetMode)
        target = actor;
    ObjectModule* module = Module();
    if (actor == 0 || module == nullptr)
        return true;

    // The floor object lives only as long as an interaction queued on it needs it: every other way out
    // of this offer, and a fresh offer, delete it, so that repeated clicks leave nothing behind.
    int16_t floorObject = 0;
    // Reached with target 0 only in kPersonMode and kDebugMode: the reflexive mode has left with
    // actor 0, and kDebugNoTargetMode has the actor as target.
    if (target == 0) {
        WorldPoint point{v, h};
        if (cRotatableWorld* world = CurrentWorld())
            world->ViewPointToWorld(point);
        cXObject* made = PlaceFloorSpot(module, module->GetObject(actor), point);
        if (made == nullptr)
            return true;
        floorObject = made->GetId();
        // The hover built its entries for object 0, so they are built again for the new floor
        // object.
        BuildEntries(floorObject);
        target = floorObject;
    }
    auto dropFloorObject = [&] {
        if (floorObject != 0)
            module->DeleteObject(floorObject);
    };
    if (mEntries.empty()) {
        dropFloorObject();
        return true;
    }
    // The answer is a place in the menu as it was shown. While it is open the game runs on, and the
    // control panel may set the tool anew (a new selection, a refresh), which clears the entries: the
    // choice is taken from what the player saw.
    std::vector<Entry> shown = mEntries;
    const int32_t answer = ShowMenu(shown, event);
    if (answer == kPickerOfferAgain) {
        dropFloorObject();
        return false;
    }
    // Valid answers run from 1 to the number of entries shown; kPickerNoChoice, being 0, ends the
    // click here. An answer of 3 takes shown[2].
    if (answer < 1 || answer > static_cast<int32_t>(shown.size())) {
        dropFloorObject();
        return true;
    }
    const Entry chosen = shown[static_cast<size_t>(answer - 1)];
    bool done = false;
    if (mMode == kPersonMode) {
        done = GiveOrder(module->GetObject(actor), target, chosen.interaction);
    } else if (mMode == kDebugMode || mMode == kDebugNoTargetMode) {
        // kDebugNoTargetMode passes 0 as the target; the actor put there earlier only served to
        // get past the floor case.
        done = module->RequestInteraction(actor, mMode == kDebugNoTargetMode ? 0 : target, chosen.interaction, 0);
    }
    if (!done)
        dropFloorObject();
    return true;
}

const char* cObjPickerTool::RawName(const cXObject* object, int16_t interaction) const {
    ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    if (definition == nullptr)
        return nullptr;
    const AnimationNameTable* names = definition->animationNames.get();
    if (mMode != kDebugMode && object->IsPerson() && definition->personAnimationNames != nullptr)
        names = definition->personAnimationNames.get();
    return names != nullptr ? names->GetName(interaction) : nullptr;
}

// The debug modes use a pop-up menu, whose command number is returned as the position. The person
// mode uses the pie menu, whose item numbers are translated back through itemId.
int32_t cObjPickerTool::ShowMenu(std::vector<Entry>& shown, const ToolEvent& event) {
    ObjectModule* module = Module();
    cJXPieMenu* pie = GetPeoplePieMenu();
    if (pie != nullptr)
        pie->RemoveAllItems();
    if (mMode == kDebugMode || mMode == kDebugNoTargetMode) {
        MenuWrap menu;
        for (const Entry& entry : shown) {
            const char* name =
                RawName(module != nullptr ? module->GetObject(entry.objectId) : nullptr, entry.interaction);
            // A missing name still adds a blank item, because leaving it out would shift the later
            // commands against their places in shown.
            menu.AppendItemC(name != nullptr ? name : "");
        }
        if (menu.GetItemCount() == 0)
            return kPickerNoChoice;
        POINT cursor{320, 240};
        if (!GetCursorPos(&cursor)) {
            cursor.x = 320;
            cursor.y = 240;
        }
        int16_t menuId = 0;
        int16_t command = 0;
        // MacPoint takes the vertical coordinate first, so y goes before x.
        menu.PopUpSelect(MacPoint{static_cast<int16_t>(cursor.y), static_cast<int16_t>(cursor.x)}, &menuId, &command);
        return menuId != 0 ? command : kPickerNoChoice;
    }
    if (pie == nullptr)
        return kPickerNoChoice;
    int16_t item = 0;
    for (Entry& entry : shown) {
        if (entry.objectId == 0)
            continue;
        cXObject* object = module != nullptr ? module->GetObject(entry.objectId) : nullptr;
        uint8_t name[256] = {0};
        if (object != nullptr && object->GetDefinition() != nullptr &&
            object->GetDefinition()->GetBehavior() != nullptr)
            object->GetDefinition()->GetBehavior()->GetTreeName(entry.actionTree, name);
        // The name is a length-prefixed string: name[0] holds the length and the text starts at
        // name + 1. When no behavior is found the length stays 0 and the item is added blank.
        pie->AddItem(cQLString(std::string(reinterpret_cast<const char*>(name + 1), name[0]).c_str()), nullptr);
        // Items count from 0 over the added entries only. If the second of three entries has
        // objectId 0, the third gets item 1, and choosing item 1 returns position 3.
        entry.itemId = item++;
    }
    AttachHeadToPieMenu(pie);
    // The high bit of GetKeyState is set while the button is down, so leftUp tells Popup whether
    // the click has already been released.
    const bool leftUp = (GetKeyState(VK_LBUTTON) & 0x8000) == 0;
    const int32_t chosen = pie->Popup(event.H(), event.V(), leftUp);
    DetachHeadFromPieMenu();
    // Tested before the search, since "offer again" is no item number and would otherwise end as
    // no choice.
    if (chosen == kPickerOfferAgain)
        return kPickerOfferAgain;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].objectId != 0 && shown[i].itemId == chosen)
            return static_cast<int32_t>(i + 1);
    }
    return kPickerNoChoice;
}

bool cObjPickerTool::CharTyped(uint32_t character, uint32_t modifiers) {
    Family* family = CurrentFamily();
    switch (character) {
        case ' ': {
            if (modifiers != 1 || family == nullptr)
                return false;
            family->SelectNextMember();
            // mPerson is read again at once, so that the next offer is made for the newly selected
            // member.
            mPerson = SelectedMemberId();
            if (cXObject* member = family->GetSelectedMember())
                member->ScrollViewsTo();
            return true;
        }
        case 'a':
        case 's':
        case 'x':
        case 'z': {
            cXObject* selected = family != nullptr ? family->GetSelectedMember() : nullptr;
            auto* person = dynamic_cast<cXPerson*>(selected);
            if (modifiers != 1 || person == nullptr)
                return false;
            // The first of these keys, whichever it is, only starts the test at icon 0 and id 0;
            // later presses step the values.
            if (!mHeadlineTest) {
                mHeadlineTest = true;
                mHeadlineIcon = 0;
                mHeadlineId = 0;
            } else if (character == 'a') {
                --mHeadlineId;
            } else if (character == 's') {
                ++mHeadlineId;
            } else if (character == 'x') {
                ++mHeadlineIcon;
            } else {
                --mHeadlineIcon;
            }
            if (mHeadlineId < 0)
                mHeadlineId = 0;
            if (mHeadlineIcon < -1)
                mHeadlineIcon = -1;
            // Icon -1, reached with 'z' from 0, shows mHeadlineId through ShowHeadline. From 0 up,
            // icon and id go to SetHeadlineIcons instead, and each branch passes -1 to the display
            // it does not use.
            if (mHeadlineIcon == -1) {
                person->SetHeadlineIcons(-1, -1, -1, 100, true);
                person->ShowHeadline(static_cast<int16_t>(mHeadlineId), -1);
            } else {
                person->ShowHeadline(-1, -1);
                person->SetHeadlineIcons(static_cast<int16_t>(mHeadlineIcon), static_cast<int16_t>(mHeadlineId), -1,
                                         100, true);
            }
            return true;
        }
        case 'n':
            mMode = kPersonMode;
            // The shared flags are set along with mMode; otherwise the next SetParameter(0) would
            // bring the old mode back.
            SetDebugFlags(false, false);
            return true;
        case 'p':
            mMode = kDebugMode;
            SetDebugFlags(true, false);
            return true;
        default:
            return false;
    }
}
