// The radio's sample content: the folders the radio looks for, and kinds that sound unlike each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tools/shellmake/RadioContent.h"
#include "tools/shellmake/SoundEffects.h"

namespace {

// Checks the radio's sample content in two ways: by the paths in RadioFiles() and by the sound of
// the samples themselves. The first test looks for the expected station, language and commercial
// paths. The second reduces each file that has samples to three measured traits, groups these by
// the kind KindOf reads from the path, and compares the extremes of one group with those of
// another. Nothing is written to disk; both tests work on the list in memory.
bool Has(const std::vector<RadioFile>& files, const std::string& path) {
    return std::any_of(files.begin(), files.end(), [&](const RadioFile& f) { return f.path == path; });
}

struct Traits {
    double seconds;
    double crossingsPerSecond;
    double envelopeSpread;  // deviation over mean of the level in 50 ms windows: steady is low
};

// Needs at least one full window that is not silent, since the spread is divided by the mean
// level. Levels that are half 0 and half 1000 have mean 500 and deviation 500, so a spread of 1; a
// constant level gives 0.
Traits TraitsOf(const std::vector<int16_t>& s) {
    const double rate = kSoundSampleRate;
    // Only upward crossings count, so a pure tone scores once per cycle: 440 Hz gives about 440
    // per second.
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        crossings += s[i - 1] < 0 && s[i] >= 0 ? 1 : 0;
    // 22050 / 20 is 1102 in whole samples; a shorter remainder at the end is left out of the
    // levels.
    const size_t window = kSoundSampleRate / 20;
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    double mean = 0.0;
    for (double l : levels)
        mean += l / static_cast<double>(levels.size());
    double spread = 0.0;
    for (double l : levels)
        spread += (l - mean) * (l - mean) / static_cast<double>(levels.size());
    const double seconds = static_cast<double>(s.size()) / rate;
    return Traits{seconds, crossings / seconds, std::sqrt(spread) / mean};
}

// Commercials sit at the top level, so their pattern has no leading slash. A path that fits no
// kind gives an empty string.
std::string KindOf(const std::string& path) {
    for (const char* kind : {"/music/", "/dj/", "/jingle/", "commercl/"})
        if (path.find(kind) != std::string::npos)
            return kind;
    return path.find("welcome") != std::string::npos ? "welcome" : "";
}

TEST(RadioContent, TwoStationsOneWithAWelcomeAndEveryKindInBothLanguages) {
    const std::vector<RadioFile> files = RadioFiles();
    for (const char* path : {"stations/Tunes/TUNE.id", "stations/Tunes/Tovis Tunes.dsc", "stations/Tunes/welcome.wav",
                             "stations/Reeds/REED.id", "stations/Reeds/Reed Radio.dsc"})
        EXPECT_TRUE(Has(files, path)) << path;
    EXPECT_FALSE(Has(files, "stations/Reeds/welcome.wav"));
    for (const std::string station : {"Tunes", "Reeds"}) {
        EXPECT_TRUE(Has(files, "stations/" + station + "/music/tune1.wav"));
        for (const std::string language : {"English", "French"}) {
            EXPECT_TRUE(Has(files, "stations/" + station + "/dj/" + language + "/talk1.wav"));
            EXPECT_TRUE(Has(files, "stations/" + station + "/jingle/" + language + "/jingle.wav"));
            EXPECT_TRUE(Has(files, "commercl/" + language + "/ad1.wav"));
        }
    }
}

TEST(RadioContent, EachKindSoundsUnlikeTheOthers) {
    std::map<std::string, std::vector<Traits>> kinds;
    for (const RadioFile& file : RadioFiles())
        if (!file.samples.empty())
            kinds[KindOf(file.path)].push_back(TraitsOf(file.samples));
    // The traits are never negative, so 0 is a sound starting value. A kind with no samples makes
    // at() throw, so a comparison cannot pass on an empty group.
    auto most = [&](const std::string& kind, double Traits::*trait) {
        double value = 0.0;
        for (const Traits& t : kinds.at(kind))
            value = std::max(value, t.*trait);
        return value;
    };
    auto least = [&](const std::string& kind, double Traits::*trait) {
        double value = 1e9;
        for (const Traits& t : kinds.at(kind))
            value = std::min(value, t.*trait);
        return value;
    };
    // Tunes are the long, steady items; talk and commercials come and go in syllables.
    EXPECT_GT(least("/music/", &Traits::seconds), most("/dj/", &Traits::seconds));
    EXPECT_GT(least("/music/", &Traits::seconds), most("commercl/", &Traits::seconds));
    // Even the least steady tune must be steadier than the steadiest talk, so the groups may not
    // overlap at all.
    EXPECT_LT(most("/music/", &Traits::envelopeSpread), least("/dj/", &Traits::envelopeSpread));
    EXPECT_LT(most("/music/", &Traits::envelopeSpread), least("commercl/", &Traits::envelopeSpread));
    // Jingles ring far above everything else; commercials are brighter than the DJ's voice.
    for (const char* other : {"/music/", "/dj/", "commercl/", "welcome"})
        EXPECT_GT(least("/jingle/", &Traits::crossingsPerSecond), 2 * most(other, &Traits::crossingsPerSecond));
    EXPECT_GT(least("commercl/", &Traits::crossingsPerSecond), most("/dj/", &Traits::crossingsPerSecond));
    // The welcome is the steadiest of all.
    EXPECT_LT(most("welcome", &Traits::envelopeSpread), least("/music/", &Traits::envelopeSpread));
}

}  // namespace
