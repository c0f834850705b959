// The converter's calls over folders seen from outside, in a process of their own: a folder
// swapped for a link between the walk and its files' runs, a call interrupted and run again
// with -n, parallel runs ended by a signal, and a large call under a low descriptor limit.
#include "tests/support/LongInput.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnnamedFiles.h"
#include "tests/support/WmaFixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tavolin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr std::uint64_t kLongInput = std::uint64_t{512} << 20;  // long enough to be caught running

struct Child {
    pid_t pid = -1;
    int Wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
};

// The converter in folder with arguments, its streams to files there; prepare runs in the child first.
Child Start(const TempDir& folder, const std::vector<std::string>& arguments,
            const std::function<void()>& prepare = [] {})
{
    Child child{::fork()};
    if (child.pid == 0) {
        if (::chdir(folder.Path().c_str()) != 0 || !std::freopen("out.txt", "w", stdout) ||
            !std::freopen("err.txt", "w", stderr))
            ::_exit(127);
        prepare();
        std::vector<char*> argv{const_cast<char*>(TAVOLIN_CONVERT)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(TAVOLIN_CONVERT, argv.data());
        ::_exit(127);
    }
    return child;
}

// Whether the process has the file open.
bool HasOpen(pid_t process, const fs::path& path)
{
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error))
        if (fs::read_symlink(fd.path(), error) == path)
            return true;
    return false;
}

// Waits until ready says so, or the child has ended; stops it there, so that the test acts on it held still.
void StopWhen(const Child& child, const std::function<bool()>& ready)
{
    const auto ended = [&] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid != 0;
    };
    while (!ready() && !ended())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(child.pid, SIGSTOP);
}

void Put(const std::string& path, const test::ByteVector& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    test::WriteFile(path, bytes);
}

std::string Text(const std::string& path)
{
    const test::ByteVector bytes = test::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Every file and folder under root, "/" between names, sorted.
std::vector<std::string> Tree(const fs::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SwapCase : test::NamedCase {
    std::string running;            // the folder of the file whose run is under way at the swap
    std::vector<std::string> moved;  // what B holds once the call ends, under its new name
    std::string error;               // the report of b.wma's run, when it cannot be opened
};

class FolderSwapAfterTheWalkTest : public testing::TestWithParam<SwapCase> {};

// The folder B replaced by a link to another folder once the walk is done: its file's run must
// not reach the other folder's file of the same name, nor write there. A run under way in B
// holds B: its next file there is still found in B, wherever B is by then.
TEST_P(FolderSwapAfterTheWalkTest, TheOtherFolderIsNeverEntered)
{
    const SwapCase& c = GetParam();
    TempDir dir;
    fs::create_directories(dir.Path() / "M" / c.running);
    test::WriteLongInput(dir.File("M/" + c.running + "/0.wma"), kLongInput);
    Put(dir.File("M/B/b.wma"), test::WmaFixture{}.Build());
    Put(dir.File("Other/b.wma"), test::WmaFixture{}.Build());
    for (const char* name : {"1", "2", "3", "4", "5", "6"})  // eight files: one job takes two of a folder at a time
        Put(dir.File(std::string("M/C/") + name + ".wma"), test::WmaFixture{}.Build());

    Child child = Start(dir, {"-j", "1", "M"});
    StopWhen(child, [&] { return HasOpen(child.pid, dir.Path() / "M" / c.running / "0.wma"); });
    fs::rename(dir.Path() / "M/B", dir.Path() / "B.moved");
    fs::create_directory_symlink("../Other", dir.Path() / "M/B");
    ::kill(child.pid, SIGCONT);
    const int status = child.Wait();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;  // the long input has no audio
    EXPECT_EQ(Tree(dir.Path() / "Other"), (std::vector<std::string>{"b.wma"}));
    EXPECT_EQ(Tree(dir.Path() / "B.moved"), c.moved);
    const std::string cannotOpen = "M/B/b.wma: ファイル M/B/b.wma は開けません.\n";
    EXPECT_EQ(Text(dir.File("err.txt")).find(cannotOpen) != std::string::npos, c.error == cannotOpen);
}

INSTANTIATE_TEST_SUITE_P(Swaps, FolderSwapAfterTheWalkTest, testing::Values(
    SwapCase{{"WhileAnotherFolderRuns"}, "A", {"b.wma"}, "M/B/b.wma: ファイル M/B/b.wma は開けません.\n"},
    SwapCase{{"WhileItsOwnFileRuns"}, "B", {"0.wma", "b.wma", "b__wma.wav"}, ""}),
    test::CaseName);

// Ended by a signal, the call leaves its finished outputs and nothing else, folders it made for
// unfinished ones included; run again with -n it converts exactly the files it had not finished.
TEST(FolderCallProcessTest, InterruptedCallResumedWithNoClobber)
{
    TempDir dir;
    Put(dir.File("M/A/a.wma"), test::WmaFixture{}.Build());
    Put(dir.File("M/A/b.wma"), test::WmaFixture{}.Build());
    fs::create_directories(dir.Path() / "M/B");
    test::WriteLongInput(dir.File("M/B/c.wma"), kLongInput);
    fs::create_directory(dir.Path() / "out");

    Child child = Start(dir, {"-j", "1", "-t", "out", "M"});
    StopWhen(child, [&] { return HasOpen(child.pid, dir.Path() / "M/B/c.wma"); });
    ::kill(child.pid, SIGTERM);
    ::kill(child.pid, SIGCONT);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(Tree(dir.Path() / "out"), (std::vector<std::string>{"M", "M/A", "M/A/a__wma.wav", "M/A/b__wma.wav"}));

    // The long input's run writes no output of its own: a file of audio takes its place.
    test::WriteFile(dir.File("M/B/c.wma"), test::WmaFixture{}.Build());
    EXPECT_EQ(Start(dir, {"-n", "-j", "1", "-t", "out", "M"}).Wait(), 0) << Text(dir.File("err.txt"));
    EXPECT_NE(Text(dir.File("err.txt")).find("変換 1 件、飛ばした 2 件、失敗 0 件"), std::string::npos);
    EXPECT_EQ(Tree(dir.Path() / "out"), (std::vector<std::string>{"M", "M/A", "M/A/a__wma.wav", "M/A/b__wma.wav", "M/B",
                                                                  "M/B/c__wma.wav"}));
}

// Runs in parallel, their temporaries named (a file system without unnamed files), all ended by
// one signal: no temporary of any of them is left, nor any folder the call made.
TEST(FolderCallProcessTest, SignalEndsEveryRunAndLeavesNoTemporary)
{
    TempDir dir;
    for (const char* name : {"M/A/0.wma", "M/A/1.wma", "M/B/2.wma", "M/C/3.wma"}) {
        fs::create_directories((dir.Path() / name).parent_path());
        test::WriteLongInput(dir.File(name), kLongInput);
    }
    fs::create_directory(dir.Path() / "out");
    const auto temporaries = [&] {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "out"))
            count += entry.path().filename().string().starts_with(".tavolin-");
        return count;
    };

    Child child = Start(dir, {"-j", "4", "-t", "out", "M"}, [] {
        if (!test::RefuseUnnamedFiles().empty())
            ::_exit(126);
    });
    StopWhen(child, [&] { return temporaries() >= 3; });
    ::kill(child.pid, SIGTERM);
    ::kill(child.pid, SIGCONT);
    const int status = child.Wait();

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(Tree(dir.Path() / "out"), std::vector<std::string>{});
}

// Ten thousand files with 64 descriptors: the call runs as many at once as the limit allows.
TEST(FolderCallProcessTest, LargeCallUnderALowDescriptorLimit)
{
    TempDir dir;
    const test::ByteVector input = test::WmaFixture{}.Build();
    for (int folder = 0; folder < 100; ++folder) {
        fs::create_directories(dir.Path() / "M" / std::to_string(folder));
        for (int file = 0; file < 100; ++file)
            test::WriteFile(dir.File("M/" + std::to_string(folder) + "/" + std::to_string(file) + ".wma"), input);
    }
    fs::create_directory(dir.Path() / "out");

    const int status = Start(dir, {"-j", "16", "-t", "out", "M"}, [] {
        const rlimit low{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &low);
    }).Wait();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::size_t outputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "out"))
        outputs += entry.is_regular_file();
    EXPECT_EQ(outputs, 10000u);
}

}  // namespace
}  // namespace tavolin
