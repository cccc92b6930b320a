// The base of game commands: four argument lists and a reference count. Each concrete command
// implements Execute.
#pragma once

#include <deque>
#include <utility>

#include "framework/core/cIJXGameCommand.h"
#include "framework/core/cQLRefCount.h"

class cQLGameCommand : public cIJXGameCommand, public cQLRefCount {
public:
    cQLGameCommand() = default;
    cQLGameCommand(const cQLGameCommand&) = delete;
    cQLGameCommand& operator=(const cQLGameCommand&) = delete;

    // 1 and the command's own id give the command.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLRefCount::AddRef(); }
    // Deletes the command at 0.
    uint32_t Release() override { return cQLRefCount::Release(); }
    bool PushInt(uint32_t value) override;
    bool PopInt(uint32_t& out) override;
    uint32_t GetIntCount() override { return static_cast<uint32_t>(mInts.size()); }
    bool ForEachPair(GameCommandPairCallback callback, uint32_t user) override;
    bool PushValue(uint32_t value) override;
    bool PopValue(uint32_t& out) override;
    uint32_t GetValueCount() override { return static_cast<uint32_t>(mValues.size()); }
    bool ForEachSecondPair(GameCommandPairCallback callback, uint32_t user) override;
    bool PushPair(uint32_t first, uint32_t second) override;
    bool PushSecondPair(uint32_t first, uint32_t second) override;

private:
    using Pair = std::pair<uint32_t, uint32_t>;

    std::deque<uint32_t> mInts;
    std::deque<uint32_t> mValues;
    std::deque<Pair> mPairs;
    std::deque<Pair> mSecondPairs;
};
