// What the object tools and the door tool share about carrying an object on a cursor: the cursor
// definition, the world cursors, highlighting, whether the carried object fits, trying drop slots and
// facings, and the tile-centred world point under the mouse.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class ObjectDefinition;
class cRotatableWorld;
class cXCursorObject;
class cXObject;
class cTool;

// The world cursors of the object tools: carrying an object, and turning a placed one.
constexpr int32_t kToolCursorCarry = 22;
constexpr int32_t kToolCursorRotate = 24;
// Flag bit of a highlighted object (the bit the cursor also sets on what it carries).
constexpr int32_t kHighlightFlag = 0x0001;
// Control-key code that stands for the Delete key in the buy tool's command keys, and in the door tool's.
constexpr uint32_t kCommandKeyDeleteObject = 3;
constexpr uint32_t kCommandKeyDeleteDoor = 1;

// The cursor definition of the object tools (OBJD type 9 "Tile Cursor"), null when the content has none.
ObjectDefinition* FindTileCursorDefinition();
// The world of the running game's tool set (null without one).
cRotatableWorld* ToolWorld();
// The view point (v, h) turned to the world's orientation, at the centre of its tile.
WorldPoint TileCentreInWorld(int32_t v, int32_t h);
// The view point turned to the world's orientation.
WorldPoint ViewToWorldPoint(int32_t v, int32_t h);
// Moves the highlight (flag bit) from the object `highlighted` names to `id`, and stores `id`.
void MoveHighlight(int16_t& highlighted, int16_t id);
// The cursor carries an object that may be dropped where it stands.
bool CarriedFits(const cXCursorObject* cursor);
// Drop targets in turn until the carried object fits; two returns to the floor end the search.
void FindDropSlot(cXCursorObject* cursor);
// Turns the object (a cursor: the object it carries) by whole rotation steps to the nearest facing that
// fits; it keeps its facing when none does. For a placed object the new facing is stored in `facing`.
void TurnToFit(cXObject* object, int32_t* facing);
// The typed characters of the object tools: ',' and '.' turn the carried object, 'a' and 's' step its
// graphic ("denied" at the ends), 'p' tries the next drop slot; a carried object that no longer fits is
// then turned to fit. False for other characters and without a carried object.
bool TypeToCarried(cTool& tool, cXCursorObject* cursor, uint32_t character);
// The lead of an object of several tiles, else the object.
cXObject* LeadOf(cXObject* object);
bool IsMultiTile(cXObject* object);
