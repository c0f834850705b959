#include "conversion/AsfProbes.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteWriter;
using test::TempDir;

// A codec list entry behind a marker at `at`: type, name length in units, then the name.
void PutEntry(ByteWriter& w, std::size_t at, std::uint16_t type, std::uint16_t units, const std::string& name)
{
    w.PutGuid(at, CodecMarker).Put32(at + 16, 1).Put16(at + 20, type).Put16(at + 22, units).PutUtf16(at + 24, name);
}

std::string CodecNameOf(const ByteWriter& w)
{
    TempDir dir;
    test::WriteFile(dir.File("in"), w.Bytes());
    InputFile input(dir.File("in"));
    return FindCodecName(input);
}

struct CodecCase {
    const char* what;
    std::function<void(ByteWriter&)> build;
    std::string name;
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.what; }

class FindCodecNameTest : public testing::TestWithParam<CodecCase> {};

TEST_P(FindCodecNameTest, FindsTheFirstAudioEntry)
{
    ByteWriter w;
    w.Resize(64);
    GetParam().build(w);
    EXPECT_EQ(CodecNameOf(w), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Entries, FindCodecNameTest, testing::Values(
    CodecCase{"unaligned audio entry",
              [](ByteWriter& w) { PutEntry(w, 3, 2, 4, "WMA"); }, "WMA"},
    CodecCase{"video first entry passed over, later marker found",
              // The later marker starts 23 bytes on, inside the skipped entry's name.
              [](ByteWriter& w) { PutEntry(w, 0, 1, 4, "VID"); PutEntry(w, 23, 2, 3, "ab"); }, "ab"},
    CodecCase{"name length 1 passed over: search goes on 25 bytes after the marker",
              [](ByteWriter& w) { PutEntry(w, 0, 2, 1, ""); PutEntry(w, 25, 2, 2, "x"); }, "x"},
    CodecCase{"negative name length passed over",
              [](ByteWriter& w) { PutEntry(w, 0, 2, 0x8000, "zz"); PutEntry(w, 30, 2, 2, "y"); }, "y"},
    CodecCase{"a zero unit stays in the name",
              [](ByteWriter& w) { PutEntry(w, 0, 2, 4, "a"); w.Put16(26, 0x0100).Put16(28, 'c'); },
              std::string("a\0c", 3)},
    CodecCase{"high bytes dropped",
              [](ByteWriter& w) { PutEntry(w, 0, 2, 3, ""); w.Put16(24, 0x3041).Put16(26, 0x0142); }, "AB"},
    CodecCase{"no marker", [](ByteWriter&) {}, ""},
    CodecCase{"marker as the last 16 bytes: its entry reads as zero, no name",
              [](ByteWriter& w) { w.Resize(48).PutGuid(32, CodecMarker); }, ""},
    CodecCase{"marker cut by the end is not found",
              [](ByteWriter& w) { w.PutGuid(50, CodecMarker).Resize(65); }, ""},
    CodecCase{"name running past the end reads as zeros",
              [](ByteWriter& w) { w.Resize(0); PutEntry(w, 0, 2, 5, "ab"); w.Resize(26); },
              std::string("a\0\0\0", 4)}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(VersionIndexOfTest, OnlyTheExactPhraseGivesVersion9)
{
    EXPECT_EQ(VersionIndexOf("Windows Media Audio 9.1"), 1);
    EXPECT_EQ(VersionIndexOf("Media Audio 9"), 1);
    EXPECT_EQ(VersionIndexOf("Windows Media Audio V8"), 0);
    EXPECT_EQ(VersionIndexOf("windows media audio 9"), 0);
    EXPECT_EQ(VersionIndexOf(""), 0);
}

struct FormatCase {
    std::size_t at;
    std::uint16_t tag;
    std::uint16_t channels;
    bool found;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << "tag " << c.tag << ", " << c.channels << " channels at " << c.at;
}

class FindAudioFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FindAudioFormatTest, SearchesTheFirst4096Positions)
{
    const FormatCase& c = GetParam();
    ByteWriter w;
    w.Resize(8192).Put16(c.at, c.tag).Put16(c.at + 2, c.channels).Put32(c.at + 4, 44100).Put32(c.at + 8, 0x1F40);
    w.Put16(c.at + 14, 0xFFF0).Put16(c.at + 22, 0x000F).Put32(c.at + 24, 0xABCD1234);
    TempDir dir;
    test::WriteFile(dir.File("in"), w.Bytes());
    InputFile input(dir.File("in"));
    TWmaStreamInfo info;
    ASSERT_EQ(FindAudioFormat(input, info), c.found);
    if (c.found) {
        EXPECT_EQ(info.Channels, c.channels);
        EXPECT_EQ(info.SamplesPerSec, 44100u);
        EXPECT_EQ(info.AvgBytesPerSec, 0x1F40u);
        EXPECT_EQ(info.BitsPerSample, 0xFFF0);
        EXPECT_EQ(info.EncodeOptions, 0x000F);
        EXPECT_EQ(info.SuperBlockAlignLow, 0x1234);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, FindAudioFormatTest, testing::Values(
    FormatCase{0, 0x0161, 1, true},
    FormatCase{4095, 0x0161, 2, true},
    FormatCase{4096, 0x0161, 2, false},
    FormatCase{100, 0x0161, 6, false},
    FormatCase{100, 0x0162, 2, false}));

TEST(FindAudioFormatTest, EarlierPatternWinsAndFieldsPastTheEndAreZero)
{
    ByteWriter w;
    w.Put8(0, 0).PutBytes(10, std::array<std::uint8_t, 4>{0x61, 0x01, 0x02, 0x00}.data(), 4);
    w.Put16(14, 0x0161).Put16(16, 1).Put32(18, 8000);
    TempDir dir;
    test::WriteFile(dir.File("in"), w.Bytes());
    InputFile input(dir.File("in"));
    TWmaStreamInfo info;
    ASSERT_TRUE(FindAudioFormat(input, info));
    EXPECT_EQ(info.Channels, 2);
    EXPECT_EQ(info.SamplesPerSec, 0x00010161u);  // the later record's first bytes
    EXPECT_EQ(info.SuperBlockAlignLow, 0);     // past the end of the 22-byte file
}

}  // namespace
}  // namespace tavolin
