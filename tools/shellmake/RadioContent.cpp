/*
 * Synthesises the radio's sounds and writes them to a folder tree. The Add functions mix one note,
 * bell, syllable or drum hit into a buffer of doubles; Tune, Talk, Jingle, Commercial and Welcome
 * lay these out in time, and ToSamples scales the finished buffer to 16 bits. AddStation collects
 * one station's files, RadioFiles adds the commercials, and WriteRadioFolder stores the whole
 * list. Levels matter only relative to each other within one sound, since each sound is scaled to
 * the same peak at the end.
 */
#include "tools/shellmake/RadioContent.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "resfile/base/MathConstants.h"
#include "tools/common/ShownPath.h"
#include "tools/shellmake/SoundEffects.h"

namespace {

// WriteRadioFolder stores the files at this same rate; if the two differed, pitch and length would
// both be off.
constexpr double kRateHz = kSoundSampleRate;
// Below the sound effects' level, so that effects stay heard over the radio.
constexpr double kRadioPeak = 0.5 * 32767.0;

using Wave = std::vector<double>;

// The length is fixed here: the Add functions mix into the buffer and never lengthen it, so
// whatever runs past its end is cut.
Wave Blank(double seconds) {
    return Wave(static_cast<size_t>(seconds * kRateHz), 0.0);
}

// Each 12 semitones double the frequency: 0 gives 440 Hz, 12 gives 880 Hz and -9 about 261.6 Hz.
double Hertz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A note with a soft attack and release; `bright` adds odd harmonics (a reedy tone) to the sine.
void AddNote(Wave& w, double start, double length, double hertz, double level, double bright) {
    // A note starting past the end of the buffer leaves `from` at or above `to` and adds nothing.
    const size_t from = static_cast<size_t>(start * kRateHz);
    const size_t to = std::min(w.size(), static_cast<size_t>((start + length) * kRateHz));
    for (size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / kRateHz;
        // The smallest of the three wins: a 20 ms rise, full level, then a 50 ms fall to zero. A
        // note of 0.27 s is at full level from 0.02 s to 0.22 s.
        const double envelope = std::min({1.0, t / 0.02, (length - t) / 0.05});
        const double phase = kTwoPi * hertz * t;
        const double tone = std::sin(phase) + bright * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        w[i] += level * envelope * tone;
    }
}

// A struck bell with a frequency-modulated shimmer, fading over `decay` seconds.
void AddChime(Wave& w, double start, double hertz, double level, double decay) {
    // There is no length: the bell rings until the buffer ends, so the caller has to leave room
    // for the decay.
    for (size_t i = static_cast<size_t>(start * kRateHz); i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRateHz - start;
        // The modulation fades along with the loudness, so the strike is rich and the tail close
        // to a plain sine. The factor 3.5 is not a whole number, which puts the side tones off the
        // harmonics, as in a bell.
        const double modulator = 2.0 * std::exp(-t / decay) * std::sin(kTwoPi * hertz * 3.5 * t);
        w[i] += level * std::exp(-t / decay) * std::sin(kTwoPi * hertz * t + modulator);
    }
}

// A voice-like syllable: a buzz at `pitch` whose harmonics are shaped by two formants of a vowel,
// with the pitch falling slightly as speech does.
void AddSyllable(Wave& w, double start, double length, double pitch, int vowel, double level) {
    static const double kFormants[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
    // The double remainder keeps the index within 0 to 4 for negative vowels too: -1 gives 4.
    const double* f = kFormants[(vowel % 5 + 5) % 5];
    const size_t from = static_cast<size_t>(start * kRateHz);
    const size_t to = std::min(w.size(), static_cast<size_t>((start + length) * kRateHz));
    for (size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / kRateHz;
        // Half a sine wave, zero at both ends, so that syllables start and stop without a click.
        const double envelope = std::sin(3.14159265 * t / length);
        const double f0 = pitch * (1.0 - 0.15 * t / length);
        double sum = 0.0;
        // Harmonics stop at 3500 Hz, above every formant in the table. At 110 Hz that is 31 of
        // them, since 32 * 110 is 3520.
        for (int h = 1; h * f0 < 3500.0; ++h) {
            const double hz = h * f0;
            // Each formant is a resonance curve: a harmonic right on the first one gets weight 1
            // from it, and one 120 Hz away gets half. The second formant is weaker, at 0.6, and
            // wider.
            const double weight =
                1.0 / (1.0 + std::pow((hz - f[0]) / 120.0, 2)) + 0.6 / (1.0 + std::pow((hz - f[1]) / 160.0, 2));
            sum += weight * std::sin(kTwoPi * hz * t);
        }
        w[i] += level * envelope * sum;
    }
}

// A drum hit: a falling low sine with a click of noise.
void AddKick(Wave& w, double start, double level) {
    // Set afresh on each call, so every kick has the same click.
    uint32_t noise = 0x1234567u;
    const size_t from = static_cast<size_t>(start * kRateHz);
    const size_t to = std::min(w.size(), from + static_cast<size_t>(0.15 * kRateHz));
    double phase = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / kRateHz;
        // The phase is summed sample by sample because the frequency changes, from 150 Hz at the
        // start towards 60 Hz; multiplying the current frequency by t would bend the pitch
        // wrongly.
        phase += kTwoPi * (60.0 + 90.0 * std::exp(-t / 0.03)) / kRateHz;
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits of the noise, scaled to run from -1 to just below 1, and gone within a
        // few milliseconds.
        const double click = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::exp(-t / 0.004);
        w[i] += level * (std::exp(-t / 0.06) * std::sin(phase) + 0.4 * click);
    }
}

// A tune: `bars` bars of four beats, melody notes (semitones from A4, 99 a rest) over a bass line.
Wave Tune(const std::vector<int>& melody, const std::vector<int>& bass, double beat, double bright) {
    // The melody alone sets the length, one entry to a beat, plus 0.3 s of tail: 16 entries at 0.3
    // s make 5.1 s. The bass needs one note for every four melody entries.
    Wave w = Blank(static_cast<double>(melody.size()) * beat + 0.3);
    for (size_t n = 0; n < melody.size(); ++n)
        if (melody[n] != 99)
            AddNote(w, static_cast<double>(n) * beat, beat * 0.9, Hertz(melody[n]), 0.5, bright);
    // Taking off 24 puts the bass two octaves below the notes as written.
    for (size_t n = 0; n < bass.size(); ++n)
        AddNote(w, static_cast<double>(n) * beat * 4, beat * 3.8, Hertz(bass[n] - 24), 0.35, 0.0);
    return w;
}

// DJ talk: runs of syllables with short pauses between words.
Wave Talk(double pitch, int seed, double seconds) {
    Wave w = Blank(seconds);
    double at = 0.05;
    // n counts syllables across words and picks their length, pitch and vowel, so a given seed
    // always yields the same talk. It must not start negative, or the remainders below would go
    // negative too.
    int n = seed;
    while (at < seconds - 0.4) {
        // Two to four syllables, fixed before the inner loop moves n on. From seed 0 the first
        // word has 2, and the next, starting at n = 2, has 4.
        const int syllables = 2 + n % 3;
        // The longest syllable lasts 0.24 s, so one starting more than 0.3 s before the end is
        // never cut off.
        for (int s = 0; s < syllables && at < seconds - 0.3; ++s, ++n) {
            const double length = 0.12 + 0.04 * (n * 7 % 4);
            AddSyllable(w, at, length, pitch * (1.0 + 0.05 * (n % 3)), n * 3 + seed, 0.5);
            at += length + 0.02;
        }
        at += 0.12;
    }
    return w;
}

// A jingle: a quick rising run of chimes ending on a held chord.
Wave Jingle(const std::vector<int>& run) {
    Wave w = Blank(0.1 * static_cast<double>(run.size()) + 1.2);
    for (size_t n = 0; n < run.size(); ++n)
        AddChime(w, 0.1 * static_cast<double>(n), Hertz(run[n] + 12), 0.5, 0.25);
    const double end = 0.1 * static_cast<double>(run.size());
    // The chord is the last three notes of the run, struck together once the run is over. The run
    // needs at least three notes, because the subtraction is unsigned. With four notes the chord
    // falls at 0.4 s of 1.6 s.
    for (size_t n = run.size() - 3; n < run.size(); ++n)
        AddChime(w, end, Hertz(run[n] + 12), 0.4, 0.5);
    return w;
}

// A commercial: fast, bright talk over a four-to-the-floor beat, with a two-note chime to close.
Wave Commercial(double pitch, int seed, double seconds) {
    // The talk stops 0.6 s early and the buffer is then lengthened with silence, which leaves the
    // closing chimes clear of the voice.
    Wave w = Talk(pitch, seed, seconds - 0.6);
    w.resize(static_cast<size_t>(seconds * kRateHz), 0.0);
    // In a 3 s commercial the last kick falls at 2.25 s and ends at 2.4 s, just as the first chime
    // starts.
    for (double beat = 0.0; beat < seconds - 0.7; beat += 0.25)
        AddKick(w, beat, 0.6);
    AddChime(w, seconds - 0.6, Hertz(7), 0.5, 0.2);
    AddChime(w, seconds - 0.35, Hertz(0), 0.5, 0.2);
    return w;
}

// The welcome: three slow chords, held.
Wave Welcome() {
    // Chords start one second apart and last 1.1 s, so each overlaps the next slightly; the last
    // ends at 3.1 s, inside the buffer.
    Wave w = Blank(3.2);
    const int chords[3][3] = {{-9, -5, -2}, {-7, -3, 0}, {-2, 2, 5}};
    for (int c = 0; c < 3; ++c)
        for (int note : chords[c])
            AddNote(w, 1.0 * c, 1.1, Hertz(note), 0.3, 0.6);
    return w;
}

// Finds the loudest sample first, then scales so that it lands on kRadioPeak. A silent buffer has
// peak 0 and stays silent instead of dividing by it.
std::vector<int16_t> ToSamples(Wave w) {
    double peak = 0.0;
    for (double v : w)
        peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(w.size());
    for (size_t i = 0; i < w.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(peak > 0.0 ? w[i] / peak * kRadioPeak : 0.0));
    // Never start or stop on a step.
    const size_t edge = std::min<size_t>(out.size() / 2, 110);
    for (size_t i = 0; i < edge; ++i) {
        out[i] = static_cast<int16_t>(out[i] * static_cast<double>(i) / static_cast<double>(edge));
        out[out.size() - 1 - i] =
            static_cast<int16_t>(out[out.size() - 1 - i] * static_cast<double>(i) / static_cast<double>(edge));
    }
    return out;
}

struct Language {
    const char* folder;
    double pitch;  // the speaker's voice
    int key;       // jingles in their own key
};
// The key is in semitones: the French jingles sound 5 higher than the English ones of the same
// station.
constexpr Language kLanguages[] = {{"English", 110.0, 0}, {"French", 165.0, 5}};

void AddStation(std::vector<RadioFile>& files, const std::string& folder, const char* id, const char* description,
                bool welcome, double bright, int transpose) {
    // The id and the description are carried by file names, so those two entries have no samples.
    // `transpose` shifts tunes and jingles together, which keeps a station in one key.
    const std::string base = "stations/" + folder + "/";
    files.push_back({base + id + ".id", {}});
    files.push_back({base + description + ".dsc", {}});
    if (welcome)
        files.push_back({base + "welcome.wav", ToSamples(Welcome())});
    // Sixteen beats each, with four bass notes to match; a rest takes up a beat like any note.
    const std::vector<std::vector<int>> melodies = {
        {0, 2, 4, 5, 7, 5, 4, 2, 0, 4, 7, 12, 7, 4, 0, 99},
        {12, 11, 9, 7, 9, 11, 12, 99, 7, 5, 4, 2, 4, 5, 7, 99},
        {-5, 0, 4, 0, 2, 5, 9, 5, 4, 7, 11, 7, 12, 7, 0, 99},
    };
    const std::vector<std::vector<int>> basses = {{0, 5, 7, 0}, {0, -3, 5, 7}, {-5, 2, 0, -5}};
    for (size_t t = 0; t < melodies.size(); ++t) {
        std::vector<int> melody = melodies[t];
        // The rest marker must not be shifted, or Tune would play it as a very high note.
        for (int& note : melody)
            note = note == 99 ? 99 : note + transpose;
        std::vector<int> bass = basses[t];
        for (int& note : bass)
            note += transpose;
        files.push_back({base + "music/tune" + std::to_string(t + 1) + ".wav",
                         ToSamples(Tune(melody, bass, 0.3 + 0.05 * static_cast<double>(t), bright))});
    }
    for (const Language& language : kLanguages) {
        // Talk needs a seed that is not negative, hence the absolute value: a station transposed
        // by -3 uses seeds 3 and 8.
        for (int n = 0; n < 2; ++n)
            files.push_back({base + "dj/" + language.folder + "/talk" + std::to_string(n + 1) + ".wav",
                             ToSamples(Talk(language.pitch, n * 5 + std::abs(transpose), 2.5))});
        files.push_back({base + "jingle/" + language.folder + "/jingle.wav",
                         ToSamples(Jingle({0 + language.key + transpose, 4 + language.key + transpose,
                                           7 + language.key + transpose, 12 + language.key + transpose}))});
    }
}

}  // namespace

std::vector<RadioFile> RadioFiles() {
    std::vector<RadioFile> files;
    AddStation(files, "Tunes", "TUNE", "Tovis Tunes", true, 0.2, 0);
    AddStation(files, "Reeds", "REED", "Reed Radio", false, 1.0, -3);
    // Commercials lie outside the station folders, so they are made once per language. The raised
    // pitch, 198 Hz for English against 110 Hz for the DJ, sets them apart from the talk.
    for (const Language& language : kLanguages)
        for (int n = 0; n < 2; ++n)
            files.push_back({std::string("commercl/") + language.folder + "/ad" + std::to_string(n + 1) + ".wav",
                             ToSamples(Commercial(language.pitch * 1.8, n * 3 + 1, 3.0))});
    return files;
}

// Renders everything before writing anything, then stops at the first file that fails; files
// written before it stay. `error` is set only on failure and must then point to a string.
bool WriteRadioFolder(const std::filesystem::path& folder, std::string* error) {
    for (const RadioFile& file : RadioFiles()) {
        const std::filesystem::path path = folder / file.path;
        // The result is not looked at here: if the folder could not be made, writing the file into
        // it fails and reports that.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (path.extension() == ".wav") {
            if (!WriteWaveFile(path, file.samples, kSoundSampleRate, error))
                return false;
            continue;
        }
        // Only the name of an id or description file counts.
        std::ofstream marker(path, std::ios::binary | std::ios::trunc);
        if (!marker) {
            *error = "cannot write " + tools::ShownPath(path);
            return false;
        }
    }
    return true;
}
