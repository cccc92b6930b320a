// 3D sounds and the listener: levels measured on the headless mixer (which offers no 3D interfaces,
// so distance is imitated by volume), distance ranges and units, and the device path through a small
// fake device that grants 3D buffers and a listener.
#include <gtest/gtest.h>

#include <vector>

#include "framework/sound/SoundGlobals.h"
#include "framework/sound/cJXSnd3D.h"
#include "framework/sound/cJXSnd3DListener.h"
#include "framework/sound/tests/SoundFixture.h"

namespace {

// Checks how a 3D sound turns its place into loudness, along two paths. The fixture tests play
// sox-made tones on the headless mixer, where there is no 3D device and SetPosition lowers the
// voice's volume by distance; they compare the voice's volume, the recorded mix and the sound's
// own getters. The last test instead points the sound globals at fakes on its stack, so that
// positions, ranges and commits can be read back as a device would receive them. In both, the
// listener is fetched before sounds are placed, since distance and units are taken from it.
class Snd3DTest : public SoundFixture {
protected:
    // A sound created from a name arrives with a count of zero, so the AddRef here makes the
    // reference that the fixture's releaser gives back at the end of the test.
    cJXSnd3D* Sound3D(const std::string& path) {
        cQLString name(path.c_str());
        auto* sound = static_cast<cJXSnd3D*>(system.CreateSound3D(&name, kSourceLoadWhole));
        sound->AddRef();
        made.push_back(sound);
        return sound;
    }
    static LONG PlayingVolume() {
        for (const host::sound::VoiceState& voice : host::sound::Voices())
            if (voice.playing)
                return voice.volume;
        // DirectSound volumes run from 0 downwards, so 1 cannot be mistaken for the volume of a
        // playing voice and makes a comparison fail when nothing plays.
        return 1;
    }
    // The level heard over 100 ms.
    static double Level() {
        // Listen empties the recorded mix first, so the level covers only the time run here. The
        // clock moves on with each call, so a sound must loop or be long enough to last through
        // the measurements.
        Listen();
        Run(100.0);
        return Rms(Channel(Heard(), 0));
    }
};

TEST_F(Snd3DTest, LevelsFollowTheDistanceToTheListener) {
    cJXSnd3DListener* listener = system.GetListener();
    ASSERT_EQ(listener->GetDevice(), nullptr) << "the mixer offers no listener";
    cJXSnd3D* sound = Sound3D(Make("tone.wav", "-r 22050 -c 1 -b 16", 5.0, "sine 441"));
    ASSERT_TRUE(sound->Play(kSoundFullVolume, true, kPlayRestart));
    EXPECT_FALSE(sound->IsHardware3D());
    const double full = Level();
    ASSERT_GT(full, 1000.0);
    // Each unit of distance costs 1.2 steps of volume, with the fraction dropped: (300, 400, 0) is
    // 500 away and gives 600, 426 gives 511.2 and so 511. The rows 853 and 854 stand on both sides
    // of 1024, and 2000 shows that the attenuation itself is not capped there.
    const struct {
        float x, y, z;
        int32_t attenuation;
    } cases[] = {{0, 0, 0, 0},      {300, 400, 0, 600}, {0, 0, -426, 511},
                 {0, 853, 0, 1023}, {854, 0, 0, 1024},  {0, 0, 2000, 2400}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sound->SetPosition(c.x, c.y, c.z));
        EXPECT_EQ(sound->GetAttenuation(), c.attenuation) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(PlayingVolume(), SoundAttenuation(kSoundFullVolume - c.attenuation));
        EXPECT_EQ(sound->GetVolume(), kSoundFullVolume) << "the sound keeps its own volume";
    }
    ASSERT_TRUE(sound->SetPosition(0, 0, 0));
    // 100 ms holds 44.1 periods of the tone, so the RMS shifts slightly with the phase at which
    // the recording starts; hence the one percent.
    EXPECT_NEAR(Level(), full, full * 0.01) << "at the listener: its own volume";
    ASSERT_TRUE(sound->SetPosition(854, 0, 0));
    EXPECT_EQ(Level(), 0.0) << "past the maximum: silent";
}

TEST_F(Snd3DTest, MovingTheListenerAloneChangesNothingUntilTheSoundIsPlacedAgain) {
    cJXSnd3DListener* listener = system.GetListener();
    cJXSnd3D* sound = Sound3D(Make("tone.wav", "-r 22050 -c 1 -b 16", 5.0, "sine 441"));
    ASSERT_TRUE(sound->Play(512, true, kPlayRestart));
    ASSERT_TRUE(sound->SetPosition(100, 0, 0));
    EXPECT_EQ(sound->GetAttenuation(), 120);
    EXPECT_TRUE(listener->SetPosition(100, 0, 0));
    // The attenuation is worked out when the sound is placed and then kept. The listener now
    // stands on the sound, yet the voice still plays at 512 - 120 = 392.
    EXPECT_EQ(PlayingVolume(), SoundAttenuation(512 - 120));
    // The same coordinates again must not be skipped as unchanged: this call is what measures the
    // distance to the moved listener and brings the attenuation to 0.
    ASSERT_TRUE(sound->SetPosition(100, 0, 0));
    EXPECT_EQ(sound->GetAttenuation(), 0);
    EXPECT_EQ(PlayingVolume(), SoundAttenuation(512));
    // The volume set afterwards keeps the distance.
    ASSERT_TRUE(sound->SetPosition(100, 0, 500));
    // The listener is still at x = 100, so the sound is 500 away and loses 600. The new volume has
    // to be combined with that kept value, giving 1024 - 600 = 424.
    EXPECT_TRUE(sound->SetVolume(1024));
    EXPECT_EQ(PlayingVolume(), SoundAttenuation(1024 - 600));
    EXPECT_EQ(sound->GetVolume(), 1024);
}

TEST_F(Snd3DTest, APositionSetBeforePlayingCounts) {
    system.GetListener();
    cJXSnd3D* sound = Sound3D(Make("tone.wav", "-r 22050 -c 1 -b 16", 2.0, "sine 441"));
    // 900 units cost 1080 steps, more than the 1024 that silence a sound, so a position lost
    // before Play would be heard at once. The tone lasts 2 seconds, so the silence measured is not
    // its end.
    ASSERT_TRUE(sound->SetPosition(0, 0, 900));
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    EXPECT_EQ(Level(), 0.0);
}

TEST_F(Snd3DTest, DistanceRangesClampTheirIndex) {
    system.GetListener();
    cJXSnd3D* sound = Sound3D(Make("tone.wav", "-r 22050 -c 1 -b 16", 0.2));
    // Index 0 gives the same range as 1, and 12 the same as 10; an index outside the table is
    // still accepted with true. The maximum is 100 times the minimum in these rows.
    const struct {
        int32_t index;
        float minimum;
    } cases[] = {{0, 1.0f}, {1, 1.0f}, {4, 100.0f}, {10, 10000.0f}, {12, 10000.0f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(sound->SetDistanceRange(c.index));
        EXPECT_EQ(sound->GetStoredMinDistance(), c.minimum) << c.index;
        EXPECT_EQ(sound->GetStoredMaxDistance(), c.minimum * 100.0f) << c.index;
    }
    // The factor passed is ignored for a known unit code. With ten metres to the unit, the 100 of
    // index 4 is stored as 100 / 10 = 10 by the next SetDistanceRange.
    ASSERT_TRUE(system.GetListener()->SetDistanceUnits(kDistanceTenMetres, 0.0f));
    EXPECT_TRUE(sound->SetDistanceRange(4));
    EXPECT_EQ(sound->GetStoredMinDistance(), 10.0f) << "in the listener's units";
}

TEST_F(Snd3DTest, DistanceUnitsByCode) {
    cJXSnd3DListener* listener = system.GetListener();
    // A known code brings its own metres per unit and overrides the factor given, as feet turn 5.0
    // into 0.3048. Codes 12 and 0 name no unit here, so the caller's factor is stored as it is.
    const struct {
        int32_t code;
        float given;
        float stored;
    } cases[] = {{kDistanceFeet, 5.0f, 0.3048f},
                 {kDistanceInches, 0.0f, 0.0254f},
                 {kDistanceMiles, 1.0f, 1609.34f},
                 {kDistanceKilometres, 1.0f, 1000.0f},
                 {kDistanceMetres, 3.0f, 1.0f},
                 {12, 3.5f, 3.5f},
                 {0, 0.25f, 0.25f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(listener->SetDistanceUnits(c.code, c.given));
        int32_t code = 0;
        float factor = 0.0f;
        listener->GetDistanceUnits(code, factor);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(factor, c.stored) << c.code;
    }
}

TEST_F(Snd3DTest, PanIsRefusedAndTheInterfacesAnswerTheirIds) {
    cJXSnd3D* sound = Sound3D(Make("tone.wav", "-r 22050 -c 1 -b 16", 0.2));
    ASSERT_TRUE(sound->Play(kSoundFullVolume, false, kPlayRestart));
    // Play has succeeded by now, so the refusal comes from the sound being 3D and not from the
    // lack of a buffer.
    EXPECT_FALSE(sound->SetPan(0));
    EXPECT_FALSE(sound->Get3DInterface()->SetPan(1024));
    void* part = nullptr;
    ASSERT_TRUE(sound->QueryInterface(kIID_cIJXSnd3D, &part));
    EXPECT_EQ(part, static_cast<void*>(sound->Get3DInterface()));
    // QueryInterface hands out a counted reference, as COM requires, so each successful query is
    // paired with a Release; the fixture's own reference stays.
    sound->Release();
    ASSERT_TRUE(sound->Get3DInterface()->QueryInterface(kIID_cIJXSnd, &part));
    // The comparison is between bare addresses, and an object with several bases has several of
    // them. The casts go through cJXSnd to reach the very cIJXSnd part that the query must return.
    EXPECT_EQ(part, static_cast<void*>(static_cast<cIJXSnd*>(static_cast<cJXSnd*>(sound))));
    sound->Release();
}

TEST_F(Snd3DTest, CreatedSoundsCarryTheirReferences) {
    // Without a name the sound comes with one reference that belongs to the caller; with a name it
    // comes with none. A caller that released a named sound without AddRef first would upset the
    // count.
    cIJXSnd3D* empty = system.CreateSound3D();
    EXPECT_EQ(static_cast<cJXSnd3D*>(empty)->GetRefCount(), 1);
    empty->Release();
    cQLString name("none.wav");
    cIJXSnd3D* named = system.CreateSound3D(&name, kSourceLoadWhole);
    EXPECT_EQ(static_cast<cJXSnd3D*>(named)->GetRefCount(), 0);
    named->AddRef();
    named->Release();
}

// A device that grants 3D buffers and a listener, noting what reached them.
struct Fake3D final : IDirectSound3DBuffer, IDirectSound3DListener {
    // The fakes live on the test's stack, so counting is left out and Release can never destroy
    // them.
    DWORD AddRef() override { return 1; }
    DWORD Release() override { return 1; }
    HRESULT GetPosition(D3DVECTOR* v) override { return *v = position, DS_OK; }
    // This one override serves both the buffer and the listener interface, so both write the same
    // position and the later call wins. A test has to read a sound's position back before it moves
    // the listener.
    HRESULT SetPosition(float x, float y, float z, DWORD apply) override {
        position = {x, y, z};
        applies.push_back(apply);
        return DS_OK;
    }
    HRESULT GetVelocity(D3DVECTOR* v) override { return *v = {}, DS_OK; }
    HRESULT SetVelocity(float, float, float, DWORD apply) override { return applies.push_back(apply), DS_OK; }
    HRESULT GetMinDistance(float* d) override { return *d = minimum, DS_OK; }
    HRESULT SetMinDistance(float d, DWORD) override { return minimum = d, DS_OK; }
    HRESULT GetMaxDistance(float* d) override { return *d = maximum, DS_OK; }
    HRESULT SetMaxDistance(float d, DWORD) override { return maximum = d, DS_OK; }
    HRESULT GetOrientation(D3DVECTOR*, D3DVECTOR*) override { return DS_OK; }
    HRESULT SetOrientation(float, float, float, float, float, float, DWORD) override { return DS_OK; }
    HRESULT GetDopplerFactor(float* f) override { return *f = 1.0f, DS_OK; }
    HRESULT SetDopplerFactor(float, DWORD) override { return DS_OK; }
    HRESULT GetRolloffFactor(float* f) override { return *f = 1.0f, DS_OK; }
    HRESULT SetRolloffFactor(float, DWORD) override { return DS_OK; }
    HRESULT SetDistanceFactor(float f, DWORD) override { return factor = f, DS_OK; }
    HRESULT CommitDeferredSettings() override { return ++commits, DS_OK; }

    D3DVECTOR position{};
    float minimum = 0, maximum = 0, factor = 0;
    int commits = 0;
    std::vector<DWORD> applies;
};

struct FakeBuffer final : IDirectSoundBuffer {
    explicit FakeBuffer(Fake3D& fake) : fake(fake) {}
    DWORD AddRef() override { return 1; }
    DWORD Release() override { return 1; }
    // The two interfaces are different base parts of one object, so the cast to the right base
    // must come before the cast to void*. An id other than the 3D buffer's gets the listener.
    HRESULT QueryInterface(DirectSoundInterface iid, void** out) override {
        *out = iid == IID_IDirectSound3DBuffer ? static_cast<void*>(static_cast<IDirectSound3DBuffer*>(&fake))
                                               : static_cast<void*>(static_cast<IDirectSound3DListener*>(&fake));
        return DS_OK;
    }
    HRESULT GetCurrentPosition(DWORD*, DWORD*) override { return DS_OK; }
    HRESULT GetFormat(WAVEFORMATEX*) override { return DS_OK; }
    HRESULT GetVolume(LONG*) override { return DS_OK; }
    HRESULT GetPan(LONG*) override { return DS_OK; }
    HRESULT GetFrequency(DWORD*) override { return DS_OK; }
    // A status of 0 says neither playing nor lost, so callers see a stopped buffer that needs no
    // Restore.
    HRESULT GetStatus(DWORD* status) override { return *status = 0, DS_OK; }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DS_OK; }
    HRESULT SetCurrentPosition(DWORD) override { return DS_OK; }
    HRESULT SetFormat(const WAVEFORMATEX*) override { return DS_OK; }
    HRESULT SetVolume(LONG v) override { return volume = v, DS_OK; }
    HRESULT SetPan(LONG) override { return DS_OK; }
    HRESULT SetFrequency(DWORD) override { return DS_OK; }
    HRESULT Stop() override { return DS_OK; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DS_OK; }
    HRESULT Restore() override { return DS_OK; }

    Fake3D& fake;
    LONG volume = 0;
};

struct FakeDevice final : IDirectSound {
    explicit FakeDevice(FakeBuffer& buffer) : buffer(buffer) {}
    DWORD AddRef() override { return 1; }
    DWORD Release() override { return 1; }
    // The same buffer is handed out for every request, and flags holds those of the latest one
    // only.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* d, IDirectSoundBuffer** out, void*) override {
        flags = d->dwFlags;
        *out = &buffer;
        return DS_OK;
    }
    HRESULT GetCaps(DSCAPS*) override { return DS_OK; }
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer*, IDirectSoundBuffer**) override { return DSERR_INVALIDCALL; }
    HRESULT SetCooperativeLevel(HWND, DWORD) override { return DS_OK; }

    FakeBuffer& buffer;
    DWORD flags = 0;
};

TEST(Snd3DDeviceTest, ADeviceThatGrants3DGetsPositionsAndDistances) {
    Fake3D fake;
    FakeBuffer buffer(fake);
    FakeDevice device(buffer);
    cJXSndSys system;
    IDirectSound* savedDevice = gDirectSound;
    IDirectSoundBuffer* savedPrimary = gPrimaryBuffer;
    cJXSndSys* savedSystem = gSoundSystem;
    // The system is not initialised here; these globals take the place of what a real device would
    // have supplied, and must be set before the listener is fetched, which is when it attaches to
    // the device.
    gDirectSound = &device;
    gPrimaryBuffer = &buffer;
    gSoundSystem = &system;
    {
        cJXSnd3DListener* listener = system.GetListener();
        ASSERT_EQ(listener->GetDevice(), static_cast<IDirectSound3DListener*>(&fake));
        EXPECT_EQ(fake.factor, 1.0f) << "the units go to the device when attached";
        cJXSnd3D sound;
        // The sound is a local, so this reference keeps the count above zero while balanced AddRef
        // and Release calls pass through it; reaching zero is for sounds made on the heap.
        sound.AddRef();
        ASSERT_TRUE(sound.CreateBuffer(nullptr));
        EXPECT_TRUE(sound.IsHardware3D());
        // Masking first allows further flags in the request but demands that all the 3D ones are
        // there.
        EXPECT_EQ(device.flags & kSound3DBufferFlags, kSound3DBufferFlags);
        EXPECT_EQ(std::make_pair(fake.minimum, fake.maximum), std::make_pair(10.0f, 5000.0f));
        ASSERT_TRUE(sound.SetPosition(1, 2, 3));
        // A deferred setting waits in DirectSound until CommitDeferredSettings, so moves made
        // together take effect together.
        EXPECT_EQ(fake.applies.back(), DS3D_DEFERRED);
        float x = 0, y = 0, z = 0;
        ASSERT_TRUE(sound.GetPosition(x, y, z));
        EXPECT_EQ(std::make_tuple(x, y, z), std::make_tuple(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(sound.GetAttenuation(), 0) << "the device does the distance";
        EXPECT_TRUE(listener->SetPosition(4, 5, 6));
        // Earlier steps may have committed already, so the check counts from here: Play must add
        // exactly one.
        const int commits = fake.commits;
        sound.Play(kSoundFullVolume, false, kPlayRestart);
        EXPECT_EQ(fake.commits, commits + 1) << "deferred settings are committed before playing";
        EXPECT_TRUE(sound.SetDistanceRange(4));
        EXPECT_EQ(std::make_pair(fake.minimum, fake.maximum), std::make_pair(100.0f, 10000.0f));
        // The buffer and the listener are let go while the fakes and the globals that lead to them
        // are still in place.
        sound.ReleaseBuffer();
        system.ReleaseListener();
    }
    // Later tests in the same process use these globals, and the fakes end with this function.
    gDirectSound = savedDevice;
    gPrimaryBuffer = savedPrimary;
    gSoundSystem = savedSystem;
}

}  // namespace
