// A spinner as its users see it: a value stepped by its arrows.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXSpinnerWindow : public cIJXUnknown {
public:
    virtual int32_t GetValue() = 0;

protected:
    ~cIJXSpinnerWindow() = default;
};
