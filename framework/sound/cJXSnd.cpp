#include "framework/sound/cJXSnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cQLStopwatch.h"
#include "framework/sound/SoundFileProblem.h"
#include "framework/sound/SoundGlobals.h"
#include "framework/sound/cJXSndSys.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "host/Threads.h"

namespace {

std::atomic<uint32_t> gStreamThreshold{kDefaultStreamThreshold};

constexpr uint32_t kCompletionResolutionMs = 10;
constexpr uint32_t kFadeResolutionMs = 100;
constexpr int32_t kFadeSteps = 10;
constexpr DWORD kStreamFlagsSoftware = 0x000100E8;
constexpr DWORD kStreamFlagsDevice = 0x000100E0;

// Timers carry a 32-bit value; sounds are found again through this table.
std::mutex gHandleMutex;
std::unordered_map<uint32_t, cJXSnd*> gHandles;
uint32_t gNextHandle = 1;

uint32_t RegisterHandle(cJXSnd* sound) {
    std::lock_guard lock(gHandleMutex);
    const uint32_t handle = gNextHandle++;
    gHandles[handle] = sound;
    return handle;
}

cJXSnd* FindHandle(uint32_t handle) {
    std::lock_guard lock(gHandleMutex);
    const auto it = gHandles.find(handle);
    return it != gHandles.end() ? it->second : nullptr;
}

void ForgetHandle(uint32_t handle) {
    std::lock_guard lock(gHandleMutex);
    gHandles.erase(handle);
}

void WriteSoundDebugText(const char* text) {
    if (cIJXFrameWork* frameWork = GetFrameWorkInterface())
        if (cIJXDebugStream* stream = frameWork->GetDebugStream())
            stream->WriteText(text);
}

// The data bytes the sound plays: those the file holds, said when the file was cut short of its data.
uint32_t HeldData(const cJXWave& wave, const cQLString& path) {
    if (wave.GetDataHeld() < wave.GetDataLeft())
        ReportWaveCutShort(path.GetCString(), wave.GetDataLeft(), wave.GetDataHeld());
    return wave.GetDataHeld();
}

}  // namespace

LONG SoundAttenuation(int32_t e) {
    if (e <= 0)
        return DSBVOLUME_MIN;
    if (e >= kSoundFullVolume)
        return DSBVOLUME_MAX;
    return static_cast<LONG>(-100.0 * std::log2(static_cast<double>(kSoundFullVolume) / e));
}

LONG SoundDevicePan(int32_t pan) {
    return (pan - kSoundCentrePan) * DSBPAN_RIGHT / kSoundCentrePan;
}

cJXSnd::cJXSnd() : mHandle(RegisterHandle(this)) {
    mCompletionTimer.SetResolution(kCompletionResolutionMs);
    mCompletionTimer.SetCallback(&cJXSnd::CompletionProc, mHandle);
}

cJXSnd::cJXSnd(const char* source, int32_t kind) : cJXSnd() {
    mSource = source != nullptr ? source : "";
    mSourceKind = kind;
}

cJXSnd::~cJXSnd() {
    Unload();
    if (mFadeTimer != nullptr) {
        mFadeTimer->Stop();
        delete mFadeTimer;
        mFadeTimer = nullptr;
    }
    mCompletionTimer.Stop();
    ForgetHandle(mHandle);
}

bool cJXSnd::QueryInterface(uint32_t id, void** out) {
    if (out == nullptr || (id != kIID_cIJXUnknown && id != kIID_cIJXSnd))
        return false;
    *out = static_cast<cIJXSnd*>(this);
    AddRef();
    return true;
}

uint32_t cJXSnd::AddRef() {
    return static_cast<uint32_t>(++mRefCount);
}

uint32_t cJXSnd::Release() {
    const int32_t count = --mRefCount;
    if (count <= 0) {
        delete this;
        return 0;
    }
    return static_cast<uint32_t>(count);
}

bool cJXSnd::Init() {
    // Linux: the object's address does not fit 32 bits; its handle is as unique.
    SetKey(mHandle);
    return true;
}

bool cJXSnd::Shutdown() {
    return Unload();
}

bool cJXSnd::SetSource(const char* characters, uint32_t length, int32_t kind) {
    cQLLock lock(&mLock);
    mSource.FromChars(characters != nullptr ? characters : "", characters != nullptr ? length : 0);
    mSourceKind = kind;
    mLoop = false;
    mSourceChanged = true;
    mStreamed = kind == kSourceStream || (kind == kSourceStreamWhenLarge && IsLargeFile());
    return true;
}

bool cJXSnd::SetSourceString(const cIJXString* name, int32_t kind) {
    if (name == nullptr)
        return SetSource("", 0, kind);
    return SetSource(name->GetData(), name->GetLength(), kind);
}

bool cJXSnd::Play(int32_t volume, bool loop, int32_t mode) {
    if (gDirectSound == nullptr)
        return false;
    mVolume = volume;
    if (mSourceChanged) {
        mSourceChanged = false;
        Unload();
    }
    if (mStreamed)
        return PlayStream(loop, true);
    if (!IsLoaded() && !Load())
        return false;
    if (mode == 0)
        mode = mDefaultMode;
    if (loop)
        mLoop = true;
    const DWORD flags = mLoop ? DSBPLAY_LOOPING : 0;
    IDirectSoundBuffer* voice = mVoices[0];
    if (IsPlaying()) {
        if (mode == kPlayRestart) {
            mPlayingVoice->SetCurrentPosition(0);
            voice = nullptr;
        } else if (mode == kPlayKeep) {
            return true;
        } else if (mode == kPlayOverlap) {
            if (!GetFreeVoice(&voice))
                return false;
        } else {
            voice = mPlayingVoice;
        }
    }
    if (voice != nullptr) {
        if (mVolume != kSoundFullVolume)
            SetVolume(mVolume);
        HRESULT result = voice->Play(0, 0, flags);
        if (result == DSERR_BUFFERLOST) {
            voice->Restore();
            result = voice->Play(0, 0, flags);
        }
        if (result != DS_OK)
            return false;
    }
    if (mCompletionCallback.load() != nullptr && !mCompletionTimer.IsRunning()) {
        const int32_t remaining = GetTimeRemaining();
        if (remaining > 0)
            mCompletionTimer.StartOneShot(static_cast<uint32_t>(remaining));
    }
    return true;
}

bool cJXSnd::IsPlaying() {
    for (IDirectSoundBuffer* voice : mVoices) {
        if (voice == nullptr)
            break;
        DWORD status = 0;
        if (voice->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING)) {
            mPlayingVoice = voice;
            return true;
        }
    }
    return false;
}

bool cJXSnd::Stop() {
    if (mStreamed)
        return StopStream();
    for (IDirectSoundBuffer* voice : mVoices) {
        if (voice == nullptr)
            break;
        DWORD status = 0;
        if (voice->GetStatus(&status) != DS_OK || !(status & DSBSTATUS_PLAYING))
            continue;
        voice->Stop();
        if (mCompletionTimer.IsRunning())
            mCompletionTimer.Stop();
        if (SoundCompletionCallback callback = mCompletionCallback.load())
            callback(mCallbackData);
    }
    return true;
}

bool cJXSnd::StopAllVoices() {
    const bool wasPlaying = IsPlaying();
    if (mStreamed)
        return StopStream();
    for (IDirectSoundBuffer* voice : mVoices) {
        if (voice == nullptr)
            break;
        voice->Stop();
    }
    if (mCompletionTimer.IsRunning())
        mCompletionTimer.Stop();
    if (SoundCompletionCallback callback = mCompletionCallback.load(); callback != nullptr && wasPlaying)
        callback(mCallbackData);
    return true;
}

int32_t cJXSnd::GetState() {
    if (!mStreamed)
        return IsLoaded() ? 1 : 0;
    return mStream != nullptr ? 1 : kSoundStateNoStream;
}

int32_t cJXSnd::GetStatus() {
    if (mKey == 0)
        return kSoundStatusNoKey;
    return IsPlaying() ? 1 : 0;
}

uint32_t cJXSnd::GetStreamThreshold() {
    return gStreamThreshold.load();
}

bool cJXSnd::SetStreamThreshold(uint32_t bytes) {
    gStreamThreshold = bytes;
    return true;
}

bool cJXSnd::SetSourceKind(int32_t kind) {
    mSourceKind = kind;
    return true;
}

int32_t cJXSnd::GetVoiceCount() {
    int32_t count = 0;
    for (IDirectSoundBuffer* voice : mVoices)
        count += voice != nullptr ? 1 : 0;
    return count;
}

bool cJXSnd::Load() {
    cQLLock lock(&mLock);
    if (!mStreamed)
        return IsLoaded() ? true : LoadFromFile();
    return mStreamPrimed ? true : PrimeStream(true);
}

bool cJXSnd::Unload() {
    // The refill timer goes first, outside the lock: killing it waits for a refill that is running.
    KillRefillTimer();
    cQLLock lock(&mLock);
    if (mCompletionTimer.IsRunning())
        mCompletionTimer.Stop();
    if (IsPlaying())
        Stop();
    if (mStream != nullptr) {
        StopStream();
        mStream->Close();
        delete mStream;
        mStream = nullptr;
    }
    mStreamPrimed = false;
    ReleaseBuffer();
    return true;
}

bool cJXSnd::SetCompletionCallback(SoundCompletionCallback callback, uint32_t data) {
    mCallbackData = data;
    mCompletionCallback = callback;
    return true;
}

bool cJXSnd::ClearCompletionCallback() {
    mCompletionCallback = nullptr;
    if (mCompletionTimer.IsRunning())
        mCompletionTimer.Stop();
    return true;
}

// The bytes left are divided by the bytes a second of every channel takes (the sample rate times the
// sample size alone would make a stereo sound last twice as long as it plays), in milliseconds whether
// the sound plays or is stopped, so the completion timer fires when the sound ends.
int32_t cJXSnd::GetTimeRemaining() {
    const uint64_t perSecond = mFormat.nAvgBytesPerSec;
    if (perSecond == 0)
        return 0;
    if (!IsPlaying())
        return static_cast<int32_t>(uint64_t{mDataBytes} * 1000 / perSecond);
    if (mLoop)
        return -1;
    DWORD cursor = 0;
    if (mVoices[0] != nullptr)
        mVoices[0]->GetCurrentPosition(&cursor, nullptr);
    const uint64_t left = cursor < mDataBytes ? mDataBytes - cursor : 0;
    return static_cast<int32_t>(left * 1000 / perSecond);
}

bool cJXSnd::SetVolume(int32_t volume) {
    mVolume = volume < 0 ? 0 : (volume > kSoundFullVolume ? kSoundFullVolume : volume);
    if (mVoices[0] == nullptr)
        return true;
    int32_t master = kSoundFullVolume;
    if (gSoundSystem != nullptr && gSoundSystem->GetPrimarySound() != this)
        master = gSoundSystem->GetMasterVolume();
    return mVoices[0]->SetVolume(SoundAttenuation(mVolume * master / kSoundFullVolume)) == DS_OK;
}

bool cJXSnd::Fade(int32_t from, int32_t to, uint32_t duration, bool asynchronous) {
    const int32_t step = (to - from) / kFadeSteps;
    const uint32_t period = duration / kFadeSteps;
    if (!asynchronous) {
        SetVolume(from);
        int32_t volume = from;
        cQLStopwatch watch(kStopwatchMilliseconds);
        for (int32_t i = 0; i < kFadeSteps; ++i) {
            watch.SleepFor(period);
            volume += step;
            SetVolume(volume);
        }
        return true;
    }
    if (mFadeTimer != nullptr)
        return false;
    mFadeTimer = new cQLCallbackTimer();
    mFadeTimer->SetResolution(kFadeResolutionMs);
    mFadeTimer->SetCallback(&cJXSnd::FadeProc, mHandle);
    mFadeStep = step;
    mFadeTarget = to;
    SetVolume(from);
    mFadeTimer->StartPeriodic(period == 0 ? 1 : period);
    return true;
}

void cJXSnd::FadeStep() {
    cQLCallbackTimer* timer = mFadeTimer;
    if (timer == nullptr)
        return;
    SetVolume(mVolume + mFadeStep);
    const bool done = mFadeStep >= 0 ? mVolume >= mFadeTarget : mVolume <= mFadeTarget;
    // A step of 0 (a fade shorter than ten volume units) would never arrive.
    if (done || mFadeStep == 0) {
        timer->Stop();
        mFadeTimer = nullptr;
        delete timer;
    }
}

uint32_t cJXSnd::FadeProc(uint32_t handle) {
    if (cJXSnd* sound = FindHandle(handle))
        sound->FadeStep();
    return 0;
}

int32_t cJXSnd::GetPan() {
    LONG pan = 0;
    if (mVoices[0] == nullptr || mVoices[0]->GetPan(&pan) != DS_OK)
        return kSoundCentrePan;
    return pan * kSoundCentrePan / DSBPAN_RIGHT + kSoundCentrePan;
}

bool cJXSnd::SetPan(int32_t pan) {
    pan = pan < 0 ? 0 : (pan > kSoundFullVolume ? kSoundFullVolume : pan);
    return mVoices[0] != nullptr && mVoices[0]->SetPan(SoundDevicePan(pan)) == DS_OK;
}

uint32_t cJXSnd::GetFrequency() {
    DWORD hertz = 0;
    if (mVoices[0] == nullptr || mVoices[0]->GetFrequency(&hertz) != DS_OK)
        return GetOriginalFrequency();
    return hertz;
}

bool cJXSnd::SetFrequency(uint32_t hertz) {
    hertz = hertz < DSBFREQUENCY_MIN ? DSBFREQUENCY_MIN : (hertz > DSBFREQUENCY_MAX ? DSBFREQUENCY_MAX : hertz);
    return mVoices[0] != nullptr && mVoices[0]->SetFrequency(hertz) == DS_OK;
}

uint32_t cJXSnd::GetPlayPosition() {
    DWORD cursor = 0;
    if (mVoices[0] == nullptr || mVoices[0]->GetCurrentPosition(&cursor, nullptr) != DS_OK)
        return 0;
    return cursor;
}

bool cJXSnd::SetPlayPosition(uint32_t bytes) {
    return mVoices[0] != nullptr && mVoices[0]->SetCurrentPosition(bytes) == DS_OK;
}

uint32_t cJXSnd::SetStreamFactor(uint32_t factor) {
    mStreamFactor = factor == 0 ? 1 : (factor > 6 ? 6 : factor);
    return mStreamFactor;
}

bool cJXSnd::LoadFromFile() {
    cJXWave wave;
    if (!wave.Open(mSource.GetCString()))
        return false;
    mDataBytes = HeldData(wave, mSource);
    mFormat = wave.GetFormat();
    if (!CreateBuffer(nullptr))
        return false;
    void* first = nullptr;
    DWORD firstBytes = 0;
    if (mVoices[0]->Lock(0, mDataBytes, &first, &firstBytes, nullptr, nullptr, 0) != DS_OK) {
        ReleaseBuffer();
        return false;
    }
    wave.Read(first, firstBytes);
    if (mVoices[0]->Unlock(first, firstBytes, nullptr, 0) != DS_OK) {
        ReleaseBuffer();
        return false;
    }
    return true;
}

DWORD cJXSnd::ForPriority(DWORD flags) const {
    if (mPriority < kPriorityDeviceChooses)
        return (flags | DSBCAPS_LOCSOFTWARE) & ~DSBCAPS_LOCHARDWARE;
    return flags & ~DSBCAPS_LOCSOFTWARE;
}

DSBUFFERDESC cJXSnd::DefaultDescription(DWORD flags) {
    DSBUFFERDESC made{};
    made.dwSize = kDSBufferDescBytes;
    made.dwBufferBytes = mDataBytes;
    made.lpwfxFormat = &mFormat;
    made.dwFlags = flags;
    return made;
}

bool cJXSnd::CreateBuffer(const DSBUFFERDESC* description) {
    if (gDirectSound == nullptr)
        return false;
    DSBUFFERDESC made = description != nullptr ? *description : DefaultDescription(mBufferFlags);
    made.dwSize = kDSBufferDescBytes;
    made.dwFlags = ForPriority(made.dwFlags);
    if (gDirectSound->CreateSoundBuffer(&made, &mVoices[0], nullptr) != DS_OK) {
        if (mVoices[0] != nullptr) {
            mVoices[0]->Release();
            mVoices[0] = nullptr;
        }
        return false;
    }
    return true;
}

bool cJXSnd::CreatePrimaryBuffer() {
    if (gDirectSound == nullptr)
        return false;
    DSBUFFERDESC description{kDSBufferDescBytes, DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, 0, nullptr};
    if (gDirectSound->CreateSoundBuffer(&description, &mVoices[0], nullptr) != DS_OK) {
        description.dwFlags = DSBCAPS_PRIMARYBUFFER;
        if (gDirectSound->CreateSoundBuffer(&description, &mVoices[0], nullptr) != DS_OK)
            return false;
    }
    return mVoices[0]->SetFormat(&mFormat) == DS_OK;
}

bool cJXSnd::ReleaseBuffer() {
    cQLLock lock(&mLock);
    for (IDirectSoundBuffer*& voice : mVoices) {
        if (voice != nullptr)
            voice->Release();
        voice = nullptr;
    }
    mPlayingVoice = nullptr;
    return true;
}

bool cJXSnd::GetFreeVoice(IDirectSoundBuffer** out) {
    for (IDirectSoundBuffer*& voice : mVoices) {
        if (voice != nullptr) {
            DWORD status = 0;
            if (voice->GetStatus(&status) == DS_OK && status == 0) {
                *out = voice;
                return true;
            }
            continue;
        }
        if (mVoices[0] == nullptr || gDirectSound->DuplicateSoundBuffer(mVoices[0], &voice) != DS_OK) {
            voice = nullptr;
            return false;
        }
        *out = voice;
        return true;
    }
    return false;
}

bool cJXSnd::IsLargeFile() {
    HANDLE file = CreateFileA(mSource.GetCString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    CloseHandle(file);
    return size != INVALID_FILE_SIZE && size >= gStreamThreshold.load();
}

bool cJXSnd::OpenStream(bool stopIfPlaying) {
    if (gDirectSound == nullptr)
        return false;
    if (IsPlaying()) {
        if (!stopIfPlaying)
            return false;
        Stop();
    }
    if (mStream == nullptr)
        mStream = new SoundStream();
    mStream->Close();
    mStream->ResetState();
    if (!mStream->Open(mSource.GetCString()))
        return false;
    mFormat = mStream->GetFormat();
    mDataBytes = HeldData(*mStream, mSource);
    ReleaseBuffer();
    // A quarter of a second, in whole sample frames: a segment that split a frame would swap the
    // channels of every segment after it. The second is the one the device plays (frames a second
    // times the frame's bytes), not the header's average rate: a damaged file may claim any rate, and
    // the buffer would grow with it to hundreds of megabytes.
    const uint32_t align = mFormat.nBlockAlign != 0 ? mFormat.nBlockAlign : 1;
    const uint64_t perSecond = uint64_t{mFormat.nSamplesPerSec} * align;
    const uint64_t segment = 2 * (perSecond / 8) / align * align;
    const uint64_t buffer = segment * 6 * mStreamFactor;
    if (buffer > DSBSIZE_MAX)
        return false;
    mStream->mSegmentBytes = static_cast<uint32_t>(segment);
    mStream->mBufferBytes = static_cast<uint32_t>(buffer);
    DSBUFFERDESC description{kDSBufferDescBytes,
                             mPriority < kPriorityDeviceChooses ? kStreamFlagsSoftware : kStreamFlagsDevice,
                             mStream->mBufferBytes, 0, &mFormat};
    return gDirectSound->CreateSoundBuffer(&description, &mVoices[0], nullptr) == DS_OK;
}

void cJXSnd::FillSilence(uint8_t* region, uint32_t bytes) const {
    if (mFormat.wBitsPerSample == 8)
        std::memset(region, 0x80, bytes);
    else if (mFormat.wBitsPerSample == 16)
        std::memset(region, 0, bytes);
}

// Reads wave data into the region in whole sample frames: a frame cut off by the end of the data is
// left out, as one would shift the channels of everything after it. A looping sound rewinds at the end
// of its data and reads on; once a whole pass of the data lies in the region it is repeated by copying,
// so that a short wave costs no more reads than a long one. A rewind that yields no whole frame ends the
// loop: the stream plays out what it has. False when nothing at all could be read. `endOfData` tells
// that the data ran out unlooped.
bool cJXSnd::FillFromWave(uint8_t* region, uint32_t bytes, bool* endOfData, uint32_t* read) {
    *endOfData = false;
    const uint32_t frame = mFormat.nBlockAlign != 0 ? mFormat.nBlockAlign : 1;
    // A read that came back short met the end of the data.
    auto readFrames = [&](uint32_t at) {
        const uint32_t got = mStream->Read(region + at, bytes - at);
        return got < bytes - at ? got / frame * frame : got;
    };
    uint32_t done = readFrames(0);
    uint32_t passAt = 0;
    uint32_t passBytes = 0;  // a whole pass of the data read at passAt, when there is one
    while (done < bytes && mLoop && mStream->mLoopEnded == 0) {
        if (passBytes != 0 && bytes - done >= passBytes) {
            // Every pass in the region so far, as many whole ones as fit.
            const uint32_t copied = std::min(done - passAt, (bytes - done) / passBytes * passBytes);
            std::memcpy(region + done, region + passAt, copied);
            done += copied;
            continue;
        }
        // The last part of a pass is read, so that the next read goes on where the region ends.
        const uint32_t more = mStream->Rewind() ? readFrames(done) : 0;
        if (more == 0) {
            mStream->mLoopEnded = 1;
            WriteSoundDebugText(("sound: " + host::ShownName(mSource.GetCString()) +
                                 " yields no samples from the start of its data: its looping stream ends\n")
                                    .c_str());
            break;
        }
        if (more < bytes - done) {
            passAt = done;
            passBytes = more;
        }
        done += more;
    }
    *read = done;
    if (done == 0)
        return false;
    if (done < bytes)
        *endOfData = true;
    return true;
}

bool cJXSnd::PrimeStream(bool reopen) {
    if (reopen && !OpenStream(true))
        return false;
    if (mStream == nullptr || mVoices[0] == nullptr)
        return false;
    mSourceChanged = false;
    mStream->mEndOfData = 0;
    mStream->mDrainSegments = 0;
    mStream->mLoopBuffer = 1;
    void* first = nullptr;
    DWORD firstBytes = 0;
    if (mVoices[0]->Lock(0, 0, &first, &firstBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) != DS_OK) {
        mStream->Close();
        return false;
    }
    auto* region = static_cast<uint8_t*>(first);
    bool endOfData = false;
    uint32_t read = 0;
    if (!FillFromWave(region, firstBytes, &endOfData, &read)) {
        mVoices[0]->Unlock(first, firstBytes, nullptr, 0);
        mStream->Close();
        return false;
    }
    if (endOfData) {
        mStream->mLoopBuffer = 0;
        mStream->mEndOfData = 1;
        mStream->mDrainSegments = mStream->mSegmentBytes != 0 ? read / mStream->mSegmentBytes : 0;
        FillSilence(region + read, firstBytes - read);
    }
    if (mVoices[0]->Unlock(first, firstBytes, nullptr, 0) != DS_OK) {
        mStream->Close();
        return false;
    }
    mStream->mBytesPlayed = 0;
    mStream->mLastPlayPos = 0;
    mStream->mWriteOffset = 0;
    mStream->mStopped = 0;
    mStreamPrimed = true;
    return true;
}

bool cJXSnd::PlayStream(bool loop, bool reopen) {
    if (loop)
        mLoop = true;
    if (mDefaultMode == kPlayRestart && IsPlaying())
        StopStream();
    // A stream that cannot be primed is not started: its buffer would play silence and never end.
    if (!mStreamPrimed && !PrimeStream(reopen))
        return false;
    if (mStream == nullptr || mVoices[0] == nullptr)
        return false;
    mStream->mPlaying = 1;
    if (mVoices[0]->SetCurrentPosition(0) != DS_OK) {
        mStream->Close();
        return false;
    }
    if (mVolume != kSoundFullVolume)
        SetVolume(mVolume);
    mVoices[0]->Play(0, 0, mStream->mLoopBuffer ? DSBPLAY_LOOPING : 0);
    if (timeBeginPeriod(kStreamRefillMs) == TIMERR_NOERROR)
        mPeriodBegun = true;
    const MMRESULT id = timeSetEvent(kStreamRefillMs, kStreamRefillResolutionMs, &cJXSnd::RefillProc,
                                     reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
    if (id != 0) {
        mStream->mTimerId = id;
        mStream->mTimerRunning = 1;
    }
    return true;
}

void cJXSnd::KillRefillTimer() {
    SoundStream* stream = mStream;
    if (stream == nullptr)
        return;
    if (stream->mTimerRunning.exchange(0) != 0)
        timeKillEvent(stream->mTimerId.exchange(0));
}

bool cJXSnd::StopStream() {
    mStreamPrimed = false;
    if (mVoices[0] == nullptr || mStream == nullptr)
        return true;
    // Killing waits for a refill in progress (unless this is that refill), so that none reads the
    // wave file while it closes.
    KillRefillTimer();
    cQLLock lock(&mLock);
    if (mPeriodBegun) {
        mPeriodBegun = false;
        timeEndPeriod(kStreamRefillMs);
    }
    mStream->mStopped = 1;
    if (mStream->mPlaying) {
        mStream->mPlaying = 0;
        mVoices[0]->Stop();
    }
    mStream->Close();
    return true;
}

void cJXSnd::RefillProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<cJXSnd*>(user)->Refill();
}

void cJXSnd::Refill() {
    // A refill never waits for the lock: whoever holds it may be stopping this stream and waiting for
    // this refill to end. A skipped refill is made up by the next one.
    CRITICAL_SECTION section;
    mLock.GetCriticalSection(&section);
    if (!TryEnterCriticalSection(&section))
        return;
    SoundStream* s = mStream;
    if (s == nullptr || s->mBusy || mVoices[0] == nullptr) {
        LeaveCriticalSection(&section);
        return;
    }
    s->mBusy = 1;
    auto finish = [&]() {
        s->mBusy = 0;
        LeaveCriticalSection(&section);
    };
    DWORD p = 0;
    mVoices[0]->GetCurrentPosition(&p, nullptr);
    if (s->mWriteOffset < p && p < s->mWriteOffset + s->mSegmentBytes)
        return finish();
    s->mBytesPlayed += p >= s->mLastPlayPos ? p - s->mLastPlayPos : s->mBufferBytes - s->mLastPlayPos + p;
    s->mLastPlayPos = p;
    auto advance = [s]() {
        s->mWriteOffset += s->mSegmentBytes;
        if (s->mWriteOffset >= s->mBufferBytes)
            s->mWriteOffset -= s->mBufferBytes;
    };
    void* regions[2] = {};
    DWORD sizes[2] = {};
    if (s->mEndOfData) {
        // The stream ends when the play cursor has passed the end of the data, or when the buffer
        // played once has stopped by itself. (Counting one drained segment per refill would end it
        // early: refills come every 192 ms and a segment lasts 250.)
        DWORD status = 0;
        mVoices[0]->GetStatus(&status);
        if (s->mDrainSegments > 0)
            --s->mDrainSegments;
        if (s->mBytesPlayed >= mDataBytes || !(status & DSBSTATUS_PLAYING)) {
            if (s->mStopped)
                return finish();
            s->mStopped = 1;
            StopStream();
            if (mLoop && s->mLoopEnded == 0) {
                s->mBusy = 0;
                // The wave file was closed by the stop: the loop starts again from a fresh open.
                PlayStream(mLoop, true);
                LeaveCriticalSection(&section);
                return;
            }
            return finish();
        }
        // What follows the end of the data in the circular buffer is silenced before it comes round.
        if (mVoices[0]->Lock(s->mWriteOffset, s->mSegmentBytes, &regions[0], &sizes[0], &regions[1], &sizes[1], 0) ==
            DS_OK) {
            FillSilence(static_cast<uint8_t*>(regions[0]), sizes[0]);
            if (regions[1] != nullptr)
                FillSilence(static_cast<uint8_t*>(regions[1]), sizes[1]);
            mVoices[0]->Unlock(regions[0], sizes[0], regions[1], sizes[1]);
        }
        advance();
        return finish();
    }
    if (mVoices[0]->Lock(s->mWriteOffset, s->mSegmentBytes, &regions[0], &sizes[0], &regions[1], &sizes[1], 0) != DS_OK)
        return finish();
    for (int r = 0; r < 2; ++r) {
        if (regions[r] == nullptr || sizes[r] == 0)
            continue;
        auto* region = static_cast<uint8_t*>(regions[r]);
        if (s->mStopped) {
            FillSilence(region, sizes[r]);
            continue;
        }
        bool endOfData = false;
        uint32_t read = 0;
        if (!FillFromWave(region, sizes[r], &endOfData, &read)) {
            mVoices[0]->Unlock(regions[0], sizes[0], regions[1], sizes[1]);
            s->mStopped = 1;
            StopStream();
            return finish();
        }
        if (endOfData) {
            FillSilence(region + read, sizes[r] - read);
            s->mEndOfData = 1;
            const uint32_t ahead = p > s->mWriteOffset ? s->mBufferBytes - p + s->mWriteOffset : s->mWriteOffset - p;
            s->mDrainSegments = s->mSegmentBytes != 0 ? ahead / s->mSegmentBytes : 0;
        }
    }
    mVoices[0]->Unlock(regions[0], sizes[0], regions[1], sizes[1]);
    advance();
    finish();
}

void cJXSnd::CompletionTick() {
    if (IsPlaying()) {
        if (!mCompletionTimer.IsRunning()) {
            const int32_t remaining = GetTimeRemaining();
            mCompletionTimer.StartOneShot(remaining > 0 ? static_cast<uint32_t>(remaining) : 1);
        }
        return;
    }
    if (SoundCompletionCallback callback = mCompletionCallback.load())
        callback(mCallbackData);
}

uint32_t cJXSnd::CompletionProc(uint32_t handle) {
    if (cJXSnd* sound = FindHandle(handle))
        sound->CompletionTick();
    return 0;
}
