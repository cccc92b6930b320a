/*
 * Turns an opcode into the dialog object that edits that primitive's operands, through a constant
 * table of function pointers indexed by the opcode itself. CreatePrimitiveDialog checks the index,
 * packs its parameters into an EditPrimArgs and calls the table's entry, which builds the dialog
 * on the heap. The position of a row is its opcode, so a gap needs an explicit nullptr; the
 * static_assert checks the number of rows but not their order, and two swapped rows would still
 * compile.
 */
#include "editor/primitives/CreatePrimitiveDialog.h"

#include "editor/primitives/EditPrim00Dialog.h"
#include "editor/primitives/EditPrim02Dialog.h"
#include "editor/primitives/EditPrim07Dialog.h"
#include "editor/primitives/EditPrim08Dialog.h"
#include "editor/primitives/EditPrim10Dialog.h"
#include "editor/primitives/EditPrim13Dialog.h"
#include "editor/primitives/EditPrim16Dialog.h"
#include "editor/primitives/EditPrim17Dialog.h"
#include "editor/primitives/EditPrim19Dialog.h"
#include "editor/primitives/EditPrim21Dialog.h"
#include "editor/primitives/EditPrim23Dialog.h"
#include "editor/primitives/EditPrim24Dialog.h"
#include "editor/primitives/EditPrim25Dialog.h"
#include "editor/primitives/EditPrim27Dialog.h"
#include "editor/primitives/EditPrim31Dialog.h"
#include "editor/primitives/EditPrim36Dialog.h"
#include "editor/primitives/EditPrim42Dialog.h"
#include "editor/primitives/EditPrim44Dialog.h"
#include "editor/primitives/EditPrim47Dialog.h"
#include "editor/primitives/EditPrimFieldsDialog.h"
#include "editor/primitives/EditPrimOneListDialog.h"
#include "editor/primitives/EditPrimOwnerDataDialogs.h"
#include "editor/primitives/EditPrimPickerDialogs.h"
#include "editor/primitives/EditPrimRoutingSlotDialogs.h"
#include "editor/primitives/EditPrimTempDialogs.h"
#include "editor/primitives/EditPrimTextDialogs.h"

namespace {

// Gives every dialog class a function of one and the same signature. A constructor has no address
// that could be stored, so these instantiations are what the table points to.
template <typename Dialog>
std::unique_ptr<EditPrimDialog> Make(const EditPrimArgs& args) {
    // Dialog must derive from EditPrimDialog and take an EditPrimArgs, or its table row does not
    // compile.
    return std::make_unique<Dialog>(args);
}

using Maker = std::unique_ptr<EditPrimDialog> (*)(const EditPrimArgs&);

// By opcode; null where the primitive has no dialog.
// clang-format off
constexpr Maker kMakers[] = {
    &Make<EditPrim00Dialog>, &Make<EditPrim01Dialog>, &Make<EditPrim02Dialog>, nullptr,
    &Make<EditPrim04Dialog>, &Make<EditPrim05Dialog>, &Make<EditPrim06Dialog>, &Make<EditPrim07Dialog>,
    &Make<EditPrim08Dialog>, &Make<EditPrim09Dialog>, &Make<EditPrim10Dialog>, &Make<EditPrim11Dialog>,
    &Make<EditPrim12Dialog>, &Make<EditPrim13Dialog>, &Make<EditPrim14Dialog>, &Make<EditPrim15Dialog>,
    // 16 to 31
    &Make<EditPrim16Dialog>, &Make<EditPrim17Dialog>, &Make<EditPrim18Dialog>, &Make<EditPrim19Dialog>,
    &Make<EditPrim20Dialog>, &Make<EditPrim21Dialog>, &Make<EditPrim22Dialog>, &Make<EditPrim23Dialog>,
    &Make<EditPrim24Dialog>, &Make<EditPrim25Dialog>, &Make<EditPrim26Dialog>, &Make<EditPrim27Dialog>,
    nullptr,                 &Make<EditPrim29Dialog>, &Make<EditPrim30Dialog>, &Make<EditPrim31Dialog>,
    // 32 to 48
    &Make<EditPrim32Dialog>, &Make<EditPrim33Dialog>, &Make<EditPrim34Dialog>, &Make<EditPrim35Dialog>,
    &Make<EditPrim36Dialog>, &Make<EditPrim37Dialog>, &Make<EditPrim38Dialog>, &Make<EditPrim39Dialog>,
    &Make<EditPrim40Dialog>, &Make<EditPrim41Dialog>, &Make<EditPrim42Dialog>, &Make<EditPrim43Dialog>,
    &Make<EditPrim44Dialog>, &Make<EditPrim45Dialog>, &Make<EditPrim46Dialog>, &Make<EditPrim47Dialog>,
    &Make<EditPrim48Dialog>,
};
// clang-format on
static_assert(std::size(kMakers) == 49, "one row for each opcode up to 48");

}  // namespace

// Only builds the dialog and hands its ownership to the caller. The operands pointer is passed on
// without copying the words, so the array must outlive the dialog.
std::unique_ptr<EditPrimDialog> CreatePrimitiveDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode,
                                                      int16_t* operands, bool wasDefault, bool editable) {
    // The range tests come before the lookup because they guard the index: -1 and 49 stop here,
    // while 28 is in range and stops at its null row. Opcode 10 passes all three and makes an
    // EditPrim10Dialog.
    if (opcode < 0 || opcode >= static_cast<int16_t>(std::size(kMakers)) || kMakers[opcode] == nullptr)
        return nullptr;
    return kMakers[opcode](EditPrimArgs{globalFile, behavior, opcode, operands, wasDefault, editable});
}
