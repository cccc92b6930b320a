// libFuzzer target: a house's simulator record ('SIMI'): the first byte is its version, the rest its
// data after the header. A record is read whole or refused leaving the clock as it was; one read runs
// a clock the animation can keep (a tick count whose milliseconds fit and a calendar in range), and is
// written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "resfile/base/MacHandle.h"
#include "sim/house/cSimulator.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    const uint32_t version = data[0] % (ReconStream::kSaveVersion + 1);
    MacHandle* handle = NewHandle(static_cast<int32_t>(kReconHeaderSize + size - 1));
    std::memset(handle->data, 0, kReconHeaderSize);
    const uint32_t tag = cSimulator::kTypeTag;
    std::memcpy(handle->data + 4, &version, 4);
    std::memcpy(handle->data + 8, &tag, 4);
    std::memcpy(handle->data + kReconHeaderSize, data + 1, size - 1);
    cSimulator simulator;
    simulator.Reset(nullptr);
    try {
        RestoreReconFromHandle(simulator, handle, nullptr);
    } catch (const ReconError&) {
        DisposeHandle(handle);
        // Refused: the clock is the one Reset made.
        if (simulator.GetTickCount() != 0 || simulator.GetGlobal(kGlobalHour) != 1) {
            std::abort();
        }
        return 0;
    }
    DisposeHandle(handle);
    const int64_t ms = int64_t{simulator.GetTickCount()} * simulator.GetTickLength();
    const int16_t month = simulator.GetGlobal(kGlobalMonth);
    const int16_t minute = simulator.GetGlobal(kGlobalMinute);
    if (ms < 0 || ms > INT32_MAX || month < 1 || month > 12 || minute < 0 || minute > 59) {
        std::abort();
    }
    MacHandle* again = SerializeReconToHandle(simulator, ReconStream::kSaveVersion);
    cSimulator copy;
    copy.Reset(nullptr);
    RestoreReconFromHandle(copy, again, nullptr);
    DisposeHandle(again);
    if (copy.GetTickCount() != simulator.GetTickCount() ||
        std::memcmp(copy.Globals(), simulator.Globals(), sizeof(int16_t) * cSimulator::kGlobalCount) != 0) {
        std::abort();
    }
    return 0;
}
