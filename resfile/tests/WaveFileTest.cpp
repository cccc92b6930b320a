// Wave files: sox's files read back, ours checked by soxi and Python's wave module, and bad files
// refused with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/riff/WaveFile.h"
#include "resfile/testing/SoxFiles.h"

namespace {

using namespace soxfiles;

// The header is followed directly by room for extra format bytes. The loader is given the address
// of the header with the size of the whole struct, so what exceeds the header lands in extra.
struct Format {
    WaveFormat header;
    uint8_t extra[64];
};

class WaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without sox
        // reports this one message and not a string of failed commands.
        ASSERT_TRUE(std::filesystem::exists(kSox)) << "install Debian's sox (scripts/install-deps.sh)";
    }
    // Belongs to the fixture, which is built anew for each test, so the same file names can be
    // used again without clashes.
    TempFolder folder;
};

TEST_F(WaveFileTest, SoxFilesReadBackAsSoxReadsThem) {
    const struct {
        const char* name;
        const char* options;
        uint16_t tag, channels, bits;
        uint32_t rate;
        bool lists;
    } cases[] = {
        {"u8.wav", "-r 8000 -b 8 -c 1", kWaveFormatPcm, 1, 8, 8000, false},
        {"s16.wav", "-r 22050 -b 16 -c 2", kWaveFormatPcm, 2, 16, 22050, false},
        {"float.wav", "-r 11025 -e floating-point -b 32 -c 1", 3, 1, 32, 11025, false},  // with a 'fact' chunk
        {"lists.wav", "-r 16000 -b 16 -c 1", kWaveFormatPcm, 1, 16, 16000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        RunCommand(std::string(kSox) + " -n " + c.options + " " + path + " synth 0.07 sine 300 sine 450");
        // sox's own raw output is the reference: the samples alone, with no header, to be matched
        // byte for byte.
        RunCommand(std::string(kSox) + " " + path + " -t raw " + folder.File("samples.raw"));
        const Bytes samples = ReadFile(folder.File("samples.raw"));
        ASSERT_FALSE(samples.empty());
        if (c.lists) {
            // sox writes no LIST chunks of its own: add one before the samples and one after them.
            Bytes file = ReadFile(path);
            // FindChunk gives the offset of the chunk's name; 0 means not found, since a file
            // starts with its RIFF header.
            const size_t data = FindChunk(file, "data");
            ASSERT_NE(data, 0u);
            const Bytes before = InfoList("Tovis");
            const Bytes after = InfoList("after the samples");
            file.insert(file.end(), after.begin(), after.end());
            file.insert(file.begin() + static_cast<long>(data), before.begin(), before.end());
            // The RIFF size leaves out its own name and size field, 8 bytes, and is stored low
            // byte first at offset 4. It must be renewed because the file has grown.
            const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
            for (int i = 0; i < 4; ++i)
                file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
            WriteFile(path, file);
            // Lets sox read the edited file first, so that a mistake in the editing is not taken
            // for one in the loader.
            RunCommand(std::string(kSox) + " " + path + " -t raw " + folder.File("again.raw"));
            ASSERT_EQ(ReadFile(folder.File("again.raw")), samples);
        }
        Format format{};
        uint32_t size = 0;
        uint8_t* data = nullptr;
        ASSERT_EQ(LoadWaveFile(path.c_str(), &size, &format.header, sizeof format, &data), 0);
        EXPECT_EQ(format.header.formatTag, c.tag);
        EXPECT_EQ(format.header.channels, c.channels);
        EXPECT_EQ(format.header.bitsPerSample, c.bits);
        EXPECT_EQ(format.header.samplesPerSecond, c.rate);
        // Holds for the float file too, whose format has no extra bytes to report.
        EXPECT_EQ(format.header.extraSize, 0);
        ASSERT_EQ(size, samples.size());
        EXPECT_EQ(Bytes(data, data + size), samples);
        // The loader allocated the samples and the caller owns them; they go back through its
        // matching function.
        FreeWaveData(data);
    }
}

TEST_F(WaveFileTest, ExtraFormatBytesMustFitTheCallersBuffer) {
    // 24-bit samples make sox write the extensible format: 22 extra bytes.
    const std::string path = folder.File("wide.wav");
    RunCommand(std::string(kSox) + " -n -r 8000 -b 24 -c 1 " + path + " synth 0.01 sine 300");
    RiffFile* file = nullptr;
    RiffChunk riff;
    Format format{};
    // A known filler shows exactly how many extra bytes were written.
    std::memset(format.extra, 0xCC, sizeof format.extra);
    // One byte less than the 22 needed: the open must fail, and it must hand back no file.
    EXPECT_EQ(OpenWaveForReading(path.c_str(), &file, &format.header, sizeof(WaveFormat) + 21, &riff),
              kWaveErrorFormatTooLarge);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(format.extra[0], 0xCC);  // nothing written past the buffer given
    ASSERT_EQ(OpenWaveForReading(path.c_str(), &file, &format.header, sizeof(WaveFormat) + 22, &riff), 0);
    // 0xFFFE is the tag of the extensible format.
    EXPECT_EQ(format.header.formatTag, 0xFFFE);
    EXPECT_EQ(format.header.extraSize, 22);
    EXPECT_EQ(format.extra[0], 24);  // the extensible format's valid bits
    // The byte after the 22 is still filler, so the copy stopped at the stated length.
    EXPECT_EQ(format.extra[22], 0xCC);
    RiffChunk data;
    ASSERT_EQ(FindWaveData(file, &data, &riff), 0);
    // 0.01 s at 8000 Hz is 80 samples of 3 bytes.
    EXPECT_EQ(data.size, 240u);
    uint8_t buffer[300];
    uint32_t got = 0;
    // Each read lowers data.size by what it took, so it serves as the count of bytes left: 240,
    // then 140, then 0.
    ASSERT_EQ(ReadWaveData(file, 100, buffer, &data, &got), 0);
    EXPECT_EQ(got, 100u);
    ASSERT_EQ(ReadWaveData(file, 300, buffer, &data, &got), 0);
    EXPECT_EQ(got, 140u);  // only what the chunk has left
    EXPECT_EQ(data.size, 0u);
    CloseWaveReader(&file);
    EXPECT_EQ(file, nullptr);
}

TEST_F(WaveFileTest, OurFilesReadInSoxiAndPython) {
    const std::string path = folder.File("ours.wav");
    // The derived fields must agree: 2 channels of 16 bits make a block of 4 bytes, and 22050 * 4
    // bytes pass each second.
    WaveFormat format{kWaveFormatPcm, 2, 22050, 22050 * 4, 4, 16, 0};
    std::vector<int16_t> samples;
    // Runs over values from -1000 to 999 of both signs, so wrong byte order or lost signs would
    // change the hash.
    for (int i = 0; i < 2 * 1001; ++i)
        samples.push_back(static_cast<int16_t>((i * 37) % 2000 - 1000));
    // The byte count is 2 * 2002 = 4004, while the sample count is given per channel, 1001.
    ASSERT_EQ(StoreWaveFile(path.c_str(), static_cast<uint32_t>(2 * samples.size()), 1001, &format,
                            reinterpret_cast<const uint8_t*>(samples.data())),
              0);
    EXPECT_EQ(Output("soxi -r " + path), "22050");
    EXPECT_EQ(Output("soxi -c " + path), "2");
    EXPECT_EQ(Output("soxi -b " + path), "16");
    EXPECT_EQ(Output("soxi -s " + path), "1001");
    const std::string python = "python3 -c \"import wave, hashlib; w = wave.open('" + path +
                               "'); print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), "
                               "hashlib.sha1(w.readframes(w.getnframes())).hexdigest())\"";
    // Hashes the last 4004 bytes of the file as they stand. This works because the samples come
    // last, and it checks what the wave module returns without using its parser.
    const std::string sha = Output("python3 -c \"import hashlib, sys; print(hashlib.sha1(open('" + path +
                                   "', 'rb').read()[-" + std::to_string(2 * samples.size()) + ":]).hexdigest())\"");
    EXPECT_EQ(Output(python), "2 2 22050 1001 " + sha);

    // The layout: 'fmt ' of 16 bytes, 'fact' with the sample count, then the samples.
    const Bytes file = ReadFile(path);
    // Adding 4 skips the chunk's name to reach its size; adding 8 also skips the size and reaches
    // the contents.
    EXPECT_EQ(Little32(file, FindChunk(file, "fmt ") + 4), 16u);
    EXPECT_EQ(Little32(file, FindChunk(file, "fact") + 8), 1001u);
    EXPECT_EQ(Little32(file, 4), file.size() - 8);
    // The RIFF name, the size and the form type take 4 bytes each, so the first chunk starts at
    // 12.
    EXPECT_EQ(FindChunk(file, "fmt "), 12u);
    EXPECT_LT(FindChunk(file, "fact"), FindChunk(file, "data"));
}

TEST_F(WaveFileTest, SideChunksAreCopiedToANewFile) {
    const std::string input = folder.File("in.wav");
    RunCommand(std::string(kSox) + " -n -r 8000 -b 16 -c 1 " + input + " synth 0.01 sine 300");
    Bytes file = ReadFile(input);
    // Three bytes of contents and a zero to fill up to an even length, as RIFF requires; the
    // stated size stays 3.
    const Bytes display = {'D', 'I', 'S', 'P', 3, 0, 0, 0, 1, 2, 3, 0};
    const Bytes playlist = {'p', 'l', 's', 't', 4, 0, 0, 0, 9, 8, 7, 6};
    const Bytes other = {'j', 'u', 'n', 'k', 2, 0, 0, 0, 5, 5};
    // The unwanted chunk stands between the two wanted ones, so copying has to go on after passing
    // it over.
    for (const Bytes* chunk : {&display, &other, &playlist})
        file.insert(file.end(), chunk->begin(), chunk->end());
    const uint32_t riffSize = static_cast<uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riffSize >> (8 * i));
    WriteFile(input, file);

    RiffFile* in = nullptr;
    RiffChunk inRiff;
    Format format{};
    ASSERT_EQ(OpenWaveForReading(input.c_str(), &in, &format.header, sizeof format, &inRiff), 0);
    RiffFile* out = nullptr;
    RiffChunk outRiff;
    RiffChunk data;
    const std::string output = folder.File("out.wav");
    // Creates the file and writes the format, but opens no data chunk yet. The side chunks have to
    // be copied before BeginWaveData, since from there on the file takes samples.
    ASSERT_EQ(CreateWaveFile(output.c_str(), &out, &format.header, &data, &outRiff), 0);
    RiffChunk chunk;
    ASSERT_EQ(CopyWaveSideChunks(in, &chunk, &inRiff, out), 0);
    RiffChunk inData;
    ASSERT_EQ(FindWaveData(in, &inData, &inRiff), 0);  // the input is back at its form's start
    RiffIoInfo info;
    ASSERT_EQ(BeginWaveData(out, &data, &info), 0);
    std::vector<uint8_t> samples(inData.size);
    uint32_t got = 0;
    ASSERT_EQ(ReadWaveData(in, inData.size, samples.data(), &inData, &got), 0);
    uint32_t written = 0;
    ASSERT_EQ(WriteWaveData(out, got, samples.data(), &data, &written, &info), 0);
    EXPECT_EQ(written, got);
    // The samples are mono and 16 bits wide, so half the byte count is the sample count.
    ASSERT_EQ(FinishWaveFile(&out, &data, &outRiff, &info, got / 2), 0);
    CloseWaveReader(&in);

    const Bytes copy = ReadFile(output);
    const size_t disp = FindChunk(copy, "DISP");
    ASSERT_NE(disp, 0u);
    // Compares all 12 bytes, so the filling byte must have been copied as well.
    EXPECT_EQ(Bytes(copy.begin() + static_cast<long>(disp), copy.begin() + static_cast<long>(disp) + 12), display);
    EXPECT_NE(FindChunk(copy, "plst"), 0u);
    EXPECT_EQ(FindChunk(copy, "junk"), 0u);
    EXPECT_EQ(Output("soxi -s " + output), std::to_string(got / 2));
}

TEST_F(WaveFileTest, BadFilesAreRefusedWithTheirReasonAndLeaveNothingOpen) {
    const std::string good = folder.File("good.wav");
    RunCommand(std::string(kSox) + " -n -r 8000 -b 16 -c 1 " + good + " synth 0.01 sine 300");
    const Bytes file = ReadFile(good);
    const size_t fmt = FindChunk(file, "fmt ");
    Bytes notWave = file;
    // The form type stands at offset 8, after the RIFF name and size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes shortFormat = file;
    // Lowers the stated format size to 14, below the 16 bytes a PCM format takes.
    shortFormat[fmt + 4] = 14;
    Bytes noData = file;
    // With its name changed the samples chunk cannot be found, though the file is otherwise whole.
    std::memcpy(noData.data() + FindChunk(file, "data"), "dada", 4);
    // Each file breaks at a different stage, so each must give its own reason: samples shorter
    // than stated, wrong form, short format, no samples, no complete RIFF header in 5 bytes, and a
    // format chunk that ends after 4 of its bytes.
    const struct {
        const char* name;
        Bytes bytes;
        uint16_t error;
    } cases[] = {
        {"cut.wav", Bytes(file.begin(), file.end() - 10), kWaveErrorDataEnded},
        {"notwave.wav", notWave, kWaveErrorNotWave},
        {"shortfmt.wav", shortFormat, kWaveErrorNotWave},
        {"nodata.wav", noData, kRiffErrorChunkNotFound},
        {"tiny.wav", Bytes(file.begin(), file.begin() + 5), kRiffErrorChunkNotFound},
        {"headeronly.wav", Bytes(file.begin(), file.begin() + static_cast<long>(fmt) + 12), kWaveErrorCannotRead},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(c.name);
        WriteFile(path, c.bytes);
        Format format{};
        // Size and pointer start with values other than 0 and null, so the checks below prove that
        // a failed load clears both.
        uint32_t size = 7;
        uint8_t* data = reinterpret_cast<uint8_t*>(&size);
        EXPECT_EQ(LoadWaveFile(path.c_str(), &size, &format.header, sizeof format, &data), c.error) << c.name;
        EXPECT_EQ(data, nullptr) << c.name;
        EXPECT_EQ(size, 0u) << c.name;
        // Each error used here must have a text of its own in place of the general one.
        EXPECT_STRNE(WaveErrorText(c.error), "unknown error") << c.name;
        // The file is closed: it can be removed and is left as it was.
        EXPECT_EQ(ReadFile(path), c.bytes) << c.name;
        EXPECT_TRUE(std::filesystem::remove(path)) << c.name;
    }
    Format format{};
    uint32_t size = 0;
    uint8_t* data = nullptr;
    EXPECT_EQ(LoadWaveFile(folder.File("missing.wav").c_str(), &size, &format.header, sizeof format, &data),
              kWaveErrorCannotOpen);
    // The folder does not exist, so creation fails before the null sample pointer could matter.
    EXPECT_EQ(StoreWaveFile(folder.File("no/such/folder.wav").c_str(), 0, 0, &format.header, nullptr),
              kWaveErrorCannotOpen);
}

}  // namespace
