#include "cli/ConsoleText.h"
#include "platform/TextEncoding.h"
#include "tests/support/NamedCase.h"
#ifndef _WIN32
#include "tests/support/TestLocales.h"
#endif

#include <gtest/gtest.h>
#include <memory>

namespace tavolin {
namespace {

struct ShownCase : test::NamedCase {
    CodePage codePage;
    std::string text;
    std::string shown;
};

class ConsoleTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ConsoleTextTest, ShowsWhatDrivesTheTerminalAsEscapes)
{
    EXPECT_EQ(ConsoleText(GetParam().text, GetParam().codePage), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleTextTest,
    testing::Values(
        ShownCase{{"JapaneseAndPunctuationKept"}, CodePage::Utf8, "/曲/a b\\c~.wma", "/曲/a b\\c~.wma"},
        ShownCase{{"TitleSequence"}, CodePage::Utf8, "\x1B]0;x\x07", "\\x1B]0;x\\a"},
        ShownCase{{"NewlineTabAndCarriageReturn"}, CodePage::Utf8, "a\nb\tc\r", "a\\nb\\tc\\r"},
        ShownCase{{"NulAndDel"}, CodePage::Utf8, std::string("a\0\x7F", 3), "a\\x00\\x7F"},
        ShownCase{{"C1ControlInUtf8"}, CodePage::Utf8, "a\xC2\x9B" "b\xC2\xA0", "a\\xC2\\x9Bb\xC2\xA0"},
        // A stray continuation byte, a byte UTF-8 never uses, an overlong "/", a surrogate, a cut character.
        ShownCase{{"InvalidUtf8"}, CodePage::Utf8, "\x80\xFF\xC0\xAF\xED\xA0\x80\xE6\x9B",
                  "\\x80\\xFF\\xC0\\xAF\\xED\\xA0\\x80\\xE6\\x9B"},
        ShownCase{{"Utf8CutByAControl"}, CodePage::Utf8, "\xE6\x9B\x1B", "\\xE6\\x9B\\x1B"},
        ShownCase{{"FourByteUtf8Kept"}, CodePage::Utf8, "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
        // U+2028 and U+2029 break a line as a newline does.
        ShownCase{{"LineAndParagraphSeparators"}, CodePage::Utf8, "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\xE2\\x80\\xA8b\\xE2\\x80\\xA9"},
        // "ソ" and "表" end in 0x5C, "\" in ASCII: the pair is one character, kept.
        ShownCase{{"Cp932TrailBackslashKept"}, CodePage::Cp932, "\x83\x5C\x95\x5C.wma", "\x83\x5C\x95\x5C.wma"},
        ShownCase{{"Cp932HalfWidthKatakanaKept"}, CodePage::Cp932, "\xB1\xDF", "\xB1\xDF"},
        ShownCase{{"Cp932LeadWithoutTrail"}, CodePage::Cp932, "\x83\x1B[2J\x83", "\\x83\\x1B[2J\\x83"},
        ShownCase{{"Cp932BytesNoCharacterHas"}, CodePage::Cp932, "\x80\xA0\xFD\xFF", "\\x80\\xA0\\xFD\\xFF"},
        // A lead and a trail byte that the table assigns nothing: both bytes; "①" beside them is kept.
        ShownCase{{"Cp932UnassignedPair"}, CodePage::Cp932, "\x85\x9B[2J\x87\x40", "\\x85\\x9B[2J\x87\x40"},
        ShownCase{{"AsciiHasNoByteAbove7F"}, CodePage::Ascii, "a\xC3\x9B\xE9", "a\\xC3\\x9B\\xE9"},
        // Shift-JIS has no C1 characters; their bytes lead a double-byte character.
        ShownCase{{"Cp932ControlsEscaped"}, CodePage::Cp932, "a\n\x7F", "a\\n\\x7F"}),
    test::CaseName);

#ifndef _WIN32
struct LocaleCase : test::NamedCase {
    const char* locale;
    CodePage codePage;  // the one the locale gives
    std::string text;
    std::string shown;
    std::string ownText;  // one of the program's texts
    std::string ownShown;
};

// The locales' character sets, made once for the suite.
class LocaleTest : public testing::TestWithParam<LocaleCase> {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<test::TempDir>();
        test::MakeLocale(*folder, "latin1", "en_US", "ISO-8859-1");
        test::MakeLocale(*folder, "sjis", "ja_JP", "SHIFT_JIS");
        test::MakeLocale(*folder, "eucjp", "ja_JP", "EUC-JP");
        test::MakeLocale(*folder, "koi8r", "ru_RU", "KOI8-R");
    }
    static void TearDownTestSuite() { folder.reset(); }

    static std::unique_ptr<test::TempDir> folder;
};

std::unique_ptr<test::TempDir> LocaleTest::folder;

// As the converter starts: the code page from the locale, the console's text decoded in it,
// and the program's own texts in it, a "?" for each character it lacks.
TEST_P(LocaleTest, ConsoleTextIsDecodedInTheLocalesCharacterSet)
{
    const LocaleCase& c = GetParam();
    const test::LocaleScope scope(*folder, c.locale);
    ASSERT_TRUE(scope.Set()) << c.locale;
    EXPECT_EQ(SystemCodePage(), c.codePage);
    EXPECT_EQ(ConsoleText(c.text, SystemCodePage()), c.shown);
    EXPECT_EQ(InCodePage(c.ownText, SystemCodePage()), c.ownShown);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    testing::Values(
        // "Û" in UTF-8 is "Ã" and the C1 control CSI in ISO-8859-1; "é" and a no-break space are kept.
        LocaleCase{{"Latin1"}, "latin1", CodePage::Locale, "\xC3\x9B\xE9\xA0\x85", "\xC3\\x9B\xE9\xA0\\x85",
                   "曲 é", "? \xE9"},
        LocaleCase{{"ShiftJis"}, "sjis", CodePage::Cp932, "\x85\x9B\x83\x5C\x1B", "\\x85\\x9B\x83\x5C\\x1B", "①",
                   "\x87\x40"},
        // "あ" is kept; a single shift that no katakana byte follows is no character.
        LocaleCase{{"EucJp"}, "eucjp", CodePage::Locale, "\xA4\xA2\x8E\x1B", "\xA4\xA2\\x8E\\x1B", "曲", "\xB6\xCA"},
        // KOI8-R draws boxes with 0x80 to 0x9F, which a terminal takes for C1 controls; "а" is kept.
        LocaleCase{{"Koi8r"}, "koi8r", CodePage::Locale, "\x9B\xC1", "\\x9B\xC1", "я", "\xD1"},
        LocaleCase{{"C"}, "C", CodePage::Ascii, "\xC3\x9B" "a", "\\xC3\\x9Ba", "曲 a", "? a"},
        LocaleCase{{"Posix"}, "POSIX", CodePage::Ascii, "\xE6\x9B\xB2", "\\xE6\\x9B\\xB2", "曲", "?"}),
    test::CaseName);
#endif

}  // namespace
}  // namespace tavolin
