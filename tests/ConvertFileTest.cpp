#include "tests/support/ByteWriter.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ByteWriter;
using test::ReadFile;
using test::TempDir;
using test::WmaFixture;

using Lines = std::vector<std::string>;

using RunResult = test::ConversionRun;

// Converts the fixture as dir/in.wma; the output is dir/in__wma.wav.
RunResult RunFixture(const TempDir& dir, const WmaFixture& fixture)
{
    test::WriteFile(dir.File("in.wma"), fixture.Build());
    return test::RunConversion(dir.File("in.wma"));
}

ByteVector DataChunkOf(const ByteVector& wave) { return ByteVector(wave.begin() + 56, wave.end()); }

std::uint32_t U32At(const ByteVector& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(ConvertFileTest, ConvertsAndReportsInOrder)
{
    TempDir dir;
    test::WriteFile(dir.File("in__wma.wav"), {1, 2, 3});  // an earlier output is replaced
    const WmaFixture fixture;
    const RunResult run = RunFixture(dir, fixture);
    const std::size_t size = fixture.Build().size();
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.outlets.calls, (Lines{"codec Windows Media Audio 9.2", "version 1", "clear",
                                        "log size " + std::to_string(size), "log byte/frame 100",
                                        "log byte/sec 16000 3E80", "log Start Add 677", "log cnt 3",
                                        "log mode 2 sampling 44100 bpsample 16", "notice end"}));

    ByteWriter header;
    header.PutBytes(0, reinterpret_cast<const std::uint8_t*>("RIFF\0\0\0\0WAVEfmt "), 16).Put32(4, 300 + 48);
    header.Put32(16, 28).Put16(20, 0x0161).Put16(22, 2).Put32(24, 44100).Put32(28, 16000).Put16(32, 100);
    header.Put16(34, 16).Put16(36, 10).Put32(38, 0x8800).Put16(42, 0x000F).Put16(44, 0x5678).Put16(46, 0);
    header.PutBytes(48, reinterpret_cast<const std::uint8_t*>("data"), 4).Put32(52, 300);
    const ByteVector wave = ReadFile(dir.File("in__wma.wav"));
    ASSERT_EQ(wave.size(), 56u + 300u);
    EXPECT_EQ(ByteVector(wave.begin(), wave.begin() + 56), header.Bytes());
    EXPECT_EQ(DataChunkOf(wave), fixture.ExpectedBlocks());
    EXPECT_EQ(dir.Entries(), (Lines{"in.wma", "in__wma.wav"}));
}

struct LayoutCase {
    const char* what;
    WmaFixture fixture;
    std::string countLine;
    std::size_t dataLength;  // also the bytes after the header
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, DataLengthCountsTheBlocksWritten)
{
    const LayoutCase& c = GetParam();
    TempDir dir;
    const RunResult run = RunFixture(dir, c.fixture);
    ASSERT_EQ(run.error, "");
    ASSERT_EQ(run.outlets.notices, Lines{"end"});
    EXPECT_EQ(run.outlets.log.at(4), c.countLine);
    const ByteVector wave = ReadFile(dir.File("in__wma.wav"));
    EXPECT_EQ(U32At(wave, 4), c.dataLength + 48);
    EXPECT_EQ(U32At(wave, 52), c.dataLength);
    EXPECT_EQ(DataChunkOf(wave), c.fixture.ExpectedBlocks());
}

WmaFixture Version8(WmaFixture f)
{
    f.codecName = "Windows Media Audio V8";
    f.blockExtra = 29;
    return f;
}

WmaFixture With(std::function<void(WmaFixture&)> change)
{
    WmaFixture f;
    change(f);
    return f;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, testing::Values(
    // A partial last block is written whole, its uncovered part zero.
    LayoutCase{"partial last block", With([](WmaFixture& f) { f.tail = 40; }), "cnt 3", 400},
    LayoutCase{"version 8 stride", Version8(With([](WmaFixture& f) { f.tail = 1; })), "cnt 3", 400},
    // The index after the Data Object is not audio.
    LayoutCase{"data object then index",
               With([](WmaFixture& f) { f.dataObject = true; f.trailing = 500; }), "cnt 3", 300},
    LayoutCase{"data object ending in a block",
               With([](WmaFixture& f) { f.dataObject = true; f.tail = 10; f.trailing = 90; }), "cnt 3", 400},
    LayoutCase{"block size 0", With([](WmaFixture& f) { f.blockSize = 0; f.blocks = 2; }), "cnt 2", 0},
    LayoutCase{"no marker: empty name, version 8 stride",
               With([](WmaFixture& f) { f.markerAt.reset(); f.blockExtra = 29; }), "cnt 3", 300}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ConvertFileTest, InputEndingBeforeTheDataGivesAnEmptyDataChunk)
{
    // FileSize - DataStart wraps as unsigned, so the count is nonsense; no block is
    // written and the huge block size allocates nothing.
    TempDir dir;
    WmaFixture fixture;
    fixture.blockSize = 0x7FFFFFFF;
    fixture.blocks = 0;
    ByteVector bytes = fixture.Build();
    bytes.resize(fixture.headerSize + 73);
    test::WriteFile(dir.File("in.wma"), bytes);
    const RunResult run = test::RunConversion(dir.File("in.wma"));
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.outlets.log.at(4), "cnt -2");
    const ByteVector wave = ReadFile(dir.File("in__wma.wav"));
    EXPECT_EQ(wave.size(), 56u);
    EXPECT_EQ(U32At(wave, 52), 0u);
}

TEST(ConvertFileTest, MissingFormatRecordLeavesTwoLogLinesAndTheOldOutput)
{
    TempDir dir;
    test::WriteFile(dir.File("in__wma.wav"), {1, 2, 3});
    const RunResult run = RunFixture(dir, With([](WmaFixture& f) { f.formatAt.reset(); }));
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.outlets.log, (Lines{"size 1070", "byte/frame 100"}));
    EXPECT_EQ(run.outlets.notices, Lines{"音声情報が見つかりません"});
    EXPECT_EQ(ReadFile(dir.File("in__wma.wav")), (ByteVector{1, 2, 3}));
    EXPECT_EQ(dir.Entries(), (Lines{"in.wma", "in__wma.wav"}));
}

struct ErrorCase {
    const char* what;
    WmaFixture fixture;
    std::string error;
    std::size_t logLines;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class ErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTest, EndsWithTheErrorAndLeavesNothing)
{
    const ErrorCase& c = GetParam();
    TempDir dir;
    const RunResult run = RunFixture(dir, c.fixture);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.outlets.log.size(), c.logLines);
    EXPECT_TRUE(run.outlets.notices.empty());
    EXPECT_EQ(dir.Entries(), Lines{"in.wma"});
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorTest, testing::Values(
    ErrorCase{"stride 0", With([](WmaFixture& f) { f.blockSize = -31; f.blocks = 0; f.tail = 5; }),
              "0 による浮動小数点数除算", 4},
    ErrorCase{"stride 0, nothing to copy", With([](WmaFixture& f) { f.blockSize = -31; f.blocks = 0; }),
              "不正な浮動小数点数演算命令", 4},
    ErrorCase{"stride 0 in version 8", Version8(With([](WmaFixture& f) { f.blockSize = -29; f.blocks = 0; f.tail = 5; })),
              "0 による浮動小数点数除算", 4},
    ErrorCase{"negative block size", With([](WmaFixture& f) { f.blockSize = -1; f.blocks = 0; f.tail = 5; }),
              "範囲チェックエラー", 5},
    ErrorCase{"block larger than the data", With([](WmaFixture& f) { f.blockSize = 400; f.blocks = 0; f.tail = 399; }),
              "範囲チェックエラー", 5},
    ErrorCase{"block larger than the data object",
              With([](WmaFixture& f) { f.blockSize = 400; f.blocks = 0; f.tail = 399; f.dataObject = true; f.trailing = 4000; }),
              "範囲チェックエラー", 5}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ConvertFileTest, OpenErrorChangesNothing)
{
    const RunResult run = test::RunConversion("");
    EXPECT_EQ(run.error, "ファイル  は開けません");
    EXPECT_TRUE(run.outlets.calls.empty());
}

TEST(ConvertFileTest, CreateErrorComesAfterTheCodecNameIsShown)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("in__wma.wav"));
    const RunResult run = RunFixture(dir, Version8(WmaFixture{}));
    EXPECT_EQ(run.error, "ファイル " + dir.File("in__wma.wav") + " を作成できません");
    EXPECT_EQ(run.outlets.calls, (Lines{"codec Windows Media Audio V8", "version 0", "clear"}));
    EXPECT_EQ(dir.Entries(), (Lines{"in.wma", "in__wma.wav"}));
}

}  // namespace
}  // namespace tavolin
