// The simulator: funds, the run cursor over the objects, the seed swap, the clock and its broadcasts,
// the commands it answers and its save record in every version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"
#include "sim/house/Neighborhood.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tree/CommandCodes.h"

namespace {

using SimulatorTest = SimulatorPlot;

// Drives the simulator tick by tick and checks what it leaves in its globals, its funds, its run
// cursor, the two random seeds and the broadcasts. Scripted objects log their ids and draws as the
// tick walks the object list, newest first, while a command log listens to the clock and the
// funds. Later tests feed hand-built save records of several versions through the restore code and
// compare the same state. The random generator, the command broadcasts and the current
// neighborhood are global, so tests set a seed or pointer before they rely on it.
TEST_F(SimulatorTest, ResetStartsTheCalendarAndTakesTheGeneratorsSeed) {
    SetRandomSeed(77);
    simulator.SetGlobal(20, 9);
    simulator.Reset(&module);
    // Global 20 was set to 9 before the reset, so its expected 0 shows that old values are wiped
    // and not just the calendar ones.
    const std::vector<std::pair<int16_t, int16_t>> expected = {
        {kGlobalHour, 1},      {kGlobalDay, 15},  {kGlobalMinute, 0},    {kGlobalMonth, 6},
        {kGlobalYear, 1997},   {kGlobalSpeed, 2}, {kGlobalDayPeriod, 2}, {20, 0},
        {kGlobalClockUnits, 0}};
    for (const auto& [index, value] : expected) {
        EXPECT_EQ(simulator.GetGlobal(index), value) << "global " << index;
    }
    EXPECT_EQ(simulator.GetFunds(), 2000);
    EXPECT_EQ(simulator.GetTickCount(), 0);
    EXPECT_EQ(simulator.GetTickLength(), 50);
    // The first object's draw comes from seed 77, whatever the generator holds by then.
    SetRandomSeed(5);
    ScriptedObject* object = Add();
    ASSERT_TRUE(simulator.Tick(nullptr));
    SetRandomSeed(77);
    // Seeding the generator with 77 again and drawing once gives the number the object must have
    // drawn; a draw from seed 5 would differ.
    EXPECT_EQ(object->draws, std::vector<uint32_t>{NextRandom()});
}

// Two ticks over three objects, the middle one inactive. It keeps its place in the list and its id
// 2, but gets no slice.
TEST_F(SimulatorTest, TickRunsActiveObjectsNewestFirstAndSwapsTheSeed) {
    SetRandomSeed(1);
    simulator.Reset(&module);
    ScriptedObject* first = Add();
    Add(false);
    ScriptedObject* third = Add();
    SetRandomSeed(0xDEADBEEF);

    int32_t runState = -1;
    EXPECT_TRUE(simulator.Tick(&runState));
    EXPECT_EQ(runState, kRunNormal);
    EXPECT_TRUE(simulator.Tick(&runState));
    EXPECT_EQ(ran, (std::vector<int16_t>{3, 1, 3, 1}));
    // Objects get the tick count from before the tick is counted: 0 in the first tick, 1 in the
    // second.
    EXPECT_EQ(first->lastNow, 1);
    // The global generator is untouched; the simulation's own sequence (from seed 1) continues across
    // ticks: 0x000041C6, 0x59D4967E, 0xBF022781, 0x959AC46B.
    EXPECT_EQ(GetRandomSeed(), 0xDEADBEEFu);
    // Both objects draw from one sequence in running order, so the third object gets its first and
    // third numbers and the first object its second and fourth.
    EXPECT_EQ(third->draws, (std::vector<uint32_t>{0x000041C6u, 0xBF022781u}));
    EXPECT_EQ(first->draws, (std::vector<uint32_t>{0x59D4967Eu, 0x959AC46Bu}));
    EXPECT_EQ(simulator.GetTickCount(), 2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalClockUnits), 4);
    EXPECT_EQ(simulator.GetRunCursor(), nullptr);
}

// A tick is one pass over the list. When an object has an error after its slice, the pass stops
// with the cursor on it, and the tick is counted only once a later call finishes the pass.
TEST_F(SimulatorTest, AnErrorHaltsThePlotAndThePassResumesWhereItStopped) {
    ScriptedObject* a = Add();
    ScriptedObject* b = Add();
    ScriptedObject* c = Add();  // list: c, b, a
    b->onRun = [](ScriptedObject& self) { self.SetError(7); };

    EXPECT_FALSE(simulator.Tick(nullptr));
    EXPECT_EQ(ran, (std::vector<int16_t>{3, 2}));
    EXPECT_EQ(simulator.GetRunCursor(), b);
    EXPECT_FALSE(simulator.Tick(nullptr));  // b still fails: nothing runs, no time passes
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(simulator.GetTickCount(), 0);
    EXPECT_EQ(simulator.GetGlobal(kGlobalClockUnits), 0);

    b->SetError(0);
    b->onRun = nullptr;
    EXPECT_TRUE(simulator.Tick(nullptr));  // from b on: c ran already in this pass
    // Object 2 runs twice in this pass, once when it failed and once on resuming, while object 3
    // is not run again. Both c and a see "now" as 0 because it is still the same tick.
    EXPECT_EQ(ran, (std::vector<int16_t>{3, 2, 2, 1}));
    EXPECT_EQ(simulator.GetTickCount(), 1);
    EXPECT_EQ(c->lastNow, 0);
    EXPECT_EQ(a->lastNow, 0);
}

// The cursor outlives the failed tick, so deleting its object in between must move it to the next
// in the list. Otherwise the next tick would resume from an object that is gone.
TEST_F(SimulatorTest, DeletingTheObjectUnderTheCursorMovesTheCursorOn) {
    Add();
    ScriptedObject* b = Add();
    ScriptedObject* c = Add();
    c->onRun = [](ScriptedObject& self) { self.SetError(3); };
    Add();  // list: 4, 3, 2, 1

    EXPECT_FALSE(simulator.Tick(nullptr));
    ASSERT_EQ(simulator.GetRunCursor(), c);
    EXPECT_EQ(module.DeleteObject(c->GetId()), 1);
    EXPECT_EQ(simulator.GetRunCursor(), b);
    EXPECT_TRUE(simulator.Tick(nullptr));
    EXPECT_EQ(ran, (std::vector<int16_t>{4, 3, 2, 1}));
}

// The walk must find its next object only after the slice has run. Object 4 removes itself and the
// walk still reaches 3; object 3 removes 2 and the walk goes on to 1. A successor fetched before
// the slice would be a deleted object in the second case.
TEST_F(SimulatorTest, AnObjectMayDeleteItselfOrItsSuccessorDuringItsSlice) {
    Add();
    Add();
    ScriptedObject* c = Add();
    ScriptedObject* d = Add();  // list: 4, 3, 2, 1
    d->onRun = [this](ScriptedObject& self) { module.DeleteObject(self.GetId()); };
    c->onRun = [this](ScriptedObject&) { module.DeleteObject(2); };
    EXPECT_TRUE(simulator.Tick(nullptr));
    EXPECT_EQ(ran, (std::vector<int16_t>{4, 3, 1}));
    EXPECT_EQ(module.GetObjectCount(), 2);
}

TEST_F(SimulatorTest, FundsChangeAtTheNextTickAndSpeedZeroOnlyAppliesThem) {
    CommandLog log({kCmdFundsChanged});
    EXPECT_EQ(simulator.GetFunds(), 2000);
    simulator.SetFunds(12345);
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsHigh), 1);
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsLow), 2345);
    EXPECT_EQ(simulator.GetFunds(), 12345);
    // The broadcast carries the new total, 12345, and not the difference of 10345 from the
    // starting funds.
    EXPECT_EQ(log.heard, (std::vector<std::pair<int16_t, int32_t>>{{kCmdFundsChanged, 12345}}));

    Add();
    simulator.SetSpeed(0);
    // At speed 0 the tick returns false, as it does on an error, and neither runs objects nor
    // counts time.
    EXPECT_FALSE(simulator.Tick(nullptr));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(simulator.GetTickCount(), 0);
    // Applied: a further change is measured from the new funds.
    simulator.DoCommand(kCmdAddFunds, -345);
    EXPECT_EQ(simulator.GetFunds(), 12000);
    simulator.SetFunds(-25);  // truncating division
    // The funds are split into two 16-bit globals by 10000: 12345 gives 1 and 2345. For -25 the
    // quotient is 0 and the remainder -25, where rounding down would give -1 and 9975.
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsHigh), 0);
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsLow), -25);
}

// One row of the clock table: the starting clock, the number of ticks, then the expected clock in
// the fields ending in 2. The last three numbers count broadcasts, so minutes is how often
// kCmdMinutePassed is heard and not how much time passes.
struct ClockCase {
    const char* name;
    int16_t hour, minute, units, day, month, year;
    int32_t ticks;
    int16_t hour2, minute2, units2, day2, month2, year2, period2;
    std::vector<int16_t> codes;  // in order; empty to check counts only
    int32_t minutes, days, periodChanges;
};

class ClockTable : public SimulatorPlot, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTable, AdvancesTwoUnitsPerTick) {
    const ClockCase& c = GetParam();
    simulator.SetGlobal(kGlobalHour, c.hour);
    simulator.SetGlobal(kGlobalMinute, c.minute);
    simulator.SetGlobal(kGlobalClockUnits, c.units);
    simulator.SetGlobal(kGlobalDay, c.day);
    simulator.SetGlobal(kGlobalMonth, c.month);
    simulator.SetGlobal(kGlobalYear, c.year);
    // The reset left the period for hour 1, which is 2. A row starting at hour 10 expects period 0
    // and no period broadcast, so the global must match the new hour before the first tick.
    simulator.SetGlobal(kGlobalDayPeriod, static_cast<int16_t>(simulator.GetDayPeriod()));
    // Created after the setup, so that only broadcasts made by the ticks are counted.
    CommandLog log({kCmdMinutePassed, kCmdDayPassed, kCmdPartOfDayChanged, kCmdGrowGrass, kCmdSaveAndLeave});
    for (int32_t t = 0; t < c.ticks; ++t) {
        ASSERT_TRUE(simulator.Tick(nullptr));
    }
    EXPECT_EQ(simulator.GetGlobal(kGlobalHour), c.hour2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalMinute), c.minute2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalClockUnits), c.units2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalDay), c.day2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalMonth), c.month2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalYear), c.year2);
    EXPECT_EQ(simulator.GetGlobal(kGlobalDayPeriod), c.period2);
    const std::vector<int16_t> codes = log.Codes();
    // An empty list on a one-tick row is a real expectation, that nothing is broadcast. On the
    // day-long row it only means the order is not listed, and the counts below do the checking.
    if (!c.codes.empty() || c.ticks == 1) {
        EXPECT_EQ(codes, c.codes);
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCmdMinutePassed), c.minutes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCmdDayPassed), c.days);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCmdGrowGrass), c.periodChanges);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCmdPartOfDayChanged), c.periodChanges);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCmdSaveAndLeave), 0);
}

// The tick that ends an hour and with it a part of the day.
const std::vector<int16_t> kPeriodChange = {kCmdMinutePassed, kCmdGrowGrass, kCmdPartOfDayChanged};

// A tick adds 2 units and 60 units make a minute, so a minute takes 30 ticks and a day 30 * 60 *
// 24 = 43200. Months have 30 days. Midnight broadcasts the day in place of the minute, which is
// why a full day has 1439 minute broadcasts and not 1440. Its four period changes fall at hours 6,
// 7, 18 and 19.
const ClockCase kClockCases[] = {
    {"UnitsOnly", 10, 20, 0, 5, 5, 1997, 1, 10, 20, 2, 5, 5, 1997, 0, {}, 0, 0, 0},
    {"MidnightIsOnlyADay", 23, 59, 58, 15, 6, 1997, 1, 0, 0, 0, 16, 6, 1997, 2, {kCmdDayPassed}, 0, 1, 0},
    {"DawnChangesThePeriod", 5, 59, 58, 15, 6, 1997, 1, 6, 0, 0, 15, 6, 1997, 3, kPeriodChange, 1, 0, 1},
    {"EveningStartsAt18", 17, 59, 58, 15, 6, 1997, 1, 18, 0, 0, 15, 6, 1997, 1, kPeriodChange, 1, 0, 1},
    {"Day30RollsTheMonth", 23, 59, 58, 30, 6, 1997, 1, 0, 0, 0, 1, 7, 1997, 2, {kCmdDayPassed}, 0, 1, 0},
    {"Month12RollsTheYear", 23, 59, 58, 30, 12, 1997, 1, 0, 0, 0, 1, 1, 1998, 2, {kCmdDayPassed}, 0, 1, 0},
    {"ThirtyTicksAreAMinute", 10, 20, 0, 5, 5, 1997, 30, 10, 21, 0, 5, 5, 1997, 0, {kCmdMinutePassed}, 1, 0, 0},
    {"ADayIs43200Ticks", 1, 0, 0, 15, 6, 1997, 43200, 1, 0, 0, 16, 6, 1997, 2, {}, 1439, 1, 4},
};

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Clock, ClockTable, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hour 6 alone is period 3 and hour 18 alone is period 1; 7 to 17 is 0, and the hours from 19
// through 5 are 2. The simulator here has no object module and no reset, since the period follows
// from the hour global alone.
TEST(SimulatorDayPeriod, FollowsTheHour) {
    cSimulator simulator;
    const int32_t expected[24] = {2, 2, 2, 2, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2};
    for (int16_t hour = 0; hour < 24; ++hour) {
        simulator.SetGlobal(kGlobalHour, hour);
        EXPECT_EQ(simulator.GetDayPeriod(), expected[hour]) << hour;
    }
}

TEST_F(SimulatorTest, CommandsAndAnEndOfTickRequest) {
    CommandLog log({kCmdMinutePassed, kCmdSaveAndLeave});
    simulator.SetGlobal(kGlobalMinute, 33);
    simulator.SetHour(14);
    EXPECT_EQ(simulator.GetGlobal(kGlobalHour), 14);
    EXPECT_EQ(simulator.GetGlobal(kGlobalMinute), 0);
    // Setting the hour also zeroes the minute, and it is announced with the same command as a
    // passing minute.
    EXPECT_EQ(log.Codes(), std::vector<int16_t>{kCmdMinutePassed});

    // The log answers 0 to every code, so the 1 comes from another listener; the globals checked
    // below show that the simulator took the arguments.
    EXPECT_EQ(Commander::Broadcast(kCmdSelectionChanged, 6), 1);
    EXPECT_EQ(Commander::Broadcast(kCmdZoomChanged, 2), 1);
    EXPECT_EQ(simulator.GetGlobal(kGlobalSelectedPerson), 6);
    EXPECT_EQ(simulator.GetGlobal(kGlobalZoom), 2);
    EXPECT_EQ(simulator.DoCommand(999, 0), 0);

    // A request made outside a tick is cleared when the tick starts; one made by an object counts.
    Neighborhood neighborhood;
    neighborhood.RaiseValue(7);
    gCurrentNeighborhood = &neighborhood;
    // The value waits in a global until a tick ends with a request. The first tick leaves the
    // neighborhood at 7, and the second, where an object asks for the end, hands over 41.
    simulator.SetGlobal(kGlobalNeighborhoodValue, 41);
    simulator.RequestEndOfTick();
    ASSERT_TRUE(simulator.Tick(nullptr));
    EXPECT_EQ(simulator.GetGlobal(kGlobalEndOfTickRequested), 0);
    EXPECT_EQ(neighborhood.GetValue(), 7);
    Add()->onRun = [this](ScriptedObject&) { simulator.RequestEndOfTick(); };
    ASSERT_TRUE(simulator.Tick(nullptr));
    // The pointer is global and the neighborhood local, so it is cleared before the test goes on
    // and the neighborhood is destroyed.
    gCurrentNeighborhood = nullptr;
    EXPECT_EQ(simulator.GetGlobal(kGlobalEndOfTickRequested), 1);
    EXPECT_EQ(neighborhood.GetValue(), 41);
    // The single minute entry is still the one from setting the hour, as two ticks add just 4
    // units. The save command is heard once, for the request made during a slice.
    EXPECT_EQ(log.Codes(), (std::vector<int16_t>{kCmdMinutePassed, kCmdSaveAndLeave}));

    Commander::Broadcast(kCmdResetSimulator, 0);
    EXPECT_EQ(simulator.GetGlobal(kGlobalHour), 1);
    EXPECT_EQ(simulator.GetTickCount(), 0);
    EXPECT_EQ(simulator.GetObjectModule(), &module);
}

// ---- the save record

// Hand-built records (little-endian) of globals hour 9, day 3, minute 7, units 12, month 2, year 1990,
// global 10 = 77, speed 3 (and, from version 18, global 20 = -5, global 31 = 31); tick count 1234,
// cursor id 2, funds 50000, own seed 0x01020304, generator seed 0xA0B0C0D0, pending change -300, each
// as far as the version holds them.
template <size_t N>
std::string Raw(const char (&literal)[N]) {
    // The length is passed on its own because the records are full of zero bytes, at which a plain
    // C string would end. N counts the literal's terminator, which must not become record data.
    return std::string(literal, N - 1);
}

const std::string kGlobals16 =
    Raw("\x09\x00\x03\x00\x00\x00\x00\x00\x00\x00\x07\x00\x0C\x00\x02\x00\xC6\x07\x00\x00\x4D\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00");
// The upper sixteen globals follow the lower ones, two bytes each. The speed is the first of them,
// global 16, so records from version 18 on do not carry the separate four-byte speed below.
const std::string kGlobals32 = kGlobals16 + Raw("\x03\x00\x00\x00\x00\x00\x00\x00\xFB\xFF\x00\x00\x00\x00\x00\x00"
                                                "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x1F\x00");
const std::string kOldSpeed = Raw("\x03\x00\x00\x00");
const std::string kTickCursor = Raw("\xD2\x04\x00\x00\x02\x00");
const std::string kFunds = Raw("\x50\xC3\x00\x00");
// The simulation's own seed comes first, then the generator's; swapping them would still give a
// record of the right length.
const std::string kSeeds = Raw("\x04\x03\x02\x01\xD0\xC0\xB0\xA0");
const std::string kPending = Raw("\xD4\xFE\xFF\xFF");

// One record and what reading it must give. The two funds globals are listed apart from the funds
// because some versions leave them as stored, and seeds tells whether the record holds the two
// seeds.
struct VersionCase {
    uint32_t version;
    std::string data;
    int16_t hour, minute, day, month, year, period, oldHouse, global20;
    int32_t funds, fundsHigh, fundsLow;
    bool seeds;
};

// Version 1 stores no funds, so the starting 2000 plus 2000 gives 4000; version 5 gives 50000 +
// 2000 = 52000, split into 5 and 2000. From version 17 on the funds are not refreshed: the pending
// -300 counts, giving 49700, and the funds globals keep the zeros of the record.
const VersionCase kVersionCases[] = {
    // Before 6 the calendar restarts and 2000 is added to the funds; before 17 the clock is set to 5:55.
    {1, kGlobals16 + kOldSpeed + kTickCursor, 5, 55, 15, 6, 1997, 2, 1, 0, 4000, 0, 4000, false},
    {5, kGlobals16 + kOldSpeed + kTickCursor + kFunds, 5, 55, 15, 6, 1997, 2, 1, 0, 52000, 5, 2000, false},
    {6, kGlobals16 + kOldSpeed + kTickCursor + kFunds, 5, 55, 3, 2, 1990, 2, 1, 0, 50000, 5, 0, false},
    {14, kGlobals16 + kOldSpeed + kTickCursor + kFunds + kSeeds, 5, 55, 3, 2, 1990, 2, 1, 0, 50000, 5, 0, true},
    // The pending change is read but refreshing the funds cancels it.
    {15, kGlobals16 + kOldSpeed + kTickCursor + kFunds + kSeeds + kPending, 5, 55, 3, 2, 1990, 2, 1, 0, 50000, 5, 0,
     true},
    {17, kGlobals16 + kOldSpeed + kTickCursor + kFunds + kSeeds + kPending, 9, 7, 3, 2, 1990, 0, 0, 0, 49700, 0, 0,
     true},
    {18, kGlobals32 + kTickCursor + kFunds + kSeeds + kPending, 9, 7, 3, 2, 1990, 0, 0, -5, 49700, 0, 0, true},
    {19, kGlobals32 + kTickCursor + kFunds + kSeeds + kPending, 9, 7, 3, 2, 1990, 0, 0, -5, 49700, 0, 0, true},
};

// Builds a handle with a header and the given data, which the caller must dispose of. Byte 0 of
// the header is the swapped flag, the version sits at 4 and the type tag at 8. Both are written in
// the machine's own order even when the flag is set, so the flag concerns only the data after the
// header.
MacHandle* RecordHandle(uint32_t version, const std::string& data, uint8_t swapped = 0) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(kReconHeaderSize + data.size()));
    std::memset(handle->data, 0, kReconHeaderSize);
    handle->data[0] = swapped;
    const uint32_t tag = cSimulator::kTypeTag;
    std::memcpy(handle->data + 4, &version, 4);
    std::memcpy(handle->data + 8, &tag, 4);
    std::memcpy(handle->data + kReconHeaderSize, data.data(), data.size());
    return handle;
}

class VersionTable : public SimulatorPlot, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTable, ReadsEveryVersionsLayout) {
    const VersionCase& c = GetParam();
    Add();
    // The record stores the cursor as an object id, so an object with id 2 must exist before the
    // restore can turn it back into a pointer.
    ScriptedObject* cursor = Add();  // id 2
    // A known seed that records before version 14 must leave in place, as they hold none.
    SetRandomSeed(99);
    CommandLog log({kCmdFundsChanged});
    MacHandle* handle = RecordHandle(c.version, c.data);
    uint32_t version = 0;
    RestoreReconFromHandle(simulator, handle, &version);
    DisposeHandle(handle);

    EXPECT_EQ(version, c.version);
    EXPECT_EQ(simulator.GetGlobal(kGlobalHour), c.hour);
    EXPECT_EQ(simulator.GetGlobal(kGlobalMinute), c.minute);
    EXPECT_EQ(simulator.GetGlobal(kGlobalClockUnits), 12);
    EXPECT_EQ(simulator.GetGlobal(kGlobalDay), c.day);
    EXPECT_EQ(simulator.GetGlobal(kGlobalMonth), c.month);
    EXPECT_EQ(simulator.GetGlobal(kGlobalYear), c.year);
    EXPECT_EQ(simulator.GetGlobal(kGlobalDayPeriod), c.period);
    EXPECT_EQ(simulator.GetGlobal(kGlobalOldHouseLoaded), c.oldHouse);
    EXPECT_EQ(simulator.GetGlobal(10), 77);
    EXPECT_EQ(simulator.GetGlobal(20), c.global20);
    EXPECT_EQ(simulator.GetSpeed(), 3);
    EXPECT_EQ(simulator.GetTickCount(), 1234);
    EXPECT_EQ(simulator.GetRunCursor(), cursor);
    EXPECT_EQ(simulator.GetFunds(), c.funds);
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsHigh), c.fundsHigh);
    EXPECT_EQ(simulator.GetGlobal(kGlobalFundsLow), c.fundsLow);
    // Refreshing the funds broadcasts once, and only the versions before 17 do it.
    EXPECT_EQ(log.heard.size(), c.version < 17 ? 1u : 0u);
    EXPECT_EQ(GetRandomSeed(), c.seeds ? 0xA0B0C0D0u : 99u);
    // Written again at the current version, the own seed sits after the funds.
    MacHandle* again = SerializeReconToHandle(simulator, ReconStream::kSaveVersion);
    ASSERT_NE(again, nullptr);
    uint32_t ownSeed = 0;
    // The offset is 64 bytes of globals, 4 of tick count, 2 of cursor id and 4 of funds, so the
    // own seed starts 74 bytes after the header.
    std::memcpy(&ownSeed, again->data + kReconHeaderSize + 64 + 4 + 2 + 4, 4);
    DisposeHandle(again);
    if (c.seeds) {
        EXPECT_EQ(ownSeed, 0x01020304u);
    }
}

INSTANTIATE_TEST_SUITE_P(Simi, VersionTable, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return "Version" + std::to_string(info.param.version); });

TEST_F(SimulatorTest, RecordIsCountedWrittenAndReadAlike) {
    Add();
    ScriptedObject* b = Add();
    b->onRun = [](ScriptedObject& self) { self.SetError(1); };
    SetRandomSeed(4321);
    // The reset takes 4321 as the own seed. The generator is given another value later, so that
    // the record holds two different seeds and a mix-up would show.
    simulator.Reset(&module);
    simulator.SetFunds(777);
    simulator.SetGlobal(30, -7);
    EXPECT_FALSE(simulator.Tick(nullptr));  // leaves the cursor on b
    SetRandomSeed(0x55AA);

    ReconStream counter;
    simulator.Reconstitute(counter, ReconStream::kSaveVersion);
    // 64 bytes of globals, 4 of tick count, 2 of cursor id, 4 of funds, 8 of seeds and 4 of
    // pending change make 86. A stream without a buffer only counts, and its count must agree with
    // the size of the written handle.
    EXPECT_EQ(counter.position, 86);
    MacHandle* handle = SerializeReconToHandle(simulator, ReconStream::kSaveVersion);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetHandleSize(handle), kReconHeaderSize + 86);
    uint32_t tag = 0;
    std::memcpy(&tag, handle->data + 8, 4);
    EXPECT_EQ(tag, cSimulator::kTypeTag);

    cSimulator copy;
    // The copy needs the same object module, since the stored cursor id is looked up there.
    copy.Reset(&module);
    SetRandomSeed(1);
    RestoreReconFromHandle(copy, handle, nullptr);
    DisposeHandle(handle);
    EXPECT_EQ(GetRandomSeed(), 0x55AAu);
    EXPECT_EQ(copy.GetRunCursor(), b);
    EXPECT_EQ(copy.GetFunds(), 777);
    EXPECT_EQ(copy.GetGlobal(30), -7);
    EXPECT_EQ(std::memcmp(copy.Globals(), simulator.Globals(), sizeof(int16_t) * cSimulator::kGlobalCount), 0);
    // Both continue with the same own seed.
    b->SetError(0);
    b->onRun = nullptr;
    simulator.Tick(nullptr);
    // Both simulators resume at b, which already drew once before the save. Each must give it the
    // next number of the sequence, so the copy's tick has to repeat the value and not carry on
    // from it.
    const uint32_t drawn = b->draws.back();
    copy.Tick(nullptr);
    EXPECT_EQ(b->draws.back(), drawn);
}

TEST_F(SimulatorTest, BigEndianRecordReadsTheSame) {
    // The version 19 record with the bytes of each number turned round by its own width: two bytes
    // for globals and the cursor id, four for the rest. Reversing the data as one block would mix
    // up the fields.
    const std::string big =
        Raw("\x00\x09\x00\x03\x00\x00\x00\x00\x00\x00\x00\x07\x00\x0C\x00\x02\x07\xC6\x00\x00\x00\x4D\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\xFF\xFB\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x1F\x00\x00\x04\xD2\x00\x02\x00\x00\xC3\x50\x01\x02\x03\x04"
            "\xA0\xB0\xC0\xD0\xFF\xFF\xFE\xD4");
    MacHandle* handle = RecordHandle(19, big, 1);
    RestoreReconFromHandle(simulator, handle, nullptr);
    DisposeHandle(handle);
    EXPECT_EQ(simulator.GetGlobal(kGlobalYear), 1990);
    EXPECT_EQ(simulator.GetGlobal(20), -5);
    EXPECT_EQ(simulator.GetTickCount(), 1234);
    EXPECT_EQ(simulator.GetFunds(), 49700);
    EXPECT_EQ(GetRandomSeed(), 0xA0B0C0D0u);
}

// Each version's record lacks its last byte, so the error comes only after nearly everything has
// been read. The values read must therefore be held back until the whole record is in, or the
// clock and the seed would already have changed.
TEST_F(SimulatorTest, ShortRecordsAreRefusedWithoutChangingAnything) {
    for (const VersionCase& c : kVersionCases) {
        simulator.Reset(&module);
        SetRandomSeed(8);
        MacHandle* handle = RecordHandle(c.version, c.data.substr(0, c.data.size() - 1));
        EXPECT_THROW(RestoreReconFromHandle(simulator, handle, nullptr), ReconError) << c.version;
        DisposeHandle(handle);
        EXPECT_EQ(simulator.GetGlobal(kGlobalHour), 1) << c.version;
        EXPECT_EQ(simulator.GetTickCount(), 0) << c.version;
        EXPECT_EQ(simulator.GetFunds(), 2000) << c.version;
        EXPECT_EQ(GetRandomSeed(), 8u) << c.version;
    }
}

TEST_F(SimulatorTest, RecordsWithoutARunnableClockAreRefusedWithoutChangingAnything) {
    const std::string good = kGlobals32 + kTickCursor + kFunds + kSeeds + kPending;
    // Each case overwrites one field of a good record at a byte offset. Globals take two bytes, so
    // minute, global 5, is at 10 and month, global 7, at 14; the tick count follows all 32 at 64.
    // The bytes C2 88 read as 0x88C2, which is -30526 as a signed 16-bit number.
    const struct {
        size_t at;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {64, Raw("\x83\x6F\x6D\x37"), "tick count 929918851"},  // garbage: 929918851 ticks overflow the ms clock
        {64, Raw("\xFF\xFF\xFF\xFF"), "tick count -1"},
        {0, Raw("\x18\x00"), "hour 24"},
        {10, Raw("\xC2\x88"), "minute -30526"},
        {12, Raw("\x3C\x00"), "clock units 60"},
        {2, Raw("\x00\x00"), "day 0"},
        {14, Raw("\x0D\x00"), "month 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        simulator.Reset(&module);
        SetRandomSeed(8);
        std::string data = good;
        // The new bytes replace as many old ones, so the record keeps its length and is refused
        // for its value and not for being short.
        data.replace(c.at, c.bytes.size(), c.bytes);
        MacHandle* handle = RecordHandle(19, data);
        try {
            RestoreReconFromHandle(simulator, handle, nullptr);
            // Notes the failure without leaving the test, so the handle is still disposed of and
            // the remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const ReconError& error) {
            // The message must name the field and its value, which shows that the intended check
            // refused the record and not another one.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        DisposeHandle(handle);
        EXPECT_EQ(simulator.GetGlobal(kGlobalHour), 1);
        EXPECT_EQ(simulator.GetGlobal(kGlobalYear), 1997);
        EXPECT_EQ(simulator.GetTickCount(), 0);
        EXPECT_EQ(simulator.GetFunds(), 2000);
        EXPECT_EQ(GetRandomSeed(), 8u);
    }
}

TEST_F(SimulatorTest, RecordGoesThroughAHouseFileAsSIMI) {
    TempFolder folder;
    IFFResFile file;
    const PName path(folder.File("house.iff"));
    ASSERT_EQ(file.Create(path.bytes), 0);
    ASSERT_EQ(file.OpenPath(path.bytes), 0);
    simulator.SetGlobal(kGlobalDay, 29);
    simulator.SetFunds(31337);
    ASSERT_EQ(SaveReconToResFile(simulator, ReconStream::kSaveVersion, &file, 1), 0);
    EXPECT_EQ(file.CountResources(cSimulator::kTypeTag), 1);

    cSimulator loaded;
    // Starts from defaults, day 15 and funds 2000, so that 29 and 31337 can only come from the
    // file.
    loaded.Reset(&module);
    uint32_t version = 0;
    ASSERT_EQ(LoadReconFromResFile(loaded, &file, 1, &version), 0);
    EXPECT_EQ(version, ReconStream::kSaveVersion);
    EXPECT_EQ(loaded.GetGlobal(kGlobalDay), 29);
    EXPECT_EQ(loaded.GetFunds(), 31337);
    // A missing id is reported as a result code, while a malformed record in the tests above
    // throws.
    EXPECT_EQ(LoadReconFromResFile(loaded, &file, 2, nullptr), kResErrNotFound);
}

}  // namespace
