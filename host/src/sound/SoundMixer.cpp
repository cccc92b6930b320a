/*
 * Mixes the playing voices into one PCM stream, resampling each to the output rate. With an audio
 * device, Render supplies the frames asked for; without one, CatchUp renders however many the
 * clock says are due, so callers run it before changing or reading state. Both go through
 * RenderBlock, which copies the voices under mMutex, mixes unlocked and then writes the cursors
 * back. mRenderMutex keeps renders apart and guards the recording during them; where both locks
 * are needed, it is taken before mMutex.
 */
#include "host/src/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/Host.h"
#include "host/src/BackendImpl.h"
#include "host/src/headless/ManualClock.h"
#include "host/src/sdl/SdlAudio.h"

namespace host::detail {

namespace {

// Sizes the stack buffers in RenderBlock and CatchUp, so longer requests are split into blocks of
// this many frames.
constexpr uint32_t kBlockFrames = 512;
// Voices mixed at once; more are left silent (the game plays at most a few dozen).
constexpr int kMaxMixedVoices = 64;
// Under SDL the kept mix is bounded so that the audio callback never allocates: ten minutes at the
// default format, reserved when keeping starts.
constexpr size_t kSdlRecordBytes = 600u * 22050u * 4u;

int16_t Saturate(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// A voice's state as copied under the lock. The shared pointers keep voice and samples alive while
// they are mixed unlocked, even if the voice is removed meanwhile.
struct MixSnapshot {
    std::shared_ptr<MixVoice> voice;
    std::shared_ptr<std::vector<uint8_t>> data;
    WAVEFORMATEX format;
    bool looping;
    uint64_t position;
    LONG volume;
    LONG pan;
    DWORD frequency;
    uint32_t generation;
    bool ended;
};

// Adds one voice's frames to the accumulator, moving its cursor; marks it ended when a voice played
// once runs out.
void MixVoiceInto(MixSnapshot& s, int32_t* acc, uint32_t frames, DWORD outRate) {
    const WAVEFORMATEX& f = s.format;
    const uint32_t align = f.nBlockAlign;
    const uint64_t total = align != 0 ? s.data->size() / align : 0;
    // With nothing to step through, a looping voice keeps playing silently and a voice played once
    // ends.
    if (total == 0 || outRate == 0) {
        s.ended = !s.looping;
        return;
    }
    const int32_t gain = GainFromAttenuation(s.volume);
    // A positive pan lowers the left side, a negative one the right side.
    const int64_t left = static_cast<int64_t>(gain) * GainFromAttenuation(s.pan > 0 ? -s.pan : 0) >> 16;
    const int64_t right = static_cast<int64_t>(gain) * GainFromAttenuation(s.pan < 0 ? s.pan : 0) >> 16;
    // Source frames per output frame: 11025 Hz into 22050 Hz gives 0x80000000, half a frame, so
    // each source frame is used twice.
    const uint64_t step = (static_cast<uint64_t>(s.frequency) << 32) / outRate;
    const uint64_t end = total << 32;
    const uint8_t* bytes = s.data->data();
    const bool sixteen = f.wBitsPerSample == 16;
    const bool stereo = f.nChannels == 2;
    uint64_t pos = s.position;
    for (uint32_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!s.looping) {
                s.ended = true;
                break;
            }
            // The remainder keeps the fraction, so loops do not drift, and copes with a step
            // longer than the whole sound.
            pos %= end;
        }
        const uint8_t* frame = bytes + (pos >> 32) * align;
        int32_t l;
        int32_t r;
        if (sixteen) {
            l = static_cast<int16_t>(frame[0] | (frame[1] << 8));
            r = stereo ? static_cast<int16_t>(frame[2] | (frame[3] << 8)) : l;
        } else {
            // 8-bit samples are unsigned around 128: 0 becomes -32768 and 255 becomes 32512, the
            // 16-bit scale.
            l = (frame[0] - 128) * 256;
            r = stereo ? (frame[1] - 128) * 256 : l;
        }
        acc[2 * i] += static_cast<int32_t>(l * left >> 16);
        acc[2 * i + 1] += static_cast<int32_t>(r * right >> 16);
        pos += step;
    }
    // A voice that reaches its end exactly on the block's last frame is ended or wrapped now, not
    // one block later.
    if (pos >= end) {
        if (s.looping)
            pos %= end;
        else
            s.ended = true;
    }
    s.position = pos;
}

}  // namespace

// Returns a factor where 65536 is full volume. Values above zero do not amplify, and DSBVOLUME_MIN
// or less is exact silence. -600, or 6 dB down, gives 32846, about half.
int32_t GainFromAttenuation(LONG hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= DSBVOLUME_MIN)
        return 0;
    if (hundredthsOfDecibel >= 0)
        return 65536;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

SoundMixer& SoundMixer::Instance() {
    static SoundMixer mixer;
    return mixer;
}

SoundMixer::SoundMixer() {
    mOutput = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 22050, 22050 * 4, 4, 16, 0};
}

// Returns false only for a headless run with no device present; a failed SDL open still succeeds,
// on the clock. Repeated calls keep the running state.
bool SoundMixer::Open() {
    if (mOpen)
        return true;
    mHeadless = host::IsHeadless();
    if (mHeadless && !devicePresent)
        return false;
    // Linux: in a window without an audio device the mix is rendered on the host's clock, as headless,
    // so that play cursors move as time passes and the recording holds what was played.
    mDevice = !mHeadless && OpenSdlAudio(OutputFormat());
    {
        std::lock_guard render(mRenderMutex);
        // The frame count and start time belong together: CatchUp measures both from this moment.
        mFramesRendered = 0;
        mStartMicroseconds = ClockMicroseconds();
    }
    mOpen = true;
    return true;
}

void SoundMixer::Close() {
    if (!mOpen)
        return;
    // Has to run while mOpen is still set, or the remaining time would not be rendered.
    CatchUp();
    if (mDevice)
        CloseSdlAudio();
    mDevice = false;
    mOpen = false;
    std::lock_guard lock(mMutex);
    mVoices.clear();
}

void SoundMixer::AddVoice(const std::shared_ptr<MixVoice>& voice) {
    std::lock_guard lock(mMutex);
    voice->serial = mNextSerial++;
    mVoices.push_back(voice);
}

// A pointer that is not in the list is ignored. A block already being mixed may still contain the
// voice.
void SoundMixer::RemoveVoice(const MixVoice* voice) {
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [voice](const std::shared_ptr<MixVoice>& v) { return v.get() == voice; });
}

// Takes mMutex, so it must not be called with that lock held.
WAVEFORMATEX SoundMixer::OutputFormat() const {
    std::lock_guard lock(mMutex);
    return mOutput;
}

bool SoundMixer::SetOutputFormat(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM || (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) ||
        (format.nChannels != 1 && format.nChannels != 2) || format.nSamplesPerSec < DSBFREQUENCY_MIN ||
        format.nSamplesPerSec > DSBFREQUENCY_MAX)
        return false;
    WAVEFORMATEX output = format;
    // Derived fields are recomputed, so the caller's block align and byte rate are ignored.
    output.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    output.nAvgBytesPerSec = output.nBlockAlign * format.nSamplesPerSec;
    output.cbSize = 0;
    // Renders the time so far at the old rate before the count restarts.
    CatchUp();
    if (mDevice)
        CloseSdlAudio();
    {
        std::lock_guard render(mRenderMutex);
        std::lock_guard lock(mMutex);
        mOutput = output;
        // The new rate counts from here.
        mFramesRendered = 0;
        mStartMicroseconds = ClockMicroseconds();
    }
    // A device that does not take the new format leaves the mix on the clock.
    if (mDevice)
        mDevice = OpenSdlAudio(output);
    return true;
}

void SoundMixer::Render(uint8_t* out, uint32_t frames) {
    std::lock_guard render(mRenderMutex);
    const WAVEFORMATEX format = OutputFormat();
    while (frames > 0) {
        const uint32_t n = std::min(frames, kBlockFrames);
        RenderBlock(out, n);
        if (mRecording && !mHeadless) {
            const size_t bytes = static_cast<size_t>(n) * format.nBlockAlign;
            // Inserts only within the reserved capacity, so nothing is allocated here; a block
            // that does not fit is played but not kept.
            if (mRecorded.size() + bytes <= mRecorded.capacity())
                mRecorded.insert(mRecorded.end(), out, out + bytes);
        }
        out += static_cast<size_t>(n) * format.nBlockAlign;
        frames -= n;
    }
}

// The caller holds mRenderMutex and asks for at most kBlockFrames. Voices that are skipped keep
// their cursors where they are.
void SoundMixer::RenderBlock(uint8_t* out, uint32_t frames) {
    MixSnapshot snaps[kMaxMixedVoices];
    int count = 0;
    WAVEFORMATEX format;
    {
        std::lock_guard lock(mMutex);
        format = mOutput;
        for (const std::shared_ptr<MixVoice>& v : mVoices) {
            if (!v->playing || v->lost || count == kMaxMixedVoices)
                continue;
            snaps[count++] = MixSnapshot{v,         v->data, v->format,    v->looping,    v->position,
                                         v->volume, v->pan,  v->frequency, v->generation, false};
        }
    }
    if (count == 0) {
        // Nothing plays (most of the time): silence, the middle of the 8-bit range or zero.
        std::memset(out, format.wBitsPerSample == 8 ? 0x80 : 0, static_cast<size_t>(frames) * format.nBlockAlign);
        return;
    }
    int32_t acc[2 * kBlockFrames] = {};
    for (int i = 0; i < count; ++i)
        MixVoiceInto(snaps[i], acc, frames, format.nSamplesPerSec);
    {
        std::lock_guard lock(mMutex);
        for (int i = 0; i < count; ++i) {
            MixVoice& v = *snaps[i].voice;
            // The generation changed while mixing, as LoseAll makes it do, so the newer state wins
            // over this block's cursor.
            if (v.generation != snaps[i].generation)
                continue;
            // A voice played once stops at its end with its cursor back at the start, as the device does.
            v.position = snaps[i].ended ? 0 : snaps[i].position;
            if (snaps[i].ended)
                v.playing = false;
        }
    }
    for (uint32_t i = 0; i < frames; ++i) {
        const int32_t l = acc[2 * i];
        const int32_t r = acc[2 * i + 1];
        // Mono averages the two sides before clamping and leaves the second value unused.
        const int16_t values[2] = {format.nChannels == 2 ? Saturate(l) : Saturate((l + r) / 2), Saturate(r)};
        for (int c = 0; c < format.nChannels; ++c) {
            if (format.wBitsPerSample == 16) {
                *out++ = static_cast<uint8_t>(values[c] & 0xFF);
                *out++ = static_cast<uint8_t>((values[c] >> 8) & 0xFF);
            } else {
                *out++ = static_cast<uint8_t>((values[c] >> 8) + 128);
            }
        }
    }
}

int64_t SoundMixer::ClockMicroseconds() const {
    return mHeadless ? ManualClock::Instance().Microseconds() : ActiveBackend().NowMicroseconds();
}

// Does nothing while closed or while a device drives the mix.
void SoundMixer::CatchUp() {
    if (!mOpen || mDevice)
        return;
    std::lock_guard render(mRenderMutex);
    const WAVEFORMATEX format = OutputFormat();
    const int64_t now = ClockMicroseconds() - mStartMicroseconds;
    if (now <= 0)
        return;
    // Counted from the start, not from the last call, so rounding does not add up: at 22050 Hz, 10
    // ms gives 220 frames and 20 ms gives 441, so the second call renders 221.
    const uint64_t target = static_cast<uint64_t>(now) * format.nSamplesPerSec / 1000000u;
    if (target <= mFramesRendered)
        return;
    uint64_t frames = target - mFramesRendered;
    mFramesRendered = target;
    uint8_t scratch[kBlockFrames * 4];
    while (frames > 0) {
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(frames, kBlockFrames));
        uint8_t* out = scratch;
        // Under SDL the kept mix has the device's bound.
        const size_t bytes = static_cast<size_t>(n) * format.nBlockAlign;
        if (mRecording && (mHeadless || mRecorded.size() + bytes <= mRecorded.capacity())) {
            // The block is rendered straight into the recording; otherwise scratch takes it, and
            // only the cursors matter.
            mRecorded.resize(mRecorded.size() + bytes);
            out = mRecorded.data() + mRecorded.size() - bytes;
        }
        RenderBlock(out, n);
        frames -= n;
    }
}

void SoundMixer::Record(bool on) {
    // Time before the switch is rendered under the old setting. Turning recording off keeps the
    // bytes already recorded.
    CatchUp();
    std::lock_guard render(mRenderMutex);
    mRecording = on;
    // Asks the host directly because mHeadless is not set until Open, and recording may be turned
    // on earlier.
    if (on && !host::IsHeadless() && mRecorded.capacity() < kSdlRecordBytes)
        mRecorded.reserve(kSdlRecordBytes);
}

void SoundMixer::LoseAll() {
    std::lock_guard lock(mMutex);
    for (const std::shared_ptr<MixVoice>& v : mVoices) {
        v->lost = true;
        v->playing = false;
        // Stops a block being mixed right now from writing its cursor and playing state over this
        // one.
        ++v->generation;
    }
}

}  // namespace host::detail
