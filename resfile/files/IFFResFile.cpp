#include "resfile/files/IFFResFile.h"

#include "resfile/base/TypeCode.h"
#include "resfile/swap/ByteSwap.h"

#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/ShownName.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t kNameType = TypeCode("NAME");
constexpr uint32_t kFreeType = TypeCode("XXXX");
constexpr int32_t kCompactBufferSize = 51200;
// Opening reads the chunk headers a window at a time.
constexpr int32_t kScanBlock = IFFFileBuffer::kWindowSize;

// Calls `visit(position, key, name)` for each whole entry of a name table; a last entry that runs
// past the data is not visited. Stops when `visit` returns false.
template <typename Visit>
void WalkNames(const uint8_t* data, int32_t size, Visit visit) {
    int32_t pos = 0;
    while (pos + 5 <= size) {
        const int32_t length = data[pos + 4];
        if (pos + 5 + length > size) {
            return;
        }
        int32_t key;
        std::memcpy(&key, data + pos, 4);
        if (!visit(pos, key, data + pos + 4)) {
            return;
        }
        pos += 5 + length;
    }
}

// The keys of a stored name table are big-endian until this system writes it.
void NameSwapProc(void* data, int32_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    int32_t pos = 0;
    while (pos + 5 <= size) {
        ByteSwap32(bytes + pos);
        pos += 5 + bytes[pos + 4];
    }
}

bool SameName(ConstPStr a, ConstPStr b) {
    return PStrCompare(a, b) == 0;
}

}  // namespace

IFFResFile::IFFResFile()
    : nameTable_(nullptr),
      lastKey_(-1),
      namesChanged_(false),
      creating_(false),
      freeBytes_(0),
      chainEnd_(0),
      buffer_(*this) {
    NameFromFlatFile();
}

IFFResFile::~IFFResFile() {
    if (IsOpen() != 0) {
        (void)Close();  // a destructor has no one to tell
    }
    DropAll();
}

bool IFFResFile::Begin() {
    if (FlatFile::IsOpen() == 0) {
        SetError(kResErrNotOpen);
        return false;
    }
    SetError(0);
    return true;
}

void IFFResFile::DropIndex(ResIndex& index) {
    for (TypeEntry& type : index.types) {
        for (IFFChunkNode& node : type.nodes) {
            if (node.handle == nameTable_) {
                nameTable_ = nullptr;
            }
            DisposeHandle(node.handle);
        }
    }
    index.types.clear();
}

void IFFResFile::DropAll() {
    DropIndex(resources_);
    DropIndex(internal_);
    DisposeHandle(nameTable_);
    nameTable_ = nullptr;
}

void IFFResFile::ForgetChunks() {
    chunks_.clear();
    freeChunks_.clear();
    pendingHeaders_.clear();
    unlive_.clear();
    pendingFrees_.clear();
    staleNames_.clear();
    buffer_.Reset();
}

// The chunk asked about last, or the one after it, is usually the one wanted: a resource is loaded,
// written and released in turn, and the next one lies behind it.
std::vector<IFFResFile::Chunk>::iterator IFFResFile::ChunkAt(int32_t offset) {
    for (const size_t at : {lastChunk_, lastChunk_ + 1}) {
        if (at < chunks_.size() && chunks_[at].offset == offset) {
            lastChunk_ = at;
            return chunks_.begin() + static_cast<std::ptrdiff_t>(at);
        }
    }
    const auto chunk = std::lower_bound(chunks_.begin(), chunks_.end(), offset,
                                        [](const Chunk& c, int32_t at) { return c.offset < at; });
    lastChunk_ = static_cast<size_t>(chunk - chunks_.begin());
    return chunk;
}

const IFFChunkHeader& IFFResFile::HeaderAt(int32_t offset) {
    const auto chunk = ChunkAt(offset);
    if (chunk == chunks_.end() || chunk->offset != offset) {
        throw std::out_of_range("no chunk at offset " + std::to_string(offset));
    }
    return chunk->header;
}

void IFFResFile::WriteHeader(int32_t offset, const IFFChunkHeader& header) {
    uint8_t bytes[kIFFChunkHeaderSize];
    header.Encode(bytes);
    buffer_.Write(offset, bytes, kIFFChunkHeaderSize);
    const auto chunk = ChunkAt(offset);
    if (chunk != chunks_.end() && chunk->offset == offset) {
        chunk->header = header;
    } else {
        chunks_.insert(chunk, Chunk{offset, header});
    }
}

OSErr IFFResFile::OpenPath(ConstPStr path) {
    return OpenFile(path, false);
}

OSErr IFFResFile::OpenReadOnly(ConstPStr path) {
    return OpenFile(path, true);
}

OSErr IFFResFile::OpenFile(ConstPStr path, bool readOnly) {
    if (FlatFile::IsOpen() != 0) {
        return SetError(kResErrAlreadyOpen);
    }
    for (FlatFile* flat : OpenFilesWithPath(path)) {
        auto* other = dynamic_cast<IFFResFile*>(flat);
        if (other == nullptr || other == this || other->IsOpen() == 0 || other->IsWritable() == 0) {
            continue;
        }
        uint8_t name[256];
        if (other->GetName(name) == 0 && PStrCompareNoCase(name, path) == 0) {
            return SetError(kResErrAlreadyOpen);
        }
    }
    // Whatever a previous open left (handles kept while another object shared the file) goes now.
    DropAll();
    damage_.clear();
    OSErr error = FlatFile::OpenFlat(path, readOnly);
    if (error != 0) {
        return SetError(error);
    }
    error = ScanChunks();
    if (error == 0) {
        LoadNameTable();
        if (nameTable_ == nullptr) {
            error = GetError() != 0 ? GetError() : kResErrNoMemory;
        }
    }
    // Loads read the disk afresh: what the scan read is not kept.
    buffer_.ForgetWindow();
    // On failure the file is closed again; the reason it could not be opened is the one to report.
    if (error != 0) {
        DropAll();
        ForgetChunks();
        (void)FlatFile::Close();
        return SetError(error);
    }
    lastKey_ = -1;
    if (!creating_) {
        WalkNames(nameTable_->data, nameTable_->size, [this](int32_t, int32_t key, ConstPStr) {
            if (key > lastKey_) {
                lastKey_ = key;
            }
            return true;
        });
        if (const std::string names = NameTableDamage(); !names.empty()) {
            damage_ += (damage_.empty() ? "" : "; ") + names;
        }
    }
    if (!damage_.empty()) {
        ReportDamageOnce(path);
    }
    return SetError(0);
}

// A file opened again and again (every object file is, by the editor and the game) is said once a run;
// the name may be relative, so it is known by the folder it was opened from too.
void IFFResFile::ReportDamageOnce(ConstPStr path) const {
    static std::set<std::string> said;
    const std::string name(reinterpret_cast<const char*>(path + 1), path[0]);
    char folder[1024] = {0};
    const DWORD length = ::GetCurrentDirectoryA(sizeof folder, folder);
    if (said.insert((length > 0 && length < sizeof folder ? std::string(folder) : std::string()) + "|" + name + "|" +
                    damage_)
            .second) {
        ReportLoadProblem("resource file \"" + host::ShownName(name) + "\": " + damage_);
    }
}

// Every chunk must lie inside the file: a size under a header's length (0 included, which would
// never advance) or past the end refuses the file rather than making a handle from it.
OSErr IFFResFile::ScanChunks() {
    ForgetChunks();
    int32_t length = 0;
    OSErr error = GetLength(&length);
    if (error != 0) {
        return error;
    }
    buffer_.SetLength(length);
    error = buffer_.Fill(0, std::min(length, kScanBlock));
    const uint8_t* fileHeader = buffer_.InWindow(0, kIFFFileHeaderSize);
    if (fileHeader == nullptr) {
        if (error == 0) {
            damage_ = "it has " + std::to_string(length) + " bytes, fewer than the " +
                      std::to_string(kIFFFileHeaderSize) + " of a resource file's header";
        }
        return error != 0 ? error : kResErrShortRead;
    }
    if (std::memcmp(fileHeader, kIFFFileHeader, kIFFFileHeaderSize) != 0) {
        damage_ = "it does not begin with a resource file's header";
        return kResErrBadFormat;
    }
    freeBytes_ = 0;
    int32_t offset = kIFFFileHeaderSize;
    uint32_t stepped = 0;
    while (length - offset >= kIFFChunkHeaderSize) {
        const uint8_t* bytes = buffer_.InWindow(offset, kIFFChunkHeaderSize);
        if (bytes == nullptr) {
            // Behind a large chunk the next header is read alone: a file of large chunks is not read
            // whole to find its headers.
            const int32_t want = stepped > static_cast<uint32_t>(kScanBlock) ? kIFFChunkHeaderSize
                                                                             : std::min(length - offset, kScanBlock);
            error = buffer_.Fill(offset, want);
            bytes = buffer_.InWindow(offset, kIFFChunkHeaderSize);
            if (bytes == nullptr) {
                return error != 0 ? error : kResErrShortRead;
            }
        }
        IFFChunkHeader header;
        header.Decode(bytes);
        if (header.size < static_cast<uint32_t>(kIFFChunkHeaderSize)) {
            damage_ = ChunkText(bytes, kIFFChunkHeaderSize, offset) + " claims " + std::to_string(header.size) +
                      " bytes, fewer than its own " + std::to_string(kIFFChunkHeaderSize) + "-byte header";
            return kResErrBadFormat;
        }
        if (header.size > static_cast<uint32_t>(length - offset)) {
            damage_ = ChunkText(bytes, kIFFChunkHeaderSize, offset) + " is cut short: it claims " +
                      std::to_string(header.size) + " bytes, and the file ends " + std::to_string(length - offset) +
                      " bytes into it";
            return kResErrBadFormat;
        }
        AddChunkAtOpen(offset, header);
        stepped = header.size;
        offset += static_cast<int32_t>(header.size);
    }
    chainEnd_ = offset;
    // Bytes too few for a header end the chain: the file grows from its last whole chunk. They are what is
    // left of a chunk cut short, whose resource is missing.
    if (offset < length) {
        const int32_t left = length - offset;
        (void)buffer_.Fill(offset, left);
        const uint8_t* bytes = buffer_.InWindow(offset, left);
        damage_ = (bytes != nullptr ? ChunkText(bytes, left, offset) : "the chunk at byte " + std::to_string(offset)) +
                  " is cut short: the file ends " + std::to_string(left) + " bytes into its " +
                  std::to_string(kIFFChunkHeaderSize) + "-byte header; its resource is missing";
    }
    return 0;
}

// "the chunk 'BHAV' 4097 at byte 295", with as much of its header as the file holds.
std::string IFFResFile::ChunkText(const uint8_t* header, int32_t known, int32_t offset) {
    std::string text = "the chunk";
    if (known >= 4) {
        text += " '" + std::string(reinterpret_cast<const char*>(header), 4) + "'";
    }
    if (known >= 10) {
        text += " " + std::to_string(static_cast<int16_t>(ReadBig16(header + 8)));
    }
    return text + " at byte " + std::to_string(offset);
}

// Names whose entry is gone leave their resources nameless: a table overwritten or cut short is said.
std::string IFFResFile::NameTableDamage() {
    std::set<int32_t> keys;
    int32_t walked = 0;
    WalkNames(nameTable_->data, nameTable_->size, [&](int32_t pos, int32_t key, ConstPStr name) {
        keys.insert(key);
        walked = pos + 5 + name[0];
        return true;
    });
    int32_t named = 0;
    int32_t lost = 0;
    for (const ResIndex* index : {&resources_, &internal_}) {
        for (const TypeEntry& type : index->types) {
            for (const IFFChunkNode& node : type.nodes) {
                if (node.nameKey >= 0 && (node.flags & kIFFChunkFree) == 0) {
                    ++named;
                    lost += keys.count(node.nameKey) == 0 ? 1 : 0;
                }
            }
        }
    }
    if (lost == 0 && walked == nameTable_->size) {
        return {};
    }
    if (FindId(internal_, kNameType, 0).node == nullptr) {
        return "it has no name table ('NAME'): its " + std::to_string(named) +
               " named resources go without their names";
    }
    std::string text = "its name table ('NAME') is damaged: ";
    if (lost > 0) {
        text += std::to_string(lost) + " of its " + std::to_string(named) + " named resources " +
                (lost == 1 ? "finds" : "find") + " no name in it";
    }
    if (walked != nameTable_->size) {
        text += std::string(lost > 0 ? ", and " : "") + "its last " + std::to_string(nameTable_->size - walked) +
                " bytes hold no whole entry";
    }
    return text + "; those resources go without their names";
}

void IFFResFile::AddChunkAtOpen(int32_t offset, const IFFChunkHeader& header) {
    chunks_.push_back(Chunk{offset, header});
    if ((header.flags & kIFFChunkFree) != 0) {
        freeBytes_ += header.size;
        freeChunks_.insert(freeChunks_.end(), offset);
        return;
    }
    ResIndex& index = (header.flags & kIFFChunkInternal) != 0 ? internal_ : resources_;
    TypeEntry* type = FindType(index, header.type);
    if (type == nullptr) {
        index.types.push_back(TypeEntry{header.type, {}});
        type = &index.types.back();
    }
    // Ids that rise through the file are unique; others are checked when first looked up.
    if (!type->nodes.empty() && header.id <= type->nodes.back().id && type->ids == Ids::kUnique) {
        type->ids = Ids::kUnknown;
    }
    type->nodes.push_back(IFFChunkNode{header.id, header.flags, offset, header.nameKey, nullptr});
}

// A file without a NAME chunk opens with an empty table; the chunk is made when a name is added.
void IFFResFile::LoadNameTable() {
    const Found found = FindId(internal_, kNameType, 0);
    if (found.node != nullptr) {
        nameTable_ = Load(internal_, found, NameSwapProc);
        return;
    }
    nameTable_ = NewHandle(0);
}

OSErr IFFResFile::EnsureNameEntry() {
    if (FindHandle(internal_, nameTable_).node != nullptr) {
        return 0;
    }
    IFFChunkNode* node = nullptr;
    OSErr error = AddTo(internal_, nameTable_, kNameType, 0, nullptr, 1, &node);
    if (error == 0) {
        node->flags |= kIFFChunkInternal;
    }
    return error;
}

IFFResFile::TypeEntry* IFFResFile::FindType(ResIndex& index, uint32_t type) {
    for (auto it = index.types.rbegin(); it != index.types.rend(); ++it) {
        if (it->type == type) {
            return &*it;
        }
    }
    return nullptr;
}

// The last node of the type with the id.
IFFResFile::Found IFFResFile::FindId(ResIndex& index, uint32_t type, int16_t id) {
    TypeEntry* entry = FindType(index, type);
    if (entry == nullptr) {
        return {};
    }
    std::vector<IFFChunkNode>& nodes = entry->nodes;
    if (entry->ids == Ids::kUnknown) {
        std::vector<int16_t> ids;
        ids.reserve(nodes.size());
        for (const IFFChunkNode& node : nodes) {
            ids.push_back(node.id);
        }
        std::sort(ids.begin(), ids.end());
        entry->ids = std::adjacent_find(ids.begin(), ids.end()) == ids.end() ? Ids::kUnique : Ids::kShared;
    }
    if (entry->ids == Ids::kUnique) {
        for (const size_t at : {entry->lastFound + 1, entry->lastFound - 1, entry->lastFound}) {
            if (at < nodes.size() && nodes[at].id == id) {
                entry->lastFound = at;
                return {entry, &nodes[at]};
            }
        }
    }
    for (size_t at = nodes.size(); at-- > 0;) {
        if (nodes[at].id == id) {
            entry->lastFound = at;
            return {entry, &nodes[at]};
        }
    }
    return {};
}

// A handle just handed out is the one the next calls ask about (its name, a write, the release): it
// is looked at first.
IFFResFile::Found IFFResFile::FindHandle(ResIndex& index, MacHandle* handle) {
    if (handle == nullptr) {
        return {};
    }
    if (lastHandle_.index == &index && lastHandle_.type < index.types.size()) {
        TypeEntry& type = index.types[lastHandle_.type];
        if (lastHandle_.node < type.nodes.size() && type.nodes[lastHandle_.node].handle == handle) {
            return {&type, &type.nodes[lastHandle_.node]};
        }
    }
    for (TypeEntry& type : index.types) {
        for (IFFChunkNode& node : type.nodes) {
            if (node.handle == handle) {
                Found found{&type, &node};
                Remember(index, found);
                return found;
            }
        }
    }
    return {};
}

void IFFResFile::Remember(ResIndex& index, const Found& found) {
    lastHandle_ = {&index, static_cast<size_t>(found.type - index.types.data()),
                   static_cast<size_t>(found.node - found.type->nodes.data())};
}

bool IFFResFile::KeyBelongsTo(uint32_t type, int32_t key) {
    TypeEntry* entry = FindType(resources_, type);
    if (entry == nullptr) {
        return false;
    }
    for (const IFFChunkNode& node : entry->nodes) {
        if (node.nameKey == key) {
            return true;
        }
    }
    return false;
}

// A failed read disposes the partial handle: the caller gets null and the error stays in the file.
MacHandle* IFFResFile::Load(ResIndex& index, const Found& found, SwapProc swap) {
    IFFChunkNode& node = *found.node;
    Remember(index, found);
    if (node.handle != nullptr) {
        return node.handle;
    }
    if (node.offset == -1) {
        // Added without a handle: there is nothing to read.
        SetError(kResErrIO);
        return nullptr;
    }
    const int32_t count = static_cast<int32_t>(HeaderAt(node.offset).size) - kIFFChunkHeaderSize;
    MacHandle* handle = NewHandle(count);
    if (handle == nullptr) {
        SetError(MemError());
        return nullptr;
    }
    const OSErr error = buffer_.Read(node.offset + kIFFChunkHeaderSize, HLock(handle), count);
    HUnlock(handle);
    if (error != 0) {
        DisposeHandle(handle);
        SetError(error);
        return nullptr;
    }
    if ((node.flags & kIFFChunkConverted) == 0 && swap != nullptr) {
        swap(HLock(handle), GetHandleSize(handle));
        HUnlock(handle);
        node.flags |= kIFFChunkConverted;
    }
    node.handle = handle;
    return handle;
}

OSErr IFFResFile::Create(ConstPStr path) {
    OSErr error = FlatFile::Create(path);
    if (error != 0) {
        return SetError(error);
    }
    {
        FlatFile writer;
        error = writer.OpenPath(path);
        if (error == 0) {
            int32_t count = kIFFFileHeaderSize;
            error = writer.Write(kIFFFileHeader, &count);
            const OSErr closed = writer.Close();
            if (error == 0) {
                error = closed;
            }
        }
    }
    if (error != 0) {
        return SetError(error);
    }
    creating_ = true;
    error = OpenPath(path);
    if (error == 0) {
        // Closing writes the (empty) name table as the NAME chunk.
        namesChanged_ = true;
        Update();
        error = GetError();
        const OSErr closed = Close();
        if (error == 0) {
            error = closed;
        }
    }
    creating_ = false;
    return SetError(error);
}

OSErr IFFResFile::Close() {
    if (FlatFile::IsOpen() == 0) {
        return SetError(kResErrNotOpen);
    }
    Update();
    // A caller that checks only what closing returns must still learn that its last writes failed.
    const OSErr written = GetError();
    if (IsOnlyOpener() != 0) {
        DropAll();
        // After a failed write, or a commit cut short, the disk is not what the chunk table says, and
        // compaction copies by the table.
        if (freeBytes_ >= kCompactThreshold && IsWritable() != 0 && !IsStreamShared() && !buffer_.Failed() &&
            pendingHeaders_.empty() && pendingFrees_.empty()) {
            const OSErr compacted = Compact();
            // A failed compaction leaves the file as it was; closing it is all that is left.
            SetError(written != 0 ? written : compacted);
            if (FlatFile::IsOpen() == 0) {
                ForgetChunks();
                return written;
            }
        }
    }
    ForgetChunks();
    const OSErr closed = FlatFile::Close();
    return written != 0 ? written : closed;
}

void IFFResFile::Update() {
    if (!Begin()) {
        return;
    }
    OSErr error = WriteAndCommit();
    // The names of the chunks just let go of leave the name table now: written at once, so that the
    // table on disk keeps no names of resources that are gone.
    if (error == 0 && !staleNames_.empty()) {
        for (const int32_t key : staleNames_) {
            RemoveName(key);
        }
        staleNames_.clear();
        error = WriteAndCommit();
    }
    SetError(error);
    // The batch ends: the next write looks for a read-only mark again.
    ForgetReadOnlyMark();
}

OSErr IFFResFile::WriteAndCommit() {
    OSErr first = 0;
    if (namesChanged_ && nameTable_ != nullptr) {
        OSErr error = EnsureNameEntry();
        if (error == 0) {
            Found found = FindHandle(internal_, nameTable_);
            error = WriteNode(kNameType, *found.node);
        }
        if (error == 0) {
            namesChanged_ = false;
        }
        first = error;
    }
    for (ResIndex* index : {&resources_, &internal_}) {
        for (TypeEntry& type : index->types) {
            for (IFFChunkNode& node : type.nodes) {
                if (node.offset == -1 && node.handle != nullptr) {
                    const OSErr error = WriteNode(type.type, node);
                    if (first == 0) {
                        first = error;
                    }
                }
            }
        }
    }
    // Everything written since the last update reaches the file now; what was written whole goes live.
    const OSErr flushed = buffer_.Flush();
    const OSErr committed = first == 0 && flushed == 0 ? Commit() : 0;
    return first != 0 ? first : flushed != 0 ? flushed : committed;
}

// A name whose chunk the disk holds live stays in the table until that chunk is let go of at the commit:
// a stop before then finds the resource still named.
void IFFResFile::DropName(int32_t key, int32_t offset) {
    if (key == -1) {
        return;
    }
    if (offset != -1 && unlive_.count(offset) == 0) {
        staleNames_.push_back(key);
        return;
    }
    RemoveName(key);
}

// The new data is all on disk, in chunks still marked free. The name table goes live first and its old
// chunk is let go of at once, so that the names of the resources that follow are known; then each new
// or changed header is written (one write each, so a chunk is either wholly old or wholly new), and
// last the chunks they replace are marked free. Each step is on disk before the next begins.
OSErr IFFResFile::Commit() {
    if (pendingHeaders_.empty() && pendingFrees_.empty()) {
        return 0;
    }
    OSErr error = Sync();
    std::vector<int32_t> order;
    const Found names = FindHandle(internal_, nameTable_);
    int32_t namesAt = names.node != nullptr ? names.node->offset : -1;
    if (pendingHeaders_.count(namesAt) != 0) {
        order.push_back(namesAt);
    } else {
        namesAt = -1;
    }
    for (const int32_t at : pendingHeaders_) {
        if (at != namesAt) {
            order.push_back(at);
        }
    }
    for (const int32_t at : order) {
        if (error != 0) {
            break;
        }
        uint8_t bytes[kIFFChunkHeaderSize];
        HeaderAt(at).Encode(bytes);
        error = buffer_.WriteThrough(at, bytes, kIFFChunkHeaderSize);
        if (error == 0) {
            pendingHeaders_.erase(at);
            unlive_.erase(at);
        }
        if (error == 0 && at == namesAt) {
            // The name table's old chunk: the one other live NAME chunk waiting to be freed.
            for (auto free = pendingFrees_.begin(); free != pendingFrees_.end(); ++free) {
                if (HeaderAt(*free).type == kNameType && (HeaderAt(*free).flags & kIFFChunkInternal) != 0) {
                    const int32_t old = *free;
                    pendingFrees_.erase(free);
                    error = Sync();
                    if (error == 0) {
                        error = FreeChunk(old);
                    }
                    break;
                }
            }
            if (error == 0) {
                error = Sync();
            }
        }
    }
    if (error == 0 && !pendingFrees_.empty()) {
        error = Sync();
    }
    while (error == 0 && !pendingFrees_.empty()) {
        error = FreeChunk(pendingFrees_.back());
        if (error == 0) {
            pendingFrees_.pop_back();
        }
    }
    if (error == 0) {
        error = Sync();
    }
    return error;
}

OSErr IFFResFile::Retire(int32_t offset) {
    if (unlive_.count(offset) != 0) {
        // Never live on disk: nothing depends on it.
        unlive_.erase(offset);
        pendingHeaders_.erase(offset);
        return FreeChunk(offset);
    }
    pendingHeaders_.erase(offset);
    pendingFrees_.push_back(offset);
    return 0;
}

void IFFResFile::SetLiveHeader(int32_t offset, const IFFChunkHeader& header) {
    ChunkAt(offset)->header = header;
    pendingHeaders_.insert(offset);
}

int16_t IFFResFile::IsWritable() {
    ForgetReadOnlyMark();
    return WritesAllowed() ? 1 : 0;
}

OSErr IFFResFile::GetName(PStr path) {
    return FlatFile::GetName(path);
}

int16_t IFFResFile::IsOpen() {
    return FlatFile::IsOpen();
}

int16_t IFFResFile::CountTypes() {
    if (!Begin()) {
        return 0;
    }
    return static_cast<int16_t>(resources_.types.size());
}

uint32_t IFFResFile::GetIndType(int16_t index) {
    if (!Begin()) {
        return 0;
    }
    const auto count = static_cast<int32_t>(resources_.types.size());
    if (index < 1 || index > count) {
        SetError(kResErrNoIndex);
        return 0;
    }
    return resources_.types[static_cast<size_t>(count - index)].type;
}

int16_t IFFResFile::CountResources(uint32_t type) {
    if (!Begin()) {
        return 0;
    }
    TypeEntry* entry = FindType(resources_, type);
    return entry == nullptr ? 0 : static_cast<int16_t>(entry->nodes.size());
}

MacHandle* IFFResFile::GetResource(uint32_t type, int16_t id, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    const Found found = FindId(resources_, type, id);
    if (found.node == nullptr) {
        SetError(kResErrNotFound);
        return nullptr;
    }
    return Load(resources_, found, swap);
}

MacHandle* IFFResFile::GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    if (name == nullptr || name[0] == 0) {
        SetError(kResErrUnknownHandle);
        return nullptr;
    }
    int32_t found = -1;
    WalkNames(nameTable_->data, nameTable_->size, [&](int32_t, int32_t key, ConstPStr entry) {
        if (PStrCompareNoCase(entry, name) == 0 && KeyBelongsTo(type, key)) {
            found = key;
            return false;
        }
        return true;
    });
    if (found == -1) {
        return nullptr;
    }
    TypeEntry* entry = FindType(resources_, type);
    for (auto it = entry->nodes.rbegin(); it != entry->nodes.rend(); ++it) {
        if (it->nameKey == found) {
            return Load(resources_, {entry, &*it}, swap);
        }
    }
    return nullptr;
}

MacHandle* IFFResFile::GetIndResource(uint32_t type, int16_t index, SwapProc swap) {
    if (!Begin()) {
        return nullptr;
    }
    TypeEntry* entry = FindType(resources_, type);
    const int32_t count = entry == nullptr ? 0 : static_cast<int32_t>(entry->nodes.size());
    if (index < 1 || index > count) {
        SetError(kResErrNotFound);
        return nullptr;
    }
    return Load(resources_, {entry, &entry->nodes[static_cast<size_t>(count - index)]}, swap);
}

int16_t IFFResFile::IsResourceLoaded(uint32_t type, int16_t id) {
    if (!Begin()) {
        return -1;
    }
    const Found found = FindId(resources_, type, id);
    return found.node == nullptr ? -1 : found.node->handle != nullptr ? 1 : 0;
}

int16_t IFFResFile::IsIndResourceLoaded(uint32_t type, int16_t index) {
    if (!Begin()) {
        return -1;
    }
    const TypeEntry* entry = FindType(resources_, type);
    const int32_t count = entry == nullptr ? 0 : static_cast<int32_t>(entry->nodes.size());
    if (index < 1 || index > count) {
        return -1;
    }
    return entry->nodes[static_cast<size_t>(count - index)].handle != nullptr ? 1 : 0;
}

IFFResFile::Found IFFResFile::EntryOf(MacHandle* handle, OSErr unknownError, bool mustBeWritable) {
    if (!Begin()) {
        return {};
    }
    if (mustBeWritable && !WritesAllowed()) {
        SetError(kResErrReadOnly);
        return {};
    }
    Found found = FindHandle(resources_, handle);
    if (found.node == nullptr) {
        SetError(unknownError);
    }
    return found;
}

void IFFResFile::GetResourceName(MacHandle* handle, PStr name) {
    Found found = EntryOf(handle, kResErrNotFound, false);
    if (found.node == nullptr) {
        return;
    }
    LookUpName(found.node->nameKey, name);
}

uint32_t IFFResFile::GetResourceType(MacHandle* handle) {
    Found found = EntryOf(handle, kResErrNotFound, false);
    if (found.node == nullptr) {
        return 0;
    }
    return found.type->type;
}

void IFFResFile::GetResourceID(MacHandle* handle, int16_t* id) {
    Found found = EntryOf(handle, kResErrNotFound, false);
    if (found.node == nullptr) {
        return;
    }
    *id = found.node->id;
}

void IFFResFile::GetResourceAttrs(MacHandle*, int16_t* attrs) {
    if (!Begin()) {
        return;
    }
    *attrs = 0;
    SetError(kResErrUnsupported);
}

void IFFResFile::UniqueName(uint32_t type, PStr name) {
    if (!Begin()) {
        return;
    }
    uint8_t base[256];
    PStrCopy(name, base);
    int32_t n = 0;
    for (bool clash = true; clash;) {
        clash = false;
        WalkNames(nameTable_->data, nameTable_->size, [&](int32_t, int32_t key, ConstPStr entry) {
            if (PStrCompareNoCase(entry, name) == 0 && KeyBelongsTo(type, key)) {
                clash = true;
                return false;
            }
            return true;
        });
        if (clash) {
            PStrCopy(base, name);
            PStrAppendInt(n, name, 256);
            ++n;
        }
    }
}

int16_t IFFResFile::UniqueID(uint32_t type) {
    if (!Begin()) {
        return 0;
    }
    int16_t largest = 128;
    if (TypeEntry* entry = FindType(resources_, type)) {
        for (const IFFChunkNode& node : entry->nodes) {
            if (node.id > largest) {
                largest = node.id;
            }
        }
    }
    return static_cast<int16_t>(largest + 1);
}

void IFFResFile::ReleaseResource(MacHandle* handle) {
    Found found = EntryOf(handle, kResErrUnknownHandle, false);
    if (found.node == nullptr) {
        return;
    }
    if (found.node->offset == -1) {
        // An unwritten resource exists only in its handle: keep it unless it reached the file.
        const OSErr error = WriteNode(found.type->type, *found.node);
        if (error != 0) {
            SetError(error);
            return;
        }
    }
    // The handle is let go of last, when nothing can fail any more: FreeResource disposes of it only
    // when the release succeeds.
    found.node->flags = HeaderAt(found.node->offset).flags;
    found.node->handle = nullptr;
}

void IFFResFile::LoadResource(MacHandle*) {
    if (!Begin()) {
        return;
    }
    SetError(kResErrUnsupported);
}

int16_t IFFResFile::IsResourceConverted(MacHandle* handle) {
    Found found = EntryOf(handle, kResErrUnknownHandle, false);
    if (found.node == nullptr) {
        return 0;
    }
    return (found.node->flags & kIFFChunkConverted) != 0 ? 1 : 0;
}

void IFFResFile::SetResourceID(MacHandle* handle, int16_t id) {
    uint8_t name[256];
    GetResourceName(handle, name);
    if (GetError() == 0) {
        SetResInfo(handle, id, name);
    }
}

OSErr IFFResFile::AddTo(ResIndex& index, MacHandle* handle, uint32_t type, int16_t id, ConstPStr name,
                        int16_t converted, IFFChunkNode** added) {
    IFFChunkNode* node = FindId(index, type, id).node;
    // A resource replaced under the name it had keeps its entry in the name table: the table need not
    // change, and the old and the new chunk both find their name whichever the disk holds.
    int32_t keptKey = -1;
    if (node != nullptr) {
        if (node->handle == handle) {
            node->handle = nullptr;
        }
        const int32_t was = node->offset;
        uint8_t current[256];
        LookUpName(node->nameKey, current);
        if (name != nullptr && name[0] != 0 && SameName(current, name)) {
            keptKey = node->nameKey;
        } else {
            DropName(node->nameKey, was);
        }
        if (was != -1) {
            const OSErr error = Retire(was);
            if (error != 0) {
                return error;
            }
            node->offset = -1;
        }
        node->nameKey = -1;
        DisposeHandle(node->handle);
        node->handle = nullptr;
    } else {
        TypeEntry* entry = FindType(index, type);
        if (entry == nullptr) {
            index.types.push_back(TypeEntry{type, {}});
            entry = &index.types.back();
        }
        entry->nodes.push_back(IFFChunkNode{id, 0, -1, -1, nullptr});
        node = &entry->nodes.back();
    }
    node->id = id;
    node->flags = converted != 0 ? kIFFChunkConverted : 0;
    node->handle = handle;
    node->offset = -1;
    node->nameKey = keptKey;
    *added = node;
    if (keptKey == -1 && name != nullptr && name[0] != 0) {
        node->nameKey = AppendName(name);
        if (node->nameKey == -1) {
            return kResErrNameNotRecorded;
        }
    }
    return 0;
}

void IFFResFile::AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) {
    if (!Begin()) {
        return;
    }
    if (!WritesAllowed()) {
        SetError(kResErrReadOnly);
        return;
    }
    IFFChunkNode* node = nullptr;
    SetError(AddTo(resources_, handle, type, id, name, converted, &node));
}

OSErr IFFResFile::WriteNode(uint32_t type, IFFChunkNode& node) {
    if (!WritesAllowed()) {
        return kResErrReadOnly;
    }
    const int32_t size = GetHandleSize(node.handle);
    const uint32_t need = static_cast<uint32_t>(size + kIFFChunkHeaderSize);
    std::vector<uint8_t> bytes(need);
    if (size > 0) {
        std::memcpy(bytes.data() + kIFFChunkHeaderSize, HLock(node.handle), static_cast<size_t>(size));
        HUnlock(node.handle);
    }
    // A live chunk of the same size is written again where it lies, header and data in one write: a
    // program stopped before or after it finds the old or the new resource whole.
    if (node.offset != -1 && HeaderAt(node.offset).size == need && pendingHeaders_.count(node.offset) == 0) {
        const IFFChunkHeader header{type, need, node.id, node.flags, node.nameKey};
        header.Encode(bytes.data());
        buffer_.Write(node.offset, bytes.data(), static_cast<int32_t>(need));
        ChunkAt(node.offset)->header = header;
        return buffer_.FlushWhenFull();
    }
    // Else a new chunk, marked free on disk until the commit: the old one stays whole until then.
    int32_t at = -1;
    OSErr error = AllocateChunk(size, &at);
    if (error != 0) {
        return error;
    }
    if (node.offset != -1) {
        error = Retire(node.offset);
        if (error != 0) {
            (void)FreeChunk(at);  // unused: free as it was
            return error;
        }
    }
    node.offset = at;
    // The free mark and the data in one write: a chunk appended at the end is never half there.
    IFFChunkHeader{kFreeType, need, 0, kIFFChunkFree, -1}.Encode(bytes.data());
    buffer_.Write(at, bytes.data(), static_cast<int32_t>(need));
    SetLiveHeader(at, IFFChunkHeader{type, need, node.id, node.flags, node.nameKey});
    unlive_.insert(at);
    return buffer_.FlushWhenFull();
}

void IFFResFile::WriteResource(MacHandle* handle) {
    Found found = EntryOf(handle, kResErrUnknownHandle, true);
    if (found.node == nullptr) {
        return;
    }
    SetError(WriteNode(found.type->type, *found.node));
}

void IFFResFile::RemoveResource(MacHandle* handle) {
    Found found = EntryOf(handle, kResErrUnknownHandle, true);
    if (found.node == nullptr) {
        return;
    }
    DropName(found.node->nameKey, found.node->offset);
    if (found.node->offset != -1) {
        // Gone from the disk at the next commit, after whatever is written in its place.
        const OSErr error = Retire(found.node->offset);
        if (error != 0) {
            SetError(error);
            return;
        }
    }
    DisposeHandle(found.node->handle);
    found.type->nodes.erase(found.type->nodes.begin() + (found.node - found.type->nodes.data()));
    if (found.type->ids == Ids::kShared) {
        found.type->ids = Ids::kUnknown;
    }
}

void IFFResFile::SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) {
    Found found = EntryOf(handle, kResErrUnknownHandle, false);
    if (found.node == nullptr) {
        return;
    }
    IFFChunkNode& node = *found.node;
    bool changed = false;
    if (node.id != id) {
        node.id = id;
        changed = true;
        if (found.type->ids == Ids::kUnique) {
            found.type->ids = Ids::kUnknown;
        }
    }
    uint8_t current[256];
    LookUpName(node.nameKey, current);
    static const uint8_t kEmpty[1] = {0};
    ConstPStr wanted = name != nullptr ? name : kEmpty;
    if (!SameName(current, wanted)) {
        DropName(node.nameKey, node.offset);
        node.nameKey = wanted[0] != 0 ? AppendName(wanted) : -1;
        changed = true;
        if (wanted[0] != 0 && node.nameKey == -1) {
            SetError(kResErrNameNotRecorded);
            return;
        }
    }
    if (changed && node.offset != -1) {
        // One header write at the commit, after the name table that holds its new name.
        IFFChunkHeader header = HeaderAt(node.offset);
        header.id = node.id;
        header.nameKey = node.nameKey;
        SetLiveHeader(node.offset, header);
    }
}

// The header keeps its flags, id and name key. The freed mark reaches the disk at once, before any
// new data can be placed over it; a chunk whose mark cannot be written stays taken.
OSErr IFFResFile::FreeChunk(int32_t offset) {
    IFFChunkHeader header = HeaderAt(offset);
    header.flags |= kIFFChunkFree;
    header.type = kFreeType;
    uint8_t bytes[kIFFChunkHeaderSize];
    header.Encode(bytes);
    const OSErr error = buffer_.WriteThrough(offset, bytes, kIFFChunkHeaderSize);
    if (error != 0) {
        return error;
    }
    ChunkAt(offset)->header = header;
    freeChunks_.insert(offset);
    freeBytes_ += header.size;
    return 0;
}

// First fit from the start of the file: each free chunk merged with the free chunks right behind it
// (the merged header is written even when the chunk is then passed over) is taken when it fits
// exactly or leaves room for a free chunk's header behind; else the chain grows at its end.
OSErr IFFResFile::AllocateChunk(int32_t dataSize, int32_t* offset) {
    const uint32_t need = static_cast<uint32_t>(dataSize) + kIFFChunkHeaderSize;
    // No free chunk, even merged with its free neighbours, is larger than all free space together:
    // when that is smaller than the need, first fit would walk to the end of the chain, so the walk is
    // skipped: the headers of adjacent free chunks it would merge stay unmerged on disk until a later
    // walk passes them. Both forms read the same, and a file with many small free chunks would otherwise
    // make every append walk (and rewrite headers across) the whole chain.
    if (need <= freeBytes_) {
        for (auto free = freeChunks_.begin(); free != freeChunks_.end();) {
            const int32_t at = *free;
            const auto chunk = ChunkAt(at);
            IFFChunkHeader header = chunk->header;
            const auto behind = std::next(chunk);
            auto end = behind;
            for (; end != chunks_.end() && (end->header.flags & kIFFChunkFree) != 0; ++end) {
                header.size += end->header.size;
                freeChunks_.erase(end->offset);
            }
            const bool merged = end != behind;
            chunks_.erase(behind, end);
            const bool fits = header.size == need || header.size >= need + kIFFChunkHeaderSize;
            // A merge that is then cut reaches the disk before the cut does: the rest's header may lie
            // inside a header it merged over.
            if (merged && fits && header.size != need) {
                const OSErr error = WriteFreeHeaderNow(at, header);
                if (error != 0) {
                    return error;
                }
            } else if (merged) {
                WriteHeader(at, header);
            }
            if (fits) {
                if (header.size != need) {
                    // The rest's header reaches the disk before the chunk is cut to size, so that the
                    // chain reads whole between any two writes.
                    const IFFChunkHeader rest{kFreeType, header.size - need, 0, kIFFChunkFree, -1};
                    const OSErr error = WriteFreeHeaderNow(at + static_cast<int32_t>(need), rest);
                    if (error != 0) {
                        return error;
                    }
                    freeChunks_.insert(at + static_cast<int32_t>(need));
                    header.size = need;
                    WriteHeader(at, header);
                }
                freeChunks_.erase(at);
                freeBytes_ -= need;
                *offset = at;
                return 0;
            }
            free = freeChunks_.upper_bound(at);
        }
    }
    const int32_t at = chainEnd_;
    WriteHeader(at, IFFChunkHeader{kFreeType, need, 0, kIFFChunkFree, -1});
    chainEnd_ = at + static_cast<int32_t>(need);
    *offset = at;
    return 0;
}

OSErr IFFResFile::WriteFreeHeaderNow(int32_t offset, const IFFChunkHeader& header) {
    uint8_t bytes[kIFFChunkHeaderSize];
    header.Encode(bytes);
    const OSErr error = buffer_.WriteThrough(offset, bytes, kIFFChunkHeaderSize);
    if (error != 0) {
        return error;
    }
    const auto chunk = ChunkAt(offset);
    if (chunk != chunks_.end() && chunk->offset == offset) {
        chunk->header = header;
    } else {
        chunks_.insert(chunk, Chunk{offset, header});
    }
    return 0;
}

OSErr IFFResFile::Sync() {
    return FlushFileBuffers(NativeHandle()) != FALSE ? 0 : kResErrIO;
}

// The squeezed copy is written beside the file and moved over it only when complete, so a failure at
// any point leaves the file as it was. The copy is a new file (hard links to the file stay with the old
// contents); made with the file as its template, it keeps who may read it.
OSErr IFFResFile::Compact() {
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCompactBufferSize]);
    if (!buffer) {
        return kResErrNoMemory;
    }
    uint8_t name[256];
    FlatFile::GetName(name);
    const std::string original(reinterpret_cast<const char*>(name + 1), name[0]);
    const std::string temporary = original + ".compact~";
    // A copy left by an earlier run would keep its own permissions: it goes first.
    DeleteFileA(temporary.c_str());
    HANDLE out =
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NativeHandle());
    if (out == INVALID_HANDLE_VALUE) {
        return kResErrIO;
    }
    const auto put = [out](const void* data, int32_t count) {
        DWORD written = 0;
        return WriteFile(out, data, static_cast<DWORD>(count), &written, nullptr) != FALSE &&
               written == static_cast<DWORD>(count);
    };
    // The runs of chunks between free ones are read into the buffer and written when it is full.
    OSErr error = 0;
    std::memcpy(buffer.get(), kIFFFileHeader, kIFFFileHeaderSize);
    int32_t filled = kIFFFileHeaderSize;
    for (auto chunk = chunks_.begin(); error == 0 && chunk != chunks_.end();) {
        if ((chunk->header.flags & kIFFChunkFree) != 0) {
            ++chunk;
            continue;
        }
        int32_t at = chunk->offset;
        int32_t end = at;
        for (; chunk != chunks_.end() && (chunk->header.flags & kIFFChunkFree) == 0; ++chunk) {
            end = chunk->offset + static_cast<int32_t>(chunk->header.size);
        }
        while (error == 0 && at < end) {
            int32_t run = std::min(end - at, kCompactBufferSize - filled);
            error = ReadAt(at, buffer.get() + filled, &run);
            at += run;
            filled += run;
            if (error == 0 && filled == kCompactBufferSize) {
                error = put(buffer.get(), filled) ? 0 : kResErrShortWrite;
                filled = 0;
            }
        }
    }
    if (error == 0 && !put(buffer.get(), filled)) {
        error = kResErrShortWrite;
    }
    if (CloseHandle(out) == FALSE && error == 0) {
        error = kResErrShortWrite;
    }
    if (error == 0) {
        error = FlatFile::Close();
    }
    if (error == 0 && MoveFileExA(temporary.c_str(), original.c_str(), MOVEFILE_REPLACE_EXISTING) == FALSE) {
        error = kResErrIO;
    }
    if (error != 0) {
        DeleteFileA(temporary.c_str());
    } else {
        freeBytes_ = 0;
    }
    return error;
}

int32_t IFFResFile::AppendName(ConstPStr name) {
    if (EnsureNameEntry() != 0) {
        SetError(kResErrNoMemory);
        return -1;
    }
    const int32_t old = GetHandleSize(nameTable_);
    if (SetHandleSize(nameTable_, old + 5 + name[0]) != 0) {
        SetError(kResErrNoMemory);
        return -1;
    }
    ++lastKey_;
    uint8_t* data = HLock(nameTable_);
    std::memcpy(data + old, &lastKey_, 4);
    std::memcpy(data + old + 4, name, static_cast<size_t>(name[0]) + 1);
    HUnlock(nameTable_);
    namesChanged_ = true;
    return lastKey_;
}

void IFFResFile::LookUpName(int32_t key, PStr name) {
    PStrClear(name);
    if (key == -1 || nameTable_ == nullptr) {
        return;
    }
    WalkNames(nameTable_->data, nameTable_->size, [&](int32_t, int32_t entryKey, ConstPStr entry) {
        if (entryKey == key) {
            PStrCopy(entry, name);
            return false;
        }
        return true;
    });
}

void IFFResFile::RemoveName(int32_t key) {
    if (key == -1 || nameTable_ == nullptr) {
        return;
    }
    int32_t at = -1;
    int32_t length = 0;
    WalkNames(nameTable_->data, nameTable_->size, [&](int32_t pos, int32_t entryKey, ConstPStr entry) {
        if (entryKey == key) {
            at = pos;
            length = 5 + entry[0];
            return false;
        }
        return true;
    });
    if (at == -1) {
        return;
    }
    uint8_t* data = HLock(nameTable_);
    const int32_t size = GetHandleSize(nameTable_);
    uint8_t removed[5 + 255];
    std::memcpy(removed, data + at, static_cast<size_t>(length));
    BlockMove(data + at + length, data + at, size - at - length);
    if (SetHandleSize(nameTable_, size - length) != 0) {
        // No memory for the smaller table: the entry is put back. Moved up, the table would end in a
        // stale copy of its last bytes, read as an entry; a name whose key no resource holds is inert.
        BlockMove(data + at, data + at + length, size - at - length);
        std::memcpy(data + at, removed, static_cast<size_t>(length));
        HUnlock(nameTable_);
        return;
    }
    HUnlock(nameTable_);
    namesChanged_ = true;
}
