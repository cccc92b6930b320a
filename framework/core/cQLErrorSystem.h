// Checked results: the code a system call returned next to the code that means success. Check and
// ReportIfFailed report through the framework and never throw; the caller goes on.
#pragma once

#include <cstdint>

#include "framework/core/cIJXException.h"

// Where checked results report. The framework object installs its ReportException here when it is
// built and removes it when it goes; while null, failed checks are not reported.
extern void (*gQLReportExceptionHook)(cIJXException* exception);

// Hands `exception` to the hook, if one is installed.
void QLReportException(cIJXException* exception);
// Reports a cQLException "Error check failed" (empty file name, line 0).
void QLReportFailedCheck();

template <typename tCode>
class tQLErrorSystem {
public:
    explicit tQLErrorSystem(tCode result = 0, tCode expected = 0) : mResult(result), mExpected(expected) {}
    virtual ~tQLErrorSystem() = default;

    virtual void SetExpected(tCode expected) { mExpected = expected; }
    virtual tCode GetResult() const { return mResult; }
    virtual bool IsOK() const { return mResult == mExpected; }
    virtual void NoOp() {}
    virtual void ReportIfFailed(cIJXException* exception) {
        if (!IsOK())
            QLReportException(exception);
    }
    virtual void Check() {
        if (!IsOK())
            QLReportFailedCheck();
    }

protected:
    void SetResult(tCode result) { mResult = result; }

private:
    tCode mResult;
    tCode mExpected;
};

// The result of a Win32-style call: the low 16 bits of its last-error code, OK when 0 unless told
// otherwise. The host has no last-error source on Linux, so the caller passes the code in.
class cQLWindowsResult : public tQLErrorSystem<uint32_t> {
public:
    explicit cQLWindowsResult(uint32_t lastError = 0) : tQLErrorSystem(lastError & 0xFFFFu, 0) {}
    ~cQLWindowsResult() override = default;
};
