#include "sim/save/ReconRecord.h"

#include <cstring>
#include <string>
#include <utility>

#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/save/ReconObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/Behavior.h"

namespace {

// A definition that was renumbered once; old saves still name it by its first GUID.
constexpr uint32_t kRetiredGUID = 0x6F147206;
constexpr uint32_t kReplacementGUID = 0x6719F693;

uint32_t ReplaceRetiredGUID(uint32_t guid) {
    return guid == kRetiredGUID ? kReplacementGUID : guid;
}

void Reverse32(uint8_t* p) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

}  // namespace

MacHandle* SerializeReconToHandle(ReconObject& object, uint32_t version) {
    ReconStream counter;
    object.Reconstitute(counter, version);
    const int32_t size = counter.position;
    MacHandle* handle = NewHandle(size + kReconHeaderSize);
    if (handle == nullptr) {
        return nullptr;
    }
    uint8_t* data = HLock(handle);
    const uint32_t tag = object.TypeTag();
    std::memset(data, 0, 4);
    std::memcpy(data + 4, &version, 4);
    std::memcpy(data + 8, &tag, 4);
    ReconStream writer(data + kReconHeaderSize, size, ReconStream::kWrite, 0);
    try {
        object.Reconstitute(writer, version);
        if (writer.position != size) {
            // The two passes must transfer the same sequence.
            throw ReconError("save record: the write pass covered " + std::to_string(writer.position) +
                             " bytes, the count pass " + std::to_string(size));
        }
    } catch (...) {
        HUnlock(handle);
        DisposeHandle(handle);
        throw;
    }
    HUnlock(handle);
    return handle;
}

bool RewriteRecordInPlace(iResFile* file, uint32_t type, int16_t id, const MacHandle* record) {
    file->SetError(0);
    MacHandle* stored = file->GetResource(type, id, nullptr);
    if (stored == nullptr) {
        return false;
    }
    const int32_t size = GetHandleSize(record);
    uint8_t name[256];
    file->GetResourceName(stored, name);
    if (file->GetError() != 0 || GetHandleSize(stored) != size || name[0] != 0 ||
        file->IsResourceConverted(stored) == 0) {
        return false;
    }
    // The same chunk, header and all: nothing is freed and no other space is looked for.
    std::memcpy(HLock(stored), record->data, static_cast<size_t>(size));
    HUnlock(stored);
    file->WriteResource(stored);
    const OSErr written = file->GetError();
    (void)file->FreeResource(stored);  // the write's own error is what counts
    file->SetError(written);
    return true;
}

OSErr SaveReconToResFile(ReconObject& object, uint32_t version, iResFile* file, int16_t id) {
    MacHandle* handle = SerializeReconToHandle(object, version);
    if (handle == nullptr) {
        return -1;
    }
    if (RewriteRecordInPlace(file, object.TypeTag(), id, handle)) {
        DisposeHandle(handle);
        return file->GetError();
    }
    static const uint8_t kNoName[1] = {0};
    file->SetError(0);
    if (MacHandle* stored = file->GetResource(object.TypeTag(), id, nullptr)) {
        // A record of another size (or named): the new one takes its place rather than standing beside it.
        file->RemoveResource(stored);  // frees the handle too
        if (const OSErr error = file->GetError(); error != 0) {
            DisposeHandle(handle);
            return error;
        }
    }
    file->SetError(0);
    file->AddResource(handle, object.TypeTag(), id, kNoName, 1);
    if (const OSErr error = file->GetError(); error != 0) {
        // The file did not take the handle.
        DisposeHandle(handle);
        return error;
    }
    file->WriteResource(handle);
    if (const OSErr error = file->GetError(); error != 0) {
        return error;
    }
    file->ReleaseResource(handle);
    DisposeHandle(handle);
    return 0;
}

OSErr LoadReconFromResFile(ReconObject& object, iResFile* file, int16_t id, uint32_t* versionOut) {
    file->SetError(0);
    MacHandle* handle = file->GetResource(object.TypeTag(), id, ReconHeaderSwapProc);
    if (handle == nullptr) {
        const OSErr error = file->GetError();
        return error != 0 ? error : kResErrNotFound;
    }
    try {
        RestoreReconFromHandle(object, handle, versionOut);
    } catch (...) {
        (void)file->FreeResource(handle);  // the exception is what the caller gets
        throw;
    }
    (void)file->FreeResource(handle);  // the object is restored from a copy
    return 0;
}

void RestoreReconFromHandle(ReconObject& object, const MacHandle* handle, uint32_t* versionOut) {
    const int32_t size = GetHandleSize(handle);
    if (size < kReconHeaderSize) {
        throw ReconError("save record of " + std::to_string(size) + " bytes has no complete header");
    }
    uint8_t* data = handle->data;
    uint32_t version;
    std::memcpy(&version, data + 4, 4);
    if (versionOut != nullptr) {
        *versionOut = version;
    }
    // The data is what follows the header: the whole handle would let a read run 12 bytes past the end.
    ReconStream reader(data + kReconHeaderSize, size - kReconHeaderSize, ReconStream::kRead,
                       static_cast<int16_t>(static_cast<int8_t>(data[0])));
    object.Reconstitute(reader, version);
    reader.ExpectEnd();
}

void ReconHeaderSwapProc(void* data, int32_t size) {
    if (size < kReconHeaderSize) {
        return;
    }
    uint8_t* bytes = static_cast<uint8_t*>(data);
    bytes[0] = 1;
    Reverse32(bytes + 4);
    Reverse32(bytes + 8);
}

void TransferDefinitionGUID(ObjectDefinition*& definition, ReconStream& stream, uint32_t /*version*/,
                            uint32_t* guidRead) {
    uint32_t guid = 0;
    // Counting needs only the size.
    if (stream.IsWriting() && definition != nullptr) {
        guid = definition->GetGUID();
    }
    stream.TransferLongs(&guid, 1);
    if (stream.IsReading()) {
        definition = ObjectDefinitionRegistry::FindByGUID(ReplaceRetiredGUID(guid));
        if (guidRead != nullptr) {
            *guidRead = guid;
        }
    }
}

void TransferBehaviorGUID(Behavior*& behavior, ReconStream& stream, uint32_t /*version*/) {
    uint32_t guid = 0;
    if (stream.IsWriting() && behavior != nullptr) {
        // 0 when no definition owns the behaviour; it restores as none.
        if (const ObjectDefinition* owner = ObjectDefinitionRegistry::FindByBehavior(behavior)) {
            guid = owner->GetGUID();
        }
    }
    stream.TransferLongs(&guid, 1);
    if (stream.IsReading()) {
        const ObjectDefinition* definition =
            guid != 0 ? ObjectDefinitionRegistry::FindByGUID(ReplaceRetiredGUID(guid)) : nullptr;
        behavior = definition != nullptr ? definition->GetBehavior() : nullptr;
    }
}
