// The model behind the control panel and the other panels: mode, view settings, speed, the chosen
// tool and build tab, the buy selections, the roster person and the texts the panels show. Panels and
// keys change it through setters and mark what changed; Update applies the marks once per game tick.
//
// A panel does not hook into the state's code: it subscribes once, with the change bits it shows and
// its refresh, and unsubscribes when it goes (see Subscribe).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/world/HouseView.h"

class cTool;
class cTovisApp;
class cWinCPanel;
class cXObject;
class BuyCatalogEntry;

class CPState {
public:
    // The modes of the panels, and the change bits that MarkChanged takes: the one home of both for the
    // panels, the keys and the game view.
    static constexpr int32_t kModeBuild = 0;
    static constexpr int32_t kModeBuy = 1;
    static constexpr int32_t kModeLive = 2;
    static constexpr int32_t kModeOptions = 3;

    // How the panels show the walls: standing, cut down, or cut away round the rooms in view.
    static constexpr int32_t kWallsStanding = 0;
    static constexpr int32_t kWallsCutDown = 1;
    static constexpr int32_t kWallsCutAway = 2;

    static constexpr uint32_t kChangeStepped = 0x1;
    static constexpr uint32_t kChangeMode = 0x2;
    static constexpr uint32_t kChangeUndo = 0x4;
    static constexpr uint32_t kChangeRosterPerson = 0x8;
    static constexpr uint32_t kChangeBuildTab = 0x10;
    static constexpr uint32_t kChangeTabChoice = 0x20;
    static constexpr uint32_t kChangeSpeed = 0x40;
    static constexpr uint32_t kChangeWallMode = 0x80;
    static constexpr uint32_t kChangeViewLevel = 0x100;
    static constexpr uint32_t kChangeCatalogPick = 0x200;
    static constexpr uint32_t kChangeCatalogView = 0x400;
    static constexpr uint32_t kChangeRotation = 0x800;
    static constexpr uint32_t kChangeZoom = 0x1000;
    static constexpr uint32_t kChangeAll = 0xffff;

    // The family label before a house is read, and for a family without a name.
    static constexpr const char* kNoFamilyName = "No Family Name";

    static constexpr int32_t kTabCount = 12;
    // Whether a build tab selects a tool (SetBuildTab); the build panel shows the others disabled.
    static constexpr bool BuildTabSelectsTool(int32_t tab) {
        return tab >= 0 && tab < kTabCount && tab != 2 && tab != 8 && tab != 9 && tab != 10;
    }
    // The buy categories of the catalogue's three buttons: 0 the hand, 1 chooses no tool (its button is
    // shown disabled), 2 leaves the hand and so sells what it holds.
    static constexpr int32_t kBuyCategoryHand = 0;
    static constexpr int32_t kBuyCategoryNone = 1;
    static constexpr int32_t kBuyCategorySell = 2;
    static constexpr int32_t kPickSlots = 7;
    static constexpr int32_t kMotiveCount = 11;

    struct TabRecord {
        int32_t choice;
        int32_t choiceCount;
        uint8_t options[3];
    };

    // What a subscriber is called with: the bits of its change mask that changed.
    using ChangeHandler = std::function<void(uint32_t changed)>;
    // Names a subscription; 0 is never one.
    using SubscriptionId = uint32_t;

    explicit CPState(cTovisApp* app);
    // A copy starts without subscribers (they subscribed to the state they show), and assignment keeps
    // the target's own.
    CPState(const CPState& other);
    CPState& operator=(const CPState& other);
    virtual ~CPState();

    void AttachPanel(cWinCPanel* panel);
    // The panel is going away: the state forgets it and changes nothing else. The game's windows, the
    // catalogue among them, may be gone already, so nothing is applied anew.
    void DetachPanel(const cWinCPanel* panel);
    // The application the panels ask to load, save and leave houses.
    cTovisApp* GetApp() const { return app_; }
    void MarkChanged(uint32_t bits);
    // Applies the marked changes to the game (the house view, the simulator's speed, the tools), then
    // tells the subscribers whose mask meets them, and refreshes the control panel.
    void Update(bool force);
    // Reads the texts and view settings back from the game, tells the subscribers whose mask meets the
    // bits marked so far, and refreshes the control panel.
    void Refresh();
    // Calls `refresh` with the changed bits of `changeMask`: once per Update that applies any of them
    // (every bit when forced), after the game has taken them, and on Refresh. Subscribers are called in
    // the order they subscribed; one that subscribes during the calls is first called on the next.
    SubscriptionId Subscribe(uint32_t changeMask, ChangeHandler refresh);
    // No more calls for the subscription, from now on (also during the calls); an id that is not
    // subscribed is ignored.
    void Unsubscribe(SubscriptionId id);
    void RefreshTexts();
    void SetMode(int32_t mode, bool force);

    void SelectTool(int32_t toolId, int32_t parameter);
    void SetTool(cTool* tool, int32_t parameter);
    void SelectObjectTool(uint32_t guid);
    void SetBuildTab(int32_t tab);
    void SetTabChoice(int32_t choice);
    void SetBuyCategory(int32_t category);
    void SetBuyList(int32_t list);
    void SetPickIndex0(int32_t index);
    void SetPickIndex1(int32_t index);
    void SetPick(int32_t id, BuyCatalogEntry* entry);
    void SetPickValue(int32_t value);
    void ShowPickInfo();
    void HidePickInfo();

    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void RotateDown();
    void RotateUp();
    bool CanZoomIn() const { return zoom_ < HouseView::kMaxZoom; }
    bool CanZoomOut() const { return zoom_ > HouseView::kMinZoom; }
    bool IsLiveMode() const { return mode_ == kModeLive; }
    void SelectRosterPerson(int32_t index);
    // The selected roster person's object on the plot; null when not there.
    cXObject* FindRosterPerson() const;
    void RestoreForcedSpeed();
    void ForceSpeed(int32_t speed);

    int32_t GetMode() const { return mode_; }
    bool IsChanged() const { return changed_ != 0; }
    uint32_t GetChangeMask() const { return changeMask_; }
    uint32_t GetLastUpdate() const { return lastUpdate_; }
    const std::string& GetFamilyText() const { return familyText_; }
    const std::string& GetDateText() const { return dateText_; }
    const std::string& GetTimeText() const { return timeText_; }
    const std::string& GetFundsText() const { return fundsText_; }
    void SetFamilyText(const std::string& text) { familyText_ = text; }
    void SetDateText(const std::string& text) { dateText_ = text; }
    void SetTimeText(const std::string& text) { timeText_ = text; }
    void SetFundsText(const std::string& text) { fundsText_ = text; }
    int32_t GetZoom() const { return zoom_; }
    void SetZoom(int32_t zoom) { zoom_ = zoom; }
    int32_t GetRotation() const { return rotation_; }
    void SetRotation(int32_t rotation) { rotation_ = rotation; }
    int32_t GetViewLevel() const { return viewLevel_; }
    void SetViewLevel(int32_t level) { viewLevel_ = level; }
    bool IsPaused() const { return paused_ != 0; }
    void SetPaused(bool paused) { paused_ = paused ? 1 : 0; }
    int32_t GetSpeed() const { return speed_; }
    void SetSpeed(int32_t speed) { speed_ = speed; }
    int32_t GetWallMode() const { return wallMode_; }
    void SetWallMode(int32_t mode) { wallMode_ = mode; }
    cTool* GetTool() const { return tool_; }
    int32_t GetToolParameter() const { return toolParameter_; }
    const std::string& GetPersonInfo() const { return personName_; }
    // The selected person's name and motive record; cleared to "" and zeros.
    void SetPersonInfo(const std::string& name, const int32_t (&values)[kMotiveCount]) {
        personName_ = name;
        for (int32_t i = 0; i < kMotiveCount; ++i)
            personValues_[i] = values[i];
    }
    void ClearPersonInfo() { SetPersonInfo("", {}); }
    // Slot 0..10 of the person-info record; 0 outside it.
    int32_t GetPersonValue(int32_t slot) const { return slot >= 0 && slot < kMotiveCount ? personValues_[slot] : 0; }
    int32_t GetBuildTab() const { return buildTab_; }
    int32_t GetTabChoice() const { return tabs_[buildTab_].choice; }
    int32_t GetTabChoiceCount() const { return tabs_[buildTab_].choiceCount; }
    uint8_t GetTabOption(int32_t n) const { return tabs_[buildTab_].options[n]; }
    int32_t GetBuyCategory() const { return buyCategory_; }
    int32_t GetBuyList() const { return buyList_; }
    int32_t GetPickIndex0() const { return pickIndex_[0]; }
    int32_t GetPickIndex1() const { return pickIndex_[1]; }
    int32_t GetPickId() const { return pickId_; }
    BuyCatalogEntry* GetPickEntry() const { return pickEntry_; }
    int32_t GetPickValue() const { return pickPage_; }
    int32_t GetRosterPerson() const { return rosterPerson_; }
    cWinCPanel* GetPanel() const { return panel_; }

private:
    // The subscribers in the order they subscribed. Copying gives an empty list and assigning leaves the
    // target's, so that the state's copy constructor and assignment need not know of them.
    class SubscriberList {
    public:
        SubscriberList() = default;
        SubscriberList(const SubscriberList&) {}
        SubscriberList& operator=(const SubscriberList&) { return *this; }

        SubscriptionId Add(uint32_t mask, ChangeHandler handler);
        void Remove(SubscriptionId id);
        void Notify(uint32_t changed);

    private:
        struct Entry {
            SubscriptionId id;
            uint32_t mask;
            ChangeHandler handler;  // empty once unsubscribed during the calls
        };
        std::vector<Entry> entries_;
        SubscriptionId nextId_ = 1;
        int32_t notifying_ = 0;
    };

    // The state's own reactions, each pushing what its bits stand for into the game. They are the
    // state's rather than the game view's: what a panel or a key sets is applied with or without a view.
    void Apply(uint32_t mask);
    void ApplyViewSettings(uint32_t changed);
    void ApplySpeed(uint32_t changed);
    void ApplyWallMode(uint32_t changed);
    void ApplyTool(uint32_t changed);
    void ApplyRosterPerson(uint32_t changed);
    void ReloadPick();
    void ClearTool() { SetTool(nullptr, -1); }

    int32_t mode_ = kModeOptions;
    uint8_t changed_ = 1;
    uint32_t changeMask_ = 0;
    uint32_t lastUpdate_ = 0;
    std::string familyText_ = kNoFamilyName;
    std::string dateText_ = "April 19";
    std::string timeText_ = "5:07 PM";
    std::string fundsText_ = "$50000.00";
    int32_t zoom_ = 1;
    int32_t rotation_ = 0;
    int32_t viewLevel_ = 1;
    uint8_t paused_ = 0;
    int32_t speed_ = 2;
    int32_t wallMode_ = 0;
    cTool* tool_ = nullptr;
    int32_t toolParameter_ = -1;
    cWinCPanel* panel_ = nullptr;
    cTovisApp* app_;
    std::string personName_;
    int32_t personValues_[kMotiveCount] = {};
    int32_t buildTab_ = 11;
    TabRecord tabs_[kTabCount];
    uint8_t flags_[2] = {0, 0};
    int32_t buyCategory_ = 3;
    int32_t buyList_ = 1;
    int32_t pickIndex_[2] = {0, 0};
    int32_t pickId_ = -1;
    BuyCatalogEntry* pickEntry_ = nullptr;
    int32_t pickPage_ = 0;
    int32_t listIds_[2][kPickSlots];
    BuyCatalogEntry* listEntries_[2][kPickSlots];
    int32_t listPages_[2][kPickSlots];
    int32_t rosterPerson_ = -1;
    uint8_t extra_ = 0;
    SubscriberList subscribers_;
};
