// What files do only on POSIX systems: a lock that is advisory, so another program
// may change the input under the run, and links any user can put at the output.
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/posix/StandardDescriptors.h"
#include "tests/support/ExpectError.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ExpectError;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(InputFileTest, InputThatYieldsLessThanItsSizeIsAReadError)
{
    TempDir dir;
    WriteFile(dir.File("in"), ByteVector(3 << 20, 7));
    InputFile cut(dir.File("in"));
    std::filesystem::resize_file(dir.File("in"), 1000);
    std::uint8_t byte = 0;
    ExpectError([&] { cut.ReadAt(2 << 20, &byte, 1); }, "ファイル " + dir.File("in") + " を読み込めません");

    // Files of the kernel's own say a size their content does not fill.
    const std::string kernelFile = "/sys/devices/system/cpu/online";
    if (std::filesystem::exists(kernelFile)) {
        InputFile claimed(kernelFile);
        ASSERT_GT(claimed.Size(), 64u);
        ExpectError([&] { claimed.ReadAt(0, &byte, 1); }, "ファイル " + kernelFile + " を読み込めません");
    }
}

TEST(OutputFileTest, LinkAtTheOutputIsReplacedNotWrittenThrough)
{
    TempDir dir;
    WriteFile(dir.File("target"), {7});
    std::filesystem::create_symlink(dir.File("target"), dir.File("out"));
    OutputFile output(dir.File("out"));
    output.Write("ab", 2);
    output.Commit();
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("out")));
    EXPECT_EQ(ReadFile(dir.File("target")), ByteVector{7});
}

// Started with standard input and output closed, the program must not open its files
// as descriptors 0 and 1, where a report written to standard output would land in them.
TEST(StandardDescriptorsTest, ClosedOnesGetDevNullBeforeAnyFileIsOpened)
{
    TempDir dir;
    WriteFile(dir.File("in"), {1});
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(0);
        ::close(1);
        OpenClosedStandardDescriptors();
        const int fd = ::open(dir.File("in").c_str(), O_RDONLY);
        const bool tookNull = ::fcntl(0, F_GETFD) >= 0 && ::fcntl(1, F_GETFD) >= 0 && ::write(1, "x", 1) == 1;
        ::_exit(fd > 2 && tookNull ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace tavolin
