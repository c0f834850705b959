// Running the conversion from the window with 実行: the boxes it shows and what
// the window keeps afterwards.
#include "tests/support/ExpectedLog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/ModalDriver.h"

#include <gtest/gtest.h>

namespace tavolin::ui::win32::test {
namespace {

using Lines = std::vector<std::string>;
using tavolin::test::WmaFixture;

Lines LogLines(const TForm1& form)
{
    Lines lines;
    std::string text = CaptionOf(form.Memo1);
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
        lines.push_back(text.substr(0, end));
    return lines;
}

void Drop(TForm1& form, const std::string& path)
{
    SendMessageW(form.Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
}

void PressRun(TForm1& form) { SendMessageW(form.Button2, BM_CLICK, 0, 0); }

TEST(RunningTest, RunWithoutAPathReportsTheOpenError)
{
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;

    PressRun(form);

    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0], "ファイル  は開けません.", true);
    EXPECT_TRUE(IsWindowEnabled(form.Handle));
}

// After a whole run of another file, so that every control's earlier state is there
// to be replaced: what the run shows reaches Label3, RadioGroup1 and Memo1, and the
// version read back from RadioGroup1 decides the copy.
TEST(RunningTest, ShowsTheNoticeCodecVersionAndLogInTheControls)
{
    tavolin::test::TempDir dir;
    const WmaFixture fixture = tavolin::test::VersionEightFixture();
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;
    tavolin::test::WriteFile(dir.File("earlier.wma"), WmaFixture().Build());
    Drop(form, dir.File("earlier.wma"));
    PressRun(form);
    ASSERT_EQ(form.RadioGroup1->ItemIndex(), 1);
    tavolin::test::WriteFile(dir.File("song.wma"), fixture.Build());
    Drop(form, dir.File("song.wma"));

    PressRun(form);

    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[1], "end", false);
    EXPECT_EQ(CaptionOf(form.Label3), fixture.codecName);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(LogLines(form), tavolin::test::ExpectedLog(fixture));
    EXPECT_EQ(CaptionOf(form.Label1), dir.File("song.wma"));
    const auto wave = tavolin::test::ReadFile(dir.File("song__wma.wav"));
    ASSERT_GE(wave.size(), 56u);
    EXPECT_EQ(tavolin::test::ByteVector(wave.begin() + 56, wave.end()), fixture.ExpectedBlocks());
}

}  // namespace
}  // namespace tavolin::ui::win32::test
