// Broken and crafted inputs through the whole run: each must end in its notice or
// error with the log lines it reached, and leave the output path as it should.
#include "conversion/AsfProbes.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/ExpectedLog.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveFile.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ByteWriter;
using test::PutCodecEntry;
using test::ReadFile;
using test::SetVersionEight;
using test::TempDir;
using test::WmaFixture;

using Lines = std::vector<std::string>;

const ByteVector kOldOutput = {1, 2, 3};
constexpr std::uint8_t kIndexByte = 0xDD;  // WmaFixture's bytes after the Data Object

const std::string kEnd = std::string("notice ") + NoticeText(Notice::End);
const std::string kNoAudio = std::string("notice ") + NoticeText(Notice::NoAudioFormat);
const std::string kNoAudioData = std::string("notice ") + NoticeText(Notice::NoAudioData);

// The log of a run over the default fixture's format record, cut to its first `lines`.
Lines RunLog(long size, long frame, long start, long count, std::size_t lines = 6)
{
    Lines log = test::ExpectedLog(size, frame, {}, start, count);
    log.resize(lines);
    return log;
}

ByteVector Concat(std::initializer_list<ByteVector> parts)
{
    ByteVector all;
    for (const ByteVector& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

ByteVector Filled(std::size_t n, std::uint8_t value) { return ByteVector(n, value); }

ByteVector Built(const std::function<void(WmaFixture&)>& change, const std::function<void(ByteWriter&)>& bend = {})
{
    ByteWriter w;
    const ByteVector bytes = test::With(change).Build();
    w.PutBytes(0, bytes.data(), bytes.size());
    if (bend)
        bend(w);
    return w.Bytes();
}

ByteVector BlocksOf(const std::function<void(WmaFixture&)>& change) { return test::With(change).ExpectedBlocks(); }

void NoChange(WmaFixture&) {}

// The codec entry moved on, with a damaged entry before it that the search must pass over.
void EntryAfterADecoy(WmaFixture& f) { f.markerAt = 140; }
std::function<void(ByteWriter&)> Decoy(std::uint16_t units)
{
    return [units](ByteWriter& w) { PutCodecEntry(w, 40, "Decoy 9", 2, units); };
}

// A Data Object before a 200-byte index, its size field then bent.
void DataObjectThenIndex(WmaFixture& f)
{
    f.dataObject = true;
    f.trailing = 200;
}
std::function<void(ByteWriter&)> DataObjectSize(std::uint64_t size)
{
    return [size](ByteWriter& w) { w.Put64(WmaFixture{}.headerSize + 16, size); };
}
// What the copy takes when it runs on through the index: one more stride; the next, cut
// by the end, is left out.
const ByteVector kBlocksThroughTheIndex = Concat({BlocksOf(NoChange), Filled(100, kIndexByte)});

// A codec entry appended at the end of the input.
std::function<void(ByteWriter&)> EntryAtTheEnd(std::uint16_t units, const std::string& name)
{
    return [units, name](ByteWriter& w) {
        if (units > 0)
            PutCodecEntry(w, w.Size(), name, 2, units);
        else
            w.PutGuid(w.Size(), CodecMarker);
    };
}

struct HostileCase : test::NamedCase {
    std::function<ByteVector()> input;
    Lines head;  // the codec name and version calls
    std::string ending;  // "notice ..." or "error ..."
    Lines log;
    std::optional<ByteVector> blocks;  // the output's data chunk; none: the old output stays
    std::uint32_t skippedPackets = 0;
};

const Lines kVersion9 = {"codec Windows Media Audio 9.2", "version 1"};
const Lines kNoName = {"codec ", "version 0"};

class HostileInputTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, EndsAsExpectedAndLeavesTheOutputPathRight)
{
    const HostileCase& c = GetParam();
    const test::BytesRun run = test::RunOnBytes(c.input(), kOldOutput);
    // A run ends in exactly one notice or in an error without one.
    ASSERT_EQ(run.outlets.notices.size(), run.error.empty() ? 1u : 0u);
    EXPECT_EQ((run.error.empty() ? "notice " : "") + run.Ending(), c.ending);
    ASSERT_GE(run.outlets.calls.size(), 3u);
    EXPECT_EQ(Lines(run.outlets.calls.begin(), run.outlets.calls.begin() + 2), c.head);
    EXPECT_EQ(run.outlets.log, c.log);
    EXPECT_EQ(run.result.SkippedPackets, c.skippedPackets);

    EXPECT_TRUE(run.inputUnchanged);
    EXPECT_EQ(run.entries, (Lines{"in.wma", "in__wma.wav"}));  // no temporary left
    ASSERT_TRUE(run.output);
    if (!c.blocks) {
        EXPECT_EQ(*run.output, kOldOutput);
        return;
    }
    const auto wave = test::ParseWaveFile(*run.output);
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->Consistent());
    EXPECT_EQ(wave->data, *c.blocks);
}

INSTANTIATE_TEST_SUITE_P(FixedLayout, HostileInputTest, testing::Values(
    HostileCase{"EmptyFile", [] { return ByteVector{}; }, kNoName, kNoAudio, {"size 0", "byte/frame 0"}, {}},
    HostileCase{"OneByte", [] { return ByteVector{0x30}; }, kNoName, kNoAudio, {"size 1", "byte/frame 0"}, {}},
    // The block size is read at 2^31 + 69, past the end: zero, and nothing lies between the
    // wrapped-around start and end.
    HostileCase{"HeaderSizeAt2Pow31",
                [] { return Built(NoChange, [](ByteWriter& w) { w.Put64(16, 0x80000000u); }); }, kVersion9,
                kNoAudioData, RunLog(1070, 0, -2147483571, 69273698, 5), {}},
    // HeaderSize + 69 wraps to 68, inside the codec name, whose bytes make a block larger than the input.
    HostileCase{"HeaderSizeAt0xFFFFFFFF",
                [] { return Built(NoChange, [](ByteWriter& w) { w.Put64(16, 0xFFFFFFFFu); }); }, kVersion9,
                kNoAudioData, RunLog(1070, 0x0064006E, 76, 0, 5), {}},
    // The stride overflows to a negative number; the block still cannot fit the data.
    HostileCase{"BlockSize2Pow31Minus1",
                [] { return Built(NoChange, [](ByteWriter& w) { w.Put32(600 + 69, 0x7FFFFFFF); }); }, kVersion9,
                kNoAudioData, RunLog(1070, 0x7FFFFFFF, 677, 0, 5), {}},
    // Text that happens to hold a format record's first bytes: no block in it.
    HostileCase{"TextHoldingTheRecordPattern",
                [] {
                    std::string text = "some notes, not audio: a___ and a few more words after them\n";
                    const std::size_t at = text.find("a___");
                    text[at + 1] = 0x01, text[at + 2] = 0x02, text[at + 3] = 0x00;
                    const ByteVector bytes(text.begin(), text.end());
                    return bytes;
                },
                kNoName, kNoAudioData,
                {"size 60", "byte/frame 0", "byte/sec 1713398048 66206120", "Start Add 1768191406", "cnt 87130205"},
                {}},
    HostileCase{"FormatRecordAt4095",
                [] { return Built([](WmaFixture& f) { f.headerSize = 4200; f.formatAt = 4095; }); }, kVersion9, kEnd,
                RunLog(4670, 100, 4277, 3), BlocksOf([](WmaFixture& f) { f.headerSize = 4200; })},
    HostileCase{"FormatRecordAt4096",
                [] { return Built([](WmaFixture& f) { f.headerSize = 4200; f.formatAt = 4096; }); }, kVersion9,
                kNoAudio, RunLog(4670, 100, 0, 0, 2), {}},
    // The marker's entry would lie past the end: no name, so version 7(8) and its stride.
    HostileCase{"CodecMarkerAsTheLast16Bytes",
                [] {
                    return Built([](WmaFixture& f) { SetVersionEight(f); f.markerAt.reset(); f.dataObject = true; },
                                 EntryAtTheEnd(0, ""));
                },
                kNoName, kEnd, RunLog(1080, 100, 677, 3), BlocksOf(SetVersionEight)},
    // The name is shown up to where the input ends; the part the input holds decides the version.
    HostileCase{"CodecNameRunningPastTheEnd",
                [] {
                    return Built([](WmaFixture& f) { f.markerAt.reset(); f.dataObject = true; },
                                 EntryAtTheEnd(40, "Windows Media Audio 9"));
                },
                Lines{"codec Windows Media Audio 9", "version 1"}, kEnd, RunLog(1136, 100, 677, 3), BlocksOf(NoChange)},
    HostileCase{"NameLength0PassedOver", [] { return Built(EntryAfterADecoy, Decoy(0)); }, kVersion9, kEnd,
                RunLog(1070, 100, 677, 3), BlocksOf(NoChange)},
    HostileCase{"NameLength1PassedOver", [] { return Built(EntryAfterADecoy, Decoy(1)); }, kVersion9, kEnd,
                RunLog(1070, 100, 677, 3), BlocksOf(NoChange)},
    // 0x8000 is a negative length, not 32768 units of name.
    HostileCase{"NameLength0x8000PassedOver", [] { return Built(EntryAfterADecoy, Decoy(0x8000)); }, kVersion9, kEnd,
                RunLog(1070, 100, 677, 3), BlocksOf(NoChange)},
    // A Data Object too small to hold its own head does not bound the data: the index is copied too.
    HostileCase{"DataObjectSizeBelow50", [] { return Built(DataObjectThenIndex, DataObjectSize(49)); }, kVersion9,
                kEnd, RunLog(1270, 100, 677, 4), kBlocksThroughTheIndex},
    // It ends before the first block starts: nothing to copy, and the count wraps.
    HostileCase{"DataObjectSizeExactly50", [] { return Built(DataObjectThenIndex, DataObjectSize(50)); }, kVersion9,
                kNoAudioData, RunLog(1270, 100, 677, 32786009, 5), {}},
    HostileCase{"DataObjectLargerThanTheFile", [] { return Built(DataObjectThenIndex, DataObjectSize(100000)); },
                kVersion9, kEnd, RunLog(1270, 100, 677, 4), kBlocksThroughTheIndex},
    // The size's high half counts: read as 32 bits it would end the data after 100 bytes.
    HostileCase{"DataObjectSizeOf2Pow32Plus100",
                [] { return Built(DataObjectThenIndex, DataObjectSize((std::uint64_t{1} << 32) + 100)); }, kVersion9,
                kEnd, RunLog(1270, 100, 677, 4), kBlocksThroughTheIndex}),
    test::CaseName);

// ---- Inputs the ASF reader walks ----------------------------------------------

const ByteVector kB0 = test::BlockBytes(0, 100), kB1 = test::BlockBytes(1, 100), kB2 = test::BlockBytes(2, 100);

// One packet of three whole blocks, or of the payloads given; the bytes then bent.
ByteVector Asf(const std::function<void(ByteWriter&)>& bend, std::vector<test::AsfPayload> payloads = {})
{
    test::AsfFixture f;
    if (payloads.empty())
        payloads = {test::Whole(1, 0, kB0), test::Whole(1, 1, kB1), test::Whole(1, 2, kB2)};
    f.packets = {test::AsfPacket{std::move(payloads), true, std::nullopt}};
    ByteWriter w;
    const ByteVector bytes = f.Build();
    w.PutBytes(0, bytes.data(), bytes.size());
    if (bend)
        bend(w);
    return w.Bytes();
}

// Three packets, the middle one damaged from its first byte: it cuts object 1, begun in
// packet 0, and holds object 2; object 3 after it is whole.
ByteVector DamagedMiddlePacket()
{
    test::AsfFixture f;
    f.packets = {test::AsfPacket{{test::Whole(1, 0, kB0), test::Part(1, 1, kB1, 0, 50)}, true, std::nullopt},
                 test::AsfPacket{{test::Part(1, 1, kB1, 50, 50), test::Whole(1, 2, kB2)}, true, std::nullopt},
                 test::AsfPacket{{test::Whole(1, 3, test::BlockBytes(3, 100))}, true, std::nullopt}};
    ByteVector bytes = f.Build();
    bytes[f.PacketAt(1)] = 0xFF;  // error correction of a form no packet has
    return bytes;
}

// The default AsfFixture: a 340-byte header (File Properties at 30, the audio stream's
// Stream Properties at 134), the Data Object's head, then 600-byte packets.
constexpr long kAsfSize = 340 + 50 + 600;
constexpr std::size_t kPacketAt = 390;

INSTANTIATE_TEST_SUITE_P(AsfReader, HostileInputTest, testing::Values(
    // The walk stops at the child of size 0, before the stream: the fixed layout then reads a
    // block size 19 bytes into the packet, from payload fields, too large for the data.
    HostileCase{"HeaderChildOfSizeZero", [] { return Asf([](ByteWriter& w) { w.Put64(134 + 16, 0); }); }, kVersion9,
                kNoAudioData, RunLog(kAsfSize, 0x00640800, 417, 0, 5), {}},
    // A Header Object reaching past the end is no ASF header: the fixed layout finds no blocks there.
    HostileCase{"HeaderObjectPastTheEnd", [] { return Asf([](ByteWriter& w) { w.Put64(16, kAsfSize + 1); }); },
                kVersion9, kNoAudioData, RunLog(kAsfSize, 0, kAsfSize + 78, 138547329, 5), {}},
    // The first payload claims 65535 bytes of a 600-byte packet: its one packet is lost, nothing whole left.
    HostileCase{"PayloadLengthExceedingThePacket",
                [] { return Asf([](ByteWriter& w) { w.Put16(kPacketAt + 29, 0xFFFF); }); }, kVersion9, kNoAudioData,
                RunLog(kAsfSize, 100, 417, 0, 5), {}, 1},
    HostileCase{"FragmentsOverlapping",
                [] { return Asf({}, {test::Part(1, 0, kB0, 0, 60), test::Part(1, 0, kB0, 40, 60)}); }, kVersion9,
                kNoAudioData, RunLog(kAsfSize, 100, 417, 0, 5), {}},
    // Only the damaged packet is lost; the walk goes on at the next packet boundary.
    HostileCase{"DamagedPacketBetweenWholeOnes", DamagedMiddlePacket, kVersion9, kEnd,
                RunLog(kAsfSize + 2 * 600, 100, 417, 2), Concat({kB0, test::BlockBytes(3, 100)}), 1},
    // No WMA stream, and the fixed offsets read a block size of 100 from packets of three
    // payloads: the packets break that layout, and there are no media objects to take instead.
    HostileCase{"FixedLayoutThePacketsBreakWithoutAWmaStream",
                [] {
                    return Asf([](ByteWriter& w) { w.PutGuid(134 + kStreamTypeAt, test::VideoMediaGuid).Put32(kPacketAt + 19, 100); });
                },
                kVersion9, kNoAudioData, RunLog(kAsfSize, 100, 417, 0, 5), {}},
    HostileCase{"FragmentsLeavingAGap",
                [] { return Asf({}, {test::Part(1, 0, kB0, 0, 40), test::Part(1, 0, kB0, 60, 40)}); }, kVersion9,
                kNoAudioData, RunLog(kAsfSize, 100, 417, 0, 5), {}}),
    test::CaseName);

// ---- Inputs near 4 GiB, as sparse files ----------------------------------------

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
constexpr std::uint32_t k4GiBMinus4KiB = 0xFFFFF000;

struct SizeCase : test::NamedCase {
    std::function<void(WmaFixture&)> change;
    std::uint64_t size;  // the fixture's bytes, then a hole up to this size
    std::string ending;  // with "%in" and "%out" for the paths
    Lines log;
    std::uint32_t dataAt = 0;  // when set, the fixture's bytes from its header size on stand here, past the hole
    std::function<void(ByteWriter&)> bend = {};  // applied to the fixture's bytes
};

// The case's fixture as a sparse file of its size.
void WriteSparseInput(const std::string& path, const SizeCase& c)
{
    const ByteVector bytes = Built(c.change, c.bend);
    const std::size_t moved = c.dataAt == 0 ? bytes.size() : test::With(c.change).headerSize;
    ByteWriter head;
    head.PutBytes(0, bytes.data(), moved);
    if (c.dataAt != 0)
        head.Put64(16, c.dataAt);  // the header's size: where the Data Object now stands
    test::WriteFile(path, head.Bytes());
    std::filesystem::resize_file(path, c.size);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(c.dataAt));
    file.write(reinterpret_cast<const char*>(bytes.data() + moved), static_cast<std::streamsize>(bytes.size() - moved));
    ASSERT_TRUE(file.flush()) << path;
}

class SizeLimitTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeLimitTest, EndsBeforeAnyBlockIsWritten)
{
    const SizeCase& c = GetParam();
    TempDir dir;
    const std::string input = dir.File("in.wma");
    const std::string output = dir.File("in__wma.wav");
    WriteSparseInput(input, c);
    test::WriteFile(output, kOldOutput);

    const test::ConversionRun run = test::RunConversion(input);
    std::string ending = c.ending;
    if (const auto at = ending.find("%in"); at != std::string::npos)
        ending.replace(at, 3, input);
    if (const auto at = ending.find("%out"); at != std::string::npos)
        ending.replace(at, 4, output);
    EXPECT_EQ(run.error.empty() ? "notice " + run.outlets.notices.at(0) : "error " + run.error, ending);
    EXPECT_EQ(run.outlets.log, c.log);
    if (c.log.empty()) {
        EXPECT_TRUE(run.outlets.calls.empty());  // not even the codec name
    }
    EXPECT_EQ(dir.Entries(), (Lines{"in.wma", "in__wma.wav"}));
    EXPECT_EQ(std::filesystem::file_size(input), c.size);
    if (run.error.empty()) {
        // The Data Object ends after the fixture's blocks: the hole is not audio.
        const auto wave = test::ParseWaveFile(ReadFile(output));
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->data, BlocksOf(c.change));
    } else {
        EXPECT_EQ(ReadFile(output), kOldOutput);
    }
}

INSTANTIATE_TEST_SUITE_P(Sparse, SizeLimitTest, testing::Values(
    // Refused before anything is shown, as an input that cannot be opened is.
    SizeCase{"InputOf4GiB", DataObjectThenIndex, k4GiB, "error ファイル %in は 4 GiB 以上あるため変換できません", {}},
    SizeCase{"InputOf4GiBMinus1", DataObjectThenIndex, k4GiB - 1, kEnd, RunLog(-1, 100, 677, 3)},
    SizeCase{"InputPast2GiB", DataObjectThenIndex, (k4GiB >> 1) + 1, kEnd, RunLog(-2147483647, 100, 677, 3)},
    // Read from past 2 GiB, in the last read-ahead window below 4 GiB.
    SizeCase{"BlocksJustBelow4GiB", DataObjectThenIndex, k4GiB - 1, kEnd, RunLog(-1, 100, -4096 + 77, 3), k4GiBMinus4KiB},
    // Two whole blocks of 2^31 - 28 bytes: a header size 69 bytes short of 4 GiB wraps the
    // data's start to 8 and the block size's place to 0.
    SizeCase{"OutputReaching4GiB", NoChange, k4GiB - 1, "error ファイル %out は 4 GiB 以上になるため作成できません",
             RunLog(-1, 0x7FFFFFE4, 8, -1, 5), 0,
             [](ByteWriter& w) { w.Put32(0, 0x7FFFFFE4).Put64(16, k4GiB - 77 + 8); }}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
