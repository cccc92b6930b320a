// The ambient colour of the people's lights, read from "ambient.txt" in the shell's Lights/ folder:
// three integers, red, green and blue; each of 256 or more becomes 255.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kAmbientFileName = "ambient.txt";
constexpr const char* kStandardLightSet = "stdlight";
// What is used when the file cannot be read.
constexpr uint32_t kDefaultAmbientLevel = 180;

struct AmbientReading {
    // 0xFF000000 | red << 16 | green << 8 | blue.
    uint32_t colour = 0;
    // Empty on success; else the message, naming the path that was opened.
    std::string error;
};

AmbientReading ReadAmbientFile(const std::string& path);
// Shows the "Development Error" box with the message.
void ReportAmbientError(const std::string& message);
