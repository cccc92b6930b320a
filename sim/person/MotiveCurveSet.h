// The nine motive curves of one person, each scoring one motive: they give the person's happiness and
// score how much an interaction's advertised motive changes would raise it.
#pragma once

#include <cstdint>

#include "resfile/base/MacHandle.h"
#include "sim/person/MotiveCurve.h"

class iResFile;
class StringSet;

class MotiveCurveSet {
public:
    static constexpr int32_t kCurveCount = 9;
    // The motive each curve scores.
    static constexpr int16_t kScoredMotive[kCurveCount] = {5, 6, 7, 8, 9, 11, 13, 14, 15};
    // The string set of curve texts in the global behaviour file, when the person's definition names none.
    static constexpr int16_t kDefaultCurveSet = 300;
    // The string set of motive names in the game's resource file.
    static constexpr int16_t kMotiveNameSet = 138;
    // Characters of a curve text that are read.
    static constexpr int32_t kMaxTextLength = 255;

    // The built-in curves, scoring `motives` (the person's sixteen values).
    explicit MotiveCurveSet(const float* motives);

    // Curve k from string k + 1 of string set `id`: each "(x,y)" is a point, after (-100, -100). 0, or
    // the string set's error (the curves are then left as they were).
    [[nodiscard]] OSErr Load(iResFile* file, int16_t id);
    // The same from strings already loaded.
    void LoadFromStrings(const StringSet& strings);
    // Curve k from one text.
    void ParseCurve(int32_t k, const char* text);

    float GetHappiness() const;
    // The happiness if every scored motive changed by scale x its entry of the advertisement block (16
    // signed words, one per motive).
    float ScoreAdvertisement(const int16_t* block, float scale) const;
    // Writes every curve's value from -100 to 100 as a tab-separated table headed by the motive names
    // (from `names`, null: none); false when the file cannot be opened.
    bool DumpValues(const char* fileName, const StringSet* names) const;

    const MotiveCurve& GetCurve(int32_t k) const { return curves_[k]; }

private:
    const float* motives_;
    MotiveCurve curves_[kCurveCount];
};
