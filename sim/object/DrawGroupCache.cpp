#include "sim/object/DrawGroupCache.h"

#include "host/RunReport.h"
#include "resfile/DrawGroupSwap.h"
#include "resfile/iResFile.h"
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
}

DrawGroupCache::Found DrawGroupCache::Get(iResFile* file, int16_t id) {
    if (const auto it = found_.find(id); it != found_.end()) {
        return it->second;
    }
    Found found;
    MacHandle* stored =
        file != nullptr ? file->GetResource(DrawGroup::kDrawGroupResType, id, DrawGroupSwapProc) : nullptr;
    if (stored != nullptr) {
        MacHandle* copy = NewHandle(GetHandleSize(stored));
        if (copy != nullptr) {
            std::memcpy(copy->data, stored->data, static_cast<size_t>(GetHandleSize(stored)));
        }
        (void)file->FreeResource(stored);  // the copy is what the cache keeps
        DrawGroup group(copy);
        if (copy == nullptr || !group.IsCurrentVersion()) {
            found.state = State::kWrongVersion;
        } else if (!group.IsValid()) {
            host::ReportProblem("draw group " + std::to_string(id) +
                                ": its groups do not hold together, drawn as missing");
            found.state = State::kWrongVersion;
        } else {
            found.state = State::kReady;
            found.handle = copy;
        }
        if (found.handle == nullptr && copy != nullptr) {
            group.Release();
            DisposeHandle(copy);
        }
    }
    found_[id] = found;
    return found;
}
