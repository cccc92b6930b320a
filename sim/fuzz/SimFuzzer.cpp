// libFuzzer target: bit 0 of the first byte picks what the simulation reads from the rest: a 'SLOT'
// record, through an object's slot resource and straight from a handle, or a tree table ('TTAB') from
// a resource file and from a handle (bit 1: with 16 values per entry, else none). Bit 7 marks the
// resource converted, so that it comes without the swap. What was read is written back and read
// again. With bit 2 set the rest is instead the body of a multi-tile part's record (bit 0 clear) or a
// door's (bit 0 set), read after its group's lead, with bit 7 for the swapped byte order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/SlotDescriptor.h"
#include "sim/object/SlotResource.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/TreeTable.h"

namespace {

constexpr int16_t kId = 128;

MacHandle* CopyToHandle(const uint8_t* bytes, size_t length) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(length));
    std::copy(bytes, bytes + length, HLock(handle));
    HUnlock(handle);
    return handle;
}

void WriteAndReadAgain(ReconVector<SlotDescriptor>& slots, uint32_t version) {
    MacHandle* written = SerializeReconToHandle(slots, version);
    ReconVector<SlotDescriptor> again;
    RestoreReconFromHandle(again, written, nullptr);  // a record of our own that does not read is a crash
    DisposeHandle(written);
}

void ReadSlots(const uint8_t* bytes, size_t length, bool converted) {
    MemoryResFile file;
    file.Add(TypeCode("SLOT"), kId, "", bytes, length, converted);
    SlotResource resource(&file, kId);
    std::vector<ContainerSlot> containers;
    std::vector<RoutingSlot> routing;
    std::vector<HeadlineSlot> headlines;
    if (resource.Load(kId, &containers, &routing, &headlines)) {
        std::string name;
        for (size_t i = 0; i <= containers.size() + routing.size() + headlines.size() + 1; ++i) {
            resource.GetSlotName(static_cast<int32_t>(i), name);
        }
    }

    MacHandle* handle = CopyToHandle(bytes, length);
    ReconVector<SlotDescriptor> slots;
    uint32_t version = 0;
    bool read = true;
    try {
        RestoreReconFromHandle(slots, handle, &version);
    } catch (const ReconError&) {
        read = false;  // a damaged record is refused; only crashes count
    }
    DisposeHandle(handle);
    if (read) {
        WriteAndReadAgain(slots, version);
    }
}

// Writing the table reads every entry and value; the written form must read again.
void ReadEntries(const TreeTable& table) {
    table.GetEntry(table.GetCount());
    std::vector<uint8_t> written(static_cast<size_t>(table.GetSaveSize()));
    table.Write(written.data());
    TreeTable again(table.GetValuesPerEntry());
    again.Read(written.data(), static_cast<int32_t>(written.size()));
}

void ReadTreeTables(const uint8_t* bytes, size_t length, bool converted, int16_t valuesPerEntry) {
    MemoryResFile file;
    file.Add(TypeCode("TTAB"), kId, "", bytes, length, converted);
    TreeTable table(valuesPerEntry);
    if (table.Load(&file, kId, 0) == 0) {
        ReadEntries(table);
    }
    MacHandle* handle = CopyToHandle(bytes, length);
    TreeTable fromHandle(valuesPerEntry);
    fromHandle.Read(HLock(handle), GetHandleSize(handle));
    DisposeHandle(handle);
    ReadEntries(fromHandle);
}

}  // namespace

// A part record read into a group whose lead (id 1) is registered, then written and read again.
void ReadPartRecord(const uint8_t* bytes, size_t length, bool door, bool swapped) {
    static MemoryDefinition doorDefinition(8);
    static MemoryDefinition partDefinition(4);
    MemoryDefinition& definition = door ? doorDefinition : partDefinition;
    ObjectModule module;
    auto* lead = new cXDoor(&definition.definition, nullptr, &module);
    module.AddObject(lead, 1);
    std::vector<uint8_t> record(bytes, bytes + length);
    std::unique_ptr<cXMTObject> part;
    if (door) {
        part = std::make_unique<cXDoor>(&definition.definition, nullptr, &module);
    } else {
        part = std::make_unique<cXMTObject>(&definition.definition, nullptr, &module);
    }
    try {
        ReconStream read(record.data(), static_cast<int32_t>(record.size()), ReconStream::kRead, swapped ? 1 : 0);
        part->Reconstitute(read, ReconStream::kSaveVersion);
        ReconStream count;
        part->Reconstitute(count, ReconStream::kSaveVersion);
        std::vector<uint8_t> again(static_cast<size_t>(count.position));
        ReconStream write(again.data(), count.position, ReconStream::kWrite, 0);
        part->Reconstitute(write, ReconStream::kSaveVersion);
    } catch (const ReconError&) {
        // A record that does not hold together is refused; only crashes count.
    }
    part.reset();
    module.Clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool converted = (data[0] & 0x80) != 0;
    if ((data[0] & 4) != 0) {
        ReadPartRecord(data + 1, size - 1, (data[0] & 1) != 0, !converted);
    } else if ((data[0] & 1) == 0) {
        ReadSlots(data + 1, size - 1, converted);
    } else {
        // An object's table has 16 values per entry, a reflexive one none.
        ReadTreeTables(data + 1, size - 1, converted, (data[0] & 2) != 0 ? 16 : 0);
    }
    return 0;
}
