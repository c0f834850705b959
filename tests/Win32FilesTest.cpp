// What only the Windows file layer has to get right: names in any script and past
// 260 characters, files other programs hold, and a name too long for its folder.
#include "conversion/WaveOutput.h"
#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PlatformError.h"
#include "platform/win32/WideText.h"
#include "tests/support/ExpectError.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::TempDir;
using test::WmaFixture;

std::filesystem::path WidePath(const std::string& path) { return win32::SystemPath(path); }

// The test's own writes and reads, by UTF-16 names the narrow helpers cannot take.
void WriteWide(const std::string& path, const ByteVector& bytes)
{
    std::ofstream out(WidePath(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Opens path with the access and sharing another program might hold it with.
HANDLE Hold(const std::string& path, DWORD access, DWORD share)
{
    return CreateFileW(WidePath(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(Win32FilesTest, ConvertsUnderNamesInAnyScriptAndPastTheOldLengthLimit)
{
    TempDir dir;
    // Twelve folders deep: the input's path is over 300 characters long.
    const std::string deep = Repeat("深い階層のフォルダ名_0123456789\\", 12);
    std::filesystem::create_directories(WidePath(dir.File(deep)));
    for (const std::string& name : {std::string("日本語の曲.wma"), std::string("한국어 노래.WMA"),
                                    std::string("Ελληνικά 🎵.wma"), deep + "long.wma"}) {
        const std::string input = dir.File(name);
        const WmaFixture fixture;
        WriteWide(input, fixture.Build());
        const test::ConversionRun run = test::RunConversion(input);
        EXPECT_EQ(run.error, "") << name;
        EXPECT_EQ(run.outlets.notices, std::vector<std::string>{"end"}) << name;
        EXPECT_EQ(std::filesystem::file_size(WidePath(WaveOutputPath(input, CodePage::Utf8))),
                  56 + fixture.ExpectedBlocks().size())
            << name;
    }
}

TEST(Win32FilesTest, FileHeldByAnotherProgramIsNotOpened)
{
    TempDir dir;
    const std::string path = dir.File("held.wma");
    WriteWide(path, {1, 2, 3});
    struct Holder {
        DWORD access;
        DWORD share;
    };
    // Share mode 0 refuses any holder of the data, a reader that lets everyone in too.
    for (const Holder holder : {Holder{GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
                                Holder{GENERIC_WRITE, FILE_SHARE_READ}}) {
        const HANDLE held = Hold(path, holder.access, holder.share);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        test::ExpectError([&] { InputFile input(path); }, "ファイル " + path + " は開けません");
        CloseHandle(held);
    }
    EXPECT_EQ(InputFile(path).Size(), 3u);
}

TEST(Win32FilesTest, InputHeldByARunCannotBeOpenedForWriting)
{
    TempDir dir;
    const std::string path = dir.File("in.wma");
    WriteWide(path, {1, 2, 3});
    InputFile input(path);
    const HANDLE writer = Hold(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST(Win32FilesTest, NameLongerThanItsFolderTakesIsTheCreateErrorAtOnce)
{
    TempDir dir;
    struct Row {
        std::size_t length;  // of the whole name, in UTF-16 units
        bool fits;
    };
    for (const Row row : {Row{255, true}, Row{256, false}}) {
        const std::string path = dir.File(std::string(row.length - 9, 'a') + "__wma.wav");
        bool created = false;
        try {
            OutputFile output(path);
            created = true;
            output.Write("ab", 2);
            output.Commit();
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Text(), "ファイル " + path + " を作成できません");
        }
        EXPECT_EQ(created, row.fits) << row.length;
    }
    EXPECT_EQ(dir.Entries().size(), 1u);
}

TEST(Win32FilesTest, SpellingsOfOneFileHaveOneIdentity)
{
    TempDir dir;
    WriteWide(dir.File("Song.wma"), {1});
    WriteWide(dir.File("other.wma"), {1});
    const auto identity = IdentifyFile(dir.File("Song.wma"));
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(IdentifyFile(dir.File("SONG.WMA")), identity);
    EXPECT_EQ(IdentifyFile(dir.Path().string() + "/./Song.wma"), identity);
    EXPECT_NE(IdentifyFile(dir.File("other.wma")), identity);
    EXPECT_EQ(IdentifyFile(dir.File("missing.wma")), std::nullopt);
}

// A second name of the input at its output name: the held input is still told apart, and the
// run says so, as on Linux, instead of failing at the replacement.
TEST(Win32FilesTest, HardLinkOfTheInputAtTheOutputNameIsRefused)
{
    TempDir dir;
    const std::string input = dir.File("in.wma");
    const std::string output = dir.File("in__wma.wav");
    WriteWide(input, WmaFixture{}.Build());
    ASSERT_TRUE(CreateHardLinkW(WidePath(output).c_str(), WidePath(input).c_str(), nullptr));

    const auto run = test::RunConversion(input);
    EXPECT_EQ(run.error, PlatformError(ErrorKind::ReplacesInput, output, input).Text());
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.wma", "in__wma.wav"}));
    EXPECT_EQ(test::ReadFile(input), WmaFixture{}.Build());
}

}  // namespace
}  // namespace tavolin
