/*
 * Synthesises the game's sound effects and interface sounds and writes them as wave files. Two
 * tables of recipes pair each sound's description with a function that mixes tones and noise
 * bursts into a buffer of doubles; a lookup by file name runs that function and passes the result
 * through Finish. WriteSoundEffectFile then has StoredSamples convert this to the rate, sample
 * size and channels the description asks for. WriteWaveFile is the plainer way out, for mono
 * 16-bit samples of any origin.
 */
#include "tools/shellmake/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "resfile/base/MathConstants.h"
#include "resfile/riff/WaveFile.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

namespace {

// Sounds are all rendered in mono at this rate; a lower rate or a second channel comes in only at
// StoredSamples.
constexpr double kRate = kSoundSampleRate;
// Loud enough to hear over the radio, with headroom for the sound system's mixing.
constexpr double kPeak = 0.7 * 32767.0;

// A fixed noise source: the same sequence in every build.
class Noise {
public:
    double Next() {
        // The product wraps at 32 bits, which the generator relies on. The low 8 bits are dropped
        // because they repeat soonest; the other 24 are scaled to run from -1 to just below 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

// Noise through a one-pole low-pass filter: `cutoff` in hertz.
class DullNoise {
public:
    // a_ is the share of the gap to the new sample that each step closes: near 1 for a high
    // cutoff, which lets most of the noise through, and near 0 for a low one, which leaves a
    // rumble.
    explicit DullNoise(double cutoff) : a_(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
    double Next() {
        value_ += a_ * (noise_.Next() - value_);
        return value_;
    }

private:
    Noise noise_;
    double a_;
    double value_ = 0.0;
};

using Signal = std::vector<double>;

Signal Silence(double seconds) {
    return Signal(static_cast<size_t>(seconds * kRate), 0.0);
}

double Time(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Adds a decaying sine from `start` seconds on.
void AddTone(Signal& s, double start, double hertz, double level, double decay) {
    // Runs to the end of the signal, so the signal's length has to leave room for the decay. After
    // `decay` seconds the tone is down to about 37 percent.
    for (size_t i = static_cast<size_t>(start * kRate); i < s.size(); ++i) {
        const double t = Time(i) - start;
        s[i] += level * std::exp(-t / decay) * std::sin(kTwoPi * hertz * t);
    }
}

// Adds a decaying burst of noise from `start` seconds on.
void AddBurst(Signal& s, double start, double cutoff, double level, double decay) {
    // A new source for each burst: bursts of the same cutoff are alike, and adding one does not
    // change the noise of the others.
    DullNoise noise(cutoff);
    for (size_t i = static_cast<size_t>(start * kRate); i < s.size(); ++i) {
        const double t = Time(i) - start;
        s[i] += level * std::exp(-t / decay) * noise.Next();
    }
}

// A bell: a struck fundamental with the inharmonic partials that make it ring rather than beep.
void AddBell(Signal& s, double start, double hertz, double level, double decay) {
    // Each row gives the partial's frequency, level and decay as multiples of the fundamental's.
    // Higher ones fade sooner: for a 659 Hz bell with a decay of 0.45 s, the top partial is at
    // about 3559 Hz and decays in 0.09 s.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.35, 0.4}, {5.4, 0.2, 0.2}};
    for (const auto& p : partials) {
        AddTone(s, start, hertz * p[0], level * p[1], decay * p[2]);
    }
}

Signal Tick() {
    Signal s = Silence(0.04);
    AddBurst(s, 0.0, 6000.0, 0.8, 0.004);
    AddTone(s, 0.0, 2400.0, 0.5, 0.006);
    return s;
}

Signal Chime() {
    Signal s = Silence(1.2);
    AddBell(s, 0.0, 659.0, 0.6, 0.45);
    return s;
}

// Two quick strokes of a small bell, high then higher: rung by the test skill of the sample people.
Signal TestChime() {
    Signal s = Silence(0.6);
    // The first stroke still rings when the second comes 0.15 s later; the two simply add up.
    AddBell(s, 0.0, 1319.0, 0.5, 0.12);
    AddBell(s, 0.15, 1760.0, 0.5, 0.15);
    return s;
}

Signal CashRegister() {
    Signal s = Silence(3.2);
    // The drawer's clatter, then the bell.
    AddBurst(s, 0.0, 3000.0, 0.9, 0.015);
    AddBurst(s, 0.05, 3000.0, 0.6, 0.01);
    AddBell(s, 0.08, 2093.0, 0.4, 0.18);
    AddBell(s, 0.08, 2637.0, 0.3, 0.15);
    // Then the coins poured into the tray, clinking less and less often.
    Noise chance;
    // Starts after the bells have mostly died away and stops at 3 s, leaving the last coin 0.2 s
    // to fade.
    double at = 0.75;
    for (int coin = 0; at < 3.0; ++coin) {
        // Each coin draws twice from the source, pitch first and then gap, so one more draw
        // anywhere would change every coin after it. Pitches fall between 3500 and 5000 Hz.
        const double pitch = 3500.0 + 1500.0 * (chance.Next() + 1.0) / 2.0;
        AddTone(s, at, pitch, 0.15, 0.02);
        // The gap grows by 3 ms with each coin: 0.04 to 0.08 s after the first, 0.10 to 0.14 s
        // after the twenty-first.
        at += 0.04 + 0.03 * coin / 10.0 + 0.02 * (chance.Next() + 1.0);
    }
    return s;
}

Signal Denied() {
    Signal s = Silence(0.36);
    // Two low buzzes, the second lower: "uh-uh".
    const struct { double start, length, hertz; } buzzes[] = {{0.0, 0.13, 220.0}, {0.18, 0.16, 185.0}};
    for (const auto& b : buzzes) {
        for (size_t i = static_cast<size_t>(b.start * kRate); i < s.size(); ++i) {
            const double t = Time(i) - b.start;
            // Each buzz has a fixed length and does not decay; its last 10 ms fall linearly to
            // zero, so stopping here makes no click.
            if (t >= b.length) {
                break;
            }
            const double phase = std::fmod(b.hertz * t, 1.0);
            // A square with softened edges: harsh, but not a pure beep.
            s[i] += 0.5 * std::tanh(4.0 * std::sin(kTwoPi * phase)) * std::min(1.0, (b.length - t) / 0.01);
        }
    }
    return s;
}

Signal Click() {
    Signal s = Silence(0.03);
    AddBurst(s, 0.0, 8000.0, 0.9, 0.002);
    AddTone(s, 0.0, 180.0, 0.5, 0.008);
    return s;
}

Signal Footstep(double hertz) {
    Signal s = Silence(0.09);
    // Both feet share this burst and differ only in the thud's pitch, so they sound like one pair
    // of shoes.
    AddBurst(s, 0.0, 900.0, 1.0, 0.02);
    AddTone(s, 0.0, hertz, 0.6, 0.02);
    return s;
}

Signal Explosion() {
    Signal s = Silence(1.0);
    // A long rumble, a short sharp crack and a 45 Hz thump, all struck at once.
    AddBurst(s, 0.0, 500.0, 1.0, 0.3);
    AddBurst(s, 0.0, 4000.0, 0.5, 0.05);
    AddTone(s, 0.0, 45.0, 0.6, 0.35);
    return s;
}

Signal Jackhammer() {
    Signal s = Silence(0.6);
    // Twenty blows a second, each a hard knock.
    for (double start = 0.0; start < 0.58; start += 0.05) {
        AddBurst(s, start, 2500.0, 0.8, 0.008);
        AddTone(s, start, 120.0, 0.4, 0.01);
    }
    return s;
}

// Keeps a sound's description and its renderer together, so that the list of effects and the
// lookup by name cannot drift apart.
struct Recipe {
    SoundEffect effect;
    std::function<Signal()> render;
};

const std::vector<Recipe>& Recipes() {
    // Built on the first call and kept until the program ends. Entries that give only a name and a
    // description take the rate, sample size and channels that SoundEffect sets by default; the
    // tick asks for half the rate in 8 bits, the cash register for two channels.
    static const std::vector<Recipe> recipes = {
        {{"tick.wav", "a clock's tick", kSoundSampleRate / 2, 8, 1}, Tick},
        {{"chime.wav", "a bell striking the hour"}, Chime},
        {{"test_chime.wav", "a small bell rung twice"}, TestChime},
        {{"cashreg.wav", "a cash register and its coins", kSoundSampleRate, 16, 2}, CashRegister},
        {{"denied.wav", "a refusal buzz"}, Denied},
        {{"click.wav", "a light switch"}, Click},
        {{"Person_Foot1.wav", "a footstep"}, [] { return Footstep(110.0); }},
        {{"Person_Foot2.wav", "the other foot"}, [] { return Footstep(95.0); }},
        {{"explode.wav", "an explosion"}, Explosion},
        {{"jackhammer.wav", "a jackhammer"}, Jackhammer},
    };
    return recipes;
}

// Scaled to the common peak, with a short fade at each end so that no effect starts or stops on a
// step.
std::vector<int16_t> Finish(Signal s) {
    const size_t fadeIn = static_cast<size_t>(0.001 * kRate);
    const size_t fadeOut = static_cast<size_t>(0.005 * kRate);
    // The fades come before the peak is measured: a click is loudest in its first millisecond,
    // which the fade-in lowers, and the scaling then makes up for it.
    for (size_t i = 0; i < s.size(); ++i) {
        double gain = 1.0;
        if (i < fadeIn) {
            gain = static_cast<double>(i) / static_cast<double>(fadeIn);
        }
        // Samples still to come after this one, so the last sample gets gain 0, as the first does.
        // Where the two fades meet in a very short sound, the lower gain holds.
        const size_t left = s.size() - 1 - i;
        if (left < fadeOut) {
            gain = std::min(gain, static_cast<double>(left) / static_cast<double>(fadeOut));
        }
        s[i] *= gain;
    }
    double peak = 0.0;
    for (const double v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    std::vector<int16_t> samples(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A silent signal has peak 0 and is written as zeros instead of being divided by it.
        samples[i] = static_cast<int16_t>(std::lround(peak > 0.0 ? s[i] / peak * kPeak : 0.0));
    }
    return samples;
}

std::vector<SoundEffect> EffectsOf(const std::vector<Recipe>& recipes) {
    std::vector<SoundEffect> out;
    for (const Recipe& r : recipes) {
        out.push_back(r.effect);
    }
    return out;
}

// The name has to match exactly, letter case included. A name that is not in the table gives an
// empty list, which is the only sign of the failure.
std::vector<int16_t> RenderFrom(const std::vector<Recipe>& recipes, const std::string& fileName) {
    for (const Recipe& r : recipes) {
        if (fileName == r.effect.fileName) {
            return Finish(r.render());
        }
    }
    return {};
}

}  // namespace

// Copied from the recipes once, in table order; the reference stays valid until the program ends.
const std::vector<SoundEffect>& SoundEffects() {
    static const std::vector<SoundEffect> effects = EffectsOf(Recipes());
    return effects;
}

std::vector<int16_t> RenderSoundEffect(const std::string& fileName) {
    return RenderFrom(Recipes(), fileName);
}

bool WriteWaveFile(const std::filesystem::path& path, const std::vector<int16_t>& samples, int32_t sampleRate,
                   std::string* error) {
    // The sound is written to a temporary path and Commit is called only after that has succeeded,
    // so each failure returns before it.
    tools::OutputFile output(path);
    if (!output.Ready()) {
        *error = output.Error();
        return false;
    }
    constexpr uint16_t kBytesPerSample = 2;
    const WaveFormat format{kWaveFormatPcm,
                            1,
                            static_cast<uint32_t>(sampleRate),
                            static_cast<uint32_t>(sampleRate) * kBytesPerSample,
                            kBytesPerSample,
                            8 * kBytesPerSample,
                            0};
    // The size is passed in bytes and again in sample frames; in mono a frame is one sample, so
    // 1000 samples are 2000 bytes and 1000 frames.
    const uint16_t stored =
        StoreWaveFile(output.TemporaryGamePath().c_str(), static_cast<uint32_t>(samples.size() * kBytesPerSample),
                      static_cast<uint32_t>(samples.size()), &format, reinterpret_cast<const uint8_t*>(samples.data()));
    if (stored != 0) {
        *error = "cannot write " + tools::ShownPath(path) + ": " + WaveErrorText(stored);
        return false;
    }
    if (!output.Commit()) {
        *error = output.Error();
        return false;
    }
    return true;
}

// Converts in three steps, rate, then channels, then sample size; each works on the result of the
// one before.
std::vector<uint8_t> StoredSamples(const SoundEffect& effect, const std::vector<int16_t>& samples) {
    std::vector<int16_t> mono = samples;
    // Half the rate is the one conversion done here; at any other rate the samples pass unchanged.
    // Each pair is averaged, which also softens the highest tones, and an odd last sample is
    // dropped. The sum is taken as int, so it cannot overflow.
    if (effect.sampleRate * 2 == static_cast<uint32_t>(kSoundSampleRate)) {
        mono.clear();
        for (size_t i = 0; i + 1 < samples.size(); i += 2)
            mono.push_back(static_cast<int16_t>((samples[i] + samples[i + 1]) / 2));
    }
    std::vector<int16_t> channels;
    if (effect.channels == 2) {
        // A constant-power pan from a quarter left to a quarter right.
        for (size_t i = 0; i < mono.size(); ++i) {
            // Runs from 22.5 to 67.5 degrees. The squares of cosine and sine add up to 1, so the
            // loudness holds steady as the sound moves.
            const double angle =
                kTwoPi / 16.0 + kTwoPi / 8.0 * static_cast<double>(i) / static_cast<double>(mono.size());
            // Left comes first, then right, as a wave file interleaves them. The factor is about
            // 0.87 at most, at the near end of the pan, and 0.67 on both sides in the middle, so
            // no sample can overflow.
            channels.push_back(static_cast<int16_t>(std::lround(mono[i] * std::cos(angle) * std::sqrt(2.0) / 1.5)));
            channels.push_back(static_cast<int16_t>(std::lround(mono[i] * std::sin(angle) * std::sqrt(2.0) / 1.5)));
        }
    } else {
        channels = mono;
    }
    std::vector<uint8_t> bytes;
    for (const int16_t v : channels) {
        if (effect.bitsPerSample == 8) {
            // Eight-bit wave samples are unsigned with silence at 128: 0 becomes 128, -32768
            // becomes 0 and 32767 becomes 255.
            bytes.push_back(static_cast<uint8_t>((v >> 8) + 128));
        } else {
            // Low byte first, as wave files require, whatever the machine's own order.
            bytes.push_back(static_cast<uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
    }
    return bytes;
}

bool WriteSoundEffectFile(const std::filesystem::path& path, const SoundEffect& effect, std::string* error) {
    tools::OutputFile output(path);
    if (!output.Ready()) {
        *error = output.Error();
        return false;
    }
    // The name is looked up among the effects of Recipes() only, so `effect` has to be one from
    // SoundEffects(); the interface sounds are rendered through RenderInterfaceSound.
    const std::vector<uint8_t> bytes = StoredSamples(effect, RenderSoundEffect(effect.fileName));
    // Bytes in one frame over all channels: 4 for 16-bit stereo, 1 for 8-bit mono. The byte rate
    // and the frame count both follow from it.
    const uint16_t align = static_cast<uint16_t>(effect.channels * effect.bitsPerSample / 8);
    const WaveFormat format{
        kWaveFormatPcm, effect.channels, effect.sampleRate, effect.sampleRate * align, align, effect.bitsPerSample, 0};
    const uint16_t stored = StoreWaveFile(output.TemporaryGamePath().c_str(), static_cast<uint32_t>(bytes.size()),
                                          static_cast<uint32_t>(bytes.size() / align), &format, bytes.data());
    if (stored != 0) {
        *error = "cannot write " + tools::ShownPath(path) + ": " + WaveErrorText(stored);
        return false;
    }
    if (!output.Commit()) {
        *error = output.Error();
        return false;
    }
    return true;
}

namespace {

// A short, bright tick: the button going down.
Signal ButtonDown() {
    // Brighter and a little louder than ButtonUp, but only within the sound: Finish brings both to
    // the same peak.
    Signal s = Silence(0.05);
    AddBurst(s, 0.0, 7000.0, 0.6, 0.003);
    AddTone(s, 0.0, 1800.0, 0.6, 0.01);
    return s;
}

// A softer, lower tick: the button coming up.
Signal ButtonUp() {
    Signal s = Silence(0.05);
    AddBurst(s, 0.0, 4000.0, 0.4, 0.003);
    AddTone(s, 0.0, 1200.0, 0.5, 0.008);
    return s;
}

// Two falling beeps: "no".
Signal ErrorBeep() {
    Signal s = Silence(0.4);
    AddTone(s, 0.0, 880.0, 0.6, 0.08);
    // Starts 0.18 s in, when the first beep has faded to about a tenth, so the two are heard
    // apart; 660 Hz is a musical fourth below 880.
    AddTone(s, 0.18, 660.0, 0.6, 0.1);
    return s;
}

// Kept apart from Recipes() so that these sounds do not show up in SoundEffects(); a new interface
// sound needs only a row here.
const std::vector<Recipe>& InterfaceRecipes() {
    static const std::vector<Recipe> recipes = {
        {{"BtnDown.WAV", "a button pressed"}, ButtonDown},
        {{"BtnUp.WAV", "a button released"}, ButtonUp},
        {{"Error.WAV", "an error"}, ErrorBeep},
    };
    return recipes;
}

}  // namespace

const std::vector<SoundEffect>& InterfaceSounds() {
    static const std::vector<SoundEffect> sounds = EffectsOf(InterfaceRecipes());
    return sounds;
}

// Gives mono 16-bit samples at kSoundSampleRate, whatever format the sound's description names,
// and an empty list for an unknown name.
std::vector<int16_t> RenderInterfaceSound(const std::string& fileName) {
    return RenderFrom(InterfaceRecipes(), fileName);
}
