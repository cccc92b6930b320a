/*
 * Keeps a list of traced objects, each with its state and possibly a window, and answers the
 * simulator's questions about them. Commands drive the list: a trace command adds a record or
 * refreshes the one there, while a close, window-closing or object-deleted command removes it. The
 * simulator asks TracerCheckObject for a verdict before an object runs and reports back through
 * TracerObjectRan. The close-all menu item is enabled when an object is traced and disabled when
 * the last record goes.
 */
#include "sim/tree/Tracer.h"

#include "sim/house/House.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TraceWindow.h"

#include <algorithm>

namespace {

constexpr int16_t kTracerMenuItems[] = {kCmdTracerMenuItem, kCmdCloseAllTracesItem, 206, 200};

}  // namespace

Tracer gTracer;

Tracer::Tracer() = default;

Tracer::~Tracer() = default;

ObjectModule* Tracer::GetObjectModule() const {
    // Still null when neither a module was set nor a current one exists, so callers test the
    // result.
    return module_ != nullptr ? module_ : gCurrentObjectModule;
}

TraceRecord* Tracer::Find(int16_t objectId) {
    for (TraceRecord& record : records_) {
        if (record.objectId == objectId) {
            return &record;
        }
    }
    return nullptr;
}

bool Tracer::RemoveRecord(int16_t objectId) {
    const auto at = std::find_if(records_.begin(), records_.end(),
                                 [&](const TraceRecord& record) { return record.objectId == objectId; });
    if (at == records_.end()) {
        return false;
    }
    // Taken out of the list first: the window's destruction must not find its record again.
    TraceRecord record = std::move(*at);
    records_.erase(at);
    // The local record dies on return and its window with it, when records_ no longer holds the
    // id.
    return true;
}

void Tracer::TraceObject(int16_t objectId) {
    ObjectModule* module = GetObjectModule();
    cXObject* object = module != nullptr ? module->GetObject(objectId) : nullptr;
    if (object == nullptr) {
        return;
    }
    TraceRecord* record = Find(objectId);
    // An object already traced keeps its record and window; only its state is set afresh below.
    if (record == nullptr) {
        TraceRecord fresh;
        fresh.objectId = objectId;
        fresh.state = std::make_unique<TraceState>(objectId);
        // State and window live behind unique_ptr, so the raw state pointer given to the window
        // stays good when records_ grows or shifts its records.
        fresh.window.reset(GetTraceWindows().OpenTraceWindow(fresh.state.get()));
        records_.push_back(std::move(fresh));
        record = &records_.back();
    }
    TraceState* state = record->state.get();
    state->SetWindow(record->window.get());
    // An object that has already stopped on an error shows that error instead of a plain stop.
    state->SetState(object->GetErrorCode() != kTreeErrorNone ? kTraceTreeError : kTraceStopped);
    Commander::Broadcast(kCmdMenuEnable, kCmdCloseAllTracesItem);
}

int16_t Tracer::DoCommand(int16_t code, int32_t argument) {
    const auto id = static_cast<int16_t>(argument);
    switch (code) {
        case kCmdTraceObject:
            TraceObject(id);
            return 1;
        case kCmdTracerMenus:
            Commander::Broadcast(kCmdMenuRemove, kCmdCloseAllTracesItem);
            for (const int16_t item : kTracerMenuItems) {
                Commander::Broadcast(kCmdMenuDisable, item);
            }
            return 1;
        case kCmdCloseAllTraces: {
            // Ids are copied first because each close erases from records_. Passes repeat until
            // one changes nothing: three traces go from 3 to 0, then a pass from 0 to 0 ends the
            // loop.
            size_t before;
            do {
                before = records_.size();
                std::vector<int16_t> ids;
                for (const TraceRecord& record : records_) {
                    ids.push_back(record.objectId);
                }
                for (const int16_t traced : ids) {
                    DoCommand(kCmdCloseTrace, traced);
                }
            } while (records_.size() != before);
            return 1;
        }
        case kCmdTracerMenuItem:
            return 1;
        case kCmdCloseAllTracesItem:
            Commander::Broadcast(kCmdCloseAllTraces, 0);
            return 1;
        case kCmdTraceSimulationObjects: {
            // Ids are gathered before the first broadcast, so whatever listeners do cannot upset
            // the walk along the object list.
            std::vector<int16_t> ids;
            if (ObjectModule* module = GetObjectModule()) {
                for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
                    if (object->GetDefinition() != nullptr &&
                        object->GetDefinition()->GetData().GetType() == ObjectDefinitionData::kTypeGlobalSimObject) {
                        ids.push_back(object->GetId());
                    }
                }
            }
            for (const int16_t traced : ids) {
                Commander::Broadcast(kCmdTraceObject, traced);
            }
            return 1;
        }
        case kCmdObjectDeleted:
        case kCmdCloseTrace:
        case kCmdTraceWindowClosing:
            // Only a change in the traces is announced: objects are deleted all the time.
            if (RemoveRecord(id) && records_.empty()) {
                Commander::Broadcast(kCmdMenuDisable, kCmdCloseAllTracesItem);
            }
            return 1;
        default:
            return 0;
    }
}

bool TracerIsActive() {
    return !gTracer.GetRecords().empty();
}

int32_t TracerCheckObject(int16_t objectId) {
    int32_t verdict = kTraceRun;
    TraceState* asked = nullptr;
    if (TraceRecord* record = gTracer.Find(objectId)) {
        asked = record->state.get();
    }
    // The others are detached before the asked trace is consulted. An untraced id leaves asked
    // null, so each trace is detached and the verdict stays kTraceRun.
    for (const TraceRecord& record : gTracer.GetRecords()) {
        if (record.state.get() != asked) {
            record.state->SetAttached(false);
        }
    }
    if (asked != nullptr) {
        verdict = asked->ShouldStop();
    }
    return verdict;
}

void TracerObjectRan(int16_t objectId) {
    if (TraceRecord* record = gTracer.Find(objectId)) {
        record->state->AfterRun();
    }
    // Sent for untraced objects as well, and after AfterRun, so listeners hear of the run once the
    // trace has dealt with it.
    Commander::Broadcast(kCmdTraceObjectRan, objectId);
}

TraceRecord* TracerFind(int16_t objectId) {
    return gTracer.Find(objectId);
}
