// A fixture for tests that run the whole program on the headless host: the built program's path beside
// its "Tovis.ini" (which names the sample data folder), default graphic settings, and a host restarted
// with a frame budget. Tests set their own application hooks before calling SetUp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/gfx/JXGraphicSettings.h"
#include "host/Headless.h"
#include "host/Host.h"

class HeadlessProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJXGraphicSettings = JXGraphicSettings{};
        host::SetExecutablePath(std::string(TOVIS_DATA_FOLDER) + "../tovis");
    }
    void TearDown() override {
        host::SetExecutablePath("");
        Restart(-1);
        gJXGraphicSettings = JXGraphicSettings{};
    }
    // A fresh headless host that quits after frameLimit presented frames (-1: never), keeping what
    // the mixer plays for the file audioOut when one is named, and playing the input script `input`.
    static void Restart(int64_t frameLimit, const std::string& audioOut = "",
                        std::vector<host::InputEvent> input = {}) {
        host::Stop();
        host::Options options;
        options.headless = true;
        options.frameLimit = frameLimit;
        options.audioOutPath = audioOut;
        options.input = std::move(input);
        host::Start(options);
        host::headless::Reset();
    }
};
