#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PlatformError.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

void ExpectError(const std::function<void()>& action, const std::string& text)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.what(), text);
    }
}

TEST(InputFileTest, ShortReadLeavesTheRestAndValuesPastTheEndAreZero)
{
    TempDir dir;
    WriteFile(dir.File("in"), {1, 2, 3, 4, 5});
    InputFile input(dir.File("in"));
    std::uint8_t bytes[4] = {9, 9, 9, 9};
    EXPECT_EQ(input.ReadAt(3, bytes, 4), 2u);
    EXPECT_EQ(ByteVector(bytes, bytes + 4), (ByteVector{4, 5, 9, 9}));
    EXPECT_EQ(input.ReadAt(0x80000000u, bytes, 4), 0u);
    EXPECT_EQ(ReadU32(input, 3), 0x0504u);
    EXPECT_EQ(ReadU16(input, 0xFFFFFFFFu), 0u);
}

TEST(InputFileTest, ReadsAcrossTheWindowAndBeyondItsSize)
{
    TempDir dir;
    ByteVector data(3 << 20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    WriteFile(dir.File("in"), data);
    InputFile input(dir.File("in"));
    for (std::uint32_t pos : {0u, (1u << 20) - 3, (1u << 20) + 5, 17u}) {
        ByteVector got(10);
        ASSERT_EQ(input.ReadAt(pos, got.data(), got.size()), 10u);
        EXPECT_EQ(got, ByteVector(data.begin() + pos, data.begin() + pos + 10)) << pos;
    }
    ByteVector whole(data.size());
    EXPECT_EQ(input.ReadAt(0, whole.data(), whole.size()), data.size());
    EXPECT_EQ(whole, data);
}

// A file that yields less than it held when opened changed under the run: that is
// the read error, never a quiet end of the input.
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

TEST(InputFileTest, OpenErrorsNameThePath)
{
    TempDir dir;
    WriteFile(dir.File("held"), {1});
    InputFile first(dir.File("held"));
    for (const std::string& path : {dir.File("held"), dir.File("missing"), dir.Path().string(), std::string()})
        ExpectError([&] { InputFile again(path); }, "ファイル " + path + " は開けません");
}

TEST(OutputFileTest, CommitPutsTheFileInPlaceAndLeavesNoTemporary)
{
    TempDir dir;
    WriteFile(dir.File("out"), {7, 7, 7});
    {
        OutputFile output(dir.File("out"));
        output.Write("ab", 2);
        output.Commit();
    }
    EXPECT_EQ(ReadFile(dir.File("out")), (ByteVector{'a', 'b'}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
}

TEST(OutputFileTest, UncommittedOutputLeavesTheOldFileExactly)
{
    TempDir dir;
    WriteFile(dir.File("out"), {7, 7, 7});
    {
        OutputFile output(dir.File("out"));
        output.Write(std::string(3 << 20, 'x').data(), 3 << 20);
    }
    EXPECT_EQ(ReadFile(dir.File("out")), (ByteVector{7, 7, 7}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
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

TEST(OutputFileTest, CreateErrorsNameTheOutputPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    for (const std::string& path : {dir.File("folder"), dir.File("missing/out"), std::string()})
        ExpectError([&] { OutputFile output(path); }, "ファイル " + path + " を作成できません");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace tavolin
