// Runs that end by a signal or a file-size limit, each in a child process of its
// own: the folder holds afterwards exactly what it held before, and the child ends
// the way the shell expects (by the signal itself, or with the write error).
#include "conversion/ConvertFile.h"
#include "platform/PlatformError.h"
#include "platform/posix/NamedTemporary.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RecordingOutlets.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavolin {
namespace {

using test::ByteVector;

struct InterruptCase : test::NamedCase {
    bool named;              // the named temporary file, as where no unnamed one can be had
    int signal;              // raised once the output exists; 0 for none
    rlim_t fileSizeLimit;    // RLIM_INFINITY for none
};

// Raises the signal when the block count is logged: the output exists by then.
class SignallingOutlets : public test::RecordingOutlets {
public:
    explicit SignallingOutlets(int signal) : signal_(signal) {}
    void AppendLog(const std::string& line) override
    {
        if (signal_ != 0 && line.rfind("cnt ", 0) == 0)
            std::raise(signal_);
        RecordingOutlets::AppendLog(line);
    }

private:
    int signal_;
};

struct ChildEnd {
    int status = 0;
    std::string error;  // the platform error the child's run ended with
};

// Runs the conversion of input in a child process set up as the case says.
ChildEnd ConvertInChild(const InterruptCase& c, const std::string& input)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const rlimit noCore{0, 0};  // SIGQUIT would leave a core file beside the test
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit size{c.fileSizeLimit, c.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ForceNamedTemporary(c.named);
        SignallingOutlets outlets(c.signal);
        std::string error;
        try {
            ConvertFile(input, outlets, CodePage::Utf8);
        } catch (const PlatformError& e) {
            error = e.what();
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

    const ChildEnd end = ConvertInChild(c, dir.File("in.wma"));

    if (c.signal != 0) {
        ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
        EXPECT_EQ(WTERMSIG(end.status), c.signal);
    } else {
        ASSERT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "status " << end.status;
        EXPECT_EQ(end.error, PlatformError(ErrorKind::Write, dir.File("in__wma.wav")).Text());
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

}  // namespace
}  // namespace tavolin
