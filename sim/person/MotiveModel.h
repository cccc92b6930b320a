// A person's sixteen motives: values from -100 to 100 that the behaviour trees read and change, and that
// decay and recover by themselves once per update (every 60 ticks of the person).
#pragma once

#include <cstdint>

class MotiveModel {
public:
    static constexpr int16_t kCount = 16;
    // The motives that the model's own rules name, by index.
    enum Motive : int16_t {
        kMoodSmooth = 0,
        kMoodVeryLong = 1,
        kMoodLong = 2,
        kMood = 3,
        kEnergy = 5,  // coupled to the day rhythm
        kFalling = 6,
        kHunger = 7,
        kRhythmFalling8 = 8,
        kRhythmFalling9 = 9,
        kDayRhythm = 11,
        kRoomScore = 13,
        kComfortFalling = 14,
        kRhythmHalved = 15,
    };
    static constexpr float kMinimum = -100.0f;
    static constexpr float kMaximum = 100.0f;
    // The update counter wraps to 0 here.
    static constexpr int32_t kCounterWrap = 100;
    // The part of the day (simulation global 4) in which the day rhythm sinks.
    static constexpr int16_t kDayPeriodSinking = 2;
    // Person data words the update reads.
    static constexpr int16_t kPersonWordHungerRate = 4;
    static constexpr int16_t kPersonWordComfortRate = 6;

    MotiveModel();

    // One update. `personData` holds the owner's person data words (at least 7); `dayPeriod` is the
    // simulation's part of the day.
    void Update(const int16_t* personData, int16_t dayPeriod);
    // Adds and clamps to -100..100; an index outside 0-15 does nothing.
    void AddToMotive(int16_t index, float amount);
    // Among motives 5-9 and 11-15 the lowest below 0 (first on a tie); -1 when none is below 0.
    int16_t FindWorstMotive() const;
    // The motive's weight when it is urgent (urgency in *urgency), else 0; the urgency is then the
    // distance above the motive's threshold.
    int16_t GetNeed(int16_t index, float* urgency) const;

    float values[kCount];
    // The values at the end of the last update.
    float snapshot[kCount];
    int32_t counter = 0;
    int32_t reserved = 0;
    // Tick count of the last update (kept by the person).
    int32_t lastUpdate = 0;
};
