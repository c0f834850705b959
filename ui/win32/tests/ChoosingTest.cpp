// Choosing the input: by a shell drop on the window, through the open dialog or on
// the command line; and a WM_DROPFILES that is no drop.
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/FormDriving.h"
#include "ui/win32/tests/ModalDriver.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <shlobj.h>  // DROPFILES

namespace tavolin::ui::win32::test {
namespace {

using Paths = std::vector<std::string>;

const std::string kEarlier = "C:\\music\\earlier.wma";

// Drops the paths as the shell does and returns whether the drop was finished (its block freed).
bool Drop(TForm1& form, const Paths& paths)
{
    const HDROP drop = MakeDrop(paths);
    SendMessageW(form.Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    return GlobalSize(drop) == 0;
}

struct DropCase : tavolin::test::NamedCase {
    Paths dropped;
    bool refused;
};

class DropTest : public testing::TestWithParam<DropCase> {};

// The shell's list read whole, its first file taken, and the notice's box: the rule itself is the form model's.
TEST_P(DropTest, TakesTheFirstFileAndShowsTheNoticeBox)
{
    const DropCase& row = GetParam();
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    driver.NoteWhileShown([&] { return CaptionOf(ChildOf(form, Component::Label1)); });
    ASSERT_TRUE(Drop(form, {kEarlier}));
    ASSERT_EQ(CaptionOf(ChildOf(form, Component::Label1)), kEarlier);

    EXPECT_TRUE(Drop(form, row.dropped));

    const auto boxes = driver.Boxes();
    if (!row.refused) {
        EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), row.dropped.front());
        EXPECT_TRUE(boxes.empty());
        return;
    }
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), "");  // the earlier path is gone as well
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0], "WMAじゃない", false);
    EXPECT_EQ(boxes[0].noted, row.dropped.front());  // the refused path is shown until the notice is answered
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    testing::Values(DropCase{"NonAsciiName", {"C:\\音楽\\曲.Wma"}, false},
                    DropCase{"LongerThan260", {"C:\\music\\" + std::string(300, 'x') + ".wma"}, false},
                    DropCase{"SeveralFilesFirstIsWma", {"C:\\music\\first.wma", "C:\\music\\second.txt"}, false},
                    DropCase{"SeveralFilesFirstIsNot", {"C:\\music\\first.txt", "C:\\music\\second.wma"}, true}),
    tavolin::test::CaseName);

// A global block laid out as DROPFILES, whose header says pFiles and whose list is the units given.
HGLOBAL DropBlock(DWORD pFiles, const std::wstring& list)
{
    const std::size_t bytes = list.size() * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = pFiles;
    header->fWide = TRUE;
    std::memcpy(header + 1, list.data(), bytes);
    GlobalUnlock(block);
    return block;
}

// Values another program could post as WM_DROPFILES: each is ignored, nothing of it
// is freed or changed, and the window then converts a dropped file as usual.
TEST(NotADropTest, IsIgnoredUntouchedAndTheWindowWorksOn)
{
    tavolin::test::TempDir dir;
    const std::string input = dir.File("song.wma");
    const tavolin::test::WmaFixture fixture;
    tavolin::test::WriteFile(input, fixture.Build());
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;
    ASSERT_TRUE(Drop(form, {kEarlier}));

    std::vector<char> heap(64, 'h');
    int onStack = 7;
    const HGLOBAL garbage = GlobalAlloc(GHND, 64);
    std::memset(GlobalLock(garbage), 0xEE, 64);
    GlobalUnlock(garbage);
    const HGLOBAL blocks[] = {garbage, DropBlock(4096, L"x.wma"), DropBlock(sizeof(DROPFILES), L"no end.wma"),
                              DropBlock(sizeof(DROPFILES), std::wstring(2, L'\0'))};
    const WPARAM values[] = {0, 1, 0x12345678, reinterpret_cast<WPARAM>(heap.data() + 8),
                             reinterpret_cast<WPARAM>(&onStack), reinterpret_cast<WPARAM>(blocks[0]),
                             reinterpret_cast<WPARAM>(blocks[1]), reinterpret_cast<WPARAM>(blocks[2]),
                             reinterpret_cast<WPARAM>(blocks[3])};
    std::vector<SIZE_T> sizes;
    for (const HGLOBAL block : blocks)
        sizes.push_back(GlobalSize(block));
    for (const WPARAM value : values)
        SendMessageW(form.Handle, WM_DROPFILES, value, 0);

    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), kEarlier);
    EXPECT_EQ(heap, std::vector<char>(64, 'h'));
    EXPECT_EQ(onStack, 7);
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        EXPECT_EQ(GlobalSize(blocks[i]), sizes[i]) << i;
        EXPECT_EQ(GlobalFree(blocks[i]), nullptr) << i;
    }

    ASSERT_TRUE(Drop(form, {input}));
    ASSERT_TRUE(RunToItsEnd(form));

    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0], "end", false);
    EXPECT_EQ(std::filesystem::file_size(dir.File("song__wma.wav")), 56 + fixture.ExpectedBlocks().size());
}

struct CommandLineCase : tavolin::test::NamedCase {
    const wchar_t* commandLine;
    std::string label1;
    bool refused;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

// The first file of the command line is taken as a drop once the window runs its messages.
TEST_P(CommandLineTest, FirstFileIsTakenAsADrop)
{
    const CommandLineCase& row = GetParam();
    TForm1 form(CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    ModalDriver driver;

    form.TakeCommandLine(row.commandLine);
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), "");
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);

    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), row.label1);
    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), row.refused ? 1u : 0u);
    if (row.refused)
        ExpectBox(boxes[0], "WMAじゃない", false);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineTest,
    testing::Values(CommandLineCase{"NoFile", L"tavolin.exe", "", false},
                    CommandLineCase{"QuotedWithSpaces", L"\"C:\\Program Files\\tavolin.exe\" \"C:\\音楽\\私の 曲.wma\"",
                                    "C:\\音楽\\私の 曲.wma", false},
                    CommandLineCase{"FirstOfSeveral", L"tavolin.exe C:\\a.wma C:\\b.txt", "C:\\a.wma", false},
                    CommandLineCase{"NotAWma", L"tavolin.exe C:\\notes.txt C:\\b.wma", "", true}),
    tavolin::test::CaseName);

// The file the dialog answers with; its name names the row.
struct AnswerCase : tavolin::test::NamedCase {};

class DialogTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(DialogTest, ConfirmSetsThePathWhateverItsExtension)
{
    tavolin::test::TempDir dir;
    const std::string path = dir.File(GetParam().name);
    tavolin::test::WriteFile(path, {});  // the dialog accepts only files that exist
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    driver.AnswerOpenDialog(path);
    ASSERT_TRUE(Drop(form, {kEarlier}));

    SendMessageW(ChildOf(form, Component::Button1), BM_CLICK, 0, 0);

    const auto dialogs = driver.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filters, Paths{"wma(*.wma)"});
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), path);
    EXPECT_TRUE(driver.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, DialogTest, testing::Values(AnswerCase{"song.wma"}, AnswerCase{"notes.txt"}),
                         tavolin::test::CaseName);

TEST(DialogTest, CancelChangesNothing)
{
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    ASSERT_TRUE(Drop(form, {kEarlier}));

    SendMessageW(ChildOf(form, Component::Button1), BM_CLICK, 0, 0);

    EXPECT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_EQ(CaptionOf(ChildOf(form, Component::Label1)), kEarlier);
}

}  // namespace
}  // namespace tavolin::ui::win32::test
