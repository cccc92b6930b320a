/*
 * Turns tree-position data, already in native order, into one TreePositions value. The version
 * word picks the path: the current form, an older form whose sections grow with the version, or a
 * bare list of node centres whose length the caller supplies. All paths read through ReadWalk,
 * which checks the bytes left before moving on. Damage to the boxes or counts fails the whole
 * read, while a cut in the trailing optional sections keeps what was read before it.
 */
#include "resfile/swap/TreePositions.h"

#include <cstring>

namespace {

// A cursor over the data. A failed read returns false and, except in Text, leaves the position
// where it was.
class ReadWalk {
public:
    ReadWalk(const uint8_t* bytes, int32_t size, int32_t at) : bytes_(bytes), size_(size), at_(at) {}

    bool Read16(int16_t& value) {
        if (size_ - at_ < 2) {
            return false;
        }
        std::memcpy(&value, bytes_ + at_, 2);
        at_ += 2;
        return true;
    }
    bool Read32(int32_t& value) {
        if (size_ - at_ < 4) {
            return false;
        }
        std::memcpy(&value, bytes_ + at_, 4);
        at_ += 4;
        return true;
    }
    bool Byte(uint8_t& value) {
        if (size_ - at_ < 1) {
            return false;
        }
        value = bytes_[at_++];
        return true;
    }
    // A length byte and its text.
    bool Text(std::string& text) {
        uint8_t length;
        // The length byte is already consumed when the text turns out too long, so a caller must
        // give up the walk after a failure.
        if (!Byte(length) || size_ - at_ < length) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes_ + at_), length);
        at_ += length;
        return true;
    }
    // A length byte and its text within a fixed field of `fieldSize` bytes.
    bool FixedText(std::string& text, int32_t fieldSize) {
        if (size_ - at_ < fieldSize) {
            return false;
        }
        // A length that would leave the field is cut to what fits: 40 in a 32-byte field gives 31
        // characters. The cursor still moves by the whole field, so the next record stays in step.
        const int32_t length = bytes_[at_] < fieldSize ? bytes_[at_] : fieldSize - 1;
        text.assign(reinterpret_cast<const char*>(bytes_ + at_ + 1), static_cast<size_t>(length));
        at_ += fieldSize;
        return true;
    }
    int32_t Left() const { return size_ - at_; }

private:
    const uint8_t* bytes_;
    int32_t size_;
    int32_t at_;
};

bool ReadComment(ReadWalk& walk, TreePositionComment& comment) {
    // Checking the whole record first means a partial one consumes nothing.
    return walk.Left() >= kTreeCommentRecordSize && walk.Read16(comment.top) && walk.Read16(comment.left) &&
           walk.Read16(comment.bottom) && walk.Read16(comment.right) &&
           walk.FixedText(comment.text, kTreeCommentTextSize);
}

// False when the block is missing, has no marker or is cut short (the whole records before the cut are kept).
bool ReadCommentBlock(ReadWalk& walk, std::vector<TreePositionComment>& comments) {
    int16_t marker;
    int16_t count;
    // Compared unsigned, because Read16 gives a negative number for a pattern with its top bit
    // set.
    if (!walk.Read16(marker) || static_cast<uint16_t>(marker) != kTreeCommentBlockMarker || !walk.Read16(count) ||
        count < 0) {
        return false;
    }
    for (int16_t c = 0; c < count; ++c) {
        TreePositionComment comment;
        if (!ReadComment(walk, comment)) {
            return false;
        }
        comments.push_back(std::move(comment));
    }
    return true;
}

std::optional<TreePositions> ReadCurrent(ReadWalk& walk, TreePositions positions) {
    if (!walk.Read32(positions.recordCount) || !walk.Read32(positions.nodeCount) || !walk.Read32(positions.endCount) ||
        positions.recordCount < 0) {
        return std::nullopt;
    }
    if (TreePositionsHaveContext(positions.version) &&
        (!walk.Read32(positions.kept[0]) || !walk.Read32(positions.kept[1]))) {
        return std::nullopt;
    }
    // The record count is not bounded beforehand; a count that is too large ends at the first box
    // that cannot be read, and the whole result is refused.
    for (int32_t r = 0; r < positions.recordCount; ++r) {
        TreePositionBox box;
        if (!walk.Read16(box.left) || !walk.Read16(box.top) || !walk.Read16(box.right) || !walk.Read16(box.bottom) ||
            !walk.Read16(box.columnWidth) || !walk.Byte(box.trueIndex) || !walk.Byte(box.falseIndex) ||
            !walk.Byte(box.kind) || !walk.Text(box.comment)) {
            return std::nullopt;
        }
        // This form stores edges only, so the centre is derived: top 10 and bottom 31 give 20. The
        // sum is made in int and cannot overflow 16 bits.
        box.v = static_cast<int16_t>((box.top + box.bottom) / 2);
        box.h = static_cast<int16_t>((box.left + box.right) / 2);
        positions.boxes.push_back(std::move(box));
    }
    // The result is ignored on purpose of the format's optional block: boxes stand without
    // comments.
    ReadCommentBlock(walk, positions.comments);
    return positions;
}

std::optional<TreePositions> ReadOlder(ReadWalk& walk, TreePositions positions) {
    const uint32_t version = positions.version;
    // Earlier versions store no node count and keep the one the caller put in positions. The kept
    // pair, where present, comes before the count.
    if (version >= kTreePositionsVersionCount) {
        if (version == kTreePositionsVersionKept &&
            (!walk.Read32(positions.kept[0]) || !walk.Read32(positions.kept[1]))) {
            return std::nullopt;
        }
        if (!walk.Read32(positions.nodeCount)) {
            return std::nullopt;
        }
    }
    const int32_t n = positions.nodeCount;
    if (n < 0 || !walk.Read16(positions.viewTop) || !walk.Read16(positions.viewLeft) ||
        !walk.Read16(positions.viewBottom) || !walk.Read16(positions.viewRight)) {
        return std::nullopt;
    }
    positions.hasViewRect = true;
    const bool links = version >= kTreePositionsVersionLinks;
    // Bounded before any box is made, so that a lying count costs nothing.
    if (walk.Left() / (links ? kOldTreePositionsRecordSize : 4) < n) {
        return std::nullopt;
    }
    // The reads below go unchecked because the division above proved that every record fits;
    // without links, 39 bytes left hold 9 centres, so a count of 10 is refused.
    positions.boxes.resize(static_cast<size_t>(n));
    for (TreePositionBox& box : positions.boxes) {
        walk.Read16(box.v);
        walk.Read16(box.h);
        if (links) {
            walk.Byte(box.trueIndex);
            walk.Byte(box.falseIndex);
        }
    }
    if (!links) {
        return positions;
    }
    int16_t ends;
    // The same bound covers the unchecked reads of the end entries.
    if (!walk.Read16(ends) || ends < 0 || walk.Left() / kTreePositionsEndEntrySize < ends) {
        return std::nullopt;
    }
    positions.hasLinks = true;
    for (int16_t e = 0; e < ends; ++e) {
        TreePositionEnd end;
        walk.Read16(end.kind);
        walk.Read16(end.v);
        walk.Read16(end.h);
        if (version >= kTreePositionsVersionCount && end.kind != 1 && end.kind != 2) {
            // Indices and end boxes read so far stay in the result, so hasLinks has to be tested
            // before they are used.
            positions.hasLinks = false;  // links, comments and sizes are then taken as absent
            return positions;
        }
        positions.endBoxes.push_back(end);
    }
    // The order of the tests matters: the links version stops before looking for a comment block,
    // the comments version stops after reading it. A broken block also stops the walk, since the
    // start of the sizes is then unknown.
    if (version == kTreePositionsVersionLinks || !ReadCommentBlock(walk, positions.comments) ||
        version == kTreePositionsVersionComments) {
        return positions;
    }
    for (TreePositionBox& box : positions.boxes) {
        if (!walk.Read16(box.height) || !walk.Read16(box.width)) {
            return positions;
        }
        // Set only after both values were read; in a cut section the earlier boxes have sizes and
        // the rest do not.
        box.hasSize = true;
    }
    if (version == kTreePositionsVersionSizes) {
        return positions;
    }
    for (TreePositionBox& box : positions.boxes) {
        // A node's column width and comment are one entry: both or neither.
        int16_t columnWidth = 0;
        std::string comment;
        // The node-comments version stores the text alone. Reading into locals leaves the box
        // untouched if the text is cut after its width.
        if ((version != kTreePositionsVersionNodeComments && !walk.Read16(columnWidth)) || !walk.Text(comment)) {
            return positions;
        }
        box.columnWidth = columnWidth;
        box.comment = std::move(comment);
    }
    return positions;
}

}  // namespace

std::optional<TreePositions> ReadTreePositions(const void* data, int32_t size, int32_t treeNodeCount) {
    if (data == nullptr || size < 4) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    TreePositions positions;
    std::memcpy(&positions.version, bytes, 4);
    positions.form = TreePositionsFormOf(positions.version);
    if (positions.form == TreePositionsForm::Current) {
        ReadWalk walk(bytes, size, 4);
        return ReadCurrent(walk, std::move(positions));
    }
    // A default for older data, replaced when that version stores its own count.
    positions.nodeCount = treeNodeCount;
    if (positions.form == TreePositionsForm::Older) {
        ReadWalk walk(bytes, size, 4);
        return ReadOlder(walk, std::move(positions));
    }
    // Centres from byte 2; the first centre's v is the version word's low half (see the swap).
    if (treeNodeCount < 0 || (size - 2) / 4 < treeNodeCount) {
        return std::nullopt;
    }
    // Starts at 4 because bytes 2 and 3 were already taken with the version word; the first read
    // is the first centre's h.
    ReadWalk walk(bytes, size, 4);
    positions.boxes.resize(static_cast<size_t>(treeNodeCount));
    for (size_t i = 0; i < positions.boxes.size(); ++i) {
        TreePositionBox& box = positions.boxes[i];
        if (i == 0) {
            // A version word of 0x00050012 gives v = 18.
            box.v = static_cast<int16_t>(positions.version & 0xFFFF);
        } else {
            walk.Read16(box.v);
        }
        walk.Read16(box.h);
    }
    return positions;
}

// Unlike ReadCommentBlock, expects no marker or count: records simply follow one another to the
// end of the data.
std::vector<TreePositionComment> ReadLegacyTreeComments(const void* data, int32_t size) {
    std::vector<TreePositionComment> comments;
    if (data == nullptr) {
        return comments;
    }
    // An incomplete last record is ignored.
    ReadWalk walk(static_cast<const uint8_t*>(data), size, 0);
    // The comment is reset after each move, so no record starts from a moved-from string.
    for (TreePositionComment comment; ReadComment(walk, comment); comment = {}) {
        comments.push_back(std::move(comment));
    }
    return comments;
}
