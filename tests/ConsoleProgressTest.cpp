// The converter's progress line, seen from outside: on a terminal it comes and is
// erased; anywhere else nothing is added to what the converter prints.
#include "platform/InterruptCleanup.h"
#include "platform/TerminalLine.h"
#include "tests/support/LongInput.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <pty.h>
#include <sstream>
#include <string>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavolin {
namespace {

std::string LongInput(const test::TempDir& dir, bool withCodecList = true)
{
    const std::string path = dir.File("long.wma");
    test::WriteLongInput(path, std::uint64_t{2} << 30, withCodecList);  // seconds of reading, even before the stall
    return path;
}

// Whether the process has the file open.
bool HasOpen(pid_t process, const std::string& path)
{
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error))
        if (std::filesystem::read_symlink(fd.path(), error) == path)
            return true;
    return false;
}

// Holds the converter still for a while once it has opened its input: a run that
// lasts, on a machine of any speed.
void StallOnceTheInputIsOpen(pid_t child, const std::string& input)
{
    while (!HasOpen(child, input) && waitpid(child, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(child, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(child, SIGCONT);
}

// What a new pseudo-terminal receives from the converter run with option (or none) on
// input: its standard error, and its standard output unless that goes to outFile.
std::string OnTerminal(const std::string& input, const std::string& outFile, const char* option = nullptr)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (!outFile.empty() && std::freopen(outFile.c_str(), "w", stdout) == nullptr)
            _exit(127);
        if (option != nullptr)
            execl(TAVOLIN_CONVERT, TAVOLIN_CONVERT, option, input.c_str(), static_cast<char*>(nullptr));
        else
            execl(TAVOLIN_CONVERT, TAVOLIN_CONVERT, input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    StallOnceTheInputIsOpen(child, input);
    std::string seen;
    char buffer[4096];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(got));
    close(terminal);
    waitpid(child, nullptr, 0);
    return seen;
}

// Both streams to files.
std::string ErrInFile(const std::string& input, const std::string& outFile, const std::string& errFile)
{
    const std::string command = std::string(TAVOLIN_CONVERT) + " '" + input + "' >'" + outFile + "' 2>'" + errFile + "'";
    EXPECT_NE(std::system(command.c_str()), -1);
    std::ifstream err(errFile);
    return std::string(std::istreambuf_iterator<char>(err), {});
}

TEST(ConsoleProgressTest, ATerminalSeesTheLineErasedAndAFileNothing)
{
    const test::TempDir dir, streams;
    const std::string input = LongInput(dir);
    const std::string report = ErrInFile(input, streams.File("out"), streams.File("err"));
    ASSERT_NE(report, "");
    EXPECT_EQ(report.find('\r'), std::string::npos) << report;

    // The terminal ends its lines with CR LF; the report follows the erased line.
    std::string onTerminal = report;
    onTerminal.insert(onTerminal.size() - 1, "\r");
    const std::string seen = OnTerminal(input, streams.File("out"));
    ASSERT_GT(seen.size(), onTerminal.size()) << seen;
    EXPECT_EQ(seen.substr(seen.size() - onTerminal.size()), onTerminal) << seen;
    const std::string line = seen.substr(0, seen.size() - onTerminal.size());
    EXPECT_EQ(line.front(), '\r') << line;
    EXPECT_NE(line.find('%'), std::string::npos) << line;
    // Erased: spaces over the line, and back to its start.
    const std::size_t erasure = line.rfind('\r', line.size() - 2);
    ASSERT_NE(erasure, std::string::npos) << line;
    EXPECT_EQ(line.substr(erasure), "\r" + std::string(line.size() - erasure - 2, ' ') + "\r") << line;
}

// What a terminal shows on its last line once it has drawn received: "\r" goes back to the
// line's start, "\n" to a new line, and every other byte is written over the one there.
std::string LastLine(const std::string& received)
{
    std::string line;
    std::size_t column = 0;
    for (const char c : received) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            line.clear();
            column = 0;
        } else {
            line.resize(std::max(line.size(), column + 1), ' ');
            line[column++] = c;
        }
    }
    return line;
}

// Reads what the terminal receives until its last line shows the progress; false when the
// converter ended first.
bool ReadUntilProgress(int terminal, std::string& seen)
{
    char buffer[4096];
    while (LastLine(seen).find('%') == std::string::npos) {
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// As a shell starts a job: a test run in the background of a shell without job control
// inherits SIGINT ignored, which the converter would keep ignored.
void DefaultSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGTSTP})
        std::signal(signal, SIG_DFL);
}

struct InterruptCase : test::NamedCase {
    const char* typed;  // at the terminal, as a key that interrupts; nullptr for none
    int signal;         // sent otherwise
};

class InterruptedProgressTest : public testing::TestWithParam<InterruptCase> {};

// Ended while its progress is shown, the converter leaves the line blank: neither its percent
// nor the ^C the terminal echoed stays before the shell's next words.
TEST_P(InterruptedProgressTest, LeavesTheLineBlank)
{
    const test::TempDir dir, streams;
    const std::string input = LongInput(dir);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        DefaultSignals();
        if (std::freopen(streams.File("out").c_str(), "w", stdout) == nullptr)
            _exit(127);
        execl(TAVOLIN_CONVERT, TAVOLIN_CONVERT, input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    StallOnceTheInputIsOpen(child, input);
    std::string seen;
    const bool shown = ReadUntilProgress(terminal, seen);
    // Held while the key is typed, so that the run cannot end first; the signal waits for the continue.
    kill(child, SIGSTOP);
    if (GetParam().typed != nullptr)
        EXPECT_EQ(write(terminal, GetParam().typed, 1), 1);
    else
        kill(child, GetParam().signal);
    kill(child, SIGCONT);
    char buffer[4096];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(got));
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(shown) << seen;
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(LastLine(seen).find_first_not_of(' '), std::string::npos) << seen;
}

INSTANTIATE_TEST_SUITE_P(Interrupts, InterruptedProgressTest,
                         testing::Values(InterruptCase{{"CtrlC"}, "\x03", 0},
                                         InterruptCase{{"Terminate"}, nullptr, SIGTERM}),
                         test::CaseName);

struct SignalCase : test::NamedCase {
    int signal;
    bool shown;            // the line is still shown when the signal comes, not erased before
    std::string stopped;   // what standard error holds after the signal, or once the process stopped
    std::string continued; // what follows once it is continued; empty when the signal ends it
};

class ShownLineSignalTest : public testing::TestWithParam<SignalCase> {};

// The signal path erases the line the program shows, and only that: a signal that ends the
// process erases it, Ctrl-Z erases it before the stop and draws it again once continued.
TEST_P(ShownLineSignalTest, ErasesTheLineShown)
{
    const SignalCase& c = GetParam();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);  // a group of its own, which the stop applies to wherever the test runs
        DefaultSignals();
        dup2(pipeFds[1], STDERR_FILENO);
        InstallInterruptCleanup();
        TerminalLine line(std::cerr);
        line.Draw("42%");
        if (!c.shown)
            line.Erase();
        std::cerr << '|' << std::flush;
        raise(c.signal);
        std::cerr << "go on" << std::flush;
        _exit(0);
    }
    close(pipeFds[1]);
    const auto readAll = [&](int flags) {
        fcntl(pipeFds[0], F_SETFL, flags);
        std::string read;
        char buffer[256];
        for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<std::size_t>(got));
        return read;
    };
    int status = 0;
    waitpid(child, &status, WUNTRACED);
    const std::string stopped = readAll(O_NONBLOCK);  // all the child wrote before it ended or stopped
    if (WIFSTOPPED(status)) {
        kill(child, SIGCONT);
        waitpid(child, &status, 0);
    }
    const std::string continued = readAll(0);
    close(pipeFds[0]);
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_EQ(continued, c.continued);
    EXPECT_EQ(WIFEXITED(status), !c.continued.empty()) << status;
}

const std::string kErased = "\r" + std::string(5, ' ') + "\r";  // the line's 3 columns and ^C's 2

INSTANTIATE_TEST_SUITE_P(
    Signals, ShownLineSignalTest,
    testing::Values(SignalCase{{"InterruptErases"}, SIGINT, true, "\r42%|" + kErased, ""},
                    SignalCase{{"StopErasesAndContinueDraws"}, SIGTSTP, true, "\r42%|" + kErased, "\r42%go on"},
                    SignalCase{{"NothingWhenErasedBefore"}, SIGTERM, false, "\r42%" + kErased + "|", ""},
                    SignalCase{{"StopWithNothingShown"}, SIGTSTP, false, "\r42%" + kErased + "|", "go on"}),
    test::CaseName);

// A line printed while the progress is shown, the codec's held back until its name is found
// included, starts where the progress line was erased, never after its percent.
TEST(ConsoleProgressTest, EveryLineFollowsTheErasedProgress)
{
    const test::TempDir dir;
    const std::string seen = OnTerminal(LongInput(dir, false), "", "-v");
    ASSERT_NE(seen.find("codec"), std::string::npos) << seen;
    std::size_t percent = seen.find('%');
    ASSERT_NE(percent, std::string::npos) << seen;
    for (; percent != std::string::npos; percent = seen.find('%', percent + 1)) {
        const std::size_t drawnEnd = seen.find('\r', percent);
        EXPECT_EQ(seen.find_first_not_of(' ', percent + 1), drawnEnd) << seen;
    }
}

}  // namespace
}  // namespace tavolin
