#include "tests/support/NamedCase.h"
#include "texts/Messages.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

struct TextCase : test::NamedCase {
    std::string text;  // as the catalogue makes it
    std::string expected;
};

const std::string kPath = "D:\\\x95\x5C/a b.wma";

std::string Text(ErrorKind kind) { return ErrorText(PlatformError(kind, kPath)); }
std::string Text(ConversionErrorKind kind) { return ErrorText(ConversionError(kind, kPath, "in.wma")); }

class ErrorTextTest : public testing::TestWithParam<TextCase> {};

// The path goes into the text only when the text is built, unchanged, whatever its bytes.
TEST_P(ErrorTextTest, BuildsItsTextAroundThePaths)
{
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorTextTest, testing::Values(
    TextCase{"Open", Text(ErrorKind::Open), "ファイル " + kPath + " は開けません"},
    TextCase{"Create", Text(ErrorKind::Create), "ファイル " + kPath + " を作成できません"},
    TextCase{"Write", Text(ErrorKind::Write), "ファイル " + kPath + " に書き込めません"},
    TextCase{"Read", Text(ErrorKind::Read), "ファイル " + kPath + " を読み込めません"},
    TextCase{"InputTooLarge", Text(ConversionErrorKind::InputTooLarge), "ファイル " + kPath + " は 4 GiB 以上あるため変換できません"},
    TextCase{"OutputTooLarge", Text(ConversionErrorKind::OutputTooLarge), "ファイル " + kPath + " は 4 GiB 以上になるため作成できません"},
    // Only the fault between the two files names the input as well.
    TextCase{"ReplacesInput", Text(ConversionErrorKind::ReplacesInput), "出力 " + kPath + " は入力 in.wma を置き換えることになるため作成できません"},
    // The arithmetic and memory errors name no file.
    TextCase{"ZeroDivide", Text(ConversionErrorKind::ZeroDivide), "0 による浮動小数点数除算"},
    TextCase{"InvalidFloatOperation", Text(ConversionErrorKind::InvalidFloatOperation), "不正な浮動小数点数演算命令"},
    TextCase{"Range", Text(ConversionErrorKind::Range), "範囲チェックエラー"},
    TextCase{"OutOfMemory", Text(ConversionErrorKind::OutOfMemory), "メモリが足りません"}),
    test::CaseName);

TEST(ErrorReportTextTest, FullStopFollowsTextsEndingAfterTheDot)
{
    EXPECT_EQ(ErrorReportText("ファイル  は開けません"), "ファイル  は開けません.");
    EXPECT_EQ(ErrorReportText("range"), "range.");
    EXPECT_EQ(ErrorReportText("done."), "done.");
    EXPECT_EQ(ErrorReportText("a-"), "a-");
    EXPECT_EQ(ErrorReportText(""), "");
}

}  // namespace
}  // namespace tavolin
