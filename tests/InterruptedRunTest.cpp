// Runs that end by a signal or a file-size limit, each in a child process of its
// own that installs the handlers as a program's main does: the folder holds afterwards
// exactly what it held before, and the child ends the way the shell expects (by the
// signal itself, or with the write error).
#include "conversion/ConvertFile.h"
#include "platform/InterruptCleanup.h"
#include "platform/OutputFile.h"
#include "platform/TemporaryRemovals.h"
#include "tests/support/LongInput.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RecordingOutlets.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnnamedFiles.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavolin {
namespace {

using test::ByteVector;

struct InterruptCase : test::NamedCase {
    bool named;              // the system refuses unnamed files: the output is a named temporary
    int signal;              // raised once the output exists; 0 for none
    rlim_t fileSizeLimit;    // RLIM_INFINITY for none
};

constexpr int kNotAsNamed = 4;  // the child's status when the temporary's name is not as the case says

bool HasNamedTemporary(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".tavolin-", 0) == 0)
            return true;
    return false;
}

// When the block count is logged the output exists: checks that it has a name in the
// folder exactly when the case says so, then raises the signal.
class SignallingOutlets : public test::RecordingOutlets {
public:
    SignallingOutlets(const InterruptCase& c, std::string folder) : case_(c), folder_(std::move(folder)) {}
    void AppendLog(const std::string& line) override
    {
        if (line.rfind("cnt ", 0) == 0) {
            if (HasNamedTemporary(folder_) != case_.named)
                ::_exit(kNotAsNamed);
            if (case_.signal != 0)
                std::raise(case_.signal);
        }
        RecordingOutlets::AppendLog(line);
    }

private:
    const InterruptCase& case_;
    std::string folder_;
};

struct ChildEnd {
    int status = 0;
    std::string error;  // the platform error the child's run ended with
};

// Runs run in a child process that installs the handlers as a program's main does; the
// child reports the text run returns, or the platform error it throws.
ChildEnd InChild(const std::function<std::string()>& run)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const rlimit noCore{0, 0};  // SIGQUIT would leave a core file beside the test
        ::setrlimit(RLIMIT_CORE, &noCore);
        InstallInterruptCleanup();
        std::string error;
        try {
            error = run();
        } catch (const PlatformError& e) {
            error = ErrorText(e);
        }
        const ssize_t put = ::write(pipeFds[1], error.data(), error.size());
        ::_exit(put == static_cast<ssize_t>(error.size()) ? 0 : 3);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0)
        end.error.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

// Runs the conversion of folder's in.wma in a child process set up as the case says.
ChildEnd ConvertInChild(const InterruptCase& c, const test::TempDir& folder)
{
    return InChild([&] {
        const rlimit size{c.fileSizeLimit, c.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const std::string refused = c.named ? test::RefuseUnnamedFiles() : std::string();
        if (refused.empty()) {
            SignallingOutlets outlets(c, folder.Path().string());
            ConvertFile(OpenRunFiles(folder.File("in.wma")), outlets, CodePage::Utf8);
        }
        return refused;
    });
}

class InterruptedRunTest : public testing::TestWithParam<InterruptCase> {};

TEST_P(InterruptedRunTest, LeavesTheFolderAsItWas)
{
    const InterruptCase& c = GetParam();
    test::TempDir dir;
    test::WmaFixture fixture;
    fixture.blockSize = 4000;
    fixture.blocks = 100;
    test::WriteFile(dir.File("in.wma"), fixture.Build());
    const ByteVector oldOutput = {1, 2, 3};
    test::WriteFile(dir.File("in__wma.wav"), oldOutput);

    const ChildEnd end = ConvertInChild(c, dir);

    if (c.signal != 0) {
        ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status << ", " << end.error;
        EXPECT_EQ(WTERMSIG(end.status), c.signal);
    } else {
        ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "status " << end.status;
        EXPECT_EQ(end.error, ErrorText(PlatformError(ErrorKind::Write, dir.File("in__wma.wav"))));
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.wma", "in__wma.wav"}));
    EXPECT_EQ(test::ReadFile(dir.File("in__wma.wav")), oldOutput);
}

INSTANTIATE_TEST_SUITE_P(Interrupts, InterruptedRunTest, testing::Values(
    // An unnamed output has nothing to remove, whatever ends the process.
    InterruptCase{"KilledWithAnUnnamedOutput", false, SIGKILL, RLIM_INFINITY},
    InterruptCase{"CtrlCWithAnUnnamedOutput", false, SIGINT, RLIM_INFINITY},
    InterruptCase{"CtrlCWithANamedOutput", true, SIGINT, RLIM_INFINITY},
    InterruptCase{"TerminatedWithANamedOutput", true, SIGTERM, RLIM_INFINITY},
    InterruptCase{"HungUpWithANamedOutput", true, SIGHUP, RLIM_INFINITY},
    InterruptCase{"QuitWithANamedOutput", true, SIGQUIT, RLIM_INFINITY},
    InterruptCase{"BrokenPipeWithANamedOutput", true, SIGPIPE, RLIM_INFINITY},
    InterruptCase{"UserSignalWithANamedOutput", true, SIGUSR1, RLIM_INFINITY},
    InterruptCase{"AlarmWithANamedOutput", true, SIGALRM, RLIM_INFINITY},
    InterruptCase{"CpuTimeLimitWithANamedOutput", true, SIGXCPU, RLIM_INFINITY},
    InterruptCase{"PowerFailureWithANamedOutput", true, SIGPWR, RLIM_INFINITY},
    InterruptCase{"RealTimeSignalWithANamedOutput", true, SIGRTMIN, RLIM_INFINITY},
    // A crash removes the file too, then dumps as it would have (the sanitizers catch other crash signals).
    InterruptCase{"AbortWithANamedOutput", true, SIGABRT, RLIM_INFINITY},
    InterruptCase{"IllegalInstructionWithANamedOutput", true, SIGILL, RLIM_INFINITY},
    // ulimit -f: the write fails and the run reports it, instead of SIGXFSZ ending the process.
    InterruptCase{"FileSizeLimitWithAnUnnamedOutput", false, 0, 64 << 10},
    InterruptCase{"FileSizeLimitWithANamedOutput", true, 0, 64 << 10}),
    test::CaseName);

// An input without a codec marker, cut short once the run holds it open: before its search,
// during it or after it, the run ends with the read error and leaves nothing beside the input.
TEST(InterruptCleanupTest, InputCutShortDuringTheSearchFailsWithTheReadError)
{
    test::TempDir dir;
    const std::string path = dir.File("in.wma");
    test::WriteLongInput(path, 256 << 20, false);

    const ChildEnd end = InChild([&] {
        RunFiles files = OpenRunFiles(path);
        const std::jthread cut([&] { std::filesystem::resize_file(path, 64 << 10); });
        test::RecordingOutlets outlets;
        ConvertFile(std::move(files), outlets, CodePage::Utf8);
        return std::string();
    });

    ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "status " << end.status;
    EXPECT_EQ(end.error, ErrorText(PlatformError(ErrorKind::Read, path)));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"in.wma"});
}

// More named temporaries than a run holds, some released and their entries taken again by
// names longer and shorter: a signal removes every file held and none released.
TEST(InterruptCleanupTest, SignalRemovesEveryFileHeldAndNoneReleased)
{
    test::TempDir dir;
    std::vector<std::string> kept;
    for (int i = 1; i < 40; i += 2)
        kept.push_back("first" + std::to_string(i));
    const pid_t child = ::fork();
    if (child == 0) {
        InstallInterruptCleanup();
        const auto hold = [&](const std::string& name) {
            test::WriteFile(dir.File(name), {1});
            return RemoveOnInterrupt({AT_FDCWD}, dir.File(name));
        };
        for (int i = 0; i < 40; ++i) {
            TemporaryRemoval* entry = hold("first" + std::to_string(i));
            if (i % 2 == 1)
                ReleaseRemoval(entry);
        }
        for (int i = 0; i < 20; ++i)
            hold(i % 2 == 0 ? "s" + std::to_string(i) : "a longer name " + std::to_string(i));
        std::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(dir.Entries(), kept);
}

// Every signal's action, as the process has it now.
std::vector<std::pair<void*, int>> SignalActions()
{
    std::vector<std::pair<void*, int>> actions;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        struct sigaction action {};
        ::sigaction(signal, nullptr, &action);
        actions.emplace_back(reinterpret_cast<void*>(action.sa_handler), action.sa_flags);
    }
    return actions;
}

// Outputs of either kind, made and committed over an earlier one, leave signal handling to main.
TEST(InterruptCleanupTest, OutputsLeaveTheSignalHandlingAsItWas)
{
    test::TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
        const auto before = SignalActions();
        bool same = true;
        for (const char* name : {"unnamed.wav", "named.wav"}) {
            if (name == std::string("named.wav") && !test::RefuseUnnamedFiles().empty())
                ::_exit(2);
            test::WriteFile(dir.File(name), {1});
            const Folder folder(dir.File(name));
            const EarlierOutput earlier(folder, dir.File(name));
            OutputFile output(folder, dir.File(name), earlier);
            output.Write("new", 3);
            output.Commit();
            same = same && SignalActions() == before;
        }
        ::_exit(same ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace tavolin
