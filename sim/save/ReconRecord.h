// Save records: a 12-byte header (swapped marker, three zero bytes, version, type tag) and the stream's
// bytes, kept as one resource. Writing counts first, then writes exactly that many bytes.
#pragma once

#include <cstdint>

#include "resfile/base/MacHandle.h"

class Behavior;
class ObjectDefinition;
class ReconObject;
class ReconStream;
class iResFile;

constexpr int32_t kReconHeaderSize = 12;

// The record of `object` at `version` in a new handle; null when no handle could be had.
MacHandle* SerializeReconToHandle(ReconObject& object, uint32_t version);
// 0; -1 when the record could not be built; else the file's error code. A stored record of the same
// size is rewritten where it is; one of another size is replaced.
[[nodiscard]] OSErr SaveReconToResFile(ReconObject& object, uint32_t version, iResFile* file, int16_t id);
// When the file's record `type` `id` has the size of `record` and is stored as saves store records
// (converted, without a name), writes the bytes of `record` over it where it lies and answers true;
// the file's error tells how the write went. Otherwise answers false and leaves the stored record
// loaded (or absent) for the caller to replace.
bool RewriteRecordInPlace(iResFile* file, uint32_t type, int16_t id, const MacHandle* record);
// 0; the file's error code when the resource is missing (-98) or unreadable. A damaged record throws
// ReconError after the handle is freed; the object may then be partly restored.
[[nodiscard]] OSErr LoadReconFromResFile(ReconObject& object, iResFile* file, int16_t id, uint32_t* versionOut);
// Restores from a record in memory. Throws ReconError when the handle is shorter than a header, when a
// transfer would run past the record, or when bytes are left over once the object has read its part.
void RestoreReconFromHandle(ReconObject& object, const MacHandle* handle, uint32_t* versionOut);
// The swap routine passed when a record is loaded from a file written on a big-endian machine.
void ReconHeaderSwapProc(void* data, int32_t size);

// A definition reference saved as its GUID; reading looks the GUID up (null when no definition has it).
// A read also gives the GUID it found through `guidRead`, so that a record whose definition is gone can
// say which one it wanted.
void TransferDefinitionGUID(ObjectDefinition*& definition, ReconStream& stream, uint32_t version,
                            uint32_t* guidRead = nullptr);
// A behaviour saved as the GUID of the definition that owns it; null when it cannot be resolved.
void TransferBehaviorGUID(Behavior*& behavior, ReconStream& stream, uint32_t version);
