// Running the conversion from the window with 実行: the boxes it shows and what
// the window keeps afterwards.
#include "tests/support/ExpectedLog.h"
#include "tests/support/LongInput.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/FormDriving.h"
#include "ui/win32/tests/ModalDriver.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace tavolin::ui::win32::test {
namespace {

using Lines = std::vector<std::string>;
using tavolin::test::WmaFixture;

Lines LogLines(const TForm1& form)
{
    Lines lines;
    std::string text = CaptionOf(ChildOf(form, Component::Memo1));
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2))
        lines.push_back(text.substr(0, end));
    return lines;
}

void Drop(TForm1& form, const std::string& path)
{
    SendMessageW(form.Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
}

constexpr std::uint64_t kLongInputSize = 0xF0000000;  // below 4 GiB, and a walk that lasts on a fast machine

// The percentage a caption shows during a run, or -1 for the caption without one.
int CaptionPercent(const std::string& caption)
{
    const std::string prefix = "Tavolin v1.0 - ";
    if (!caption.starts_with(prefix) || !caption.ends_with('%'))
        return -1;
    return std::stoi(caption.substr(prefix.size()));
}

bool AcceptsDrops(const TForm1& form)
{
    return (GetWindowLongPtrW(form.Handle, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

// Whether the thread has been told to end its message loop; takes the word.
bool QuitPosted()
{
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(RunningTest, RunWithoutAPathReportsTheOpenError)
{
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;

    ASSERT_TRUE(RunToItsEnd(form));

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
    ASSERT_TRUE(RunToItsEnd(form));
    ASSERT_EQ(CheckedItem(ChildOf(form, Component::RadioGroup1)), 1);
    tavolin::test::WriteFile(dir.File("song.wma"), fixture.Build());
    Drop(form, dir.File("song.wma"));

    ASSERT_TRUE(RunToItsEnd(form));

    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[1], "end", false);
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label3)), fixture.codecName);
    EXPECT_EQ(CheckedItem(ChildOf(form, Component::RadioGroup1)), 0);
    EXPECT_EQ(LogLines(form), tavolin::test::ExpectedLog(fixture));
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), dir.File("song.wma"));
    const auto wave = tavolin::test::ReadFile(dir.File("song__wma.wav"));
    ASSERT_GE(wave.size(), 56u);
    EXPECT_EQ(tavolin::test::ByteVector(wave.begin() + 56, wave.end()), fixture.ExpectedBlocks());
}

// A run that lasts: the window draws its rising percentage, takes no click or drop,
// goes on through a session end that another program refused, and after it shows
// its one notice with the caption as it was.
TEST(RunningTest, LongRunShowsItsProgressAndTakesNoInput)
{
    tavolin::test::TempDir dir;
    const std::string input = dir.File("long.wma");
    tavolin::test::WriteLongInput(input, kLongInputSize);
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;
    Drop(form, input);

    SendMessageW(ChildOf(form, Component::Button2), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(ChildOf(form, Component::Button1)));
    EXPECT_FALSE(IsWindowEnabled(ChildOf(form, Component::Button2)));
    EXPECT_FALSE(AcceptsDrops(form));
    Drop(form, dir.File("other.wma"));
    // The click as the form hears it, which a disabled button would not pass on.
    SendMessageW(form.Handle, WM_COMMAND, MAKEWPARAM(ControlIdOf(Component::Button2), BN_CLICKED),
                 reinterpret_cast<LPARAM>(ChildOf(form, Component::Button2)));
    EXPECT_NE(SendMessageW(form.Handle, WM_QUERYENDSESSION, 0, 0), FALSE);
    SendMessageW(form.Handle, WM_ENDSESSION, FALSE, 0);
    std::vector<int> percents;
    ASSERT_TRUE(PumpUntil([&] {
        const int percent = CaptionPercent(CaptionOf(form.Handle));
        if (percent >= 0 && (percents.empty() || percents.back() != percent))
            percents.push_back(percent);
        return IsWindow(form.Handle) == FALSE || IsWindowEnabled(ChildOf(form, Component::Button2)) != FALSE;
    }));

    ASSERT_TRUE(IsWindow(form.Handle));
    EXPECT_FALSE(QuitPosted());
    ASSERT_GE(percents.size(), 2u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_LT(percents.front(), percents.back());
    EXPECT_EQ(CaptionOf(form.Handle), "Tavolin v1.0");
    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0], "音声データがありません", false);
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), input);
    EXPECT_TRUE(IsWindowEnabled(ChildOf(form, Component::Button1)));
    EXPECT_TRUE(AcceptsDrops(form));
}

struct CloseCase : tavolin::test::NamedCase {
    void (*close)(HWND window);
    bool stoppedOnReturn;  // the run has cleaned up by the time the last message is answered
};

class ClosingTest : public testing::TestWithParam<CloseCase> {};

// Memo1's last text, read as the form goes: a run that went on to its end has logged its count.
HWND watchedMemo = nullptr;
std::string lastLog;

LRESULT CALLBACK KeepLastLog(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY && call->hwnd == watchedMemo)
        lastLog = CaptionOf(watchedMemo);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Closing the window during a run cancels it: no notice, the folder as it was, and
// the window goes, which ends the program's message loop.
TEST_P(ClosingTest, CancelsTheRunAndLeavesTheFolder)
{
    const CloseCase& row = GetParam();
    tavolin::test::TempDir dir;
    const std::string input = dir.File("long.wma");
    tavolin::test::WriteLongInput(input, kLongInputSize);
    const tavolin::test::ByteVector earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    tavolin::test::WriteFile(dir.File("long__wma.wav"), earlier);
    const std::vector<std::string> before = dir.Entries();
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;
    Drop(form, input);
    watchedMemo = ChildOf(form, Component::Memo1);
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, KeepLastLog, nullptr, GetCurrentThreadId());

    SendMessageW(ChildOf(form, Component::Button2), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return CaptionPercent(CaptionOf(form.Handle)) > 0; }));
    row.close(form.Handle);
    EXPECT_TRUE(IsWindow(form.Handle));  // it goes once the run has stopped
    if (row.stoppedOnReturn) {
        EXPECT_EQ(dir.Entries(), before);
    }
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(form.Handle) == FALSE; }));
    UnhookWindowsHookEx(hook);

    EXPECT_EQ(lastLog.find("cnt "), std::string::npos) << lastLog;
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(dir.Entries(), before);
    EXPECT_EQ(tavolin::test::ReadFile(dir.File("long__wma.wav")), earlier);
    EXPECT_EQ(std::filesystem::file_size(input), kLongInputSize);
}

INSTANTIATE_TEST_SUITE_P(
    Closings, ClosingTest,
    testing::Values(CloseCase{"CloseButton", [](HWND w) { SendMessageW(w, WM_CLOSE, 0, 0); }, false},
                    CloseCase{"AltF4", [](HWND w) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
                    CloseCase{"SessionEnding",
                              [](HWND w) {
                                  if (SendMessageW(w, WM_QUERYENDSESSION, 0, 0) != FALSE)
                                      SendMessageW(w, WM_ENDSESSION, TRUE, 0);
                              },
                              true}),
    tavolin::test::CaseName);

}  // namespace
}  // namespace tavolin::ui::win32::test
