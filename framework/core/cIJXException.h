// The interface of a framework exception: a message, the source file and the line it came from.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXException : public cIJXUnknown {
public:
    virtual const char* GetMessage() const = 0;
    virtual const char* GetFileName() const = 0;
    virtual int32_t GetLine() const = 0;

protected:
    ~cIJXException() = default;
};
