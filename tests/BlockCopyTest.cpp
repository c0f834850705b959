// Which copy a run makes of the blocks, the copy of media objects through whole runs,
// and the checks that end a run once its blocks are counted.
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/BlockCopy.h"
#include "conversion/CodecVersion.h"
#include "conversion/WaveHeader.h"
#include "platform/ByteSource.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/SpanSource.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveFile.h"
#include "texts/Messages.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <variant>

namespace tavolin {
namespace {

using test::AsfFixture;
using test::AsfPacket;
using test::AsfPayload;
using test::BlockBytes;
using test::ByteVector;
using test::Part;
using test::ReadFile;
using test::SpanSource;
using test::Whole;

using Lines = std::vector<std::string>;
using Blocks = std::vector<ByteVector>;

ByteVector Slice(const ByteVector& bytes, std::size_t at, std::size_t n)
{
    return ByteVector(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

ByteVector Joined(const Blocks& blocks)
{
    ByteVector all;
    for (const ByteVector& b : blocks)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// The data chunk after the 56-byte header, checked against its stated lengths.
ByteVector DataChunkOf(const test::BytesRun& run)
{
    if (!run.output)
        return {};
    const auto wave = test::ParseWaveFile(*run.output);
    EXPECT_TRUE(wave && wave->Consistent());
    return wave ? wave->data : ByteVector{};
}

// A run that converted: "end", the block size in log line 2, the blocks counted in
// line 5, the block align in the header and exactly these blocks in the data chunk.
void ExpectBlocks(const test::BytesRun& run, std::uint16_t blockAlign, const Blocks& blocks)
{
    ASSERT_EQ(run.Ending(), NoticeText(Notice::End));
    const ByteVector data = Joined(blocks);
    EXPECT_EQ(run.outlets.log.at(1), "byte/frame " + std::to_string(blockAlign));
    EXPECT_EQ(run.outlets.log.at(4), "cnt " + std::to_string(data.size() / blockAlign));
    EXPECT_EQ(test::ParseWaveFile(*run.output)->blockAlign, blockAlign);
    EXPECT_EQ(DataChunkOf(run), data);
}

ByteVector Compressed(const Blocks& objects)
{
    ByteVector bytes;
    for (const ByteVector& o : objects) {
        bytes.push_back(static_cast<std::uint8_t>(o.size()));
        bytes.insert(bytes.end(), o.begin(), o.end());
    }
    return bytes;
}

AsfPayload CompressedPayload(std::uint8_t stream, std::uint32_t object, const Blocks& objects)
{
    AsfPayload p;
    p.stream = stream;
    p.object = object;
    p.compressed = true;
    p.data = Compressed(objects);
    return p;
}

AsfPacket Multiple(std::vector<AsfPayload> payloads) { return AsfPacket{std::move(payloads), true, std::nullopt}; }
AsfPacket Single(AsfPayload payload) { return AsfPacket{{std::move(payload)}, false, std::nullopt}; }

// ---- Real files -------------------------------------------------------------

// Where each file's blocks are, read off the file by hand: block i is blockAlign
// bytes at firstBlock + i * step (packets of one block, or payloads of one packet).
// The name is the corpus file's.
struct CorpusCase : test::NamedCase {
    std::size_t formatAt;
    std::uint16_t blockAlign;
    std::size_t firstBlock;
    std::size_t step;
    std::size_t blocks;
};

class CorpusConvertTest : public testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusConvertTest, WritesTheStreamsBlocksWithItsFormat)
{
    const CorpusCase& c = GetParam();
    const ByteVector input = ReadFile(test::CorpusFile(c.name));
    const test::BytesRun run = test::RunOnBytes(input);
    Blocks blocks;
    for (std::size_t i = 0; i < c.blocks; ++i)
        blocks.push_back(Slice(input, c.firstBlock + i * c.step, c.blockAlign));

    ASSERT_EQ(run.Ending(), NoticeText(Notice::End));
    EXPECT_EQ(run.outlets.log.at(1), "byte/frame " + std::to_string(c.blockAlign));
    EXPECT_EQ(DataChunkOf(run), Joined(blocks));
    // Tag, channels, rates, block align and bits; then the encoder options and super block align.
    EXPECT_EQ(Slice(*run.output, 20, 16), Slice(input, c.formatAt, 16));
    EXPECT_EQ(Slice(*run.output, 42, 4), Slice(input, c.formatAt + 22, 4));
    EXPECT_LE(run.output->size(), input.size());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusConvertTest, testing::Values(
    // One block per packet, format record past the first 4096 bytes.
    CorpusCase{"mutagen-silence-1.wma", 4916, 2731, 4984 + 50 + 27, 2762, 11},
    // Cut inside its fifth packet: four whole blocks, no partial fifth.
    CorpusCase{"mutagen-issue_29.wma", 5168, 5945, 5350 + 50 + 27, 5976, 4},
    // Several payloads in one packet: each payload head is 17 bytes.
    CorpusCase{"tinytag-grouping.wma", 598, 743, 820 + 50 + 31, 743 + 17, 3},
    CorpusCase{"tinytag-silence.wma", 358, 1024, 494 + 50 + 31, 1024 + 17, 2},
    CorpusCase{"tinytag-wma_invalid_track_number.wma", 510, 743, 690 + 50 + 31, 743 + 17, 3},
    CorpusCase{"tinytag-xmp_data.wma", 466, 743, 688 + 50 + 31, 743 + 17, 3},
    CorpusCase{"tinytag-multiple_values_images.wma", 4834, 1024, 5134 + 50 + 31, 1024 + 17, 2}),
    test::CaseName);

struct RefusedCase : test::NamedCase {  // named by the corpus file
    std::string ending;  // the notice, or "error " and the error's text
};

class CorpusRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(CorpusRefusedTest, GivesItsNoticeOrErrorAndLeavesNoOutput)
{
    const RefusedCase& c = GetParam();
    const test::BytesRun run = test::RunOnBytes(ReadFile(test::CorpusFile(c.name)));
    EXPECT_EQ(run.Ending(), c.ending);
    EXPECT_EQ(run.entries, Lines{"in.wma"});
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRefusedTest, testing::Values(
    RefusedCase{"mutagen-silence-2.wma", NoticeText(Notice::NoAudioFormat)},  // WMA Pro
    RefusedCase{"mutagen-silence-3.wma", NoticeText(Notice::NoAudioFormat)},  // WMA Lossless
    RefusedCase{"tinytag-lossless.wma", NoticeText(Notice::NoAudioFormat)},
    RefusedCase{"tinytag-mp3_audio.asf", NoticeText(Notice::NoAudioFormat)},
    RefusedCase{"tinytag-invalid_object_size.wma", NoticeText(Notice::NoAudioFormat)},
    RefusedCase{"tinytag-zero_value_properties.wma", NoticeText(Notice::NoAudioFormat)},
    RefusedCase{"tinytag-empty_file.wma", NoticeText(Notice::NoAudioFormat)},
    RefusedCase{"tinytag-invalid_file.asf", NoticeText(Notice::NoAudioFormat)},
    // Cut inside its first packet: not one whole block to write.
    RefusedCase{"tinytag-test2.wma", NoticeText(Notice::NoAudioData)}),
    test::CaseName);

// ---- Built files: how payloads are laid out ----------------------------------

struct PacketCase : test::NamedCase {
    std::function<AsfFixture()> make;
    Blocks blocks;  // what the data chunk must hold
    std::function<void(ByteVector&, const AsfFixture&)> bend = {};  // applied to the built bytes
};

class PacketLayoutTest : public testing::TestWithParam<PacketCase> {};

TEST_P(PacketLayoutTest, WritesExactlyTheWholeMediaObjects)
{
    const PacketCase& c = GetParam();
    const AsfFixture fixture = c.make();
    ByteVector input = fixture.Build();
    if (c.bend)
        c.bend(input, fixture);
    ExpectBlocks(test::RunOnBytes(input), fixture.blockAlign, c.blocks);
}

AsfFixture WithPackets(std::vector<AsfPacket> packets, std::function<void(AsfFixture&)> change = {})
{
    AsfFixture f;
    f.packets = std::move(packets);
    if (change)
        change(f);
    return f;
}

const ByteVector b0 = BlockBytes(0, 100), b1 = BlockBytes(1, 100), b2 = BlockBytes(2, 100), b3 = BlockBytes(3, 100),
                 b4 = BlockBytes(4, 100);
const ByteVector v0 = BlockBytes(50, 300), v1 = BlockBytes(51, 260);  // video frames
const ByteVector s0 = BlockBytes(10, 50), s1 = BlockBytes(11, 50), s2 = BlockBytes(12, 50), s3 = BlockBytes(13, 50),
                 s4 = BlockBytes(14, 50);
const ByteVector twoBlocks = BlockBytes(20, 200), oneAndAHalf = BlockBytes(21, 150);

// 1.3 MB of packets, more than the input's read-ahead window holds at once, with
// more pieces for one write than one system call takes.
Blocks ManyBlocks()
{
    Blocks blocks;
    for (int i = 0; i < 11000; ++i)
        blocks.push_back(BlockBytes(i, 100));
    return blocks;
}

AsfFixture ManyPackets()
{
    const Blocks blocks = ManyBlocks();
    std::vector<AsfPacket> packets;
    for (std::uint32_t i = 0; i < blocks.size(); i += 5) {
        std::vector<AsfPayload> payloads;
        for (std::uint32_t k = i; k < i + 5; ++k)
            payloads.push_back(Whole(1, k & 0xFF, blocks[k]));
        packets.push_back(Multiple(payloads));
    }
    return WithPackets(packets);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PacketLayoutTest, testing::Values(
    PacketCase{"ManyPackets", ManyPackets, ManyBlocks()},
    PacketCase{"SeveralPayloadsPerPacket",
               [] { return WithPackets({Multiple({Whole(1, 0, b0), Whole(1, 1, b1), Whole(1, 2, b2)}),
                                        Multiple({Whole(1, 3, b3), Whole(1, 4, b4)})}); },
               {b0, b1, b2, b3, b4}},
    PacketCase{"ObjectsSplitAcrossPackets",
               [] { return WithPackets({Multiple({Whole(1, 0, b0), Part(1, 1, b1, 0, 40)}), Single(Part(1, 1, b1, 40, 60)),
                                        Multiple({Whole(1, 2, b2), Part(1, 3, b3, 0, 70)}),
                                        Multiple({Part(1, 3, b3, 70, 30), Whole(1, 4, b4)})}); },
               {b0, b1, b2, b3, b4}},
    // Video is stream 1 and listed first; its frames come between the audio fragments.
    PacketCase{"InterleavedVideoStream",
               [] {
                   return WithPackets({Multiple({Part(2, 0, b0, 0, 50), Whole(1, 0, v0), Part(2, 0, b0, 50, 50)}),
                                       Single(Part(1, 1, v1, 0, 200)),
                                       Multiple({Whole(2, 1, b1), Part(1, 1, v1, 200, 60)})},
                                      [](AsfFixture& f) { f.videoStream = 1; f.audioStream = 2; });
               },
               {b0, b1}},
    // Single payloads run up to the padding, which is not audio.
    PacketCase{"PaddingAfterASinglePayload",
               [] { return WithPackets({Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1))}); },
               {b0, b1}},
    // The packet length field ends the packet early; the next one still starts a stride on.
    PacketCase{"PacketShorterThanThePacketSize",
               [] {
                   AsfPacket first = Single(Whole(1, 0, b0));
                   first.length = 200;
                   AsfPacket second = Multiple({Whole(1, 1, b1), Whole(1, 2, b2)});
                   second.length = 300;
                   return WithPackets({first, second}, [](AsfFixture& f) { f.types.packetLength = 2; });
               },
               {b0, b1, b2}},
    PacketCase{"CompressedPayloads",
               [] {
                   return WithPackets({Multiple({CompressedPayload(1, 0, {s0, s1}), Whole(1, 2, s2)}),
                                       Single(CompressedPayload(1, 3, {s3, s4}))},
                                      [](AsfFixture& f) { f.blockAlign = 50; });
               },
               {s0, s1, s2, s3, s4}},
    // The Data Object runs past the end: the object cut short is dropped.
    PacketCase{"FileCutInsideAPacket",
               [] { return WithPackets({Multiple({Whole(1, 0, b0), Whole(1, 1, b1)}),
                                        Multiple({Whole(1, 2, b2), Whole(1, 3, b3)})}); },
               {b0, b1, b2},
               [](ByteVector& bytes, const AsfFixture& f) { bytes.resize(f.PacketAt(1) + 200); }},
    // One block per packet at the fixed offset and stride, but cut: no zero-filled last block.
    PacketCase{"OneBlockPerPacketCutShort",
               [] {
                   return WithPackets({Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1)), Single(Whole(1, 2, b2))},
                                      [](AsfFixture& f) { f.packetSize = 100 + 31; f.types.padding = 1; });
               },
               {b0, b1},
               [](ByteVector& bytes, const AsfFixture& f) { bytes.resize(f.PacketAt(2) + 27 + 50); }},
    // The stride and the head fit the fixed layout, yet the first packet holds only part of
    // a block (the rest never comes) and padding.
    PacketCase{"PacketHoldingLessThanABlock",
               [] {
                   return WithPackets({Single(Part(1, 0, b0, 0, 60)), Single(Whole(1, 1, b1)), Single(Whole(1, 2, b2))},
                                      [](AsfFixture& f) { f.packetSize = 100 + 31; f.types.padding = 1; });
               },
               {b1, b2}},
    // An object of two blocks counts two; one of a block and a half cannot be split into blocks.
    PacketCase{"ObjectsOfSeveralBlocks",
               [] { return WithPackets({Multiple({Whole(1, 0, twoBlocks), Whole(1, 1, oneAndAHalf), Whole(1, 2, b2)})}); },
               {twoBlocks, b2}},
    // The second payload of packet 1 claims more bytes than the packet holds: the packet loses
    // it, and the walk goes on at the next packet.
    PacketCase{"DamagedPayloadLengthLosesTheRestOfItsPacket",
               [] { return WithPackets({Multiple({Whole(1, 0, b0), Whole(1, 1, b1)}),
                                        Multiple({Whole(1, 2, b2), Whole(1, 3, b3)}), Single(Whole(1, 4, b4))}); },
               {b0, b1, b2, b4},
               [](ByteVector& bytes, const AsfFixture& f) {
                   // A 14-byte packet head and the first payload's 117 bytes; the length field is 15 bytes in.
                   const std::size_t at = f.PacketAt(1) + 14 + 117 + 15;
                   bytes.at(at) = 0xF0;
                   bytes.at(at + 1) = 0xFF;
               }}),
    test::CaseName);

// Well-formed packets of one block each at the fixed offset and stride: the fixed-stride
// copy, whose count leaves out the block that ends the input; the structure decides
// once one packet breaks the layout, however late.
TEST(FixedLayoutTest, CountsAsTheFixedStrideOnlyWhileEveryPacketHoldsIt)
{
    const auto oneBlockPackets = [](std::vector<AsfPacket> packets) {
        return WithPackets(std::move(packets), [](AsfFixture& f) { f.packetSize = 100 + 31; f.types.padding = 1; });
    };
    const test::BytesRun held = test::RunOnBytes(oneBlockPackets({Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1)), Single(Whole(1, 2, b2))}).Build());
    ASSERT_EQ(held.Ending(), NoticeText(Notice::End));
    EXPECT_EQ(held.outlets.log.at(4), "cnt 2");
    EXPECT_EQ(DataChunkOf(held), Joined({b0, b1, b2}));

    const test::BytesRun broken = test::RunOnBytes(oneBlockPackets({Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1)),
                                                    Single(Part(1, 2, b2, 0, 60)), Single(Whole(1, 3, b3))}).Build());
    ExpectBlocks(broken, 100, {b0, b1, b3});

    // The end of the input inside the last packet's head cuts its block, which is left
    // out: the layout still holds, and the count is the stride's.
    const AsfFixture cut = oneBlockPackets({Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1)), Single(Whole(1, 2, b2))});
    ByteVector cutBytes = cut.Build();
    cutBytes.resize(cut.PacketAt(2) + 10);
    const test::BytesRun cutRun = test::RunOnBytes(cutBytes);
    ASSERT_EQ(cutRun.Ending(), NoticeText(Notice::End));
    EXPECT_EQ(cutRun.outlets.log.at(4), "cnt 1");
    EXPECT_EQ(DataChunkOf(cutRun), Joined({b0, b1}));

    // Cut past its block size, before its block: no packet shows the layout, so the count is the objects'.
    const AsfFixture lone = oneBlockPackets({Single(Whole(1, 0, b0))});
    ByteVector loneBytes = lone.Build();
    loneBytes.resize(lone.PacketAt(0) + 23);
    const test::BytesRun loneRun = test::RunOnBytes(loneBytes);
    EXPECT_EQ(loneRun.Ending(), NoticeText(Notice::NoAudioData));
    EXPECT_EQ(loneRun.outlets.log.at(4), "cnt 0");
}

// ---- The choice of copy, on the input's bytes alone -----------------------------

// The copies a plan can name, the media objects told apart by whether they are counted as the stride.
enum class BlockCopy { FixedStride, MediaObjects, MediaObjectsCountedAsFixedStride, None };

BlockCopy CopyOf(const CopyPlan& plan)
{
    if (std::holds_alternative<FixedStride>(plan))
        return BlockCopy::FixedStride;
    if (const auto* objects = std::get_if<MediaObjectsCopy>(&plan))
        return objects->CountedAs ? BlockCopy::MediaObjectsCountedAsFixedStride : BlockCopy::MediaObjects;
    return BlockCopy::None;
}

struct ChoiceCase : test::NamedCase {
    std::function<ByteVector()> input;
    BlockCopy copy;
};

class DecideBlockCopyTest : public testing::TestWithParam<ChoiceCase> {};

// The stride as a run of version 9 takes it from the fixed offsets.
TEST_P(DecideBlockCopyTest, ChoosesTheCopyTheBytesCallFor)
{
    const ByteVector bytes = GetParam().input();
    SpanSource input(bytes);
    const AsfHeader header = ReadAsfHeader(input);
    EXPECT_EQ(CopyOf(DecideBlockCopy(input, header, ReadFixedStride(input, header, CodecVersion::Version9))),
              GetParam().copy);
}

// Packets of one 100-byte object each, at the fixed offset and stride.
AsfFixture ObjectPerPacket(std::uint16_t blockAlign, std::vector<AsfPacket> packets)
{
    return WithPackets(std::move(packets), [blockAlign](AsfFixture& f) {
        f.packetSize = 100 + 31;
        f.types.padding = 1;
        f.blockAlign = blockAlign;
    });
}

// The same packets under a header whose stream holding the format record is not audio.
AsfFixture WithoutWmaStream(AsfFixture f)
{
    f.audioType = test::VideoMediaGuid;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecideBlockCopyTest, testing::Values(
    ChoiceCase{"SeveralPayloadsPerPacket",
               [] { return WithPackets({Multiple({Whole(1, 0, b0), Whole(1, 1, b1)})}).Build(); },
               BlockCopy::MediaObjects},
    ChoiceCase{"BlockPerPacketOfTheBlockAlign",
               [] { return ObjectPerPacket(100, {Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1))}).Build(); },
               BlockCopy::MediaObjectsCountedAsFixedStride},
    // Objects of two blocks of the stream that each fill the fixed layout's block.
    ChoiceCase{"BlockPerPacketOfTwiceTheBlockAlign",
               [] { return ObjectPerPacket(50, {Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1))}).Build(); },
               BlockCopy::FixedStride},
    ChoiceCase{"LastPacketBreakingTheFixedLayout",
               [] { return ObjectPerPacket(50, {Single(Whole(1, 0, b0)), Single(Part(1, 1, b1, 0, 60))}).Build(); },
               BlockCopy::MediaObjects},
    // A last packet that the end of the input cuts in its head holds the partial block left out.
    ChoiceCase{"LastPacketCutInItsHead",
               [] {
                   const AsfFixture f = ObjectPerPacket(50, {Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1))});
                   ByteVector bytes = f.Build();
                   bytes.resize(f.PacketAt(1) + 10);
                   return bytes;
               },
               BlockCopy::FixedStride},
    // Without a WMA stream the packets still decide: the fixed stride only where they hold it.
    ChoiceCase{"BlockPerPacketWithoutAWmaStream",
               [] { return WithoutWmaStream(ObjectPerPacket(100, {Single(Whole(1, 0, b0)), Single(Whole(1, 1, b1))})).Build(); },
               BlockCopy::FixedStride},
    ChoiceCase{"SeveralPayloadsPerPacketWithoutAWmaStream",
               [] { return WithoutWmaStream(WithPackets({Multiple({Whole(1, 0, b0), Whole(1, 1, b1)})})).Build(); },
               BlockCopy::None},
    // One block per packet, but of two streams: not one stream's blocks.
    ChoiceCase{"BlocksOfTwoStreamsWithoutAWmaStream",
               [] { return WithoutWmaStream(ObjectPerPacket(100, {Single(Whole(1, 0, b0)), Single(Whole(2, 0, b1))})).Build(); },
               BlockCopy::None},
    // A WMA stream whose block align is zero has no media objects to count in blocks.
    ChoiceCase{"LastPacketBreakingTheFixedLayoutOfBlockAlignZero",
               [] { return ObjectPerPacket(0, {Single(Whole(1, 0, b0)), Single(Part(1, 1, b1, 0, 60))}).Build(); },
               BlockCopy::None},
    ChoiceCase{"PacketsLargerThanTheReadersTake",
               [] {
                   return WithPackets({Single(Whole(1, 0, b0))}, [](AsfFixture& f) {
                       f.packetSize = kMaxAsfPacketSize + 1;
                       f.types.padding = 3;
                   })
                       .Build();
               },
               BlockCopy::FixedStride},
    ChoiceCase{"DataObjectHeadCut",
               [] {
                   const AsfFixture f = WithPackets({Single(Whole(1, 0, b0))});
                   ByteVector bytes = f.Build();
                   bytes.resize(f.HeaderSize() + 49);
                   return bytes;
               },
               BlockCopy::FixedStride}),
    test::CaseName);

// ---- The checks once the blocks are counted -------------------------------------

struct CheckCase : test::NamedCase {
    std::int32_t blockSize;
    BlockTally tally;
    std::string ending;  // the notice, an error's kind name, or "" to go on
    std::uint64_t otherBytes = kWaveHeaderSize;  // the header's, and the tags' when kept
};

class CheckBlocksTest : public testing::TestWithParam<CheckCase> {};

// The faults first, then the notice, as a run checks them.
TEST_P(CheckBlocksTest, EndsTheRunOrLetsTheCopyGoOn)
{
    const CheckCase& c = GetParam();
    std::string ending;
    try {
        CheckBlockFaults(c.blockSize, c.tally, c.otherBytes, "out.wav");
        const std::optional<Notice> notice = BlockNotice(c.tally);
        ending = notice ? NoticeText(*notice) : "";
    } catch (const ConversionError& e) {
        ending = ErrorText(e);
    }
    EXPECT_EQ(ending, c.ending);
}

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

INSTANTIATE_TEST_SUITE_P(Tallies, CheckBlocksTest, testing::Values(
    CheckCase{"WholeBlocks", 100, {3, 400, true}, ""},
    CheckCase{"NoWholeBlock", 400, {0, 400, false}, NoticeText(Notice::NoAudioData)},
    // Negative comes first: such a block size has no length to be whole in.
    CheckCase{"NegativeBlockSize", -1, {0, 0, false}, ErrorText(ConversionError(ConversionErrorKind::Range))},
    CheckCase{"LargestOutput", 100, {1, k4GiB - 57, true}, ""},
    CheckCase{"OutputReaching4GiB", 100, {1, k4GiB - 56, true},
              ErrorText(ConversionError(ConversionErrorKind::OutputTooLarge, "out.wav"))},
    // The tags' chunks count: blocks that fit beside the bare header may not beside them.
    CheckCase{"TagsReaching4GiB", 100, {1, k4GiB - 1024, true},
              ErrorText(ConversionError(ConversionErrorKind::OutputTooLarge, "out.wav")), 1024}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
