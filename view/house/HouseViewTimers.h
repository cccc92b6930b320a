// The house view's profiling stopwatches, one per stage of its update; the leading blanks of the labels
// show the nesting in the profiling display.
#pragma once

#include <cstdint>

class CycleStopwatch;

enum HouseViewTimer : int32_t {
    kTimerUpdateWorld,
    kTimerFastScroll,
    kTimerStaticRedraw,
    kTimerStaticRow,
    kTimerClearToBlue,
    kTimerTerrainRedraw,
    kTimerFloorsRedraw,
    kTimerStaticObjectRedraw,
    kTimerWallsRedraw,
    kTimerViewportClear,
    kTimerDynamicRedraw,
    kTimerStartRoomCutaway,
    kTimerStopRoomCutaway,
    kTimerPolyRender,
    kHouseViewTimerCount,
};

CycleStopwatch& GetHouseViewTimer(HouseViewTimer timer);
const char* GetHouseViewTimerLabel(HouseViewTimer timer);
// Adds the stopwatches to the profiling list, those not in it already.
void RegisterHouseViewTimers();

// Times a scope with one of the stopwatches.
class HouseViewTiming {
public:
    explicit HouseViewTiming(HouseViewTimer timer);
    ~HouseViewTiming();
    HouseViewTiming(const HouseViewTiming&) = delete;
    HouseViewTiming& operator=(const HouseViewTiming&) = delete;

private:
    CycleStopwatch& stopwatch_;
};
