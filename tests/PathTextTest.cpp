#include "conversion/OutputName.h"
#include "platform/AsciiCase.h"
#include "platform/PathText.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

struct PathCase : test::NamedCase {
    const char* input;
    CodePage codePage;
    const char* output;
    const char* extension;
};

class PathTextTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, OutputPathAndExtension)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(WaveOutputPath(c.input, c.codePage), c.output);
    EXPECT_EQ(ExtractFileExt(c.input, c.codePage), c.extension);
}

// "\x95\x5C" is a Shift-JIS character whose trail byte is "\": in CP932 it hides
// nothing, so "a.\x95\x5C" has an extension there and none when read byte by byte.
INSTANTIATE_TEST_SUITE_P(Paths, PathTextTest, testing::Values(
    PathCase{"WmaInAFolder", "D:\\music\\song.wma", CodePage::Utf8, "D:\\music\\song__wma.wav", ".wma"},
    PathCase{"UpperCaseExtension", "D:\\music\\song.WMA", CodePage::Utf8, "D:\\music\\song__wma.wav", ".WMA"},
    PathCase{"DotInTheFolderOnly", "D:\\music.old\\song", CodePage::Utf8, "D:\\music.old\\song__wma.wav", ""},
    PathCase{"ExtensionOnAFolder", "D:\\a.wma\\song", CodePage::Utf8, "D:\\a.wma\\song__wma.wav", ""},
    PathCase{"DriveRelativeDoubleExtension", "C:song.wma.bak", CodePage::Utf8, "C:song.wma__wma.wav", ".bak"},
    PathCase{"DotInAPosixFolder", "/home/a.b/song", CodePage::Utf8, "/home/a.b/song__wma.wav", ""},
    PathCase{"Utf8Name", "/home/a/\xE6\x9B\xB2.wma", CodePage::Utf8, "/home/a/\xE6\x9B\xB2__wma.wav", ".wma"},
    PathCase{"Empty", "", CodePage::Utf8, "__wma.wav", ""},
    PathCase{"Cp932TrailBackslashInTheExtension", "D:\\a.\x95\x5C", CodePage::Cp932, "D:\\a__wma.wav", ".\x95\x5C"},
    PathCase{"Utf8ReadsTheTrailByteAsABackslash", "D:\\a.\x95\x5C", CodePage::Utf8, "D:\\a.\x95\x5C__wma.wav", ""},
    PathCase{"Cp932TrailBackslashInAFolder", "D:\\\x95\x5C\\song.wma", CodePage::Cp932, "D:\\\x95\x5C\\song__wma.wav", ".wma"},
    PathCase{"Cp932TrailBackslashInTheName", "\x83\x5C.wma", CodePage::Cp932, "\x83\x5C__wma.wav", ".wma"},
    // A lead byte before a byte that cannot trail it stands alone: "." and "/" still delimit,
    // so the output stays in the input's own folder ("\xE3\x81\x82" is a UTF-8 folder name).
    PathCase{"Cp932LeadByteBeforeADot", "D:\\a\x83.", CodePage::Cp932, "D:\\a\x83__wma.wav", "."},
    PathCase{"Cp932LeadByteBeforeUtf8Folder", "/home/v1.0\xE3\x81\x82/track", CodePage::Cp932, "/home/v1.0\xE3\x81\x82/track__wma.wav", ""}),
    test::CaseName);

TEST(PathTextTest, LowerCaseTouchesAsciiLettersOnly)
{
    EXPECT_EQ(LowerCaseAscii(".WmA"), ".wma");
    EXPECT_EQ(LowerCaseAscii("\x82\x60Z\xC3\x89"), "\x82\x60z\xC3\x89");
}

}  // namespace
}  // namespace tavolin
