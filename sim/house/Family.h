// The household of the plot: a name, an id, and the people of the plot whose family word carries that
// id. It keeps the player's selected member and stores itself, by id, in the families file that all
// houses share.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/base/MacHandle.h"
#include "sim/save/ReconObject.h"
#include "sim/tree/Commander.h"

class ObjectModule;
class cXObject;
class iResFile;

// Bit 1 of an object's flag word: the selected member of the family. At most one member carries it.
constexpr int32_t kSelectedMemberFlag = 0x0002;

class Family : public Commander, public ReconObject {
public:
    static constexpr uint32_t kTypeTag = 0x46414D49;  // 'FAMI'

    explicit Family(ObjectModule* module);
    ~Family() override;

    // A person (not the null id 0) whose family word is the family id, or any person while every
    // person of the plot counts.
    bool IsMember(const cXObject* object) const;
    int32_t CountMembers() const;
    // The n-th member in the order of the module's people; null past the end and for negative n.
    cXObject* GetMember(int32_t n) const;
    cXObject* GetSelectedMember() const;
    void SelectMember(cXObject* person);
    // The member after the selected one, round to the first; the first when none is selected.
    void SelectNextMember();

    const std::string& GetName() const { return name_; }
    // Names longer than a length-prefixed string holds are cut to 255 characters.
    void SetName(const std::string& name);
    int32_t GetId() const { return id_; }
    int32_t GetReserved() const { return reserved_; }
    bool CountsEveryPerson() const { return everyPerson_; }

    // Restores the record of `id`; true when it was read (the id is then the family's). An id of 0 or
    // less leaves a family without id or name and answers false; a missing or damaged record leaves
    // the family as it was.
    bool Load(iResFile* file, int32_t id);
    // 0, also for a family without id (which writes nothing); else the file's error.
    [[nodiscard]] OSErr Save(iResFile* file, uint32_t version);
    // The lowest id the file holds no record of becomes the family's; the name is emptied.
    int32_t AssignNewId(iResFile* file);

    int16_t DoCommand(int16_t code, int32_t argument) override;
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }

private:
    // Moves the selection flag from `from` to `to` (either may be null) and says so.
    static void MoveSelection(cXObject* from, cXObject* to);

    ObjectModule* module_;
    std::string name_;
    int32_t id_ = 0;
    int32_t reserved_ = 0;
    bool everyPerson_ = false;
};
