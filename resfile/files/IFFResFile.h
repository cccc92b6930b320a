// The system's own read-write resource file: a 64-byte header and chunks back to back, one per
// resource, with the names in one internal 'NAME' chunk. Freed space is reused first fit and squeezed
// out when the file closes with enough of it.
//
// Opening reads every chunk header once; from then on the file knows where each chunk lies and what
// its header says, and plans lookups, first fit, merging and compaction from that, reading the disk
// only for data. Writes are staged and reach the file together at Update and Close (or when a read
// needs them there first).
//
// No chunk is let go of before what replaces it is on disk: new data goes into chunks still marked free,
// and Update makes them live (their headers) only once all of it is written, then marks the chunks they
// replace free. A resource written again at its size goes where it lies, header and data in one write.
// A program stopped between any two writes thus leaves each resource as it was or as it was last
// written, never missing.
#pragma once

#include "resfile/files/FlatFile.h"
#include "resfile/files/IFFChunkHeader.h"
#include "resfile/files/IFFFileBuffer.h"
#include "resfile/files/iResFile.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct IFFChunkNode {
    int16_t id;
    uint16_t flags;
    int32_t offset;  // -1: not written yet
    int32_t nameKey;
    MacHandle* handle;
};

class IFFResFile : public iResFile, public FlatFile {
public:
    // Free space at which closing squeezes the file.
    static constexpr uint32_t kCompactThreshold = 10240;

    IFFResFile();
    ~IFFResFile() override;

    // A second object may open a file that another has open only while that one is read-only: two
    // writers would keep separate indexes of one file (-47).
    [[nodiscard]] OSErr OpenPath(ConstPStr path) override;
    // Opens for reading only, even a file that could be written: closing then neither writes nor
    // compacts it.
    [[nodiscard]] OSErr OpenReadOnly(ConstPStr path);
    [[nodiscard]] OSErr Create(ConstPStr path) override;
    // Reports a failure of the last writes before the close's own; a failed compaction only leaves
    // the file as it was (GetError tells).
    [[nodiscard]] OSErr Close() override;
    void Update() override;
    // Looks at the disk for a read-only mark; the writes of a batch ask WritesAllowed instead.
    int16_t IsWritable() override;
    [[nodiscard]] OSErr GetName(PStr path) override;
    int16_t IsOpen() override;
    int16_t CountTypes() override;
    uint32_t GetIndType(int16_t index) override;
    int16_t CountResources(uint32_t type) override;
    MacHandle* GetResource(uint32_t type, int16_t id, SwapProc swap) override;
    MacHandle* GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) override;
    MacHandle* GetIndResource(uint32_t type, int16_t index, SwapProc swap) override;
    void GetResourceName(MacHandle* handle, PStr name) override;
    uint32_t GetResourceType(MacHandle* handle) override;
    void GetResourceID(MacHandle* handle, int16_t* id) override;
    void GetResourceAttrs(MacHandle* handle, int16_t* attrs) override;
    void UniqueName(uint32_t type, PStr name) override;
    int16_t UniqueID(uint32_t type) override;
    void ReleaseResource(MacHandle* handle) override;
    void LoadResource(MacHandle* handle) override;
    int16_t IsResourceConverted(MacHandle* handle) override;
    void SetResourceID(MacHandle* handle, int16_t id) override;
    void AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) override;
    void WriteResource(MacHandle* handle) override;
    void RemoveResource(MacHandle* handle) override;
    void SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) override;
    int16_t IsResourceLoaded(uint32_t type, int16_t id) override;
    int16_t IsIndResourceLoaded(uint32_t type, int16_t index) override;

    // The total size of the free chunks, headers included.
    uint32_t FreeByteCount() const { return freeBytes_; }
    // What is wrong with the file's contents, in words naming the chunk, after the last open: why it was
    // refused, or what an opened file lacks (a chunk cut short at its end, names lost from its name
    // table); empty when nothing is. An opened file's damage is also reported once a run.
    const std::string& GetDamageText() const { return damage_; }

private:
    // IsWritable as learnt once for this batch of writes (until the next Update, or a write failed).
    bool WritesAllowed() { return FlatFile::IsOpen() != 0 && IsReadWrite(); }
    // Whether two resources of a type share an id, as far as is known.
    enum class Ids { kUnique, kShared, kUnknown };
    struct TypeEntry {
        uint32_t type;
        std::vector<IFFChunkNode> nodes;  // oldest first: index 1 is the last element
        // With unique ids a node found by id is the only one with it, so the neighbours of the last
        // one found, where the next of a run of lookups usually is, can be tried first.
        Ids ids = Ids::kUnique;
        size_t lastFound = 0;
    };
    struct ResIndex {
        std::vector<TypeEntry> types;  // oldest first: type 1 is the last element
    };
    struct Found {
        TypeEntry* type = nullptr;
        IFFChunkNode* node = nullptr;
    };

    [[nodiscard]] OSErr OpenFile(ConstPStr path, bool readOnly);
    bool Begin();
    void DropIndex(ResIndex& index);
    void DropAll();
    void ForgetChunks();
    [[nodiscard]] OSErr ScanChunks();
    void AddChunkAtOpen(int32_t offset, const IFFChunkHeader& header);
    void LoadNameTable();
    static std::string ChunkText(const uint8_t* header, int32_t known, int32_t offset);
    std::string NameTableDamage();
    void ReportDamageOnce(ConstPStr path) const;
    static TypeEntry* FindType(ResIndex& index, uint32_t type);
    static Found FindId(ResIndex& index, uint32_t type, int16_t id);
    Found FindHandle(ResIndex& index, MacHandle* handle);
    void Remember(ResIndex& index, const Found& found);
    // The entry of a handed-out handle after the checks every handle operation makes: a null node,
    // with the file's error set, when the file is not usable, must be writable and is not, or does not
    // know the handle (`unknownError`).
    Found EntryOf(MacHandle* handle, OSErr unknownError, bool mustBeWritable);
    bool KeyBelongsTo(uint32_t type, int32_t key);
    MacHandle* Load(ResIndex& index, const Found& found, SwapProc swap);

    struct Chunk {
        int32_t offset;
        IFFChunkHeader header;
    };
    // The chunk at `offset`, or where one there would go.
    std::vector<Chunk>::iterator ChunkAt(int32_t offset);
    // The header of the chunk at `offset` as the file holds it (or will, once the writes are flushed).
    const IFFChunkHeader& HeaderAt(int32_t offset);
    void WriteHeader(int32_t offset, const IFFChunkHeader& header);
    [[nodiscard]] OSErr FreeChunk(int32_t offset);
    // Lets go of a chunk: at once when the disk never held it live, else once its replacement is.
    [[nodiscard]] OSErr Retire(int32_t offset);
    // The header a chunk will have, written at the next commit.
    void SetLiveHeader(int32_t offset, const IFFChunkHeader& header);
    [[nodiscard]] OSErr WriteAndCommit();
    [[nodiscard]] OSErr Commit();
    // Removes a name from the table, or after the next commit while `offset` holds its chunk live on disk.
    void DropName(int32_t key, int32_t offset);
    // A free chunk's header written to the file at once, before anything staged.
    [[nodiscard]] OSErr WriteFreeHeaderNow(int32_t offset, const IFFChunkHeader& header);
    // What was written reaches the disk itself before the next step of a commit.
    [[nodiscard]] OSErr Sync();
    [[nodiscard]] OSErr AllocateChunk(int32_t dataSize, int32_t* offset);
    [[nodiscard]] OSErr WriteNode(uint32_t type, IFFChunkNode& node);
    [[nodiscard]] OSErr AddTo(ResIndex& index, MacHandle* handle, uint32_t type, int16_t id, ConstPStr name,
                              int16_t converted, IFFChunkNode** added);
    [[nodiscard]] OSErr Compact();

    int32_t AppendName(ConstPStr name);
    void LookUpName(int32_t key, PStr name);
    void RemoveName(int32_t key);
    [[nodiscard]] OSErr EnsureNameEntry();

    ResIndex resources_;
    ResIndex internal_;
    MacHandle* nameTable_;
    int32_t lastKey_;
    bool namesChanged_;
    std::string damage_;
    bool creating_;
    uint32_t freeBytes_;
    int32_t chainEnd_;  // end of the last whole chunk
    // Every chunk of the chain in file order, free ones included, with its header as written.
    std::vector<Chunk> chunks_;
    size_t lastChunk_ = 0;
    std::set<int32_t> freeChunks_;  // the offsets of the free chunks that are not being handed out
    // Chunks whose header (in `chunks_`) waits for the next commit, those of them the disk holds as free
    // (new data, never live), and live chunks to be freed after it.
    std::set<int32_t> pendingHeaders_;
    std::set<int32_t> unlive_;
    std::vector<int32_t> pendingFrees_;
    std::vector<int32_t> staleNames_;  // name keys to remove once the commit has let their chunks go
    IFFFileBuffer buffer_;
    // Where the handle last handed out or looked up lies in its index, as positions: checked before use.
    struct {
        ResIndex* index = nullptr;
        size_t type = 0;
        size_t node = 0;
    } lastHandle_;
};
