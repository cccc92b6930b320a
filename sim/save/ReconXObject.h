// The save record of one plot object: its definition's GUID, then the object's own transfers. On
// reading, the record's type tag chooses the class that is built.
#pragma once

#include "sim/save/ReconObject.h"

#include <cstdint>

class ObjectModule;
class cXObject;

class ReconXObject : public ReconObject {
public:
    // For saving.
    explicit ReconXObject(cXObject* object);
    // For restoring a record stored under `tag`.
    ReconXObject(uint32_t tag, ObjectModule* module);

    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return tag_; }

    // The object built and registered by a read; null when the record built none.
    cXObject* GetObject() const { return object_; }
    // Set when a read skipped the record because no definition has its GUID.
    bool MissingDefinition() const { return missingDefinition_; }
    // The GUID a read found; with MissingDefinition, the one no definition has.
    uint32_t GetGUIDRead() const { return guidRead_; }

private:
    cXObject* object_;
    uint32_t tag_;
    ObjectModule* module_;
    bool missingDefinition_ = false;
    uint32_t guidRead_ = 0;
};
