/*
 * Runs a list of stations, one of them current, over one sound that the radio creates and owns.
 * Init makes the sound, fills the list from the disk through ScanStations and then turns the radio
 * on if mOn asks for it; Shutdown undoes this but leaves mOn and mCurrent, so a later Init can
 * resume. Ticks go through Current to the chosen station while mOn is set. Selecting, removing and
 * turning on all rely on mCurrent naming a listed station, or being 0 when the list is empty.
 * Volume and ducking act on the sound alone, with mVolume remembering the level to return to.
 */
#include "framework/sound/cQLRadio.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <set>
#include <string>

#include "framework/core/InterfaceIds.h"
#include "framework/platform/LoadProblem.h"
#include "framework/platform/cQLFileFinder.h"
#include "framework/platform/cQLLanguageManager.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cQLDiskRadioStation.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "host/UnreachablePath.h"

namespace {

// Compares the whole fixed-length code byte by byte, so case counts and no terminating zero is
// needed.
bool SameCode(cIJXRadioStation* station, const char code[kRadioStationCodeLength]) {
    char id[kRadioStationCodeLength];
    station->GetId(id);
    return std::memcmp(id, code, kRadioStationCodeLength) == 0;
}

// Why `folder` (ending in a separator) cannot be listed: "is missing", "is a file, not a folder", or
// empty when it is a folder.
std::string FolderProblem(const cQLString& folder) {
    // The separators come off first because the attribute query would fail for a plain file named
    // with a trailing one, which would then be told as missing. An empty name also ends as "is
    // missing".
    std::string bare = folder.GetCString();
    while (!bare.empty() && (bare.back() == '\\' || bare.back() == '/'))
        bare.pop_back();
    const DWORD attributes = GetFileAttributesA(bare.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return "is missing";
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? "is a file, not a folder" : std::string();
}

// A fault of the radio's folders, said the first time it is met (the radio scans at every start).
void SayOnce(const std::string& text) {
    // Shared by all radios for the life of the process and keyed by the full text, so the same
    // fault with another folder name is still reported.
    static std::set<std::string> said;
    if (said.insert(text).second)
        ReportLoadProblem(text);
}

}  // namespace

cQLRadio::cQLRadio(int32_t seed) : cJXSystemService(kRadioServiceId), mRandom(seed) {}

cQLRadio::~cQLRadio() {
    // Does nothing on a radio that is not initialised. After a Shutdown that ran, the list is
    // already empty, so the call below releases no station twice.
    Shutdown();
    // Stations scanned by a radio that was never initialised are still held.
    RemoveAllStations(true);
}

// On success the caller owns one more reference and must release it; on an unknown id `out` is
// left as it was. The casts matter: the radio has two bases at different addresses, and a void
// pointer carries no type to correct a wrong one later.
bool cQLRadio::QueryInterface(uint32_t id, void** out) {
    if (out == nullptr)
        return false;
    if (id == kIID_cIJXUnknown || id == kIID_cIJXRadio) {
        *out = static_cast<cIJXRadio*>(this);
    } else if (id == kIID_cIJXSystemService) {
        *out = static_cast<cIJXSystemService*>(this);
    } else {
        return false;
    }
    AddRef();
    return true;
}

bool cQLRadio::Init() {
    if (mInitialized)
        return true;
    // The service list starts the radio before the application has handed it the sound system; the
    // application's own Init call, which follows, is the one that starts it.
    if (mSoundSystem == nullptr)
        return false;
    cJXSnd* sound = mSoundSystem->CreateSound();
    // The radio's own reference, given back in Shutdown.
    sound->AddRef();
    mSound = sound;
    // Must come before TurnOn, which does nothing on an empty list. Finding no stations does not
    // fail Init.
    ScanStations();
    mInitialized = true;
    if (mOn) {
        // TurnOn returns at once while mOn is set, so the wish to be on is cleared first and set
        // again by TurnOn. With no stations it stays false.
        mOn = false;
        TurnOn();
    }
    return true;
}

bool cQLRadio::Shutdown() {
    if (!mInitialized)
        return false;
    RemoveAllStations(true);
    if (mSound != nullptr) {
        if (mSound->IsPlaying())
            mSound->Stop();
        mSound->Release();
        mSound = nullptr;
    }
    mInitialized = false;
    return true;
}

// Null when the list is empty, since mCurrent then still holds 0.
cIJXRadioStation* cQLRadio::Current() {
    if (mCurrent < 0 || mCurrent >= GetStationCount())
        return nullptr;
    return mStations[static_cast<size_t>(mCurrent)];
}

bool cQLRadio::Tick() {
    cIJXRadioStation* station = Current();
    if (!mOn || station == nullptr)
        return false;
    return station->Tick();
}

bool cQLRadio::GetCurrentStationId(char code[kRadioStationCodeLength]) {
    cIJXRadioStation* station = Current();
    return station != nullptr && station->GetId(code);
}

bool cQLRadio::GetCurrentStationIndex(int32_t& index) {
    if (mStations.empty())
        return false;
    index = mCurrent;
    return true;
}

// The first station in list order wins when two share a code. The pointer is lent: no reference is
// added.
cIJXRadioStation* cQLRadio::FindStationById(const char code[kRadioStationCodeLength]) {
    for (cIJXRadioStation* station : mStations)
        if (SameCode(station, code))
            return station;
    return nullptr;
}

cIJXRadioStation* cQLRadio::GetStation(int32_t index) {
    if (index < 0 || index >= GetStationCount())
        return nullptr;
    return mStations[static_cast<size_t>(index)];
}

bool cQLRadio::SelectStationById(const char code[kRadioStationCodeLength]) {
    for (size_t i = 0; i < mStations.size(); ++i)
        if (SameCode(mStations[i], code))
            return SelectStation(static_cast<int32_t>(i));
    return false;
}

// Choosing the current station again leaves its playback alone. Other numbers are clamped to the
// list: with 3 stations, 7 gives 2 and -5 gives 0.
bool cQLRadio::SelectStation(int32_t index) {
    if (index == mCurrent)
        return true;
    if (cIJXRadioStation* station = Current())
        station->Stop();
    // Stopped here as well because a station's Stop need not touch the sound; the disk station's
    // just returns true.
    if (mSound != nullptr)
        mSound->Stop();
    if (mStations.empty())
        return false;
    if (index >= GetStationCount())
        index = GetStationCount() - 1;
    if (index < 0)
        index = 0;
    mCurrent = index;
    // Also while the radio is off, so that a first welcome can play.
    Current()->Start();
    return true;
}

bool cQLRadio::SetVolume(int32_t volume) {
    // While a duck is held only the remembered volume changes, and the sound keeps its lowered
    // level.
    mVolume = std::min(volume, kRadioFullVolume);
    if (mDuckCount == 0 && mSound != nullptr)
        mSound->SetVolume(mVolume);
    return true;
}

bool cQLRadio::HasStation(const char code[kRadioStationCodeLength]) {
    return FindStationById(code) != nullptr;
}

// Adds no reference: the list stores the pointer as given, and the `release` flag at removal
// decides whether one is given up. Refusing duplicates keeps a station from being released twice.
bool cQLRadio::AddStation(cIJXRadioStation* station) {
    if (station == nullptr || std::find(mStations.begin(), mStations.end(), station) != mStations.end())
        return false;
    mStations.push_back(station);
    // The first station of a radio that is on gets its tick now instead of at the service list's
    // next round.
    if (mStations.size() == 1 && mOn)
        Tick();
    return true;
}

bool cQLRadio::RemoveStationById(const char code[kRadioStationCodeLength], bool release) {
    cIJXRadioStation* station = FindStationById(code);
    return station != nullptr && RemoveStation(station, release);
}

bool cQLRadio::RemoveStation(cIJXRadioStation* station, bool release) {
    const auto at = std::find(mStations.begin(), mStations.end(), station);
    if (at == mStations.end())
        return false;
    const int32_t index = static_cast<int32_t>(at - mStations.begin());
    // The current station going takes its playback with it; the index keeps naming a listed station
    // (the next tick would otherwise read past the end).
    if (index == mCurrent) {
        station->Stop();
        if (mSound != nullptr)
            mSound->Stop();
    }
    // Leaves the list before its release, which may delete it.
    mStations.erase(at);
    if (release)
        station->Release();
    // Keeps the same station current when an earlier one goes: with A, B, C and C current at 2,
    // removing A gives 1, still C. Removing C itself instead leaves 2 past the end, and the next
    // step brings it back to 1, B.
    if (index < mCurrent)
        --mCurrent;
    if (mCurrent >= GetStationCount())
        mCurrent = std::max(GetStationCount() - 1, 0);
    return true;
}

// With `release` false the pointers are merely dropped, and their references stay with whoever
// holds them. Neither the sound nor mCurrent is touched.
bool cQLRadio::RemoveAllStations(bool release) {
    if (release)
        for (cIJXRadioStation* station : mStations)
            station->Release();
    mStations.clear();
    return true;
}

// True does not mean that the radio is on: with no stations it also returns true and mOn stays
// false.
bool cQLRadio::TurnOn() {
    if (mOn || mStations.empty())
        return true;
    mOn = true;
    Current()->Start();
    // Ticks the station directly, so that it need not wait for the service list.
    Current()->Tick();
    if (mSound != nullptr)
        mSound->SetVolume(mVolume);
    return true;
}

// The station is not told and mCurrent stays, so TurnOn starts the same station again.
bool cQLRadio::TurnOff() {
    if (mOn) {
        mOn = false;
        if (mSound != nullptr)
            mSound->Stop();
    }
    return true;
}

// Ducks nest: the first lowers the sound, and after two Ducks it takes two Unducks to restore it.
// A volume already at or below the ducked level is left alone, as setting that level would make it
// louder.
bool cQLRadio::Duck() {
    if (++mDuckCount == 1 && mVolume > kRadioDuckedVolume && mSound != nullptr)
        mSound->SetVolume(kRadioDuckedVolume);
    return true;
}

bool cQLRadio::Unduck() {
    // The test for a positive count comes first, so an Unduck without a Duck cannot drive the
    // count below zero.
    if (mDuckCount > 0 && --mDuckCount == 0 && mVolume > kRadioDuckedVolume && mSound != nullptr)
        mSound->SetVolume(mVolume);
    return true;
}

bool cQLRadio::IsKindEnabled(int32_t kind) {
    switch (kind) {
        case kRadioFlagDJ:
            return mDJEnabled;
        case kRadioFlagCommercials:
            return mCommercialsEnabled;
        case kRadioFlagJingles:
            return mJinglesEnabled;
        case kRadioFlagEnglishFallback:
            return mEnglishFallback;
        default:
            return false;
    }
}

void cQLRadio::SetKindEnabled(bool on, int32_t kind) {
    switch (kind) {
        case kRadioFlagDJ:
            mDJEnabled = on;
            break;
        case kRadioFlagCommercials:
            mCommercialsEnabled = on;
            break;
        case kRadioFlagJingles:
            mJinglesEnabled = on;
            break;
        case kRadioFlagEnglishFallback:
            mEnglishFallback = on;
            break;
        default:
            break;
    }
}

// The switches and the volume are set before SelectStation and TurnOn, since both can start a
// station, which should meet the new values.
bool cQLRadio::ApplySettings(const RadioSettings& settings) {
    mDJEnabled = settings.djEnabled != 0;
    mCommercialsEnabled = settings.commercialsEnabled != 0;
    mJinglesEnabled = settings.jinglesEnabled != 0;
    mEnglishFallback = settings.englishFallback != 0;
    SetVolume(settings.volume);
    SelectStation(settings.station);
    return settings.on != 0 ? TurnOn() : TurnOff();
}

bool cQLRadio::GetSettings(RadioSettings& settings) {
    // The remembered volume, not the lowered level of a duck in progress.
    settings.volume = mVolume;
    settings.on = mOn ? 1 : 0;
    // A position in the name-sorted list, not a code: a new folder that sorts first moves the
    // stations after it up by one, and a saved number then names another station.
    settings.station = mCurrent;
    settings.djEnabled = mDJEnabled ? 1 : 0;
    settings.commercialsEnabled = mCommercialsEnabled ? 1 : 0;
    settings.jinglesEnabled = mJinglesEnabled ? 1 : 0;
    settings.englishFallback = mEnglishFallback ? 1 : 0;
    return true;
}

bool cQLRadio::HasWaveFiles(const cQLString& folder) {
    // Append changes the string it is called on, hence the copy. `folder` must end in a separator,
    // as the pattern is simply joined to it.
    return FindAnyFile(cQLString(folder).Append("*.wav"));
}

bool cQLRadio::GetLanguageFolder(uint32_t language, cQLString& out) {
    cQLString name;
    if (mLanguages == nullptr || !mLanguages->GetEnglishLanguageName(static_cast<cIJXString&>(name), language))
        return false;
    out = name.Append("\\");
    return true;
}

// Under a base of "dj\", a current language named German gives "dj\German\" if wave files are
// there. Otherwise the English folder is given, unchecked, when the fallback is on, and plain
// "dj\" when it is off. The choice is made while scanning, so switching the fallback later does
// not move stations already made.
cQLString cQLRadio::LanguagePart(const cQLString& base) {
    cQLString language;
    GetLanguageFolder(0, language);
    // With English as the default language the folder is taken without looking for wave files.
    if (mLanguages != nullptr && mLanguages->GetDefaultLanguage() == kLanguageEnglish)
        return cQLString(base).Append(language.GetCString());
    // An empty language part would test the base folder itself, and wave files lying there would
    // then bypass the English fallback.
    if (!language.empty() && HasWaveFiles(cQLString(base).Append(language.GetCString())))
        return cQLString(base).Append(language.GetCString());
    if (mEnglishFallback) {
        GetLanguageFolder(kLanguageEnglish, language);
        return cQLString(base).Append(language.GetCString());
    }
    return base;
}

// Rebuilds the list from the disk. When no station folders are found it returns false before
// anything is removed, so stations listed earlier stay.
bool cQLRadio::ScanStations() {
    cQLString stations = mRoot;
    stations.Append("stations\\");
    cQLFileFinder finder(stations);
    std::list<cQLString> folders;
    finder.ScanInto(folders, kScanFolders);
    // Checked from the outside in, root first, so that the message names the outermost folder at
    // fault.
    if (folders.empty()) {
        // Without stations the radio is silent: the player hears why, naming the folder at fault.
        if (const std::string why = FolderProblem(mRoot); !why.empty())
            SayOnce("radio folder \"" + host::ShownName(mRoot.GetCString()) + "\" " + why +
                    "; the radio has no stations");
        else if (const std::string why = FolderProblem(stations); !why.empty())
            SayOnce("radio stations folder \"" + host::ShownName(stations.GetCString()) + "\" " + why +
                    "; the radio has no stations");
        else if (const std::string why = host::UnlistableFolderReason(stations.GetCString(), "*"); !why.empty())
            SayOnce("radio stations folder \"" + host::ShownName(stations.GetCString()) + "\" " + why +
                    "; the radio has no stations");
        else
            SayOnce("radio stations folder \"" + host::ShownName(stations.GetCString()) +
                    "\" holds no station folders; the radio has no stations");
        return false;
    }
    // Directory order differs between systems: stations are numbered by name.
    folders.sort([](const cQLString& a, const cQLString& b) {
        // Compares bytes, so capitals sort before small letters: "Zeta" comes before "alpha".
        return static_cast<const std::string&>(a) < static_cast<const std::string&>(b);
    });
    // Past the limit the stations are cut off, a hardening: the list was unbounded, and every station
    // listed is read at once.
    if (folders.size() > static_cast<size_t>(kRadioMaxStations)) {
        SayOnce("radio stations folder \"" + host::ShownName(stations.GetCString()) + "\" holds " +
                std::to_string(folders.size()) + " station folders, more than the " +
                std::to_string(kRadioMaxStations) + " the radio lists; those after \"" +
                host::ShownName(std::next(folders.begin(), kRadioMaxStations - 1)->GetCString()) + "\" are left out");
        // Cut after sorting, so which stations remain depends on their names and not on directory
        // order.
        folders.resize(static_cast<size_t>(kRadioMaxStations));
    }
    RemoveAllStations(true);
    for (const cQLString& name : folders) {
        auto* station = new cQLDiskRadioStation(mRandom);
        // A new station counts 0 references; this one is the list's, given back by
        // RemoveAllStations(true).
        station->AddRef();
        station->Attach(this);
        const cQLString folder = cQLString(stations).Append(name.GetCString()).Append("\\");
        // Music has no language part. Commercials hang off the root and not the station's folder,
        // so all stations get the same ones.
        station->SetFolders(folder, cQLString(folder).Append("music\\"), LanguagePart(cQLString(folder).Append("dj\\")),
                            LanguagePart(cQLString(mRoot).Append("commercl\\")),
                            LanguagePart(cQLString(folder).Append("jingle\\")));
        // Read now, so that a station can be chosen by its code before it first plays.
        station->ReadInfo();
        mStations.push_back(station);
    }
    // The number survives a rescan if it still fits, though it may now name a different station.
    if (mCurrent >= GetStationCount())
        mCurrent = 0;
    return !mStations.empty();
}
