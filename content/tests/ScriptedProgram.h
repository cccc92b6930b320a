// The built program run on the input scripts beside the tests (content/tests/*.input) as a player runs
// it, from a private copy of the data folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/tests/WindowTools.h"
#include "host/InputScript.h"
#include "host/testing/TempFolder.h"

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names of the scripts (without ".input"), in order.
inline std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TOVIS_INPUT_SCRIPTS)) {
        if (entry.path().extension() == ".input")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::filesystem::path ScriptPath(const std::string& name) {
    return std::filesystem::path(TOVIS_INPUT_SCRIPTS) / (name + ".input");
}

// A script's events as written (screenshot paths relative to the folder the program runs in).
inline std::vector<host::InputEvent> ScriptEvents(const std::string& name) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(ReadFile(ScriptPath(name)), name, &events, &error)) << error;
    return events;
}

// The frames a script is run for: one past its last event, and for a script that waits for the game
// (`wait`) as many more as its waits may hold it up.
inline uint64_t ScriptFrames(const std::vector<host::InputEvent>& events) {
    constexpr uint64_t kWaitFrames = 400;
    if (events.empty())
        return 0;
    const bool waits = std::any_of(events.begin(), events.end(), [](const host::InputEvent& event) {
        return event.action == host::InputAction::Wait;
    });
    return events.back().frame + 1 + (waits ? kWaitFrames : 0);
}

// Whether a picture the program wrote (the bytes of its PNG) is the stored one at `golden`. With
// TOVIS_UPDATE_GOLDEN set the picture is stored instead, `stored` says so, and the answer is true.
inline bool MatchesGolden(const std::string& picture, const std::filesystem::path& golden, bool* stored) {
    *stored = std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr;
    if (*stored)
        std::ofstream(golden, std::ios::binary) << picture;
    return *stored || picture == ReadFile(golden);
}

// The virtual screen of a run in real windows: room for the game's window and the editor's side by side.
inline constexpr const char* kXvfbScreen = "1920x1080x24";

// The built program in a folder of its own: a link to it, "Tovis.ini" beside the link naming a copy of
// the data folder, and the runs inside that copy, as run.sh starts the game from build/data.
class ProgramFolder {
public:
    ProgramFolder() : program_(folder_.Path() / "tovis"), data_(folder_.Path() / "data") {
        std::filesystem::copy(TOVIS_CONTENT_DIR, data_, std::filesystem::copy_options::recursive);
        std::filesystem::create_symlink(TOVIS_PROGRAM, program_);
        std::ofstream(folder_.Path() / "Tovis.ini") << "[Directories]\nData=" << data_.string() << "/\n";
    }

    // Runs the program with the arguments; its exit code (-1 when it did not exit by itself). What it
    // wrote on standard error is kept.
    int Run(const std::string& arguments) {
        // The link by its absolute path, so that the program takes "Tovis.ini" from beside it.
        return RunInData("'" + program_.string() + "' " + arguments);
    }
    // Runs a script in the program's real windows on a virtual X display (xvfb-input.sh) for `frames`
    // frames, as RunScript does headless.
    int RunScriptInXvfb(const std::filesystem::path& script, uint64_t frames, int seconds = kRunSeconds) {
        return RunShellScript("xvfb-input.sh", std::to_string(frames) + " end.png '" + script.string() + "'",
                              kXvfbScreen, seconds);
    }
    // Runs the shell script `script` of content/tests in the data folder with the program's path and then
    // `arguments` (as the shell reads them): on a virtual X display (xvfb-run) with a screen of `screen`
    // (WxHxDEPTH), or as it stands where `screen` is empty (a script that starts its own X server). As
    // RunInData, within `seconds`.
    int RunShellScript(const std::string& script, const std::string& arguments, const std::string& screen = kXvfbScreen,
                       int seconds = kRunSeconds) {
        const std::string run = screen.empty() ? "" : "xvfb-run -a -s '-screen 0 " + screen + "' ";
        return RunInData(run + "'" + (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / script).string() + "' '" +
                             program_.string() + "' " + arguments,
                         seconds);
    }
    // Runs a command line in the data folder, ended after `seconds`; its exit code, its standard output
    // and error kept.
    int RunInData(const std::string& commandLine, int seconds = kRunSeconds) {
        const std::filesystem::path errors = folder_.Path() / "stderr.txt";
        const std::filesystem::path output = folder_.Path() / "stdout.txt";
        const std::string command = "cd '" + data_.string() + "' && timeout " + std::to_string(seconds) + " " +
                                    commandLine + " >'" + output.string() + "' 2>'" + errors.string() + "'";
        const int status = std::system(command.c_str());
        errors_ = ReadFile(errors);
        output_ = ReadFile(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs a script headless for `frames` frames.
    int RunScript(const std::filesystem::path& script, uint64_t frames) {
        return Run("--headless --input '" + script.string() + "' --frames " + std::to_string(frames));
    }

    // Runs the script `name` of content/tests for as many frames as it plays, headless or in a real window
    // under Xvfb; whether it ran and ended well (a failure says why not).
    bool PlayWholeScript(const std::string& name, bool realWindow) {
        const std::vector<host::InputEvent> events = ScriptEvents(name);
        if (events.empty()) {
            ADD_FAILURE() << name << " plays nothing";
            return false;
        }
        const uint64_t frames = ScriptFrames(events);
        const int code = realWindow ? RunScriptInXvfb(ScriptPath(name), frames) : RunScript(ScriptPath(name), frames);
        EXPECT_EQ(code, 0) << errors_;
        return code == 0;
    }

    // The copy of the data folder, where the program runs and relative screenshot paths land.
    const std::filesystem::path& Data() const { return data_; }
    const std::string& Errors() const { return errors_; }
    // What the last run wrote on standard output (the run summary).
    const std::string& Output() const { return output_; }

private:
    // How long a run may take before it is ended.
    static constexpr int kRunSeconds = 600;

    TempFolder folder_;
    std::filesystem::path program_;
    std::filesystem::path data_;
    std::string errors_;
    std::string output_;
};

// Plays the script `name` of content/tests through the built program, headless or in a real window on a
// virtual X display (skipped, saying why, where xvfb-run is missing), and checks what it left with `check`
// when it ran and ended well.
inline void PlayWholeScriptAndCheck(const std::string& name, bool realWindow,
                                    const std::function<void(const ProgramFolder&)>& check) {
    if (realWindow) {
        if (const std::string missing = MissingWindowTools({"xvfb-run"}); !missing.empty())
            GTEST_SKIP() << missing;
    }
    ProgramFolder program;
    if (program.PlayWholeScript(name, realWindow))
        check(program);
}
