// Wave files as sounds read them: files written by sox, checked against sox's samples and Python's
// wave module; compressed and extensible formats refused; short and truncated files.
#include "framework/sound/cJXWave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/testing/TempFolder.h"
#include "resfile/testing/SoxFiles.h"

namespace {

using namespace soxfiles;

// Opens wave files made by sox, some of them edited or cut afterwards, and checks the format, the
// data left and the samples that come out. The expected values come from other programs: sox's raw
// output for the samples and Python's wave module for the header. The calls have an order: a wave
// must be closed before it can open another file, reads use up the data left, and Rewind brings it
// back. Files that are not plain PCM are refused with an error code that stays readable after the
// failed Open.
class cJXWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing sox shows up as
        // this one message.
        ASSERT_TRUE(std::filesystem::exists(kSox)) << "install Debian's sox (scripts/install-deps.sh)";
    }
    // The sound comes from sox's synth effect with no input file, so the options describe only the
    // file that is written.
    std::string Make(const std::string& name, const std::string& options, double seconds = 0.05) {
        const std::string path = folder.File(name);
        RunCommand(std::string(kSox) + " -n " + options + " " + path + " synth " + std::to_string(seconds) +
                   " sine 300 sine 450");
        return path;
    }
    TempFolder folder;
};

TEST_F(cJXWaveTest, SoxFilesReadAsPythonsWaveModuleAndSoxSeeThem) {
    const struct {
        const char* name;
        const char* options;
        const char* extra;  // a chunk put before the data: "", "LIST" or "fact"
    } cases[] = {
        {"u8.wav", "-r 11025 -b 8 -c 1", ""},
        {"s16.wav", "-r 44100 -b 16 -c 2", ""},
        {"lists.wav", "-r 22050 -b 16 -c 1", "LIST"},
        {"fact.wav", "-r 11025 -b 16 -c 2", "fact"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Make(c.name, c.options);
        Bytes file = ReadFile(path);
        const size_t data = FindChunk(file, "data");
        // Zero means that the chunk was not found; no chunk can start there, because a wave file
        // begins with its RIFF header.
        ASSERT_NE(data, 0u);
        if (std::string(c.extra) == "LIST") {
            // The list behind the samples goes in first. Inserting before the data moves the data
            // chunk, and `data` would no longer point at it.
            InsertChunk(file, std::string::npos, InfoList("after the samples"));
            InsertChunk(file, data, InfoList("Tovis"));
        } else if (std::string(c.extra) == "fact") {
            // The chunk's size of 4 is stored lowest byte first. The reader has to step over the
            // whole chunk to reach the samples.
            InsertChunk(file, data, Bytes{'f', 'a', 'c', 't', 4, 0, 0, 0, 0x39, 0x02, 0, 0});
        }
        WriteFile(path, file);
        // Run after the edits, so that sox and Python judge the same bytes that cJXWave opens.
        RunCommand(std::string(kSox) + " " + path + " -t raw " + folder.File("samples.raw"));
        const Bytes samples = ReadFile(folder.File("samples.raw"));
        std::istringstream python(Output("python3 -c \"import wave; w = wave.open('" + path +
                                         "'); print(w.getnchannels(), w.getsampwidth(), w.getframerate(), "
                                         "w.getnframes())\""));
        int channels = 0, width = 0, rate = 0, frames = 0;
        ASSERT_TRUE(python >> channels >> width >> rate >> frames);

        cJXWave wave;
        ASSERT_TRUE(wave.Open(path.c_str()));
        EXPECT_EQ(wave.GetError(), kWaveNoError);
        const WAVEFORMATEX& format = wave.GetFormat();
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.nChannels, channels);
        EXPECT_EQ(format.wBitsPerSample, width * 8);
        EXPECT_EQ(format.nSamplesPerSec, static_cast<uint32_t>(rate));
        // For s16.wav a frame is 2 * 2 = 4 bytes, and a second is 44100 * 4 = 176400.
        EXPECT_EQ(format.nBlockAlign, channels * width);
        EXPECT_EQ(format.nAvgBytesPerSec, static_cast<uint32_t>(rate * channels * width));
        EXPECT_EQ(format.cbSize, 0);
        ASSERT_EQ(wave.GetDataLeft(), static_cast<uint32_t>(frames * channels * width));
        ASSERT_EQ(wave.GetDataLeft(), samples.size());
        // In pieces, as a stream reads it, then again after a rewind in one go.
        Bytes read(samples.size());
        // The last request may ask for more than the vector has room for. That works because Read
        // stops at the end of the data, and the check above has made the two sizes equal.
        for (size_t at = 0; at < read.size();)
            at += wave.Read(read.data() + at, 1000);
        EXPECT_EQ(read, samples);
        EXPECT_EQ(wave.Read(read.data(), 1000), 0u);
        ASSERT_TRUE(wave.Rewind());
        // ReadAll hands over an array that the caller has to free with delete[].
        uint8_t* all = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(wave.ReadAll(&all, &size));
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(Bytes(all, all + size), samples);
        delete[] all;
        EXPECT_TRUE(wave.Close());
        EXPECT_FALSE(wave.Close());
    }
}

TEST_F(cJXWaveTest, CompressedAndForeignFilesAreRefusedWithTheirError) {
    const std::string notRiff = folder.File("text.wav");
    WriteFile(notRiff, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', ' ', 'f', 'i', 'l', 'e', '!'});
    Bytes shortFormat = ReadFile(Make("pcm.wav", "-r 8000 -b 16 -c 1"));
    // Lowers the format chunk's size to 14 bytes, which end just before the bits per sample, so
    // the sample width cannot be known.
    shortFormat[FindChunk(shortFormat, "fmt ") + 4] = 14;
    WriteFile(folder.File("short.wav"), shortFormat);
    const struct {
        std::string path;
        // A file that can be read but is not plain PCM, even one of text, gives kWaveNotPcm; the
        // missing file is the one that gives kWaveCannotRead.
        int32_t error;
    } cases[] = {
        {Make("alaw.wav", "-r 8000 -e a-law -b 8 -c 1"), kWaveNotPcm},
        {Make("ima.wav", "-r 8000 -e ima-adpcm -b 4 -c 1"), kWaveNotPcm},
        {Make("wide.wav", "-r 8000 -b 24 -c 1"), kWaveNotPcm},  // the extensible format
        {notRiff, kWaveNotPcm},
        {folder.File("short.wav"), kWaveNotPcm},
        {folder.File("missing.wav"), kWaveCannotRead},
    };
    for (const auto& c : cases) {
        // A new wave for each case, so an error left by one file cannot pass for that of the next.
        cJXWave wave;
        EXPECT_FALSE(wave.Open(c.path.c_str())) << c.path;
        EXPECT_EQ(wave.GetError(), c.error) << c.path;
    }
}

TEST_F(cJXWaveTest, ReadsStopAtTheDataAndATruncatedFileReadsWhatItHas) {
    const std::string path = Make("pcm.wav", "-r 8000 -b 8 -c 1", 0.075);  // 600 data bytes
    cJXWave wave;
    ASSERT_TRUE(wave.Open(path.c_str()));
    EXPECT_FALSE(wave.Open(path.c_str()));
    EXPECT_EQ(wave.GetError(), kWaveAlreadyOpen);
    EXPECT_TRUE(wave.IsOpen());  // the first file stays open
    ASSERT_EQ(wave.GetDataLeft(), 600u);
    uint8_t buffer[1000];
    EXPECT_EQ(wave.Read(buffer, 1000), 600u);
    EXPECT_EQ(wave.Read(buffer, 1000), 0u);
    const uint8_t first = buffer[0];
    // Spoils the byte first, so that a Read after the Rewind that wrote nothing would be noticed.
    buffer[0] = static_cast<uint8_t>(first + 1);
    ASSERT_TRUE(wave.Rewind());
    EXPECT_EQ(wave.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], first);
    wave.Close();

    // The data chunk claims 600 bytes; the file ends 200 bytes into them.
    Bytes file = ReadFile(path);
    file.resize(FindChunk(file, "data") + 8 + 200);
    WriteFile(folder.File("cut.wav"), file);
    ASSERT_TRUE(wave.Open(folder.File("cut.wav").c_str()));
    EXPECT_EQ(wave.Read(buffer, 1000), 200u);
    ASSERT_TRUE(wave.Rewind());
    // Starts as a pointer that is not null, so the null found below must have been put there by
    // ReadAll.
    uint8_t* all = reinterpret_cast<uint8_t*>(buffer);
    uint32_t size = 0;
    // A short read still returns true, but hands over no array and gives the number of bytes it
    // got. A caller therefore has to test the pointer and not just the result.
    EXPECT_TRUE(wave.ReadAll(&all, &size));
    EXPECT_EQ(all, nullptr);
    EXPECT_EQ(size, 200u);
    // Reaching the end of the file uses up the claim as well: the 400 bytes that are not there no
    // longer count as left.
    EXPECT_EQ(wave.GetDataLeft(), 0u);
    wave.Close();

    // A chunk that claims four gigabytes in a small file is read without a block of that size.
    file[FindChunk(file, "data") + 4] = 0xF0;
    for (int i = 5; i < 8; ++i)
        file[FindChunk(file, "data") + static_cast<size_t>(i)] = 0xFF;
    WriteFile(folder.File("claims.wav"), file);
    ASSERT_TRUE(wave.Open(folder.File("claims.wav").c_str()));
    EXPECT_EQ(wave.GetDataLeft(), 0xFFFFFFF0u);
    EXPECT_TRUE(wave.ReadAll(&all, &size));
    EXPECT_EQ(all, nullptr);
    EXPECT_EQ(size, 200u);
}

}  // namespace
