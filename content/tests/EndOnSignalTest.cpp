// The game ends promptly and in order on a request from outside: SIGTERM (the session ending), SIGINT
// (Ctrl+C in the terminal) and SIGHUP (the terminal closed). The built program runs headless with no frame
// limit in a private copy of the data folder; once the household has lived a while the signal comes, and
// the program exits by itself with 128 + the signal's number, having asked nothing and saved nothing: the
// house file is as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "content/tests/ScriptedProgram.h"

namespace {

constexpr const char* kReadyShot = "signal-ready.png";
// Generous bounds for a sanitizer build on a busy machine: the program's start, and its end once asked.
constexpr auto kStartLimit = std::chrono::seconds(300);
constexpr auto kEndLimit = std::chrono::seconds(20);
constexpr auto kLook = std::chrono::milliseconds(50);

// Starts the program headless in the data folder with the script; its process id.
pid_t StartProgram(const ProgramFolder& program, const std::filesystem::path& script) {
    const std::string data = program.Data().string();
    // The link beside the data folder, by its absolute path, so that the program takes "Tovis.ini" from
    // beside it.
    const std::string binary = (program.Data().parent_path() / "tovis").string();
    const std::string out = (program.Data() / "signal-stdout.txt").string();
    const std::string err = (program.Data() / "signal-stderr.txt").string();
    const std::string input = script.string();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe in the child of a process with threads.
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0 ||
            chdir(data.c_str()) != 0)
            _exit(127);
        execl(binary.c_str(), binary.c_str(), "--headless", "--input", input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits up to `limit` for the process to end; true with its status when it did.
bool WaitForEnd(pid_t pid, std::chrono::steady_clock::duration limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(kLook);
    }
    return false;
}

class EndOnSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(EndOnSignalTest, TheGameEndsPromptlyWithoutSavingTheHouse) {
    const int signal = GetParam();
    ProgramFolder program;
    const std::filesystem::path house = program.Data() / "House02.iff";
    const std::string houseBefore = ReadFile(house);
    ASSERT_FALSE(houseBefore.empty());
    const std::filesystem::path script = program.Data() / "signal.input";
    std::ofstream(script) << "120 screenshot " << kReadyShot << "\n";
    const pid_t pid = StartProgram(program, script);
    ASSERT_GT(pid, 0);
    int status = 0;
    // Running in its house: the screenshot of frame 120 is written.
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    bool ended = false;
    while (!std::filesystem::exists(program.Data() / kReadyShot) && std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(kLook);
    }
    ASSERT_FALSE(ended) << "the program ended before it was asked: " << ReadFile(program.Data() / "signal-stderr.txt");
    ASSERT_TRUE(std::filesystem::exists(program.Data() / kReadyShot)) << "the program did not start";
    ASSERT_EQ(kill(pid, signal), 0);
    if (!WaitForEnd(pid, kEndLimit, &status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "still running " << std::chrono::duration_cast<std::chrono::seconds>(kEndLimit).count()
               << " s after the signal";
    }
    const std::string errors = ReadFile(program.Data() / "signal-stderr.txt");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game: " << errors;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << errors;
    EXPECT_EQ(errors.find("Save:"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Quit:"), std::string::npos) << errors;
    EXPECT_NE(ReadFile(program.Data() / "signal-stdout.txt").find("Tovis ran headless"), std::string::npos)
        << "no run summary: the game did not end in order";
    EXPECT_EQ(ReadFile(house), houseBefore) << "the house file changed";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndOnSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "Terminate"
                                                : info.param == SIGINT ? "Interrupt"
                                                                       : "HangUp");
                         });

}  // namespace
