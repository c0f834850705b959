#include "platform/PlatformError.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

struct TextCase : test::NamedCase {
    ErrorKind kind;
    std::string text;
};

const std::string kPath = "D:\\\x95\x5C/a b.wma";

class PlatformErrorTextTest : public testing::TestWithParam<TextCase> {};

// The path goes into the text only when the text is built, unchanged, whatever its bytes.
TEST_P(PlatformErrorTextTest, BuildsItsTextAroundThePath)
{
    const PlatformError error(GetParam().kind, kPath, "in.wma");
    EXPECT_EQ(error.Kind(), GetParam().kind);
    EXPECT_EQ(error.Path(), kPath);
    EXPECT_EQ(error.Text(), GetParam().text);
    EXPECT_STREQ(error.what(), GetParam().text.c_str());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlatformErrorTextTest, testing::Values(
    TextCase{"Open", ErrorKind::Open, "ファイル " + kPath + " は開けません"},
    TextCase{"Create", ErrorKind::Create, "ファイル " + kPath + " を作成できません"},
    TextCase{"Write", ErrorKind::Write, "ファイル " + kPath + " に書き込めません"},
    TextCase{"Read", ErrorKind::Read, "ファイル " + kPath + " を読み込めません"},
    TextCase{"InputTooLarge", ErrorKind::InputTooLarge, "ファイル " + kPath + " は 4 GiB 以上あるため変換できません"},
    TextCase{"OutputTooLarge", ErrorKind::OutputTooLarge, "ファイル " + kPath + " は 4 GiB 以上になるため作成できません"},
    // Only the fault between the two files names the input as well.
    TextCase{"ReplacesInput", ErrorKind::ReplacesInput, "出力 " + kPath + " は入力 in.wma を置き換えることになるため作成できません"},
    // The arithmetic and memory errors name no file.
    TextCase{"ZeroDivide", ErrorKind::ZeroDivide, "0 による浮動小数点数除算"},
    TextCase{"InvalidFloatOperation", ErrorKind::InvalidFloatOperation, "不正な浮動小数点数演算命令"},
    TextCase{"Range", ErrorKind::Range, "範囲チェックエラー"},
    TextCase{"OutOfMemory", ErrorKind::OutOfMemory, "メモリが足りません"}),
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
