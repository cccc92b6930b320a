/*
 * Collects one GUID for each object record it can read, by opening the house file read-only,
 * fetching its kRconResType resources in turn and decoding the four bytes behind each record's
 * header. A file that cannot be opened gives the same empty list as one without such records.
 * Objects sharing a definition repeat its GUID.
 */
#include "sim/house/HouseResidents.h"

#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

std::vector<uint32_t> ObjectGUIDsInHouseFile(const std::string& path) {
    std::vector<uint32_t> guids;
    if (path.empty() || path.size() > 255)
        return guids;
    uint8_t pascalPath[256];
    CopyCStrToPStr255(path.c_str(), pascalPath);
    IFFResFile file;
    if (file.OpenReadOnly(pascalPath) != 0)
        return guids;
    const int16_t count = file.CountResources(kRconResType);
    for (int16_t n = 1; n <= count; ++n) {
        MacHandle* handle = file.GetResource(kRconResType, n, &ReconHeaderSwapProc);
        if (handle == nullptr)
            continue;
        const int32_t size = GetHandleSize(handle);
        // The reader takes the byte order from byte 0 and four bytes from behind the header, so a
        // shorter record is passed over, though still freed.
        if (size >= kReconHeaderSize + 4) {
            // An object record begins with its definition's GUID, in the record's byte order.
            ReconStream reader(handle->data + kReconHeaderSize, 4, ReconStream::kRead,
                               static_cast<int16_t>(static_cast<int8_t>(handle->data[0])));
            uint32_t guid = 0;
            reader.TransferLongs(&guid, 1);
            guids.push_back(guid);
        }
        (void)file.FreeResource(handle);
    }
    (void)file.Close();  // only read
    return guids;
}
