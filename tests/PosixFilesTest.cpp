// What files do only on POSIX systems: a lock that is advisory, so another program
// may change the input under the run, and links any user can put at the output.
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "tests/support/ExpectError.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavolin
