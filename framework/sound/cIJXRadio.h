// The radio and its stations: a system service that streams background music stations through one
// sound, and the stations it finds in its root folder.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"
#include "framework/sound/RadioSettings.h"

class cIJXSnd;

constexpr int32_t kRadioServiceId = static_cast<int32_t>(0x80000001u);
constexpr int32_t kRadioFullVolume = 1024;
// Ducking lowers a louder radio to this volume while something else is heard.
constexpr int32_t kRadioDuckedVolume = 896;
// A station's code is the first four characters of its id.
constexpr uint32_t kRadioStationCodeLength = 4;
// The most station folders the radio lists (by name); more are left out, and said to be. Each station
// is read when it is listed, so a stations folder of thousands would stall the start-up.
constexpr int32_t kRadioMaxStations = 64;

// What a station plays between its gaps.
constexpr int32_t kRadioItemMusic = 0;
constexpr int32_t kRadioItemDJ = 1;
constexpr int32_t kRadioItemCommercial = 2;
constexpr int32_t kRadioItemJingle = 3;
constexpr int32_t kRadioItemKinds = 4;

// The radio's switches, as IsKindEnabled and SetKindEnabled number them.
constexpr int32_t kRadioFlagDJ = 0;
constexpr int32_t kRadioFlagCommercials = 1;
constexpr int32_t kRadioFlagJingles = 2;
constexpr int32_t kRadioFlagEnglishFallback = 3;

class cIJXRadio;

class cIJXRadioStation : public cIJXUnknown {
public:
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool Tick() = 0;
    virtual bool Attach(cIJXRadio* radio) = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    // The station's code: four characters, not terminated.
    virtual bool GetId(char code[kRadioStationCodeLength]) = 0;
    virtual bool GetDescription(cQLString& out) = 0;
    virtual bool IsEnabled() = 0;

protected:
    ~cIJXRadioStation() = default;
};

class cIJXRadio : public cIJXUnknown {
public:
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool Tick() = 0;
    virtual cIJXSnd* GetSound() = 0;
    virtual bool GetCurrentStationId(char code[kRadioStationCodeLength]) = 0;
    virtual bool GetCurrentStationIndex(int32_t& index) = 0;
    virtual cIJXRadioStation* FindStationById(const char code[kRadioStationCodeLength]) = 0;
    virtual cIJXRadioStation* GetStation(int32_t index) = 0;
    virtual bool SelectStationById(const char code[kRadioStationCodeLength]) = 0;
    virtual bool SelectStation(int32_t index) = 0;
    virtual int32_t GetVolume() = 0;
    virtual bool SetVolume(int32_t volume) = 0;
    virtual int32_t GetStationCount() = 0;
    virtual bool HasStation(const char code[kRadioStationCodeLength]) = 0;
    virtual bool AddStation(cIJXRadioStation* station) = 0;
    virtual bool RemoveStationById(const char code[kRadioStationCodeLength], bool release) = 0;
    virtual bool RemoveStation(cIJXRadioStation* station, bool release) = 0;
    virtual bool RemoveAllStations(bool release) = 0;
    virtual bool TurnOn() = 0;
    virtual bool TurnOff() = 0;
    virtual bool IsOn() = 0;
    virtual bool Duck() = 0;
    virtual bool Unduck() = 0;
    virtual bool IsKindEnabled(int32_t kind) = 0;
    virtual void SetKindEnabled(bool on, int32_t kind) = 0;
    virtual bool ApplySettings(const RadioSettings& settings) = 0;
    virtual bool GetSettings(RadioSettings& settings) = 0;

protected:
    ~cIJXRadio() = default;
};
