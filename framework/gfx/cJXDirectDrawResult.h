// The checked result of a DirectDraw call. Its report does nothing: a failed call makes the calling
// operation answer false, and no message is shown.
#pragma once

#include <cstdint>

#include "framework/core/cQLErrorSystem.h"
#include "host/DirectDraw.h"

class cJXDirectDrawResult : public tQLErrorSystem<uint32_t> {
public:
    explicit cJXDirectDrawResult(HRESULT result) : tQLErrorSystem(static_cast<uint32_t>(result), 0) {}
    ~cJXDirectDrawResult() override = default;
};

// Wraps `result`, expects DD_OK, makes the (silent) report and answers whether it was DD_OK.
inline bool JXDirectDrawOK(HRESULT result) {
    cJXDirectDrawResult checked(result);
    checked.SetExpected(0);
    checked.NoOp();
    return checked.IsOK();
}
