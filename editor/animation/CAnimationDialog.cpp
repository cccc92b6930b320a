/*
 * Runs a dialog whose controls change live preview characters while the house view's drawing moves
 * and shows them. The constructor installs DrawPreviewInHouse as the drawing hook; each call
 * reaches DrawPreview, which stores the frame time for the handlers, animates the characters and
 * then refreshes the controls if mControlsNeedUpdate is set. The handlers write straight to the
 * selected character's skeleton and its practices, and a change that the controls must reflect
 * raises that flag instead of refreshing at once. gOpenBrowser ties the hook to the object from
 * construction to destruction, so closing the window must end in the destructor.
 */
#include "editor/animation/CAnimationDialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "XRD/algebra/Transform3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/Skill.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/WindowKinds.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXSpinnerWindow.h"
#include "host/MessageBox.h"
#include "host/PlaySound.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/lighting/LightingRig.h"
#include "view/people/AnimationBrowserPreview.h"

namespace {

// Set by the constructor and cleared by the destructor, not by ShowAnimationBrowser. The drawing
// hook finds its object through it.
CAnimationDialog* gOpenBrowser = nullptr;

// The preview row: turned to face the view, a step of 16 world units apart, in the animation system's
// scale of 0.1875 scene units to a world unit.
constexpr float kPreviewTurn = 4.712389f;  // 1.5 pi
// The first character stands at 160 * 0.1875 = 30 scene units, the second at 176 * 0.1875 = 33, so
// neighbours are 3 scene units apart.
constexpr float kWorldToScene = 0.1875f;
constexpr float kRowStart = 160.0f;
constexpr float kRowStep = 16.0f;
// Already in scene units, unlike the start and the step: DrawPreview does not multiply it by
// kWorldToScene.
constexpr float kRowDepth = 30.0f;
constexpr float kOthersLight = 0.75f;

// Ties a spinner to the edit beside it. The limits are in the spinner's whole numbers, which for
// scale and weight are hundredths of the practice's value.
struct TunedValue {
    uint32_t spin;
    uint32_t edit;
    int32_t minimum;
    int32_t maximum;
    std::vector<cJXSpinnerWindow::Acceleration> accelerations;
};

// Scale runs from -500 to 500, which is -5.0 to 5.0 in the practice, and weight from 0 to 100,
// which is 0.0 to 1.0. Priority and fade time are stored as they stand. A new row also needs a
// case in SetTunedValue and a SetSpin call in ShowPractice, and its edit belongs in kValueFields.
const TunedValue kTunedValues[] = {
    {kControlPrioritySpin, kControlPracticePriority, -100, 100, {{0, 1}, {1000, 10}}},
    {kControlScaleSpin, kControlPracticeScale, -500, 500, {{0, 1}, {1000, 10}}},
    {kControlWeightSpin, kControlPracticeWeight, 0, 100, {{0, 1}, {1000, 10}}},
    {kControlFadeTimeSpin, kControlPracticeFadeTime, 0, 5000, {{0, 10}, {1000, 1000}}},
};

// Null also serves as the test for "not one of the tuned spinners", in CreateCustomControl and
// OnControlNotify.
const TunedValue* TunedBySpin(uint32_t id) {
    for (const TunedValue& v : kTunedValues) {
        if (v.spin == id)
            return &v;
    }
    return nullptr;
}

const TunedValue* TunedByEdit(uint32_t id) {
    for (const TunedValue& v : kTunedValues) {
        if (v.edit == id)
            return &v;
    }
    return nullptr;
}

// The fields that show a practice; cleared and disabled without one.
constexpr uint32_t kValueFields[] = {kControlPracticeSkill,    kControlPracticeFrames, kControlSkillDistance,
                                     kControlPracticeDuration, kControlPracticeRate,   kControlPracticePriority,
                                     kControlPracticeScale,    kControlPracticeWeight, kControlPracticeFadeTime};

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The browser's receiver of the practices' events while its preview plays: "sound" plays the wave file
// it names.
void PlayEventSounds(void* /*browser*/, Practice* /*practice*/, Bone* /*bone*/, Motion* /*motion*/,
                     PropertyList* properties, float /*phase*/) {
    // An event may come without properties; there is nothing to play then.
    if (properties == nullptr)
        return;
    // Other keys are passed over, and every "sound" entry is started. SND_ASYNC makes the call
    // return without waiting for the wave to end, so the frame being drawn is not held up.
    for (int32_t i = 0; i < properties->GetCount(); ++i) {
        if (properties->GetKey(i) == "sound")
            PlaySoundA(properties->GetValue(i).c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    }
}

// Installed in the house view's people pass while the browser exists.
void DrawPreviewInHouse(ViewDrawContext& context) {
    // The hook is a plain function without an object of its own, so it looks the browser up on
    // each call.
    CAnimationDialog* browser = CAnimationDialog::GetOpen();
    if (browser == nullptr || context.viewer == nullptr)
        return;
    AnimationPreviewContext preview;
    preview.viewport = context.viewer->GetViewport();
    preview.rig = context.viewer->GetLightingRig();
    preview.camera = context.camera;
    preview.fullLight = context.fullBrightness != 0;
    preview.lightLevel = context.shade;
    preview.time = static_cast<float>(context.viewer->GetFrameTime());
    browser->DrawPreview(preview);
}

}  // namespace

// Full light replaces the level instead of adding to it. At a level of 0.8 the selected character
// gets 0.8 and the others 0.8 * 0.75 = 0.6; with full light they get 1.0 and 0.75.
float PreviewLightIntensity(const AnimationPreviewContext& context, bool selected) {
    const float full = context.fullLight ? 1.0f : context.lightLevel;
    return selected ? full : full * kOthersLight;
}

CAnimationDialog* CAnimationDialog::ShowAnimationBrowser() {
    if (gOpenBrowser == nullptr) {
        // The constructor registers the new object in gOpenBrowser, which is why the pointer is
        // not stored here. When Create fails, the delete runs the destructor, which clears
        // gOpenBrowser and the hook again, so a later call starts afresh.
        auto* browser = new CAnimationDialog();
        if (!browser->Create()) {
            delete browser;
            return nullptr;
        }
    }
    cJXPlainDialog* window = gOpenBrowser->GetWindow();
    window->Show();
    if (gWinMgr != nullptr)
        gWinMgr->SetFocusWindow(window);
    return gOpenBrowser;
}

CAnimationDialog* CAnimationDialog::GetOpen() {
    return gOpenBrowser;
}

CAnimationDialog::CAnimationDialog() : CDialog(kDialogAnimationBrowser) {
    SetKind(kKindAnimationBrowser);
    gOpenBrowser = this;
    // From here on the house view may call into this object, even before its window exists. Until
    // OnInitDialog has made the characters there is none to draw, and UpdateControls returns
    // without a window.
    SetAnimationBrowserPreview(&DrawPreviewInHouse);
}

CAnimationDialog::~CAnimationDialog() {
    mCharacters.clear();
    // Only the registered browser takes the hook away. Left installed without a browser, the hook
    // would find null and draw nothing.
    if (gOpenBrowser == this) {
        gOpenBrowser = nullptr;
        SetAnimationBrowserPreview(nullptr);
    }
}

// Makes the two report lists and the tuned spinners, and returns null for any other id. The lists
// get their rows and the spinners their ranges later, in OnInitDialog.
cIJXWin* CAnimationDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    if (control.id == kControlSuitList || control.id == kControlSkillList) {
        auto* list = new cJXReportListWindow();
        list->SetFont(font);
        list->InsertColumn(control.text, control.rect.right - control.rect.left - 4);
        CharacterData* data = GetCharacterData();
        const bool suits = control.id == kControlSuitList;
        // The list stores no text: it asks for each row's name by the index that OnInitDialog
        // inserted. The function keeps the data pointer taken here, so the character data must
        // outlive the list.
        list->SetTextFunction([data, suits](intptr_t index, int32_t) {
            if (data == nullptr)
                return std::string();
            const auto i = static_cast<int32_t>(index);
            return suits ? data->GetSuit(i)->GetName() : data->GetSkill(i)->GetName();
        });
        return list;
    }
    if (TunedBySpin(control.id) != nullptr) {
        auto* spin = new cJXSpinnerWindow(0, 0, 0, 0);
        // OnControlNotify looks the tuned value up by the spinner's id, so the notices have to
        // carry that id.
        spin->SetNoticeNamesSpinner(true);
        return spin;
    }
    return nullptr;
}

bool CAnimationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CharacterData* data = GetCharacterData();
    Device3D* device = GetAnimationDevice();
    const int32_t skeletons = data != nullptr ? data->GetSkeletonCount() : 0;
    // List rows and mCharacters are filled in the same order, so selecting row 0 below agrees with
    // mSelected starting at 0. Without character data the loop does not run and the browser stays
    // empty.
    for (int32_t i = 0; i < skeletons; ++i) {
        const std::string& name = data->GetSkeleton(i)->GetName();
        AddItem(kControlSkeletonList, name);
        // The suit and skill of the skeleton's own name, else the first, else none.
        const Suit* suit = data->FindSuit(name);
        if (suit == nullptr && data->GetSuitCount() > 0)
            suit = data->GetSuit(0);
        const Skill* skill = data->FindSkill(name);
        if (skill == nullptr && data->GetSkillCount() > 0)
            skill = data->GetSkill(0);
        Preview preview;
        preview.character = std::make_unique<Character3D>();
        preview.character->Init(data, device, name.c_str(), suit != nullptr ? suit->GetName().c_str() : nullptr,
                                skill != nullptr ? skill->GetName().c_str() : nullptr);
        mCharacters.push_back(std::move(preview));
    }
    SelectItem(kControlSkeletonList, 0);
    for (uint32_t id : {kControlSkillList, kControlSuitList}) {
        auto* list = dynamic_cast<cJXReportListWindow*>(GetDlgItem(id));
        const int32_t count = data == nullptr           ? 0
                              : id == kControlSkillList ? data->GetSkillCount()
                                                        : data->GetSuitCount();
        // Each row carries its suit's or skill's index as item data. The handlers read that back
        // with GetItemData instead of relying on the row's position.
        for (int32_t i = 0; list != nullptr && i < count; ++i)
            list->InsertItem(i);
    }
    // Added in the order of the mode numbers, so a row's index can be used directly as a
    // practice's repeatMode, and the other way round.
    for (const char* name : kRepeatNames)
        AddItem(kControlPracticeRepeat, name);
    for (const TunedValue& v : kTunedValues) {
        if (auto* spin = dynamic_cast<cJXSpinnerWindow*>(GetDlgItem(v.spin))) {
            spin->SetRange(v.minimum, v.maximum);
            spin->SetAccelerations(v.accelerations);
        }
    }
    // The controls are first filled at the end of the next DrawPreview, not here.
    mControlsNeedUpdate = true;
    return true;
}

// Gives the stored index without comparing it with the skeleton's practices: it starts at 0 even
// when none plays, and falls to -1 when the last one is stopped. GetChosen does the comparison.
int32_t CAnimationDialog::GetChosenPractice() const {
    if (mSelected < 0 || mSelected >= GetCharacterCount())
        return -1;
    return mCharacters[static_cast<size_t>(mSelected)].chosenPractice;
}

// Null covers every case without a usable practice: no characters, no skeleton, an index of -1 or
// one past the end. The handlers rely on this one test.
Practice* CAnimationDialog::GetChosen() const {
    const int32_t p = GetChosenPractice();
    Skeleton* skeleton = p >= 0 ? GetCharacter(mSelected)->GetSkeleton() : nullptr;
    return skeleton != nullptr && p < skeleton->GetPracticeCount() ? skeleton->GetPractice(p) : nullptr;
}

// Finds a practice again by its address after SortPractices, which can move it to another index.
// Gives -1 when the selected skeleton does not have it.
int32_t CAnimationDialog::IndexOfPractice(const Practice* practice) const {
    Skeleton* skeleton = GetCharacterCount() > 0 ? GetCharacter(mSelected)->GetSkeleton() : nullptr;
    for (int32_t i = 0; skeleton != nullptr && i < skeleton->GetPracticeCount(); ++i) {
        if (skeleton->GetPractice(i) == practice)
            return i;
    }
    return -1;
}

// The time of the last drawn frame, 0 before the first. Practices started or faded by a handler
// thus use the same clock that DrawPreview passes to Update.
float CAnimationDialog::Now() const {
    return mLastTime;
}

void CAnimationDialog::DrawPreview(const AnimationPreviewContext& context) {
    // The event callback is shared, so the browser's own is in place only while its characters
    // update and render. The one found here is put back afterwards; otherwise practices outside
    // the browser would go on reporting to it.
    const PracticeEventCallback previous = GetPracticeEventCallback();
    void* previousData = GetPracticeEventUserData();
    SetPracticeEventCallback(&PlayEventSounds, this);
    mLastTime = context.time;
    for (int32_t i = 0; i < GetCharacterCount(); ++i) {
        Character3D* character = GetCharacter(i);
        Transform3D turn;
        turn.MakeAxisRotation(1, kPreviewTurn);
        const Vector3 at{kWorldToScene * (kRowStart + kRowStep * static_cast<float>(i)), 0.0f, kRowDepth};
        Transform3D step;
        step.SetTranslation(at);
        Transform3D placement;
        // Combines the turn, made about the axis numbered 1, with the character's place in the
        // row.
        MultiplyTransforms(&placement, turn, step);
        character->Update(placement, context.time);
        if (context.rig != nullptr) {
            // One rig serves the whole row, so its intensity and position are set anew for each
            // character just before rendering, and it is detached from the viewport before the
            // next one takes its turn.
            context.rig->SetIntensity(PreviewLightIntensity(context, i == mSelected));
            context.rig->SetPosition(at);
            context.rig->UpdateLights(context.viewport, context.camera);
        }
        if (context.viewport != nullptr)
            character->Render(context.viewport);
        if (context.rig != nullptr)
            context.rig->DetachFromViewport(context.viewport);
    }
    SetPracticeEventCallback(previous, previousData);
    // Done after the characters have moved, so the controls show this frame's state. The flag is
    // cleared first: a request raised during the refresh then survives until the next frame.
    if (mControlsNeedUpdate) {
        mControlsNeedUpdate = false;
        UpdateControls();
    }
}

// Makes the lists follow the character, not the other way round: a suit is marked when the
// skeleton wears it, a skill when some practice plays it. Without a skeleton, nothing is marked
// and the practice list ends up empty.
void CAnimationDialog::SetSelectionsFromCharacter() {
    Skeleton* skeleton = GetCharacterCount() > 0 ? GetCharacter(mSelected)->GetSkeleton() : nullptr;
    const std::string name = skeleton != nullptr ? skeleton->GetName() : std::string();
    for (int32_t i = 0; i < GetItemCount(kControlSkeletonList); ++i) {
        if (GetItemText(kControlSkeletonList, i) == name)
            SelectItem(kControlSkeletonList, i);
    }
    CharacterData* data = GetCharacterData();
    if (auto* suits = dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlSuitList))) {
        for (int32_t i = 0; i < suits->GetItemCount(); ++i) {
            const Suit* suit = data->GetSuit(static_cast<int32_t>(suits->GetItemData(i)));
            bool worn = false;
            for (int32_t w = 0; skeleton != nullptr && w < skeleton->GetWornCount(); ++w)
                worn = worn || skeleton->GetWorn(w)->GetSuit() == suit;
            suits->SetItemSelected(i, worn);
        }
    }
    if (auto* skills = dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlSkillList))) {
        for (int32_t i = 0; i < skills->GetItemCount(); ++i) {
            const Skill* skill = data->GetSkill(static_cast<int32_t>(skills->GetItemData(i)));
            bool playing = false;
            for (int32_t p = 0; skeleton != nullptr && p < skeleton->GetPracticeCount(); ++p)
                playing = playing || skeleton->GetPractice(p)->GetSkill() == skill;
            skills->SetItemSelected(i, playing);
        }
    }
    // Rebuilt in the skeleton's order, so a row's index is the practice's index; OnPracticeChosen
    // depends on that. The rebuild drops the selection, which ShowPractice then restores.
    ResetItems(kControlPracticeList);
    for (int32_t p = 0; skeleton != nullptr && p < skeleton->GetPracticeCount(); ++p)
        AddItem(kControlPracticeList, skeleton->GetPractice(p)->GetSkill()->GetName());
}

void CAnimationDialog::UpdateControls() {
    if (GetWindow() == nullptr)
        return;
    SetSelectionsFromCharacter();
    Practice* practice = GetChosen();
    if (practice == nullptr)
        ClearValueControls();
    else
        ShowPractice(practice);
}

// The fields are disabled before SetSpin runs, because SetSpin leaves the edit of a disabled field
// blank. In the other order the edits would show 0.
void CAnimationDialog::ClearValueControls() {
    for (uint32_t id : kValueFields) {
        SetDlgItemText(id, "");
        if (cIJXWin* field = GetDlgItem(id))
            field->SetFlag(kJXWinEnabled, false);
    }
    for (const TunedValue& v : kTunedValues)
        SetSpin(v.spin, 0);
    // A drop-down list keeps its choice against -1: filled anew, it has none.
    ResetItems(kControlPracticeRepeat);
    for (const char* name : kRepeatNames)
        AddItem(kControlPracticeRepeat, name);
}

void CAnimationDialog::ShowPractice(Practice* practice) {
    // Enabled first, since SetSpin writes a number only into an enabled edit.
    for (uint32_t id : kValueFields) {
        if (cIJXWin* field = GetDlgItem(id))
            field->SetFlag(kJXWinEnabled, true);
    }
    SelectItem(kControlPracticeList, GetChosenPractice());
    const Skill* skill = practice->GetSkill();
    SetDlgItemText(kControlPracticeSkill, skill->GetName());
    SetDlgItemText(kControlPracticeFrames, std::to_string(practice->GetFrameCount()));
    SetDlgItemText(kControlSkillDistance, Format("%.2f feet", skill->distance));
    // A scale of 0 means the practice never gets on, so no duration is computed and the rate is
    // not divided by it. Otherwise an effective duration of 2000 gives 2.0000 sec, and a data size
    // of 3000 then gives a rate of 1500.00.
    if (practice->GetScale() != 0.0f) {
        const double seconds = practice->GetEffectiveDuration() * 0.001;
        SetDlgItemText(kControlPracticeDuration, Format("%.4f sec", seconds));
        SetDlgItemText(kControlPracticeRate, Format("%.2f", skill->GetDataSize() / seconds));
    } else {
        SetDlgItemText(kControlPracticeDuration, "eternity");
        SetDlgItemText(kControlPracticeRate, Format("%.2f", 0.0));
    }
    SetSpin(kControlPrioritySpin, practice->priority);
    // Rounded, not cut: a scale set as 29 * 0.01 may come back as slightly less than 29 after
    // multiplying by 100, and cutting would show 28.
    SetSpin(kControlScaleSpin, static_cast<int32_t>(std::lround(practice->GetScale() * 100.0f)));
    SetSpin(kControlWeightSpin, static_cast<int32_t>(std::lround(practice->weight * 100.0f)));
    SetSpin(kControlFadeTimeSpin, practice->fadeDuration);
    if (GetSelectedItem(kControlPracticeRepeat) != practice->repeatMode)
        SelectItem(kControlPracticeRepeat, practice->repeatMode);
}

void CAnimationDialog::SetSpin(uint32_t id, int32_t value) {
    auto* spin = dynamic_cast<cJXSpinnerWindow*>(GetDlgItem(id));
    if (spin != nullptr && spin->GetValue() != value)
        spin->SetValue(value);
    // The edit beside the spinner shows its value (a field being typed in keeps its text).
    const TunedValue* tuned = TunedBySpin(id);
    cIJXWin* edit = tuned != nullptr ? GetDlgItem(tuned->edit) : nullptr;
    if (edit == nullptr || (gWinMgr != nullptr && gWinMgr->GetFocusWindow() == edit))
        return;
    const bool cleared = !edit->IsEnabled();
    // Shows what the spinner holds, not what was asked for, so both agree when the spinner has
    // limited the value. The passed value is used only when there is no spinner.
    SetDlgItemText(tuned->edit, cleared ? std::string() : std::to_string(spin != nullptr ? spin->GetValue() : value));
}

bool CAnimationDialog::OnCommand(uint32_t id) {
    Practice* practice = GetChosen();
    switch (id) {
        case kControlStopPractice:
            if (practice != nullptr)
                StopChosen();
            return true;
        case kControlRewindPractice:
            // Back to the skill's start. (The practice's clock itself follows the frame clock: set to 0
            // it would jump the phase ahead by the whole frame time at the next update.)
            if (practice != nullptr) {
                practice->phase = 0.0f;
                practice->finished = 0;
            }
            return true;
        case kControlFadeInPractice:
            // The fade starts at the last drawn frame's time and lasts as long as the practice's
            // own fade time, the value tuned by the fade time spinner.
            if (practice != nullptr)
                practice->FadeIn(static_cast<int32_t>(Now()), practice->fadeDuration, 1.0f);
            return true;
        case kControlFadeOutPractice:
            if (practice != nullptr)
                practice->FadeOut(static_cast<int32_t>(Now()), practice->fadeDuration, 1.0f);
            return true;
        case IDCANCEL:
            // Closing can delete this object, so nothing of it is used after the call.
            OnClose();
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

// Needs a chosen practice, which OnCommand checks; that also means the skeleton exists.
void CAnimationDialog::StopChosen() {
    Skeleton* skeleton = GetCharacter(mSelected)->GetSkeleton();
    skeleton->StopPractice(GetChosen());
    Preview& preview = mCharacters[static_cast<size_t>(mSelected)];
    // Keeps the index inside the shortened list. With the last of three chosen, index 2 becomes 1;
    // with the only one stopped, 0 becomes -1 and GetChosen gives null.
    if (preview.chosenPractice >= skeleton->GetPracticeCount())
        --preview.chosenPractice;
    mControlsNeedUpdate = true;
}

void CAnimationDialog::OnListSelection(uint32_t id) {
    // The handlers below index mCharacters with mSelected unchecked, so they must not run while
    // there are no characters, as after OnClose has cleared them.
    if (GetCharacterCount() == 0)
        return;
    switch (id) {
        case kControlSkeletonList:
            OnSkeletonChanged();
            break;
        case kControlSuitList:
            OnSuitsChanged();
            break;
        case kControlSkillList:
            OnSkillsChanged();
            break;
        case kControlPracticeList:
            OnPracticeChosen();
            break;
        default:
            break;
    }
}

// Finds the character by its skeleton's name and not by the row. When no name matches, the earlier
// selection stays, so mSelected remains a valid index.
void CAnimationDialog::OnSkeletonChanged() {
    const std::string name = GetItemText(kControlSkeletonList, GetSelectedItem(kControlSkeletonList));
    for (int32_t i = 0; i < GetCharacterCount(); ++i) {
        Skeleton* skeleton = GetCharacter(i)->GetSkeleton();
        if (skeleton != nullptr && skeleton->GetName() == name)
            mSelected = i;
    }
    mControlsNeedUpdate = true;
}

void CAnimationDialog::OnSuitsChanged() {
    Skeleton* skeleton = GetCharacter(mSelected)->GetSkeleton();
    auto* suits = dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlSuitList));
    CharacterData* data = GetCharacterData();
    if (skeleton == nullptr || suits == nullptr || data == nullptr)
        return;
    // Everything is taken off before the selected suits are put on, so what is worn afterwards
    // follows from the list alone. Taking the last one each time means no index has to be adjusted
    // as the count shrinks.
    while (skeleton->GetWornCount() > 0)
        skeleton->Undress(skeleton->GetWorn(skeleton->GetWornCount() - 1));
    for (int32_t i = 0; i < suits->GetItemCount(); ++i) {
        if (!suits->IsSelected(i))
            continue;
        if (Suit* suit = data->FindSuit(data->GetSuit(static_cast<int32_t>(suits->GetItemData(i)))->GetName()))
            skeleton->Dress(suit);
    }
}

// Compares the list with what is playing and acts only on the differences, so a skill that stays
// selected keeps its practice with its phase and tuned values.
void CAnimationDialog::OnSkillsChanged() {
    Skeleton* skeleton = GetCharacter(mSelected)->GetSkeleton();
    auto* skills = dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlSkillList));
    CharacterData* data = GetCharacterData();
    if (skeleton == nullptr || skills == nullptr || data == nullptr)
        return;
    Preview& preview = mCharacters[static_cast<size_t>(mSelected)];
    for (int32_t i = 0; i < skills->GetItemCount(); ++i) {
        Skill* skill = data->GetSkill(static_cast<int32_t>(skills->GetItemData(i)));
        Practice* playing = nullptr;
        for (int32_t p = 0; p < skeleton->GetPracticeCount(); ++p) {
            if (skeleton->GetPractice(p)->GetSkill() == skill)
                playing = skeleton->GetPractice(p);
        }
        if (skills->IsSelected(i) && playing == nullptr) {
            const float one = 1.0f;
            Practice* started = skeleton->StartPractice(skill, 1, &one, &one, Now());
            skeleton->SortPractices();
            // The index is looked up after sorting, as the new practice need not be at the end.
            // When several skills start in one pass, the last one started becomes the chosen
            // practice.
            const int32_t at = IndexOfPractice(started);
            if (at >= 0)
                preview.chosenPractice = at;
        } else if (!skills->IsSelected(i) && playing != nullptr) {
            skeleton->StopPractice(playing);
            if (preview.chosenPractice >= skeleton->GetPracticeCount())
                --preview.chosenPractice;
        }
    }
    mControlsNeedUpdate = true;
}

// Refreshes at once instead of waiting for a frame, and then drops any pending request, which this
// refresh has already met. With no row selected the index is -1 and the value fields are cleared.
void CAnimationDialog::OnPracticeChosen() {
    mCharacters[static_cast<size_t>(mSelected)].chosenPractice = GetSelectedItem(kControlPracticeList);
    UpdateControls();
    mControlsNeedUpdate = false;
}

void CAnimationDialog::OnRepeatChanged() {
    Practice* practice = GetChosen();
    const int32_t mode = GetSelectedItem(kControlPracticeRepeat);
    // A negative mode means that no row is selected, and it must not reach the practice.
    if (practice == nullptr || mode < 0)
        return;
    practice->repeatMode = mode;
    mControlsNeedUpdate = true;
}

void CAnimationDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (code == kJXNotifyComboChoice && id == kControlPracticeRepeat) {
        OnRepeatChanged();
        return;
    }
    const TunedValue* tuned = TunedBySpin(id);
    auto* spin = dynamic_cast<cJXSpinnerWindow*>(GetDlgItem(id));
    if ((code != kJXNotifySpinUp && code != kJXNotifySpinDown) || tuned == nullptr || spin == nullptr)
        return;
    // Without a chosen practice the spinner keeps its value, as there is nothing to tune.
    if (GetChosen() == nullptr)
        return;
    // The spinner's position plus its change, as the spinner only tells.
    spin->SetValue(spin->GetValue() + spin->GetLastStep());
    // Brings the edit up to date right away; the spinner already holds the value. A fade time of
    // 250 with a last step of 10 becomes 260 in the spinner, the edit and the practice.
    SetSpin(id, spin->GetValue());
    SetTunedValue(id, spin->GetValue());
}

void CAnimationDialog::OnEditKillFocus(uint32_t id) {
    const TunedValue* tuned = TunedByEdit(id);
    auto* spin = tuned != nullptr ? dynamic_cast<cJXSpinnerWindow*>(GetDlgItem(tuned->spin)) : nullptr;
    if (spin == nullptr || GetChosen() == nullptr)
        return;
    // The typed number goes through the spinner, which keeps it inside its range.
    spin->SetValue(static_cast<int32_t>(std::strtol(GetDlgItemText(id).c_str(), nullptr, 10)));
    SetTunedValue(tuned->spin, spin->GetValue());
}

void CAnimationDialog::SetTunedValue(uint32_t spinId, int32_t value) {
    Practice* practice = GetChosen();
    if (practice == nullptr)
        return;
    switch (spinId) {
        case kControlPrioritySpin:
            // Sorting is needed only when the priority really changes. It can move the practice,
            // so the chosen index is looked up again; otherwise the controls would switch to
            // whichever practice took its old place.
            if (value != practice->priority) {
                practice->SetPriority(value);
                GetCharacter(mSelected)->GetSkeleton()->SortPractices();
                const int32_t at = IndexOfPractice(practice);
                if (at >= 0)
                    mCharacters[static_cast<size_t>(mSelected)].chosenPractice = at;
            }
            break;
        case kControlScaleSpin:
            // Turns the spinner's hundredths back into the practice's value, the reverse of
            // ShowPractice: 150 becomes 1.5.
            practice->SetScale(static_cast<float>(value) * 0.01f);
            break;
        case kControlWeightSpin:
            practice->weight = static_cast<float>(value) * 0.01f;
            break;
        case kControlFadeTimeSpin:
            practice->fadeDuration = value;
            break;
        default:
            return;
    }
    mControlsNeedUpdate = true;
}

// The characters go before the window does, so a list notice or a frame that arrives during the
// teardown finds none to work on. DestroyWindow comes last because PostNcDestroy deletes the
// object.
void CAnimationDialog::OnClose() {
    mCharacters.clear();
    mSelected = 0;
    DestroyWindow();
}

// The browser owns itself: it is created with new, and no caller deletes it once Create has
// succeeded. Pointers from GetOpen or ShowAnimationBrowser are invalid after this.
void CAnimationDialog::PostNcDestroy() {
    delete this;
}
