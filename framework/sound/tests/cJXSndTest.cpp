// Sounds heard through the headless mixer: what it renders is measured (level, duration, pitch,
// balance) or compared bit for bit with sox's reading of the file.
#include "framework/sound/cJXSnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "framework/sound/tests/SoundFixture.h"
#include "host/RunReport.h"

namespace {

using soxfiles::Bytes;

// Plays sounds through a mixer whose clock the test moves, then examines the bytes that were
// mixed. The usual path is Make for a file, Sound for an object on it, Listen to begin the
// capture, Play, Run for a number of milliseconds, and Heard for the result. Listen comes before
// Play so that the capture begins with the first byte of the sound. Run supplies the time in which
// sounds end, fade and refill. Later tests edit or cut the files by hand and also read the
// stream's own state and the messages it leaves.
class cJXSndTest : public SoundFixture {};

TEST_F(cJXSndTest, WholeAndStreamedFilesAtFullVolumeMixAsSoxReadsThem) {
    // In the mixer's own format, 1.7 s: longer than a stream buffer of 1.5 s.
    const std::string path = Make("tone.wav", "-r 22050 -b 16 -c 2", 1.7, "sine 300 sine 450");
    const Bytes raw = Raw(path);
    // 1.7 s at 22050 Hz are 37485 frames of 4 bytes, 149940 in all. A stream buffer holds 132300,
    // so the streamed cases cannot pass without a refill.
    ASSERT_EQ(raw.size(), 149940u);
    const struct {
        int32_t kind;
        bool loop;
    } cases[] = {{kSourceLoadWhole, false}, {kSourceLoadWhole, true}, {kSourceStream, false}, {kSourceStream, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.loop ? " looping" : " once"));
        cJXSnd* sound = Sound(path, c.kind);
        Listen();
        ASSERT_TRUE(sound->Play(kSoundFullVolume, c.loop, kPlayRestart));
        EXPECT_EQ(sound->IsStreamed(), c.kind == kSourceStream);
        Run(4000);
        const Bytes heard = Heard();
        // The 4 s run make about 352800 bytes: two full repeats when looping, or one pass and more
        // than its own length of silence. The loop below leaves out a last repeat that is not
        // complete.
        ASSERT_GE(heard.size(), 2 * raw.size());
        if (c.loop) {
            for (size_t at = 0; at + raw.size() <= heard.size(); at += raw.size())
                ASSERT_EQ(
                    Bytes(heard.begin() + static_cast<long>(at), heard.begin() + static_cast<long>(at + raw.size())),
                    raw)
                    << "repeat at byte " << at;
        } else {
            // Searches for the first difference instead of testing for equality, so that a failure
            // names the byte where the mix goes wrong.
            const auto differs = std::mismatch(raw.begin(), raw.end(), heard.begin());
            EXPECT_EQ(differs.first, raw.end()) << "from byte " << differs.first - raw.begin();
            // After the last sample there must be exact silence; a stream that went round its
            // buffer again would leave old samples here.
            EXPECT_EQ(Bytes(heard.begin() + static_cast<long>(raw.size()), heard.end()),
                      Bytes(heard.size() - raw.size(), 0));
            EXPECT_FALSE(sound->IsPlaying());
        }
        // The looping cases are still playing at this point and would otherwise be mixed into the
        // capture of the next case.
        sound->Stop();
        sound->Unload();
    }
}

// Measures the sound instead of comparing bytes, because 11025 Hz, 8-bit mono is changed on its
// way into the mix: widened to 16 bits, doubled in rate and copied to both sides.
TEST_F(cJXSndTest, LevelDurationAndPitchOfAnEightBitMonoSound) {
    const std::string path = Make("low.wav", "-r 11025 -b 8 -c 1", 0.5, "sine 441");
    cJXSnd* sound = Sound(path, kSourceLoadWhole);
    Listen();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(1000);
    const Bytes heard = Heard();
    std::vector<int16_t> left = Channel(heard, 0);
    EXPECT_EQ(left, Channel(heard, 1));  // mono goes to both sides alike
    // Half a second at 22050 Hz, give or take the last of the 8-bit steps.
    EXPECT_NEAR(static_cast<double>(SoundingSamples(left)), 11025.0, 2.0);
    // Half a second holds 220.5 waves, and Crossings counts each wave once.
    EXPECT_NEAR(Crossings(left), 220, 1);  // 441 Hz for half a second
    // The level of the file's own samples, widened to 16 bits.
    std::vector<int16_t> source;
    // Samples of 8 bits are unsigned with their zero at 128: 128 becomes 0, 255 becomes 127 * 256
    // = 32512, and 0 becomes -32768.
    for (uint8_t b : Raw(path))
        source.push_back(static_cast<int16_t>((b - 128) * 256));
    EXPECT_EQ(Peak(left), Peak(source));
    // 11025 samples are the half second of sound at the mixer's rate. The silence after it would
    // pull the RMS down, whereas having twice as many samples as the source does not matter to a
    // mean.
    left.resize(11025);
    EXPECT_NEAR(Rms(left), Rms(source), Rms(source) * 0.001);
}

// Python works out the table independently. Its int() cuts toward zero, which matters for negative
// results: 1000 gives -100 * log2(1.024) = -3.42 and so -3, where rounding down would give -4. The
// scale is in hundredths of a decibel, so halving the volume takes off 100, or 1 dB.
TEST_F(cJXSndTest, VolumeTableIsPythonsLog2TruncatedForEveryValue) {
    std::istringstream python(soxfiles::Output(
        "python3 -c \"import math; print(' '.join(str(int(-100 * math.log2(1024 / e))) for e in range(1, 1024)))\""));
    // Zero has no finite logarithm and needs an answer of its own: -10000, DirectSound's lowest
    // volume.
    EXPECT_EQ(SoundAttenuation(0), -10000);
    EXPECT_EQ(SoundAttenuation(1024), 0);
    for (int32_t e = 1; e < 1024; ++e) {
        LONG expected = 0;
        ASSERT_TRUE(python >> expected) << e;
        ASSERT_EQ(SoundAttenuation(e), expected) << e;
    }
    // And what the device is given: the volume, scaled by the master volume.
    cJXSnd* sound = Sound(Make("v.wav", "-r 22050 -b 16 -c 1", 0.1), kSourceLoadWhole);
    ASSERT_TRUE(sound->Load());
    // The master volume scales the sound's own before the table is applied: 1024 at a master of
    // 512 gives 512, hence -100. What GetVolume returns is clamped to 1024 but not scaled, so 2000
    // is stored as 1024 and the last case still reads 1024.
    const struct {
        int32_t volume, master;
        LONG device;
        int32_t stored;
    } cases[] = {{512, 1024, -100, 512}, {0, 1024, -10000, 0}, {2000, 1024, 0, 1024}, {1024, 512, -100, 1024}};
    for (const auto& c : cases) {
        system.SetMasterVolume(c.master);
        EXPECT_TRUE(sound->SetVolume(c.volume));
        EXPECT_EQ(sound->GetVolume(), c.stored);
        // Starts above 0, the loudest value DirectSound knows, so a GetVolume that wrote nothing
        // could not pass for a right answer.
        LONG device = 1;
        ASSERT_EQ(sound->GetVoice(0)->GetVolume(&device), DS_OK);
        EXPECT_EQ(device, c.device) << c.volume << " at " << c.master;
    }
    system.SetMasterVolume(kSoundFullVolume);
}

TEST_F(cJXSndTest, PanMovesTheSoundAndDoubleFrequencyDoublesThePitch) {
    const std::string path = Make("mid.wav", "-r 22050 -b 16 -c 1", 0.5, "sine 441");
    // Pan runs from 0 at the left through 512 in the middle to 1024 at the right, and the device
    // takes it as -10000 to 10000. With the right side silent the ratio would be infinite, so a
    // negative value marks that case.
    const struct {
        int32_t pan;
        LONG device;
        double leftToRight;  // RMS ratio, left over right
    } pans[] = {{0, -10000, -1.0}, {512, 0, 1.0}, {1024, 10000, 0.0}};
    for (const auto& p : pans) {
        SCOPED_TRACE(p.pan);
        cJXSnd* sound = Sound(path, kSourceLoadWhole);
        ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));  // loads it
        sound->Stop();
        ASSERT_TRUE(sound->SetPan(p.pan));
        LONG device = 1;
        ASSERT_EQ(sound->GetVoice(0)->GetPan(&device), DS_OK);
        EXPECT_EQ(device, p.device);
        EXPECT_EQ(sound->GetPan(), p.pan);
        Listen();
        // Back to the first frame, so that the capture holds the sound from its beginning.
        sound->SetPlayPosition(0);
        ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
        Run(600);
        const Bytes heard = Heard();
        const double left = Rms(Channel(heard, 0));
        const double right = Rms(Channel(heard, 1));
        if (p.leftToRight < 0.0) {
            EXPECT_GT(left, 1000.0);
            // Exact zero and not merely a low level: a full pan has to mute the other side.
            EXPECT_EQ(right, 0.0);
        } else if (p.leftToRight == 0.0) {
            EXPECT_EQ(left, 0.0);
            EXPECT_GT(right, 1000.0);
        } else {
            EXPECT_DOUBLE_EQ(left, right);
        }
    }
    cJXSnd* sound = Sound(path, kSourceLoadWhole);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    sound->Stop();
    sound->SetPlayPosition(0);
    EXPECT_EQ(sound->GetFrequency(), 22050u);
    // Twice the file's own rate takes two source frames for each mixed one, so the 11025 frames
    // shrink to about 5512.
    ASSERT_TRUE(sound->SetFrequency(44100));
    EXPECT_EQ(sound->GetFrequency(), 44100u);
    Listen();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(600);
    const std::vector<int16_t> fast = Channel(Heard(), 0);
    EXPECT_NEAR(static_cast<double>(SoundingSamples(fast)), 5512.0, 2.0);  // half the time
    EXPECT_NEAR(Crossings(fast), 220, 1);                                  // the same waves: twice the pitch
    // A rate below the lowest that DirectSound allows is raised to it, so 50 is accepted and
    // becomes 100.
    EXPECT_TRUE(sound->SetFrequency(50));
    EXPECT_EQ(sound->GetFrequency(), 100u);
}

// Keep and restart act on the voice that is already playing, while overlap needs a free one and
// fails when there is none left.
TEST_F(cJXSndTest, PlayModesAndUpToEightVoices) {
    cJXSnd* sound = Sound(Make("m.wav", "-r 22050 -b 16 -c 1", 1.0), kSourceLoadWhole);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(300);
    const uint32_t at = sound->GetPlayPosition();
    EXPECT_GT(at, 0u);
    // Cleared after the first start, so the count of 0 below shows that neither the keep nor the
    // restart started the device buffer again.
    host::sound::ClearPlayCount();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayKeep));  // mode 2 changes nothing
    EXPECT_EQ(sound->GetPlayPosition(), at);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));  // mode 1 rewinds, no new start
    EXPECT_EQ(sound->GetPlayPosition(), 0u);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(host::sound::PlayCount(), 0u);
    // Begins at 1 because voice 0 is already playing; seven overlaps then fill all eight.
    for (int i = 1; i < kSoundVoices; ++i)
        ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayOverlap)) << i;
    EXPECT_EQ(sound->GetVoiceCount(), 8);
    EXPECT_FALSE(sound->Play(kSoundFullVolume, false, kPlayOverlap));  // all eight busy
    int playing = 0;
    // Counts from the host's side as well, so that the sound's own voice count is not the only
    // evidence.
    for (const host::sound::VoiceState& v : host::sound::Voices())
        playing += v.playing ? 1 : 0;
    EXPECT_EQ(playing, 8);
    EXPECT_EQ(sound->GetTimeRemaining(), 1000);  // voice 0 restarted at the start
    sound->StopAllVoices();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(cJXSndTest, RemainingTimeLoopingAndFades) {
    // 8-bit stereo: the remaining time counts every channel's bytes.
    cJXSnd* sound = Sound(Make("r.wav", "-r 11025 -b 8 -c 2", 2.0), kSourceLoadWhole);
    ASSERT_TRUE(sound->Load());
    // 2 s of 8-bit stereo at 11025 Hz are 44100 bytes at 22050 bytes a second. With the channels
    // left out of the rate this would come to 4000 ms.
    EXPECT_EQ(sound->GetTimeRemaining(), 2000);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(500);
    EXPECT_NEAR(sound->GetTimeRemaining(), 1500, 20);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, true, kPlayRestart));
    // A looping sound has no end to count down to, which is reported as -1.
    EXPECT_EQ(sound->GetTimeRemaining(), -1);
    EXPECT_TRUE(sound->IsLooping());
    sound->Stop();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    EXPECT_TRUE(sound->IsLooping());  // kept until the source is set again
    // The fade moves in whole steps of 1024 / 10 = 102. Five of them fit in the first 550 ms,
    // which gives 1024 - 510 = 514, and the check allows one step either way.
    ASSERT_TRUE(sound->Fade(1024, 0, 1000, true));
    EXPECT_FALSE(sound->Fade(0, 1024, 1000, true));  // one asynchronous fade at a time
    // No time has passed, so the running fade has not made a step yet, and the refused one must
    // not have set its own start volume of 0.
    EXPECT_EQ(sound->GetVolume(), 1024);
    Run(550);
    EXPECT_NEAR(sound->GetVolume(), 1024 - 5 * 102, 102);
    Run(700);
    // Ten steps of 102 make 1020, so a fade may end 4 short of its target: at 4 on the way down
    // and at 1020 on the way up.
    EXPECT_LE(sound->GetVolume(), 4);
    EXPECT_TRUE(sound->Fade(0, 1024, 200, true));  // the first has ended
    Run(400);
    EXPECT_GE(sound->GetVolume(), 1020);
    // Setting the same file again is enough to clear the looping flag, which a Play without
    // looping leaves set.
    cQLString again(sound->GetSource().GetCString());
    sound->SetSourceString(&again, kSourceLoadWhole);
    EXPECT_FALSE(sound->IsLooping());
}

// The callback is a plain function with one 32-bit value, so its results go into globals. They are
// atomic because it runs on the timer thread when a sound ends and on the caller's thread when
// Stop is called.
std::atomic<int> gCompletions{0};
std::atomic<uint32_t> gCompletionData{0};

void NoteCompletion(uint32_t data) {
    ++gCompletions;
    gCompletionData = data;
}

TEST_F(cJXSndTest, TheCompletionCallbackRunsWhenTheSoundEndsOrIsStopped) {
    // The counter is global and keeps its value from one run of the test to the next within a
    // process.
    gCompletions = 0;
    cJXSnd* sound = Sound(Make("c.wav", "-r 22050 -b 16 -c 1", 0.3), kSourceLoadWhole);
    ASSERT_TRUE(sound->SetCompletionCallback(&NoteCompletion, 77));
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(200);
    // 200 ms into a sound of 300 ms nothing may have been reported; the next Run carries the clock
    // past the end.
    EXPECT_EQ(gCompletions.load(), 0);
    Run(300);  // the timer thread hears the end
    EXPECT_EQ(gCompletions.load(), 1);
    EXPECT_EQ(gCompletionData.load(), 77u);
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    Run(100);
    sound->Stop();  // on this thread, at once
    EXPECT_EQ(gCompletions.load(), 2);
    // Runs past the moment when the stopped sound would have ended: the completion told by Stop
    // must not be told again.
    Run(500);
    EXPECT_EQ(gCompletions.load(), 2);
    ASSERT_TRUE(sound->ClearCompletionCallback());
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    // Long enough for a natural end, so a count that stays at 2 shows that the callback is really
    // gone.
    Run(500);
    EXPECT_EQ(gCompletions.load(), 2);
}

TEST_F(cJXSndTest, AShortStreamedFilePlaysOnceAndDrains) {
    const std::string path = Make("short.wav", "-r 22050 -b 16 -c 1", 0.6);
    const Bytes raw = Raw(path);
    cJXSnd* sound = Sound(path, kSourceStream);
    Listen();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    ASSERT_NE(sound->GetStream(), nullptr);
    EXPECT_EQ(sound->GetStream()->mLoopBuffer, 0u);
    // The file is shorter than the 1.5 s buffer, so the first fill already reaches its end, before
    // any time has run. The drain count takes whole segments: 0.6 / 0.25 = 2.4, hence 2.
    EXPECT_EQ(sound->GetStream()->mEndOfData, 1u);
    EXPECT_EQ(sound->GetStream()->mDrainSegments, 2u);  // 0.6 s of quarter-second segments
    // Longer than the buffer, so a stream that missed its stop would come round to the start and
    // be heard a second time.
    Run(2500);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetStream()->mStopped, 1u);
    EXPECT_EQ(sound->GetStream()->mTimerRunning.load(), 0u);
    const std::vector<int16_t> heard = Channel(Heard(), 0);
    EXPECT_NEAR(static_cast<double>(SoundingSamples(heard)), raw.size() / 2.0, 1.0);  // the sine starts on a zero
}

TEST_F(cJXSndTest, StreamFactorAndThreshold) {
    cJXSnd sound;
    // The factor is held between 1 and 6, and the call returns the value that took effect, not the
    // one asked for.
    EXPECT_EQ(sound.SetStreamFactor(0), 1u);
    EXPECT_EQ(sound.SetStreamFactor(9), 6u);
    EXPECT_EQ(sound.GetStreamThreshold(), kDefaultStreamThreshold);
    const std::string small = Make("small.wav", "-r 22050 -b 16 -c 1", 1.0);  // 44 KB
    const std::string large = Make("large.wav", "-r 22050 -b 16 -c 2", 3.0);  // 265 KB
    // The size matters to kSourceStreamWhenLarge alone: the default threshold lies between these
    // two files. The other two kinds settle the matter whatever the size.
    const struct {
        std::string path;
        int32_t kind;
        bool streamed;
    } cases[] = {{small, kSourceStreamWhenLarge, false},
                 {large, kSourceStreamWhenLarge, true},
                 {small, kSourceStream, true},
                 {large, kSourceLoadWhole, false}};
    for (const auto& c : cases) {
        // Whether to stream is decided when the source is set, before anything is loaded or
        // played, and setting another source decides it anew.
        sound.SetSource(c.path.c_str(), static_cast<uint32_t>(c.path.size()), c.kind);
        EXPECT_EQ(sound.IsStreamed(), c.streamed) << c.path << " " << c.kind;
    }
    // A sound made without the system reports a missing key until Init is called; giving it a
    // source does not change that.
    EXPECT_EQ(sound.GetStatus(), kSoundStatusNoKey);
    sound.Init();
    EXPECT_EQ(sound.GetStatus(), 0);
}

// Streams of short and damaged files, with the debug stream where a stream says why its loop ended.
class cJXSndShortStreamTest : public SoundFixture {
protected:
    // Hangs the debug stream into the framework double, so that a test can search for what a
    // stream reports through it.
    void SetUp() override {
        SoundFixture::SetUp();
        frameWork.debugStream = &debug;
    }
    // The full message with the path in front, matched word for word, so it has to change together
    // with the text the stream writes.
    static std::string LoopEnded(const std::string& path) {
        return path + " yields no samples from the start of its data: its looping stream ends";
    }
    // Voice 0's whole buffer: what the stream has written into it.
    static Bytes BufferOf(cJXSnd* sound) {
        void* first = nullptr;
        DWORD bytes = 0;
        // DSBLOCK_ENTIREBUFFER makes the offset and length irrelevant, and the whole buffer comes
        // back as one region, so no second pointer is needed. The result is empty if there is no
        // voice or the lock fails.
        IDirectSoundBuffer* voice = sound->GetVoice(0);
        if (voice == nullptr || voice->Lock(0, 0, &first, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) != DS_OK)
            return {};
        // Copied before Unlock, after which the locked pointer may no longer be used.
        const Bytes copy(static_cast<uint8_t*>(first), static_cast<uint8_t*>(first) + bytes);
        voice->Unlock(first, bytes, nullptr, 0);
        return copy;
    }

    // Declared before frameWork and therefore destroyed after it, because frameWork keeps a
    // pointer to this stream.
    cJXDebugStreamW95 debug;
    FrameWorkDouble frameWork;
};

TEST_F(cJXSndShortStreamTest, AWaveOfAFewFramesLoopsSeamlesslyAcrossRefills) {
    // 22 frames in the mixer's own format: a quarter-second segment is not a whole number of them.
    const std::string path = Make("blip.wav", "-r 22050 -b 16 -c 2", 0.001, "sine 1000");
    const Bytes raw = Raw(path);
    // A segment ends inside a copy of these 88 bytes, so the next refill has to go on from the
    // very byte where the last one stopped. One that began the file afresh would break the
    // comparison below.
    ASSERT_EQ(raw.size(), 88u);
    cJXSnd* sound = Sound(path, kSourceStream);
    Listen();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, true, kPlayRestart));
    Run(4000);  // the 1.5 s buffer is refilled over twice
    EXPECT_TRUE(sound->IsPlaying());
    const Bytes heard = Heard();
    ASSERT_GE(heard.size(), 4 * 88200u);
    for (size_t at = 0; at + raw.size() <= heard.size(); at += raw.size())
        ASSERT_EQ(Bytes(heard.begin() + static_cast<long>(at), heard.begin() + static_cast<long>(at + raw.size())), raw)
            << "repeat at byte " << at;
    // Coming to the end of the file is the normal course of a loop and must not be reported as a
    // fault.
    EXPECT_EQ(debug.GetText().find("yields no samples"), std::string::npos);
}

TEST_F(cJXSndShortStreamTest, AFileThatEndsInsideItsDataLoopsTheWholeFramesItHolds) {
    // The fuzz input that once hung the sound system: stereo 16-bit at 8000 Hz, but a header that
    // claims 144 MB a second; the data chunk claims 640 bytes and the file ends 179 bytes into them.
    const std::string path = std::string(SOUND_FUZZ_DIR) + "crashes/wave-loop-hang.wav";
    const Bytes file = soxfiles::ReadFile(path);
    // Steps over the chunk's name and size, 4 bytes each, to the first sample.
    const size_t data = soxfiles::FindChunk(file, "data") + 8;
    ASSERT_EQ(file.size() - data, 179u);
    // 179 bytes hold 44 whole frames of 4 bytes, which make 176. The last 3 are part of a frame
    // and must not get into the loop, or the channels would shift on the next pass.
    const Bytes held(file.begin() + static_cast<long>(data), file.begin() + static_cast<long>(data + 176));
    cJXSnd* sound = Sound(path, kSourceStream);
    Listen();
    ASSERT_TRUE(sound->Play(kSoundFullVolume, true, kPlayRestart));
    ASSERT_NE(sound->GetStream(), nullptr);
    // A quarter of a second as the mixer plays the sound, whatever the header says of its rate.
    EXPECT_EQ(sound->GetStream()->mSegmentBytes, 8000u);
    const Bytes buffer = BufferOf(sound);
    ASSERT_EQ(buffer.size(), 6 * 8000u);
    // 48000 bytes take 272 whole passes of 176 and 128 bytes more, so the last pass is compared
    // only as far as the buffer reaches.
    for (size_t at = 0; at < buffer.size(); at += held.size()) {
        const size_t n = std::min(held.size(), buffer.size() - at);
        ASSERT_TRUE(
            std::equal(held.begin(), held.begin() + static_cast<long>(n), buffer.begin() + static_cast<long>(at)))
            << "pass at byte " << at;
    }
    Run(2000);
    EXPECT_TRUE(sound->IsPlaying());
    const std::vector<int16_t> left = Channel(Heard(), 0);
    ASSERT_GE(left.size(), 22050u);
    // 2205 samples are the last tenth of a second, well past the 1.5 s that the first fill covers.
    EXPECT_GT(Peak(std::vector<int16_t>(left.end() - 2205, left.end())), 0);  // still heard at the end
    ASSERT_TRUE(sound->Stop());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetStream()->mTimerRunning.load(), 0u);
    EXPECT_EQ(debug.GetText().find("yields no samples"), std::string::npos);
}

TEST_F(cJXSndShortStreamTest, AStreamWithoutAWholeSampleDoesNotPlayAndALoopSaysWhy) {
    const Bytes sound16 = soxfiles::ReadFile(Make("stereo.wav", "-r 22050 -b 16 -c 2", 0.01));
    const size_t data = soxfiles::FindChunk(sound16, "data");
    ASSERT_NE(data, 0u);
    Bytes empty(sound16.begin(), sound16.begin() + static_cast<long>(data + 8));
    // Bytes 4 to 7 of the chunk are its size. Here `data` points at the chunk's name, without the
    // 8 added in the other tests, because this field is to be changed.
    for (int i = 4; i < 8; ++i)
        empty[data + static_cast<size_t>(i)] = 0;
    Bytes cutAtData(sound16.begin(), sound16.begin() + static_cast<long>(data + 8));
    Bytes cutInFrame(sound16.begin(), sound16.begin() + static_cast<long>(data + 8 + 2));
    for (Bytes* file : {&empty, &cutAtData, &cutInFrame}) {
        // The size at offset 4 counts the file without its first 8 bytes, lowest byte first. It is
        // made right again so that the data chunk is the only thing wrong with each file.
        const uint32_t riff = static_cast<uint32_t>(file->size() - 8);
        for (int i = 0; i < 4; ++i)
            (*file)[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    }
    const struct {
        const char* name;
        const Bytes& file;
        bool loop;
    } cases[] = {
        {"empty.wav", empty, true},          // a data chunk of no bytes
        {"at-data.wav", cutAtData, true},    // the data claims 1764 bytes, the file holds none
        {"in-frame.wav", cutInFrame, true},  // ... and half a frame
        {"empty-once.wav", empty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        soxfiles::WriteFile(path, c.file);
        cJXSnd* sound = Sound(path, kSourceStream);
        Listen();
        EXPECT_FALSE(sound->Play(kSoundFullVolume, c.loop, kPlayRestart));
        Run(500);
        EXPECT_FALSE(sound->IsPlaying());
        ASSERT_NE(sound->GetStream(), nullptr);
        // A Play that fails must not leave a refill timer running behind it.
        EXPECT_EQ(sound->GetStream()->mTimerRunning.load(), 0u);
        const std::vector<int16_t> left = Channel(Heard(), 0);
        EXPECT_EQ(Peak(left), 0);
        // The debug text may still hold messages from earlier cases, so the path within the
        // message ties it to this file. Without looping the stream fails to play but writes no
        // such message.
        EXPECT_EQ(debug.GetText().find(LoopEnded(path)) != std::string::npos, c.loop);
    }
}

TEST_F(cJXSndShortStreamTest, AWaveCutShortOfItsDataPlaysWhatItHoldsAndSaysSoOnce) {
    const std::string path = Make("tone.wav", "-r 22050 -b 16 -c 2", 0.4, "sine 300");
    const Bytes whole = soxfiles::ReadFile(path);
    const size_t data = soxfiles::FindChunk(whole, "data") + 8;
    // 0.4 s are 8820 frames of 4 bytes, 35280 in all; half of that is 4410 whole frames.
    ASSERT_EQ(whole.size() - data, 35280u);
    // Cut in half on a frame: the data chunk still says 35280 bytes.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(data + 17640));
    const Bytes held(cut.begin() + static_cast<long>(data), cut.end());
    for (const int32_t kind : {kSourceLoadWhole, kSourceStream}) {
        SCOPED_TRACE(kind);
        // Each kind gets a file name of its own, since one report is expected for each and it is
        // searched for that name.
        const std::string name = folder.File("cut" + std::to_string(kind) + ".wav");
        soxfiles::WriteFile(name, cut);
        // Earlier reports may still be in the list, so only those added from here on are counted.
        const size_t before = host::ReportedProblems().size();
        // Each round makes a new sound on the same file, so saying it once has to hold across
        // sounds and not just within one.
        for (int round = 0; round < 2; ++round) {
            cJXSnd* sound = Sound(name, kind);
            Listen();
            ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
            Run(1500);
            EXPECT_FALSE(sound->IsPlaying());
            const Bytes heard = Heard();
            ASSERT_GE(heard.size(), 2 * held.size());
            EXPECT_TRUE(std::equal(held.begin(), held.end(), heard.begin()));
            // The half that the header claims but the file lacks must come out as silence, not as
            // whatever the buffer held.
            EXPECT_EQ(Bytes(heard.begin() + static_cast<long>(held.size()), heard.end()),
                      Bytes(heard.size() - held.size(), 0));
            sound->Stop();
            sound->Unload();
        }
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size() - before, 1u);  // said once, not at each play
        EXPECT_NE(problems.back().find(name), std::string::npos) << problems.back();
        EXPECT_NE(problems.back().find("says 35280 bytes and the file holds 17640"), std::string::npos)
            << problems.back();
    }
}

}  // namespace
