// A simulated object: every thing on the plot that runs behaviour trees. It carries the words the trees
// compute with, its place in the world (a tile or a container slot of another object), its slots and tree
// tables, and saves and restores itself through the save stream.
#pragma once

#include "resfile/base/PString.h"
#include "sim/object/DrawGroup.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/RelationshipTable.h"
#include "sim/object/RoutingSlot.h"
#include "sim/object/SlotDescriptor.h"
#include "sim/save/ReconObject.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/CTilePt.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjectDefinition;
class cXDoor;
class ObjectModule;
class SpriteSet;
class TreeTable;
class iResFile;
class cXObject;

// Bit 2 of data word 8: the object is a surface (holds one object in slot 0, stacks others on slot 1).
constexpr int16_t kSurfaceFlag = 0x0004;
// Bit 8 of data word 8: a seat on a neighbouring tile faces this object.
constexpr int16_t kSeatFacesFlag = 0x0100;

// Data words with a fixed meaning.
enum XObjectWord : int16_t {
    kDataGraphic = 0,
    kDataFacing = 1,
    kDataRouteId = 6,  // the route id of the object's door scores, 0 when none
    kDataFlags = 8,
    kDataObjectId = 11,
    kDataSlot0Object = 12,
    kDataWallPlacement = 13,
    kDataSlotIndex = 14,
    kDataFamily = 15,  // a person's family id: the plot's family counts those carrying its id
    kDataAgeYears = 18,
    kDataFoundInteraction = 20,  // the interaction index the last Find Action chose
    kDataRotationStep = 23,
    // Counts down while the object waits; non-zero keeps the object out of the searches.
    kDataIdleCountdown = 25,
    kDataContainerId = 26,
    kDataLevel = 27,
    kDataAcceptedLevel = 28,
    kDataRoom = 29,
    kDataRoomRequirement = 30,
    kDataHidden = 34,
    kDataLightFlags = 40,  // Room::kLightEmitter marks a light
    kDataCurrentValue = 41,
    kDataCreationYear = 45,
    kDataCreationMonth = 46,
    kDataCreationDay = 47,
    kDataAgeMonths = 48,
    kDataSize = 49,
    kDataLightAmount = 51,
    kDataFirstStyle = 52,  // the first of the Room::kStyleCount style scores the object gives its room
    kDataObjectVersion = 58,
};

// Where an object is (or is to be): a tile point, or a slot of a container.
struct ObjectPlacement {
    int16_t placed = 0;
    WorldPoint point;
    cXObject* container = nullptr;
    int16_t slot = -1;
};

class cXObject : public TreeSim, public ReconObject {
public:
    static constexpr int16_t kAttributeCount = 8;
    static constexpr int16_t kTempCount = 8;
    static constexpr int16_t kDataCount = 72;
    static constexpr int16_t kPersonDataCount = 64;  // a person's data words
    static constexpr int16_t kHeadlineSlotCount = 27;
    static constexpr int32_t kOffPlot = -16;
    static constexpr float kNoRouteDistance = 10000.0f;
    static constexpr int16_t kMaxRouteId = 10000;
    static constexpr uint32_t kTypeTag = 0x584F424A;  // 'XOBJ'

    cXObject(ObjectDefinition* definition, ObjectModule* module);
    ~cXObject() override;

    // The primitive executor: dispatches on the node's opcode.
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override;
    // The primitives that find, move, create and kill objects and talk to the player; handles the
    // opcodes the numeric executor hands on.
    int32_t ExecuteObjectPrimitive(TreeStackFrame* frame, BehaviorTreeNode* node);
    // The value of an operand (DataSource `source`, its index word). When the cell can be written, its
    // address is stored in *word, or in *motive for a person's motive; otherwise both are null. Either
    // pointer may be null when the caller only reads.
    int16_t GetData(int16_t source, int16_t index, int16_t** word, float** motive);
    // The "Expression" primitive over its four operand words.
    int32_t DoExpression(const int16_t operands[4]);
    // The object whose id the top frame holds, and the object in my container slot 0 (null: none).
    cXObject* GetStackObject();
    cXObject* GetHeldObject();
    // A person's motive cell (0-15) and person data word (0-63); null in an object that has none. The
    // primitives take a person-type object without them for no person.
    virtual float* GetMotiveCell(int16_t /*index*/) { return nullptr; }
    virtual int16_t* GetPersonDataCell(int16_t /*index*/) { return nullptr; }
    // Queues an interaction of the object (four parameters, or none when null) on a person: 1 queued, 0
    // when the queue is full or I keep no queue.
    virtual int16_t QueueInteraction(int16_t /*objectId*/, int16_t /*interaction*/, const int16_t* /*parameters*/) {
        return 0;
    }
    // Queues an interaction the player ordered; 0 when the queue is full.
    virtual int16_t QueueOrder(int16_t objectId, int16_t interaction) {
        return QueueInteraction(objectId, interaction, nullptr);
    }
    // A person's figure takes its position afresh from me after a jump.
    virtual void InvalidateAnimatorPosition() {}
    void ReportError(int16_t code) override;

    virtual void InitFromDefinition();
    virtual void Restart(bool runSlice);
    // Drops whatever I am doing with `object` (null: with anything): the definition's reset tree when it
    // has one, else a restart in place.
    virtual void ResetActions(cXObject* object);
    // Starts me again after a behaviour error stopped me (and with me the house's clock): my reset of
    // actions, or my restart in place where that leaves the error standing.
    void StartAgain();
    // Scrolls every house view to me.
    void ScrollViewsTo() const;
    virtual bool PushObjectTree(cXObject* other, const int16_t* locals, int16_t tree);
    virtual void Rotate(int16_t steps);
    virtual void RemoveFromWorld();
    virtual bool CanPlaceAt(const WorldPoint& point, cXObject* container, int16_t slot);
    virtual bool PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot);
    virtual bool MoveTo(const WorldPoint& point, cXObject* container, int16_t slot);
    virtual bool IsPart() const { return false; }
    virtual void SetPosition(const WorldPoint& point, bool followOnly);
    virtual void OnWorldChanged() {}
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }

    // Words.
    int16_t GetData(int16_t index) const { return index >= 0 && index < kDataCount ? data_[index] : 0; }
    void SetData(int16_t index, int16_t value);
    int16_t* Attributes() { return attributes_; }
    int16_t* Temps() { return temps_; }
    int16_t* Data() { return data_; }
    bool IsSurface() const { return (data_[kDataFlags] & kSurfaceFlag) != 0; }
    bool IsPerson() const;
    bool IsSeat() const;
    // Definition word n (the field at byte offset 2n).
    int16_t GetDefinitionWord(int16_t n) const;
    int16_t GetDefinitionField(ObjectDefinitionData::Offset field) const { return GetDefinitionWord(field / 2); }

    int16_t GetId() const { return id_; }
    void SetId(int16_t id) { id_ = id; }
    cXObject* GetNext() const { return next_; }
    void SetNext(cXObject* next) { next_ = next; }
    ObjectModule* GetModule() const { return module_; }
    ObjectDefinition* GetDefinition() const { return definition_; }
    int16_t GetActive() const { return active_; }
    void SetActive(int16_t active) { active_ = active; }
    int32_t GetFlags() const { return flags_; }
    void SetFlags(int32_t flags);
    const WorldPoint& GetPosition() const { return position_; }
    const int32_t* GetFootprint() const { return footprint_; }
    TreeTable* GetTreeTable() const { return treeTable_.get(); }
    TreeTable* GetReflexiveTreeTable() const { return reflexiveTreeTable_.get(); }

    void GetName(PStr out) const;
    void GetTypeName(char* out, int32_t size) const;
    // The text of a tree error code, at most 255 characters.
    void GetErrorText(int16_t code, PStr out) const;
    // What ReportError tells: the object, the tree, node and primitive it stopped on, and the error.
    std::string ErrorReportText(int16_t code);
    iResFile* GetErrorFile() const;
    // Lists the machine's stack on standard output, top frame first.
    void DumpStack();
    int16_t GetCurrentValue() const;
    // The value the words of another definition give this object (a part of a group is priced by the
    // group's lead definition).
    int16_t GetCurrentValue(const ObjectDefinitionData& priced) const;
    void UpdateAge(int16_t year, int16_t month, int16_t day);

    // Slots.
    ContainerSlot* GetContainerSlot(int16_t index);
    ContainerSlot* GetFirstContainerSlot();
    int16_t GetContainerSlotCount() const { return static_cast<int16_t>(containerSlots_.size()); }
    void SetContainerSlotCount(int16_t count);
    int16_t GetRoutingSlotCount() const { return static_cast<int16_t>(routingSlots_.size()); }
    const std::vector<RoutingSlot>& GetRoutingSlots() const { return routingSlots_; }
    int16_t GetHeadlineSlotCount() const { return static_cast<int16_t>(headlineSlots_.size()); }
    RelationshipTable& Relationships() { return relationships_; }
    // Every slot: container slots, then headline slots, then routing slots.
    int16_t GetSlotCount() const;
    // Fills `out` with the kind (0 container, 1 headline, 3 routing), offsets and the kind's own fields;
    // false past the last slot.
    bool GetSlotByIndex(int16_t index, SlotDescriptor* out) const;
    const HeadlineSlot* GetHeadlineSlot(int16_t index) const;
    // Shows `headline` (-1: clears) in headline slot `slot`, unless a headline with a priority and more
    // time left is showing there. False when the slot does not exist.
    bool SetHeadline(int16_t global, int16_t headline, int16_t slot, int16_t priority, int32_t time);
    // The sprites global headlines are drawn from (set once by whoever loads them).
    static void SetGlobalHeadlineSet(const SpriteSet* sprites) { globalHeadlines_ = sprites; }
    cXObject* GetSlotObject(int16_t index) const;
    cXObject* GetContainer() const;

    // Straight distances in tiles.
    float DistanceTo(const cXObject* other) const;
    float DistanceToPoint(const WorldPoint& point) const;

    // Placement searches.
    // The nearest tile (square spiral around the point's tile) that is free and takes me at its centre;
    // with sameRoom only tiles of the start tile's room. False when none.
    bool FindFreeTileNear(const WorldPoint& point, bool sameRoom, WorldPoint* found);
    // Moves me by the offset, halving it after each refusal; false once it reached (0, 0).
    bool MoveByNearest(int32_t dv, int32_t dh);
    // The first object of the type (-1: any) on the tiles stepped from my tile toward the target's,
    // within `steps` steps, held objects included; 0 when none.
    int16_t FindObjectOnLine(int16_t type, int16_t steps, int16_t targetId) const;
    // The tile one step in front of me by my facing.
    CTilePt GetFrontTile() const;
    // Sets or clears the seat-faces flag of the tile's object and what it holds: set when a seat on one
    // of the four side neighbours faces the tile.
    void UpdateAdjacencyFlag(const CTilePt& tile) const;
    // The walking distance in tiles: straight within a room, else through the best door of each room
    // on the way; kNoRouteDistance when no door leads there.
    float TravelDistance(const cXObject* other) const;
    // The lowest route id (1-10000) no object holds in data word 6; 0 when all are taken.
    int16_t AllocateRouteId() const;
    // Scores the doors toward the target under my route id (taking one when I have none); non-zero
    // when a route was found.
    int16_t ComputeRouteTo(int16_t targetId);
    // The best door of my room on my route, or none.
    cXDoor* GetRouteDoor() const;
    void ReleaseRouteKey();

    // The text of the last "Show String" (kCmdShowString carries my id: a pointer does not fit its argument).
    static const char* GetShownString();

    // Placement and containment.
    ObjectPlacement GetPlacement() const;
    // Exactly where I am recorded: the container and slot I am held in, or my tile.
    ObjectPlacement GetRecordedPlacement() const;
    bool IsPlaced() const;
    cXObject* GetOccupant(const ObjectPlacement& placement) const;
    void Occupy(const ObjectPlacement& placement);
    void Vacate(const ObjectPlacement& placement);
    // Everything held in my container slots, depth first, not counting me.
    int32_t CountContained() const;
    int16_t GetContainedId(int32_t index) const;

    // Drawing into the house view, from the draw group of "base graphic" + data word 0: the group for my
    // facing turned by the view and the view's zoom, held objects in their slots, headlines. The
    // rectangle covered, moved by the context's origin.
    virtual DrawRect Draw(ObjectDrawContext& context);
    // The object in a container slot, moved to the slot (by the draw-group entry when one names it).
    DrawRect DrawHeldObject(ObjectDrawContext& context, int16_t slot, const DrawGroupEntry* entry);
    DrawRect DrawHeadline(ObjectDrawContext& context, int16_t slot);
    // People draw their figures here; objects have none.
    virtual void Draw3D() {}

    // Drawing state of the house view: the dynamic layer (1) is redrawn every frame, the static one (0)
    // only when damaged. MarkDynamic climbs to my outermost container unless told not to.
    void MarkDynamic(bool noClimb = false);
    void SetDrawLayer(int32_t layer, bool noRecurse);
    // How long (ms) I stay dynamic after becoming so: 1000, or longer for what I hold.
    virtual int32_t GetDynamicDuration() const;
    int16_t GetDrawLayer() const { return static_cast<int16_t>(drawLayer_); }
    void ClearDrawLayer() { drawLayer_ = 0; }
    int32_t GetLastDrawn() const { return lastDrawn_; }
    int32_t GetDynamicSince() const { return dynamicSince_; }
    // Stored with the left edge rounded down and the right edge up to multiples of 4.
    void SetScreenRect(const DrawRect& rect);
    void ClearScreenBounds() { screenRect_ = DrawRect{}; }
    const DrawRect& GetScreenRect() const { return screenRect_; }
    // A door drawn cut down with the walls around it: the house view sets it for the draw only.
    int16_t GetDoorCut() const { return doorCut_; }
    void SetDoorCut(int16_t cut) { doorCut_ = cut; }

protected:
    // Takes me out of the world, restarts me (one slice run) and puts me back where I was.
    void RestartInPlace();
    // The placement core: refuses or performs the placement (after resolving stacking); testOnly leaves
    // everything as it was.
    bool ApplyPlacement(ObjectPlacement placement, bool testOnly);
    bool FootprintFits(const WorldPoint& point) const;
    // Takes me out of my place, handing my place to what I held or carried.
    void Remove();
    void Unplace();

    int16_t attributes_[kAttributeCount];
    int16_t temps_[kTempCount];
    int16_t data_[kDataCount];
    ObjectModule* module_;
    cXObject* next_;
    int16_t id_;
    int32_t footprint_[4];
    WorldPoint position_;
    int16_t active_;
    int32_t flags_;
    std::unique_ptr<TreeTable> treeTable_;
    std::unique_ptr<TreeTable> reflexiveTreeTable_;
    ObjectDefinition* definition_;
    std::vector<ContainerSlot> containerSlots_;
    std::vector<RoutingSlot> routingSlots_;
    std::vector<HeadlineSlot> headlineSlots_;
    RelationshipTable relationships_;
    int32_t lastDrawn_;
    int32_t dynamicSince_;
    int32_t drawLayer_;
    DrawRect screenRect_;
    int16_t doorCut_ = 0;

private:
    // The object primitives, one per opcode ("Find Action" and "Find Action New" share one), dispatched by
    // ExecuteObjectPrimitive.
    int32_t DoGrab(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoDrop(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoStartSearch(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoUpdate(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoPushAction(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoFindFunctionalObject(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoKillObject(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoFindAction(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoCallFunctionalTree(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoShowString(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoPlaySound(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoGosubFoundAction(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoSetToNextObject(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoShowDialog(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoGetObjectInFront(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoShowHide(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoSetHeadline(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoCreateObject(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoDropOnto(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoSnapToRoutingSlot(TreeStackFrame* frame, BehaviorTreeNode* node);
    int32_t DoKillSounds(TreeStackFrame* frame, BehaviorTreeNode* node);

    static const SpriteSet* globalHeadlines_;
};

// Creates an object of the definition on the free tile nearest the middle of the house view (its room
// first, then any); the id, or 0 when no tile is free (nothing remains then).
int16_t CreateObjectAtViewCenter(ObjectDefinition* definition);

// Walks an object and everything in its container slots, depth first.
class ContainmentIterator {
public:
    explicit ContainmentIterator(const cXObject* root);
    // Null after the last.
    cXObject* Next();

private:
    std::vector<cXObject*> pending_;
};
