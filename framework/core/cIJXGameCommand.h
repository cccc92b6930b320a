// A game command: lists of 32-bit arguments that a component fills and a game-command factory reads.
#pragma once

#include "framework/core/cIJXUnknown.h"

// Called for each pair with the pair's values and the caller's user value; the result is ignored.
using GameCommandPairCallback = uint32_t (*)(uint32_t first, uint32_t second, uint32_t user);

class cIJXGameCommand : public cIJXUnknown {
public:
    virtual bool PushInt(uint32_t value) = 0;
    // False, with `out` untouched, when the integer list is empty; else its oldest value.
    virtual bool PopInt(uint32_t& out) = 0;
    virtual uint32_t GetIntCount() = 0;
    // Oldest first; the pairs stay. True when at least one pair was visited.
    virtual bool ForEachPair(GameCommandPairCallback callback, uint32_t user) = 0;
    virtual bool PushValue(uint32_t value) = 0;
    virtual bool PopValue(uint32_t& out) = 0;
    virtual uint32_t GetValueCount() = 0;
    virtual bool ForEachSecondPair(GameCommandPairCallback callback, uint32_t user) = 0;
    // What the concrete command does.
    virtual bool Execute() = 0;
    virtual bool PushPair(uint32_t first, uint32_t second) = 0;
    virtual bool PushSecondPair(uint32_t first, uint32_t second) = 0;

protected:
    ~cIJXGameCommand() = default;
};
