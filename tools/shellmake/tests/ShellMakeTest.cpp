// The shell's generated files: the palette and the sound effects, checked through readers written
// here from the file formats rather than through the writers' own helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>

#include "host/testing/TempFolder.h"

#include "framework/gfx/cJXBMP.h"
#include "resfile/base/MathConstants.h"
#include "tools/shellmake/GamePalette.h"
#include "tools/shellmake/SoundEffects.h"
#include "view/palette/Palette.h"

namespace {

// Checks the generated palette and sounds both as values in memory and as bytes in their finished
// files. The small readers here decode little-endian numbers, four-letter tags and RIFF chunks, so
// an error in a writer is not hidden by sharing its code. Palette tests go from the fixed entries
// to the ramps between them and then to the BMP. Sound tests render an effect, write it into a
// temporary folder, read it back and compare; others measure loudness, length and pitch straight
// from the samples.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    // Goes from the highest byte down: bytes 0x22 0x56 give 0x56 first, then 0x5622, which is
    // 22050. The result holds at most four bytes, and at() throws when a read runs past the end.
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | b.at(at + static_cast<size_t>(i));
    }
    return value;
}

// Does no range check, so four bytes must exist at the offset; Chunk makes sure of this before it
// calls.
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

// The weights add up to 1, so white gives 255 and the result stays on the scale of one channel.
double Luminance(const PaletteColor& c) {
    return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
}

TEST(GamePalette, KeepsTheDisplaysColoursAtBothEnds) {
    const GamePalette palette = MakeGamePalette();
    // A sample of the fixed colours from the low and the high end of the table, including the
    // innermost ones, 9 and 246, which border on the entries the ramps fill.
    const struct {
        int index;
        uint8_t red, green, blue;
    } system[] = {{0, 0, 0, 0},       {1, 128, 0, 0},       {7, 192, 192, 192},   {8, 192, 220, 192},
                  {9, 166, 202, 240}, {246, 255, 251, 240}, {247, 160, 160, 164}, {249, 255, 0, 0},
                  {252, 0, 0, 255},   {255, 255, 255, 255}};
    for (const auto& s : system) {
        const PaletteColor& c = palette[static_cast<size_t>(s.index)];
        EXPECT_EQ(std::make_tuple(c.red, c.green, c.blue), std::make_tuple(s.red, s.green, s.blue)) << s.index;
    }
    for (const PaletteColor& c : palette) {
        EXPECT_EQ(c.flags, 0);
    }
}

TEST(GamePalette, RampsFillTheFreeEntriesAndEachRunsFromShadowToLight) {
    const GamePalette palette = MakeGamePalette();
    // The entry where the next ramp must begin. Comparing it with each ramp's first entry rules
    // out both gaps and overlaps, and its final value shows that the ramps stop where the upper
    // system colours start.
    int32_t next = Palette::kSystemColorCount;
    for (const PaletteRamp& ramp : GamePaletteRamps()) {
        EXPECT_EQ(ramp.first, next) << ramp.name;
        ASSERT_GE(ramp.count, 8) << ramp.name << " is too short to shade with";
        // Starts at the ramp's second entry because each is compared with the one before it.
        // Brightness must rise strictly within a ramp but may drop from one ramp to the next.
        for (int32_t i = ramp.first + 1; i < ramp.first + ramp.count; ++i) {
            EXPECT_GT(Luminance(palette[static_cast<size_t>(i)]), Luminance(palette[static_cast<size_t>(i - 1)]))
                << ramp.name << " entry " << i;
        }
        next += ramp.count;
    }
    EXPECT_EQ(next, Palette::kEntryCount - Palette::kSystemColorCount);

    // Only the free entries go into the set, so a ramp colour that equals a system colour is not
    // reported here.
    std::set<std::tuple<int, int, int>> seen;
    for (int32_t i = Palette::kSystemColorCount; i < Palette::kEntryCount - Palette::kSystemColorCount; ++i) {
        const PaletteColor& c = palette[static_cast<size_t>(i)];
        EXPECT_TRUE(seen.insert({c.red, c.green, c.blue}).second) << "entry " << i << " repeats a colour";
    }
}

TEST(GamePalette, MaterialsHaveTheirColours) {
    const GamePalette palette = MakeGamePalette();
    // Takes the entry half way along the named ramp: one of 8 entries starting at 10 gives entry
    // 14. An unknown name records a failure and returns a default colour, so the test carries on.
    auto middle = [&](const char* name) {
        for (const PaletteRamp& ramp : GamePaletteRamps()) {
            if (std::strcmp(ramp.name, name) == 0) {
                return palette[static_cast<size_t>(ramp.first + ramp.count / 2)];
            }
        }
        ADD_FAILURE() << "no ramp " << name;
        return PaletteColor{};
    };
    const PaletteColor grass = middle("grass");
    EXPECT_GT(grass.green, grass.red);
    EXPECT_GT(grass.green, grass.blue);
    const PaletteColor wood = middle("wood");
    EXPECT_GT(wood.red, wood.green);
    EXPECT_GT(wood.green, wood.blue);
    const PaletteColor brick = middle("brick");
    // Red must be more than double green, which keeps brick apart from wood, where red need only
    // exceed green.
    EXPECT_GT(brick.red, 2 * brick.green);
    const PaletteColor water = middle("water");
    EXPECT_GT(water.blue, water.green);
    EXPECT_GT(water.green, water.red);
    const PaletteColor grey = middle("grey");
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);
}

TEST(GamePalette, FileIsAnEightBitBMPPicturingEveryEntry) {
    const GamePalette palette = MakeGamePalette();
    const std::vector<uint8_t> file = PaletteFileBytes(palette);
    // The picture is a grid of 16 by 16 squares. Its width is a multiple of 16, so rows already
    // end on the four-byte boundary BMP asks for and the size needs no padding term.
    const uint32_t side = 16 * kPaletteSwatchSide;
    const uint32_t pixels = kBMPFileHeaderSize + kBMPInfoHeaderSize + 4 * Palette::kEntryCount;
    // Stops the test on a wrong size, because the iterator ranges below are not range-checked.
    ASSERT_EQ(file.size(), pixels + side * side);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 2), "BM");
    EXPECT_EQ(Little(file, 2, 4), file.size());
    // Offset 10 holds where the pixels start: after 14 and 40 bytes of headers and 256 colours of
    // 4 bytes, so 1078.
    EXPECT_EQ(Little(file, 10, 4), pixels);
    EXPECT_EQ(Little(file, 14, 4), 40u);
    EXPECT_EQ(Little(file, 18, 4), side);
    // A positive height means the bottom row is stored first; a negative one would mean top-down.
    EXPECT_EQ(Little(file, 22, 4), side);  // bottom-up
    EXPECT_EQ(Little(file, 28, 2), 8u);
    EXPECT_EQ(Little(file, 30, 4), 0u);  // uncompressed
    EXPECT_EQ(Little(file, 46, 4), 256u);
    for (size_t i = 0; i < 256; ++i) {
        // The colour table starts at byte 54, straight after the headers, and stores blue, green,
        // red and a zero byte for each entry.
        const PaletteColor& c = palette[i];
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54 + 4 * static_cast<long>(i),
                                       file.begin() + 58 + 4 * static_cast<long>(i)),
                  (std::vector<uint8_t>{c.blue, c.green, c.red, 0}))
            << i;
        // The middle of entry i's square, counted from the top left.
        const uint32_t x = (i % 16) * kPaletteSwatchSide + kPaletteSwatchSide / 2;
        // Entry 37, for example, lies in column 5 of row 2.
        const uint32_t y = (static_cast<uint32_t>(i) / 16) * kPaletteSwatchSide + kPaletteSwatchSide / 2;
        // Rows are stored from the bottom, so row y from the top is found at side - 1 - y. The
        // byte there must be the entry's own index, not a colour.
        EXPECT_EQ(file.at(pixels + (side - 1 - y) * side + x), i);
    }
}

// Strength of one frequency over a stretch of samples (Goertzel).
double Power(const std::vector<int16_t>& s, double start, double length, double hertz) {
    const size_t from = static_cast<size_t>(start * kSoundSampleRate);
    // The stretch is cut at the end of the samples; one that starts beyond the end covers nothing
    // and gives 0.
    const size_t to = std::min(s.size(), from + static_cast<size_t>(length * kSoundSampleRate));
    // The recurrence resonates at the wanted frequency, so a and b, its last two states, grow when
    // the samples contain it.
    const double k = 2.0 * std::cos(kTwoPi * hertz / kSoundSampleRate);
    double a = 0.0;
    double b = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    // This is the squared magnitude and is not divided by the length, so results can be compared
    // only between stretches of equal length.
    return a * a + b * b - k * a * b;
}

// The chunk of that id in the file's form: its data's offset, and its size; 0 and 0 when missing.
std::pair<size_t, uint32_t> Chunk(const std::vector<uint8_t>& b, const char* id) {
    // Chunks begin after the 12 bytes of RIFF, size and WAVE. The loop ends when no full 8-byte
    // chunk header is left.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Little(b, at + 4, 4);
        if (Tag(b, at) == id)
            return {at + 8, size};
        // Chunks are padded to an even length, and the size field does not count the pad byte: a
        // size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {0, 0};
}

// Writes the rendered samples through WriteWaveFile, which is 16-bit mono whatever stored format
// the effect itself names; the stored formats are checked in the next test.
TEST(SoundEffects, EveryEffectIsAPlainMonoWave) {
    ASSERT_GE(SoundEffects().size(), 4u);
    TempFolder folder;
    for (const SoundEffect& effect : SoundEffects()) {
        const std::vector<int16_t> samples = RenderSoundEffect(effect.fileName);
        ASSERT_FALSE(samples.empty()) << effect.fileName;
        std::string error;
        ASSERT_TRUE(WriteWaveFile(folder.Path() / effect.fileName, samples, kSoundSampleRate, &error)) << error;
        std::ifstream in(folder.Path() / effect.fileName, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Tag(file, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, hence 8 less than the file.
        EXPECT_EQ(Little(file, 4, 4), file.size() - 8);
        EXPECT_EQ(Tag(file, 8), "WAVE");
        const auto [format, formatSize] = Chunk(file, "fmt ");
        // The size is asserted before any field is read, because a missing chunk comes back as
        // offset 0 and the reads would then hit the RIFF header.
        ASSERT_EQ(formatSize, 16u) << effect.fileName;
        EXPECT_EQ(Little(file, format, 2), 1u);      // PCM
        EXPECT_EQ(Little(file, format + 2, 2), 1u);  // one channel
        EXPECT_EQ(Little(file, format + 4, 4), 22050u);
        // Bytes per second: 22050 frames of 2 bytes each.
        EXPECT_EQ(Little(file, format + 8, 4), 44100u);
        EXPECT_EQ(Little(file, format + 12, 2), 2u);
        EXPECT_EQ(Little(file, format + 14, 2), 16u);
        const auto [fact, factSize] = Chunk(file, "fact");
        ASSERT_EQ(factSize, 4u) << effect.fileName;
        EXPECT_EQ(Little(file, fact, 4), samples.size());
        const auto [data, dataSize] = Chunk(file, "data");
        ASSERT_EQ(dataSize, 2u * samples.size()) << effect.fileName;
        // The cast to 16 bits restores the sign, since Little returns an unsigned value: 65535
        // becomes -1.
        EXPECT_EQ(static_cast<int16_t>(Little(file, data + 2 * 7, 2)), samples[7]);
        EXPECT_EQ(static_cast<int16_t>(Little(file, data + 2 * (samples.size() - 1), 2)), samples.back());
    }
    // A file that cannot be written names itself.
    std::string error;
    // The folder "no" was never created, so the write has to fail.
    EXPECT_FALSE(WriteWaveFile(folder.Path() / "no" / "such.wav", {1, 2}, kSoundSampleRate, &error));
    EXPECT_NE(error.find("such.wav"), std::string::npos) << error;
}

TEST(SoundEffects, EachIsStoredInItsOwnFormat) {
    TempFolder folder;
    int narrow = 0;
    int streamedStereo = 0;
    for (const SoundEffect& effect : SoundEffects()) {
        SCOPED_TRACE(effect.fileName);
        const std::vector<int16_t> samples = RenderSoundEffect(effect.fileName);
        const std::vector<uint8_t> stored = StoredSamples(effect, samples);
        std::string error;
        ASSERT_TRUE(WriteSoundEffectFile(folder.Path() / effect.fileName, effect, &error)) << error;
        std::ifstream in(folder.Path() / effect.fileName, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto [format, formatSize] = Chunk(file, "fmt ");
        ASSERT_EQ(formatSize, 16u);
        // Bytes in one frame, a sample for each channel: 2 * 16 / 8 = 4 for 16-bit stereo and 1
        // for 8-bit mono.
        const uint32_t align = effect.channels * effect.bitsPerSample / 8u;
        EXPECT_EQ(Little(file, format, 2), 1u);
        EXPECT_EQ(Little(file, format + 2, 2), effect.channels);
        EXPECT_EQ(Little(file, format + 4, 4), effect.sampleRate);
        EXPECT_EQ(Little(file, format + 8, 4), effect.sampleRate * align);
        EXPECT_EQ(Little(file, format + 12, 2), align);
        EXPECT_EQ(Little(file, format + 14, 2), effect.bitsPerSample);
        const auto [fact, factSize] = Chunk(file, "fact");
        ASSERT_EQ(factSize, 4u);
        const auto [data, dataSize] = Chunk(file, "data");
        ASSERT_EQ(dataSize, stored.size());
        // The fact chunk counts frames, not bytes or single channel samples, so stereo data is
        // divided by 4.
        EXPECT_EQ(Little(file, fact, 4), stored.size() / align);
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), file.begin() + static_cast<long>(data)));
        const size_t frames = stored.size() / align;
        // At 11025 Hz two rendered samples become one stored frame, and an odd sample at the end
        // is dropped: 883 samples give 441 frames.
        EXPECT_EQ(frames, effect.sampleRate == 11025u ? samples.size() / 2 : samples.size());
        if (effect.bitsPerSample == 8) {
            ++narrow;
            EXPECT_EQ(effect.sampleRate, 11025u);
            // Pairs averaged, then the top byte made unsigned.
            const size_t i = frames / 3;
            // Samples 1000 and 3000 average to 2000; shifted right by 8 that is 7, and adding 128
            // gives 135. Silence is therefore stored as 128, not 0.
            EXPECT_EQ(stored[i], static_cast<uint8_t>(((samples[2 * i] + samples[2 * i + 1]) / 2 >> 8) + 128));
        }
        // At 4 bytes a frame the limit of 262144 is 65536 frames, about 2.97 seconds at 22050 Hz.
        // Shortening a stereo effect below that makes the count at the end of the test fail.
        if (effect.channels == 2) {
            // Above the size at which the game streams a sound, and panned from left to right.
            streamedStereo += dataSize > 262144u ? 1 : 0;
            // Size of one channel's sample without its sign. Left takes bytes 0 and 1 of a frame
            // and right takes 2 and 3, low byte first, so the right sample of frame 5 is at bytes
            // 22 and 23.
            const auto side = [&](size_t frame, int channel) {
                return std::abs(
                    static_cast<int16_t>(stored[4 * frame + 2 * channel] | stored[4 * frame + 2 * channel + 1] << 8));
            };
            double early[2] = {0, 0};
            double late[2] = {0, 0};
            // Sums the first quarter forwards and the last quarter backwards from the end. The
            // left channel must be louder early and the right one late, as the pan moves across.
            for (size_t f = 0; f < frames / 4; ++f)
                for (int c = 0; c < 2; ++c) {
                    early[c] += side(f, c);
                    late[c] += side(frames - 1 - f, c);
                }
            EXPECT_GT(early[0], early[1]);
            EXPECT_GT(late[1], late[0]);
        }
    }
    // Exactly one effect may be 8-bit and exactly one stereo and long enough to stream, so adding
    // another of either kind means changing these counts.
    EXPECT_EQ(narrow, 1);
    EXPECT_EQ(streamedStereo, 1);
}

TEST(SoundEffects, StartAndEndOnSilenceAtOneLoudness) {
    for (const SoundEffect& effect : SoundEffects()) {
        const std::vector<int16_t> samples = RenderSoundEffect(effect.fileName);
        ASSERT_GT(samples.size(), 100u);
        EXPECT_EQ(samples.front(), 0) << effect.fileName;
        EXPECT_EQ(samples.back(), 0) << effect.fileName;
        int32_t peak = 0;
        for (const int16_t s : samples) {
            // Widening to 32 bits gives std::max two arguments of one type and leaves room for the
            // magnitude of -32768.
            peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
        }
        // About 70 percent of the 16-bit maximum of 32767. The match is exact, so a change of
        // level or rounding in the rendering shows up here.
        EXPECT_EQ(peak, 22937) << effect.fileName;
    }
}

TEST(SoundEffects, EachSoundsLikeWhatItIs) {
    // The start and window, in seconds, choose the stretch where the pitch is measured. The chime
    // is read from 0.1 s, for example, while the tick is so short that its first 0.01 s, 24 cycles
    // at 2400 Hz, must do.
    const struct {
        const char* file;
        double minSeconds, maxSeconds;
        double hertz, start, window, otherHertz;  // the pitch that dominates over `otherHertz`
    } cases[] = {
        {"tick.wav", 0.02, 0.05, 2400.0, 0.0, 0.01, 659.0},
        {"click.wav", 0.01, 0.05, 180.0, 0.0, 0.02, 659.0},
        {"chime.wav", 1.0, 1.5, 659.0, 0.1, 0.3, 440.0},
        {"cashreg.wav", 3.0, 3.5, 2093.0, 0.1, 0.2, 1000.0},
        {"denied.wav", 0.2, 0.5, 220.0, 0.0, 0.12, 440.0},
        {"Person_Foot1.wav", 0.05, 0.12, 110.0, 0.0, 0.05, 659.0},
        {"explode.wav", 0.5, 1.5, 45.0, 0.0, 0.4, 1000.0},
        {"jackhammer.wav", 0.4, 1.0, 120.0, 0.0, 0.5, 659.0},
        {"test_chime.wav", 0.4, 0.8, 1319.0, 0.0, 0.1, 659.0},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> samples = RenderSoundEffect(c.file);
        const double seconds = static_cast<double>(samples.size()) / kSoundSampleRate;
        EXPECT_GE(seconds, c.minSeconds) << c.file;
        EXPECT_LE(seconds, c.maxSeconds) << c.file;
        // Power is a square, so a factor of 4 means at least double the amplitude. Both readings
        // use the same stretch, which makes them comparable.
        EXPECT_GT(Power(samples, c.start, c.window, c.hertz), 4.0 * Power(samples, c.start, c.window, c.otherHertz))
            << c.file;
    }
}

TEST(SoundEffects, RenderTheSameEveryTimeAndDifferFromEachOther) {
    // Holds whole sample vectors, so two effects clash only if they match in length and in every
    // sample.
    std::set<std::vector<int16_t>> distinct;
    for (const SoundEffect& effect : SoundEffects()) {
        const std::vector<int16_t> first = RenderSoundEffect(effect.fileName);
        EXPECT_EQ(RenderSoundEffect(effect.fileName), first) << effect.fileName;
        EXPECT_TRUE(distinct.insert(first).second) << effect.fileName;
    }
    EXPECT_TRUE(RenderSoundEffect("nothing.wav").empty());
}

TEST(InterfaceSounds, TheThreeTheGameLoadsAreDistinctWithTheirPitch) {
    // The two button sounds use each other's pitch as the rival, so swapping them would fail both.
    // The error sound is read from 0.2 s, sample 4410, and not from its start.
    const struct {
        const char* file;
        double hertz, start, window, otherHertz;
    } cases[] = {{"BtnDown.WAV", 1800.0, 0.0, 0.02, 1200.0},
                 {"BtnUp.WAV", 1200.0, 0.0, 0.02, 1800.0},
                 {"Error.WAV", 660.0, 0.2, 0.15, 880.0}};
    // The loop below pairs entries by index, so the sizes must agree first, and the sounds must be
    // listed in the order of this table.
    ASSERT_EQ(InterfaceSounds().size(), std::size(cases));
    std::set<std::vector<int16_t>> distinct;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_STREQ(InterfaceSounds()[i].fileName, c.file);
        const std::vector<int16_t> samples = RenderInterfaceSound(c.file);
        ASSERT_GT(samples.size(), 100u) << c.file;
        EXPECT_EQ(samples.front(), 0) << c.file;
        EXPECT_EQ(samples.back(), 0) << c.file;
        EXPECT_GT(Power(samples, c.start, c.window, c.hertz), 4.0 * Power(samples, c.start, c.window, c.otherHertz))
            << c.file;
        EXPECT_TRUE(distinct.insert(samples).second) << c.file;
        // The two sets of names are kept apart: an interface sound is unknown to
        // RenderSoundEffect, and an effect such as the tick is unknown to RenderInterfaceSound.
        EXPECT_TRUE(RenderSoundEffect(c.file).empty()) << c.file << " is not a game sound effect";
    }
    EXPECT_TRUE(RenderInterfaceSound("tick.wav").empty());
}

}  // namespace
