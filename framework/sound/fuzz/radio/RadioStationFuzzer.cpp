// libFuzzer target: the input makes a radio folder as a damaged install would hold it, and the radio
// scans it, turns on and plays for 24 seconds of the headless clock: a welcome, gaps and items.
//   byte 0: which parts there are (see the flags below)
//   byte 1: the length (below 16) of a name that follows: the station's folder and its id file; with
//           16 added, the description file (when there is one) is made as a folder
//   the rest: the bytes of every sound file made (music, welcome, DJ talk, commercial)
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "framework/platform/cQLLanguageManager.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cQLRadio.h"
#include "host/Files.h"
#include "host/Headless.h"

namespace {

namespace fs = std::filesystem;

enum : uint8_t {
    kIdFile = 1,            // the station's id file
    kIdIsFolder = 2,        // ... made as a folder
    kMusicIsFile = 4,       // the music folder is a file
    kWelcome = 8,           // a welcome sound
    kMusicFolderItem = 16,  // a folder named like a music file
    kCommercial = 32,       // a commercial in English
    kDJ = 64,               // DJ talk in English
    kDescription = 128,     // a description file
};
constexpr uint8_t kDescriptionIsFolder = 16;  // in byte 1, beside the name's length

// The radio's folder, one per process, removed when the process ends.
struct ScratchFolder {
    ScratchFolder() : path(fs::temp_directory_path() / ("radio-fuzz-" + std::to_string(std::random_device{}()))) {}
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

void WriteBytes(const fs::path& path, const uint8_t* data, size_t size) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A name from the input that stays one path component.
std::string Component(const uint8_t* data, size_t size) {
    std::string name;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        name.push_back(c == '/' || c == '\\' || c == '\0' || c == '*' || c == '?' ? '_' : c);
    }
    return name.empty() || name == "." || name == ".." ? std::string("A") : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const size_t nameLength = std::min<size_t>(data[1] % 16, size - 2);
    const std::string name = Component(data + 2, nameLength);
    const uint8_t* sound = data + 2 + nameLength;
    const size_t soundSize = size - 2 - nameLength;

    std::error_code error;
    fs::remove_all(scratch.path, error);
    const fs::path station = scratch.path / "stations" / name;
    fs::create_directories(station, error);
    if ((flags & kIdFile) != 0) {
        if ((flags & kIdIsFolder) != 0)
            fs::create_directories(station / (name + ".id"), error);
        else
            WriteBytes(station / (name + ".id"), sound, 0);
    }
    if ((flags & kDescription) != 0) {
        if ((data[1] & kDescriptionIsFolder) != 0)
            fs::create_directories(station / (name + " station.dsc"), error);
        else
            WriteBytes(station / (name + " station.dsc"), sound, 0);
    }
    if ((flags & kMusicIsFile) != 0) {
        WriteBytes(station / "music", sound, soundSize);
    } else {
        WriteBytes(station / "music" / "m1.wav", sound, soundSize);
        if ((flags & kMusicFolderItem) != 0)
            fs::create_directories(station / "music" / "m0.wav", error);
    }
    if ((flags & kWelcome) != 0)
        WriteBytes(station / "welcome.wav", sound, soundSize);
    if ((flags & kDJ) != 0)
        WriteBytes(station / "dj" / "English" / "d1.wav", sound, soundSize);
    if ((flags & kCommercial) != 0)
        WriteBytes(scratch.path / "commercl" / "English" / "c1.wav", sound, soundSize);
    // The tree was made behind the file layer's back.
    host::ForgetDirectoryListings();

    // A sound system of its own for each input: tests that replay the inputs reset the mixer between them.
    cJXSndSys system;
    system.Init();
    cQLLanguageManager languages;
    languages.EnableLanguage(kLanguageEnglish);
    auto* radio = new cQLRadio(static_cast<int32_t>(flags) + 1);
    radio->AddRef();
    radio->SetLanguageManager(&languages);
    radio->SetSoundSystem(&system);
    radio->SetRootFolder(cQLString(scratch.path.string().c_str()).Append("\\"));
    if (radio->Init()) {
        for (int pass = 0; pass < 48; ++pass) {
            host::headless::AdvanceClock(500);
            radio->Tick();
        }
        radio->Shutdown();
    }
    radio->Release();
    system.Shutdown();
    return 0;
}
