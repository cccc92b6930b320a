/*
 * Edits a sound, rate, volume and flags, with the sound shown both as a typed id and as a list
 * row. Picking a row writes its id into the number input, and typing an id moves the row. mSounds
 * is in the same order as the list, so a row position indexes it directly. OnOK reads the id from
 * the input and not from the list, so an unlisted sound can be kept.
 */
#include "editor/primitives/EditPrim23Dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "editor/primitives/OperandNumber.h"
#include "editor/resources/DialogIds.h"
#include "resfile/base/WaveNameList.h"
#include "resfile/files/iResFile.h"
#include "sim/tree/Behavior.h"

namespace {

constexpr int32_t kSound = 0;  // words
constexpr int32_t kRate = 2;
constexpr int32_t kFlags = 4;  // bytes
constexpr int32_t kVolume = 5;
constexpr uint8_t kLooped = 1;
constexpr uint8_t kFromStackObject = 2;
constexpr uint8_t kFlagsUnset = 0xFF;
constexpr int32_t kUnitRate = 256;  // 1.0 in 8.8
constexpr int32_t kLoudest = 100;

// The file's wave names, as the game reads them (a damaged one is said by the reader).
void AddSounds(iResFile* file, std::vector<EditPrim23Dialog::Sound>& sounds) {
    // A null file adds no sounds, so ShowOperands can pass either file without testing it.
    if (file == nullptr)
        return;
    std::vector<WaveNameEntry> names;
    LoadWaveNameList(file, names);
    for (const WaveNameEntry& entry : names)
        sounds.push_back(EditPrim23Dialog::Sound{static_cast<int16_t>(entry.mId), entry.mName});
}

std::string RateText(double rate) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", rate);
    return text;
}

}  // namespace

EditPrim23Dialog::EditPrim23Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimPlaySound) {}

void EditPrim23Dialog::ShowOperands() {
    AddSounds(PrivateFile(), mSounds);
    AddSounds(GetBehavior() != nullptr ? GetBehavior()->GetGlobalFile() : nullptr, mSounds);
    // The sort comes before the list is filled, because rows are later used as indexes into
    // mSounds. It is stable, so for an id present in both files the object's own sound stays
    // first, and SelectSound picks the first match.
    std::stable_sort(mSounds.begin(), mSounds.end(), [](const Sound& a, const Sound& b) { return a.id < b.id; });
    ResetItems(kControlPrimSoundList);
    for (const Sound& sound : mSounds)
        AddItem(kControlPrimSoundList, sound.name);

    if (WasDefault() || Byte(kFlags) == kFlagsUnset) {
        // OnDefaults zeroes the sound word, so an existing node's id is saved before the call and
        // put back afterwards together with its two controls.
        const int16_t kept = Word(kSound);
        OnDefaults();
        if (!WasDefault()) {
            SetWord(kSound, kept);
            ShowNumber(kControlPrimSoundId, kept);
            SelectSound(kept);
        }
        return;
    }
    ShowNumber(kControlPrimSoundId, Word(kSound));
    SelectSound(Word(kSound));
    // The byte is signed: 0x9C is shown as -100, not 156.
    ShowNumber(kControlPrimSoundVolume, static_cast<int8_t>(Byte(kVolume)));
    // Read as unsigned so that rates from 128.0 up do not turn negative. A word of 384 is shown as
    // 1.5.
    const auto rate = static_cast<uint16_t>(Word(kRate));
    SetDlgItemText(kControlPrimSoundRate, RateText(rate == 0 ? 1.0 : rate / static_cast<double>(kUnitRate)));
    CheckDlgButton(kControlPrimSoundLooped, (Byte(kFlags) & kLooped) != 0);
    CheckDlgButton(kControlPrimSoundFromStack, (Byte(kFlags) & kFromStackObject) != 0);
}

void EditPrim23Dialog::SelectSound(int32_t id) {
    const auto found = std::find_if(mSounds.begin(), mSounds.end(), [id](const Sound& s) { return s.id == id; });
    SelectItem(kControlPrimSoundList, found != mSounds.end() ? static_cast<int32_t>(found - mSounds.begin()) : -1);
}

void EditPrim23Dialog::OnListChosen(uint32_t id) {
    const int32_t position = GetSelectedItem(kControlPrimSoundList);
    if (id == kControlPrimSoundList && position >= 0)
        ShowNumber(kControlPrimSoundId, mSounds[static_cast<size_t>(position)].id);
}

void EditPrim23Dialog::OnEditChange(uint32_t id) {
    if (id == kControlPrimSoundId)
        SelectSound(ReadNumber(kControlPrimSoundId));
}

void EditPrim23Dialog::OnOK() {
    SetWord(kSound, static_cast<int16_t>(ReadNumber(kControlPrimSoundId)));
    SetByte(kVolume, static_cast<uint8_t>(ClampNumber(ReadNumber(kControlPrimSoundVolume), -kLoudest, kLoudest)));
    const std::string text = GetDlgItemText(kControlPrimSoundRate);
    char* end = nullptr;
    const double rate = std::strtod(text.c_str(), &end);
    // The dialogs this is modelled on wrote rate x 256 into the word unchecked, so a rate of 256 or more
    // (or below 0) wrapped into a wrong one; it is held within what the unsigned 8.8 word holds.
    int32_t stored = kUnitRate;
    // Text that holds no number leaves end at the start, and strtod also accepts "inf" and "nan";
    // all of these store 256, which is 1.0. Otherwise 1.5 stores 384, 300 is held at 65535, and -2
    // becomes 0, which is shown as 1.0 on the next opening.
    if (end != text.c_str() && std::isfinite(rate))
        stored = static_cast<int32_t>(std::clamp(rate * kUnitRate, 0.0, 65535.0));
    SetWord(kRate, static_cast<int16_t>(static_cast<uint16_t>(stored)));
    // Built up from zero, so the result is at most 3 and can never be the 0xFF that ShowOperands
    // treats as unset.
    uint8_t flags = 0;
    if (IsDlgButtonChecked(kControlPrimSoundLooped))
        flags |= kLooped;
    if (IsDlgButtonChecked(kControlPrimSoundFromStack))
        flags |= kFromStackObject;
    SetByte(kFlags, flags);
    EditPrimDialog::OnOK();
}

void EditPrim23Dialog::OnDefaults() {
    SetWord(kSound, 0);
    SetWord(kRate, kUnitRate);
    SetByte(kVolume, 0);
    SetByte(kFlags, 0);
    ShowNumber(kControlPrimSoundId, 0);
    SelectSound(0);
    SetDlgItemText(kControlPrimSoundRate, RateText(1.0));
    ShowNumber(kControlPrimSoundVolume, 0);
    CheckDlgButton(kControlPrimSoundLooped, false);
    CheckDlgButton(kControlPrimSoundFromStack, false);
}
