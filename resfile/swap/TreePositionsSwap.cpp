/*
 * Turns the stored numbers of a tree-position resource to native byte order in place. The version
 * word is swapped first, because its native value picks the layout by which the rest is walked.
 * One SwapWalk then passes through the sections in stored order, and the first step that fails
 * ends the walk with false, while everything before it stays swapped. Layouts without a node count
 * of their own take it from the caller, which for the registered swap function is the noted
 * global.
 */
#include "resfile/swap/TreePositionsSwap.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

int32_t gNotedNodeCount = 0;

// Walks the stored fields in order; every step checks the room left before it touches a byte.
class SwapWalk {
public:
    SwapWalk(uint8_t* bytes, int32_t size, int32_t at) : bytes_(bytes), size_(size), at_(at) {}

    bool Swap16(int16_t* value = nullptr) {
        // at_ never passes size_, so this difference is the room left; comparing it avoids a sum
        // that could overflow.
        if (size_ - at_ < 2) {
            return false;
        }
        ByteSwap16(bytes_ + at_);
        if (value != nullptr) {
            // The value is read after the swap, so callers get it in native order; memcpy is used
            // because texts of odd length can leave the field unaligned.
            std::memcpy(value, bytes_ + at_, 2);
        }
        at_ += 2;
        return true;
    }
    // Wide, so that twice any node count is counted without overflow.
    bool Swap16s(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            if (!Swap16()) {
                return false;
            }
        }
        return true;
    }
    bool Swap32(int32_t* value = nullptr) {
        if (size_ - at_ < 4) {
            return false;
        }
        ByteSwap32(bytes_ + at_);
        if (value != nullptr) {
            std::memcpy(value, bytes_ + at_, 4);
        }
        at_ += 4;
        return true;
    }
    bool Skip(int32_t count) {
        if (count < 0 || size_ - at_ < count) {
            return false;
        }
        at_ += count;
        return true;
    }
    // A length byte and its text, both left as they are.
    bool SkipText() {
        if (size_ - at_ < 1) {
            return false;
        }
        // The length byte is unsigned, so a text takes 1 to 256 bytes with it.
        const int32_t length = bytes_[at_];
        return Skip(1 + length);
    }

private:
    uint8_t* bytes_;
    int32_t size_;
    int32_t at_;
};

bool SwapCommentBlock(SwapWalk& walk) {
    int16_t marker;
    int16_t count;
    // The cast matters: as int16_t the marker is negative and would not equal the unsigned
    // constant. Its two bytes are the same, so it reads alike in either byte order.
    if (!walk.Swap16(&marker) || static_cast<uint16_t>(marker) != kTreeCommentBlockMarker || !walk.Swap16(&count) ||
        count < 0) {
        return false;
    }
    for (int16_t c = 0; c < count; ++c) {
        if (!walk.Swap16s(4) || !walk.Skip(kTreeCommentTextSize)) {
            return false;
        }
    }
    return true;
}

bool SwapCurrent(SwapWalk& walk, uint32_t version) {
    int32_t records;
    if (!walk.Swap32(&records) || !walk.Swap32() || !walk.Swap32() || records < 0) {
        return false;
    }
    if (TreePositionsHaveContext(version) && (!walk.Swap32() || !walk.Swap32())) {
        return false;
    }
    for (int32_t r = 0; r < records; ++r) {
        // Frame, column width; then the two indices and the kind, which are bytes, and the comment.
        if (!walk.Swap16s(5) || !walk.Skip(3) || !walk.SkipText()) {
            return false;
        }
    }
    return SwapCommentBlock(walk);
}

bool SwapEndTable(SwapWalk& walk, bool stopAtUnknownKind) {
    int16_t count;
    if (!walk.Swap16(&count) || count < 0) {
        return false;
    }
    for (int16_t e = 0; e < count; ++e) {
        int16_t kind;
        if (!walk.Swap16(&kind)) {
            return false;
        }
        // The kind has to be swapped before it can be judged, so an unknown one is already in
        // native order when the walk stops.
        if (stopAtUnknownKind && kind != 1 && kind != 2) {
            return false;  // the reader takes nothing from here on, so neither do we
        }
        if (!walk.Swap16s(2)) {
            return false;
        }
    }
    return true;
}

bool SwapOlder(SwapWalk& walk, uint32_t version, int32_t nodeCount) {
    if (version >= kTreePositionsVersionCount) {
        if (version == kTreePositionsVersionKept && (!walk.Swap32() || !walk.Swap32())) {
            return false;
        }
        // A stored count replaces the caller's, so treeNodeCount has no effect from this version
        // on.
        if (!walk.Swap32(&nodeCount)) {
            return false;
        }
    }
    if (nodeCount < 0 || !walk.Swap16s(4)) {  // the view rectangle
        return false;
    }
    if (version == kTreePositionsVersion0) {
        // Two numbers for each node, widened before the multiplication: 2 * 1073741824 would not
        // fit in 32 bits.
        return walk.Swap16s(int64_t{2} * nodeCount);
    }
    for (int32_t n = 0; n < nodeCount; ++n) {
        if (!walk.Swap16s(2) || !walk.Skip(2)) {
            return false;
        }
    }
    if (!SwapEndTable(walk, version >= kTreePositionsVersionCount)) {
        return false;
    }
    // Later versions append sections, so each older one leaves as soon as its last section is
    // done.
    if (version == kTreePositionsVersionLinks) {
        return true;
    }
    if (!SwapCommentBlock(walk)) {
        return false;
    }
    if (version == kTreePositionsVersionComments) {
        return true;
    }
    if (!walk.Swap16s(int64_t{2} * nodeCount)) {  // sizes: height, width
        return false;
    }
    for (int32_t n = 0; n < nodeCount && version >= kTreePositionsVersionNodeComments; ++n) {
        // The first version with node comments has no column width before the text; the later ones
        // do.
        if (version != kTreePositionsVersionNodeComments && !walk.Swap16()) {  // column width
            return false;
        }
        if (!walk.SkipText()) {
            return false;
        }
    }
    return true;
}

}  // namespace

TreePositionsForm TreePositionsFormOf(uint32_t version) {
    // Both sides are compared as signed numbers, so a word such as 5 counts as above the negative
    // version words and gives Current, while 0x80000000 lies below them and gives Unversioned.
    if (static_cast<int32_t>(version) >= static_cast<int32_t>(kTreePositionsVersion)) {
        return TreePositionsForm::Current;
    }
    if (version >= kTreePositionsVersion0 && version <= kTreePositionsVersionKept) {
        return TreePositionsForm::Older;
    }
    return TreePositionsForm::Unversioned;
}

bool TreePositionsHaveContext(uint32_t version) {
    return static_cast<int32_t>(version) >= static_cast<int32_t>(kTreePositionsVersionContext);
}

bool SwapTreePositionsChecked(void* data, int32_t size, int32_t treeNodeCount) {
    if (data == nullptr || size < 4) {
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(data);
    ByteSwap32(bytes);
    uint32_t version;
    std::memcpy(&version, bytes, 4);
    SwapWalk walk(bytes, size, 4);
    switch (TreePositionsFormOf(version)) {
        case TreePositionsForm::Current:
            return SwapCurrent(walk, version);
        case TreePositionsForm::Older:
            return SwapOlder(walk, version, treeNodeCount);
        case TreePositionsForm::Unversioned:
            break;
    }
    // Centres of 4 bytes from byte 2: the first centre's v shares bytes 2-3 with the version word, which
    // is swapped whole, so it is the word's low half now; the rest follow from byte 4 (h of the first).
    return treeNodeCount >= 0 && (treeNodeCount == 0 || walk.Swap16s(int64_t{2} * treeNodeCount - 1));
}

// Must be called before the swap of the positions that belong to this tree, since
// SwapTreePositions has no parameter for the count.
void NoteTreeNodeCountForPositions(int32_t nodeCount) {
    gNotedNodeCount = nodeCount;
}

int32_t NotedTreeNodeCountForPositions() {
    return gNotedNodeCount;
}

void SwapTreePositions(void* data, int32_t size) {
    SwapTreePositionsChecked(data, size, gNotedNodeCount);
}
