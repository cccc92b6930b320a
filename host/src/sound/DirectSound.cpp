/*
 * Implements the DirectSound interfaces on top of the one shared SoundMixer. DirectSoundCreate
 * opens the mixer and gives out a single device at a time; that device needs a cooperative level
 * before it makes buffers. A secondary buffer is a thin wrapper around a MixVoice it shares with
 * the mixer, so its playing state is read and changed under the mixer's mutex. Calls that depend
 * on the play position, or change it, first let the mixer catch up, before they take the mutex.
 * Releasing the last reference to the device closes the mixer.
 */
#include "host/DirectSound.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "host/HeadlessSound.h"
#include "host/src/sound/SoundMixer.h"

namespace host::detail {

namespace {

// The write cursor runs this far ahead of the play cursor: the part already handed to the device.
constexpr DWORD kWriteAheadMs = 15;

// Accepts 8 or 16-bit PCM, mono or stereo, whose block size agrees with the rest: 2 channels of 16
// bits need nBlockAlign 4. It is therefore between 1 and 4 for every voice, and the divisions by
// it in SoundBuffer cannot meet a zero.
bool IsPlayableFormat(const WAVEFORMATEX* format) {
    return format != nullptr && format->wFormatTag == WAVE_FORMAT_PCM &&
           (format->wBitsPerSample == 8 || format->wBitsPerSample == 16) &&
           (format->nChannels == 1 || format->nChannels == 2) && format->nSamplesPerSec >= DSBFREQUENCY_MIN &&
           format->nSamplesPerSec <= DSBFREQUENCY_MAX &&
           format->nBlockAlign == format->nChannels * format->wBitsPerSample / 8;
}

// A secondary buffer. The format, the flags and the sample vector's size are settled before the
// voice reaches the mixer and do not change here afterwards, which is why some methods read them
// without the mutex.
class SoundBuffer final : public IDirectSoundBuffer {
public:
    explicit SoundBuffer(std::shared_ptr<MixVoice> voice) : mVoice(std::move(voice)) {}

    DWORD AddRef() override { return ++mRefs; }
    // Linux: the mixer has no 3D voices and no listener; 3D sounds fall back to plain buffers.
    HRESULT QueryInterface(DirectSoundInterface, void**) override { return DSERR_NOINTERFACE; }
    DWORD Release() override {
        const DWORD refs = --mRefs;
        if (refs == 0) {
            // The mixer knows the voice through its own shared pointer, so it must be told to drop
            // it; otherwise the voice would outlive its buffer there. Sample data shared with a
            // duplicate stays alive through the duplicate.
            SoundMixer::Instance().RemoveVoice(mVoice.get());
            delete this;
        }
        // Returns the local copy, since the member is gone after delete.
        return refs;
    }

    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
        SoundMixer& mixer = SoundMixer::Instance();
        mixer.CatchUp();
        std::lock_guard lock(mixer.Mutex());
        const DWORD bytes = static_cast<DWORD>(mVoice->data->size());
        // The upper 32 bits of position count whole sample blocks, the lower 32 the fraction
        // between two. Block 1000 of 16-bit stereo is byte 4000.
        const DWORD at = static_cast<DWORD>(mVoice->position >> 32) * mVoice->format.nBlockAlign;
        // A position at the very end reads as 0, so the cursor stays inside the buffer.
        const DWORD cursor = bytes != 0 ? at % bytes : 0;
        if (play != nullptr)
            *play = cursor;
        if (write != nullptr) {
            // Divided and multiplied by the block size to land on a whole block. At 88200 bytes a
            // second and blocks of 4, 15 ms is 1323 bytes, cut to 1320. A stopped buffer has both
            // cursors at the same place.
            const DWORD ahead = mVoice->playing ? mVoice->format.nAvgBytesPerSec * kWriteAheadMs / 1000 /
                                                      mVoice->format.nBlockAlign * mVoice->format.nBlockAlign
                                                : 0;
            *write = bytes != 0 ? (cursor + ahead) % bytes : 0;
        }
        return DS_OK;
    }

    HRESULT GetFormat(WAVEFORMATEX* format) override {
        if (format == nullptr)
            return DSERR_INVALIDPARAM;
        *format = mVoice->format;
        return DS_OK;
    }

    HRESULT GetVolume(LONG* volume) override { return Read(DSBCAPS_CTRLVOLUME, volume, &MixVoice::volume); }
    HRESULT GetPan(LONG* pan) override { return Read(DSBCAPS_CTRLPAN, pan, &MixVoice::pan); }
    HRESULT GetFrequency(DWORD* frequency) override {
        return Read(DSBCAPS_CTRLFREQUENCY, frequency, &MixVoice::frequency);
    }

    // The voice keeps its looping flag after Stop, so looping is reported only together with
    // playing.
    HRESULT GetStatus(DWORD* status) override {
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        SoundMixer& mixer = SoundMixer::Instance();
        mixer.CatchUp();
        std::lock_guard lock(mixer.Mutex());
        *status = (mVoice->playing ? DSBSTATUS_PLAYING : 0) |
                  (mVoice->playing && mVoice->looping ? DSBSTATUS_LOOPING : 0) |
                  (mVoice->lost ? DSBSTATUS_BUFFERLOST : 0);
        return DS_OK;
    }

    // Gives out pointers straight into the sample data, in two parts where the range runs past the
    // end. In a buffer of 1000 bytes, offset 900 with 300 bytes gives 100 bytes at 900 and 200 at
    // the start. Duplicates share the same data, so what is written here is heard from them too.
    HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstBytes, void** second, DWORD* secondBytes,
                 DWORD flags) override {
        if (first == nullptr || firstBytes == nullptr)
            return DSERR_INVALIDPARAM;
        const DWORD size = static_cast<DWORD>(mVoice->data->size());
        // The flag overrides whatever offset and length were passed, so it must be handled before
        // they are checked.
        if (flags & DSBLOCK_ENTIREBUFFER) {
            offset = 0;
            bytes = size;
        }
        if (offset >= size || bytes == 0 || bytes > size)
            return DSERR_INVALIDPARAM;
        {
            std::lock_guard lock(SoundMixer::Instance().Mutex());
            if (mVoice->lost)
                return DSERR_BUFFERLOST;
        }
        uint8_t* base = mVoice->data->data();
        const DWORD head = std::min(bytes, size - offset);
        *first = base + offset;
        *firstBytes = head;
        // A null second part means the range did not wrap. Callers may pass null for either of the
        // second outputs; the first part then simply holds fewer bytes than asked.
        if (second != nullptr)
            *second = head < bytes ? base : nullptr;
        if (secondBytes != nullptr)
            *secondBytes = bytes - head;
        return DS_OK;
    }

    // The samples were written in place, so there is nothing to copy back.
    HRESULT Unlock(void* first, DWORD /*firstBytes*/, void* /*second*/, DWORD /*secondBytes*/) override {
        return first != nullptr ? DS_OK : DSERR_INVALIDPARAM;
    }

    // Goes on from the current position; starting over takes SetCurrentPosition(0). On a buffer
    // already playing it just updates the looping flag, yet still counts as another play.
    HRESULT Play(DWORD /*reserved*/, DWORD /*priority*/, DWORD flags) override {
        SoundMixer& mixer = SoundMixer::Instance();
        mixer.CatchUp();
        std::lock_guard lock(mixer.Mutex());
        if (mVoice->lost)
            return DSERR_BUFFERLOST;
        mVoice->playing = true;
        mVoice->looping = (flags & DSBPLAY_LOOPING) != 0;
        ++mVoice->generation;
        ++mVoice->plays;
        mixer.CountPlay();
        return DS_OK;
    }

    HRESULT SetCurrentPosition(DWORD position) override {
        SoundMixer& mixer = SoundMixer::Instance();
        mixer.CatchUp();
        std::lock_guard lock(mixer.Mutex());
        if (position >= mVoice->data->size())
            return DSERR_INVALIDPARAM;
        // Rounded down to a whole block: byte 4003 with blocks of 4 becomes block 1000, with a
        // fraction of 0. The cast comes before the shift, which would not fit in 32 bits.
        mVoice->position = static_cast<uint64_t>(position / mVoice->format.nBlockAlign) << 32;
        ++mVoice->generation;
        // A playing buffer rewound to its start is heard again from the beginning.
        if (position == 0 && mVoice->playing)
            ++mVoice->plays;
        return DS_OK;
    }

    // The samples are stored in the format given at creation, so it cannot be changed later.
    HRESULT SetFormat(const WAVEFORMATEX* /*format*/) override { return DSERR_INVALIDCALL; }

    HRESULT SetVolume(LONG volume) override {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
            return DSERR_INVALIDPARAM;
        return Write(DSBCAPS_CTRLVOLUME, volume, &MixVoice::volume);
    }
    HRESULT SetPan(LONG pan) override {
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
            return DSERR_INVALIDPARAM;
        return Write(DSBCAPS_CTRLPAN, pan, &MixVoice::pan);
    }
    HRESULT SetFrequency(DWORD frequency) override {
        // DSBFREQUENCY_ORIGINAL is 0, below the permitted minimum, so it has to be replaced by the
        // recorded rate before the range check.
        if (frequency == DSBFREQUENCY_ORIGINAL)
            frequency = mVoice->format.nSamplesPerSec;
        if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)
            return DSERR_INVALIDPARAM;
        return Write(DSBCAPS_CTRLFREQUENCY, frequency, &MixVoice::frequency);
    }

    // Leaves the position where it is, so that a later Play resumes from there.
    HRESULT Stop() override {
        SoundMixer& mixer = SoundMixer::Instance();
        mixer.CatchUp();
        std::lock_guard lock(mixer.Mutex());
        mVoice->playing = false;
        ++mVoice->generation;
        return DS_OK;
    }

    // Clears only the lost mark; the sample data is left as it was.
    HRESULT Restore() override {
        std::lock_guard lock(SoundMixer::Instance().Mutex());
        mVoice->lost = false;
        return DS_OK;
    }

    // Gives access to the voice without locking; DuplicateSoundBuffer and PlayCountOf take the
    // mixer's mutex before they read through it.
    const std::shared_ptr<MixVoice>& Voice() const { return mVoice; }

private:
    // Shared by the volume, pan and frequency getters, with the field chosen by a member pointer.
    // A control not asked for in the flags at creation is refused, even for reading.
    template <typename T>
    HRESULT Read(DWORD control, T* out, T MixVoice::*field) {
        if (out == nullptr)
            return DSERR_INVALIDPARAM;
        if ((mVoice->flags & control) == 0)
            return DSERR_CONTROLUNAVAIL;
        std::lock_guard lock(SoundMixer::Instance().Mutex());
        *out = (*mVoice).*field;
        return DS_OK;
    }
    // The counterpart of Read. It checks no range; the setters do that before they call it.
    template <typename T>
    HRESULT Write(DWORD control, T value, T MixVoice::*field) {
        if ((mVoice->flags & control) == 0)
            return DSERR_CONTROLUNAVAIL;
        std::lock_guard lock(SoundMixer::Instance().Mutex());
        (*mVoice).*field = value;
        return DS_OK;
    }

    std::atomic<DWORD> mRefs{1};
    std::shared_ptr<MixVoice> mVoice;
};

// The primary buffer: its format is the mix's; playing it only reports the mixer as running.
class PrimaryBuffer final : public IDirectSoundBuffer {
public:
    DWORD AddRef() override { return ++mRefs; }
    // Linux: the mixer has no 3D voices and no listener; 3D sounds fall back to plain buffers.
    HRESULT QueryInterface(DirectSoundInterface, void**) override { return DSERR_NOINTERFACE; }
    DWORD Release() override {
        const DWORD refs = --mRefs;
        if (refs == 0)
            delete this;
        return refs;
    }
    // There is no primary data to follow, so both cursors stay at the start.
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override {
        if (play != nullptr)
            *play = 0;
        if (write != nullptr)
            *write = 0;
        return DS_OK;
    }
    HRESULT GetFormat(WAVEFORMATEX* format) override {
        if (format == nullptr)
            return DSERR_INVALIDPARAM;
        *format = SoundMixer::Instance().OutputFormat();
        return DS_OK;
    }
    HRESULT GetVolume(LONG* volume) override { return Get(volume, mVolume); }
    HRESULT GetPan(LONG* pan) override { return Get(pan, mPan); }
    // Reports the mix's sample rate. It changes through SetFormat, as SetFrequency is refused.
    HRESULT GetFrequency(DWORD* frequency) override {
        if (frequency == nullptr)
            return DSERR_INVALIDPARAM;
        *frequency = SoundMixer::Instance().OutputFormat().nSamplesPerSec;
        return DS_OK;
    }
    HRESULT GetStatus(DWORD* status) override {
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        *status = mPlaying ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
        return DS_OK;
    }
    // The mix itself cannot be written: the primary buffer is never locked here.
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_PRIOLEVELNEEDED; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DSERR_INVALIDCALL; }
    // A primary buffer can only loop, so a call without the flag is an error; GetStatus relies on
    // this when it reports playing and looping together.
    HRESULT Play(DWORD, DWORD, DWORD flags) override {
        if ((flags & DSBPLAY_LOOPING) == 0)
            return DSERR_INVALIDPARAM;
        mPlaying = true;
        return DS_OK;
    }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT SetFormat(const WAVEFORMATEX* format) override {
        if (format == nullptr || !SoundMixer::Instance().SetOutputFormat(*format))
            return DSERR_INVALIDPARAM;
        return DS_OK;
    }
    // The master attenuation is kept and reported; the mix is not scaled by it (the game scales each
    // sound's own volume by its master volume instead).
    HRESULT SetVolume(LONG volume) override {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
            return DSERR_INVALIDPARAM;
        mVolume = volume;
        return DS_OK;
    }
    HRESULT SetPan(LONG pan) override {
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT)
            return DSERR_INVALIDPARAM;
        mPan = pan;
        return DS_OK;
    }
    HRESULT SetFrequency(DWORD) override { return DSERR_CONTROLUNAVAIL; }
    HRESULT Stop() override {
        mPlaying = false;
        return DS_OK;
    }
    HRESULT Restore() override { return DS_OK; }

private:
    static HRESULT Get(LONG* out, LONG value) {
        if (out == nullptr)
            return DSERR_INVALIDPARAM;
        *out = value;
        return DS_OK;
    }

    std::atomic<DWORD> mRefs{1};
    std::atomic<bool> mPlaying{false};
    LONG mVolume = 0;
    LONG mPan = 0;
};

// Makes the buffers and holds the cooperative level. DirectSoundCreate lets only one exist at a
// time, through the mixer's directSoundHeld.
class DirectSoundDevice final : public IDirectSound {
public:
    DWORD AddRef() override { return ++mRefs; }
    DWORD Release() override {
        const DWORD refs = --mRefs;
        if (refs == 0) {
            // Frees the claim taken in DirectSoundCreate, so that a new device can be made after
            // this one.
            SoundMixer::Instance().directSoundHeld = false;
            SoundMixer::Instance().Close();
            delete this;
        }
        return refs;
    }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer, void* /*outer*/) override {
        if (description == nullptr || buffer == nullptr || description->dwSize != kDSBufferDescBytes)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        // The level is 0 until SetCooperativeLevel succeeds, so no buffer, primary or secondary,
        // can be made before that.
        if (mLevel == 0)
            return DSERR_PRIOLEVELNEEDED;
        if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            // The primary buffer takes its size and format from the mix, so a description that
            // names either is refused.
            if (description->dwBufferBytes != 0 || description->lpwfxFormat != nullptr)
                return DSERR_INVALIDPARAM;
            *buffer = new (std::nothrow) PrimaryBuffer();
            return *buffer != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
        }
        const WAVEFORMATEX* format = description->lpwfxFormat;
        // Together with the format check this ensures a buffer that is not empty and holds whole
        // blocks only. The format comes first because the remainder divides by its nBlockAlign.
        if (!IsPlayableFormat(format) || description->dwBufferBytes < DSBSIZE_MIN ||
            description->dwBufferBytes > DSBSIZE_MAX || description->dwBufferBytes % format->nBlockAlign != 0)
            return DSERR_INVALIDPARAM;
        // 3D processing is not offered: software buffers only.
        if (description->dwFlags & DSBCAPS_LOCHARDWARE)
            return DSERR_CONTROLUNAVAIL;
        auto voice = std::make_shared<MixVoice>();
        // A wave file may claim far more data than it holds: a buffer the memory cannot give is refused.
        try {
            // Filled with silence, which is the middle value 0x80 for unsigned 8-bit samples and 0
            // for signed 16-bit ones.
            voice->data = std::make_shared<std::vector<uint8_t>>(description->dwBufferBytes,
                                                                 format->wBitsPerSample == 8 ? 0x80 : 0);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        voice->format = *format;
        // Plain PCM has no extra bytes after the structure, so the caller's count is not kept.
        voice->format.cbSize = 0;
        voice->flags = description->dwFlags | DSBCAPS_LOCSOFTWARE;
        voice->frequency = format->nSamplesPerSec;
        return Adopt(std::move(voice), buffer);
    }

    HRESULT GetCaps(DSCAPS* caps) override {
        if (caps == nullptr || caps->dwSize != sizeof(DSCAPS))
            return DSERR_INVALIDPARAM;
        // Clears all but dwSize, which the caller filled in and which was just checked.
        std::memset(reinterpret_cast<uint8_t*>(caps) + sizeof(DWORD), 0, sizeof(DSCAPS) - sizeof(DWORD));
        caps->dwMinSecondarySampleRate = DSBFREQUENCY_MIN;
        caps->dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
        return DS_OK;
    }

    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) override {
        // The cast gives null for a null pointer and for a primary buffer, so neither can be
        // duplicated.
        auto* source = dynamic_cast<SoundBuffer*>(original);
        if (source == nullptr || duplicate == nullptr)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        auto voice = std::make_shared<MixVoice>();
        {
            std::lock_guard lock(SoundMixer::Instance().Mutex());
            const MixVoice& from = *source->Voice();
            // Copies the pointer, not the samples. Format and sound settings are copied by value,
            // so each buffer can change its own later; the position, playing state and play count
            // are not taken over.
            voice->data = from.data;
            voice->format = from.format;
            voice->flags = from.flags;
            voice->volume = from.volume;
            voice->pan = from.pan;
            voice->frequency = from.frequency;
        }
        return Adopt(std::move(voice), duplicate);
    }

    HRESULT SetCooperativeLevel(HWND /*window*/, DWORD level) override {
        // DSSCL_WRITEPRIMARY lies above DSSCL_EXCLUSIVE and is refused here, in keeping with a
        // primary buffer that cannot be locked.
        if (level < DSSCL_NORMAL || level > DSSCL_EXCLUSIVE)
            return DSERR_INVALIDPARAM;
        if (SoundMixer::Instance().refuseCooperativeLevels)
            return DSERR_ALLOCATED;
        mLevel = level;
        return DS_OK;
    }

private:
    // Wraps a finished voice in a buffer holding one reference for the caller. The mixer gets the
    // voice only once the buffer exists, so a failed allocation leaves nothing behind in it.
    static HRESULT Adopt(std::shared_ptr<MixVoice> voice, IDirectSoundBuffer** buffer) {
        auto* made = new (std::nothrow) SoundBuffer(voice);
        if (made == nullptr)
            return DSERR_OUTOFMEMORY;
        SoundMixer::Instance().AddVoice(voice);
        *buffer = made;
        return DS_OK;
    }

    std::atomic<DWORD> mRefs{1};
    DWORD mLevel = 0;
};

}  // namespace

}  // namespace host::detail

HRESULT DirectSoundCreate(const void* guid, IDirectSound** sound, void* /*outer*/) {
    using namespace host::detail;
    // Only the default device exists, and it is asked for with a null guid.
    if (sound == nullptr || guid != nullptr)
        return DSERR_INVALIDPARAM;
    *sound = nullptr;
    SoundMixer& mixer = SoundMixer::Instance();
    if (mixer.directSoundHeld)
        return DSERR_ALLOCATED;
    if (!mixer.Open())
        return DSERR_NODRIVER;
    *sound = new (std::nothrow) DirectSoundDevice();
    if (*sound == nullptr) {
        // Undoes Open, since there is no device whose Release would do it. directSoundHeld is set
        // last, so no failure above leaves it claimed.
        mixer.Close();
        return DSERR_OUTOFMEMORY;
    }
    mixer.directSoundHeld = true;
    return DS_OK;
}

HRESULT DirectSoundEnumerateA(LPDSENUMCALLBACKA callback, void* context) {
    if (callback == nullptr)
        return DSERR_INVALIDPARAM;
    // Offers a single device with a null guid, the one value DirectSoundCreate accepts. The
    // callback's answer does not matter, as nothing follows.
    callback(nullptr, "Primary Sound Driver", "", context);
    return DS_OK;
}

// Counts successful Play calls plus rewinds to the start while playing. A null pointer or a
// primary buffer gives 0.
uint64_t host::sound::PlayCountOf(const IDirectSoundBuffer* buffer) {
    const auto* sound = dynamic_cast<const host::detail::SoundBuffer*>(buffer);
    if (sound == nullptr)
        return 0;
    std::lock_guard lock(host::detail::SoundMixer::Instance().Mutex());
    return sound->Voice()->plays;
}
