// The interface of a failed allocation: its message names the allocation call that failed.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXMemoryException : public cIJXUnknown {
public:
    virtual const char* GetMessage() const = 0;

protected:
    ~cIJXMemoryException() = default;
};
