// Running the conversion from the window with 実行: the boxes it shows and what
// the window keeps afterwards.
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/ModalDriver.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tavolin::ui::win32::test {
namespace {

using Lines = std::vector<std::string>;
using tavolin::test::WmaFixture;

Lines ExpectedLog(const WmaFixture& f)
{
    char rate[16];
    std::snprintf(rate, sizeof rate, "%X", f.avgBytesPerSec);
    return {"size " + std::to_string(f.Build().size()),
            "byte/frame " + std::to_string(f.blockSize),
            "byte/sec " + std::to_string(f.avgBytesPerSec) + " " + rate,
            "Start Add " + std::to_string(f.DataStart()),
            "cnt " + std::to_string(f.blocks),
            "mode " + std::to_string(f.channels) + " sampling " + std::to_string(f.samplesPerSec) + " bpsample " +
                std::to_string(f.bitsPerSample)};
}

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

struct RunCase {
    const char* name;
    WmaFixture fixture;
    const char* notice;
    std::size_t logLines;
    int version;  // the selector's index afterwards
};

WmaFixture WithoutFormat()
{
    WmaFixture fixture;
    fixture.formatAt.reset();
    return fixture;
}

class RunTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunTest, ShowsTheNoticeCodecVersionAndLog)
{
    const RunCase& row = GetParam();
    tavolin::test::TempDir dir;
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;
    // A full run of another file first, so that its log and version are there to be replaced.
    tavolin::test::WriteFile(dir.File("earlier.wma"), tavolin::test::VersionEightFixture().Build());
    Drop(form, dir.File("earlier.wma"));
    PressRun(form);
    tavolin::test::WriteFile(dir.File("song.wma"), row.fixture.Build());
    Drop(form, dir.File("song.wma"));

    PressRun(form);

    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[1], row.notice, false);
    EXPECT_EQ(CaptionOf(form.Label3), row.fixture.codecName);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), row.version);
    const Lines log = ExpectedLog(row.fixture);
    EXPECT_EQ(LogLines(form), Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(row.logLines)));
    EXPECT_EQ(CaptionOf(form.Label1), dir.File("song.wma"));
    const bool converted = row.logLines == log.size();
    ASSERT_EQ(std::filesystem::exists(dir.File("song__wma.wav")), converted);
    if (converted) {
        const auto wave = tavolin::test::ReadFile(dir.File("song__wma.wav"));
        EXPECT_EQ(tavolin::test::ByteVector(wave.begin() + 56, wave.end()), row.fixture.ExpectedBlocks());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunTest,
                         testing::Values(RunCase{"VersionNine", WmaFixture(), "end", 6, 1},
                                         RunCase{"VersionEight", tavolin::test::VersionEightFixture(), "end", 6, 0},
                                         RunCase{"WithoutFormatRecord", WithoutFormat(), "音声情報が見つかりません", 2, 1}),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(RunningTest, CodecNameStaysWhileAnotherFileIsChosen)
{
    tavolin::test::TempDir dir;
    const WmaFixture fixture;
    tavolin::test::WriteFile(dir.File("song.wma"), fixture.Build());
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    Drop(form, dir.File("song.wma"));
    PressRun(form);
    ASSERT_EQ(CaptionOf(form.Label3), fixture.codecName);

    Drop(form, dir.File("other.wma"));
    Drop(form, dir.File("other.txt"));

    EXPECT_EQ(CaptionOf(form.Label3), fixture.codecName);
    EXPECT_EQ(driver.Boxes().size(), 2u);  // "end", then the refused drop's notice
}

}  // namespace
}  // namespace tavolin::ui::win32::test
