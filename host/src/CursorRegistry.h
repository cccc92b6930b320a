// The cursors the program has: their handles, the one shown and why the last file did not load.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/Cursors.h"

namespace host::detail {

class CursorRegistry {
public:
    static CursorRegistry& Instance();

    HCURSOR Add(CursorDescription description);
    const CursorDescription* Find(HCURSOR cursor) const;
    // The shared cursor of a stock id, made on first use.
    HCURSOR Stock(WORD id);
    // False for a stock cursor or an unknown handle.
    bool Remove(HCURSOR cursor);

    HCURSOR Current() const { return current_; }
    void SetCurrent(HCURSOR cursor) { current_ = cursor; }
    const std::string& LastError() const { return lastError_; }
    void SetLastError(std::string error) { lastError_ = std::move(error); }

    // Forgets every cursor (tests' fresh state); handles already given out stay invalid.
    void Reset();

private:
    static uintptr_t Key(HCURSOR cursor) { return reinterpret_cast<uintptr_t>(cursor); }

    std::map<uintptr_t, CursorDescription> cursors_;
    std::map<WORD, HCURSOR> stock_;
    HCURSOR current_ = nullptr;
    std::string lastError_;
    uintptr_t nextHandle_ = 0x1000;
};

}  // namespace host::detail
