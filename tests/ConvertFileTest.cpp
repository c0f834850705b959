/*
 * Runs whole conversions of built WMA inputs, mostly through RunOnBytes, and checks what each run
 * reports, writes and leaves in its folder. A WmaFixture, changed through With, builds each input.
 * The run's outlets record calls, log lines and notices in order, and each test compares them, the
 * WAVE output and the folder's entries with what the fixture expects. Parameterised suites cover
 * block layouts, runs that end before the copy, the notice and output path of a result, create
 * errors, in-memory runs, and a codec entry met late in the input. Runs given kOldOutput start
 * with an earlier output at the output's name, so a test can tell whether that output was
 * replaced.
 */
#include "tests/support/AsfFixture.h"
#include "tests/support/AsfRecords.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveFile.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ByteWriter;
using test::RunOnBytes;
using test::TempDir;
using test::SetVersionEight;
using test::With;
using test::WmaFixture;

using Lines = std::vector<std::string>;

// Three bytes, shorter than any 56-byte WAVE header, so an output this run wrote can never equal
// them.
const ByteVector kOldOutput = {1, 2, 3};

TEST(ConvertFileTest, ConvertsAndReportsInOrder)
{
    const WmaFixture fixture;
    const ByteVector input = fixture.Build();
    const test::BytesRun run = RunOnBytes(input, kOldOutput);  // an earlier output is replaced
    ASSERT_EQ(run.error, "");
    // Log lines reach calls with a "log " prefix, between "clear" and the closing notice; byte/sec
    // is shown in decimal and in hex, 0x3E80 being 16000.
    EXPECT_EQ(run.outlets.calls, (Lines{"codec Windows Media Audio 9.2", "version 1", "clear",
                                        "log size " + std::to_string(input.size()), "log byte/frame 100",
                                        "log byte/sec 16000 3E80", "log Start Add 677", "log cnt 3",
                                        "log mode 2 sampling 44100 bpsample 16", "notice end"}));

    ByteWriter header;
    // The RIFF size at offset 4 is the file's length less 8: 56 + 300 - 8 = 348, written as 300 +
    // 48.
    header.PutBytes(0, reinterpret_cast<const std::uint8_t*>("RIFF\0\0\0\0WAVEfmt "), 16).Put32(4, 300 + 48);
    // A 28-byte fmt chunk: 2 channels, 44100 samples a second, 16000 bytes a second and 100-byte
    // blocks, matching the log lines above.
    header.Put32(16, 28).Put16(20, 0x0161).Put16(22, 2).Put32(24, 44100).Put32(28, 16000).Put16(32, 100);
    // 16 bits a sample, then an extra-size field of 10 whose bytes fill offsets 38 to 47.
    header.Put16(34, 16).Put16(36, 10).Put32(38, 0x8800).Put16(42, 0x000F).Put16(44, 0x5678).Put16(46, 0);
    // The data chunk is 300 bytes: the three 100-byte blocks that "cnt 3" counts.
    header.PutBytes(48, reinterpret_cast<const std::uint8_t*>("data"), 4).Put32(52, 300);
    ASSERT_TRUE(run.output);
    const ByteVector& wave = *run.output;
    ASSERT_EQ(wave.size(), 56u + 300u);
    EXPECT_EQ(ByteVector(wave.begin(), wave.begin() + 56), header.Bytes());
    EXPECT_EQ(ByteVector(wave.begin() + 56, wave.end()), fixture.ExpectedBlocks());
    // No other entry, such as a temporary, is left beside the input and its output.
    EXPECT_EQ(run.entries, (Lines{"in.wma", "in__wma.wav"}));
}

struct LayoutCase : test::NamedCase {
    WmaFixture fixture;
    std::string countLine;
    std::size_t dataLength;  // also the bytes after the header
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, DataLengthCountsTheBlocksWritten)
{
    const LayoutCase& c = GetParam();
    const test::BytesRun run = RunOnBytes(c.fixture.Build());
    ASSERT_EQ(run.Ending(), "end");
    // Index 4 is the block count, because size, byte/frame, byte/sec and Start Add come first.
    EXPECT_EQ(run.outlets.log.at(4), c.countLine);
    ASSERT_TRUE(run.output);
    const auto wave = test::ParseWaveFile(*run.output);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->dataLength, c.dataLength);
    EXPECT_TRUE(wave->Consistent());
    EXPECT_EQ(wave->data, c.fixture.ExpectedBlocks());
}

// Every layout still yields three 100-byte blocks, so each case expects 300 data bytes whatever
// tail or trailing bytes surround them.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, testing::Values(
    // A block the data holds only in part is left out; the count still divides the whole span.
    LayoutCase{"PartialLastBlock", With([](WmaFixture& f) { f.tail = 40; }), "cnt 3", 300},
    LayoutCase{"Version8Stride", With([](WmaFixture& f) { SetVersionEight(f); f.tail = 1; }), "cnt 3", 300},
    // The index after the Data Object is not audio.
    LayoutCase{"DataObjectThenIndex", With([](WmaFixture& f) { f.dataObject = true; f.trailing = 500; }), "cnt 3", 300},
    LayoutCase{"DataObjectEndingInABlock",
               With([](WmaFixture& f) { f.dataObject = true; f.tail = 10; f.trailing = 90; }), "cnt 3", 300},
    LayoutCase{"NoMarkerGivesAnEmptyNameAndTheVersion8Stride",
               With([](WmaFixture& f) { f.markerAt.reset(); f.blockExtra = 29; }), "cnt 3", 300}),
    test::CaseName);

TEST(ConvertFileTest, MissingFormatRecordLeavesTwoLogLinesAndTheOldOutput)
{
    // Without the format record the log stops after its first two lines.
    const test::BytesRun run = RunOnBytes(With([](WmaFixture& f) { f.formatAt.reset(); }).Build(), kOldOutput);
    EXPECT_EQ(run.Ending(), NoticeText(Notice::NoAudioFormat));
    EXPECT_EQ(run.outlets.log, (Lines{"size 1070", "byte/frame 100"}));
    // The earlier output is neither replaced nor removed.
    EXPECT_EQ(run.output, kOldOutput);
    EXPECT_EQ(run.entries, (Lines{"in.wma", "in__wma.wav"}));
}

struct EndingCase : test::NamedCase {
    WmaFixture fixture;
    std::string ending;
    // Four lines mean the run stopped before it logged its block count, the fifth line; five mean
    // the count was logged first.
    std::size_t logLines;
};

class EndsBeforeTheCopyTest : public testing::TestWithParam<EndingCase> {};

TEST_P(EndsBeforeTheCopyTest, EndsWithItsErrorOrNoticeAndLeavesNothing)
{
    const EndingCase& c = GetParam();
    const test::BytesRun run = RunOnBytes(c.fixture.Build());
    EXPECT_EQ(run.Ending(), c.ending);
    EXPECT_EQ(run.outlets.log.size(), c.logLines);
    // Only the input remains: no output or temporary is left behind.
    EXPECT_EQ(run.entries, Lines{"in.wma"});
}

const std::string kNoAudioData = NoticeText(Notice::NoAudioData);
// run.Ending() gives an error with this "error " prefix and a notice as its bare text, so both
// kinds compare in one field.
std::string Error(ConversionErrorKind kind) { return std::string("error ") + ErrorText(ConversionError(kind)); }

// The first two cases differ only by tail = 5: with bytes left to copy a zero stride is
// ZeroDivide, and with none it is InvalidFloatOperation.
INSTANTIATE_TEST_SUITE_P(Endings, EndsBeforeTheCopyTest, testing::Values(
    EndingCase{"StrideZero", With([](WmaFixture& f) { f.blockSize = -31; f.blocks = 0; f.tail = 5; }),
               Error(ConversionErrorKind::ZeroDivide), 4},
    EndingCase{"StrideZeroAndNothingToCopy", With([](WmaFixture& f) { f.blockSize = -31; f.blocks = 0; }),
               Error(ConversionErrorKind::InvalidFloatOperation), 4},
    EndingCase{"StrideZeroInVersion8",
               With([](WmaFixture& f) { SetVersionEight(f); f.blockSize = -29; f.blocks = 0; f.tail = 5; }),
               Error(ConversionErrorKind::ZeroDivide), 4},
    EndingCase{"NegativeBlockSize", With([](WmaFixture& f) { f.blockSize = -1; f.blocks = 0; f.tail = 5; }),
               Error(ConversionErrorKind::Range), 5},
    // A block size no larger than what is left would still be a range error when negative.
    EndingCase{"NegativeBlockSizeAndNothingToCopy", With([](WmaFixture& f) { f.blockSize = -1; f.blocks = 0; }),
               Error(ConversionErrorKind::Range), 5},
    EndingCase{"BlockSizeZero", With([](WmaFixture& f) { f.blockSize = 0; f.blocks = 2; }), kNoAudioData, 5},
    EndingCase{"InputEndingAtTheDataStart", With([](WmaFixture& f) { f.blocks = 0; }), kNoAudioData, 5},
    EndingCase{"BlockLargerThanTheData", With([](WmaFixture& f) { f.blockSize = 400; f.blocks = 0; f.tail = 399; }),
               kNoAudioData, 5},
    EndingCase{"BlockLargerThanTheDataObject",
               With([](WmaFixture& f) { f.blockSize = 400; f.blocks = 0; f.tail = 399; f.dataObject = true; f.trailing = 4000; }),
               kNoAudioData, 5}),
    test::CaseName);

struct ResultCase : test::NamedCase {
    WmaFixture fixture;
    Notice notice;
    bool wrote;
};

class ResultTest : public testing::TestWithParam<ResultCase> {};

// Beside an earlier output, which only a converted file replaces.
TEST_P(ResultTest, GivesTheNoticeShownAndNamesOnlyAnOutputItWrote)
{
    const ResultCase& c = GetParam();
    const test::BytesRun run = RunOnBytes(c.fixture.Build(), kOldOutput);
    ASSERT_EQ(run.error, "");
    // Exactly one notice is shown, and it is the same one the result carries.
    EXPECT_EQ(run.outlets.notices, Lines{NoticeText(c.notice)});
    EXPECT_EQ(run.result.Notice, c.notice);
    // OutputPath is empty unless this run wrote the output, even though the earlier output still
    // stands at that path.
    EXPECT_EQ(run.result.OutputPath, c.wrote ? run.outputPath : "");
    // The earlier output changes exactly when the run wrote one.
    EXPECT_EQ(run.output != kOldOutput, c.wrote);
}

INSTANTIATE_TEST_SUITE_P(Endings, ResultTest, testing::Values(
    ResultCase{"Converted", WmaFixture{}, Notice::End, true},
    ResultCase{"NoFormatRecord", With([](WmaFixture& f) { f.formatAt.reset(); }), Notice::NoAudioFormat, false},
    ResultCase{"NoWholeBlock", With([](WmaFixture& f) { f.blocks = 0; }), Notice::NoAudioData, false}),
    test::CaseName);

TEST(ConvertFileTest, OpenErrorChangesNothing)
{
    // An empty path cannot be opened, so the run fails before any outlet is called.
    const test::ConversionRun run = test::RunConversion("");
    EXPECT_EQ(run.error, "ファイル  は開けません");
    EXPECT_TRUE(run.outlets.calls.empty());
}

struct CreateErrorCase : test::NamedCase {
    WmaFixture fixture;
    std::string codecLine;
    std::string versionLine;
};

class CreateErrorTest : public testing::TestWithParam<CreateErrorCase> {};

TEST_P(CreateErrorTest, ComesAfterTheCodecNameIsShown)
{
    const CreateErrorCase& c = GetParam();
    TempDir dir;
    test::WriteFile(dir.File("in.wma"), c.fixture.Build());
    // A folder at the output's name makes the create fail once the header has been read.
    std::filesystem::create_directory(dir.File("in__wma.wav"));
    const test::ConversionRun run = test::RunConversion(dir.File("in.wma"));
    EXPECT_EQ(run.error, "ファイル " + dir.File("in__wma.wav") + " を作成できません");
    // Only the codec line, the version line and the clear come before the error; nothing is
    // logged.
    EXPECT_EQ(run.outlets.calls, (Lines{c.codecLine, c.versionLine, "clear"}));
    // The blocking folder stays, and nothing is added beside it.
    EXPECT_EQ(dir.Entries(), (Lines{"in.wma", "in__wma.wav"}));
}

// Whole media objects in packets: the copy that writes the header again after a rewind.
ByteVector ObjectsInPackets()
{
    test::AsfFixture f;
    // One packet that holds two whole media objects of 100 bytes each.
    f.packets = {{{test::Whole(1, 0, test::BlockBytes(0, 100)), test::Whole(1, 1, test::BlockBytes(1, 100))}, true}};
    return f.Build();
}

struct MemoryCase : test::NamedCase {
    std::function<ByteVector()> input;
};

class InMemoryTest : public testing::TestWithParam<MemoryCase> {};

// The fuzzer's runs are in memory: they end as the same run on disk would.
TEST_P(InMemoryTest, RunEndsAsOnDisk)
{
    const ByteVector input = GetParam().input();
    const test::BytesRun onDisk = RunOnBytes(input);
    // The same bytes run once from a file and once from memory, and every observable result must
    // match.
    const test::BytesRun inMemory = test::RunInMemory(input);
    EXPECT_EQ(inMemory.error, onDisk.error);
    EXPECT_EQ(inMemory.outlets.calls, onDisk.outlets.calls);
    EXPECT_EQ(inMemory.entries, onDisk.entries);
    EXPECT_EQ(inMemory.output, onDisk.output);
    // The in-memory run must leave the buffer it reads unchanged.
    EXPECT_TRUE(inMemory.inputUnchanged);
}

INSTANTIATE_TEST_SUITE_P(Runs, InMemoryTest, testing::Values(
    MemoryCase{"FixedLayout", [] { return WmaFixture{}.Build(); }},
    MemoryCase{"MediaObjects", ObjectsInPackets},
    MemoryCase{"NoFormatRecord", [] { return With([](WmaFixture& f) { f.formatAt.reset(); }).Build(); }}),
    test::CaseName);

INSTANTIATE_TEST_SUITE_P(Inputs, CreateErrorTest, testing::Values(
    CreateErrorCase{"WithACodecName", With(SetVersionEight), "codec Windows Media Audio V8", "version 0"},
    // The name is known only once the whole input is searched, after the error.
    CreateErrorCase{"WithoutOne", With([](WmaFixture& f) { f.markerAt.reset(); }), "codec ", "version 0"}),
    test::CaseName);

// The same input with its codec entry after the Data Object, where a search meets it
// only after the blocks.
ByteVector WithCodecEntryAtTheEnd(WmaFixture fixture)
{
    // The header's marker is dropped, so the only codec entry is the one placed below.
    fixture.markerAt.reset();
    const ByteVector bytes = fixture.Build();
    ByteWriter w;
    w.PutBytes(0, bytes.data(), bytes.size());
    // The entry goes at the offset where the trailing bytes begin, that is, just past the Data
    // Object.
    test::PutCodecEntry(w, bytes.size() - fixture.trailing, fixture.codecName);
    return w.Bytes();
}

struct LateCodecCase : test::NamedCase {
    WmaFixture fixture;  // with the entry in its header
};

class LateCodecNameTest : public testing::TestWithParam<LateCodecCase> {};

TEST_P(LateCodecNameTest, RunsAsWithTheNameInTheHeader)
{
    const WmaFixture& fixture = GetParam().fixture;
    const test::BytesRun early = RunOnBytes(fixture.Build());
    const test::BytesRun late = RunOnBytes(WithCodecEntryAtTheEnd(fixture));
    EXPECT_EQ(late.error, early.error);
    // The calls must match line for line, so a late name is shown as if it had been read from the
    // header.
    EXPECT_EQ(late.outlets.calls, early.outlets.calls);
    EXPECT_EQ(late.output, early.output);
}

// Beyond the first mebibyte, the entry lies past the input's first read-ahead window.
INSTANTIATE_TEST_SUITE_P(Layouts, LateCodecNameTest, testing::Values(
    LateCodecCase{"InTheFirstRead", With([](WmaFixture& f) { f.dataObject = true; f.trailing = 200; })},
    LateCodecCase{"MetDuringTheCopy",
                  With([](WmaFixture& f) { f.blocks = 9000; f.dataObject = true; f.trailing = 200; })},
    LateCodecCase{"MetAfterARunThatEndedEarly",
                  With([](WmaFixture& f) { f.blocks = 9000; f.formatAt.reset(); f.dataObject = true; f.trailing = 200; })},
    // The version the run assumed is the name's: what it did stands, shown after the name.
    LateCodecCase{"OfTheAssumedVersionMetDuringTheCopy",
                  With([](WmaFixture& f) { SetVersionEight(f); f.blocks = 9000; f.dataObject = true; f.trailing = 200; })}),
    test::CaseName);

struct ReadBackCase : test::NamedCase {
    WmaFixture fixture;  // without a codec name, at the version 9 stride
};

class VersionReadBackTest : public testing::TestWithParam<ReadBackCase> {};

TEST_P(VersionReadBackTest, DecidesTheStrideOfAnInputWithoutCodecName)
{
    const WmaFixture& fixture = GetParam().fixture;
    TempDir dir;
    test::WriteFile(dir.File("in.wma"), fixture.Build());
    test::RecordingOutlets outlets;
    // The outlets answer a version read-back with Version9, the stride this fixture's blocks were
    // built at.
    outlets.readBackVersion = CodecVersion::Version9;
    // ConvertFile is called directly, so the run consults these outlets rather than ones made by
    // RunOnBytes.
    ConvertFile(OpenRunFiles(dir.File("in.wma")), outlets, CodePage::Utf8);
    // The version line, the second call, stays 0 even though the stride follows the read-back
    // version.
    EXPECT_EQ(outlets.calls.at(1), "version 0");
    // A count of every block the fixture built shows the version 9 stride was used, both within
    // the first window and past it.
    EXPECT_EQ(outlets.log.at(4), "cnt " + std::to_string(fixture.blocks));
    const auto wave = test::ParseWaveFile(test::ReadFile(dir.File("in__wma.wav")));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->data, fixture.ExpectedBlocks());
}

// Past the first mebibyte, the run searches the rest as it copies, at the stride of no name.
INSTANTIATE_TEST_SUITE_P(Inputs, VersionReadBackTest, testing::Values(
    ReadBackCase{"WithinTheFirstWindow", With([](WmaFixture& f) { f.markerAt.reset(); })},
    ReadBackCase{"PastTheFirstWindow", With([](WmaFixture& f) { f.markerAt.reset(); f.blocks = 9000; })}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
