/*
 * Serves resources that are single files in searched folders. OpenPath builds the folder list; a
 * get by id or name looks in cache_ first, then has the registry locate the file and passes it to
 * Load, which copies the bytes into a new handle and caches it. That handle is the key for name,
 * type and id queries until ReleaseResource forgets it or the destructor disposes it. Gets by
 * index skip the cache and scan the folders each time. Operations that would alter resources set
 * kResErrUnsupported.
 */
#include "resfile/files/ResolveResFile.h"

#include "resfile/paths/FileCatalog.h"
#include "resfile/paths/FileTypeRegistry.h"

#include <new>
#include <string>
#include <vector>

namespace {

// A Pascal string has its length in s[0] and its text from s[1] on, so the bytes 3, 'a', 'b', 'c'
// give "abc".
std::string ToString(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

}  // namespace

ResolveResFile::ResolveResFile() = default;

// Resources never released are still the file's, as with the other kinds.
ResolveResFile::~ResolveResFile() {
    // Released handles have already left the cache, so none of them is disposed a second time
    // here.
    for (Cached& c : cache_) {
        DisposeHandle(c.handle);
    }
}

// Records kResErrNotOpen itself, so a caller that gets false just returns its own empty value.
bool ResolveResFile::RequireOpen() {
    if (folders_ == nullptr) {
        SetError(kResErrNotOpen);
        return false;
    }
    return true;
}

OSErr ResolveResFile::OpenPath(ConstPStr path) {
    std::string text = ToString(path);
    // Backslashes are turned first so that the cut below also catches a leading ".\": ".\data\snd"
    // becomes "./data/snd" and then "data/snd". The cut applies to the start of the whole text,
    // not to each folder in it.
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (text.size() >= 2 && text.compare(0, 2, "./") == 0) {
        text.erase(0, 2);
    }
    // The new list is checked before it replaces folders_, so a failed open leaves the folders of
    // an earlier one in use.
    auto folders = std::make_unique<SearchPath>(text);
    if (folders->Count() == 0 || !folders->IsValid()) {
        return SetError(kResErrAlreadyOpen);
    }
    folders_ = std::move(folders);
    return SetError(0);
}

OSErr ResolveResFile::Create(ConstPStr path) {
    return SetError(kResErrNowhere);
}

OSErr ResolveResFile::Close() {
    // The cache is left alone: a resource already cached can still be got by id or name after
    // closing, while a get by index fails with kResErrNotOpen.
    folders_.reset();
    return 0;
}

void ResolveResFile::Update() {
    SetError(kResErrUnsupported);
}

int16_t ResolveResFile::IsWritable() {
    return 0;
}

OSErr ResolveResFile::GetName(PStr path) {
    PStrClear(path);
    if (!RequireOpen()) {
        return GetError();
    }
    // With several folders the first one stands for the whole file. OpenPath accepts no empty
    // list, so there is one to read.
    const std::string& first = *folders_->Begin();
    // A name that does not fit is refused rather than shortened.
    if (first.size() > 255) {
        return SetError(kResErrIO);
    }
    PStrAppendCStr(first.c_str(), path, 256);
    return SetError(0);
}

int16_t ResolveResFile::IsOpen() {
    return folders_ != nullptr && folders_->IsValid() ? 1 : 0;
}

int16_t ResolveResFile::CountTypes() {
    if (!RequireOpen()) {
        return 0;
    }
    std::vector<FourCC> extensions;
    // A listing error is recorded, yet whatever was collected is still counted.
    SetError(folders_->ListExtensions(extensions));
    return static_cast<int16_t>(extensions.size());
}

uint32_t ResolveResFile::GetIndType(int16_t index) {
    if (!RequireOpen()) {
        return 0;
    }
    std::vector<FourCC> extensions;
    SetError(folders_->ListExtensions(extensions));
    // Indexes start at 1: with three extensions, 3 reads element 2, while 0 and 4 set error -1 and
    // return 0.
    if (index < 1 || index > static_cast<int32_t>(extensions.size())) {
        SetError(-1);
        return 0;
    }
    return extensions[static_cast<size_t>(index - 1)].GetValue();
}

int16_t ResolveResFile::CountResources(uint32_t type) {
    if (!RequireOpen()) {
        return 0;
    }
    FileCatalog catalog;
    SetError(GetFileTypeRegistry().Scan(catalog, *folders_, FourCC(type)));
    return static_cast<int16_t>(catalog.Count());
}

MacHandle* ResolveResFile::GetResource(uint32_t type, int16_t id, SwapProc swap) {
    const FourCC code(type);
    for (const Cached& c : cache_) {
        // The id is sign-extended before it becomes unsigned, here and in the registry lookup
        // below, so id -1 is sought as 0xFFFFFFFF in both places.
        if (c.file->GetType() == code && c.file->GetNumber() == static_cast<uint32_t>(static_cast<int32_t>(id))) {
            SetError(0);
            // The caller shares the handle handed out earlier; its own swap procedure is not run.
            return c.handle;
        }
    }
    if (!RequireOpen()) {
        return nullptr;
    }
    auto file = std::unique_ptr<LocatedFile>(new (std::nothrow) LocatedFile);
    if (file == nullptr) {
        SetError(kResErrNoMemory);
        return nullptr;
    }
    const int32_t result =
        GetFileTypeRegistry().FindFileByNumber(*file, *folders_, code, static_cast<uint32_t>(static_cast<int32_t>(id)));
    return Load(std::move(file), result, swap);
}

MacHandle* ResolveResFile::GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) {
    const FourCC code(type);
    const std::string wanted = ToString(name);
    for (const Cached& c : cache_) {
        if (c.file->GetType() == code && c.file->GetName() == wanted) {
            SetError(0);
            return c.handle;
        }
    }
    if (!RequireOpen()) {
        return nullptr;
    }
    auto file = std::unique_ptr<LocatedFile>(new (std::nothrow) LocatedFile);
    if (file == nullptr) {
        SetError(kResErrNoMemory);
        return nullptr;
    }
    const int32_t result = GetFileTypeRegistry().FindFile(*file, *folders_, code, wanted);
    return Load(std::move(file), result, swap);
}

// Two gets of the same index yield two handles with separate copies, both cached and each to be
// released on its own.
MacHandle* ResolveResFile::GetIndResource(uint32_t type, int16_t index, SwapProc swap) {
    if (!RequireOpen()) {
        return nullptr;
    }
    FileCatalog catalog;
    // A scan error ends the get here, whereas CountResources records it and still returns the
    // count.
    if (const int32_t error = GetFileTypeRegistry().Scan(catalog, *folders_, FourCC(type)); error != 0) {
        SetError(error);
        return nullptr;
    }
    if (index < 1 || index > catalog.Count()) {
        SetError(-1);
        return nullptr;
    }
    auto file = std::unique_ptr<LocatedFile>(new (std::nothrow) LocatedFile);
    if (file == nullptr) {
        SetError(kResErrNoMemory);
        return nullptr;
    }
    // The catalog counts from 0, so resource 1 is entry 0.
    const int32_t result = GetFileTypeRegistry().OpenCatalogEntry(*file, FileCatalog::Iterator(&catalog, index - 1));
    return Load(std::move(file), result, swap);
}

// Every getting operation reads a copy of its own, so none is ever held by another reader.
int16_t ResolveResFile::IsResourceLoaded(uint32_t, int16_t) {
    return 0;
}

int16_t ResolveResFile::IsIndResourceLoaded(uint32_t, int16_t) {
    return 0;
}

// Common end of the three getting operations. It takes over the file whatever findResult says, so
// a failed find or read destroys it on return; the file lives on just when it reaches the cache.
MacHandle* ResolveResFile::Load(std::unique_ptr<LocatedFile> file, int32_t findResult, SwapProc swap) {
    if (findResult != 0) {
        SetError(findResult);
        return nullptr;
    }
    MacHandle* handle = NewHandle(file->GetSize());
    if (handle == nullptr) {
        SetError(kResErrNoMemory);
        return nullptr;
    }
    std::ifstream* stream = file->GetStream();
    stream->read(reinterpret_cast<char*>(HLock(handle)), file->GetSize());
    // The count is taken before the stream is given up on the next statement; a shorter read than
    // the file's size means the handle is disposed and nothing is cached.
    const bool complete = stream->gcount() == file->GetSize();
    // Every cached resource holding its file open would use up the process's descriptors.
    file->SetStream(nullptr);
    if (!complete) {
        DisposeHandle(handle);
        SetError(kResErrShortRead);
        return nullptr;
    }
    // Runs once, on the fresh bytes and before caching. Cache hits return the converted data, as a
    // second byte swap would undo the first.
    if (swap != nullptr) {
        swap(HLock(handle), GetHandleSize(handle));
    }
    HUnlock(handle);
    // Putting new entries in front means a search by id or name meets the latest copy first.
    cache_.push_front(Cached{std::move(file), handle});
    SetError(0);
    return handle;
}

// The pointer stays good until that entry is erased, since a std::list does not move its elements.
ResolveResFile::Cached* ResolveResFile::FindCached(MacHandle* handle) {
    for (Cached& c : cache_) {
        if (c.handle == handle) {
            return &c;
        }
    }
    return nullptr;
}

bool ResolveResFile::OwnsResource(MacHandle* handle) const {
    for (const Cached& c : cache_) {
        if (c.handle == handle) {
            return true;
        }
    }
    return false;
}

void ResolveResFile::GetResourceName(MacHandle* handle, PStr name) {
    // Cleared first, so an unknown handle leaves an empty name along with the error.
    PStrClear(name);
    const Cached* c = FindCached(handle);
    if (c == nullptr) {
        SetError(kResErrUnknownHandle);
        return;
    }
    PStrAppendCStr(c->file->GetName().c_str(), name, 256);
    SetError(0);
}

uint32_t ResolveResFile::GetResourceType(MacHandle* handle) {
    const Cached* c = FindCached(handle);
    if (c == nullptr) {
        SetError(kResErrUnknownHandle);
        return 0;
    }
    SetError(0);
    return c->file->GetType().GetValue();
}

// Narrowing the stored number brings back the signed id: 0xFFFFFFFF becomes -1. An unknown handle
// gives 0 and an error.
void ResolveResFile::GetResourceID(MacHandle* handle, int16_t* id) {
    const Cached* c = FindCached(handle);
    if (c == nullptr) {
        *id = 0;
        SetError(kResErrUnknownHandle);
        return;
    }
    *id = static_cast<int16_t>(c->file->GetNumber());
    SetError(0);
}

// Drops the cache entry but not the memory: from here the handle is the caller's to dispose, as
// iResFile::FreeResource does once this has succeeded.
void ResolveResFile::ReleaseResource(MacHandle* handle) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->handle == handle) {
            cache_.erase(it);
            SetError(0);
            return;
        }
    }
    SetError(kResErrUnknownHandle);
}

int16_t ResolveResFile::IsResourceConverted(MacHandle* handle) {
    return 1;
}

void ResolveResFile::GetResourceAttrs(MacHandle* handle, int16_t* attrs) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::UniqueName(uint32_t type, PStr name) {
    SetError(kResErrUnsupported);
}

int16_t ResolveResFile::UniqueID(uint32_t type) {
    SetError(kResErrUnsupported);
    return 0;
}

void ResolveResFile::LoadResource(MacHandle* handle) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::SetResourceID(MacHandle* handle, int16_t id) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::WriteResource(MacHandle* handle) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::RemoveResource(MacHandle* handle) {
    SetError(kResErrUnsupported);
}

void ResolveResFile::SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) {
    SetError(kResErrUnsupported);
}
