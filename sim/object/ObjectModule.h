// The plot's objects: created from definitions, numbered (1-based ids, freed ids reused lowest first),
// kept newest first in a list the simulator walks, deleted at once or at the end of the tick, and saved
// to and restored from the house file as one 'Rcon' record per object.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/files/ResErrors.h"
#include "sim/object/PendingDialog.h"
#include "sim/tree/Commander.h"

#include <cstdint>
#include <memory>
#include <vector>

class cFixedWorld;
class cXCursorObject;
class cXMTObject;
class cXObject;
class iResFile;
class ObjectDefinition;
struct RoutingSlot;
class cSimulator;

constexpr uint32_t kRconResType = 0x52636F6E;  // 'Rcon'
// The definition of the controller object, through which the player's menu choices reach the people.
constexpr uint32_t kControllerGUID = 0x3EEC206C;

class ObjectModule : public Commander {
public:
    static constexpr int32_t kKillQueueSize = 8;

    ObjectModule();
    ~ObjectModule() override;

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The grid whose objects layer records who stands where (null: objects are never on tiles).
    void SetWorld(cFixedWorld* world) { world_ = world; }
    cFixedWorld* GetWorld() const { return world_; }
    // The plot's simulator (funds, globals and the clock the primitives read); not owned.
    void SetSimulator(cSimulator* simulator) { simulator_ = simulator; }
    cSimulator* GetSimulator() const { return simulator_; }
    // The calendar the objects' creation dates and ages are taken from.
    void SetDate(int16_t year, int16_t month, int16_t day);
    void GetDate(int16_t* year, int16_t* month, int16_t* day) const;

    cXObject* GetObject(int16_t id) const;
    cXObject* GetHead() const { return head_; }
    int32_t GetObjectCount() const;
    const std::vector<cXObject*>& GetPeople() const { return people_; }

    // Registers the object under `id` (0: the lowest free id). 0 when the id is taken or below 0; the
    // caller still owns the object then.
    int16_t AddObject(cXObject* object, int16_t id);
    void RemoveObject(cXObject* object);
    int16_t CreateObject(ObjectDefinition* definition);
    // Puts the object (0: none) on a new cursor of the cursor definition, which the house view shows; the
    // cursor's id, or 0 when there is no cursor definition or the cursor cannot be registered. An object of
    // several tiles goes on a cursor group; the id is that of the cursor part carrying the picked part.
    int16_t PickUpObject(int16_t objectId, ObjectDefinition* cursorDefinition);
    // A new object of the definition on a cursor, to be paid for when it is dropped; the cursor's id, or 0
    // (the new object is then deleted again).
    int16_t BuyObject(ObjectDefinition* definition, ObjectDefinition* cursorDefinition);
    int16_t DeleteObject(int16_t id);
    int16_t DeleteObjectNow(int16_t id, bool partOnly);
    // False when eight deletions are already waiting.
    bool KillObjectLater(int16_t id);
    // End of the tick: the queued deletions, oldest first.
    void ProcessPending();
    cXObject* FindObjectByGUID(uint32_t guid) const;
    // Some person shown on the plot whose motive 11 is at or above -10.
    bool AnyActivePerson() const;
    // Runs the tree of definition word 53 of every object that has one.
    void RunTree53OfAll();
    void Clear();

    // Opens the error file (a path without extension), loads the object definitions of the object folder
    // (with "Global" of the global folder; both end with a separator), the global routing slots, and
    // creates one object of every global simulation definition in name order. Nothing when already
    // loaded; 0 or the error of the definition scan (the module counts as loaded either way).
    [[nodiscard]] OSErr LoadAll(const char* errorFilePath, const char* objectFolder, const char* globalFolder);
    // Deletes every object directly (no broadcasts), closes the error file and unloads the definitions.
    void Unload();
    bool IsLoaded() const { return loaded_ != 0; }
    int16_t GetControllerId() const { return controllerId_; }
    // Routing slots 100 of the first loaded definition's file: slots behaviour may use with any object.
    static void LoadGlobalSlots();
    static const std::vector<RoutingSlot>& GetGlobalRoutingSlots();
    // After the rooms were recomputed: every placed object takes its tile's room, then every object
    // whose definition word 50 names a tree runs it.
    void UpdateRooms();
    // Queues on the person the controller's interaction 0 with (target, n, flag) as its parameters: how a
    // choice from an object's menu reaches the simulation. n names one of the target's interactions (the
    // person's own when the target is 0), from 1 on. False when anything is missing or n is out of range.
    bool RequestInteraction(int16_t personId, int16_t targetId, int16_t n, int16_t flag);
    // Every person drops what it does with the object (null: everything).
    void ResetPeopleActions(cXObject* object);

    // The file holding the error texts of the objects' trees (string set 128); not owned.
    void SetErrorFile(iResFile* file) { errorFile_ = file; }
    iResFile* GetErrorFile() const { return errorFile_; }
    // The object picker's modes, toggled by kCmdFirstPickerMode and kCmdSecondPickerMode.
    static bool GetFirstPickerFlag() { return firstPickerFlag_; }
    static bool GetSecondPickerFlag() { return secondPickerFlag_; }
    void CallOnWorldChanged();

    // Dialogs asked for by "Show Dialog": at most one per owner, shown at the end of the tick.
    PendingDialog* FindPendingDialog(const cXObject* owner);
    bool AddPendingDialog(const PendingDialog& record);
    void RemovePendingDialog(const PendingDialog* record);

    // 0 or the error of the first record that could not be made or written. Every record is made before
    // the file is touched, so a record that cannot be made leaves the file as it was; a write that fails
    // part way removes every object record rather than leave new ones beside old ones.
    [[nodiscard]] OSErr Save(iResFile* file);
    // Rebuilds every object of the file; records that cannot be read, or whose definition is gone, are
    // skipped and reported (file, record and reason). Returns the number of records skipped.
    int32_t Restore(iResFile* file);
    // Rebuilds one object from a record; null when the record is refused, with the reason in `why`.
    cXObject* RestoreRecord(const uint8_t* bytes, int32_t size, std::string* why = nullptr);

private:
    // One cursor part per part of the picked object's group, the group out of the world; null (and no
    // cursor part left) when one cannot be registered.
    cXCursorObject* MakeCursorGroup(cXMTObject* picked, ObjectDefinition* cursorDefinition);
    // Parts are looked for at rows and columns 0-7 of a group.
    static constexpr int16_t kMaxPartRows = 8;

    // One part per part definition of the lead definition's group, linked to the first; the first
    // part's id, or 0 (nothing made) when any part could not be registered.
    int16_t CreateMultiTileObject(ObjectDefinition* lead);
    // Removes the 'Rcon' records numbered from `first` on, one number at a time while they exist.
    [[nodiscard]] OSErr RemoveRecordsFrom(iResFile* file, int16_t first);
    // One object of every global simulation definition (in name order), unless `reuse` and a restored
    // object already stands for it; the controller id is taken from the controller definition's object.
    void CreateGlobalObjects(bool reuse);

    static bool firstPickerFlag_;
    static bool secondPickerFlag_;

    cFixedWorld* world_;
    cSimulator* simulator_ = nullptr;
    std::vector<PendingDialog> dialogs_;
    iResFile* errorFile_ = nullptr;
    std::vector<cXObject*> objects_;
    cXObject* head_;
    int16_t killQueue_[kKillQueueSize];
    int32_t killRead_;
    int32_t killWrite_;
    std::vector<cXObject*> people_;
    int16_t controllerId_;
    uint8_t loaded_ = 0;
    std::unique_ptr<iResFile> ownErrorFile_;
    int16_t year_;
    int16_t month_;
    int16_t day_;
};
