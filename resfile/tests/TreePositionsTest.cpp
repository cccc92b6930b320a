/*
 * Builds stored tree positions in big-endian form for each layout version, converts them in place
 * and reads them back as native values. Build records the offset where each optional part ends,
 * and the main test cuts the bytes at each length and uses those offsets to say which parts must
 * then be present. SwapAndRead joins the two steps: the swap has to come first, because the reader
 * expects native order, and both are given the same size and node count. Further tests forge
 * counts and kinds, go through the resource type table, and read the older comment records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resfile/swap/ResTypeTable.h"
#include "resfile/swap/TreePositions.h"
#include "resfile/swap/TreePositionsSwap.h"

namespace {

// Stored (big-endian) positions built field by field, with the offsets where each part ends.
struct StoredPositions {
    // The offsets below count from the start of this buffer. An offset left at 0 means that the
    // layout does not have that part, which the main test relies on.
    std::vector<uint8_t> bytes;
    size_t boxesEnd = 0;     // shorter than this: no positions
    size_t commentsEnd = 0;  // the comment block's one record
    size_t sizesEnd = 0;
    size_t nodeCommentsEnd = 0;

    void U8(uint8_t v) { bytes.push_back(v); }
    // Takes an int so that negative coordinates can be passed; the cast wraps them to two's
    // complement, so -300 becomes 0xFED4 and is stored as FE D4.
    void U16(int v) {
        U8(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v) {
        U16(static_cast<int>(v >> 16));
        U16(static_cast<int>(v & 0xFFFF));
    }
    // One length byte and then the characters, without a terminator; the length must therefore
    // stay below 256.
    void Text(const std::string& text) {
        U8(static_cast<uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

constexpr int kNodes = 2;
// Centres and sizes whose two bytes differ, so that an unswapped word shows.
constexpr int16_t kV[kNodes] = {0x0123, -300};
constexpr int16_t kH[kNodes] = {0x0456, 1234};

// A marker word, a record count, then one record: top, left, bottom, right and a text field of
// fixed size.
void AddCommentBlock(StoredPositions& s) {
    s.U16(0xA3A3);
    s.U16(1);
    for (int v : {5, -6, 0x0107, 0x0208}) {
        s.U16(v);
    }
    s.Text("note");
    // The length byte and "note" have taken 5 bytes; zeros fill the rest, because the field has
    // the same size whatever the text.
    s.bytes.resize(s.bytes.size() + kTreeCommentTextSize - 5);
    s.commentsEnd = s.bytes.size();
}

// Two nodes: node 0 goes on to node 1 when true and to a "return true" end box when false; node 1's
// branches both return true through that one end box.
StoredPositions Build(uint32_t version) {
    StoredPositions s;
    s.U32(version);
    if (version >= kTreePositionsVersion) {
        // The record count covers nodes and end boxes together, 2 + 1 = 3, followed by the two
        // separate counts.
        s.U32(3);
        s.U32(kNodes);
        s.U32(1);
        if (version == kTreePositionsVersionContext) {
            s.U32(0x01020304);
            s.U32(0x05060708);
        }
        // These records hold edges and no centre, so the reader has to derive it: 0x0456 is 1110,
        // stored as 1020 and 1200, whose middle is 1110 again.
        for (int n = 0; n < kNodes; ++n) {
            s.U16(kH[n] - 90);  // left, top, right, bottom
            s.U16(kV[n] - 20);
            s.U16(kH[n] + 90);
            s.U16(kV[n] + 20);
            s.U16(0x0150 + n);  // column width
            // Node 0 stores 1 for its true branch, the index of node 1; the three branches that
            // end store 0.
            s.U8(n == 0 ? 1 : 0);
            s.U8(0);
            s.U8(0);
            s.Text(n == 0 ? "first" : "");
        }
        // The end box is a record of the same shape: four edges, a column width of 0, then 0xFF
        // twice for its absent links, and its kind.
        for (int v : {10, 20, 40, 50, 0}) {
            s.U16(v);
        }
        s.U8(0xFF);
        s.U8(0xFF);
        s.U8(1);
        s.Text("");
        s.boxesEnd = s.bytes.size();
        AddCommentBlock(s);
        // Sizes and node comments are part of the records here, so they have no end of their own.
        s.sizesEnd = s.nodeCommentsEnd = s.commentsEnd;
        return s;
    }
    // The two extra words come before the node count, which moves that count from offset 4 to
    // offset 12; the test with forged counts depends on both offsets.
    if (version == kTreePositionsVersionKept) {
        s.U32(0x01020304);
        s.U32(0x05060708);
    }
    if (version >= kTreePositionsVersionCount) {
        s.U32(kNodes);
    }
    for (int v : {-1, 0x0102, 0x0304, 0x0405}) {  // view rectangle
        s.U16(v);
    }
    const bool links = version >= kTreePositionsVersionLinks && version <= kTreePositionsVersionKept;
    // Centres are stored vertical first here, while the records of the current layout begin with
    // the horizontal edge.
    for (int n = 0; n < kNodes; ++n) {
        s.U16(kV[n]);
        s.U16(kH[n]);
        if (links) {
            s.U8(n == 0 ? 1 : 0);
            s.U8(0);
        }
    }
    if (links) {
        // One end entry of three words: kind, vertical and horizontal position.
        s.U16(1);
        for (int v : {1, 0x0111, 0x0222}) {
            s.U16(v);
        }
    }
    s.boxesEnd = s.bytes.size();
    if (version >= kTreePositionsVersionComments && links) {
        AddCommentBlock(s);
    }
    // The optional parts follow one another with no directory, so each can be found only after the
    // one before it. Height comes first, then width.
    if (version >= kTreePositionsVersionSizes && links) {
        for (int n = 0; n < kNodes; ++n) {
            s.U16(0x0030 + n);
            s.U16(0x00B4 + n);
        }
        s.sizesEnd = s.bytes.size();
    }
    if (version >= kTreePositionsVersionNodeComments && links) {
        for (int n = 0; n < kNodes; ++n) {
            // The first layout with node comments has the text alone; later ones put a column
            // width before it.
            if (version != kTreePositionsVersionNodeComments) {
                s.U16(0x0150 + n);
            }
            s.Text(n == 0 ? "first" : "second");
        }
        s.nodeCommentsEnd = s.bytes.size();
    }
    return s;
}

// The unversioned form: a first word below the oldest version, then centres from byte 2.
StoredPositions BuildUnversioned() {
    StoredPositions s;
    s.U16(0x8001);
    for (int n = 0; n < kNodes; ++n) {
        s.U16(kV[n]);
        s.U16(kH[n]);
    }
    s.boxesEnd = s.bytes.size();
    return s;
}

// The size must not exceed the stored bytes. The node count passed on is the true one; tests that
// need a wrong count call the two functions themselves.
std::optional<TreePositions> SwapAndRead(const std::vector<uint8_t>& stored, size_t size) {
    // The swap runs on the first `size` bytes of a longer buffer and must leave the rest alone; the
    // reader gets a buffer of exactly that size, so that the sanitizer sees any read past it.
    std::vector<uint8_t> guarded(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(size));
    guarded.resize(size + 16, 0xEE);
    SwapTreePositionsChecked(guarded.data(), static_cast<int32_t>(size), kNodes);
    // Sixteen bytes of 0xEE follow the data, so a swap that runs over the end changes at least one
    // of them unless it writes the same value.
    for (size_t i = size; i < guarded.size(); ++i) {
        EXPECT_EQ(guarded[i], 0xEE) << "byte " << i << " past the end of " << size << " was touched";
    }
    guarded.resize(size);
    // resize alone keeps the larger allocation, in which a read past the end would still land in
    // owned memory.
    guarded.shrink_to_fit();
    return ReadTreePositions(guarded.data(), static_cast<int32_t>(size), kNodes);
}

// The parameter is the version word; 0 stands for the form that has none.
class EveryVersion : public ::testing::TestWithParam<uint32_t> {};

TEST_P(EveryVersion, StoredPositionsReadBackNativeAndTruncatedOnesReadNothingPastTheirEnd) {
    const uint32_t version = GetParam();
    const StoredPositions stored = version == 0 ? BuildUnversioned() : Build(version);
    const bool current = version >= kTreePositionsVersion;
    const bool links = version >= kTreePositionsVersionLinks;
    // Tries each length from nothing to the whole, so a cut falls at each boundary and inside each
    // field.
    for (size_t size = 0; size <= stored.bytes.size(); ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::optional<TreePositions> read = SwapAndRead(stored.bytes, size);
        // The boxes are all or nothing: one byte less than boxesEnd must yield no positions, and
        // from there on later cuts cost only the optional parts.
        ASSERT_EQ(read.has_value(), size >= stored.boxesEnd);
        if (!read) {
            continue;
        }
        // The current layout returns the end box as a third box; the older ones return it in
        // endBoxes.
        ASSERT_EQ(read->boxes.size(), current ? 3u : 2u);
        for (int n = 0; n < kNodes; ++n) {
            EXPECT_EQ(read->boxes[n].v, kV[n]);
            EXPECT_EQ(read->boxes[n].h, kH[n]);
            // Without stored links the index must read as no link, not as 0, which is a valid
            // value in the layouts that have them.
            EXPECT_EQ(read->boxes[n].trueIndex, links && n == 0 ? 1 : (links ? 0 : kTreePositionNoLink));
        }
        if (current) {
            EXPECT_EQ(read->boxes[0].right, kH[0] + 90);
            EXPECT_EQ(read->boxes[1].columnWidth, 0x0151);
            EXPECT_EQ(read->boxes[0].comment, "first");
            EXPECT_EQ(read->boxes[2].kind, 1);
            // The stored byte 0xFF has to become the reader's own no-link value.
            EXPECT_EQ(read->boxes[2].falseIndex, kTreePositionNoLink);
        } else if (version != 0) {
            EXPECT_EQ(read->viewLeft, 0x0102);
            EXPECT_EQ(read->viewBottom, 0x0304);
        }
        if (links && !current) {
            ASSERT_EQ(read->endBoxes.size(), 1u);
            EXPECT_EQ(read->endBoxes[0].kind, 1);
            EXPECT_EQ(read->endBoxes[0].h, 0x0222);
        }
        // A block cut anywhere inside reads as having no comments, while the boxes before it stay
        // available.
        const bool comments = stored.commentsEnd != 0 && size >= stored.commentsEnd;
        ASSERT_EQ(read->comments.size(), comments ? 1u : 0u);
        if (comments) {
            EXPECT_EQ(read->comments[0].left, -6);
            EXPECT_EQ(read->comments[0].right, 0x0208);
            EXPECT_EQ(read->comments[0].text, "note");
        }
        if (!current) {
            const bool sizes = stored.sizesEnd != 0 && size >= stored.sizesEnd;
            EXPECT_EQ(read->boxes[1].hasSize, sizes);
            // Node 1 stores 0x00B4 + 1; without its size the width must be 0 and not a left-over
            // value.
            EXPECT_EQ(read->boxes[1].width, sizes ? 0x00B5 : 0);
            const bool nodeComments = stored.nodeCommentsEnd != 0 && size >= stored.nodeCommentsEnd;
            EXPECT_EQ(read->boxes[1].comment, nodeComments ? "second" : "");
            // Column widths sit in the same part as the comments, so they appear and vanish
            // together.
            const bool columns = nodeComments && version != kTreePositionsVersionNodeComments;
            EXPECT_EQ(read->boxes[1].columnWidth, columns ? 0x0151 : 0);
        }
    }
    if (version == kTreePositionsVersionKept || version == kTreePositionsVersionContext) {
        const std::optional<TreePositions> read = SwapAndRead(stored.bytes, stored.bytes.size());
        // Looking at the second word also shows that the two were swapped singly, not as one
        // 64-bit value.
        EXPECT_EQ(read->kept[1], 0x05060708);
    }
}

// A new layout needs an entry here as well as its branch in Build.
INSTANTIATE_TEST_SUITE_P(TreePositions, EveryVersion,
                         ::testing::Values(0u, kTreePositionsVersion0, kTreePositionsVersionLinks,
                                           kTreePositionsVersionComments, kTreePositionsVersionSizes,
                                           kTreePositionsVersionNodeComments, kTreePositionsVersionColumns,
                                           kTreePositionsVersionCount, kTreePositionsVersionKept, kTreePositionsVersion,
                                           kTreePositionsVersionContext));

TEST(TreePositions, LyingCountsReadAsAbsent) {
    struct Case {
        const char* what;
        uint32_t version;
        size_t countAt;  // a 32-bit count to overwrite
    };
    for (const Case& c :
         {Case{"record count", kTreePositionsVersion, 4}, Case{"stored node count", kTreePositionsVersionCount, 4},
          Case{"stored node count", kTreePositionsVersionKept, 12}}) {
        SCOPED_TRACE(c.what);
        StoredPositions stored = Build(c.version);
        for (size_t i = 0; i < 4; ++i) {
            // Makes the big-endian count 0x7FFFFFFF. Multiplied by a record size it overflows 32
            // bits, so a bounds check done in that width could pass by mistake.
            stored.bytes[c.countAt + i] = i == 0 ? 0x7F : 0xFF;
        }
        EXPECT_FALSE(SwapAndRead(stored.bytes, stored.bytes.size()).has_value());
    }
    // The forms without a stored count, given a tree far larger than they hold.
    for (std::vector<uint8_t> bytes : {BuildUnversioned().bytes, Build(kTreePositionsVersion0).bytes}) {
        const auto size = static_cast<int32_t>(bytes.size());
        // Here the count comes from the caller: at four bytes a centre, INT32_MAX nodes overflow
        // in the same way, and both the swap and the reader must refuse.
        EXPECT_FALSE(SwapTreePositionsChecked(bytes.data(), size, INT32_MAX));
        EXPECT_FALSE(ReadTreePositions(bytes.data(), size, INT32_MAX).has_value());
    }
}

TEST(TreePositions, AnEndEntryOfUnknownKindLeavesLinksCommentsAndSizesAbsent) {
    StoredPositions stored = Build(kTreePositionsVersionCount);
    // The last entry is six bytes long and starts with its kind, so five bytes before the end is
    // the low byte of that word.
    stored.bytes[stored.boxesEnd - 5] = 7;  // the entry's kind
    const std::optional<TreePositions> read = SwapAndRead(stored.bytes, stored.bytes.size());
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->hasLinks);
    EXPECT_TRUE(read->endBoxes.empty());
    EXPECT_TRUE(read->comments.empty());
    EXPECT_FALSE(read->boxes[0].hasSize);
    // The centres stand before the links and need nothing from them, so they are still read.
    EXPECT_EQ(read->boxes[1].v, kV[1]);
}

TEST(TreePositions, ThePositionsRowSwapsWithTheNotedNodeCount) {
    const ResTypeInfo* row = kResTypeTable;
    // The table ends with a row of type 0. If the name is not found, the loop stops there and the
    // assertion below fails.
    while (row->type != 0 && std::string(row->constantName) != "kPosResType") {
        ++row;
    }
    ASSERT_EQ(row->swap, &SwapTreePositions);
    std::vector<uint8_t> bytes = BuildUnversioned().bytes;
    // A table row's swap function receives only data and size, so the node count has to be noted
    // beforehand.
    NoteTreeNodeCountForPositions(kNodes);
    row->swap(bytes.data(), static_cast<int32_t>(bytes.size()));
    const std::optional<TreePositions> read =
        ReadTreePositions(bytes.data(), static_cast<int32_t>(bytes.size()), kNodes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->boxes[1].h, kH[1]);
}

TEST(TreePositions, LegacyCommentsKeepOnlyWholeRecords) {
    StoredPositions stored;
    AddCommentBlock(stored);
    // Leaves out the marker and count words; the older resource holds bare records.
    std::vector<uint8_t> records(stored.bytes.begin() + 4, stored.bytes.end());
    records.insert(records.end(), records.begin(), records.end());
    // Native records, as the legacy resource holds them once converted.
    for (size_t r = 0; r < records.size(); r += kTreeCommentRecordSize) {
        // The first eight bytes are the four edges; the text after them is bytes and has no order
        // to change.
        for (size_t w = 0; w < 8; w += 2) {
            std::swap(records[r + w], records[r + w + 1]);
        }
    }
    // One byte short, the second record is no longer whole and must be dropped, not read in part.
    records.resize(records.size() - 1);
    const std::vector<TreePositionComment> comments =
        ReadLegacyTreeComments(records.data(), static_cast<int32_t>(records.size()));
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].bottom, 0x0107);
    EXPECT_EQ(comments[0].text, "note");
}

}  // namespace
