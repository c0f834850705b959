#include "cli/ConsoleText.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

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
        // "ソ" and "表" end in 0x5C, "\" in ASCII: the pair is one character, kept.
        ShownCase{{"Cp932TrailBackslashKept"}, CodePage::Cp932, "\x83\x5C\x95\x5C.wma", "\x83\x5C\x95\x5C.wma"},
        ShownCase{{"Cp932HalfWidthKatakanaKept"}, CodePage::Cp932, "\xB1\xDF", "\xB1\xDF"},
        ShownCase{{"Cp932LeadWithoutTrail"}, CodePage::Cp932, "\x83\x1B[2J\x83", "\\x83\\x1B[2J\\x83"},
        ShownCase{{"Cp932BytesNoCharacterHas"}, CodePage::Cp932, "\x80\xA0\xFD\xFF", "\\x80\\xA0\\xFD\\xFF"},
        // Shift-JIS has no C1 characters; their bytes lead a double-byte character.
        ShownCase{{"Cp932ControlsEscaped"}, CodePage::Cp932, "a\n\x7F", "a\\n\\x7F"}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
