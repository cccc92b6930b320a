// The application's radio: its station chosen at start-up (the one saved in the settings, else one at
// random), the "radio" option, the player's toggle, and the station saved for the next start.
#include "game/app/cTovisApp.h"

#include <algorithm>
#include <cstring>

#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/RandomGenerator.h"

// Points the radio at its folder under the data folder, initialises it and then picks a station:
// the code held in the settings when there is one, otherwise a random one if the radio has
// stations. The "radio" option is read last, so it decides on or off after the station is chosen.
// SaveRadioSetting writes the current station's code into the same settings bytes that
// ApplyRadioSetting reads.
void cTovisApp::ApplyRadioSetting() {
    cQLString root(mDataFolder);
    root.Append("res\\sound\\radio\\");
    mRadio->SetLanguageManager(gFrameWork->GetLanguageManager());
    mRadio->SetSoundSystem(gFrameWork->GetSoundSystem());
    mRadio->SetRootFolder(root);
    mRadio->Init();
    const char* named = reinterpret_cast<const char*>(mSettings->head);
    if (named[0] != '\0') {
        char code[kRadioStationCodeLength] = {};
        // A short code is padded with zeros; one of full length has no terminating zero here.
        std::memcpy(code, named, std::min<size_t>(std::strlen(named), kRadioStationCodeLength));
        mRadio->SelectStationById(code);
    } else if (mRadio->GetStationCount() > 0) {
        RandomGenerator random(RandomGenerator::kSeedFromClock);
        mRadio->SelectStation(
            static_cast<int32_t>(random.RandomBelow(static_cast<uint32_t>(mRadio->GetStationCount()))));
    }
    cQLString value;
    if (gFrameWork->GetCmdLine().GetOptionByName(cQLString("radio"), value, true)) {
        if (value.StartsWith("off", 3))
            mRadio->TurnOff();
        else if (value.StartsWith("on", 2))
            mRadio->TurnOn();
    }
}

void cTovisApp::SaveRadioSetting() {
    char code[kRadioStationCodeLength] = {};
    if (!mRadio->GetCurrentStationId(code))
        return;
    static_assert(sizeof(mSettings->head) > kRadioStationCodeLength, "the code and its terminating zero");
    // Clearing first leaves a zero after the code, which the strlen in ApplyRadioSetting relies
    // on.
    std::memset(mSettings->head, 0, sizeof(mSettings->head));
    std::memcpy(mSettings->head, code, kRadioStationCodeLength);
}

void cTovisApp::ToggleRadio() {
    if (mRadio->IsOn())
        mRadio->TurnOff();
    else
        mRadio->TurnOn();
}
