/*
 * Edits animation operands as the user works: each handler stores its change in the operands at
 * once, then Refresh redraws the controls from them. The redraw is needed because the controls
 * depend on one another, the source and the stack variable flag deciding what the animation list
 * holds. Defaults takes the same path.
 */
#include "editor/primitives/EditPrim44Dialog.h"

#include <string>

#include "editor/primitives/EditPrim10Dialog.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

namespace {
constexpr int32_t kAnimationWord = 0;
constexpr int32_t kPlaceholderWord = 2;
constexpr int32_t kSourceByte = 4;
constexpr int32_t kFlagsByte = 5;
constexpr int32_t kEventCountByte = 6;
constexpr uint8_t kFlagBackground = 0x01;
constexpr uint8_t kFlagBackwards = 0x02;
constexpr uint8_t kFlagStackVar = 0x04;
constexpr uint8_t kFlagInterruptible = 0x08;
constexpr int32_t kSourceObject = 0;
constexpr int32_t kSourceGlobal = 1;
constexpr int32_t kSourcePerson = 2;
constexpr int32_t kStackVarCount = 4;
constexpr const char* kStopAnimation = "Stop Current Animation";

// Any source other than object or person falls to the global names, the same rule Refresh uses
// when it selects the source row.
int16_t NameListOfSource(int32_t source) {
    switch (source) {
        case kSourceObject:
            return kPrimListObjectAnimations;
        case kSourcePerson:
            return kPrimListPersonAnimations;
        default:
            return kPrimListAnimationNames;
    }
}
}  // namespace

EditPrim44Dialog::EditPrim44Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimAnimateNew) {}

void EditPrim44Dialog::ShowOperands() {
    // The second animation list uses the same names whatever the source and flags are, so it is
    // filled here and Refresh only selects in it.
    FillAnimationList(this, kControlPrimSpecialCreation, GetBehavior(), kPrimListAnimationNames, kStopAnimation);
    if (WasDefault())
        OnDefaults();
    else
        Refresh();
}

void EditPrim44Dialog::Refresh(bool showEventCount) {
    const uint8_t flags = Byte(kFlagsByte);
    const int32_t source = Byte(kSourceByte);
    // The flag changes what the animation word means: a word of 2 selects variable 2 in the
    // numbered list, or row 2 of the animation names. The list is therefore refilled before the
    // selection is made.
    if ((flags & kFlagStackVar) != 0) {
        ResetItems(kControlPrimAnimation);
        for (int32_t i = 0; i < kStackVarCount; ++i)
            AddItem(kControlPrimAnimation, std::to_string(i));
    } else {
        FillAnimationList(this, kControlPrimAnimation, GetBehavior(), NameListOfSource(source), kStopAnimation);
    }
    SelectItem(kControlPrimAnimation, Word(kAnimationWord));
    SelectItem(kControlPrimSpecialCreation, Word(kPlaceholderWord));
    // A byte of 7, say, is shown as the global source, but the operand itself stays 7 until
    // another source is chosen.
    SelectItem(kControlPrimAnimationSource,
               source == kSourceObject || source == kSourcePerson ? source : kSourceGlobal);
    SelectItem(kControlPrimAnimationBehavior, (flags & kFlagBackground) != 0 ? 1 : 0);
    CheckDlgButton(kControlPrimFirstOption, (flags & kFlagBackwards) != 0);
    CheckDlgButton(kControlPrimSlot, (flags & kFlagStackVar) != 0);
    CheckDlgButton(kControlPrimSecondOption, (flags & kFlagInterruptible) != 0);
    if (showEventCount)
        ShowNumber(kControlPrimEventCount, static_cast<int8_t>(Byte(kEventCountByte)));
}

void EditPrim44Dialog::SetFlag(uint8_t bit, bool on) {
    const uint8_t flags = Byte(kFlagsByte);
    // Only the given bit changes: 0x09 with 0x08 switched off becomes 0x01. The casts are there
    // because the bitwise operators widen to int.
    SetByte(kFlagsByte, on ? static_cast<uint8_t>(flags | bit) : static_cast<uint8_t>(flags & ~bit));
}

void EditPrim44Dialog::OnListChosen(uint32_t id) {
    const int32_t position = GetSelectedItem(id);
    // Without this test a position of -1 would be stored as 0xFFFF in a word or 0xFF in the source
    // byte.
    if (position < 0)
        return;
    if (id == kControlPrimAnimation)
        SetWord(kAnimationWord, static_cast<int16_t>(position));
    else if (id == kControlPrimSpecialCreation)
        SetWord(kPlaceholderWord, static_cast<int16_t>(position));
    else if (id == kControlPrimAnimationSource)
        SetByte(kSourceByte, static_cast<uint8_t>(position));
    else if (id == kControlPrimAnimationBehavior)
        SetFlag(kFlagBackground, position != 0);
    else
        return;
    Refresh();
}

bool EditPrim44Dialog::OnCommand(uint32_t id) {
    if (id == kControlPrimFirstOption || id == kControlPrimSlot || id == kControlPrimSecondOption) {
        const uint8_t bit = id == kControlPrimFirstOption ? kFlagBackwards
                            : id == kControlPrimSlot      ? kFlagStackVar
                                                          : kFlagInterruptible;
        SetFlag(bit, IsDlgButtonChecked(id));
        // A full redraw, since ticking the stack variable box swaps the contents of the animation
        // list.
        Refresh();
        return true;
    }
    return EditPrimDialog::OnCommand(id);
}

// The count is stored as it is typed; the line input keeps its text while the rest follows.
void EditPrim44Dialog::OnEditChange(uint32_t id) {
    if (id != kControlPrimEventCount)
        return;
    // The cast keeps a negative count in the byte: -1 becomes 0xFF, which Refresh reads as signed
    // and shows as -1 again.
    const auto count = static_cast<uint8_t>(ReadNumber(id));
    if (count != Byte(kEventCountByte)) {
        SetByte(kEventCountByte, count);
        Refresh(false);
    }
}

void EditPrim44Dialog::OnDefaults() {
    SetWord(kAnimationWord, 0);
    SetWord(kPlaceholderWord, 0);
    SetByte(kSourceByte, 0);
    // Clears just the four flags edited here and keeps the upper bits, so 0xF5 becomes 0xF0.
    SetByte(kFlagsByte, static_cast<uint8_t>(Byte(kFlagsByte) &
                                             ~(kFlagBackground | kFlagBackwards | kFlagStackVar | kFlagInterruptible)));
    SetByte(kEventCountByte, 0);
    Refresh();
}
