// The framework's exceptions. They are thrown by value and caught by reference; the framework main
// reports whatever escapes. A failed assertion is an exception whose message is the expression.
#pragma once

#include <cstdint>

#include "framework/core/cIJXException.h"
#include "framework/core/cQLString.h"
#include "framework/core/cQLUnknown.h"

class cQLException : public cIJXException, public cQLUnknown {
public:
    // A message alone: the file name is empty and the line 0.
    explicit cQLException(const cQLString& message) : mMessage(message) {}
    cQLException(const cQLString& message, const cQLString& fileName, int32_t line)
        : mMessage(message), mFileName(fileName), mLine(line) {}
    // The default copy copies the reference count too, as every counted framework object does.

    // Answers kIID_cIJXException (103) and kIID_cIJXUnknown (1).
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    uint32_t Release() override { return cQLUnknown::Release(); }

    const char* GetMessage() const override { return mMessage.GetCString(); }
    const char* GetFileName() const override { return mFileName.GetCString(); }
    int32_t GetLine() const override { return mLine; }

private:
    cQLString mMessage;
    cQLString mFileName;
    int32_t mLine = 0;
};

class cQLFailedAssertion : public cQLException {
public:
    cQLFailedAssertion(const char* expression, const char* fileName, int32_t line)
        : cQLException(expression, fileName, line) {}
};
