// Reads a definition's 'SLOT' resource into an object's container, routing and headline lists, and
// names slots from the string set with the same id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/object/RoutingSlot.h"

class StringSet;
class iResFile;

class SlotResource {
public:
    SlotResource(iResFile* file, int16_t id);
    ~SlotResource();
    SlotResource(const SlotResource&) = delete;
    SlotResource& operator=(const SlotResource&) = delete;

    // Appends the slots of resource ('SLOT', id) to the lists given (null lists are skipped). True also when
    // the resource is missing; false when it is damaged (the lists are then unchanged).
    bool Load(int16_t id, std::vector<ContainerSlot>* containers, std::vector<RoutingSlot>* routing,
              std::vector<HeadlineSlot>* headlines);
    // What is wrong with the resource the last Load refused, as the rest of a sentence ("are zeroed (their
    // 248 bytes are all 0)"); empty when it loaded or was missing.
    const std::string& GetFault() const { return fault_; }
    // The name of the slot with that 1-based index; empty when the string set has no such entry.
    void GetSlotName(int32_t index, std::string& name);

private:
    iResFile* file;
    int16_t id;
    std::unique_ptr<StringSet> names;
    std::string fault_;
};
