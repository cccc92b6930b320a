// Byte swap of tree-position ('POSI') resources: where each box of a tree's diagram stands. The current
// form and every older one are understood; the older ones that do not store the tree's node count take
// the count of the tree loaded last (noted by the loader before it loads the positions).
#pragma once

#include <cstdint>

// Version words, read as one 32-bit number at offset 0. A word below the oldest versioned one, taken as
// a signed number, is the first, unversioned form; any word from the current one up is the current form.
constexpr uint32_t kTreePositionsVersion0 = 0xA3FFA3FF;      // node centres only
constexpr uint32_t kTreePositionsVersionLinks = 0xA3FFA400;  // link indices and the end-box table
constexpr uint32_t kTreePositionsVersionComments = 0xA3FFA401;
constexpr uint32_t kTreePositionsVersionSizes = 0xA3FFA402;
constexpr uint32_t kTreePositionsVersionNodeComments = 0xA3FFA403;
constexpr uint32_t kTreePositionsVersionColumns = 0xA3FFA404;
constexpr uint32_t kTreePositionsVersionCount = 0xA3FFA405;  // stores its node count
constexpr uint32_t kTreePositionsVersionKept = 0xA3FFA406;   // two more 32-bit values before the count
constexpr uint32_t kTreePositionsVersion = 0xA3FFA407;       // the current form: framed records
// The current form with the tree's typical context (two 32-bit values) after the header: the form
// written now. Every word from this one up carries the two values.
constexpr uint32_t kTreePositionsVersionContext = 0xA3FFA408;

constexpr int32_t kTreePositionsHeaderSize = 16;
constexpr int32_t kTreePositionsContextSize = 8;    // the two context values of the newest form
constexpr int32_t kTreePositionsRecordSize = 14;    // then the comment's bytes
constexpr int32_t kOldTreePositionsRecordSize = 6;  // centre (v, h), true and false index
constexpr int32_t kTreePositionsEndEntrySize = 6;   // kind, centre (v, h)
constexpr uint16_t kTreeCommentBlockMarker = 0xA3A3;
constexpr int32_t kTreeCommentRecordSize = 264;  // top, left, bottom, right, then 256 text bytes
constexpr int32_t kTreeCommentTextSize = 256;
constexpr uint8_t kTreePositionNoLink = 0xFF;
// An end box's index in a record is a byte below kTreePositionNoLink.
constexpr int16_t kMaxTreeEndBoxes = 255;

enum class TreePositionsForm { Unversioned, Current, Older };
// The form a (native) version word names.
TreePositionsForm TreePositionsFormOf(uint32_t version);

// Whether positions of the current form with this (native) version word keep the two context values.
bool TreePositionsHaveContext(uint32_t version);

// Converts stored positions to native order in place, field by field; length bytes, index bytes and text
// stay. Nothing at or past `size` is touched: the walk stops at the first field that would overrun (or,
// in the forms with a stored count, at an end-box entry of an unknown kind), and false then says so.
bool SwapTreePositionsChecked(void* data, int32_t size, int32_t treeNodeCount);

// The node count the swap uses for the forms that do not store one.
void NoteTreeNodeCountForPositions(int32_t nodeCount);
int32_t NotedTreeNodeCountForPositions();
// The swap function of the 'POSI' type: SwapTreePositionsChecked with the noted node count.
void SwapTreePositions(void* data, int32_t size);
