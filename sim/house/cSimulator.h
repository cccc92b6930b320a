// The clock and scheduler of a plot. Each tick applies the pending change of funds, gives every active
// object one behaviour slice in list order, advances the simulated clock by two units and announces the
// passing of minutes, days and parts of the day. It also keeps the household's funds, the game speed, the
// 32 simulation globals and its own seed of the random generator, so that the simulation's random numbers
// do not depend on what else draws from the generator.
#pragma once

#include "sim/save/ReconObject.h"
#include "sim/tree/Commander.h"

#include <cstdint>
#include <string>

class ObjectModule;
class cXObject;

// The meaning of the globals the simulation itself keeps.
enum SimGlobal : int16_t {
    kGlobalHour = 0,
    kGlobalDay = 1,
    kGlobalZoom = 2,
    kGlobalSelectedPerson = 3,
    kGlobalDayPeriod = 4,
    kGlobalMinute = 5,
    kGlobalClockUnits = 6,
    kGlobalMonth = 7,
    kGlobalYear = 8,
    kGlobalFamilyId = 9,  // the family of the plot being played
    kGlobalHouseNumber = 10,
    kGlobalOldHouseLoaded = 11,
    kGlobalEndOfTickRequested = 12,
    kGlobalFundsLow = 13,
    kGlobalFundsHigh = 14,
    kGlobalNeighborhoodValue = 15,
    kGlobalSpeed = 16,
};

// How a pass over the objects ended (Tick's out value).
enum SimRunState : int32_t {
    kRunNormal = 0,
    kRunStoppedByTracer = 1,
    kRunSingleStepped = 2,
};

class cSimulator : public Commander, public ReconObject {
public:
    static constexpr int16_t kGlobalCount = 32;
    static constexpr uint32_t kTypeTag = 0x53494D49;  // 'SIMI'

    cSimulator();
    ~cSimulator() override;

    void Reset(ObjectModule* objectModule);
    // One tick; true when the clock advanced. runState (may be null) tells how the pass ended.
    bool Tick(int32_t* runState);

    int16_t GetSpeed() const { return globals_[kGlobalSpeed]; }
    void SetSpeed(int16_t speed) { globals_[kGlobalSpeed] = speed; }
    // Funds including the change still pending.
    int32_t GetFunds() const { return funds_ + pendingChange_; }
    // The change takes effect at the next tick; globals 13 and 14 and kCmdFundsChanged are at once.
    int16_t SetFunds(int32_t amount);
    int16_t GetGlobal(int16_t index) const;
    void SetGlobal(int16_t index, int16_t value);
    int16_t* Globals() { return globals_; }
    int32_t GetDayPeriod() const;
    void RequestEndOfTick() { endOfTickRequested_ = 1; }
    void SetHour(int16_t hour);
    int32_t GetTickCount() const { return tickCount_; }
    int32_t GetTickLength() const { return tickLength_; }
    ObjectModule* GetObjectModule() const { return objectModule_; }
    cXObject* GetRunCursor() const { return runCursor_; }

    int16_t DoCommand(int16_t code, int32_t argument) override;
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }

private:
    // One pass over the objects from the run cursor; true when it reached the end of the list.
    bool RunObjects(int32_t* runState);
    bool RunObjectsTraced(int32_t* runState);
    // Advances the clock by one tick's two units; the command it chose (kCmdMinutePassed, kCmdDayPassed or 0).
    int16_t AdvanceClock(bool* hourChanged);
    // Why the clock just read cannot be run (a tick count or calendar global out of range); empty when it can.
    std::string ClockProblem() const;

    int16_t globals_[kGlobalCount];
    int32_t funds_;
    int32_t pendingChange_;
    int32_t tickCount_;
    int32_t tickLength_;
    uint32_t ownSeed_;
    ObjectModule* objectModule_;
    uint8_t endOfTickRequested_;
    cXObject* runCursor_;
};
