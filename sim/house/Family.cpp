/*
 * Works out a household's members afresh from the module's people on each query, so no member list
 * is kept here. The selection is likewise a bit in the person's own flag word, moved by
 * MoveSelection, which also broadcasts the change. Load and Save pass the name through the record
 * routines, with Reconstitute serving both directions. The id is not part of that record but the
 * number it is filed under, so Load sets it separately.
 */
#include "sim/house/Family.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/DebugStringStream.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/CommandCodes.h"

namespace {

constexpr size_t kMaxNameLength = 255;

}  // namespace

Family::Family(ObjectModule* module) : module_(module) {
    Commander::Broadcast(kCmdMenuUncheck, kCmdToggleWholePlotFamily);
}

Family::~Family() = default;

bool Family::IsMember(const cXObject* object) const {
    if (object == nullptr || object->GetId() == 0 || !object->IsPerson()) {
        return false;
    }
    return everyPerson_ || object->GetData(kDataFamily) == id_;
}

int32_t Family::CountMembers() const {
    if (module_ == nullptr) {
        return 0;
    }
    const auto& people = module_->GetPeople();
    return static_cast<int32_t>(
        std::count_if(people.begin(), people.end(), [this](const cXObject* person) { return IsMember(person); }));
}

cXObject* Family::GetMember(int32_t n) const {
    if (module_ == nullptr || n < 0) {
        return nullptr;
    }
    for (cXObject* person : module_->GetPeople()) {
        // The count drops only for members, since && skips n-- for anyone else: with n = 1 and
        // people member, stranger, member, the third person is returned.
        if (IsMember(person) && n-- == 0) {
            return person;
        }
    }
    return nullptr;
}

cXObject* Family::GetSelectedMember() const {
    if (module_ == nullptr) {
        return nullptr;
    }
    for (cXObject* person : module_->GetPeople()) {
        if (IsMember(person) && (person->GetFlags() & kSelectedMemberFlag) != 0) {
            return person;
        }
    }
    return nullptr;
}

void Family::MoveSelection(cXObject* from, cXObject* to) {
    if (from != nullptr) {
        from->SetFlags(from->GetFlags() & ~kSelectedMemberFlag);
        from->MarkDynamic();
    }
    if (to != nullptr) {
        to->SetFlags(to->GetFlags() | kSelectedMemberFlag);
        to->MarkDynamic();
    }
    Commander::Broadcast(kCmdSelectionChanged, to != nullptr ? to->GetId() : 0);
}

void Family::SelectMember(cXObject* person) {
    cXObject* old = GetSelectedMember();
    // Also ends the call when both are null; a null person while a member is selected clears the
    // selection.
    if (old == person) {
        return;
    }
    MoveSelection(old, person);
}

void Family::SelectNextMember() {
    cXObject* old = GetSelectedMember();
    const int32_t count = CountMembers();
    int32_t index = 0;
    if (old != nullptr) {
        for (int32_t i = 0; i < count; ++i) {
            if (GetMember(i) == old) {
                // The last member wraps to the first: of 3 members, index 2 gives (2 + 1) % 3 = 0.
                index = (i + 1) % count;
                break;
            }
        }
    }
    cXObject* next = GetMember(index);
    // A sole member wraps to itself and an empty family gives null for both, so neither case
    // broadcasts.
    if (next == old) {
        return;
    }
    MoveSelection(old, next);
}

void Family::SetName(const std::string& name) {
    name_ = name.substr(0, kMaxNameLength);
}

bool Family::Load(iResFile* file, int32_t id) {
    if (id <= 0) {
        id_ = 0;
        name_.clear();
        return false;
    }
    // Records are filed under 16-bit ids; a larger one would be narrowed by the cast below to a
    // different id.
    if (file == nullptr || id > INT16_MAX) {
        return false;
    }
    // Read into a copy, so a damaged record leaves the family as it was.
    Family loaded(nullptr);
    try {
        if (LoadReconFromResFile(loaded, file, static_cast<int16_t>(id), nullptr) != 0) {
            return false;
        }
    } catch (const ReconError& error) {
        DebugStringStream stream;
        stream << "Family: record " << id << " is damaged: " << error.what() << "\n";
        stream.Flush();
        return false;
    }
    // Reached only after a complete read, and only the record's fields are copied: the module and
    // the whole-plot setting stay this family's own.
    name_ = loaded.name_;
    reserved_ = loaded.reserved_;
    id_ = id;
    return true;
}

OSErr Family::Save(iResFile* file, uint32_t version) {
    if (id_ == 0) {
        return 0;
    }
    if (file == nullptr) {
        return kResErrNotOpen;
    }
    if (id_ < 0 || id_ > INT16_MAX) {
        return kResErrIO;
    }
    return SaveReconToResFile(*this, version, file, static_cast<int16_t>(id_));
}

int32_t Family::AssignNewId(iResFile* file) {
    // Ids need not be dense: the first id without a record is free even when later ids are taken.
    int32_t id = 1;
    if (file != nullptr) {
        // With records 1, 2 and 4 present the search stops at 3. Nothing is reserved in the file:
        // until a record is saved under that id, another call finds the same one.
        while (id < INT16_MAX) {
            MacHandle* record = file->GetResource(kTypeTag, static_cast<int16_t>(id), nullptr);
            if (record == nullptr) {
                break;
            }
            (void)file->FreeResource(record);  // only its presence counts
            ++id;
        }
        file->SetError(0);
    }
    id_ = id;
    reserved_ = 0;
    name_.clear();
    return id_;
}

int16_t Family::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdObjectDeleting: {
            const cXObject* selected = GetSelectedMember();
            if (selected != nullptr && selected->GetId() == argument) {
                Commander::Broadcast(kCmdSelectionChanged, 0);
            }
            return 1;
        }
        case kCmdToggleWholePlotFamily:
            // Flipped before the broadcasts, so a listener that asks IsMember in response gets the
            // new answer.
            everyPerson_ = !everyPerson_;
            Commander::Broadcast(everyPerson_ ? kCmdMenuCheck : kCmdMenuUncheck, kCmdToggleWholePlotFamily);
            Commander::Broadcast(kCmdFamilyChanged, 0);
            return 1;
        case kCmdObjectDeleted:
        case kCmdObjectCreated:
            Commander::Broadcast(kCmdFamilyChanged, 0);
            return 1;
        case kCmdFamilyDebug:
            return 1;
        default:
            return 0;
    }
}

void Family::Reconstitute(ReconStream& stream, uint32_t) {
    // Reading and writing share this sequence, so the long must stay ahead of the name for saved
    // records to load.
    stream.TransferLongs(&reserved_, 1);
    uint8_t name[256];
    // Without the limit, a length of 256 would be stored as 0 in the byte below.
    const size_t length = std::min(name_.size(), kMaxNameLength);
    name[0] = static_cast<uint8_t>(length);
    std::memcpy(name + 1, name_.data(), length);
    stream.TransferPString(name);
    if (stream.IsReading()) {
        name_.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    }
}
