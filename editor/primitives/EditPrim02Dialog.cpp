/*
 * Edits a two-sided expression whose controls depend on one another: a side's source decides which
 * data list it gets, and the operator together with the right-hand source decides whether flags
 * are offered. The operand block is the single state; handlers store one field in it and then call
 * Refresh, which rebuilds the display from the block. OutOfRange checks the typed numbers against
 * the sizes of their sources.
 */
#include "editor/primitives/EditPrim02Dialog.h"

#include "editor/primitives/OperandNumber.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/SourceIndexRange.h"
#include "sim/object/SourceNameLists.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"

#include <tuple>

namespace {

// Byte offsets into the eight-byte block: the two data fields are words, the rest single bytes.
constexpr int32_t kLhsData = 0;
constexpr int32_t kRhsData = 2;
constexpr int32_t kUnused = 4;
constexpr int32_t kOperator = 5;
constexpr int32_t kLhsOwner = 6;
constexpr int32_t kRhsOwner = 7;

bool IsFlagOperator(int32_t op) {
    return op == kExprFlagIsSet || op == kExprSetFlag || op == kExprClearFlag;
}

// Sources whose right-hand list is hidden: their data is a plain number.
bool RhsHasNoList(int32_t owner) {
    switch (owner) {
        case kSourceHeldObjectAttribute:
        case kSourceLiteral:
        case kSourceMyTemp:
        case kSourceStackVar:
        case kSourceStackObjectId:
        case kSourceMyTempByTemp:
        case kSourceStackObjectTemp:
        case kSourceStackObjectSlotObject:
        case kSourceStackObjectMotiveByTemp:
        case kSourceMySlotObject:
            return true;
        default:
            return false;
    }
}

}  // namespace

EditPrim02Dialog::EditPrim02Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimExpression) {}

void EditPrim02Dialog::ShowOperands() {
    // The operator, owner and flag lists have fixed contents and are filled once. This has to
    // precede Refresh, which selects entries in them.
    FillGlobalList(kControlPrimOperator, kPrimListOperators);
    FillOwnerList(kControlPrimLhsOwner);
    FillOwnerList(kControlPrimRhsOwner);
    FillGlobalList(kControlPrimFlagList, kPrimListObjectFlags);
    Refresh();
}

bool EditPrim02Dialog::ShowDataList(uint32_t controlId, int32_t owner) {
    const SourceNameLists lists = NameListsOfSource(owner);
    // List number 0 means the source names no fields; the control is then left untouched and the
    // caller decides whether to hide it.
    const int16_t list = lists.dialogList;
    if (list == 0)
        return false;
    if (lists.privateFile)
        FillPrivateList(controlId, list);
    else
        FillGlobalList(controlId, list);
    ShowControl(controlId, true);
    return true;
}

// Brings all controls in line with the block. The data lists are refilled each time because a new
// source changes their contents, while the data word itself is kept and read under the new source.
void EditPrim02Dialog::Refresh() {
    ShowNumber(kControlPrimLhsData, Word(kLhsData));
    ShowNumber(kControlPrimRhsData, Word(kRhsData));
    SelectItem(kControlPrimOperator, Byte(kOperator));
    SelectItem(kControlPrimLhsOwner, Byte(kLhsOwner));
    SelectItem(kControlPrimRhsOwner, Byte(kRhsOwner));

    if (!ShowDataList(kControlPrimLhsList, Byte(kLhsOwner)))
        ShowControl(kControlPrimLhsList, false);
    // Sources 21 and 22 and unknown ones keep the list as it last was, shown.
    if (!ShowDataList(kControlPrimRhsList, Byte(kRhsOwner)))
        ShowControl(kControlPrimRhsList, !RhsHasNoList(Byte(kRhsOwner)));

    const bool flags = IsFlagOperator(Byte(kOperator)) && Byte(kRhsOwner) == kSourceLiteral;
    // Flags count from 1 and list positions from 0: a stored 5 selects position 4, and choosing
    // position 4 stores 5 again.
    if (flags)
        SelectItem(kControlPrimFlagList, Word(kRhsData) - 1);
    ShowControl(kControlPrimFlagList, flags);

    // Done after ShowDataList, since the positions refer to the refilled lists.
    SelectItem(kControlPrimLhsList, Word(kLhsData));
    SelectItem(kControlPrimRhsList, Word(kRhsData));
}

// Writes all eight bytes, the unused one included, so nothing of the earlier expression remains.
void EditPrim02Dialog::OnDefaults() {
    SetWord(kLhsData, 0);
    SetWord(kRhsData, 0);
    SetByte(kUnused, 0);
    SetByte(kOperator, kExprEqual);
    SetByte(kLhsOwner, static_cast<uint8_t>(kSourceMyTemp));
    SetByte(kRhsOwner, static_cast<uint8_t>(kSourceLiteral));
    Refresh();
}

void EditPrim02Dialog::OnListChosen(uint32_t id) {
    switch (id) {
        case kControlPrimOperator:
            StoreListByte(id, kOperator);
            break;
        case kControlPrimLhsOwner:
            StoreListByte(id, kLhsOwner);
            break;
        case kControlPrimRhsOwner:
            StoreListByte(id, kRhsOwner);
            break;
        case kControlPrimLhsList:
            StoreListWord(id, kLhsData);
            break;
        case kControlPrimRhsList:
            StoreListWord(id, kRhsData);
            break;
        case kControlPrimFlagList:
            // The extra 1 turns the list position back into a flag number, the reverse of the
            // selection in Refresh.
            StoreListWord(id, kRhsData, 1);
            break;
        default:
            return;
    }
    Refresh();
}

void EditPrim02Dialog::OnEditKillFocus(uint32_t id) {
    // -1 marks a control that is neither data box; 0 cannot serve, being the left side's offset.
    const int32_t offset = id == kControlPrimLhsData ? kLhsData : id == kControlPrimRhsData ? kRhsData : -1;
    if (offset < 0)
        return;
    const int16_t typed = ClampToWord(ReadNumber(id));
    // An unchanged number needs no store and no refilling of the lists.
    if (typed != Word(offset)) {
        SetWord(offset, typed);
        Refresh();
    }
}

std::string EditPrim02Dialog::OutOfRange() const {
    // The numbers as typed: a box still holding the focus has not stored its number yet.
    for (const auto& [data, owner, side] : {std::tuple{kControlPrimLhsData, kLhsOwner, "left-hand"},
                                            std::tuple{kControlPrimRhsData, kRhsOwner, "right-hand"}}) {
        const int32_t source = Byte(owner);
        // The source number doubles as the position in the owner list. A source without an entry
        // there gives an empty name, and the message then says "left-hand index" or "right-hand
        // index".
        const std::string name = GetItemText(owner == kLhsOwner ? kControlPrimLhsOwner : kControlPrimRhsOwner, source);
        const std::string what = name.empty() ? std::string(side) + " index" : "index of \"" + name + "\"";
        // The number is passed as typed, before any narrowing to a word. The left side is checked
        // first and the first problem found is the one returned.
        if (std::string problem = RangeText(what, ReadNumber(data), SourceIndexCount(source)); !problem.empty())
            return problem;
    }
    return {};
}
