// The console converter as Windows programs behave: it expands its own wildcards,
// names outputs after the file Windows opens, takes "/?", and ends lines with CR LF.
#include "cli/RunConverter.h"
#include "cli/win32/ConsoleStream.h"
#include "cli/win32/FileArguments.h"
#include "platform/win32/WideText.h"
#include "tests/support/ConverterCall.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace tavolin {
namespace {

using Files = std::vector<std::string>;
using test::TempDir;

using Outcome = test::ConverterOutcome;

Outcome Convert(const Files& arguments) { return test::CallConverter(arguments, CodePage::Utf8, win32::ExpandFileArgument); }

void WriteWide(const std::string& path, const test::ByteVector& bytes)
{
    std::ofstream file(std::filesystem::path(win32::Widen(path)), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Win32ConsoleTest, WildcardsExpandInNameOrder)
{
    TempDir dir;
    for (const char* name : {"b.wma", "A.wma", "c.WMA", "曲一.wma", "曲二.wma", "a.wmax", "notes.txt", "[1] 曲 %x%.wma"})
        WriteWide(dir.File(name), {});
    std::filesystem::create_directory(dir.Path() / "d.wma");
    const std::string folder = dir.Path().string() + "\\";
    struct Row {
        std::string argument;
        Files files;
    };
    const Row rows[] = {
        // The order of the upper-cased UTF-16 names, as NTFS keeps a folder.
        {folder + "*.wma",
         {folder + "A.wma", folder + "b.wma", folder + "c.WMA", folder + "[1] 曲 %x%.wma", folder + "曲一.wma",
          folder + "曲二.wma"}},
        {folder + "?.WMA", {folder + "A.wma", folder + "b.wma", folder + "c.WMA"}},
        {folder + "曲*", {folder + "曲一.wma", folder + "曲二.wma"}},
        {folder + "*.mp3", {folder + "*.mp3"}},              // matches nothing: stays, to fail as that file
        {folder + "[1] 曲 %x%.wma", {folder + "[1] 曲 %x%.wma"}},  // no wildcard: as it is
        {folder + "b.wma. .", {folder + "b.wma"}},           // the name Windows opens
        {folder + "..", {folder + ".."}},
        {"\\\\?\\" + folder + "b.wma.", {"\\\\?\\" + folder + "b.wma."}},  // taken literally there
    };
    for (const Row& row : rows)
        EXPECT_EQ(win32::ExpandFileArgument(row.argument), row.files) << row.argument;
}

TEST(Win32ConsoleTest, PatternThatMatchesNothingFailsAloneAndTheOthersConvert)
{
    TempDir dir;
    const std::string folder = dir.Path().string() + "\\";
    WriteWide(dir.File("曲 1.wma"), test::WmaFixture().Build());
    WriteWide(dir.File("曲 2.wma"), test::WmaFixture().Build());

    const Outcome o = Convert({folder + "*.mp3", folder + "曲 ?.wma"});

    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(o.err, folder + "*.mp3: ファイル " + folder + "*.mp3 は開けません.\n");
    EXPECT_EQ(o.summary, "変換 2 件、飛ばした 0 件、失敗 1 件、対象外 0 件、書き込み 712 バイト");
    EXPECT_EQ(o.out, folder + "曲 1.wma -> " + folder + "曲 1__wma.wav\n" + folder + "曲 2.wma -> " + folder +
                         "曲 2__wma.wav\n");
}

TEST(Win32ConsoleTest, TrailingDotsNameTheOutputAfterTheFileOpened)
{
    TempDir dir;
    const std::string input = dir.File("a.wma");
    WriteWide(input, test::WmaFixture().Build());
    const std::string output = dir.File("a__wma.wav");

    const Outcome o = Convert({input, input + "."});

    EXPECT_EQ(o.out, input + " -> " + output + "\n");
    EXPECT_EQ(o.err, input + ": 出力 " + output + " は先に変換した " + input + " の出力と同じファイルです.\n");
    EXPECT_EQ(dir.Entries(), (Files{"a.wma", "a__wma.wav"}));
}

// Windows names may hold C1 controls (only C0 is barred), which a console may obey: shown escaped.
TEST(Win32ConsoleTest, ControlCharacterInANameIsEscaped)
{
    TempDir dir;
    WriteWide(dir.File("曲\xC2\x9B" "2J.wma"), test::WmaFixture().Build());

    const Outcome o = Convert({dir.File("曲\xC2\x9B" "2J.wma")});

    EXPECT_EQ(o.out, dir.File("曲\\xC2\\x9B2J.wma") + " -> " + dir.File("曲\\xC2\\x9B2J__wma.wav") + "\n");
}

TEST(Win32ConsoleTest, SlashQuestionMarkPrintsTheUsage)
{
    const Outcome help = Convert({"/?"});
    EXPECT_EQ(help.status, kExitConverted);
    EXPECT_EQ(help.out, Convert({"--help"}).out);
    EXPECT_EQ(help.err, "");
    // After "--" it is a file argument, like any other.
    EXPECT_EQ(Convert({"--", "/?"}).status, kExitFailed);
}

// Redirected to a file: lines end with CR LF, the text stays UTF-8.
TEST(Win32ConsoleTest, RedirectedLinesEndWithCrLf)
{
    TempDir dir;
    const std::string path = dir.File("out.txt");
    const HANDLE file = CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE standard = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, file);
    {
        win32::ConsoleStreamBuf buffer(STD_ERROR_HANDLE);
        std::ostream stream(&buffer);
        stream << "ファイル a.wma は開けません.\n" << std::string(5000, 'x') << "\n\nend" << std::flush;
    }
    SetStdHandle(STD_ERROR_HANDLE, standard);
    CloseHandle(file);
    const test::ByteVector bytes = test::ReadFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "ファイル a.wma は開けません.\r\n" + std::string(5000, 'x') + "\r\n\r\nend");
}

}  // namespace
}  // namespace tavolin
