// A handler of game commands (three 32-bit values) that can chain further handlers.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXGameCommandFactory : public cIJXUnknown {
public:
    // True when some factory of the chain, or this one, handled the command.
    virtual bool Dispatch(uint32_t a, uint32_t b, uint32_t c) = 0;
    // Takes over the caller's reference; false for null.
    virtual bool AddFactory(cIJXGameCommandFactory* factory) = 0;
    virtual bool HandleCommand(uint32_t a, uint32_t b, uint32_t c) = 0;

protected:
    ~cIJXGameCommandFactory() = default;
};
