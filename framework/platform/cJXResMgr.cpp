/*
 * Looks up resources by 32-bit id and opens the files that hold them. Registering a script runs a
 * table compiler, which puts its entries back into this manager through StoreEntry; the lookups
 * then read the same map. An entry is either a resource or a reference to another id. OpenResource
 * follows references before it opens anything, while GetAttribute answers from the entry it finds
 * first. Scripts therefore have to be registered before their ids are asked for.
 */
#include "framework/platform/cJXResMgr.h"

#include <set>

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/platform/WholeFileText.h"
#include "framework/platform/cJXResStream.h"
#include "framework/platform/cJXResTableCompiler.h"
#include "framework/platform/cQLFile.h"
#include "host/ShownName.h"

namespace {

cJXResMgr* gAppResMgr = nullptr;

}  // namespace

cJXResMgr* GetAppResMgr() {
    return gAppResMgr;
}

void SetAppResMgr(cJXResMgr* manager) {
    gAppResMgr = manager;
}

bool GetAppResourceAttribute(int32_t id, cQLString* out) {
    return gAppResMgr != nullptr && gAppResMgr->GetAttribute(id, out);
}

void WriteResDebugText(const char* text) {
    if (GetFrameWorkInterface() == nullptr)
        return;
    if (cIJXDebugStream* stream = GetFrameWorkInterface()->GetDebugStream())
        stream->WriteText(text);
}

// Entries go into the map while the script compiles, so sentences before and after a bad one stay
// registered, and the result is true even with errors. Messages are appended to `errors`, but
// `headers` is overwritten.
bool cJXResMgr::RegisterTableFile(const cQLString& tablePath, const cQLString& baseDirectory,
                                  std::vector<cQLString>* errors, std::vector<cQLString>* headers) {
    cJXResTableCompiler compiler(this);
    compiler.SetText(ReadWholeFile(tablePath));
    compiler.SetTablePath(tablePath);
    compiler.SetBaseDirectory(baseDirectory);
    std::vector<cQLString> found;
    compiler.CompileResourceTable(&found);
    // Each error is reported: a broken script would otherwise only show as missing pictures.
    for (const cQLString& error : found) {
        cQLString line;
        line.Sprintf("cJXResMgr: %s: %s\n", host::ShownName(tablePath.GetCString()).c_str(), error.GetCString());
        WriteResDebugText(line.GetCString());
    }
    if (errors != nullptr)
        errors->insert(errors->end(), found.begin(), found.end());
    if (headers != nullptr)
        *headers = compiler.GetHeaders();
    return true;
}

// The manager keeps its own copy. Replacing a key frees the old entry, so a pointer FindEntry gave
// for that key must not be held across this call.
void cJXResMgr::StoreEntry(int32_t key, const cJXResEntry& entry) {
    mEntries[key] = std::make_unique<cJXResEntry>(entry);
}

const cJXResEntry* cJXResMgr::FindEntry(int32_t key) const {
    auto found = mEntries.find(key);
    return found == mEntries.end() ? nullptr : found->second.get();
}

std::vector<int32_t> cJXResMgr::GetKeys() const {
    std::vector<int32_t> keys;
    keys.reserve(mEntries.size());
    for (const auto& [key, entry] : mEntries)
        keys.push_back(key);
    return keys;
}

// Walks from entry to entry until it meets an id that is not a reference. That id may have no
// entry at all, so callers that need one must look it up again. With 5 referring to 6 and 6 to 5,
// the second arrival at 5 fails the insert and ends the walk.
bool cJXResMgr::FollowReferences(int32_t id, int32_t* target) {
    std::set<int32_t> visited;
    int32_t current = id;
    for (const cJXResEntry* entry = FindEntry(current); entry != nullptr && entry->IsReference();
         entry = FindEntry(current)) {
        if (!visited.insert(current).second) {
            cQLString line;
            line.Sprintf("cJXResMgr: References from id %d run in a circle\n", id);
            WriteResDebugText(line.GetCString());
            return false;
        }
        current = entry->id;
    }
    *target = current;
    return true;
}

int32_t cJXResMgr::ResolveReference(int32_t id) {
    const cJXResEntry* entry = FindEntry(id);
    if (entry == nullptr || !entry->IsReference())
        return 0;
    int32_t target = 0;
    return FollowReferences(id, &target) ? target : 0;
}

bool cJXResMgr::GetAttribute(int32_t id, cQLString* out) {
    const cJXResEntry* entry = FindEntry(id);
    if (entry == nullptr)
        return false;
    *out = entry->attribute;
    return true;
}

bool cJXResMgr::OpenResource(int32_t id, int32_t type, cJXResStream** out) {
    const cJXResEntry* entry = FindEntry(id);
    if (entry == nullptr)
        return false;
    if (entry->IsReference()) {
        int32_t target = 0;
        if (!FollowReferences(id, &target))
            return false;
        entry = FindEntry(target);
        if (entry == nullptr)
            return false;
    }
    // Checked after the references are followed: the caller asks for the type of the final
    // resource, not for kResRefType.
    if (entry->type != type)
        return false;
    auto* file = new cQLFile(entry->location);
    if (!file->Open(1, 2, 1)) {
        cQLString line;
        line.Sprintf("cJXResMgr: Unable to open file: %s\n", host::ShownName(entry->location.GetCString()).c_str());
        WriteResDebugText(line.GetCString());
        delete file;
        return false;
    }
    // The stream's constructor takes the reference that its Close releases, so from here the file
    // is freed through the stream. The failure path above has no stream yet and deletes the file
    // itself.
    auto* stream = new cJXResStream(file, 0);
    stream->SetName(entry->attribute);
    stream->SetSize(static_cast<int32_t>(file->GetSize()));
    *out = stream;
    return true;
}
