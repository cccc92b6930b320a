/*
 * Runs the simulation one tick at a time and saves or restores its state. Tick settles the funds,
 * lets RunObjects walk the module's list from runCursor_, and only after a whole pass moves the
 * calendar and broadcasts what changed. The cursor survives between ticks, so an interrupted pass
 * resumes where it stopped, and DoCommand moves it off an object being deleted. The clock, the
 * speed and the funds digits live in globals_, which other code can also set by index. Reset must
 * supply the object module before objects can run.
 */
#include "sim/house/cSimulator.h"

#include "sim/house/Neighborhood.h"
#include "sim/house/Random.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Tracer.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kTickLengthMs = 50;
constexpr int32_t kStartFunds = 2000;
constexpr int16_t kStartSpeed = 2;

// Houses before version 18 kept only the first 16 globals, then the speed as a 32-bit value.
constexpr uint32_t kVersionAllGlobals = 18;
constexpr uint32_t kVersionFunds = 2;
constexpr uint32_t kVersionCalendar = 6;
constexpr uint32_t kVersionSeeds = 14;
constexpr uint32_t kVersionPendingChange = 15;
constexpr uint32_t kVersionClockKept = 17;
constexpr int16_t kOldGlobalCount = 16;

// A traced object that never yields while single-stepping must not freeze the game inside one tick: the
// pass gives up after this many steps of one object and goes on from the same node at the next tick.
constexpr int32_t kTracedStepLimit = TreeSim::kDefaultSliceStepLimit;

// The bytes a record of `version` holds, so a short record is refused before anything is stored.
int32_t RecordSize(uint32_t version) {
    // Must add up exactly what Reconstitute transfers. Version 18 gives 64 + 6 + 4 + 8 + 4 = 86
    // bytes; version 1 gives 36 + 6 = 42.
    int32_t size = version < kVersionAllGlobals ? kOldGlobalCount * 2 + 4 : cSimulator::kGlobalCount * 2;
    size += 4 + 2;  // tick count, run cursor
    size += version >= kVersionFunds ? 4 : 0;
    size += version >= kVersionSeeds ? 8 : 0;
    size += version >= kVersionPendingChange ? 4 : 0;
    return size;
}

// Installs the simulation's own seed for the length of a pass and keeps where it got to, even when the
// pass throws.
class SeedSwap {
public:
    explicit SeedSwap(uint32_t& ownSeed) : ownSeed_(ownSeed), saved_(GetRandomSeed()) { SetRandomSeed(ownSeed); }
    ~SeedSwap() {
        // The advanced seed must be read back before the outside one is restored, or the
        // simulation's progress would be lost.
        ownSeed_ = GetRandomSeed();
        SetRandomSeed(saved_);
    }
    SeedSwap(const SeedSwap&) = delete;
    SeedSwap& operator=(const SeedSwap&) = delete;

private:
    uint32_t& ownSeed_;
    uint32_t saved_;
};

}  // namespace

// Leaves the speed at 0, so Tick returns false until a speed is set. tickLength_ is set already
// because ClockProblem divides by it.
cSimulator::cSimulator()
    : globals_{},
      funds_(0),
      pendingChange_(0),
      tickCount_(0),
      tickLength_(kTickLengthMs),
      ownSeed_(0),
      objectModule_(nullptr),
      endOfTickRequested_(0),
      runCursor_(nullptr) {}

cSimulator::~cSimulator() = default;

void cSimulator::Reset(ObjectModule* objectModule) {
    std::memset(globals_, 0, sizeof globals_);
    globals_[kGlobalHour] = 1;
    globals_[kGlobalDay] = 15;
    globals_[kGlobalMinute] = 0;
    globals_[kGlobalMonth] = 6;
    globals_[kGlobalYear] = 1997;
    globals_[kGlobalSpeed] = kStartSpeed;
    funds_ = kStartFunds;
    pendingChange_ = 0;
    tickCount_ = 0;
    tickLength_ = kTickLengthMs;
    endOfTickRequested_ = 0;
    runCursor_ = nullptr;
    // Derived from the hour set above: hour 1 gives period 2. Left at 0, it would make the next
    // hour change announce a new part of the day.
    globals_[kGlobalDayPeriod] = static_cast<int16_t>(GetDayPeriod());
    ownSeed_ = GetRandomSeed();
    objectModule_ = objectModule;
    if (objectModule_ != nullptr) {
        objectModule_->SetDate(globals_[kGlobalYear], globals_[kGlobalMonth], globals_[kGlobalDay]);
    }
}

bool cSimulator::Tick(int32_t* runState) {
    if (runState != nullptr) {
        *runState = kRunNormal;
    }
    // Settled before the speed test, so a change made while the game is paused still reaches
    // funds_. GetFunds gives the same sum before and after.
    if (pendingChange_ != 0) {
        funds_ += pendingChange_;
        pendingChange_ = 0;
    }
    if (GetSpeed() == 0) {
        return false;
    }
    // Cleared just before the pass, so only a request raised later in this same tick is answered
    // below.
    endOfTickRequested_ = 0;
    bool complete;
    {
        // The block ends the swap before the clock moves, so handlers of the broadcasts below draw
        // from the outside sequence.
        SeedSwap swap(ownSeed_);
        complete = RunObjects(runState);
    }
    if (!complete) {
        // The clock waits until a pass reaches the end of the list.
        return false;
    }

    bool hourChanged = false;
    // An hour change still returns kCmdMinutePassed, so hourChanged has to report it separately.
    const int16_t code = AdvanceClock(&hourChanged);
    if (code == kCmdDayPassed && objectModule_ != nullptr) {
        objectModule_->SetDate(globals_[kGlobalYear], globals_[kGlobalMonth], globals_[kGlobalDay]);
    }
    if (objectModule_ != nullptr) {
        objectModule_->ProcessPending();
    }
    if (code != 0) {
        Commander::Broadcast(code, 0);
    }
    // The period depends on the hour alone, so it is compared only when the hour moved. From 5:59
    // to 6:00 it goes from 2 to 3 and both commands go out; from 8:59 to 9:00 it stays 0 and
    // neither is sent.
    if (hourChanged) {
        const auto period = static_cast<int16_t>(GetDayPeriod());
        if (period != globals_[kGlobalDayPeriod]) {
            globals_[kGlobalDayPeriod] = period;
            Commander::Broadcast(kCmdGrowGrass, 0);
            Commander::Broadcast(kCmdPartOfDayChanged, 0);
        }
    }
    // Comes last, so that kCmdSaveAndLeave goes out with the clock advanced and the pass over the
    // objects finished.
    if (endOfTickRequested_ != 0) {
        globals_[kGlobalEndOfTickRequested] = 1;
        if (gCurrentNeighborhood != nullptr) {
            gCurrentNeighborhood->RaiseValue(globals_[kGlobalNeighborhoodValue]);
        }
        Commander::Broadcast(kCmdSaveAndLeave, 0);
    }
    return true;
}

int16_t cSimulator::AdvanceClock(bool* hourChanged) {
    int16_t code = 0;
    // Two units a tick and 60 units a minute make 30 ticks per game minute, or 1.5 seconds at 50
    // ms a tick. The carry stops at the first counter still below its limit.
    globals_[kGlobalClockUnits] = static_cast<int16_t>(globals_[kGlobalClockUnits] + 2);
    ++tickCount_;
    if (globals_[kGlobalClockUnits] < 60) {
        return code;
    }
    globals_[kGlobalClockUnits] = static_cast<int16_t>(globals_[kGlobalClockUnits] - 60);
    ++globals_[kGlobalMinute];
    code = kCmdMinutePassed;
    if (globals_[kGlobalMinute] < 60) {
        return code;
    }
    globals_[kGlobalMinute] = static_cast<int16_t>(globals_[kGlobalMinute] - 60);
    ++globals_[kGlobalHour];
    *hourChanged = true;
    if (globals_[kGlobalHour] < 24) {
        return code;
    }
    globals_[kGlobalHour] = static_cast<int16_t>(globals_[kGlobalHour] - 24);
    ++globals_[kGlobalDay];
    // Replaces the minute code, so at midnight kCmdDayPassed is the one code returned.
    code = kCmdDayPassed;
    // A month has 30 days: day 30 becomes 31, which turns into day 1 of the next month, and month
    // 13 turns into month 1 of the next year.
    if (globals_[kGlobalDay] >= 31) {
        globals_[kGlobalDay] = static_cast<int16_t>(globals_[kGlobalDay] - 30);
        ++globals_[kGlobalMonth];
        if (globals_[kGlobalMonth] >= 13) {
            globals_[kGlobalMonth] = static_cast<int16_t>(globals_[kGlobalMonth] - 12);
            ++globals_[kGlobalYear];
        }
    }
    return code;
}

bool cSimulator::RunObjects(int32_t* runState) {
    if (objectModule_ == nullptr) {
        runCursor_ = nullptr;
        return true;
    }
    // A null cursor means no pass is under way, so a new one starts at the head. An empty list
    // leaves it null and counts as a complete pass, so the clock still runs.
    if (runCursor_ == nullptr) {
        runCursor_ = objectModule_->GetHead();
    }
    // Both loops share the cursor, so tracing may start or end in the middle of a pass without
    // skipping an object.
    if (TracerIsActive()) {
        return RunObjectsTraced(runState);
    }
    while (runCursor_ != nullptr) {
        cXObject* object = runCursor_;
        // The cursor stays on the failing object, so later ticks stop here too and the clock
        // stands still until the error is cleared or the object is deleted.
        if (object->GetErrorCode() != kTreeErrorNone) {
            return false;
        }
        if (object->GetActive() != 0) {
            object->RunSlice(tickCount_, false);
            // Only the pointer is compared: the object may already be gone and must not be touched
            // before this test.
            if (runCursor_ != object) {
                // Deleted while it ran: kCmdObjectDeleting already moved the cursor past it.
                continue;
            }
            if (object->GetErrorCode() != kTreeErrorNone) {
                return false;
            }
        }
        runCursor_ = object->GetNext();
    }
    return true;
}

bool cSimulator::RunObjectsTraced(int32_t* runState) {
    gTracer.SetObjectModule(objectModule_);
    int32_t stepsOfCurrent = 0;
    while (runCursor_ != nullptr) {
        cXObject* object = runCursor_;
        if (object->GetErrorCode() != kTreeErrorNone) {
            return false;
        }
        if (object->GetActive() == 0) {
            runCursor_ = object->GetNext();
            stepsOfCurrent = 0;
            continue;
        }
        // Read before the run, because the object may be deleted during RunSlice and
        // TracerObjectRan needs the id afterwards.
        const int16_t id = object->GetId();
        const int32_t verdict = TracerCheckObject(id);
        // The object has not run yet and the cursor stays on it, so the next tick asks the tracer
        // about it again.
        if (verdict == kTraceStop) {
            if (runState != nullptr) {
                *runState = kRunStoppedByTracer;
            }
            return false;
        }
        // Run normally, or one step of a traced object.
        const bool singleStep = verdict != kTraceRun;
        if (runState != nullptr) {
            *runState = singleStep ? kRunSingleStepped : kRunNormal;
        }
        const bool sliceEnded = object->RunSlice(tickCount_, singleStep);
        TracerObjectRan(id);
        if (runCursor_ != object) {
            stepsOfCurrent = 0;
            continue;
        }
        if (object->GetErrorCode() != kTreeErrorNone) {
            return false;
        }
        // A normal run gives the object one slice and moves on. A single-stepped object keeps the
        // cursor until its slice ends, so the loop returns to it and asks the tracer again before
        // each step.
        if (!singleStep || sliceEnded) {
            runCursor_ = object->GetNext();
            stepsOfCurrent = 0;
        } else if (++stepsOfCurrent >= kTracedStepLimit) {
            return false;
        }
    }
    return true;
}

// Stores a difference, not the amount: with funds_ at 2000 and an amount of 1950 the pending
// change is -50, so GetFunds gives 1950 at once. A second call before the tick replaces the first
// change.
int16_t cSimulator::SetFunds(int32_t amount) {
    pendingChange_ = amount - funds_;
    // Splits the amount in decimal over two 16-bit globals: 25000 is kept as 2 and 5000.
    globals_[kGlobalFundsHigh] = static_cast<int16_t>(amount / 10000);
    globals_[kGlobalFundsLow] = static_cast<int16_t>(amount % 10000);
    return Commander::Broadcast(kCmdFundsChanged, amount);
}

// An index outside 0 to 31 reads as 0 and SetGlobal ignores it; the array handed out by Globals
// has no such check.
int16_t cSimulator::GetGlobal(int16_t index) const {
    return index >= 0 && index < kGlobalCount ? globals_[index] : 0;
}

void cSimulator::SetGlobal(int16_t index, int16_t value) {
    if (index >= 0 && index < kGlobalCount) {
        globals_[index] = value;
    }
}

// Hours 7 to 17 give 0, 18 gives 1, 19 to 5 give 2 and 6 gives 3.
int32_t cSimulator::GetDayPeriod() const {
    const int16_t hour = globals_[kGlobalHour];
    if (hour < 6) {
        return 2;
    }
    if (hour == 6) {
        return 3;
    }
    if (hour < 18) {
        return 0;
    }
    return hour == 18 ? 1 : 2;
}

void cSimulator::SetHour(int16_t hour) {
    globals_[kGlobalHour] = hour;
    globals_[kGlobalMinute] = 0;
    Commander::Broadcast(kCmdMinutePassed, 0);
}

int16_t cSimulator::DoCommand(int16_t code, int32_t argument) {
    switch (code) {
        case kCmdObjectDeleting:
            // Must arrive while the object is still linked, since its successor is read from it.
            // The running loop sees the moved cursor and does not advance a second time.
            if (runCursor_ != nullptr && runCursor_->GetId() == argument) {
                runCursor_ = runCursor_->GetNext();
            }
            return 1;
        case kCmdResetSimulator:
            Reset(objectModule_);
            return 1;
        case kCmdAddFunds:
            // GetFunds counts the pending change, so several additions within one tick add up: 100
            // and then -30 leave 70 pending.
            SetFunds(GetFunds() + argument);
            return 1;
        case kCmdSelectionChanged:
            globals_[kGlobalSelectedPerson] = static_cast<int16_t>(argument);
            return 1;
        case kCmdZoomChanged:
            globals_[kGlobalZoom] = static_cast<int16_t>(argument);
            return 1;
        default:
            return 0;
    }
}

// Reports the first fault found, the tick count before the calendar. At 50 ms a tick the highest
// count accepted is 42949672.
std::string cSimulator::ClockProblem() const {
    // The animation clock counts milliseconds of ticks in 32 bits.
    if (tickCount_ < 0 || tickCount_ > INT32_MAX / tickLength_) {
        return "tick count " + std::to_string(tickCount_) + " out of range";
    }
    struct Range {
        int16_t global;
        const char* name;
        int16_t low, high;
    };
    static constexpr Range kRanges[] = {
        {kGlobalHour, "hour", 0, 23}, {kGlobalMinute, "minute", 0, 59}, {kGlobalClockUnits, "clock units", 0, 59},
        {kGlobalDay, "day", 1, 31},   {kGlobalMonth, "month", 1, 12},
    };
    for (const Range& range : kRanges) {
        const int16_t value = globals_[range.global];
        if (value < range.low || value > range.high) {
            return std::string(range.name) + " " + std::to_string(value) + " out of range";
        }
    }
    return {};
}

void cSimulator::Reconstitute(ReconStream& stream, uint32_t version) {
    const bool reading = stream.IsReading();
    if (reading && stream.Remaining() < RecordSize(version)) {
        // Refused before anything is stored, so a damaged record leaves the clock as it was.
        throw ReconError("simulator record of version " + std::to_string(version) + " needs " +
                         std::to_string(RecordSize(version)) + " bytes, has " + std::to_string(stream.Remaining()));
    }
    // A record that reads but holds no clock is refused whole, leaving the clock as it was.
    struct Kept {
        int16_t globals[kGlobalCount];
        int32_t funds, pendingChange, tickCount;
        uint32_t ownSeed, seed;
        cXObject* runCursor;
    } kept{};
    // Each member that the transfers below overwrite must be copied here and put back on refusal,
    // so a newly saved member needs a line in both places.
    if (reading) {
        std::memcpy(kept.globals, globals_, sizeof(globals_));
        kept.funds = funds_;
        kept.pendingChange = pendingChange_;
        kept.tickCount = tickCount_;
        kept.ownSeed = ownSeed_;
        kept.seed = GetRandomSeed();
        kept.runCursor = runCursor_;
    }
    if (version < kVersionAllGlobals) {
        stream.TransferShorts(globals_, kOldGlobalCount);
        // The speed is global 16, just past the 16 stored ones, so it travels apart. Globals 17 to
        // 31 have no place in such a record and keep their values on reading.
        int32_t speed = globals_[kGlobalSpeed];
        stream.TransferLongs(&speed, 1);
        if (reading) {
            globals_[kGlobalSpeed] = static_cast<int16_t>(speed);
        }
    } else {
        stream.TransferShorts(globals_, kGlobalCount);
    }
    stream.TransferLongs(&tickCount_, 1);
    // The cursor is stored as an object id, with 0 for no pass under way. Reading looks the id up
    // in the module, so the objects must be there first for an interrupted pass to resume.
    int16_t cursorId = runCursor_ != nullptr ? runCursor_->GetId() : 0;
    stream.TransferShorts(&cursorId, 1);
    if (reading) {
        runCursor_ = cursorId != 0 && objectModule_ != nullptr ? objectModule_->GetObject(cursorId) : nullptr;
    }
    if (version >= kVersionFunds) {
        stream.TransferLongs(&funds_, 1);
    }
    if (reading && version < kVersionCalendar) {
        globals_[kGlobalHour] = 1;
        globals_[kGlobalDay] = 15;
        globals_[kGlobalMinute] = 0;
        globals_[kGlobalMonth] = 6;
        globals_[kGlobalYear] = 1997;
        // Saturates: the stored funds of a damaged record may already be near the largest amount.
        funds_ = funds_ > INT32_MAX - kStartFunds ? INT32_MAX : funds_ + kStartFunds;
    }
    // Both the simulation's seed and the generator's current one are stored, so each sequence goes
    // on after loading from where it was saved.
    if (version >= kVersionSeeds) {
        stream.TransferLongs(&ownSeed_, 1);
        uint32_t seed = GetRandomSeed();
        stream.TransferLongs(&seed, 1);
        if (reading) {
            SetRandomSeed(seed);
        }
    }
    if (version >= kVersionPendingChange) {
        stream.TransferLongs(&pendingChange_, 1);
    } else if (reading) {
        pendingChange_ = 0;
    }
    if (!reading) {
        return;
    }
    std::string wrong = ClockProblem();
    if (wrong.empty() && stream.Remaining() != 0) {
        // The record stands alone in its resource: bytes after it mean it is damaged, and it is refused
        // here, while the clock can still be put back, rather than after it has been taken.
        wrong = std::to_string(stream.Remaining()) + " bytes past its end";
    }
    // Nothing has been broadcast and SetDate has not been called yet, so putting these members and
    // the generator's seed back is enough to undo the reading.
    if (!wrong.empty()) {
        std::memcpy(globals_, kept.globals, sizeof(globals_));
        funds_ = kept.funds;
        pendingChange_ = kept.pendingChange;
        tickCount_ = kept.tickCount;
        ownSeed_ = kept.ownSeed;
        SetRandomSeed(kept.seed);
        runCursor_ = kept.runCursor;
        throw ReconError("simulator record of version " + std::to_string(version) + ": " + wrong);
    }
    if (version < kVersionClockKept) {
        // Older houses start at 5:55, shortly before hour 6 turns the period from 2 to 3.
        globals_[kGlobalHour] = 5;
        globals_[kGlobalMinute] = 55;
        globals_[kGlobalOldHouseLoaded] = 1;
        globals_[kGlobalDayPeriod] = static_cast<int16_t>(GetDayPeriod());
        // The amount equals funds_, so no change is left pending; the call brings globals 13 and
        // 14 into line and announces the funds.
        SetFunds(funds_);
    }
    if (objectModule_ != nullptr) {
        objectModule_->SetDate(globals_[kGlobalYear], globals_[kGlobalMonth], globals_[kGlobalDay]);
    }
}
