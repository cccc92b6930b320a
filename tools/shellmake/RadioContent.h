// The radio's sample stations, synthesised: two stations (one without a welcome), each with short
// tunes, DJ talk and jingles in English and French, and commercials in both languages shared by all
// stations. The kinds are made to be told apart by ear: tunes are steady melodies over a bass, DJ
// talk is a voice-like buzz in syllables, jingles are quick rising bell runs, commercials are a
// fast, bright voice over a driving beat, and the welcome is a slow three-chord fanfare.
// Rendering is deterministic, so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RadioFile {
    std::string path;              // relative to the radio folder, with '/' separators
    std::vector<int16_t> samples;  // mono 16-bit at kSoundSampleRate
};

// Every file of the radio folder ("stations/…", "commercl/…"), with the stations' id and
// description files as empty sample lists.
std::vector<RadioFile> RadioFiles();
// Writes the radio folder below `folder`; false, with `error` naming the file and the reason, when a
// file cannot be written.
bool WriteRadioFolder(const std::filesystem::path& folder, std::string* error);
