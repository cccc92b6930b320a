// libFuzzer target: a person's 'PERS' record. The first byte chooses the record's version (0-19) and
// whether it was stored in the other byte order; the rest is the record. A record is read or refused
// with ReconError; one that is read must write back the same way in the counting and writing passes,
// with every motive a number within -100..100.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "anim/person/cXPerson.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint32_t version = data[0] % (ReconStream::kSaveVersion + 1);
    const int16_t swap = (data[0] & 0x80) != 0 ? 1 : 0;
    std::vector<uint8_t> record(data + 1, data + size);
    static MemoryDefinition definition(ObjectDefinitionData::kTypePerson, {{ObjectDefinitionData::kStackSize, 32}});
    ObjectModule module;
    cXPerson person(&definition.definition, &module);
    person.InitFromDefinition();
    try {
        ReconStream reader(record.data(), static_cast<int32_t>(record.size()), ReconStream::kRead, swap);
        person.Reconstitute(reader, version);
        reader.ExpectEnd();
    } catch (const ReconError&) {
        return 0;
    }
    for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
        const float value = person.GetMotive(m);
        if (!(value >= MotiveModel::kMinimum && value <= MotiveModel::kMaximum)) {
            std::abort();
        }
    }
    ReconStream counter;
    person.Reconstitute(counter, version);
    std::vector<uint8_t> out(static_cast<size_t>(counter.position));
    ReconStream writer(out.data(), counter.position, ReconStream::kWrite, 0);
    person.Reconstitute(writer, version);
    if (writer.position != counter.position) {
        std::abort();
    }
    return 0;
}
