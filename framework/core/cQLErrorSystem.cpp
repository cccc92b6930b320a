#include "framework/core/cQLErrorSystem.h"

#include "framework/core/cQLException.h"

void (*gQLReportExceptionHook)(cIJXException* exception) = nullptr;

void QLReportException(cIJXException* exception) {
    if (gQLReportExceptionHook != nullptr)
        gQLReportExceptionHook(exception);
}

void QLReportFailedCheck() {
    // Counted like any framework object, so a report that keeps a reference keeps it alive.
    cQLException* exception = new cQLException("Error check failed");
    exception->AddRef();
    QLReportException(exception);
    exception->Release();
}
