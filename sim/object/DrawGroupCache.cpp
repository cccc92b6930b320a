/*
 * Keeps one checked answer per draw group id, so the file is asked only on the first Get. That
 * call copies the resource, frees the file's handle, checks the copy with DrawGroup and stores the
 * result, failures included. A ready handle belongs to the cache and is good until Clear, which
 * also forgets which faults were reported.
 */
#include "sim/object/DrawGroupCache.h"

#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/DrawGroupSwap.h"
#include "sim/object/DrawGroup.h"

#include <cstring>
#include <string>

DrawGroupCache::~DrawGroupCache() {
    Clear();
}

void DrawGroupCache::Clear() {
    for (auto& [id, found] : found_) {
        if (found.handle != nullptr) {
            DisposeHandle(found.handle);
        }
    }
    found_.clear();
    said_.clear();
}

DrawGroupCache::Found DrawGroupCache::Get(iResFile* file, int16_t id) {
    if (const auto it = found_.find(id); it != found_.end()) {
        return it->second;
    }
    Found found;
    // A null file or an absent resource leaves the state at kMissing, and nothing is reported
    // here.
    MacHandle* stored =
        file != nullptr ? file->GetResource(DrawGroup::kDrawGroupResType, id, DrawGroupSwapProc) : nullptr;
    if (stored != nullptr) {
        MacHandle* copy = NewHandle(GetHandleSize(stored));
        if (copy != nullptr) {
            std::memcpy(copy->data, stored->data, static_cast<size_t>(GetHandleSize(stored)));
        }
        (void)file->FreeResource(stored);  // the copy is what the cache keeps
        // The accessor only borrows the copy, so its destructor unlocks a kept handle without
        // disposing it.
        DrawGroup group(copy);
        if (copy == nullptr || !group.IsCurrentVersion()) {
            ReportOnce(file, id, "is of a version this game cannot draw");
            found.state = State::kWrongVersion;
        } else if (!group.IsValid()) {
            ReportOnce(file, id,
                       "does not hold together (its counts run past its " + std::to_string(GetHandleSize(copy)) +
                           " bytes or its entries are out of range)");
            found.state = State::kWrongVersion;
        } else {
            found.state = State::kReady;
            found.handle = copy;
        }
        if (found.handle == nullptr && copy != nullptr) {
            // The accessor must let go first, or its destructor would unlock a handle already
            // disposed.
            group.Release();
            DisposeHandle(copy);
        }
    }
    found_[id] = found;
    return found;
}

void DrawGroupCache::ReportOnce(iResFile* file, int16_t id, const std::string& why, const char* kind,
                                const char* drawn) {
    // insert answers false for a pair already there, so two texts with the same kind give one
    // report for an id.
    if (!said_.insert({id, kind != nullptr ? std::string(kind) : why}).second)
        return;
    uint8_t name[256];
    name[0] = 0;
    if (file != nullptr)
        (void)file->GetName(name);  // a file without a name still gets its report
    ReportLoadProblem(host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0])) + ": draw group " +
                      std::to_string(id) + " " + why + "; " +
                      (drawn != nullptr ? drawn : "the object is drawn as missing art"));
}
