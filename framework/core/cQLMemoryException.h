// A failed allocation. It is reported where it happens and the caller goes on with a null or false
// result; the framework main also catches it should one be thrown.
#pragma once

#include "framework/core/cIJXMemoryException.h"
#include "framework/core/cQLString.h"
#include "framework/core/cQLUnknown.h"

class cQLMemoryException : public cIJXMemoryException, public cQLUnknown {
public:
    // `callName` names the allocation call that failed (may be empty).
    explicit cQLMemoryException(const cQLString& callName = cQLString()) : mMessage(callName) {}

    // Answers kIID_cIJXMemoryException (107) and kIID_cIJXUnknown (1).
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    uint32_t Release() override { return cQLUnknown::Release(); }

    const char* GetMessage() const override { return mMessage.GetCString(); }

private:
    cQLString mMessage;
};
