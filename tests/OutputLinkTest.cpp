// A link at the output path, which only POSIX systems let every user make.
#include "platform/OutputFile.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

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
