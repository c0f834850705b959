/*
 * Checks the ASF header reader on files the fixture builds, both in whole conversion runs and by
 * reading the header alone. Protected inputs and refused format records end in their notice with
 * only the input left listed. A format record too late for the pattern search is taken from the
 * stream's own record. Damaged children keep what was read before them.
 */
#include "conversion/AsfHeader.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/SpanSource.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveFile.h"
#include "texts/Messages.h"

#include <functional>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::AsfFixture;
using test::AsfPacket;
using test::BlockBytes;
using test::ByteVector;
using test::SpanSource;
using test::Whole;

using Lines = std::vector<std::string>;

// Two 100-byte blocks made from the indices 0 and 1, shared by the fixtures below.
const ByteVector b0 = BlockBytes(0, 100), b1 = BlockBytes(1, 100);

// One packet in the multiple-payload form, holding both blocks whole as objects 0 and 1 of stream
// 1.
AsfFixture TwoBlocks()
{
    AsfFixture f;
    f.packets = {AsfPacket{{Whole(1, 0, b0), Whole(1, 1, b1)}, true, std::nullopt}};
    return f;
}

struct ProtectionCase : test::NamedCase {
    Guid guid;
    bool inExtension;  // in the Header Extension Object, where the newest protection stands
};

class ProtectedTest : public testing::TestWithParam<ProtectionCase> {};

TEST_P(ProtectedTest, GivesTheNoticeAndLeavesNoOutput)
{
    AsfFixture f = TwoBlocks();
    f.protection = GetParam().guid;
    f.protectionInExtension = GetParam().inExtension;
    const test::BytesRun run = test::RunOnBytes(f.Build());
    EXPECT_EQ(run.Ending(), NoticeText(Notice::Protected));
    // Only the input is listed afterwards, so a protected input leaves no output behind.
    EXPECT_EQ(run.entries, Lines{"in.wma"});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProtectedTest, testing::Values(
    ProtectionCase{"ContentEncryption", ContentEncryptionGuid, false},
    ProtectionCase{"ExtendedContentEncryption", ExtendedContentEncryptionGuid, false},
    ProtectionCase{"AdvancedContentEncryption", AdvancedContentEncryptionGuid, true}),
    test::CaseName);

// Metadata before the streams puts the format record past the bytes the pattern search covers.
AsfFixture LateFormatRecord(std::uint16_t tag, std::uint16_t channels)
{
    AsfFixture f = TwoBlocks();
    f.metadataBytes = 5000;
    f.formatTag = tag;
    f.channels = channels;
    f.samplesPerSec = 22050;
    f.avgBytesPerSec = 6000;
    f.bitsPerSample = 8;
    f.encodeOptions = 0x0017;
    // Only the low 16 bits, 0x1234, reach the output, as the superBlockAlign check shows.
    f.superBlockAlign = 0x00AB1234;
    return f;
}

TEST(StreamFormatRecordTest, LateWmaRecordSuppliesTheFormat)
{
    const test::BytesRun run = test::RunOnBytes(LateFormatRecord(0x0161, 1).Build());
    ASSERT_EQ(run.Ending(), NoticeText(Notice::End));
    // The third log line carries the record's 6000 bytes per second.
    EXPECT_EQ(run.outlets.log.at(2), "byte/sec 6000 1770");
    const auto wave = test::ParseWaveFile(*run.output);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->formatTag, 0x0161u);
    EXPECT_EQ(wave->channels, 1u);
    EXPECT_EQ(wave->samplesPerSec, 22050u);
    EXPECT_EQ(wave->avgBytesPerSec, 6000u);
    // The fixture sets no block alignment here; 100 is the size of each block in the packet.
    EXPECT_EQ(wave->blockAlign, 100u);
    EXPECT_EQ(wave->bitsPerSample, 8u);
    EXPECT_EQ(wave->encodeOptions, 0x0017u);
    EXPECT_EQ(wave->superBlockAlign, 0x1234u);
    // The data chunk holds both blocks back to back, b0 first.
    ByteVector blocks = b0;
    blocks.insert(blocks.end(), b1.begin(), b1.end());
    EXPECT_EQ(wave->data, blocks);
}

struct RefusedRecordCase : test::NamedCase {
    std::uint16_t tag;
    std::uint16_t channels;
};

class RefusedStreamRecordTest : public testing::TestWithParam<RefusedRecordCase> {};

// Only a record the pattern search would take stands in for it.
TEST_P(RefusedStreamRecordTest, GivesTheMissingFormatNoticeAfterTwoLogLines)
{
    // Two log lines, then the notice, with nothing but the input listed.
    const test::BytesRun run = test::RunOnBytes(LateFormatRecord(GetParam().tag, GetParam().channels).Build());
    EXPECT_EQ(run.Ending(), NoticeText(Notice::NoAudioFormat));
    EXPECT_EQ(run.outlets.log.size(), 2u);
    EXPECT_EQ(run.entries, Lines{"in.wma"});
}

// Each row breaks the record in one way: another tag, or more than two channels.
INSTANTIATE_TEST_SUITE_P(Fixtures, RefusedStreamRecordTest, testing::Values(
    RefusedRecordCase{"AnotherFormatTag", 0x0162, 2},
    RefusedRecordCase{"ThreeChannels", 0x0161, 3},
    RefusedRecordCase{"SixChannels", 0x0161, 6}),
    test::CaseName);

// Reads the header straight from memory, without a conversion run.
AsfHeader HeaderOf(const ByteVector& bytes)
{
    SpanSource input(bytes);
    return ReadAsfHeader(input);
}

struct DamagedHeaderCase : test::NamedCase {
    // The second argument is where the audio Stream Properties Object starts.
    std::function<void(test::ByteWriter&, std::size_t spoAt)> bend;
    bool audio;  // whether the stream's record is still found
};

class DamagedHeaderTest : public testing::TestWithParam<DamagedHeaderCase> {};

// Children: File Properties at 30, then the audio Stream Properties Object at 134.
// A child of size 0 is tried through a whole run, where it ends in its own notice.
TEST_P(DamagedHeaderTest, KeepsWhatWasReadBeforeTheDamage)
{
    test::ByteWriter w;
    const ByteVector built = TwoBlocks().Build();
    w.PutBytes(0, built.data(), built.size());
    GetParam().bend(w, 134);
    const AsfHeader header = HeaderOf(w.Bytes());
    EXPECT_TRUE(header.Present);
    // 600 is the fixture's packet size, read from File Properties before the damaged child.
    EXPECT_EQ(header.PacketSize, 600u);
    EXPECT_EQ(header.Audio.has_value(), GetParam().audio);
}

// The first row writes the header's child count at byte 24, after its 16-byte GUID and 8-byte
// size, and the real children are still read. The others bend the stream object: its size at 16
// pushed to 2^40, past the header, or its type-specific data length at 64 set to 1000, past the
// object; either way the audio record is lost.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedHeaderTest, testing::Values(
    DamagedHeaderCase{"ClaimsFiftyThousandChildren", [](test::ByteWriter& w, std::size_t) { w.Put32(24, 50000); }, true},
    DamagedHeaderCase{"ChildRunningPastTheHeader",
                      [](test::ByteWriter& w, std::size_t at) { w.Put64(at + 16, std::uint64_t{1} << 40); }, false},
    DamagedHeaderCase{"RecordRunningPastItsObject",
                      [](test::ByteWriter& w, std::size_t at) { w.Put32(at + 64, 1000); }, false}),
    test::CaseName);

// The stream of a record the pattern search would refuse still tells where its packets' blocks are.
TEST(AsfHeaderTest, KeepsTheStreamButNotTheRecordOfSixChannels)
{
    AsfFixture f = TwoBlocks();
    f.channels = 6;
    const AsfHeader header = HeaderOf(f.Build());
    // Audio is kept for its block alignment while Format stays empty.
    ASSERT_TRUE(header.Audio);
    EXPECT_EQ(header.Audio->BlockAlign, 100u);
    EXPECT_FALSE(header.Audio->Format);
    ASSERT_TRUE(header.DataObject);
    // The data object ends after its 50-byte head and the one 600-byte packet.
    EXPECT_EQ(header.DataObject->End, f.HeaderSize() + 50 + 600);
}

}  // namespace
}  // namespace tavolin
