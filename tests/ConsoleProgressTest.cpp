// The converter's progress line, seen from outside: on a terminal it comes and is
// erased; anywhere else nothing is added to what the converter prints.
#include "tests/support/LongInput.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <chrono>
#include <csignal>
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
