// shellmake: writes the scenario shell's generated files.
//   shellmake palette PATH     the game palette (an 8-bit BMP picturing it)
//   shellmake sounds FOLDER    every sound effect as a wave file in FOLDER
//   shellmake ui-sounds FOLDER the interface's three sounds as wave files in FOLDER
//   shellmake radio FOLDER     the radio's sample stations and commercials in FOLDER
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/common/OutputFile.h"
#include "tools/shellmake/GamePalette.h"
#include "tools/shellmake/RadioContent.h"
#include "tools/shellmake/SoundEffects.h"

namespace {

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!tools::WriteOutput(path, bytes, &error)) {
        std::cerr << "shellmake: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: shellmake palette PATH | shellmake sounds FOLDER | shellmake ui-sounds FOLDER | shellmake "
                     "radio FOLDER\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::filesystem::path target = argv[2];
    std::error_code error;
    if (command == "palette") {
        if (target.has_parent_path()) {
            std::filesystem::create_directories(target.parent_path(), error);
        }
        return WriteBytes(target, PaletteFileBytes(MakeGamePalette())) ? 0 : 1;
    }
    if (command == "sounds") {
        std::filesystem::create_directories(target, error);
        for (const SoundEffect& effect : SoundEffects()) {
            std::string why;
            if (!WriteSoundEffectFile(target / effect.fileName, effect, &why)) {
                std::cerr << "shellmake: " << why << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (command == "ui-sounds") {
        std::filesystem::create_directories(target, error);
        for (const SoundEffect& sound : InterfaceSounds()) {
            std::string why;
            if (!WriteWaveFile(target / sound.fileName, RenderInterfaceSound(sound.fileName), kSoundSampleRate, &why)) {
                std::cerr << "shellmake: " << why << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (command == "radio") {
        std::string why;
        if (!WriteRadioFolder(target, &why)) {
            std::cerr << "shellmake: " << why << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "shellmake: unknown command \"" << command << "\"\n";
    return 2;
}
