/*
 * Advances a person's motives by one step per Update: energy and day rhythm drive each other, the
 * rhythm sets how fast hunger and others fall, and seven motives average into a mood that feeds
 * slower ones. The order matters, as later steps read what earlier ones changed. The snapshot
 * taken at the end lets the next Update see how far hunger was raised in between, for example by
 * AddToMotive.
 */
#include "sim/person/MotiveModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNeedThreshold[MotiveModel::kCount] = {-100, -100, -100, -100, -100, -70, -50, -50,
                                                       -70,  -50,  -100, -100, -60,  -50, -50, -50};
constexpr int16_t kNeedWeight[MotiveModel::kCount] = {0, 0, 0, 0, 0, 1, 3, 2, 4, 5, 0, 7, 6, 10, 9, 8};

// Clamps into the motive range; a value that is not a number becomes 0, so that nothing poisons the
// person's motives or its save.
float ClampMotive(float value) {
    if (std::isnan(value)) {
        return 0.0f;
    }
    return std::clamp(value, MotiveModel::kMinimum, MotiveModel::kMaximum);
}

}  // namespace

MotiveModel::MotiveModel() {
    std::fill(values, values + kCount, 0.0f);
    std::fill(snapshot, snapshot + kCount, 0.0f);
    values[kEnergy] = 70.0f;
    values[kDayRhythm] = 20.0f;
    values[kHunger] = -40.0f;
}

void MotiveModel::Update(const int16_t* personData, int16_t dayPeriod) {
    float* m = values;
    if (++counter >= kCounterWrap) {
        counter = 0;
    }

    // Energy moves against the sign of the rhythm, then the rhythm moves with the sign of the new
    // energy. From 70 and 20, outside the sinking period, energy goes to 69.81 and the rhythm
    // gains 69.81 * 0.0002 * 80, about 1.1.
    const float m5 = m[kEnergy];
    const float m11 = m[kDayRhythm];
    if (m5 > 0.0f) {
        m[kEnergy] -= m11 > 0.0f ? 0.01f * m11 : (100.0f - m5) * 0.02f * 0.01f * m11;
    } else {
        m[kEnergy] -= m11 > 0.0f ? (m5 + 100.0f) * 0.02f * 0.01f * m11 : 0.013157895f * m11;
    }
    m[kEnergy] += dayPeriod == kDayPeriodSinking ? -0.01f : 0.01f;

    const float now5 = m[kEnergy];
    if ((now5 > 0.0f) == (m11 > 0.0f)) {
        const float room = m11 > 0.0f ? 100.0f - m11 : m11 + 100.0f;
        m[kDayRhythm] += now5 * 0.01f * 0.02f * room;
    } else {
        m[kDayRhythm] += now5 * 0.01f;
    }

    // Has to come before hunger's own fall below, so that only changes made since the last Update
    // count. A new model's -40 against a snapshot of 0 is no rise.
    const float eaten = m[kHunger] - snapshot[kHunger];
    if (eaten > 0.0f) {
        m[kEnergy] += 0.25f * eaten;
        m[kRhythmFalling9] -= 0.25f * eaten;
    }

    m[kFalling] -= 0.5f;

    // A hunger rate of 40 or more would make the divisor 0 or negative: the hunger would become a NaN
    // or rise by itself. The divisor stays at least 1.
    const float divisor = std::max(1.0f, 800.0f - 20.0f * static_cast<float>(personData[kPersonWordHungerRate]));
    m[kHunger] -= (m[kDayRhythm] + 100.0f) / divisor * ((m[kHunger] + 100.0f) * 0.01f);

    if (m[kDayRhythm] > 0.0f) {
        m[kComfortFalling] -= 0.04f * static_cast<float>(personData[kPersonWordComfortRate]) + 0.1f;
        m[kRhythmHalved] -= 0.25f;
        m[kRhythmFalling8] -= 0.15f;
        m[kRhythmFalling9] -= 0.3f;
    } else {
        m[kRhythmHalved] *= 0.5f;
        m[kRhythmFalling8] -= 0.1f;
        m[kRhythmFalling9] -= 0.2f;
    }

    const float mood = (m[kHunger] + m[kFalling] + m[kRhythmFalling8] + m[kRhythmFalling9] + m[kRhythmHalved] +
                        m[kComfortFalling] + m[kRoomScore]) *
                       0.14285715f;
    m[kMood] = mood;
    // Running averages: 719 parts old to 1 new here, 5039 to 1 in the next. The smooth one follows
    // the slowest, so it comes last.
    m[kMoodLong] = (mood + 719.0f * m[kMoodLong]) * 0.0013888889f;
    m[kMoodVeryLong] = (mood + 5039.0f * m[kMoodVeryLong]) * 0.0001984127f;
    m[kMoodSmooth] = (m[kMoodVeryLong] + 9.0f * m[kMoodSmooth]) * 0.1f;

    for (int16_t i = 0; i < kCount; ++i) {
        m[i] = ClampMotive(m[i]);
        snapshot[i] = m[i];
    }
}

void MotiveModel::AddToMotive(int16_t index, float amount) {
    if (index >= 0 && index < kCount) {
        values[index] = ClampMotive(values[index] + amount);
    }
}

int16_t MotiveModel::FindWorstMotive() const {
    int16_t worst = -1;
    float lowest = 0.0f;
    for (int16_t i = 5; i < kCount; ++i) {
        // Starting from 0, only negative values count, and of equal ones the lower index wins; -1
        // means that none qualified.
        if (i != 10 && values[i] < lowest) {
            lowest = values[i];
            worst = i;
        }
    }
    return worst;
}

int16_t MotiveModel::GetNeed(int16_t index, float* urgency) const {
    if (index < 0 || index >= kCount) {
        *urgency = 0.0f;
        return 0;
    }
    const float threshold = kNeedThreshold[index];
    const float difference = values[index] - threshold;
    *urgency = difference;
    // With a threshold of -100 the division below would be by 0, but values from -100 up return
    // here. For threshold -50 and value -75 the urgency is 0.4 + 0.6 * 25 / 50 = 0.7.
    if (difference > -0.1f) {
        return 0;
    }
    *urgency = 0.4f - 0.6f * difference / (threshold + 100.0f);
    return kNeedWeight[index];
}
