// The plot's objects: created from definitions, numbered (1-based ids, freed ids reused lowest first),
// kept newest first in a list the simulator walks, deleted at once or at the end of the tick, and saved
// to and restored from the house file as one 'Rcon' record per object.
#pragma once

#include "resfile/MacHandle.h"
#include "resfile/ResErrors.h"
#include "sim/Commander.h"

#include <cstdint>
#include <vector>

class cFixedWorld;
class cXObject;
class iResFile;
class ObjectDefinition;

constexpr uint32_t kRconResType = 0x52636F6E;  // 'Rcon'
constexpr int16_t kCmdObjectDeleting = 131;
constexpr int16_t kCmdObjectDeleted = 132;
constexpr int16_t kCmdObjectCreated = 223;
constexpr int16_t kCmdUpdateAges = 218;
constexpr int16_t kCmdShowRoom = 240;
constexpr int16_t kCmdShowObjectRoom = 241;
constexpr int16_t kCmdFirstPickerMode = 1007;
constexpr int16_t kCmdSecondPickerMode = 1008;
constexpr int16_t kCmdMenuDisable = 143;
constexpr int16_t kCmdMenuEnable = 144;
constexpr int16_t kCmdMenuCheck = 147;
constexpr int16_t kCmdMenuUncheck = 148;

class ObjectModule : public Commander {
public:
    static constexpr int32_t kKillQueueSize = 8;

    ObjectModule();
    ~ObjectModule() override;

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The grid whose objects layer records who stands where (null: objects are never on tiles).
    void SetWorld(cFixedWorld* world) { world_ = world; }
    cFixedWorld* GetWorld() const { return world_; }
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
    int16_t DeleteObject(int16_t id);
    int16_t DeleteObjectNow(int16_t id, bool partOnly);
    // False when eight deletions are already waiting.
    bool KillObjectLater(int16_t id);
    // End of the tick: the queued deletions, oldest first.
    void ProcessPending();
    cXObject* FindObjectByGUID(uint32_t guid) const;
    // Some person shown on the plot whose motive 11 is at or above -10; false until people exist.
    bool AnyActivePerson() const;
    // Runs the tree of definition word 53 of every object that has one.
    void RunTree53OfAll();
    void Clear();

    // The file holding the error texts of the objects' trees (string set 128); not owned.
    void SetErrorFile(iResFile* file) { errorFile_ = file; }
    iResFile* GetErrorFile() const { return errorFile_; }
    // The object picker's modes, toggled by commands 1007 and 1008.
    static bool GetFirstPickerFlag() { return firstPickerFlag_; }
    static bool GetSecondPickerFlag() { return secondPickerFlag_; }
    void CallOnWorldChanged();

    // 0 or the error of the first record that could not be made or written. Every record is made before
    // the file is touched, so a record that cannot be made leaves the file as it was; a write that fails
    // part way removes every object record rather than leave new ones beside old ones.
    OSErr Save(iResFile* file);
    // Rebuilds every object of the file; records that cannot be read, or whose definition is gone, are
    // skipped with a warning on the debug stream. Returns the number of records skipped.
    int32_t Restore(iResFile* file);
    // Rebuilds one object from a record; null (with the reason logged) when the record is refused.
    cXObject* RestoreRecord(const uint8_t* bytes, int32_t size);

private:
    // Removes the 'Rcon' records numbered from `first` on, one number at a time while they exist.
    OSErr RemoveRecordsFrom(iResFile* file, int16_t first);

    static bool firstPickerFlag_;
    static bool secondPickerFlag_;

    cFixedWorld* world_;
    iResFile* errorFile_ = nullptr;
    std::vector<cXObject*> objects_;
    cXObject* head_;
    int16_t killQueue_[kKillQueueSize];
    int32_t killRead_;
    int32_t killWrite_;
    std::vector<cXObject*> people_;
    int16_t controllerId_;
    int16_t year_;
    int16_t month_;
    int16_t day_;
};
