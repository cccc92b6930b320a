// The radio service: finds one station per folder of its root's "stations\" folder and plays the
// current one through a single streamed sound while it is on. The application gives it the language
// manager, the sound system and the root folder; the service list ticks it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLString.h"
#include "framework/platform/RandomGenerator.h"
#include "framework/sound/cIJXRadio.h"

class cJXSndSys;
class cQLLanguageManager;
class cQLDiskRadioStation;

class cQLRadio : public cIJXRadio, public cJXSystemService {
public:
    // Shuffles and chances draw from a generator seeded with `seed` (the clock's time by default).
    explicit cQLRadio(int32_t seed = RandomGenerator::kSeedFromClock);
    ~cQLRadio() override;

    // 1 and the radio's id give the radio, 108 its service part.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Deletes the radio at 0.
    uint32_t Release() override { return cJXSystemService::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool Tick() override;
    cIJXSnd* GetSound() override { return mSound; }
    bool GetCurrentStationId(char code[kRadioStationCodeLength]) override;
    bool GetCurrentStationIndex(int32_t& index) override;
    cIJXRadioStation* FindStationById(const char code[kRadioStationCodeLength]) override;
    cIJXRadioStation* GetStation(int32_t index) override;
    bool SelectStationById(const char code[kRadioStationCodeLength]) override;
    bool SelectStation(int32_t index) override;
    int32_t GetVolume() override { return mVolume; }
    bool SetVolume(int32_t volume) override;
    int32_t GetStationCount() override { return static_cast<int32_t>(mStations.size()); }
    bool HasStation(const char code[kRadioStationCodeLength]) override;
    bool AddStation(cIJXRadioStation* station) override;
    bool RemoveStationById(const char code[kRadioStationCodeLength], bool release) override;
    bool RemoveStation(cIJXRadioStation* station, bool release) override;
    bool RemoveAllStations(bool release) override;
    bool TurnOn() override;
    bool TurnOff() override;
    bool IsOn() override { return mOn; }
    bool Duck() override;
    bool Unduck() override;
    bool IsKindEnabled(int32_t kind) override;
    void SetKindEnabled(bool on, int32_t kind) override;
    bool ApplySettings(const RadioSettings& settings) override;
    bool GetSettings(RadioSettings& settings) override;

    void SetLanguageManager(cQLLanguageManager* languages) { mLanguages = languages; }
    void SetSoundSystem(cJXSndSys* soundSystem) { mSoundSystem = soundSystem; }
    void SetRootFolder(const cQLString& root) { mRoot = root; }
    bool ScanStations();
    bool HasWaveFiles(const cQLString& folder);
    void GetRootFolder(cQLString& out) const { out = mRoot; }
    // The language's English name and a backslash (0: the current language); false, `out` untouched,
    // for a language the manager does not know.
    bool GetLanguageFolder(uint32_t language, cQLString& out);

    // The service part, for the service list.
    bool IsServiceRunning() override { return true; }
    void SetServiceRunning(bool) override {}
    bool Suspend() override { return Shutdown(); }
    bool OnTick(uint32_t) override { return Tick(); }
    cIJXSystemService* GetServicePart() { return this; }

    bool IsInitialized() const { return mInitialized; }
    int32_t GetDuckCount() const { return mDuckCount; }
    RandomGenerator& GetRandom() { return mRandom; }

private:
    // The base folder followed by the language part that it holds wave files for.
    cQLString LanguagePart(const cQLString& base);
    cIJXRadioStation* Current();

    std::vector<cIJXRadioStation*> mStations;
    int32_t mVolume = kRadioFullVolume;
    int32_t mDuckCount = 0;
    bool mOn = true;
    int32_t mCurrent = 0;
    bool mDJEnabled = true;
    bool mCommercialsEnabled = true;
    bool mJinglesEnabled = true;
    bool mEnglishFallback = true;
    cQLString mRoot;
    cQLLanguageManager* mLanguages = nullptr;
    cJXSndSys* mSoundSystem = nullptr;
    cIJXSnd* mSound = nullptr;
    bool mInitialized = false;
    RandomGenerator mRandom;
};
