// A radio over a fixture tree of station folders: stations, commercials and language folders made
// in a temporary folder, a language manager, and a radio whose sound only records what it was asked
// to play (or, for the mixer tests, a real streamed sound of the headless sound system).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/cQLLanguageManager.h"
#include "framework/sound/cQLDiskRadioStation.h"
#include "framework/sound/cQLRadio.h"
#include "framework/sound/testing/PlayRecordingSound.h"
#include "host/testing/TempFolder.h"

constexpr int32_t kRadioTestSeed = 1997;

// Sets a locale variable for one test and puts the old value back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* value) {
        if (const char* old = std::getenv("LC_ALL"); old != nullptr)
            mOld = old, mHadOld = true;
        ::setenv("LC_ALL", value, 1);
    }
    ~ScopedLocale() {
        if (mHadOld)
            ::setenv("LC_ALL", mOld.c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }

private:
    std::string mOld;
    bool mHadOld = false;
};

class RadioTreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        languages.EnableLanguage(kLanguageEnglish);
        languages.EnableLanguage(kLanguageFrench);
        radio = new cQLRadio(kRadioTestSeed);
        radio->AddRef();
        radio->SetLanguageManager(&languages);
        radio->SetRootFolder(Root());
    }
    void TearDown() override { radio->Release(); }

    // The radio's root folder, ending in a backslash as the game gives it.
    cQLString Root() const { return cQLString((folder.Path() / "radio").string().c_str()).Append("\\"); }
    // An empty file below the root (names are all the radio reads of most files).
    void Touch(const std::string& relative) {
        const std::filesystem::path path = folder.Path() / "radio" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).put('\0');
    }
    // A station folder with music, DJ talk and jingles in English and French.
    void Station(const std::string& name, const std::string& id, bool welcome = false) {
        const std::string base = "stations/" + name + "/";
        Touch(base + id + ".id");
        for (const char* file : {"m1.wav", "m2.wav", "m3.wav"})
            Touch(base + "music/" + file);
        for (const char* language : {"English", "French"}) {
            Touch(base + "dj/" + language + "/d1.wav");
            Touch(base + "dj/" + language + "/d2.wav");
            Touch(base + "jingle/" + language + "/j1.wav");
        }
        if (welcome)
            Touch(base + "welcome.wav");
    }
    void Commercials() {
        Touch("commercl/English/c1.wav");
        Touch("commercl/French/c1.wav");
    }
    // Starts the radio with a sound that records its plays instead of the system's.
    void StartRecording() {
        ASSERT_TRUE(radio->ScanStations());
        sound = new PlayRecordingSound();
        sound->AddRef();
        recorder.radio = radio;
        recorder.sound = sound;
        for (int32_t i = 0; i < radio->GetStationCount(); ++i)
            Station(i)->Attach(&recorder);
    }
    cQLDiskRadioStation* Station(int32_t index) { return static_cast<cQLDiskRadioStation*>(radio->GetStation(index)); }

    // Lets the stations see the recording sound: everything else is the radio's.
    struct RecordingRadio : cIJXRadio {
        bool QueryInterface(uint32_t, void**) override { return false; }
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        bool Init() override { return true; }
        bool Shutdown() override { return true; }
        bool Tick() override { return radio->Tick(); }
        cIJXSnd* GetSound() override { return sound; }
        bool GetCurrentStationId(char c[kRadioStationCodeLength]) override { return radio->GetCurrentStationId(c); }
        bool GetCurrentStationIndex(int32_t& i) override { return radio->GetCurrentStationIndex(i); }
        cIJXRadioStation* FindStationById(const char c[kRadioStationCodeLength]) override {
            return radio->FindStationById(c);
        }
        cIJXRadioStation* GetStation(int32_t i) override { return radio->GetStation(i); }
        bool SelectStationById(const char c[kRadioStationCodeLength]) override { return radio->SelectStationById(c); }
        bool SelectStation(int32_t i) override { return radio->SelectStation(i); }
        int32_t GetVolume() override { return radio->GetVolume(); }
        bool SetVolume(int32_t v) override { return radio->SetVolume(v); }
        int32_t GetStationCount() override { return radio->GetStationCount(); }
        bool HasStation(const char c[kRadioStationCodeLength]) override { return radio->HasStation(c); }
        bool AddStation(cIJXRadioStation* s) override { return radio->AddStation(s); }
        bool RemoveStationById(const char c[kRadioStationCodeLength], bool r) override {
            return radio->RemoveStationById(c, r);
        }
        bool RemoveStation(cIJXRadioStation* s, bool r) override { return radio->RemoveStation(s, r); }
        bool RemoveAllStations(bool r) override { return radio->RemoveAllStations(r); }
        bool TurnOn() override { return radio->TurnOn(); }
        bool TurnOff() override { return radio->TurnOff(); }
        bool IsOn() override { return radio->IsOn(); }
        bool Duck() override { return radio->Duck(); }
        bool Unduck() override { return radio->Unduck(); }
        bool IsKindEnabled(int32_t k) override { return radio->IsKindEnabled(k); }
        void SetKindEnabled(bool on, int32_t k) override { radio->SetKindEnabled(on, k); }
        bool ApplySettings(const RadioSettings& s) override { return radio->ApplySettings(s); }
        bool GetSettings(RadioSettings& s) override { return radio->GetSettings(s); }

        cQLRadio* radio = nullptr;
        cIJXSnd* sound = nullptr;
    };

    TempFolder folder;
    cQLLanguageManager languages;
    cQLRadio* radio = nullptr;
    PlayRecordingSound* sound = nullptr;
    RecordingRadio recorder;
    struct SoundReleaser {
        PlayRecordingSound*& sound;
        ~SoundReleaser() {
            if (sound != nullptr)
                sound->Release();
        }
    } soundReleaser{sound};
};
