// The resource manager: maps 32-bit resource ids to the files that hold them. The table is filled at
// start-up from the resource-table scripts and only read afterwards (main thread, no lock).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/platform/cJXResEntry.h"

class cJXResStream;

class cJXResMgr {
public:
    cJXResMgr() = default;
    ~cJXResMgr() = default;
    cJXResMgr(const cJXResMgr&) = delete;
    cJXResMgr& operator=(const cJXResMgr&) = delete;

    bool Init() { return true; }
    // Compiles the script at `tablePath`; locations and headers are relative to `baseDirectory`. A
    // script that cannot be opened adds nothing. Every compile error goes to the debug stream; with
    // `errors` the messages are also handed back, and with `headers` the full paths of the headers the
    // script includes.
    bool RegisterTableFile(const cQLString& tablePath, const cQLString& baseDirectory,
                           std::vector<cQLString>* errors = nullptr, std::vector<cQLString>* headers = nullptr);
    // On true *out is a new stream that the caller owns; on false *out is unchanged.
    bool OpenResource(int32_t id, int32_t type, cJXResStream** out);
    // The id a chain of references leads to; 0 when `id` is not a reference, and 0 (with a message on
    // the debug stream) when the chain runs in a circle.
    int32_t ResolveReference(int32_t id);
    // The entry's own attribute (references are not followed); false when the id has no entry.
    bool GetAttribute(int32_t id, cQLString* out);

    // Stores the entry under `key`, replacing any earlier one.
    void StoreEntry(int32_t key, const cJXResEntry& entry);
    const cJXResEntry* FindEntry(int32_t key) const;
    size_t GetEntryCount() const { return mEntries.size(); }
    // The key of every entry, in increasing order.
    std::vector<int32_t> GetKeys() const;

private:
    // False when the chain from `id` returns to an id it has visited.
    bool FollowReferences(int32_t id, int32_t* target);

    std::map<int32_t, std::unique_ptr<cJXResEntry>> mEntries;
};

// The application's manager, set by the game's start-up (null before and after).
cJXResMgr* GetAppResMgr();
void SetAppResMgr(cJXResMgr* manager);
// GetAttribute through the application's manager; false without one.
bool GetAppResourceAttribute(int32_t id, cQLString* out);

// Writes a line to the framework's debug stream when there is one.
void WriteResDebugText(const char* text);
