/*
 * Draws up to eight house members as slots and keeps the selected slot in step with the
 * control-panel state. Create loads the slot pictures and works out the rectangles that Paint and
 * the click test share. A click sets the slot and tells the state, while each refresh goes the
 * other way: UpdatePersonInfo copies the selected person into the state, then SelectSlotForPerson
 * finds the slot again. That last step also compares what is shown with a stored snapshot, so an
 * unchanged panel is not repainted.
 */
#include "game/panels/cWinPeople.h"

#include <string>

#include "anim/person/cXPerson.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "game/panels/CPState.h"
#include "game/panels/PanelBitmapIds.h"
#include "game/panels/PanelSupport.h"
#include "game/shell/GameShell.h"
#include "host/VirtualKeys.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveModel.h"

namespace {

// Set by the first panel constructed and cleared only by that panel's destructor; a second panel
// made meanwhile never takes its place.
cWinPeople* gRegistered = nullptr;

struct Offset {
    int32_t x;
    int32_t y;
};
// The top left corner of each slot within the panel; Create adds the picture's size to get the
// full rectangle, and Paint adds the corner of the draw area.
constexpr Offset kSlotOffsets[cWinPeople::kSlotCount] = {{0, 0},    {142, 71}, {249, 0}, {0, 0},
                                                         {142, 74}, {249, 0},  {0, 0},   {142, 74}};
constexpr Offset kPortraitInset{19, 21};
// The motives the record holds, in its slot order.
constexpr int16_t kRecordMotives[CPState::kMotiveCount] = {7, 5, 6, 9, 8, 13, 15, 12, 11, 14, 3};
constexpr int16_t kMoodMotive = MotiveModel::kMood;
// Both comparisons with this bound are strict, so a mood of exactly 25 or -25 still counts as
// fine.
constexpr float kMoodBound = 25.0f;

JXRect Moved(const JXRect& rect, int32_t dx, int32_t dy) {
    return JXRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Gives the first frame of a strip of equal frames laid side by side. The width is divided as an
// integer, so a strip 100 wide in 3 parts gives frames of 33 and leaves the last column unused. A
// missing picture gives an empty rectangle.
JXRect WidthPart(cJXBMP* bitmap, int32_t parts) {
    if (bitmap == nullptr)
        return JXRect{0, 0, 0, 0};
    return JXRect{0, 0, bitmap->GetWidth() / parts, bitmap->GetHeight()};
}

// Copies frame `index` of a strip by shifting the first frame's rectangle sideways: a frame 40
// wide with index 2 reads columns 80 to 120. The target has the same size, so nothing is scaled.
// The caller must already hold the buffer's blit lock.
void BlitFrame(cIJXBuffer* buffer, cJXBMP* source, const JXRect& frame, int32_t index, int32_t x, int32_t y) {
    if (buffer == nullptr || source == nullptr)
        return;
    const int32_t width = frame.right - frame.left;
    const JXRect from{frame.left + width * index, frame.top, frame.right + width * index, frame.bottom};
    buffer->Blit(source, from, JXRect{x, y, x + width, y + frame.bottom - frame.top}, nullptr);
}

// Null when the shell, the house or the family is absent, so callers need only one test.
Family* CurrentFamily() {
    GameShell* shell = GameShell::GetInstance();
    House* house = shell != nullptr ? shell->GetHouse() : nullptr;
    return house != nullptr ? house->GetFamily() : nullptr;
}

}  // namespace

// For example 25.0 gives 0, 25.5 gives 1 and -30 gives 2. The result is also the column of the
// portrait strip, so the numbers must match the order of the frames in the picture.
int32_t PortraitMoodFrame(float mood) {
    if (mood < -kMoodBound)
        return 2;
    if (mood > kMoodBound)
        return 1;
    return 0;
}

cWinPeople* GetPeoplePanel() {
    return gRegistered;
}

cJXPieMenu* GetPeoplePieMenu() {
    return gRegistered != nullptr ? gRegistered->GetPieMenu() : nullptr;
}

cWinPeople::cWinPeople(CPState* state) : cJXWinGenDlg(kFrameWhole), mState(state) {
    if (gRegistered == nullptr)
        gRegistered = this;
}

// Destroy does nothing of its own when the panel was never created or is already gone, so it can
// be called here whatever happened before.
cWinPeople::~cWinPeople() {
    Destroy();
    if (gRegistered == this)
        gRegistered = nullptr;
}

bool cWinPeople::Create() {
    // A repeated call goes straight to the base, which keeps the pictures and the pie menu from
    // being loaded twice and the first set from being lost.
    if (IsCreated())
        return cJXWinGenDlg::Create();
    SetFrameBitmap(panels::LoadPanelBitmap(panelbmp::kPeopleFrame, false));
    SetSize(kWidth, kHeight);
    mNameFont = panels::GetPanelFont(1, 18, true, 255, 255, 255);
    panels::PreparePanel(*this);
    if (!cJXWinGenDlg::Create())
        return false;
    // Each slot picture holds two frames, plain and selected, so half its width is the slot's
    // width and also the width of its click area.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        mSlotFrames[slot] = panels::LoadPanelBitmap(panelbmp::kFirstPeopleSlot + slot, true);
        mSlotRects[slot] = Moved(WidthPart(mSlotFrames[slot], 2), kSlotOffsets[slot].x, kSlotOffsets[slot].y);
    }
    // These pictures belong to the roster and are only borrowed, which is why Destroy does not
    // delete them. A portrait strip has three mood frames, a plate strip two for plain and
    // selected. Places are relative to the slot, not to the panel, so one roster entry can be
    // drawn in whichever slot its member has.
    for (int32_t r = 0; r < kRosterSize; ++r) {
        mPortraits[r] = GetRosterImage1(r);
        mPortraitSources[r] = WidthPart(mPortraits[r], 3);
        mPortraitPlaces[r] = Moved(mPortraitSources[r], kPortraitInset.x, kPortraitInset.y);
        mPlates[r] = GetRosterImage2(r);
        mPlateSources[r] = WidthPart(mPlates[r], 2);
    }
    mPieMenu = new cJXPieMenu();
    mPieMenu->SetUserValue(MakeColor(187, 187, 187));
    mPieMenu->SetOuterRadius(100);
    mPieMenu->SetMargin(8);
    mPieMenu->SetOwner(this);
    // The menu owns its picture.
    mPieMenu->SetCentrePicture(panels::LoadPanelBitmap(panelbmp::kPeoplePiePicture, true));
    // Starts with no slot selected. The call also clears the state's person info and takes the
    // first snapshot of members and moods.
    SelectSlotForPerson(-1);
    return true;
}

bool cWinPeople::Destroy() {
    if (!IsCreated())
        return cJXWinGenDlg::Destroy();
    // The slot pictures were loaded for this panel and are owned by it, unlike the portraits and
    // plates.
    for (cJXBMP*& frame : mSlotFrames) {
        delete frame;
        frame = nullptr;
    }
    panels::ReleasePanelFont(mNameFont);
    panels::ReleasePanelBuffer(*this);
    if (mPieMenu != nullptr) {
        // A pie that never opened was never created, and only its Destroy frees the picture it owns.
        mPieMenu->SetCentrePicture(nullptr);
        // The window manager destroys the menu when there is one; without it the menu is deleted
        // directly. The pointer is cleared after either, so GetPeoplePieMenu gives null from then
        // on.
        if (gWinMgr != nullptr)
            gWinMgr->DestroyWindow(mPieMenu);
        else
            delete mPieMenu;
        mPieMenu = nullptr;
    }
    return cJXWinGenDlg::Destroy();
}

bool cWinPeople::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

bool cWinPeople::Paint() {
    cJXWinGenDlg::Paint();
    cIJXBuffer* buffer = GetDrawBuffer();
    // Without a buffer or its lock only the base's painting is shown; the paint still counts as
    // done.
    if (buffer == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect& draw = GetDrawRect();
    const int32_t count = HouseMemberCount();
    // A house may have more members than slots: a ninth member is neither drawn here nor found by
    // a click.
    for (int32_t i = 0; i < count && i < kSlotCount; ++i) {
        const int32_t r = HouseMember(i);
        const int32_t selected = i == mSelectedSlot ? 1 : 0;
        const JXRect& slot = mSlotRects[i];
        const int32_t left = draw.left + slot.left;
        const int32_t top = draw.top + slot.top;
        BlitFrame(buffer, mSlotFrames[i], WidthPart(mSlotFrames[i], 2), selected, left, top);
        // The slot itself is drawn first, so a member with no valid roster index shows an empty
        // slot. The check must come before the portrait and plate arrays are indexed with r.
        if (r < 0 || r >= kRosterSize)
            continue;
        cXPerson* person = FindRosterPerson(r);
        // A member with no person at the moment counts as mood 0 and gets the fine portrait.
        const float mood = person != nullptr ? person->GetMotive(kMoodMotive) : 0.0f;
        BlitFrame(buffer, mPortraits[r], mPortraitSources[r], PortraitMoodFrame(mood), left + mPortraitPlaces[r].left,
                  top + mPortraitPlaces[r].top);
        BlitFrame(buffer, mPlates[r], mPlateSources[r], selected, left + mPlateSources[r].left,
                  top + mPlateSources[r].top);
    }
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

// Coordinates are compared directly with the slot rectangles, so they are relative to the panel.
// All four edges count as inside, and where rectangles meet the lowest slot wins. A click outside
// the occupied slots goes to the dialog.
bool cWinPeople::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    const int32_t count = HouseMemberCount();
    for (int32_t i = 0; i < count && i < kSlotCount; ++i) {
        const JXRect& slot = mSlotRects[i];
        if (x >= slot.left && x <= slot.right && y >= slot.top && y <= slot.bottom) {
            mSelectedSlot = i;
            if (mState != nullptr)
                mState->SelectRosterPerson(HouseMember(i));
            // The slot has already been changed above, so the next refresh would see no change of
            // slot and might not repaint; the new highlight has to be asked for here.
            Invalidate();
            return true;
        }
    }
    return cJXWinGenDlg::OnMouseDownL(x, y, flags);
}

bool cWinPeople::OnNotify(uintptr_t code, uintptr_t value) {
    // For this notification the value is a key code, not a sending window.
    if (code != kJXNotifyPieKey || value != VK_SPACE)
        return false;
    if (Family* family = CurrentFamily()) {
        family->SelectNextMember();
        (void)family->GetSelectedMember();
    }
    // The end of the pie is posted as an event, not called from within its own notification. The
    // cast to cIJXWin comes first because the pointer travels as a plain number and must be that
    // of the window base.
    if (mPieMenu != nullptr && gWinMgr != nullptr)
        gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(mPieMenu)),
                           kPeoplePieOfferAgain);
    return true;
}

void cWinPeople::UpdatePersonInfo(CPState* state) {
    if (state == nullptr)
        return;
    int32_t r = state->GetRosterPerson();
    cXPerson* person = FindRosterPerson(r);
    if (person != nullptr) {
        // The name comes with its length in the first byte and the text after it: 3, 'B', 'o', 'b'
        // gives "Bob". A length byte reaches at most 255, so 256 bytes hold the longest name.
        uint8_t name[256] = {0};
        person->GetName(name);
        int32_t values[CPState::kMotiveCount] = {};
        // The record's slot i takes motive kRecordMotives[i], so slot 0 holds motive 7. The cast
        // drops the fraction toward zero: -3.7 becomes -3.
        for (int32_t i = 0; i < CPState::kMotiveCount; ++i)
            values[i] = static_cast<int32_t>(person->GetMotive(kRecordMotives[i]));
        state->SetPersonInfo(std::string(reinterpret_cast<const char*>(name + 1), name[0]), values);
    } else {
        state->ClearPersonInfo();
        // A roster index whose person cannot be found must not highlight a slot, so it is treated
        // as no selection.
        r = -1;
    }
    SelectSlotForPerson(r);
}

// Searches the members for the roster index and rebuilds the snapshot in the same pass. A negative
// index, or one that no slot holds, leaves nothing selected.
void cWinPeople::SelectSlotForPerson(int32_t rosterIndex) {
    const int32_t before = mSelectedSlot;
    bool changed = !mShownKnown;
    mShownKnown = true;
    mSelectedSlot = -1;
    const int32_t count = HouseMemberCount();
    // Goes over all eight slots, not just the occupied ones, so that a slot emptied by a departing
    // member is seen as changed.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const int32_t r = i < count ? HouseMember(i) : -1;
        // Empty slots have r = -1, so without the first test a search for -1 would select one of
        // them.
        if (rosterIndex >= 0 && r == rosterIndex)
            mSelectedSlot = i;
        int32_t mood = -1;
        if (r >= 0 && r < kRosterSize) {
            cXPerson* person = FindRosterPerson(r);
            // Only the mood frame is remembered, not the mood: going from 10 to 20 repaints
            // nothing, going from 20 to 30 changes the portrait and does.
            mood = PortraitMoodFrame(person != nullptr ? person->GetMotive(kMoodMotive) : 0.0f);
        }
        changed = changed || r != mShownMembers[i] || mood != mShownMoods[i];
        mShownMembers[i] = r;
        mShownMoods[i] = mood;
    }
    // Also clears info that UpdatePersonInfo has just stored, when the person exists but has no
    // slot in this house.
    if (mSelectedSlot < 0 && mState != nullptr)
        mState->ClearPersonInfo();
    if (changed || mSelectedSlot != before)
        Invalidate();
}
