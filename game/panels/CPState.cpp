/*
 * Keeps what the control panel shows and what the player has chosen, and carries it between the
 * panels and the shell's simulator, house viewer and tools. Outward, setters store values,
 * MarkChanged gathers change bits, and Update hands the values on through the Apply methods before
 * it calls the subscribers and the panel. Inward, Refresh reads the live values back through
 * RefreshTexts and calls the same listeners. Choosing a tool only records it with its parameter;
 * ApplyTool or ApplyRosterPerson later makes it the current one.
 */
#include "game/panels/CPState.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "anim/person/cXPerson.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/platform/cQLDate.h"
#include "game/panels/PeopleRoster.h"
#include "game/panels/cWinCPanel.h"
#include "game/shell/GameShell.h"
#include "game/shell/SoundEffectPool.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "resfile/timing/FrameClock.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/BuyCatalogEntry.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "view/house/HouseViewer.h"
#include "view/tools/cTool.h"

namespace {

constexpr CPState::TabRecord kInitialTabs[CPState::kTabCount] = {
    {0, 3, {0, 0, 0}}, {0, 4, {1, 0, 0}}, {0, 2, {1, 0, 0}}, {0, 16, {1, 1, 1}}, {0, 0, {1, 1, 1}}, {0, 8, {1, 0, 0}},
    {0, 8, {1, 0, 0}}, {0, 8, {1, 1, 1}}, {0, 8, {1, 0, 0}}, {0, 8, {1, 0, 0}},  {0, 4, {1, 0, 0}}, {0, 0, {0, 0, 0}}};

// The objects of the build tab's "doors and windows" choices.
constexpr uint32_t kTabObjectGuids[4] = {0x86E0B5B7, 0xAD71A08F, 0xA64EA08D, 0xBB83A08A};

// These helpers ask the shell anew at each call and pass a null on, so callers must test the
// result each time.
GameShell* Shell() {
    return GameShell::GetInstance();
}
HouseViewer* View() {
    return Shell() != nullptr ? Shell()->GetHouseViewer() : nullptr;
}
cSimulator* Simulator() {
    return Shell() != nullptr ? Shell()->GetSimulator() : nullptr;
}
SoundEffectPool* Pool() {
    return Shell() != nullptr ? Shell()->GetSoundPool() : nullptr;
}
ToolSet* Tools() {
    return Shell() != nullptr ? Shell()->GetToolSet() : nullptr;
}

}  // namespace

CPState::CPState(cTovisApp* app) : app_(app) {
    // A byte copy, which is right only as long as TabRecord is plain data.
    std::memcpy(tabs_, kInitialTabs, sizeof(tabs_));
    for (int32_t list = 0; list < 2; ++list) {
        for (int32_t slot = 0; slot < kPickSlots; ++slot) {
            // An empty slot has the id -1, no entry and page 0.
            listIds_[list][slot] = -1;
            listEntries_[list][slot] = nullptr;
            listPages_[list][slot] = 0;
        }
    }
}

CPState::CPState(const CPState& other) = default;

// Members are copied by hand: the subscribers and the pick lists stay this object's own, and a
// member added to the class is not assigned until it is added here.
CPState& CPState::operator=(const CPState& other) {
    if (this == &other) {
        return *this;
    }
    mode_ = other.mode_;
    changed_ = other.changed_;
    lastUpdate_ = other.lastUpdate_;
    familyText_ = other.familyText_;
    dateText_ = other.dateText_;
    timeText_ = other.timeText_;
    fundsText_ = other.fundsText_;
    zoom_ = other.zoom_;
    rotation_ = other.rotation_;
    viewLevel_ = other.viewLevel_;
    paused_ = other.paused_;
    speed_ = other.speed_;
    wallMode_ = other.wallMode_;
    tool_ = other.tool_;
    panel_ = other.panel_;
    app_ = other.app_;
    buildTab_ = other.buildTab_;
    std::memcpy(tabs_, other.tabs_, sizeof(tabs_));
    std::memcpy(flags_, other.flags_, sizeof(flags_));
    return *this;
}

CPState::~CPState() = default;

void CPState::AttachPanel(cWinCPanel* panel) {
    panel_ = panel;
    // Forced, because the mode itself has not changed: this chooses the mode's tool again.
    SetMode(mode_, true);
    MarkChanged(kChangeAll);
}

void CPState::DetachPanel(const cWinCPanel* panel) {
    // A panel that is no longer the attached one changes nothing, so a late call from an old panel
    // cannot cut off its successor.
    if (panel_ == panel) {
        panel_ = nullptr;
    }
}

// Nothing is applied here. Several changes before the next Update add up in the mask and are
// handled together.
void CPState::MarkChanged(uint32_t bits) {
    changed_ = 1;
    changeMask_ |= bits;
}

void CPState::Update(bool force) {
    if (changed_ == 0 && !force) {
        return;
    }
    // A forced update acts as if everything had changed, whatever was marked.
    const uint32_t mask = force ? 0xffffffffu : changeMask_;
    changeMask_ = 0;
    Apply(mask);
    // Cleared before the subscribers and the panel are called, so a change that one of them marks
    // is kept for the next Update.
    changed_ = 0;
    subscribers_.Notify(mask);
    if (panel_ != nullptr) {
        panel_->Refresh(this);
    }
    lastUpdate_ = gFrameClock.GetTime();
}

void CPState::Apply(uint32_t mask) {
    // The state's reactions in the order they run, each called with the bits of its own that changed.
    // Bits without a reaction (undo state, mode, simulation stepped) only tell the panels.
    static constexpr struct {
        uint32_t bits;
        void (CPState::*apply)(uint32_t changed);
    } kReactions[] = {
        {kChangeZoom | kChangeRotation | kChangeViewLevel, &CPState::ApplyViewSettings},
        {kChangeSpeed, &CPState::ApplySpeed},
        {kChangeWallMode, &CPState::ApplyWallMode},
        {kChangeBuildTab | kChangeTabChoice | kChangeCatalogPick | kChangeCatalogView, &CPState::ApplyTool},
        {kChangeRosterPerson, &CPState::ApplyRosterPerson},
    };
    // With zoom and speed marked, ApplyViewSettings runs with the zoom bit alone and then
    // ApplySpeed; the other rows are passed over. A reaction runs once even if several of its bits
    // are set.
    for (const auto& reaction : kReactions) {
        if ((mask & reaction.bits) != 0) {
            (this->*reaction.apply)(mask & reaction.bits);
        }
    }
}

void CPState::ApplyViewSettings(uint32_t changed) {
    HouseViewer* view = View();
    if (view == nullptr) {
        return;
    }
    // Each setting is sent only for its own bit, so a zoom key does not set the viewer's rotation
    // or level again.
    if (changed & kChangeZoom) {
        view->SetZoom(zoom_, false);
    }
    if (changed & kChangeRotation) {
        view->SetRotation(rotation_, false);
    }
    if (changed & kChangeViewLevel) {
        view->SetViewLevel(viewLevel_);
    }
}

void CPState::ApplySpeed(uint32_t) {
    if (mode_ != kModeLive || Shell() == nullptr) {
        return;
    }
    cSimulator* simulator = Simulator();
    if (paused_ != 0) {
        // The simulator's speed is compared first, so the sounds are stopped only on the step from
        // running to paused, not at each later update while paused.
        if (simulator != nullptr && simulator->GetSpeed() != 0) {
            Shell()->SetSpeed(0);
            if (SoundEffectPool* pool = Pool()) {
                pool->StopAll();
            }
        }
    } else if (simulator != nullptr && simulator->GetSpeed() != speed_) {
        Shell()->SetSpeed(speed_);
    }
}

void CPState::ApplyWallMode(uint32_t) {
    if (HouseViewer* view = View()) {
        // Three modes go onto two switches of the viewer: cut down is 1 and false, cut away is 0
        // and true, standing is 0 and false. RefreshTexts reads them back the same way.
        view->SetWallMode(wallMode_ == kWallsCutDown ? 1 : 0);
        view->SetCutawayMode(wallMode_ == kWallsCutAway);
    }
}

void CPState::ApplyTool(uint32_t) {
    if (tool_ != nullptr) {
        if (gCurrentTool != tool_) {
            SetCurrentTool(tool_);
        }
        // Sent even when the tool is already current, because the choice may differ only in the
        // parameter, such as another floor for the floor tool.
        tool_->SetParameter(toolParameter_);
    } else {
        SetCurrentTool(nullptr);
    }
}

void CPState::ApplyRosterPerson(uint32_t) {
    // -1 is no choice yet: the family keeps whom it has selected.
    if (rosterPerson_ != -1) {
        SelectRosterPersonInFamily(rosterPerson_);
    }
    if (mode_ != kModeLive) {
        return;
    }
    SelectTool(kToolPicker, 0);
    if (tool_ != nullptr) {
        // SelectTool has only recorded the picker, and ApplyTool comes earlier in the order of
        // reactions, so the tool is made current here.
        SetCurrentTool(tool_);
    }
}

void CPState::Refresh() {
    RefreshTexts();
    // The pending bits are passed on but not cleared, and nothing is applied: the next Update
    // still handles them and tells the subscribers again.
    subscribers_.Notify(changeMask_);
    if (panel_ != nullptr) {
        panel_->Refresh(this);
    }
}

// The handler gets only those changed bits that are also in its mask. The returned id is what
// Unsubscribe needs.
CPState::SubscriptionId CPState::Subscribe(uint32_t changeMask, ChangeHandler refresh) {
    return subscribers_.Add(changeMask, std::move(refresh));
}

void CPState::Unsubscribe(SubscriptionId id) {
    subscribers_.Remove(id);
}

CPState::SubscriptionId CPState::SubscriberList::Add(uint32_t mask, ChangeHandler handler) {
    // Ids count up and are not taken from removed entries, so an old id cannot remove a newer
    // subscriber.
    const SubscriptionId id = nextId_++;
    entries_.push_back(Entry{id, mask, std::move(handler)});
    return id;
}

void CPState::SubscriberList::Remove(SubscriptionId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // An entry without a handler was removed during a running Notify and counts as gone
        // already.
        if (it->id != id || !it->handler) {
            continue;
        }
        // During the calls the entry stays, emptied, so that the walk over the list is not disturbed.
        if (notifying_ > 0) {
            it->handler = nullptr;
        } else {
            entries_.erase(it);
        }
        return;
    }
}

void CPState::SubscriberList::Notify(uint32_t changed) {
    // A depth and not a flag, because a handler may set off another Notify; entries may be erased
    // only when the outermost walk is over.
    ++notifying_;
    // Those that subscribe during the calls are not called this time.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // A subscriber for zoom and speed, told of speed and mode, is called with the speed bit
        // alone.
        const uint32_t met = entries_[i].mask & changed;
        if (met == 0 || !entries_[i].handler) {
            continue;
        }
        // A copy: the call may subscribe (growing the list) or unsubscribe this very entry.
        const ChangeHandler handler = entries_[i].handler;
        handler(met);
    }
    if (--notifying_ == 0) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.handler; });
    }
}

void CPState::RefreshTexts() {
    char text[64];
    // A house whose family has no name yet keeps the placeholder, so the label never goes blank.
    if (Shell() != nullptr && Shell()->GetHouse() != nullptr) {
        const Family* family = Shell()->GetHouse()->GetFamily();
        familyText_ = family != nullptr && !family->GetName().empty() ? family->GetName() : kNoFamilyName;
    }
    if (cSimulator* simulator = Simulator()) {
        // The simulator counts months from 1.
        const int32_t month = simulator->GetGlobal(kGlobalMonth);
        // Month 1 is the first abbreviation, at index 0; a number outside 1 to 12 also takes the
        // first one, which keeps the index inside the table.
        std::snprintf(text, sizeof(text), "%s %d, %d", kMonthAbbreviations[month >= 1 && month <= 12 ? month - 1 : 0],
                      simulator->GetGlobal(kGlobalDay), simulator->GetGlobal(kGlobalYear));
        dateText_ = text;
        const int32_t hour = simulator->GetGlobal(kGlobalHour);
        // Turns 24 hours into 12: hour 0 gives 11 % 12 + 1 = 12 AM, hour 12 gives 23 % 12 + 1 = 12
        // PM and hour 13 gives 24 % 12 + 1 = 1 PM.
        std::snprintf(text, sizeof(text), "%d:%02d %s", ((hour + 11) % 12) + 1, simulator->GetGlobal(kGlobalMinute),
                      hour < 12 ? "AM" : "PM");
        timeText_ = text;
        std::snprintf(text, sizeof(text), "$%d.00", simulator->GetFunds());
        fundsText_ = text;
        paused_ = simulator->GetSpeed() == 0 ? 1 : 0;
        // While paused the simulator reports 0, which is not taken over, so the state still knows
        // the speed to return to.
        if (paused_ == 0) {
            speed_ = simulator->GetSpeed();
        }
    }
    if (HouseViewer* view = View()) {
        zoom_ = view->GetZoom();
        rotation_ = view->GetRotation();
        viewLevel_ = view->GetViewLevel();
        // Cut down is asked first, so it wins if the viewer has both switches on.
        wallMode_ = view->GetWallMode() ? kWallsCutDown : (view->GetCutawayMode() ? kWallsCutAway : kWallsStanding);
    }
    if (Shell() != nullptr && Shell()->GetHouse() != nullptr) {
        rosterPerson_ = SelectedRosterIndex();
    }
}

void CPState::SetMode(int32_t mode, bool force) {
    if (mode == mode_ && !force) {
        return;
    }
    // This looks at the mode being left, as the new one is not stored yet: the undo history is
    // dropped on leaving build or buy mode, but not on entering them from live mode.
    if (mode_ != kModeLive) {
        if (ToolSet* tools = Tools()) {
            tools->GetUndoManager().ClearAll();
        }
    }
    // The panels follow the mode at the next tick even when nothing else changes then (a paused game
    // in options mode steps no simulation that would mark them).
    if (mode != mode_) {
        MarkChanged(kChangeMode);
    }
    mode_ = mode;
    // Build and buy mode come back with the tab or category last used there, live mode starts with
    // the picker, and the others have no tool.
    switch (mode) {
        case kModeBuild:
            SetBuildTab(buildTab_);
            break;
        case kModeBuy:
            SetBuyCategory(buyCategory_);
            break;
        case kModeLive:
            SelectTool(kToolPicker, 0);
            break;
        default:
            ClearTool();
            break;
    }
    SoundEffectPool* pool = Pool();
    if (pool != nullptr) {
        if (mode != kModeLive) {
            pool->StopAll();
        } else if (Simulator() != nullptr && Simulator()->GetSpeed() != 0) {
            pool->EmptyHook();
        }
    }
}

void CPState::SelectTool(int32_t toolId, int32_t parameter) {
    ToolSet* tools = Tools();
    // Without a tool set the choice becomes no tool, which ApplyTool then passes on as null.
    SetTool(tools != nullptr ? tools->SelectById(static_cast<int16_t>(toolId), parameter) : nullptr, parameter);
}

void CPState::SetTool(cTool* tool, int32_t parameter) {
    tool_ = tool;
    toolParameter_ = parameter;
}

void CPState::SelectObjectTool(uint32_t guid) {
    ObjectDefinition* definition = ObjectDefinitionRegistry::FindByGUID(guid);
    // A house object that is not registered leaves no tool chosen, so the previous object cannot
    // be placed by mistake.
    if (definition == nullptr) {
        ClearTool();
        return;
    }
    // The tool's parameter is the definition's sorted index, not its GUID.
    SelectTool(kToolObject, definition->GetSortedIndex());
    if (tool_ != nullptr) {
        // ApplyTool does not call SetCurrentTool for a tool that is already current, so on a
        // change from one object to another this pair is what restarts the tool.
        tool_->Deactivate();
        tool_->Activate();
    }
}

void CPState::SetBuildTab(int32_t tab) {
    // A number out of range leaves both the tab and the tool as they were.
    if (tab < 0 || tab >= kTabCount) {
        return;
    }
    buildTab_ = tab;
    const int32_t choice = tabs_[tab].choice;
    // Tabs 5 and 6 share the door tool and differ by its parameter. The floor tool counts from 1,
    // so choice 2 is sent as 3, while the wallpaper tool gets its choice unchanged. Tabs 2, 8, 9
    // and 10 have no case and so no tool.
    switch (tab) {
        case 0:
            // Choice 0 raises, 1 lowers, and any other value levels.
            SelectTool(choice == 0 ? kToolAvgUpDirt : choice == 1 ? kToolAvgDownDirt : kToolLevelDirt, 0);
            break;
        case 1:
            if (choice >= 0 && choice < 4) {
                SelectObjectTool(kTabObjectGuids[choice]);
            } else {
                ClearTool();
            }
            break;
        case 3:
            SelectTool(kToolFloor, choice + 1);
            break;
        case 4:
            SelectTool(kToolWall, 0);
            break;
        case 5:
            SelectTool(kToolDoor, 0);
            break;
        case 6:
            SelectTool(kToolDoor, 1);
            break;
        case 7:
            SelectTool(kToolWallpaper, choice);
            break;
        case 11:
            SelectTool(kToolAffectObject, 0);
            break;
        default:
            ClearTool();
            break;
    }
}

void CPState::SetTabChoice(int32_t choice) {
    // Stored per tab, so SetBuildTab finds it again when the player returns to this tab.
    tabs_[buildTab_].choice = choice;
    SetBuildTab(buildTab_);
}

void CPState::SetBuyCategory(int32_t category) {
    buyCategory_ = category;
    // The hand category always has its tool; category 3 has one only while an entry is picked, and
    // the remaining categories have none.
    if (category == kBuyCategoryHand) {
        SelectTool(kToolAffectObject, 0);
    } else if (category == 3 && pickEntry_ != nullptr) {
        SelectObjectTool(pickEntry_->GetGUID());
    } else {
        ClearTool();
    }
}

void CPState::ReloadPick() {
    // Any list number but 0 means the second list, which keeps the index within the two rows.
    const int32_t list = buyList_ == 0 ? 0 : 1;
    const int32_t slot = pickIndex_[list];
    // A slot out of range leaves the present pick standing.
    if (slot < 0 || slot >= kPickSlots) {
        return;
    }
    pickId_ = listIds_[list][slot];
    pickEntry_ = listEntries_[list][slot];
    pickPage_ = listPages_[list][slot];
}

void CPState::SetBuyList(int32_t list) {
    buyList_ = list;
    // Brings back the pick remembered for the new list; unlike the two index setters below, this
    // leaves the tool alone.
    ReloadPick();
}

void CPState::SetPickIndex0(int32_t index) {
    // Setting the same slot again returns before ClearTool, so it does not take the tool away from
    // the player.
    if (index == pickIndex_[0]) {
        return;
    }
    pickIndex_[0] = index;
    // Reloads from the list in use, so while the second list is shown the pick itself stays that
    // of the second list.
    ReloadPick();
    ClearTool();
}

void CPState::SetPickIndex1(int32_t index) {
    if (index == pickIndex_[1]) {
        return;
    }
    pickIndex_[1] = index;
    ReloadPick();
    ClearTool();
}

void CPState::SetPick(int32_t id, BuyCatalogEntry* entry) {
    pickId_ = id;
    pickEntry_ = entry;
    const int32_t list = buyList_ == 0 ? 0 : 1;
    const int32_t slot = pickIndex_[list];
    // Also kept in the list's slot, from which ReloadPick restores it when the player comes back.
    if (slot >= 0 && slot < kPickSlots) {
        listIds_[list][slot] = id;
        listEntries_[list][slot] = entry;
    }
    // Must come after the entry is stored, since category 3 takes the object for the tool from it.
    SetBuyCategory(3);
}

void CPState::SetPickValue(int32_t value) {
    pickPage_ = value;
    const int32_t list = buyList_ == 0 ? 0 : 1;
    const int32_t slot = pickIndex_[list];
    if (slot >= 0 && slot < kPickSlots) {
        listPages_[list][slot] = value;
    }
}

void CPState::ShowPickInfo() {
    if (pickEntry_ == nullptr) {
        HidePickInfo();
        return;
    }
    if (panel_ == nullptr) {
        return;
    }
    uint8_t name[256];
    uint8_t description[256];
    pickEntry_->GetName(name);
    pickEntry_->GetDescription(description);
    // Both texts start with a length byte, so the characters begin at the second byte: a 5
    // followed by "Chair" gives "Chair". A length byte is at most 255, so 256 bytes hold the
    // longest text.
    panel_->ShowCatalogPopup(cQLString(std::string(reinterpret_cast<const char*>(name + 1), name[0])),
                             cQLString(std::string(reinterpret_cast<const char*>(description + 1), description[0])),
                             pickEntry_->GetPrice(), pickEntry_->GetPicture());
}

void CPState::HidePickInfo() {
    if (panel_ != nullptr) {
        panel_->HideCatalogPopup();
    }
}

void CPState::Undo() {
    if (ToolSet* tools = Tools()) {
        tools->GetUndoManager().Undo();
    }
    // Marked even if there was nothing to undo, so the listeners can ask CanUndo and CanRedo
    // afresh.
    MarkChanged(kChangeUndo);
}

void CPState::Redo() {
    if (ToolSet* tools = Tools()) {
        tools->GetUndoManager().Redo();
    }
    MarkChanged(kChangeUndo);
}

bool CPState::CanUndo() const {
    ToolSet* tools = Tools();
    return tools != nullptr && tools->GetUndoManager().GetUndoCount() > 0;
}

bool CPState::CanRedo() const {
    ToolSet* tools = Tools();
    return tools != nullptr && tools->GetUndoManager().GetRedoCount() > 0;
}

void CPState::RotateDown() {
    // Adding 3 is a step back that never goes below zero: 2 becomes 1 and 0 becomes 3.
    rotation_ = (rotation_ + 3) % 4;
    MarkChanged(kChangeRotation);
}

void CPState::RotateUp() {
    rotation_ = (rotation_ + 1) % 4;
    MarkChanged(kChangeRotation);
}

void CPState::SelectRosterPerson(int32_t index) {
    if (index == -1) {
        return;
    }
    // Someone of the roster who is not there yet is created before being selected.
    if (::FindRosterPerson(index) == nullptr) {
        CreateRosterPerson(index);
    }
    // Choosing the person who is already selected centres the view on them instead, provided there
    // is a viewer and a position.
    if (index != SelectedRosterIndex()) {
        SelectRosterPersonInFamily(index);
    } else {
        int32_t x = 0;
        int32_t y = 0;
        if (HouseViewer* view = View(); view != nullptr && GetRosterPersonPosition(index, &x, &y)) {
            view->CenterOnWorldPoint(y, x);
        }
    }
    // Without a house there is no family to ask; the choice is kept as made.
    rosterPerson_ = Shell() != nullptr && Shell()->GetHouse() != nullptr ? SelectedRosterIndex() : index;
    // At the next Update this leads to ApplyRosterPerson, which in live mode also puts the picker
    // in hand.
    MarkChanged(kChangeRosterPerson);
}

cXObject* CPState::FindRosterPerson() const {
    // The leading colons are needed: inside the class the plain name means this method, which
    // hides the free function.
    return ::FindRosterPerson(rosterPerson_);
}

void CPState::RestoreForcedSpeed() {
    // Nothing happens unless a speed is being forced, so calling this without a ForceSpeed before
    // it leaves the speed alone.
    if (Shell() != nullptr && Shell()->IsSpeedForced()) {
        Shell()->RestoreSpeed();
    }
}

void CPState::ForceSpeed(int32_t speed) {
    if (Shell() != nullptr) {
        Shell()->ForceSpeed(speed);
    }
}
