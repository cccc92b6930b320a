/*
 * Turns one plot object into a save record and back. The definition's GUID goes first in both
 * directions, since a read needs the definition before it can construct anything. Reading then
 * goes from tag to class, initial state, stored fields and registration with the module, and the
 * pointer is kept once all of that has succeeded.
 */
#include "sim/save/ReconXObject.h"

#include "sim/object/ObjectModule.h"
#include "sim/object/PersonMaker.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

#include <memory>

ReconXObject::ReconXObject(cXObject* object) : object_(object), tag_(object->TypeTag()), module_(object->GetModule()) {}

ReconXObject::ReconXObject(uint32_t tag, ObjectModule* module) : object_(nullptr), tag_(tag), module_(module) {}

void ReconXObject::Reconstitute(ReconStream& stream, uint32_t version) {
    if (!stream.IsReading()) {
        ObjectDefinition* definition = object_->GetDefinition();
        TransferDefinitionGUID(definition, stream, version);
        object_->Reconstitute(stream, version);
        return;
    }
    ObjectDefinition* definition = nullptr;
    TransferDefinitionGUID(definition, stream, version, &guidRead_);
    const PersonMaker personMaker = GetPersonMaker();
    // The tag is checked before the missing definition, so an unsupported kind throws even when
    // its GUID is unknown too. A person also needs a non-null maker.
    if (tag_ != cXObject::kTypeTag && tag_ != cXMTObject::kTypeTag && tag_ != cXDoor::kTypeTag &&
        (tag_ != kPersonTypeTag || personMaker == nullptr)) {
        throw ReconError("object record: a kind of object this build cannot restore");
    }
    if (definition == nullptr) {
        // Nothing can be built without a definition: the caller skips the record.
        missingDefinition_ = true;
        stream.SkipToEnd();
        return;
    }
    std::unique_ptr<cXObject> object;
    if (tag_ == kPersonTypeTag) {
        object = personMaker(definition, module_);
    } else if (tag_ == cXDoor::kTypeTag) {
        object = std::make_unique<cXDoor>(definition, nullptr, module_);
    } else if (tag_ == cXMTObject::kTypeTag) {
        object = std::make_unique<cXMTObject>(definition, nullptr, module_);
    } else {
        object = std::make_unique<cXObject>(definition, module_);
    }
    object->InitFromDefinition();
    object->Reconstitute(stream, version);
    const int16_t id = object->GetId();
    // Until release() below, the unique_ptr owns the object, so a throw here or in Reconstitute
    // destroys it.
    if (id < 1 || module_->AddObject(object.get(), id) == 0) {
        throw ReconError("object record: its id is below 1 or already taken");
    }
    object_ = object.release();
}
