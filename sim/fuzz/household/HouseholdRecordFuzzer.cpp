// libFuzzer target: the household records of the families, neighbourhood and house files. The first byte
// chooses the record ('FAMI', 'NGBH' or the house's 'HOUS'), the rest is the record with its header. A
// record is read or refused whole: a family's name stays within 255 characters.
#include <cstdint>
#include <cstdlib>

#include "resfile/fuzz/MemoryResFile.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t which = data[0] % 3;
    MemoryResFile file;
    if (which == 0) {
        file.Add(Family::kTypeTag, 1, "", data + 1, size - 1, true);
        Family family(nullptr);
        if (family.Load(&file, 1) && family.GetName().size() > 255) {
            std::abort();
        }
        return 0;
    }
    try {
        if (which == 1) {
            file.Add(kNeighborhoodResType, 1, "", data + 1, size - 1, true);
            Neighborhood neighborhood;
            (void)LoadReconFromResFile(neighborhood, &file, 1, nullptr);
        } else {
            file.Add(House::kTypeTag, 1, "", data + 1, size - 1, true);
            House house;
            (void)LoadReconFromResFile(house, &file, 1, nullptr);
        }
    } catch (const ReconError&) {
        // Refused: a damaged record.
    }
    return 0;
}
