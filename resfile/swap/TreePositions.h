// Tree positions read from a native 'POSI' resource, in any of its forms, into plain records for the
// tree diagram. The reader never reads past the resource's size: a part that does not fit reads as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resfile/swap/TreePositionsSwap.h"

// One box: in the current form any box (node or end, by kind); in the older forms a node box.
struct TreePositionBox {
    int16_t left = 0;  // the frame (current form)
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t v = 0;  // the centre (the older forms; the frame's middle in the current one)
    int16_t h = 0;
    bool hasSize = false;  // older forms: taken from the size table
    int16_t height = 0;
    int16_t width = 0;
    int16_t columnWidth = 0;
    uint8_t trueIndex = kTreePositionNoLink;
    uint8_t falseIndex = kTreePositionNoLink;
    uint8_t kind = 0;  // 0 node, 1 "return true" end, 2 "return false" end
    std::string comment;
};

// An entry of the older forms' end-box table.
struct TreePositionEnd {
    int16_t kind = 0;
    int16_t v = 0;
    int16_t h = 0;
};

// A free comment box, as the comment block stores it.
struct TreePositionComment {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    std::string text;
};

struct TreePositions {
    uint32_t version = 0;
    TreePositionsForm form = TreePositionsForm::Current;
    int32_t nodeCount = 0;  // current form: the stored counts
    int32_t endCount = 0;
    int32_t recordCount = 0;
    bool hasViewRect = false;
    int16_t viewTop = 0, viewLeft = 0, viewBottom = 0, viewRight = 0;
    int32_t kept[2] = {0, 0};  // the two extra values of the newest older form and of the newest form
    // Older forms: the records carry link indices and the end-box table holds only known kinds.
    bool hasLinks = false;
    std::vector<TreePositionBox> boxes;
    std::vector<TreePositionEnd> endBoxes;
    std::vector<TreePositionComment> comments;
};

// Reads native positions. `treeNodeCount` is the tree's node count, used by the forms that do not store
// one. No positions come back when the data is too short for its boxes (every record, and in the older
// forms with links the end-box table); the comment block, sizes, column widths and node comments are
// read as far as whole entries fit, the rest is absent. Counts are not checked against the tree here.
std::optional<TreePositions> ReadTreePositions(const void* data, int32_t size, int32_t treeNodeCount);

// Free comment boxes of the legacy comment resource: as many whole records as `size` holds.
std::vector<TreePositionComment> ReadLegacyTreeComments(const void* data, int32_t size);
