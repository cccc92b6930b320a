// Copying boxes between diagrams: the clipboard shared by every editor window, cut, copy, paste and
// deleting the selection.
#include <memory>
#include <utility>
#include <vector>

#include "editor/diagrams/TreeDiagram.h"
#include "resfile/files/iResFile.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/Behavior.h"

namespace {

// Moves boxes between diagrams through one clipboard diagram that is built on first use. Copying
// clones the selected boxes and the links among them, and gives each clone its original's serial,
// so that cutting and deleting can find the originals again by serial. Pasting clones the other
// way and overwrites the clipboard's serials with those of the new boxes, which lets a second pass
// rebuild the links by lookup. Calls to trees that the target diagram can't reach are marked
// invalid on the way, judged by the files noted at the copy.
constexpr const char* kInvalidPasteAlert =
    "Some nodes contained references to behaviors not in this file.  Such nodes were inserted with the old node "
    "text in the comment field.";

// The files the clipboard's boxes came from, noted at the copy: the behaviour itself may be gone by the
// paste, when the window it belonged to has closed.
iResFile* gClipboardPrivateFile = nullptr;
iResFile* gClipboardSemiGlobalFile = nullptr;

}  // namespace

// The static local is built once, by the first caller, and lasts until the program ends. It starts
// with no behaviour, and Copy lends it one.
TreeDiagram* TreeDiagram::GetClipboard() {
    static const std::unique_ptr<TreeDiagram> clipboard = [] {
        auto made = std::make_unique<TreeDiagram>();
        made->Init(nullptr, nullptr, 0);
        return made;
    }();
    return clipboard.get();
}

bool TreeDiagram::ClipboardHoldsNode() {
    for (const TreeDiagramBox* b = GetClipboard()->first_; b != nullptr; b = b->next)
        if (b->IsNode())
            return true;
    return false;
}

// Clones first and links afterwards, since a successor may come later in the list than the box
// that points at it. A link to an unselected box becomes null: with A to B to C and only A and B
// selected, A's clone points at B's clone and B's clone points nowhere.
void TreeDiagram::CopySelectionInto(TreeDiagram* target) const {
    std::vector<std::pair<const TreeDiagramBox*, TreeDiagramBox*>> copies;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (b->selected == 0)
            continue;
        TreeDiagramBox* clone = target->CloneBox(b->centre, b);
        clone->serial = b->serial;
        copies.emplace_back(b, clone);
    }
    const auto copyOf = [&copies](const TreeDiagramBox* source) -> TreeDiagramBox* {
        for (const auto& [from, to] : copies)
            if (from == source)
                return to;
        return nullptr;
    };
    for (const auto& [from, to] : copies) {
        to->trueSuccessor = from->trueSuccessor != nullptr ? copyOf(from->trueSuccessor) : nullptr;
        to->falseSuccessor = from->falseSuccessor != nullptr ? copyOf(from->falseSuccessor) : nullptr;
    }
}

// Matches boxes by serial, so `other` must still carry the serials that CopySelectionInto gave it.
// A serial that no box here has is skipped.
void TreeDiagram::RemoveBoxesOf(const TreeDiagram* other) {
    std::vector<int16_t> serials;
    for (const TreeDiagramBox* b = other->first_; b != nullptr; b = b->next)
        serials.push_back(b->serial);
    for (int16_t serial : serials)
        if (TreeDiagramBox* mine = FindBySerial(serial))
            DeleteBox(mine);
}

void TreeDiagram::Copy() {
    TreeDiagram* clipboard = GetClipboard();
    clipboard->Clear();
    clipboard->behavior_ = behavior_;
    // Without a behaviour both files are null, and Paste never counts a null file as a match.
    gClipboardPrivateFile = behavior_ != nullptr ? behavior_->GetPrivateFile() : nullptr;
    gClipboardSemiGlobalFile = behavior_ != nullptr ? behavior_->GetFileOfTree(kFirstSemiGlobalTreeId) : nullptr;
    CopySelectionInto(clipboard);
}

void TreeDiagram::Cut() {
    Copy();
    RemoveBoxesOf(GetClipboard());
}

// Copies into a diagram of its own rather than the clipboard, so that deleting leaves the
// clipboard's contents alone.
void TreeDiagram::DeleteSelection() {
    TreeDiagram copied;
    CopySelectionInto(&copied);
    RemoveBoxesOf(&copied);
}

void TreeDiagram::Paste() {
    TreeDiagram* clipboard = GetClipboard();
    // Pasting the clipboard into itself would append to the very list being walked.
    if (clipboard == this)
        return;
    if (clipboard->first_ == nullptr) {
        MacSysBeep(1);
        return;
    }
    int16_t ends = 0;
    const int16_t nodes = clipboard->CountBoxes(&ends);
    // Room for the nodes and end boxes is checked together before anything changes, so a refused
    // paste leaves the diagram and its selection as they were.
    if (!HasRoomFor(nodes, ends))
        return;
    SetAllSelected(false);
    iResFile* privateFile = behavior_ != nullptr ? behavior_->GetPrivateFile() : nullptr;
    iResFile* semiGlobalFile = behavior_ != nullptr ? behavior_->GetFileOfTree(kFirstSemiGlobalTreeId) : nullptr;
    const bool samePrivate = privateFile != nullptr && privateFile == gClipboardPrivateFile;
    const bool sameSemiGlobal = semiGlobalFile != nullptr && semiGlobalFile == gClipboardSemiGlobalFile;
    // Private trees can be called only from a private tree of the same file, and semi-global ones
    // from a private or semi-global tree with the same semi-global file. A semi-global tree
    // therefore can't take a private call even when the files match.
    const auto mayCall = [&](int16_t opcode) {
        switch (ScopeOfTreeId(opcode)) {
            case kScopePrimitive:
            case kScopeGlobal:
                return true;
            case kScopePrivate:
                return scope_ == kScopePrivate && samePrivate;
            case kScopeSemiGlobal:
                return (scope_ == kScopePrivate || scope_ == kScopeSemiGlobal) && sameSemiGlobal;
            default:
                return false;
        }
    };
    bool invalid = false;
    for (TreeDiagramBox* from = clipboard->first_; from != nullptr; from = from->next) {
        TreeDiagramBox* clone = CloneBox(from->centre, from);
        // From here the clipboard box names its newest clone, which is what the linking pass looks
        // up. Another paste simply overwrites the serial again.
        from->serial = clone->serial;
        if (clone->IsNode() && clone->opcode >= kFirstGlobalTreeId && !mayCall(clone->opcode)) {
            clone->MarkInvalid();
            invalid = true;
        }
    }
    // Runs once all clones exist, so links may point forwards or backwards in the list.
    for (const TreeDiagramBox* from = clipboard->first_; from != nullptr; from = from->next) {
        TreeDiagramBox* clone = FindBySerial(from->serial);
        clone->trueSuccessor = from->trueSuccessor != nullptr ? FindBySerial(from->trueSuccessor->serial) : nullptr;
        clone->falseSuccessor = from->falseSuccessor != nullptr ? FindBySerial(from->falseSuccessor->serial) : nullptr;
    }
    // One alert covers the whole paste, however many nodes were marked.
    if (invalid) {
        uint8_t text[256];
        TreeTextToPStr(kInvalidPasteAlert, text);
        ShowAlert(text);
    }
}
