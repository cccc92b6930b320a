#include "sim/object/DrawGroupCache.h"

#include "host/RunReport.h"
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
            uint8_t name[256];
            name[0] = 0;
            (void)file->GetName(name);  // a file without a name still gets its report
            host::ReportProblem(std::string(reinterpret_cast<const char*>(name + 1), name[0]) + ": draw group " +
                                std::to_string(id) + " does not hold together (its counts run past its " +
                                std::to_string(GetHandleSize(copy)) + " bytes or its entries are out of range); " +
                                "the object is drawn as missing art");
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
