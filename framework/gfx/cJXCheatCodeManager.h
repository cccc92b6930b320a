// The cheat-code registry: recognises registered codes at the start of a typed line and passes the line
// to the code's targets, which read any parameters after the code. It also keeps which codes are
// switched on. Not reference counted: its owner (the game application) deletes it.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXCheatCodeManager.h"

class cJXCheatCodeManager : public cIJXCheatCodeManager {
public:
    cJXCheatCodeManager() = default;
    virtual ~cJXCheatCodeManager() = default;
    cJXCheatCodeManager(const cJXCheatCodeManager&) = delete;
    cJXCheatCodeManager& operator=(const cJXCheatCodeManager&) = delete;

    // Ids 0xA1085722 and 1 answer the registry itself.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }

    bool ProcessString(const cIJXString& line) override;
    bool AddCode(const cIJXString& code, int32_t id) override;
    bool RemoveCode(int32_t id) override;
    bool AddTarget(cIJXMessageTarget* target, int32_t id) override;
    bool RemoveTarget(cIJXMessageTarget* target, int32_t id) override;
    bool IsCodeActive(int32_t id) override;
    bool SetCodeActive(int32_t id, bool on) override;
    bool NotifyTargets(const cIJXString& line, int32_t id) override;

    size_t GetCodeCount() const { return mCodes.size(); }
    size_t GetTargetCount() const { return mTargets.size(); }

private:
    struct Code {
        cQLString text;
        int32_t id;
    };
    struct Target {
        cIJXMessageTarget* target;
        int32_t id;
    };
    // The active ids in the order of their unsigned values.
    struct UnsignedLess {
        bool operator()(int32_t a, int32_t b) const { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); }
    };

    std::vector<Code> mCodes;
    std::vector<Target> mTargets;
    std::set<int32_t, UnsignedLess> mActive;
};
