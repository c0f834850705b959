/*
 * Tests the probes run over an ASF input: the incremental search for the codec-list entry naming
 * the audio codec, the mapping of that name to a codec version, and the search for a WMA format
 * record in the first 4096 positions. The codec search must give the same name over memory, over a
 * real file and in steps of several sizes. The format search is checked for its range, refused
 * tags and channel counts, and which of two overlapping patterns wins.
 */
#include "conversion/AsfProbes.h"
#include "conversion/CodecVersion.h"
#include "platform/InputFile.h"
#include "tests/support/AsfRecords.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SpanSource.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteWriter;
using test::PutCodecEntry;
using test::SpanSource;

// The search over the whole input in one step; empty when it finds no entry.
std::string FindCodecName(ByteSource& input)
{
    // Built with the input's size and advanced once to that size, so every byte is searched in one
    // call.
    return CodecNameSearch(input.Size()).Advance(input, input.Size()).value_or(std::string());
}

std::string CodecNameOf(const ByteWriter& w)
{
    SpanSource input(w.Bytes());
    return FindCodecName(input);
}

struct CodecCase : test::NamedCase {
    std::function<void(ByteWriter&)> build;
    std::string codecName;
};

class FindCodecNameTest : public testing::TestWithParam<CodecCase> {};

TEST_P(FindCodecNameTest, FindsTheFirstAudioEntry)
{
    // 64 bytes unless a row resizes them.
    ByteWriter w;
    w.Resize(64);
    GetParam().build(w);
    EXPECT_EQ(CodecNameOf(w), GetParam().codecName);
}

// The same bytes as a file, which the search reads through the input's own reads.
TEST_P(FindCodecNameTest, FindsTheFirstAudioEntryInAFile)
{
    ByteWriter w;
    w.Resize(64);
    GetParam().build(w);
    // Written to a temporary folder and read back through InputFile rather than from memory.
    test::TempDir dir;
    test::WriteFile(dir.File("in.wma"), w.Bytes());
    InputFile input(dir.File("in.wma"));
    EXPECT_EQ(FindCodecName(input), GetParam().codecName);
}

// Searched a few bytes at a time, as along a run's reads: the same entry at every step size.
TEST_P(FindCodecNameTest, FindsTheFirstAudioEntryInSteps)
{
    ByteWriter w;
    w.Resize(64);
    GetParam().build(w);
    SpanSource input(w.Bytes());
    // Steps below, at and above the 16-byte marker length cut the marker and entry at different
    // points across calls.
    for (const std::uint64_t step : {1, 15, 16, 17, 24}) {
        CodecNameSearch search(input.Size());
        std::optional<std::string> name;
        // upTo runs until it reaches or passes the end: with 64 bytes and step 24 the calls reach
        // 24, 48 and 72; the loop stops early once a name appears.
        for (std::uint64_t upTo = step; !name && upTo < input.Size() + step; upTo += step)
            name = search.Advance(input, upTo);
        EXPECT_EQ(name.value_or(""), GetParam().codecName) << "step " << step;
    }
}

// PutCodecEntry takes the offset, the name, the entry type (2 audio, 1 video) and the name length
// in UTF-16 units. The name's units start 24 bytes into the entry, and length minus one are kept,
// low bytes only: length 3 reads 0x3041 and 0x0142 as "AB". A length of 1, or one negative as a
// signed 16-bit value, names nothing and the search goes on. A marker with no room after it, or
// cut by the end, gives no name; units past the end read as zero.
INSTANTIATE_TEST_SUITE_P(Entries, FindCodecNameTest, testing::Values(
    CodecCase{"UnalignedAudioEntry",
              [](ByteWriter& w) { PutCodecEntry(w, 3, "WMA", 2, 4); }, "WMA"},
    CodecCase{"VideoFirstEntryPassedOverLaterMarkerFound",
              // The later marker starts 23 bytes on, inside the skipped entry's name.
              [](ByteWriter& w) { PutCodecEntry(w, 0, "VID", 1, 4); PutCodecEntry(w, 23, "ab", 2, 3); }, "ab"},
    CodecCase{"NameLength1PassedOverSearchGoesOn25BytesOn",
              [](ByteWriter& w) { PutCodecEntry(w, 0, "", 2, 1); PutCodecEntry(w, 25, "x", 2, 2); }, "x"},
    CodecCase{"NegativeNameLengthPassedOver",
              [](ByteWriter& w) { PutCodecEntry(w, 0, "zz", 2, 0x8000); PutCodecEntry(w, 30, "y", 2, 2); }, "y"},
    CodecCase{"ZeroUnitStaysInTheName",
              [](ByteWriter& w) { PutCodecEntry(w, 0, "a", 2, 4); w.Put16(26, 0x0100).Put16(28, 'c'); },
              std::string("a\0c", 3)},
    CodecCase{"HighBytesDropped",
              [](ByteWriter& w) { PutCodecEntry(w, 0, "", 2, 3); w.Put16(24, 0x3041).Put16(26, 0x0142); }, "AB"},
    CodecCase{"NoMarker", [](ByteWriter&) {}, ""},
    CodecCase{"MarkerAsTheLast16BytesGivesNoName",
              [](ByteWriter& w) { w.Resize(48).PutGuid(32, CodecMarker); }, ""},
    CodecCase{"MarkerCutByTheEndIsNotFound",
              [](ByteWriter& w) { w.PutGuid(50, CodecMarker).Resize(65); }, ""},
    CodecCase{"NameRunningPastTheEndReadsAsZeros",
              [](ByteWriter& w) { w.Resize(0); PutCodecEntry(w, 0, "ab", 2, 5); w.Resize(26); },
              std::string("a\0\0\0", 4)}),
    test::CaseName);

// The phrase Media Audio 9, case-sensitive and anywhere in the name, gives Version9; every other
// name here, the empty one included, gives Version8.
TEST(CodecVersionOfTest, OnlyTheExactPhraseGivesVersion9)
{
    EXPECT_EQ(CodecVersionOf("Windows Media Audio 9.1"), CodecVersion::Version9);
    EXPECT_EQ(CodecVersionOf("Media Audio 9"), CodecVersion::Version9);
    EXPECT_EQ(CodecVersionOf("Windows Media Audio V8"), CodecVersion::Version8);
    EXPECT_EQ(CodecVersionOf("windows media audio 9"), CodecVersion::Version8);
    EXPECT_EQ(CodecVersionOf(""), CodecVersion::Version8);
}

struct FormatCase : test::NamedCase {
    std::size_t at;
    std::uint16_t tag;
    std::uint16_t channels;
    bool found;
};

class FindAudioFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FindAudioFormatTest, SearchesTheFirst4096Positions)
{
    const FormatCase& c = GetParam();
    ByteWriter w;
    // 8192 bytes, so that a record at the last searched position still fits whole.
    w.Resize(8192);
    // The fifth field, 0, is not in the expected record, and 0xABCD1234 comes back as its low 16
    // bits, 0x1234.
    test::PutFormatRecord(w, c.at, {c.tag, c.channels, 44100, 0x1F40, 0, 0xFFF0, 0x000F, 0xABCD1234});
    SpanSource input(w.Bytes());
    const std::optional<WmaFormatRecord> record = FindAudioFormat(input);
    ASSERT_EQ(record.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(*record, (WmaFormatRecord{c.channels, 44100, 0x1F40, 0xFFF0, 0x000F, 0x1234}));
    }
}

// Positions 0 to 4095 are searched, so 4096 is just past the range.
INSTANTIATE_TEST_SUITE_P(Records, FindAudioFormatTest, testing::Values(
    FormatCase{"MonoAtTheStart", 0, 0x0161, 1, true},
    FormatCase{"StereoAtTheLastPosition", 4095, 0x0161, 2, true},
    FormatCase{"PastTheSearch", 4096, 0x0161, 2, false},
    FormatCase{"SixChannels", 100, 0x0161, 6, false},
    FormatCase{"AnotherFormatTag", 100, 0x0162, 2, false}),
    test::CaseName);

TEST(FindAudioFormatTest, EarlierPatternWinsAndFieldsPastTheEndAreZero)
{
    ByteWriter w;
    // Bytes 10 to 13 hold tag 0x0161 and two channels, a pattern that begins before the full
    // record written at 14.
    w.Put8(0, 0).PutBytes(10, std::array<std::uint8_t, 4>{0x61, 0x01, 0x02, 0x00}.data(), 4);
    w.Put16(14, 0x0161).Put16(16, 1).Put32(18, 8000);
    SpanSource input(w.Bytes());
    const std::optional<WmaFormatRecord> record = FindAudioFormat(input);
    ASSERT_TRUE(record);
    // The two channels come from the earlier pattern at 10, not from the record at 14, which has
    // one.
    EXPECT_EQ(record->Channels, 2);
    EXPECT_EQ(record->SamplesPerSec, 0x00010161u);  // the later record's first bytes
    EXPECT_EQ(record->SuperBlockAlignLow, 0);     // past the end of the 22-byte file
}

}  // namespace
}  // namespace tavolin
