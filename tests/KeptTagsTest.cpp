// With the tags kept, the output carries the input's length and tags where WAVE readers
// look (read back here with TagLib's WAVE reader), and the same blocks as without.
#include "texts/Messages.h"
#include "conversion/WaveHeader.h"
#include "tests/support/AsfObjects.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TaggedInput.h"
#include "tests/support/TestFiles.h"

#include <asffile.h>
#include <attachedpictureframe.h>
#include <id3v2tag.h>
#include <infotag.h>
#include <tbytevectorstream.h>
#include <wavfile.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavolin {
namespace {

using test::ByteVector;
using test::Utf16Text;

// One picture as a reader reports it; the defaulted == lets the input's WM/Picture list be
// compared with the output's APIC frames element by element and in order.
struct Picture {
    int type = 0;
    std::string mimeType;
    ByteVector data;
    bool operator==(const Picture&) const = default;
};

// What a reader shows of a file: the text as UTF-8, the length in milliseconds.
struct Shown {
    // Text fields hold UTF-8 from Utf8 below, so they compare directly with the u8 literals in the
    // cases.
    std::string title, artist, album;
    int lengthMs = 0;
    std::vector<Picture> pictures;
};

// Copies test bytes into TagLib's buffer type; the size is cast to unsigned int because that is
// the length type this constructor takes.
TagLib::ByteVector Bytes(const ByteVector& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size())};
}

// The reverse copy, so pictures read by TagLib compare with kCover and the input's pictures.
ByteVector Bytes(const TagLib::ByteVector& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string Utf8(const TagLib::String& text)
{
    // The true argument asks TagLib for UTF-8 rather than Latin-1, so Japanese and non-BMP text
    // survive the comparison.
    return text.to8Bit(true);
}

// Reads the input through TagLib's ASF reader from memory; pictures come from every WM/Picture
// attribute in the order the tag lists them.
Shown ShownOfInput(const ByteVector& input)
{
    // The stream is declared before the file so it outlives the file that reads from it.
    TagLib::ByteVectorStream stream(Bytes(input));
    TagLib::ASF::File file(&stream);
    Shown shown{Utf8(file.tag()->title()), Utf8(file.tag()->artist()), Utf8(file.tag()->album()),
                file.audioProperties()->lengthInMilliseconds(), {}};
    for (const TagLib::ASF::Attribute& attribute : file.tag()->attribute("WM/Picture")) {
        const TagLib::ASF::Picture picture = attribute.toPicture();
        shown.pictures.push_back({picture.type(), Utf8(picture.mimeType()), Bytes(picture.picture())});
    }
    return shown;
}

// The output's two forms, each as TagLib's WAVE reader takes it.
struct OutputForms {
    // id3 comes from the ID3v2 chunk and info from the RIFF INFO list; only id3 gets pictures, so
    // info.pictures stays empty.
    Shown id3, info;
};

OutputForms ShownOfOutput(const ByteVector& output)
{
    TagLib::ByteVectorStream stream(Bytes(output));
    TagLib::RIFF::WAV::File file(&stream);
    // Both forms take the same length, read once from the WAVE audio properties.
    const int lengthMs = file.audioProperties()->lengthInMilliseconds();
    const TagLib::ID3v2::Tag& id3 = *file.ID3v2Tag();
    const TagLib::RIFF::Info::Tag& info = *file.InfoTag();
    OutputForms forms{{Utf8(id3.title()), Utf8(id3.artist()), Utf8(id3.album()), lengthMs, {}},
                      {Utf8(info.title()), Utf8(info.artist()), Utf8(info.album()), lengthMs, {}}};
    for (const TagLib::ID3v2::Frame* frame : id3.frameList("APIC")) {
        const auto& picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame&>(*frame);
        forms.id3.pictures.push_back({picture.type(), Utf8(picture.mimeType()), Bytes(picture.picture())});
    }
    return forms;
}

// The data chunk's bytes, the blocks, wherever the header ends and whatever follows them.
ByteVector DataChunk(const ByteVector& wave)
{
    const std::string bytes(wave.begin(), wave.end());
    // Searching from offset 12 skips the RIFF id, size and WAVE form type; the first later "data"
    // is taken as the chunk id.
    const std::size_t at = bytes.find("data", 12);
    // No "data", or too few bytes left for its 4-byte size, gives an empty result.
    if (at == std::string::npos || at + 8 > wave.size())
        return {};
    // Little-endian 32-bit size: bytes 00 10 00 00 give 4096; the top byte is widened to size_t
    // before the 24-bit shift so it cannot overflow int.
    const std::size_t size = wave[at + 4] | wave[at + 5] << 8 | wave[at + 6] << 16 | std::size_t{wave[at + 7]} << 24;
    const auto start = wave.begin() + static_cast<std::ptrdiff_t>(at + 8);
    // A size past the end is clamped: a declared 4096 with 1000 bytes following yields 1000 bytes.
    return ByteVector(start, start + static_cast<std::ptrdiff_t>(std::min(size, wave.size() - at - 8)));
}

std::vector<std::string> TagLogLines(const test::BytesRun& run)
{
    std::vector<std::string> lines;
    // Only lines starting with "tag " are kept, the ones that report tags left out.
    for (const std::string& line : run.outlets.log)
        if (line.rfind("tag ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Both runs end well, with the same blocks; the one with the tags is the one returned.
test::BytesRun RunBothWays(const ByteVector& input)
{
    const test::BytesRun bare = test::RunInMemory(input);
    // The second run keeps the tags; the first, without options, is the reference for the audio.
    test::BytesRun kept = test::RunInMemory(input, RunOptions{true});
    EXPECT_EQ(kept.Ending(), NoticeText(Notice::End));
    EXPECT_TRUE(bare.output && kept.output);
    if (bare.output && kept.output) {
        // The bare output is a fixed kWaveHeaderSize header followed only by blocks, so its
        // remainder must equal the tagged output's data chunk wherever that chunk sits.
        EXPECT_EQ(DataChunk(*kept.output), ByteVector(bare.output->begin() + kWaveHeaderSize, bare.output->end()));
    }
    return kept;
}

struct CorpusCase : test::NamedCase {
    // A file name resolved by test::CorpusFile.
    const char* file;
};

class CorpusTagsTest : public testing::TestWithParam<CorpusCase> {};

// Both forms show what TagLib reads of the input; ID3v2 also its pictures; and the
// fact chunk its length, to the millisecond or two that rounding to a sample costs.
TEST_P(CorpusTagsTest, OutputShowsTheInputsTagsLengthAndPictures)
{
    const ByteVector input = test::ReadFile(test::CorpusFile(GetParam().file));
    const Shown in = ShownOfInput(input);
    const test::BytesRun run = RunBothWays(input);
    ASSERT_TRUE(run.output);
    const OutputForms out = ShownOfOutput(*run.output);
    for (const Shown* form : {&out.id3, &out.info}) {
        EXPECT_EQ(form->title, in.title);
        EXPECT_EQ(form->artist, in.artist);
        EXPECT_EQ(form->album, in.album);
        // Up to 2 ms of difference is allowed, since the length is rounded to a sample.
        EXPECT_LE(std::abs(form->lengthMs - in.lengthMs), 2);
    }
    EXPECT_EQ(out.id3.pictures, in.pictures);
    // Every corpus file is expected to come through with no tag left out.
    EXPECT_EQ(TagLogLines(run), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTagsTest, testing::Values(
    CorpusCase{"SeveralPictures", "tinytag-multiple_values_images.wma"},
    CorpusCase{"Grouping", "tinytag-grouping.wma"},
    CorpusCase{"XmpData", "tinytag-xmp_data.wma"},
    CorpusCase{"InvalidTrackNumber", "tinytag-wma_invalid_track_number.wma"},
    CorpusCase{"FixedStride", "mutagen-silence-1.wma"},
    CorpusCase{"FixedStrideCutShort", "mutagen-issue_29.wma"}),
    test::CaseName);

ByteVector Description(const std::u16string& title)
{
    // A content description with the given title, a fixed artist and the other two fields empty.
    return test::ContentDescriptionObject(Utf16Text(title), Utf16Text(u"アーティスト"), {}, {});
}

ByteVector Album(const std::u16string& album)
{
    return test::ExtendedContentDescriptionObject({{u"WM/AlbumTitle", 0, Utf16Text(album)}});
}

// Built once and used both to write the Cover input and as its expected picture.
const ByteVector kCover = test::CoverBytes();

ByteVector Pictures(const ByteVector& value)
{
    return test::ExtendedContentDescriptionObject({{u"WM/Picture", 1, value}});
}

// Its title's length past the object's end, and past the Header Object's.
ByteVector TitleRunningOver(ByteVector description)
{
    // Bytes 24 and 25 follow the object's 16-byte GUID and 8-byte size; setting both to 0xFF
    // claims a 65535-byte title.
    description[24] = description[25] = 0xFF;
    return description;
}

using Objects = std::vector<ByteVector>;

struct DamageCase : test::NamedCase {
    // A function, so each run builds its own objects when the test executes.
    std::function<Objects()> tagObjects;
    // Compared only with the ID3v2 form, and its length exactly, unlike the corpus tolerance.
    Shown shown;  // by the ID3v2 chunk
    // The exact "tag " log lines expected, in order; empty when nothing is left out.
    std::vector<std::string> logged;
};

class FixtureTagsTest : public testing::TestWithParam<DamageCase> {};

// What cannot be read is left out and logged; the rest, and the audio, come through.
TEST_P(FixtureTagsTest, KeepsWhatCanBeReadAndLogsTheRest)
{
    const DamageCase& c = GetParam();
    const test::BytesRun run = RunBothWays(test::TaggedInput(c.tagObjects()));
    ASSERT_TRUE(run.output);
    const Shown shown = ShownOfOutput(*run.output).id3;
    EXPECT_EQ(shown.title, c.shown.title);
    EXPECT_EQ(shown.artist, c.shown.artist);
    EXPECT_EQ(shown.album, c.shown.album);
    EXPECT_EQ(shown.lengthMs, c.shown.lengthMs);
    EXPECT_EQ(shown.pictures, c.shown.pictures);
    EXPECT_EQ(TagLogLines(run), c.logged);
}

// The UTF-8 form of the artist that Description always writes.
const std::string kArtist = "アーティスト";

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTagsTest, testing::Values(
    DamageCase{"JapaneseTitle", [] { return Objects{Description(u"日本語の題名"), Album(u"アルバム")}; },
               {"日本語の題名", kArtist, "アルバム", 500, {}}, {}},
    DamageCase{"NoTags", [] { return Objects{}; }, {"", "", "", 500, {}}, {}},
    DamageCase{"TitleBeyondTheBasicPlane", [] { return Objects{Description(u"\U0001F3B5 音")}; },
               {"\U0001F3B5 音", kArtist, "", 500, {}}, {}},
    DamageCase{"LoneHighSurrogate", [] { return Objects{Description(u"a\xD83C" "b"), Album(u"アルバム")}; },
               {"", kArtist, "アルバム", 500, {}}, {"tag left out: TITLE"}},
    DamageCase{"LoneLowSurrogate", [] { return Objects{Description(u"題"), Album(u"\xDF75")}; },
               {"題", kArtist, "", 500, {}}, {"tag left out: ALBUM"}},
    DamageCase{"Cover", [] { return Objects{Pictures(test::PictureValue(3, u"image/png", u"表", kCover))}; },
               {"", "", "", 500, {{3, "image/png", kCover}}}, {}},
    DamageCase{"PictureLongerThanItsValue",
               [] {
                   ByteVector value = test::PictureValue(3, u"image/png", u"", kCover);
                   // Raising byte 1 by one makes the value claim one more picture byte than it
                   // holds; the picture is dropped while the title still comes through.
                   value[1] = static_cast<std::uint8_t>(value[1] + 1);
                   return Objects{Description(u"題"), Pictures(value)};
               },
               {"題", kArtist, "", 500, {}}, {"tag left out: WM/Picture"}},
    DamageCase{"TitleLengthPastTheHeader", [] { return Objects{TitleRunningOver(Description(u"題")), Album(u"盤")}; },
               {"", "", "", 500, {}}, {"tag left out: ASF header"}}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
