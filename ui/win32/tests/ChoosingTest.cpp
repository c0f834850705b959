// Choosing the input: by a shell drop on the window or through the open dialog.
#include "tests/support/TestFiles.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/ModalDriver.h"

#include <gtest/gtest.h>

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

struct DropCase {
    const char* name;
    Paths dropped;
    bool refused;
};

class DropTest : public testing::TestWithParam<DropCase> {};

TEST_P(DropTest, TakesTheFirstFileAndRefusesOtherExtensions)
{
    const DropCase& row = GetParam();
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    driver.NoteWhileShown([&] { return CaptionOf(form.Label1); });
    ASSERT_TRUE(Drop(form, {kEarlier}));
    ASSERT_EQ(CaptionOf(form.Label1), kEarlier);

    EXPECT_TRUE(Drop(form, row.dropped));

    const auto boxes = driver.Boxes();
    if (!row.refused) {
        EXPECT_EQ(CaptionOf(form.Label1), row.dropped.front());
        EXPECT_TRUE(boxes.empty());
        return;
    }
    EXPECT_EQ(CaptionOf(form.Label1), "");  // the earlier path is gone as well
    ASSERT_EQ(boxes.size(), 1u);
    ExpectBox(boxes[0], "WMAじゃない", false);
    EXPECT_EQ(boxes[0].noted, row.dropped.front());  // the refused path is shown until the notice is answered
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    testing::Values(DropCase{"UpperCaseExtension", {"C:\\music\\SONG.WMA"}, false},
                    DropCase{"NonAsciiName", {"C:\\音楽\\曲.Wma"}, false},
                    DropCase{"LongerThan260", {"C:\\music\\" + std::string(300, 'x') + ".wma"}, false},
                    DropCase{"ExtensionAfterWma", {"C:\\music\\song.wma.bak"}, true},
                    DropCase{"FolderNamedAWma", {"D:\\a.wma\\song"}, true},
                    DropCase{"ColonEndsTheExtension", {"C:\\music\\a.wma:song"}, true},
                    DropCase{"SeveralFilesFirstIsWma", {"C:\\music\\first.wma", "C:\\music\\second.txt"}, false},
                    DropCase{"SeveralFilesFirstIsNot", {"C:\\music\\first.txt", "C:\\music\\second.wma"}, true}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

class DialogTest : public testing::TestWithParam<const char*> {};

TEST_P(DialogTest, ConfirmSetsThePathWhateverItsExtension)
{
    tavolin::test::TempDir dir;
    const std::string path = dir.File(GetParam());
    tavolin::test::WriteFile(path, {});  // the dialog accepts only files that exist
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    driver.AnswerOpenDialog(path);
    ASSERT_TRUE(Drop(form, {kEarlier}));

    SendMessageW(form.Button1, BM_CLICK, 0, 0);

    const auto dialogs = driver.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filters, Paths{"wma(*.wma)"});
    EXPECT_EQ(CaptionOf(form.Label1), path);
    EXPECT_TRUE(driver.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, DialogTest, testing::Values("song.wma", "notes.txt"));

TEST(DialogTest, CancelChangesNothing)
{
    TForm1 form(CodePage::Utf8);
    ModalDriver driver;
    ASSERT_TRUE(Drop(form, {kEarlier}));

    SendMessageW(form.Button1, BM_CLICK, 0, 0);

    EXPECT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_EQ(CaptionOf(form.Label1), kEarlier);
}

}  // namespace
}  // namespace tavolin::ui::win32::test
