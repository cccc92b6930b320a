// The live-mode people panel: a slot per member of the current house with the member's portrait (its
// frame shows the mood) and name plate; a click on a slot selects that person. Its refresh copies the
// selected person's name and motives into the control-panel state. It owns the game's pie menu, which
// the interaction picker fills; Space in the open pie moves to the next member and ends it with -2.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "game/panels/PeopleRoster.h"

class CPState;
class cJXBMP;
class cJXFont;
class cJXPieMenu;

// The pie answer that asks the picker to offer again.
constexpr int32_t kPeoplePieOfferAgain = -2;
// Mood frames of a portrait, by motive 3: fine (0), good (1) above +25, bad (2) below -25.
int32_t PortraitMoodFrame(float mood);

class cWinPeople : public cJXWinGenDlg {
public:
    static constexpr int32_t kWidth = 341;
    static constexpr int32_t kHeight = 150;
    static constexpr int32_t kSlotCount = 8;

    explicit cWinPeople(CPState* state);
    ~cWinPeople() override;

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnNotify(uintptr_t code, uintptr_t value) override;
    bool EndModal(int32_t result);

    // Live mode's refresh: the person-info record and the highlighted slot.
    void Refresh(CPState* state) { UpdatePersonInfo(state); }
    void UpdatePersonInfo(CPState* state);
    void SelectSlotForPerson(int32_t rosterIndex);

    int32_t GetSelectedSlot() const { return mSelectedSlot; }
    const JXRect& GetSlotRect(int32_t slot) const { return mSlotRects[slot]; }
    cJXPieMenu* GetPieMenu() const { return mPieMenu; }

private:
    CPState* mState;
    cJXBMP* mSlotFrames[kSlotCount] = {};
    JXRect mSlotRects[kSlotCount] = {};
    JXRect mPortraitSources[kRosterSize] = {};
    JXRect mPortraitPlaces[kRosterSize] = {};
    JXRect mPlateSources[kRosterSize] = {};
    cJXBMP* mPortraits[kRosterSize] = {};
    cJXBMP* mPlates[kRosterSize] = {};
    cJXFont* mNameFont = nullptr;
    cJXPieMenu* mPieMenu = nullptr;
    int32_t mSelectedSlot = -1;
    // What the last refresh found the panel showing: each slot's roster index and mood frame (-1 past
    // the members). The refresh runs every frame; the panel repaints only when this or the slot changes.
    int32_t mShownMembers[kSlotCount] = {};
    int32_t mShownMoods[kSlotCount] = {};
    bool mShownKnown = false;
};

// The registered people panel (the first panel made registers itself), and its pie menu; null without one.
cWinPeople* GetPeoplePanel();
cJXPieMenu* GetPeoplePieMenu();
