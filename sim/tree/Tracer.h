// The tracer: one trace record per traced object, kept by the program-wide commander gTracer, and the
// questions the simulator asks it before running each object while any trace is open.
#pragma once

#include "sim/tree/Commander.h"
#include "sim/tree/TraceState.h"
#include "sim/tree/TraceWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class ObjectModule;

struct TraceRecord {
    // Owned: destroying the record closes its window.
    std::unique_ptr<TraceWindow> window;
    std::unique_ptr<TraceState> state;
    int16_t objectId = 0;
};

class Tracer : public Commander {
public:
    Tracer();
    ~Tracer() override;

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // The plot whose objects are traced; the simulator names its own before asking. Without one the
    // current plot's module is used.
    void SetObjectModule(ObjectModule* module) { module_ = module; }
    ObjectModule* GetObjectModule() const;

    const std::vector<TraceRecord>& GetRecords() const { return records_; }
    TraceRecord* Find(int16_t objectId);

private:
    // Destroys the record of `objectId` and its window; false when it is not traced.
    bool RemoveRecord(int16_t objectId);
    void TraceObject(int16_t objectId);

    std::vector<TraceRecord> records_;
    ObjectModule* module_ = nullptr;
};

extern Tracer gTracer;

// Some object is traced.
bool TracerIsActive();
// ShouldStop of the object's trace (0 when it is not traced); every other trace is detached.
int32_t TracerCheckObject(int16_t objectId);
// After the object ran: its trace's AfterRun, then broadcast kCmdTraceObjectRan with the id.
void TracerObjectRan(int16_t objectId);
TraceRecord* TracerFind(int16_t objectId);
