// A tree diagram's loading from a tree and its positions (any stored form, or the default layout) and
// its saving as the tree and its positions in the current form.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "editor/base/ResFileName.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeHeader.h"
#include "editor/dialogs/CGetString.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/TreePositions.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

const uint32_t kTreeResType = TypeCode("BHAV");
const uint32_t kPositionsResType = TypeCode("POSI");
const uint32_t kLegacyCommentsResType = TypeCode("CMMT");
constexpr int32_t kNameLimit = 63;
// A side this long already counts as damage in PositionsLookCorrupt: 500 pixels pass, 501 do not.
constexpr int16_t kCorruptSize = 501;
constexpr const char* kNamePrompt = "What would you like to call it?";
constexpr const char* kDefaultName = "New tree";
constexpr const char* kNoFreeIdAlert = "No free tree id in this scope.";

// The 256 bytes hold a Pascal string at its longest, one length byte and 255 characters.
void Alert(const std::string& message) {
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}

// Writes at the cursor and moves the caller's own pointer on, so successive calls lay values end
// to end. The copy goes through memcpy because a position record may start at an odd address after
// a comment of any length.
void Put16(uint8_t*& out, int16_t value) {
    std::memcpy(out, &value, 2);
    out += 2;
}

void Put32(uint8_t*& out, int32_t value) {
    std::memcpy(out, &value, 4);
    out += 4;
}

std::string FileName(iResFile* file) {
    const std::string path = ResFilePath(file);
    return path.empty() ? "the behaviour file" : path;
}

}  // namespace

// Only the tree itself is required: false means that its file is absent or closed, or that the
// tree did not load. Positions that are not found leave the result true, and LoadTree then falls
// back on the default layout.
bool TreeDiagram::LoadTreeResources(int16_t treeId, std::string* name, int16_t* scope, MacHandle** bhav,
                                    MacHandle** posi) {
    *scope = ScopeOfTreeId(treeId);
    *bhav = nullptr;
    *posi = nullptr;
    iResFile* file = behavior_ != nullptr ? behavior_->GetFileOfTree(treeId) : nullptr;
    if (file == nullptr || file->IsOpen() == 0)
        return false;
    *bhav = behavior_->LoadTree(treeId);
    if (*bhav == nullptr)
        return false;
    uint8_t text[256] = {0};
    file->GetResourceName(*bhav, text);
    *name = TreePStrToText(text);
    // The older positions that do not store a node count are converted with this one.
    int16_t count = 0;
    int32_t nodesAt = 0;
    int16_t type = 0;
    // The result is not looked at here, since ReadPositions reads the same header again and marks
    // the tree unreadable if it fails.
    ReadTreeHeader((*bhav)->data, GetHandleSize(*bhav), &count, &nodesAt, &type);
    NoteTreeNodeCountForPositions(count);
    *posi = file->GetResource(kPositionsResType, treeId, SwapTreePositions);
    // Clears whatever error the search for positions left on the file, so that a tree without them
    // does not look like a failed file to a later GetError.
    file->SetError(0);
    return true;
}

// Fetches the tree and its positions, lays the boxes out through ReadPositions, then adds the
// comments that old versions kept in a resource of their own. False means that the tree could not
// be loaded or its data could not be read; poor positions alone never cause it.
bool TreeDiagram::LoadTree(int16_t treeId, bool ignorePositions) {
    Clear();
    comments_.DeleteAll();
    treeId_ = treeId;
    unreadable_ = false;
    // Forgotten for each load, so that a later save cannot drop the old comments of a tree shown
    // before.
    legacyCommentsId_ = -1;
    // The id -1 stands for a tree not yet stored: the diagram stays empty, and SaveTree asks for a
    // name and finds an id.
    if (treeId == -1)
        return true;
    MacHandle* bhav = nullptr;
    MacHandle* posi = nullptr;
    if (!LoadTreeResources(treeId, &name_, &scope_, &bhav, &posi))
        return false;
    // Ignoring the positions makes this pointer null, which gives the default layout and also
    // skips the old comments further down.
    const uint8_t* positions = ignorePositions || posi == nullptr ? nullptr : posi->data;
    const int32_t positionsSize = positions != nullptr ? GetHandleSize(posi) : 0;
    const bool read = ReadPositions(bhav->data, GetHandleSize(bhav), positions, positionsSize);
    if (unreadable_) {
        Alert("The tree \"" + name_ + "\" (" + std::to_string(treeId) +
              ") counts more nodes than it holds; it is not shown and cannot be saved.");
        return false;
    }
    // The version is the first four bytes, hence the size test. This step has to follow
    // ReadPositions, which empties the comment list and would throw away anything added earlier.
    if (positions != nullptr && positionsSize >= 4) {
        int32_t version;
        std::memcpy(&version, positions, 4);
        if (version < static_cast<int32_t>(kTreePositionsVersionComments))
            ReadLegacyComments(treeId);
    }
    return read;
}

// The id decides which file is searched, and SaveTree repeats the same choice when it removes the
// resource. If nothing is found, legacyCommentsId_ stays -1 and the save leaves that file alone.
void TreeDiagram::ReadLegacyComments(int16_t treeId) {
    iResFile* file = treeId < kFirstPrivateTreeId ? behavior_->GetGlobalFile() : behavior_->GetPrivateFile();
    if (file == nullptr || file->IsOpen() == 0)
        return;
    MacHandle* handle = file->GetResource(kLegacyCommentsResType, treeId, nullptr);
    file->SetError(0);
    if (handle == nullptr)
        return;
    for (const TreePositionComment& c : ReadLegacyTreeComments(handle->data, GetHandleSize(handle)))
        comments_.Add(std::make_unique<TreeComment>(MacRect{c.top, c.left, c.bottom, c.right}, c.text), false);
    // The resource is dropped by the save that keeps these comments in the positions, not now: a
    // diagram closed without saving must not lose them.
    legacyCommentsId_ = treeId;
}

// The index must be below the count that ReadTreeHeader accepted, because nothing is checked here.
// Callers create the nodes in ascending order, so that GetNodeBox(i) afterwards gives the box of
// node i.
TreeDiagramBox* TreeDiagram::NodeFromTree(const uint8_t* nodes, int16_t index, MacPoint centre) {
    BehaviorTreeNode node;
    std::memcpy(&node, nodes + kBehaviorNodeSize * index, sizeof node);
    return CreateBox(centre, kTreeBoxNode, node.opcode, node.operands, false);
}

// Adds a new return box, with the node's own centre as its starting point. The target must be one
// of the two return values, as anything other than kTreeReturnTrue becomes a "return false" box.
TreeDiagramBox* TreeDiagram::EndFor(TreeDiagramBox* node, int8_t target) {
    return CreateBox(node->centre, target == kTreeReturnTrue ? kTreeBoxReturnTrue : kTreeBoxReturnFalse, -1, nullptr,
                     true);
}

// Chooses the layout from the form of the positions. The default layout serves when they are
// missing, cannot be read, or do not match the tree, so false is returned only when the tree's own
// header or size is wrong.
bool TreeDiagram::ReadPositions(const uint8_t* bhav, int32_t bhavSize, const uint8_t* posi, int32_t posiSize) {
    Clear();
    comments_.DeleteAll();
    int16_t count = 0;
    int32_t nodesAt = 0;
    int16_t type = -1;
    viewValues[0] = 0;
    viewValues[1] = 0;
    unreadable_ = !ReadTreeHeader(bhav, bhavSize, &count, &nodesAt, &type);
    if (unreadable_)
        return false;
    // The old form has no type and reports -1, in which case treeType_ keeps the value it had.
    if (type >= 0)
        treeType_ = type;
    const uint8_t* nodes = bhav + nodesAt;
    std::optional<TreePositions> positions;
    if (posi != nullptr)
        positions = ReadTreePositions(posi, posiSize, count);
    if (!positions) {
        DefaultLayout(nodes, count);
    } else if (positions->form == TreePositionsForm::Current) {
        // The tree's typical context: kept with its positions, whatever becomes of its boxes.
        viewValues[0] = positions->kept[0];
        viewValues[1] = positions->kept[1];
        if (ReadCurrentPositions(nodes, count, *positions)) {
            ReadComments(*positions);
            BringLayoutToEdge();
        } else {
            // ReadCurrentPositions may give up after creating some boxes. Without this Clear the
            // default layout would add a second set, and node numbers would find the wrong boxes.
            Clear();
            DefaultLayout(nodes, count);
        }
    } else if (static_cast<int32_t>(positions->boxes.size()) != count) {
        // Positions stored for another number of nodes do not describe this tree.
        DefaultLayout(nodes, count);
    } else {
        ReadOlderPositions(nodes, count, *positions);
    }
    return true;
}

// Places the nodes row by row, then links them in a second pass, since a link may point to a node
// further on. Each link that returns gets its own return box here, so none is shared. A target
// that is neither a return nor a node of this tree sets no link.
void TreeDiagram::DefaultLayout(const uint8_t* nodes, int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
        // Node 0 is centred on the margin in both directions; node kTreeLayoutPerRow begins the
        // second row, one row step lower and back in the first column.
        const MacPoint centre{
            static_cast<int16_t>((i / kTreeLayoutPerRow) * kTreeLayoutRowStep + kTreeLayoutMargin),
            static_cast<int16_t>((i % kTreeLayoutPerRow) * kTreeLayoutColumnStep + kTreeLayoutMargin)};
        NodeFromTree(nodes, i, centre);
    }
    for (int16_t i = 0; i < count; ++i) {
        TreeDiagramBox* box = GetNodeBox(i);
        BehaviorTreeNode node;
        std::memcpy(&node, nodes + kBehaviorNodeSize * i, sizeof node);
        for (TreeDiagramBox** link : {&box->falseSuccessor, &box->trueSuccessor}) {
            const int8_t target = link == &box->falseSuccessor ? node.falseTarget : node.trueTarget;
            if (target == kTreeReturnTrue || target == kTreeReturnFalse)
                *link = EndFor(box, target);
            else if (target >= 0 && target < count)
                *link = GetNodeBox(target);
        }
    }
    // The bare grid centres its first column 50 pixels from the edge, less than half a box, so its boxes
    // would begin left of the view and the "return true" boxes set left of them further still. The whole
    // layout moves right (and down) until its leftmost and topmost frames begin inside it.
    int16_t left = kTreeLayoutEdge;
    // Starting both minimums at the edge means that the layout can move only right and down. If
    // the leftmost frame lies 40 pixels left of the edge, ScrollBy receives -40 and moves
    // everything 40 to the right; if nothing lies beyond the edge, it receives 0.
    int16_t top = kTreeLayoutEdge;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        left = std::min(left, b->frame.left);
        top = std::min(top, b->frame.top);
    }
    ScrollBy(static_cast<int16_t>(top - kTreeLayoutEdge), static_cast<int16_t>(left - kTreeLayoutEdge));
}

// A layout saved far from the origin (the view moved off by the arrow keys, or every box dragged away)
// would open on an empty band before its first box, which the scroll range would keep: it comes back
// with its first frame at the view's edge, as a new layout begins. One saved near the origin, or reaching
// left of or above it (where the scroll range follows it), stays where it was saved.
void TreeDiagram::BringLayoutToEdge() {
    // Comments count as part of the layout, which is why ReadPositions calls this only after
    // ReadComments. Empty bounds are taken as no comments, and must not pull the minimum to their
    // own coordinates.
    const MacRect notes = comments_.GetBounds();
    const bool noted = MacEmptyRect(&notes) == 0;
    if (first_ == nullptr && !noted)
        return;
    // With no comments the largest value stands in, so the first box always replaces it.
    int16_t top = noted ? notes.top : INT16_MAX;
    int16_t left = noted ? notes.left : INT16_MAX;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        top = std::min(top, b->frame.top);
        left = std::min(left, b->frame.left);
    }
    // Each direction is judged alone, and only a start beyond the margin moves. With the margin of
    // 50, a start of 50 gives 0, while 300 gives 300 less the edge, which brings the first frame
    // exactly to the edge.
    auto by = [](int16_t start) {
        return start > kTreeLayoutMargin ? static_cast<int16_t>(start - kTreeLayoutEdge) : int16_t{0};
    };
    const int16_t dv = by(top);
    const int16_t dh = by(left);
    if (dv != 0 || dh != 0)
        ScrollBy(dv, dh);
}

// Accepts the stored boxes only if they agree with the tree link by link; the tree's own targets
// decide and the stored numbers are checked against them. On false the diagram may be half built,
// and the caller has to clear it.
bool TreeDiagram::ReadCurrentPositions(const uint8_t* nodes, int16_t count, const TreePositions& positions) {
    if (positions.nodeCount != count || positions.nodeCount + positions.endCount != positions.recordCount)
        return false;
    // Node records in the order of their nodes, so that entry i belongs to node i even where
    // return boxes are stored between them.
    std::vector<const TreePositionBox*> nodeRecords;
    int16_t index = 0;
    for (const TreePositionBox& record : positions.boxes) {
        TreeDiagramBox* box = nullptr;
        // The frame's middle as the layout takes it (half the size from the top left), so that a box
        // left of or above the origin comes back where it was rather than a pixel over.
        const MacPoint centre{static_cast<int16_t>(record.top + (record.bottom - record.top) / 2),
                              static_cast<int16_t>(record.left + (record.right - record.left) / 2)};
        if (record.kind == kTreeBoxNode) {
            // A node record beyond the tree's count has no node behind it, so the positions belong
            // to another tree.
            if (index >= count)
                return false;
            box = NodeFromTree(nodes, index++, centre);
            nodeRecords.push_back(&record);
        } else if (record.kind == kTreeBoxReturnTrue || record.kind == kTreeBoxReturnFalse) {
            box = CreateBox(centre, record.kind, -1, nullptr, true);
        } else {
            return false;
        }
        // The box was created without its stored size, so size, column width and comment are set
        // first and Relayout comes last, to work from all of them.
        box->width = static_cast<int16_t>(record.right - record.left);
        box->height = static_cast<int16_t>(record.bottom - record.top);
        box->columnWidth = record.columnWidth;
        box->comment = record.comment;
        box->Relayout();
    }
    for (int16_t i = 0; i < count; ++i) {
        TreeDiagramBox* box = GetNodeBox(i);
        BehaviorTreeNode node;
        std::memcpy(&node, nodes + kBehaviorNodeSize * i, sizeof node);
        const TreePositionBox& record = *nodeRecords[static_cast<size_t>(i)];
        const struct {
            int8_t target;
            uint8_t stored;
            TreeDiagramBox** link;
        } links[] = {{node.falseTarget, record.falseIndex, &box->falseSuccessor},
                     {node.trueTarget, record.trueIndex, &box->trueSuccessor}};
        // The same stored byte is a return box number when the target is a return, and a node
        // number otherwise. A target of node 3 with 3 stored is linked; with 4 stored the whole
        // layout is refused.
        for (const auto& link : links) {
            if (link.target == kTreeReturnTrue || link.target == kTreeReturnFalse) {
                TreeDiagramBox* end = GetEndBox(link.stored);
                const int16_t kind = link.target == kTreeReturnTrue ? kTreeBoxReturnTrue : kTreeBoxReturnFalse;
                if (end == nullptr || end->kind != kind)
                    return false;
                *link.link = end;
            } else if (link.target == kTreeUndefined) {
                // An open link must be stored as open too, or the record describes a different
                // state of the tree.
                if (link.stored != kTreePositionNoLink)
                    return false;
            } else if (link.target >= 0 && link.target < count && link.stored == static_cast<uint8_t>(link.target)) {
                *link.link = GetNodeBox(link.target);
            } else {
                return false;
            }
        }
    }
    return true;
}

// Unlike the current form, older positions are never refused here: a link that does not fit is
// mended with a new return box. The caller has already checked that there is one record for each
// node, which the indexing below relies on.
void TreeDiagram::ReadOlderPositions(const uint8_t* nodes, int16_t count, const TreePositions& positions) {
    const MacRect view{positions.viewTop, positions.viewLeft, positions.viewBottom, positions.viewRight};
    if (positions.hasViewRect && MacEmptyRect(&view) == 0 && viewer_ != nullptr)
        viewer_->TakeOldViewRect(view.top, view.left, view.bottom, view.right);
    viewValues[0] = positions.kept[0];
    viewValues[1] = positions.kept[1];
    for (int16_t i = 0; i < count; ++i) {
        const TreePositionBox& record = positions.boxes[static_cast<size_t>(i)];
        NodeFromTree(nodes, i, MacPoint{record.v, record.h});
    }
    // The stored return boxes must all exist, in their stored order, before the links are
    // resolved, because the links refer to them by number.
    if (positions.hasLinks)
        for (const TreePositionEnd& end : positions.endBoxes)
            CreateBox(MacPoint{end.v, end.h}, end.kind, -1, nullptr, true);
    for (int16_t i = 0; i < count; ++i) {
        TreeDiagramBox* box = GetNodeBox(i);
        BehaviorTreeNode node;
        std::memcpy(&node, nodes + kBehaviorNodeSize * i, sizeof node);
        const TreePositionBox& record = positions.boxes[static_cast<size_t>(i)];
        const struct {
            int8_t target;
            uint8_t stored;
            TreeDiagramBox** link;
        } links[] = {{node.falseTarget, record.falseIndex, &box->falseSuccessor},
                     {node.trueTarget, record.trueIndex, &box->trueSuccessor}};
        for (const auto& link : links) {
            if (link.target == kTreeReturnTrue || link.target == kTreeReturnFalse) {
                const int16_t kind = link.target == kTreeReturnTrue ? kTreeBoxReturnTrue : kTreeBoxReturnFalse;
                // The number is compared with the stored boxes and not with those in the diagram,
                // which grow in number as EndFor adds more. With five stored, a link to 5 gets a
                // box of its own instead of one just made for another node.
                TreeDiagramBox* end =
                    positions.hasLinks && link.stored < positions.endBoxes.size() ? GetEndBox(link.stored) : nullptr;
                *link.link = end != nullptr && end->kind == kind ? end : EndFor(box, link.target);
            } else if (link.target >= 0 && link.target < count) {
                *link.link = GetNodeBox(link.target);
            }
        }
    }
    if (!positions.hasLinks)
        return;
    ReadComments(positions);
    for (int16_t i = 0; i < count; ++i) {
        const TreePositionBox& record = positions.boxes[static_cast<size_t>(i)];
        TreeDiagramBox* box = GetNodeBox(i);
        if (record.hasSize) {
            box->width = record.width;
            box->height = record.height;
        }
        // A version without columns, or a width of zero or less, leaves the width that the box was
        // created with.
        if (positions.version >= kTreePositionsVersionColumns && record.columnWidth > 0)
            box->columnWidth = record.columnWidth;
        if (positions.version >= kTreePositionsVersionNodeComments)
            box->comment = record.comment;
        box->Relayout();
    }
}

void TreeDiagram::ReadComments(const TreePositions& positions) {
    for (const TreePositionComment& c : positions.comments)
        comments_.Add(std::make_unique<TreeComment>(MacRect{c.top, c.left, c.bottom, c.right}, c.text), false);
}

// One bad box is enough: an empty or oversized frame or text area, a centre beyond the limit, or a
// control byte in its comment.
bool TreeDiagram::PositionsLookCorrupt() const {
    const auto badRect = [](const MacRect& r) {
        return MacEmptyRect(&r) != 0 || r.right - r.left >= kCorruptSize || r.bottom - r.top >= kCorruptSize;
    };
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (badRect(b->frame) || badRect(b->textRect) || !b->CentreWithinLimit())
            return true;
        // Control bytes mark damage. Bytes from 0x80 up are taken as text: the comment line accepts the
        // letters of the game's code page (an accented letter, a euro sign), and a comment typed here must
        // read back without the corrupt-positions question.
        for (unsigned char c : b->comment)
            if (c < 0x20 || c == 0x7F)
                return true;
    }
    return false;
}

// These sizes become the handles that BuildResources fills without checking, so any change to what
// it writes must be made here too. The one extra node size makes room for the tree's header.
void TreeDiagram::GetResourceSizes(int32_t* bhavSize, int32_t* posiSize) const {
    *bhavSize = (CountBoxes() + 1) * kBehaviorNodeSize;
    int32_t records = 0;
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        records += kTreePositionsRecordSize + static_cast<int32_t>(std::min<size_t>(b->comment.size(), kTreeTextLimit));
    *posiSize = kTreePositionsHeaderSize + kTreePositionsContextSize + comments_.BlockSize() + records;
}

// Writes both blocks in one walk, so that node i of the tree and node record i of the positions
// come from the same box. Nodes go first, then return boxes, then comments. Both buffers must have
// the sizes given by GetResourceSizes.
void TreeDiagram::BuildResources(uint8_t* bhav, uint8_t* posi) const {
    int16_t ends = 0;
    const int16_t count = CountBoxes(&ends);
    const auto target = [this](const TreeDiagramBox* to) -> int8_t {
        if (to == nullptr)
            return kTreeUndefined;
        if (to->kind == kTreeBoxReturnTrue)
            return kTreeReturnTrue;
        if (to->kind == kTreeBoxReturnFalse)
            return kTreeReturnFalse;
        return static_cast<int8_t>(IndexOfNodeBox(to));
    };
    // The number stored with the positions. For a node it has to equal the target written into the
    // tree, or ReadCurrentPositions will refuse the layout on the next load.
    const auto index = [](const TreeDiagramBox* to) -> uint8_t {
        return to == nullptr ? kTreePositionNoLink : static_cast<uint8_t>(to->CaseNumber());
    };
    // The header is zeroed first because only part of it is set. After the marker and count the
    // cursor stands at byte 4, where ReadTreeHeader looks for the type; the step of 8 then
    // completes 12 bytes.
    std::memset(bhav, 0, kBehaviorHeaderSize);
    Put16(bhav, kBehaviorTreeMarker);
    Put16(bhav, count);
    bhav[0] = static_cast<uint8_t>(treeType_);
    bhav += 8;
    // The newest form writes the two view values after the header (older forms were only read for
    // them), so that the tree's typical context survives its saves.
    Put32(posi, static_cast<int32_t>(kTreePositionsVersionContext));
    // The total comes before its parts: five nodes and three return boxes are written as 8, 5, 3,
    // and loading checks that the sum holds.
    Put32(posi, count + ends);
    Put32(posi, count);
    Put32(posi, ends);
    Put32(posi, viewValues[0]);
    Put32(posi, viewValues[1]);
    // Five 16-bit values, three single bytes and a Pascal string: with a comment of six characters
    // that is 10 + 3 + 1 + 6 = 20 bytes. The true link is written before the false one.
    const auto record = [&posi, &index](const TreeDiagramBox* b) {
        for (int16_t value : {b->frame.left, b->frame.top, b->frame.right, b->frame.bottom, b->columnWidth})
            Put16(posi, value);
        *posi++ = b->IsNode() ? index(b->trueSuccessor) : kTreePositionNoLink;
        *posi++ = b->IsNode() ? index(b->falseSuccessor) : kTreePositionNoLink;
        *posi++ = static_cast<uint8_t>(b->kind);
        TreeTextToPStr(b->comment, posi);
        posi += 1 + posi[0];
    };
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next) {
        if (!b->IsNode())
            continue;
        BehaviorTreeNode node;
        node.opcode = b->opcode;
        node.trueTarget = target(b->trueSuccessor);
        node.falseTarget = target(b->falseSuccessor);
        std::memcpy(node.operands, b->operands, sizeof node.operands);
        std::memcpy(bhav, &node, sizeof node);
        bhav += sizeof node;
        record(b);
    }
    for (const TreeDiagramBox* b = first_; b != nullptr; b = b->next)
        if (!b->IsNode())
            record(b);
    comments_.WriteBlock(posi);
}

// Builds both resources in memory, settles the name and id of a new tree, replaces the stored
// resources and then updates the file. False covers refusal, a cancelled prompt and a failed
// write. The two handles belong to this method until AddResource takes them, so each early return
// has to free both.
bool TreeDiagram::SaveTree() {
    // A tree that could not be read is never written over with an empty diagram.
    if (unreadable_)
        return false;
    // A diagram that may not be edited has nothing to save, which counts as success.
    if (!CanEdit())
        return true;
    // A link past what a byte stores would come back lost, so a tree too large for its file is not
    // written at all.
    if (!FitsForSaving())
        return false;
    int32_t bhavSize = 0;
    int32_t posiSize = 0;
    GetResourceSizes(&bhavSize, &posiSize);
    MacHandle* bhav = NewHandle(bhavSize);
    MacHandle* posi = NewHandle(posiSize);
    if (bhav == nullptr || posi == nullptr) {
        DisposeHandle(bhav);
        DisposeHandle(posi);
        return false;
    }
    BuildResources(bhav->data, posi->data);
    // Found through the scope's first id, as a new tree has no id of its own yet.
    iResFile* file = behavior_->GetFileOfTree(ScopeBaseId(scope_));
    const SwapProc treeSwap = behavior_->GetTreeResType() != nullptr ? behavior_->GetTreeResType()->swap : nullptr;

    if (treeId_ == -1) {
        uint8_t prompt[256];
        uint8_t text[256];
        TreeTextToPStr(kNamePrompt, prompt);
        TreeTextToPStr(kDefaultName, text);
        // After a cancel treeId_ is still -1, so the next save asks again.
        if (GetStringFromUser(prompt, text, kNameLimit, 0) != 1) {
            DisposeHandle(bhav);
            DisposeHandle(posi);
            return false;
        }
        file->UniqueName(kTreeResType, text);
        // Collects the ids in use, counting resources from 1, so that the lowest free id of the
        // scope can be chosen.
        std::set<int16_t> taken;
        for (int16_t i = 1, n = file->CountResources(kTreeResType); i <= n; ++i) {
            if (MacHandle* h = file->GetIndResource(kTreeResType, i, treeSwap)) {
                int16_t id = 0;
                file->GetResourceID(h, &id);
                taken.insert(id);
            }
        }
        file->SetError(0);
        int16_t freeId = -1;
        // The counter is 32 bits wide because a 16-bit one could never pass a last id of 32767.
        for (int32_t id = ScopeBaseId(scope_); id <= ScopeLastId(scope_) && freeId == -1; ++id)
            if (taken.count(static_cast<int16_t>(id)) == 0)
                freeId = static_cast<int16_t>(id);
        if (freeId == -1) {
            Alert(kNoFreeIdAlert);
            DisposeHandle(bhav);
            DisposeHandle(posi);
            return false;
        }
        name_ = TreePStrToText(text);
        treeId_ = freeId;
    }

    uint8_t name[256];
    TreeTextToPStr(name_, name);
    const struct {
        uint32_t type;
        MacHandle* handle;
        SwapProc swap;
    } writes[] = {{kTreeResType, bhav, treeSwap}, {kPositionsResType, posi, SwapTreePositions}};
    // The first error stops the writing: a handle still waiting is only freed, so positions are
    // not stored for a tree that failed.
    OSErr error = 0;
    for (const auto& w : writes) {
        if (error != 0) {
            DisposeHandle(w.handle);
            continue;
        }
        // The old resource goes first, so that type and id stay unique in the file. When there is
        // none, the error of the search is cleared, or the test that follows would take it for a
        // failed removal.
        if (MacHandle* old = file->GetResource(w.type, treeId_, w.swap))
            file->RemoveResource(old);  // frees the handle too
        else
            file->SetError(0);
        error = file->GetError();
        if (error == 0)
            file->AddResource(w.handle, w.type, treeId_, name, 1);
        if (error != 0 || file->GetError() != 0) {
            error = error != 0 ? error : file->GetError();
            DisposeHandle(w.handle);
        }
    }
    // Reached only when both resources were added, so the comments are already in the new
    // positions before their old resource goes. An id of -1 cannot match, because treeId_ is set
    // by now.
    if (error == 0 && legacyCommentsId_ == treeId_) {
        iResFile* legacy = treeId_ < kFirstPrivateTreeId ? behavior_->GetGlobalFile() : behavior_->GetPrivateFile();
        if (legacy != nullptr && legacy->IsOpen() != 0) {
            if (MacHandle* old = legacy->GetResource(kLegacyCommentsResType, treeId_, nullptr))
                legacy->RemoveResource(old);
            legacy->SetError(0);
            // The tree's own file is updated just below, so only a different file needs it here.
            if (legacy != file)
                legacy->Update();
        }
        legacyCommentsId_ = -1;
    }
    if (error == 0) {
        file->Update();
        error = file->GetError();
    }
    // Whatever was replaced, every behaviour lets go of the trees it remembered from the old data.
    Behavior::ForgetAllTrees();
    if (error != 0) {
        Alert("The tree \"" + name_ + "\" could not be saved into " + FileName(file) + " (error " +
              std::to_string(error) + ").");
        return false;
    }
    // Sent only after the file was updated without error, so listeners can read the new tree.
    Commander::Broadcast(kCmdTreeSaved, treeId_);
    return true;
}
