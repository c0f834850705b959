// What only the Windows file layer has to get right: names in any script and past
// 260 characters, files other programs hold, a name too long for its folder, a
// process killed mid-write, and what an earlier output's owner set on it.
#include "conversion/OutputName.h"
#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/win32/WideText.h"
#include "tests/support/ExpectError.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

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

// The child of KilledRunLeavesTheFolderAsItWas, started with this variable set to an
// output path: it writes part of the output and ends itself as taskkill /F does.
const bool killedRunChild = [] {
    if (const wchar_t* path = _wgetenv(L"TAVOLIN_KILLED_RUN_OUTPUT")) {
        const Folder folder(win32::Narrow(path));
        OutputFile output(folder, win32::Narrow(path));
        const std::vector<char> part(3 << 20, 'x');  // past the buffer: some of it is in the file
        output.Write(part.data(), part.size());
        TerminateProcess(GetCurrentProcess(), 1);
    }
    return false;
}();

DWORD RunKilledChild(const std::string& output)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    SetEnvironmentVariableW(L"TAVOLIN_KILLED_RUN_OUTPUT", win32::Widen(output).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableW(L"TAVOLIN_KILLED_RUN_OUTPUT", nullptr);
    if (!started)
        return 0;
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status;
}

std::string AccessList(const std::string& path)
{
    DWORD needed = 0;
    GetFileSecurityW(WidePath(path).c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<std::byte> descriptor(needed);
    if (!GetFileSecurityW(WidePath(path).c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed))
        return "unreadable";
    wchar_t* text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                         DACL_SECURITY_INFORMATION, &text, nullptr);
    const std::string list = text != nullptr ? win32::Narrow(text) : "";
    LocalFree(text);
    return list;
}

bool SetAccessList(const std::string& path, const wchar_t* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool set = SetFileSecurityW(WidePath(path).c_str(), DACL_SECURITY_INFORMATION, descriptor) != 0;
    LocalFree(descriptor);
    return set;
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
            const Folder folder(path);
            OutputFile output(folder, path);
            created = true;
            output.Write("ab", 2);
            output.Commit();
        } catch (const PlatformError& e) {
            EXPECT_EQ(ErrorText(e), "ファイル " + path + " を作成できません");
        }
        EXPECT_EQ(created, row.fits) << row.length;
    }
    EXPECT_EQ(dir.Entries().size(), 1u);
}

// Killed between its writes, a run leaves the folder as it was: the system deletes the
// temporary file with the process's last handle.
TEST(Win32FilesTest, KilledRunLeavesTheFolderAsItWas)
{
    for (const bool earlier : {false, true}) {
        TempDir dir;
        const std::string output = dir.File("song__wma.wav");
        if (earlier)
            WriteWide(output, {1, 2, 3});
        const auto before = dir.Entries();

        EXPECT_EQ(RunKilledChild(output), 1u) << earlier;

        EXPECT_EQ(dir.Entries(), before) << earlier;
        if (earlier) {
            EXPECT_EQ(test::ReadFile(output), (ByteVector{1, 2, 3}));
        }
    }
}

TEST(Win32FilesTest, ReadOnlyEarlierOutputIsKeptAndTheRunFailsBeforeWriting)
{
    TempDir dir;
    const std::string input = dir.File("song.wma");
    const std::string output = dir.File("song__wma.wav");
    WriteWide(input, WmaFixture().Build());
    WriteWide(output, {1, 2, 3});
    ASSERT_TRUE(SetFileAttributesW(WidePath(output).c_str(), FILE_ATTRIBUTE_READONLY));

    const test::ConversionRun run = test::RunConversion(input);

    EXPECT_EQ(run.error, "ファイル " + output + " を作成できません");
    EXPECT_EQ(run.outlets.notices, std::vector<std::string>{});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"song.wma", "song__wma.wav"}));
    EXPECT_EQ(test::ReadFile(output), (ByteVector{1, 2, 3}));
    SetFileAttributesW(WidePath(output).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A replaced output's attributes and access list stay; a new output is not left marked temporary.
TEST(Win32FilesTest, NewOutputKeepsWhatTheReplacedOneCarried)
{
    struct Row {
        const char* name;
        bool earlier;
        DWORD attributes;     // of the earlier output
        const wchar_t* list;  // its access list; none: as the folder gives
    };
    const Row rows[] = {
        {"NoEarlierOutput", false, 0, nullptr},
        {"HiddenAndPrivate", true, FILE_ATTRIBUTE_HIDDEN, L"D:P(A;;FA;;;SY)(A;;FA;;;BA)"},
        {"SystemAsTheFolderGives", true, FILE_ATTRIBUTE_SYSTEM, nullptr},
    };
    for (const Row& row : rows) {
        TempDir dir;
        const std::string input = dir.File("song.wma");
        const std::string output = dir.File("song__wma.wav");
        WriteWide(input, WmaFixture().Build());
        std::string list;
        if (row.earlier) {
            WriteWide(output, {1, 2, 3});
            ASSERT_TRUE(row.list == nullptr || SetAccessList(output, row.list)) << row.name;
            ASSERT_TRUE(SetFileAttributesW(WidePath(output).c_str(), row.attributes)) << row.name;
            list = AccessList(output);
        }

        const test::ConversionRun run = test::RunConversion(input);

        ASSERT_EQ(run.error, "") << row.name;
        const DWORD attributes = GetFileAttributesW(WidePath(output).c_str());
        EXPECT_EQ(attributes & (FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), row.attributes)
            << row.name;
        if (row.earlier) {
            EXPECT_EQ(AccessList(output), list) << row.name;
        }
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"song.wma", "song__wma.wav"})) << row.name;
    }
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
    EXPECT_EQ(run.error, ErrorText(ConversionError(ConversionErrorKind::ReplacesInput, output, input)));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.wma", "in__wma.wav"}));
    EXPECT_EQ(test::ReadFile(input), WmaFixture{}.Build());
}

// Once the output exists, the run's folder cannot be moved away: the run holds it until the
// output has its name there, and nothing of the run is left anywhere else.
TEST(Win32FilesTest, FolderOfARunCannotBeMovedUntilTheOutputIsNamed)
{
    TempDir dir;
    const std::string folder = dir.File("music");
    ASSERT_TRUE(CreateDirectoryW(WidePath(folder).c_str(), nullptr));
    const std::string input = folder + "\\song.wma";
    WriteWide(input, WmaFixture{}.Build());
    bool moved = false;
    const auto run = test::RunConversion(input, [&](const std::string& line) {
        if (line.rfind("cnt ", 0) == 0)
            moved = MoveFileExW(WidePath(folder).c_str(), WidePath(dir.File("moved")).c_str(), 0) != 0;
    });
    EXPECT_FALSE(moved);
    EXPECT_EQ(run.error, "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(WidePath(folder)))
        names.push_back(win32::Narrow(entry.path().filename().wstring()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"song.wma", "song__wma.wav"}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"music"});
}

}  // namespace
}  // namespace tavolin
