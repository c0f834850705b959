/*
 * Checks the byte sources that the readers use and the files the converter opens and writes. A
 * parameterized suite runs the same reads over an InputFile on disk and over a test::SpanSource in
 * memory, so both backings must agree on short reads, reads past the end and Peek. The other tests
 * cover InputFile reads across a 1 MiB position and its open errors, and OutputFile's
 * replace-on-Commit behaviour. An OutputFile is built from a Folder and an EarlierOutput for the
 * same path, created in that order.
 */
#include "conversion/LittleEndian.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PlatformError.h"
#include "tests/support/ExpectError.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SpanSource.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <memory>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ExpectError;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The readers' source over a file and over bytes in memory; the bytes outlive it.
struct Backing : test::NamedCase {
    // Builds the source for one backing; the test owns the TempDir and the bytes, and both outlive
    // the returned source.
    std::unique_ptr<ByteSource> (*open)(const TempDir& dir, const ByteVector& bytes);
};

class ByteSourceTest : public testing::TestWithParam<Backing> {};

TEST_P(ByteSourceTest, ShortReadLeavesTheRestAndValuesPastTheEndAreZero)
{
    TempDir dir;
    const ByteVector held = {1, 2, 3, 4, 5};
    const std::unique_ptr<ByteSource> input = GetParam().open(dir, held);
    EXPECT_EQ(input->Size(), 5u);
    std::uint8_t bytes[4] = {9, 9, 9, 9};
    // Only two bytes remain from position 3, so the call returns 2 and leaves the last two buffer
    // bytes at 9.
    EXPECT_EQ(input->ReadAt(3, bytes, 4), 2u);
    EXPECT_EQ(ByteVector(bytes, bytes + 4), (ByteVector{4, 5, 9, 9}));
    EXPECT_EQ(input->ReadAt(0x80000000u, bytes, 4), 0u);
    // Bytes 4 and 5 are read, then two zero bytes past the end, giving 0x00000504 in little-endian
    // order.
    EXPECT_EQ(ReadU32(*input, 3), 0x0504u);
    // A read at the highest 32-bit position gives zero rather than wrapping round to the first
    // bytes.
    EXPECT_EQ(ReadU16(*input, 0xFFFFFFFFu), 0u);
    // Peek asks for at least 1 byte and gets the whole remainder {4, 5}; at the end it is empty.
    const auto rest = input->Peek(3, 1);
    EXPECT_EQ(ByteVector(rest.begin(), rest.end()), (ByteVector{4, 5}));
    EXPECT_TRUE(input->Peek(5, 1).empty());
}

INSTANTIATE_TEST_SUITE_P(Backings, ByteSourceTest, testing::Values(
    Backing{"File",
            [](const TempDir& dir, const ByteVector& bytes) -> std::unique_ptr<ByteSource> {
                WriteFile(dir.File("in"), bytes);
                return std::make_unique<InputFile>(dir.File("in"));
            }},
    Backing{"Span",
            [](const TempDir&, const ByteVector& bytes) -> std::unique_ptr<ByteSource> {
                return std::make_unique<test::SpanSource>(bytes);
            }}),
    test::CaseName);

TEST(InputFileTest, ReadsAcrossTheWindowAndBeyondItsSize)
{
    TempDir dir;
    // Each byte is i*7 + i/251, so a read from the wrong offset gives different bytes. The
    // positions include reads that straddle 1 MiB.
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
TEST(InputFileTest, OpenErrorsNameThePath)
{
    TempDir dir;
    WriteFile(dir.File("held"), {1});
    // This handle stays open, so the first path in the loop is opened a second time while it is
    // held.
    InputFile first(dir.File("held"));
    for (const std::string& path : {dir.File("held"), dir.File("missing"), dir.Path().string(), std::string()})
        ExpectError([&] { InputFile again(path); }, "ファイル " + path + " は開けません");
}

TEST(OutputFileTest, CommitPutsTheFileInPlaceAndLeavesNoTemporary)
{
    TempDir dir;
    WriteFile(dir.File("out"), {7, 7, 7});
    {
        // The scope ends before the checks, so every object is destroyed before the folder is
        // listed.
        const Folder folder(dir.File("out"));
        const EarlierOutput earlier(folder, dir.File("out"));
        OutputFile output(folder, dir.File("out"), earlier);
        output.Write("ab", 2);
        output.Commit();
    }
    EXPECT_EQ(ReadFile(dir.File("out")), (ByteVector{'a', 'b'}));
    // The folder lists only "out", so no temporary file is left beside it.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
}

TEST(OutputFileTest, UncommittedOutputLeavesTheOldFileExactly)
{
    TempDir dir;
    WriteFile(dir.File("out"), {7, 7, 7});
    {
        const Folder folder(dir.File("out"));
        const EarlierOutput earlier(folder, dir.File("out"));
        OutputFile output(folder, dir.File("out"), earlier);
        // There is no Commit: 3 MiB are written, then the destructors run, and the old bytes and
        // the folder listing must stay as they were.
        output.Write(std::string(3 << 20, 'x').data(), 3 << 20);
    }
    EXPECT_EQ(ReadFile(dir.File("out")), (ByteVector{7, 7, 7}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
}

TEST(OutputFileTest, CreateErrorsNameTheOutputPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    // The three paths are a folder, a path in a folder that does not exist, and an empty path;
    // each must fail with the create message that names it.
    for (const std::string& path : {dir.File("folder"), dir.File("missing/out"), std::string()})
        ExpectError([&] { const Folder folder(path); const EarlierOutput earlier(folder, path); OutputFile output(folder, path, earlier); }, "ファイル " + path + " を作成できません");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace tavolin
