/*
 * Serves resources by type and id, name or index from a resource-fork image that it only reads.
 * Opening checks the stored map once and keeps it as raw big-endian bytes; lookups walk those
 * bytes to an entry number, and Load turns that number into a handle, reading the data on first
 * use. Objects on the same open file find one map through a global list and share its loaded
 * handles, with useCount deciding when it goes. Methods that look into the map call Begin first,
 * since the helpers below it use map_ unchecked.
 */
#include "resfile/files/FlatResFile.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

// One map per open file, newest first, matched by serial. A map leaves the list when its last user
// releases it.
FlatResMap* gFirstMap = nullptr;

constexpr int32_t kDataOffset = 256;
// Type code at 0, resource count minus one at 4, offset of the type's reference list at 6.
constexpr int32_t kTypeEntrySize = 8;
// Id at 0, signed name offset at 2, then four bytes whose low 24 bits are the data offset; the
// last four are not read here.
constexpr int32_t kRefEntrySize = 12;

}  // namespace

FlatResFile::FlatResFile() : map_(nullptr) {
    NameFromFlatFile();
}

FlatResFile::~FlatResFile() {
    // Asks the file layer, because this class's own IsOpen also wants a map.
    if (FlatFile::IsOpen() != 0) {
        (void)Close();  // a destructor has no one to tell
    }
}

// Also wipes the error of the previous call, so a method that meets no trouble afterwards leaves 0
// behind.
bool FlatResFile::Begin() {
    if (map_ == nullptr) {
        SetError(kResErrNotOpen);
        return false;
    }
    SetError(0);
    return true;
}

OSErr FlatResFile::OpenPath(ConstPStr path) {
    OSErr error = FlatFile::OpenPath(path);
    if (error != 0) {
        return SetError(error);
    }
    // Another object may already have this open file. Its map is then taken over instead of read
    // again, and a resource loaded through one object is loaded for both.
    for (FlatResMap* map = gFirstMap; map != nullptr; map = map->next) {
        if (map->serial == Serial()) {
            ++map->useCount;
            map_ = map;
            return SetError(0);
        }
    }
    error = ReadMap();
    if (error != 0) {
        (void)FlatFile::Close();  // the map's error is the one to report
    }
    return SetError(error);
}

// Every count and offset of the stored map is checked against the map and the file before use:
// lookups and loads then stay inside both.
OSErr FlatResFile::ReadMap() {
    int32_t fileLength = 0;
    OSErr error = GetEOF(&fileLength);
    if (error != 0) {
        return error;
    }
    uint8_t header[16];
    int32_t count = 16;
    error = SetFPos(0);
    if (error == 0) {
        error = Read(header, &count);
    }
    if (error != 0) {
        return error;
    }
    const uint32_t dataOffset = ReadBig32(header);
    const uint32_t mapOffset = ReadBig32(header + 4);
    const uint32_t mapLength = ReadBig32(header + 12);
    // Keeping offset and length below kMapLimit is what lets the later casts to int32_t and the
    // added 28 stay in range.
    if (dataOffset != kDataOffset || mapOffset <= dataOffset || mapOffset >= kMapLimit || mapLength == 0 ||
        mapLength >= kMapLimit) {
        return kResErrBadFormat;
    }
    // 30 bytes are the 28 in front of the type count and the count itself; the type entries
    // follow.
    if (mapLength < 30 || static_cast<int64_t>(mapOffset) + mapLength > fileLength) {
        return kResErrBadFormat;
    }
    uint8_t typeCountBytes[2];
    count = 2;
    error = SetFPos(static_cast<int32_t>(mapOffset) + 28);
    if (error == 0) {
        error = Read(typeCountBytes, &count);
    }
    if (error != 0) {
        return error;
    }
    // Stored as one less than the number, so 0 means one type. The resource count in each type
    // entry works the same way.
    const int32_t typeCount = static_cast<int32_t>(ReadBig16(typeCountBytes)) + 1;
    MacHandle* data = NewHandle(static_cast<int32_t>(mapLength) - 30);
    if (data == nullptr) {
        return kResErrNoMemory;
    }
    count = GetHandleSize(data);
    error = Read(HLock(data), &count);
    const int32_t size = GetHandleSize(data);
    const uint8_t* bytes = data->data;
    const int32_t refStart = kTypeEntrySize * typeCount;
    int64_t total = 0;
    if (error == 0 && refStart > size) {
        error = kResErrBadFormat;
    }
    for (int32_t i = 0; error == 0 && i < typeCount; ++i) {
        total += ReadBig16(bytes + kTypeEntrySize * i + 4) + 1;
    }
    // Two types with stored counts 0 and 2 give refStart 16, total 1 + 3 = 4 and nameStart 16 + 4
    // * 12 = 64.
    const int64_t nameStart = refStart + kRefEntrySize * total;
    if (error == 0 && nameStart > size) {
        error = kResErrBadFormat;
    }
    // Each type's reference list is addressed from the type list (two bytes before `data`) and must
    // be a whole run of entries inside the reference area.
    for (int32_t i = 0; error == 0 && i < typeCount; ++i) {
        const uint8_t* type = bytes + kTypeEntrySize * i;
        // With refStart 16, a stored offset of 30 gives 28, the start of entry 1. An offset of 29
        // gives 27, which falls inside entry 0 and is refused.
        const int32_t first = static_cast<int16_t>(ReadBig16(type + 6)) - 2;
        const int32_t n = ReadBig16(type + 4) + 1;
        if (first < refStart || (first - refStart) % kRefEntrySize != 0 ||
            first + static_cast<int64_t>(kRefEntrySize) * n > nameStart) {
            error = kResErrBadFormat;
        }
    }
    // No map owns the handle yet, so every failure since its allocation has to come through here
    // to dispose it.
    if (error != 0) {
        DisposeHandle(data);
        return error;
    }
    // Linked in only after all checks have passed. `loaded` gets one empty slot per reference
    // entry and keeps that size, so an entry number is a valid index for the map's whole life.
    map_ = new FlatResMap{gFirstMap,   Serial(), typeCount,
                          data,        refStart, static_cast<int32_t>(nameStart),
                          kDataOffset, 1,        std::vector<MacHandle*>(static_cast<size_t>(total), nullptr)};
    gFirstMap = map_;
    return 0;
}

// Gives up this object's share. The last one out disposes every handle still in a slot, so
// pointers that callers kept from Load end with it; handles let go by ReleaseResource are no
// longer in a slot and stay alive.
void FlatResFile::ReleaseMap() {
    if (map_ == nullptr) {
        return;
    }
    if (--map_->useCount == 0) {
        // Walks the links rather than the maps, so the first map is unhooked like any other.
        for (FlatResMap** link = &gFirstMap; *link != nullptr; link = &(*link)->next) {
            if (*link == map_) {
                *link = map_->next;
                break;
            }
        }
        for (MacHandle* handle : map_->loaded) {
            DisposeHandle(handle);
        }
        DisposeHandle(map_->map);
        delete map_;
    }
    map_ = nullptr;
}

OSErr FlatResFile::Create(ConstPStr) {
    return SetError(kResErrNowhere);
}

OSErr FlatResFile::Close() {
    const OSErr error = FlatFile::Close();
    // After a failed close this object keeps its share of the map.
    if (error == 0) {
        ReleaseMap();
    }
    return SetError(error);
}

void FlatResFile::Update() {}

int16_t FlatResFile::IsWritable() {
    return 0;
}

OSErr FlatResFile::GetName(PStr path) {
    return FlatFile::GetName(path);
}

int16_t FlatResFile::IsOpen() {
    return FlatFile::IsOpen() != 0 && map_ != nullptr ? 1 : 0;
}

int16_t FlatResFile::CountTypes() {
    if (!Begin()) {
        return 0;
    }
    return static_cast<int16_t>(map_->typeCount);
}

uint32_t FlatResFile::GetIndType(int16_t index) {
    if (!Begin()) {
        return 0;
    }
    if (index < 1 || index > map_->typeCount) {
        SetError(kResErrNoIndex);
        return 0;
    }
    return ReadBig32(map_->map->data + kTypeEntrySize * (index - 1));
}

// Leaves the outputs alone when the type is absent. Entry numbers run across all types: with
// refStart 16, a stored offset of 30 gives (30 - 2 - 16) / 12 = 1.
bool FlatResFile::FindType(uint32_t type, int32_t* first, int32_t* count) const {
    for (int32_t i = 0; i < map_->typeCount; ++i) {
        const uint8_t* entry = map_->map->data + kTypeEntrySize * i;
        if (ReadBig32(entry) == type) {
            *first = (static_cast<int16_t>(ReadBig16(entry + 6)) - 2 - map_->refStart) / kRefEntrySize;
            *count = ReadBig16(entry + 4) + 1;
            return true;
        }
    }
    return false;
}

const uint8_t* FlatResFile::Ref(int32_t entry) const {
    return map_->map->data + map_->refStart + kRefEntrySize * entry;
}

int32_t FlatResFile::FindHandle(MacHandle* handle) const {
    // Slots not loaded yet hold null, so a null handle would otherwise match the first of them.
    if (handle == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < map_->loaded.size(); ++i) {
        if (map_->loaded[i] == handle) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void FlatResFile::EntryName(int32_t entry, PStr name) const {
    PStrClear(name);
    const int16_t offset = static_cast<int16_t>(ReadBig16(Ref(entry) + 2));
    // A negative offset marks an entry without a name.
    if (offset < 0) {
        return;
    }
    const int32_t at = map_->nameStart + offset;
    const int32_t size = GetHandleSize(map_->map);
    // The first test must come before the length byte is read. With nameStart 64 and offset 5, a
    // 4-letter name takes bytes 69 to 73, so the map must hold at least 74; a name that does not
    // fit reads as empty.
    if (at >= size || at + 1 + map_->map->data[at] > size) {
        return;
    }
    PStrCopy(map_->map->data + at, name);
}

int16_t FlatResFile::CountResources(uint32_t type) {
    if (!Begin()) {
        return 0;
    }
    int32_t first = 0;
    int32_t count = 0;
    return FindType(type, &first, &count) ? static_cast<int16_t>(count) : 0;
}

MacHandle* FlatResFile::Load(int32_t entry, SwapProc swap) {
    MacHandle*& slot = map_->loaded[static_cast<size_t>(entry)];
    // A loaded resource comes back as it is: `swap` counts only for the call that reads the data,
    // so bytes are never swapped twice.
    if (slot != nullptr) {
        return slot;
    }
    const uint8_t* ref = Ref(entry);
    // The mask drops the top byte, which is not part of the offset.
    const int32_t position = map_->dataOffset + static_cast<int32_t>(ReadBig32(ref + 4) & 0xFFFFFF);
    int32_t fileLength = 0;
    OSErr error = GetEOF(&fileLength);
    uint8_t lengthBytes[4];
    int32_t count = 4;
    if (error == 0) {
        // Set after GetEOF, as only GetLength promises to leave the position alone.
        error = SetFPos(position);
    }
    if (error == 0) {
        error = Read(lengthBytes, &count);
    }
    if (error != 0) {
        SetError(error);
        return nullptr;
    }
    const uint32_t length = ReadBig32(lengthBytes);
    // Compared unsigned, so a length with its top bit set is refused here instead of turning
    // negative in the cast below.
    if (length > static_cast<uint32_t>(fileLength - position - 4)) {
        SetError(kResErrShortRead);
        return nullptr;
    }
    MacHandle* handle = NewHandle(static_cast<int32_t>(length));
    if (handle == nullptr) {
        SetError(kResErrNoMemory);
        return nullptr;
    }
    count = static_cast<int32_t>(length);
    error = Read(HLock(handle), &count);
    if (error != 0) {
        DisposeHandle(handle);
        SetError(error);
        return nullptr;
    }
    if (swap != nullptr) {
        swap(handle->data, handle->size);
    }
    // Filled last, so that a failed load leaves the slot empty and the next request tries again.
    slot = handle;
    return handle;
}

MacHandle* FlatResFile::GetResource(uint32_t type, int16_t id, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    int32_t first = 0;
    int32_t count = 0;
    if (FindType(type, &first, &count)) {
        for (int32_t i = first; i < first + count; ++i) {
            if (static_cast<int16_t>(ReadBig16(Ref(i))) == id) {
                return Load(i, swap);
            }
        }
    }
    SetError(kResErrNotFound);
    return nullptr;
}

// 1 when loaded, 0 when present but not loaded, -1 when closed or absent. An absent resource sets
// no error.
int16_t FlatResFile::IsResourceLoaded(uint32_t type, int16_t id) {
    if (!Begin()) {
        return -1;
    }
    int32_t first = 0;
    int32_t count = 0;
    if (FindType(type, &first, &count)) {
        for (int32_t i = first; i < first + count; ++i) {
            if (static_cast<int16_t>(ReadBig16(Ref(i))) == id) {
                return map_->loaded[static_cast<size_t>(i)] != nullptr ? 1 : 0;
            }
        }
    }
    return -1;
}

int16_t FlatResFile::IsIndResourceLoaded(uint32_t type, int16_t index) {
    if (!Begin()) {
        return -1;
    }
    int32_t first = 0;
    int32_t count = 0;
    if (!FindType(type, &first, &count) || index < 1 || index > count) {
        return -1;
    }
    return map_->loaded[static_cast<size_t>(first + index - 1)] != nullptr ? 1 : 0;
}

MacHandle* FlatResFile::GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    // Entries without a name read as empty and would match an empty request.
    if (name == nullptr || name[0] == 0) {
        SetError(kResErrEmptyName);
        return nullptr;
    }
    int32_t first = 0;
    int32_t count = 0;
    if (FindType(type, &first, &count)) {
        for (int32_t i = first; i < first + count; ++i) {
            uint8_t entryName[256];
            EntryName(i, entryName);
            if (PStrCompareNoCase(entryName, name) == 0) {
                return Load(i, swap);
            }
        }
    }
    SetError(kResErrNotFound);
    return nullptr;
}

MacHandle* FlatResFile::GetIndResource(uint32_t type, int16_t index, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    int32_t first = 0;
    int32_t count = 0;
    if (!FindType(type, &first, &count) || index < 1 || index > count) {
        SetError(kResErrNotFound);
        return nullptr;
    }
    // Indexes start at 1, so index 1 is the type's first entry.
    return Load(first + index - 1, swap);
}

void FlatResFile::GetResourceName(MacHandle* handle, PStr name) {
    PStrClear(name);
    if (!Begin()) {
        return;
    }
    const int32_t entry = FindHandle(handle);
    if (entry < 0) {
        SetError(kResErrNotFound);
        return;
    }
    EntryName(entry, name);
}

uint32_t FlatResFile::GetResourceType(MacHandle* handle) {
    if (!Begin()) {
        return 0;
    }
    const int32_t entry = FindHandle(handle);
    // An unknown handle gives entry -1, which skips the loop and falls through to the error.
    for (int32_t i = 0; entry >= 0 && i < map_->typeCount; ++i) {
        const uint32_t type = ReadBig32(map_->map->data + kTypeEntrySize * i);
        int32_t first = 0;
        int32_t count = 0;
        FindType(type, &first, &count);
        if (entry >= first && entry < first + count) {
            return type;
        }
    }
    SetError(kResErrUnknownHandle);
    return 0;
}

// -1 can also be a stored id, so the error tells whether the handle was found.
void FlatResFile::GetResourceID(MacHandle* handle, int16_t* id) {
    *id = -1;
    if (!Begin()) {
        return;
    }
    const int32_t entry = FindHandle(handle);
    if (entry < 0) {
        SetError(kResErrUnknownHandle);
        return;
    }
    *id = static_cast<int16_t>(ReadBig16(Ref(entry)));
}

void FlatResFile::GetResourceAttrs(MacHandle*, int16_t*) {}

void FlatResFile::UniqueName(uint32_t, PStr) {}

int16_t FlatResFile::UniqueID(uint32_t) {
    return 0;
}

// Only empties the slot: the handle is not disposed and passes to the caller. The next request
// reads a fresh copy, for every object sharing the map.
void FlatResFile::ReleaseResource(MacHandle* handle) {
    if (!Begin()) {
        return;
    }
    const int32_t entry = FindHandle(handle);
    if (entry < 0) {
        SetError(kResErrUnknownHandle);
        return;
    }
    map_->loaded[static_cast<size_t>(entry)] = nullptr;
}

// Nothing to read: a handle in a slot already has its data. Only the handle is checked.
void FlatResFile::LoadResource(MacHandle* handle) {
    if (Begin() && FindHandle(handle) < 0) {
        SetError(kResErrUnknownHandle);
    }
}

int16_t FlatResFile::IsResourceConverted(MacHandle* handle) {
    int16_t id = 0;
    // Called for the error it sets on an unknown handle; the id is dropped.
    GetResourceID(handle, &id);
    return 0;
}

// This and the editing calls below do nothing and leave the last error as it was.
void FlatResFile::SetResourceID(MacHandle*, int16_t) {}

void FlatResFile::AddResource(MacHandle*, uint32_t, int16_t, ConstPStr, int16_t) {}

void FlatResFile::WriteResource(MacHandle*) {}

void FlatResFile::RemoveResource(MacHandle*) {}

void FlatResFile::SetResInfo(MacHandle*, int16_t, ConstPStr) {}
