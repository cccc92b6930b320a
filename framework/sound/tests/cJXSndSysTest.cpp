// The sound system: the device it opens (or the silence without one), the registry by key, the idle
// sweep, the sounds it creates, and streamed sounds stopped and replayed while their refills run.
#include "framework/sound/cJXSndSys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/sound/SoundGlobals.h"
#include "framework/sound/tests/SoundFixture.h"

namespace {

// Runs the sound system from its start to its shutdown and checks what a caller can rely on. The
// registry holds bare pointers: adding a sound leaves its reference count alone, and a flag on
// removal decides whether the system releases it. The idle sweep works through registered sounds
// in key order and remembers its place between calls. In the streaming test a second thread moves
// the headless clock while the test's own thread plays, stops and unloads, so both sides meet on
// the same streams.
class cJXSndSysTest : public SoundFixture {};

TEST_F(cJXSndSysTest, InitOpensTheDeviceOnceAndWithoutOneTheGameIsSilent) {
    EXPECT_TRUE(system.Init());  // a second Init changes nothing
    EXPECT_NE(gDirectSound, nullptr);
    EXPECT_EQ(gSoundSystem, &system);
    ASSERT_NE(gPrimaryBuffer, nullptr);
    EXPECT_EQ(system.GetDevices().size(), 1u);
    WAVEFORMATEX mix = host::sound::MixFormat();
    EXPECT_EQ(mix.nSamplesPerSec, 22050u);
    EXPECT_EQ(mix.nChannels, 2);
    EXPECT_EQ(mix.wBitsPerSample, 16);
    // The arguments are bits, rate and channels, in that order. Eight bits in one channel make a
    // block of 1 byte, which the mix format reports at once.
    EXPECT_TRUE(system.SetPrimaryFormat(8, 11025, 1));
    mix = host::sound::MixFormat();
    EXPECT_EQ(mix.nSamplesPerSec, 11025u);
    EXPECT_EQ(mix.nBlockAlign, 1);
    // Shut down before the silent systems below start, because gDirectSound is one global that
    // separate instances share.
    system.Shutdown();
    EXPECT_EQ(gDirectSound, nullptr);
    EXPECT_FALSE(system.IsInitialized());

    const std::string path = Make("s.wav", "-r 22050 -b 16 -c 1", 0.2);
    // No sound card, and a device that refuses every cooperative level: both start, silent.
    for (int refused = 0; refused < 2; ++refused) {
        SCOPED_TRACE(refused);
        // Pass 0 takes the device away; pass 1 puts it back but has its cooperative levels
        // refused. Init succeeds in both, so only HasDevice tells a caller that nothing will be
        // heard.
        host::sound::SetDevicePresent(refused == 1);
        host::sound::SetRefuseCooperativeLevels(refused == 1);
        cJXSndSys silent;
        EXPECT_TRUE(silent.Init());
        EXPECT_TRUE(silent.IsInitialized());
        EXPECT_FALSE(silent.HasDevice());
        cQLString name(path.c_str());
        cJXSnd* sound = silent.CreateSound(&name, kSourceLoadWhole);
        EXPECT_FALSE(sound->Play(kSoundFullVolume, false, kPlayRestart));
        EXPECT_TRUE(silent.AddSound(sound));
        EXPECT_FALSE(silent.PlaySound(sound->GetKey(), kSoundFullVolume, false));
        silent.Shutdown();  // releases the registered sound
    }
    // The refusal set in the last pass lives in the host and not in `silent`, so it is reset here
    // and not by the Shutdown above.
    host::sound::Reset();
}

TEST_F(cJXSndSysTest, TheRegistryKeepsSoundsByKeyWithoutReferences) {
    // Without a name the sound comes back with a count of 0 and needs an AddRef; the overload that
    // takes a source returns it with a count of 1.
    cJXSnd* empty = system.CreateSound();
    EXPECT_EQ(empty->GetRefCount(), 0);
    empty->AddRef();
    cQLString name("x.wav");
    cJXSnd* named = system.CreateSound(&name, kSourceLoadWhole);
    EXPECT_EQ(named->GetRefCount(), 1);
    EXPECT_NE(empty->GetKey(), 0u);
    EXPECT_NE(empty->GetKey(), named->GetKey());

    EXPECT_TRUE(system.AddSound(empty));
    EXPECT_TRUE(system.AddSound(named));
    EXPECT_EQ(empty->GetRefCount(), 1);
    // This one is on the stack, so it must stay out of the registry: a registered sound can be
    // released by the system.
    cJXSnd other;
    other.SetKey(empty->GetKey());
    EXPECT_FALSE(system.AddSound(&other));  // the key is taken: the first stays
    EXPECT_EQ(system.FindSound(empty->GetKey()), empty);
    EXPECT_EQ(system.GetSound(named->GetKey()), named);
    EXPECT_TRUE(system.HasSound(named));
    EXPECT_FALSE(system.HasSound(&other));
    EXPECT_TRUE(system.HasKey(named->GetKey()));
    EXPECT_EQ(system.GetSoundCount(), 2u);
    EXPECT_FALSE(system.PlaySound(12345, kSoundFullVolume, false));

    // With false the count stays at 1 and the caller's own Release ends the sound. A second
    // removal finds nothing and returns false.
    EXPECT_TRUE(system.RemoveSound(named, false));
    EXPECT_FALSE(system.RemoveSound(named, false));
    EXPECT_EQ(named->GetRefCount(), 1);
    named->Release();
    EXPECT_TRUE(system.RemoveSoundByKey(empty->GetKey(), false));
    EXPECT_FALSE(system.RemoveSoundByKey(empty->GetKey(), true));
    EXPECT_TRUE(system.AddSound(empty));
    EXPECT_TRUE(system.RemoveAllSounds(true));  // releases it: deleted
    EXPECT_EQ(system.GetSoundCount(), 0u);
}

TEST_F(cJXSndSysTest, TheIdleSweepUnloadsTenIdleSoundsAtATime) {
    const std::string path = Make("idle.wav", "-r 22050 -b 16 -c 1", 0.5);
    cQLString name(path.c_str());
    std::vector<cJXSnd*> sounds;
    // Twenty-five sounds give two sweeps of ten and a third that has to wrap round.
    for (int i = 0; i < 25; ++i) {
        cJXSnd* sound = Sound(path, kSourceLoadWhole);
        ASSERT_TRUE(sound->Load());
        ASSERT_TRUE(system.AddSound(sound));
        sounds.push_back(sound);  // in key order: keys grow with each sound made
    }
    // Sounds 3 and 5 must outlast all the sweeps, one through its priority and the other because
    // it is playing.
    sounds[3]->SetPriority(kIdleKeepPriority);
    ASSERT_TRUE(sounds[5]->Play(kSoundFullVolume, true, kPlayRestart));
    auto loaded = [&] {
        std::string marks;
        for (cJXSnd* s : sounds)
            marks += s->IsLoaded() ? 'L' : '-';
        return marks;
    };
    // A sweep looks at ten sounds, whether or not it unloads them: the first covers 0 to 9 and
    // unloads eight, since 3 and 5 stay. The second goes on from 10.
    system.UnloadIdleSounds();
    EXPECT_EQ(loaded(), "---L-L----LLLLLLLLLLLLLLL");
    system.UnloadIdleSounds();
    EXPECT_EQ(loaded(), "---L-L--------------LLLLL");
    system.UnloadIdleSounds();  // the last five, then round to the first five
    EXPECT_EQ(loaded(), "---L-L-------------------");

    // A period that is too short is raised: 1000 comes back as 5000.
    system.StartIdleTimer(1000);
    EXPECT_EQ(system.GetIdlePeriod(), 5000);
    system.StopIdleTimer();
    EXPECT_EQ(system.GetIdlePeriod(), kIdleUnloadingOff);
    // Unregisters without releasing: AddSound took no reference, so there is none to give back.
    system.RemoveAllSounds(false);
}

TEST_F(cJXSndSysTest, StreamsStopAndReplayWhileTheirRefillsRun) {
    const std::string path = Make("long.wav", "-r 22050 -b 16 -c 2", 3.0);
    cJXSnd* sound = Sound(path, kSourceStream);
    cJXSnd* looped = Sound(path, kSourceStream);
    ASSERT_TRUE(looped->Play(kSoundFullVolume, true, kPlayRestart));
    // The clock runs on another thread, so refills run on the timer thread while this one stops and
    // replays the streams.
    std::atomic<bool> done{false};
    std::thread clock([&done] {
        while (!done)
            host::headless::AdvanceClock(7.0);
    });
    // The divisors 2, 3, 5 and 7 share no factor, so yields, loops, restarts and unloads keep
    // meeting in new combinations. The pattern would repeat after 210 rounds, more than are run.
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(sound->Play(kSoundFullVolume, round % 3 == 0, kPlayRestart)) << round;
        if (round % 2 == 0)
            std::this_thread::yield();
        sound->Stop();
        if (round % 5 == 0) {
            looped->Stop();
            ASSERT_TRUE(looped->Play(kSoundFullVolume, true, kPlayRestart)) << round;
        }
        if (round % 7 == 0)
            sound->Unload();
    }
    done = true;
    clock.join();
    // The clock stands still after the join, so these states are settled. Each round stops
    // `sound`, while `looped` was last restarted in round 195 and not stopped since.
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    looped->Unload();
    EXPECT_FALSE(looped->IsPlaying());
}

}  // namespace
